// The windows whose placement the editor keeps (the main window and "Informacje o autorze i
// projekcie") reopen exactly where they were left, on a real X server with a window manager that
// frames them (openbox on Xvfb): a window left at a place comes back there, run after run, instead
// of creeping by its frame. Skipped when Xvfb or openbox is not installed or gives no display.
//
// The test runs offscreen like every other; it starts Xvfb and openbox and runs itself again on
// that display with "--x11-okna", once to move the windows and then several times to reopen them.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "editor/OknaEdytora.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "SerwerX.h"

#ifdef FABULANT_XCB
#include <xcb/xcb.h>
#endif

namespace {

const char* const ArgumentDziecka = "--x11-okna";

// The window's frame as the window system tells it.
QRect Ramka(const QWidget* okno)
{
    return okno->windowHandle()->frameGeometry();
}

// Waits until the window manager has framed the window and settled it; false when no frame came.
bool CzekajNaRamke(QWidget* okno)
{
    if (!QTest::qWaitForWindowExposed(okno))
        return false;
    for (int i = 0; i < 400 && Ramka(okno) == okno->windowHandle()->geometry(); ++i)
        QTest::qWait(30);
    QTest::qWait(300);
    return Ramka(okno) != okno->windowHandle()->geometry();
}

#ifdef FABULANT_XCB
// A connection to the display with the atom of that name; false when there is none.
bool Polacz(const char* nazwa, xcb_connection_t*& c, xcb_atom_t& atom)
{
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nazwa)), nazwa), nullptr);
    atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return true;
}
#endif

// Waits until a window manager runs on the display (it names its window on the root window, as
// EWMH has it); false when none comes up.
bool CzekajNaMenedzera()
{
#ifdef FABULANT_XCB
    xcb_connection_t* c = nullptr;
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (!Polacz("_NET_SUPPORTING_WM_CHECK", c, atom))
        return false;
    const xcb_window_t korzen = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool jest = false;
    for (int i = 0; i < 200 && atom != XCB_ATOM_NONE && !jest; ++i) {
        xcb_get_property_reply_t* w =
            xcb_get_property_reply(c, xcb_get_property(c, 0, korzen, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        jest = w && xcb_get_property_value_length(w) > 0;
        free(w);
        if (!jest)
            QTest::qWait(50);
    }
    xcb_disconnect(c);
    return jest;
#else
    QTest::qWait(2000);
    return true;
#endif
}

// Moves the window's frame to miejsce as the author's drag does: the window manager moves it, on a
// request of the kind pagers send (EWMH _NET_MOVERESIZE_WINDOW, the frame's top-left corner).
// Waits until the frame stands there; false when it never does.
bool PrzesunJakAutor(QWidget* okno, QPoint miejsce)
{
    // Asked again now and then: a window manager busy framing the window may let a request pass.
    for (int proba = 0; proba < 10; ++proba) {
#ifdef FABULANT_XCB
        xcb_connection_t* c = nullptr;
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (!Polacz("_NET_MOVERESIZE_WINDOW", c, atom))
            return false;
        xcb_client_message_event_t prosba{};
        prosba.response_type = XCB_CLIENT_MESSAGE;
        prosba.format = 32;
        prosba.window = static_cast<xcb_window_t>(okno->winId());
        prosba.type = atom;
        // North-west gravity (the frame's corner), x and y given, sent as a pager would.
        prosba.data.data32[0] = 1u | (1u << 8) | (1u << 9) | (2u << 12);
        prosba.data.data32[1] = static_cast<uint32_t>(miejsce.x());
        prosba.data.data32[2] = static_cast<uint32_t>(miejsce.y());
        xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_send_event(c, 0, ekran->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&prosba));
        xcb_flush(c);
        xcb_disconnect(c);
#else
        okno->move(miejsce);
#endif
        for (int i = 0; i < 50 && Ramka(okno).topLeft() != miejsce; ++i)
            QTest::qWait(30);
        if (Ramka(okno).topLeft() == miejsce) {
            QTest::qWait(200);
            return Ramka(okno).topLeft() == miejsce;
        }
    }
    return false;
}

QString Miejsce(const QString& nazwa, const QWidget* okno)
{
    return QStringLiteral("%1 %2 %3").arg(nazwa).arg(Ramka(okno).x()).arg(Ramka(okno).y());
}

// On the X display: the editor's windows as the program makes them, from the settings file. With
// places given ("x y x y"), each window's frame is moved there first. Prints each frame's place
// and closes the windows as the author does; 0 when every window was framed.
int X11Child(int argc, char** argv)
{
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    QApplication::setQuitOnLastWindowClosed(false);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "not on X11 but %s\n", qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    const QStringList argumenty = aplikacja.arguments();
    const qsizetype i = argumenty.indexOf(QLatin1String(ArgumentDziecka));
    const QStringList miejsca = argumenty.mid(i + 1);
    auto dialogi = std::make_unique<ScriptedDialogs>();
    dialogi->answers = {QStringLiteral("&Nie"), QStringLiteral("&Nie")};
    Dialogs::Install(std::move(dialogi));

    if (!CzekajNaMenedzera())
        return 8;
    UtworzOknaEdytora();
    QTextStream wyjscie(stdout);
    FMain->show();
    if (!CzekajNaRamke(FMain))
        return 3;
    if (miejsca.size() == 4 && !PrzesunJakAutor(FMain, {miejsca[0].toInt(), miejsca[1].toInt()}))
        return 6;
    wyjscie << Miejsce(QStringLiteral("FMain"), FMain) << '\n';

    FInfoProjekt->open();
    if (!CzekajNaRamke(FInfoProjekt))
        return 4;
    if (miejsca.size() == 4 && !PrzesunJakAutor(FInfoProjekt, {miejsca[2].toInt(), miejsca[3].toInt()}))
        return 7;
    wyjscie << Miejsce(QStringLiteral("FInfoProjekt"), FInfoProjekt) << '\n';
    FInfoProjekt->reject();
    // Opened again in the same run, the dialog comes back where it was closed.
    FInfoProjekt->open();
    if (!CzekajNaRamke(FInfoProjekt))
        return 5;
    wyjscie << Miejsce(QStringLiteral("FInfoProjekt"), FInfoProjekt) << '\n';
    wyjscie.flush();
    FInfoProjekt->reject();
    FMain->close();
    UsunOknaEdytora();
    return 0;
}

// A program started beside the test and ended with it.
class Proces : public QProcess {
public:
    ~Proces() override
    {
        if (state() != NotRunning) {
            terminate();
            if (!waitForFinished(5000)) {
                kill();
                waitForFinished();
            }
        }
    }
};

}  // namespace

class MiejsceOkienTest : public QObject {
    Q_OBJECT

private slots:
    void okna_wracaja_tam_gdzie_je_zostawiono()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("openbox is not installed");
        const SerwerX serwer("1280x1024x24");
        if (serwer.Display().isEmpty())
            QSKIP(serwer.Blad());

        QTemporaryDir ustawienia;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(serwer.Display()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("XDG_CONFIG_HOME", ustawienia.path());
        env.insert("HOME", ustawienia.path());  // openbox's own settings and session stay here
        Proces menedzer;
        menedzer.setProcessEnvironment(env);
        menedzer.start(openbox, {"--sm-disable"});
        QVERIFY2(menedzer.waitForStarted(5000), "openbox did not start");

        // One run of the editor's windows; its report, one window a line.
        const auto uruchom = [&](const QStringList& miejsca) {
            QProcess dziecko;
            dziecko.setProcessEnvironment(env);
            dziecko.start(QCoreApplication::applicationFilePath(), QStringList{ArgumentDziecka} + miejsca);
            const bool koniec = dziecko.waitForFinished(60000);
            const QString wyjscie = QString::fromUtf8(dziecko.readAllStandardOutput());
            const QString bledy = QString::fromUtf8(dziecko.readAllStandardError());
            if (!koniec || dziecko.exitStatus() != QProcess::NormalExit || dziecko.exitCode() != 0)
                return QStringList{QStringLiteral("the run failed (%1): %2").arg(dziecko.exitCode()).arg(bledy)};
            return wyjscie.split(u'\n', Qt::SkipEmptyParts);
        };
        // Left where they first came up, the windows come up there again, run after run.
        const QStringList pierwsze = uruchom({});
        QVERIFY2(pierwsze.size() == 3, qPrintable(pierwsze.join(u'\n')));
        QCOMPARE(pierwsze[0], QStringLiteral("FMain 189 190"));
        QCOMPARE(pierwsze[2], pierwsze[1]);
        for (int bieg = 1; bieg <= 2; ++bieg)
            QCOMPARE(uruchom({}).join(u'\n'), pierwsze.join(u'\n'));
        // Moved by the author, they come up where they were moved.
        const QStringList oczekiwane = {QStringLiteral("FMain 300 240"), QStringLiteral("FInfoProjekt 420 300"),
                                        QStringLiteral("FInfoProjekt 420 300")};
        QCOMPARE(uruchom({"300", "240", "420", "300"}).join(u'\n'), oczekiwane.join(u'\n'));
        for (int bieg = 1; bieg <= 3; ++bieg)
            QCOMPARE(uruchom({}).join(u'\n'), oczekiwane.join(u'\n'));
    }
};

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ArgumentDziecka) == 0)
            return X11Child(argc, argv);
    QApplication aplikacja(argc, argv);
    MiejsceOkienTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_miejsce_okien.moc"
