// Damaged and hostile pictures: each is refused as not valid, or shown in a safe form, and never
// crashes, stalls or exhausts the program that loads it.
#include "platform/Picture.h"
#include "platform/PictureAnimation.h"
#include "platform/PictureMetafile.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include "support/Aplikacja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <functional>

namespace {

const auto* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new AplikacjaTestow<QGuiApplication>("gt_picture_damaged"));

QString Data(const char* name)
{
    return QStringLiteral(FABULANT_TEST_DATA "/pictures/") + QString::fromLatin1(name);
}

QByteArray ReadData(const char* name)
{
    QFile file(Data(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

std::string MessageOf(const std::function<void()>& load)
{
    try {
        load();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

std::string NotValid(const QString& path, const char* kind)
{
    return "The file " + path.toStdString() + " is not a valid " + kind + " picture";
}

} // namespace

// A GIF whose canvas or frame passes 16 megapixels is refused by both loaders, like one whose
// first frame does not decode (the signature alone, the signature and rubbish, a GIF cut after
// its screen descriptor).
TEST(DamagedGif, IsRefusedByTheStillAndTheAnimatedLoader)
{
    for (const char* name : {"huge_canvas.gif", "frame_past_canvas.gif", "signature_only.gif",
                             "signature_and_rubbish.gif", "cut_after_screen.gif"}) {
        SCOPED_TRACE(name);
        const QString path = Data(name);
        EXPECT_EQ(MessageOf([&] { LoadAnimation(path); }), NotValid(path, "GIF"));
        EXPECT_EQ(MessageOf([&] { LoadPicture(path); }), NotValid(path, "GIF"));
    }
    const QString missing = Data("missing.gif");
    EXPECT_EQ(MessageOf([&] { LoadAnimation(missing); }), "Cannot open file " + missing.toStdString());
}

TEST(DamagedGif, SizeLimitIsSixteenMegapixels)
{
    // Canvas sizes around the limit, in a GIF cut after its screen descriptor.
    struct Case {
        int width, height;
        bool allowed;
    };
    const Case cases[] = {{4096, 4096, true}, {4097, 4096, false}, {65535, 256, true},
                          {65535, 257, false}, {0, 65535, true}, {1028, 14648, true}};
    for (const Case& c : cases) {
        QByteArray gif("GIF89a\0\0\0\0\0\0\0", 13);
        gif[6] = char(c.width & 0xff);
        gif[7] = char(c.width >> 8);
        gif[8] = char(c.height & 0xff);
        gif[9] = char(c.height >> 8);
        EXPECT_EQ(GifSizeAllowed(gif), c.allowed) << c.width << " x " << c.height;
    }
    EXPECT_FALSE(GifSizeAllowed(QByteArray("\x89PNG\r\n\x1a\n")));
}

// Frames without a delay, or with one under 20 ms, are shown 100 ms each.
TEST(DamagedGif, ShortDelaysBecomeATenthOfASecond)
{
    EXPECT_EQ(GifFrameDelays(ReadData("no_delays_tall_canvas.gif")), (std::vector<int>{100, 100}));
    EXPECT_EQ(GifFrameDelays(ReadData("zero_delays.gif")), (std::vector<int>{100, 100}));
    // Delays of 20 ms and more stay.
    const QByteArray longer = ReadData("zero_delays.gif")
                                  .replace(QByteArray("\x21\xf9\x04\x00\x00\x00", 6), QByteArray("\x21\xf9\x04\x00\x02\x00", 6))
                                  .replace(QByteArray("\x21\xf9\x04\x00\x01\x00", 6), QByteArray("\x21\xf9\x04\x00\xe8\x03", 6));
    EXPECT_EQ(GifFrameDelays(longer), (std::vector<int>{20, 10000}));
    for (const QByteArray& other : {QByteArray(), QByteArray("GIF89a"), QByteArray("text, no picture")})
        EXPECT_TRUE(GifFrameDelays(other).empty());
}

// Two frames without delays on a tall canvas kept a processor busy: decoding a frame took longer
// than its delay, and the movie then drew the next one without a pause. Now a frame stays for its
// delay after it has been drawn, and the animation still goes round.
TEST(DamagedGif, ALargeCanvasAnimatesAtASteadyPace)
{
    const std::unique_ptr<QMovie> movie = LoadAnimation(Data("no_delays_tall_canvas.gif"));
    int frames = 0;
    QObject::connect(movie.get(), &QMovie::frameChanged, [&frames] { ++frames; });
    movie->start();
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(frames, 1);
    PrzetwarzajZdarzenia(60);
    EXPECT_EQ(frames, 1);
    QElapsedTimer clock;
    clock.start();
    while (frames < 3 && clock.elapsed() < 10000)
        PrzetwarzajZdarzenia(20);
    EXPECT_GE(frames, 3);
    EXPECT_EQ(movie->state(), QMovie::Running);
}

// Metafiles that kept libwmf busy for minutes (a 7 KB WMF stretching a bitmap over a large frame
// eighty times; a mutation of the sample found by fuzzing): the helper stops at its time limit
// and the picture is not valid, while the program goes on.
TEST(DamagedMetafile, AHelperPastItsLimitGivesNotValid)
{
    for (const char* name : {"stretch_stall.wmf", "mutated_stall.wmf"}) {
        SCOPED_TRACE(name);
        const QString path = Data(name);
        EXPECT_EQ(MessageOf([&] { LoadPicture(path); }), NotValid(path, "Windows metafile"));
    }
}

// An EMF whose EMF+ records claim more bytes than their comment holds made libemf2svg read past
// its buffer: in the helper that is a picture or a refusal, never harm to the loader.
TEST(DamagedMetafile, EmfPlusRecordsPastTheirCommentStayInTheHelper)
{
    const QString path = Data("emf_plus_overlong.emf");
    const std::string message = MessageOf([&] { LoadPicture(path); });
    EXPECT_TRUE(message == "(no exception)" || message == NotValid(path, "enhanced metafile")) << message;
}

// The helper's answer is taken only when it is exactly one picture of an allowed size.
TEST(DamagedMetafile, OnlyAWholeAnswerIsAPicture)
{
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(10, 20, 30));
    picture.setPixel(2, 1, qRgb(200, 100, 50));
    QByteArray whole = MetafileAnswerStart(3, 2);
    for (int y = 0; y < 2; ++y)
        whole.append(reinterpret_cast<const char*>(picture.constScanLine(y)), 12);
    const QImage back = ImageFromMetafileAnswer(whole, 1024);
    EXPECT_EQ(back, picture);

    QByteArray wrongMagic = whole;
    wrongMagic[0] = 'X';
    struct Case {
        const char* what;
        QByteArray answer;
        qint64 largest;
    };
    const Case cases[] = {
        {"nothing", QByteArray(), 1024},
        {"the start alone", MetafileAnswerStart(3, 2), 1024},
        {"a row short", whole.left(whole.size() - 12), 1024},
        {"a byte too many", whole + "x", 1024},
        {"another magic", wrongMagic, 1024},
        {"larger than allowed", whole, 23},
        {"no pixels", MetafileAnswerStart(0, 0), 1024},
        {"a size past 32 bits of bytes", MetafileAnswerStart(0xffffffff, 0xffffffff), 0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ImageFromMetafileAnswer(c.answer, c.largest).isNull()) << c.what;
}
