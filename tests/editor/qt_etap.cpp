// The stage on screen: its load from the document, its store back, the controls that keep it
// consistent, the media boxes, the description tools and the raw view.
#include <QFile>
#include <QPainter>
#include <QTabBar>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <QtTest>

#include "editor/TFCheat.h"
#include "editor/TFMain.h"
#include "platform/MediaPlayer.h"
#include "platform/PlikProjektu.h"
#include "platform/support/Dzwieki.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"
#include "support/ProjektTestowy.h"

namespace {

// Reports whether the preview holds a 97 by 97 pixmap; the tests below treat that size as the
// placeholder the editor shows when a stage's picture cannot be loaded.
bool PokazujeBrakRys()
{
    return FMain->Image->pixmap().size() == QSize(97, 97);
}

// Writes a solid red BMP of the given size into the temporary folder and returns its full path, so
// picture tests can check the preview against a known size.
QString ZapiszObrazek(const QTemporaryDir& folder, const QString& nazwa, QSize rozmiar)
{
    QImage obraz(rozmiar, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    const QString sciezka = folder.filePath(nazwa);
    obraz.save(sciezka, "BMP");
    return sciezka;
}

// Project skeleton that tests extend with their own section A: B and C exist as jump targets, and
// the item section gives the catalogue Klucz and Lampa, which item names and requirements are
// matched against.
const char* const Etapy = "[Projekt]\nMax=0\n[@Items]\nKlucz=\"\"%\"\"\nLampa=\"\"%\"\"\n"
                          "[B]\nTyp=E\n[C]\nTyp=E\n";

}  // namespace

// Each slot runs against a freshly shown editor window that cleanup closes again. dialogi scripts
// file-dialog answers through its answers list and collects the dialogs that were shown in
// records, so an empty records list means no dialog appeared.
class TFMainEtapTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

private slots:
    void init()
    {
        // dialogi starts null and is dereferenced by later slots, so it receives its object in
        // PokazOknoEdytora; a failure here fails the slot before any step runs.
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    // Each row pairs a stage section as written by hand with the exact lines, in order, that one
    // store leaves in section A. Description lines come first, then OC, Typ and the type's own
    // keys; keys of switched-off parts are dropped.
    void wczytanie_i_zapis_etapu_data()
    {
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<QStringList>("oczekiwane");
        // For arrows, only enabled directions keep a target: ge and le are 1, so gjmp=B and ljmp=C
        // stay; de=0 drops djmp=B; re=0 with no rjmp writes nothing.
        QTest::newRow("strzałki, kolejność kluczy")
            << "[A]\nTyp=K\nOC=2\nO_0=raz\nO_1=dwa\nge=1\nde=0\nle=1\nre=0\ngjmp=B\nljmp=C\ndjmp=B\n"
            << QStringList{"O_0=raz", "O_1=dwa", "OC=2", "Typ=K", "ge=1", "de=0", "le=1", "re=0",
                           "gjmp=B", "ljmp=C"};
        // Choice 3 is off (s3e=0), so s3, s3a and p3 vanish while the flag itself stays. The
        // missing p2 is not written, and the fourth target is written as S4a.
        QTest::newRow("sytuacje, trzecia wyłączona i jej punkty usunięte")
            << "[A]\nTyp=S\nOC=1\nO_0=x\ns1e=1\ns1=Idź\ns1a=B\ns2e=1\ns2=Stój\ns2a=C\ns3e=0\ns3=Ukryta\n"
               "s3a=B\ns4e=1\ns4=Wróć\nS4a=C\np1=5\np3=7\np4=-2\n"
            << QStringList{"O_0=x", "OC=1", "Typ=S", "s1e=1", "s2e=1", "s3e=0", "s4e=1", "s1=Idź",
                           "s1a=B", "s2=Stój", "s2a=C", "s4=Wróć", "S4a=C", "p1=5", "p4=-2"};
        // Missing keys take defaults: every choice enabled, empty texts and targets, and no
        // description line counted (OC=0) although O_0= is still written.
        QTest::newRow("czwarty cel czytany jako s4a")
            << "[A]\nTyp=S\ns4a=B\n"
            << QStringList{"O_0=", "OC=0", "Typ=S", "s1e=1", "s2e=1", "s3e=1", "s4e=1", "s1=", "s1a=",
                           "s2=", "s2a=", "s3=", "s3a=", "s4=", "S4a=B"};
        QTest::newRow("nieznany typ staje się sytuacjami")
            << "[A]\nTyp=X\nOC=0\n"
            << QStringList{"O_0=", "OC=0", "Typ=S", "s1e=1", "s2e=1", "s3e=1", "s4e=1", "s1=", "s1a=",
                           "s2=", "s2a=", "s3=", "s3a=", "s4=", "S4a="};
        // An ending without text stores the default text "Koniec :-(".
        QTest::newRow("koniec bez tekstu")
            << "[A]\nTyp=E\n" << QStringList{"O_0=", "OC=0", "Typ=E", "Text=Koniec :-("};
        // Endings never keep points, so p1=3 is dropped.
        QTest::newRow("koniec z punktami: punkty usunięte")
            << "[A]\nTyp=E\nText=Brawo\np1=3\n" << QStringList{"O_0=", "OC=0", "Typ=E", "Text=Brawo"};
        // The item name is looked up in the catalogue whatever its case and stored in the
        // catalogue's spelling, Klucz; the points of an item stage are dropped.
        QTest::newRow("przedmiot bez względu na wielkość liter")
            << "[A]\nTyp=I\nNP=klucz\nJump=B\nFast=1\np2=4\n"
            << QStringList{"O_0=", "OC=0", "Typ=I", "NP=Klucz", "Jump=B", "Fast=1"};
        // An item missing from the catalogue and a target section that does not exist are both
        // stored empty, and Fast defaults to 0.
        QTest::newRow("przedmiot spoza katalogu i cel nieistniejący")
            << "[A]\nTyp=I\nNP=Miecz\nJump=Zniknął\n"
            << QStringList{"O_0=", "OC=0", "Typ=I", "NP=", "Jump=", "Fast=0"};
        // A requirement that is set (W2P, UT2, W2U=1) survives the rebuild after the arrow keys;
        // W4U=0 with an empty UT4 leaves nothing behind.
        QTest::newRow("wymagania przetrwają zapis")
            << "[A]\nW2P=Lampa\nTyp=K\nUT2=Za ciemno\nW2U=1\nW4U=0\nUT4=\n"
            << QStringList{"O_0=", "OC=0", "Typ=K", "ge=1", "de=1", "le=1", "re=1", "gjmp=", "djmp=",
                           "ljmp=", "rjmp=", "W2P=Lampa", "UT2=Za ciemno", "W2U=1"};
        // Empty lines inside the description are kept as empty O_ keys.
        QTest::newRow("jedna i trzy linie opisu")
            << "[A]\nTyp=E\nOC=3\nO_0=pierwsza\nO_1=\nO_2=trzecia\n"
            << QStringList{"O_0=pierwsza", "O_1=", "O_2=trzecia", "OC=3", "Typ=E", "Text=Koniec :-("};
        QTest::newRow("puste linie na końcu zostają")
            << "[A]\nO_0=Pierwsza\nO_1=\nO_2=Trzecia\nO_3=\nO_4=\nOC=5\nTyp=E\n"
            << QStringList{"O_0=Pierwsza", "O_1=", "O_2=Trzecia", "O_3=", "O_4=", "OC=5", "Typ=E",
                           "Text=Koniec :-("};
        QTest::newRow("jedna pusta linia")
            << "[A]\nO_0=\nOC=1\nTyp=E\n" << QStringList{"O_0=", "OC=1", "Typ=E", "Text=Koniec :-("};
        // OC decides the line count: with OC=4 and two lines in the file, O_2 and O_3 are written
        // empty.
        QTest::newRow("OC większe niż linie w pliku: brakujące linie puste")
            << "[A]\nTyp=E\nOC=4\nO_0=a\nO_1=b\n"
            << QStringList{"O_0=a", "O_1=b", "O_2=", "O_3=", "OC=4", "Typ=E", "Text=Koniec :-("};
        // A gap is filled with an empty line, and O_7 is ignored because it lies beyond OC=3.
        QTest::newRow("brakująca linia w środku")
            << "[A]\nTyp=E\nOC=3\nO_0=a\nO_2=c\nO_7=poza\n"
            << QStringList{"O_0=a", "O_1=", "O_2=c", "OC=3", "Typ=E", "Text=Koniec :-("};
        // A negative OC counts as zero, so even the existing O_0=a is not carried over.
        QTest::newRow("OC ujemne lub nie liczba")
            << "[A]\nTyp=E\nOC=-3\nO_0=a\n" << QStringList{"O_0=", "OC=0", "Typ=E", "Text=Koniec :-("};
        // A 40000-character value is stored whole, past the 32767 mark.
        QTest::newRow("napis dłuższy niż 32767 znaków")
            << "[A]\nTyp=S\ns4=" + QString(40000, QLatin1Char('x')) + "\n"
            << QStringList{"O_0=", "OC=0", "Typ=S", "s1e=1", "s2e=1", "s3e=1", "s4e=1", "s1=", "s1a=",
                           "s2=", "s2a=", "s3=", "s3a=", "s4=" + QString(40000, QLatin1Char('x')), "S4a="};
        // A picture and a sound that do not exist are kept by name and written before the
        // description lines.
        QTest::newRow("obraz i dźwięk, których nie ma, zostają")
            << "[A]\nRys=nie ma.bmp\nSnd=Snd\\brak.wav\nTyp=E\n"
            << QStringList{"Rys=nie ma.bmp", "Snd=Snd\\brak.wav", "O_0=", "OC=0", "Typ=E", "Text=Koniec :-("};
    }
    // After one store the section equals the expected lines; a reload with SELevelChange and a
    // second store must give the same lines, so load and store agree.
    void wczytanie_i_zapis_etapu()
    {
        QFETCH(QString, sekcja);
        QFETCH(QStringList, oczekiwane);
        OtworzProjekt(QString::fromUtf8(Etapy) + sekcja, QStringLiteral("A"));
        FMain->ZapiszEtap();
        QCOMPARE(LinieSekcji(QStringLiteral("A")).join(QLatin1Char('|')), oczekiwane.join(QLatin1Char('|')));
        // A second load and store changes nothing more.
        FMain->SELevelChange();
        FMain->ZapiszEtap();
        QCOMPARE(LinieSekcji(QStringLiteral("A")), oczekiwane);
    }

    // The first store keeps section A in place with its extra key; the second rebuilds it, which
    // drops obce and moves A after D.
    void sekcja_bez_typu_zmieniana_na_miejscu()
    {
        // A hand-made section without a type keeps its place and its other keys at the first
        // store; from then on it has a type and is rebuilt like any other.
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nobce=zostaje\nOC=1\nO_0=a\n[D]\nTyp=E\n", QStringLiteral("A"));
        FMain->ZapiszEtap();
        const QStringList wybory{"Typ=S", "s1e=1", "s2e=1", "s3e=1", "s4e=1", "s1=", "s1a=", "s2=",
                                 "s2a=", "s3=", "s3a=", "s4=", "S4a="};
        QCOMPARE(LinieSekcji(QStringLiteral("A")), QStringList({"obce=zostaje", "OC=1", "O_0=a"}) + wybory);
        QCOMPARE(SekcjeDokumentu().last(), QStringLiteral("D"));
        FMain->ZapiszEtap();
        QCOMPARE(LinieSekcji(QStringLiteral("A")), QStringList({"O_0=a", "OC=1"}) + wybory);
        QCOMPARE(SekcjeDokumentu().last(), QStringLiteral("A"));
    }

    // The stored stage moves to the end of the document and Max is recomputed: the expected 13 is
    // Start's 4 plus Level 1's largest value 9, not the 16 that all points together would make.
    void zapis_przenosi_etap_na_koniec_i_liczy_max()
    {
        OtworzProjekt(QStringLiteral("[Start]\nTyp=S\np1=4\n[Projekt]\nMax=0\n[Level 1]\nTyp=S\np2=3\np3=9\n"),
              QStringLiteral("Start"));
        FMain->ZapiszEtap();
        QCOMPARE(SekcjeDokumentu(), (QStringList{"Projekt", "Level 1", "Start"}));
        QCOMPARE(IniProjektu.ReadInteger("Projekt", "Max", -1), 13);
    }

    // With no stage selected in the combo, storing leaves the document text byte for byte as it
    // was.
    void pusty_etap_w_kombi_nic_nie_zapisuje()
    {
        IniProjektu.SetText("[Projekt]\r\nMax=7\r\n");
        const QString przed = TekstDokumentu();
        FMain->CLevel->clear();
        FMain->ZapiszEtap();
        QCOMPARE(TekstDokumentu(), przed);
    }

    // T2 switches off choice 2. After the type becomes arrows (index 0, with TypChange called by
    // hand because setting the index from code runs no handler), p2 is still left out while p1 and
    // p4 are stored, so points follow the choice boxes whatever the type.
    void strzalki_wylaczone_wybory_nie_zapisuja_punktow()
    {
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=S\n", QStringLiteral("A"));
        PunktyEtapu = {1, 2, 3, 4};
        QTest::mouseClick(FMain->T2, Qt::LeftButton);
        FMain->Typ->setCurrentIndex(0);
        FMain->TypChange();
        FMain->ZapiszEtap();
        const QStringList linie = LinieSekcji(QStringLiteral("A"));
        QVERIFY(linie.contains("p1=1"));
        QVERIFY(!linie.join(' ').contains("p2="));
        QVERIFY(linie.contains("p4=4"));
    }

    // Loading fills the status panels: points as four values joined by slashes with missing ones
    // as 0, and one entry per requirement, with "-" where there is none and a longer name cut
    // short, as Latarnia becomes Latar*.
    void panele_stanu()
    {
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=S\nW2P=Latarnia\nW2U=1\np2=5\np4=-2\n", QStringLiteral("A"));
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("A"));
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("0/5/0/-2"));
        QCOMPARE(FMain->PPrzedmioty->text(), QStringLiteral("-/Latar*/-/-"));
        // Reloading a stage without points or requirements resets both panels.
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=S\n", QStringLiteral("A"));
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("0/0/0/0"));
        QCOMPARE(FMain->PPrzedmioty->text(), QStringLiteral("-/-/-/-"));
    }

    // Choosing a stage in the stage combo (here with the keyboard) stores the stage on screen
    // under its own name before the chosen one is loaded, as every other command that leaves it
    // does; choosing the stage on screen again keeps what was typed too.
    void wybor_w_kombi_zapisuje_etap_na_ekranie()
    {
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=S\ns1=stary\n", QStringLiteral("A"));
        // A is first in the combo, so a Down key moves to B.
        QCOMPARE(FMain->CLevel->currentIndex(), 0);
        FMain->B1->setText(QStringLiteral("nowy"));
        FMain->CLevel->setFocus();
        QTest::keyClick(FMain->CLevel, Qt::Key_Down);
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("B"));
        QCOMPARE(FromCp1250(IniProjektu.ReadString("A", "s1", "")), QStringLiteral("nowy"));
        // B itself is only loaded, not stored, so its section still holds just its type.
        QCOMPARE(LinieSekcji(QStringLiteral("B")), QStringList{QStringLiteral("Typ=E")});
        QTest::keyClick(FMain->CLevel, Qt::Key_Up);
        QCOMPARE(FMain->PLevelName->text(), QStringLiteral("A"));
        QCOMPARE(FMain->B1->text(), QStringLiteral("nowy"));

        FMain->B1->setText(QStringLiteral("jeszcze"));
        // Activating the entry already shown stores it as well, and the reload that follows keeps
        // the typed text on screen.
        emit FMain->CLevel->activated(FMain->CLevel->currentIndex());
        QCOMPARE(FMain->B1->text(), QStringLiteral("jeszcze"));
        QCOMPARE(FromCp1250(IniProjektu.ReadString("A", "s1", "")), QStringLiteral("jeszcze"));
    }

    // A fixed font at a fixed pixel size makes the wrapping predictable. The store writes each
    // line as it is wrapped on screen, so the long paragraph fills several O_ keys and "Druga."
    // takes the last one.
    void zawiniety_akapit_zapisuje_linie_z_ekranu()
    {
        QFont staly(QStringLiteral("DejaVu Sans Mono"));
        staly.setPixelSize(12);
        FMain->Opis->setFont(staly);
        const QString akapit = QStringLiteral(
            "Stoisz przed bramą starego zamku. Mury porasta bluszcz, a z wieży dochodzi cichy "
            "dźwięk dzwonu, który nie milknie od świtu aż po zmierzch.");
        FMain->Opis->setPlainText(akapit + QStringLiteral("\nDruga."));
        FMain->ZapiszEtap();
        const std::string s = "Start";
        const int oc = IniProjektu.ReadInteger(s, "OC", 0);
        // At least three wrapped lines for the paragraph plus one for "Druga." give OC of 4 or
        // more.
        QVERIFY2(oc >= 4, qPrintable(QString::number(oc)));
        QString zlozone;
        const QFontMetrics miara(staly);
        for (int i = 0; i < oc - 1; ++i) {
            const QString linia = FromCp1250(IniProjektu.ReadString(s, "O_" + std::to_string(i), "?"));
            // Trimmed before measuring, each stored line fits the viewport width; the untrimmed
            // pieces are joined below and must rebuild the paragraph exactly, so the spaces at the
            // breaks stay in the stored lines.
            QVERIFY(miara.horizontalAdvance(linia.trimmed()) <= FMain->Opis->viewport()->width());
            zlozone += linia;
        }
        QCOMPARE(zlozone, akapit);
        QCOMPARE(FromCp1250(IniProjektu.ReadString(s, "O_" + std::to_string(oc - 1), "")), QStringLiteral("Druga."));
        // Loaded back, each stored line is a line of its own and stores as it was.
        FMain->SELevelChange();
        FMain->ZapiszEtap();
        // Loaded back, each wrapped line is a paragraph of its own, so the count stays the same
        // instead of growing.
        QCOMPARE(IniProjektu.ReadInteger(s, "OC", 0), oc);
    }

    // The author types "a", Enter, Enter: two lines, the second empty; they stay two at every
    // later visit of the stage.
    void puste_linie_autora_przetrwaja_odwiedziny()
    {
        // Typed through the keyboard, so the text comes through the field's own editing rather
        // than setPlainText.
        FMain->Opis->setFocus();
        QTest::keyClicks(FMain->Opis, QStringLiteral("a"));
        QTest::keyClick(FMain->Opis, Qt::Key_Return);
        QTest::keyClick(FMain->Opis, Qt::Key_Return);
        FMain->ZapiszEtap();
        const QStringList oczekiwane{"O_0=a", "O_1=", "OC=2"};
        QCOMPARE(LinieSekcji(QStringLiteral("Start")).mid(0, 3), oczekiwane);
        // Three load and store rounds must neither add nor lose the empty second line.
        for (int odwiedziny = 0; odwiedziny < 3; ++odwiedziny) {
            FMain->SELevelChange();
            FMain->ZapiszEtap();
            QCOMPARE(LinieSekcji(QStringLiteral("Start")).mid(0, 3), oczekiwane);
        }
    }

    // A project whose description ends with empty lines, opened and left untouched, still equals
    // its file after the stage on screen is stored: closing it asks nothing.
    void nietkniety_opis_z_pustymi_liniami_bez_pytania()
    {
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("puste.mud"));
        // Stored in the project file layout with CRLF line ends; the section ends in empty
        // description lines that a careless reload would shorten.
        ZapiszPlikProjektu(plik, "[Projekt]\r\nMax=0\r\n\r\n[Start]\r\nO_0=Pierwsza\r\nO_1=\r\nO_2=Trzecia\r\nO_3=\r\n"
                                 "O_4=\r\nOC=5\r\nTyp=E\r\nText=Koniec :-(\r\n\r\n");
        // The scripted answer serves the open dialog of Otworz1; Clear then drops the records of
        // opening, so only dialogs shown while closing are checked.
        dialogi->answers = {plik};
        FMain->Otworz1->trigger();
        dialogi->Clear();
        QCOMPARE(NazwaPliku, plik);
        for (int odwiedziny = 0; odwiedziny < 2; ++odwiedziny) {
            FMain->ZapiszEtap();
            FMain->SELevelChange();
        }
        // After two store and reload rounds the project still counts as saved, so closing shows no
        // dialog.
        QVERIFY(FMain->ProjektZapisany());
        QVERIFY(FMain->close());
        QVERIFY(dialogi->records.empty());
    }

    // A stored count far beyond the lines the file holds: the stage opens with 100,000 lines, the
    // most a description has, and stores them.
    void ogromne_oc_otwiera_sie()
    {
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("ogromne.mud"));
        // OC holds the largest 32-bit signed value while the file has a single description line,
        // O_1.
        ZapiszPlikProjektu(plik, "[Start]\r\nTyp=E\r\nOC=2147483647\r\nO_1=b\r\n");
        QCOMPARE(QFileInfo(plik).size(), 40);
        dialogi->answers = {plik};  // the untouched untitled project asks nothing
        FMain->Otworz1->trigger();
        QCOMPARE(NazwaPliku, plik);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        // The count is capped at 100000 lines; the field holds one block more because a final line
        // break does not count as a line.
        QCOMPARE(FMain->Opis->document()->blockCount(), 100001);  // with the uncounted last line
        FMain->ZapiszEtap();
        // The capped count is written back as OC, O_1 keeps its text, and the last line, O_99999,
        // is empty.
        QCOMPARE(IniProjektu.ReadInteger("Start", "OC", 0), 100000);
        QCOMPARE(IniProjektu.ReadString("Start", "O_1", "?"), std::string("b"));
        QCOMPARE(IniProjektu.ReadString("Start", "O_99999", "?"), std::string());
        QVERIFY(!IniProjektu.ValueExists("Start", "O_100000"));
    }

    // Lines are counted as the field shows them: a final line break ends the last line instead of
    // starting a new one, so "a\n" is one line, "a\n\n" two, "\n" one and empty text none.
    void linie_opisu_licza_sie_jak_w_polu()
    {
        const struct { const char* tekst; int linie; } przypadki[] = {
            {"", 0}, {"a", 1}, {"a\n", 1}, {"a\n\n", 2}, {"\n", 1}, {"a\nb\nc", 3}};
        for (const auto& p : przypadki) {
            FMain->Opis->setPlainText(QString::fromUtf8(p.tekst));
            QCOMPARE(int(FMain->LinieOpisuNaEkranie().size()), p.linie);
        }
    }

    // Changing controls from code runs none of their handlers: B1 stays enabled, the page stays
    // Syt, and checking Fr opens no dialog and leaves Rys disabled.
    void ustawienie_w_kodzie_nie_uruchamia_obslugi()
    {
        FMain->T1->setChecked(false);
        QVERIFY(FMain->B1->isEnabled());
        FMain->Typ->setCurrentIndex(3);
        QCOMPARE(FMain->Page->currentWidget(), FMain->Syt);
        FMain->Fr->setChecked(true);
        QVERIFY(dialogi->records.empty());
        QVERIFY(!FMain->Rys->isEnabled());
    }

    // A user click does run the handler: T3 disables or enables choice 3's three controls together
    // and leaves the typed text alone, and choice 1 is not affected.
    void pola_wlaczaja_swoje_kontrolki()
    {
        FMain->B3->setText(QStringLiteral("zostaje"));
        QTest::mouseClick(FMain->T3, Qt::LeftButton);
        QVERIFY(!FMain->B3->isEnabled() && !FMain->E3->isEnabled() && !FMain->But3->isEnabled());
        QVERIFY(FMain->B1->isEnabled());
        QTest::mouseClick(FMain->T3, Qt::LeftButton);
        QVERIFY(FMain->B3->isEnabled() && FMain->E3->isEnabled() && FMain->But3->isEnabled());
        QCOMPARE(FMain->B3->text(), QStringLiteral("zostaje"));

        FMain->Typ->setCurrentIndex(0);
        FMain->TypChange();
        // On the arrows page, clicking f2 disables Down only; BTDown and Up keep their state.
        QTest::mouseClick(FMain->f2, Qt::LeftButton, {}, QPoint(6, 11));
        QVERIFY(!FMain->Down->isEnabled());
        QVERIFY(FMain->BTDown->isEnabled());
        QVERIFY(FMain->Up->isEnabled());
    }

    void typ_i_zakladka_ida_razem()
    {
        // Clicking the third tab switches the type to Inwentarz; emitting activated switches the
        // page back, which setCurrentIndex alone would not do.
        QTest::mouseClick(FMain->Page->tabBar(), Qt::LeftButton, {},
                          FMain->Page->tabBar()->tabRect(2).center());
        QCOMPARE(FMain->Page->currentWidget(), FMain->Inwent);
        QCOMPARE(FMain->Typ->currentText(), QStringLiteral("Inwentarz"));
        FMain->Typ->setCurrentIndex(0);
        emit FMain->Typ->activated(0);
        QCOMPARE(FMain->Page->currentWidget(), FMain->Kier);
    }

    void reset_edytora()
    {
        // Loaded with a non-default type, points and arrow flag, so the reset has something to
        // undo.
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=K\nOC=1\nO_0=x\nge=0\np1=3\n", QStringLiteral("A"));
        const int etapow = FMain->CLevel->count();
        // CzyscEdytor(false) returns the stage fields to their defaults: empty description, type 1
        // on the Syt page, f1 checked, Tekst "Koniec" and zero points. The item combo keeps its 2
        // entries and the stage list stays.
        FMain->CzyscEdytor(false);
        QVERIFY(FMain->Opis->toPlainText().isEmpty());
        QCOMPARE(FMain->Page->currentWidget(), FMain->Syt);
        QCOMPARE(FMain->Typ->currentIndex(), 1);
        QVERIFY(FMain->f1->isChecked() && FMain->Up->isEnabled());
        QCOMPARE(FMain->Tekst->text(), QStringLiteral("Koniec"));
        QCOMPARE(PunktyEtapu, (std::array<int32_t, 4>{0, 0, 0, 0}));
        QCOMPARE(FMain->NazwaPrzedm->count(), 2);
        QCOMPARE(FMain->CLevel->count(), etapow);
        // The panels keep the values of the stage loaded before, since the reset does not touch
        // them.
        QCOMPARE(FMain->Punkty->text(), QStringLiteral("3/0/0/0"));  // panels left alone
        // With true, the stage combo and Lista are emptied as well.
        FMain->CzyscEdytor(true);
        QCOMPARE(FMain->CLevel->count(), 0);
        QCOMPARE(FMain->Lista->Wierszy(), 0);
    }

    // Checking Fr with an empty name opens the picture dialog; with no scripted answer it is
    // cancelled, so the box turns off again and the placeholder stays.
    void obraz_wlaczony_z_pustym_polem_anulowany()
    {
        QTest::mouseClick(FMain->Fr, Qt::LeftButton);
        const ScriptedDialogs::Record r = dialogi->TakeRecord();
        QCOMPARE(r.type, QStringLiteral("open"));
        QCOMPARE(r.text, QStringLiteral("Rysunki|*.bmp;*.jpg;*.jpeg;*.gif;*.wmf;*.emf;*.ico"));
        QVERIFY(!FMain->Fr->isChecked());
        QVERIFY(!FMain->Rys->isEnabled());
        QVERIFY(PokazujeBrakRys());
    }

    void obraz_wybrany_w_dialogu()
    {
        QTemporaryDir folder;
        // The chosen path contains spaces; Rys shows it in quotes, while the stored Rys is the
        // bare path.
        const QString plik = ZapiszObrazek(folder, QStringLiteral("zamek z mgłą.bmp"), QSize(12, 9));
        dialogi->answers = {plik};
        QTest::mouseClick(FMain->Fr, Qt::LeftButton);
        QVERIFY(FMain->Fr->isChecked());
        QCOMPARE(FMain->Rys->text(), QLatin1Char('"') + plik + QLatin1Char('"'));
        QCOMPARE(FMain->Image->pixmap().size(), QSize(12, 9));
        FMain->ZapiszEtap();
        QCOMPARE(FromCp1250(IniProjektu.ReadString("Start", "Rys", "")), plik);
    }

    // With a name already typed, cancelling the dialog keeps the box on and the name unchanged;
    // only an empty name turns the box off.
    void obraz_z_zepsuta_nazwa_anulowany_zostaje()
    {
        FMain->Rys->setText(QStringLiteral("/nie/ma/takiego.bmp"));
        QTest::mouseClick(FMain->Fr, Qt::LeftButton);
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("open"));
        QVERIFY(FMain->Fr->isChecked());
        QCOMPARE(FMain->Rys->text(), QStringLiteral("/nie/ma/takiego.bmp"));
        QVERIFY(PokazujeBrakRys());
    }

    // A relative picture name is resolved against the folder of NazwaPliku for the preview and for
    // the refresh button pr, and is stored relative as it was written.
    void obraz_z_folderu_projektu()
    {
        QTemporaryDir folder;
        ZapiszObrazek(folder, QStringLiteral("las.bmp"), QSize(20, 10));
        NazwaPliku = folder.filePath(QStringLiteral("gra.mud"));
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=E\nRys=las.bmp\n", QStringLiteral("A"));
        QVERIFY(FMain->Fr->isChecked());
        QCOMPARE(FMain->Image->pixmap().size(), QSize(20, 10));
        QTest::mouseClick(FMain->pr, Qt::LeftButton);
        QCOMPARE(FMain->Image->pixmap().size(), QSize(20, 10));
        FMain->ZapiszEtap();
        QCOMPARE(IniProjektu.ReadString("A", "Rys", ""), std::string("las.bmp"));
    }

    // A missing picture keeps its box on and its field enabled until the author switches it off;
    // only then does the store drop Rys.
    void brakujacy_obraz_zostaje_az_autor_go_wylaczy()
    {
        OtworzProjekt(QString::fromUtf8(Etapy) + "[A]\nTyp=E\nRys=Rys\\brak.jpg\n", QStringLiteral("A"));
        QVERIFY(FMain->Fr->isChecked());
        QVERIFY(FMain->Rys->isEnabled());
        QVERIFY(PokazujeBrakRys());
        QTest::mouseClick(FMain->Fr, Qt::LeftButton);
        QVERIFY(!FMain->Rys->isEnabled());
        FMain->ZapiszEtap();
        QVERIFY(!IniProjektu.ValueExists("A", "Rys"));
    }

    // The file exists but is empty: enough for the existence check that decides whether the dialog
    // opens.
    void dzwiek()
    {
        QTemporaryDir folder;
        const QString wav = folder.filePath(QStringLiteral("dzwon.wav"));
        QFile(wav).open(QIODevice::WriteOnly);
        // Switched on with a missing file: the dialog; cancelled, the box goes off again.
        QTest::mouseClick(FMain->PC1->tabBar(), Qt::LeftButton, {}, FMain->PC1->tabBar()->tabRect(1).center());
        QTest::mouseClick(FMain->fs, Qt::LeftButton);
        const ScriptedDialogs::Record r = dialogi->TakeRecord();
        QCOMPARE(r.text, QStringLiteral("Pliki Wave|*.wav"));
        QVERIFY(!FMain->fs->isChecked());
        QVERIFY(!FMain->Sound->isEnabled());
        // Chosen in the dialog.
        dialogi->answers = {wav};
        QTest::mouseClick(FMain->fs, Qt::LeftButton);
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("open"));
        QVERIFY(FMain->fs->isChecked());
        QVERIFY(FMain->Sound->isEnabled());
        // Unlike Rys, the sound field holds the path without quotes.
        QCOMPARE(FMain->Sound->text(), wav);
        // Existing file: no dialog.
        QTest::mouseClick(FMain->fs, Qt::LeftButton);
        QTest::mouseClick(FMain->fs, Qt::LeftButton);
        QVERIFY(dialogi->records.empty());
        QVERIFY(FMain->fs->isChecked());
        // Off: play does nothing.
        QTest::mouseClick(FMain->fs, Qt::LeftButton);
        QTest::mouseClick(FMain->BitBtn1, Qt::LeftButton);
        QVERIFY(!FMain->Media->IsOpen());
        QVERIFY(dialogi->records.empty());
    }

    // A stage's sound named relatively, beside the project (as a distribution names it, "Snd\"
    // and a name, or a bare name): the play button plays it from the project's folder, as the
    // game does and as the picture's preview shows it, and switching the box on asks for no
    // file. Before, it was looked for in the working folder: "Cannot open file s.wav".
    void dzwiek_z_folderu_projektu()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Snd")));
        NazwaPliku = folder.filePath(QStringLiteral("gra.mud"));
        // Both a bare name and one under Snd are tried; written with a backslash, the name is
        // turned into a real path below the project folder.
        for (const QString& zapisany : {QStringLiteral("s.wav"), QStringLiteral("Snd\\s.wav")}) {
            const QString plik = folder.filePath(QString(zapisany).replace(u'\\', u'/'));
            QFile wav(plik);
            QVERIFY(wav.open(QIODevice::WriteOnly));
            wav.write(Wave({1, 1, 8000, 8, false}));
            wav.close();
            // The name must not exist relative to the working folder, so the sound can only be
            // found next to the project.
            QVERIFY(!QFileInfo::exists(zapisany));
            OtworzProjekt(QString::fromUtf8(Etapy) + QStringLiteral("[A]\nTyp=E\nSnd=%1\n").arg(zapisany),
                          QStringLiteral("A"));
            QVERIFY(FMain->fs->isChecked());
            QTest::mouseClick(FMain->BitBtn1, Qt::LeftButton);
            QVERIFY(dialogi->records.empty());
            QVERIFY(FMain->Media->IsOpen());
            // Playing opens the file next to the project: the player's name is the full path,
            // while the stored name stays as written, backslash included.
            QCOMPARE(FMain->Media->FileName, plik);
            QTest::mouseClick(FMain->fs, Qt::LeftButton);
            QTest::mouseClick(FMain->fs, Qt::LeftButton);
            QVERIFY(dialogi->records.empty());
            QVERIFY(FMain->fs->isChecked());
            FMain->ZapiszEtap();
            QCOMPARE(FromCp1250(IniProjektu.ReadString("A", "Snd", "")), zapisany);
        }
    }

    // A stage whose picture and sound are named pipes without a writer (or links to them): the
    // stage loads at once with the placeholder and both references kept, "P" shows the
    // placeholder, and playing the sound reports the file as one that cannot be opened. Before,
    // the preview waited in open() for a writer that never came.
    void media_z_potoku()
    {
        QTemporaryDir folder;
        const QString rura = folder.filePath(QStringLiteral("rura.jpg"));
        const QString dzwiek = folder.filePath(QStringLiteral("rura.wav"));
        const QString link = folder.filePath(QStringLiteral("do_rury.bmp"));
        // FIFOs with no writer: opening one for reading would block, so loading, refreshing and
        // playing must not wait on them.
        QCOMPARE(mkfifo(QFile::encodeName(rura).constData(), 0600), 0);
        QCOMPARE(mkfifo(QFile::encodeName(dzwiek).constData(), 0600), 0);
        QVERIFY(QFile::link(rura, link));
        // The picture is tried directly and through a symbolic link to the FIFO; the sound stays
        // the FIFO each time.
        for (const QString& obraz : {rura, link}) {
            OtworzProjekt(QString::fromUtf8(Etapy) + QStringLiteral("[A]\nTyp=E\nRys=%1\nSnd=%2\n").arg(obraz, dzwiek),
                          QStringLiteral("A"));
            QVERIFY(FMain->Fr->isChecked());
            QVERIFY(PokazujeBrakRys());
            QTest::mouseClick(FMain->pr, Qt::LeftButton);
            QVERIFY(PokazujeBrakRys());
            QVERIFY(dialogi->records.empty());
            // Set from code, so no dialog is shown and the play button has a sound name to try.
            FMain->fs->setChecked(true);
            FMain->Sound->setText(dzwiek);
            QTest::mouseClick(FMain->BitBtn1, Qt::LeftButton);
            const ScriptedDialogs::Record blad = dialogi->TakeRecord();
            QCOMPARE(blad.kind, MsgKind::Error);
            // Playing reports an error naming the file, and the picture reference is still stored
            // as given.
            QCOMPARE(blad.text, QStringLiteral("Cannot open file ") + dzwiek);
            FMain->ZapiszEtap();
            QCOMPARE(FromCp1250(IniProjektu.ReadString("A", "Rys", "")), obraz);
        }
    }

    // Only a right press with Shift opens TFCheat, and it shows the stored document rather than
    // the screen: section Start is there, the typed description is not, and the Pass value appears
    // as asterisks, never as its stored value.
    void widok_surowy_tylko_z_shiftem_i_prawym()
    {
        IniProjektu.WriteString("Projekt", "Pass", "tajne");
        FMain->Opis->setPlainText(QStringLiteral("jeszcze nie zapisane"));
        QString pokazane;
        // PrzyModalnym runs the lambda on the next modal dialog, so the dialog's text is read
        // while it is open.
        PrzyModalnym([&](QDialog* d) { pokazane = static_cast<TFCheat*>(d)->Memo1->toPlainText(); });
        QTest::mousePress(FMain->BitBtn1, Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(pokazane.contains(QStringLiteral("[Start]")));
        QVERIFY(pokazane.contains(QStringLiteral("Pass=*****")));
        QVERIFY(!pokazane.contains(QStringLiteral("tajne")));
        QVERIFY(!pokazane.contains(QStringLiteral("jeszcze")));

        bool otwarty = false;
        PrzyModalnym([&](QDialog*) { otwarty = true; });
        QTest::mousePress(FMain->BitBtn1, Qt::RightButton);
        QTest::mousePress(FMain->BitBtn1, Qt::RightButton, Qt::ControlModifier);
        // Gives a dialog opened by either press time to be reached before the check.
        QTest::qWait(20);
        QVERIFY(!otwarty);
    }

    // The same Polish text as UTF-8, UTF-8 with a byte-order mark, and Windows-1250; every row
    // must load as the same text, without the mark.
    void wczytanie_opisu_z_pliku_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        const QString tekst = QStringLiteral("Zażółć gęślą jaźń.\nDruga linia.");
        QTest::newRow("UTF-8") << tekst.toUtf8();
        QTest::newRow("UTF-8 ze znakiem kolejności") << QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
        const std::string cp = Cp1250(tekst);
        QTest::newRow("Windows-1250") << QByteArray(cp.data(), qsizetype(cp.size()));
    }
    void wczytanie_opisu_z_pliku()
    {
        QFETCH(QByteArray, bajty);
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("opis.txt"));
        QFile f(plik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bajty);
        f.close();
        FMain->Opis->setPlainText(QStringLiteral("stary"));
        dialogi->answers = {plik};
        // BSMorphButton1 offers only text files and replaces the field's old text with the file's.
        QTest::mouseClick(FMain->BSMorphButton1, Qt::LeftButton);
        const ScriptedDialogs::Record r = dialogi->TakeRecord();
        QCOMPARE(r.text, QStringLiteral("Pliki tekstowe (.txt)|*.txt"));
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("Zażółć gęślą jaźń.\nDruga linia."));
        // Cancelled: nothing changes.
        QTest::mouseClick(FMain->BSMorphButton1, Qt::LeftButton);
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral("Zażółć gęślą jaźń.\nDruga linia."));
    }

    void wytnij_kopiuj_wklej()
    {
        FMain->Opis->setPlainText(QStringLiteral("abc def"));
        QTextCursor kursor = FMain->Opis->textCursor();
        kursor.setPosition(0);
        kursor.setPosition(3, QTextCursor::KeepAnchor);
        FMain->Opis->setTextCursor(kursor);
        // BSMorphButton2 cuts the selected "abc", and BSMorphButton4 pastes it at the end through
        // the clipboard.
        QTest::mouseClick(FMain->BSMorphButton2, Qt::LeftButton);
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral(" def"));
        FMain->Opis->moveCursor(QTextCursor::End);
        QTest::mouseClick(FMain->BSMorphButton4, Qt::LeftButton);
        QCOMPARE(FMain->Opis->toPlainText(), QStringLiteral(" defabc"));
    }

    // The description tools show the editor's own pictures, never a theme's or the style's
    // stand-ins (a trash can for "Wytnij", a tick for "Wklej"); where the desktop has no theme,
    // Qt's own cut, copy, paste and clear pictures are the editor's too.
    void narzedzia_opisu_maja_wlasne_ikony_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("motyw");  // the theme's name of the picture
        QTest::newRow("Wytnij") << "BSMorphButton2" << "wytnij.svg" << "edit-cut";
        QTest::newRow("Kopiuj") << "BSMorphButton3" << "kopiuj.svg" << "edit-copy";
        QTest::newRow("Wklej") << "BSMorphButton4" << "wklej.svg" << "edit-paste";
        // Wyczyść has no named button here, so its row checks only the theme lookup.
        QTest::newRow("Wyczyść") << QString() << "wyczysc.svg" << "edit-clear";
    }
    void narzedzia_opisu_maja_wlasne_ikony()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, plik);
        QFETCH(QString, motyw);
        // The picture from the editor's resources, rendered at 14 by 14, must exist and is the
        // reference for both checks.
        const QImage wlasny = QIcon(":/editor/ikony/" + plik).pixmap(14, 14).toImage();
        QVERIFY(!wlasny.isNull());
        if (!przycisk.isEmpty()) {
            auto* narzedzie = FMain->findChild<QToolButton*>(przycisk);
            QVERIFY(narzedzie);
            QCOMPARE(narzedzie->icon().pixmap(14, 14).toImage(), wlasny);
        }
        // The theme lookup for the name returns the same picture, so no other theme or style
        // picture takes its place.
        QCOMPARE(QIcon::fromTheme(motyw).pixmap(14, 14).toImage(), wlasny);
    }
};

// Runs every private slot with init before and cleanup after, once per data row where a _data slot
// provides rows.
QTEST_MAIN(TFMainEtapTest)
#include "qt_etap.moc"
