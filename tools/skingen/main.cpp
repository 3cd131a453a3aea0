// skingen <output folder>
//
// Draws the player's built-in skin and its fallback pictures and writes into the folder:
//   skin.ski                 the skin's settings (Windows-1250 INI text, CR LF lines)
//   Skora.ski                the skin archive: "skin.ski" deflated, not enciphered
//   fallback_button.bmp      the fallback picture of every image button (27 x 25, 24-bit)
//   fallback_notice.bmp      the fallback notice icon (17 x 17, 24-bit)
//   WbudowanaSkoraDane.cpp   the archive and the two fallback pictures as C++ byte arrays
//   preview.png              the skin's background with its buttons, cut to the mask (for a look)
//   buttons.png              every button picture, normal above hover, three times enlarged
// The output depends only on this program and the fonts of the machine it runs on.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zip.h>

namespace {

constexpr int SkinWidth = 685;
constexpr int SkinHeight = 381;

// Colours of the skin.
const QColor Panel(0xD4, 0xE1, 0xE7);        // the panels' colour, $00E7E1D4 in the settings
const QColor BodyTop(0x3B, 0x62, 0x80);
const QColor BodyBottom(0x1D, 0x33, 0x47);
const QColor Face(0x35, 0x5C, 0x7C);         // button faces
const QColor FaceHover(0x4A, 0x7E, 0xA8);
const QColor Glyph(0xF4, 0xF7, 0xFA);
const QColor GlyphHover(0xFF, 0xFF, 0xFF);

// The window's outline: a body with rounded corners and, on its right, a smaller rounded tab
// that holds the inventory. Every row of the union is one run.
const QRect BodyRect(0, 0, 592, SkinHeight);
constexpr int BodyRadius = 30;
const QRect TabRect(560, 62, SkinWidth - 560, 290);
constexpr int TabRadius = 20;

bool InRoundRect(const QRect& r, int radius, double px, double py)
{
    const double left = r.left(), top = r.top();
    const double right = r.left() + r.width(), bottom = r.top() + r.height();
    if (px < left || px >= right || py < top || py >= bottom)
        return false;
    const double cx = std::clamp(px, left + radius, right - radius);
    const double cy = std::clamp(py, top + radius, bottom - radius);
    const double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= double(radius) * radius;
}

bool InsideWindow(int x, int y)
{
    const double px = x + 0.5, py = y + 0.5;
    return InRoundRect(BodyRect, BodyRadius, px, py) || InRoundRect(TabRect, TabRadius, px, py);
}

QPainterPath Outline()
{
    QPainterPath body, tab;
    body.addRoundedRect(QRectF(BodyRect), BodyRadius, BodyRadius);
    tab.addRoundedRect(QRectF(TabRect), TabRadius, TabRadius);
    return body.united(tab);
}

void Put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& b, int v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, (v >> 16) & 0xFFFF);
}

QByteArray BmpHeader(int width, int height, int bits, int paletteEntries, int rowBytes)
{
    const int offset = 14 + 40 + paletteEntries * 4;
    const int imageSize = rowBytes * height;
    QByteArray b;
    b.append("BM");
    Put32(b, offset + imageSize);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);  // no compression
    Put32(b, imageSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, paletteEntries);
    Put32(b, 0);
    return b;
}

// The mask: a 1-bit bitmap, black outside the window (index 0) and white inside (index 1).
QByteArray MaskBmp()
{
    const int rowBytes = ((SkinWidth + 31) / 32) * 4;
    QByteArray b = BmpHeader(SkinWidth, SkinHeight, 1, 2, rowBytes);
    Put32(b, 0x00000000);  // black
    Put32(b, 0x00FFFFFF);  // white
    for (int y = SkinHeight - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < SkinWidth; ++x)
            if (InsideWindow(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

// A 24-bit Windows bitmap of an image.
QByteArray Bmp24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int rowBytes = ((image.width() * 3 + 3) / 4) * 4;
    QByteArray b = BmpHeader(image.width(), image.height(), 24, 0, rowBytes);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        b.append(row);
    }
    return b;
}

QByteArray Jpeg(const QImage& source, bool progressive)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QFont Font(int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A sunken well around a panel: dark above and left, light below and right, panel colour inside.
void Well(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(r).adjusted(-5, -5, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(outer.translated(1, 2), 7, 7);
    QLinearGradient rim(outer.topLeft(), outer.bottomRight());
    rim.setColorAt(0, QColor(0x16, 0x27, 0x36));
    rim.setColorAt(1, QColor(0x8F, 0xB0, 0xC8));
    p.setBrush(rim);
    p.drawRoundedRect(outer, 7, 7);
    p.setBrush(Panel);
    p.drawRoundedRect(QRectF(r).adjusted(-2, -2, 2, 2), 4, 4);
    p.fillRect(r, Panel);
}

void Caption(QPainter& p, const QRect& r, const QString& text, Qt::Alignment align)
{
    p.setFont(Font(11, true));
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(r.translated(1, 1), int(align | Qt::AlignVCenter), text);
    p.setPen(QColor(0xE3, 0xEC, 0xF2));
    p.drawText(r, int(align | Qt::AlignVCenter), text);
}

QImage Background()
{
    QImage image(SkinWidth, SkinHeight, QImage::Format_RGB32);
    image.fill(BodyBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const QPainterPath outline = Outline();
    QLinearGradient body(0, 0, 0, SkinHeight);
    body.setColorAt(0, BodyTop);
    body.setColorAt(1, BodyBottom);
    p.fillPath(outline, body);

    // A soft light from the upper left and a fine pattern of diagonal lines.
    QRadialGradient glow(QPointF(170, 40), 420);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(outline, glow);
    p.save();
    p.setClipPath(outline);
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int x = -SkinHeight; x < SkinWidth; x += 6)
        p.drawLine(x, SkinHeight, x + SkinHeight, 0);
    p.restore();

    // The rim of the window.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x0E, 0x1A, 0x25), 3));
    p.drawPath(outline);
    p.save();
    p.setClipPath(outline);
    p.setPen(QPen(QColor(0x9C, 0xBE, 0xD6, 150), 1.5));
    p.translate(0, 1.2);
    p.scale((SkinWidth - 5.0) / SkinWidth, (SkinHeight - 5.0) / SkinHeight);
    p.translate(1.6, 1.6);
    p.drawPath(outline);
    p.restore();

    // The drag strip with the product's name.
    const QRect strip(26, 8, 456, 25);
    QLinearGradient stripFill(0, strip.top(), 0, strip.bottom());
    stripFill.setColorAt(0, QColor(0x1A, 0x2F, 0x41));
    stripFill.setColorAt(1, QColor(0x27, 0x43, 0x5A));
    p.setPen(QPen(QColor(0x6E, 0x94, 0xB2, 140), 1));
    p.setBrush(stripFill);
    p.drawRoundedRect(QRectF(strip).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QFont title = Font(15, true);
    title.setItalic(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(title);
    p.setPen(QColor(0xF2, 0xD8, 0x8A));
    p.drawText(strip.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fabulant"));
    p.setPen(QColor(0x9F, 0xBD, 0xD3));
    p.setFont(Font(11, false));
    p.drawText(strip.adjusted(0, 0, -16, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("gra paragrafowa"));

    // The panels: stage text, choices, picture, inventory, and the notice line.
    Caption(p, QRect(40, 52, 209, 18), QStringLiteral("Opis"), Qt::AlignLeft);
    Caption(p, QRect(38, 196, 209, 18), QStringLiteral("Twój ruch"), Qt::AlignLeft);
    Caption(p, QRect(574, 66, 104, 16), QStringLiteral("Ekwipunek"), Qt::AlignHCenter);
    Well(p, QRect(40, 73, 209, 113));
    Well(p, QRect(38, 217, 209, 93));
    Well(p, QRect(293, 65, 241, 249));
    Well(p, QRect(580, 86, 92, 248));

    // The notice line: a light strip under the panels, so that its dark text reads well.
    Well(p, QRect(44, 338, 486, 23));
    p.end();
    return image;
}

// A round window button drawn over the background it stands on.
QImage RoundButton(const QImage& background, const QRect& r, const QColor& face, bool hover,
                   int glyph)
{
    QImage image = background.copy(r);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF disc = QRectF(0, 0, r.width(), r.height()).adjusted(1, 1, -1, -1);
    QRadialGradient fill(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.25),
                         disc.width() * 0.8);
    fill.setColorAt(0, hover ? face.lighter(150) : face.lighter(125));
    fill.setColorAt(1, hover ? face.lighter(105) : face.darker(115));
    p.setPen(QPen(QColor(0x0E, 0x1A, 0x25), 1));
    p.setBrush(fill);
    p.drawEllipse(disc);
    const QColor ink = hover ? GlyphHover : Glyph;
    const QPointF c = disc.center();
    const double s = std::min(disc.width(), disc.height());
    QPen pen(ink, std::max(1.6, s / 8.5), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    if (glyph == 'x') {
        const double d = s * 0.22;
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    } else if (glyph == '_') {
        const double d = s * 0.26;
        p.drawLine(c + QPointF(-d, s * 0.2), c + QPointF(d, s * 0.2));
    } else {
        const double d = s * 0.24;
        for (int i = -1; i <= 1; ++i)
            p.drawLine(c + QPointF(-d, i * s * 0.19), c + QPointF(d, i * s * 0.19));
    }
    p.end();
    return image;
}

// A button of the choice panel: a rounded face on the panel's colour with a digit, an arrow or a
// word.
QImage PanelButton(QSize size, bool hover, const QString& text, int arrow)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Panel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF face = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, size.height());
    const QColor base = hover ? FaceHover : Face;
    fill.setColorAt(0, base.lighter(135));
    fill.setColorAt(0.5, base);
    fill.setColorAt(1, base.darker(125));
    p.setPen(QPen(QColor(0x1A, 0x2F, 0x41), 1));
    p.setBrush(fill);
    const double radius = std::min(size.width(), size.height()) * 0.25;
    p.drawRoundedRect(face, radius, radius);
    if (hover) {
        p.setPen(QPen(QColor(0xFF, 0xE3, 0x8F), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    const QColor ink = hover ? GlyphHover : Glyph;
    if (arrow) {
        const double w = size.width(), h = size.height();
        QPolygonF tri;
        // Pointing up, then turned: 1 up, 2 down, 3 left, 4 right.
        tri << QPointF(0, -0.28) << QPointF(0.27, 0.18) << QPointF(-0.27, 0.18);
        const double angle = arrow == 1 ? 0 : arrow == 2 ? 180 : arrow == 3 ? -90 : 90;
        QTransform t;
        t.translate(w / 2, h / 2);
        t.rotate(angle);
        t.scale(w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(t.map(tri));
    } else {
        p.setFont(Font(size.height() <= 18 ? 12 : 13, true));
        p.setPen(QColor(0, 0, 0, 90));
        p.drawText(QRectF(face).translated(0.8, 0.8), Qt::AlignCenter, text);
        p.setPen(ink);
        p.drawText(face, Qt::AlignCenter, text);
    }
    p.end();
    return image;
}

// The skin's notice icon: a warning triangle over the notice line's groove.
QImage NoticeIcon(const QImage& background)
{
    QImage image = background.copy(QRect(48, 340, 21, 19));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF tri;
    tri << QPointF(10.5, 1) << QPointF(20, 17.5) << QPointF(1, 17.5);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient fill(0, 0, 0, 19);
    fill.setColorAt(0, QColor(0xFF, 0xE0, 0x6A));
    fill.setColorAt(1, QColor(0xF2, 0xB1, 0x1C));
    p.setBrush(fill);
    p.drawPolygon(tri);
    p.setPen(QPen(QColor(0x30, 0x20, 0x00), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 6.5), QPointF(10.5, 11.5));
    p.drawPoint(QPointF(10.5, 14.8));
    p.end();
    return image;
}

// The fallback face of every image button: a plain raised grey button.
QImage FallbackButton()
{
    QImage image(27, 25, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    const int r = 26, b = 24;
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(0, 0, r - 1, 0);
    p.drawLine(0, 0, 0, b - 1);
    p.setPen(QColor(0xDF, 0xDF, 0xDF));
    p.drawLine(1, 1, r - 2, 1);
    p.drawLine(1, 1, 1, b - 2);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, 1, r - 1, b - 1);
    p.setPen(QColor(0x00, 0x00, 0x00));
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    p.end();
    return image;
}

// The fallback notice icon: a yellow warning triangle with "!" on a red ground. Drawn without
// smoothing so that the ground stays one colour (the player leaves that colour out).
QImage FallbackNotice()
{
    QImage image(17, 17, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0x00));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygon tri;
    tri << QPoint(8, 1) << QPoint(15, 14) << QPoint(1, 14);
    p.setPen(QColor(0x00, 0x00, 0x00));
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawPolygon(tri);
    p.fillRect(QRect(8, 5, 1, 5), QColor(0x00, 0x00, 0x00));
    p.fillRect(QRect(8, 11, 1, 2), QColor(0x00, 0x00, 0x00));
    p.end();
    return image;
}

std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper().toStdString();
}

struct Button {
    const char* section;
    int top, left, width, height;
    int kind;  // 0 round window button, 1 panel button
    const char* text;
    int glyph;  // round: 'x', '_', '=' ; panel: arrow 1..4, or 0 for text
};

const Button Buttons[] = {
    {"PClose", 30, 550, 20, 20, 0, "", 'x'},
    {"PMini", 6, 499, 19, 18, 0, "", '_'},
    {"PMenu", 10, 517, 34, 34, 0, "", '='},
    {"P1", 1, 5, 18, 18, 1, "1", 0},
    {"P2", 23, 5, 18, 18, 1, "2", 0},
    {"P3", 45, 5, 18, 18, 1, "3", 0},
    {"P4", 67, 5, 18, 18, 1, "4", 0},
    {"PG", 7, 89, 28, 28, 1, "", 1},
    {"PD", 42, 89, 28, 28, 1, "", 2},
    {"PL", 42, 54, 28, 28, 1, "", 3},
    {"PP", 42, 124, 28, 28, 1, "", 4},
    {"PEnd", 34, 53, 100, 25, 1, "Koniec", 0},
    {"PItem", 34, 53, 100, 25, 1, "Dalej", 0},
};

struct Pictures {
    QImage background;
    std::vector<QImage> normal, hover;
    QImage notice;
};

Pictures Draw()
{
    Pictures pics;
    pics.background = Background();
    const QColor faces[] = {QColor(0xA8, 0x3C, 0x30), Face, Face};
    for (int i = 0; i < int(std::size(Buttons)); ++i) {
        const Button& b = Buttons[i];
        const QRect r(b.left, b.top, b.width, b.height);
        if (b.kind == 0) {
            pics.normal.push_back(RoundButton(pics.background, r, faces[i], false, b.glyph));
            pics.hover.push_back(RoundButton(pics.background, r, faces[i], true, b.glyph));
        } else {
            const QString text = QString::fromUtf8(b.text);
            pics.normal.push_back(PanelButton(r.size(), false, text, b.glyph));
            pics.hover.push_back(PanelButton(r.size(), true, text, b.glyph));
        }
    }
    pics.notice = NoticeIcon(pics.background);
    return pics;
}

std::string SkinText(const QByteArray& mask, const QByteArray& backgroundJpeg,
                     const std::vector<QByteArray>& normalJpeg,
                     const std::vector<QByteArray>& hoverJpeg, const QByteArray& noticeJpeg)
{
    std::string t;
    auto line = [&t](const std::string& s) { t += s + "\r\n"; };
    line("[Skin]");
    line("En=1");
    line("Maska=" + Hex(mask));
    line("Skin=" + Hex(backgroundJpeg));
    line("");
    line("[PC1]");
    for (const char* l : {"S=209", "W=93", "T=217", "L=38", "Border=0", "Color=$00E7E1D4"})
        line(l);
    line("");
    line("[OP1]");
    for (const char* l : {"S=209", "W=113", "T=73", "L=40", "Flat=1", "Color=$00E7E1D4",
                          "FColor=clBlack", "FName=Verdana", "FSize=8"})
        line(l);
    line("");
    line("[PRys]");
    for (const char* l : {"S=241", "W=249", "T=65", "L=293", "Border=0", "RColor=$00E7E1D4",
                          "Color=clSilver"})
        line(l);
    line("");
    for (int i = 0; i < int(std::size(Buttons)); ++i) {
        const Button& b = Buttons[i];
        line(std::string("[") + b.section + "]");
        line("T=" + std::to_string(b.top));
        line("L=" + std::to_string(b.left));
        // The first button section lists its hover picture first; order within a section is free.
        if (i == 0) {
            line("MP2=" + Hex(hoverJpeg[i]));
            line("MP1=" + Hex(normalJpeg[i]));
        } else {
            line("MP1=" + Hex(normalJpeg[i]));
            line("MP2=" + Hex(hoverJpeg[i]));
        }
        line("");
    }
    line("[PUwaga]");
    line("T=340");
    line("L=48");
    line("MP1=" + Hex(noticeJpeg));
    line("");
    line("[PMove]");
    for (const char* l : {"S=456", "W=25", "T=8", "L=26"})
        line(l);
    line("");
    const int labelTops[] = {3, 26, 48, 70};
    for (int i = 0; i < 4; ++i) {
        line("[L" + std::to_string(i + 1) + "]");
        line("T=" + std::to_string(labelTops[i]));
        for (const char* l : {"L=31", "FColor=clBlack", "FName=Verdana", "FSize=8"})
            line(l);
        line("");
    }
    line("[LM]");
    for (const char* l : {"T=342", "L=92", "FColor=clBlack", "FName=Verdana", "FSize=8"})
        line(l);
    line("");
    line("[LB]");
    for (const char* l : {"S=92", "W=248", "T=86", "L=580", "Flat=1", "Color=$00E7E1D4",
                          "FColor=clBlack", "FName=Verdana", "FSize=8"})
        line(l);
    line("");
    return t;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "skingen: %s\n", what.c_str());
    std::exit(1);
}

QByteArray Archive(const std::string& text, const QString& path)
{
    QFile::remove(path);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        Fail("cannot create " + path.toStdString());
    zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
    if (!source)
        Fail("zip_source_buffer");
    const zip_int64_t index = zip_file_add(zip, "skin.ski", source, ZIP_FL_ENC_CP437);
    if (index < 0)
        Fail(zip_strerror(zip));
    const auto i = zip_uint64_t(index);
    // A fixed time stamp keeps the archive the same from one build to the next.
    if (zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(zip, i, 1577836800, 0) != 0 ||
        zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_DOS, 0x20) != 0)
        Fail(zip_strerror(zip));
    if (zip_close(zip) != 0)
        Fail(zip_strerror(zip));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read " + path.toStdString());
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write " + path.toStdString());
}

QByteArray CArray(const char* name, const QByteArray& bytes)
{
    QByteArray out = "extern const unsigned char " + QByteArray(name) + "[];\n";
    out += "const unsigned char " + QByteArray(name) + "[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0)
            out += "\n";
        out += QByteArray::number(uchar(bytes[i])) + ",";
    }
    out += "\n};\n";
    out += "extern const unsigned long " + QByteArray(name) + "Rozmiar;\n";
    out += "const unsigned long " + QByteArray(name) + "Rozmiar = " +
           QByteArray::number(bytes.size()) + ";\n\n";
    return out;
}

QImage Preview(const Pictures& pics, const QByteArray& mask)
{
    QImage preview = pics.background.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&preview);
    for (int i = 0; i < 3; ++i)
        p.drawImage(Buttons[i].left, Buttons[i].top, pics.normal[i]);
    p.drawImage(48, 340, pics.notice);
    // The choice panel shows its arrows page here.
    for (int i = 7; i < 11; ++i)
        p.drawImage(38 + Buttons[i].left, 217 + Buttons[i].top, i == 7 ? pics.hover[i] : pics.normal[i]);
    p.end();
    const QImage m = QImage::fromData(mask, "BMP").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (m.pixel(x, y) == m.pixel(0, 0))
                preview.setPixel(x, y, 0);
    return preview;
}

// Every button picture, normal above hover, and the notice icons, enlarged for a close look.
QImage ButtonSheet(const Pictures& pics)
{
    constexpr int Zoom = 3;
    QImage sheet(Zoom * 720, Zoom * 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.scale(Zoom, Zoom);
    int x = 2;
    for (size_t i = 0; i < pics.normal.size(); ++i) {
        p.drawImage(x, 2, pics.normal[i]);
        p.drawImage(x, 40, pics.hover[i]);
        x += pics.normal[i].width() + 4;
    }
    p.drawImage(x, 2, pics.notice);
    p.drawImage(x, 40, FallbackNotice());
    p.drawImage(x + 24, 2, FallbackButton());
    p.end();
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out))
        Fail("cannot create " + out.toStdString());

    const Pictures pics = Draw();
    const QByteArray mask = MaskBmp();
    const QByteArray backgroundJpeg = Jpeg(pics.background, true);
    std::vector<QByteArray> normalJpeg, hoverJpeg;
    for (size_t i = 0; i < pics.normal.size(); ++i) {
        normalJpeg.push_back(Jpeg(pics.normal[i], false));
        hoverJpeg.push_back(Jpeg(pics.hover[i], false));
    }
    const std::string text =
        SkinText(mask, backgroundJpeg, normalJpeg, hoverJpeg, Jpeg(pics.notice, false));
    Write(out + "/skin.ski", QByteArray::fromStdString(text));
    const QByteArray archive = Archive(text, out + "/Skora.ski");

    const QByteArray button = Bmp24(FallbackButton());
    const QByteArray notice = Bmp24(FallbackNotice());
    Write(out + "/fallback_button.bmp", button);
    Write(out + "/fallback_notice.bmp", notice);
    Preview(pics, mask).save(out + "/preview.png");
    ButtonSheet(pics).save(out + "/buttons.png");

    QByteArray source = "// Made by tools/skingen; do not edit.\n\n";
    source += CArray("WbudowanaSkoraArchiwum", archive);
    source += CArray("WbudowanaSkoraPrzycisk", button);
    source += CArray("WbudowanaSkoraUwaga", notice);
    // Write only when something changed, so that an unchanged skin compiles nothing again.
    const QString sourcePath = out + "/WbudowanaSkoraDane.cpp";
    QFile old(sourcePath);
    if (!old.open(QIODevice::ReadOnly) || old.readAll() != source)
        Write(sourcePath, source);
    return 0;
}
