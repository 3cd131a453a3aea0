// The distribution builder: the folder it offers, what a build leaves in the folder and in the game
// file, the names of copies, one build at a time, and every way a build stops.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <tuple>
#include <utility>

#include <sys/stat.h>

#include "editor/TFBudDystr.h"
#include "editor/TFMain.h"
#include "platform/Paths.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/NaglowekMedium.h"
#include "support/OknoEdytora.h"

namespace {

QByteArray Czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
}

void Zapisz(const QString& sciezka, const QByteArray& bajty)
{
    QDir().mkpath(QFileInfo(sciezka).path());
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}

// The text of a game or project file, deciphered with the project-file passphrase.
std::string Odszyfruj(const QString& sciezka)
{
    return OdszyfrujProjekt(Czytaj(sciezka).toStdString());
}

DokumentProjektu DokumentGry(const QString& sciezka)
{
    DokumentProjektu d;
    d.SetText(Odszyfruj(sciezka));
    return d;
}

// Every file and folder below folder, relative, sorted; folders end with "/".
QStringList Zawartosc(const QString& folder)
{
    QStringList wynik;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        wynik << QDir(folder).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    wynik.sort();
    return wynik;
}

// A minimal wave file: 8-bit mono silence.
QByteArray Wave(int probki = 800)
{
    QByteArray b("RIFF");
    auto u32 = [&b](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&b](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + probki);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    b.append("data");
    u32(probki);
    b.append(QByteArray(probki, char(128)));
    return b;
}

}  // namespace

class TFBudDystrTest : public QObject {
    Q_OBJECT
    QTemporaryDir programy;  // stand-ins of the player and the metafile helper, first on the PATH
    QByteArray staraSciezka;
    ScriptedDialogs* dialogi = nullptr;
    std::unique_ptr<QTemporaryDir> tmp;

    QString Tmp(const QString& nazwa) const { return tmp->filePath(nazwa); }
    // A medium of the project: a file under media/ that starts as its kind does and then holds
    // its own name.
    QString Medium(const QString& nazwa)
    {
        const QString sciezka = Tmp(QStringLiteral("media/") + nazwa);
        Zapisz(sciezka, TrescMedium(nazwa));
        return sciezka;
    }

    // Opens the builder from the main window's menu entry and runs kroki while it is open.
    void WOknie(const std::function<void()>& kroki)
    {
        QVERIFY(WOknieModalnym(FBudDystr, [] { FMain->Zbudujdystrybucj1->trigger(); }, kroki));
    }
    // Opens the builder, types folder and clicks "Start".
    void Zbuduj(const QString& folder)
    {
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
        });
    }
    // The message boxes shown, as "caption|text".
    QStringList Komunikaty()
    {
        QStringList wynik;
        for (const ScriptedDialogs::Record& r : dialogi->records)
            wynik << (r.kind == MsgKind::Error ? QStringLiteral("błąd") : r.caption) + QLatin1Char('|') + r.text;
        return wynik;
    }

private slots:
    void initTestCase()
    {
        for (const char* nazwa : {"reader", "fabulant-metafile"}) {
            QFile f(programy.filePath(QLatin1String(nazwa)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("#!/bin/sh\n# ") + nazwa + "\n");
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        staraSciezka = qgetenv("PATH");
        qputenv("PATH", programy.path().toLocal8Bit() + ':' + staraSciezka);
    }
    void cleanupTestCase() { qputenv("PATH", staraSciezka); }
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        dialogi = ZainstalujDialogi();
        UtworzOknoEdytora();
    }
    void cleanup()
    {
        ZamknijOknoEdytora();
        tmp.reset();
    }

    // ------------------------------------------------------------------ the folder it offers

    void folder_z_tytulu_gry_data()
    {
        QTest::addColumn<QString>("tytul");  // null: no key "Nazwa"
        QTest::addColumn<QString>("folder");
        QTest::newRow("bez tytułu") << QString() << QDir::homePath() + QStringLiteral("/Fabul Project");
        QTest::newRow("tytuł") << QStringLiteral("Złoty skarb") << QDir::homePath() + QStringLiteral("/Złoty skarb");
        // Nothing left of the title: a folder of its own, never the home folder itself.
        QTest::newRow("pusty tytuł") << QStringLiteral("") << QDir::homePath() + QStringLiteral("/Fabul Project");
        // A title is no path: the folder offered lies right in the home folder.
        QTest::newRow("ścieżka w górę") << QStringLiteral("../../../../tmp/x") << QDir::homePath() + QStringLiteral("/tmpx");
        QTest::newRow("ścieżka Windows") << QStringLiteral("..\\..\\gra") << QDir::homePath() + QStringLiteral("/gra");
        QTest::newRow("same kropki") << QStringLiteral("..") << QDir::homePath() + QStringLiteral("/Fabul Project");
        QTest::newRow("kropka") << QStringLiteral(".") << QDir::homePath() + QStringLiteral("/Fabul Project");
        QTest::newRow("ukośnik") << QStringLiteral("/") << QDir::homePath() + QStringLiteral("/Fabul Project");
    }
    void folder_z_tytulu_gry()
    {
        QFETCH(QString, tytul);
        QFETCH(QString, folder);
        if (!tytul.isNull())
            IniProjektu.WriteString(SekcjaProjekt, "Nazwa", Cp1250(tytul));
        WOknie([&] {
            QCOMPARE(FBudDystr->DirEdit->text(), folder);
            QCOMPARE(FBudDystr->FBar->value(), 0);
            QCOMPARE(FBudDystr->Bar->value(), 0);
            QCOMPARE(FBudDystr->windowTitle(), QStringLiteral("Budowanie dystrybucji..."));
            QVERIFY(FBudDystr->Button2->isEnabled());
        });
        QCOMPARE(FMain->Zbudujdystrybucj1->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(FMain->Zbudujdystrybucj1->property(HelpContextProperty).toInt(), 1005);
    }

    void przegladanie_folderu()
    {
        QDir().mkpath(Tmp(QStringLiteral("wybrany")));
        QDir().mkpath(Tmp(QStringLiteral("byl")));
        WOknie([&] {
            // Cancelled: the text as it was gets its separator when it names a folder.
            FBudDystr->DirEdit->setText(Tmp(QStringLiteral("byl")));
            dialogi->answers = {QString()};
            QTest::mouseClick(FBudDystr->DirEditPrzycisk, Qt::LeftButton);
            QCOMPARE(FBudDystr->DirEdit->text(), Tmp(QStringLiteral("byl/")));
            const ScriptedDialogs::Record r = dialogi->TakeRecord();
            QCOMPARE(r.type, QStringLiteral("folder"));
            QCOMPARE(r.caption, QStringLiteral("Wybierz folder dla dystrybucji"));
            QCOMPARE(r.value, Tmp(QStringLiteral("byl")));
            // Chosen: the folder with its separator; the browser starts in the nearest folder.
            FBudDystr->DirEdit->setText(Tmp(QStringLiteral("byl/nowy/gra")));
            dialogi->answers = {Tmp(QStringLiteral("wybrany"))};
            QTest::mouseClick(FBudDystr->DirEditPrzycisk, Qt::LeftButton);
            QCOMPARE(FBudDystr->DirEdit->text(), Tmp(QStringLiteral("wybrany/")));
            QCOMPARE(dialogi->TakeRecord().value, Tmp(QStringLiteral("byl")));
        });
    }

    // ------------------------------------------------------------------ what a build leaves

    void projekt_bez_mediow()
    {
        // The untitled project as the editor starts: the player, the helper, empty "Rys" and "Snd"
        // and "Game.mud"; the question before the folder is made.
        const QString folder = Tmp(QStringLiteral("gry/pierwsza"));
        dialogi->answers = {QStringLiteral("&Tak")};
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QVERIFY(FBudDystr->isVisible());
            QCOMPARE(FBudDystr->LPozost->text(), QStringLiteral("Pozostało plików:"));
            QCOMPARE(FBudDystr->LCyfra->text(), QStringLiteral("0"));
            QCOMPARE(FBudDystr->Bar->value(), FBudDystr->Bar->maximum());
        });
        QCOMPARE(Komunikaty(), QStringList{QStringLiteral("Ostrzeżenie|Czy chcesz utworzyć folder")});
        QCOMPARE(dialogi->records[0].buttons, (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie")}));
        QCOMPARE(Zawartosc(folder), (QStringList{QStringLiteral("Game.mud"), QStringLiteral("Rys/"),
                                                 QStringLiteral("Snd/"), QStringLiteral("fabulant-metafile"),
                                                 QStringLiteral("reader")}));
        QVERIFY(QFileInfo(folder + QStringLiteral("/reader")).isExecutable());
        QCOMPARE(Czytaj(folder + QStringLiteral("/reader")), Czytaj(programy.filePath(QStringLiteral("reader"))));
        QCOMPARE(Odszyfruj(folder + QStringLiteral("/Game.mud")), IniProjektu.GetText());
    }

    void istniejacy_folder_dostaje_separator()
    {
        const QString folder = Tmp(QStringLiteral("jest"));
        QDir().mkpath(folder);
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QCOMPARE(FBudDystr->DirEdit->text(), folder + QStringLiteral("/"));
        });
        QVERIFY(dialogi->records.empty());
        QVERIFY(QFile::exists(folder + QStringLiteral("/Game.mud")));
    }

    void plik_gry_to_kopia_projektu_z_nowymi_sciezkami()
    {
        // A titled project with a password and every kind of medium.
        const QString obraz = Medium(QStringLiteral("zamek.jpg"));
        const QString gif = Medium(QStringLiteral("pochodnia.gif"));
        const QString dzwiek = Medium(QStringLiteral("brama.wav"));
        const QString muzyka = Medium(QStringLiteral("temat.mid"));
        const QString skora = Medium(QStringLiteral("zamek.ski"));
        const QString ikona = Medium(QStringLiteral("klucz.ico"));
        const QString las = Medium(QStringLiteral("las.jpg"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nO_0=Brama.\nOC=1\nRys=%1\nSnd=%2\ns1e=1\ns1=Dalej\ns1a=Korytarz\n"
                                    "[Projekt]\nNazwa=Skarb\nPass=tajne\nMIDI=%3\nSkin=%4\nMax=0\n"
                                    "[@Items]\nKlucz=\"%5\"%\"~Stary klucz~\"\n"
                                    "[Korytarz]\nTyp=K\nRys=%6\nge=1\ngjmp=Skarbiec\n"
                                    "[Skarbiec]\nTyp=E\nRys=%7\n")
                         .arg(obraz, dzwiek, muzyka, skora, ikona, gif, las),
                     QStringLiteral("Start"));
        NazwaPliku = Tmp(QStringLiteral("projekty/Skarb.mud"));
        BezNazwy = false;
        const std::string przed = IniProjektu.GetText();
        const QString folder = Tmp(QStringLiteral("dystrybucja"));
        QDir().mkpath(folder);
        Zbuduj(folder);

        // The project and its name are untouched; its file was never written.
        QCOMPARE(IniProjektu.GetText(), przed);
        QCOMPARE(NazwaPliku, Tmp(QStringLiteral("projekty/Skarb.mud")));
        QVERIFY(!QFile::exists(NazwaPliku));

        QCOMPARE(Zawartosc(folder),
                 (QStringList{"Rys/", "Rys/klucz.ico", "Rys/las.jpg", "Rys/pochodnia.gif", "Rys/zamek.jpg",
                              "Rys/zamek.ski", "Skarb.mud", "Snd/", "Snd/brama.wav", "Snd/temat.mid",
                              "fabulant-metafile", "reader"}));
        // Every copy holds its source's bytes, with its time.
        for (const QString& zrodlo : {obraz, gif, dzwiek, muzyka, skora, ikona, las}) {
            const QString kopia = folder + (zrodlo == dzwiek || zrodlo == muzyka ? QStringLiteral("/Snd/") : QStringLiteral("/Rys/")) +
                                  QFileInfo(zrodlo).fileName();
            QCOMPARE(Czytaj(kopia), Czytaj(zrodlo));
            QCOMPARE(QFileInfo(kopia).lastModified(), QFileInfo(zrodlo).lastModified());
        }

        // The game file deciphers to the copy document: the project's text with the keys rewritten.
        DokumentProjektu oczekiwany;
        oczekiwany.SetText(przed);
        oczekiwany.WriteString(SekcjaProjekt, "MIDI", "Snd\\temat.mid");
        oczekiwany.WriteString("Start", "Rys", "Rys\\zamek.jpg");
        oczekiwany.WriteString("Start", "Snd", "Snd\\brama.wav");
        oczekiwany.WriteString("Korytarz", "Rys", "Rys\\pochodnia.gif");
        oczekiwany.WriteString("Skarbiec", "Rys", "Rys\\las.jpg");
        oczekiwany.WriteString(SekcjaProjekt, "Skin", "Rys\\zamek.ski");
        oczekiwany.WriteString(SekcjaPrzedmioty, "Klucz", "Rys\\klucz.ico%\"~Stary klucz~\"");
        const QString plikGry = folder + QStringLiteral("/Skarb.mud");
        QCOMPARE(FromCp1250(Odszyfruj(plikGry)), FromCp1250(oczekiwany.GetText()));
        // Byte for byte what saving that text as a project writes.
        ZapiszPlikProjektu(Tmp(QStringLiteral("wzor.mud")), oczekiwany.GetText());
        QCOMPARE(Czytaj(plikGry), Czytaj(Tmp(QStringLiteral("wzor.mud"))));
        QCOMPARE(DokumentGry(plikGry).ReadString("Projekt", "Pass", ""), std::string("tajne"));
        QCOMPARE(WpisKopii.Cel, folder + QStringLiteral("/fabulant-metafile"));

        // The editor opens the game file as a project (asking its password).
        dialogi->Clear();
        dialogi->answers = {QStringLiteral("&Nie"), QStringLiteral("tajne")};
        FMain->MRUClick(plikGry);
        QCOMPARE(NazwaPliku, plikGry);
        QCOMPARE(FMain->Lista->Wierszy(), 3);
        QCOMPARE(FMain->CLevel->currentText(), QStringLiteral("Start"));
        QCOMPARE(FMain->Rys->FileName(), QStringLiteral("Rys\\zamek.jpg"));
    }

    void przeniesiona_dystrybucja_znajduje_skore_i_ikony()
    {
        const QString skora = Medium(QStringLiteral("skory/zamek.ski"));
        const QString klucz = Medium(QStringLiteral("ikony/klucz.ico"));
        const QString pochodnia = Medium(QStringLiteral("ikony/pochodnia.ico"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\n[Projekt]\nSkin=%1\n[@Items]\n"
                                    "Klucz=\"%2\"%\"~Stary~|~klucz~\"\nPochodnia=\"%3\"%\"\"\n")
                         .arg(skora, klucz, pochodnia),
                     QStringLiteral("Start"));
        Zbuduj(Tmp(QStringLiteral("tu")));
        QVERIFY(QDir().rename(Tmp(QStringLiteral("tu")), Tmp(QStringLiteral("gdzie-indziej"))));
        const QString gra = Tmp(QStringLiteral("gdzie-indziej/"));
        const DokumentProjektu doc = DokumentGry(gra + QStringLiteral("Game.mud"));
        // Each path is relative to the game file's folder and names the copy of its own file.
        const std::pair<std::string, QString> sciezki[] = {
            {doc.ReadString(SekcjaProjekt, "Skin", ""), skora},
            {CzytajWpisPrzedmiotu(doc.ReadString(SekcjaPrzedmioty, "Klucz", "")).Ikona, klucz},
            {CzytajWpisPrzedmiotu(doc.ReadString(SekcjaPrzedmioty, "Pochodnia", "")).Ikona, pochodnia},
        };
        for (const auto& [zapisana, zrodlo] : sciezki) {
            const QString sciezka = SciezkaZDokumentu(zapisana);
            QVERIFY2(QDir::isRelativePath(sciezka), qPrintable(sciezka));
            QCOMPARE(Czytaj(gra + sciezka), Czytaj(zrodlo));
        }
        QCOMPARE(LinieOpisu(CzytajWpisPrzedmiotu(doc.ReadString(SekcjaPrzedmioty, "Klucz", "")).Opis),
                 (TStrings{"Stary", "klucz"}));
    }

    void pliki_o_jednej_nazwie_dostaja_wlasne_kopie()
    {
        const QString a = Medium(QStringLiteral("a/zamek.jpg"));
        const QString b = Medium(QStringLiteral("b/zamek.jpg"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n[Brama]\nTyp=S\nRys=%2\n[Wieza]\nTyp=S\nRys=%1\n").arg(a, b),
                     QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        Zbuduj(folder);
        const DokumentProjektu doc = DokumentGry(folder + QStringLiteral("Game.mud"));
        for (const auto& [etap, zrodlo] : {std::pair{"Start", a}, std::pair{"Brama", b}, std::pair{"Wieza", a}})
            QCOMPARE(Czytaj(folder + SciezkaZDokumentu(doc.ReadString(etap, "Rys", ""))), Czytaj(zrodlo));
        QCOMPARE(doc.ReadString("Brama", "Rys", ""), std::string("Rys\\zamek_2.jpg"));
        QCOMPARE(QDir(folder + QStringLiteral("Rys")).entryList(QDir::Files),
                 (QStringList{"zamek.jpg", "zamek_2.jpg"}));
    }

    void gwiazdki_w_nazwach_przetrwaja()
    {
        const QString obraz = Medium(QStringLiteral("gwiazda*1.ico"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\n[Etap*2]\nTyp=E\nRys=%1\n[@Items]\nKlucz*złoty=\"%1\"%\"~a*b~|~c~\"\n")
                         .arg(obraz),
                     QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        Zbuduj(folder);
        const DokumentProjektu doc = DokumentGry(folder + QStringLiteral("Game.mud"));
        QCOMPARE(doc.ReadString("Etap*2", "Rys", ""), std::string("Rys\\gwiazda*1.ico"));
        const WpisPrzedmiotu wpis = CzytajWpisPrzedmiotu(doc.ReadString(SekcjaPrzedmioty, Cp1250(QStringLiteral("Klucz*złoty")), ""));
        QCOMPARE(wpis.Ikona, std::string("Rys\\gwiazda*1.ico"));
        QCOMPARE(LinieOpisu(wpis.Opis), (TStrings{"a*b", "c"}));
        QCOMPARE(Czytaj(folder + QStringLiteral("Rys/gwiazda*1.ico")), TrescMedium(QStringLiteral("gwiazda*1.ico")));
    }

    // ------------------------------------------------------------------ one build at a time

    void drugi_start_i_zamknij_w_trakcie_budowy()
    {
        // The event loop runs while the build lists the stages: a timer due at once fires inside it.
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\n[Brama]\nTyp=S\n"), QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        bool wTrakcie = false, startWylaczony = false, nadalBuduje = false, nadalOtwarte = false;
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTimer::singleShot(0, qApp, [&] {
                wTrakcie = FBudDystr->Buduje();
                startWylaczony = !FBudDystr->Button2->isEnabled();
                QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
                FBudDystr->Button2Click();  // a second build would end and clear the flag
                nadalBuduje = FBudDystr->Buduje();
                QTest::mouseClick(FBudDystr->Bcl, Qt::LeftButton);
                nadalOtwarte = FBudDystr->isVisible();
            });
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            // The build went on to its end, and the dialog closes after it.
            QVERIFY(QFile::exists(folder + QStringLiteral("Game.mud")));
            QVERIFY(FBudDystr->Button2->isEnabled());
            QTRY_VERIFY(!FBudDystr->isVisible());
        });
        QVERIFY(wTrakcie);
        QVERIFY(startWylaczony);
        QVERIFY(nadalBuduje);
        QVERIFY(nadalOtwarte);
        QVERIFY(dialogi->records.empty());
    }

    void polecenie_zamyka_dzwiek_podgladu()
    {
        const QString wav = Tmp(QStringLiteral("dzwiek.wav"));
        Zapisz(wav, Wave());
        FMain->Media->FileName = wav;
        FMain->Media->Open();
        if (!FMain->Media->IsOpen())
            QSKIP("no sound device, not even SDL's dummy driver");
        WOknie([&] { QVERIFY(!FMain->Media->IsOpen()); });
    }

    // ------------------------------------------------------------------ where a build stops

    void folder_niepotwierdzony_lub_nie_do_utworzenia_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("odpowiedz");
        QTest::addColumn<QStringList>("komunikaty");
        const QStringList pytanie{QStringLiteral("Ostrzeżenie|Czy chcesz utworzyć folder")};
        QTest::newRow("nie") << QStringLiteral("nowy/gra") << QStringLiteral("&Nie") << pytanie;
        QTest::newRow("zamknięte pytanie") << QStringLiteral("nowy/gra") << QString() << pytanie;
        QTest::newRow("pod plikiem") << QStringLiteral("plik/gra") << QStringLiteral("&Tak")
                                     << (pytanie + QStringList{QStringLiteral("Ostrzeżenie|Nie można utworzyć folderu "
                                                                              "\"<tmp>/plik/gra\".")});
        // An existing file is no folder to make: no question, only why nothing happens.
        QTest::newRow("plik") << QStringLiteral("plik") << QString()
                              << QStringList{QStringLiteral("Ostrzeżenie|\"<tmp>/plik\" nie jest folderem. Wybierz inny "
                                                            "folder dla dystrybucji.")};
        QTest::newRow("puste") << QString() << QStringLiteral("&Tak")
                               << (pytanie + QStringList{QStringLiteral("błąd|Unable to create directory")});
    }
    void folder_niepotwierdzony_lub_nie_do_utworzenia()
    {
        QFETCH(QString, folder);
        QFETCH(QString, odpowiedz);
        QFETCH(QStringList, komunikaty);
        komunikaty.replaceInStrings(QStringLiteral("<tmp>"), tmp->path());
        Zapisz(Tmp(QStringLiteral("plik")), "x");
        const QStringList przed = Zawartosc(tmp->path());
        dialogi->answers = {odpowiedz};
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder.isEmpty() ? folder : Tmp(folder));
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QCOMPARE(FBudDystr->LPozost->text(), QStringLiteral("Pozostało plików:"));
            QVERIFY(FBudDystr->Button2->isEnabled());
        });
        QCOMPARE(Komunikaty(), komunikaty);
        QCOMPARE(Zawartosc(tmp->path()), przed);
    }

    void budowanie_konczy_sie_przed_kopiowaniem_data()
    {
        // What stops the build stops it before the first copy, wherever its entry lies in the list.
        QTest::addColumn<QString>("przeszkoda");
        QTest::addColumn<QString>("komunikat");  // <folder>: the target, <brak>: the missing picture
        QTest::newRow("brakujący obraz") << QString() << QStringLiteral("błąd|Cannot open file <brak>\n(obraz etapu \"Brama\")");
        QTest::newRow("folder w miejscu odtwarzacza") << QStringLiteral("reader/") << QStringLiteral("błąd|Cannot create file <folder>reader");
        QTest::newRow("plik w miejscu folderu Rys") << QStringLiteral("Rys") << QStringLiteral("błąd|Cannot create file <folder>Rys/a.jpg");
        QTest::newRow("folder w miejscu pliku gry") << QStringLiteral("Game.mud/") << QStringLiteral("błąd|Cannot create file <folder>Game.mud");
    }
    void budowanie_konczy_sie_przed_kopiowaniem()
    {
        QFETCH(QString, przeszkoda);
        QFETCH(QString, komunikat);
        const QString a = Medium(QStringLiteral("a.jpg"));
        const QString brak = Tmp(QStringLiteral("media/nie-ma.jpg"));
        const QString c = Medium(QStringLiteral("c.jpg"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n[Brama]\nTyp=S\nRys=%2\n[Wieża]\nTyp=S\nRys=%3\n")
                         .arg(a, przeszkoda.isEmpty() ? brak : Medium(QStringLiteral("b.jpg")), c),
                     QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        if (przeszkoda.endsWith(QLatin1Char('/')))
            QDir().mkpath(folder + przeszkoda);
        else if (!przeszkoda.isEmpty())
            Zapisz(folder + przeszkoda, "autor");
        const QStringList przed = Zawartosc(folder);
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            if (!przeszkoda.startsWith(QLatin1String("Game.mud"))) {
                // Five entries (three pictures, the player, the helper), every one left.
                QCOMPARE(FBudDystr->LCyfra->text(), QStringLiteral("5"));
                QCOMPARE(FBudDystr->Bar->value(), 0);
            }
            QVERIFY(FBudDystr->Button2->isEnabled());
        });
        QCOMPARE(Komunikaty(), QStringList{QString(komunikat).replace(QStringLiteral("<folder>"), folder).replace(QStringLiteral("<brak>"), brak)});
        QCOMPARE(Zawartosc(folder), przed);
        QVERIFY(IniDystrybucji.GetText().empty());
    }

    void plik_gry_nie_zastepuje_projektu()
    {
        const QString folder = Tmp(QStringLiteral("projekt/"));
        NazwaPliku = folder + QStringLiteral("Skarb.mud");
        BezNazwy = false;
        Zapisz(NazwaPliku, "projekt");
        Zbuduj(folder.chopped(1));
        QCOMPARE(Komunikaty(), QStringList{QStringLiteral("Ostrzeżenie|Plik gry zastąpiłby plik projektu \"%1\". "
                                                          "Wybierz inny folder dla dystrybucji.")
                                               .arg(NazwaPliku)});
        QCOMPARE(Zawartosc(folder), QStringList{QStringLiteral("Skarb.mud")});
        QCOMPARE(Czytaj(NazwaPliku), QByteArray("projekt"));
    }

    void zrodla_ktorych_nie_wolno_kopiowac_data()
    {
        // The stage "Brama" names what a distribution may not carry; the picture of "Start"
        // before it is fine, yet nothing at all is copied.
        QTest::addColumn<QString>("klucz");       // the offending key, <tmp> for the test's folder
        QTest::addColumn<QString>("komunikat");
        const QString dalej = QStringLiteral(" Popraw projekt i zbuduj dystrybucję ponownie.");
        QTest::newRow("klucz prywatny wzgledem projektu")
            << QStringLiteral("[Brama]\nRys=.ssh\\id_rsa\n")
            << QStringLiteral("Plik \"<tmp>/projekt/.ssh/id_rsa\" (obraz etapu \"Brama\") nie jest obrazem (.jpg, .jpeg, "
                              ".bmp, .gif, .ico, .wmf, .emf).") + dalej;
        QTest::newRow("potok nazwany jak obraz")
            << QStringLiteral("[Brama]\nRys=<tmp>/media/rura.jpg\n")
            << QStringLiteral("\"<tmp>/media/rura.jpg\" (obraz etapu \"Brama\") nie jest zwykłym plikiem.") + dalej;
        QTest::newRow("urządzenie nazwane jak dźwięk")
            << QStringLiteral("[Brama]\nSnd=<tmp>/media/zero.wav\n")
            << QStringLiteral("\"<tmp>/media/zero.wav\" (dźwięk etapu \"Brama\") nie jest zwykłym plikiem.") + dalej;
        QTest::newRow("urządzenie") << QStringLiteral("[Brama]\nSnd=/dev/zero\n")
                                    << QStringLiteral("Plik \"/dev/zero\" (dźwięk etapu \"Brama\") nie jest dźwiękiem Wave "
                                                      "(.wav).") + dalej;
        QTest::newRow("muzyka nie MIDI") << QStringLiteral("[Projekt]\nMIDI=<tmp>/media/a.mp3\n")
                                         << QStringLiteral("Plik \"<tmp>/media/a.mp3\" (muzyka projektu) nie jest muzyką MIDI "
                                                           "(.mid, .midi).") + dalej;
        QTest::newRow("ikona PNG") << QStringLiteral("[@Items]\nKlucz=\"<tmp>/media/a.png\"%\"~klucz~\"\n")
                                   << QStringLiteral("Plik \"<tmp>/media/a.png\" (ikona przedmiotu \"Klucz\") nie jest "
                                                     "ikoną (.jpg, .jpeg, .bmp, .gif, .ico, .wmf, .emf).") + dalej;
        // Judged by the file a name leads to and by what it holds.
        QTest::newRow("dowiązanie do klucza prywatnego")
            << QStringLiteral("[Brama]\nRys=Rys\\x.jpg\n")
            << QStringLiteral("Plik \"<tmp>/projekt/Rys/x.jpg\" (obraz etapu \"Brama\") nie jest obrazem (.jpg, .jpeg, "
                              ".bmp, .gif, .ico, .wmf, .emf).") + dalej;
        QTest::newRow("klucz prywatny nazwany jak obraz")
            << QStringLiteral("[Brama]\nRys=<tmp>/projekt/klucz.jpg\n")
            << QStringLiteral("Plik \"<tmp>/projekt/klucz.jpg\" (obraz etapu \"Brama\") nie jest obrazem (.jpg, .jpeg, "
                              ".bmp, .gif, .ico, .wmf, .emf).") + dalej;
        QTest::newRow("rzadki obraz 2 GiB")
            << QStringLiteral("[Brama]\nRys=<tmp>/media/duzy.jpg\n")
            << QStringLiteral("Plik \"<tmp>/media/duzy.jpg\" (obraz etapu \"Brama\") jest za duży (najwyżej 128 MiB).") + dalej;
    }
    void zrodla_ktorych_nie_wolno_kopiowac()
    {
        QFETCH(QString, klucz);
        QFETCH(QString, komunikat);
        Zapisz(Tmp(QStringLiteral("projekt/.ssh/id_rsa")), "-----BEGIN OPENSSH PRIVATE KEY-----");
        Medium(QStringLiteral("a.mp3"));
        Medium(QStringLiteral("a.png"));
        QVERIFY(::mkfifo(QFile::encodeName(Tmp(QStringLiteral("media/rura.jpg"))).constData(), 0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), Tmp(QStringLiteral("media/zero.wav"))));
        QDir().mkpath(Tmp(QStringLiteral("projekt/Rys")));
        QVERIFY(QFile::link(Tmp(QStringLiteral("projekt/.ssh/id_rsa")), Tmp(QStringLiteral("projekt/Rys/x.jpg"))));
        Zapisz(Tmp(QStringLiteral("projekt/klucz.jpg")), "-----BEGIN OPENSSH PRIVATE KEY-----");
        QVERIFY(QFile::resize(Medium(QStringLiteral("duzy.jpg")), qint64(2) << 30));
        const QString obraz = Medium(QStringLiteral("zamek.jpg"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n").arg(obraz) + QString(klucz).replace(QStringLiteral("<tmp>"), tmp->path()),
                     QStringLiteral("Start"));
        NazwaPliku = Tmp(QStringLiteral("projekt/Gra.mud"));
        BezNazwy = false;
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            // Every entry is left: the picture, the offending one, the player and the helper.
            QCOMPARE(FBudDystr->LPozost->text(), QStringLiteral("Pozostało plików:"));
            QCOMPARE(FBudDystr->LCyfra->text(), QStringLiteral("4"));
            QVERIFY(FBudDystr->Button2->isEnabled());
        });
        QCOMPARE(Komunikaty(), QStringList{QStringLiteral("Ostrzeżenie|") + QString(komunikat).replace(QStringLiteral("<tmp>"), tmp->path())});
        QCOMPARE(dialogi->records[0].buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(Zawartosc(folder), QStringList());
    }

    void wzgledne_sciezki_od_folderu_projektu()
    {
        // The editor runs elsewhere; its current folder holds other files of the same names.
        Zapisz(Tmp(QStringLiteral("projekt/obrazy/las.jpg")), TrescMedium(QStringLiteral("las projektu.jpg")));
        Zapisz(Tmp(QStringLiteral("projekt/temat.mid")), TrescMedium(QStringLiteral("temat projektu.mid")));
        Zapisz(Tmp(QStringLiteral("biezacy/obrazy/las.jpg")), TrescMedium(QStringLiteral("obcy las.jpg")));
        Zapisz(Tmp(QStringLiteral("biezacy/temat.mid")), TrescMedium(QStringLiteral("obcy temat.mid")));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=obrazy\\las.jpg\n[Projekt]\nMIDI=temat.mid\n"), QStringLiteral("Start"));
        NazwaPliku = Tmp(QStringLiteral("projekt/Skarb.mud"));
        BezNazwy = false;
        const QString bylo = QDir::currentPath();
        QDir::setCurrent(Tmp(QStringLiteral("biezacy")));
        const QString folder = Tmp(QStringLiteral("gra/"));
        Zbuduj(folder);
        QDir::setCurrent(bylo);
        QCOMPARE(Komunikaty(), QStringList{QStringLiteral("Ostrzeżenie|Czy chcesz utworzyć folder")});
        QCOMPARE(Czytaj(folder + QStringLiteral("Rys/las.jpg")), TrescMedium(QStringLiteral("las projektu.jpg")));
        QCOMPARE(Czytaj(folder + QStringLiteral("Snd/temat.mid")), TrescMedium(QStringLiteral("temat projektu.mid")));
    }

    void dowiazania_w_folderze_sa_zastepowane()
    {
        // The target holds links into the author's own files, left by hand or by someone else.
        const QString obraz = Medium(QStringLiteral("zamek.jpg"));
        const QString dzwiek = Medium(QStringLiteral("brama.wav"));
        Zapisz(Tmp(QStringLiteral("autor/zdjecie.jpg")), "zdjęcie autora");
        Zapisz(Tmp(QStringLiteral("autor/program")), "program autora");
        QDir().mkpath(Tmp(QStringLiteral("autor/dzwieki")));
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder + QStringLiteral("Rys"));
        QVERIFY(QFile::link(Tmp(QStringLiteral("autor/zdjecie.jpg")), folder + QStringLiteral("Rys/zamek.jpg")));
        QVERIFY(QFile::link(Tmp(QStringLiteral("autor/dzwieki")), folder + QStringLiteral("Snd")));
        QVERIFY(QFile::link(Tmp(QStringLiteral("autor/program")), folder + QStringLiteral("reader")));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\nSnd=%2\n").arg(obraz, dzwiek), QStringLiteral("Start"));
        Zbuduj(folder);
        QCOMPARE(Komunikaty(), QStringList());
        QCOMPARE(Zawartosc(Tmp(QStringLiteral("autor"))), (QStringList{"dzwieki/", "program", "zdjecie.jpg"}));
        QCOMPARE(Czytaj(Tmp(QStringLiteral("autor/zdjecie.jpg"))), QByteArray("zdjęcie autora"));
        QCOMPARE(Czytaj(Tmp(QStringLiteral("autor/program"))), QByteArray("program autora"));
        for (const char* nazwa : {"Rys/zamek_2.jpg", "Snd", "Snd/brama.wav", "reader"})
            QVERIFY2(!QFileInfo(folder + QLatin1String(nazwa)).isSymLink(), nazwa);
        // A link in Rys is no file the build wrote: it stays, and the copy takes a name of its own.
        QCOMPARE(QFileInfo(folder + QStringLiteral("Rys/zamek.jpg")).symLinkTarget(), Tmp(QStringLiteral("autor/zdjecie.jpg")));
        QCOMPARE(DokumentGry(folder + QStringLiteral("Game.mud")).ReadString("Start", "Rys", ""), std::string("Rys\\zamek_2.jpg"));
        QCOMPARE(Czytaj(folder + QStringLiteral("Rys/zamek_2.jpg")), TrescMedium(QStringLiteral("zamek.jpg")));
        QCOMPARE(Czytaj(folder + QStringLiteral("Snd/brama.wav")), TrescMedium(QStringLiteral("brama.wav")));
        QCOMPARE(Czytaj(folder + QStringLiteral("reader")), Czytaj(programy.filePath(QStringLiteral("reader"))));
    }

    void pliki_autora_w_folderach_mediow_zostaja()
    {
        // The target's Rys and Snd hold the author's own files under the names of the project's
        // media; one of them holds the very bytes of the project's file.
        const QString zamek = Medium(QStringLiteral("zamek.jpg"));
        const QString brama = Medium(QStringLiteral("brama.wav"));
        const QString las = Medium(QStringLiteral("las.jpg"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        Zapisz(folder + QStringLiteral("Rys/zamek.jpg"), TrescMedium(QStringLiteral("zamek autora.jpg")));
        Zapisz(folder + QStringLiteral("Snd/brama.wav"), TrescMedium(QStringLiteral("brama autora.wav")));
        Zapisz(folder + QStringLiteral("Rys/las.jpg"), TrescMedium(QStringLiteral("las.jpg")));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\nSnd=%2\n[Las]\nTyp=E\nRys=%3\n").arg(zamek, brama, las),
                     QStringLiteral("Start"));
        QStringList poPierwszym;
        for (int budowanie = 1; budowanie <= 2; ++budowanie) {
            // The second build into the folder writes the same names again, and nothing more.
            Zbuduj(folder);
            QCOMPARE(Komunikaty(), QStringList());
            QCOMPARE(Czytaj(folder + QStringLiteral("Rys/zamek.jpg")), TrescMedium(QStringLiteral("zamek autora.jpg")));
            QCOMPARE(Czytaj(folder + QStringLiteral("Snd/brama.wav")), TrescMedium(QStringLiteral("brama autora.wav")));
            const DokumentProjektu doc = DokumentGry(folder + QStringLiteral("Game.mud"));
            QCOMPARE(doc.ReadString("Start", "Rys", ""), std::string("Rys\\zamek_2.jpg"));
            QCOMPARE(doc.ReadString("Start", "Snd", ""), std::string("Snd\\brama_2.wav"));
            QCOMPARE(doc.ReadString("Las", "Rys", ""), std::string("Rys\\las.jpg"));
            for (const auto& [etap, klucz, zrodlo] : {std::tuple{"Start", "Rys", zamek}, std::tuple{"Start", "Snd", brama},
                                                      std::tuple{"Las", "Rys", las}})
                QCOMPARE(Czytaj(folder + SciezkaZDokumentu(doc.ReadString(etap, klucz, ""))), Czytaj(zrodlo));
            if (budowanie == 1)
                poPierwszym = Zawartosc(folder);
            QCOMPARE(Zawartosc(folder), poPierwszym);
        }
    }

    void plik_gry_ktorego_nie_zapisalo_budowanie_data()
    {
        QTest::addColumn<QString>("przed");      // what stands at Game.mud before the build
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<QString>("odpowiedz");  // null: the box closed without a button
        QTest::addColumn<bool>("zastapiony");
        const QString nie = QStringLiteral("&Nie"), tak = QStringLiteral("&Tak");
        QTest::newRow("obcy plik, nie") << QStringLiteral("notatki") << true << nie << false;
        QTest::newRow("obcy plik, zamknięte pytanie") << QStringLiteral("notatki") << true << QString() << false;
        QTest::newRow("obcy plik, tak") << QStringLiteral("notatki") << true << tak << true;
        QTest::newRow("projekt z obrazem spoza folderu") << QStringLiteral("projekt") << true << nie << false;
        // A project that could pass for a game file by what it holds is still the author's.
        QTest::newRow("projekt bez mediów") << QStringLiteral("projekt bez mediów") << true << nie << false;
        QTest::newRow("projekt z mediami w Rys i Snd") << QStringLiteral("projekt z Rys") << true << nie << false;
        QTest::newRow("gra zmieniona po budowaniu") << QStringLiteral("gra zmieniona") << true << nie << false;
        QTest::newRow("dowiązanie, tak") << QStringLiteral("dowiązanie") << true << tak << true;
        // What a build on this machine wrote, as it wrote it, is replaced without a question.
        QTest::newRow("wcześniejsze budowanie") << QStringLiteral("budowanie") << false << QString() << true;
        QTest::newRow("wcześniejsze budowanie, bez odtwarzacza obok") << QStringLiteral("gra bez odtwarzacza") << false
                                                                     << QString() << true;
        QTest::newRow("wcześniejsze budowanie, skóry brak") << QStringLiteral("budowanie bez skóry") << false
                                                           << QString() << true;
    }
    void plik_gry_ktorego_nie_zapisalo_budowanie()
    {
        QFETCH(QString, przed);
        QFETCH(bool, pytanie);
        QFETCH(QString, odpowiedz);
        QFETCH(bool, zastapiony);
        const QString folder = Tmp(QStringLiteral("gra/"));
        const QString plikGry = folder + QStringLiteral("Game.mud");
        const QString notatki = Tmp(QStringLiteral("autor/notatki.mud"));
        Zapisz(notatki, "notatki autora");
        const QString obraz = Medium(QStringLiteral("zamek.jpg"));
        // A skin whose file is missing keeps its path in the game file.
        const QString skora = przed == QStringLiteral("budowanie bez skóry")
                                  ? QStringLiteral("[Projekt]\nSkin=%1\n").arg(Tmp(QStringLiteral("nie-ma.ski")))
                                  : QString();
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n").arg(obraz) + skora, QStringLiteral("Start"));
        QDir().mkpath(folder);
        if (przed == QStringLiteral("notatki")) {
            Zapisz(plikGry, "notatki autora");
        } else if (przed == QStringLiteral("dowiązanie")) {
            QVERIFY(QFile::link(notatki, plikGry));
        } else {
            Zbuduj(folder);
            dialogi->Clear();
            // Then the author's enciphered project takes the game file's place, or the game file
            // changes, or the player beside it goes.
            if (przed == QStringLiteral("projekt"))
                ZapiszPlikProjektu(plikGry, IniProjektu);
            else if (przed == QStringLiteral("projekt bez mediów"))
                ZapiszPlikProjektu(plikGry, std::string_view("[Start]\r\nTyp=S\r\n"));
            else if (przed == QStringLiteral("projekt z Rys"))
                ZapiszPlikProjektu(plikGry, std::string_view("[Start]\r\nTyp=S\r\nRys=Rys\\zamek.jpg\r\nSnd=Snd\\b.wav\r\n"));
            else if (przed == QStringLiteral("gra zmieniona"))
                ZapiszPlikProjektu(plikGry, OdszyfrujProjekt(Czytaj(plikGry).toStdString()) + "[Dodany]\r\nTyp=E\r\n");
            else if (przed == QStringLiteral("gra bez odtwarzacza"))
                QVERIFY(QFile::remove(folder + QStringLiteral("reader")));
        }
        const QByteArray bajtyPrzed = Czytaj(plikGry);
        const QStringList zawartoscPrzed = Zawartosc(folder);
        if (pytanie)
            dialogi->answers = {odpowiedz};
        Zbuduj(folder);
        if (!pytanie) {
            QCOMPARE(Komunikaty(), QStringList());
        } else {
            QCOMPARE(Komunikaty(), QStringList{QStringLiteral("Ostrzeżenie|W folderze jest już plik \"%1\", którego nie "
                                                              "zapisało budowanie dystrybucji. Czy chcesz go zastąpić "
                                                              "plikiem gry?")
                                                   .arg(plikGry)});
            QCOMPARE(dialogi->records[0].buttons, (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie")}));
        }
        QCOMPARE(Czytaj(notatki), QByteArray("notatki autora"));
        if (zastapiony) {
            QVERIFY(!QFileInfo(plikGry).isSymLink());
            // The build's own file again: the next build into the folder asks nothing either.
            dialogi->Clear();
            Zbuduj(folder);
            QCOMPARE(Komunikaty(), QStringList());
            QCOMPARE(DokumentGry(plikGry).ReadString("Start", "Rys", ""), std::string("Rys\\zamek.jpg"));
            QCOMPARE(Czytaj(folder + QStringLiteral("Rys/zamek.jpg")), TrescMedium(QStringLiteral("zamek.jpg")));
        } else {
            // Answered no: the build ends before anything is written.
            QCOMPARE(Czytaj(plikGry), bajtyPrzed);
            QCOMPARE(Zawartosc(folder), zawartoscPrzed);
        }
    }

    void zrodlo_zmienione_w_czasie_kopiowania()
    {
        // The picture shrinks once its first block is copied (another program writes it).
        const QString obraz = Tmp(QStringLiteral("media/zamek.jpg"));
        Zapisz(obraz, Naglowek(obraz) + QByteArray(200 * 1024 - Naglowek(obraz).size(), 'z'));
        const QString las = Medium(QStringLiteral("las.jpg"));
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n[Brama]\nTyp=S\nRys=%2\n").arg(las, obraz),
                     QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        WOknie([&] {
            bool zmieniony = false;
            const auto postep = FBudDystr->Cp.OnProgress;
            FBudDystr->Cp.OnProgress = [&, postep](qint64 skopiowano) {
                if (WpisKopii.Zrodlo == obraz && !std::exchange(zmieniony, true))
                    QFile::resize(obraz, 1000);
                postep(skopiowano);
            };
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            FBudDystr->Cp.OnProgress = postep;
        });
        QCOMPARE(Komunikaty(), QStringList{QStringLiteral("błąd|Plik \"%1\" (obraz etapu \"Brama\") zmienił się w czasie "
                                                          "kopiowania: skopiowano 65536 z 204800 bajtów. Zbuduj "
                                                          "dystrybucję ponownie.")
                                               .arg(obraz)});
        // No short copy passes for the picture, and no game file names it.
        QCOMPARE(Zawartosc(folder), (QStringList{"Rys/", "Rys/las.jpg", "Snd/"}));
    }

    void dwie_najdluzsze_nazwy()
    {
        // Two different pictures whose names are as long as a name may be.
        const QString nazwa = QString(251, QLatin1Char('z')) + QStringLiteral(".jpg");
        const QString a = Medium(QStringLiteral("a/") + nazwa);
        const QString b = Medium(QStringLiteral("b/") + nazwa);
        PokazProjekt(QStringLiteral("[Start]\nTyp=S\nRys=%1\n[Brama]\nTyp=S\nRys=%2\n").arg(a, b), QStringLiteral("Start"));
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        Zbuduj(folder);
        QCOMPARE(Komunikaty(), QStringList());
        const DokumentProjektu doc = DokumentGry(folder + QStringLiteral("Game.mud"));
        QCOMPARE(Czytaj(folder + SciezkaZDokumentu(doc.ReadString("Start", "Rys", ""))), Czytaj(a));
        QCOMPARE(Czytaj(folder + SciezkaZDokumentu(doc.ReadString("Brama", "Rys", ""))), Czytaj(b));
        QCOMPARE(QDir(folder + QStringLiteral("Rys")).entryList(QDir::Files),
                 (QStringList{QString(249, QLatin1Char('z')) + QStringLiteral("_2.jpg"), nazwa}));
    }

    void dokument_bez_sekcji_zamyka_okno()
    {
        IniProjektu.Clear();
        const QString folder = Tmp(QStringLiteral("gra/"));
        QDir().mkpath(folder);
        WOknie([&] {
            FBudDystr->DirEdit->setText(folder);
            QTest::mouseClick(FBudDystr->Button2, Qt::LeftButton);
            QCOMPARE(FBudDystr->LPozost->text(), QStringLiteral("Zliczanie plików..."));
            QTRY_VERIFY(!FBudDystr->isVisible());
        });
        QVERIFY(Zawartosc(folder).isEmpty());
    }
};

QTEST_MAIN(TFBudDystrTest)
#include "qt_budowanie.moc"
