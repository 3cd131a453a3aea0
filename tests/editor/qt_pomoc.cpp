// The editor's help: every topic and context has its page, the pages link only to pages and
// anchors that exist, the help commands and F1 open the right pages, and missing pages are
// reported while the editor goes on.
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>
#include <functional>

#include "editor/Pomoc.h"
#include "editor/TFMain.h"
#include "support/OknoEdytora.h"

namespace {

// Folder with the help pages, taken from a build-time macro; init points the editor at it and the
// link checks read the files from it directly.
const QString Folder = QStringLiteral(FABULANT_POMOC);

// The page the help window shows: file name and, after "#", the anchor; empty without a window.
QString Pokazana()
{
    TFPomoc* okno = OknoPomocy();
    // A hidden window counts as none, so tests that hide the window between key presses get an
    // empty string and cannot pass on a page left over from an earlier press.
    if (!okno || !okno->isVisible())
        return {};
    const QUrl adres = okno->Strona->source();
    const QString plik = QFileInfo(adres.toLocalFile()).fileName();
    return adres.hasFragment() ? plik + QLatin1Char('#') + adres.fragment() : plik;
}

// A page as the help window reads it, with the link targets and anchor names Qt finds in it.
struct Strona {
    QString tytul;
    QStringList odsylacze;
    QSet<QString> kotwice;
};

// When the file cannot be opened the page comes back with an empty title, which the title check in
// strony_bez_martwych_odsylaczy then rejects.
Strona Wczytaj(const QString& plik)
{
    QFile f(QDir(Folder).filePath(plik));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument dokument;
    // The HTML goes through Qt's own importer, so the links and anchors collected are the ones Qt
    // keeps rather than whatever the raw markup holds.
    dokument.setHtml(QString::fromUtf8(f.readAll()));
    Strona strona;
    strona.tytul = dokument.metaInformation(QTextDocument::DocumentTitle);
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        // Anchor names can sit on the block's format as well as on its fragments, so both are
        // collected.
        for (const QString& nazwa : blok.charFormat().anchorNames())
            strona.kotwice.insert(nazwa);
        // Each fragment is a run with one character format, so a link split by inner formatting
        // adds its target once per fragment; duplicates are harmless because the checks only test
        // membership.
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.anchorHref().isEmpty())
                strona.odsylacze << format.anchorHref();
            for (const QString& nazwa : format.anchorNames())
                strona.kotwice.insert(nazwa);
        }
    }
    return strona;
}

QStringList Strony()
{
    // Only *.html files are listed, sorted by name; other files in the folder are neither checked
    // nor required to be reachable.
    return QDir(Folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The page of a help context, as the tables give it.
QString StronaKontekstu(int kontekst)
{
    // There are two lookups here: context number to topic, then topic to file name.
    // kazdy_temat_i_kontekst_ma_strone rejects an empty result.
    return PlikTematu(TematKontekstu(kontekst));
}

}  // namespace

// Each test function runs between init and cleanup with a fresh editor window; dialogi records the
// message boxes the editor raises instead of showing them.
class PomocTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    void BrakKomunikatow()
    {
        // When the list is not empty, the first recorded text becomes the failure message; front()
        // is only reached when the list is non-empty.
        QVERIFY2(dialogi->records.empty(), qPrintable(dialogi->records.empty() ? QString()
                                                                                 : dialogi->records.front().text));
    }

private slots:
    void init()
    {
        // The scripted dialogs are installed before the editor window is created.
        dialogi = ZainstalujDialogi();
        UtworzOknoEdytora();
        UstawFolderPomocy(Folder);
        FMain->show();
        FMain->activateWindow();
        // The F1 and shortcut tests send key events, which need the main window to be active.
        QVERIFY(QTest::qWaitForWindowActive(FMain));
    }
    void cleanup()
    {
        UsunOknoEdytora();
        // Deleting the editor window must take the help window with it, or the next test would
        // find a stale one.
        QVERIFY(!OknoPomocy());  // the help window goes with the main window
        Dialogs::Install(nullptr);
        // An empty folder means the default beside the program, as folder_domyslny_obok_programu
        // checks.
        UstawFolderPomocy({});
    }

    void folder_domyslny_obok_programu()
    {
        UstawFolderPomocy({});
        QCOMPARE(FolderPomocy(), QCoreApplication::applicationDirPath() + QStringLiteral("/Pomoc"));
    }

    void kazdy_temat_i_kontekst_ma_strone()
    {
        // Each topic must open exactly its own file, with no anchor, and that page must have a
        // title.
        for (const auto& [temat, plik] : TematyPomocy) {
            PokazPomoc(QLatin1String(temat));
            QCOMPARE(Pokazana(), QLatin1String(plik));
            QVERIFY2(!OknoPomocy()->Strona->documentTitle().isEmpty(), temat);
        }
        // The contexts the controls and menu entries carry, each with a page of its own.
        QSet<QString> strony;
        // Contexts 1003 to 1009 are seven numbers; the size check below makes sure that no two of
        // them share a page.
        for (int kontekst = 1003; kontekst <= 1009; ++kontekst) {
            const QString plik = StronaKontekstu(kontekst);
            QVERIFY2(!plik.isEmpty(), qPrintable(QString::number(kontekst)));
            PokazKontekst(kontekst);
            QCOMPARE(Pokazana(), plik);
            strony.insert(plik);
        }
        QCOMPARE(strony.size(), 7);
        // The IDH_INFO topic and context 1008 must lead to the same page.
        QCOMPARE(PlikTematu(QStringLiteral("IDH_INFO")), StronaKontekstu(1008));
        BrakKomunikatow();
    }

    void strony_bez_martwych_odsylaczy()
    {
        const QStringList pliki = Strony();
        QVERIFY(pliki.contains(QStringLiteral("spis.html")));
        QHash<QString, Strona> strony;
        for (const QString& plik : pliki) {
            QFile f(QDir(Folder).filePath(plik));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bajty = f.readAll();
            // A strict UTF-8 decoder sets hasError on any invalid byte, so a page saved in another
            // encoding fails here, before the charset tag is checked.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString tekst = utf8(bajty);
            QVERIFY2(!utf8.hasError(), qPrintable(plik));
            QVERIFY2(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(plik));
            strony.insert(plik, Wczytaj(plik));
            // An empty title here also catches a file that Wczytaj could not open.
            QVERIFY2(!strony[plik].tytul.isEmpty(), qPrintable(plik));
        }
        for (auto it = strony.cbegin(); it != strony.cend(); ++it) {
            for (const QString& odsylacz : it->odsylacze) {
                const QString gdzie = it.key() + QStringLiteral(" -> ") + odsylacz;
                const QUrl adres(odsylacz);
                QVERIFY2(adres.isRelative() && adres.host().isEmpty(), qPrintable(gdzie));  // no network
                // A fragment-only link such as "#a" has an empty path and points into the page
                // that holds it.
                const QString cel = adres.path().isEmpty() ? it.key() : adres.path();
                QVERIFY2(strony.contains(cel), qPrintable(gdzie));
                // The anchor must be among the names Wczytaj found in the target page.
                if (adres.hasFragment())
                    QVERIFY2(strony[cel].kotwice.contains(adres.fragment()), qPrintable(gdzie));
            }
        }
        // Every page can be reached from the contents.
        QSet<QString> osiagniete{QStringLiteral("spis.html")};
        // A breadth-first walk from the contents page; the start page is seeded as reached so that
        // links back to it are not queued again.
        QStringList kolejka{QStringLiteral("spis.html")};
        while (!kolejka.isEmpty()) {
            const QString plik = kolejka.takeFirst();
            // Every target was already checked above to be a listed page, so strony[plik] always
            // finds a loaded page here.
            for (const QString& odsylacz : strony[plik].odsylacze) {
                const QString cel = QUrl(odsylacz).path();
                // Fragment-only links have an empty path and lead nowhere new.
                if (!cel.isEmpty() && !osiagniete.contains(cel)) {
                    osiagniete.insert(cel);
                    kolejka << cel;
                }
            }
        }
        // A page that no chain of links from spis.html reaches fails, and the failure names that
        // page.
        for (const QString& plik : pliki)
            QVERIFY2(osiagniete.contains(plik), qPrintable(plik));
    }

    void strona_z_polskimi_znakami()
    {
        PokazPomoc(QStringLiteral("SPIS"));
        // Polish letters in the title must survive the load intact.
        QCOMPARE(OknoPomocy()->Strona->documentTitle(), QStringLiteral("Spis treści"));
        // The window title is a fixed prefix followed by the page title.
        QCOMPARE(OknoPomocy()->windowTitle(), QStringLiteral("Pomoc programu Fabulant - Spis treści"));
        PokazKontekst(1006);
        // The context 1006 page is checked for Polish letters in its body text too.
        QVERIFY(OknoPomocy()->Strona->toPlainText().contains(QStringLiteral("Odtwarzaj dźwięk")));
    }

    void menu_i_przycisk_pomocy()
    {
        // "Pomo&c": the help entries in order, separators after the walk-through and after
        // "Korzystanie z pomocy" (the about box follows).
        QCOMPARE(FMain->menuBar()->actions().contains(FMain->Pomoc1->menuAction()), true);
        QCOMPARE(FMain->Pomoc1->title(), QStringLiteral("Pomo&c"));
        const QList<QAction*> wpisy = FMain->Pomoc1->actions();
        // At least five entries are required; more may follow the second separator.
        QVERIFY(wpisy.size() >= 5);
        QCOMPARE(wpisy[0], FMain->Tematypomocy1);
        QCOMPARE(wpisy[1], FMain->Mojapierwszagra1);
        QVERIFY(wpisy[2]->isSeparator());
        QCOMPARE(wpisy[3], FMain->Korzystaniezpomocy1);
        QVERIFY(wpisy[4]->isSeparator());
        QCOMPARE(FMain->Tematypomocy1->text(), QStringLiteral("Tematy pomocy"));
        QCOMPARE(FMain->Tematypomocy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(FMain->Mojapierwszagra1->text(), QStringLiteral("Moja pierwsza gra"));
        QCOMPARE(FMain->Korzystaniezpomocy1->text(), QStringLiteral("Korzystanie z pomocy"));
        // The toolbar "Plik" ends with the help button.
        QCOMPARE(FMain->Tolbar->widgetForAction(FMain->Tolbar->actions().last()), FMain->BPomoc);
        QCOMPARE(FMain->BPomoc->toolTip(), QStringLiteral("Pomoc"));
    }

    void polecenia_otwieraja_swoje_strony_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("strona");
        // Three different commands must all open the contents page.
        QTest::newRow("Tematy pomocy") << "Tematypomocy1" << "spis.html";
        // Ctrl+F1 is sent to Opis, an ordinary control, so the shortcut must work from the focused
        // main window and not only through the open menu.
        QTest::newRow("Ctrl+F1") << "Ctrl+F1" << "spis.html";
        QTest::newRow("przycisk Pomoc") << "BPomoc" << "spis.html";
        QTest::newRow("Moja pierwsza gra") << "Mojapierwszagra1" << "moja_gra.html";
        QTest::newRow("Korzystanie z pomocy") << "Korzystaniezpomocy1" << "korzystanie.html";
    }
    void polecenia_otwieraja_swoje_strony()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, strona);
        if (polecenie == QLatin1String("BPomoc"))
            QTest::mouseClick(FMain->BPomoc, Qt::LeftButton);
        else if (polecenie == QLatin1String("Ctrl+F1"))
            QTest::keyClick(FMain->Opis, Qt::Key_F1, Qt::ControlModifier);
        else
            FMain->findChild<QAction*>(polecenie)->trigger();
        QCOMPARE(Pokazana(), strona);
        // Help opened from the main window stays a window beside it.
        QVERIFY(!OknoPomocy()->isModal());
        BrakKomunikatow();
    }

    void f1_na_kontrolce_data()
    {
        QTest::addColumn<QString>("kontrolka");
        QTest::addColumn<int>("kontekst");
        // Each control with a context, and controls inside a page that carries one.
        QTest::newRow("Opis") << "Opis" << 1003;
        // T1, E4 and But2 inherit 1003 from the page that holds them.
        QTest::newRow("T1 na karcie Sytuacje") << "T1" << 1003;
        QTest::newRow("E4 na karcie Sytuacje") << "E4" << 1003;
        QTest::newRow("But2 na karcie Sytuacje") << "But2" << 1003;
        // Four buttons share context 1004; each row is named after its object name.
        for (const char* b : {"B1", "B2", "B3", "B4"})
            QTest::newRow(b) << b << 1004;
        QTest::newRow("f3 na karcie Kierunki") << "f3" << 1004;
        QTest::newRow("Down na karcie Kierunki") << "Down" << 1004;
        QTest::newRow("Lista") << "Lista" << 1004;
        QTest::newRow("fs") << "fs" << 1006;
        QTest::newRow("Sound (pole)") << "Sound" << 1006;
        QTest::newRow("BitBtn1") << "BitBtn1" << 1006;
        QTest::newRow("Rys (pole)") << "Rys" << 1007;
        QTest::newRow("pr") << "pr" << 1007;
    }
    void f1_na_kontrolce()
    {
        QFETCH(QString, kontrolka);
        QFETCH(int, kontekst);
        auto* w = FMain->findChild<QWidget*>(kontrolka);
        QVERIFY(w);
        // A file-name edit takes the keys in its line edit.
        if (auto* edycja = qobject_cast<TNazwaPlikuEdit*>(w))
            w = edycja->Edit;
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(Pokazana(), StronaKontekstu(kontekst));
        BrakKomunikatow();
    }

    void f1_na_kazdym_oknie_i_kontrolce_z_kontekstem()
    {
        // Whatever carries a context anywhere in the application (dialogs included) opens its
        // page, and so does the first control inside it that takes the focus.
        QSet<int> konteksty;
        // All top-level widgets are included, so dialogs that already exist are checked even while
        // hidden.
        for (QWidget* okno : QApplication::topLevelWidgets()) {
            QList<QWidget*> kontrolki = okno->findChildren<QWidget*>();
            // The window itself may carry a context and is checked first.
            kontrolki.prepend(okno);
            for (QWidget* w : kontrolki) {
                const int kontekst = w->property(HelpContextProperty).toInt();
                // The help window is skipped because pressing F1 in it is not what this test
                // covers.
                if (kontekst == 0 || w == OknoPomocy())
                    continue;
                QList<QWidget*> cele{w};
                for (QWidget* dziecko : w->findChildren<QWidget*>()) {
                    // Only the first focusable descendant without a context of its own is added; a
                    // descendant that has its own context is checked in its own turn of the outer
                    // loop.
                    if (dziecko->focusPolicy() != Qt::NoFocus && !dziecko->property(HelpContextProperty).isValid()) {
                        cele << dziecko;
                        break;
                    }
                }
                for (QWidget* cel : cele) {
                    // The window is hidden before each press so that Pokazana reflects only this
                    // press.
                    if (OknoPomocy())
                        OknoPomocy()->hide();
                    QTest::keyClick(cel, Qt::Key_F1);
                    QVERIFY2(Pokazana() == StronaKontekstu(kontekst),
                             qPrintable(cel->objectName() + QStringLiteral(": ") + Pokazana()));
                }
                konteksty.insert(kontekst);
            }
        }
        // The main window's controls, the item catalogue's icon edit, the project information.
        QCOMPARE(konteksty, (QSet<int>{1003, 1004, 1006, 1007, 1008}));
        BrakKomunikatow();
    }

    void f1_na_podswietlonym_wpisie_menu()
    {
        // Entries of the main menu that have a page: the trial run always, the distribution
        // builder and the project information once they are in the menu.
        QCOMPARE(FMain->Uruchom1->property(HelpContextProperty).toInt(), 1009);
        // These entries may be absent, so their contexts are checked only when the pointers are
        // set.
        if (FMain->Zbudujdystrybucj1)
            QCOMPARE(FMain->Zbudujdystrybucj1->property(HelpContextProperty).toInt(), 1005);
        if (FMain->Informacje1)
            QCOMPARE(FMain->Informacje1->property(HelpContextProperty).toInt(), 1008);
        int sprawdzone = 0;
        for (QMenu* menu : FMain->findChildren<QMenu*>()) {
            for (QAction* wpis : menu->actions()) {
                const int kontekst = wpis->property(HelpContextProperty).toInt();
                if (kontekst == 0)
                    continue;
                // The menu must be open with the entry highlighted before F1 is pressed on it.
                menu->popup(FMain->mapToGlobal(QPoint(20, 20)));
                QVERIFY(QTest::qWaitForWindowExposed(menu));
                menu->setActiveAction(wpis);
                QTest::keyClick(menu, Qt::Key_F1);
                QCOMPARE(Pokazana(), StronaKontekstu(kontekst));
                QVERIFY(!menu->isVisible());  // closed, so the help window gets the keyboard
                OknoPomocy()->hide();
                ++sprawdzone;
            }
        }
        // Guards against the loop passing without finding a single entry that has a context.
        QVERIFY(sprawdzone >= 1);
        BrakKomunikatow();
    }

    void f1_bez_kontekstu_nic_nie_robi()
    {
        // A control and a menu entry without a context, and F1 with a modifier on one that has.
        QTest::keyClick(FMain->CLevel, Qt::Key_F1);
        // Opis has context 1003, but Shift+F1 must still do nothing.
        QTest::keyClick(FMain->Opis, Qt::Key_F1, Qt::ShiftModifier);
        FMain->Plik1->popup(FMain->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(FMain->Plik1));
        FMain->Plik1->setActiveAction(FMain->Nowy1);
        QTest::keyClick(FMain->Plik1, Qt::Key_F1);
        // The menu is closed so that the help window is not covered; the empty result shows that
        // no help window appeared at all.
        FMain->Plik1->hide();
        QCOMPARE(Pokazana(), QString());
        BrakKomunikatow();
    }

    void wstecz_dalej_spis_i_indeks()
    {
        PokazPomoc(QStringLiteral("MOJA_GRA"));
        TFPomoc* okno = OknoPomocy();
        // The first page shown has no history behind it.
        QVERIFY(!okno->Wstecz->isEnabled());
        okno->Indeks->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("indeks.html"));
        // A click on a link of the index.
        QTextCursor haslo = okno->Strona->document()->find(QStringLiteral("Hasło przy otwieraniu projektu"));
        QVERIFY(!haslo.isNull());
        // The cursor is moved three characters into the found text so that the click lands inside
        // the link rather than on its edge.
        haslo.setPosition(haslo.selectionStart() + 3);
        okno->Strona->setTextCursor(haslo);
        // The view scrolls to the cursor so that cursorRect falls inside the viewport.
        okno->Strona->ensureCursorVisible();
        QTest::mouseClick(okno->Strona->viewport(), Qt::LeftButton, {}, okno->Strona->cursorRect(haslo).center());
        // Following a link keeps its anchor.
        QCOMPARE(Pokazana(), QStringLiteral("pliki.html#haslo"));
        okno->Spis->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("spis.html"));
        QVERIFY(okno->Wstecz->isEnabled());
        QVERIFY(!okno->Dalej->isEnabled());
        okno->Wstecz->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("pliki.html#haslo"));
        // The history runs moja_gra, indeks, pliki#haslo, spis; the first Back goes to
        // pliki#haslo, and these two go on to indeks and then moja_gra.
        okno->Wstecz->trigger();
        okno->Wstecz->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("moja_gra.html"));
        QVERIFY(!okno->Wstecz->isEnabled());
        okno->Dalej->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("indeks.html"));
        // A second command reuses the one window.
        FMain->Korzystaniezpomocy1->trigger();
        // The same window object is reused, not a second one.
        QCOMPARE(OknoPomocy(), okno);
        QCOMPARE(Pokazana(), QStringLiteral("korzystanie.html"));
        BrakKomunikatow();
    }

    void z_okna_modalnego_pomoc_jest_modalna()
    {
        // Help asked for from a modal dialog must take input over it; from the main window it
        // stays a window beside it.
        QDialog dialog(FMain);
        // The plain line edit carries no context of its own, so F1 on it must find the dialog's
        // 1008.
        dialog.setProperty(HelpContextProperty, 1008);
        auto* pole = new QLineEdit(&dialog);
        bool modalna = false;
        bool widoczna = false;
        // The flags are read only after exec returns, so the callback must run while the dialog's
        // event loop is active.
        PrzyModalnym([&](QDialog*) {
            QTest::keyClick(pole, Qt::Key_F1);
            widoczna = Pokazana() == StronaKontekstu(1008);
            modalna = OknoPomocy()->isModal();
            OknoPomocy()->Spis->trigger();  // still modal while the dialog is open
            modalna = modalna && OknoPomocy()->isModal() && Pokazana() == QLatin1String("spis.html");
            OknoPomocy()->close();
        });
        dialog.exec();
        QVERIFY(widoczna);
        QVERIFY(modalna);
        // Once the dialog is gone, help from the main window must be non-modal again.
        FMain->Tematypomocy1->trigger();
        QVERIFY(!OknoPomocy()->isModal());
        BrakKomunikatow();
    }

    void brak_stron_daje_komunikat_data()
    {
        QTest::addColumn<bool>("folderIstnieje");
        QTest::newRow("brak folderu") << false;
        QTest::newRow("brak strony w folderze") << true;
    }
    void brak_stron_daje_komunikat()
    {
        QFETCH(bool, folderIstnieje);
        QTemporaryDir tymczasowy;
        // In the first row the folder path lies inside the temporary directory but is never
        // created.
        const QString folder = folderIstnieje ? tymczasowy.path() : tymczasowy.filePath(QStringLiteral("Pomoc"));
        if (folderIstnieje)  // another page is there, not the one asked for
            QFile::copy(QDir(Folder).filePath(QStringLiteral("spis.html")),
                        QDir(folder).filePath(QStringLiteral("spis.html")));
        UstawFolderPomocy(folder);

        const auto komunikat = [&](const QString& strona) {
            // The message must match this text exactly, with the folder and the missing file name
            // filled in.
            return QStringLiteral("Nie można otworzyć pomocy: w folderze \"%1\" brak strony \"%2\".").arg(folder, strona);
        };
        FMain->Mojapierwszagra1->trigger();
        QTest::keyClick(FMain->Opis, Qt::Key_F1);
        // One warning for each request, recorded in the order the requests were made.
        QCOMPARE(dialogi->records.size(), size_t(2));
        // The second expected page belongs to 1003, since the key was pressed on Opis.
        for (const QString& strona : {QStringLiteral("moja_gra.html"), StronaKontekstu(1003)}) {
            const ScriptedDialogs::Record r = dialogi->TakeRecord();
            QCOMPARE(r.type, QStringLiteral("message"));
            QCOMPARE(r.kind, MsgKind::Warning);
            QCOMPARE(r.caption, QStringLiteral("Ostrzeżenie"));
            QCOMPARE(r.text, komunikat(strona));
            QCOMPARE(r.buttons, QStringList{QStringLiteral("OK")});
        }
        // A missing page must not leave a help window behind.
        QVERIFY(!OknoPomocy());
        // The editor goes on: its commands work, and help opens once the pages are back.
        QTest::mouseClick(FMain->BNewLevel, Qt::LeftButton);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Level 1"));
        // Only spis.html exists in this folder, so the contents can still be opened from it.
        if (folderIstnieje) {
            FMain->Tematypomocy1->trigger();
            QCOMPARE(Pokazana(), QStringLiteral("spis.html"));
        }
        UstawFolderPomocy(Folder);
        FMain->Mojapierwszagra1->trigger();
        QCOMPARE(Pokazana(), QStringLiteral("moja_gra.html"));
        BrakKomunikatow();
    }

    void nieznany_temat_i_kontekst()
    {
        // The page MOJA_GRA exists, but topic lookup does not fold case, so this lowercase id is
        // unknown.
        PokazPomoc(QStringLiteral("moja_gra"));  // ids are exact
        PokazKontekst(1234);
        // The records are taken in the order the two calls raised them.
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Pomoc nie ma tematu \"moja_gra\"."));
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Pomoc nie ma tematu o numerze 1234."));
        // Unknown ids must not create a help window.
        QVERIFY(!OknoPomocy());
    }
};

// QTEST_MAIN supplies main and runs every private slot as a test, each wrapped in init and
// cleanup.
QTEST_MAIN(PomocTest)
#include "qt_pomoc.moc"
