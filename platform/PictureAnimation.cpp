#include "platform/PictureAnimation.h"

#include "cipher/Exception.h"
#include "platform/OdczytMedium.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTimer>

#include <algorithm>
#include <optional>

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

// A clock of milliseconds that only goes forward.
std::function<qint64()> SteadyClock()
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

// Moves a movie on to its next frame once GifPause has passed since the frame was drawn. The movie
// runs at speed 0, at which it draws a frame when told and never schedules one itself.
class SteadyPace : public QObject {
public:
    SteadyPace(QMovie* movie, std::vector<int> delays, std::function<qint64()> clock)
        : QObject(movie), delays_(std::move(delays)), clock_(std::move(clock)), timer_(new QTimer(this))
    {
        movie->setSpeed(0);
        timer_->setSingleShot(true);
        connect(movie, &QMovie::frameChanged, this, [this, movie](int frame) {
            if (movie->state() != QMovie::Running)
                return;
            const int delay = frame >= 0 && size_t(frame) < delays_.size() ? delays_[size_t(frame)] : 100;
            const qint64 drawing = drawingFrom_ >= 0 ? clock_() - drawingFrom_ : 0;
            drawingFrom_ = -1;
            timer_->start(GifPause(delay, drawing));
        });
        connect(timer_, &QTimer::timeout, this, [this, movie] {
            if (movie->state() != QMovie::Running)
                return;
            drawingFrom_ = clock_();
            movie->jumpToNextFrame();
        });
    }

private:
    std::vector<int> delays_;
    std::function<qint64()> clock_;
    QTimer* timer_;
    qint64 drawingFrom_ = -1;  // when drawing the next frame began; -1 while none is drawn
};

[[noreturn]] void NotValid(const QString& path)
{
    throw Exception("The file " + path.toStdString() + " is not a valid GIF picture");
}

} // namespace

bool GifSizeAllowed(const QByteArray& bytes)
{
    bool allowed = bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
    qint64 canvasWidth = 0, canvasHeight = 0;
    bool first = true;
    auto check = [&allowed](qint64 width, qint64 height) {
        if (width * height > LargestGifPixels)
            allowed = false;
    };
    WalkGif(bytes, [&](GifPart part, qsizetype at) {
        if (part == GifPart::Screen) {
            canvasWidth = Little16(bytes, at);
            canvasHeight = Little16(bytes, at + 2);
            check(canvasWidth, canvasHeight);
        } else if (part == GifPart::Frame) {
            const qint64 right = Little16(bytes, at + 1) + Little16(bytes, at + 5);
            const qint64 bottom = Little16(bytes, at + 3) + Little16(bytes, at + 7);
            // A decoder may grow its canvas to hold a frame that reaches past it.
            check(right, bottom);
            if (first) {
                // Qt's decoder draws every frame on a canvas it makes at the first frame: a canvas
                // side of 0 is taken from that frame, so a canvas 5600 x 0 with a frame 1 x 5600
                // becomes 5600 x 5600.
                check(canvasWidth > 0 ? canvasWidth : right, canvasHeight > 0 ? canvasHeight : bottom);
                first = false;
            }
        }
    });
    return allowed;
}

int GifPause(int delay, qint64 drawing)
{
    return int(std::max<qint64>(delay, std::min<qint64>(3 * std::max<qint64>(drawing, 0), 30000)));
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

std::unique_ptr<QMovie> LoadAnimation(const QString& path, std::function<qint64()> clock)
{
    const std::optional<QByteArray> read = CzytajMedium(path, NajwiekszyObraz);
    if (!read)
        throw Exception("Cannot open file " + path.toStdString());
    const QByteArray& bytes = *read;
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
    new SteadyPace(movie.get(), GifFrameDelays(bytes), clock ? std::move(clock) : SteadyClock());
    return movie;
}
