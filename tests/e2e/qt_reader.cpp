// The built `reader` program, started as a process without a display: it comes up and stays up
// with the sample game, with no argument and with a name that exists nowhere. Sound goes to
// SDL's disk driver, whose file shows whether the game's music was started, that is, whether the
// game was really loaded.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

const QString Reader = QStringLiteral(FABULANT_READER);
const QString GameFile = QStringLiteral(FABULANT_PRZYGODA);

struct Run {
    QString name;
    QString workingFolder;
    QStringList arguments;
    bool musicExpected;
    QString audioFile;
    std::unique_ptr<QProcess> process;
};

// Whether the disk driver's output holds any sound (a byte other than silence).
bool HoldsSound(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    for (char byte : bytes)
        if (byte != 0)
            return true;
    return false;
}

}  // namespace

class TestReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(Reader).isExecutable(), qPrintable(Reader));
        QVERIFY2(QFileInfo::exists(GameFile), qPrintable(GameFile));
    }

    // All runs start together and are looked at once every game has started its music: by then
    // each run has had as long to come up, and a run that fails to has ended.
    void comesUpAndStaysUp()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        const QFileInfo game(GameFile);
        // The folder holding "samples/", so the game can be named relatively, with a folder part.
        const QString buildFolder = game.dir().absoluteFilePath(QStringLiteral(".."));

        runs.push_back({QStringLiteral("sample game, full path"), scratch->path(),
                        {game.absoluteFilePath()}, true, {}, nullptr});
        runs.push_back({QStringLiteral("sample game, relative path"), buildFolder,
                        {QStringLiteral("samples/") + game.fileName()}, true, {}, nullptr});
        runs.push_back({QStringLiteral("no argument"), scratch->path(), {}, false, {}, nullptr});
        runs.push_back({QStringLiteral("a game that exists nowhere"), scratch->path(),
                        {QStringLiteral("nie-ma-takiej-gry.mud")}, false, {}, nullptr});

        for (size_t i = 0; i < runs.size(); ++i) {
            Run& run = runs[i];
            run.audioFile = scratch->filePath(QStringLiteral("dzwiek-%1.raw").arg(i));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
            environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), run.audioFile);
            environment.insert(QStringLiteral("TMPDIR"), scratch->path());
            run.process = std::make_unique<QProcess>();
            run.process->setProcessEnvironment(environment);
            run.process->setWorkingDirectory(run.workingFolder);
            run.process->setProcessChannelMode(QProcess::ForwardedChannels);
            run.process->start(Reader, run.arguments);
        }
        for (Run& run : runs)
            QVERIFY2(run.process->waitForStarted(60000), qPrintable(run.name));

        // The music, or the end of the run that should have played it.
        for (Run& run : runs)
            if (run.musicExpected)
                QTRY_VERIFY_WITH_TIMEOUT(HoldsSound(run.audioFile) || run.process->state() != QProcess::Running,
                                         60000);
        for (Run& run : runs)
            QVERIFY2(run.process->state() == QProcess::Running,
                     qPrintable(run.name + QStringLiteral(": ended with code %1")
                                               .arg(run.process->exitCode())));
        for (Run& run : runs)
            QVERIFY2(HoldsSound(run.audioFile) == run.musicExpected,
                     qPrintable(run.name + (run.musicExpected ? QStringLiteral(": no music") : QStringLiteral(": music"))));
    }

    void cleanup()
    {
        for (Run& run : runs) {
            if (run.process) {
                run.process->kill();
                run.process->waitForFinished(5000);
            }
        }
        runs.clear();
        scratch.reset();
    }

private:
    std::vector<Run> runs;
    std::unique_ptr<QTemporaryDir> scratch;
};

QTEST_GUILESS_MAIN(TestReader)

#include "qt_reader.moc"
