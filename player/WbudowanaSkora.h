#pragma once

#include <QByteArray>
#include <QPixmap>

class TFGra;

// The built-in skin archive (a ZIP file holding "skin.ski"), as the bytes of a skin file.
QByteArray WbudowanaSkora();

// Loads the built-in skin held by the window (TFGra::FS) the way TFGra::WczytajSkore loads a skin
// file, reading the archive in memory: no file is written, so no other user's file can stand in
// its place. Raises what TFGra::UstawSkore raises.
void WczytajWbudowanaSkore(TFGra& okno);

// A fallback picture built into the player by name: "BUTC", "BUTC2", ... "BUTITEM2", "BUTUWAGA".
QPixmap ObrazekZapasowy(const char* name);
