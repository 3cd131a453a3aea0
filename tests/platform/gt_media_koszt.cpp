// What a stranger's sound may cost the program that opens it. A wave sound is converted to the
// sound device's form as it opens: one whose conversion would take more than
// TMediaPlayer::LargestConversion is refused before it is converted. A wave sound or a MIDI song
// padded with millions of empty chunks is walked without listing them.
//
// Each case runs in a child process with a memory limit (support/WDziecku.h): the unbounded forms
// ran out of memory there, or out of time. This program never opens the sound device itself.
#include "platform/MediaPlayer.h"
#include "platform/OdczytMedium.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/Aplikacja.h"
#include "support/Dzwieki.h"
#include "support/WDziecku.h"

#include <functional>
#include <string>

namespace {

const auto* const soundEnvironment =
    ::testing::AddGlobalTestEnvironment(new AplikacjaTestow<QCoreApplication>("gt_media_koszt"));

// Writes head, then `gap` zero bytes, then tail, as the file name in dir. The zero bytes cost no
// disk (the file is sparse) and no memory.
QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& head, qint64 gap = 0,
              const QByteArray& tail = {})
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head);
    EXPECT_TRUE(file.resize(head.size() + gap));
    EXPECT_TRUE(file.seek(head.size() + gap));
    file.write(tail);
    return path;
}

// The header of a RIFF file of the given kind whose chunks, after the first ones, take `rest`
// bytes more.
QByteArray RiffHead(const QByteArray& kind, const QByteArray& first, qint64 rest)
{
    return "RIFF" + Little(quint32(4 + first.size() + rest), 4) + kind + first;
}

// Opens and plays the file, in the child: "(played)" or the error's message.
std::string Played(const QString& path)
{
    if (!TMediaPlayer::AudioAvailable())
        return "(no sound device)";
    TMediaPlayer player;
    player.FileName = path;
    try {
        player.Open();
        player.Play();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(played)";
}

std::string TooLong(const QString& path)
{
    return "Cannot play file " + path.toStdString() + ": sound too long";
}

}  // namespace

// A sound of a low rate becomes about 44 times larger at the device's rate (44,100 Hz, stereo,
// on the test's device): 8 MiB at 1,000 Hz took 1.7 GB and half a minute before. Such a sound is
// refused at once; a short one plays, and so does a file of as many bytes at the device's rate.
TEST(SoundCost, AWaveWhoseConversionWouldTakeTooMuchIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        WaveForm form;
        qsizetype frames;
        bool plays;
    };
    const Case cases[] = {
        {"1,000 Hz, a second", {1, 1, 1000, 8, false}, 1000, true},
        {"1,000 Hz, 8 MiB", {1, 1, 1000, 8, false}, qsizetype(8) << 20, false},
        {"1,000 Hz, 17 minutes", {1, 1, 1000, 8, false}, 1000000, false},
        {"8,000 Hz A-law, 8 MiB", {6, 1, 8000, 8, false}, qsizetype(8) << 20, false},
        {"44,100 Hz, 16 bits, stereo, 4 MiB", {1, 2, 44100, 16, false}, qsizetype(1) << 20, true},
        {"48,000 Hz, 32-bit float, extensible, 4 MiB", {3, 1, 48000, 32, true}, qsizetype(1) << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(dir, "dzwiek.wav", Wave(c.form, c.frames));
        EXPECT_EQ(InChild([&] { return Played(path); }), c.plays ? "(played)" : TooLong(path));
    }
}

// Zero bytes after a sound (or between its format and its data, or before an RMID file's song)
// are millions of empty 8-byte chunks. Only the check of the header runs under the tight limit
// of the file's size and 64 MiB; listing the chunks took 1.3 GB for a wave sound of 127 MiB.
// Each file then opens and plays: the sound library is given the format and the sound alone.
TEST(SoundCost, EmptyChunksAreWalkedWithoutBeingListed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Zero bytes, a whole number of empty chunks, that leave room for the rest within the cap.
    const qint64 gap = NajwiekszyDzwiek - (qint64(1) << 20);
    const qint64 songGap = NajwiekszaMuzyka - 1024;
    const QByteArray wave = Wave({1, 1, 22050, 16, false}, 2205);
    const QByteArray format = wave.mid(12, 24);
    const QByteArray data = RiffChunk("data", QByteArray(4410, '\x10'));
    const QByteArray song = Midi(1, 2);
    const QByteArray songChunk = RiffChunk("data", song);
    auto waveCheck = [](const QByteArray& bytes) { return TMediaPlayer::CheckWave(bytes).toStdString(); };
    auto songCheck = [](const QByteArray& bytes) {
        QString problem;
        const qsizetype size = TMediaPlayer::MidiSong(bytes, &problem).size();
        return problem.toStdString() + "(" + std::to_string(size) + " bytes)";
    };
    // A MIDI file is its own song; an RMID file's song is its data chunk.
    const std::string songFound = "(" + std::to_string(song.size()) + " bytes)";
    struct Case {
        const char* name;
        QString path;
        qint64 largest;
        std::function<std::string(const QByteArray&)> check;
        std::string checked;
    };
    const Case cases[] = {
        {"zeros after a wave sound", Write(dir, "po.wav", wave, gap), NajwiekszyDzwiek, waveCheck, ""},
        {"zeros between the format and the sound",
         Write(dir, "miedzy.wav", RiffHead("WAVE", format, gap + data.size()), gap, data), NajwiekszyDzwiek,
         waveCheck, ""},
        {"zeros after a MIDI song", Write(dir, "po.mid", song, NajwiekszaMuzyka - song.size()), NajwiekszaMuzyka,
         songCheck, "(" + std::to_string(NajwiekszaMuzyka) + " bytes)"},
        {"zeros before an RMID file's song",
         Write(dir, "przed.rmi", RiffHead("RMID", {}, songGap + songChunk.size()), songGap, songChunk),
         NajwiekszaMuzyka, songCheck, songFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 size = QFile(c.path).size();
        ASSERT_LE(size, c.largest);
        const std::string checked = InChild(
            [&] {
                const std::optional<QByteArray> bytes = CzytajMedium(c.path, c.largest);
                return bytes ? c.check(*bytes) : std::string("(not read)");
            },
            static_cast<unsigned long long>(size + (qint64(64) << 20)));
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(InChild([&] { return Played(c.path); }), "(played)");
    }
}
