// The media player on a machine without a sound device: everything is silent, nothing fails,
// except a file that is not there.
#include "platform/MediaPlayer.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class NoDeviceEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "gt_media_nodevice";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
        // An audio driver that does not exist: opening the sound device fails.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    void TearDown() override { delete app_; }

private:
    QCoreApplication* app_ = nullptr;
};
const auto* const noDeviceEnvironment = ::testing::AddGlobalTestEnvironment(new NoDeviceEnvironment);

void RunEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(MediaPlayerWithoutDevice, EverythingIsSilentAndNothingFails)
{
    EXPECT_FALSE(TMediaPlayer::AudioAvailable());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Whatever the files hold: without a device they are never decoded.
    for (const char* name : {"sound.wav", "music.mid", "other.ogg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("anything");
        }
        TMediaPlayer player;
        int reports = 0;
        // The game window's music loop: it must not spin when nothing plays.
        QObject::connect(&player, &TMediaPlayer::Notified, [&](TMediaPlayer::NotifyValue value) {
            ++reports;
            if (value == TMediaPlayer::nvSuccessful)
                player.Play();
        });
        player.FileName = path;
        player.Notify = true;
        EXPECT_NO_THROW(player.Open());
        EXPECT_TRUE(player.IsOpen());
        EXPECT_NO_THROW(player.Play());
        EXPECT_NO_THROW(player.Play());
        RunEvents(100);
        EXPECT_NO_THROW(player.Stop());
        EXPECT_NO_THROW(player.Play());
        EXPECT_NO_THROW(player.Open());
        RunEvents(50);
        EXPECT_EQ(reports, 0);
        player.Close();
        EXPECT_FALSE(player.IsOpen());
    }
}

TEST(MediaPlayerWithoutDevice, MissingFilesAndStopWithNothingOpenStillRaise)
{
    TMediaPlayer player;
    player.FileName = QStringLiteral("/no/such/folder/sound.wav");
    try {
        player.Open();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open file /no/such/folder/sound.wav");
    }
    EXPECT_FALSE(player.IsOpen());
    EXPECT_THROW(player.Stop(), Exception);
}
