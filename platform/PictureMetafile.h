#pragma once
// What the picture loader and its metafile helper program share: the helper's name, the size rule
// and the answer the helper writes. Header only, so the helper links nothing of the platform.
//
// The helper, `fabulant-metafile wmf|emf <largest>`, reads one Windows metafile (wmf) or enhanced
// metafile (emf) on its standard input, renders it at 96 dpi over its own frame and writes the
// answer below to its standard output, exiting with 0. <largest> is the most bytes the picture's
// pixels may take, at four bytes each (0: only what a QImage can hold). A metafile that does not
// render, or renders larger than that, makes it exit with another code and no promised output.

#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <cstring>

inline constexpr char MetafileHelperName[] = "fabulant-metafile";

// Whether a picture of width x height pixels, four bytes each, stays within largest bytes; with
// largest 0, whether each side stays within what a QImage holds (32767 pixels).
inline bool PictureSizeWithin(qint64 width, qint64 height, qint64 largest)
{
    if (width <= 0 || height <= 0)
        return false;
    if (largest <= 0)
        return width <= 32767 && height <= 32767;
    return width <= largest / 4 && height <= largest / 4 && width * height * 4 <= largest;
}

// The answer: "FMF1", the width and the height (32-bit little-endian), then the picture's rows
// top to bottom, four bytes a pixel (premultiplied ARGB32 in this machine's byte order).
inline constexpr char MetafileAnswerMagic[4] = {'F', 'M', 'F', '1'};
inline constexpr qsizetype MetafileAnswerHeader = 12;

// The answer's first bytes for a picture of width x height pixels; its rows follow.
inline QByteArray MetafileAnswerStart(quint32 width, quint32 height)
{
    QByteArray start(MetafileAnswerMagic, 4);
    start.resize(MetafileAnswerHeader);
    qToLittleEndian<quint32>(width, start.data() + 4);
    qToLittleEndian<quint32>(height, start.data() + 8);
    return start;
}

// The picture of an answer, or a null image when the answer is not exactly one picture of an
// allowed size (see PictureSizeWithin).
inline QImage ImageFromMetafileAnswer(const QByteArray& answer, qint64 largest)
{
    if (answer.size() < MetafileAnswerHeader || std::memcmp(answer.constData(), MetafileAnswerMagic, 4) != 0)
        return {};
    const qint64 width = qFromLittleEndian<quint32>(answer.constData() + 4);
    const qint64 height = qFromLittleEndian<quint32>(answer.constData() + 8);
    if (!PictureSizeWithin(width, height, largest) || answer.size() - MetafileAnswerHeader != width * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), answer.constData() + MetafileAnswerHeader + width * 4 * y, size_t(width * 4));
    return image;
}
