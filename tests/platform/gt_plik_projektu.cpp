// Project files: the bytes written for a known project are the ones the editor has always written,
// reading gives the text back, and every failure leaves what it touched as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDateTime>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "platform/PlikProjektu.h"
#include "platform/Tekst.h"

namespace {

const QString Wzorzec = QStringLiteral(FABULANT_TEST_DATA "/projekt/wzorzec.mud");

std::string Czytaj(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(brak)";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

// The known project's text: its source (UTF-8) in Windows-1250, read as a document and written
// back as the document's text form.
std::string TekstWzorca()
{
    DokumentProjektu doc;
    doc.SetText(ToCp1250(QString::fromStdString(Czytaj(QStringLiteral(FABULANT_TEST_DATA "/projekt/wzorzec.ini")))));
    return doc.GetText();
}

std::string Blad(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

}  // namespace

// The known project enciphered, written and read back: the file is the one the editor wrote before
// (a golden file), byte for byte.
TEST(PlikProjektu, WritesTheKnownProjectByteForByte)
{
    const std::string tekst = TekstWzorca();
    ASSERT_GT(tekst.size(), 200u);
    const std::string wzorzec = Czytaj(Wzorzec);
    EXPECT_EQ(ZaszyfrujProjekt(tekst), wzorzec);

    QTemporaryDir dir;
    const QString gra = dir.filePath(QStringLiteral("gra.mud"));
    ZapiszPlikProjektu(gra, tekst);
    EXPECT_EQ(Czytaj(gra), wzorzec);
    DokumentProjektu doc;
    doc.SetText(tekst);
    ZapiszPlikProjektu(gra, doc);
    EXPECT_EQ(Czytaj(gra), wzorzec);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"gra.mud"});

    EXPECT_EQ(std::string_view(CzytajPlikProjektu(Wzorzec)), tekst);
    EXPECT_EQ(OdszyfrujProjekt(wzorzec), tekst);
    DokumentProjektu wczytany;
    WczytajPlikProjektu(Wzorzec, wczytany);
    EXPECT_EQ(wczytany.GetText(), tekst);
    EXPECT_EQ(wczytany.ReadString("Projekt", "Nazwa", ""), ToCp1250(QStringLiteral("Zażółć gęślą jaźń")));
}

// Every length around the cipher's 8-byte blocks, zero bytes included, comes back whole, from
// bytes and from a file (deciphered over the bytes read), also past the cipher's 32 KB batches.
TEST(PlikProjektu, EveryLengthRoundTrips)
{
    QTemporaryDir dir;
    const QString gra = dir.filePath(QStringLiteral("gra.mud"));
    std::vector<size_t> dlugosci;
    for (size_t n = 0; n <= 33; ++n)
        dlugosci.push_back(n);
    for (size_t n : {size_t(32768 - 1), size_t(32768), size_t(32768 + 7), size_t(3 * 32768 + 5), size_t(1) << 20})
        dlugosci.push_back(n);
    for (size_t n : dlugosci) {
        std::string tekst;
        for (size_t i = 0; i < n; ++i)
            tekst.push_back(char(i * 37 + i / 251));
        const std::string bajty = ZaszyfrujProjekt(tekst);
        EXPECT_EQ(bajty.size(), 8 * (n / 8 + 1)) << n;
        EXPECT_EQ(OdszyfrujProjekt(bajty), tekst) << n;
        ZapiszPlikProjektu(gra, tekst);
        EXPECT_EQ(std::string_view(CzytajPlikProjektu(gra)), tekst) << n;
    }
}

TEST(PlikProjektu, FailuresLeaveTheDocumentAndTheOldFileAsTheyWere)
{
    QTemporaryDir dir;
    DokumentProjektu doc;
    doc.WriteString("Start", "Typ", "E");
    const std::string przed = doc.GetText();

    const QString brak = dir.filePath(QStringLiteral("brak.mud"));
    EXPECT_EQ(Blad([&] { WczytajPlikProjektu(brak, doc); }), "Cannot open file " + brak.toStdString());
    EXPECT_FALSE(PlikZgodnyZDokumentem(brak, doc));

    const QString zly = dir.filePath(QStringLiteral("zly.mud"));
    {
        QFile f(zly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("to nie jest gra");  // 15 bytes: no whole number of blocks
    }
    EXPECT_EQ(Blad([&] { WczytajPlikProjektu(zly, doc); }), "Invalid file format");
    EXPECT_EQ(Blad([&] { OdszyfrujProjekt(""); }), "Invalid file format");
    EXPECT_FALSE(PlikZgodnyZDokumentem(zly, doc));
    EXPECT_EQ(doc.GetText(), przed);

    // A folder stands where the file should go: nothing is written and the folder stays.
    const QString folder = dir.filePath(QStringLiteral("folder.mud"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(Blad([&] { ZapiszPlikProjektu(folder, doc); }), "Cannot create file " + folder.toStdString());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A missing folder: no file appears.
    const QString bezFolderu = dir.filePath(QStringLiteral("nie/ma/gra.mud"));
    EXPECT_EQ(Blad([&] { ZapiszPlikProjektu(bezFolderu, doc); }), "Cannot create file " + bezFolderu.toStdString());
    EXPECT_FALSE(QFileInfo::exists(bezFolderu));
}

// The unchanged test's question about a file: the file written for a document holds it, also
// once a section has moved; a changed value or another file does not.
TEST(PlikProjektu, FileHoldsTheDocumentWhateverTheOrderOfItsSections)
{
    QTemporaryDir dir;
    const QString gra = dir.filePath(QStringLiteral("gra.mud"));
    DokumentProjektu doc;
    doc.SetText(TekstWzorca());
    ZapiszPlikProjektu(gra, doc);
    EXPECT_TRUE(PlikZgodnyZDokumentem(gra, doc));

    TStrings klucze;
    doc.ReadSection("Start", klucze);
    std::vector<std::pair<std::string, std::string>> linie;
    for (const std::string& k : klucze)
        linie.emplace_back(k, doc.ReadString("Start", k, ""));
    doc.EraseSection("Start");
    for (const auto& [k, v] : linie)
        doc.WriteString("Start", k, v);
    EXPECT_NE(doc.GetText(), std::string_view(CzytajPlikProjektu(gra)));
    EXPECT_TRUE(PlikZgodnyZDokumentem(gra, doc));

    doc.WriteString("Start", "s1", "Inaczej");
    EXPECT_FALSE(PlikZgodnyZDokumentem(gra, doc));
}

namespace {

struct LicznikZastapien : ObserwatorDokumentu {
    int zastapiony = 0;
    void SekcjaDodana(std::string_view) override {}
    void SekcjaUsunieta(std::string_view) override {}
    void KluczZmieniony(std::string_view, std::string_view) override {}
    void DokumentZastapiony() override { ++zastapiony; }
};

// Tells when a reader closes the file at path, from the moment this is made: inotify's report of
// a file closed that was not written.
class ZamkniecieOdczytu {
public:
    explicit ZamkniecieOdczytu(const QString& path) : fd_(inotify_init1(IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE), 0);
    }
    ~ZamkniecieOdczytu() { close(fd_); }
    ZamkniecieOdczytu(const ZamkniecieOdczytu&) = delete;
    ZamkniecieOdczytu& operator=(const ZamkniecieOdczytu&) = delete;

    // Waits for the close, a minute at most; false when none came.
    bool Czekaj() const
    {
        pollfd zdarzenie{fd_, POLLIN, 0};
        return poll(&zdarzenie, 1, 60000) == 1;
    }

private:
    int fd_;
};

} // namespace

// A file read ahead on a thread of its own gives the document what reading it at the moment it is
// taken gives: its content when it is unchanged, the new content when it was written meanwhile (the
// read ahead may have seen the old one), and the same error when it cannot be read.
TEST(PlikProjektu, FileReadAheadGivesWhatTheFileHoldsWhenTaken)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("gra.mud"));
    const auto tekst = [](const char* wartosc) { return std::string("[Start]\r\nTyp=") + wartosc + "\r\n\r\n"; };
    ZapiszPlikProjektu(sciezka, tekst("S"));

    DokumentProjektu doc;
    LicznikZastapien obserwator;
    doc.DodajObserwatora(&obserwator);
    {
        WczytanieWTle wczytanie(sciezka);
        wczytanie.WczytajDo(doc);
    }
    EXPECT_EQ(doc.GetText(), tekst("S"));
    EXPECT_EQ(obserwator.zastapiony, 1);

    // Written again after the read ahead has read the file, once as a new file and once over the
    // same one with as many bytes and a later modification time.
    for (const bool wMiejscu : {false, true}) {
        SCOPED_TRACE(wMiejscu);
        const ZamkniecieOdczytu zamkniecie(sciezka);
        WczytanieWTle wczytanie(sciezka);
        ASSERT_TRUE(zamkniecie.Czekaj());
        const std::string nowy = tekst(wMiejscu ? "K" : "E");
        if (wMiejscu) {
            QFile f(sciezka);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const QDateTime zmieniony = f.fileTime(QFileDevice::FileModificationTime);
            const std::string bajty = ZaszyfrujProjekt(nowy);
            ASSERT_EQ(f.size(), qint64(bajty.size()));
            f.write(bajty.data(), qint64(bajty.size()));
            f.flush();
            ASSERT_TRUE(f.setFileTime(zmieniony.addSecs(1), QFileDevice::FileModificationTime));
        } else {
            ZapiszPlikProjektu(sciezka, nowy);
        }
        wczytanie.WczytajDo(doc);
        EXPECT_EQ(doc.GetText(), nowy);
    }

    // Missing when the read began, there when taken; and the other way round.
    const QString pozniej = dir.filePath(QStringLiteral("pozniej.mud"));
    {
        WczytanieWTle wczytanie(pozniej);
        ZapiszPlikProjektu(pozniej, tekst("I"));
        wczytanie.WczytajDo(doc);
        EXPECT_EQ(doc.GetText(), tekst("I"));
    }
    {
        WczytanieWTle wczytanie(pozniej);
        ASSERT_TRUE(QFile::remove(pozniej));
        EXPECT_EQ(Blad([&] { wczytanie.WczytajDo(doc); }), "Cannot open file " + pozniej.toStdString());
        EXPECT_EQ(doc.GetText(), tekst("I"));
    }
    // Dropped without being taken: the thread is waited for and nothing changes.
    {
        WczytanieWTle wczytanie(sciezka);
    }
    EXPECT_EQ(doc.GetText(), tekst("I"));
    doc.UsunObserwatora(&obserwator);
}
