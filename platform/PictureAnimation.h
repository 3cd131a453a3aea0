#pragma once
// Animated GIF pictures: checked before a QMovie plays them, and played at a steady pace.

#include <QByteArray>
#include <QMovie>
#include <QString>

#include <memory>
#include <vector>

// The largest GIF canvas (or frame) either picture loader takes: 16 megapixels, 4096 x 4096.
inline constexpr qint64 LargestGifPixels = qint64(4096) * 4096;

// Whether bytes begin like a GIF whose canvas and every frame found stay within LargestGifPixels.
// A GIF cut short is judged by what is there.
bool GifSizeAllowed(const QByteArray& bytes);

// How long each frame of a GIF is shown, in milliseconds, in file order: its own delay, except
// that a delay under 20 ms, or none, is taken as 100 ms, as web browsers take it.
std::vector<int> GifFrameDelays(const QByteArray& bytes);

// Reads the GIF at path for animation: a movie, not started, that owns the file's bytes and whose
// first frame has been decoded. The movie keeps a steady pace: each frame stays for its delay of
// GifFrameDelays after it has been drawn, and at least three times as long as drawing it took
// (QMovie's own pace subtracts that time, down to no pause at all, so a large canvas kept a
// processor busy; now an animation takes at most a quarter of one). Raises Exception
// "Cannot open file <path>" or "Cannot read file <path>" as LoadPicture does, and "The file <path>
// is not a valid GIF picture" when its size is not allowed (GifSizeAllowed) or its first frame
// does not decode.
std::unique_ptr<QMovie> LoadAnimation(const QString& path);
