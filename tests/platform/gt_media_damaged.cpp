// Damaged sound files: their headers are checked before the sound library sees them, so each one
// is refused with the cannot-play error instead of crashing or exhausting the program.
#include "platform/MediaPlayer.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include "support/Aplikacja.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

const auto* const soundEnvironment =
    ::testing::AddGlobalTestEnvironment(new AplikacjaTestow<QCoreApplication>("gt_media_damaged"));

QString Data(const char* name)
{
    return QStringLiteral(FABULANT_TEST_DATA "/sounds/") + QString::fromLatin1(name);
}

std::string MessageOf(TMediaPlayer& player)
{
    try {
        player.Open();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

QByteArray Little(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(value >> (8 * i)));
    return out;
}

QByteArray Big(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>(value >> (8 * i)));
    return out;
}

QByteArray RiffChunk(const QByteArray& name, const QByteArray& body)
{
    QByteArray out = name + Little(quint32(body.size()), 4) + body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

QByteArray Riff(const QByteArray& kind, const QByteArray& chunks)
{
    return "RIFF" + Little(quint32(4 + chunks.size()), 4) + kind + chunks;
}

struct WaveForm {
    quint16 tag, channels;
    quint32 rate;
    quint16 bits;
    bool extensible;
};

// A short wave sound of the given form, with an odd-sized chunk the reader must step over.
QByteArray Wave(const WaveForm& f)
{
    const quint16 align = quint16(f.channels * (f.bits / 8));
    QByteArray format = Little(f.extensible ? 0xfffe : f.tag, 2) + Little(f.channels, 2) +
                        Little(f.rate, 4) + Little(f.rate * align, 4) + Little(align, 2) + Little(f.bits, 2);
    if (f.extensible)
        format += Little(22, 2) + Little(f.bits, 2) + Little(0, 4) + Little(f.tag, 2) +
                  QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    return Riff("WAVE", RiffChunk("fmt ", format) + RiffChunk("LIST", "INFOx") +
                            RiffChunk("data", QByteArray(align * 64, '\x10')));
}

QByteArray MidiTrack()
{
    return "MTrk" + Big(12, 4) + QByteArray("\x00\x90\x3c\x40\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
}

QByteArray Midi(quint16 format, quint16 tracks)
{
    QByteArray out = "MThd" + Big(6, 4) + Big(format, 2) + Big(tracks, 2) + Big(480, 2);
    for (int i = 0; i < tracks; ++i)
        out += MidiTrack();
    return out;
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// Each fixture once made the sound library divide by zero, ask for gigabytes or read past its
// buffer (the AIFF header with no channels killed the player, as a stage sound and as music).
TEST(DamagedSounds, AreRefusedWithTheReason)
{
    ASSERT_TRUE(TMediaPlayer::AudioAvailable());
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"aiff_zero_channels.wav", "not a wave sound"},
        {"aiff_zero_channels.mid", "not a MIDI file"},
        {"zero_channels.wav", "unsupported number of channels"},
        {"nine_channels.wav", "unsupported number of channels"},
        {"zero_alignment.wav", "damaged wave format"},
        {"zero_rate.wav", "unsupported sample rate"},
        {"twelve_bits.wav", "unsupported sample size"},
        {"adpcm.wav", "unsupported wave format"},
        {"short_format.wav", "damaged wave format"},
        {"data_past_end.wav", "damaged wave file"},
        {"list_past_end.wav", "damaged wave file"},
        {"no_data.wav", "no sound data"},
        {"data_before_format.wav", "sound data before its format"},
        {"no_tracks.mid", "damaged MIDI file"},
        {"zero_track_count.mid", "damaged MIDI header"},
        {"zero_division.mid", "damaged MIDI header"},
        {"track_past_end.mid", "damaged MIDI file"},
        {"header_past_end.mid", "damaged MIDI header"},
        {"rmid_without_song.rmi", "not a MIDI file"},
    };
    TMediaPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        player.FileName = Data(c.file);
        EXPECT_EQ(MessageOf(player), "Cannot play file " + player.FileName.toStdString() + ": " + c.reason);
        EXPECT_FALSE(player.IsOpen());
    }
}

// The forms the check lets through are the ones the sound library plays.
TEST(DamagedSounds, EveryAcceptedFormOpensAndPlays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WaveForm forms[] = {
        {1, 1, 8000, 8, false},   {1, 2, 22050, 16, false}, {1, 2, 44100, 24, false},
        {1, 8, 48000, 32, false}, {3, 2, 44100, 32, false}, {6, 1, 8000, 8, false},
        {7, 1, 8000, 8, false},   {1, 2, 96000, 16, true},  {3, 1, 1000, 32, true},
    };
    TMediaPlayer player;
    for (const WaveForm& f : forms) {
        SCOPED_TRACE(testing::Message() << "tag " << f.tag << ", " << f.channels << " channels, "
                                        << f.rate << " Hz, " << f.bits << " bits");
        const QByteArray wave = Wave(f);
        EXPECT_EQ(TMediaPlayer::CheckWave(wave), QString());
        player.FileName = Write(dir, "form.wav", wave);
        EXPECT_EQ(MessageOf(player), "(no exception)");
        EXPECT_NO_THROW(player.Play());
        player.Close();
    }
    const QByteArray songs[] = {Midi(0, 1), Midi(1, 3), Midi(2, 2)};
    for (const QByteArray& song : songs) {
        QString problem = QStringLiteral("unset");
        EXPECT_EQ(TMediaPlayer::MidiSong(song, &problem), song);
        EXPECT_EQ(problem, QString());
        // The same song inside a RIFF "RMID" file, after another chunk.
        const QByteArray rmid = Riff("RMID", RiffChunk("LIST", "INFO") + RiffChunk("data", song));
        EXPECT_EQ(TMediaPlayer::MidiSong(rmid, &problem), song);
        for (const char* name : {"song.mid", "song.rmi"}) {
            player.FileName = Write(dir, name, QByteArray(name).endsWith("rmi") ? rmid : song);
            EXPECT_EQ(MessageOf(player), "(no exception)") << name;
            EXPECT_NO_THROW(player.Play());
            player.Close();
        }
    }
}

// A stage sound is a wave sound: a MIDI song under a wave's name is not handed to the music
// decoder, and a format 0 song with two tracks is damaged.
TEST(DamagedSounds, NoFallBackToTheMusicDecoder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMediaPlayer player;
    player.FileName = Write(dir, "song.wav", Midi(0, 1));
    EXPECT_EQ(MessageOf(player), "Cannot play file " + player.FileName.toStdString() + ": not a wave sound");
    player.FileName = Write(dir, "two.mid", Midi(0, 1) + MidiTrack());
    EXPECT_EQ(MessageOf(player), "(no exception)");
    QByteArray twoTracks = Midi(0, 1) + MidiTrack();
    twoTracks[11] = 2;
    player.FileName = Write(dir, "two.mid", twoTracks);
    EXPECT_EQ(MessageOf(player), "Cannot play file " + player.FileName.toStdString() + ": damaged MIDI header");
}
