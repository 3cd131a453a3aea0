// Picture files as a stage, an item icon or a skin names them: the first byte chooses the file's
// extension, the rest is the file. Loading gives a picture or the loader's error, never more.

#include <QImage>
#include <QString>

#include "cipher/Exception.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Picture.h"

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
    return 0;
}
