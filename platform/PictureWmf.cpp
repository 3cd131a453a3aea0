// Windows metafiles through libwmf's gd device, which draws into a true-colour pixel buffer.
// (libwmf's headers cannot share a source file with libemf2svg's.)
#include "platform/Picture.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cmath>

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
            wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width > 0 &&
            height > 0 && width <= 20000 && height <= 20000) {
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
            wmf_gd_t* gd = WMF_GD_GetData(api);
            gd->type = wmf_gd_image;
            gd->bbox = bbox;
            gd->width = width;
            gd->height = height;
            if (wmf_play(api, 0, &bbox) == wmf_E_None && gd->gd_image) {
                const int* pixels = wmf_gd_image_pixels(gd->gd_image);
                if (pixels) {
                    image = QImage(static_cast<int>(width), static_cast<int>(height),
                                   QImage::Format_ARGB32);
                    for (unsigned int y = 0; y < height; ++y) {
                        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
                        for (unsigned int x = 0; x < width; ++x) {
                            // gd's true colour: 7-bit alpha (0 opaque, 127 clear), then RGB.
                            const unsigned int p = static_cast<unsigned int>(pixels[y * width + x]);
                            const int gdAlpha = static_cast<int>((p >> 24) & 0x7f);
                            const int alpha = 255 - (gdAlpha * 255 + 63) / 127;
                            line[x] = qRgba(static_cast<int>((p >> 16) & 0xff),
                                            static_cast<int>((p >> 8) & 0xff),
                                            static_cast<int>(p & 0xff), alpha);
                        }
                    }
                }
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return image;
}
