// Sound files as a stage or a game's music names them: the first byte chooses the extension
// (a wave sound or MIDI music), the rest is the file. The media player opens it, starts and
// stops it, or refuses it with its error; sound goes to SDL's dummy driver.

#include <QCoreApplication>
#include <QString>

#include "cipher/Exception.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MediaPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzApplication();
    static constexpr const char* Extensions[] = {"wav", "mid"};
    static TMediaPlayer* const player = new TMediaPlayer;
    player->FileName = QString::fromStdString(FuzzKindFile("sound", Extensions, data, size));
    try {
        player->Open();
        player->Play();
        player->Stop();
        player->Close();
    } catch (const Exception&) {
    }
    QCoreApplication::processEvents();
    return 0;
}
