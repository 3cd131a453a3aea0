// The distribution builder.
#include "editor/TFBudDystr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QStandardPaths>
#include <QCryptographicHash>
#include <climits>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "cipher/Exception.h"
#include "editor/TFMain.h"
#include "editor/Ustawienia.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/OdczytMedium.h"
#include "platform/PictureMetafile.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

TFBudDystr* FBudDystr = nullptr;
TFileC WpisKopii;
DokumentProjektu IniDystrybucji;

namespace {

// The metafile helper the pictures of the distribution need: beside the editor, else on the PATH.
QString PomocnikMetaplikow()
{
    const QString nazwa = QString::fromLatin1(MetafileHelperName);
    const QFileInfo obok(QDir(QCoreApplication::applicationDirPath()).filePath(nazwa));
    if (obok.isFile() && obok.isExecutable())
        return obok.absoluteFilePath();
    return QStandardPaths::findExecutable(nazwa);
}

}  // namespace

ProgramyDystrybucji TFBudDystr::Programy()
{
    // Without any player the build names the one it looked for beside the editor, so the
    // message says what is missing.
    QString gracz = TFMain::ProgramGracza();
    if (gracz.isEmpty())
        gracz = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reader"));
    return {gracz, PomocnikMetaplikow()};
}

namespace {

// The folder a browser starts in: the folder named, else its nearest existing parent, else home.
QString IstniejacyFolder(const QString& tekst)
{
    QString folder = tekst.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(tekst).absoluteFilePath());
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString wyzej = QFileInfo(folder).path();
        folder = wyzej == folder ? QString() : wyzej;
    }
    return folder.isEmpty() ? QDir::homePath() : folder;
}

// A warning box with "OK" only.
void Ostrzezenie(const QString& tekst)
{
    Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, tekst, {QStringLiteral("OK")});
}

// Whether path is a symbolic link.
bool JestDowiazaniem(const QString& sciezka)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The record's key for a game file: the digest of its full path, its folder without links.
QString KluczPlikuGry(const QString& plikGry)
{
    const QFileInfo plik(plikGry);
    const QString folder = QFileInfo(plik.absolutePath()).canonicalFilePath();
    const QString sciezka = (folder.isEmpty() ? plik.absolutePath() : folder) + QLatin1Char('/') + plik.fileName();
    return QString::fromLatin1(QCryptographicHash::hash(sciezka.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The digest of the regular file at path (not a link); empty when there is none or it cannot be read.
QString SkrotPliku(const QString& sciezka)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    QFile plik(sciezka);
    QCryptographicHash skrot(QCryptographicHash::Sha256);
    if (!plik.open(QIODevice::ReadOnly) || !skrot.addData(&plik))
        return QString();
    return QString::fromLatin1(skrot.result().toHex());
}

// Whether a build on this machine wrote the file now at the game file's place, as it is now.
bool ZapisaloBudowanie(const QString& plikGry)
{
    const QString zapisany = TIniFile(FabulIniPath()).ReadString(QLatin1String(Ustawienia::Dystrybucje),
                                                                 KluczPlikuGry(plikGry), QString());
    return !zapisany.isEmpty() && zapisany == SkrotPliku(plikGry);
}

// Records the game file a build has just written. A record that cannot be written only costs the
// next build into the folder a question.
void ZapamietajPlikGry(const QString& plikGry)
{
    const QString skrot = SkrotPliku(plikGry);
    if (skrot.isEmpty())
        return;
    try {
        TIniFile(FabulIniPath()).WriteString(QLatin1String(Ustawienia::Dystrybucje), KluczPlikuGry(plikGry), skrot);
    } catch (const Exception&) {
    }
}

// What stands at the game file's place.
enum class MiejscePlikuGry {
    Wolne,        // nothing, or the file a build on this machine wrote there
    Folder,       // a folder: no game file can be written there
    Obce,         // anything else (the author's file, a link): replaced only when the author agrees
};
MiejscePlikuGry ZbadajMiejscePlikuGry(const QString& plikGry)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(plikGry).constData(), &st) != 0)
        return MiejscePlikuGry::Wolne;
    if (S_ISDIR(st.st_mode))
        return MiejscePlikuGry::Folder;
    return ZapisaloBudowanie(plikGry) ? MiejscePlikuGry::Wolne : MiejscePlikuGry::Obce;
}

// Whether a copy can be made at cel: no folder stands there, nor anything but a folder where its
// own folder should be.
bool MiejsceNaKopie(const QString& cel)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(cel).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    const QString folder = QFileInfo(cel).path();
    return ::stat(QFile::encodeName(folder).constData(), &st) != 0 || S_ISDIR(st.st_mode);
}

// The source of an entry cannot be read: the error that says so, with what names it.
[[noreturn]] void BrakZrodla(const TFileC& wpis, const std::string& komunikat)
{
    // The author mends the project: say which stage or item names the missing file.
    throw EFOpenError(komunikat + "\n(" + wpis.Odwolanie.toStdString() + ")");
}

}  // namespace

TFBudDystr::TFBudDystr(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FBudDystr"));
    setWindowTitle(QStringLiteral("Budowanie dystrybucji..."));
    setFixedSize(277, 132);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(11);
    setFont(czcionka);

    Label1 = new QLabel(QStringLiteral("Wybierz folder dla dystrybucji:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 261, 16);
    DirEdit = new QLineEdit(this);
    BezLimituDlugosci(DirEdit);
    DirEdit->setObjectName(QStringLiteral("DirEdit"));
    DirEdit->setGeometry(8, 22, 237, 22);
    Label1->setBuddy(DirEdit);
    DirEditPrzycisk = new QToolButton(this);
    DirEditPrzycisk->setObjectName(QStringLiteral("DirEditPrzycisk"));
    DirEditPrzycisk->setText(QStringLiteral("..."));
    DirEditPrzycisk->setToolTip(QStringLiteral("Wybierz folder dla dystrybucji"));
    DirEditPrzycisk->setGeometry(247, 22, 22, 22);
    DirEditPrzycisk->setFocusPolicy(Qt::NoFocus);

    const auto pasek = [this](const char* nazwa, int y) {
        auto* p = new QProgressBar(this);
        p->setObjectName(QLatin1String(nazwa));
        p->setGeometry(8, y, 261, 12);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        return p;
    };
    FBar = pasek("FBar", 52);
    Bar = pasek("Bar", 68);

    LPozost = new QLabel(QStringLiteral("Pozostało plików:"), this);
    LPozost->setObjectName(QStringLiteral("LPozost"));
    LPozost->setGeometry(8, 84, 130, 16);
    LCyfra = new QLabel(QStringLiteral("0"), this);
    LCyfra->setObjectName(QStringLiteral("LCyfra"));
    LCyfra->setGeometry(140, 84, 129, 16);

    Button2 = new QPushButton(QStringLiteral("Start"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(112, 102, 75, 25);
    Button2->setDefault(true);
    Bcl = new QPushButton(QStringLiteral("Zamknij"), this);
    Bcl->setObjectName(QStringLiteral("Bcl"));
    Bcl->setGeometry(194, 102, 75, 25);

    Cp.CopyDateTime = true;
    Cp.OnProgress = [this](qint64 skopiowano) { CpProgress(skopiowano); };

    Podlacz(Button2, &QPushButton::clicked, this, &TFBudDystr::Button2Click);
    Podlacz(Bcl, &QPushButton::clicked, this, &TFBudDystr::BOKClick);
    Podlacz(DirEditPrzycisk, &QToolButton::clicked, this, &TFBudDystr::DirEditClick);
}

void TFBudDystr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TFBudDystr::FormShow()
{
    const QString tytul = FromCp1250(IniProjektu.ReadString(SekcjaProjekt, "Nazwa", "Fabul Project"));
    DirEdit->setText(QDir::homePath() + QLatin1Char('/') + NazwaFolderuZTytulu(tytul));
    FBar->setValue(0);
    Bar->setValue(0);
}

void TFBudDystr::DodajSeparator()
{
    const QString tekst = DirEdit->text();
    if (!tekst.isEmpty() && QFileInfo(tekst).isDir() && !tekst.endsWith(QLatin1Char('/')))
        DirEdit->setText(tekst + QLatin1Char('/'));
}

void TFBudDystr::DirEditClick()
{
    const QString wybrany = Dialogs::Current().BrowseFolder(QStringLiteral("Wybierz folder dla dystrybucji"),
                                                            IstniejacyFolder(DirEdit->text()));
    DirEditAfterDialog(wybrany);
}

void TFBudDystr::DirEditAfterDialog(const QString& wybrany)
{
    DodajSeparator();
    if (wybrany.isEmpty())
        return;
    DirEdit->setText(wybrany);
    DodajSeparator();
}

void TFBudDystr::CpProgress(qint64 skopiowano)
{
    FBar->setValue(int(qMin<qint64>(skopiowano >> skalaFBar_, FBar->maximum())));
}

void TFBudDystr::BOKClick()
{
    if (buduje_)
        zamknijPoBudowie_ = true;
    else
        QDialog::reject();
}

void TFBudDystr::reject()
{
    BOKClick();
}

void TFBudDystr::Kopiuj(const TFileC& wpis)
{
    skalaFBar_ = 0;
    while ((wpis.Rozmiar >> skalaFBar_) > INT_MAX)
        ++skalaFBar_;
    FBar->setRange(0, wpis.Rozmiar < 0 ? 1 : int(qMax<qint64>(wpis.Rozmiar >> skalaFBar_, 1)));
    FBar->setValue(0);
    if (!wpis.Kopiuj) {
        FBar->setValue(FBar->maximum());
        return;
    }
    // The copy itself is held to what the check before the copies found: the size of its kind and
    // the first bytes of its extension, whatever the file became meanwhile.
    CopyLimits granice;
    granice.Largest = NajwiekszyPlik(wpis.Rodzaj);
    if (wpis.Rodzaj != RodzajPliku::Program) {
        granice.FirstBytesCount = DlugoscPoczatku;
        granice.FirstBytes = [rozszerzenie = RozszerzenieWpisu(wpis)](const QByteArray& poczatek) {
            return PoczatekRodzaju(rozszerzenie, poczatek);
        };
    }
    try {
        Cp.Copy(wpis.Zrodlo, wpis.Cel, granice);
    } catch (const EFOpenError& blad) {
        BrakZrodla(wpis, blad.Message());
    } catch (const EFRefusedError&) {
        TFileC teraz = wpis;
        teraz.Rozmiar = QFileInfo(wpis.Zrodlo).size();
        const QString blad = BladWpisu(teraz);
        throw Exception((blad.isEmpty() ? QStringLiteral("Plik \"%1\" (%2) zmienił się w czasie kopiowania. Zbuduj "
                                                         "dystrybucję ponownie.")
                                              .arg(wpis.Zrodlo, wpis.Odwolanie)
                                        : blad)
                            .toStdString());
    } catch (const EFChangedError& blad) {
        throw Exception(QStringLiteral("Plik \"%1\" (%2) zmienił się w czasie kopiowania: skopiowano %3 z %4 "
                                       "bajtów. Zbuduj dystrybucję ponownie.")
                            .arg(wpis.Zrodlo, wpis.Odwolanie)
                            .arg(blad.Copied)
                            .arg(blad.Expected)
                            .toStdString());
    }
}

void TFBudDystr::Button2Click()
{
    if (buduje_)
        return;
    buduje_ = true;
    Button2->setEnabled(false);
    // However the build ends: the next one may start, the copy document is released, and a close
    // asked for during the build happens now (queued, after any error box of this build).
    struct Koniec {
        TFBudDystr* okno;
        ~Koniec()
        {
            IniDystrybucji.Clear();
            okno->buduje_ = false;
            okno->Button2->setEnabled(true);
            if (okno->zamknijPoBudowie_) {
                okno->zamknijPoBudowie_ = false;
                QMetaObject::invokeMethod(okno, [o = okno] { o->QDialog::reject(); }, Qt::QueuedConnection);
            }
        }
    } koniec{this};

    DodajSeparator();
    PotwierdzUtraconeZnaki(IniProjektu, PlikZapisu::Gra);
    const QString tekst = DirEdit->text();
    if (!QFileInfo(tekst).isDir()) {
        if (!tekst.isEmpty() && QFileInfo::exists(tekst)) {
            Ostrzezenie(QStringLiteral("\"%1\" nie jest folderem. Wybierz inny folder dla dystrybucji.").arg(tekst));
            return;
        }
        const int odpowiedz = Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning,
                                                            QStringLiteral("Czy chcesz utworzyć folder"),
                                                            {QStringLiteral("&Tak"), QStringLiteral("&Nie")});
        if (odpowiedz != 0)
            return;
        if (tekst.isEmpty())
            throw Exception("Unable to create directory");
        if (!QDir().mkpath(tekst)) {
            Ostrzezenie(QStringLiteral("Nie można utworzyć folderu \"%1\".").arg(tekst));
            return;
        }
    }
    QString folder = QDir(tekst).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString plikGry = folder + NazwaPlikuGry(NazwaPliku);
    if (!NazwaPliku.isEmpty() && QFileInfo(plikGry).exists() &&
        QFileInfo(plikGry).canonicalFilePath() == QFileInfo(NazwaPliku).canonicalFilePath()) {
        // The game file would take the project file's place: the project is never touched.
        Ostrzezenie(QStringLiteral("Plik gry zastąpiłby plik projektu \"%1\". Wybierz inny folder dla dystrybucji.")
                        .arg(NazwaPliku));
        return;
    }
    const MiejscePlikuGry miejsce = ZbadajMiejscePlikuGry(plikGry);
    if (miejsce == MiejscePlikuGry::Folder)
        throw EFCreateError("Cannot create file " + plikGry.toStdString());
    if (miejsce == MiejscePlikuGry::Obce) {
        const int odpowiedz = Dialogs::Current().MessageBox(
            QStringLiteral("Ostrzeżenie"), MsgKind::Warning,
            QStringLiteral("W folderze jest już plik \"%1\", którego nie zapisało budowanie dystrybucji. "
                           "Czy chcesz go zastąpić plikiem gry?")
                .arg(plikGry),
            {QStringLiteral("&Tak"), QStringLiteral("&Nie")});
        if (odpowiedz != 0)
            return;
    }
    // Links are replaced, never written through: the game file's, and the media folders'.
    for (const QString& nazwa : {plikGry, folder + QStringLiteral("Rys"), folder + QStringLiteral("Snd")})
        if (JestDowiazaniem(nazwa))
            ::unlink(QFile::encodeName(nazwa).constData());

    TStrings sekcje;
    IniProjektu.ReadSections(sekcje);
    FBar->setRange(0, 100);
    FBar->setValue(0);
    Bar->setValue(0);
    LPozost->setText(QStringLiteral("Zliczanie plików..."));
    LCyfra->setText(QString());
    if (sekcje.empty()) {
        zamknijPoBudowie_ = true;
        return;
    }

    IniDystrybucji.Clear();
    const QString folderProjektu = NazwaPliku.isEmpty() ? QString() : QFileInfo(NazwaPliku).absolutePath();
    const std::vector<TFileC> lista = ListaKopii(IniProjektu, IniDystrybucji, folder, folderProjektu, Programy(),
                                                 [] { QCoreApplication::processEvents(); });
    WpisKopii = lista.back();
    // Nothing is copied while any entry names what a distribution may not carry, a source that
    // cannot be read, or a place in the folder where its copy cannot be made.
    for (const TFileC& wpis : lista) {
        const QString blad = BladWpisu(wpis);
        const bool doOdczytu = blad.isEmpty() && MediumDoOdczytu(wpis.Zrodlo, std::numeric_limits<qint64>::max());
        const bool maMiejsce = !doOdczytu || !wpis.Kopiuj || MiejsceNaKopie(wpis.Cel);
        if (blad.isEmpty() && doOdczytu && maMiejsce)
            continue;
        WpisKopii = wpis;
        LPozost->setText(QStringLiteral("Pozostało plików:"));
        LCyfra->setText(QString::number(lista.size()));
        if (!blad.isEmpty()) {
            Ostrzezenie(blad);
            return;
        }
        if (!doOdczytu)
            BrakZrodla(wpis, "Cannot open file " + wpis.Zrodlo.toStdString());
        throw EFCreateError("Cannot create file " + wpis.Cel.toStdString());
    }

    LPozost->setText(QStringLiteral("Tworzenie folderów..."));
    QDir(folder).mkdir(QStringLiteral("Rys"));
    QDir(folder).mkdir(QStringLiteral("Snd"));

    int pozostalo = int(lista.size());
    LPozost->setText(QStringLiteral("Pozostało plików:"));
    LCyfra->setText(QString::number(pozostalo));
    Bar->setRange(0, pozostalo);
    Bar->setValue(0);
    for (const TFileC& wpis : lista) {
        WpisKopii = wpis;
        Kopiuj(wpis);
        if (!wpis.Sekcja.empty())
            IniDystrybucji.WriteString(wpis.Sekcja, wpis.Klucz, wpis.NowaWartosc);
        Bar->setValue(Bar->value() + 1);
        LCyfra->setText(QString::number(--pozostalo));
    }

    ZapiszPlikProjektu(plikGry, IniDystrybucji);
    ZapamietajPlikGry(plikGry);
}

std::string TFBudDystr::WpisNaTekst(const TFileC& wpis)
{
    return ::WpisNaTekst(wpis);
}

TFileC TFBudDystr::TekstNaWpis(const std::string& tekst)
{
    return ::TekstNaWpis(tekst);
}
