// Still pictures: the kind comes from the file's extension; each kind has its own decoder.
#include "platform/Picture.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include "support/Aplikacja.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

const auto* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new AplikacjaTestow<QGuiApplication>("gt_picture"));

QString Data(const QString& name)
{
    return QStringLiteral(FABULANT_TEST_DATA "/") + name;
}

QByteArray ReadData(const QString& name)
{
    QFile file(Data(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A copy of a fixture under another name, in a folder that lives as long as the test.
QString CopyAs(const QTemporaryDir& dir, const QString& fixture, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(Data(fixture), path)) << name.toStdString();
    return path;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

std::string MessageOf(const QString& path)
{
    try {
        LoadPicture(path);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << std::hex << (actual & 0xffffff) << " is not near " << (expected & 0xffffff);
}

constexpr QRgb red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff, white = 0xffffffff;

} // namespace

// One fixture of each kind, named as the games name them, in any letter case.
TEST(LoadPicture, EachKindDecodesByItsExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* fixture;
        const char* name;
        QSize size;
        QPoint at;
        QRgb colour;
    };
    const Case cases[] = {
        {"stripes.bmp", "stripes.bmp", {5, 3}, {0, 0}, red},
        {"stripes.bmp", "STRIPES.BMP", {5, 3}, {4, 1}, blue},
        {"stripes.bmp", "stripes.Bmp", {5, 3}, {1, 2}, green},
        {"halves.ico", "halves.ico", {16, 16}, {3, 2}, 0xffffff00},
        {"halves.ico", "halves.ICO", {16, 16}, {3, 12}, 0xff00ffff},
        {"quads.jpg", "quads.jpg", {16, 16}, {3, 3}, red},
        {"quads.jpg", "quads.JPG", {16, 16}, {12, 3}, green},
        {"quads.jpg", "quads.jpeg", {16, 16}, {3, 12}, blue},
        {"quads_progressive.jpeg", "quads.JPEG", {16, 16}, {12, 12}, white},
        {"quads_progressive.jpeg", "progressive.jpg", {16, 16}, {3, 3}, red},
        {"gray.jpg", "gray.jpg", {16, 16}, {2, 8}, qRgb(30, 30, 30)},
        {"gray.jpg", "gray.jpg", {16, 16}, {13, 8}, qRgb(220, 220, 220)},
        {"quads_cmyk.jpg", "cmyk.jpg", {16, 16}, {3, 3}, red},
        {"quads_cmyk.jpg", "cmyk.jpg", {16, 16}, {3, 12}, blue},
        {"quads_cmyk.jpg", "cmyk.jpg", {16, 16}, {12, 12}, white},
        // The still loader shows the first frame of an animation; only ".gif" written exactly so
        // animates, which the window does itself.
        {"twoframes.gif", "anim.gif", {4, 4}, {1, 1}, red},
        {"twoframes.gif", "anim.GIF", {4, 4}, {2, 2}, red},
        {"sample.wmf", "sample.WMF", {299, 179}, {60, 40}, red},
        {"sample.emf", "sample.Emf", {299, 179}, {60, 40}, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = LoadPicture(CopyAs(dir, QString::fromLatin1(c.fixture), QString::fromLatin1(c.name)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_TRUE(Near(image.pixel(c.at), c.colour, 16)) << "at " << c.at.x() << "," << c.at.y();
    }
}

TEST(LoadPicture, GifFixtureReallyAnimates)
{
    // Guards the fixture above: the first frame differs from the second.
    QImageReader reader(Data("twoframes.gif"));
    EXPECT_EQ(reader.imageCount(), 2);
    QImage first = reader.read();
    QImage second = reader.read();
    EXPECT_TRUE(Near(first.pixel(0, 0), red, 0));
    EXPECT_TRUE(Near(second.pixel(0, 0), blue, 0));
}

TEST(LoadPicture, UnknownExtensionsAreRefusedBeforeTheFileIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("folder.jpg");
    const QString png = CopyAs(dir, "sample.png", "picture.png");
    struct Case {
        QString path;
        std::string message;
    };
    const Case cases[] = {
        {png, "Unknown picture file extension (.png)"},
        {dir.filePath("missing.png"), "Unknown picture file extension (.png)"},
        {dir.filePath("picture.PNG"), "Unknown picture file extension (.PNG)"},
        {dir.filePath("picture.jpg.txt"), "Unknown picture file extension (.txt)"},
        {dir.filePath("noextension"), "Unknown picture file extension (.)"},
        // The dot of a folder name is no extension of the file.
        {dir.filePath("folder.jpg/picture"), "Unknown picture file extension (.)"},
        {QStringLiteral("Rys\\folder.gif\\picture"), "Unknown picture file extension (.)"},
        {dir.filePath("picture."), "Unknown picture file extension (.)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.path), c.message) << c.path.toStdString();
}

TEST(LoadPicture, UnreadableAndDamagedFilesRaise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("missing.jpg");
    EXPECT_EQ(MessageOf(missing), "Cannot open file " + missing.toStdString());
    const QString folder = dir.filePath("folder.bmp");
    QDir(dir.path()).mkdir("folder.bmp");
    EXPECT_EQ(MessageOf(folder), "Cannot open file " + folder.toStdString());

    // The extension decides the decoder: a JPEG named .bmp is no bitmap.
    const QByteArray jpeg = ReadData("quads.jpg");
    const QByteArray text = "This is no picture at all, just some text.\n";
    struct Case {
        QString name;
        QByteArray bytes;
        std::string kind;
    };
    const Case cases[] = {
        {"text.jpg", text, "JPEG"},
        {"empty.jpeg", QByteArray(), "JPEG"},
        {"header_only.jpg", jpeg.left(20), "JPEG"},
        {"jpeg.bmp", jpeg, "bitmap"},
        {"text.ico", text, "icon"},
        {"text.gif", text, "GIF"},
        {"text.wmf", text, "Windows metafile"},
        {"emf.wmf", ReadData("sample.emf"), "Windows metafile"},
        {"text.emf", text, "enhanced metafile"},
        {"wmf.emf", ReadData("sample.wmf"), "enhanced metafile"},
    };
    for (const Case& c : cases) {
        const QString path = WriteFile(dir, c.name, c.bytes);
        EXPECT_EQ(MessageOf(path), "The file " + path.toStdString() + " is not a valid " + c.kind + " picture");
    }
}

TEST(DecodeJpeg, NoJpegGivesANullImage)
{
    const QByteArray jpeg = ReadData("quads.jpg");
    for (const QByteArray& bytes : {QByteArray(), QByteArray("GIF89a"), jpeg.left(2), ReadData("stripes.bmp")})
        EXPECT_TRUE(DecodeJpeg(bytes).isNull());
    EXPECT_FALSE(DecodeJpeg(jpeg).isNull());
}

TEST(DecodeJpeg, TruncatedDataStillDecodesWhatIsThere)
{
    // libjpeg warns about the missing end and fills the rest; the picture still shows.
    const QByteArray jpeg = ReadData("quads.jpg");
    const qsizetype scan = jpeg.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(scan, 0);
    const QImage image = DecodeJpeg(jpeg.left(scan + 14 + 12));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_TRUE(Near(image.pixel(3, 3), red, 16));
}

// A damaged header may name any size up to 65500 x 65500: a size whose pixels would pass the
// memory limit of Qt's own image readers is refused before anything is allocated for it.
TEST(DecodeJpeg, HugeSizesAreRefused)
{
    const QByteArray jpeg = ReadData("quads.jpg");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    const qsizetype scan = jpeg.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(frame, 0);
    ASSERT_GT(scan, frame);
    struct Case {
        int width, height;
        bool decodes;
    };
    const Case cases[] = {{2000, 1500, true}, {9000, 9000, false}, {65500, 65500, false},
                          {65500, 2, true}, {2, 65500, true}};
    // Qt's default limit (128 MB in Qt 6.4) lies between the sizes of the table.
    ASSERT_GT(QImageReader::allocationLimit(), 12);
    ASSERT_LT(QImageReader::allocationLimit(), 300);
    for (const Case& c : cases) {
        // The scan is cut short: libjpeg fills what is missing, so only the size matters.
        QByteArray bytes = jpeg.left(scan + 14 + 12);
        bytes[frame + 5] = char(c.height >> 8);
        bytes[frame + 6] = char(c.height & 0xff);
        bytes[frame + 7] = char(c.width >> 8);
        bytes[frame + 8] = char(c.width & 0xff);
        const QImage image = DecodeJpeg(bytes);
        EXPECT_EQ(image.isNull(), !c.decodes) << c.width << " x " << c.height;
        if (c.decodes) {
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
        }
    }
}

// Both metafile libraries, linked into the one helper program (they export a function of the same
// name), each rendering the same drawing; the colours are compared with a reference rendering. The
// metafiles' frame is the drawing's area from (10,10) to (310,190) of the reference.
TEST(Metafiles, WmfAndEmfRenderLikeTheReference)
{
    const QImage reference(Data("sample.png"));
    ASSERT_FALSE(reference.isNull());
    const QPoint frame(10, 10);
    const QPoint points[] = {
        {70, 50},   // red rectangle
        {25, 25},   // red rectangle near its corner
        {220, 55},  // green ellipse
        {160, 55},  // green ellipse near its left end
        {90, 170},  // blue triangle
        {150, 100}, // white between the shapes
        {280, 175}, // magenta line
        {300, 30},  // white right of the ellipse
        // At the frame's edges: drawn to the edge, neither shrunk nor shifted.
        {10, 50},   // the rectangle's black left border, the frame's first column
        {90, 188},  // the triangle's base, the frame's last row
        {305, 185}, // the line's end near the bottom right corner
    };
    for (const char* name : {"sample.wmf", "sample.emf", "sample.wmf"}) {
        SCOPED_TRACE(name);
        const QImage image = LoadPicture(Data(QString::fromLatin1(name)));
        ASSERT_EQ(image.size(), QSize(299, 179));
        for (const QPoint& p : points)
            EXPECT_TRUE(Near(image.pixel(p - frame), reference.pixel(p), 40)) << "at " << p.x() << "," << p.y();
        // Something dark is drawn where the word "Hello" stands.
        int dark = 0;
        for (int y = 133; y < 162; ++y)
            for (int x = 165; x < 240; ++x)
                dark += qGray(image.pixel(QPoint(x, y) - frame)) < 80;
        EXPECT_GT(dark, 40);
    }
}

TEST(Metafiles, EmbeddedBitmapsAreDrawn)
{
    for (const char* name : {"sample_bitmap.wmf", "sample_bitmap.emf"}) {
        SCOPED_TRACE(name);
        const QImage image = LoadPicture(Data(QString::fromLatin1(name)));
        ASSERT_EQ(image.size(), QSize(187, 107));
        EXPECT_TRUE(Near(image.pixel(5, 5), qRgb(0xe0, 0xe0, 0xff), 8));
        // The bitmap: a gradient from yellow at its top to purple at its bottom.
        const QRgb top = image.pixel(60, 20), bottom = image.pixel(60, 75);
        EXPECT_GT(qRed(top), 200);
        EXPECT_GT(qGreen(top), 200);
        EXPECT_LT(qBlue(top), 60);
        EXPECT_GT(qBlue(bottom), qGreen(bottom) + 20);
        EXPECT_GT(qRed(bottom), qGreen(bottom) + 60);
        // The orange circle over it.
        EXPECT_GT(qRed(image.pixel(150, 50)), 200);
        EXPECT_LT(qBlue(image.pixel(150, 50)), 60);
    }
}

// A metafile's header names its size: one that would take more memory than the limit of Qt's own
// image readers is refused instead of drawn (here 18128 x 10870 pixels, about 790 MB).
TEST(Metafiles, HugeSizesAreRefused)
{
    QByteArray wmf = ReadData("sample.wmf");
    // The placeable header's units an inch: fewer stretch the frame; the checksum follows.
    wmf[14] = char(42);
    wmf[15] = char(0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(uchar(wmf[i]) | uchar(wmf[i + 1]) << 8);
    wmf[20] = char(checksum & 0xff);
    wmf[21] = char(checksum >> 8);
    EXPECT_TRUE(DecodeWmf(wmf).isNull());

    QByteArray emf = ReadData("sample.emf");
    // The header's bounds in device pixels and its frame in hundredths of a millimetre.
    auto scale = [&emf](int offset, int factor) {
        qint32 value = qint32(uchar(emf[offset]) | uchar(emf[offset + 1]) << 8 |
                              uchar(emf[offset + 2]) << 16 | uchar(emf[offset + 3]) << 24);
        value *= factor;
        for (int i = 0; i < 4; ++i)
            emf[offset + i] = char(value >> (8 * i));
    };
    for (int offset : {16, 20, 32, 36})
        scale(offset, 60);
    EXPECT_TRUE(DecodeEmf(emf).isNull());
}

TEST(Metafiles, DamagedDataGivesANullImage)
{
    const QByteArray wmf = ReadData("sample.wmf");
    const QByteArray emf = ReadData("sample.emf");
    EXPECT_TRUE(DecodeWmf(QByteArray()).isNull());
    EXPECT_TRUE(DecodeEmf(QByteArray()).isNull());
    EXPECT_TRUE(DecodeWmf(wmf.left(30)).isNull());
    EXPECT_TRUE(DecodeEmf(emf.left(30)).isNull());
    EXPECT_TRUE(DecodeEmf(QByteArray(200, 'x')).isNull());
}
