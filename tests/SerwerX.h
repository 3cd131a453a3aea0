// A virtual X server of a test's own, for what only a real X server shows (window shapes, window
// manager frames, captions): Xvfb on a display it picks itself, ended when the object goes.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

class SerwerX {
public:
    // Whether Xvfb is installed at all.
    static bool Jest() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    // Starts Xvfb with one screen of the given size, such as "1024x768x24". It runs with -noreset:
    // tests connect and leave again and again, and a server that reset whenever its last client
    // left could turn a program away while it was starting.
    explicit SerwerX(const char* ekran)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            blad_ = "Xvfb is not installed";
            return;
        }
        proces_.start(xvfb, {"-displayfd", "1", "-noreset", "-screen", "0", QString::fromLatin1(ekran), "-nolisten",
                             "tcp"});
        if (!proces_.waitForStarted(60000)) {
            blad_ = "Xvfb did not start";
            return;
        }
        // Xvfb writes the number of the display it took once it is ready.
        QByteArray numer;
        for (int i = 0; i < 600 && !numer.contains('\n') && proces_.state() == QProcess::Running; ++i) {
            proces_.waitForReadyRead(100);
            numer += proces_.readAllStandardOutput();
        }
        if (numer.contains('\n'))
            display_ = ':' + numer.trimmed();
        else
            blad_ = "Xvfb gave no display";
    }
    ~SerwerX()
    {
        proces_.kill();
        proces_.waitForFinished(5000);
    }
    SerwerX(const SerwerX&) = delete;
    SerwerX& operator=(const SerwerX&) = delete;

    // The display, ":N"; empty when there is no server, and then Blad() says why.
    const QByteArray& Display() const { return display_; }
    const char* Blad() const { return blad_; }

private:
    QProcess proces_;
    QByteArray display_;
    const char* blad_ = "";
};
