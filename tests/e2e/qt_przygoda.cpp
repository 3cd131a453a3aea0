// The sample game as the build makes it: the game file holds the INI source, every stage and
// medium it names is there, and a whole play through the player's windows reaches the treasure
// with the maximum score.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/DokumentProjektu.h"
#include "platform/Paths.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "../player/support/OknaGracza.h"

namespace {

const QString GameFile = QStringLiteral(FABULANT_PRZYGODA);

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty string, so it
// surfaces later as a failed comparison rather than an error here.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// Turns the stored game bytes into plain INI text through OdszyfrujProjekt; both GameDocument and
// gameFileHoldsTheSourceText go through this one step.
std::string Decipher(const std::string& bytes)
{
    return OdszyfrujProjekt(bytes);
}

// Builds a fresh document from the game file on each call, so no test shares parsed state with
// another.
DokumentProjektu GameDocument()
{
    DokumentProjektu doc;
    doc.SetText(Decipher(ReadAll(GameFile)));
    return doc;
}

// Keeps each section name that JestSekcjaZastrzezona does not reserve, leaving only stage
// sections, in the order ReadSections gives them.
std::vector<std::string> Stages(const DokumentProjektu& doc)
{
    TStrings sections;
    doc.ReadSections(sections);
    std::vector<std::string> stages;
    for (const std::string& name : sections)
        if (!JestSekcjaZastrzezona(name))
            stages.push_back(name);
    return stages;
}

// Splits on line feeds only, so a text ending in a newline yields one extra empty element:
// "a\nb\n" gives three.
QStringList Lines(const QPlainTextEdit* edit)
{
    return edit->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

class TestPrzygoda : public QObject {
    Q_OBJECT

private:
    ScriptedDialogs* dialogs = nullptr;
    QString startFolder;

    // Checks visibility before clicking, because click() also fires on hidden buttons. The name
    // becomes the failure message and tells which step of the play lost its button.
    void Press(QAbstractButton* button, const char* name)
    {
        QVERIFY2(button->isVisible(), name);
        button->click();
    }

private slots:
    // Remembers the starting folder, because opening the game moves the current directory
    // (playToTheTreasure checks this). It also installs scripted dialogs so every prompt is
    // answered from a list instead of waiting for a user.
    void initTestCase()
    {
        startFolder = QDir::currentPath();
        QVERIFY2(QFileInfo::exists(GameFile), qPrintable(GameFile));
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        Dialogs::Install(std::move(scripted));
        UtworzOknaGracza();
    }

    // Undoes initTestCase: windows first, then dialog scripting, then the working folder.
    void cleanupTestCase()
    {
        UsunOknaGracza();
        Dialogs::Install(nullptr);
        QDir::setCurrent(startFolder);
    }

    // ----------------------------------------------------------------------- the game file

    void gameFileHoldsTheSourceText()
    {
        const std::string plain = Decipher(ReadAll(GameFile));
        QFile source(QStringLiteral(FABULANT_PRZYGODA_ZRODLO));
        QVERIFY(source.open(QIODevice::ReadOnly));
        DokumentProjektu expected;
        // The source file is UTF-8. Converting it to Windows-1250 and passing it through
        // SetText/GetText gives the form the decoded game text must match exactly.
        expected.SetText(ToCp1250(QString::fromUtf8(source.readAll())));
        QCOMPARE(plain, expected.GetText());
        // Windows-1250 text with CR LF line ends, as the editor writes it.
        QVERIFY(plain.find("\r\n") != std::string::npos);
        // Requires as many carriage returns as line feeds, so a text with bare LF line ends fails.
        QCOMPARE(std::count(plain.begin(), plain.end(), '\n'),
                 std::count(plain.begin(), plain.end(), '\r'));
        QVERIFY(plain.find(ToCp1250(QStringLiteral("Stoisz przed bramą"))) != std::string::npos);
    }

    void everyStageIsWhole()
    {
        const DokumentProjektu doc = GameDocument();
        const std::vector<std::string> stages = Stages(doc);
        TStrings items;
        CzytajPrzedmioty(doc, items);
        const std::set<std::string> itemNames(items.begin(), items.end());
        auto isStage = [&doc](const std::string& name) {
            // The sentinel default separates a section with no Typ key from one whose Typ is
            // empty. An empty name is never a stage.
            return !name.empty() && doc.ReadString(name, "Typ", "@~~@") != "@~~@";
        };
        QVERIFY(isStage("Start"));
        std::set<std::string> types;
        // Start counts as reached without any jump to it, since play begins there.
        std::set<std::string> reached{"Start"};
        const char* const choiceJumps[4] = {"s1a", "s2a", "s3a", "s4a"};
        const char* const arrows[4][2] = {{"ge", "gjmp"}, {"de", "djmp"}, {"le", "ljmp"}, {"re", "rjmp"}};
        for (const std::string& stage : stages) {
            const std::string type = doc.ReadString(stage, "Typ", "");
            types.insert(type);
            std::vector<std::string> targets;
            // Each stage has four slots. Choice stages (S) jump through s1a..s4a when s1e..s4e is
            // on, and direction stages (K) through gjmp, djmp, ljmp, rjmp when ge, de, le, re is
            // on. Required items W1P..W4P are checked on every stage, whatever its type.
            for (int n = 0; n < 4; ++n) {
                const std::string suffix = std::to_string(n + 1);
                if (type == "S" && doc.ReadBool(stage, "s" + suffix + "e", false))
                    targets.push_back(doc.ReadString(stage, choiceJumps[n], ""));
                if (type == "K" && doc.ReadBool(stage, arrows[n][0], false))
                    targets.push_back(doc.ReadString(stage, arrows[n][1], ""));
                const std::string need = doc.ReadString(stage, "W" + suffix + "P", "");
                QVERIFY2(need.empty() || itemNames.count(need), (stage + ": " + need).c_str());
            }
            // Item stages (I) move on through Jump and must give an item listed in the items
            // section under NP.
            if (type == "I") {
                targets.push_back(doc.ReadString(stage, "Jump", ""));
                QVERIFY2(itemNames.count(doc.ReadString(stage, "NP", "")), stage.c_str());
            }
            for (const std::string& target : targets) {
                QVERIFY2(isStage(target), (stage + " -> " + target).c_str());
                reached.insert(target);
            }
        }
        // Requires exactly the four types E, I, K and S, so an unknown type fails too.
        QCOMPARE(types, (std::set<std::string>{"E", "I", "K", "S"}));
        // reached holds Start plus only targets already checked as stages. An equal size therefore
        // means every stage is Start or the target of some jump.
        QCOMPARE(reached.size(), stages.size());  // no stage that nothing leads to
        // The Max stored in the project section must equal the total LiczMaxPunkty computes from
        // the stages; a missing key reads as 0.
        QCOMPARE(doc.ReadInteger(SekcjaProjekt, "Max", 0), LiczMaxPunkty(doc));
    }

    // Adds one row per medium: stage pictures (gif by extension, otherwise jpeg), stage sounds
    // (wav), project music (mid) and item icons (bmp). Row names such as "Start sound" identify a
    // failure.
    void mediaLieBesideTheGame_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("format");
        const DokumentProjektu doc = GameDocument();
        auto add = [](const std::string& where, const std::string& path, const char* format) {
            QTest::newRow(where.c_str()) << FromCp1250(path) << QByteArray(format);
        };
        for (const std::string& stage : Stages(doc)) {
            const std::string picture = doc.ReadString(stage, "Rys", "");
            if (!picture.empty())
                add(stage + " picture", picture, picture.ends_with(".gif") ? "gif" : "jpeg");
            const std::string sound = doc.ReadString(stage, "Snd", "");
            if (!sound.empty())
                add(stage + " sound", sound, "wav");
        }
        // The music row is added unconditionally, so the game must name a MIDI file.
        add("music", doc.ReadString(SekcjaProjekt, "MIDI", ""), "mid");
        TStrings items;
        CzytajPrzedmioty(doc, items);
        for (const std::string& item : items)
            add(item + " icon",
                CzytajWpisPrzedmiotu(doc.ReadString(SekcjaPrzedmioty, item, "")).Ikona, "bmp");
    }

    void mediaLieBesideTheGame()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, format);
        // Stored relative, with backslashes, as a distribution writes them.
        QVERIFY2(stored.contains(QLatin1Char('\\')), qPrintable(stored));
        // The stored path is turned into a local one by SciezkaZDokumentu. It must stay relative
        // and is resolved against the game's folder, not the current directory.
        QVERIFY(QDir::isRelativePath(SciezkaZDokumentu(ToCp1250(stored))));
        const QString path =
            QFileInfo(GameFile).dir().filePath(SciezkaZDokumentu(ToCp1250(stored)));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));

        const std::string bytes = ReadAll(path);
        if (format == "wav") {
            // A WAV file is "RIFF", a 4-byte size, then "WAVEfmt " at offset 8.
            QVERIFY(bytes.starts_with("RIFF") && bytes.substr(8, 8) == "WAVEfmt ");
        } else if (format == "mid") {
            // A MIDI header chunk is "MThd", a 4-byte length and a 6-byte body, so the first
            // "MTrk" starts at 4+4+6 = 14.
            QVERIFY(bytes.starts_with("MThd") && bytes.find("MTrk") == 14);
        } else {
            // Images must be detected as the row's format by content, not by extension, and must
            // decode.
            QImageReader reader(path);
            QCOMPARE(reader.format(), format);
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            // Item icons must be 32 by 32, and GIFs must be animated with more than one frame.
            if (format == "bmp")
                QCOMPARE(image.size(), QSize(32, 32));
            if (format == "gif")
                QVERIFY(reader.supportsAnimation() && reader.imageCount() > 1);
        }
    }

    // ----------------------------------------------------------------------- a whole play

    void playToTheTreasure()
    {
        FWelcome->show();

        // The scripted answer fills the open-file prompt that BitBtn1 raises.
        dialogs->answers = QStringList{GameFile};
        FWelcome->BitBtn1->click();
        QVERIFY(FGra->isVisible());
        QVERIFY(!FWelcome->isVisible());
        QCOMPARE(FGra->windowTitle(), QStringLiteral("Przygoda w zamku by Fabulant"));
        QCOMPARE(QDir::current(), QFileInfo(GameFile).dir());
        // 24 is the score the whole play below must end with.
        QCOMPARE(MaxPunkty, 24);

        // Start: the castle picture and three choices.
        QCOMPARE(Lines(FGra->Op1).size(), 6);
        QVERIFY(Lines(FGra->Op1).first().startsWith(QStringLiteral("Stoisz przed bramą")));
        QCOMPARE(FGra->Rys->currentWidget(), FGra->RysT);
        QVERIFY(!FGra->BMP->pixmap().isNull());
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Syt);
        QVERIFY(!FGra->b4->isVisible());

        // The gate stays shut without the key, with the game's own message.
        Press(FGra->b1, "Start: gate");
        QCOMPARE(AktualnyEtap, std::string("Brama"));
        Press(FGra->b1, "Brama: open");
        QCOMPARE(AktualnyEtap, std::string("Brama"));
        QVERIFY(FGra->LM->isVisible());
        QCOMPARE(FGra->LM->text(), QStringLiteral("Brama ani drgnie. Potrzebujesz klucza!"));
        QCOMPARE(PunktyGracza, 0);
        Press(FGra->b2, "Brama: back");

        // Round the walls to the garden, which gives the key.
        Press(FGra->b2, "Start: walls");
        // Mury is a direction stage whose BP arrow is off.
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Kierunki);
        QVERIFY(!FGra->BP->isVisible());
        Press(FGra->BG, "Mury: up");
        QCOMPARE(AktualnyEtap, std::string("Ogrod"));
        // Ogrod is an item stage; entering it adds the key and shows the item page.
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Przedm);
        QCOMPARE(FGra->LP->count(), 1);
        QCOMPARE(FGra->LP->item(0)->text(), QStringLiteral("Klucz"));
        QCOMPARE(FGra->LM->text(), QStringLiteral("Dodano przedmot: Klucz"));
        // The icon is the game's own picture, found beside the game, not the default one.
        const QImage keyIcon(QFileInfo(GameFile).dir().filePath(QStringLiteral("Rys/klucz.bmp")));
        // Both icons are converted to RGB32 first, so only pixel content is compared, not storage
        // format.
        QCOMPARE(FGra->ImList.back().toImage().convertToFormat(QImage::Format_RGB32),
                 keyIcon.convertToFormat(QImage::Format_RGB32));
        Press(FGra->BItem, "Ogrod: go on");
        Press(FGra->BD, "Mury: down");
        QCOMPARE(AktualnyEtap, std::string("Start"));

        // The key opens the gate and stays in its lock.
        Press(FGra->b1, "Start: gate");
        Press(FGra->b1, "Brama: open");
        QCOMPARE(AktualnyEtap, std::string("Dziedziniec"));
        // Passing the gate uses up the key, emptying the item list.
        QCOMPARE(FGra->LP->count(), 0);

        // Too dark without the torch; the stable hands it out at once.
        Press(FGra->BG, "Dziedziniec: corridor");
        QCOMPARE(AktualnyEtap, std::string("Dziedziniec"));
        QVERIFY(FGra->LM->text().startsWith(QStringLiteral("W korytarzu jest zbyt ciemno.")));
        Press(FGra->BP, "Dziedziniec: stable");
        QCOMPARE(AktualnyEtap, std::string("Dziedziniec"));
        QCOMPARE(FGra->LP->count(), 1);
        QCOMPARE(FGra->LP->item(0)->text(), QStringLiteral("Pochodnia"));
        QCOMPARE(FGra->LM->text(), QStringLiteral("Dodano przedmot: Pochodnia"));

        // The corridor's torch is animated; the left door leads to the treasure.
        Press(FGra->BG, "Dziedziniec: corridor");
        QCOMPARE(AktualnyEtap, std::string("Korytarz"));
        QCOMPARE(FGra->Rys->currentWidget(), FGra->Anim);
        Press(FGra->b1, "Korytarz: left door");
        QCOMPARE(AktualnyEtap, std::string("Skarbiec"));
        // Skarbiec is an end stage, and the score has reached the maximum of 24.
        QCOMPARE(FGra->PC1->currentWidget(), FGra->Koniec);
        QCOMPARE(PunktyGracza, 24);

        // The game's information, then the end: the score, the question, the start window.
        FAutor->show();
        QCOMPARE(FAutor->Nazwa->text(), QStringLiteral("Przygoda w zamku"));
        QCOMPARE(FAutor->LAutor->text(), QStringLiteral("Jan \"Fabulant\" Kowalski"));
        QCOMPARE(FAutor->LMiasto->text(), QStringLiteral("Kraków"));
        QCOMPARE(FAutor->LSub->text(), QStringLiteral("Krótka przygoda na jeden wieczór"));
        FAutor->hide();

        // Old records are cleared so only the two end dialogs are counted. "OK" dismisses the
        // score, and "&No" declines another play, which returns to the welcome window.
        dialogs->records.clear();
        dialogs->answers = QStringList{QStringLiteral("OK"), QStringLiteral("&No")};
        Press(FGra->BEnd, "Skarbiec: end");
        QCOMPARE(dialogs->records.size(), size_t(2));
        // The "\r" is the line break inside the score message.
        QCOMPARE(dialogs->records[0].text, QStringLiteral("Zdobyłeś 24 punktów\rna 24 możliwych"));
        QCOMPARE(dialogs->records[1].text,
                 QStringLiteral("Czy chcesz uruchomić \"Przygoda w zamku\" jeszcze raz?"));
        QVERIFY(FWelcome->isVisible());
        QVERIFY(!FGra->isVisible());
    }
};

// Uses its own main instead of QTEST_MAIN so the tests run under TApplication with its Title set
// before any slot.
int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Title = QStringLiteral("Fabulant Reader");
    TestPrzygoda test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_przygoda.moc"
