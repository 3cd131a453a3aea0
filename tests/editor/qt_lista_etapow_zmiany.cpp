// The stage list and the ten stage combos change row by row under new stages, deletes, renames
// and stores; after any sequence of commands they show what a refresh from the document shows,
// with the same selections, and the maximum score written is the full count's.
#include <QtTest>
#include <functional>
#include <random>

#include "editor/Etapy.h"
#include "editor/TFMain.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/OknoEdytora.h"
#include "support/ProjektTestowy.h"

namespace {

// Stages whose names match one another in letter case ("Las" three times, twice exactly),
// "projekt" beside the reserved "Projekt", a "Level n" name, a stage without Typ and one of an
// unknown type, points on several of them.
const char* const Poczatek =
    "[Start]\nTyp=S\ns1a=Las\np1=2\n"
    "[Projekt]\nMax=0\n"
    "[Las]\nTyp=K\ngjmp=Level 2\np2=5\n"
    "[LAS]\nTyp=E\n"
    "[@Items]\nKlucz=\"\"%\"\"\n"
    "[Level 2]\nTyp=I\nJump=Las\nNP=Klucz\n"
    "[projekt]\nTyp=S\np4=1\n"
    "[Łąka]\nTyp=X\np1=4\n"
    "[łąka]\np2=7\n"
    "[Wieża]\nTyp=S\ns2a=Start\np3=2\n"
    "[Las]\nTyp=S\np1=3\n";

// The same stages without "Start", so every stage can be deleted.
QString BezStartu()
{
    QString ini = QString::fromUtf8(Poczatek);
    return ini.replace(QStringLiteral("[Start]"), QStringLiteral("[Polana]"));
}

// New names offered to the rename: free ones, taken ones in other letter case, reserved ones,
// one with blanks around it, and a cancelled box (null).
const QStringList NoweNazwy{QStringLiteral("Nowa"), QStringLiteral("las"), QStringLiteral("Level 1"),
                            QStringLiteral("Level 3"), QStringLiteral("Polana"), QStringLiteral("Start"),
                            QStringLiteral("Projekt"), QStringLiteral("@items"), QStringLiteral(" Dąb "),
                            QStringLiteral("Wieża 2"), QString()};
const QStringList Typy{QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("E"), QStringLiteral("I"),
                       QStringLiteral("X")};

// Everything the list and the stage combos show (texts, icons, selections), and the document.
QString Stan()
{
    QStringList s;
    for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
        s << FMain->Lista->Tekst(i, 0) + QLatin1Char('|') + FMain->Lista->Tekst(i, 1) + QLatin1Char('|') +
                 QString::number(FMain->Lista->Ikona(i).cacheKey());
    for (QComboBox* kombi : FMain->KombiEtapow()) {
        QStringList pozycje;
        for (int i = 0; i < kombi->count(); ++i)
            pozycje << kombi->itemText(i) + QLatin1Char('|') + QString::number(kombi->itemIcon(i).cacheKey());
        s << kombi->objectName() + QStringLiteral(": ") + pozycje.join(QStringLiteral(", ")) +
                 QStringLiteral(" @") + QString::number(kombi->currentIndex());
    }
    s << QStringLiteral("PLevelName: ") + FMain->PLevelName->text();
    s << TekstDokumentu();
    return s.join(QLatin1Char('\n'));
}

// The list's names as a refresh sorts the document's sections.
QStringList NazwyZDokumentu()
{
    TStrings nazwy;
    LiczEtapy(IniProjektu, nazwy);
    SortujNazwy(nazwy);
    QStringList wynik;
    for (const std::string& n : nazwy)
        if (!JestSekcjaZastrzezona(n))
            wynik << FromCp1250(n);
    return wynik;
}

void ZaznaczWiersz(int wiersz)
{
    FMain->Lista->Zaznacz(wiersz);
}

// The texts of a combo's entries.
QStringList Pozycje(const QComboBox* kombi)
{
    QStringList pozycje;
    for (int i = 0; i < kombi->count(); ++i)
        pozycje << kombi->itemText(i);
    return pozycje;
}

// What the event loop does between two commands: nothing (the author clicks faster than the
// window repaints), the events waiting, or the events of a zero wait (deferred deletes too).
enum class Przerwa { Zadna, Zdarzenia, Czekanie };

void Odczekaj(Przerwa przerwa)
{
    switch (przerwa) {
    case Przerwa::Zadna:
        break;
    case Przerwa::Zdarzenia:
        QCoreApplication::processEvents();
        break;
    case Przerwa::Czekanie:
        QTest::qWait(0);
        break;
    }
}

}  // namespace

class TFMainListaEtapowZmianyTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;

    // Runs a random sequence of commands and edits; returns the state after every step. With
    // odswiezaj, the list is rebuilt whole (as a refresh of an emptied list does) after every
    // command that changes the list, so the two runs show whether those commands left the list
    // and the combos as the full rebuild makes them.
    void Przebieg(uint32_t ziarno, bool odswiezaj, QStringList& stany)
    {
        std::mt19937 los(ziarno);
        const auto ktory = [&](int ile) { return int(los() % uint32_t(std::max(ile, 1))); };
        OtworzProjekt(ziarno % 3 == 0 ? BezStartu() : QString::fromUtf8(Poczatek), QStringLiteral("Las"));
        stany.clear();
        for (int krok = 0; krok < 60; ++krok) {
            dialogi->Clear();
            const int wierszy = FMain->Lista->Wierszy();
            bool zmienia = false;
            switch (los() % 10) {
            case 0:
                FMain->BNewLevelClick();
                zmienia = true;
                break;
            case 1:
            case 2:
                if (wierszy == 0)
                    break;
            {
                ZaznaczWiersz(ktory(wierszy));
                const bool tak = los() % 4 != 0;
                const bool start = JestEtapemStartowym(ToCp1250(FMain->Lista->Tekst(FMain->Lista->currentIndex().row())));
                // The start stage gets a warning, answered by its only button.
                if (!start)
                    dialogi->answers = {tak ? QStringLiteral("&Yes") : QStringLiteral("&No")};
                zmienia = tak && !start;
                FMain->Usu1Click();
                break;
            }
            case 3: {
                const QString nowa = NoweNazwy[ktory(int(NoweNazwy.size()))];
                if (!JestEtapemStartowym(ToCp1250(FMain->CLevel->currentText())))
                    dialogi->answers = {nowa};
                const bool naEkranie = !FMain->CLevel->currentText().isEmpty();
                FMain->BZmNazweClick();
                // A refused name shows a warning; with no stage on screen nothing is renamed.
                zmienia = naEkranie && std::none_of(dialogi->records.begin(), dialogi->records.end(),
                                                    [](const auto& r) { return r.type == QStringLiteral("message"); });
                break;
            }
            case 4:
                if (wierszy == 0)
                    break;
                ZaznaczWiersz(ktory(wierszy));
                FMain->Przejd1Click();
                break;
            case 5: {
                // The author edits the stage on screen: its type, its choices and their points.
                FMain->Typ->setCurrentIndex(ktory(4));
                FMain->TypChange();
                for (int i = 0; i < 4; ++i)
                    PunktyEtapu[size_t(i)] = int32_t(ktory(9)) - 3;
                FMain->T2->setChecked(los() % 2);
                FMain->T2Click();
                QComboBox* cel = std::array<QComboBox*, 4>{FMain->E1, FMain->Up, FMain->DrogaPrzedm, FMain->E4}[size_t(ktory(4))];
                cel->setCurrentIndex(ktory(cel->count() + 1) - 1);
                break;
            }
            case 6:
                // Choosing a stage in the stage combo loads it without storing.
                if (FMain->CLevel->count() > 0) {
                    FMain->CLevel->setCurrentIndex(ktory(FMain->CLevel->count()));
                    FMain->SELevelChange();
                }
                break;
            case 7: {
                // Another window writes the document: a type, a section erased, a new section.
                const QStringList nazwy = NazwyZDokumentu();
                const std::string nazwa = nazwy.isEmpty() ? std::string("Gaj") : ToCp1250(nazwy[ktory(int(nazwy.size()))]);
                switch (los() % 3) {
                case 0:
                    IniProjektu.WriteString(nazwa, "typ", ToCp1250(Typy[ktory(int(Typy.size()))]));
                    break;
                case 1:
                    IniProjektu.EraseSection(nazwa);
                    break;
                default:
                    IniProjektu.WriteString(los() % 2 ? "GAJ" : "Gaj", "Typ", "K");
                    break;
                }
                break;
            }
            case 8:
                FMain->ZapiszEtap();
                break;
            default:
                FMain->Odswiez1->trigger();
                break;
            }
            if (zmienia && odswiezaj) {
                FMain->Lista->Model()->Oproznij();
                FMain->OdswierzClick();
            }
            const QByteArray opis = QStringLiteral("seed %1, step %2").arg(ziarno).arg(krok).toUtf8();
            if (!odswiezaj && zmienia) {
                // After a command the list has no selected row and lists what a refresh sorts.
                QVERIFY2(FMain->Lista->selectionModel()->selectedIndexes().isEmpty(), opis);
                QStringList lista;
                for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
                    lista << FMain->Lista->Tekst(i);
                QVERIFY2(lista == NazwyZDokumentu(), opis);
            }
            QVERIFY2(MaxPunktyProjektu.Wartosc() == LiczMaxPunkty(IniProjektu), opis);
            stany << QString::fromUtf8(opis) + QLatin1Char('\n') + Stan();
        }
    }

private slots:
    void init()
    {
        QVERIFY(PokazOknoEdytora(dialogi));
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
    }

    void komendy_zmieniaja_liste_jak_pelne_odswiezenie()
    {
        for (uint32_t ziarno = 1; ziarno <= 30; ++ziarno) {
            QStringList zmiany, pelne;
            Przebieg(ziarno, false, zmiany);
            Przebieg(ziarno, true, pelne);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(zmiany.size(), pelne.size());
            for (qsizetype i = 0; i < zmiany.size(); ++i)
                QCOMPARE(zmiany[i], pelne[i]);
        }
    }

    // The commands as the author gives them, by the toolbar's buttons, the list's double click and
    // the keyboard, in quick succession, with or without the event loop running between them: the
    // list and every stage combo show the document's stages after each, and the window survives
    // (a fault in the rows' lifetime shows here under the address sanitizer).
    void szybkie_polecenia_z_paska_i_listy()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString plik = folder.filePath(QStringLiteral("gra.mud"));
        ZapiszPlikProjektu(plik, Cp1250(BezStartu().replace(QStringLiteral("[Polana]"), QStringLiteral("[Start]"))));
        const QString zapis = folder.filePath(QStringLiteral("zapis.mud"));

        // The save question's answer when the command will ask it (the stage on screen stored
        // first, as the command does), then the command's own answers.
        const auto poPytaniu = [&](const QStringList& dalej) {
            FMain->ZapiszEtap();
            dialogi->answers = FMain->ProjektZapisany() ? dalej : QStringList{QStringLiteral("&Nie")} + dalej;
        };
        std::mt19937 los(7);
        const auto ktory = [&](int ile) { return int(los() % uint32_t(std::max(ile, 1))); };
        const auto klik = [](QWidget* przycisk) { QTest::mouseClick(przycisk, Qt::LeftButton); };
        // Selects a row by chance; -1 when the list has none.
        const auto wiersz = [&]() -> int {
            const int ile = FMain->Lista->Wierszy();
            if (ile == 0)
                return -1;
            ZaznaczWiersz(ktory(ile));
            return FMain->Lista->currentIndex().row();
        };
        // Each command, and whether it brings the list to the document's stages (going to a stage
        // and storing it leave the list as it was).
        struct Polecenie {
            const char* nazwa;
            bool uzgadnia;
            std::function<void()> wykonaj;
        };
        const Polecenie polecenia[] = {
            {"new stage", true, [&] { klik(FMain->BNewLevel); }},
            {"three new stages", true,
             [&] {
                 for (int i = 0; i < 3; ++i)
                     klik(FMain->BNewLevel);
             }},
            {"delete", false,
             [&] {
                 if (wiersz() < 0)
                     return;
                 dialogi->answers = {los() % 4 ? QStringLiteral("&Yes") : QStringLiteral("&No")};
                 klik(FMain->RxSpeedButton7);
             }},
            {"rename", false,
             [&] {
                 dialogi->answers = {NoweNazwy[ktory(int(NoweNazwy.size()))]};
                 klik(FMain->BZmNazwe);
             }},
            {"go to", false,
             [&] {
                 if (const int w = wiersz(); w >= 0) {
                     const QRect miejsce = FMain->Lista->Prostokat(w);
                     QTest::mouseDClick(FMain->Lista->viewport(), Qt::LeftButton, {}, miejsce.center());
                 }
             }},
            {"next", false, [&] { wiersz() >= 0 ? FMain->Dalej1->trigger() : void(); }},
            {"store", false, [&] { FMain->ZapiszEtap(); }},
            {"refresh", true, [&] { klik(FMain->Odswierz); }},
            {"retype", false,
             [&] {
                 FMain->Page->setCurrentIndex(ktory(4));
                 PunktyEtapu[0] = int32_t(ktory(5));
             }},
            {"New", false,
             [&] {
                 poPytaniu({});
                 klik(FMain->BNew);
             }},
            {"open", false,
             [&] {
                 poPytaniu({plik});
                 klik(FMain->BOpen);
             }},
            {"save as", false,
             [&] {
                 dialogi->answers = {zapis, QStringLiteral("&Tak")};
                 FMain->Zapiszjako1->trigger();
             }},
        };
        for (int krok = 0; krok < 400; ++krok) {
            dialogi->Clear();
            const Polecenie& polecenie = polecenia[ktory(int(std::size(polecenia)))];
            polecenie.wykonaj();
            Odczekaj(Przerwa(ktory(3)));
            const QByteArray opis = QStringLiteral("step %1, %2").arg(krok).arg(QLatin1String(polecenie.nazwa)).toUtf8();
            QStringList lista;
            for (int i = 0; i < FMain->Lista->Wierszy(); ++i)
                lista << FMain->Lista->Tekst(i);
            if (polecenie.uzgadnia)
                QVERIFY2(lista == NazwyZDokumentu(), opis);
            for (QComboBox* kombi : FMain->KombiEtapow())
                if (kombi != FMain->DrogaPrzedm || !lista.isEmpty())
                    QVERIFY2(Pozycje(kombi) == lista, opis + ' ' + kombi->objectName().toUtf8());
            QVERIFY2(MaxPunktyProjektu.Wartosc() == LiczMaxPunkty(IniProjektu), opis);
        }
    }

    void maksimum_zapisane_przy_kazdym_zapisie_to_pelne_liczenie()
    {
        OtworzProjekt(QString::fromUtf8(Poczatek), QStringLiteral("Wieża"));
        // Points of the stage on screen, a stage of the duplicate group retyped and deleted.
        PunktyEtapu = {1, 9, 0, 0};
        FMain->ZapiszEtap();
        QCOMPARE(IniProjektu.ReadInteger(SekcjaProjekt, "Max", -1), LiczMaxPunkty(IniProjektu));
        IniProjektu.EraseSection("LAS");  // the last "Las" goes; the earlier one is read again
        IniProjektu.WriteString("Łąka", "P1", "40");
        FMain->ZapiszEtap();
        QCOMPARE(IniProjektu.ReadInteger(SekcjaProjekt, "Max", -1), LiczMaxPunkty(IniProjektu));
        // A project opened anew is counted anew.
        OtworzProjekt(QStringLiteral("[Start]\nTyp=S\n[A]\np1=6\n"), QStringLiteral("Start"));
        FMain->ZapiszEtap();
        QCOMPARE(IniProjektu.ReadInteger(SekcjaProjekt, "Max", -1), 6);
    }
};

QTEST_MAIN(TFMainListaEtapowZmianyTest)
#include "qt_lista_etapow_zmiany.moc"
