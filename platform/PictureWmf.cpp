// Windows metafiles through libwmf's gd device, which draws them and writes a PNG.
// (libwmf's headers cannot share a source file with libemf2svg's.)
#include "platform/Picture.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstdio>
#include <cstdlib>

QImage DecodeWmf(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QImage image;
    // libwmf reads but never writes the buffer.
    QByteArray data = bytes;
    wmfD_Rect bbox{};
    unsigned int width = 0, height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size()) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None &&
            wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None &&
            PictureSizeAllowed(width, height)) {
            // A placeable metafile names its own frame (in units of 1/Inch inch, where libwmf's
            // device units are points); what is drawn outside the frame is cut off. Without
            // that header the frame is the extent of what is drawn.
            const wmfPlaceableMetaHeader& header = api->PlaceableMetaHeader;
            if (api->File->placeable && header.Inch > 0 && header.Right > header.Left &&
                header.Bottom > header.Top) {
                const float scale = 72.0f / static_cast<float>(header.Inch);
                bbox.TL.x = static_cast<float>(header.Left) * scale;
                bbox.TL.y = static_cast<float>(header.Top) * scale;
                bbox.BR.x = static_cast<float>(header.Right) * scale;
                bbox.BR.y = static_cast<float>(header.Bottom) * scale;
            }
            // The gd device writes a PNG to a stream here: drawing into its in-memory image
            // instead would leave that image behind when the API is destroyed.
            char* png = nullptr;
            size_t pngSize = 0;
            if (FILE* stream = open_memstream(&png, &pngSize)) {
                wmf_gd_t* gd = WMF_GD_GetData(api);
                gd->type = wmf_gd_png;
                gd->file = stream;
                gd->flags |= WMF_GD_OUTPUT_FILE;
                gd->bbox = bbox;
                gd->width = width;
                gd->height = height;
                const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
                std::fclose(stream);
                if (played && png && pngSize > 0)
                    image = QImage::fromData(reinterpret_cast<const uchar*>(png),
                                             static_cast<qsizetype>(pngSize), "PNG");
                std::free(png);
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return image;
}
