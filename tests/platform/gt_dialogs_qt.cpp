// Qt's dialogs behind the dialogs service, driven for real on the offscreen platform: each test
// acts on the modal dialog from a timer while QtDialogs waits in its exec().

#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include "support/QStringPrint.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // These are static because QApplication keeps using argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "gt_dialogs_qt";
        static char* argv[] = {name, nullptr};
        // A single application serves the whole run; it is created before the first test and
        // deleted after the last.
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
// Google Test takes ownership of the environment; registering it during static initialisation
// ensures it is set up before any test runs.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs action on the next visible modal dialog of type W once it shows. A dialog the action
// leaves open is closed after a few seconds and counted as a failure. Deleting the returned
// timer withdraws the action.
template <typename W>
QPointer<QTimer> OnModal(std::function<void(W*)> action)
{
    // The timer has no parent. It polls until the dialog appears, then deletes itself; if no such
    // dialog ever appears, it keeps running.
    auto* timer = new QTimer;
    // Polling is needed because the dialog opens inside a nested exec(), which only returns after
    // the dialog closes.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        // A modal widget of another type, or one not yet shown, is passed over and checked again
        // on the next tick.
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        // The guard uses w as its context, so it is dropped if the dialog is destroyed before the
        // five seconds are up.
        QTimer::singleShot(5000, w, [w] {
            ADD_FAILURE() << "the dialog was left open";
            static_cast<QDialog*>(w)->done(QDialog::Rejected);
        });
        // The guard is armed before the action runs, so an action that opens a nested dialog and
        // blocks is still covered.
        action(w);
    });
    timer->start();
    return timer;
}

void Key(QWidget* w, int key)
{
    // The event is sent synchronously and straight to the widget, with no need for focus or the
    // window system.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// The message box's push buttons as laid out, left to right.
std::vector<QPushButton*> ButtonsInOrder(QMessageBox* box)
{
    auto list = box->findChildren<QPushButton*>();
    std::vector<QPushButton*> buttons(list.begin(), list.end());
    std::sort(buttons.begin(), buttons.end(), [box](QPushButton* a, QPushButton* b) {
        // findChildren does not return buttons in layout order, so they are sorted by x position
        // in the box's own coordinates.
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    return buttons;
}

TEST(QtMessageBox, ShowsCaptionTextIconAndButtonsInOrderAndReturnsTheOnePressed)
{
    QtDialogs dialogs;
    // Each pass presses a different button and expects its index back from MessageBox.
    for (int pressed = 0; pressed < 3; ++pressed) {
        QStringList seen;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Potwierdzenie");
            EXPECT_EQ(box->text(), "Zapisać zmiany w \"Bez Nazwy\" ?");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            const auto buttons = ButtonsInOrder(box);
            for (auto* b : buttons)
                seen << b->text();
            // at() throws if the box shows fewer buttons than expected, instead of clicking past
            // the end.
            buttons.at(pressed)->click();
        });
        EXPECT_EQ(dialogs.MessageBox("Potwierdzenie", MsgKind::Confirmation,
                                     "Zapisać zmiany w \"Bez Nazwy\" ?",
                                     {"&Tak", "&Nie", "Anuluj"}),
                  pressed);
        EXPECT_EQ(seen, QStringList({"&Tak", "&Nie", "Anuluj"}));
    }
}

TEST(QtMessageBox, IconFollowsTheKind)
{
    const std::pair<MsgKind, QMessageBox::Icon> cases[] = {
        {MsgKind::Plain, QMessageBox::NoIcon},
        {MsgKind::Information, QMessageBox::Information},
        {MsgKind::Warning, QMessageBox::Warning},
        {MsgKind::Error, QMessageBox::Critical},
        {MsgKind::Confirmation, QMessageBox::Question},
    };
    QtDialogs dialogs;
    for (const auto& [kind, icon] : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->icon();
            ButtonsInOrder(box).at(0)->click();
        });
        dialogs.MessageBox("Fabulant", kind, "x", {"OK"});
        EXPECT_EQ(shown, icon) << int(kind);
    }
}

// Escape and the close box press the cancelling button; Enter presses the default one.
TEST(QtMessageBox, EscapeCloseBoxAndEnter)
{
    struct Case {
        QStringList buttons;
        int defaultButton;
        int onEscape, onClose, onEnter;
    };
    // In these cases, the cancelling button is the last one, so Escape and the close box both
    // return it; with "OK" alone, that button is 0. Enter returns defaultButton, so with the
    // default set to 1 every way returns 1.
    const Case cases[] = {
        {{"&Tak", "&Nie", "Anuluj"}, 0, 2, 2, 0},
        {{"&Yes", "&No"}, 0, 1, 1, 0},
        {{"&Yes", "&No"}, 1, 1, 1, 1},
        {{"OK", "Anuluj"}, 0, 1, 1, 0},
        {{"OK"}, 0, 0, 0, 0},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        const std::pair<const char*, std::function<void(QMessageBox*)>> ways[] = {
            {"escape", [](QMessageBox* b) { Key(b, Qt::Key_Escape); }},
            {"close", [](QMessageBox* b) { b->close(); }},
            {"enter", [](QMessageBox* b) { Key(b, Qt::Key_Return); }},
        };
        const int expected[] = {c.onEscape, c.onClose, c.onEnter};
        for (int w = 0; w < 3; ++w) {
            // The returned timer is not kept, because it deletes itself once it acts on the box.
            OnModal<QMessageBox>(ways[w].second);
            EXPECT_EQ(dialogs.MessageBox("Pytanie", MsgKind::Confirmation, "?", c.buttons,
                                         c.defaultButton),
                      expected[w])
                << ways[w].first << " on " << c.buttons.join(',').toStdString();
        }
    }
}

TEST(QtMessageBox, ALoneCarriageReturnBreaksTheLineAndTextIsNotMarkup)
{
    QtDialogs dialogs;
    QString text;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        ButtonsInOrder(box).at(0)->click();
    });
    dialogs.MessageBox("Information", MsgKind::Information,
                       "Zdobyłeś 5 punktów\rna <b>10</b> możliwych", {"OK"});
    // A lone \r became a line break, and the tags stayed as literal text because the box uses
    // plain text format.
    EXPECT_EQ(text, "Zdobyłeś 5 punktów\nna <b>10</b> możliwych");
}

TEST(QtMessageBox, IsParentedToTheActiveWindow)
{
    QWidget main;
    main.show();
    QApplication::setActiveWindow(&main);
    // Whether a window can be activated depends on the platform plugin, so the test skips rather
    // than fails when it cannot.
    if (QApplication::activeWindow() != &main)
        GTEST_SKIP() << "the platform does not activate windows";
    QWidget* parent = nullptr;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        parent = box->parentWidget();
        ButtonsInOrder(box).at(0)->click();
    });
    QtDialogs().MessageBox("Fabulant", MsgKind::Plain, "x", {"OK"});
    EXPECT_EQ(parent, &main);
}

TEST(QtInputBox, MaskedAndPlainOkAndCancel)
{
    QtDialogs dialogs;
    for (bool masked : {false, true}) {
        for (bool accept : {true, false}) {
            QLineEdit::EchoMode echo = QLineEdit::Normal;
            QString offered, label, title;
            QStringList buttons;
            OnModal<QInputDialog>([&](QInputDialog* d) {
                title = d->windowTitle();
                label = d->labelText();
                for (const QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons())
                    buttons << b->text();
                auto* edit = d->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                echo = edit->echoMode();
                offered = edit->text();
                edit->setText("nowe hasło");
                accept ? static_cast<QDialog*>(d)->accept() : d->reject();
            });
            QString value = "stare";
            EXPECT_EQ(dialogs.InputBox("Hasło", "Podaj hasło:", value, masked), accept);
            EXPECT_EQ(value, accept ? "nowe hasło" : "stare");
            EXPECT_EQ(title, "Hasło");
            EXPECT_EQ(label, "Podaj hasło:");
            EXPECT_EQ(offered, "stare");
            // The input box's buttons carry the captions "OK" and "Anuluj".
            EXPECT_EQ(buttons, QStringList({"OK", "Anuluj"}));
            EXPECT_EQ(echo, masked ? QLineEdit::Password : QLineEdit::Normal);
        }
    }
}

// A name of any length is offered and given back whole (a line edit's own limit is 32,767).
TEST(QtInputBox, LongTextsComeBackWhole)
{
    QtDialogs dialogs;
    // 40000 characters is more than a line edit takes by default, so the dialog must raise that
    // limit for the text to come back whole.
    const QString dlugi = QString(40000, 'x') + "koniec";
    QString offered;
    OnModal<QInputDialog>([&](QInputDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        offered = edit->text();
        edit->setText(edit->text() + "!");
        static_cast<QDialog*>(d)->accept();
    });
    QString value = dlugi;
    EXPECT_TRUE(dialogs.InputBox("Nazwa", "Wprowadź nową nazwę", value));
    EXPECT_EQ(offered, dlugi);
    EXPECT_EQ(value, dlugi + "!");
}

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty Zamek.mud is created in the temporary folder for tests that need an existing
        // file.
        QFile f(dir.filePath("Zamek.mud"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

QLineEdit* FileNameEdit(QFileDialog* d)
{
    // The edit is found by its object name, so the result is null if the dialog has no child of
    // that name.
    return d->findChild<QLineEdit*>("fileNameEdit");
}

// The patterns the dialog filters the folder by, read from its file-system model for each
// filter of the list: the old form's descriptions may carry text in parentheses that Qt would
// otherwise take for the patterns.
TEST_F(QtFileDialogTest, FiltersSelectThePatternsOfTheOldForm)
{
    struct Case {
        QString filter;
        QList<QStringList> patterns;
    };
    const Case cases[] = {
        {"Pliki projektów (*.mud)|*.mud|Wszystkie (*.*)|*.*", {{"*.mud"}, {"*"}}},
        {"Pliki tekstowe (.txt)|*.txt", {{"*.txt"}}},
        {"Obrazy (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif", {{"*.bmp", "*.jpg", "*.gif"}}},
        {"Skórki (ZIP) (*.ski)|*.ski", {{"*.ski"}}},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        QList<QStringList> seen;
        OnModal<QFileDialog>([&](QFileDialog* d) {
            auto* model = d->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            for (const QString& f : d->nameFilters()) {
                // Selecting each listed filter in turn makes the file-system model take up its
                // patterns, which are then recorded.
                d->selectNameFilter(f);
                seen << model->nameFilters();
            }
            // Rejecting the dialog makes OpenFile return an empty path, which the check below
            // expects.
            d->reject();
        });
        EXPECT_EQ(dialogs.OpenFile({"", c.filter, "", dir.path(), "", true}), "");
        EXPECT_EQ(seen, c.patterns) << c.filter.toStdString();
    }
}

TEST_F(QtFileDialogTest, SaveAddsTheDefaultExtensionToATypedName)
{
    QtDialogs dialogs;
    QString title;
    OnModal<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        // The offered name appears in the name edit of a save dialog.
        EXPECT_EQ(FileNameEdit(d)->text(), "Bez Nazwy");
        FileNameEdit(d)->setText("Nowa gra");
        static_cast<QDialog*>(d)->accept();
    });
    const QString path =
        dialogs.SaveFile({"Zapisz projekt", "Pliki projektów (*.mud)|*.mud", ".mud", dir.path(),
                          "Bez Nazwy", false});
    EXPECT_EQ(QFileInfo(path).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
    // The typed "Nowa gra" had no extension, so the default ".mud" was added.
    EXPECT_EQ(QFileInfo(path).fileName(), "Nowa gra.mud");
    EXPECT_EQ(title, "Zapisz projekt");
}

// A typed name that becomes an existing file once the extension is added: the dialog asks
// before it overwrites; "No" keeps it open.
TEST_F(QtFileDialogTest, SaveAsksBeforeOverwriting)
{
    QtDialogs dialogs;
    for (bool replace : {false, true}) {
        bool asked = false, stayedOpen = false;
        OnModal<QFileDialog>([&](QFileDialog* d) {
            // "Zamek" becomes the existing Zamek.mud once ".mud" is added, which is what brings up
            // the overwrite question.
            FileNameEdit(d)->setText("Zamek");
            // This inner watcher is set up before accept(), because the question opens and blocks
            // inside accept() itself.
            OnModal<QMessageBox>([&](QMessageBox* box) {
                asked = true;
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            static_cast<QDialog*>(d)->accept();
            stayedOpen = d->isVisible();
            // After "No" the dialog is still open, so it is rejected here; SaveFile then returns
            // an empty path.
            if (stayedOpen)
                d->reject();
        });
        const QString path = dialogs.SaveFile(
            {"", "Pliki projektów (*.mud)|*.mud", ".mud", dir.path(), "", false});
        EXPECT_TRUE(asked);
        EXPECT_EQ(stayedOpen, !replace);
        // fileName() of an empty path is empty, which is what the refused case expects.
        EXPECT_EQ(QFileInfo(path).fileName(), replace ? "Zamek.mud" : "");
    }
}

TEST_F(QtFileDialogTest, OpenTakesOnlyExistingFilesWhenTheyMustExist)
{
    QtDialogs dialogs;
    struct Case {
        QString typed;
        bool mustExist;
        QString chosen;  // empty: refused, the dialog stays open
    };
    // "Zamek" is accepted as the existing Zamek.mud because the extension is added before the
    // existence check. "Brak.mud" is missing, so it is refused with a warning. Without mustExist,
    // "Brak" comes back as "Brak.mud".
    const Case cases[] = {
        {"Zamek", true, "Zamek.mud"},
        {"Zamek.mud", true, "Zamek.mud"},
        {"Brak.mud", true, ""},
        {"Brak", false, "Brak.mud"},
    };
    for (const Case& c : cases) {
        bool warned = false;
        QPointer<QTimer> warning;
        OnModal<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
            FileNameEdit(d)->setText(c.typed);
            warning = OnModal<QMessageBox>([&](QMessageBox* box) {
                warned = true;
                // done(0) closes the warning and returns to the file dialog, which is still open.
                box->done(0);
            });
            static_cast<QDialog*>(d)->accept();
            if (d->isVisible())
                d->reject();
        });
        const QString path =
            dialogs.OpenFile({"", "Gry (*.mud)|*.mud", ".mud", dir.path(), "", c.mustExist});
        EXPECT_EQ(QFileInfo(path).fileName(), c.chosen) << c.typed.toStdString();
        EXPECT_EQ(warned, c.chosen.isEmpty()) << c.typed.toStdString();
        // A warning that never came must not be waited for in the next case.
        delete warning.data();
    }
}

// The folder an open dialog starts in: the initial folder when one is given, else the folder of
// the offered file name when it has one, else the folder current now, whichever folder an
// earlier dialog of the program was left in.
TEST_F(QtFileDialogTest, OpenStartsInTheInitialFolderOrTheOfferedFilesOrTheCurrentOne)
{
    QTemporaryDir other, current;
    ASSERT_TRUE(other.isValid() && current.isValid());
    // The current folder is replaced by a fresh temporary one so the expected folder is known, and
    // it is restored at the end.
    const QString startFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    struct Case {
        QString initialDir;
        QString fileName;
        QString expected;
    };
    // The third case repeats the first after a dialog that started in the current folder, so a
    // start folder carried over from an earlier dialog would show. An offered absolute path starts
    // in its folder, while a bare name has none and falls back to the current folder.
    const Case cases[] = {
        {other.path(), "", other.path()},
        {"", "", current.path()},
        {other.path(), "", other.path()},
        {"", dir.filePath("Zamek.mud"), dir.path()},
        {"", "Zamek.mud", current.path()},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        QString shown;
        OnModal<QFileDialog>([&](QFileDialog* d) {
            // Canonical paths are compared because temporary folder paths may pass through
            // symbolic links.
            shown = d->directory().canonicalPath();
            d->reject();
        });
        EXPECT_EQ(dialogs.OpenFile({"", "Gry (*.mud)|*.mud", ".mud", c.initialDir, c.fileName,
                                    true}),
                  "");
        EXPECT_EQ(shown, QDir(c.expected).canonicalPath())
            << c.initialDir.toStdString() << " | " << c.fileName.toStdString();
    }
    QDir::setCurrent(startFolder);
}

TEST_F(QtFileDialogTest, FolderBrowserOffersFoldersAndReturnsTheChosenOne)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Dystrybucja"));
    QtDialogs dialogs;
    for (bool accept : {true, false}) {
        OnModal<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Wybierz folder");
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            EXPECT_TRUE(d->testOption(QFileDialog::ShowDirsOnly));
            // The typed name is relative, so it is resolved against dir.path(), the folder the
            // browser starts in.
            FileNameEdit(d)->setText("Dystrybucja");
            accept ? static_cast<QDialog*>(d)->accept() : d->reject();
        });
        const QString chosen = dialogs.BrowseFolder("Wybierz folder", dir.path());
        if (accept)
            EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(dir.filePath("Dystrybucja")).canonicalPath());
        else
            EXPECT_EQ(chosen, "");
    }
}

}  // namespace
