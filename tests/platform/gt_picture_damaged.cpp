// Damaged and hostile pictures: each is refused as not valid, or shown in a safe form, and never
// crashes, stalls or exhausts the program that loads it.
#include "platform/Picture.h"
#include "platform/PictureAnimation.h"
#include "platform/PictureMetafile.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include "support/Aplikacja.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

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
    for (const char* name : {"huge_canvas.gif", "frame_past_canvas.gif", "wide_canvas_tall_frame.gif",
                             "signature_only.gif", "signature_and_rubbish.gif", "cut_after_screen.gif"}) {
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
    // Canvas sizes around the limit, in a GIF cut after its screen descriptor or followed by one
    // frame. A canvas side of 0 is taken from the first frame's reach (offset plus size), as the
    // decoder that draws the frames takes it: 5600 x 0 with a frame 1 x 5600 is drawn on
    // 5600 x 5600, 31 megapixels.
    struct Frame {
        int left, top, width, height;
    };
    struct Case {
        int width, height;
        std::optional<Frame> frame;
        bool allowed;
    };
    const Case cases[] = {
        {4096, 4096, {}, true},
        {4097, 4096, {}, false},
        {65535, 256, {}, true},
        {65535, 257, {}, false},
        {0, 65535, {}, true},
        {1028, 14648, {}, true},
        {5600, 0, Frame{0, 0, 1, 5600}, false},
        {0, 5600, Frame{0, 0, 5600, 1}, false},
        {0, 0, Frame{4000, 4000, 1, 1}, true},
        {0, 0, Frame{4096, 4096, 1, 1}, false},
        {4096, 0, Frame{0, 4095, 1, 1}, true},
        {4096, 0, Frame{0, 4096, 1, 1}, false},
        {5600, 1, Frame{0, 0, 1, 5600}, true},  // a frame past the canvas is cut to it
        {1, 1, Frame{0, 0, 5000, 5000}, false},  // unless the frame alone is too large
        {5600, 10, Frame{0, 0, 5600, 10}, true},
    };
    auto put16 = [](QByteArray& b, int value) {
        b.append(char(value & 0xff));
        b.append(char(value >> 8));
    };
    for (const Case& c : cases) {
        QByteArray gif("GIF89a", 6);
        put16(gif, c.width);
        put16(gif, c.height);
        gif.append(QByteArray(3, '\0'));
        if (c.frame) {
            gif.append('\x2c');
            for (int value : {c.frame->left, c.frame->top, c.frame->width, c.frame->height})
                put16(gif, value);
            gif.append(QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7));
        }
        EXPECT_EQ(GifSizeAllowed(gif), c.allowed)
            << c.width << " x " << c.height << (c.frame ? " with a frame" : "");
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

// The pause after a frame is drawn: the frame's delay, or three times what drawing it took when
// that is longer, though never more than 30 s on the drawing's account.
TEST(DamagedGif, APauseIsTheDelayOrThriceTheDrawing)
{
    struct Case {
        int delay;
        qint64 drawing;
        int pause;
    };
    const Case cases[] = {
        {100, 0, 100},       {100, 33, 100},      {100, 34, 102},       {20, 10, 30},
        {100, 1000, 3000},   {100, 10000, 30000}, {100, 50000, 30000},  {40000, 20000, 40000},
        {100, -5, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GifPause(c.delay, c.drawing), c.pause) << c.delay << " ms, drawn in " << c.drawing;
}

// Two frames without delays on a tall canvas kept a processor busy: decoding a frame took longer
// than its delay, and the movie then drew the next one without a pause. Now a frame stays for its
// pause after it has been drawn, and the animation still goes round. The drawing time comes from a
// clock the test sets (each reading moves it on by that time) and the movie's timer is fired by
// hand, so the test does not depend on how fast the machine draws; the pace on the tall canvas
// itself is measured by bench/bench_media.
TEST(DamagedGif, AFrameStaysForItsPauseAndTheAnimationGoesRound)
{
    qint64 now = 0;
    qint64 drawing = 0;
    const std::unique_ptr<QMovie> movie =
        LoadAnimation(Data("zero_delays.gif"), [&] { return now += drawing; });
    auto* pace = movie->findChild<QTimer*>();
    ASSERT_NE(pace, nullptr);
    std::vector<int> frames;
    QObject::connect(movie.get(), &QMovie::frameChanged, [&frames](int frame) { frames.push_back(frame); });
    movie->start();
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(frames, std::vector<int>{0});
    // The first frame stays for its delay; nothing else moves the movie on.
    EXPECT_TRUE(pace->isActive());
    EXPECT_TRUE(pace->isSingleShot());
    EXPECT_EQ(pace->interval(), 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, std::vector<int>{0});

    struct Step {
        qint64 drawing;
        int frame;
        int pause;
    };
    const Step steps[] = {{1000, 1, 3000}, {50000, 0, 30000}, {10, 1, 100}, {40, 0, 120}};
    std::vector<int> expected{0};
    for (const Step& step : steps) {
        drawing = step.drawing;
        ASSERT_TRUE(QMetaObject::invokeMethod(pace, "timeout"));
        expected.push_back(step.frame);
        EXPECT_EQ(frames, expected) << "drawn in " << step.drawing;
        EXPECT_TRUE(pace->isActive());
        EXPECT_EQ(pace->interval(), step.pause) << "drawn in " << step.drawing;
    }
    EXPECT_EQ(movie->state(), QMovie::Running);

    // A stopped movie is not moved on.
    movie->stop();
    ASSERT_TRUE(QMetaObject::invokeMethod(pace, "timeout"));
    EXPECT_EQ(frames, expected);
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
