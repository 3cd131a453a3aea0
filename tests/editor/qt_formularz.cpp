// The main window's form storage in Fabul.ini: first-start defaults, and the placement, the
// toolbars and the recent-files list as a second window in a new process finds them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "editor/RecentFiles.h"
#include "editor/TFMain.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "support/OknoEdytora.h"

namespace {

// The argument that makes this program report a window made from the stored settings and end.
const char* const ArgumentOpisu = "--opis-okna";

std::array<QToolBar*, 4> Paski(const TFMain& okno)
{
    return {okno.Tolbar, okno.Toolbar972, okno.Toolbar973, okno.Toolbar974};
}

QString NazwaObszaru(Qt::ToolBarArea obszar)
{
    switch (obszar) {
    case Qt::LeftToolBarArea:
        return QStringLiteral("lewy");
    case Qt::RightToolBarArea:
        return QStringLiteral("prawy");
    case Qt::BottomToolBarArea:
        return QStringLiteral("dolny");
    default:
        return QStringLiteral("górny");
    }
}

// What the form storage keeps, one fact a line: the window's place, each toolbar's dock, place
// and visibility, the recent-files capacity and entries, and the recent menu's state.
QStringList OpisOkna(TFMain& okno)
{
    QStringList opis{QStringLiteral("okno %1 %2").arg(okno.pos().x()).arg(okno.pos().y())};
    for (const QToolBar* pasek : Paski(okno)) {
        const QString nazwa = pasek->objectName() + u' ' + NazwaObszaru(okno.toolBarArea(pasek));
        if (pasek->isVisibleTo(&okno))
            opis << QStringLiteral("%1 %2 %3").arg(nazwa).arg(pasek->x()).arg(pasek->y());
        else
            opis << nazwa + QStringLiteral(" ukryty");
    }
    opis << QStringLiteral("pojemność %1").arg(okno.MRU->Capacity());
    for (int i = 0; i < okno.MRU->Count(); ++i)
        opis << QStringLiteral("wpis %1 %2").arg(okno.MRU->Strings().at(i)).arg(okno.MRU->Number(i));
    opis << (okno.Ostatnie1->isEnabled() ? QStringLiteral("menu włączone") : QStringLiteral("menu wyłączone"));
    return opis;
}

void PokazOkno(TFMain* okno)
{
    okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno));
}

// The report of a new window in a new process of this program, made from the stored settings.
QStringList OpisWNowymProcesie()
{
    QProcess proces;
    proces.start(QCoreApplication::applicationFilePath(), {QLatin1String(ArgumentOpisu)});
    if (!proces.waitForFinished(60000) || proces.exitCode() != 0) {
        qWarning() << proces.readAllStandardError();
        return {QStringLiteral("the second process failed")};
    }
    return QString::fromUtf8(proces.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int OpiszOknoZUstawien()
{
    ZainstalujDialogi();
    FMain = new TFMain;
    FMain->show();
    if (!QTest::qWaitForWindowExposed(FMain))
        return 1;
    QTextStream wyjscie(stdout);
    for (const QString& linia : OpisOkna(*FMain))
        wyjscie << linia << '\n';
    UsunOknoEdytora();
    return 0;
}

// Counts the times the settings file is written whole: each write ends by giving a finished file
// the name Fabul.ini (a link made or a file renamed onto it), or by closing it after writing in
// place. Watches the file's folder.
class LicznikZapisow {
public:
    LicznikZapisow()
    {
        const QString folder = QFileInfo(FabulIniPath()).absolutePath();
        QDir().mkpath(folder);
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~LicznikZapisow()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Dziala() const { return fd_ >= 0; }
    // The writes of Fabul.ini since the last call.
    int Zapisy()
    {
        int zapisy = 0;
        alignas(inotify_event) char bufor[16384];
        for (ssize_t n; (n = ::read(fd_, bufor, sizeof bufor)) > 0;)
            for (ssize_t i = 0; i < n;) {
                const auto* zdarzenie = reinterpret_cast<const inotify_event*>(bufor + i);
                if (zdarzenie->len > 0 && qstrcmp(zdarzenie->name, "Fabul.ini") == 0)
                    ++zapisy;
                i += static_cast<ssize_t>(sizeof(inotify_event) + zdarzenie->len);
            }
        return zapisy;
    }

private:
    int fd_ = -1;
};

// The settings file's text.
QString TekstUstawien()
{
    QFile plik(FabulIniPath());
    return plik.open(QIODevice::ReadOnly) ? QString::fromUtf8(plik.readAll()) : QString();
}

QString Ini(const QString& klucz)
{
    return TIniFile(FabulIniPath()).ReadString(QStringLiteral("Form"), klucz, QStringLiteral("<brak>"));
}

}  // namespace

class TFMainFormularzTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

private slots:
    void init()
    {
        dialogi = ZainstalujDialogi();
        UtworzOknoEdytora();
        PokazOkno(FMain);
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
        QFile::remove(FabulIniPath());
    }

    // Without a settings file: the design place, the four toolbars in one row in their order,
    // capacity 10 and the recent menu disabled.
    void pierwsze_uruchomienie()
    {
        QCOMPARE(FMain->pos(), QPoint(189, 190));
        const auto paski = Paski(*FMain);
        for (size_t i = 0; i < paski.size(); ++i) {
            QCOMPARE(FMain->toolBarArea(paski[i]), Qt::TopToolBarArea);
            QVERIFY(paski[i]->isVisible());
            QCOMPARE(paski[i]->y(), paski[0]->y());
            if (i > 0)
                QVERIFY(paski[i]->x() > paski[i - 1]->x());
        }
        QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        QCOMPARE(FMain->MRU->Capacity(), 10);
        QCOMPARE(FMain->MRU->Count(), 0);
        QVERIFY(!FMain->Ostatnie1->isEnabled());
    }

    // The window is closed by "Za&kończ"; a second window in a new process stands where it stood,
    // with its toolbars where they were and the whole recent list, twelve entries above the
    // default capacity of ten included.
    void drugie_okno_w_nowym_procesie()
    {
        FMain->move(240, 230);
        FMain->Toolbar973->toggleViewAction()->trigger();
        FMain->addToolBarBreak(Qt::TopToolBarArea);
        FMain->addToolBar(Qt::TopToolBarArea, FMain->Toolbar972);
        FMain->addToolBar(Qt::LeftToolBarArea, FMain->Toolbar974);
        FMain->MRU->SetCapacity(12);
        for (int i = 0; i < 12; ++i)
            FMain->MRU->Add(QStringLiteral("/home/ola/Gry/gra %1.mud").arg(i));
        QTest::qWait(0);
        const QStringList przed = OpisOkna(*FMain);
        QVERIFY(przed.contains(QStringLiteral("okno 240 230")));
        QVERIFY(FMain->Toolbar972->y() > FMain->Tolbar->y());

        dialogi->answers = {QStringLiteral("&Nie")};
        FMain->Zakocz1->trigger();
        QVERIFY(!FMain->isVisible());

        const QStringList po = OpisWNowymProcesie();
        QCOMPARE(po, przed);
        QVERIFY(po.contains(QStringLiteral("wpis /home/ola/Gry/gra 11.mud 12")));
        QVERIFY(po.contains(QStringLiteral("menu włączone")));
    }

    // The settings are written before the close question, so they are kept also when the author
    // then keeps the window open.
    void zamkniecie_anulowane_zapisuje_formularz()
    {
        FMain->move(300, 210);
        FMain->Opis->setPlainText(QStringLiteral("Zmiana"));  // a change, so the close asks
        dialogi->answers = {QStringLiteral("Anuluj")};
        FMain->close();
        QVERIFY(FMain->isVisible());
        QCOMPARE(Ini(QStringLiteral("Left")), QStringLiteral("300"));
        QCOMPARE(Ini(QStringLiteral("Top")), QStringLiteral("210"));
        QCOMPARE(Ini(QStringLiteral("MRU_Capacity")), QStringLiteral("10"));
        QCOMPARE(Ini(QStringLiteral("Toolbar973_DockedTo")), QStringLiteral("Top"));
        QCOMPARE(Ini(QStringLiteral("Toolbar973_DockRow")), QStringLiteral("0"));
        QCOMPARE(Ini(QStringLiteral("Toolbar973_Visible")), QStringLiteral("1"));
    }

    // Closing the editor writes the settings file once, whole: placement, toolbars and every
    // recent entry in its place. A window destroyed without a close request writes it once too,
    // and a closed window's destruction adds nothing.
    void zapis_ustawien_jeden_data()
    {
        QTest::addColumn<int>("wpisow");
        QTest::addColumn<bool>("zamkniecie");  // false: the window is destroyed without closing
        QTest::newRow("zamknięcie, pusta lista") << 0 << true;
        QTest::newRow("zamknięcie, dziesięć ostatnich") << 10 << true;
        QTest::newRow("zniszczenie bez zamknięcia") << 10 << false;
    }
    void zapis_ustawien_jeden()
    {
        QFETCH(int, wpisow);
        QFETCH(bool, zamkniecie);
        for (int i = 0; i < wpisow; ++i)
            FMain->MRU->Add(QStringLiteral("/home/ola/Gry/gra %1.mud").arg(i));
        FMain->move(250, 220);
        LicznikZapisow licznik;
        QVERIFY(licznik.Dziala());
        if (zamkniecie) {
            dialogi->answers = {QStringLiteral("&Nie")};
            FMain->Zakocz1->trigger();
            QVERIFY(!FMain->isVisible());
            QCOMPARE(licznik.Zapisy(), 1);
        }
        UsunOknoEdytora();
        QCOMPARE(licznik.Zapisy(), zamkniecie ? 0 : 1);

        QCOMPARE(Ini(QStringLiteral("Left")), QStringLiteral("250"));
        QCOMPARE(Ini(QStringLiteral("Toolbar974_Visible")), QStringLiteral("1"));
        TIniFile ini(FabulIniPath());
        const QString sekcja = QStringLiteral("Form\\TFMain.MRU");
        for (int i = 0; i < wpisow; ++i) {
            QCOMPARE(ini.ReadString(sekcja, QStringLiteral("Item_%1").arg(i), QString()),
                     QStringLiteral("/home/ola/Gry/gra %1.mud").arg(i));
            QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("User_%1").arg(i), 0), i + 1);
        }
        QVERIFY(!ini.ValueExists(sekcja, QStringLiteral("Item_%1").arg(wpisow)));
        FMain = new TFMain;  // for cleanup
    }

    // A recent file whose name holds a line break adds no section and no key to the settings:
    // it is left out, the entries around it are kept, and the file reads back as written.
    void nazwa_z_nowa_linia_nie_wstrzykuje()
    {
        const QStringList sciezki = {QStringLiteral("/a.mud"),
                                     QStringLiteral("/x\n[Konfiguracja]\nStylXP=0\n[Form]\nLeft=5\r\n.mud"),
                                     QStringLiteral("/b\r.mud"), QStringLiteral("/c.mud")};
        for (const QString& sciezka : sciezki)
            FMain->MRU->Add(sciezka);
        FMain->move(260, 240);
        FMain->Zakocz1->trigger();
        QVERIFY(!FMain->isVisible());
        QVERIFY(dialogi->records.empty());  // an untouched project and settings written: no box

        const QString tekst = TekstUstawien();
        QVERIFY(!tekst.contains(u'\r'));
        QVERIFY2(!tekst.contains(QStringLiteral("Konfiguracja")), qPrintable(tekst));
        TIniFile ini(FabulIniPath());
        QStringList sekcje;
        ini.ReadSections(sekcje);
        QCOMPARE(sekcje, QStringList({"Form", "Form\\TFMain.MRU"}));
        QCOMPARE(Ini(QStringLiteral("Left")), QStringLiteral("260"));
        QStringList klucze;
        ini.ReadSection(QStringLiteral("Form\\TFMain.MRU"), klucze);
        QCOMPARE(klucze, QStringList({"Item_0", "User_0", "Item_1", "User_1"}));
        QCOMPARE(ini.ReadString(QStringLiteral("Form\\TFMain.MRU"), QStringLiteral("Item_1"), QString()),
                 QStringLiteral("/c.mud"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Form\\TFMain.MRU"), QStringLiteral("User_1"), 0), 4);

        // The next start reads the entries that were kept.
        UsunOknoEdytora();
        FMain = new TFMain;
        QCOMPARE(FMain->MRU->Strings(), QStringList({"/a.mud", "/c.mud"}));
    }

    // A settings file that cannot be written is reported, and the window still closes.
    void zamkniecie_mimo_niezapisywalnych_ustawien()
    {
        QVERIFY(QDir().mkpath(FabulIniPath()));  // a folder where the file should be
        FMain->Opis->setPlainText(QStringLiteral("Zmiana"));  // a change, so the close asks
        dialogi->answers = {QStringLiteral("OK"), QStringLiteral("&Nie")};
        FMain->Zakocz1->trigger();
        const ScriptedDialogs::Record blad = dialogi->TakeRecord();
        QCOMPARE(blad.caption, QStringLiteral("Fabulant"));
        QCOMPARE(blad.kind, MsgKind::Error);
        QCOMPARE(blad.text, QStringLiteral("Unable to write to ") + FabulIniPath());
        QCOMPARE(dialogi->TakeRecord().caption, QStringLiteral("Potwierdzenie"));
        QVERIFY(!FMain->isVisible());
        QVERIFY(QDir(FabulIniPath()).removeRecursively());
    }

    // Without the window's own layout (or with one it cannot read), each toolbar's keys place it.
    void paski_z_kluczy_data()
    {
        QTest::addColumn<QString>("uklad");  // the value of Toolbars; null: no key
        QTest::newRow("bez układu") << QString();
        QTest::newRow("układ nieczytelny") << "nie-układ";
    }
    void paski_z_kluczy()
    {
        QFETCH(QString, uklad);
        UsunOknoEdytora();  // the window's destruction writes the settings: start afresh
        QFile::remove(FabulIniPath());
        TIniFile ini(FabulIniPath());
        const QString form = QStringLiteral("Form");
        if (!uklad.isNull())
            ini.WriteString(form, QStringLiteral("Toolbars"), uklad);
        ini.WriteInteger(form, QStringLiteral("Toolbar972_DockRow"), 1);
        ini.WriteInteger(form, QStringLiteral("Tolbar_DockPos"), 300);
        ini.WriteInteger(form, QStringLiteral("Toolbar973_DockPos"), 10);
        ini.WriteBool(form, QStringLiteral("Toolbar973_Visible"), false);
        ini.WriteString(form, QStringLiteral("Toolbar974_DockedTo"), QStringLiteral("Bottom"));
        FMain = new TFMain;
        PokazOkno(FMain);

        QCOMPARE(FMain->toolBarArea(FMain->Tolbar), Qt::TopToolBarArea);
        QCOMPARE(FMain->toolBarArea(FMain->Toolbar972), Qt::TopToolBarArea);
        QCOMPARE(FMain->toolBarArea(FMain->Toolbar974), Qt::BottomToolBarArea);
        QVERIFY(FMain->Toolbar972->y() > FMain->Tolbar->y());
        QVERIFY(!FMain->Toolbar973->isVisibleTo(FMain));
        QVERIFY(FMain->Toolbar974->isVisible());
        // Row 0 of the top dock: "Projekt" (position 10) before "Plik" (position 300).
        FMain->Toolbar973->show();
        QTest::qWait(0);
        QCOMPARE(FMain->Toolbar973->y(), FMain->Tolbar->y());
        QVERIFY(FMain->Toolbar973->x() < FMain->Tolbar->x());
    }

    // The recent list is read with the stored capacity (never below 1), newest entries kept,
    // numbers as stored, empty items skipped; it is written back the same way.
    void lista_ostatnich_z_pliku_data()
    {
        QTest::addColumn<QString>("pojemnosc");  // null: no key
        QTest::addColumn<int>("wpisow");         // Item_0 .. Item_<n-1>, "/p<i>.mud", User_i = i + 1
        QTest::addColumn<QStringList>("oczekiwane");
        QTest::newRow("pojemność 15") << "15" << 15
                                      << QStringList({"/p0.mud", "/p1.mud", "/p2.mud", "/p3.mud",
                                                      "/p4.mud", "/p5.mud", "/p6.mud", "/p7.mud",
                                                      "/p8.mud", "/p9.mud", "/p10.mud", "/p11.mud",
                                                      "/p12.mud", "/p13.mud", "/p14.mud"});
        QTest::newRow("bez pojemności: 10 najnowszych")
            << QString() << 12
            << QStringList({"/p2.mud", "/p3.mud", "/p4.mud", "/p5.mud", "/p6.mud", "/p7.mud",
                            "/p8.mud", "/p9.mud", "/p10.mud", "/p11.mud"});
        QTest::newRow("pojemność 0 liczy się jako 1") << "0" << 3 << QStringList{"/p2.mud"};
        QTest::newRow("pusta lista") << "4" << 0 << QStringList();
    }
    void lista_ostatnich_z_pliku()
    {
        QFETCH(QString, pojemnosc);
        QFETCH(int, wpisow);
        QFETCH(QStringList, oczekiwane);
        UsunOknoEdytora();
        QFile::remove(FabulIniPath());
        TIniFile ini(FabulIniPath());
        if (!pojemnosc.isNull())
            ini.WriteString(QStringLiteral("Form"), QStringLiteral("MRU_Capacity"), pojemnosc);
        const QString sekcja = QStringLiteral("Form\\TFMain.MRU");
        for (int i = 0; i < wpisow; ++i) {
            ini.WriteString(sekcja, QStringLiteral("Item_%1").arg(i), QStringLiteral("/p%1.mud").arg(i));
            ini.WriteInteger(sekcja, QStringLiteral("User_%1").arg(i), i + 1);
        }
        FMain = new TFMain;

        QCOMPARE(FMain->MRU->Strings(), oczekiwane);
        QCOMPARE(FMain->Ostatnie1->isEnabled(), !oczekiwane.isEmpty());
        if (!oczekiwane.isEmpty()) {
            QCOMPARE(FMain->Ostatnie1->actions().first()->text(), "&1 " + oczekiwane.first());
            QCOMPARE(FMain->MRU->Number(0), oczekiwane.first().mid(2).chopped(4).toInt() + 1);
        }

        FMain->ZapiszFormularz();
        QStringList klucze;
        ini.ReadSection(sekcja, klucze);
        QCOMPARE(klucze.size(), 2 * oczekiwane.size());
        for (int i = 0; i < oczekiwane.size(); ++i) {
            QCOMPARE(ini.ReadString(sekcja, QStringLiteral("Item_%1").arg(i), QString()), oczekiwane[i]);
            QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("User_%1").arg(i), 0), FMain->MRU->Number(i));
        }
    }

    // An empty item is skipped, and an entry numbered 0 keeps no "User" key.
    void lista_ostatnich_puste_wpisy()
    {
        UsunOknoEdytora();
        QFile::remove(FabulIniPath());
        TIniFile ini(FabulIniPath());
        const QString sekcja = QStringLiteral("Form\\TFMain.MRU");
        ini.WriteString(sekcja, QStringLiteral("Item_0"), QStringLiteral("/a.mud"));
        ini.WriteString(sekcja, QStringLiteral("Item_1"), QString());
        ini.WriteString(sekcja, QStringLiteral("Item_2"), QStringLiteral("/b.mud"));
        ini.WriteInteger(sekcja, QStringLiteral("User_2"), 7);
        FMain = new TFMain;
        QCOMPARE(FMain->MRU->Strings(), QStringList({"/a.mud", "/b.mud"}));

        FMain->ZapiszFormularz();
        QStringList klucze;
        ini.ReadSection(sekcja, klucze);
        QCOMPARE(klucze, QStringList({"Item_0", "Item_1", "User_1"}));
        QCOMPARE(ini.ReadInteger(sekcja, QStringLiteral("User_1"), 0), 7);
    }

    // A stored place that no screen shows any more gives the design place.
    void miejsce_poza_ekranem()
    {
        UsunOknoEdytora();
        QFile::remove(FabulIniPath());
        TIniFile ini(FabulIniPath());
        ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), 20000);
        ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), 20000);
        FMain = new TFMain;
        QCOMPARE(FMain->pos(), QPoint(189, 190));
    }
};

int main(int argc, char** argv)
{
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1 && qstrcmp(argv[1], ArgumentOpisu) == 0)
        return OpiszOknoZUstawien();
    TFMainFormularzTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_formularz.moc"
