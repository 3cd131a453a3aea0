#pragma once
// Animated GIF pictures: checked before a QMovie plays them, and played at a steady pace.

#include <QByteArray>
#include <QMovie>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The largest GIF canvas (or frame) either picture loader takes: 16 megapixels, 4096 x 4096.
inline constexpr qint64 LargestGifPixels = qint64(4096) * 4096;

// Whether bytes begin like a GIF whose canvas, as a decoder makes it, and every frame found stay
// within LargestGifPixels. The canvas counts as Qt's decoder makes it: a side given as 0 is taken
// from the first frame's reach (its offset plus its size). A GIF cut short is judged by what is
// there.
bool GifSizeAllowed(const QByteArray& bytes);

// How long each frame of a GIF is shown, in milliseconds, in file order: its own delay, except
// that a delay under 20 ms, or none, is taken as 100 ms, as web browsers take it.
std::vector<int> GifFrameDelays(const QByteArray& bytes);

// How long an animation's frame stays after it has been drawn, in milliseconds: its delay, and at
// least three times as long as drawing it took (drawing, in milliseconds), but for no more than
// 30 s on that account. QMovie's own pace subtracts the drawing time, down to no pause at all, so
// a large canvas kept a processor busy; with this pause an animation takes at most a quarter of
// one.
int GifPause(int delay, qint64 drawing);

// Reads the GIF at path for animation: a movie, not started, that owns the file's bytes and whose
// first frame has been decoded. The movie keeps a steady pace: each frame stays for GifPause after
// it has been drawn, given its delay of GifFrameDelays and the time drawing it took by clock
// (milliseconds that only go forward; by default the system's monotonic clock). Raises Exception
// "Cannot open file <path>" as LoadPicture does (no regular file, or more than NajwiekszyObraz
// bytes), and "The file <path> is not a valid GIF picture" when its size is not allowed
// (GifSizeAllowed) or its first frame does not decode.
std::unique_ptr<QMovie> LoadAnimation(const QString& path, std::function<qint64()> clock = {});
