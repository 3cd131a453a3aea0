// The windows whose placement the editor keeps (the main window and "Informacje o autorze i
// projekcie") reopen exactly where they were left, on a real X server with a window manager that
// frames them (openbox on Xvfb): a window left at a place comes back there, run after run, instead
// of creeping by its frame. Skipped when Xvfb or openbox is not installed or gives no display.
//
// The test runs offscreen like every other; it starts Xvfb and openbox and runs itself again on
// that display with "--x11-okna", once to move the windows and then several times to reopen them.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <optional>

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

// How long a wait for the window system may take on a busy machine.
constexpr int Termin = 60000;

// The window's frame as the program knows it.
QRect Ramka(const QWidget* okno)
{
    return okno->windowHandle()->frameGeometry();
}

#ifdef FABULANT_XCB
// A connection of the test's own to the display, which asks the X server itself.
class Polaczenie {
public:
    Polaczenie() : c_(xcb_connect(nullptr, nullptr)) {}
    ~Polaczenie() { xcb_disconnect(c_); }
    Polaczenie(const Polaczenie&) = delete;
    Polaczenie& operator=(const Polaczenie&) = delete;

    bool Jest() const { return !xcb_connection_has_error(c_); }
    xcb_connection_t* operator*() const { return c_; }

    // The atom of that name (XCB_ATOM_NONE when there is none).
    xcb_atom_t Atom(const char* nazwa) const
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(nazwa)), nazwa), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return atom;
    }

    xcb_window_t Korzen() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

    // The first word of the window's property, or -1 when it has none.
    qint64 Wlasnosc(xcb_window_t okno, xcb_atom_t nazwa, xcb_atom_t typ) const
    {
        xcb_get_property_reply_t* w = xcb_get_property_reply(c_, xcb_get_property(c_, 0, okno, nazwa, typ, 0, 1), nullptr);
        const qint64 wartosc =
            w && xcb_get_property_value_length(w) >= 4 ? *static_cast<const uint32_t*>(xcb_get_property_value(w)) : -1;
        free(w);
        return wartosc;
    }

    // Where the window manager's frame around the window stands on the screen, as the server has
    // it now; nothing while the window has no frame.
    std::optional<QPoint> Ramka(xcb_window_t okno) const
    {
        xcb_window_t ramka = okno;
        for (;;) {
            xcb_query_tree_reply_t* drzewo = xcb_query_tree_reply(c_, xcb_query_tree(c_, ramka), nullptr);
            if (!drzewo)
                return std::nullopt;
            const xcb_window_t rodzic = drzewo->parent;
            const bool podKorzeniem = rodzic == drzewo->root || rodzic == XCB_WINDOW_NONE;
            free(drzewo);
            if (podKorzeniem)
                break;
            ramka = rodzic;
        }
        if (ramka == okno)
            return std::nullopt;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, ramka), nullptr);
        if (!g)
            return std::nullopt;
        const QPoint miejsce(g->x, g->y);
        free(g);
        return miejsce;
    }

private:
    xcb_connection_t* c_;
};

// Whether the window manager has framed the window and shown it (ICCCM's WM_STATE on it says
// NormalState, which it sets once it has placed the window), and the program knows the frame the
// X server has; with `miejsce`, whether that frame stands there too.
bool RamkaUstalona(const Polaczenie& x, QWidget* okno, std::optional<QPoint> miejsce = std::nullopt)
{
    const auto id = static_cast<xcb_window_t>(okno->winId());
    const xcb_atom_t stan = x.Atom("WM_STATE");
    if (x.Wlasnosc(id, stan, stan) != 1)
        return false;
    const std::optional<QPoint> ramka = x.Ramka(id);
    return ramka && Ramka(okno).topLeft() == *ramka && Ramka(okno) != okno->windowHandle()->geometry() &&
           (!miejsce || *ramka == *miejsce);
}
#endif

// Waits until the window manager has framed the window and placed it, and the program knows
// where; false when that never comes.
bool CzekajNaRamke(QWidget* okno)
{
    if (!QTest::qWaitForWindowExposed(okno, Termin))
        return false;
#ifdef FABULANT_XCB
    const Polaczenie x;
    return x.Jest() && QTest::qWaitFor([&] { return RamkaUstalona(x, okno); }, Termin);
#else
    return QTest::qWaitFor([&] { return Ramka(okno) != okno->windowHandle()->geometry(); }, Termin);
#endif
}

// Waits until a window manager runs on the display (it names its window on the root window, as
// EWMH has it); false when none comes up.
bool CzekajNaMenedzera()
{
#ifdef FABULANT_XCB
    const Polaczenie x;
    if (!x.Jest())
        return false;
    const xcb_atom_t atom = x.Atom("_NET_SUPPORTING_WM_CHECK");
    return atom != XCB_ATOM_NONE &&
           QTest::qWaitFor([&] { return x.Wlasnosc(x.Korzen(), atom, XCB_ATOM_WINDOW) >= 0; }, Termin);
#else
    return true;
#endif
}

// Moves the window's frame to miejsce as the author's drag does: the window manager moves it, on a
// request of the kind pagers send (EWMH _NET_MOVERESIZE_WINDOW, the frame's top-left corner).
// Waits until the frame stands there and the program knows it; false when it never does.
bool PrzesunJakAutor(QWidget* okno, QPoint miejsce)
{
#ifdef FABULANT_XCB
    const Polaczenie x;
    if (!x.Jest())
        return false;
    xcb_client_message_event_t prosba{};
    prosba.response_type = XCB_CLIENT_MESSAGE;
    prosba.format = 32;
    prosba.window = static_cast<xcb_window_t>(okno->winId());
    prosba.type = x.Atom("_NET_MOVERESIZE_WINDOW");
    // North-west gravity (the frame's corner), x and y given, sent as a pager would.
    prosba.data.data32[0] = 1u | (1u << 8) | (1u << 9) | (2u << 12);
    prosba.data.data32[1] = static_cast<uint32_t>(miejsce.x());
    prosba.data.data32[2] = static_cast<uint32_t>(miejsce.y());
    // Asked again now and then until the frame is there: the request changes nothing once it is.
    const QDeadlineTimer termin(Termin);
    do {
        xcb_send_event(*x, 0, x.Korzen(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&prosba));
        xcb_flush(*x);
        if (QTest::qWaitFor([&] { return RamkaUstalona(x, okno, miejsce); }, 2000))
            return true;
    } while (!termin.hasExpired());
    return false;
#else
    okno->move(miejsce);
    return QTest::qWaitFor([&] { return Ramka(okno).topLeft() == miejsce; }, Termin);
#endif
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
            const bool koniec = dziecko.waitForFinished(4 * Termin);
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
