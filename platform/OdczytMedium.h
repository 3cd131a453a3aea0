// Reading the media a game names (pictures, animations, icons, sounds, music, skins): only from a
// regular file, after following links, and only up to a size that suits the kind.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "platform/DuzaPamiec.h"

// The most bytes each kind of medium may hold.
inline constexpr qint64 NajwiekszyObraz = qint64(128) << 20;   // still pictures, GIF animations
inline constexpr qint64 NajwiekszaIkona = qint64(4) << 20;     // item icons
inline constexpr qint64 NajwiekszyDzwiek = qint64(128) << 20;  // wave sounds
inline constexpr qint64 NajwiekszaMuzyka = qint64(16) << 20;   // MIDI music
inline constexpr qint64 NajwiekszaSkora = qint64(32) << 20;    // skin archives

// The whole content of the file at path, or nothing when it is not a regular file (a folder, a
// device such as /dev/zero, a named pipe, a socket; a link counts as what it leads to), holds
// more than `largest` bytes, or cannot be opened or read. Nothing here can block: the path is
// looked at before it is opened, it is opened without waiting for a writer, and the open file is
// looked at once more, so a path swapped for a pipe or a device in between is refused too. A file
// that grows past `largest` while it is read is refused as well.
std::optional<QByteArray> CzytajMedium(const QString& path, qint64 largest);
// The same, read into a text with room for an eighth more, as a text that is going to be edited
// needs.
std::optional<DuzyTekst> CzytajMediumDoTekstu(const QString& path, qint64 largest);

// Whether CzytajMedium would read the file at path: it is opened and looked at the same way, and
// not read.
bool MediumDoOdczytu(const QString& path, qint64 largest);
// The first `count` bytes (fewer when the file is shorter) of the file CzytajMedium would read,
// opened and looked at the same way; nothing when it would not read it.
std::optional<QByteArray> CzytajPoczatekMedium(const QString& path, qint64 largest, qint64 count);
