// The file copier: whole copies in blocks with progress, what the copy keeps of its source, and the
// errors of a source or destination that cannot be used.
#include "platform/CopyFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes are fixed for a given size, and neighbouring bytes differ. i * 7 changes every byte,
// and i / 251 shifts the pattern after each 251 bytes, so 100-byte blocks do not repeat. For
// example, i = 1 gives 7, and i = 251 gives (1757 + 1) & 0xff = 222.
QByteArray Bajty(int rozmiar)
{
    QByteArray b(rozmiar, Qt::Uninitialized);
    for (int i = 0; i < rozmiar; ++i)
        b[i] = char((i * 7 + i / 251) & 0xff);
    return b;
}

void Zapisz(const QString& sciezka, const QByteArray& bajty)
{
    QFile f(sciezka);
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on and
    // fails later when it compares contents.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}

QByteArray Czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    // A file that cannot be opened reads as "(brak)", so a missing copy shows up by name in the
    // failure message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

class CopyFileTest : public ::testing::Test {
protected:
    // Every test gets a fresh temporary folder, which is removed along with its files when the
    // fixture ends.
    QTemporaryDir folder;
    QString Sciezka(const char* nazwa) const { return folder.filePath(QLatin1String(nazwa)); }
};

}  // namespace

TEST_F(CopyFileTest, CopiesWholeInBlocksReportingEachOne)
{
    // Sizes around the block size: empty, one byte, a block less one, a block, two blocks and a bit.
    for (const int rozmiar : {0, 1, 99, 100, 100 * 2 + 37}) {
        SCOPED_TRACE(rozmiar);
        const QByteArray zawartosc = Bajty(rozmiar);
        Zapisz(Sciezka("zrodlo"), zawartosc);
        TCopyFile cp;
        cp.BlockSize = 100;
        std::vector<qint64> postep;
        cp.OnProgress = [&](qint64 skopiowano) { postep.push_back(skopiowano); };
        cp.Copy(Sciezka("zrodlo"), Sciezka("kopia"));
        EXPECT_EQ(Czytaj(Sciezka("kopia")), zawartosc);
        std::vector<qint64> oczekiwany;
        // The expected reports are cumulative, one per block, and the last one is capped at the
        // size. For 237 bytes they are 100, 200, 237; for 100 they are just 100; for 0 the loop
        // never runs, so no report is expected.
        for (qint64 b = 100; b < rozmiar + 100; b += 100)
            oczekiwany.push_back(qMin<qint64>(b, rozmiar));
        EXPECT_EQ(postep, oczekiwany);
    }
}

TEST_F(CopyFileTest, OverwritesAndKeepsTimeAndRunPermission)
{
    Zapisz(Sciezka("reader"), "#!/bin/sh\nexit 0\n");
    QFile zrodlo(Sciezka("reader"));
    ASSERT_TRUE(zrodlo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    // The time is far in the past, so a copy stamped when it was written cannot match it by
    // chance.
    const QDateTime dawno = QDateTime::fromString(QStringLiteral("2003-06-03T12:34:56"), Qt::ISODate);
    ASSERT_TRUE(zrodlo.open(QIODevice::ReadWrite));
    // The time is set after the content has been written, so no later write to the source moves
    // it.
    ASSERT_TRUE(zrodlo.setFileTime(dawno, QFileDevice::FileModificationTime));
    zrodlo.close();
    // A longer file stands where the copy goes: it is replaced whole, not written over in part.
    Zapisz(Sciezka("kopia"), Bajty(5000));

    TCopyFile cp;
    cp.Copy(Sciezka("reader"), Sciezka("kopia"));
    const QFileInfo kopia(Sciezka("kopia"));
    EXPECT_EQ(Czytaj(Sciezka("kopia")), QByteArray("#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(kopia.lastModified(), dawno);
    EXPECT_TRUE(kopia.isExecutable());
    // All permission bits are compared, group bits included, not just the run bit checked above.
    EXPECT_EQ(kopia.permissions(), QFileInfo(Sciezka("reader")).permissions());

    TCopyFile bezCzasu;
    bezCzasu.CopyDateTime = false;
    bezCzasu.Copy(Sciezka("reader"), Sciezka("kopia2"));
    // With CopyDateTime off, the copy has its own write time, which must be well past the source's
    // old one.
    EXPECT_GT(QFileInfo(Sciezka("kopia2")).lastModified(), dawno.addYears(10));
}

TEST_F(CopyFileTest, SourceAndDestinationFailures)
{
    Zapisz(Sciezka("jest"), "abc");
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    struct Przypadek {
        QString zrodlo, cel, komunikat;
        bool otwarcie;  // EFOpenError, else EFCreateError
    };
    // Three cases fail to open: a missing source, a folder as source, and an empty name, whose
    // message then ends after "file ". Two fail to create: a destination in a missing folder, and
    // a destination that is a folder. Each message carries the path as given.
    const Przypadek przypadki[] = {
        {Sciezka("nie-ma"), Sciezka("kopia"), QStringLiteral("Cannot open file ") + Sciezka("nie-ma"), true},
        {Sciezka("folder"), Sciezka("kopia"), QStringLiteral("Cannot open file ") + Sciezka("folder"), true},
        {QString(), Sciezka("kopia"), QStringLiteral("Cannot open file "), true},
        {Sciezka("jest"), Sciezka("brak/kopia"), QStringLiteral("Cannot create file ") + Sciezka("brak/kopia"), false},
        {Sciezka("jest"), Sciezka("folder"), QStringLiteral("Cannot create file ") + Sciezka("folder"), false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.komunikat.toStdString());
        TCopyFile cp;
        try {
            cp.Copy(p.zrodlo, p.cel);
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& blad) {
            EXPECT_TRUE(p.otwarcie);
            EXPECT_EQ(blad.Message(), p.komunikat.toStdString());
        } catch (const EFCreateError& blad) {
            EXPECT_FALSE(p.otwarcie);
            EXPECT_EQ(blad.Message(), p.komunikat.toStdString());
        }
    }
    // None of the failing cases left a "kopia" behind, including those that failed on the source.
    EXPECT_FALSE(QFile::exists(Sciezka("kopia")));
}

TEST_F(CopyFileTest, OnlyRegularFilesAreCopied)
{
    // A named pipe with no writer would block an ordinary open for ever; a device never ends.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Sciezka("rura")).constData(), 0600), 0);
    // A symbolic link to the pipe has to be refused just like the pipe itself.
    ASSERT_TRUE(QFile::link(Sciezka("rura"), Sciezka("do-rury")));
    for (const QString& zrodlo : {Sciezka("rura"), Sciezka("do-rury"), QStringLiteral("/dev/zero"),
                                  QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(zrodlo.toStdString());
        TCopyFile cp;
        try {
            cp.Copy(zrodlo, Sciezka("kopia"));
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& blad) {
            EXPECT_EQ(blad.Message(), "Cannot open file " + zrodlo.toStdString());
        }
        EXPECT_FALSE(QFileInfo::exists(Sciezka("kopia")));
    }
}

TEST_F(CopyFileTest, ALinkAtTheDestinationIsReplacedNeverWrittenThrough)
{
    Zapisz(Sciezka("zrodlo.jpg"), "nowy obraz");
    QDir(folder.path()).mkdir(QStringLiteral("dystrybucja"));
    struct Przypadek {
        const char* nazwa;
        // A plain function pointer is used, so only lambdas without captures fit this field.
        bool (*dowiaz)(const QString& cel, const QString& nazwa);
    };
    const Przypadek przypadki[] = {
        {"symboliczne", [](const QString& cel, const QString& n) { return QFile::link(cel, n); }},
        {"twarde", [](const QString& cel, const QString& n) {
             return ::link(QFile::encodeName(cel).constData(), QFile::encodeName(n).constData()) == 0;
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The author's own file outside the distribution, and a link to it where the copy goes.
        Zapisz(Sciezka("cudzy.jpg"), "plik autora");
        const QString cel = Sciezka("dystrybucja/zamek.jpg");
        // The link from the previous round is removed first, because a link cannot be made over an
        // existing name.
        QFile::remove(cel);
        ASSERT_TRUE(p.dowiaz(Sciezka("cudzy.jpg"), cel));
        TCopyFile cp;
        cp.Copy(Sciezka("zrodlo.jpg"), cel);
        // The author's file is unchanged, so the copy replaced the link rather than writing
        // through it. This holds even for a hard link, where both names refer to one file.
        EXPECT_EQ(Czytaj(Sciezka("cudzy.jpg")), QByteArray("plik autora"));
        EXPECT_EQ(Czytaj(cel), QByteArray("nowy obraz"));
        EXPECT_FALSE(QFileInfo(cel).isSymLink());
    }
    // A dangling link is replaced too, and nothing appears where it pointed.
    const QString cel = Sciezka("dystrybucja/brama.jpg");
    ASSERT_TRUE(QFile::link(Sciezka("nie-ma/brama.jpg"), cel));
    TCopyFile cp;
    cp.Copy(Sciezka("zrodlo.jpg"), cel);
    EXPECT_EQ(Czytaj(cel), QByteArray("nowy obraz"));
    // Nothing, not even the missing folder, was created at the place the dangling link pointed to.
    EXPECT_FALSE(QFileInfo::exists(Sciezka("nie-ma")));
}

TEST_F(CopyFileTest, ASourceThatChangesSizeWhileCopiedFails)
{
    struct Przypadek {
        const char* nazwa;
        void (*zmien)(const QString& zrodlo);
        // Copied is expected to be 100 when the file shrinks, because the next read finds nothing
        // past byte 10. It is expected to be 301 when the file grows to 350, because reading one
        // byte past the 300 it expected reveals the change.
        qint64 skopiowano;
    };
    const Przypadek przypadki[] = {
        {"skurczony", [](const QString& z) { QFile::resize(z, 10); }, 100},
        {"urosły", [](const QString& z) {
             QFile f(z);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(50, 'x'));
         }, 301},  // stopped at the size it had: the byte past it is read, never written
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zapisz(Sciezka("zrodlo"), Bajty(300));
        Zapisz(Sciezka("kopia"), "poprzednia");
        TCopyFile cp;
        cp.BlockSize = 100;
        bool zmieniony = false;
        qint64 najwiecej = 0;
        cp.OnProgress = [&](qint64 skopiowano) {
            najwiecej = std::max(najwiecej, skopiowano);
            // std::exchange returns the old flag, so the source changes only at the first progress
            // report.
            if (!std::exchange(zmieniony, true))
                p.zmien(Sciezka("zrodlo"));
        };
        try {
            cp.Copy(Sciezka("zrodlo"), Sciezka("kopia"));
            ADD_FAILURE() << "no error";
        } catch (const EFChangedError& blad) {
            EXPECT_EQ(blad.Message(), "File changed while it was copied: " + Sciezka("zrodlo").toStdString());
            EXPECT_EQ(blad.Copied, p.skopiowano);
            EXPECT_EQ(blad.Expected, 300);
        }
        // Progress never reports more than the size the source had when the copy began, even when
        // the source grew.
        EXPECT_LE(najwiecej, 300);
        // No short copy stays behind to pass for the file.
        EXPECT_FALSE(QFileInfo::exists(Sciezka("kopia")));
    }
}

TEST_F(CopyFileTest, LimitsAreHeldBeforeTheDestinationIsTouched)
{
    // A source larger than the limit, or whose first bytes are refused, leaves the destination as
    // it was; one within both is copied whole.
    struct Przypadek {
        const char* nazwa;
        qint64 najwiecej;
        const char* poczatek;  // the first bytes the check takes; null: no check
        bool skopiowany;
    };
    const Przypadek przypadki[] = {
        {"w granicy", 300, "GIF8", true},
        {"bez granic", -1, nullptr, true},
        {"za duży", 299, nullptr, false},
        {"obcy początek", 300, "\xff\xd8\xff", false},
    };
    QByteArray zrodlo = Bajty(300);
    // The source begins "GIF8", so the "w granicy" check accepts it and the "obcy początek" check
    // refuses it.
    zrodlo.replace(0, 4, "GIF8");
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zapisz(Sciezka("zrodlo"), zrodlo);
        Zapisz(Sciezka("kopia"), "poprzednia");
        CopyLimits granice;
        granice.Largest = p.najwiecej;
        // The check is handed exactly four bytes; the test expects those four to be "GIF8".
        granice.FirstBytesCount = 4;
        QByteArray widziany;
        if (p.poczatek)
            granice.FirstBytes = [&](const QByteArray& b) {
                widziany = b;
                return b.startsWith(p.poczatek);
            };
        TCopyFile cp;
        try {
            cp.Copy(Sciezka("zrodlo"), Sciezka("kopia"), granice);
            EXPECT_TRUE(p.skopiowany);
        } catch (const EFRefusedError& blad) {
            EXPECT_FALSE(p.skopiowany);
            EXPECT_EQ(blad.Message(), "Refused file " + Sciezka("zrodlo").toStdString());
        }
        // A refused copy leaves the earlier "poprzednia" content in place, so refusal happens
        // before the destination is opened for writing.
        EXPECT_EQ(Czytaj(Sciezka("kopia")), p.skopiowany ? zrodlo : QByteArray("poprzednia"));
        if (p.poczatek)
            EXPECT_EQ(widziany, QByteArray("GIF8"));
    }
}

TEST_F(CopyFileTest, AFileCopiedOntoItselfStaysWhole)
{
    const QByteArray zawartosc = Bajty(3000);
    Zapisz(Sciezka("obraz.jpg"), zawartosc);
    ASSERT_TRUE(QFile::link(Sciezka("obraz.jpg"), Sciezka("dowiazanie.jpg")));
    ASSERT_EQ(::link(QFile::encodeName(Sciezka("obraz.jpg")).constData(),
                     QFile::encodeName(Sciezka("druga-nazwa.jpg")).constData()), 0);
    // A symbolic link to the source is replaced by a copy; the source is never emptied.
    for (const char* cel : {"obraz.jpg", "./obraz.jpg", "druga-nazwa.jpg", "dowiazanie.jpg"}) {
        SCOPED_TRACE(cel);
        TCopyFile cp;
        qint64 zgloszone = -1;
        cp.OnProgress = [&](qint64 skopiowano) { zgloszone = skopiowano; };
        cp.Copy(Sciezka("obraz.jpg"), Sciezka(cel));
        EXPECT_EQ(Czytaj(Sciezka("obraz.jpg")), zawartosc);
        // A full 3000 is reported in every case, so the copy runs through rather than being
        // skipped as a no-op.
        EXPECT_EQ(zgloszone, 3000);
    }
}

TEST_F(CopyFileTest, TheEventLoopRunsDuringALongCopy)
{
    int argc = 1;
    char nazwa[] = "gt_copyfile";
    char* argv[] = {nazwa, nullptr};
    // The application is created only in this test: the copy can run queued events only when one
    // exists, and the other tests need none.
    QCoreApplication aplikacja(argc, argv);
    // 4 MiB copied in 1 KiB blocks gives 4096 blocks, leaving plenty of points for the timer to
    // fire mid-copy.
    Zapisz(Sciezka("duzy"), Bajty(4 << 20));
    TCopyFile cp;
    cp.BlockSize = 1024;
    // A timer due at once fires inside the copy, not after it.
    bool zegar = false;
    bool wTrakcie = false;
    qint64 ostatni = 0;
    cp.OnProgress = [&](qint64 skopiowano) { ostatni = skopiowano; };
    QTimer::singleShot(0, [&] {
        zegar = true;
        // Progress below the full size when the timer fires shows the event ran during the copy,
        // not after Copy returned.
        wTrakcie = ostatni < (4 << 20);
    });
    cp.Copy(Sciezka("duzy"), Sciezka("kopia"));
    EXPECT_TRUE(zegar);
    EXPECT_TRUE(wTrakcie);
    EXPECT_EQ(QFileInfo(Sciezka("kopia")).size(), 4 << 20);
}
