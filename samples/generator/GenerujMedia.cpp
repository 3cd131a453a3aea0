// Draws and writes the sample game's media: the castle picture (JPEG), the animated torch (GIF),
// two 32 x 32 item icons (BMP), a chime (WAV) and a short melody (MIDI).
//
//   generuj_media <folder>   writes <folder>/Rys/... and <folder>/Snd/...
//
// Everything is drawn from code, so the files can be made again at any time
// (cmake --build <build> --target przygoda_media rewrites the copies in samples/Przygoda/).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v as two bytes, low byte first, as the WAV and GIF fields need; bits above 16 are
// dropped, so 0x12345 gives 0x45 0x23.
void Put16(Bytes& out, unsigned v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
// A little-endian 32-bit value built from two Put16 calls: 70596 (0x000113C4) gives C4 13 01 00.
void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// A big-endian 32-bit value, most significant byte first, as the MIDI chunk lengths need: 6 gives
// 00 00 00 06.
void Put32BE(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t((v >> shift) & 0xFF));
}
// Appends the characters without the terminating zero, so "RIFF" adds exactly four bytes.
void PutText(Bytes& out, const char* text)
{
    while (*text)
        out.push_back(uint8_t(*text++));
}

// Writes the whole buffer, replacing any file of that name; a failed open and a short write both
// throw with the path, which main reports.
void WriteFile(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Writes through QImageWriter in the named format; quality -1 leaves the writer's default, so only
// the JPEG call passes one. A failure throws with the writer's own message.
void SaveImage(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
}

// A small deterministic generator, so every run draws the same stars.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        // One step of a linear congruential recurrence; the product wraps modulo 2^32 because
        // state is unsigned.
        state = state * 1664525u + 1013904223u;
        // Returns the upper 24 bits of the state, 0 .. 16777215; the low bits of a power-of-two
        // modulus recurrence repeat soonest.
        return state >> 8;
    }
    // A value in 0 .. n - 1 taken by remainder; n must be positive, as it is in every call here.
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

// ---------------------------------------------------------------- the castle at dusk (JPEG)

void Crenellate(QPainter& p, int left, int right, int top, int tooth = 6)
{
    // Places square teeth of side tooth above top, one tooth then a gap of the same width, and
    // only while a tooth still fits before right. For the curtain wall, 62 to 178 with tooth 6, x
    // runs 62, 74, ... 170, which makes ten teeth.
    for (int x = left; x + tooth <= right; x += 2 * tooth)
        p.drawRect(x, top - tooth, tooth, tooth);
}

// Paints the 240 x 180 castle back to front, each layer covering the one before: sky, stars, moon,
// hills, walls and towers, flag, windows, gate, and last the ground and road.
QImage DrawCastle()
{
    const int w = 240, h = 180;
    // RGB32 has no alpha, so the translucent halo blends into the sky already painted and the JPEG
    // writer gets an opaque image.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient runs from y 0 to 130; below that its last colour goes on, hidden later by the
    // hills and ground.
    QLinearGradient sky(0, 0, 0, 130);
    sky.setColorAt(0.0, QColor(0x1b, 0x24, 0x50));
    sky.setColorAt(0.6, QColor(0x6a, 0x4a, 0x78));
    sky.setColorAt(1.0, QColor(0xe9, 0x8b, 0x4a));
    p.fillRect(0, 0, w, h, sky);

    // A fixed seed, so every run places the 40 stars identically.
    Lcg random{20261214u};
    p.setPen(Qt::NoPen);
    // Stars lie in the top 70 rows; shade 180 + 0..75 gives grey-blue tones with blue always at
    // full.
    for (int i = 0; i < 40; ++i) {
        const int x = random.Below(w), y = random.Below(70);
        const int shade = 180 + random.Below(76);
        p.setBrush(QColor(shade, shade, 255));
        p.drawEllipse(QPointF(x, y), 0.7, 0.7);
    }

    // The halo's alpha falls from 160 at the centre to 0 at radius 30; the solid disc of radius 13
    // is drawn over it afterwards.
    QRadialGradient glow(QPointF(192, 34), 30);
    glow.setColorAt(0.0, QColor(255, 250, 220, 160));
    glow.setColorAt(1.0, QColor(255, 250, 220, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(192, 34), 30, 30);
    p.setBrush(QColor(0xf5, 0xf0, 0xc8));
    p.drawEllipse(QPointF(192, 34), 13, 13);

    // Two quadratic curves form the hills' skyline, from y 128 at the left to 110 at the right;
    // the path closes along the bottom edge, so it fills down to it.
    QPainterPath hills;
    hills.moveTo(0, 128);
    hills.quadTo(50, 104, 100, 122);
    hills.quadTo(160, 140, 240, 110);
    hills.lineTo(240, 180);
    hills.lineTo(0, 180);
    p.setBrush(QColor(0x3a, 0x2c, 0x4a));
    p.drawPath(hills);

    const QColor stone(0x4a, 0x4e, 0x66), dark(0x34, 0x37, 0x4c), roof(0x7a, 0x2a, 0x2a);
    p.setBrush(stone);
    p.drawRect(62, 98, 116, 54);                  // curtain wall
    Crenellate(p, 62, 178, 98);
    p.setBrush(dark);
    p.drawRect(100, 66, 40, 34);                  // keep
    // The keep is 40 wide with tooth 5, so its teeth stand at 100, 110, 120 and 130.
    Crenellate(p, 100, 140, 66, 5);
    p.setBrush(stone);
    p.drawRect(44, 70, 30, 82);                   // left tower
    p.drawRect(166, 70, 30, 82);                  // right tower
    // The roofs overhang their towers by 4 pixels on each side: 40 to 78 over 44 to 74, and 162 to
    // 200 over 166 to 196.
    p.setBrush(roof);
    p.drawPolygon(QPolygonF({QPointF(40, 71), QPointF(59, 36), QPointF(78, 71)}));
    p.drawPolygon(QPolygonF({QPointF(162, 71), QPointF(181, 36), QPointF(200, 71)}));

    // The pen is set only for the flagpole line and cleared again at once, so the later fills have
    // no outline.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));  // flag on the keep
    p.drawLine(QPointF(120, 66), QPointF(120, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0x30, 0x30));
    p.drawPolygon(QPolygonF({QPointF(120, 46), QPointF(134, 50), QPointF(120, 54)}));

    p.setBrush(QColor(0xff, 0xd3, 0x5c));         // lit windows
    for (const QRectF& window : {QRectF(55, 84, 6, 10), QRectF(177, 84, 6, 10),
                                 QRectF(55, 112, 6, 10), QRectF(177, 112, 6, 10),
                                 QRectF(110, 76, 5, 8), QRectF(125, 76, 5, 8)})
        p.drawRoundedRect(window, 2, 2);

    QPainterPath gate;                            // the gate, an arch
    gate.moveTo(108, 152);
    gate.lineTo(108, 128);
    // arcTo starts at the left point of the 24 x 24 box and sweeps -180 degrees clockwise over the
    // top, so the arch peaks at y 116 and ends at (132, 128) before the right side drops to 152.
    gate.arcTo(108, 116, 24, 24, 180, -180);
    gate.lineTo(132, 152);
    gate.closeSubpath();
    p.setBrush(QColor(0x1a, 0x16, 0x14));
    p.drawPath(gate);
    p.setPen(QPen(QColor(0x55, 0x40, 0x28), 1));
    // Bars at x 112, 117, 122 and 127 run from y 124 to the ground line, drawn over the dark gate.
    for (int x = 112; x < 132; x += 5)
        p.drawLine(x, 124, x, 152);
    p.setPen(Qt::NoPen);

    p.setBrush(QColor(0x2e, 0x4a, 0x2a));         // ground and the path to the gate
    // The ground starts at y 152, the foot of the walls and gate, so it covers the lower hills
    // without touching the castle.
    p.drawRect(0, 152, w, h - 152);
    // A trapezoid widening from the gate's 24-pixel mouth (108 to 132) to 80 pixels (80 to 160) at
    // the bottom edge.
    QPainterPath road;
    road.moveTo(108, 152);
    road.lineTo(132, 152);
    road.lineTo(160, 180);
    road.lineTo(80, 180);
    road.closeSubpath();
    p.setBrush(QColor(0x8a, 0x7a, 0x5a));
    p.drawPath(road);
    p.end();
    return image;
}

// ---------------------------------------------------------------- the torch (animated GIF)

// A 16-colour palette; the frames are drawn with these colours only, without antialiasing.
const QRgb TorchPalette[16] = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x3a, 0x36, 0x36), qRgb(0x5a, 0x54, 0x54), qRgb(0x7a, 0x72, 0x70),
    qRgb(0x22, 0x1e, 0x1e), qRgb(0x4a, 0x2e, 0x16), qRgb(0x6e, 0x45, 0x22), qRgb(0x55, 0x55, 0x60),
    qRgb(0xc0, 0x28, 0x1c), qRgb(0xf0, 0x78, 0x20), qRgb(0xff, 0xd0, 0x40), qRgb(0xff, 0xf4, 0xc0),
    qRgb(0x6a, 0x4a, 0x3a), qRgb(0x8a, 0x64, 0x48), qRgb(0x2e, 0x2a, 0x28), qRgb(0xff, 0xff, 0xff),
};

// Draws one 160 x 120 frame of the torch; frame picks entries of the four-long tables by frame %
// 4. Antialiasing is off so every pixel keeps an exact palette colour, which EncodeAnimatedGif
// requires and throws without.
QImage DrawTorchFrame(int frame)
{
    const int w = 160, h = 120;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QPointF flameBase(80, 52);
    const double flicker[4] = {0.0, 1.0, 0.4, 1.4};
    // The glow radius per frame is 44, 49, 46 and 51 for frames 0 to 3.
    const double glowRadius = 44 + 5 * flicker[frame % 4];

    // Bricks, lit warmer near the flame; the light breathes with the flame.
    p.fillRect(0, 0, w, h, QColor(TorchPalette[4]));
    // Bricks are 16 high and 32 wide with a 1-pixel mortar gap; odd rows start 16 pixels further
    // left so the joints alternate. Rows 0 to 7 are drawn, and the floor later covers them from y
    // 104.
    for (int row = 0; row * 16 < h; ++row) {
        const int offset = (row % 2) ? 16 : 0;
        for (int x = -offset; x < w; x += 32) {
            const QRect brick(x + 1, row * 16 + 1, 30, 14);
            const double distance = std::hypot(brick.center().x() - flameBase.x(),
                                               brick.center().y() - flameBase.y());
            // x / 32 truncates toward zero, so the half brick at x -16 counts as 0. Row 0 at x 0
            // gives 1 + 7 % 3 = 2.
            int colour = 1 + (row + x / 32 + 7) % 3;  // three stone shades
            // The distance from the brick's centre to the flame base picks the lit shades. Row 2
            // at x 64 has its centre at (79, 39), 13.0 from (80, 52), under 0.6 x 44 = 26.4 in
            // frame 0, so it gets colour 13 instead of 3.
            if (distance < glowRadius * 0.6)
                colour = 13;
            else if (distance < glowRadius)
                colour = 12;
            p.fillRect(brick, QColor(TorchPalette[colour]));
        }
    }
    p.fillRect(0, 104, w, 16, QColor(TorchPalette[14]));  // floor

    p.setBrush(QColor(TorchPalette[7]));                   // iron bracket
    p.drawRect(70, 78, 20, 4);
    p.drawRect(78, 78, 4, 16);
    p.setBrush(QColor(TorchPalette[5]));                   // the handle
    p.drawPolygon(QPolygonF({QPointF(75, 56), QPointF(85, 56), QPointF(83, 100), QPointF(77, 100)}));
    p.setBrush(QColor(TorchPalette[6]));
    p.drawRect(78, 56, 3, 44);

    // The flame: four nested tongues whose tips sway from frame to frame.
    const double sway[4] = {-3.0, 2.0, 4.0, -1.0};
    const double tall[4] = {0.0, 4.0, -2.0, 3.0};
    const int colours[4] = {8, 9, 10, 11};
    // Four tongues from outermost to innermost, each drawn over the last. Scales of 1.0, 0.78,
    // 0.56 and 0.34 shrink width, height and sway together, so colours 8 to 11 nest inside one
    // another.
    for (int layer = 0; layer < 4; ++layer) {
        const double scale = 1.0 - 0.22 * layer;
        const double halfWidth = 11 * scale;
        // In frame 1 the outer tongue is 38 high and the next 38 x 0.78 = 29.64.
        const double height = (34 + tall[frame % 4]) * scale;
        const double tipX = flameBase.x() + sway[frame % 4] * scale;
        QPainterPath tongue;
        // Each tongue starts 4 below the base and rises through one cubic segment to the tip, then
        // comes down the other side; the two sides mirror each other except for the sway.
        tongue.moveTo(flameBase.x() - halfWidth, flameBase.y() + 4);
        tongue.cubicTo(flameBase.x() - halfWidth * 1.2, flameBase.y() - height * 0.5,
                       tipX - 2, flameBase.y() - height * 0.7, tipX, flameBase.y() - height);
        tongue.cubicTo(tipX + 2, flameBase.y() - height * 0.7, flameBase.x() + halfWidth * 1.2,
                       flameBase.y() - height * 0.5, flameBase.x() + halfWidth, flameBase.y() + 4);
        tongue.closeSubpath();
        p.setBrush(QColor(TorchPalette[colours[layer]]));
        p.drawPath(tongue);
    }
    // Sparks rise above the flame.
    p.setBrush(QColor(TorchPalette[10]));
    for (int spark = 0; spark < 3; ++spark) {
        // Spark heights cycle within 14 .. 29. Frame 0 puts the three sparks at y 14, 23 and 16
        // and at x 74, 82 and 86.
        const int y = 14 + ((frame * 5 + spark * 9) % 16);
        const int x = 74 + spark * 6 + ((frame + spark) % 2) * 2;
        // With no pen, a 1 x 1 rectangle fills exactly one pixel.
        p.drawRect(x, y, 1, 1);
    }
    p.end();
    return image;
}

// GIF variable-length-code LZW compression of one frame's palette indices.
Bytes LzwCompress(const std::vector<uint8_t>& pixels, int minCodeSize)
{
    // The first 2^minCodeSize codes stand for single pixel values, so every pixel must be below
    // clearCode, which is 16 here. The clear and end codes follow, and new strings get codes from
    // endCode + 1 on, which leaves 0 free to mean "none" in next.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    Bytes out;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    // Packs codes least significant bit first, as GIF requires, and emits each completed byte; at
    // most 7 bits stay in the buffer between calls.
    auto putCode = [&](int code, int size) {
        bitBuffer |= uint32_t(code) << bitCount;
        bitCount += size;
        while (bitCount >= 8) {
            out.push_back(uint8_t(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };

    // next[code * 256 + byte]: the code of the string "code followed by byte", 0 when none yet.
    std::vector<uint16_t> next(4096 * 256, 0);
    // Codes start one bit wider than the pixel values: 5 bits for minCodeSize 4, room for 0 .. 31.
    int codeSize = minCodeSize + 1;
    int lastCode = endCode;  // the highest code in use
    // The leading clear code tells the decoder to start from the initial table.
    putCode(clearCode, codeSize);
    // current holds the code of the longest run matched so far; -1 means no pixel has been read
    // yet.
    int current = -1;
    for (uint8_t pixel : pixels) {
        if (current < 0) {
            current = pixel;
        } else if (next[current * 256 + pixel]) {
            current = next[current * 256 + pixel];
        } else {
            // The run cannot be extended, so its code is emitted, the run plus this pixel gets the
            // next free code, and matching restarts from this pixel alone.
            putCode(current, codeSize);
            next[current * 256 + pixel] = uint16_t(++lastCode);
            // The width grows when the new code no longer fits: with minCodeSize 4, adding code 32
            // moves from 5 to 6 bits.
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            // 4095 is the largest 12-bit code GIF allows. There a clear code goes out at the
            // current width, and then the table, the width and the next code all start over.
            if (lastCode == 4095) {
                putCode(clearCode, codeSize);
                std::fill(next.begin(), next.end(), 0);
                codeSize = minCodeSize + 1;
                lastCode = endCode;
            }
            current = pixel;
        }
    }
    // Writes the pending run, then a clear code. After the clear the decoder is back at the
    // starting width, so the end code goes out at minCodeSize + 1 bits.
    putCode(current, codeSize);
    putCode(clearCode, codeSize);
    putCode(endCode, minCodeSize + 1);
    // Flushes the last partial byte with its unused high bits zero.
    if (bitCount > 0)
        out.push_back(uint8_t(bitBuffer & 0xFF));
    return out;
}

// Builds a looping GIF89a byte by byte: the header and the global 16-colour table, the loop
// extension, then for each frame a delay block, a full-size image descriptor and its LZW data.
// Every frame is sized as the first one, and each pixel must match a palette colour.
Bytes EncodeAnimatedGif(const std::vector<QImage>& frames, const QRgb (&palette)[16], int delayCs)
{
    const int w = frames.front().width(), h = frames.front().height();
    QHash<QRgb, uint8_t> index;
    // Keys carry alpha 0xFF and each lookup forces it too, so alpha never affects the match.
    for (int i = 0; i < 16; ++i)
        index.insert(palette[i] | 0xFF000000u, uint8_t(i));

    Bytes gif;
    PutText(gif, "GIF89a");
    Put16(gif, unsigned(w));
    Put16(gif, unsigned(h));
    gif.push_back(0xF3);  // global colour table of 16 entries, 8 bits per primary
    gif.push_back(0);     // background colour
    gif.push_back(0);     // square pixels
    // Each entry is three bytes, red, green and blue, in palette order, so palette index i is GIF
    // colour i.
    for (QRgb colour : palette) {
        gif.push_back(uint8_t(qRed(colour)));
        gif.push_back(uint8_t(qGreen(colour)));
        gif.push_back(uint8_t(qBlue(colour)));
    }
    // Loop for ever.
    gif.insert(gif.end(), {0x21, 0xFF, 0x0B});
    PutText(gif, "NETSCAPE2.0");
    gif.insert(gif.end(), {0x03, 0x01, 0x00, 0x00, 0x00});

    for (const QImage& frame : frames) {
        gif.insert(gif.end(), {0x21, 0xF9, 0x04, 0x04});  // graphic control: keep the frame
        // The delay is in hundredths of a second: main passes 12, so each frame shows for 0.12 s.
        Put16(gif, unsigned(delayCs));
        gif.insert(gif.end(), {0x00, 0x00});
        gif.push_back(0x2C);  // image descriptor: the whole screen, no local colour table
        Put16(gif, 0);
        Put16(gif, 0);
        Put16(gif, unsigned(w));
        Put16(gif, unsigned(h));
        // A zero packed byte means no local table and no interlacing, so rows go top to bottom, as
        // the loop below writes them.
        gif.push_back(0);

        std::vector<uint8_t> pixels;
        pixels.reserve(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto found = index.constFind(frame.pixel(x, y) | 0xFF000000u);
                if (found == index.constEnd())
                    throw std::runtime_error("torch frame uses a colour outside its palette");
                pixels.push_back(*found);
            }
        // 4 bits cover the 16 palette indices; the decoder reads this byte to set up its table.
        const int minCodeSize = 4;
        gif.push_back(uint8_t(minCodeSize));
        const Bytes data = LzwCompress(pixels, minCodeSize);
        // The data goes out in sub-blocks of at most 255 bytes, each after its length byte, and
        // the zero byte after the loop ends the frame. For example, 600 bytes give blocks of 255,
        // 255 and 90.
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t chunk = std::min<size_t>(255, data.size() - at);
            gif.push_back(uint8_t(chunk));
            gif.insert(gif.end(), data.begin() + long(at), data.begin() + long(at + chunk));
        }
        gif.push_back(0);
    }
    // The GIF trailer.
    gif.push_back(0x3B);
    return gif;
}

// Reads the written GIF back and checks every frame pixel by pixel.
void CheckGif(const QString& path, const std::vector<QImage>& frames)
{
    // read() returns frames in file order. Each is compared with the drawn frame in RGB32, and a
    // null or differing frame throws with its number. Only as many frames as were drawn are read.
    QImageReader reader(path, "gif");
    for (size_t i = 0; i < frames.size(); ++i) {
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        if (read.isNull() || read != frames[i].convertToFormat(QImage::Format_RGB32))
            throw std::runtime_error("the written GIF does not read back as drawn (frame " +
                                     std::to_string(i) + ")");
    }
}

// ---------------------------------------------------------------- item icons (BMP)

QImage NewIcon()
{
    // A white RGB32 ground; the icons are drawn antialiased, so edge pixels blend into the white.
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::white);
    return icon;
}

QImage DrawKeyIcon()
{
    QImage icon = NewIcon();
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xc8, 0x96, 0x1e), edge(0x6e, 0x4e, 0x0a);
    p.setPen(QPen(edge, 1));
    p.setBrush(gold);
    p.drawEllipse(QPointF(9, 16), 7, 7);            // the bow
    p.drawRect(QRectF(15, 14, 15, 4));              // the shank
    p.drawRect(QRectF(22, 18, 3, 6));               // the bit
    p.drawRect(QRectF(27, 18, 3, 8));
    // The hole is painted white over the bow after it, with the same outline pen: radius 3 inside
    // radius 7.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(9, 16), 3, 3);
    return icon;
}

QImage DrawTorchIcon()
{
    QImage icon = NewIcon();
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x0e), 1));
    p.setBrush(QColor(0x7a, 0x4a, 0x22));
    // The handle tapers from 6 wide at y 13 to 2 wide at the bottom edge.
    p.drawPolygon(QPolygonF({QPointF(13, 13), QPointF(19, 13), QPointF(17, 31), QPointF(15, 31)}));
    p.setPen(Qt::NoPen);
    const QColor flame[3] = {QColor(0xd0, 0x30, 0x18), QColor(0xf4, 0x8a, 0x20), QColor(0xff, 0xe0, 0x60)};
    // Three flame layers at scales 1, 0.72 and 0.44, each drawn over the last. The outer tongue
    // spans x 10 to 22 at y 14, with its tip at (17, 1).
    for (int layer = 0; layer < 3; ++layer) {
        const double s = 1.0 - 0.28 * layer;
        QPainterPath tongue;
        tongue.moveTo(16 - 6 * s, 14);
        tongue.cubicTo(16 - 7 * s, 14 - 8 * s, 15, 14 - 10 * s, 16 + s, 14 - 13 * s);
        tongue.cubicTo(17, 14 - 10 * s, 16 + 7 * s, 14 - 8 * s, 16 + 6 * s, 14);
        tongue.closeSubpath();
        p.setBrush(flame[layer]);
        p.drawPath(tongue);
    }
    return icon;
}

// ---------------------------------------------------------------- the chime (WAV)

Bytes MakeChime()
{
    // 22050 samples a second for 1.6 s gives 35280 mono samples.
    const int rate = 22050;
    const double seconds = 1.6;
    const int count = int(rate * seconds);
    std::vector<double> mix(size_t(count), 0.0);
    // Two strikes of a small bell: partials at bell-like ratios, the higher ones dying sooner.
    auto strike = [&](double start, double pitch, double loudness) {
        // The partials above the fundamental, at ratios 2, 2.76 and 5.40, carry less weight and
        // decay faster, so the tone thins as it fades.
        const double ratios[4] = {1.0, 2.0, 2.76, 5.40};
        const double weights[4] = {1.0, 0.5, 0.35, 0.15};
        const double decays[4] = {3.0, 4.5, 6.0, 9.0};
        // Each strike adds into mix from its start sample to the end: the first from sample 0, the
        // second from 0.4 x 22050 = 8820, so the two overlap.
        for (int i = int(start * rate); i < count; ++i) {
            const double t = double(i) / rate - start;
            double value = 0;
            for (int k = 0; k < 4; ++k)
                value += weights[k] * std::exp(-decays[k] * t) *
                         std::sin(2 * M_PI * pitch * ratios[k] * t);
            // A 4 ms linear rise, about 88 samples, so the onset does not click.
            const double attack = std::min(1.0, t / 0.004);
            mix[size_t(i)] += loudness * attack * value;
        }
    };
    strike(0.0, 1318.5, 0.45);  // E6
    strike(0.4, 1046.5, 0.45);  // C6

    Bytes samples;
    for (int i = 0; i < count; ++i) {
        // The last 0.05 s, about 1102 samples, fades linearly toward zero, so the file ends near
        // silence rather than mid-wave.
        const double fadeOut = std::min(1.0, double(count - i) / (0.05 * rate));
        // Clamped after the fade so the summed strikes never pass full scale; the factor 30000
        // keeps the largest sample below 32767.
        const double value = std::clamp(mix[size_t(i)] * fadeOut, -1.0, 1.0);
        // The cast through int16_t to uint16_t keeps the two's-complement bits, which Put16 writes
        // little-endian as 16-bit signed PCM.
        Put16(samples, uint16_t(int16_t(std::lround(value * 30000))));
    }
    Bytes wav;
    PutText(wav, "RIFF");
    // The RIFF size counts everything after its own field: 36 header bytes plus 70560 data bytes
    // gives 70596.
    Put32(wav, uint32_t(36 + samples.size()));
    PutText(wav, "WAVE");
    PutText(wav, "fmt ");
    Put32(wav, 16);
    Put16(wav, 1);             // PCM
    Put16(wav, 1);             // mono
    Put32(wav, rate);
    Put32(wav, rate * 2);      // bytes per second
    Put16(wav, 2);             // bytes per sample frame
    Put16(wav, 16);            // bits per sample
    PutText(wav, "data");
    Put32(wav, uint32_t(samples.size()));
    wav.insert(wav.end(), samples.begin(), samples.end());
    return wav;
}

// ---------------------------------------------------------------- the melody (MIDI)

Bytes MakeMelody()
{
    // 96 ticks to a quarter note; the same value is the division written in the header below.
    const int quarter = 96;
    struct Event {
        int tick;
        int order;  // note-offs before note-ons at the same tick
        Bytes bytes;
    };
    std::vector<Event> events;
    // Each note ends 4 ticks before its full length, which leaves a small gap before the next
    // note.
    auto note = [&](int channel, int start, int length, int key, int velocity) {
        events.push_back({start, 1, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)}});
        events.push_back({start + length - 4, 0, {uint8_t(0x80 | channel), uint8_t(key), 0}});
    };

    // A tune in A minor: (key, length in quarters).
    const int tune[][2] = {
        {69, 1}, {72, 1}, {76, 1}, {74, 1}, {72, 1}, {71, 1}, {69, 2},
        {67, 1}, {69, 1}, {71, 1}, {72, 1}, {71, 1}, {67, 1}, {64, 2},
        {69, 1}, {72, 1}, {76, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2},
        {72, 1}, {71, 1}, {69, 1}, {68, 1}, {69, 4},
    };
    int tick = 0;
    // The tune's lengths add up to 32 quarters, eight bars of four, ending at tick 3072 together
    // with the eight bass notes.
    for (const auto& [key, quarters] : tune) {
        note(0, tick, quarters * quarter, key, 84);
        tick += quarters * quarter;
    }
    const int bass[] = {45, 45, 43, 40, 45, 38, 40, 45};  // one whole note a bar
    // Each bass note starts at bar x 384 ticks and holds the whole bar on channel 1, at a lower
    // velocity than the tune.
    for (int bar = 0; bar < 8; ++bar)
        note(1, bar * 4 * quarter, 4 * quarter, bass[bar], 60);
    // Both channels' events merge in time order. At equal ticks note-offs (order 0) come first,
    // and stable_sort keeps insertion order among events whose keys are equal.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    Bytes track;
    // Writes a MIDI variable-length number: 7 bits a byte, most significant group first, with the
    // high bit set on every byte but the last. buffer gathers the groups in reverse: 200 gives
    // 0x81 0x48, while 0 and 96 each fit one byte.
    auto delta = [&track](int ticks) {
        uint32_t buffer = uint32_t(ticks) & 0x7F;
        while ((ticks >>= 7) > 0)
            buffer = (buffer << 8) | 0x80 | (uint32_t(ticks) & 0x7F);
        for (;;) {
            track.push_back(uint8_t(buffer & 0xFF));
            if (!(buffer & 0x80))
                break;
            buffer >>= 8;
        }
    };
    delta(0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0});  // 600000 us a quarter
    delta(0);
    track.insert(track.end(), {0xC0, 46});                            // harp
    delta(0);
    track.insert(track.end(), {0xC1, 48});                            // strings
    int last = 0;
    // Deltas are the tick differences between consecutive sorted events, so none is negative.
    for (const Event& event : events) {
        delta(event.tick - last);
        last = event.tick;
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
    }
    // The end of track comes one quarter after the last note-offs at tick 3068.
    delta(quarter);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});                    // end of track

    Bytes midi;
    PutText(midi, "MThd");
    Put32BE(midi, 6);
    midi.insert(midi.end(), {0x00, 0x00, 0x00, 0x01});  // format 0, one track
    // The division, ticks per quarter note, big-endian: 96 gives 00 60.
    midi.push_back(uint8_t(quarter >> 8));
    midi.push_back(uint8_t(quarter & 0xFF));
    PutText(midi, "MTrk");
    // The track length counts only the bytes after this field.
    Put32BE(midi, uint32_t(track.size()));
    midi.insert(midi.end(), track.begin(), track.end());
    return midi;
}

}  // namespace

int main(int argc, char** argv)
{
    // When QT_QPA_PLATFORM is unset or empty, the offscreen platform is chosen so the tool runs
    // without a display; a value the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created before argc is checked, because QGuiApplication removes the Qt
    // options it knows and leaves argc counting the rest.
    QGuiApplication app(argc, argv);
    // The exit code is 2 for wrong usage, 1 for any failure below and 0 when every file was
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: generuj_media <folder>\n");
        return 2;
    }
    try {
        const QDir root(QString::fromLocal8Bit(argv[1]));
        // mkpath also succeeds when the folder already exists, so runs can repeat over the same
        // tree.
        if (!root.mkpath(QStringLiteral("Rys")) || !root.mkpath(QStringLiteral("Snd")))
            throw std::runtime_error("cannot create the media folders");

        // The picture goes out as JPEG at quality 85.
        SaveImage(DrawCastle(), root.filePath(QStringLiteral("Rys/zamek.jpg")), "jpeg", 85);

        std::vector<QImage> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back(DrawTorchFrame(i));
        const QString gif = root.filePath(QStringLiteral("Rys/pochodnia.gif"));
        // The frames are encoded here rather than by the image writer, 12 hundredths each, then
        // read back, so an encoding that does not read back fails the run after the file is
        // written.
        WriteFile(gif, EncodeAnimatedGif(frames, TorchPalette, 12));
        CheckGif(gif, frames);

        // Both icons are converted to 24-bit RGB888 before the BMP writer gets them.
        SaveImage(DrawKeyIcon().convertToFormat(QImage::Format_RGB888),
                  root.filePath(QStringLiteral("Rys/klucz.bmp")), "bmp");
        SaveImage(DrawTorchIcon().convertToFormat(QImage::Format_RGB888),
                  root.filePath(QStringLiteral("Rys/lampa.bmp")), "bmp");

        WriteFile(root.filePath(QStringLiteral("Snd/dzwon.wav")), MakeChime());
        WriteFile(root.filePath(QStringLiteral("Snd/muzyka.mid")), MakeMelody());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "generuj_media: %s\n", error.what());
        return 1;
    }
    return 0;
}
