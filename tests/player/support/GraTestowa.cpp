/*
 * Builds the inputs of the player's tests: game files made from INI text, and small media files
 * and a scripted dialogs service kept in memory. A game file is written by chaining three steps:
 * Cp1250 turns the text into Windows-1250 bytes, ZaszyfrujGre enciphers them, and ZapiszPlik
 * writes the result.
 */
#include "support/GraTestowa.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/PlikProjektu.h"
#include "platform/Tekst.h"

std::string Cp1250(const QString& text)
{
    return ToCp1250(text);
}

QByteArray ZaszyfrujGre(const std::string& plain)
{
    const std::string bytes = ZaszyfrujProjekt(plain);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool ZapiszPlik(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate removes the tail of a longer earlier file. A failed open skips the write, and a
    // short write also counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool ZapiszGre(const QString& path, const QString& ini)
{
    return ZapiszPlik(path, ZaszyfrujGre(Cp1250(ini)));
}

QByteArray GifAnimowany()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,  // two colours: red, blue
        0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
        0x03, 0x01, 0x00, 0x00, 0x00,        // loop for ever
        0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
        0x02, 0x02, 0x44, 0x01, 0x00,        // one pixel of colour 0
        0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
        0x02, 0x02, 0x4C, 0x01, 0x00,        // one pixel of colour 1
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QByteArray Bitmapa(int width, int height, unsigned rgb)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray Wave(int milliseconds)
{
    const quint32 rate = 22050;
    // The multiplication comes before the division so that little is lost to rounding. For
    // example, 500 ms gives 22050 * 500 / 1000 = 11025 samples, times 2 bytes per sample = 22050
    // bytes.
    const quint32 dataSize = rate * static_cast<quint32>(milliseconds) / 1000 * 2;
    QByteArray bytes;
    auto u32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&bytes](quint16 v) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    };
    bytes.append("RIFF");
    // The RIFF size counts everything after its first 8 bytes: "WAVE" (4), the fmt chunk with its
    // header (24) and the data header (8), which makes 36, plus the samples.
    u32(36 + dataSize);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);
    u32(rate * 2);  // bytes a second
    u16(2);         // block align
    u16(16);        // bits a sample
    bytes.append("data");
    u32(dataSize);
    bytes.append(QByteArray(static_cast<qsizetype>(dataSize), '\0'));
    return bytes;
}

ScriptedDialogs* ZainstalujDialogi()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The pointer is taken before the move, because the unique_ptr is empty afterwards.
    ScriptedDialogs* raw = dialogs.get();
    Dialogs::Install(std::move(dialogs));
    return raw;
}
