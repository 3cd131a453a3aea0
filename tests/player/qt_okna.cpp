// The player's start, game-information and about windows, driven through their buttons.

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "player/TFAbout.h"
#include "player/TFAutor.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"
#include "support/GraTestowa.h"
#include "support/OknaGracza.h"

namespace {

// Counts the links the desktop was asked to open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Incremented once for each URL routed to the open slot, so it stays 0 only if no click in the
    // test reached the desktop services for the handled schemes.
    int opened = 0;
public slots:
    // QDesktopServices::setUrlHandler calls a slot by its name, "open", with the QUrl as its
    // argument, so this must stay a public slot taking a const QUrl reference.
    void open(const QUrl&) { ++opened; }
};

// Game document written to a.mud. Its Projekt name and nickname give the expected game window
// title "Gra A by Autor A", and with Typ=S the tests expect the Syt page to come up.
const char* const GameA =
    "[Start]\nTyp=S\nOC=1\nO_0=Początek gry A\ns1e=1\ns1=Dalej\ns1a=Start\n"
    "[Projekt]\nNazwa=Gra A\nXywa=Autor A\n";
// Differs from GameA in Typ=K, for which the tests expect the Kierunki page. This lets the
// replacing test tell from the page which game is loaded as well as from the title.
const char* const GameB =
    "[Start]\nTyp=K\nOC=1\nO_0=Początek gry B\nge=1\ngjmp=Start\n"
    "[Projekt]\nNazwa=Gra B\nXywa=Autor B\n";

}  // namespace

// QTest::qExec runs the private slots in the order they are declared, with init and cleanup around
// each. The windows and game state are globals shared by every test, so the order matters, and the
// quitting tests must stay last.
class TestOkna : public QObject {
    Q_OBJECT

private:
    // Fresh recorder from init for each test, so records starts empty and the size checks of 1 or
    // 2 count only dialogs raised in that test.
    ScriptedDialogs* dialogs = nullptr;
    // Holds the three game files written once in initTestCase. QTemporaryDir removes the folder
    // when the test object is destroyed.
    QTemporaryDir folder;
    // Current directory at start, restored after each test and at the end so that a test which
    // changes the current directory does not affect the next.
    QString startFolder;

    QString Path(const QString& name) const { return folder.filePath(name); }

    // Values of the game-information window in the order title, author, town, mail, web,
    // Tlen, Gadu-Gadu, subtitle, date.
    static QStringList AutorValues()
    {
        // The order here must match the expected lists built in gameInformation_data, since the
        // two are compared as whole lists.
        return {FAutor->Nazwa->text(), FAutor->LAutor->text(), FAutor->LMiasto->text(),
                FAutor->LEmail->text(), FAutor->Lwww->text(),  FAutor->LTlen->text(),
                FAutor->LGG->text(),    FAutor->LSub->text(),  FAutor->LData->text()};
    }

    // Shows the game-information window for a game document and reads its values.
    static QStringList ShowAutorFor(const QString& ini)
    {
        // The game text is stored in the Cp1250 encoding, which is how the Polish letters in the
        // data rows reach the labels.
        IniGry.SetText(Cp1250(ini));
        // The labels are filled on showing, so they are read between show and hide. The window is
        // hidden again so later tests find it closed.
        FAutor->show();
        const QStringList values = AutorValues();
        FAutor->hide();
        return values;
    }

private slots:
    // Runs once before any test: writes the game files and creates the player windows.
    void initTestCase()
    {
        // Without a usable temporary folder none of the file paths below would exist, so the run
        // stops here.
        QVERIFY(folder.isValid());
        startFolder = QDir::currentPath();
        // The literals are UTF-8 source text, so fromUtf8 keeps letters such as "ą" intact before
        // ZapiszGre stores the game.
        QVERIFY(ZapiszGre(Path(QStringLiteral("a.mud")), QString::fromUtf8(GameA)));
        QVERIFY(ZapiszGre(Path(QStringLiteral("b.mud")), QString::fromUtf8(GameB)));
        // Seven bytes: less than one cipher block, so the cipher refuses the file.
        QVERIFY(ZapiszPlik(Path(QStringLiteral("zepsuta.mud")), QByteArray("nie gra")));

        // The windows exist from here until cleanupTestCase. Every test uses the same instances,
        // which is why init resets their visibility.
        UtworzOknaGracza();
    }

    // Runs once after all tests, after the quitting tests have already run the application's event
    // loop.
    void cleanupTestCase()
    {
        UsunOknaGracza();
        // Installs no dialogs, leaving no scripted recorder in place after the run.
        Dialogs::Install(nullptr);
        QDir::setCurrent(startFolder);
    }

    // Every test starts as the player does without a game: start window shown, game window hidden.
    void init()
    {
        // Replaces the recorder, so records and answers from an earlier test never leak into this
        // one.
        dialogs = ZainstalujDialogi();
        FGra->hide();
        FWelcome->show();
        // PlikGry and the open dialog's remembered file name are cleared so that the value offered
        // by the dialog comes only from choices made in the current test.
        PlikGry.clear();
        FGra->Open.fileName.clear();
    }

    // Restores the working directory after each test.
    void cleanup() { QDir::setCurrent(startFolder); }

    // ----------------------------------------------------------------------- start window

    void startWindowButtons_data()
    {
        // Each row gives an object name, caption and top edge. The buttons stand 32 pixels apart
        // from 16, each 25 high: 16, 48, 80, 112, so the last ends at 137 in a 152-high window.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("top");
        QTest::newRow("open") << "BitBtn1" << "Otwórz plik z grą" << 16;
        QTest::newRow("help") << "BitBtn2" << "System Pomocy" << 48;
        QTest::newRow("about") << "BitBtn3" << "O programie" << 80;
        QTest::newRow("quit") << "BitBtn4" << "Zakończ" << 112;
    }

    void startWindowButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, top);
        // Looked up by object name, so renaming a button breaks this lookup rather than the
        // comparisons.
        auto* button = FWelcome->findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        // The geometry is relative to the start window: x 32, width 153, so each button spans x 32
        // to 184.
        QCOMPARE(button->geometry(), QRect(32, top, 153, 25));
        QVERIFY(!button->icon().isNull());
        QVERIFY(button->isVisible());
    }

    void startWindowFrame()
    {
        // The start window's title is the application name.
        QCOMPARE(FWelcome->windowTitle(), QStringLiteral("Fabulant Reader"));
        QCOMPARE(FWelcome->size(), QSize(218, 152));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(FWelcome->minimumSize(), FWelcome->maximumSize());
        const Qt::WindowFlags flags = FWelcome->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // The frame geometry includes the window decorations. Halving odd sizes can leave the
        // centres one pixel apart, hence the tolerance of 1.
        const QPoint offCentre = FWelcome->frameGeometry().center() -
                                 QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2")
                                                               .arg(offCentre.x())
                                                               .arg(offCentre.y())));
        // The tab order is the order of the buttons from the top.
        QCOMPARE(FWelcome->BitBtn1->nextInFocusChain(), FWelcome->BitBtn2);
        QCOMPARE(FWelcome->BitBtn2->nextInFocusChain(), FWelcome->BitBtn3);
        QCOMPARE(FWelcome->BitBtn3->nextInFocusChain(), FWelcome->BitBtn4);
        // The gradient lies under the buttons and fills the window.
        QCOMPARE(FWelcome->Gradient1->geometry(), FWelcome->rect());
        // Point (40, 20) lies inside BitBtn1 (x 32–184, y 16–40). Getting the button and not the
        // gradient proves the gradient is beneath it.
        QCOMPARE(FWelcome->childAt(40, 20), FWelcome->BitBtn1);
        // The radial gradient: button face in the corners, lighter towards the middle.
        const QImage shot = FWelcome->grab().toImage();
        const QColor face = FWelcome->palette().color(QPalette::Button);
        // (0,0) and (217,151) are the first and last pixels of the 218 by 152 window, both
        // expected to be exactly the button face. Near the top middle, (109,8) must be lighter.
        QCOMPARE(shot.pixelColor(0, 0), face);
        QCOMPARE(shot.pixelColor(217, 151), face);
        QVERIFY(shot.pixelColor(109, 8).lightness() > face.lightness());
    }

    void helpButtonDoesNothing()
    {
        // Title kept to show that the help button leaves the game window untouched.
        const QString before = FGra->windowTitle();
        QTest::mouseClick(FWelcome->BitBtn2, Qt::LeftButton);
        // No dialog of any kind was raised by the help button.
        QVERIFY(dialogs->records.empty());
        QVERIFY(FWelcome->isVisible());
        QVERIFY(!FGra->isVisible());
        QVERIFY(!FAbout->isVisible());
        QVERIFY(PlikGry.isEmpty());
        QCOMPARE(FGra->windowTitle(), before);
    }

    void openCancelledChangesNothing()
    {
        // Game text and title kept to prove that a cancelled open leaves both as they were.
        const std::string gameBefore = IniGry.GetText();
        const QString titleBefore = FGra->windowTitle();
        // The answers are consumed one per dialog, in order.
        dialogs->answers = QStringList{QString()};  // Cancel
        QTest::mouseClick(FWelcome->BitBtn1, Qt::LeftButton);

        // Exactly one dialog, the file chooser, and no error message after cancelling.
        QCOMPARE(dialogs->records.size(), size_t(1));
        const ScriptedDialogs::Record& open = dialogs->records[0];
        QCOMPARE(open.type, QStringLiteral("open"));
        // The filter is written as description, bar, then pattern.
        QCOMPARE(open.text, QStringLiteral("Gry (*.mud)|*.mud"));
        QVERIFY(open.caption.isEmpty());
        QCOMPARE(open.request.defaultExt, QStringLiteral(".mud"));
        // The chooser accepts only existing files, defaulting to the .mud extension and no
        // starting folder.
        QVERIFY(open.request.mustExist);
        QVERIFY(open.request.initialDir.isEmpty());
        QVERIFY(PlikGry.isEmpty());
        QCOMPARE(IniGry.GetText(), gameBefore);
        QCOMPARE(FGra->windowTitle(), titleBefore);
        QVERIFY(FWelcome->isVisible());
        QVERIFY(!FGra->isVisible());
    }

    // Opens A, ends it, then opens B, checking that B's state fully replaces A's.
    void openLoadsShowsGameAndHidesStartWindow()
    {
        const QString a = Path(QStringLiteral("a.mud"));
        dialogs->answers = QStringList{a};
        QTest::mouseClick(FWelcome->BitBtn1, Qt::LeftButton);

        QCOMPARE(PlikGry, a);
        QVERIFY(FGra->isVisible());
        QVERIFY(!FWelcome->isVisible());
        QCOMPARE(FGra->windowTitle(), QStringLiteral("Gra A by Autor A"));
        QCOMPARE(FGra->Op1->toPlainText(), QStringLiteral("Początek gry A"));
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Syt);

        // Something gathered in the play of A.
        PunktyGracza = 7;
        FGra->LP->addItem(QStringLiteral("Klucz"));

        // The game is put away; the next game chosen from the start window replaces it, with
        // an empty inventory and no points, and the dialog offers the file chosen last.
        FGra->Koniecgry1Click();
        QVERIFY(FWelcome->isVisible());
        const QString b = Path(QStringLiteral("b.mud"));
        dialogs->answers = QStringList{b};
        QTest::mouseClick(FWelcome->BitBtn1, Qt::LeftButton);

        // records[0] and records[1] are the two open dialogs. The second was offered a, the file
        // chosen by the first.
        QCOMPARE(dialogs->records.size(), size_t(2));
        QCOMPARE(dialogs->records[1].value, a);
        QCOMPARE(PlikGry, b);
        QVERIFY(FGra->isVisible());
        QVERIFY(!FWelcome->isVisible());
        QCOMPARE(FGra->windowTitle(), QStringLiteral("Gra B by Autor B"));
        QCOMPARE(FGra->Op1->toPlainText(), QStringLiteral("Początek gry B"));
        // Typ=K in GameB gives the Kierunki page, where A gave Syt.
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Kierunki);
        // The loaded game text itself is B's, not only the title.
        QCOMPARE(IniGry.ReadString("Projekt", "Nazwa", ""), std::string("Gra B"));
        // Loading B resets the points to 0 and empties the inventory list.
        QCOMPARE(PunktyGracza, 0);
        QCOMPARE(FGra->LP->count(), 0);
    }

    // The menu entry of the game window runs the same command while the game window is shown.
    void openFromGameWindowMenu()
    {
        // Puts the windows in the state of a game being played before the menu entry is used.
        FGra->show();
        FWelcome->hide();
        const QString b = Path(QStringLiteral("b.mud"));
        dialogs->answers = QStringList{b};
        // trigger fires the menu action at once, running the open command synchronously.
        FGra->Otwrzplikzgr1->trigger();
        QCOMPARE(PlikGry, b);
        QVERIFY(FGra->isVisible());
        QVERIFY(!FWelcome->isVisible());
        QCOMPARE(FGra->windowTitle(), QStringLiteral("Gra B by Autor B"));
    }

    void loadErrorLeavesStartWindow()
    {
        // The seven-byte file written in initTestCase.
        const QString broken = Path(QStringLiteral("zepsuta.mud"));
        dialogs->answers = QStringList{broken};
        QTest::mouseClick(FWelcome->BitBtn1, Qt::LeftButton);

        // The open dialog, then one error message box.
        QCOMPARE(dialogs->records.size(), size_t(2));
        const ScriptedDialogs::Record& error = dialogs->records[1];
        QCOMPARE(error.type, QStringLiteral("message"));
        QCOMPARE(error.caption, QStringLiteral("Fabulant Reader"));
        // The error box uses the application title as caption, the error kind, and a single OK
        // button.
        QCOMPARE(error.kind, MsgKind::Error);
        QCOMPARE(error.text, QStringLiteral("Invalid file format"));
        QCOMPARE(error.buttons, QStringList{QStringLiteral("OK")});
        // The chosen path is kept in PlikGry even though the load failed.
        QCOMPARE(PlikGry, broken);
        QVERIFY(FWelcome->isVisible());
        QVERIFY(!FGra->isVisible());
    }

    // A chosen file that no longer exists: the load returns without loading, and the game
    // window shows what it held.
    void openOfVanishedFileStillSwitchesWindows()
    {
        // This file was never written.
        const QString gone = Path(QStringLiteral("nie-ma.mud"));
        dialogs->answers = QStringList{gone};
        QTest::mouseClick(FWelcome->BitBtn1, Qt::LeftButton);
        // Only the open dialog appears: a missing file brings no error message.
        QCOMPARE(dialogs->records.size(), size_t(1));
        QCOMPARE(PlikGry, gone);
        QVERIFY(FGra->isVisible());
        QVERIFY(!FWelcome->isVisible());
    }

    // The about window runs modally, so the click below blocks until it closes. Timers are needed
    // to act while it is open.
    void aboutButtonShowsAboutWindowModally()
    {
        bool wasModal = false;
        QTimer closer;
        // A zero timeout fires once the modal window's own event loop runs, after the window is
        // shown.
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, this, [&] {
            // Checked inside the loop, because once the click returns the window is already
            // hidden.
            wasModal = FAbout->isVisible() && QApplication::activeModalWidget() == FAbout;
            QTest::mouseClick(FAbout->Button1, Qt::LeftButton);
        });
        // Rejecting gives the result Rejected, so a click that failed to close the window fails
        // the Accepted check below instead of hanging the run.
        QTimer guard;  // closes the window should the click not have
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, FAbout, &QDialog::reject);
        closer.start(0);
        // The guard gives the modal window 5 seconds before rejecting it.
        guard.start(5000);

        QTest::mouseClick(FWelcome->BitBtn3, Qt::LeftButton);
        QVERIFY(wasModal);
        // Accepted proves the OK button, not the guard, closed the window.
        QCOMPARE(FAbout->result(), int(QDialog::Accepted));
        QVERIFY(!FAbout->isVisible());
        QVERIFY(FWelcome->isVisible());
    }

    void aboutWindow()
    {
        // The window has a fixed size, 272 by 154, and a fixed position of (312, 220).
        QCOMPARE(FAbout->windowTitle(), QStringLiteral("O programie..."));
        QCOMPARE(FAbout->size(), QSize(272, 154));
        QCOMPARE(FAbout->minimumSize(), FAbout->maximumSize());
        QCOMPARE(FAbout->pos(), QPoint(312, 220));
        QVERIFY(!(FAbout->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(FAbout->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(FAbout->Label1->text(), QStringLiteral("Fabulant"));
        // The heading uses a 35-pixel bold font.
        QCOMPARE(FAbout->Label1->font().pixelSize(), 35);
        QVERIFY(FAbout->Label1->font().bold());
        QCOMPARE(FAbout->Button1->text(), QStringLiteral("OK"));
        QCOMPARE(FAbout->Button1->geometry(), QRect(184, 128, 75, 25));
    }

    // ----------------------------------------------------------------------- game information

    void gameInformation_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("expected");
        // Values for absent keys. The author is first name, space, quoted nickname, space,
        // surname, so with no keys at all it reads " \"Nieznany\" ".
        const QStringList defaults{"Fabulant Game", " \"Nieznany\" ", "<nieznane>", "brak", "brak",
                                   "brak", "brak", "", "03-01-01"};
        // An empty game text gives the same defaults as a game without author data.
        QTest::newRow("no game loaded") << "" << defaults;
        QTest::newRow("no project section") << "[Start]\nTyp=S\n" << defaults;
        // A Projekt section holding only other keys still leaves every value at its default.
        QTest::newRow("project without author keys") << "[Projekt]\nMax=10\nMIDI=a.mid\n"
                                                     << defaults;
        // A nickname key that is present but empty gives an empty quoted nickname, not "Nieznany".
        // The defaults apply only to absent keys.
        QTest::newRow("nickname present but empty")
            << "[Projekt]\nImie=Jan\nXywa=\nNazw=Kowalski\n"
            << QStringList{"Fabulant Game", "Jan \"\" Kowalski", "<nieznane>", "brak", "brak",
                           "brak", "brak", "", "03-01-01"};
        // With every key present and empty, every value is empty, including the title and date.
        QTest::newRow("keys present but empty")
            << "[Projekt]\nNazwa=\nOpis=\nData=\nImie=\nNazw=\nXywa=\nMiasto=\nMail=\nWWW=\n"
               "Tlen=\nGG=\n"
            << QStringList{"", " \"\" ", "", "", "", "", "", "", ""};
        // The lower-case section name [projekt] is still read. Markup, "&" and the date are shown
        // exactly as written.
        QTest::newRow("every key, Polish letters")
            << "[projekt]\nNazwa=Zamek <b>grozy</b>\nOpis=Opowieść & więcej\nData=2026-12-14\n"
               "Imie=Łukasz\nNazw=Żółć\nXywa=Gęś\nMiasto=Łódź\nMail=a@b.pl\nWWW=http://b.pl\n"
               "Tlen=gesio\nGG=123\n"
            << QStringList{"Zamek <b>grozy</b>", "Łukasz \"Gęś\" Żółć", "Łódź", "a@b.pl",
                           "http://b.pl", "gesio", "123", "Opowieść & więcej", "2026-12-14"};
        // The value shown is "Trzecia", the last of the keys across sections and key names that
        // differ only in case.
        QTest::newRow("last of repeated sections and keys")
            << "[Projekt]\nXywa=Pierwsza\n[PROJEKT]\nXywa=Druga\nxywa=Trzecia\n"
            << QStringList{"Fabulant Game", " \"Trzecia\" ", "<nieznane>", "brak", "brak",
                           "brak", "brak", "", "03-01-01"};
    }

    void gameInformation()
    {
        QFETCH(QString, ini);
        QFETCH(QStringList, expected);
        // Compares all nine values at once, in AutorValues order.
        QCOMPARE(ShowAutorFor(ini), expected);
        // Showing the information window raises no dialog.
        QVERIFY(dialogs->records.empty());
    }

    // Texts show literally, on one line: a text that looks like markup is not taken as markup.
    void gameInformationShowsTextsLiterally()
    {
        // The town and subtitle hold text that would render differently if taken as rich text.
        ShowAutorFor(QStringLiteral("[Projekt]\nMiasto=<b>Łódź</b>\nOpis=<i>x</i> & <y>\n"));
        for (QLabel* label : {FAutor->LMiasto, FAutor->LSub}) {
            // Taken as markup, "<b>Łódź</b>" would render narrower than the advance of its literal
            // characters. A size hint at least that wide means the text is shown literally.
            const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QVERIFY2(label->sizeHint().width() >= width, qPrintable(label->objectName()));
            // Matching Label1's single-line height shows the text stays on one line.
            QCOMPARE(label->sizeHint().height(), FAutor->Label1->sizeHint().height());
        }
        // The default town "<nieznane>" also looks like a tag and must show literally too.
        ShowAutorFor(QString());
        const QLabel* town = FAutor->LMiasto;
        QVERIFY(town->sizeHint().width() >=
                QFontMetrics(town->font()).horizontalAdvance(QStringLiteral("<nieznane>")));
    }

    // The game window's menu entry shows the window modally; it shows the game loaded last
    // each time, and "OK" closes it.
    void gameInformationRefreshedOnEveryShowing()
    {
        QString shownTitle;
        bool wasModal = false;
        // Run inside the modal loop: it records the title and modality while the window is open,
        // then presses OK.
        auto closeWithOk = [&] {
            shownTitle = FAutor->Nazwa->text();
            wasModal = QApplication::activeModalWidget() == FAutor;
            QTest::mouseClick(FAutor->Button1, Qt::LeftButton);
        };
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, FAutor, &QDialog::reject);

        IniGry.SetText(Cp1250(QStringLiteral("[Projekt]\nNazwa=Pierwsza\n")));
        // Queued before the trigger, so it runs once the modal loop started by the menu entry is
        // running.
        QTimer::singleShot(0, this, closeWithOk);
        // Starting an active single-shot timer again restarts its 5 seconds.
        guard.start(5000);
        // Blocks until the information window closes.
        FGra->Autorgry1->trigger();
        QCOMPARE(shownTitle, QStringLiteral("Pierwsza"));
        QVERIFY(wasModal);
        QCOMPARE(FAutor->result(), int(QDialog::Accepted));
        QVERIFY(!FAutor->isVisible());

        // A different title for the second showing proves the labels are read again each time the
        // window opens.
        IniGry.SetText(Cp1250(QStringLiteral("[Projekt]\nNazwa=Druga\n")));
        QTimer::singleShot(0, this, closeWithOk);
        guard.start(5000);
        FGra->Autorgry1->trigger();
        QCOMPARE(shownTitle, QStringLiteral("Druga"));
        QVERIFY(!FAutor->isVisible());
    }

    void gameInformationLayout_data()
    {
        // Each row gives a caption label, its text, the shared top edge, the value label beside it
        // and the value's left edge.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("valueLeft");
        // Captions stand 16 pixels apart from 56. Each value starts just past its caption, e.g.
        // town at 93 after "Miejscowosc:".
        QTest::newRow("author") << "Label1" << "Autor: " << 56 << "LAutor" << 53;
        QTest::newRow("town") << "Label2" << "Miejscowosc:" << 72 << "LMiasto" << 93;
        QTest::newRow("mail") << "Label3" << "E-Mail:" << 88 << "LEmail" << 53;
        QTest::newRow("web") << "Label4" << "WWW:" << 104 << "Lwww" << 53;
        QTest::newRow("tlen") << "Label5" << "Tlen ID:" << 120 << "LTlen" << 61;
        QTest::newRow("gadu-gadu") << "Label7" << "Gadu-Gadu #:" << 136 << "LGG" << 98;
    }

    void gameInformationLayout()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(int, top);
        QFETCH(QString, value);
        QFETCH(int, valueLeft);
        auto* label = FAutor->findChild<QLabel*>(caption);
        auto* shown = FAutor->findChild<QLabel*>(value);
        QVERIFY(label && shown);
        QCOMPARE(label->text(), text);
        // Caption and value share a top edge, and every caption starts at x 9.
        QCOMPARE(label->pos(), QPoint(9, top));
        QCOMPARE(shown->pos(), QPoint(valueLeft, top));
    }

    void gameInformationLook()
    {
        QCOMPARE(FAutor->windowTitle(), QStringLiteral("Informacje o grze"));
        // The window has a fixed size, 371 by 157, and a fixed position of (429, 269).
        QCOMPARE(FAutor->size(), QSize(371, 157));
        QCOMPARE(FAutor->minimumSize(), FAutor->maximumSize());
        QCOMPARE(FAutor->pos(), QPoint(429, 269));
        QVERIFY(!(FAutor->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(FAutor->Nazwa->geometry(), QRect(8, 8, 353, 25));
        // The bar starts at y 32, where the 25-high title, starting at y 8, ends.
        QCOMPARE(FAutor->Gradient2->geometry(), QRect(8, 32, 353, 17));
        QCOMPARE(FAutor->LSub->x(), 18);
        QCOMPARE(FAutor->LData->x(), 303);
        // Light grey subtitle at the bar's dark end, dark blue date at its light end.
        QCOMPARE(FAutor->LSub->palette().color(QPalette::WindowText), QColor(219, 219, 219));
        QCOMPARE(FAutor->LData->palette().color(QPalette::WindowText), QColor(0, 0, 64));
        QCOMPARE(FAutor->Button1->text(), QStringLiteral("OK"));
        QCOMPARE(FAutor->Button1->geometry(), QRect(288, 127, 75, 25));

        // The author, town, Tlen and Gadu-Gadu values are bold.
        for (QLabel* bold : {FAutor->LAutor, FAutor->LMiasto, FAutor->LTlen, FAutor->LGG})
            QVERIFY2(bold->font().bold(), qPrintable(bold->objectName()));
        // Mail and web values look like links: underlined, blue, with a pointing-hand cursor.
        for (QLabel* link : {FAutor->LEmail, FAutor->Lwww}) {
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        // Tlen and Gadu-Gadu values offer copying by tooltip and cursor.
        for (QLabel* copy : {FAutor->LTlen, FAutor->LGG}) {
            QCOMPARE(copy->toolTip(), QStringLiteral("Kopiuj do schowka"));
            QCOMPARE(copy->cursor().shape(), Qt::PointingHandCursor);
        }

        // The title bar: white bold text on a gradient from black (left) to silver (right).
        IniGry.SetText(Cp1250(QStringLiteral("[Projekt]\nNazwa=\n")));
        FAutor->show();
        const QImage bar = FAutor->Nazwa->grab().toImage();
        FAutor->hide();
        QCOMPARE(FAutor->Nazwa->font().pixelSize(), 13);
        QVERIFY(FAutor->Nazwa->font().bold());
        // Gray below 16 is near black at the left. At the right it must be within 16 of 0xC0,
        // silver.
        QVERIFY(qGray(bar.pixel(2, 20)) < 16);
        QVERIFY(qAbs(qGray(bar.pixel(bar.width() - 2, 20)) - 0xC0) < 16);

        // Under the title: a bar from black at its left, under the light subtitle, to the button
        // face at its right, under the dark date, alike from top to bottom; behind everything a
        // radial gradient with the button face in the corners and white in the middle.
        const QColor face = FAutor->palette().color(QPalette::Button);
        const QImage under = FAutor->Gradient2->grab().toImage();
        const int last = under.width() - 1;
        // The bar's left end is near black, and its right end within 24 of the button face's gray.
        QVERIFY(qGray(under.pixel(0, 0)) < 16);
        QVERIFY(qAbs(qGray(under.pixel(last, 0)) - qGray(face.rgb())) < 24);
        // The middle column matches top and bottom, so the gradient varies only across the bar.
        QCOMPARE(under.pixel(last / 2, 0), under.pixel(last / 2, under.height() - 1));
        const QImage back = FAutor->Gradient1->grab().toImage();
        // The background fills the window, with the button face in both corners and pure white at
        // the centre.
        QCOMPARE(FAutor->Gradient1->geometry(), FAutor->rect());
        QCOMPARE(back.pixelColor(0, 0), face);
        QCOMPARE(back.pixelColor(back.width() - 1, back.height() - 1), face);
        QCOMPARE(back.pixelColor(back.width() / 2, back.height() / 2), QColor(Qt::white));
    }

    // The subtitle and the date stand inside the bar, each on the end that sets it off: light on
    // dark at the left, dark on light at the right; a date too long for its place moves left.
    void gameInformationBarTexts_data()
    {
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("data");
        // An empty row leaves the key absent, so the defaults apply: no subtitle and the date
        // "03-01-01".
        QTest::newRow("defaults") << "" << "";
        QTest::newRow("short") << "Opis=Przygoda\n" << "Data=03-01-01\n";
        QTest::newRow("long date") << "Opis=Przygoda w zamku\n"
                                   << "Data=poniedziałek, 3 stycznia 2001\n";
        // Eighty-character texts test that both still fit in the bar without overlapping.
        QTest::newRow("both long") << "Opis=" + QString(80, QLatin1Char('x')) + "\n"
                                   << "Data=" + QString(80, QLatin1Char('1')) + "\n";
    }

    void gameInformationBarTexts()
    {
        QFETCH(QString, opis);
        QFETCH(QString, data);
        // The chosen lines are joined after a Projekt header. An empty row adds nothing.
        IniGry.SetText(Cp1250("[Projekt]\n" + opis + data));
        FAutor->show();
        // Geometry is read while shown, since the texts are placed when the window opens.
        const QRect bar = FAutor->Gradient2->geometry();
        const QRect sub = FAutor->LSub->geometry();
        const QRect date = FAutor->LData->geometry();
        FAutor->hide();
        QVERIFY2(bar.contains(date), qPrintable(QStringLiteral("date %1..%2").arg(date.left()).arg(date.right())));
        QVERIFY(bar.contains(sub));
        // The subtitle ends before the date begins.
        QVERIFY(sub.right() < date.left());
        QVERIFY(sub.left() == 18);
        // The date's usual left edge is 303, and a long date may only move left of it.
        QVERIFY(date.left() <= 303);
        // The texts stand on the contrasting ends: the subtitle's middle on the darker half.
        QVERIFY(sub.left() - bar.left() < bar.width() / 2);
        QVERIFY(date.right() - bar.left() > bar.width() / 2);
    }

    // The mail and web values look like links and Tlen and Gadu-Gadu offer to copy, but a click
    // on any of them does nothing.
    void gameInformationValuesIgnoreClicks()
    {
        // Handlers are unset before the catcher goes out of scope at the end of the test.
        LinkCatcher catcher;
        // A click that opened a mail or web link would now increment opened instead of launching
        // anything.
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        // A known clipboard text: any copy from Tlen or Gadu-Gadu would replace it.
        QGuiApplication::clipboard()->setText(QStringLiteral("schowek"));

        IniGry.SetText(Cp1250(QStringLiteral(
            "[Projekt]\nMail=a@b.pl\nWWW=http://b.pl\nTlen=gesio\nGG=123\n")));
        FAutor->show();
        for (QLabel* value : {FAutor->LEmail, FAutor->Lwww, FAutor->LTlen, FAutor->LGG})
            QTest::mouseClick(value, Qt::LeftButton);
        // The window stays open after the clicks.
        QVERIFY(FAutor->isVisible());
        FAutor->hide();

        // Unregistering restores default URL handling for later code.
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(catcher.opened, 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("schowek"));
        QVERIFY(dialogs->records.empty());
    }

    // ----------------------------------------------------------------------- ending the player
    // These run the application's own event loop and come last: once the player has been told
    // to end, no nested event loop of this program runs again until that loop is entered anew.

    void quitEndsThePlayer_data()
    {
        // The player is ended once by the Zakończ button and once by closing the start window.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Zakończ") << false;
        QTest::newRow("close box") << true;
    }

    void quitEndsThePlayer()
    {
        QFETCH(bool, closeBox);
        // The game window is shown as well, so the test covers ending with both windows up.
        FGra->show();  // ending does not depend on which windows are shown
        // Queued before exec, so it runs inside the application's event loop.
        QTimer::singleShot(0, this, [closeBox] {
            // close() closes the start window as its close box would.
            if (closeBox)
                FWelcome->close();
            else
                QTest::mouseClick(FWelcome->BitBtn4, Qt::LeftButton);
        });
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 99 marks the guard's firing, so a player that never ends fails the comparison
        // instead of hanging.
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        // exec returns the code the loop was ended with. 0 means the player ended it, not the
        // guard.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(dialogs->records.empty());
    }
};

// A TApplication is needed as the application object. Its Title matches the error message caption
// checked in loadErrorLeavesStartWindow.
int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Title = QStringLiteral("Fabulant Reader");
    // Created after the application, since its members and the windows need one to exist.
    TestOkna test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_okna.moc"
