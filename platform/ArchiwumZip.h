#pragma once

#include <QByteArray>
#include <QString>

// The most bytes an entry may unpack to unless the caller says otherwise: 8 MiB. A few hundred
// bytes of deflated data can unpack to gigabytes.
inline constexpr qint64 NajwiekszyWpisZip = qint64(8) << 20;

// Reads one entry of a ZIP archive into memory. The entry is found by its whole name (folder
// included) without regard to letter case; stored and deflated entries are read, and entries
// enciphered with the traditional PKWARE encryption are opened with password (entries that are
// not enciphered are read directly).
//
// The archive is read from a regular file (links followed) of at most NajwiekszaSkora bytes
// (platform/OdczytMedium.h); any other path, and an archive that cannot be opened, raises
// Exception "Cannot open archive <path>: <reason>". A
// missing entry gives no bytes; so does an entry whose extraction fails (damaged data, a wrong
// password, a checksum that does not match) and an entry that names, or unpacks to, more than
// `largest` bytes (reading stops there): bytes that fail the archive's checks are never returned.
QByteArray CzytajWpisZip(const QString& archivePath, const char* entryName, const char* password,
                         qint64 largest = NajwiekszyWpisZip);

// The same for an archive held in memory; `name` stands for its path in the error.
QByteArray CzytajWpisZipZPamieci(const QByteArray& archive, const QString& name, const char* entryName,
                                 const char* password, qint64 largest = NajwiekszyWpisZip);
