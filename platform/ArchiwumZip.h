#pragma once

#include <QByteArray>
#include <QString>

// Reads one entry of a ZIP archive into memory. The entry is found by its whole name (folder
// included) without regard to letter case; stored and deflated entries are read, and entries
// enciphered with the traditional PKWARE encryption are opened with password (entries that are
// not enciphered are read directly).
//
// An archive that cannot be opened raises Exception with the unzipper's message. A missing entry
// gives no bytes; so does an entry whose extraction fails (damaged data, a wrong password, a
// checksum that does not match): bytes that fail the archive's checks are never returned.
QByteArray CzytajWpisZip(const QString& archivePath, const char* entryName, const char* password);
