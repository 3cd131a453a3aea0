// The media player on SDL's "disk" audio driver, which writes the mixed sound to a file: what a
// player plays can be read back and checked for sound.
#include "platform/MediaPlayer.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Created in the environment's SetUp and deleted in its TearDown, so every helper below that
// dereferences it works only while the tests run; it holds the generated sound files and the
// driver's output file.
QTemporaryDir* folder = nullptr;

// The same path is handed to SDL_DISKAUDIOFILE, so OutputSize and Loudest read exactly what the
// disk driver writes.
QString AudioOutput()
{
    return folder->filePath("audio.raw");
}

// Registered as a global environment, so Google Test runs SetUp once before the first test and
// TearDown after the last.
class AudioEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static because QCoreApplication keeps referring to argc and argv for its whole life;
        // locals would be gone when SetUp returns.
        static int argc = 1;
        static char name[] = "gt_media";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        // Before the first use of sound: the disk driver, writing a little faster than real time.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // encodeName turns the path into the bytes the file system expects, which is what SDL
        // reads from the variable.
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(AudioOutput()).constData(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    void TearDown() override
    {
        // The folder goes first, removing the output and the test files with it, then the
        // application.
        delete folder;
        delete app_;
    }

private:
    QCoreApplication* app_ = nullptr;
};
// Done in a namespace-scope initializer so the environment is registered before the tests run;
// Google Test takes ownership of the object.
const auto* const audioEnvironment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

// Little-endian, low byte first; a negative sample keeps its two's-complement pattern, e.g. -1
// gives ff ff.
void Put16(std::vector<char>& out, int value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

// Little-endian as well: 0x12345678 goes out as 78 56 34 12.
void Put32(std::vector<char>& out, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A failed open only marks the test failed; the path is still returned. The QFile closes and
// flushes when it leaves scope, before the caller uses the path.
QString Write(const QString& name, const std::vector<char>& bytes)
{
    const QString path = folder->filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// A mono 16-bit wave of a 440 Hz tone.
QString MakeWave(const QString& name, double seconds)
{
    const unsigned rate = 22050;
    // Truncates: 0.3 s gives 6615 frames.
    const unsigned frames = static_cast<unsigned>(rate * seconds);
    std::vector<char> out;
    const char* riff = "RIFF";
    out.insert(out.end(), riff, riff + 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 24-byte fmt chunk
    // and the 8-byte data header make the 36, plus 2 bytes a frame.
    Put32(out, 36 + frames * 2);
    const char* wave = "WAVEfmt ";
    out.insert(out.end(), wave, wave + 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    // Byte rate and block alignment follow from one 16-bit channel: 2 bytes a frame.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    const char* data = "data";
    out.insert(out.end(), data, data + 4);
    Put32(out, frames * 2);
    for (unsigned i = 0; i < frames; ++i)
        Put16(out, static_cast<int>(12000 * std::sin(2 * M_PI * 440 * i / rate)));
    return Write(name, out);
}

// A standard MIDI file (format 0) playing one piano note of the given length.
QString MakeMidi(const QString& name, double seconds)
{
    // At 120 beats a minute a quarter lasts 0.5 s, so 480 ticks a quarter make 960 a second; 0.4 s
    // gives 384 ticks.
    const unsigned ticks = static_cast<unsigned>(seconds * 960); // 480 a quarter at 120 a minute
    std::vector<char> track;
    // A MIDI variable-length number: seven bits a byte, the high bit set on every byte but the
    // last. Bytes are gathered lowest first and pushed in reverse, e.g. 384 becomes 0x83 0x00.
    auto delta = [&track](unsigned value) {
        char bytes[4];
        int n = 0;
        bytes[n++] = static_cast<char>(value & 0x7f);
        while (value >>= 7)
            bytes[n++] = static_cast<char>((value & 0x7f) | 0x80);
        while (n)
            track.push_back(bytes[--n]);
    };
    auto event = [&track](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track.push_back(static_cast<char>(b));
    };
    delta(0);
    event({0xc0, 0});          // piano
    delta(0);
    event({0x90, 60, 110});    // middle C on
    delta(ticks);
    event({0x80, 60, 0});      // off
    delta(0);
    event({0xff, 0x2f, 0x00}); // end of track
    std::vector<char> out;
    const char* head = "MThd";
    out.insert(out.end(), head, head + 4);
    // Put32 writes little-endian, so 0x06000000 comes out as 00 00 00 06, the big-endian 6 the
    // header needs.
    Put32(out, 0x06000000); // length 6, big-endian
    out.push_back(0); out.push_back(0);          // format 0
    out.push_back(0); out.push_back(1);          // one track
    // 0x01e0 is 480.
    out.push_back(0x01); out.push_back(static_cast<char>(0xe0)); // 480 ticks a quarter
    const char* trk = "MTrk";
    out.insert(out.end(), trk, trk + 4);
    const auto size = static_cast<unsigned>(track.size());
    // The track length is big-endian, so it is written by hand from the top byte down.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((size >> shift) & 0xff));
    out.insert(out.end(), track.begin(), track.end());
    return Write(name, out);
}

// The file grows while the driver runs, so its size serves both as a clock and as a mark of where
// later output starts.
qint64 OutputSize()
{
    return QFile(AudioOutput()).size();
}

// The loudest sample written to the sound output from a byte offset on.
int Loudest(qint64 from)
{
    QFile file(AudioOutput());
    // The offset is rounded down to a multiple of four, e.g. 1031 to 1028, so the read starts on a
    // sample boundary; -1 tells that the output could not be read.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from & ~qint64(3)))
        return -1;
    const QByteArray bytes = file.readAll();
    int loudest = 0;
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    // Bytes are taken as native signed 16-bit samples; an odd last byte is left out by the
    // halving.
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}

// Polls done until it holds or the limit (60 s by default) passes, then returns false.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // Processing events lets queued signals such as Notified reach the Recorder on this thread
        // between polls.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// Lets the output run on for a while (and its file buffer reach the disk).
void LetOutputRun(qint64 bytes = 256 * 1024)
{
    const qint64 start = OutputSize();
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(WaitFor([&] { return OutputSize() > start + bytes; }));
}

// Keeps every Notified value in the order it arrived, so tests can check both the kinds and the
// count of reports.
struct Recorder {
    std::vector<TMediaPlayer::NotifyValue> values;
    explicit Recorder(TMediaPlayer& player)
    {
        QObject::connect(&player, &TMediaPlayer::Notified,
                         [this](TMediaPlayer::NotifyValue value) { values.push_back(value); });
    }
    int Count(TMediaPlayer::NotifyValue value) const
    {
        return static_cast<int>(std::count(values.begin(), values.end(), value));
    }
};

// Only Exception is caught; any other exception passes through to the test.
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// Output louder than this counts as sound; the silence checks use the much lower bound of 10.
constexpr int audible = 1000;

} // namespace

TEST(MediaPlayer, TheDiskDriverOpens)
{
    ASSERT_TRUE(TMediaPlayer::AudioAvailable());
    LetOutputRun(16 * 1024);
    // Nothing was played, so everything written from the start must be near zero.
    EXPECT_LT(Loudest(0), 10) << "nothing plays yet";
}

TEST(MediaPlayer, WaveAndMidiPlayToTheirEndAndReportIt)
{
    ASSERT_TRUE(TMediaPlayer::AudioAvailable());
    // Upper-case names are played too, with the same content as the lower-case ones.
    const QString files[] = {MakeWave("tone.wav", 0.3), MakeMidi("note.mid", 0.4),
                             MakeWave("TONE.WAV", 0.2), MakeMidi("NOTE.MID", 0.2)};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TMediaPlayer player;
        Recorder recorder(player);
        player.FileName = file;
        player.Open();
        EXPECT_TRUE(player.IsOpen());
        LetOutputRun(16 * 1024);
        // Taken after a short run, so start marks the output just before Play.
        const qint64 start = OutputSize();
        player.Notify = true;
        player.Play();
        ASSERT_TRUE(WaitFor([&] { return !recorder.values.empty(); }));
        EXPECT_EQ(recorder.values, std::vector{TMediaPlayer::nvSuccessful});
        LetOutputRun();
        EXPECT_GT(Loudest(start), audible);
        // After its end the output is silent again, and nothing more is reported.
        const qint64 after = OutputSize();
        LetOutputRun();
        // The check begins 32 KiB past after, leaving out the output written right at that point.
        EXPECT_LT(Loudest(after + 32 * 1024), 10);
        EXPECT_EQ(recorder.values.size(), 1u);
    }
}

TEST(MediaPlayer, PlayingAtTheEndRewindsSoAMusicLoops)
{
    // The music loop of the game window: every successful end plays again.
    TMediaPlayer player;
    Recorder recorder(player);
    // Connected after the Recorder's slot, so each end is recorded before this handler starts the
    // next round.
    QObject::connect(&player, &TMediaPlayer::Notified, [&player](TMediaPlayer::NotifyValue value) {
        if (value == TMediaPlayer::nvSuccessful)
            player.Play();
    });
    player.FileName = MakeMidi("loop.mid", 0.2);
    player.Open();
    player.Notify = true;
    player.Play();
    ASSERT_TRUE(WaitFor([&] { return recorder.Count(TMediaPlayer::nvSuccessful) >= 1; }));
    const qint64 second = OutputSize();
    ASSERT_TRUE(WaitFor([&] { return recorder.Count(TMediaPlayer::nvSuccessful) >= 2; }));
    LetOutputRun(16 * 1024);
    EXPECT_GT(Loudest(second), audible) << "the second round plays the music from its start";
    player.Stop();
    // Stop ends the loop, and exactly one abort is reported.
    ASSERT_TRUE(WaitFor([&] { return recorder.Count(TMediaPlayer::nvAborted) == 1; }));
    player.Close();
}

TEST(MediaPlayer, AWaveSoundPlaysWhileMusicGoesOn)
{
    TMediaPlayer music, sound;
    Recorder musicReport(music), soundReport(sound);
    music.FileName = MakeMidi("long.mid", 3.0);
    music.Open();
    music.Notify = true;
    music.Play();
    sound.FileName = MakeWave("short.wav", 0.2);
    sound.Open();
    sound.Notify = true;
    sound.Play();
    // The short sound ends while the three-second music still plays; both are mixed into the one
    // output.
    ASSERT_TRUE(WaitFor([&] { return !soundReport.values.empty(); }));
    EXPECT_EQ(soundReport.values, std::vector{TMediaPlayer::nvSuccessful});
    EXPECT_TRUE(musicReport.values.empty()) << "the music is still playing";
    // Opening the next stage sound leaves the music alone too.
    sound.Open();
    sound.Play();
    ASSERT_TRUE(WaitFor([&] { return soundReport.values.size() == 2; }));
    EXPECT_TRUE(musicReport.values.empty());
    ASSERT_TRUE(WaitFor([&] { return !musicReport.values.empty(); }));
    EXPECT_EQ(musicReport.values, std::vector{TMediaPlayer::nvSuccessful});
}

TEST(MediaPlayer, StopCloseAndOpenCutThePlayingShort)
{
    const QString wave = MakeWave("long.wav", 3.0);
    const QString midi = MakeMidi("long2.mid", 3.0);
    const std::function<void(TMediaPlayer&)> cuts[] = {
        [](TMediaPlayer& p) { p.Stop(); },
        [](TMediaPlayer& p) { p.Close(); },
        [](TMediaPlayer& p) { p.Open(); },
    };
    for (const QString& file : {wave, midi}) {
        for (const auto& cut : cuts) {
            SCOPED_TRACE(file.toStdString());
            TMediaPlayer player;
            Recorder recorder(player);
            player.FileName = file;
            player.Open();
            player.Notify = true;
            player.Play();
            // Each cut comes after 32 KiB of output, well inside the three seconds; it must bring
            // exactly one abort and then silence.
            LetOutputRun(32 * 1024);
            cut(player);
            ASSERT_TRUE(WaitFor([&] { return !recorder.values.empty(); }));
            EXPECT_EQ(recorder.values, std::vector{TMediaPlayer::nvAborted});
            // This run lets the output settle before after is taken as the start of the silence
            // check.
            LetOutputRun(64 * 1024);
            const qint64 after = OutputSize();
            LetOutputRun();
            EXPECT_LT(Loudest(after), 10) << "silent after the cut";
            EXPECT_EQ(recorder.values.size(), 1u) << "no end is reported";
        }
    }
}

TEST(MediaPlayer, PlayAfterStopGoesOnToTheEnd)
{
    TMediaPlayer player;
    Recorder recorder(player);
    player.FileName = MakeWave("resume.wav", 0.5);
    player.Open();
    player.Notify = true;
    player.Play();
    LetOutputRun(16 * 1024);
    player.Stop();
    LetOutputRun(32 * 1024);
    const qint64 resumed = OutputSize();
    player.Play();
    ASSERT_TRUE(WaitFor([&] { return recorder.Count(TMediaPlayer::nvSuccessful) == 1; }));
    // The Stop reports an abort, and the resumed play its own successful end.
    EXPECT_EQ(recorder.values, (std::vector{TMediaPlayer::nvAborted, TMediaPlayer::nvSuccessful}));
    LetOutputRun(16 * 1024);
    EXPECT_GT(Loudest(resumed), audible);
}

TEST(MediaPlayer, WithoutNotifyNothingIsReported)
{
    TMediaPlayer player;
    Recorder recorder(player);
    player.FileName = MakeWave("quiet.wav", 0.1);
    player.Open();
    player.Play();
    // 512 KiB of output runs far past the 0.1 s sound, giving any report time to arrive.
    LetOutputRun(512 * 1024);
    EXPECT_TRUE(recorder.values.empty());
}

TEST(MediaPlayer, NotifySetWhilePlayingReportsTheEnd)
{
    TMediaPlayer player;
    Recorder recorder(player);
    player.FileName = MakeWave("late.wav", 0.3);
    player.Open();
    player.Play();
    // Notify is set only after Play, and the end is still reported.
    player.Notify = true;
    ASSERT_TRUE(WaitFor([&] { return !recorder.values.empty(); }));
    EXPECT_EQ(recorder.values, std::vector{TMediaPlayer::nvSuccessful});
}

TEST(MediaPlayer, AnotherPlayersMusicTakesOverTheMusicStream)
{
    TMediaPlayer first, second;
    Recorder firstReport(first), secondReport(second);
    first.FileName = MakeMidi("first.mid", 3.0);
    first.Open();
    first.Notify = true;
    first.Play();
    second.FileName = MakeMidi("second.mid", 0.2);
    second.Open();
    second.Notify = true;
    second.Play();
    ASSERT_TRUE(WaitFor([&] { return !secondReport.values.empty(); }));
    EXPECT_EQ(secondReport.values, std::vector{TMediaPlayer::nvSuccessful});
    // Starting the second music aborts the first player's play, which is reported to the first
    // one.
    EXPECT_EQ(firstReport.values, std::vector{TMediaPlayer::nvAborted});
    // The first one, played again, starts over.
    first.Play();
    LetOutputRun(64 * 1024);
    // Closing the other player must not report to the first; closing the first then gives its
    // second report, an abort.
    second.Close();
    EXPECT_EQ(firstReport.values.size(), 1u);
    first.Close();
    ASSERT_TRUE(WaitFor([&] { return firstReport.values.size() == 2; }));
    EXPECT_EQ(firstReport.values.back(), TMediaPlayer::nvAborted);
}

TEST(MediaPlayer, DestroyingAPlayingPlayerIsSafe)
{
    const QString wave = MakeWave("gone.wav", 0.05);
    int reported = 0;
    for (int i = 0; i < 20; ++i) {
        auto* player = new TMediaPlayer;
        QObject::connect(player, &TMediaPlayer::Notified, [&reported] { ++reported; });
        player->FileName = wave;
        player->Open();
        player->Notify = true;
        player->Play();
        // Each player is deleted at a different moment, from at once up to 57 ms into its play; no
        // report may reach the deleted players' handler.
        QThread::msleep(static_cast<unsigned long>(i * 3));
        delete player;
    }
    LetOutputRun();
    EXPECT_EQ(reported, 0);
}

TEST(MediaPlayer, ErrorsOfOpenPlayAndStop)
{
    TMediaPlayer player;
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(MessageOf([&] { player.Stop(); }), "No media file is open");
    EXPECT_EQ(MessageOf([&] { player.Play(); }), "No media file is open");
    EXPECT_EQ(MessageOf([&] { player.Close(); }), "(no exception)");

    player.FileName = folder->filePath("missing.wav");
    EXPECT_EQ(MessageOf([&] { player.Open(); }), "Cannot open file " + player.FileName.toStdString());
    EXPECT_FALSE(player.IsOpen());
    player.FileName.clear();
    // With an empty name the message ends right after "file ".
    EXPECT_EQ(MessageOf([&] { player.Open(); }), "Cannot open file ");

    // A file that is there but holds no sound.
    for (const char* name : {"text.wav", "text.mid", "text.MIDI", "text.ogg"}) {
        SCOPED_TRACE(name);
        player.FileName = Write(QString::fromLatin1(name), {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd'});
        const std::string message = MessageOf([&] { player.Open(); });
        // rfind from position 0 checks only that the message starts with this text; it may go on
        // with more detail.
        EXPECT_EQ(message.rfind("Cannot play file " + player.FileName.toStdString(), 0), 0u) << message;
        EXPECT_FALSE(player.IsOpen());
    }

    // A failed open closes what was open before.
    player.FileName = MakeWave("fine.wav", 0.1);
    player.Open();
    EXPECT_TRUE(player.IsOpen());
    player.FileName = folder->filePath("missing.mid");
    EXPECT_THROW(player.Open(), Exception);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_THROW(player.Stop(), Exception);
}
