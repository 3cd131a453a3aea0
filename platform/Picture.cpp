#include "platform/Picture.h"

#include "cipher/Exception.h"
#include "platform/OdczytMedium.h"
#include "platform/PictureAnimation.h"
#include "platform/PictureMetafile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <jpeglib.h>

namespace {

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegSilent(j_common_ptr) {}

// The extension of a path's file name without its dot: the text after the last dot of the name,
// empty when the name has none.
QString Extension(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

[[noreturn]] void Fail(const QString& message)
{
    throw Exception(message.toStdString());
}

} // namespace

namespace {

// The most bytes a picture's pixels may take: Qt's own readers' limit (0: none).
qint64 LargestPicture()
{
    return std::max(0, QImageReader::allocationLimit()) * qint64(1024 * 1024);
}

// Wall-clock time the metafile helper may take for one picture, a net against a helper that
// hangs without using the processor. A picture that keeps it busy is stopped by its own limit of
// four seconds of processor time, however busy the machine is; this net is far enough above that
// for a loaded machine still to draw a picture that takes a second of processor time.
constexpr int MetafileMilliseconds = 30000;

QString FindMetafileHelper()
{
    const QString name = QString::fromLatin1(MetafileHelperName);
    QStringList places;
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
#ifdef FABULANT_METAFILE_HELPER
    places << QStringLiteral(FABULANT_METAFILE_HELPER);
#endif
    for (const QString& place : places)
        if (QFileInfo(place).isExecutable() && QFileInfo(place).isFile())
            return place;
    return QStandardPaths::findExecutable(name);
}

QImage RenderInHelper(const QByteArray& bytes, const char* kind)
{
    if (bytes.isEmpty())
        return {};
    const QString helper = FindMetafileHelper();
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 largest = LargestPicture();
    if (!helper.isEmpty())
        process.start(helper, {QString::fromLatin1(kind), QString::number(largest)});
    if (helper.isEmpty() || !process.waitForStarted(MetafileMilliseconds))
        Fail(QStringLiteral("Cannot start the metafile reader %1").arg(QLatin1String(MetafileHelperName)));
    process.write(bytes);
    process.closeWriteChannel();
    if (!process.waitForFinished(MetafileMilliseconds)) {
        process.kill();
        process.waitForFinished(-1);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return ImageFromMetafileAnswer(process.readAllStandardOutput(), largest);
}

} // namespace

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    return PictureSizeWithin(width, height, LargestPicture());
}

QImage DecodeWmf(const QByteArray& bytes)
{
    return RenderInHelper(bytes, "wmf");
}

QImage DecodeEmf(const QByteArray& bytes)
{
    return RenderInHelper(bytes, "emf");
}

QImage DecodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegSilent;
    // Everything that must survive a jump back lives outside the setjmp frame's registers.
    QImage* volatile result = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!PictureSizeAllowed(info.image_width, info.image_height))
        std::longjmp(error.jump, 1);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool inverted = cmyk && info.saw_Adobe_marker;
    if (cmyk) {
        info.out_color_space = JCS_CMYK;
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        info.out_color_space = JCS_EXT_BGRX;
#else
        info.out_color_space = JCS_EXT_XRGB;
#endif
    }
    jpeg_start_decompress(&info);
    result = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                        QImage::Format_RGB32);
    if (result->isNull())
        std::longjmp(error.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            // Four bytes a pixel in place: C, M, Y, K -> one 32-bit RGB value.
            auto* pixel = reinterpret_cast<QRgb*>(row);
            for (JDIMENSION x = 0; x < info.output_width; ++x) {
                int c = row[x * 4], m = row[x * 4 + 1], y = row[x * 4 + 2], k = row[x * 4 + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                pixel[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage image = std::move(*result);
    delete result;
    return image;
}

namespace {

// The picture kind of a path, by its extension without regard to case; raises for a kind that
// is not known, before anything is read.
QString PictureKind(const QString& path)
{
    const QString extension = Extension(path);
    const QString kind = extension.toLower();
    static const QStringList known = {"bmp", "ico", "wmf", "emf", "jpg", "jpeg", "gif"};
    if (!known.contains(kind))
        Fail(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    return kind;
}

QByteArray ReadPictureFile(const QString& path, qint64 largest)
{
    std::optional<QByteArray> bytes = CzytajMedium(path, largest);
    if (!bytes)
        Fail(QStringLiteral("Cannot open file %1").arg(path));
    return *std::move(bytes);
}

QString KindName(const QString& kind)
{
    if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
        return QStringLiteral("JPEG");
    if (kind == QLatin1String("wmf"))
        return QStringLiteral("Windows metafile");
    if (kind == QLatin1String("emf"))
        return QStringLiteral("enhanced metafile");
    if (kind == QLatin1String("bmp"))
        return QStringLiteral("bitmap");
    if (kind == QLatin1String("ico"))
        return QStringLiteral("icon");
    return QStringLiteral("GIF");
}

QImage DecodePicture(const QByteArray& bytes, const QString& kind)
{
    if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
        return DecodeJpeg(bytes);
    if (kind == QLatin1String("wmf"))
        return DecodeWmf(bytes);
    if (kind == QLatin1String("emf"))
        return DecodeEmf(bytes);
    if (kind == QLatin1String("gif") && !GifSizeAllowed(bytes))
        return {};
    return QImage::fromData(bytes, kind.toLatin1().toUpper().constData());
}

[[noreturn]] void NotValid(const QString& path, const QString& kind)
{
    Fail(QStringLiteral("The file %1 is not a valid %2 picture").arg(path, KindName(kind)));
}

} // namespace

QImage LoadPicture(const QString& path)
{
    const QString kind = PictureKind(path);
    const QImage image = DecodePicture(ReadPictureFile(path, NajwiekszyObraz), kind);
    if (image.isNull())
        NotValid(path, kind);
    return image;
}

QImage IconImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage first;
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            break;
        if (image.size() == QSize(32, 32))
            return image;
        if (first.isNull())
            first = std::move(image);
    }
    return first;
}

QImage LoadIcon(const QString& path)
{
    const QString kind = PictureKind(path);
    const QByteArray bytes = ReadPictureFile(path, NajwiekszaIkona);
    const QImage image = kind == QLatin1String("ico") ? IconImage(bytes) : DecodePicture(bytes, kind);
    if (image.isNull())
        NotValid(path, kind);
    return image;
}
