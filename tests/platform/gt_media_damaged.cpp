// Damaged sound files: their headers are checked before the sound library sees them, so each one
// is refused with the cannot-play error instead of crashing or exhausting the program.
#include "platform/MediaPlayer.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include "support/Aplikacja.h"
#include "support/Dzwieki.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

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
