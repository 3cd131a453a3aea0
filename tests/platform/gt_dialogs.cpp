// The dialogs service without windows: the scripted double that every window test relies on,
// and the conversions the Qt dialogs apply to filters and default extensions.

#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include "support/QStringPrint.h"

#include <stdexcept>

namespace {

// A command written the way the programs write them: a question, then work by the answer.
QString AskAndAct(const QString& name)
{
    // Current returns whatever Install last put in place; the fixture below installs the scripted
    // double.
    Dialogs& d = Dialogs::Current();
    // The result is the index of the pressed button: 0 for "&Tak", 1 for "&Nie", and anything
    // else, including a box closed without a button, is treated as staying.
    const int answer = d.MessageBox("Potwierdzenie", MsgKind::Confirmation,
                                    "Zapisać zmiany w \"" + name + "\" ?",
                                    {"&Tak", "&Nie", "Anuluj"});
    if (answer == 0) {
        // The request fields in use are caption, filter, default extension, initial folder and
        // offered name; an empty returned path means the save was cancelled.
        const QString path = d.SaveFile({"", "Pliki projektów (*.mud)|*.mud", ".mud", "", name});
        return path.isEmpty() ? QStringLiteral("cancelled save") : "saved " + path;
    }
    if (answer == 1)
        return QStringLiteral("discarded");
    return QStringLiteral("stayed");
}

class ScriptedDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        // Ownership passes to the service, and the raw pointer is kept so each test can script
        // answers and inspect records.
        Dialogs::Install(std::move(owned));
    }
    // Installing null restores the Qt dialogs, as the last test here checks, so the double does
    // not outlive the test.
    void TearDown() override { Dialogs::Install(nullptr); }
    ScriptedDialogs* dialogs = nullptr;
};

TEST_F(ScriptedDialogsTest, DrivesACommandThroughEachAnswer)
{
    struct Case {
        QStringList answers;
        QString outcome;
        int boxes;
    };
    // Answers are button captions, not indices. A save name without an extension gets ".mud"
    // added, while "Zamek.v2" keeps its own. With an empty queue, the message box takes its first
    // button and the save box then cancels.
    const Case cases[] = {
        {{"&Tak", "/home/ola/Zamek"}, "saved /home/ola/Zamek.mud", 2},
        {{"&Tak", "/home/ola/Zamek.v2"}, "saved /home/ola/Zamek.v2", 2},
        {{"&Tak", ""}, "cancelled save", 2},
        {{"&Nie"}, "discarded", 1},
        {{"Anuluj"}, "stayed", 1},
        {{QString()}, "stayed", 1},  // closed without a button
        {{}, "cancelled save", 2},   // empty queue: first button, then the save box cancels
    };
    for (const Case& c : cases) {
        // Clear empties both the records and any answers left over from the previous case.
        dialogs->Clear();
        dialogs->answers = c.answers;
        EXPECT_EQ(AskAndAct("Bez Nazwy"), c.outcome) << c.answers.join('|').toStdString();
        ASSERT_EQ(dialogs->records.size(), size_t(c.boxes));
        EXPECT_TRUE(dialogs->answers.isEmpty());
        // TakeRecord removes and returns the oldest record, so the question comes before the save
        // box.
        const auto question = dialogs->TakeRecord();
        EXPECT_EQ(question.type, "message");
        EXPECT_EQ(question.caption, "Potwierdzenie");
        EXPECT_EQ(question.kind, MsgKind::Confirmation);
        EXPECT_EQ(question.text, "Zapisać zmiany w \"Bez Nazwy\" ?");
        EXPECT_EQ(question.buttons, QStringList({"&Tak", "&Nie", "Anuluj"}));
        if (c.boxes == 2) {
            const auto save = dialogs->TakeRecord();
            EXPECT_EQ(save.type, "save");
            EXPECT_EQ(save.text, "Pliki projektów (*.mud)|*.mud");
            EXPECT_EQ(save.value, "Bez Nazwy");
            EXPECT_EQ(save.request.defaultExt, ".mud");
        }
        EXPECT_TRUE(dialogs->records.empty());
    }
}

TEST_F(ScriptedDialogsTest, AnAnswerThatIsNoButtonFailsLoudly)
{
    // Captions must match exactly, ampersand included. The box is still recorded before the
    // logic_error is thrown.
    dialogs->answers = {"Tak"};  // the caption is "&Tak"
    EXPECT_THROW(AskAndAct("x"), std::logic_error);
    EXPECT_EQ(dialogs->records.size(), 1u);
}

TEST_F(ScriptedDialogsTest, InputBoxAnswers)
{
    struct Case {
        QStringList answers;
        bool ok;
        QString value;
    };
    const Case cases[] = {
        {{"tajne"}, true, "tajne"},
        {{""}, true, ""},          // an empty text is an answer
        {{QString()}, false, "stare"},  // null: Cancel, the value stays
        {{}, false, "stare"},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        dialogs->answers = c.answers;
        QString value = "stare";
        EXPECT_EQ(Dialogs::Current().InputBox("Hasło", "Podaj hasło:", value, true), c.ok);
        EXPECT_EQ(value, c.value);
        ASSERT_EQ(dialogs->records.size(), 1u);
        const auto& r = dialogs->records[0];
        EXPECT_EQ(r.type, "input");
        EXPECT_EQ(r.caption, "Hasło");
        EXPECT_EQ(r.text, "Podaj hasło:");
        // The record keeps the value offered to the box, not the answer given.
        EXPECT_EQ(r.value, "stare");
        EXPECT_TRUE(r.masked);
    }
}

TEST_F(ScriptedDialogsTest, AnswersAreTakenInOrderAcrossKinds)
{
    // A single queue feeds every kind of box in call order; "&No" is matched to the second button,
    // so the box returns 1.
    dialogs->answers = {"/gry/Zamek.mud", "/gry/dystrybucja", "&No", "nowy"};
    Dialogs& d = Dialogs::Current();
    Dialogs::FileRequest open{"Otwórz", "Gry (*.mud)|*.mud", ".mud", "/gry", "", true};
    EXPECT_EQ(d.OpenFile(open), "/gry/Zamek.mud");
    EXPECT_EQ(d.BrowseFolder("Folder docelowy", "/home"), "/gry/dystrybucja");
    EXPECT_EQ(d.MessageBox("Confirm", MsgKind::Confirmation, "Again?", {"&Yes", "&No"}, 1), 1);
    QString name;
    EXPECT_TRUE(d.InputBox("Nowy etap", "Nazwa:", name));
    EXPECT_EQ(name, "nowy");
    // With the queue empty every box but a message box cancels.
    EXPECT_EQ(d.OpenFile(open), "");
    EXPECT_EQ(d.SaveFile(open), "");
    EXPECT_EQ(d.BrowseFolder("Folder", "/"), "");
    EXPECT_EQ(d.MessageBox("Information", MsgKind::Information, "x", {"OK"}), 0);
    // A message box with no buttons has nothing to press and returns -1.
    EXPECT_EQ(d.MessageBox("Pusty", MsgKind::Plain, "x", {}), -1);

    QStringList types;
    for (const auto& r : dialogs->records)
        types << r.type;
    EXPECT_EQ(types, QStringList({"open", "folder", "message", "input", "open", "save", "folder",
                                  "message", "message"}));
    const auto first = dialogs->TakeRecord();
    EXPECT_EQ(first.caption, "Otwórz");
    EXPECT_EQ(first.text, "Gry (*.mud)|*.mud");
    EXPECT_EQ(first.request.initialDir, "/gry");
    EXPECT_TRUE(first.request.mustExist);
    const auto folder = dialogs->TakeRecord();
    EXPECT_EQ(folder.caption, "Folder docelowy");
    EXPECT_EQ(folder.value, "/home");
    EXPECT_EQ(dialogs->TakeRecord().defaultButton, 1);
    dialogs->Clear();
    // Taking a record when none are left throws rather than returning an empty record.
    EXPECT_THROW(dialogs->TakeRecord(), std::logic_error);
}

TEST(DialogsService, InstallReplacesAndNullRestoresQtDialogs)
{
    Dialogs::Install(nullptr);
    // With nothing installed, Current falls back to a QtDialogs instance.
    EXPECT_NE(dynamic_cast<QtDialogs*>(&Dialogs::Current()), nullptr);
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = scripted.get();
    Dialogs::Install(std::move(scripted));
    EXPECT_EQ(&Dialogs::Current(), raw);
    Dialogs::Install(nullptr);
    EXPECT_NE(dynamic_cast<QtDialogs*>(&Dialogs::Current()), nullptr);
}

// What the file dialog makes of the converted filters is checked with a real dialog
// (gt_dialogs_qt.cpp); here, the wording.
TEST(QtNameFilters, ConvertsTheOldForm)
{
    struct Case {
        QString windows;
        QStringList qt;
    };
    // In these cases, "*.*" becomes "*", semicolons between patterns become spaces, and a
    // description without matching patterns in parentheses gets the patterns appended. A trailing
    // description without a pattern, and an entry with an empty pattern, are dropped.
    const Case cases[] = {
        {"Gry (*.mud)|*.mud|Wszystkie (*.*)|*.*", {"Gry (*.mud)", "Wszystkie (*)"}},
        {"Pliki tekstowe (.txt)|*.txt", {"Pliki tekstowe (.txt) (*.txt)"}},
        {"Obrazy (*.bmp;*.jpg)|*.bmp;*.jpg", {"Obrazy (*.bmp *.jpg)"}},
        {"Dźwięki (*.wav; *.mid)|*.wav;*.mid", {"Dźwięki (*.wav *.mid)"}},
        {"Obrazy|*.bmp;*.jpg;*.jpeg", {"Obrazy (*.bmp *.jpg *.jpeg)"}},
        {"Skórki (ZIP) (*.ski)|*.ski", {"Skórki (ZIP) (*.ski)"}},
        {"Skórki (*.zip)|*.ski", {"Skórki (*.zip) (*.ski)"}},
        {"Gry (*.mud)|*.mud|Reszta", {"Gry (*.mud)"}},
        {"Bez wzorca||Gry|*.mud", {"Gry (*.mud)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.windows), c.qt) << c.windows.toStdString();
}

TEST(WithDefaultExt, AddsTheExtensionOnlyToANameWithout)
{
    struct Case {
        QString path, ext, expected;
    };
    // The extension is added with or without its leading dot. Any existing extension is kept. A
    // dot in a folder name does not count as an extension. An empty extension, or an empty path,
    // leaves the path as it was.
    const Case cases[] = {
        {"/gry/Zamek", ".mud", "/gry/Zamek.mud"},
        {"/gry/Zamek", "mud", "/gry/Zamek.mud"},
        {"/gry/Zamek.mud", ".mud", "/gry/Zamek.mud"},
        {"/gry/Zamek.txt", ".mud", "/gry/Zamek.txt"},
        {"/gry.stare/Zamek", ".mud", "/gry.stare/Zamek.mud"},
        {"Zamek", ".mud", "Zamek.mud"},
        {"/gry/Zamek", "", "/gry/Zamek"},
        {"", ".mud", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExt(c.path, c.ext), c.expected) << c.path.toStdString();
}

}  // namespace
