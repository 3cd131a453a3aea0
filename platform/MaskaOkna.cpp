#include "platform/MaskaOkna.h"

#include <vector>

QImage DecodeBmp(const QByteArray& bytes)
{
    if (!bytes.startsWith("BM"))
        return {};
    return QImage::fromData(bytes, "BMP");
}

QRegion RegionZMaski(const QImage& mask)
{
    if (mask.isNull())
        return {};
    const QImage image = mask.convertToFormat(QImage::Format_ARGB32);
    const QRgb outside = image.pixel(0, 0);
    const int width = image.width();
    std::vector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == outside)
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x < width && row[x] != outside)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    // The runs come row by row, left to right, never touching: the banded order setRects takes.
    if (!runs.empty())
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}
