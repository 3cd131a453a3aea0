// The INI settings file: reading rules, the text it writes, and what a failed write leaves.

#include "cipher/Exception.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include "support/QStringPrint.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Fabul.ini"));
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReadsOrRemovals)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Form", "Flags", "brak"), "brak");
    EXPECT_EQ(ini.ReadInteger("Form", "Tolbar_Left", 189), 189);
    EXPECT_TRUE(ini.ReadBool("Konfiguracja", "StylXP", true));
    EXPECT_FALSE(ini.ReadBool("Konfiguracja", "Gradient", false));
    EXPECT_FALSE(ini.ValueExists("Form", "Flags"));
    QStringList list{"stale"};
    ini.ReadSection("Form", list);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{"stale"};
    ini.ReadSections(list);
    EXPECT_TRUE(list.isEmpty());
    ini.EraseSection("Form");
    ini.DeleteKey("Form", "Flags");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, FirstWriteCreatesMissingFolders)
{
    const QString deep = dir.filePath(QStringLiteral("config/Fabulant/Fabul.ini"));
    TIniFile ini(deep);
    ini.WriteBool("Konfiguracja", "StylXP", false);
    EXPECT_EQ(ReadAll(deep), QByteArray("[Konfiguracja]\nStylXP=0\n"));
}

// The text the writes produce: new keys go to the end of their section (before the blank line
// that separates it from the next one), a rewritten key keeps its place and its spelling.
TEST_F(IniFileTest, WritesProduceThisText)
{
    TIniFile ini(path);
    ini.WriteString("Form", "FormVersion", "0");
    ini.WriteInteger("Form", "MRU_Capacity", 10);
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "/home/ola/Gry/Zamek.mud");
    ini.WriteBool("Konfiguracja", "StylXP", true);
    ini.WriteBool("Konfiguracja", "Gradient", false);
    ini.WriteInteger("form", "Tolbar_Left", -12);              // other letter case, same section
    ini.WriteInteger("FORM", "mru_capacity", 5);               // rewrites in place
    ini.WriteString("Form\\tfmain.mru", "Item_1", "/tmp/Łódź i okolice.mud");
    EXPECT_EQ(ReadAll(path), QByteArray("[Form]\n"
                                        "FormVersion=0\n"
                                        "MRU_Capacity=5\n"
                                        "Tolbar_Left=-12\n"
                                        "\n"
                                        "[Form\\TFMain.MRU]\n"
                                        "Item_0=/home/ola/Gry/Zamek.mud\n"
                                        "Item_1=/tmp/\xC5\x81\xC3\xB3" "d\xC5\xBA i okolice.mud\n"
                                        "\n"
                                        "[Konfiguracja]\n"
                                        "StylXP=1\n"
                                        "Gradient=0\n"));
    EXPECT_EQ(ini.ReadString("FORM\\TFMAIN.MRU", "ITEM_1", ""), "/tmp/Łódź i okolice.mud");
    EXPECT_EQ(ini.ReadInteger("Form", "Tolbar_Left", 0), -12);
}

// A file written by hand or by another program: CR LF line ends, a byte-order mark, comments,
// blanks around names and values, lines outside sections and repeated names (the first counts).
TEST_F(IniFileTest, ReadsAHandWrittenFile)
{
    WriteAll(path, "\xEF\xBB\xBF"
                   "orphan=outside\r\n"
                   "; a comment=not a key\r\n"
                   "[ Form ]\r\n"
                   "  Flags = 2 \r\n"
                   "ShowCmd=\r\n"
                   "just text\r\n"
                   "flags=3\r\n"
                   "\r\n"
                   "[Form\\TFMain.MRU]\r\n"
                   "Item_0=C:\\Gry\\Zamek.mud\r\n"
                   "[form]\r\n"
                   "Visible=1\r\n"
                   "[InfoForm]");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Form", "Flags", "-"), "2");
    EXPECT_EQ(ini.ReadString("Form", "ShowCmd", "-"), "");  // present but empty: not the default
    EXPECT_TRUE(ini.ValueExists("Form", "ShowCmd"));
    EXPECT_FALSE(ini.ValueExists("Form", "just text"));
    EXPECT_EQ(ini.ReadString("Form", "Visible", "-"), "-");  // only in the repeated section
    EXPECT_EQ(ini.ReadString("", "orphan", "-"), "-");
    EXPECT_EQ(ini.ReadString("Form\\TFMain.MRU", "Item_0", "-"), "C:\\Gry\\Zamek.mud");

    QStringList keys;
    ini.ReadSection("FORM", keys);
    EXPECT_EQ(keys, QStringList({"Flags", "ShowCmd", "flags"}));
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList({"Form", "Form\\TFMain.MRU", "form", "InfoForm"}));
}

TEST_F(IniFileTest, WriteKeepsLinesItDoesNotTouch)
{
    WriteAll(path, "; settings\r\n[Form]\r\nFlags = 2\r\nhello\r\n\r\n[Other]\r\nA=1\r\n");
    TIniFile ini(path);
    ini.WriteString("Form", "Flags", "7");
    ini.WriteString("Form", "New", "x");
    EXPECT_EQ(ReadAll(path),
              QByteArray("; settings\n[Form]\nFlags=7\nhello\nNew=x\n\n[Other]\nA=1\n"));
}

TEST_F(IniFileTest, IntegerForms)
{
    struct Case {
        const char* text;
        int expected;  // with the default 77
    };
    const Case cases[] = {
        {"10", 10},          {"+7", 7},          {"-5", -5},
        {"$FF", 255},        {"0x10", 16},       {"0X1f", 31},
        {"x1F", 31},         {"$FFFFFFFF", -1},  {"$100000000", 77},
        {"2147483647", INT_MAX}, {"2147483648", 77}, {"-2147483648", INT_MIN},
        {"-2147483649", 77}, {"12a", 77},        {"1 2", 77},
        {"", 77},            {"-", 77},          {"$", 77},
        {"1.5", 77},         {"FF", 77},         {"٣", 77},
    };
    TIniFile ini(path);
    for (const Case& c : cases) {
        ini.WriteString("N", "v", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.ReadInteger("N", "v", 77), c.expected) << "text: " << c.text;
    }
}

TEST_F(IniFileTest, BooleansAreIntegersTrueWhenNotZero)
{
    struct Case {
        const char* text;
        bool withTrueDefault;
        bool withFalseDefault;
    };
    const Case cases[] = {
        {"1", true, true},   {"0", false, false}, {"2", true, true},  {"-1", true, true},
        {"$0", false, false}, {"tak", true, false}, {"", true, false},
    };
    TIniFile ini(path);
    for (const Case& c : cases) {
        ini.WriteString("Konfiguracja", "SysColors", c.text);
        EXPECT_EQ(ini.ReadBool("Konfiguracja", "SysColors", true), c.withTrueDefault) << c.text;
        EXPECT_EQ(ini.ReadBool("Konfiguracja", "SysColors", false), c.withFalseDefault) << c.text;
    }
}

TEST_F(IniFileTest, EraseSectionRemovesEveryCopyAndKeepsTheRest)
{
    WriteAll(path, "[Form\\TFMain.MRU]\nItem_0=a\nItem_1=b\n\n[Form]\nFlags=0\n\n"
                   "[form\\tfmain.mru]\nItem_5=c\n[Konfiguracja]\nStylXP=1\n");
    TIniFile ini(path);
    ini.EraseSection("Form\\TFMain.MRU");
    EXPECT_EQ(ReadAll(path), QByteArray("[Form]\nFlags=0\n\n[Konfiguracja]\nStylXP=1\n"));
    // The recent list is written as a whole after an erase: the section comes back at the end.
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "z");
    QStringList keys;
    ini.ReadSection("Form\\TFMain.MRU", keys);
    EXPECT_EQ(keys, QStringList({"Item_0"}));
    EXPECT_EQ(ini.ReadString("Form", "Flags", "-"), "0");
}

TEST_F(IniFileTest, DeleteKeyRemovesOnlyThatKeyOfThatSection)
{
    WriteAll(path, "[Form\\TFMain.MRU]\nItem_0=a\nUser_0=3\nuser_0=4\nItem_1=b\n[Form]\nUser_0=9\n");
    TIniFile ini(path);
    ini.DeleteKey("form\\tfmain.mru", "USER_0");
    ini.DeleteKey("Form\\TFMain.MRU", "NoSuchKey");
    ini.DeleteKey("NoSuchSection", "Item_0");
    EXPECT_EQ(ReadAll(path), QByteArray("[Form\\TFMain.MRU]\nItem_0=a\nItem_1=b\n[Form]\nUser_0=9\n"));
}

// The preferences and the form storage share one file through separate objects: nothing may
// be cached, or one would write back the other's stale copy.
TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    TIniFile preferences(path);
    TIniFile formStorage(path);
    preferences.WriteBool("Konfiguracja", "Gradient", true);
    formStorage.WriteInteger("Form", "MRU_Capacity", 4);
    preferences.WriteBool("Konfiguracja", "StylXP", false);
    EXPECT_EQ(formStorage.ReadInteger("Form", "MRU_Capacity", 10), 4);
    EXPECT_TRUE(formStorage.ReadBool("Konfiguracja", "Gradient", false));
    EXPECT_FALSE(formStorage.ReadBool("Konfiguracja", "StylXP", true));
}

TEST_F(IniFileTest, UnwritableFolderFailsWithThePath)
{
    WriteAll(dir.filePath("plik"), "not a folder");
    const QString inside = dir.filePath("plik/Fabul.ini");
    TIniFile ini(inside);
    try {
        ini.WriteBool("Konfiguracja", "StylXP", true);
        FAIL() << "the write did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ("Unable to write to " + inside).toStdString());
    }
}

// A path that exists but cannot be read as a file: reads give defaults, and a write fails rather
// than replacing what is there.
TEST_F(IniFileTest, UnreadablePathGivesDefaultsAndRefusesWrites)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Fabul.ini"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Form", "Flags", 3), 3);
    EXPECT_THROW(ini.WriteInteger("Form", "Flags", 1), Exception);
    EXPECT_THROW(ini.EraseSection("Form"), Exception);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A write that fails half way (here: the file-size limit) throws and leaves the old file whole.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole)
{
    TIniFile ini(path);
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "/home/ola/Gry/Zamek.mud");
    const QByteArray before = ReadAll(path);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        ini.WriteString("Form\\TFMain.MRU", "Item_1", QString(1000, u'x'));
    } catch (const Exception& e) {
        threw = true;
        EXPECT_EQ(e.Message(), ("Unable to write to " + path).toStdString());
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Fabul.ini"}))
        << "the temporary file stayed behind";
}

// The writes of WritesProduceThisText and an erase, one by one or in a batch.
void WriteSample(TIniFile& ini)
{
    ini.WriteString("Form", "FormVersion", "0");
    ini.WriteInteger("Form", "MRU_Capacity", 10);
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "/home/ola/Gry/Zamek.mud");
    ini.WriteBool("Konfiguracja", "StylXP", true);
    ini.EraseSection("Form\\TFMain.MRU");
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "/home/ola/Gry/Wieża.mud");
    ini.WriteInteger("form", "Tolbar_Left", -12);
    ini.DeleteKey("Form", "FormVersion");
    ini.WriteInteger("FORM", "mru_capacity", 5);
}

// A batch writes the file once, at its end, and the same bytes as the single writes give; until
// then the file on disk is the old one (a crash in between loses nothing), while reads in the
// batch see its own changes.
TEST_F(IniFileTest, BatchWritesTheSameTextOnceAtItsEnd)
{
    const QString single = dir.filePath("single.ini");
    TIniFile one(single);
    one.WriteString("Form\\TFMain.MRU", "Item_0", "/stary.mud");
    WriteSample(one);

    TIniFile ini(path);
    ini.WriteString("Form\\TFMain.MRU", "Item_0", "/stary.mud");
    const QByteArray old = ReadAll(path);
    ini.BeginUpdate();
    WriteSample(ini);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(TIniFile(path).ReadString("Form\\TFMain.MRU", "Item_0", ""), "/stary.mud");
    EXPECT_EQ(ini.ReadString("Form\\TFMain.MRU", "Item_0", ""), "/home/ola/Gry/Wieża.mud");
    EXPECT_FALSE(ini.ValueExists("Form", "FormVersion"));
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), ReadAll(single));

    // After the batch, every write goes to the file at once again.
    ini.WriteBool("Konfiguracja", "Gradient", true);
    EXPECT_TRUE(TIniFile(path).ReadBool("Konfiguracja", "Gradient", false));
}

// A batch that changes nothing writes nothing: a missing file stays missing, and a present one
// keeps its own text (comments, blank lines) untouched.
TEST_F(IniFileTest, BatchWithoutChangesWritesNothing)
{
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.EraseSection("Form");
    ini.DeleteKey("Form", "Flags");
    ini.UpdateFile();
    EXPECT_FALSE(QFile::exists(path));

    WriteAll(path, "; hand written\r\n[Form]\r\nFlags=1\r\n");
    ini.BeginUpdate();
    ini.DeleteKey("Form", "Other");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), QByteArray("; hand written\r\n[Form]\r\nFlags=1\r\n"));
}

TEST_F(IniFileTest, BatchOnUnreadablePathIsRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Fabul.ini"));
    TIniFile ini(path);
    try {
        ini.BeginUpdate();
        FAIL() << "the batch began";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ("Unable to write to " + path).toStdString());
    }
}

// A line break inside a section name, a key name or a value would start lines nobody wrote (a
// file name in the recent list could add sections and keys): such a write is refused and the
// file keeps its text, one by one and in a batch.
TEST_F(IniFileTest, LineBreaksInNamesAndValuesAreRefused)
{
    struct Case {
        const char* what;
        QString section, key, value;
    };
    const Case cases[] = {
        {"LF in a value", "Form\\TFMain.MRU", "Item_0", "/tmp/a\n[Konfiguracja]\nStylXP=0.mud"},
        {"CR in a value", "Form\\TFMain.MRU", "Item_0", "/tmp/a\rStylXP=0"},
        {"CR LF in a value", "Form", "Left", "1\r\nTop=5"},
        {"line break at the value's end", "Form", "Left", "1\n"},
        {"LF in a key", "Form", "Left\nTop", "1"},
        {"CR in a key", "Form", "Left\r", "1"},
        {"LF in a section", "Form\n[Konfiguracja", "Left", "1"},
        {"CR in a section", "Form\r", "Left", "1"},
    };
    WriteAll(path, "[Form]\nLeft=3\n");
    for (const Case& c : cases) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", in a batch" : ""));
            TIniFile ini(path);
            if (batch)
                ini.BeginUpdate();
            try {
                ini.WriteString(c.section, c.key, c.value);
                ADD_FAILURE() << "the write was taken";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), ("Line break in a setting of " + path).toStdString());
            }
            if (batch)
                ini.UpdateFile();
            EXPECT_EQ(ReadAll(path), QByteArray("[Form]\nLeft=3\n"));
        }
    }
}

TEST(FabulIniPath, IsInTheUsersConfigurationFolder)
{
    QTemporaryDir config;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString p = FabulIniPath();
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
    EXPECT_EQ(p, config.path() + "/Fabulant/Fabul.ini");
}

}  // namespace
