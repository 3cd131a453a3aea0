#pragma once

#include <QByteArray>
#include <QPixmap>

// The built-in skin archive (a ZIP file holding "skin.ski"), as the bytes written to disk.
QByteArray WbudowanaSkora();

// A fallback picture built into the player by name: "BUTC", "BUTC2", ... "BUTITEM2", "BUTUWAGA".
QPixmap ObrazekZapasowy(const char* name);
