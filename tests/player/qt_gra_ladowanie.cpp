// Loading a game into the game window, start-up's choice of window, the music loop, the menu
// and the window's own commands.
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"
#include "player/WbudowanaSkora.h"
#include "support/GraTestowa.h"
#include "qt_skora_wspolne.h"

namespace {

const char* const Zamek = R"([Projekt]
Nazwa=Zamek
Xywa=Żuk
Max=10
[@Items]
Klucz=""%""
[Start]
Typ=S
OC=1
O_0=Brama zamku.
s1e=1
s1a=Skarb
p1=4
[Skarb]
Typ=I
NP=Klucz
Jump=Start
)";

const char* const Las = R"([Projekt]
Nazwa=Las
Xywa=Ola
[Start]
Typ=E
OC=1
O_0=Las.
)";

// Receives the files the desktop is asked to open.
class Pulpit : public QObject {
    Q_OBJECT
public:
    QList<QUrl> otwarte;
public slots:
    void Otworz(const QUrl& url) { otwarte << url; }
};

// How long a wait for a window or a sound may take on a busy machine.
constexpr int Termin = 60000;

} // namespace

class GraLadowanie : public QObject {
    Q_OBJECT

    TFGra* okno = nullptr;
    TFWelcome* powitanie = nullptr;
    ScriptedDialogs* dialogi = nullptr;
    QTemporaryDir folder;
    QString baza;      // the folder current at the start of each test
    QString tymczasowy;
    QString poczatkowy;
    QStringList obokPlayera;

    QString Sciezka(const QString& name) const { return baza + QLatin1Char('/') + name; }

    // Lets the sound device play the given milliseconds: a sound that long, played to its end.
    // Whatever else played meanwhile went on at least as long, and an end it reached has been
    // reported by then. False when the sound never ended.
    bool Przegraj(int milisekundy)
    {
        const QString plik = Sciezka(QStringLiteral("przegraj.wav"));
        if (!ZapiszPlik(plik, Wave(milisekundy)))
            return false;
        TMediaPlayer dzwiek;
        QSignalSpy koniec(&dzwiek, &TMediaPlayer::Notified);
        dzwiek.FileName = plik;
        dzwiek.Open();
        dzwiek.Notify = true;
        dzwiek.Play();
        return QTest::qWaitFor([&] { return !koniec.isEmpty(); }, Termin);
    }

    QString Zapisz(const QString& name, const char* ini)
    {
        const QString path = Sciezka(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!ZapiszGre(path, QString::fromUtf8(ini)))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QStringList Bledy() const
    {
        QStringList texts;
        for (const auto& r : dialogi->records)
            texts << r.caption + QStringLiteral(": ") + r.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        poczatkowy = QDir::currentPath();
        // Whatever a load might write to the temporary folder stays inside this test's.
        tymczasowy = folder.path() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(tymczasowy));
        qputenv("TMPDIR", QFile::encodeName(tymczasowy));
        QCOMPARE(QDir::tempPath(), tymczasowy);
    }

    void cleanupTestCase() { QDir::setCurrent(poczatkowy); }

    void init()
    {
        static int n = 0;
        baza = folder.path() + QStringLiteral("/t%1").arg(++n);
        QVERIFY(QDir().mkpath(baza));
        QVERIFY(QDir::setCurrent(baza));
        dialogi = ZainstalujDialogi();
        okno = new TFGra;
        powitanie = new TFWelcome;
        FWelcome = powitanie;
    }

    void cleanup()
    {
        delete powitanie;
        FWelcome = nullptr;
        delete okno;
        Dialogs::Install(nullptr);
        for (const QString& f : obokPlayera)
            QFile::remove(f);
        obokPlayera.clear();
    }

    void wczytanie_gry()
    {
        const QString path = Zapisz("gry/zamek.mud", Zamek);
        okno->Load(path);
        QCOMPARE(QDir::currentPath(), baza + QStringLiteral("/gry"));
        QCOMPARE(okno->windowTitle(), QStringLiteral("Zamek by Żuk"));
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Brama zamku."));
        QCOMPARE(okno->PC1->currentWidget(), okno->Syt);
        QCOMPARE(MaxPunkty, 10);
        QVERIFY(PokazPunkty);
        QCOMPARE(PunktyGracza, 0);
        QVERIFY(dialogi->records.empty());
        QVERIFY(okno->isHidden());  // loading does not show the window
    }

    // A tiny game whose start stage claims the largest count of description lines opens with
    // the most lines a description has.
    void ogromne_oc_otwiera_sie()
    {
        const QString path = Zapisz("ogromne.mud", "[Start]\r\nTyp=E\r\nOC=2147483647\r\nO_0=a\r\n");
        QVERIFY(QFileInfo(path).size() <= 48);
        okno->Load(path);
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Koniec);
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("a") + QString(99999, QLatin1Char('\n')));
        QVERIFY(dialogi->records.empty());
    }

    // A relative path found nowhere from the current folder is tried in the player's folder,
    // which then becomes current.
    void gra_obok_playera()
    {
        const QString obok = QStringLiteral("obok_l%1.mud").arg(QCoreApplication::applicationPid());
        const QString pelna = QCoreApplication::applicationDirPath() + QLatin1Char('/') + obok;
        QVERIFY(ZapiszGre(pelna, QString::fromUtf8(Las)));
        obokPlayera << pelna;
        okno->Load(obok);
        QCOMPARE(okno->windowTitle(), QStringLiteral("Las by Ola"));
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    }

    // Caption: title " by " nickname, each with its default only when the key is absent.
    void tytul_okna()
    {
        const struct {
            const char* ini;
            QString tytul;
        } przypadki[] = {
            {"[Start]\nTyp=E\n", "Gierka by Xywa"},
            {"[Projekt]\nNazwa=Łąka\n", "Łąka by Xywa"},
            {"[Projekt]\nXywa=Ździch\n", "Gierka by Ździch"},
            {"[Projekt]\nNazwa=\nXywa=\n", " by "},
            {"zwykły tekst, żadna gra", "Gierka by Xywa"},
        };
        for (const auto& p : przypadki) {
            okno->Load(Zapisz("gra.mud", p.ini));
            QCOMPARE(okno->windowTitle(), p.tytul);
            QCOMPARE(MaxPunkty, 0);
            QVERIFY(!PokazPunkty);
        }
    }

    // A file found nowhere: the inventory is emptied and nothing else changes.
    void brak_pliku()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->b1Click();  // the key, 4 points
        okno->Button1Click();
        QCOMPARE(okno->LP->count(), 1);
        QCOMPARE(PunktyGracza, 4);

        okno->Load(Sciezka("nie_ma/gra.mud"));
        QCOMPARE(okno->LP->count(), 0);
        QVERIFY(okno->ImList.empty());
        QCOMPARE(PunktyGracza, 4);
        QCOMPARE(okno->windowTitle(), QStringLiteral("Zamek by Żuk"));
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(QDir::currentPath(), baza);
        QVERIFY(dialogi->records.empty());
    }

    // A damaged file: "Invalid file format" in the error box; the previous game stays.
    void uszkodzony_plik()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->b1Click();
        const QByteArray gra = ZaszyfrujGre(Cp1250(QString::fromUtf8(Las)));
        const QByteArray zepsute[] = {
            gra.left(gra.size() - 3),                       // not whole blocks
            QByteArray(),                                   // empty
            gra.left(gra.size() - 8),                       // the last block cut off
        };
        for (const QByteArray& bytes : zepsute) {
            QVERIFY(ZapiszPlik(Sciezka("zla.mud"), bytes));
            dialogi->records.clear();
            RunHandler([&] { okno->Load(Sciezka("zla.mud")); });
            QCOMPARE(Bledy(), QStringList{"Fabulant Reader: Invalid file format"});
            QCOMPARE(okno->windowTitle(), QStringLiteral("Zamek by Żuk"));
            QCOMPARE(IniGry.ReadString("Projekt", "Nazwa", ""), std::string("Zamek"));
            QCOMPARE(PunktyGracza, 4);
            QCOMPARE(okno->LP->count(), 0);
            QCOMPARE(AktualnyEtap, std::string("Skarb"));
        }
    }

    // An error on the way ends the load at its step: what came before stays done, what comes
    // after stays as the previous game left it.
    void blad_w_trakcie_ladowania_data()
    {
        QTest::addColumn<QString>("projekt");   // the failing game's extra project keys
        QTest::addColumn<QString>("start");     // its stage "Start"
        QTest::addColumn<QString>("blad");      // the start of the error's text
        QTest::addColumn<bool>("dalej");        // the steps after the skin were done
        QTest::addColumn<bool>("readme");       // the read-me state was set

        QTest::newRow("skora") << "Skin=zla.ski" << "Typ=E" << "Cannot open archive " << false
                               << false;
        QTest::newRow("muzyka") << "MIDI=zla.mid" << "Typ=E" << "Cannot play file " << true
                                << false;
        QTest::newRow("start") << "" << "Typ=E\nRys=x.png"
                               << "Unknown picture file extension (.png)" << true << true;
    }

    void blad_w_trakcie_ladowania()
    {
        QFETCH(QString, projekt);
        QFETCH(QString, start);
        QFETCH(QString, blad);
        QFETCH(bool, dalej);
        QFETCH(bool, readme);
        if (projekt.startsWith("MIDI") && !TMediaPlayer::AudioAvailable())
            QSKIP("no sound device");

        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->b1Click();  // 4 points, the key given: the item stage waits
        QCOMPARE(AktualnyEtap, std::string("Skarb"));
        QVERIFY(!okno->PlikReadme1->isEnabled());

        const QString gra = Zapisz("nowa/gra.mud",
                                   ("[Projekt]\nNazwa=Nowa\nMax=7\n" + projekt + "\n[Start]\n" +
                                    start + "\n").toUtf8().constData());
        QVERIFY(ZapiszPlik(Sciezka("nowa/zla.ski"), "to nie archiwum"));
        QVERIFY(ZapiszPlik(Sciezka("nowa/zla.mid"), "to nie muzyka"));
        QVERIFY(ZapiszPlik(Sciezka("nowa/Readme.txt"), "czytaj"));
        RunHandler([&] { okno->Load(gra); });

        QCOMPARE(int(dialogi->records.size()), 1);
        QVERIFY2(dialogi->records[0].text.startsWith(blad), qPrintable(dialogi->records[0].text));
        QCOMPARE(IniGry.ReadString("Projekt", "Nazwa", ""), std::string("Nowa"));
        QCOMPARE(okno->LP->count(), 0);
        QCOMPARE(okno->windowTitle(), dalej ? QStringLiteral("Nowa by Xywa")
                                            : QStringLiteral("Zamek by Żuk"));
        QCOMPARE(PunktyGracza, dalej ? 0 : 4);
        QCOMPARE(MaxPunkty, dalej ? 7 : 10);
        QCOMPARE(okno->PlikReadme1->isEnabled(), readme);
        QCOMPARE(AktualnyEtap, std::string(readme ? "Start" : "Skarb"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Przedm);
    }

    // A game without a stage "Start" leaves the stage on screen, whose buttons read the new game.
    void gra_bez_startu()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        // "Start" without a type is no stage, but the buttons read its keys.
        okno->Load(Zapisz("inna.mud", "[Projekt]\nNazwa=Inna\n[Start]\nO_0=x\nOC=1\ns1a=Skarb\n"
                                      "[Skarb]\nTyp=E\n"));
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Brama zamku."));
        okno->b1Click();
        QCOMPARE(AktualnyEtap, std::string("Skarb"));
        QCOMPARE(okno->PC1->currentWidget(), okno->Koniec);
    }

    // The read-me entry follows each load; the command opens the file of the game's folder.
    void plik_readme()
    {
        Pulpit pulpit;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &pulpit, "Otworz");
        const auto odlacz =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        const QString z = Zapisz("z/zamek.mud", Zamek);
        const QString bez = Zapisz("bez/las.mud", Las);
        QVERIFY(ZapiszPlik(Sciezka("z/Readme.txt"), "czytaj"));
        QVERIFY(ZapiszPlik(Sciezka("bez/readme.txt"), "inna litera"));

        okno->Load(z);
        QVERIFY(okno->PlikReadme1->isEnabled());
        okno->ReadmeClick();
        QCOMPARE(pulpit.otwarte, QList<QUrl>{QUrl::fromLocalFile(Sciezka("z/Readme.txt"))});

        okno->Load(bez);
        QVERIFY(!okno->PlikReadme1->isEnabled());
        okno->ReadmeClick();
        QCOMPARE(pulpit.otwarte.size(), 1);

        okno->Load(z);
        QVERIFY(okno->PlikReadme1->isEnabled());
        QFile::remove(Sciezka("z/Readme.txt"));
        okno->PlikReadme1->trigger();  // gone since the load: nothing opens
        QCOMPARE(pulpit.otwarte.size(), 1);
    }

    // With no program to open the read-me file, the command says so in the error box.
    void plik_readme_bez_programu()
    {
        Pulpit pulpit;  // refuses every file: it has no such slot
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &pulpit, "BrakProgramu");
        const auto odlacz =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        const QString gra = Zapisz("z/zamek.mud", Zamek);
        QVERIFY(ZapiszPlik(Sciezka("z/Readme.txt"), "czytaj"));
        okno->Load(gra);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        okno->PlikReadme1->trigger();
        QCOMPARE(Bledy(), QStringList{"Fabulant Reader: Cannot open file " + Sciezka("z/Readme.txt")});
    }

    // A skin that stopped its game's load with an error is not the skin in use: the next game
    // loads in its own skin, or the built-in one, as if the bad one had never been.
    void zla_skora_nie_zostaje()
    {
        QVERIFY(!skora_test::ZapiszArchiwum(Sciezka("szara.ski"),
                                            {{"skin.ski", "[PC1]\nColor=Gray\n"}})
                     .isEmpty());
        RunHandler([&] { okno->Load(Zapisz("szara.mud", "[Projekt]\nSkin=szara.ski\n")); });
        QCOMPARE(Bledy(), QStringList{"Fabulant Reader: 'Gray' is not a valid integer value"});

        dialogi->records.clear();
        RunHandler([&] { okno->Load(Zapisz("las.mud", Las)); });
        QCOMPARE(Bledy(), QStringList());
        QCOMPARE(okno->windowTitle(), QStringLiteral("Las by Ola"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Las."));
        QCOMPARE(okno->PC1->palette().color(QPalette::Window), QColor(0xD4, 0xE1, 0xE7));
    }

    // After the window's own minimise button, "Koniec gry" and a game opened again from the
    // start window, the game window comes back normal and active.
    void okno_gry_wraca_normalne()
    {
        const QString zamek = Zapisz("zamek.mud", Zamek);
        okno->Load(zamek);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno, Termin));
        QTest::mouseClick(okno->BMsk, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(okno->isMinimized());
        okno->Koniecgry1->trigger();
        QVERIFY(powitanie->isVisible());

        dialogi->answers = QStringList{zamek};
        QTest::mouseClick(powitanie->BitBtn1, Qt::LeftButton);
        QVERIFY(okno->isVisible());
        QVERIFY(!okno->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(okno, Termin));
        QVERIFY(powitanie->isHidden());
    }

    // Playing again reads the file anew and starts from "Start" with nothing held and 0 points.
    void ponowna_gra()
    {
        PlikGry = Zapisz("zamek.mud", Zamek);
        okno->Load(PlikGry);
        okno->b1Click();
        QCOMPARE(PunktyGracza, 4);
        QCOMPARE(okno->LP->count(), 1);
        // The file changes between the plays.
        ZapiszGre(PlikGry, QString::fromUtf8(Zamek).replace("Brama zamku.", "Nowa brama."));

        okno->Zagrajponownie1->trigger();
        QCOMPARE(PunktyGracza, 0);
        QCOMPARE(okno->LP->count(), 0);
        QCOMPARE(AktualnyEtap, std::string("Start"));
        QCOMPARE(okno->Op1->toPlainText(), QStringLiteral("Nowa brama."));
        QVERIFY(dialogi->records.empty());

        // The end button's Yes does the same.
        okno->b1Click();
        IniGry.WriteString("Start", "Typ", "E");
        okno->Dalej("Start");
        okno->show();
        dialogi->answers = QStringList{"OK", "&Yes"};
        okno->Button2Click();
        QCOMPARE(dialogi->records.size(), size_t(2));
        QCOMPARE(dialogi->records[0].text, QStringLiteral("Zdobyłeś 4 punktów\rna 10 możliwych"));
        QCOMPARE(dialogi->records[1].text,
                 QStringLiteral("Czy chcesz uruchomić \"Zamek\" jeszcze raz?"));
        QCOMPARE(PunktyGracza, 0);
        QCOMPARE(okno->LP->count(), 0);
        QCOMPARE(okno->PC1->currentWidget(), okno->Syt);
        QVERIFY(okno->isVisible());
        QVERIFY(powitanie->isHidden());
    }

    // Which window start-up shows, for each kind of first argument.
    void okno_startowe_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<bool>("gra");        // the game window shows (else the start window)
        QTest::addColumn<QString>("tytul");   // the game window's caption after start-up
        QTest::addColumn<QString>("plik");    // PlikGry, relative to the test's folder
        QTest::addColumn<QString>("blad");    // the error box, if any

        const QString nic = QStringLiteral("QX's Fabulant Reader");
        QTest::newRow("brak") << QStringList() << false << nic << QString() << QString();
        QTest::newRow("pelna") << QStringList{"@/gry/zamek.mud"} << true << "Zamek by Żuk"
                               << "gry/zamek.mud" << QString();
        QTest::newRow("sama nazwa") << QStringList{"zamek.mud"} << true << "Zamek by Żuk"
                                    << "zamek.mud" << QString();
        QTest::newRow("podfolder") << QStringList{"gry/zamek.mud", "las.mud"} << true
                                   << "Zamek by Żuk" << "gry/zamek.mud" << QString();
        QTest::newRow("z kropkami") << QStringList{"./gry/../gry/zamek.mud"} << true
                                    << "Zamek by Żuk" << "./gry/../gry/zamek.mud" << QString();
        QTest::newRow("nigdzie") << QStringList{"nie_ma.mud"} << false << nic << "nie_ma.mud"
                                 << QString();
        // A first load that fails leaves no game to show: the start window comes up.
        QTest::newRow("uszkodzona") << QStringList{"zla.mud"} << false << nic << "zla.mud"
                                    << "Fabulant Reader: Invalid file format";
        QTest::newRow("obok playera") << QStringList{"#"} << true << "Las by Ola" << "#"
                                      << QString();
    }

    void okno_startowe()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(bool, gra);
        QFETCH(QString, tytul);
        QFETCH(QString, plik);
        QFETCH(QString, blad);

        Zapisz("zamek.mud", Zamek);
        Zapisz("gry/zamek.mud", Zamek);
        QVERIFY(ZapiszPlik(Sciezka("zla.mud"), "uszkodzony"));
        // A game that lies only beside the player program.
        const QString obok = QStringLiteral("obok_%1.mud").arg(QCoreApplication::applicationPid());
        const QString obokPelna = QCoreApplication::applicationDirPath() + QLatin1Char('/') + obok;
        QVERIFY(ZapiszGre(obokPelna, QString::fromUtf8(Las)));
        obokPlayera << obokPelna;
        for (QString& a : argumenty)
            a.replace(QLatin1Char('@'), baza).replace(QLatin1String("#"), obok);
        plik.replace(QLatin1Char('#'), obok);
        const QString oczekiwany =
            plik.isEmpty() ? QString()
            : plik == obok ? obokPelna
                           : QDir(baza).absoluteFilePath(plik);

        const QString game = SciezkaArgumentu(argumenty);
        WybierzOkno(game, okno->FormCreate(argumenty));

        QCOMPARE(okno->isVisible(), gra);
        QCOMPARE(powitanie->isVisible(), !gra);
        QCOMPARE(okno->windowTitle(), tytul);
        QCOMPARE(PlikGry, oczekiwany);
        QCOMPARE(Bledy(), blad.isEmpty() ? QStringList() : QStringList{blad});
    }

    // The built-in skin is read in memory at each load that needs it; nothing is written to the
    // temporary folder, where a file of the name it once had stays as it was. A game's own
    // existing skin archive is used instead.
    void wbudowana_skora()
    {
        const QString skora = tymczasowy + QStringLiteral("/Skora.ski");
        QVERIFY(ZapiszPlik(skora, "stara zawartość"));
        okno->Load(Zapisz("las.mud", Las));
        QVERIFY(dialogi->records.empty());
        QVERIFY(okno->MaskOn());
        QFile plik(skora);
        QVERIFY(plik.open(QIODevice::ReadOnly));
        QCOMPARE(plik.readAll(), QByteArray("stara zawartość"));
        plik.close();
        QVERIFY(QFile::remove(skora));

        QVERIFY(QDir(baza).mkpath("skory"));
        QVERIFY(ZapiszPlik(Sciezka("skory/moja.ski"), WbudowanaSkora()));
        okno->Load(Zapisz("wlasna.mud", "[Projekt]\nSkin=skory\\moja.ski\n"));
        QVERIFY(dialogi->records.empty());

        okno->Load(Zapisz("zla_sciezka.mud", "[Projekt]\nSkin=skory\\nie_ma.ski\n"));
        QVERIFY(dialogi->records.empty());
        QVERIFY(okno->MaskOn());
        QVERIFY(!QFile::exists(skora));
    }

    // The music starts with the game and plays again each time it ends; a game without music
    // leaves it playing.
    void muzyka()
    {
        if (!TMediaPlayer::AudioAvailable())
            QSKIP("no sound device");
        QVERIFY(ZapiszPlik(Sciezka("muzyka.wav"), Wave(60)));
        QSignalSpy konce(okno->MIDI, &TMediaPlayer::Notified);
        okno->Load(Zapisz("zamek.mud", "[Projekt]\nMIDI=muzyka.wav\n[Start]\nTyp=E\n"));
        QVERIFY(dialogi->records.empty());
        QCOMPARE(okno->MIDI->FileName, QStringLiteral("muzyka.wav"));
        QVERIFY(okno->MIDI->IsOpen());
        QTRY_VERIFY_WITH_TIMEOUT(konce.count() >= 2, Termin);
        for (const auto& args : konce)
            QCOMPARE(args.at(0).value<TMediaPlayer::NotifyValue>(), TMediaPlayer::nvSuccessful);

        okno->Load(Zapisz("las.mud", Las));
        QCOMPARE(okno->MIDI->FileName, QStringLiteral("muzyka.wav"));
        QVERIFY(okno->MIDI->IsOpen());
        okno->Load(Zapisz("brak.mud", "[Projekt]\nMIDI=nie_ma.wav\n"));
        QCOMPARE(okno->MIDI->FileName, QStringLiteral("muzyka.wav"));

        // Putting the game away stops the music: no more ends are reported.
        okno->Koniecgry1->trigger();
        konce.clear();
        QVERIFY(Przegraj(250));
        for (const auto& args : konce)
            QVERIFY(args.at(0).value<TMediaPlayer::NotifyValue>() != TMediaPlayer::nvSuccessful);

        // Only an end reached by playing starts the music again; a cut-short or failed one
        // leaves it stopped.
        for (auto value : {TMediaPlayer::nvAborted, TMediaPlayer::nvSuperseded,
                           TMediaPlayer::nvFailure})
            okno->MIDINotify(value);
        QVERIFY(Przegraj(250));
        for (const auto& args : konce)
            QVERIFY(args.at(0).value<TMediaPlayer::NotifyValue>() != TMediaPlayer::nvSuccessful);
        okno->MIDINotify(TMediaPlayer::nvSuccessful);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(konce.begin(), konce.end(),
                        [](const QList<QVariant>& args) {
                            return args.at(0).value<TMediaPlayer::NotifyValue>() ==
                                   TMediaPlayer::nvSuccessful;
                        }),
            Termin);
        okno->Koniecgry1->trigger();
    }

    // The music named by a game is looked for in the game's folder, then beside the player.
    void muzyka_obok_playera()
    {
        const QString nazwa = QStringLiteral("muz_%1.wav").arg(QCoreApplication::applicationPid());
        const QString obok = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nazwa;
        QVERIFY(ZapiszPlik(obok, Wave(30)));
        obokPlayera << obok;
        const QString gra = QStringLiteral("[Projekt]\nMIDI=%1\n").arg(nazwa);

        okno->Load(Zapisz("a/gra.mud", gra.toUtf8().constData()));
        QVERIFY(dialogi->records.empty());
        QCOMPARE(okno->MIDI->FileName, obok);

        QVERIFY(QDir(baza).mkpath("b"));
        QVERIFY(ZapiszPlik(Sciezka("b/") + nazwa, Wave(30)));
        okno->Load(Zapisz("b/gra.mud", gra.toUtf8().constData()));
        QVERIFY(dialogi->records.empty());
        QCOMPARE(okno->MIDI->FileName, nazwa);
        okno->Koniecgry1->trigger();
    }

    void menu()
    {
        const QList<QAction*> akcje = okno->Menu->actions();
        QStringList opis;
        for (QAction* a : akcje)
            opis << (a->isSeparator() ? QStringLiteral("-")
                                      : a->text() + QLatin1Char('|') +
                                            a->shortcut().toString(QKeySequence::PortableText) +
                                            QLatin1Char('|') + QString::number(!a->icon().isNull()));
        QCOMPARE(opis, (QStringList{"&Otwórz plik z grą|Ctrl+O|1", "&Zagraj ponownie|Ctrl+P|0",
                                    "Ko&niec gry|Ctrl+S|0", "-", "&Informacje o grze|Ctrl+A|1",
                                    "&Plik Readme|Ctrl+R|1", "-", "O progra&mie||0",
                                    "&Koniec||0"}));
        QCOMPARE(akcje[0], okno->Otwrzplikzgr1);
        QCOMPARE(akcje[8], okno->Koniec1);
    }

    // The shortcuts are only shown: pressing them in the game window does nothing.
    void skroty_nic_nie_robia()
    {
        Pulpit pulpit;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &pulpit, "Otworz");
        const auto odlacz =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        PlikGry = Zapisz("zamek.mud", Zamek);
        QVERIFY(ZapiszPlik(Sciezka("Readme.txt"), "czytaj"));
        okno->Load(PlikGry);
        okno->show();
        okno->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okno, Termin));
        okno->b1Click();
        for (Qt::Key key : {Qt::Key_O, Qt::Key_P, Qt::Key_S, Qt::Key_R, Qt::Key_A})
            QTest::keyClick(okno, key, Qt::ControlModifier);
        QVERIFY(dialogi->records.empty());
        QVERIFY(okno->isVisible());
        QVERIFY(powitanie->isHidden());
        QCOMPARE(PunktyGracza, 4);
        QCOMPARE(okno->LP->count(), 1);
        QVERIFY(pulpit.otwarte.isEmpty());

        // Nor while the menu is open: only a mouse click or an underlined letter chooses.
        okno->BMenuClick();
        QVERIFY(okno->Menu->isVisible());
        for (Qt::Key key : {Qt::Key_O, Qt::Key_P, Qt::Key_S, Qt::Key_R, Qt::Key_A})
            QTest::keyClick(okno->Menu, key, Qt::ControlModifier);
        QVERIFY(dialogi->records.empty());
        QVERIFY(okno->isVisible());
        QCOMPARE(PunktyGracza, 4);
        QVERIFY(pulpit.otwarte.isEmpty());
        okno->Menu->hide();
    }

    // The open command of the menu: the chosen file is loaded and the game window shown.
    void otworz_z_menu()
    {
        const QString las = Zapisz("inne/las.mud", Las);
        powitanie->show();
        dialogi->answers = QStringList{QString()};
        okno->Otwrzplikzgr1->trigger();
        QCOMPARE(dialogi->records.size(), size_t(1));
        QCOMPARE(dialogi->records[0].type, QStringLiteral("open"));
        QCOMPARE(dialogi->records[0].text, QStringLiteral("Gry (*.mud)|*.mud"));
        QVERIFY(PlikGry.isEmpty());
        QVERIFY(okno->isHidden());

        dialogi->answers = QStringList{las};
        okno->Otwrzplikzgr1->trigger();
        QCOMPARE(PlikGry, las);
        QCOMPARE(okno->windowTitle(), QStringLiteral("Las by Ola"));
        QVERIFY(okno->isVisible());
        QVERIFY(powitanie->isHidden());
    }

    void koniec_gry_z_menu()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->show();
        okno->Koniecgry1->trigger();  // no music: stopping it fails quietly
        QVERIFY(okno->isHidden());
        QVERIFY(powitanie->isVisible());
        QVERIFY(dialogi->records.empty());
    }

    // The menu button pops the menu up under itself, from the window's outer corner.
    void przycisk_menu()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->move(40, 30);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno, Termin));
        QTest::mouseClick(okno->BMenu, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(okno->Menu->isVisible());
        const QPoint oczekiwany = okno->frameGeometry().topLeft() +
                                  QPoint(okno->BMenu->x(), okno->BMenu->y() + okno->BMenu->height());
        QCOMPARE(okno->Menu->pos(), oczekiwany);
        okno->Menu->hide();
    }

    // The drag strip: the window follows the mouse while the left button is down.
    void pasek_przesuwania()
    {
        okno->move(100, 100);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno, Termin));
        const QPoint start = okno->pos();
        auto wyslij = [this](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton b,
                             Qt::MouseButtons bs) {
            QMouseEvent e(type, QPointF(local), QPointF(global), b, bs, Qt::NoModifier);
            QApplication::sendEvent(okno->PMove, &e);
        };
        const QPoint p(5, 5);
        const QPoint g = okno->PMove->mapToGlobal(p);

        wyslij(QEvent::MouseButtonPress, p, g, Qt::RightButton, Qt::RightButton);
        wyslij(QEvent::MouseMove, p + QPoint(30, 20), g + QPoint(30, 20), Qt::NoButton,
               Qt::RightButton);
        wyslij(QEvent::MouseButtonRelease, p, g + QPoint(30, 20), Qt::RightButton, Qt::NoButton);
        QCOMPARE(okno->pos(), start);

        wyslij(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton);
        wyslij(QEvent::MouseMove, p, g + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(okno->pos(), start + QPoint(30, 20));
        wyslij(QEvent::MouseMove, p, g + QPoint(-10, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(okno->pos(), start + QPoint(-10, 5));
        wyslij(QEvent::MouseButtonRelease, p, g + QPoint(-10, 5), Qt::LeftButton, Qt::NoButton);
        wyslij(QEvent::MouseMove, p, g + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
        QCOMPARE(okno->pos(), start + QPoint(-10, 5));
    }

    void minimalizacja()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->show();
        powitanie->show();
        QTest::mouseClick(okno->BMsk, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(okno->isMinimized());
        QVERIFY(powitanie->isMinimized());
    }

    // The close button and "&Koniec" end the program at once: every event loop is left.
    void zamkniecie()
    {
        okno->Load(Zapisz("zamek.mud", Zamek));
        okno->show();
        for (int sposob = 0; sposob < 3; ++sposob) {
            QTimer::singleShot(0, this, [this, sposob] {
                if (sposob == 0)
                    QTest::mouseClick(okno->BClose, Qt::LeftButton, {}, QPoint(2, 2));
                else if (sposob == 1)
                    okno->Koniec1->trigger();
                else
                    okno->close();
            });
            QTimer zapas;
            zapas.setSingleShot(true);
            connect(&zapas, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            zapas.start(3000);
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY(dialogi->records.empty());
        }
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.Title = QStringLiteral("Fabulant Reader");
    GraLadowanie test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_gra_ladowanie.moc"
