// Enhanced metafiles: libemf2svg turns them into SVG, which QtSvg draws.
// (libemf2svg's header cannot share a source file with libwmf's.)
#include "tools/metafile/Metafile.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <emf2svg.h>

QImage RenderEmf(const QByteArray& bytes, qint64 largest)
{
    if (bytes.isEmpty())
        return {};
    QByteArray data = bytes;
    char* svg = nullptr;
    size_t svgLength = 0;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>(""); // plain element names, as QtSvg wants them
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    const int ok = emf2svg(data.data(), static_cast<size_t>(data.size()), &svg, &svgLength, &options);
    QByteArray document;
    if (svg) {
        document = QByteArray(svg, static_cast<qsizetype>(svgLength));
        std::free(svg);
    }
    if (!ok || document.isEmpty())
        return {};
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return {};
    QSize size = renderer.defaultSize();
    if (!PictureSizeWithin(size.width(), size.height(), largest))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
