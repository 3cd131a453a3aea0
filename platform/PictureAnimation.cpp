#include "platform/PictureAnimation.h"

#include "cipher/Exception.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>

#include <algorithm>

namespace {

enum class GifPart {
    Screen, // position: the canvas width, then its height (16-bit little-endian each)
    Frame,  // position: the image separator; left, top, width and height follow
    Delay,  // position: the delay of a graphic control extension, in hundredths of a second
};

int Little16(const QByteArray& b, qsizetype at)
{
    return uchar(b[at]) | uchar(b[at + 1]) << 8;
}

// The position after a run of data sub-blocks starting at `at`, or -1 when the run is cut short.
qsizetype SkipSubBlocks(const QByteArray& b, qsizetype at)
{
    while (at < b.size()) {
        const int length = uchar(b[at]);
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

// The size of a colour table that a packed field announces (0 without one).
qsizetype ColourTable(uchar packed)
{
    return packed & 0x80 ? qsizetype(3) << ((packed & 7) + 1) : 0;
}

// Calls visit(part, position) for the canvas and for each frame and frame delay of a GIF, in
// file order, and stops at the trailer, at a block it does not know or where the data ends.
template <typename Visit>
void WalkGif(const QByteArray& b, Visit visit)
{
    if (b.size() < 13 || !(b.startsWith("GIF87a") || b.startsWith("GIF89a")))
        return;
    visit(GifPart::Screen, qsizetype(6));
    qsizetype at = 13 + ColourTable(uchar(b[10]));
    while (at >= 0 && at < b.size()) {
        const uchar introducer = uchar(b[at]);
        if (introducer == 0x21 && at + 1 < b.size()) {
            // A graphic control extension: 21 F9 04, packed fields, delay (2), transparency, 00.
            if (uchar(b[at + 1]) == 0xf9 && at + 7 < b.size() && b[at + 2] == 4)
                visit(GifPart::Delay, at + 4);
            at = SkipSubBlocks(b, at + 2);
        } else if (introducer == 0x2c && at + 10 <= b.size()) {
            visit(GifPart::Frame, at);
            // The descriptor, a local colour table, the code size, then the image data.
            at = SkipSubBlocks(b, at + 10 + ColourTable(uchar(b[at + 9])) + 1);
        } else {
            return;
        }
    }
}

// Moves a movie on to its next frame a frame's delay after the frame was drawn, and no sooner than
// three times what drawing it took. The movie runs at speed 0, at which it draws a frame when told and never
// schedules one itself.
class SteadyPace : public QObject {
public:
    SteadyPace(QMovie* movie, std::vector<int> delays) : QObject(movie), delays_(std::move(delays))
    {
        movie->setSpeed(0);
        timer_.setSingleShot(true);
        connect(movie, &QMovie::frameChanged, this, [this, movie](int frame) {
            if (movie->state() != QMovie::Running)
                return;
            const int delay = frame >= 0 && size_t(frame) < delays_.size() ? delays_[size_t(frame)] : 100;
            const qint64 drawing = drawing_.isValid() ? drawing_.elapsed() : 0;
            timer_.start(int(std::max<qint64>(delay, std::min<qint64>(3 * drawing, 30000))));
        });
        connect(&timer_, &QTimer::timeout, this, [this, movie] {
            if (movie->state() != QMovie::Running)
                return;
            drawing_.start();
            movie->jumpToNextFrame();
        });
    }

private:
    std::vector<int> delays_;
    QTimer timer_;
    QElapsedTimer drawing_;
};

[[noreturn]] void NotValid(const QString& path)
{
    throw Exception("The file " + path.toStdString() + " is not a valid GIF picture");
}

} // namespace

bool GifSizeAllowed(const QByteArray& bytes)
{
    bool allowed = bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
    WalkGif(bytes, [&](GifPart part, qsizetype at) {
        qint64 width = 0, height = 0;
        if (part == GifPart::Screen) {
            width = Little16(bytes, at);
            height = Little16(bytes, at + 2);
        } else if (part == GifPart::Frame) {
            // A decoder may grow its canvas to hold a frame that reaches past it.
            width = Little16(bytes, at + 1) + Little16(bytes, at + 5);
            height = Little16(bytes, at + 3) + Little16(bytes, at + 7);
        }
        if (width * height > LargestGifPixels)
            allowed = false;
    });
    return allowed;
}

std::vector<int> GifFrameDelays(const QByteArray& bytes)
{
    std::vector<int> delays;
    int delay = -1;
    WalkGif(bytes, [&](GifPart part, qsizetype at) {
        if (part == GifPart::Delay) {
            delay = Little16(bytes, at) * 10;
        } else if (part == GifPart::Frame) {
            delays.push_back(delay < 20 ? 100 : delay);
            delay = -1;
        }
    });
    return delays;
}

std::unique_ptr<QMovie> LoadAnimation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Cannot open file " + path.toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception("Cannot read file " + path.toStdString());
    if (!GifSizeAllowed(bytes))
        NotValid(path);
    {
        QBuffer first;
        first.setData(bytes);
        first.open(QIODevice::ReadOnly);
        QImageReader reader(&first, "gif");
        if (reader.read().isNull())
            NotValid(path);
    }
    // The movie reads its frames from the buffer as it plays; the buffer goes with the movie.
    auto* buffer = new QBuffer;
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(buffer, QByteArray("gif"));
    buffer->setParent(movie.get());
    if (!movie->isValid())
        NotValid(path);
    new SteadyPace(movie.get(), GifFrameDelays(bytes));
    return movie;
}
