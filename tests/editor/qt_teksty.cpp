// The author's texts on their way into files: no edit cuts a long text, and characters that
// Windows-1250 cannot hold are named before a project or a game file is written.
#include <QAbstractSpinBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

#include "editor/TFBudDystr.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "editor/ZnakiUtracone.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"
#include "support/ProjektTestowy.h"

namespace {

QString Wartosc(const char* sekcja, const char* klucz)
{
    return FromCp1250(IniProjektu.ReadString(sekcja, klucz, "<brak>"));
}

const QString Dlugi = QString(40000, QLatin1Char('x')) + QStringLiteral("koniec");

}  // namespace

class TekstyTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;
    std::unique_ptr<QTemporaryDir> tmp;

    void InformacjeOProjekcie(const std::function<void(TFInfoProjekt&)>& kroki)
    {
        QVERIFY(WOknieModalnym(
            FInfoProjekt, [] { FMain->Informacje1->trigger(); },
            [&] {
                kroki(*FInfoProjekt);
                QTest::mouseClick(FInfoProjekt->Button1, Qt::LeftButton);
            }));
    }

    // The warning before a file is written, with the places as its lines.
    static QString Ostrzezenie(const QString& plik, const QStringList& miejsca)
    {
        return QStringLiteral("Tych znaków nie da się zapisać w %1 (Windows-1250):\n\n").arg(plik) +
               miejsca.join(QLatin1Char('\n')) + QStringLiteral("\n\nZapisać plik ze znakami \"?\" w ich miejscu?");
    }
    void SprawdzOstrzezenie(const ScriptedDialogs::Record& r, const QString& tekst)
    {
        QCOMPARE(r.type, QStringLiteral("message"));
        QCOMPARE(r.caption, QStringLiteral("Ostrzeżenie"));
        QCOMPARE(r.kind, MsgKind::Warning);
        QCOMPARE(r.text, tekst);
        QCOMPARE(r.buttons, (QStringList{QStringLiteral("&Tak"), QStringLiteral("Anuluj")}));
        QCOMPARE(r.defaultButton, 1);
    }

private slots:
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        ZapomnijUtraconeZnaki();
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
        tmp.reset();
    }

    // Every line edit of the editor's windows takes texts of any length (Qt's own default stops
    // at 32,767 characters); the edits inside date and number pickers hold what the picker makes.
    void zadna_edycja_nie_ma_limitu()
    {
        int edycji = 0;
        for (QWidget* w : QApplication::allWidgets()) {
            auto* edycja = qobject_cast<QLineEdit*>(w);
            if (!edycja || qobject_cast<QAbstractSpinBox*>(edycja->parentWidget()))
                continue;
            ++edycji;
            QVERIFY2(edycja->maxLength() == INT_MAX,
                     qPrintable(edycja->objectName() + QLatin1Char('/') + edycja->parentWidget()->objectName()));
        }
        QVERIFY(edycji > 0);
    }

    // Texts of 40,000 characters come back whole from the choice-properties dialog and the
    // project information ("OK" writes what the edits show).
    void dlugie_teksty_wracaja_cale()
    {
        OtworzProjekt(QStringLiteral("[Projekt]\nNazwa=%1\nOpis=%1\nXywa=%1\nPass=%1\n[@Items]\nKlucz=\"\"%\"\"\n"
                                     "[Start]\nTyp=S\nW1P=Klucz\nUT1=%1\n")
                          .arg(Dlugi),
                      QStringLiteral("Start"));
        bool otwarte = false;
        PrzyModalnym([&](QDialog* d) {
            otwarte = d == FDroga;
            QCOMPARE(FDroga->UserText->text(), Dlugi);
            QTest::mouseClick(FDroga->Button1, Qt::LeftButton);
        });
        FMain->But1->click();
        QVERIFY(otwarte);
        QCOMPARE(Wartosc("Start", "UT1"), Dlugi);

        InformacjeOProjekcie([](TFInfoProjekt& d) { QCOMPARE(d.PNazwa->text(), Dlugi); });
        for (const char* klucz : {"Nazwa", "Opis", "Xywa", "Pass"})
            QCOMPARE(Wartosc("Projekt", klucz), Dlugi);
    }

    // An edit that a load fills shows its text from the start, not scrolled to its end: the
    // caption and the picture of a loaded stage, the missing-item message, the project
    // information's fields and an item's icon.
    void wczytane_edycje_pokazuja_poczatek()
    {
        const QString dlugi = QStringLiteral("Obejdź mury dookoła, ").repeated(6) + QStringLiteral("a potem wróć.");
        QDir(tmp->path()).mkdir(QStringLiteral("ikony_przedmiotow_").repeated(6));
        const QString ikona = tmp->filePath(QStringLiteral("ikony_przedmiotow_").repeated(6) + QStringLiteral("/klucz.bmp"));
        QImage obraz(32, 32, QImage::Format_RGB32);
        obraz.fill(Qt::yellow);
        QVERIFY(obraz.save(ikona, "BMP"));
        OtworzProjekt(QStringLiteral("[Projekt]\nNazwa=%1\nMIDI=%2\nSkin=%2\n[@Items]\nKlucz=\"%2\"%\"\"\n"
                                     "[Start]\nTyp=S\nRys=%2\ns1=%1\nW1P=Klucz\nUT1=%1\n")
                          .arg(dlugi, ikona),
                      QStringLiteral("Start"));
        // After a paint, the text's first character stands at the edit's left edge.
        const auto poczatek = [](QLineEdit* pole) {
            QVERIFY2(pole->fontMetrics().horizontalAdvance(pole->text()) > 2 * pole->width(),
                     qPrintable(pole->objectName()));
            pole->grab();
            QVERIFY2(pole->cursorPositionAt(QPoint(0, pole->height() / 2)) == 0, qPrintable(pole->objectName()));
        };
        poczatek(FMain->B1);
        poczatek(FMain->Rys->Edit);

        bool otwarte = false;
        PrzyModalnym([&](QDialog* d) {
            otwarte = d == FDroga;
            poczatek(FDroga->UserText);
        });
        FMain->But1->click();
        QVERIFY(otwarte);

        InformacjeOProjekcie([&](TFInfoProjekt& d) {
            for (QLineEdit* pole : {d.PNazwa, d.PMIDI->Edit, d.FSkora->Edit})
                poczatek(pole);
        });

        otwarte = false;
        PrzyModalnym([&](QDialog* d) {
            otwarte = d == FPrzedmioty;
            FPrzedmioty->LP->setCurrentRow(0);
            FPrzedmioty->LPClick();
            poczatek(FPrzedmioty->NazwaIkony->Edit);
        });
        FMain->Listaprzedmiotw1->trigger();
        QVERIFY(otwarte);
    }

    // Cyrillic letters and an emoji in the description, a caption and the title: the save names
    // each place and its characters; "Anuluj" writes nothing and leaves the project untitled;
    // "&Tak" writes them as "?". Texts the code page holds, a "?" of the author's included, are
    // not named.
    void znaki_spoza_strony_kodowej_przed_zapisem()
    {
        InformacjeOProjekcie([](TFInfoProjekt& d) { d.PNazwa->setText(QStringLiteral("Gra ✓ i ?")); });
        FMain->Opis->setPlainText(QStringLiteral("Кот\nCzy to już?\n😀 i ?"));
        FMain->B1->setText(QStringLiteral("Żółw ж"));
        const QString sciezka = tmp->filePath(QStringLiteral("gra.mud"));
        const QString ostrzezenie =
            Ostrzezenie(QStringLiteral("pliku projektu"),
                        {QStringLiteral("Informacje o projekcie, Tytul: ✓"),
                         QStringLiteral("Etap \"Start\", opis, linia 1: К о т"),
                         QStringLiteral("Etap \"Start\", opis, linia 3: 😀"),
                         QStringLiteral("Etap \"Start\", napis przycisku 1: ж")});

        dialogi->answers = {sciezka, QStringLiteral("Anuluj")};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        SprawdzOstrzezenie(dialogi->TakeRecord(), ostrzezenie);
        QVERIFY(dialogi->records.empty());
        QVERIFY(!QFile::exists(sciezka));
        QVERIFY(BezNazwy);
        QCOMPARE(NazwaPliku, QString());
        QCOMPARE(FMain->windowTitle(), QStringLiteral("QX Fabulant [Bez Nazwy]"));

        // Closing the window: the save question, the save dialog, the warning; "Anuluj" keeps the
        // window open.
        dialogi->answers = {QStringLiteral("&Tak"), sciezka, QStringLiteral("Anuluj")};
        QVERIFY(!FMain->close());
        QVERIFY(FMain->isVisible());
        QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Zapisać zmiany w \"Bez Nazwy\" ?"));
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        SprawdzOstrzezenie(dialogi->TakeRecord(), ostrzezenie);
        QVERIFY(!QFile::exists(sciezka));

        dialogi->answers = {sciezka, QStringLiteral("&Tak")};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        SprawdzOstrzezenie(dialogi->TakeRecord(), ostrzezenie);
        QCOMPARE(NazwaPliku, sciezka);
        const QString plik = OdszyfrowanyProjekt(sciezka);
        for (const char* linia : {"Nazwa=Gra ? i ?\r\n", "O_0=???\r\n", "O_1=Czy to już?\r\n", "O_2=? i ?\r\n",
                                  "s1=Żółw ?\r\n"})
            QVERIFY2(plik.contains(QString::fromUtf8(linia)), linia);
    }

    // The texts remembered for their lost characters belong to the project open. New and Open
    // start afresh, so six "?" typed into the next project are not taken for the six Cyrillic
    // letters that the previous one held at the same place; an Open that is cancelled or fails
    // keeps the open project's texts, and its save still names them.
    void utracone_znaki_naleza_do_otwartego_projektu_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("otwarty");  // the next project took the place of the first
        QTest::newRow("nowy") << "nowy" << true;
        QTest::newRow("otwarcie") << "otwarcie" << true;
        QTest::newRow("otwarcie anulowane") << "anulowane" << false;
        QTest::newRow("otwarcie nieudane") << "nieudane" << false;
    }
    void utracone_znaki_naleza_do_otwartego_projektu()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, otwarty);
        const QString inny = tmp->filePath(QStringLiteral("inny.mud"));
        ZapiszPlikProjektu(inny, std::string_view("[Projekt]\r\nMax=0\r\n[Start]\r\nTyp=S\r\n"));
        const QString zepsuty = tmp->filePath(QStringLiteral("zepsuty.mud"));
        QFile plik(zepsuty);
        QVERIFY(plik.open(QIODevice::WriteOnly));
        plik.write("to nie jest projekt");
        plik.close();

        FMain->Opis->setPlainText(QStringLiteral("Привет"));
        FMain->ZapiszEtap();
        if (polecenie == QLatin1String("nowy")) {
            dialogi->answers = {QStringLiteral("&Nie")};
            FMain->Nowy1->trigger();
        } else {
            dialogi->answers = {QStringLiteral("&Nie"), polecenie == QLatin1String("otwarcie")    ? inny
                                                        : polecenie == QLatin1String("nieudane") ? zepsuty
                                                                                                  : QString()};
            FMain->Otworz1->trigger();
            QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("message"));
            QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("open"));
            if (polecenie == QLatin1String("nieudane"))
                QCOMPARE(dialogi->TakeRecord().text, QStringLiteral("Invalid file format"));
        }
        dialogi->Clear();
        QCOMPARE(FMain->Opis->toPlainText(), otwarty ? QString() : QStringLiteral("Привет"));
        if (otwarty)
            FMain->Opis->setPlainText(QStringLiteral("??????"));

        const QString sciezka = tmp->filePath(QStringLiteral("zapis.mud"));
        dialogi->answers = {sciezka, QStringLiteral("&Tak")};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        if (!otwarty)
            SprawdzOstrzezenie(dialogi->TakeRecord(),
                               Ostrzezenie(QStringLiteral("pliku projektu"),
                                           {QStringLiteral("Etap \"Start\", opis, linia 1: П р и в е т")}));
        QVERIFY(dialogi->records.empty());
        QVERIFY(OdszyfrowanyProjekt(sciezka).contains(QStringLiteral("O_0=??????\r\n")));
    }

    // A stage renamed after its description was stored is named by its new name.
    void przemianowany_etap_nazwany_nowa_nazwa()
    {
        OtworzProjekt(QStringLiteral("[Start]\nTyp=S\n[Wieża]\nTyp=E\n"), QStringLiteral("Wieża"));
        FMain->Opis->setPlainText(QStringLiteral("Сова"));
        dialogi->answers = {QStringLiteral("Las")};
        QTest::mouseClick(FMain->BZmNazwe, Qt::LeftButton);
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("input"));
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Las"));
        const QString sciezka = tmp->filePath(QStringLiteral("las.mud"));
        dialogi->answers = {sciezka, QStringLiteral("Anuluj")};
        FMain->Zapiszjako1->trigger();
        QCOMPARE(dialogi->TakeRecord().type, QStringLiteral("save"));
        SprawdzOstrzezenie(dialogi->TakeRecord(), Ostrzezenie(QStringLiteral("pliku projektu"),
                                                              {QStringLiteral("Etap \"Las\", opis, linia 1: С о в а")}));
    }

    // The distribution builder asks the same before it writes the game file; "Anuluj" ends the
    // build before any folder is made.
    void znaki_spoza_strony_kodowej_przed_dystrybucja()
    {
        FMain->Opis->setPlainText(QStringLiteral("Ёж"));
        FMain->ZapiszEtap();
        const QString folder = tmp->filePath(QStringLiteral("dystrybucja"));
        dialogi->answers = {QStringLiteral("Anuluj")};
        QVERIFY(WOknieModalnym(FBudDystr, [] { FMain->Zbudujdystrybucj1->trigger(); }, [&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
        }));
        SprawdzOstrzezenie(dialogi->TakeRecord(),
                           Ostrzezenie(QStringLiteral("pliku gry"), {QStringLiteral("Etap \"Start\", opis, linia 1: Ё ж")}));
        QVERIFY(dialogi->records.empty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Every field that holds the author's text is named by its place; a remembered text that the
    // document no longer holds is not, nor the same bytes in another place; a stage renamed after
    // the store is named by its new name.
    void miejsca_utraconych_znakow()
    {
        DokumentProjektu doc;
        const auto zapisz = [&doc](const char* sekcja, const char* klucz, const QString& tekst) {
            doc.WriteString(sekcja, klucz, DoDokumentu(tekst, MiejsceKlucza(sekcja, klucz)));
        };
        zapisz("Projekt", "Xywa", QStringLiteral("Ωmega"));
        zapisz("Projekt", "Pass", QStringLiteral("tajneΩ"));
        zapisz("Projekt", "Miasto", QStringLiteral("Київ"));
        doc.WriteString("Projekt", "Miasto", "Kraków");  // changed since: nothing lost there
        zapisz("A", "Rys", QStringLiteral("/obrazy/δ.bmp"));
        zapisz("A", "Snd", QStringLiteral("/dźwięki/ф.wav"));
        zapisz("A", "O_11", QStringLiteral("ß and ☃"));
        zapisz("A", "s3", QStringLiteral("→"));
        zapisz("A", "UT2", QStringLiteral("Нет"));
        zapisz("A", "Text", QStringLiteral("Конец"));
        zapisz("A", "s3a", QStringLiteral("ж"));  // a target names a stage: not a text of its own
        const std::string ikona = DoDokumentu(QStringLiteral("/ikony/ключ.ico"), MiejscePrzedmiotu("Klucz", "ikona"));
        TStrings linie{DoDokumentu(QStringLiteral("Stary"), MiejscePrzedmiotu("Klucz", "linia 0")),
                       DoDokumentu(QStringLiteral("klucz ≠ zamek"), MiejscePrzedmiotu("Klucz", "linia 1"))};
        doc.WriteString(SekcjaPrzedmioty, "Klucz", ZapiszWpisPrzedmiotu({ikona, OpisZLinii(linie)}));
        doc.WriteString(SekcjaPrzedmioty, NazwaPrzedmiotuDoDokumentu(QStringLiteral(" Меч ")), ZapiszWpisPrzedmiotu({}));
        doc.WriteString(NazwaEtapuDoDokumentu(QStringLiteral("Лес")), "O_0", "Las");
        zapisz("B", "O_0", QStringLiteral("Я"));
        doc.SetText(doc.GetText() + "[Nowa nazwa]\r\n" + "O_0=" + doc.ReadString("B", "O_0", "") + "\r\n");
        doc.EraseSection("B");
        PrzeniesUtraconeZnakiEtapu("B", "Nowa nazwa");  // as a stage rename does
        doc.WriteString("A", "s1", "???");  // the author's own "?", the bytes of UT2 elsewhere

        QStringList miejsca;
        for (const UtraconeZnaki& u : ZnajdzUtraconeZnaki(doc))
            miejsca << u.miejsce + QStringLiteral(": ") + u.znaki;
        QCOMPARE(miejsca, (QStringList{
                              QStringLiteral("Informacje o projekcie, Xywka: Ω"),
                              QStringLiteral("Informacje o projekcie, Hasło: (ukryte)"),
                              QStringLiteral("Etap \"A\", obraz: δ"),
                              QStringLiteral("Etap \"A\", dźwięk: ф"),
                              QStringLiteral("Etap \"A\", opis, linia 12: ☃"),
                              QStringLiteral("Etap \"A\", napis przycisku 3: →"),
                              QStringLiteral("Etap \"A\", komunikat o braku przedmiotu 2: Н е т"),
                              QStringLiteral("Etap \"A\", napis przycisku końcowego: К о н е ц"),
                              QStringLiteral("Przedmiot \"Klucz\", ikona: к л ю ч"),
                              QStringLiteral("Przedmiot \"Klucz\", opis, linia 2: ≠"),
                              QStringLiteral("Przedmiot \"???\", nazwa: М е ч"),
                              QStringLiteral("Etap \"???\", nazwa: Л е с"),
                              QStringLiteral("Etap \"Nowa nazwa\", opis, linia 1: Я"),
                          }));
    }
};

QTEST_MAIN(TekstyTest)
#include "qt_teksty.moc"
