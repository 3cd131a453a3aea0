// The copy list of a distribution: which files, in which order, under which names, and the values
// their keys get in the game file.
#include "editor/Dystrybucja.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

class ListaKopiiTest : public ::testing::Test {
protected:
    QTemporaryDir media;
    QTemporaryDir dystrybucja;
    QString cel;  // the distribution folder, ending with "/"
    ProgramyDystrybucji programy;

    void SetUp() override
    {
        cel = dystrybucja.path() + QLatin1Char('/');
        programy.Gracz = Plik("bin/reader", "program");
    }

    // Makes a file under the media folder and returns its full path.
    QString Plik(const QString& nazwa, const QByteArray& zawartosc = "x")
    {
        const QString sciezka = media.filePath(nazwa);
        QDir().mkpath(QFileInfo(sciezka).path());
        QFile f(sciezka);
        f.open(QIODevice::WriteOnly);
        f.write(zawartosc);
        return sciezka;
    }
    std::string Sciezka(const QString& nazwa) { return ToCp1250(media.filePath(nazwa)); }

    std::vector<TFileC> Lista(const std::string& ini, DokumentProjektu* kopiaWynik = nullptr)
    {
        DokumentProjektu projekt;
        projekt.SetText(ini);
        DokumentProjektu kopia;
        auto wynik = ListaKopii(projekt, kopia, cel, programy);
        if (kopiaWynik)
            *kopiaWynik = kopia;
        return wynik;
    }
};

// One entry as "section/key -> destination relative to the folder = new value" (copy or not).
std::string Opis(const TFileC& w, const QString& cel)
{
    return w.Sekcja + "/" + w.Klucz + " -> " + QString(w.Cel).remove(0, int(cel.size())).toStdString() + " = " +
           w.NowaWartosc + (w.Kopiuj ? "" : " (no copy)");
}

}  // namespace

TEST_F(ListaKopiiTest, EveryMediumInOrderWithItsRelativeKey)
{
    Plik("muzyka/temat.mid");
    Plik("obrazy/zamek.jpg", "12345");
    Plik("obrazy/pochodnia.gif");
    Plik("dzwieki/brama.wav");
    Plik("skory/zamek.ski");
    Plik("ikony/klucz.bmp");
    const std::string ini = "[Start]\nTyp=S\nRys=" + Sciezka("obrazy/zamek.jpg") + "\nSnd=" +
                            Sciezka("dzwieki/brama.wav") +
                            "\n[Projekt]\nMIDI=" + Sciezka("muzyka/temat.mid") + "\nSkin=" + Sciezka("skory/zamek.ski") +
                            "\n[@Items]\nKlucz=\"" + Sciezka("ikony/klucz.bmp") + "\"%\"~Stary~|~klucz do bramy~\"\n"
                            "Kamien=\"\"%\"~Zwykly~\"\n"
                            "[Korytarz]\nTyp=K\nRys=" + Sciezka("obrazy/pochodnia.gif") + "\n";
    DokumentProjektu kopia;
    const auto lista = Lista(ini, &kopia);
    std::vector<std::string> opisy;
    for (const TFileC& w : lista)
        opisy.push_back(Opis(w, cel));
    const std::vector<std::string> oczekiwane = {
        "Projekt/MIDI -> Snd/temat.mid = Snd\\temat.mid",
        "Start/Rys -> Rys/zamek.jpg = Rys\\zamek.jpg",
        "Start/Snd -> Snd/brama.wav = Snd\\brama.wav",
        "Korytarz/Rys -> Rys/pochodnia.gif = Rys\\pochodnia.gif",
        "Projekt/Skin -> Rys/zamek.ski = Rys\\zamek.ski",
        // The item keeps its description; fields are quoted only where they need it.
        "@Items/Klucz -> Rys/klucz.bmp = Rys\\klucz.bmp%\"~Stary~|~klucz do bramy~\"",
        "/ -> reader = ",
    };
    EXPECT_EQ(opisy, oczekiwane);
    EXPECT_EQ(lista[1].Zrodlo, media.filePath(QStringLiteral("obrazy/zamek.jpg")));
    EXPECT_EQ(lista[1].Rozmiar, 5);
    EXPECT_EQ(lista[1].Odwolanie, QStringLiteral("obraz etapu \"Start\""));
    // The copy document is the project's text, not yet rewritten.
    EXPECT_EQ(kopia.GetText(), [&] {
        DokumentProjektu d;
        d.SetText(ini);
        return d.GetText();
    }());
    const WpisPrzedmiotu klucz = CzytajWpisPrzedmiotu(lista[5].NowaWartosc);
    EXPECT_EQ(klucz.Ikona, "Rys\\klucz.bmp");
    EXPECT_EQ(LinieOpisu(klucz.Opis), (TStrings{"Stary", "klucz do bramy"}));
}

TEST_F(ListaKopiiTest, WhatNamesNoFileGetsNoEntry)
{
    // Empty values and a skin whose file is missing name nothing; "Projekt" and "@Items" are no
    // stages. Without media the list holds only the player.
    Plik("obrazy/las.jpg");
    const std::string ini = "[Start]\nTyp=S\nRys=\nSnd=\n[Projekt]\nMIDI=\nSkin=" + Sciezka("brak.ski") +
                            "\nRys=" + Sciezka("obrazy/las.jpg") + "\n[@Items]\nRys=" + Sciezka("obrazy/las.jpg") +
                            "\nPusty=\nBez ikony=\"\"%\"~opis~\"\n";
    const auto lista = Lista(ini);
    ASSERT_EQ(lista.size(), 2u);
    // The item "Rys" has a bare path as its entry: its one field is the icon.
    EXPECT_EQ(Opis(lista[0], cel), "@Items/Rys -> Rys/las.jpg = Rys\\las.jpg");
    EXPECT_EQ(Opis(lista[1], cel), "/ -> reader = ");
    EXPECT_EQ(Lista("[Start]\nTyp=S\n").size(), 1u);
}

TEST_F(ListaKopiiTest, AStageNamedProjektInLowerCaseIsAStage)
{
    Plik("las.jpg");
    const auto lista = Lista("[Projekt]\nNazwa=Gra\n[projekt]\nTyp=E\nRys=" + Sciezka("las.jpg") + "\n");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(Opis(lista[0], cel), "projekt/Rys -> Rys/las.jpg = Rys\\las.jpg");
}

TEST_F(ListaKopiiTest, SameNamesFromDifferentFoldersGetNamesOfTheirOwn)
{
    Plik("a/zamek.jpg");
    Plik("b/zamek.jpg");
    Plik("c/Zamek.jpg");
    Plik("d/zamek_2.jpg");
    Plik("a/brama");
    Plik("b/brama");
    const std::string ini = "[S1]\nRys=" + Sciezka("a/zamek.jpg") + "\nSnd=" + Sciezka("a/brama") +
                            "\n[S2]\nRys=" + Sciezka("b/zamek.jpg") + "\nSnd=" + Sciezka("b/brama") +
                            "\n[S3]\nRys=" + Sciezka("c/Zamek.jpg") +
                            "\n[S4]\nRys=" + Sciezka("d/zamek_2.jpg") +
                            // The same file again, named another way: one copy, both keys name it.
                            "\n[S5]\nRys=" + Sciezka("b/../a/zamek.jpg") + "\n";
    const auto lista = Lista(ini);
    std::vector<std::string> opisy;
    for (const TFileC& w : lista)
        opisy.push_back(Opis(w, cel));
    const std::vector<std::string> oczekiwane = {
        "S1/Rys -> Rys/zamek.jpg = Rys\\zamek.jpg",
        "S1/Snd -> Snd/brama = Snd\\brama",
        "S2/Rys -> Rys/zamek_2.jpg = Rys\\zamek_2.jpg",
        "S2/Snd -> Snd/brama_2 = Snd\\brama_2",
        // Letter case aside, the name is taken (the folder may be moved to a system that ignores it).
        "S3/Rys -> Rys/Zamek_3.jpg = Rys\\Zamek_3.jpg",
        "S4/Rys -> Rys/zamek_2_2.jpg = Rys\\zamek_2_2.jpg",
        "S5/Rys -> Rys/zamek.jpg = Rys\\zamek.jpg (no copy)",
        "/ -> reader = ",
    };
    EXPECT_EQ(opisy, oczekiwane);
}

TEST_F(ListaKopiiTest, ASourceInsideTheDistributionKeepsItsPlace)
{
    // Built into a folder whose Rys already holds one of the pictures: no other file of that name
    // may be copied over it, so the outside one is numbered.
    Plik("inne/zamek.jpg");
    cel = media.path() + QStringLiteral("/gra/");
    Plik("gra/Rys/zamek.jpg");
    const std::string ini = "[S1]\nRys=" + Sciezka("inne/zamek.jpg") + "\n[S2]\nRys=" + Sciezka("gra/Rys/zamek.jpg") + "\n";
    const auto lista = Lista(ini);
    EXPECT_EQ(Opis(lista[0], cel), "S1/Rys -> Rys/zamek_2.jpg = Rys\\zamek_2.jpg");
    EXPECT_EQ(Opis(lista[1], cel), "S2/Rys -> Rys/zamek.jpg = Rys\\zamek.jpg");
}

TEST_F(ListaKopiiTest, AsterisksAndPolishLettersSurviveInRecords)
{
    const QString nazwa = QStringLiteral("gwiazda*źródło.jpg");
    Plik(nazwa);
    const std::string etap = ToCp1250(QStringLiteral("Etap*1 żółw"));
    const std::string przedmiot = ToCp1250(QStringLiteral("Złoty*klucz"));
    const std::string ini = "[" + etap + "]\nRys=" + ToCp1250(media.filePath(nazwa)) + "\n[@Items]\n" + przedmiot +
                            "=\"" + ToCp1250(media.filePath(nazwa)) + "\"%\"~a*b~\"\n";
    const auto lista = Lista(ini);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].Sekcja, etap);
    EXPECT_EQ(lista[0].NowaWartosc, "Rys\\" + ToCp1250(nazwa));
    EXPECT_EQ(lista[1].Klucz, przedmiot);
    EXPECT_EQ(lista[1].NowaWartosc, "Rys\\" + ToCp1250(nazwa) + "%~a*b~");
    EXPECT_FALSE(lista[1].Kopiuj);
    EXPECT_EQ(lista[1].Odwolanie, QStringLiteral("ikona przedmiotu \"Złoty*klucz\""));
}

TEST_F(ListaKopiiTest, RelativeAndMissingSources)
{
    // A relative path is taken from the current folder; a missing file is listed with size -1 and
    // its full path, so its copy fails with a message that names it.
    const QString bylo = QDir::currentPath();
    QDir::setCurrent(media.path());
    Plik("obrazy/las.jpg", "abc");
    const auto lista = Lista("[Start]\nRys=obrazy\\las.jpg\nSnd=nie-ma.wav\n");
    QDir::setCurrent(bylo);
    EXPECT_EQ(lista[0].Zrodlo, media.filePath(QStringLiteral("obrazy/las.jpg")));
    EXPECT_EQ(lista[0].Rozmiar, 3);
    EXPECT_EQ(lista[1].Zrodlo, media.filePath(QStringLiteral("nie-ma.wav")));
    EXPECT_EQ(lista[1].Rozmiar, -1);
    EXPECT_EQ(lista[1].Odwolanie, QStringLiteral("dźwięk etapu \"Start\""));
}

TEST_F(ListaKopiiTest, TheMetafileHelperGoesBesideThePlayer)
{
    programy.Pomocnik = Plik("bin/fabulant-metafile");
    const auto lista = Lista("[Start]\nTyp=S\n");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Cel, cel + QStringLiteral("reader"));
    EXPECT_EQ(lista[0].Zrodlo, programy.Gracz);
    EXPECT_EQ(lista[1].Cel, cel + QStringLiteral("fabulant-metafile"));
    EXPECT_TRUE(lista[1].Sekcja.empty());
}

TEST(NazwaPlikuGry, ProjectNameOrGameMud)
{
    EXPECT_EQ(NazwaPlikuGry(QString()), QStringLiteral("Game.mud"));
    EXPECT_EQ(NazwaPlikuGry(QStringLiteral("/home/autor/gry/Skarb.mud")), QStringLiteral("Skarb.mud"));
}

TEST(TekstWpisu, TheTextFormAndItsLimits)
{
    TFileC wpis;
    wpis.Zrodlo = QStringLiteral("/m/a.jpg");
    wpis.Cel = QStringLiteral("/d/Rys/a.jpg");
    wpis.Rozmiar = 1234;
    wpis.Sekcja = "Start";
    wpis.Klucz = "Rys";
    wpis.NowaWartosc = "Rys\\a.jpg";
    const std::string tekst = WpisNaTekst(wpis);
    EXPECT_EQ(tekst, "/m/a.jpg*/d/Rys/a.jpg*1234*Start*Rys*Rys\\a.jpg");
    const TFileC z = TekstNaWpis(tekst);
    EXPECT_EQ(WpisNaTekst(z), tekst);

    // Text after a sixth "*" is dropped, so a value holding one is cut: why the list keeps records.
    EXPECT_EQ(TekstNaWpis("a*b*5*S*K*x*y*z").NowaWartosc, "x");
    const TFileC krotki = TekstNaWpis("a*b*zle");
    EXPECT_EQ(krotki.Cel, QStringLiteral("b"));
    EXPECT_EQ(krotki.Rozmiar, -1);
    EXPECT_EQ(krotki.Sekcja, "");
    EXPECT_EQ(TekstNaWpis("a*b*-1*S*K*").Rozmiar, -1);
}
