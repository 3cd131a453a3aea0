#pragma once

// Helpers shared by the skin tests: skin archives built with libzip, pictures as the hexadecimal
// text a skin holds them in.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <string>
#include <vector>
#include <zip.h>

namespace skora_test {

struct Wpis {
    std::string name;
    QByteArray data;
    zip_int32_t method = ZIP_CM_DEFLATE;
    const char* password = nullptr;  // traditional PKWARE encryption when set
};

// Writes a ZIP archive with the entries; an empty text when libzip refused something.
inline QString ZapiszArchiwum(const QString& path, const std::vector<Wpis>& entries)
{
    QFile::remove(path);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        return {};
    bool ok = true;
    for (const Wpis& e : entries) {
        zip_source_t* source = zip_source_buffer(zip, e.data.constData(), size_t(e.data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip, e.name.c_str(), source, 0) : -1;
        if (index < 0) {
            zip_source_free(source);
            ok = false;
            break;
        }
        const auto i = zip_uint64_t(index);
        if (zip_set_file_compression(zip, i, e.method, 0) != 0)
            ok = false;
        if (e.password && zip_file_set_encryption(zip, i, ZIP_EM_TRAD_PKWARE, e.password) != 0)
            ok = false;
    }
    if (!ok) {
        zip_discard(zip);
        return {};
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return {};
    }
    return path;
}

inline QByteArray Plik(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Zakoduj(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage Obraz(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A JPEG picture of one colour as the upper-case hexadecimal text of a skin.
inline std::string JpegHex(int width, int height, QColor colour = Qt::darkCyan)
{
    return Zakoduj(Obraz(width, height, colour), "JPG").toHex().toUpper().toStdString();
}

inline std::string BmpHex(const QImage& image)
{
    return Zakoduj(image, "BMP").toHex().toUpper().toStdString();
}

} // namespace skora_test
