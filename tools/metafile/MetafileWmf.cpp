// Windows metafiles through libwmf's gd device, which draws them into an image in memory.
// (libwmf's headers cannot share a source file with libemf2svg's.)
#include "tools/metafile/Metafile.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>


namespace {

// gd's true-colour pixels (0x00RRGGBB, its alpha unused) as an opaque picture.
QImage FromGd(const int* pixels, unsigned int width, unsigned int height)
{
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (!pixels || image.isNull())
        return {};
    for (unsigned int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (unsigned int x = 0; x < width; ++x)
            row[x] = 0xff000000u | (static_cast<QRgb>(pixels[size_t(y) * width + x]) & 0xffffffu);
    }
    return image;
}

} // namespace

QImage RenderWmf(const QByteArray& bytes, qint64 largest)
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
            PictureSizeWithin(width, height, largest)) {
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
            // The gd device draws into a true-colour image of its own, which outlives the API:
            // this process ends after one picture, so it is left to the system.
            wmf_gd_t* gd = WMF_GD_GetData(api);
            gd->type = wmf_gd_image;
            gd->bbox = bbox;
            gd->width = width;
            gd->height = height;
            if (wmf_play(api, 0, &bbox) == wmf_E_None && gd->gd_image)
                image = FromGd(wmf_gd_image_pixels(gd->gd_image), width, height);
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return image;
}
