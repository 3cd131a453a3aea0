/*
 * Exposes the skin data linked into the player at build time. WbudowanaSkora wraps the archive
 * bytes in a byte array without copying them. ObrazekZapasowy decodes fallback pictures from BMP
 * bytes by name: every name in the table gets the same button picture, BUTUWAGA gets its own, and
 * any other name gets a null pixmap.
 */
#include "player/WbudowanaSkora.h"

#include <QImage>
#include <cstring>

// The data made by tools/skingen when the player is built.
extern const unsigned char WbudowanaSkoraArchiwum[];
extern const unsigned long WbudowanaSkoraArchiwumRozmiar;
extern const unsigned char WbudowanaSkoraPrzycisk[];
extern const unsigned long WbudowanaSkoraPrzyciskRozmiar;
extern const unsigned char WbudowanaSkoraUwaga[];
extern const unsigned long WbudowanaSkoraUwagaRozmiar;

namespace {

// Names of the fallback pictures of the image buttons (normal and hover): all show one face.
constexpr const char* NazwyPrzyciskow[] = {
    "BUTC", "BUTC2", "BUTM", "BUTM2", "BUTME", "BUTME2", "BUT1", "BUT12", "BUT2",
    "BUT22", "BUT3", "BUT32", "BUT4", "BUT42", "BUTG", "BUTG2", "BUTD", "BUTD2",
    "BUTL", "BUTL2", "BUTP", "BUTP2", "BUTEND", "BUTEND2", "BUTITEM", "BUTITEM2",
};

QPixmap ZDanych(const unsigned char* data, unsigned long size)
{
    // Decoding is forced to BMP; bytes that do not decode give a null pixmap.
    return QPixmap::fromImage(QImage::fromData(data, static_cast<int>(size), "BMP"));
}

} // namespace

QByteArray WbudowanaSkora()
{
    // fromRawData does not copy, so the array relies on the linked data living for the whole run
    // and must not be written through.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(WbudowanaSkoraArchiwum),
                                   static_cast<qsizetype>(WbudowanaSkoraArchiwumRozmiar));
}

QPixmap ObrazekZapasowy(const char* name)
{
    if (std::strcmp(name, "BUTUWAGA") == 0)
        return ZDanych(WbudowanaSkoraUwaga, WbudowanaSkoraUwagaRozmiar);
    // The match is exact and case-sensitive, so "butc" falls through to the null pixmap.
    for (const char* n : NazwyPrzyciskow)
        if (std::strcmp(name, n) == 0)
            return ZDanych(WbudowanaSkoraPrzycisk, WbudowanaSkoraPrzyciskRozmiar);
    return {};
}
