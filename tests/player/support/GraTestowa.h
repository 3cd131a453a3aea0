#pragma once

#include <QByteArray>
#include <QString>
#include <string>

class ScriptedDialogs;

// Helpers for tests of the game window: game files written from INI text, small media files.

// The INI text (UTF-8 here) as the Windows-1250 bytes a game document holds.
std::string Cp1250(const QString& text);
// Enciphers plain document text into the game-file layout.
QByteArray ZaszyfrujGre(const std::string& plain);
// Writes a game file holding the INI text; fails the calling test through the return value.
bool ZapiszGre(const QString& path, const QString& ini);
bool ZapiszPlik(const QString& path, const QByteArray& bytes);

// A two-frame animated GIF of 1 x 1 pixel.
QByteArray GifAnimowany();
// A Windows bitmap of the given size filled with one colour.
QByteArray Bitmapa(int width, int height, unsigned rgb);

// A wave file of silence, 16-bit mono at 22050 Hz, lasting the given milliseconds.
QByteArray Wave(int milliseconds);

// Installs a fresh scripted dialogs service and returns it (owned by the service registry).
ScriptedDialogs* ZainstalujDialogi();
