// The stage list and the commands on the set of stages: refresh, go to, next and previous, new
// stage, rename with its jump rewrite, delete, and the menu states that follow the list.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QtTest>

#include "editor/ListaEtapow.h"
#include "editor/ModelEtapow.h"
#include "editor/TFMain.h"
#include "platform/Application.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"
#include "support/ProjektTestowy.h"

namespace {

// The tests run against the stage list and stage commands of the one editor window held in FMain.
// Each test gets a freshly shown window from init and closes it in cleanup. Most tests load a
// project from INI text through OtworzProjekt, naming the stage to put on screen. They then drive
// buttons, menu actions, clicks or direct calls. Each message or input box is recorded by the
// scripted dialogs, which also supply queued answers. Results are read back through the list rows,
// the combo entries and the project document's sections and lines.
const QString Ostrzezenie = QStringLiteral("Ostrzeżenie");
// The warning raised by both the rename button and the delete button when the stage is the start
// stage, in any letter case.
const QString Startowy = QStringLiteral("Nie można zmieniać nazwy ani usuwać etapu startowego!");
// The confirmation text checked each time a delete is asked.
const QString Pytanie = QStringLiteral("Czy na pewno chcesz usunąć ten etap?");

// The list's rows as "name|type column".
QStringList Wiersze()
{
    // Column 1 holds the type as the list shows it, so an unknown type gives an empty part after
    // the bar, as in "Wieża|".
    QStringList wynik;
    for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
        wynik << FMain->Lista->Tekst(i, 0) + QLatin1Char('|') + FMain->Lista->Tekst(i, 1);
    return wynik;
}

// Entries are read in order regardless of the current index, so a combo with nothing selected
// still reports everything it lists.
QStringList Pozycje(const QComboBox* kombi)
{
    QStringList wynik;
    for (int i = 0; i < kombi->count(); ++i)
        wynik << kombi->itemText(i);
    return wynik;
}

// The row of that name; -1 when the list shows none.
int Wiersz(const QString& nazwa)
{
    return FMain->Lista->Wiersz(nazwa);
}

// Gives a viewport point inside the named row, used by clicks and the context menu.
QPoint SrodekWiersza(const QString& nazwa)
{
    const int w = Wiersz(nazwa);
    // Scrolling first matters with long lists: a row below the visible area has no rectangle
    // inside the viewport, so a click at its centre would miss it.
    FMain->Lista->scrollTo(FMain->Lista->model()->index(w, 0));
    return FMain->Lista->Prostokat(w).center();
}

// A left click on the row of that name, as the author makes it.
void KliknijWiersz(const QString& nazwa, Qt::KeyboardModifiers klawisze = {})
{
    // The click goes to the viewport, not the view itself, because Qt item views receive mouse
    // events on their viewport.
    QTest::mouseClick(FMain->Lista->viewport(), Qt::LeftButton, klawisze, SrodekWiersza(nazwa));
}

// Returns the name in the selected row, or a null string when no row is selected, so comparisons
// against a name fail cleanly on an empty selection.
QString Zaznaczony()
{
    const int w = FMain->Lista->Zaznaczony();
    return w >= 0 ? FMain->Lista->Tekst(w) : QString();
}

// A project of five stages of every type and one unknown type, with jumps between them and the
// reserved sections in the middle; sorted, the list shows A, b, C, Start, Wieża.
const char* const PiecEtapow =
    "[Start]\nTyp=S\ns1=Idź\ns1a=A\n"
    "[Projekt]\nMax=0\n"
    "[C]\nTyp=K\ngjmp=A\ndjmp=b\n"
    "[@Items]\nKlucz=\"\"%\"\"\n"
    "[A]\nTyp=E\nText=Brawo\n"
    "[b]\nTyp=I\nJump=C\nNP=Klucz\n"
    "[Wieża]\nTyp=X\n";

}  // namespace

// Each private slot is one test, and slots ending in _data feed the same-named test row by row.
// The dialogi pointer starts null, and every test dereferences it after init, so PokazOknoEdytora
// has to fill it. Records queue up in the order the boxes appear. Tests check
// dialogi->records.empty() at the end, so every box that was raised must first be taken with
// TakeRecord.
class TFMainListaEtapowTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    // Takes the next box and checks it is the warning with that text.
    void SprawdzOstrzezenie(const QString& tekst)
    {
        // The record is removed from the queue, so two calls check two boxes in the order they
        // appeared.
        const ScriptedDialogs::Record r = dialogi->TakeRecord();
        QCOMPARE(r.type, QStringLiteral("message"));
        QCOMPARE(r.caption, Ostrzezenie);
        QCOMPARE(r.kind, MsgKind::Warning);
        QCOMPARE(r.text, tekst);
        QCOMPARE(r.buttons, QStringList{QStringLiteral("OK")});
    }

    // Tests that queue no answer before a delete still see the stage removed, so an unanswered
    // scripted confirmation lets the delete go ahead; "&Nie" has to be queued to refuse it.
    void SprawdzPytanieOUsuniecie()
    {
        const ScriptedDialogs::Record r = dialogi->TakeRecord();
        QCOMPARE(r.type, QStringLiteral("message"));
        QCOMPARE(r.caption, QStringLiteral("Usuwanie etapu"));
        QCOMPARE(r.kind, MsgKind::Confirmation);
        QCOMPARE(r.text, Pytanie);
        QCOMPARE(r.buttons, (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie")}));
    }

private slots:
    // Qt's Polish translation, as the editor loads it at start: the system's buttons say "Tak"
    // and "Nie".
    void initTestCase() { QVERIFY(ZaladujTlumaczenieQt(*qApp)); }
    // Every test starts from a new window, so selections, combo states and the document left by
    // one test cannot leak into the next.
    void init()
    {
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    // Closing here runs even when a QCOMPARE fails part way, since Qt Test calls cleanup after
    // each test function.
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    // A new window already holds one stage, "Start", of type S.
    void nowe_okno_pokazuje_etap_start()
    {
        QCOMPARE(Wiersze(), QStringList{QStringLiteral("Start|S")});
        // CLevel names the stage on screen and is the only combo given a selection; every other
        // stage combo lists "Start" but has index -1.
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("Start"));
        for (QComboBox* kombi : FMain->KombiEtapow()) {
            QCOMPARE(Pozycje(kombi), QStringList{QStringLiteral("Start")});
            if (kombi != FMain->CLevel)
                QCOMPARE(kombi->currentIndex(), -1);
        }
    }

    // The sort ignores letter case: "b" falls between "A" and "C". The [Projekt] and [@Items]
    // sections are not stages and get no row.
    void odswiezenie_sortuje_etapy_i_pokazuje_typy()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("C"));
        QTest::mouseClick(FMain->Odswierz, Qt::LeftButton);
        // Type E is shown as "END", and the unknown type X as an empty cell.
        const QStringList oczekiwane{QStringLiteral("A|END"), QStringLiteral("b|I"), QStringLiteral("C|K"),
                                     QStringLiteral("Start|S"), QStringLiteral("Wieża|")};
        QCOMPARE(Wiersze(), oczekiwane);
        // Indices into Syt_Kier_Stop, by row. A (E) uses 2, b (I) uses 3, C (K) uses 1 and Start
        // (S) uses 0. Wieża has no icon, so it gets -1.
        const std::array<int, 5> ikony{2, 3, 1, 0, -1};
        for (int i = 0; i < 5; ++i) {
            const QIcon ikona = FMain->Lista->Ikona(i);
            QCOMPARE(ikona.isNull(), ikony[i] < 0);
            if (ikony[i] >= 0)
                QCOMPARE(ikona.cacheKey(), FMain->Syt_Kier_Stop[ikony[i]].cacheKey());
        }
        // Every combo that lists stages holds the list's names with the same icons.
        const QStringList nazwy{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"),
                                QStringLiteral("Start"), QStringLiteral("Wieża")};
        for (QComboBox* kombi : FMain->KombiEtapow()) {
            QCOMPARE(Pozycje(kombi), nazwy);
            // Entry 1 is "b", type I, so it carries icon 3. Entry 4, "Wieża", has none.
            QCOMPARE(kombi->itemIcon(1).cacheKey(), FMain->Syt_Kier_Stop[3].cacheKey());
            QVERIFY(kombi->itemIcon(4).isNull());
        }
        // A refresh keeps the stage on screen, here C.
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("C"));
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("C"));
    }

    // After a refresh, a combo that selected a name still in the document keeps it. A combo whose
    // name vanished loses its selection. The refresh itself neither loads the stage nor stores it.
    void odswiezenie_zachowuje_wybory_istniejacych_etapow()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("C"));
        // The stage on screen (an arrow stage) shows its targets; pick more in code.
        QCOMPARE(FMain->Up->currentText(), QStringLiteral("A"));
        QCOMPARE(FMain->Down->currentText(), QStringLiteral("b"));
        FMain->E1->setCurrentIndex(ZnajdzWCombo(FMain->E1, QStringLiteral("Wieża")));
        FMain->E4->setCurrentIndex(ZnajdzWCombo(FMain->E4, QStringLiteral("b")));
        FMain->DrogaPrzedm->setCurrentIndex(ZnajdzWCombo(FMain->DrogaPrzedm, QStringLiteral("b")));
        FMain->Opis->setPlainText(QStringLiteral("nie zapisany"));
        // Elsewhere "b" disappears and "Nowy" appears.
        IniProjektu.EraseSection("b");
        IniProjektu.WriteString("Nowy", "Typ", "S");
        // The document is captured after the outside edits, so the later comparison shows that the
        // refresh itself wrote nothing.
        const QString przed = TekstDokumentu();

        // Odswiez1 is the menu form of the refresh; it gives the same result as the Odswierz
        // button.
        FMain->Odswiez1->trigger();
        QCOMPARE(Pozycje(FMain->CLevel), (QStringList{"A", "C", "Nowy", "Start", QStringLiteral("Wieża")}));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("C"));
        QCOMPARE(FMain->Up->currentText(), QStringLiteral("A"));
        QCOMPARE(FMain->E1->currentText(), QStringLiteral("Wieża"));
        for (QComboBox* kombi : {FMain->Down, FMain->E4, FMain->DrogaPrzedm, FMain->E2, FMain->Left})
            QCOMPARE(kombi->currentIndex(), -1);
        // Nothing was loaded or stored: the edit on screen is still there and the document unchanged.
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("nie zapisany"));
        QCOMPARE(TekstDokumentu(), przed);
        // The next store writes the vanished target empty.
        FMain->ZapiszEtap();
        QVERIFY(LinieSekcji(QStringLiteral("C")).contains(QStringLiteral("djmp=")));
        QVERIFY(LinieSekcji(QStringLiteral("C")).contains(QStringLiteral("gjmp=A")));
    }

    // Even when the document has no stage at all, the route combo DrogaPrzedm is not rebuilt. It
    // keeps its five names and its choice "C", while the list and every other stage combo end up
    // empty. The stage name on screen also stays "b".
    void odswiezenie_bez_etapow_zostawia_droge_przedmiotu()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("b"));
        QCOMPARE(FMain->DrogaPrzedm->currentText(), QStringLiteral("C"));
        IniProjektu.SetText("[Projekt]\r\nMax=0\r\n[@Items]\r\n");
        QTest::mouseClick(FMain->Odswierz, Qt::LeftButton);
        QCOMPARE(FMain->Lista->Wierszy(), 0);
        for (QComboBox* kombi : FMain->KombiEtapow())
            if (kombi != FMain->DrogaPrzedm)
                QCOMPARE(kombi->count(), 0);
        // These five entries are the names from the earlier open, not from the emptied document.
        QCOMPARE(FMain->DrogaPrzedm->count(), 5);
        QCOMPARE(FMain->DrogaPrzedm->currentText(), QStringLiteral("C"));
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("b"));
    }

    // Selections made in code do not fire the combos' user handlers. Switching CLevel to "C"
    // therefore neither stores A nor loads C.
    void combo_wybrany_w_kodzie_nie_uruchamia_obslugi()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));
        FMain->Opis->setPlainText(QStringLiteral("tekst na ekranie"));
        FMain->CLevel->setCurrentIndex(ZnajdzWCombo(FMain->CLevel, QStringLiteral("C")));
        FMain->E2->setCurrentIndex(0);
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("tekst na ekranie"));
        // Index 3 is A's type E, as the later tests show (0 is K, 1 is S, 3 is E). C is type K and
        // would show 0 had it been loaded.
        QCOMPARE(FMain->Typ->currentIndex(), 3);
        // Each combo keeps its own selection although they list the same stages.
        QCOMPARE(FMain->E2->currentText(), QStringLiteral("A"));
        QCOMPARE(FMain->E1->currentIndex(), -1);
    }

    // The new stage is named "Level N" with the smallest N whose name is not already a section,
    // with names compared regardless of letter case. The section is added after all existing ones.
    // "Projekt" also appears among the sections before the new stage even where the INI lacks it.
    void nowy_etap_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("nowy");
        QTest::addColumn<QStringList>("sekcje");
        // With only "Start" present, N starts at 1.
        QTest::newRow("pierwszy") << "[Start]\nTyp=S\n" << "Level 1"
                                  << QStringList{"Start", "Projekt", "Level 1"};
        // Level 1 and Level 3 exist, so the gap at 2 is taken.
        QTest::newRow("luka") << "[Start]\nTyp=S\n[Level 1]\nTyp=S\n[Level 3]\nTyp=E\n" << "Level 2"
                              << QStringList{"Level 1", "Level 3", "Start", "Projekt", "Level 2"};
        // A name differing only in letter case is a stage of its own: the new one never takes it
        // over (the document would find that section under the new name).
        QTest::newRow("inna wielkość liter")
            << "[Start]\nTyp=S\n[Level 1]\nTyp=S\n[level 2]\nTyp=E\nText=Brawo\n" << "Level 3"
            << QStringList{"Level 1", "level 2", "Start", "Projekt", "Level 3"};
        // Names are compared as text, not as numbers, so "Level 01" does not block "Level 1".
        QTest::newRow("bez zer wiodących") << "[Start]\nTyp=S\n[Level 01]\nTyp=S\n" << "Level 1"
                                           << QStringList{"Level 01", "Start", "Projekt", "Level 1"};
    }
    // Before the new stage is made, the stage on screen is stored: both its edited description and
    // the type changed through TypChange end up in Start.
    void nowy_etap()
    {
        QFETCH(QString, ini);
        QFETCH(QString, nowy);
        QFETCH(QStringList, sekcje);
        OtworzProjekt(ini, QStringLiteral("Start"));
        FMain->Opis->setPlainText(QStringLiteral("zapisany przed nowym"));
        // Index 0 is type K; TypChange applies it, so the store writes Typ=K into Start.
        FMain->Typ->setCurrentIndex(0);
        FMain->TypChange();

        QTest::mouseClick(FMain->BNewLevel, Qt::LeftButton);
        QCOMPARE(SekcjeDokumentu(), sekcje);
        QCOMPARE(FMain->CLevel->currentText(), nowy);
        QCOMPARE(FMain->PLevelName->text(), nowy);
        // NumerEtapu holds the N used for the last new name.
        QCOMPARE(QStringLiteral("Level %1").arg(NumerEtapu), nowy);
        QVERIFY(Wiersz(nowy) >= 0);
        QCOMPARE(FMain->Lista->Tekst(Wiersz(nowy), 1), QStringLiteral("S"));
        // The stage left behind was stored; the new one holds a situation stage's defaults.
        QVERIFY(LinieSekcji(QStringLiteral("Start")).contains(QStringLiteral("O_0=zapisany przed nowym")));
        QVERIFY(LinieSekcji(QStringLiteral("Start")).contains(QStringLiteral("Typ=K")));
        // A situation stage's defaults: an empty description, OC=0, the four s*e flags set, and
        // four empty choices each with an empty jump.
        QCOMPARE(LinieSekcji(nowy),
                 (QStringList{"O_0=", "OC=0", "Typ=S", "s1e=1", "s2e=1", "s3e=1", "s4e=1", "s1=", "s1a=",
                              "s2=", "s2a=", "s3=", "s3a=", "s4=", "S4a="}));
        QCOMPARE(FMain->Opis->toPlainText(), QString());
        QCOMPARE(FMain->Typ->currentIndex(), 1);
        // The section differing only in case keeps its own content, showing the new stage wrote
        // nothing into it.
        if (sekcje.contains(QStringLiteral("level 2")))
            QCOMPARE(LinieSekcji(QStringLiteral("level 2")), (QStringList{"Typ=E", "Text=Brawo"}));
    }

    // Each row renames "Las" and expects exactly one warning after the input box. Input is trimmed
    // before checking, and the document must stay as it was.
    void zmiana_nazwy_odmowy_data()
    {
        QTest::addColumn<QString>("etap");
        QTest::addColumn<QString>("wpis");  // null: the input box is cancelled
        QTest::addColumn<QString>("ostrzezenie");
        const QString taSama = QStringLiteral("Nowa nazwa nie różni się od poprzedniej!");
        const QString pusta = QStringLiteral("Nowa nazwa nie zawiera żadnych znaków!");
        const QString zastrzezona = QStringLiteral("Podana nazwa koliduje z wewnętrznym identyfikatorem Fabulantu");
        const QString istnieje = QStringLiteral("Etap o podanej nazwie już istnieje!");
        // A cancelled box ends in the same warning as entering the old name unchanged.
        QTest::newRow("anulowane") << "Las" << QString() << taSama;
        QTest::newRow("ta sama") << "Las" << "Las" << taSama;
        QTest::newRow("pusta") << "Las" << QStringLiteral("") << pusta;
        // Spaces alone trim to nothing, so they count as an empty name.
        QTest::newRow("same odstępy") << "Las" << "   " << pusta;
        QTest::newRow("Projekt") << "Las" << "Projekt" << zastrzezona;
        // Reserved names are refused in any letter case, whether or not such a section exists.
        QTest::newRow("projekt, sekcja istnieje") << "Las" << "projekt" << zastrzezona;
        QTest::newRow("@items, sekcji brak") << "Las" << "@items" << zastrzezona;
        // A case variant of the stage's own name counts as an existing stage, so a rename that
        // only changes case is refused.
        QTest::newRow("własna nazwa innymi literami") << "Las" << "LAS" << istnieje;
        QTest::newRow("inny etap innymi literami") << "Las" << QStringLiteral("wieża") << istnieje;
        // Trimmed, "  Start " matches the existing "Start".
        QTest::newRow("inny etap z odstępami") << "Las" << "  Start " << istnieje;
        // Letters Windows-1250 lacks would all be "?", and "Сова" and "Лось" one name "????".
        const auto spozaStrony = [](const QString& znaki) {
            return QStringLiteral("Tych znaków nie da się zapisać w nazwie etapu (Windows-1250):\n\n%1\n\n"
                                  "Nazwa etapu nie może ich zawierać!")
                .arg(znaki);
        };
        // The characters that cannot be written are listed separated by single spaces.
        QTest::newRow("cyrylica") << "Las" << QStringLiteral("Сова") << spozaStrony(QStringLiteral("С о в а"));
        // Polish letters and "?" are accepted. The repeated "ж" is listed once, and the emoji
        // counts as one character although it takes two UTF-16 units.
        QTest::newRow("cyrylica wśród polskich liter i znak zapytania")
            << "Las" << QStringLiteral("Żółw? ж 😀 ж") << spozaStrony(QStringLiteral("ж 😀"));
    }
    // Every refusal happens before anything is stored: the unsaved "nie zapisany" never reaches
    // the document, and the same stage stays on screen.
    void zmiana_nazwy_odmowy()
    {
        QFETCH(QString, etap);
        QFETCH(QString, wpis);
        QFETCH(QString, ostrzezenie);
        OtworzProjekt(QStringLiteral("[Start]\nTyp=S\n[Projekt]\nMax=0\n[Las]\nTyp=S\n[Wieża]\nTyp=E\n"), etap);
        FMain->Opis->setPlainText(QStringLiteral("nie zapisany"));
        const QString przed = TekstDokumentu();
        dialogi->answers = {wpis};

        // The input box shows the current name as its starting value.
        QTest::mouseClick(FMain->BZmNazwe, Qt::LeftButton);
        const ScriptedDialogs::Record pytanie = dialogi->TakeRecord();
        QCOMPARE(pytanie.type, QStringLiteral("input"));
        QCOMPARE(pytanie.caption, QStringLiteral("Nazwa"));
        QCOMPARE(pytanie.text, QStringLiteral("Wprowadź nową nazwę"));
        QCOMPARE(pytanie.value, etap);
        SprawdzOstrzezenie(ostrzezenie);
        QVERIFY(dialogi->records.empty());
        // The document text is unchanged, so nothing was written before the refusal.
        QCOMPARE(TekstDokumentu(), przed);
        QCOMPARE(FMain->CLevel->currentText(), etap);
    }

    void etap_startowy_chroniony_w_kazdej_wielkosci_liter_data()
    {
        QTest::addColumn<QString>("etap");
        QTest::newRow("Start") << "Start";
        QTest::newRow("start") << "start";
        QTest::newRow("START") << "START";
    }
    // The project here has no [Projekt] section, and the start stage's name is written in the
    // row's letter case. Both commands must still refuse.
    void etap_startowy_chroniony_w_kazdej_wielkosci_liter()
    {
        QFETCH(QString, etap);
        OtworzProjekt(QStringLiteral("[%1]\nTyp=S\n[Las]\nTyp=S\n").arg(etap), etap);
        const QString przed = TekstDokumentu();

        QTest::mouseClick(FMain->BZmNazwe, Qt::LeftButton);
        SprawdzOstrzezenie(Startowy);
        KliknijWiersz(etap);
        // Delete needs a selected row, hence the click; rename works on the stage on screen and
        // needs none.
        QTest::mouseClick(FMain->BSMorphButton6, Qt::LeftButton);
        SprawdzOstrzezenie(Startowy);
        QVERIFY(dialogi->records.empty());
        QCOMPARE(TekstDokumentu(), przed);
        QCOMPARE(FMain->Lista->Wierszy(), 2);
    }

    // Jumps are rewritten only where the value matches the old name in exact case. s1a and s4a in
    // Start, gjmp, Jump and the stage's own s1a follow the new name. s2a=las, s3a=Lasy and
    // djmp=LAS do not. NP and Text are not jump keys, so their "Las" stays. The renamed section
    // moves to the end of the document.
    void zmiana_nazwy_przenosi_etap_i_skoki()
    {
        OtworzProjekt(QStringLiteral("[Start]\nTyp=S\ns1a=Las\ns2a=las\ns3a=Lasy\ns4a=Las\n"
                                     "[Las]\nTyp=S\nOC=1\nO_0=stary opis\ns1=Dalej\ns1a=Las\nW2P=Klucz\n"
                                     "[Droga]\nTyp=K\ngjmp=Las\ndjmp=LAS\n"
                                     "[Skarb]\nTyp=I\nJump=Las\nNP=Las\n"
                                     "[Koniec]\nTyp=E\nText=Las\n"
                                     "[Projekt]\nMax=0\n"),
                      QStringLiteral("Las"));
        FMain->Opis->setPlainText(QStringLiteral("nowy opis"));
        KliknijWiersz(QStringLiteral("Droga"));  // the menu entry needs a selected row; the rename
        QVERIFY(FMain->Zmienazwe1->isEnabled()); // still works on the stage on screen
        dialogi->answers = {QStringLiteral("  Ciemny las ")};

        FMain->Zmienazwe1->trigger();
        // Only the input box is shown: a successful rename asks nothing more.
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("input"));
        QVERIFY(dialogi->records.empty());
        const QString nowa = QStringLiteral("Ciemny las");
        QCOMPARE(SekcjeDokumentu(), (QStringList{"Start", "Droga", "Skarb", "Koniec", "Projekt", nowa}));
        // The edit on screen was stored first; empty values are not carried over.
        QCOMPARE(LinieSekcji(nowa), (QStringList{"O_0=nowy opis", "OC=1", "Typ=S", "s1e=1", "s2e=1", "s3e=1",
                                                 "s4e=1", "s1=Dalej", "S1a=" + nowa, "W2P=Klucz"}));
        // The rewritten keys come out as "S1a" and "S4a" while the untouched keys keep their
        // lower-case spelling.
        QCOMPARE(LinieSekcji(QStringLiteral("Start")),
                 (QStringList{"Typ=S", "S1a=" + nowa, "s2a=las", "s3a=Lasy", "S4a=" + nowa}));
        QCOMPARE(LinieSekcji(QStringLiteral("Droga")), (QStringList{"Typ=K", "gjmp=" + nowa, "djmp=LAS"}));
        QCOMPARE(LinieSekcji(QStringLiteral("Skarb")), (QStringList{"Typ=I", "Jump=" + nowa, "NP=Las"}));
        QCOMPARE(LinieSekcji(QStringLiteral("Koniec")), (QStringList{"Typ=E", "Text=Las"}));
        // The renamed stage is on screen under its new name, its own jump followed it.
        QCOMPARE(FMain->CLevel->currentText(), nowa);
        QCOMPARE(FMain->PLevelName->text(), nowa);
        QCOMPARE(FMain->E1->currentText(), nowa);
        QCOMPARE(FMain->Opis->toPlainText().trimmed(), QStringLiteral("nowy opis"));
        // The list is rebuilt after the rename, so the new name sorts into place ahead of "Droga".
        QCOMPARE(Wiersze(), (QStringList{nowa + "|S", "Droga|K", "Koniec|END", "Skarb|I", "Start|S"}));
    }

    // With CLevel cleared there is no stage on screen. The name is still asked for, but no box
    // follows and nothing is written.
    void zmiana_nazwy_bez_etapu_na_ekranie_niczego_nie_zmienia()
    {
        OtworzProjekt(QStringLiteral("[Las]\nTyp=S\n"), QStringLiteral("Las"));
        FMain->CLevel->setCurrentIndex(-1);
        const QString przed = TekstDokumentu();
        dialogi->answers = {QStringLiteral("Nowy")};
        QTest::mouseClick(FMain->BZmNazwe, Qt::LeftButton);
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("input"));
        QVERIFY(dialogi->records.empty());
        QCOMPARE(TekstDokumentu(), przed);
    }

    // Stages sort as A, b, C, Start, Wieża. After deleting the stage on screen, the one in the row
    // before it is loaded, or the one after when it was first. Deleting C gives b, deleting A
    // gives b, and deleting Wieża gives Start.
    void usuniecie_etapu_na_ekranie_data()
    {
        QTest::addColumn<QString>("usuwany");
        QTest::addColumn<QString>("sasiad");
        QTest::newRow("środkowy: poprzedni") << "C" << "b";
        QTest::newRow("pierwszy: następny") << "A" << "b";
        QTest::newRow("ostatni: poprzedni") << QStringLiteral("Wieża") << "Start";
    }
    void usuniecie_etapu_na_ekranie()
    {
        QFETCH(QString, usuwany);
        QFETCH(QString, sasiad);
        OtworzProjekt(QString::fromUtf8(PiecEtapow), usuwany);
        FMain->Opis->setPlainText(QStringLiteral("zmiana usuwanego"));
        KliknijWiersz(usuwany);

        // No answer is queued, and the delete still goes ahead.
        QTest::mouseClick(FMain->RxSpeedButton7, Qt::LeftButton);
        SprawdzPytanieOUsuniecie();
        QVERIFY(!SekcjeDokumentu().contains(usuwany));
        QVERIFY(!Pozycje(FMain->CLevel).contains(usuwany));
        QCOMPARE(Wiersz(usuwany), -1);
        QCOMPARE(FMain->CLevel->currentText(), sasiad);
        QCOMPARE(FMain->PLevelName->text(), sasiad);
        // The neighbour is loaded, and nothing of the deleted stage was written anywhere.
        QVERIFY(!TekstDokumentu().contains(QStringLiteral("zmiana usuwanego")));
        QVERIFY(FMain->Opis->toPlainText().isEmpty());
        // Jumps to the deleted stage stay in the document.
        if (usuwany == QStringLiteral("A"))
            QVERIFY(LinieSekcji(QStringLiteral("C")).contains(QStringLiteral("gjmp=A")));
    }

    // Deleting a stage other than the one on screen leaves C loaded and its unsaved edit unstored.
    // Only the combo selections naming the deleted stage are cleared.
    void usuniecie_innego_etapu_zostawia_etap_na_ekranie()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("C"));
        FMain->Opis->setPlainText(QStringLiteral("nie zapisany"));
        KliknijWiersz(QStringLiteral("A"));
        dialogi->answers = {QStringLiteral("&Tak")};

        FMain->Usu1->trigger();
        SprawdzPytanieOUsuniecie();
        // Only A's section is removed; every other section, including the reserved ones, keeps its
        // place.
        QCOMPARE(SekcjeDokumentu(), (QStringList{"Start", "Projekt", "C", "@Items", "b", QStringLiteral("Wieża")}));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("C"));
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("nie zapisany"));
        QVERIFY(!TekstDokumentu().contains(QStringLiteral("nie zapisany")));
        // The on-screen target that named the deleted stage lost it.
        QCOMPARE(FMain->Up->currentIndex(), -1);
        QCOMPARE(FMain->Down->currentText(), QStringLiteral("b"));
    }

    // The full reset that New starts with empties the list and every stage combo at once; they
    // read nothing of the stage list after it, and New then shows the new project's one stage.
    void pelne_czyszczenie_oproznia_liste_i_kombi()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("b"));
        // The true argument asks for the full reset.
        FMain->CzyscEdytor(true);
        QCOMPARE(FMain->Lista->Wierszy(), 0);
        for (QComboBox* kombi : FMain->KombiEtapow()) {
            QCOMPARE(kombi->count(), 0);
            QCOMPARE(kombi->currentIndex(), -1);
        }
        // The stage list made anew from another document leaves them empty.
        IniProjektu.SetText("[Projekt]\r\nMax=0\r\n[Las]\r\nTyp=K\r\n");
        // Zbuduj is called straight after the reset with a document holding a stage, yet neither
        // the list nor any combo is filled.
        FMain->WierszeEtapow->Zbuduj({"Projekt", "Las"});
        QCOMPARE(FMain->Lista->Wierszy(), 0);
        for (QComboBox* kombi : FMain->KombiEtapow())
            QCOMPARE(kombi->count(), 0);

        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("b"));
        // "&Nie" answers the box that New raises here, and Clear then drops whatever New recorded
        // so later tests see no leftover records.
        dialogi->answers = {QStringLiteral("&Nie")};
        FMain->BNewClick();
        dialogi->Clear();
        QCOMPARE(Wiersze(), QStringList{QStringLiteral("Start|S")});
        for (QComboBox* kombi : FMain->KombiEtapow())
            QCOMPARE(Pozycje(kombi), QStringList{QStringLiteral("Start")});
    }

    // Deleting the last stage empties the list and CLevel, leaving no stage on screen.
    void usuniecie_jedynego_etapu_oproznia_liste()
    {
        OtworzProjekt(QStringLiteral("[Las]\nTyp=E\nOC=1\nO_0=opis\n[Projekt]\nMax=0\n"), QStringLiteral("Las"));
        KliknijWiersz(QStringLiteral("Las"));
        FMain->Usu2->trigger();
        SprawdzPytanieOUsuniecie();
        QCOMPARE(SekcjeDokumentu(), QStringList{"Projekt"});
        QCOMPARE(FMain->Lista->Wierszy(), 0);
        QCOMPARE(FMain->CLevel->count(), 0);
        QCOMPARE(FMain->CLevel->currentText(), QString());
        QCOMPARE(FMain->PLevelName->text(), QString());
        // The editor shows the defaults, and a store has nowhere to write.
        QCOMPARE(FMain->Opis->toPlainText(), QString());
        // Index 1 is type S, the default, even though the deleted stage was type E.
        QCOMPARE(FMain->Typ->currentIndex(), 1);
        // With no stage on screen, the store adds no section.
        FMain->ZapiszEtap();
        QCOMPARE(SekcjeDokumentu(), QStringList{"Projekt"});
    }

    void usuniecie_odrzucone_lub_bez_wiersza()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));
        const QString przed = TekstDokumentu();
        // No row selected: nothing is asked.
        FMain->Usu1Click();
        QVERIFY(dialogi->records.empty());
        // "Nie" keeps the stage.
        KliknijWiersz(QStringLiteral("A"));
        dialogi->answers = {QStringLiteral("&Nie")};
        QTest::mouseClick(FMain->BSMorphButton6, Qt::LeftButton);
        SprawdzPytanieOUsuniecie();
        QCOMPARE(TekstDokumentu(), przed);
        QCOMPARE(FMain->Lista->Wierszy(), 5);
        // Del acts on the list when it has the focus.
        FMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FMain));
        FMain->Lista->setFocus();
        dialogi->answers = {QStringLiteral("&Tak")};
        QTest::keyClick(FMain->Lista, Qt::Key_Delete);
        SprawdzPytanieOUsuniecie();
        QVERIFY(!SekcjeDokumentu().contains(QStringLiteral("A")));
    }

    // Going to a stage stores the one on screen, loads the selected one, and leaves that row
    // selected.
    void przejscie_do_zaznaczonego_etapu()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));
        FMain->Opis->setPlainText(QStringLiteral("zapisany przy przejściu"));
        // A click alone only selects.
        KliknijWiersz(QStringLiteral("C"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("A"));

        // BSMorphButton5 is the go-to button; Przejd1, RxSpeedButton8 and a double click lead to
        // the same command.
        QTest::mouseClick(FMain->BSMorphButton5, Qt::LeftButton);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("C"));
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("C"));
        QCOMPARE(FMain->Typ->currentIndex(), 0);
        QCOMPARE(Zaznaczony(), QStringLiteral("C"));
        QVERIFY(LinieSekcji(QStringLiteral("A")).contains(QStringLiteral("O_0=zapisany przy przejściu")));
        // The list is not refreshed: the type column keeps what the refresh saw.
        FMain->Typ->setCurrentIndex(3);
        FMain->TypChange();
        KliknijWiersz(QStringLiteral("b"));
        FMain->Przejd1->trigger();
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("b"));
        QVERIFY(LinieSekcji(QStringLiteral("C")).contains(QStringLiteral("Typ=E")));
        QCOMPARE(FMain->Lista->Tekst(Wiersz(QStringLiteral("C")), 1), QStringLiteral("K"));

        KliknijWiersz(QStringLiteral("Start"));
        QTest::mouseClick(FMain->RxSpeedButton8, Qt::LeftButton);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));

        // A double click arrives as a click followed by the double-click event.
        KliknijWiersz(QStringLiteral("A"));
        // QTest::mouseDClick sends only press, release and double-click, so the click before it
        // supplies the selection a real double click would make.
        QTest::mouseDClick(FMain->Lista->viewport(), Qt::LeftButton, {}, SrodekWiersza(QStringLiteral("A")));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("A"));
        QCOMPARE(FMain->Typ->currentIndex(), 3);
    }

    // Dalej and Wstecz move from the selected row, not from the stage on screen. Each stores the
    // stage on screen first and then loads the neighbouring row's stage. At either end of the list
    // they do nothing at all.
    void dalej_i_wstecz()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("Start"));
        // Without a selected row nothing happens.
        FMain->Dalej1->trigger();
        FMain->Wstecz1->trigger();
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));

        KliknijWiersz(QStringLiteral("C"));
        FMain->Opis->setPlainText(QStringLiteral("zapisany przy Dalej"));
        // C is selected, so Dalej goes to the next row, Start, which is also the stage already on
        // screen. Its edit is stored before it is reloaded.
        FMain->Dalej1->trigger();
        QCOMPARE(Zaznaczony(), QStringLiteral("Start"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        QVERIFY(LinieSekcji(QStringLiteral("Start")).contains(QStringLiteral("O_0=zapisany przy Dalej")));
        // Start's next row is Wieża, the last one.
        FMain->Dalej1->trigger();
        QCOMPARE(Zaznaczony(), QStringLiteral("Wieża"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Wieża"));
        // At the last row "Dalej" does nothing, not even a store.
        FMain->Opis->setPlainText(QStringLiteral("nie zapisany"));
        FMain->Dalej1->trigger();
        QCOMPARE(Zaznaczony(), QStringLiteral("Wieża"));
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("nie zapisany"));

        KliknijWiersz(QStringLiteral("b"));
        // Wieża is on screen but b is selected, so Wstecz goes to A, the row before b, storing
        // Wieża's edit on the way.
        FMain->Wstecz1->trigger();
        QCOMPARE(Zaznaczony(), QStringLiteral("A"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("A"));
        QVERIFY(LinieSekcji(QStringLiteral("Wieża")).contains(QStringLiteral("O_0=nie zapisany")));
        FMain->Opis->setPlainText(QStringLiteral("znów nie zapisany"));
        // A is the first row, so Wstecz leaves both the selection and the unsaved text as they
        // are.
        FMain->Wstecz1->trigger();
        QCOMPARE(Zaznaczony(), QStringLiteral("A"));
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("znów nie zapisany"));
    }

    // The list as the author sees it: its header, one row at a time selected whole, the widths
    // of its columns kept through the refresh that an open makes (also a width the author
    // dragged), and the row "Dalej" and "Wstecz" go to kept in sight.
    void wyglad_listy_i_przewijanie_do_biezacego_wiersza()
    {
        // The widths checked first are those of the window's starting list, before any project is
        // opened.
        TWidokListyEtapow* lista = FMain->Lista;
        QCOMPARE(lista->objectName(), QStringLiteral("Lista"));
        QCOMPARE(lista->model()->columnCount(), 2);
        QCOMPARE(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
        QCOMPARE(lista->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Typ"));
        // "Typ" takes the rest of the width.
        QCOMPARE(lista->columnWidth(0), 140);
        QCOMPARE(lista->columnWidth(1), lista->viewport()->width() - 140);
        QVERIFY(lista->uniformRowHeights());
        QVERIFY(!lista->rootIsDecorated());
        QCOMPARE(lista->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(lista->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(lista->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Dragging is imitated by resizing the header section; the open below must keep this
        // width.
        lista->header()->resizeSection(0, 120);
        // Adding 100 gives every number three digits, so the text sort matches the numeric one.
        // Rows 0 to 38 are Etap101 to Etap139 and row 39 is Start.
        std::string ini = "[Start]\nTyp=S\n";
        for (int i = 1; i < 40; ++i)
            ini += "[Etap" + std::to_string(100 + i) + "]\nTyp=K\n";
        OtworzProjekt(QString::fromStdString(ini), QStringLiteral("Start"));
        QCOMPARE(lista->Wierszy(), 40);
        QCOMPARE(lista->columnWidth(0), 120);
        QCOMPARE(lista->columnWidth(1), lista->viewport()->width() - 120);
        QCOMPARE(lista->Tekst(0, 1), QStringLiteral("K"));
        // Row 0 is Etap101, type K, so its icon is Syt_Kier_Stop[1].
        QCOMPARE(lista->Ikona(0).cacheKey(), FMain->Syt_Kier_Stop[1].cacheKey());

        // A row counts as in sight only when its whole rectangle lies inside the viewport's
        // height.
        const auto widoczny = [lista](int wiersz) {
            const QRect r = lista->Prostokat(wiersz);
            return r.isValid() && r.top() >= 0 && r.bottom() < lista->viewport()->height();
        };
        // Selection covers whole rows: one selected row gives one index per column, so two.
        KliknijWiersz(QStringLiteral("Etap101"));
        QCOMPARE(lista->selectionModel()->selectedIndexes().size(), 2);  // both columns of one row
        QVERIFY(!widoczny(39));
        // Each Dalej must scroll its new row into view. After 39 steps the selection reaches Start
        // at row 39, and Start is also loaded.
        for (int i = 1; i < 40; ++i) {
            FMain->Dalej1->trigger();
            QCOMPARE(lista->Zaznaczony(), i);
            QVERIFY2(widoczny(i), qPrintable(lista->Tekst(i)));
        }
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        // After scrolling to the bottom, row 0 is out of sight, so the way back checks scrolling
        // upwards.
        QVERIFY(!widoczny(0));
        for (int i = 38; i >= 0; --i) {
            FMain->Wstecz1->trigger();
            QCOMPARE(lista->Zaznaczony(), i);
            QVERIFY2(widoczny(i), qPrintable(lista->Tekst(i)));
        }
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Etap101"));
    }

    // The menu entries that act on a selected row are set only by left clicks on the list. A
    // refresh or a right click leaves them unchanged.
    void stany_menu_podazaja_za_kliknieciem_listy()
    {
        const std::array<QAction*, 3> wpisy{FMain->Przejd1, FMain->Zmienazwe1, FMain->Usu1};
        for (QAction* wpis : wpisy)
            QVERIFY(!wpis->isEnabled());
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));

        KliknijWiersz(QStringLiteral("C"));
        for (QAction* wpis : wpisy)
            QVERIFY(wpis->isEnabled());
        // A refresh drops the selection, the entries keep the state of the last click.
        QTest::mouseClick(FMain->Odswierz, Qt::LeftButton);
        QCOMPARE(FMain->Lista->selectionModel()->selectedIndexes().size(), 0);
        for (QAction* wpis : wpisy)
            QVERIFY(wpis->isEnabled());
        // A click that deselects the row disables them: on the row with Ctrl, or on the empty area.
        KliknijWiersz(QStringLiteral("C"));
        KliknijWiersz(QStringLiteral("C"), Qt::ControlModifier);
        QCOMPARE(FMain->Lista->selectionModel()->selectedIndexes().size(), 0);
        for (QAction* wpis : wpisy)
            QVERIFY(!wpis->isEnabled());
        KliknijWiersz(QStringLiteral("C"));
        // With five rows the bottom of the viewport is empty, so this point hits no row.
        const QPoint pusteMiejsce(50, FMain->Lista->viewport()->height() - 5);
        QCOMPARE(FMain->Lista->WierszW(pusteMiejsce), -1);
        QTest::mouseClick(FMain->Lista->viewport(), Qt::LeftButton, {}, pusteMiejsce);
        QCOMPARE(FMain->Lista->selectionModel()->selectedIndexes().size(), 0);
        for (QAction* wpis : wpisy)
            QVERIFY(!wpis->isEnabled());
        // The right button selects a row for the pop-up menu but is no click.
        QTest::mouseClick(FMain->Lista->viewport(), Qt::RightButton, {}, SrodekWiersza(QStringLiteral("C")));
        // The right button did select C, yet the entries stay disabled from the last left click.
        QCOMPARE(Zaznaczony(), QStringLiteral("C"));
        for (QAction* wpis : wpisy)
            QVERIFY(!wpis->isEnabled());
    }

    // The pop-up menu shows the row entries only when a row is selected; the refresh entry is
    // always shown.
    void menu_podreczne_pokazuje_wpisy_wedlug_zaznaczenia()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));
        // The event is delivered synchronously through sendEvent, so the menu is already visible
        // when the check runs.
        const auto otworz = [](const QPoint& miejsce) {
            QContextMenuEvent zdarzenie(QContextMenuEvent::Mouse, miejsce,
                                        FMain->Lista->viewport()->mapToGlobal(miejsce));
            QCoreApplication::sendEvent(FMain->Lista->viewport(), &zdarzenie);
            QVERIFY(FMain->PopupLista->isVisible());
        };
        // Nothing is selected after the open, so the row entries are hidden.
        otworz(QPoint(100, 150));
        QVERIFY(!FMain->Przejd2->isVisible());
        QVERIFY(!FMain->Usu2->isVisible());
        QVERIFY(FMain->Odswierz2->isVisible());
        FMain->PopupLista->hide();

        KliknijWiersz(QStringLiteral("b"));
        otworz(SrodekWiersza(QStringLiteral("b")));
        QVERIFY(FMain->Przejd2->isVisible());
        QVERIFY(FMain->Usu2->isVisible());
        QVERIFY(FMain->Odswierz2->isVisible());
        FMain->PopupLista->hide();

        // The pop-up entries are triggered after the menu is hidden; they act on the selection,
        // not on the open menu.
        FMain->Przejd2->trigger();
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("b"));
        IniProjektu.WriteString("Nowy", "Typ", "K");
        FMain->Odswierz2->trigger();
        QVERIFY(Wiersz(QStringLiteral("Nowy")) >= 0);
    }

    // ZnajdzWCombo returns the index of the last entry whose text matches exactly in case, and -1
    // when there is none or the name is null.
    void wyszukanie_w_combo_zwraca_ostatni_wpis_o_tej_nazwie()
    {
        // Two sections of one name (a hand-made file) give two entries of that name.
        OtworzProjekt(QStringLiteral("[Las]\nTyp=S\n[Bagno]\nTyp=S\n[Las]\nTyp=K\n"), QStringLiteral("Las"));
        // A duplicated section gives two "Las" entries; the lookup picks the later one, at index
        // 2.
        for (QComboBox* kombi : {FMain->CLevel, FMain->E1, FMain->DrogaPrzedm}) {
            QCOMPARE(Pozycje(kombi), (QStringList{"Bagno", "Las", "Las"}));
            QCOMPARE(ZnajdzWCombo(kombi, QStringLiteral("Las")), 2);
            QCOMPARE(ZnajdzWCombo(kombi, QStringLiteral("Bagno")), 0);
            QCOMPARE(ZnajdzWCombo(kombi, QStringLiteral("las")), -1);
            QCOMPARE(ZnajdzWCombo(kombi, QString()), -1);
        }
        // The lookup follows every change of the entries.
        QVERIFY(FMain->ModelEtapow->insertRows(3, 1));
        FMain->ModelEtapow->setData(FMain->ModelEtapow->index(3), QStringLiteral("Bagno"));
        QCOMPARE(ZnajdzWCombo(FMain->E2, QStringLiteral("Bagno")), 3);
        // Renaming row 3 to "Rzeka" leaves the only "Bagno" at 0.
        FMain->ModelEtapow->setData(FMain->ModelEtapow->index(3), QStringLiteral("Rzeka"));
        QCOMPARE(ZnajdzWCombo(FMain->E2, QStringLiteral("Bagno")), 0);
        QCOMPARE(ZnajdzWCombo(FMain->E2, QStringLiteral("Rzeka")), 3);
        // Removing rows 0 and 1 leaves Las, Rzeka, so "Las" is at 0.
        FMain->ModelEtapow->removeRows(0, 2);
        QCOMPARE(ZnajdzWCombo(FMain->E2, QStringLiteral("Las")), 0);
        // Clearing CLevel empties E2's lookup as well, so they share entries.
        FMain->CLevel->clear();
        QCOMPARE(ZnajdzWCombo(FMain->E2, QStringLiteral("Las")), -1);
        // DrogaPrzedm keeps its own list, still Bagno, Las, Las, so "Las" stays at 2.
        QCOMPARE(ZnajdzWCombo(FMain->DrogaPrzedm, QStringLiteral("Las")), 2);
    }

    // PodmienPrzedmiot replaces an item name both in an item stage's NP key and in the W2P key of
    // another stage.
    void podmiana_przedmiotu_dla_katalogu()
    {
        OtworzProjekt(QString::fromUtf8(PiecEtapow), QStringLiteral("A"));
        IniProjektu.WriteString("C", "W2P", "Klucz");
        // W2P was written directly into C's section just above, so the replacement reaches keys
        // that were never loaded on screen.
        FMain->PodmienPrzedmiot(QStringLiteral("Klucz"), QStringLiteral("Złoty klucz"));
        QCOMPARE(LinieSekcji(QStringLiteral("b")), (QStringList{"Typ=I", "Jump=C", QStringLiteral("NP=Złoty klucz")}));
        QVERIFY(LinieSekcji(QStringLiteral("C")).contains(QStringLiteral("W2P=Złoty klucz")));
        // EtapIstnieje matches whole names regardless of letter case and also counts the reserved
        // "Projekt" section; a prefix such as "Wież" does not match.
        QVERIFY(FMain->EtapIstnieje(QStringLiteral("WIEŻA")));
        QVERIFY(FMain->EtapIstnieje(QStringLiteral("projekt")));
        QVERIFY(!FMain->EtapIstnieje(QStringLiteral("Wież")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in turn.
QTEST_MAIN(TFMainListaEtapowTest)
#include "qt_lista_etapow.moc"
