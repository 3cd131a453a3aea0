// The shaped game window on a real X server (Xvfb): outside the skin's outline the window is not
// drawn, so what lies behind it shows. Skipped when Xvfb is not installed.
//
// The test runs offscreen like every other; it starts Xvfb and runs itself again on that display
// with "--x11-child", where the window is shown and the screen is read back.

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "player/TFGra.h"
#include "player/WbudowanaSkora.h"
#include "support/GraTestowa.h"
#include "SerwerX.h"

namespace {

const QColor Backdrop(255, 0, 255);
const QPoint WindowAt(100, 80);

// On the X display: a magenta backdrop, the game window in the built-in skin over it, and a look
// at the screen. Returns 0 when every check holds.
int X11Child(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "not on X11 but %s\n", qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    QWidget backdrop;
    backdrop.setWindowFlag(Qt::FramelessWindowHint);
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, Backdrop);
    backdrop.setPalette(palette);
    backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop.show();
    if (!QTest::qWaitForWindowExposed(&backdrop))
        return 3;

    QTemporaryDir dir;
    const QString path = dir.filePath("Skora.ski");
    if (!ZapiszPlik(path, WbudowanaSkora()))
        return 4;
    TFGra window;
    window.WczytajSkore(path);
    if (!window.MaskOn() || window.size() != QSize(685, 381)) {
        std::fprintf(stderr, "the built-in skin did not shape the window\n");
        return 5;
    }
    window.move(WindowAt);
    window.show();
    window.raise();
    if (!QTest::qWaitForWindowExposed(&window))
        return 6;
    // The screen is read once the server shows the window's body, however long that takes.
    QImage screen;
    const bool shown = QTest::qWaitFor([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return screen.pixelColor(WindowAt + QPoint(15, 190)) != Backdrop;
    }, 60000);
    if (!shown)
        std::fprintf(stderr, "the window's body never showed on the screen\n");
    int failures = 0;
    auto expect = [&](QPoint local, bool backdropShows, const char* what) {
        const QPoint at = WindowAt + local;
        const QColor seen = screen.pixelColor(at);
        if ((seen == Backdrop) != backdropShows) {
            std::fprintf(stderr, "%s at (%d, %d): %s, saw %s\n", what, local.x(), local.y(),
                         backdropShows ? "expected the backdrop" : "expected the window",
                         qPrintable(seen.name()));
            ++failures;
        }
    };
    // Outside the outline: the rounded corners and the edges above and below the tab.
    expect(QPoint(0, 0), true, "top-left corner");
    expect(QPoint(2, 378), true, "bottom-left corner");
    expect(QPoint(684, 3), true, "right of the body, above the tab");
    expect(QPoint(684, 378), true, "right of the body, below the tab");
    expect(QPoint(610, 20), true, "above the tab");
    // Inside: the body, the picture frame, the inventory tab.
    expect(QPoint(15, 190), false, "body");
    expect(QPoint(400, 190), false, "picture frame");
    expect(QPoint(670, 200), false, "tab");
    expect(QPoint(342, 2), false, "top edge");
    // Beyond the window's box altogether.
    expect(QPoint(-5, 100), true, "left of the window");
    return failures == 0 ? 0 : 1;
}

} // namespace

class SkoraX11 : public QObject {
    Q_OBJECT
private slots:
    void ksztaltOkna()
    {
        if (!SerwerX::Jest())
            QSKIP("Xvfb is not installed");
        const SerwerX server("1024x768x24");
        if (server.Display().isEmpty())
            QSKIP(server.Blad());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(server.Display()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("SDL_AUDIODRIVER", "dummy");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--x11-child"});
        const bool finished = child.waitForFinished(240000);
        const QByteArray output = child.readAll();
        QVERIFY2(finished, output.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    }
};

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--x11-child") == 0)
            return X11Child(argc, argv);
    QApplication app(argc, argv);
    SkoraX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_skora_x11.moc"
