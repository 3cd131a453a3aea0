// Picture files as a stage, an item icon or a skin names them: the first byte chooses the file's
// extension, the rest is the file. Loading gives a picture or the loader's error, never more. An
// icon is also read as an item icon; a GIF is also read for animation, as a stage shows it, and
// played through a few frames.

#include <QByteArray>
#include <QImage>
#include <QMovie>
#include <QString>

#include "cipher/Exception.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Picture.h"
#include "platform/PictureAnimation.h"

namespace {

void Animate(const std::string& path, const QByteArray& bytes)
{
    for (const int delay : GifFrameDelays(bytes))
        FuzzCheck(delay >= 20, "a GIF frame delay under 20 ms");
    try {
        const std::unique_ptr<QMovie> movie = LoadAnimation(QString::fromStdString(path));
        FuzzCheck(GifSizeAllowed(bytes), "a GIF larger than allowed was read for animation");
        for (int frame = 0; frame < 8 && movie->jumpToNextFrame(); ++frame)
            FuzzCheck(!movie->currentImage().isNull(), "an animation frame is a null image");
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzApplication();
    static constexpr const char* Extensions[] = {"bmp", "ico", "gif", "jpg", "wmf", "emf"};
    const std::string path = FuzzKindFile("picture", Extensions, data, size);
    try {
        const QImage image = LoadPicture(QString::fromStdString(path));
        FuzzCheck(!image.isNull(), "a picture loaded as a null image");
        FuzzCheck(PictureSizeAllowed(image.width(), image.height()),
                  "a picture larger than the size allowed loaded");
    } catch (const Exception&) {
    }
    if (data[0] % 6 == 1) {
        // As an item icon: the image of 32 x 32 pixels, else the first.
        try {
            const QImage icon = LoadIcon(QString::fromStdString(path));
            FuzzCheck(!icon.isNull(), "an icon loaded as a null image");
            FuzzCheck(PictureSizeAllowed(icon.width(), icon.height()),
                      "an icon larger than the size allowed loaded");
        } catch (const Exception&) {
        }
    }
    if (data[0] % 6 == 2)
        Animate(path, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    return 0;
}
