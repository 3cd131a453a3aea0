// Skin archives as a game names them, read into the skin document and applied to the game
// window. An even first byte: the rest is the archive file itself. An odd one: the rest is the
// text of "skin.ski", put into an archive here, so the skin's settings are reached directly.
// A skin gives a dressed window or the skin's error, never more.

#include <QString>
#include <zip.h>

#include "cipher/Exception.h"
#include "fuzz/FuzzSupport.h"
#include "player/TFGra.h"

namespace {

// An archive holding the text as "skin.ski", deflated, not enciphered.
bool PackSkinText(const std::string& path, const uint8_t* text, size_t size)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    zip_source_t* source = zip_source_buffer(archive, text, size, 0);
    if (!source || zip_file_add(archive, "skin.ski", source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    FGra = new TFGra;
    FGra->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string path;
    if (data[0] & 1) {
        path = FuzzFile("skin.zip", nullptr, 0);
        FuzzCheck(PackSkinText(path, data + 1, size - 1), "the skin text could not be packed");
    } else {
        path = FuzzFile("skin.zip", data + 1, size - 1);
    }
    try {
        FGra->WczytajSkore(QString::fromStdString(path));
    } catch (const Exception&) {
    }
    return 0;
}
