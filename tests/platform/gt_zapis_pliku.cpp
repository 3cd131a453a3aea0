// The atomic writer: the file gets exactly the bytes given, through a temporary file that never
// stays behind, whether the write succeeds, fails or the program is told to end meanwhile.
#include "platform/ZapisPliku.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList Names(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

mode_t Mode(const QString& path)
{
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Every byte value, CR LF and NUL among them, over a few blocks.
QByteArray Content()
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes.append(char(i * 7 % 256));
    bytes.append("\r\n[Projekt]\r\nNazwa=Gra\r\n");
    return bytes;
}

// The writer with and without a file that has no name.
class ZapisPliku : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZapisPlikuProby::BezNienazwanego = GetParam();
        ZapisPlikuProby::PrzedZamiana = nullptr;
    }
    void TearDown() override
    {
        ZapisPlikuProby::BezNienazwanego = false;
        ZapisPlikuProby::PrzedZamiana = nullptr;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

INSTANTIATE_TEST_SUITE_P(Both, ZapisPliku, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NamedTemporary" : "Unnamed"; });

// Whatever is written reads back byte for byte, over no file and over an older, longer one; the
// file keeps its rights, a new file gets the usual ones, a link keeps leading to the new content.
TEST_P(ZapisPliku, WritesExactlyTheBytesAndNothingElse)
{
    const QByteArray content = Content();
    const QString path = Path("p.mud");
    ASSERT_TRUE(ZapiszPlikAtomowo(path, content));
    EXPECT_EQ(Bytes(path), content);
    const mode_t umaskNow = umask(022);
    umask(umaskNow);
    EXPECT_EQ(Mode(path), 0666 & ~umaskNow);
    EXPECT_EQ(Names(dir), QStringList{"p.mud"});

    Put(path, QByteArray(100000, 'x'));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(ZapiszPlikAtomowo(path, content));
    EXPECT_EQ(Bytes(path), content);
    EXPECT_EQ(Mode(path), mode_t(0640));
    ASSERT_TRUE(ZapiszPlikAtomowo(path, QByteArray()));
    EXPECT_EQ(Bytes(path), QByteArray());
    EXPECT_EQ(Names(dir), QStringList{"p.mud"});

    ASSERT_TRUE(QFile::link(path, Path("link.mud")));
    ASSERT_TRUE(ZapiszPlikAtomowo(Path("link.mud"), content));
    EXPECT_TRUE(QFileInfo(Path("link.mud")).isSymLink());
    EXPECT_EQ(Bytes(path), content);
    EXPECT_EQ(Names(dir), (QStringList{"link.mud", "p.mud"}));
}

// A write that cannot be done returns false and leaves the folder as it was.
TEST_P(ZapisPliku, AFailureLeavesEverythingAsItWas)
{
    const QString old = Path("stary.mud");
    Put(old, "stara treść");
    Put(Path("plik"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QStringList before = Names(dir);
    EXPECT_FALSE(ZapiszPlikAtomowo(Path("plik/nowy.mud"), Content()));
    EXPECT_FALSE(ZapiszPlikAtomowo(Path("brak/nowy.mud"), Content()));
    EXPECT_FALSE(ZapiszPlikAtomowo(Path("folder"), Content()));
    EXPECT_FALSE(ZapiszPlikAtomowo(QString(), Content()));
    EXPECT_EQ(Names(dir), before);
    EXPECT_EQ(Bytes(old), QByteArray("stara treść"));
}

// Runs a write in a child process and tells how the child ended: "exit N" or "signal N".
std::string InChild(const std::function<int()>& write)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(write());
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// The program is told to end (SIGTERM, SIGINT, SIGHUP) between the temporary file's creation
// and its rename: the write is finished first and the program then ends by that signal, leaving
// the new file in place and no temporary file beside it. Before, the temporary file stayed.
TEST_P(ZapisPliku, AnEndingSignalWaitsForTheRename)
{
    static int sygnal = 0;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(s) + (existing ? " over an old file" : " as a new file"));
            const QString path = Path("p.mud");
            QFile::remove(path);
            if (existing)
                Put(path, "stara treść");
            sygnal = s;
            ZapisPlikuProby::PrzedZamiana = [] { raise(sygnal); };
            const QByteArray content = Content();
            EXPECT_EQ(InChild([&] { return ZapiszPlikAtomowo(path, content) ? 0 : 1; }),
                      "signal " + std::to_string(s));
            EXPECT_EQ(Bytes(path), content);
            EXPECT_EQ(Names(dir), QStringList{"p.mud"});
        }
    }
}

// After the write, those signals act as before.
TEST_P(ZapisPliku, SignalsAreAsBeforeAfterTheWrite)
{
    EXPECT_EQ(InChild([&] {
                  if (!ZapiszPlikAtomowo(Path("p.mud"), Content()))
                      return 1;
                  raise(SIGTERM);
                  return 0;
              }),
              "signal " + std::to_string(SIGTERM));
    // An ignored signal stays ignored through a write.
    EXPECT_EQ(InChild([&] {
                  std::signal(SIGHUP, SIG_IGN);
                  ZapisPlikuProby::PrzedZamiana = [] { raise(SIGHUP); };
                  const bool written = ZapiszPlikAtomowo(Path("p.mud"), Content());
                  raise(SIGHUP);
                  return written ? 0 : 1;
              }),
              "exit 0");
}

// A kill that cannot wait (SIGKILL) while the content is being written: with a file that has no
// name nothing is left beside the old file, which stays whole.
TEST(ZapisPlikuBezNazwy, AKillWhileWritingLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an old file" : "as a new file");
        const QString path = dir.filePath("p.mud");
        QFile::remove(path);
        if (existing)
            Put(path, "stara treść");
        ZapisPlikuProby::PrzedZamiana = [] { raise(SIGKILL); };
        EXPECT_EQ(InChild([&] { return ZapiszPlikAtomowo(path, Content()) ? 0 : 1; }),
                  "signal " + std::to_string(SIGKILL));
        ZapisPlikuProby::PrzedZamiana = nullptr;
        EXPECT_EQ(Names(dir), existing ? QStringList{"p.mud"} : QStringList{});
        if (existing) {
            EXPECT_EQ(Bytes(path), QByteArray("stara treść"));
        }
    }
}

// Under a file-size limit, with SIGXFSZ ignored as both programs ignore it, a write past the
// limit fails and leaves the old file whole.
TEST_P(ZapisPliku, ASizeLimitFailsTheWrite)
{
    const QString path = Path("p.mud");
    Put(path, "stara treść");
    EXPECT_EQ(InChild([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{};
                  getrlimit(RLIMIT_FSIZE, &limit);
                  limit.rlim_cur = 4096;
                  setrlimit(RLIMIT_FSIZE, &limit);
                  return ZapiszPlikAtomowo(path, Content()) ? 0 : 7;
              }),
              "exit 7");
    EXPECT_EQ(Bytes(path), QByteArray("stara treść"));
    EXPECT_EQ(Names(dir), QStringList{"p.mud"});
}

}  // namespace
