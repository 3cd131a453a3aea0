// The item catalogue: adding, removing, renaming (references follow), icons, descriptions, and
// what the main window's item list holds when the catalogue closes.
#include <QTemporaryDir>
#include <sys/stat.h>
#include <QtTest>

#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"

namespace {

// Reads the item names from the project through CzytajPrzedmioty and turns each from Windows-1250
// bytes into a QString. Tests compare the result with the list's captions and with itself before
// and after a session.
QStringList Przedmioty()
{
    TStrings nazwy;
    CzytajPrzedmioty(IniProjektu, nazwy);
    QStringList wynik;
    for (const std::string& n : nazwy)
        wynik << FromCp1250(n);
    return wynik;
}

// Collects the captions of the list's rows, top to bottom. The order matters, because renamed and
// re-added items are expected at the end.
QStringList Podpisy(const QListWidget* lista)
{
    QStringList wynik;
    for (int i = 0; i < lista->count(); ++i)
        wynik << lista->item(i)->text();
    return wynik;
}

// Collects the combo box's entries in order, for checking the main window's item list after the
// catalogue closes.
QStringList Wpisy(const QComboBox* kombi)
{
    QStringList wynik;
    for (int i = 0; i < kombi->count(); ++i)
        wynik << kombi->itemText(i);
    return wynik;
}

// Returns the raw stored entry of one item. The "<brak>" default tells an absent key apart from an
// empty entry, so a rename can be shown to leave nothing under the old name.
QString Wpis(const QString& przedmiot)
{
    return FromCp1250(IniProjektu.ReadString(SekcjaPrzedmioty, Cp1250(przedmiot), "<brak>"));
}

// Writes a square of one colour as an ICO file in the shared folder and returns its path. qFatal
// stops the whole run if the file cannot be written, since every later pixel comparison depends on
// it.
QString ZapiszIkone(const QTemporaryDir& folder, const QString& nazwa, QSize rozmiar, QColor kolor)
{
    QImage obraz(rozmiar, QImage::Format_ARGB32);
    obraz.fill(kolor);
    const QString sciezka = folder.filePath(nazwa);
    if (!obraz.save(sciezka, "ICO"))
        qFatal("cannot write the icon %s", qPrintable(sciezka));
    return sciezka;
}

// Converts to ARGB32 so that pixmaps from the list, the preview and the reference images compare
// pixel by pixel whatever format each was made in.
QImage Obrazek(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture IkonaWKomorce gives for an empty argument. The tests treat it as the reference for
// an item that has no usable icon.
QImage Domyslna()
{
    return Obrazek(IkonaWKomorce({}));
}

// Fixture with three items: Klucz, whose description is "Stary" and "klucz", and Lampa and Mapa,
// which have neither icon nor description. Start names Klucz in NP; Brama names Klucz in W2P and
// Lampa in W3P, so rename tests can see which references follow. An entry is the quoted icon path,
// "%", then the quoted description, with each line inside "~" and lines joined by "|".
const char* const Projekt =
    "[Start]\nTyp=I\nNP=Klucz\n[Brama]\nTyp=K\nW2P=Klucz\nW3P=Lampa\n[Projekt]\nMax=0\n"
    "[@Items]\nKlucz=\"\"%\"~Stary~|~klucz~\"\nLampa=\"\"%\"\"\nMapa=\"\"%\"\"\n";

}  // namespace

// Drives the item catalogue through its real widgets and checks both the dialog and the project
// document after it closes. Dialog answers are queued in dialogi beforehand and the recorded
// dialogs are inspected afterwards.
class TFPrzedmiotyTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;
    // Created once and shared by every test function, so icon files written by earlier tests may
    // still be there; tests that copy a file into it remove the old one first.
    QTemporaryDir folder;

    // Replaces the project and shows the stage "Start", as an author would have it on screen.
    void Projektuj(const QString& ini)
    {
        // Loads ini as the project and shows the stage "Start" in the main window.
        PokazProjekt(ini, QStringLiteral("Start"));
        FMain->ZapiszEtap();  // as the catalogue stores it when it opens
    }

    // Opens the catalogue from the menu, runs kroki, then closes it with "Zamknij" unless kroki
    // closed it.
    void Otworz(std::function<void(TFPrzedmioty*)> kroki)
    {
        // Proves the handler actually ran. Without it, a menu action that opened no dialog would
        // pass silently, with none of kroki executed.
        bool otwarte = false;
        // The handler is installed before the trigger because the catalogue is modal: trigger
        // returns only after the catalogue has closed.
        PrzyModalnym([&](QDialog* d) {
            otwarte = true;
            QCOMPARE(d, FPrzedmioty);
            kroki(FPrzedmioty);
            // kroki may already have closed the dialog, in which case no further click is sent.
            if (d->isVisible())
                QTest::mouseClick(FPrzedmioty->SpeedButton4, Qt::LeftButton);
        });
        FMain->Listaprzedmiotw1->trigger();
        QVERIFY(otwarte);
        QVERIFY(!FPrzedmioty->isVisible());
    }

    // Clicks the centre of the row with this exact caption, as a user would, and then checks that
    // the panel loaded that item. The last match is used, so with repeated captions the row added
    // at the end is the one clicked.
    static void Kliknij(TFPrzedmioty* d, const QString& podpis)
    {
        const QList<QListWidgetItem*> znalezione = d->LP->findItems(podpis, Qt::MatchExactly);
        QVERIFY(!znalezione.isEmpty());
        const QRect miejsce = d->LP->visualItemRect(znalezione.last());
        QTest::mouseClick(d->LP->viewport(), Qt::LeftButton, {}, miejsce.center());
        QCOMPARE(d->Nazwa->text(), podpis);
    }

    // Selects "Mapa" and then "Lampa" and updates "Lampa", twice; its entry stays wpis.
    static void UaktualniajLampe(TFPrzedmioty* d, const QString& wpis)
    {
        // Two rounds prove that loading and updating are stable when repeated. Selecting Mapa
        // first makes Lampa load again from its stored entry instead of staying in the panel.
        for (int odwiedziny = 0; odwiedziny < 2; ++odwiedziny) {
            Kliknij(d, QStringLiteral("Mapa"));
            Kliknij(d, QStringLiteral("Lampa"));
            QTest::mouseClick(d->UpdBut, Qt::LeftButton);
            QCOMPARE(Wpis(QStringLiteral("Lampa")), wpis);
        }
    }

private slots:
    // Every icon test writes into this folder, so the run stops here if it could not be created.
    void initTestCase() { QVERIFY(folder.isValid()); }
    void init()
    {
        // dialogi starts as null and is dereferenced by later tests, so this call is where it gets
        // its scripted-dialogs object; each test gets a freshly shown editor window.
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    // Opens the catalogue on the editor's fresh project. The stage description typed in the main
    // window is already stored as O_0 of Start when the catalogue shows. The list is empty, the
    // name is blank, the edit controls are disabled and the preview shows the default icon.
    void pierwsze_otwarcie_i_zapis_etapu()
    {
        FMain->Opis->setPlainText(QStringLiteral("Zapisany przed katalogiem"));
        Otworz([&](TFPrzedmioty* d) {
            QCOMPARE(IniProjektu.ReadString("Start", "O_0", ""), "Zapisany przed katalogiem");
            QCOMPARE(d->windowTitle(), QStringLiteral("Lista przedmiotów"));
            QCOMPARE(d->LP->count(), 0);
            QVERIFY(d->Nazwa->text().isEmpty());
            for (QWidget* w : std::initializer_list<QWidget*>{d->UpdBut, d->NazwaIkony, d->Opis, d->ZmNaz})
                QVERIFY(!w->isEnabled());
            QCOMPARE(Obrazek(d->Ikona->pixmap()), Domyslna());
        });
    }

    // The new item is named "Przedmiot n" with the lowest free n: with 1 and 3 present, 2 is
    // chosen. The third row shows that names are compared without regard to case, so "PRZEDMIOT 1"
    // blocks "Przedmiot 1".
    void dodaj_data()
    {
        QTest::addColumn<QString>("katalog");
        QTest::addColumn<QString>("nowy");
        QTest::newRow("pusty katalog") << "" << "Przedmiot 1";
        QTest::newRow("luka w numeracji")
            << "Przedmiot 1=\"\"%\"\"\nPrzedmiot 3=\"\"%\"\"\n" << "Przedmiot 2";
        QTest::newRow("nazwa zajęta w innej wielkości liter")
            << "PRZEDMIOT 1=\"\"%\"~x~\"\n" << "Przedmiot 2";
    }
    // Adding appends the new name to both the list and the stored catalogue, with an empty entry,
    // and leaves every existing entry as it was.
    void dodaj()
    {
        QFETCH(QString, katalog);
        QFETCH(QString, nowy);
        Projektuj(QStringLiteral("[Start]\nTyp=S\n[@Items]\n") + katalog);
        const QStringList przed = Przedmioty();
        Otworz([&](TFPrzedmioty* d) {
            // The new row goes to the end of the list and is not selected; the following click
            // loads it to check the empty panel.
            QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
            QCOMPARE(Podpisy(d->LP), przed + QStringList{nowy});
            QVERIFY(d->LP->selectedItems().isEmpty());
            Kliknij(d, nowy);
            QCOMPARE(Obrazek(d->Ikona->pixmap()), Domyslna());
            // The list's icon for the new last row must also be the default picture, not only the
            // preview.
            QCOMPARE(Obrazek(d->LP->item(d->LP->count() - 1)->icon().pixmap(32, 32)), Domyslna());
            QVERIFY(d->Opis->toPlainText().isEmpty());
            QVERIFY(d->NazwaIkony->text().isEmpty());
        });
        QCOMPARE(Przedmioty(), przed + QStringList{nowy});
        // A new item has an empty icon field and an empty description.
        QCOMPARE(Wpis(nowy), QStringLiteral("\"\"%\"\""));
        // Nothing that was there is changed.
        if (!przed.isEmpty())
            QCOMPARE(Wpis(przed.first()), przed.first() == QStringLiteral("PRZEDMIOT 1")
                                               ? QStringLiteral("\"\"%\"~x~\"")
                                               : QStringLiteral("\"\"%\"\""));
    }

    // Removing asks no question and only removes the list row. The panel keeps the removed item's
    // name and description, so Update writes it back at the end of the list. Stage references to
    // it are left untouched.
    void usun_bez_pytania_a_panel_zostaje()
    {
        Projektuj(QString::fromUtf8(Projekt));
        Otworz([&](TFPrzedmioty* d) {
            // Nothing selected: nothing happens.
            QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
            // With nothing selected the remove button does nothing: all three rows remain.
            QCOMPARE(d->LP->count(), 3);
            Kliknij(d, QStringLiteral("Klucz"));
            QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
            // No confirmation or other dialog was recorded for the removal.
            QVERIFY(dialogi->records.empty());
            QCOMPARE(Podpisy(d->LP), (QStringList{"Lampa", "Mapa"}));
            QCOMPARE(d->Nazwa->text(), QStringLiteral("Klucz"));
            QCOMPARE(d->Opis->toPlainText(), QStringLiteral("Stary\nklucz\n"));
            // Update writes the removed item back, at the end.
            QTest::mouseClick(d->UpdBut, Qt::LeftButton);
            QCOMPARE(Podpisy(d->LP), (QStringList{"Lampa", "Mapa", "Klucz"}));
        });
        // The restored entry is byte for byte the original one, description included.
        QCOMPARE(Wpis(QStringLiteral("Klucz")), QStringLiteral("\"\"%\"~Stary~|~klucz~\""));
        QCOMPARE(IniProjektu.ReadString("Brama", "W2P", ""), "Klucz");
    }

    // A removed item stays named in the stages (NP of Start still holds Klucz). The main window's
    // combo box loses it and selects nothing, with index -1.
    void usuniety_przedmiot_zostaje_w_etapach_a_lista_okna_go_nie_ma()
    {
        Projektuj(QString::fromUtf8(Projekt));
        QCOMPARE(FMain->NazwaPrzedm->currentText(), QStringLiteral("Klucz"));
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Klucz"));
            QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
        });
        QCOMPARE(Wpisy(FMain->NazwaPrzedm), (QStringList{"Lampa", "Mapa"}));
        QCOMPARE(FMain->NazwaPrzedm->currentIndex(), -1);
        QCOMPARE(IniProjektu.ReadString("Start", "NP", ""), "Klucz");
    }

    // Renaming removes the old entry, appends the item under its new name with the same entry, and
    // rewrites every reference to it. A reference to another item (W3P, Lampa) is untouched.
    // References are stored as Windows-1250 bytes, so the expectations go through Cp1250.
    void zmiana_nazwy_idzie_na_koniec_i_do_etapow()
    {
        Projektuj(QString::fromUtf8(Projekt));
        dialogi->answers = {QStringLiteral("Złoty klucz")};
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Klucz"));
            QTest::mouseClick(d->ZmNaz, Qt::LeftButton);
            // The prompt offers the current name as its proposed value.
            const ScriptedDialogs::Record pytanie = dialogi->TakeRecord();
            QCOMPARE(pytanie.type, QStringLiteral("input"));
            QCOMPARE(pytanie.caption, QStringLiteral("Nowa nazwa"));
            QCOMPARE(pytanie.text, QStringLiteral("Podaj nową nazwę"));
            QCOMPARE(pytanie.value, QStringLiteral("Klucz"));
            QCOMPARE(Podpisy(d->LP), (QStringList{"Lampa", "Mapa", "Złoty klucz"}));
            QCOMPARE(d->LP->selectedItems().size(), 1);
            QCOMPARE(d->LP->selectedItems().first()->text(), QStringLiteral("Złoty klucz"));
            QCOMPARE(d->Nazwa->text(), QStringLiteral("Złoty klucz"));
            QCOMPARE(d->Opis->toPlainText(), QStringLiteral("Stary\nklucz\n"));
        });
        QCOMPARE(Wpis(QStringLiteral("Złoty klucz")), QStringLiteral("\"\"%\"~Stary~|~klucz~\""));
        QCOMPARE(Wpis(QStringLiteral("Klucz")), QStringLiteral("<brak>"));
        QCOMPARE(IniProjektu.ReadString("Start", "NP", ""), Cp1250(QStringLiteral("Złoty klucz")));
        QCOMPARE(IniProjektu.ReadString("Brama", "W2P", ""), Cp1250(QStringLiteral("Złoty klucz")));
        QCOMPARE(IniProjektu.ReadString("Brama", "W3P", ""), "Lampa");
        // The main window's list follows, with the stage's item under its new name.
        QCOMPARE(Wpisy(FMain->NazwaPrzedm), (QStringList{"Lampa", "Mapa", "Złoty klucz"}));
        // The combo box keeps the stage's item selected under its new name.
        QCOMPARE(FMain->NazwaPrzedm->currentText(), QStringLiteral("Złoty klucz"));
    }

    // After Lampa is removed, the panel still holds it and the rename button stays enabled.
    // Renaming re-adds it at the end under the new name, and W3P in Brama follows, even though the
    // item was no longer in the catalogue.
    void zmiana_nazwy_po_usunieciu_dziala_na_nazwie_z_panelu()
    {
        Projektuj(QString::fromUtf8(Projekt));
        dialogi->answers = {QStringLiteral("Latarka")};
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Lampa"));
            QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
            QVERIFY(d->ZmNaz->isEnabled());
            QTest::mouseClick(d->ZmNaz, Qt::LeftButton);
            QCOMPARE(Podpisy(d->LP), (QStringList{"Klucz", "Mapa", "Latarka"}));
            QCOMPARE(d->LP->selectedItems().first()->text(), QStringLiteral("Latarka"));
        });
        QCOMPARE(Wpis(QStringLiteral("Latarka")), QStringLiteral("\"\"%\"\""));
        QCOMPARE(IniProjektu.ReadString("Brama", "W3P", ""), "Latarka");
    }

    // Answers that change nothing: without a word, or with a warning.
    void zmiana_nazwy_bez_skutku_data()
    {
        QTest::addColumn<QString>("odpowiedz");
        QTest::addColumn<QString>("ostrzezenie");
        QTest::newRow("ta sama nazwa") << "Lampa" << "";
        QTest::newRow("pusta") << "" << "";
        QTest::newRow("same odstępy") << "   " << "";
        QTest::newRow("anulowana") << QString() << "";
        QTest::newRow("nazwa innego przedmiotu") << "Klucz" << "Przedmiot o podanej nazwie już istnieje!";
        QTest::newRow("nazwa innego przedmiotu, inne litery") << "MAPA" << "Przedmiot o podanej nazwie już istnieje!";
        // "=" anywhere in the name and a leading ";" are both refused; in INI files "=" ends a key
        // and a line starting with ";" is a comment.
        QTest::newRow("znak równości")
            << "Lampa=naftowa" << "Nazwa przedmiotu nie może zawierać znaku \"=\" ani zaczynać się od \";\"!";
        // A leading space does not hide the semicolon from the check.
        QTest::newRow("średnik na początku")
            << " ;Lampa" << "Nazwa przedmiotu nie może zawierać znaku \"=\" ani zaczynać się od \";\"!";
        // Characters that Windows-1250 cannot hold are listed one by one, separated by spaces.
        QTest::newRow("cyrylica")
            << QStringLiteral("Меч")
            << QStringLiteral("Tych znaków nie da się zapisać w nazwie przedmiotu (Windows-1250):\n\nМ е ч\n\n"
                              "Nazwa przedmiotu nie może ich zawierać!");
    }
    // Every refused or empty answer must leave the whole document exactly as it was, and the list
    // order unchanged.
    void zmiana_nazwy_bez_skutku()
    {
        QFETCH(QString, odpowiedz);
        QFETCH(QString, ostrzezenie);
        Projektuj(QString::fromUtf8(Projekt));
        // Snapshot of the whole document text, compared after the catalogue closes.
        const QString przed = TekstDokumentu();
        dialogi->answers = {odpowiedz};
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Lampa"));
            QTest::mouseClick(d->ZmNaz, Qt::LeftButton);
            QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("input"));
            if (!ostrzezenie.isEmpty()) {
                const ScriptedDialogs::Record ostrz = dialogi->TakeRecord();
                QCOMPARE(ostrz.caption, QStringLiteral("Ostrzeżenie"));
                QCOMPARE(ostrz.kind, MsgKind::Warning);
                QCOMPARE(ostrz.text, ostrzezenie);
                QCOMPARE(ostrz.buttons, QStringList{QStringLiteral("OK")});
            }
            // After the expected records, no further dialog was shown.
            QVERIFY(dialogi->records.empty());
            QCOMPARE(Podpisy(d->LP), (QStringList{"Klucz", "Lampa", "Mapa"}));
        });
        QCOMPARE(TekstDokumentu(), przed);
    }

    // A case-only change of the item's own name is accepted, although "MAPA" for another item
    // counts as taken, so the duplicate check excludes the item itself. The item still moves to
    // the end and W2P follows.
    void zmiana_wielkosci_liter_tej_samej_nazwy()
    {
        Projektuj(QString::fromUtf8(Projekt));
        dialogi->answers = {QStringLiteral("KLUCZ")};
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Klucz"));
            QTest::mouseClick(d->ZmNaz, Qt::LeftButton);
            QCOMPARE(Podpisy(d->LP), (QStringList{"Lampa", "Mapa", "KLUCZ"}));
        });
        QCOMPARE(IniProjektu.ReadString("Brama", "W2P", ""), "KLUCZ");
        QCOMPARE(Wpis(QStringLiteral("KLUCZ")), QStringLiteral("\"\"%\"~Stary~|~klucz~\""));
    }

    // How a description becomes an entry: "a\nb" becomes ~a~|~b~; quotes and tildes are doubled,
    // so "x"~y becomes ~""x""~~y~; and an empty description leaves the field empty. The last row's
    // expected entry is computed from the memo's wrapped lines.
    void uaktualnij_opis_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("wpis");
        QTest::newRow("dwie linie") << "a\nb" << "\"\"%\"~a~|~b~\"";
        QTest::newRow("pusty opis") << "" << "\"\"%\"\"";
        QTest::newRow("cudzysłów i tylda podwojone")
            << "\"x\"~y" << "\"\"%\"~\"\"x\"\"~~y~\"";
        QTest::newRow("długi akapit: linie tak, jak zawinięte w polu")
            << "Stary zardzewiały klucz do bramy zamku, znaleziony pod kamieniem"
            << "";  // checked against the memo's own lines below
    }
    void uaktualnij_opis()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, wpis);
        Projektuj(QString::fromUtf8(Projekt));
        TStrings linie;
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Lampa"));
            d->Opis->setPlainText(tekst);
            // Reads the lines as the memo shows them before Update; for the long paragraph these
            // are the wrapped lines, not one line.
            linie = d->LinieOpisu();
            QTest::mouseClick(d->UpdBut, Qt::LeftButton);
            QCOMPARE(Podpisy(d->LP), (QStringList{"Klucz", "Lampa", "Mapa"}));
            QCOMPARE(d->Nazwa->text(), QStringLiteral("Lampa"));
            // Clearing the memo and reselecting proves that the lines come back from the stored
            // entry, not from what the memo still held.
            d->Opis->clear();
            Kliknij(d, QStringLiteral("Lampa"));
            QCOMPARE(d->LinieOpisu(), linie);
        });
        // Only the long paragraph has no fixed entry. It must wrap into more than one line, and
        // OpisZLinii must join them with one "|" per gap: three lines give two.
        if (wpis.isEmpty() && !tekst.isEmpty()) {
            QVERIFY(linie.size() > 1);
            wpis = QStringLiteral("\"\"%\"") + FromCp1250(TFPrzedmioty::PolaczOpis(linie)) + QLatin1Char('"');
            QCOMPARE(FromCp1250(OpisZLinii(linie)).count(QLatin1Char('|')), qsizetype(linie.size() - 1));
        }
        QCOMPARE(Wpis(QStringLiteral("Lampa")), wpis);
    }

    // Loading an item and updating it gives back exactly the stored lines, empty ones at the end
    // included, however often it is done.
    void wczytanie_i_uaktualnienie_zachowuje_linie_data()
    {
        QTest::addColumn<QString>("opis");
        QTest::newRow("puste linie na końcu") << "~Pierwsza~|~~|~Trzecia~|~~|~~";
        QTest::newRow("jedna pusta linia") << "~~";
        QTest::newRow("bez pustych linii") << "~a~|~b~";
        QTest::newRow("bez opisu") << "";
    }
    void wczytanie_i_uaktualnienie_zachowuje_linie()
    {
        QFETCH(QString, opis);
        // For example, "~~" gives the entry ""%"~~", one empty line that must survive both rounds.
        const QString wpis = QStringLiteral("\"\"%\"") + opis + QLatin1Char('"');
        Projektuj(QStringLiteral("[Start]\nTyp=S\n[@Items]\nLampa=") + wpis + QStringLiteral("\nMapa=\"\"%\"\"\n"));
        Otworz([&](TFPrzedmioty* d) {
            UaktualniajLampe(d, wpis);
        });
    }

    // The author types "a", Enter, Enter: two lines, the second empty; they stay two at every
    // later update of the item.
    void puste_linie_autora_przetrwaja_uaktualnienia()
    {
        Projektuj(QString::fromUtf8(Projekt));
        // "a" followed by one empty line: two lines wrapped in "~" and joined by "|".
        const QString oczekiwany = QStringLiteral("\"\"%\"~a~|~~\"");
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Lampa"));
            d->Opis->setFocus();
            // Typed key by key, so the trailing empty line comes from real editing rather than
            // setPlainText.
            QTest::keyClicks(d->Opis, QStringLiteral("a"));
            QTest::keyClick(d->Opis, Qt::Key_Return);
            QTest::keyClick(d->Opis, Qt::Key_Return);
            QTest::mouseClick(d->UpdBut, Qt::LeftButton);
            QCOMPARE(Wpis(QStringLiteral("Lampa")), oczekiwany);
            UaktualniajLampe(d, oczekiwany);
        });
    }

    // Icon choice: only 32 x 32 is accepted. A 48 x 48 file is refused with a warning, a file that
    // is not an icon is refused silently, and a file holding 16 x 16 and 32 x 32 images is
    // accepted.
    void wybor_ikony_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<bool>("przyjeta");
        QTest::addColumn<QString>("ostrzezenie");
        QTest::newRow("32 x 32") << "dobra.ico" << true << "";
        QTest::newRow("48 x 48") << "duza.ico" << false << "Ikona musi mieć rozmiar 32x32!";
        QTest::newRow("nie ikona") << "tekst.ico" << false << "";
        QTest::newRow("16 x 16, potem czerwona 32 x 32") << "dwie.ico" << true << "";
    }
    void wybor_ikony()
    {
        QFETCH(QString, plik);
        QFETCH(bool, przyjeta);
        QFETCH(QString, ostrzezenie);
        // All four candidate files are rewritten on each row, so whichever file the row chooses
        // exists.
        ZapiszIkone(folder, QStringLiteral("dobra.ico"), {32, 32}, Qt::red);
        ZapiszIkone(folder, QStringLiteral("duza.ico"), {48, 48}, Qt::green);
        QFile tekst(folder.filePath(QStringLiteral("tekst.ico")));
        QVERIFY(tekst.open(QIODevice::WriteOnly));
        tekst.write("to nie jest ikona");
        tekst.close();
        // QFile::copy does not overwrite an existing file, so the earlier copy is removed first.
        QFile::remove(folder.filePath(QStringLiteral("dwie.ico")));
        QVERIFY(QFile::copy(QStringLiteral(FABULANT_MEDIA_TEST_DATA "/pictures/blue16_red32.ico"),
                            folder.filePath(QStringLiteral("dwie.ico"))));

        Projektuj(QString::fromUtf8(Projekt));
        const QString sciezka = folder.filePath(plik);
        dialogi->answers = {sciezka};
        Otworz([&](TFPrzedmioty* d) {
            Kliknij(d, QStringLiteral("Mapa"));
            // A previous name is set first, so a refused choice is seen to clear the field instead
            // of keeping the old text.
            d->NazwaIkony->setText(QStringLiteral("poprzednia.ico"));
            QTest::mouseClick(d->NazwaIkony->Przycisk, Qt::LeftButton);
            const ScriptedDialogs::Record wybor = dialogi->TakeRecord();
            QCOMPARE(wybor.type, QStringLiteral("open"));
            // The filter is passed as caption "|" pattern.
            QCOMPARE(wybor.request.filter, QStringLiteral("Ikony|*.ico"));
            if (ostrzezenie.isEmpty()) {
                QVERIFY(dialogi->records.empty());
            } else {
                const ScriptedDialogs::Record ostrz = dialogi->TakeRecord();
                QCOMPARE(ostrz.caption, QStringLiteral("Ostrzeżenie"));
                QCOMPARE(ostrz.text, ostrzezenie);
                QCOMPARE(ostrz.buttons, QStringList{QStringLiteral("OK")});
            }
            QCOMPARE(d->NazwaIkony->FileName(), przyjeta ? sciezka : QString());
            const QImage podglad = Obrazek(d->Ikona->pixmap());
            // Accepted icons are red at the centre, including the two-image file, whose 32 x 32
            // image is the red one.
            if (przyjeta)
                QCOMPARE(podglad.pixelColor(16, 16), QColor(Qt::red));
            else
                QCOMPARE(podglad, Domyslna());
            QTest::mouseClick(d->UpdBut, Qt::LeftButton);
            // Row 2 is Mapa, because the rows are Klucz, Lampa, Mapa.
            const QImage wLiscie = Obrazek(d->LP->item(2)->icon().pixmap(32, 32));
            QCOMPARE(wLiscie, przyjeta ? podglad : Domyslna());
        });
        // An accepted icon's path is stored in the first quoted field; a refused one leaves it
        // empty.
        const QString oczekiwany = przyjeta ? QStringLiteral("\"%1\"%\"\"").arg(sciezka) : QStringLiteral("\"\"%\"\"");
        QCOMPARE(Wpis(QStringLiteral("Mapa")), oczekiwany);
    }

    // 32, 48 and 16 pixel icons and a file that was never created. The list shows each colour; the
    // missing file gets the default icon.
    void ikony_w_liscie_i_panelu()
    {
        const QString dobra = ZapiszIkone(folder, QStringLiteral("niebieska.ico"), {32, 32}, Qt::blue);
        const QString duza = ZapiszIkone(folder, QStringLiteral("zolta.ico"), {48, 48}, Qt::yellow);
        const QString mala = ZapiszIkone(folder, QStringLiteral("mala.ico"), {16, 16}, Qt::cyan);
        // This path is never written, so entry D names a file that does not exist.
        const QString znikla = folder.filePath(QStringLiteral("znikla.ico"));
        Projektuj(QStringLiteral("[Start]\nTyp=S\n[@Items]\nA=\"%1\"%\"\"\nB=\"%2\"%\"\"\nC=\"%3\"%\"\"\n"
                                 "D=\"%4\"%\"~opis~\"\n")
                      .arg(dobra, duza, mala, znikla));
        Otworz([&](TFPrzedmioty* d) {
            QCOMPARE(Podpisy(d->LP), (QStringList{"A", "B", "C", "D"}));
            const auto kolor = [&](int i) {
                return Obrazek(d->LP->item(i)->icon().pixmap(32, 32)).pixelColor(16, 16);
            };
            QCOMPARE(kolor(0), QColor(Qt::blue));
            // Icons of another size are drawn scaled into their cells.
            QCOMPARE(kolor(1), QColor(Qt::yellow));
            QCOMPARE(kolor(2), QColor(Qt::cyan));
            QCOMPARE(Obrazek(d->LP->item(3)->icon().pixmap(32, 32)), Domyslna());

            Kliknij(d, QStringLiteral("A"));
            QCOMPARE(d->NazwaIkony->FileName(), dobra);
            // A vanished icon file: the default icon and an empty icon edit; the entry keeps its
            // path until the next update.
            Kliknij(d, QStringLiteral("D"));
            QCOMPARE(Obrazek(d->Ikona->pixmap()), Domyslna());
            QVERIFY(d->NazwaIkony->text().isEmpty());
            QCOMPARE(d->Opis->toPlainText(), QStringLiteral("opis\n"));
            // A click on empty space leaves no selection and an empty, disabled panel.
            QTest::mouseClick(d->LP->viewport(), Qt::LeftButton, {}, QPoint(290, 200));
            QVERIFY(d->LP->selectedItems().isEmpty());
            QVERIFY(d->Nazwa->text().isEmpty());
            QVERIFY(!d->UpdBut->isEnabled());
        });
        // Without an Update, entry D still holds the vanished path.
        QCOMPARE(Wpis(QStringLiteral("D")), QStringLiteral("\"%1\"%\"~opis~\"").arg(znikla));
    }

    // An icon file with a 16 x 16 image (blue) and then a 32 x 32 one (red) shows its 32 x 32
    // image in the list and in the panel, as the player shows it (and is taken when chosen, see
    // wybor_ikony). A named pipe
    // named as an icon, and a link to one, show the default icon at once, without waiting for a
    // writer.
    void ikona_z_kilku_obrazow_i_potok()
    {
        // The two-image file is copied in fresh, as wybor_ikony does.
        const QString dwie = folder.filePath(QStringLiteral("dwie.ico"));
        QFile::remove(dwie);
        QVERIFY(QFile::copy(QStringLiteral(FABULANT_MEDIA_TEST_DATA "/pictures/blue16_red32.ico"), dwie));
        const QString rura = folder.filePath(QStringLiteral("rura.ico"));
        // mkfifo returns 0 on success; mode 0600 lets only the owner read and write the pipe.
        QCOMPARE(mkfifo(QFile::encodeName(rura).constData(), 0600), 0);
        const QString doRury = folder.filePath(QStringLiteral("do_rury.ico"));
        // A symbolic link to the pipe, named as an icon too.
        QVERIFY(QFile::link(rura, doRury));
        Projektuj(QStringLiteral("[Start]\nTyp=S\n[@Items]\nDwie=\"%1\"%\"\"\nRura=\"%2\"%\"\"\n"
                                 "Link=\"%3\"%\"\"\nMapa=\"\"%\"\"\n")
                      .arg(dwie, rura, doRury));
        // Reference for the two-image file's 32 x 32 red image.
        const QImage czerwona = [] {
            QImage obraz(32, 32, QImage::Format_ARGB32);
            obraz.fill(Qt::red);
            return obraz;
        }();
        Otworz([&](TFPrzedmioty* d) {
            // Rows 0 to 2 are Dwie, Rura and Link, in stored order.
            QCOMPARE(Obrazek(d->LP->item(0)->icon().pixmap(32, 32)), czerwona);
            QCOMPARE(Obrazek(d->LP->item(1)->icon().pixmap(32, 32)), Domyslna());
            QCOMPARE(Obrazek(d->LP->item(2)->icon().pixmap(32, 32)), Domyslna());
            Kliknij(d, QStringLiteral("Dwie"));
            QCOMPARE(Obrazek(d->Ikona->pixmap()), czerwona);
            QCOMPARE(d->NazwaIkony->FileName(), dwie);
            Kliknij(d, QStringLiteral("Rura"));
            QCOMPARE(Obrazek(d->Ikona->pixmap()), Domyslna());
            QVERIFY(d->NazwaIkony->text().isEmpty());
        });
    }

    // Entries with no "%" part or with an empty value load as an empty description, an empty icon
    // field and the default preview; a description without an icon still loads.
    void wpisy_bez_obu_pol()
    {
        Projektuj(QStringLiteral("[Start]\nTyp=S\n[@Items]\nSam opis=\"\"%\"~jeden~\"\nBez opisu=\"\"\nPusty=\n"));
        Otworz([&](TFPrzedmioty* d) {
            QCOMPARE(Podpisy(d->LP), (QStringList{"Sam opis", "Bez opisu", "Pusty"}));
            for (const QString& nazwa : {QStringLiteral("Bez opisu"), QStringLiteral("Pusty")}) {
                Kliknij(d, nazwa);
                QVERIFY(d->Opis->toPlainText().isEmpty());
                QVERIFY(d->NazwaIkony->text().isEmpty());
                QCOMPARE(Obrazek(d->Ikona->pixmap()), Domyslna());
            }
            Kliknij(d, QStringLiteral("Sam opis"));
            QCOMPARE(d->Opis->toPlainText(), QStringLiteral("jeden\n"));
        });
    }

    // The same refresh is checked for the Zamknij button and for closing the window directly.
    void zamkniecie_odswieza_liste_okna_data()
    {
        QTest::addColumn<bool>("krzyzykiem");
        QTest::newRow("Zamknij") << false;
        QTest::newRow("zamknięcie okna") << true;
    }
    // Renames Klucz and adds an item, then closes the catalogue. The main window's list is rebuilt
    // from the catalogue, and the stage's item follows the rename even though NP was not yet
    // rewritten.
    void zamkniecie_odswieza_liste_okna()
    {
        QFETCH(bool, krzyzykiem);
        Projektuj(QString::fromUtf8(Projekt));
        bool otwarte = false;
        dialogi->answers = {QStringLiteral("klucz stary")};
        PrzyModalnym([&](QDialog* d) {
            otwarte = true;
            Kliknij(FPrzedmioty, QStringLiteral("Klucz"));
            QTest::mouseClick(FPrzedmioty->ZmNaz, Qt::LeftButton);
            // No "Przedmiot n" exists in the fixture, so the added item is "Przedmiot 1".
            QTest::mouseClick(FPrzedmioty->SpeedButton1, Qt::LeftButton);
            if (krzyzykiem)
                d->close();
            else
                QTest::mouseClick(FPrzedmioty->SpeedButton4, Qt::LeftButton);
        });
        FMain->Listaprzedmiotw1->trigger();
        QVERIFY(otwarte);
        // The renamed item went to the end, and the added one after it.
        QCOMPARE(Wpisy(FMain->NazwaPrzedm), (QStringList{"Lampa", "Mapa", "klucz stary", "Przedmiot 1"}));
        QCOMPARE(FMain->NazwaPrzedm->currentText(), QStringLiteral("klucz stary"));
        // The next store writes the item under its new name.
        FMain->ZapiszEtap();
        QCOMPARE(IniProjektu.ReadString("Start", "NP", ""), "klucz stary");
    }

    // Reopening keeps the panel's last item and its description, but selects no row. The list is
    // read again, so an item written to the project between the sessions appears. Update stays
    // enabled, since the panel holds an item.
    void ponowne_otwarcie_pokazuje_pozostawiony_przedmiot()
    {
        Projektuj(QString::fromUtf8(Projekt));
        Otworz([&](TFPrzedmioty* d) { Kliknij(d, QStringLiteral("Klucz")); });
        // Written straight into the project, bypassing the catalogue, to show that the list is
        // reread on opening.
        IniProjektu.WriteString(SekcjaPrzedmioty, "Nowy", "\"\"%\"\"");
        Otworz([&](TFPrzedmioty* d) {
            QCOMPARE(Podpisy(d->LP), (QStringList{"Klucz", "Lampa", "Mapa", "Nowy"}));
            QVERIFY(d->LP->selectedItems().isEmpty());
            QCOMPARE(d->Nazwa->text(), QStringLiteral("Klucz"));
            QCOMPARE(d->Opis->toPlainText(), QStringLiteral("Stary\nklucz\n"));
            QVERIFY(d->UpdBut->isEnabled());
        });
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot with init and
// cleanup around it.
QTEST_MAIN(TFPrzedmiotyTest)
#include "qt_przedmioty.moc"
