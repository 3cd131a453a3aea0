// Where media come from: every reader of a medium takes only a regular file (a link counts as
// what it leads to) of a size that suits its kind. A device such as /dev/zero, a named pipe
// without a writer, links to either and a folder are refused with the error a file that cannot be
// read gives, at once: nothing blocks in open() and nothing reads without end.
//
// Each case runs in a child process of its own with a deadline and a memory limit, so a reader
// that would block or run away fails its case instead of stalling or exhausting the machine.
#include "platform/ArchiwumZip.h"
#include "platform/MediaPlayer.h"
#include "platform/OdczytMedium.h"
#include "platform/Picture.h"
#include "platform/PictureAnimation.h"

#include "cipher/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "support/Aplikacja.h"
#include "support/WDziecku.h"

#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

const auto* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new AplikacjaTestow<QGuiApplication>("gt_media_zrodla"));

QString Data(const char* name)
{
    return QStringLiteral(FABULANT_TEST_DATA "/") + QString::fromLatin1(name);
}

// What a load says: its error's message, or "(read)" when it succeeds.
std::string MessageOf(const std::function<void()>& load)
{
    try {
        load();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(read)";
}

// A folder of hostile media: for each extension a named pipe without a writer, a link to
// /dev/zero, a link to the pipe and a folder, each named as a medium of that kind.
class Hostile {
public:
    Hostile()
    {
        EXPECT_TRUE(dir_.isValid());
    }
    // The hostile paths for files named name + "." + extension.
    std::vector<QString> Paths(const QString& extension)
    {
        const QString pipe = dir_.filePath("rura." + extension);
        const QString zero = dir_.filePath("zero." + extension);
        const QString pipeLink = dir_.filePath("do_rury." + extension);
        const QString folder = dir_.filePath("folder." + extension);
        if (!QFile::exists(pipe)) {
            EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            EXPECT_TRUE(QFile::link("/dev/zero", zero));
            EXPECT_TRUE(QFile::link(pipe, pipeLink));
            EXPECT_TRUE(QDir().mkpath(folder));
        }
        return {pipe, zero, pipeLink, folder};
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

std::string CannotOpen(const QString& path)
{
    return "Cannot open file " + path.toStdString();
}

}  // namespace

// The one reader all media go through: only a regular file within its cap, read whole.
TEST(MediaSource, OnlyARegularFileWithinItsCapIsRead)
{
    Hostile hostile;
    const QString file = hostile.Path("plik.bin");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1000, 'x'));
    }
    const QString link = hostile.Path("do_pliku.bin");
    ASSERT_TRUE(QFile::link(file, link));

    struct Case {
        QString path;
        qint64 largest;
        bool read;
    };
    std::vector<Case> cases = {
        {file, 1000, true},   {file, 999, false},        {link, 1000, true},
        {link, 999, false},   {hostile.Path("brak.bin"), 1000, false}, {QString(), 1000, false},
        {"/dev/zero", NajwiekszyObraz, false}, {"/dev/null", NajwiekszyObraz, false},
    };
    for (const QString& path : hostile.Paths("bin"))
        cases.push_back({path, NajwiekszyObraz, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " within " + std::to_string(c.largest));
        const std::string answer = InChild([&] {
            const std::optional<QByteArray> bytes = CzytajMedium(c.path, c.largest);
            const bool openable = MediumDoOdczytu(c.path, c.largest);
            if (bool(bytes) != openable)
                return std::string("(the two readers disagree)");
            return bytes ? "read " + std::to_string(bytes->size()) : std::string("refused");
        });
        EXPECT_EQ(answer, c.read ? "read 1000" : "refused");
    }
}

// Each reader of a medium in both programs, given every hostile path of its kind.
TEST(MediaSource, EveryReaderRefusesDevicesPipesAndFolders)
{
    Hostile hostile;
    struct Reader {
        const char* name;
        QString extension;
        std::function<void(const QString&)> load;
        std::function<std::string(const QString&)> error;
    };
    auto play = [](const QString& path) {
        TMediaPlayer player;
        player.FileName = path;
        player.Open();
    };
    const Reader readers[] = {
        {"still picture", "jpg", [](const QString& p) { LoadPicture(p); }, CannotOpen},
        {"still GIF", "gif", [](const QString& p) { LoadPicture(p); }, CannotOpen},
        {"animation", "gif", [](const QString& p) { LoadAnimation(p); }, CannotOpen},
        {"item icon", "ico", [](const QString& p) { LoadIcon(p); }, CannotOpen},
        {"wave sound", "wav", play, CannotOpen},
        {"MIDI music", "mid", play, CannotOpen},
        {"skin archive", "ski",
         [](const QString& p) { CzytajWpisZip(p, "skin.ski", "haslo"); },
         [](const QString& p) { return "Cannot open archive " + p.toStdString() + ": Can't open file"; }},
    };
    for (const Reader& reader : readers) {
        for (const QString& path : hostile.Paths(reader.extension)) {
            SCOPED_TRACE(std::string(reader.name) + ": " + path.toStdString());
            EXPECT_EQ(InChild([&] { return MessageOf([&] { reader.load(path); }); }), reader.error(path));
        }
    }
    // A stage's sound named as the device itself (Snd=/dev/zero), taken as a wave sound.
    EXPECT_EQ(InChild([&] { return MessageOf([&] { play("/dev/zero"); }); }), CannotOpen("/dev/zero"));
}

// A file larger than its kind allows is refused before it is read, like one that cannot be read;
// one within the cap is read as before.
TEST(MediaSource, EachKindHasItsCap)
{
    Hostile hostile;
    struct Case {
        const char* name;
        QString file;
        qint64 cap;
        std::function<void(const QString&)> load;
    };
    auto play = [](const QString& path) {
        TMediaPlayer player;
        player.FileName = path;
        player.Open();
    };
    const Case cases[] = {
        {"still picture", "duzy.bmp", NajwiekszyObraz, [](const QString& p) { LoadPicture(p); }},
        {"animation", "duza.gif", NajwiekszyObraz, [](const QString& p) { LoadAnimation(p); }},
        {"item icon", "duza.ico", NajwiekszaIkona, [](const QString& p) { LoadIcon(p); }},
        {"wave sound", "duzy.wav", NajwiekszyDzwiek, play},
        {"MIDI music", "duza.mid", NajwiekszaMuzyka, play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = hostile.Path(c.file);
        // A sparse file: its size costs no disk.
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_TRUE(out.resize(c.cap + 1));
        }
        EXPECT_EQ(InChild([&] { return MessageOf([&] { c.load(path); }); }), CannotOpen(path));
    }
    // At the cap the file is read, and its content decides.
    const QString icon = hostile.Path("na_granicy.ico");
    {
        QFile out(icon);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(NajwiekszaIkona));
    }
    EXPECT_EQ(MessageOf([&] { LoadIcon(icon); }),
              "The file " + icon.toStdString() + " is not a valid icon picture");
}

// What the readers took before still loads, through a link too.
TEST(MediaSource, RegularFilesAndLinksToThemStillLoad)
{
    Hostile hostile;
    const QString link = hostile.Path("obraz.jpg");
    ASSERT_TRUE(QFile::link(Data("gray.jpg"), link));
    EXPECT_EQ(MessageOf([&] { LoadPicture(link); }), "(read)");
    EXPECT_EQ(MessageOf([&] { LoadPicture(Data("stripes.bmp")); }), "(read)");
    EXPECT_EQ(MessageOf([&] { LoadAnimation(Data("twoframes.gif")); }), "(read)");
    EXPECT_EQ(MessageOf([&] { LoadIcon(Data("halves.ico")); }), "(read)");
}
