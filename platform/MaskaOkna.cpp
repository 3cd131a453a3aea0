#include "platform/MaskaOkna.h"

#include <QBuffer>
#include <QImageReader>

#include <vector>

QImage DecodeBmp(const QByteArray& bytes, QSize largest)
{
    if (!bytes.startsWith("BM"))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // The header names the size: a picture too large is refused before it is decoded.
    const QSize size = reader.size();
    if (largest.isValid() && (!size.isValid() || size.width() > largest.width() || size.height() > largest.height()))
        return {};
    return reader.read();
}

QRegion RegionZMaski(const QImage& mask)
{
    if (mask.isNull())
        return {};
    const QImage image = mask.convertToFormat(QImage::Format_ARGB32);
    const QRgb outside = image.pixel(0, 0);
    const int width = image.width();
    // The runs of one row: [start, end) pairs, left to right.
    auto runsOf = [&](int y, std::vector<int>& runs) {
        runs.clear();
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
            runs.push_back(start);
            runs.push_back(x);
        }
    };
    std::vector<QRect> rects;
    std::vector<int> band, runs;
    int bandTop = 0;
    // Rows with the same runs as the row above make one band of rectangles as tall as the rows.
    auto closeBand = [&](int bottom) {
        for (size_t i = 0; i < band.size(); i += 2)
            rects.emplace_back(band[i], bandTop, band[i + 1] - band[i], bottom - bandTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        runsOf(y, runs);
        if (y > 0 && runs == band)
            continue;
        closeBand(y);
        band.swap(runs);
        bandTop = y;
    }
    closeBand(image.height());
    QRegion region;
    // Bands top to bottom, rectangles left to right, never touching: the order setRects takes.
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
