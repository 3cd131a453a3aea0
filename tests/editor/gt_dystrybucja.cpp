// The copy list of a distribution: which files, in which order, under which names, and the values
// their keys get in the game file.
#include "editor/Dystrybucja.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "platform/OdczytMedium.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "support/NaglowekMedium.h"

namespace {

class ListaKopiiTest : public ::testing::Test {
protected:
    QTemporaryDir media;
    QTemporaryDir dystrybucja;
    QString cel;  // the distribution folder, ending with "/"
    QString folderProjektu;  // the project file's folder; empty: untitled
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
        auto wynik = ListaKopii(projekt, kopia, cel, folderProjektu, programy);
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
    Plik("ikony/klucz.ico");
    const std::string ini = "[Start]\nTyp=S\nRys=" + Sciezka("obrazy/zamek.jpg") + "\nSnd=" +
                            Sciezka("dzwieki/brama.wav") +
                            "\n[Projekt]\nMIDI=" + Sciezka("muzyka/temat.mid") + "\nSkin=" + Sciezka("skory/zamek.ski") +
                            "\n[@Items]\nKlucz=\"" + Sciezka("ikony/klucz.ico") + "\"%\"~Stary~|~klucz do bramy~\"\n"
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
        "@Items/Klucz -> Rys/klucz.ico = Rys\\klucz.ico%\"~Stary~|~klucz do bramy~\"",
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
    EXPECT_EQ(klucz.Ikona, "Rys\\klucz.ico");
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
    // A relative path is taken from the project's folder, whatever the current folder holds under
    // that name; a missing file is listed with size -1 and its full path, so its copy fails with a
    // message that names it. An untitled project has no folder: the current one stands in.
    Plik("projekt/obrazy/las.jpg", "abc");
    Plik("projekt/skora.ski", "skora");
    Plik("biezacy/obrazy/las.jpg", "inny las");
    Plik("biezacy/skora.ski", "inna");
    const QString bylo = QDir::currentPath();
    QDir::setCurrent(media.filePath(QStringLiteral("biezacy")));
    const std::string ini = "[Start]\nRys=obrazy\\las.jpg\nSnd=nie-ma.wav\n[Projekt]\nSkin=skora.ski\n";
    folderProjektu = media.filePath(QStringLiteral("projekt"));
    const auto lista = Lista(ini);
    folderProjektu.clear();
    const auto bezNazwy = Lista(ini);
    QDir::setCurrent(bylo);
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[0].Zrodlo, media.filePath(QStringLiteral("projekt/obrazy/las.jpg")));
    EXPECT_EQ(lista[0].Rozmiar, 3);
    EXPECT_EQ(lista[1].Zrodlo, media.filePath(QStringLiteral("projekt/nie-ma.wav")));
    EXPECT_EQ(lista[1].Rozmiar, -1);
    EXPECT_FALSE(lista[1].NieJestPlikiem);
    EXPECT_EQ(lista[1].Odwolanie, QStringLiteral("dźwięk etapu \"Start\""));
    EXPECT_EQ(lista[2].Zrodlo, media.filePath(QStringLiteral("projekt/skora.ski")));
    ASSERT_EQ(bezNazwy.size(), 4u);
    EXPECT_EQ(bezNazwy[0].Zrodlo, media.filePath(QStringLiteral("biezacy/obrazy/las.jpg")));
    EXPECT_EQ(bezNazwy[2].Zrodlo, media.filePath(QStringLiteral("biezacy/skora.ski")));
}

TEST_F(ListaKopiiTest, ANumberedNamePassesOverOtherFilesInTheFolder)
{
    // Rys of the distribution holds files of an earlier build and of someone else.
    Plik("a/zamek.jpg", "pierwszy");
    Plik("b/zamek.jpg", "drugi");
    Plik("c/zamek.jpg", "trzeci");
    cel = media.path() + QStringLiteral("/gra/");
    Plik("gra/Rys/zamek.jpg", "stary");               // the author's, under the file's own name: passed over
    Plik("gra/Rys/zamek_2.jpg", "cudzy");             // other content: passed over
    Plik("gra/Rys/zamek_3.jpg", "drugi");             // b's copy of an earlier build: kept as the copy
    QDir().mkpath(media.filePath(QStringLiteral("gra/Rys/zamek_4.jpg")));  // a folder: passed over
    ASSERT_TRUE(QFile::link(media.filePath(QStringLiteral("c/zamek.jpg")), cel + QStringLiteral("Rys/zamek_5.jpg")));
    const auto lista = Lista("[S1]\nRys=" + Sciezka("a/zamek.jpg") + "\n[S2]\nRys=" + Sciezka("b/zamek.jpg") +
                             "\n[S3]\nRys=" + Sciezka("c/zamek.jpg") + "\n");
    std::vector<std::string> opisy;
    for (const TFileC& w : lista)
        opisy.push_back(Opis(w, cel));
    const std::vector<std::string> oczekiwane = {
        "S1/Rys -> Rys/zamek_6.jpg = Rys\\zamek_6.jpg",
        "S2/Rys -> Rys/zamek_3.jpg = Rys\\zamek_3.jpg (no copy)",
        // A link is no file of the source's content, even one leading to the source.
        "S3/Rys -> Rys/zamek_7.jpg = Rys\\zamek_7.jpg",
        "/ -> reader = ",
    };
    EXPECT_EQ(opisy, oczekiwane);
}

TEST_F(ListaKopiiTest, NamesFitTheFileSystem)
{
    // Two different files whose names are as long as a name may be: the numbered one is cut
    // before its extension, in whole letters (a Polish letter is two bytes on disk).
    struct Przypadek {
        QString nazwa;
        QString numerowana;
    };
    const QString dlugi = QString(251, QLatin1Char('z'));
    const QString polski = QString(125, QChar(0x17c));  // "ż" x 125 = 250 bytes
    const Przypadek przypadki[] = {
        {dlugi + QStringLiteral(".jpg"), QString(249, QLatin1Char('z')) + QStringLiteral("_2.jpg")},
        {polski + QStringLiteral(".gif"), QString(124, QChar(0x17c)) + QStringLiteral("_2.gif")},
        {QStringLiteral("zamek.jpg"), QStringLiteral("zamek_2.jpg")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa.toStdString());
        Plik(QStringLiteral("a/") + p.nazwa);
        Plik(QStringLiteral("b/") + p.nazwa);
        const auto lista = Lista("[S1]\nRys=" + ToCp1250(media.filePath(QStringLiteral("a/") + p.nazwa)) +
                                 "\n[S2]\nRys=" + ToCp1250(media.filePath(QStringLiteral("b/") + p.nazwa)) + "\n");
        ASSERT_EQ(lista.size(), 3u);
        EXPECT_EQ(lista[0].Cel, cel + QStringLiteral("Rys/") + p.nazwa);
        EXPECT_EQ(lista[1].Cel, cel + QStringLiteral("Rys/") + p.numerowana);
        EXPECT_LE(QFile::encodeName(p.numerowana).size(), NajdluzszaNazwa);
        EXPECT_EQ(lista[1].NowaWartosc, "Rys\\" + ToCp1250(p.numerowana));
    }
}

TEST_F(ListaKopiiTest, OnlyRegularFilesOfTheKindAndContentItsKeyNames)
{
    // Each key takes the extensions of its kind, in any letter case, only a regular file, and
    // only one that starts as its extension says; a link is judged by the file it leads to.
    Plik(".ssh/id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----");
    QDir().mkpath(media.filePath(QStringLiteral("folder.jpg")));
    for (const char* nazwa : {"a.JPG", "a.jpeg", "a.bmp", "a.gif", "a.ico", "a.wmf", "a.Emf", "b.wav", "c.mid",
                              "c.MIDI", "d.ski", "e.ico", "a.png", "b.mp3", "c.wav", "d.zip", "e.bmp", "e.gif", "jpg",
                              ".jpg"})
        Plik(QLatin1String(nazwa), Naglowek(QLatin1String(nazwa)));
    Plik("placeable.wmf", QByteArray("\xd7\xcd\xc6\x9a\0\0", 6));
    Plik("kursor.ico", QByteArray("\0\0\2\0\1\0", 6));
    Plik("rmid.mid", QByteArray("RIFF\x10\0\0\0RMIDdata", 16));
    Plik("klucz.jpg", "-----BEGIN OPENSSH PRIVATE KEY-----");
    Plik("bmp-w-jpg.jpg", Naglowek("a.bmp"));
    Plik("jpg-w-bmp.bmp", Naglowek("a.jpg"));
    Plik("avi.wav", QByteArray("RIFF\x24\0\0\0AVI LIST", 16));
    Plik("krotki.emf", QByteArray("\1\0\0\0", 4));
    Plik("html.ski", "<html>");
    Plik("pusty.gif", "");
    ASSERT_TRUE(QFile::link(media.filePath(QStringLiteral(".ssh/id_rsa")), media.filePath(QStringLiteral("x.jpg"))));
    ASSERT_TRUE(QFile::link(media.filePath(QStringLiteral("a.JPG")), media.filePath(QStringLiteral("y.jpg"))));
    ASSERT_TRUE(QFile::link(media.filePath(QStringLiteral("a.png")), media.filePath(QStringLiteral("z.jpg"))));
    // Sparse files larger than what the readers of their kinds read.
    for (const auto& [nazwa, rozmiar] : {std::pair{"duza.ico", NajwiekszaIkona + 1}, std::pair{"duzy.jpg", NajwiekszyObraz + 1},
                                          std::pair{"duza.ski", NajwiekszaSkora + 1}, std::pair{"mala.ico", NajwiekszaIkona}}) {
        Plik(QLatin1String(nazwa), Naglowek(QLatin1String(nazwa)));
        ASSERT_TRUE(QFile::resize(media.filePath(QLatin1String(nazwa)), rozmiar));
    }
    struct Przypadek {
        std::string klucze;  // the project's keys naming the file
        QString plik;        // the file, under the media folder
        QString blad;        // the message; empty: the entry may be copied
    };
    const QString dalej = QStringLiteral(" Popraw projekt i zbuduj dystrybucję ponownie.");
    const auto obraz = [&](const QString& plik) {
        return QStringLiteral("Plik \"%1\" (obraz etapu \"Start\") nie jest obrazem (.jpg, .jpeg, .bmp, .gif, .ico, "
                              ".wmf, .emf).").arg(media.filePath(plik)) + dalej;
    };
    const auto ikona = [&](const QString& plik) {
        return QStringLiteral("Plik \"%1\" (ikona przedmiotu \"Klucz\") nie jest ikoną (.jpg, .jpeg, .bmp, .gif, .ico, "
                              ".wmf, .emf).").arg(media.filePath(plik)) + dalej;
    };
    const auto zaDuzy = [&](const QString& plik, const char* odwolanie, int mib) {
        return QStringLiteral("Plik \"%1\" (%2) jest za duży (najwyżej %3 MiB).")
                   .arg(media.filePath(plik), QString::fromUtf8(odwolanie))
                   .arg(mib) + dalej;
    };
    const std::string przedmiot = "[@Items]\nKlucz=\"%1\"%\"~opis~\"\n";
    const Przypadek przypadki[] = {
        {"[Start]\nRys=%1\n", QStringLiteral("a.JPG"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.jpeg"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.bmp"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.gif"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.ico"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("kursor.ico"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.wmf"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("placeable.wmf"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral("a.Emf"), {}},
        {"[Start]\nSnd=%1\n", QStringLiteral("b.wav"), {}},
        {"[Projekt]\nMIDI=%1\n", QStringLiteral("c.mid"), {}},
        {"[Projekt]\nMIDI=%1\n", QStringLiteral("c.MIDI"), {}},
        {"[Projekt]\nMIDI=%1\n", QStringLiteral("rmid.mid"), {}},
        {"[Projekt]\nSkin=%1\n", QStringLiteral("d.ski"), {}},
        // An item icon is any picture the icon loader reads.
        {przedmiot, QStringLiteral("e.ico"), {}},
        {przedmiot, QStringLiteral("e.bmp"), {}},
        {przedmiot, QStringLiteral("e.gif"), {}},
        {przedmiot, QStringLiteral("mala.ico"), {}},
        // A link to a picture, under a picture's name.
        {"[Start]\nRys=%1\n", QStringLiteral("y.jpg"), {}},
        {"[Start]\nRys=%1\n", QStringLiteral(".ssh/id_rsa"), obraz(QStringLiteral(".ssh/id_rsa"))},
        {"[Start]\nRys=%1\n", QStringLiteral("a.png"), obraz(QStringLiteral("a.png"))},
        {"[Start]\nRys=%1\n", QStringLiteral("jpg"), obraz(QStringLiteral("jpg"))},
        {"[Start]\nRys=%1\n", QStringLiteral(".jpg"), obraz(QStringLiteral(".jpg"))},
        // Named as a picture, yet something else inside, or behind a link.
        {"[Start]\nRys=%1\n", QStringLiteral("klucz.jpg"), obraz(QStringLiteral("klucz.jpg"))},
        {"[Start]\nRys=%1\n", QStringLiteral("x.jpg"), obraz(QStringLiteral("x.jpg"))},
        {"[Start]\nRys=%1\n", QStringLiteral("z.jpg"), obraz(QStringLiteral("z.jpg"))},
        {"[Start]\nRys=%1\n", QStringLiteral("bmp-w-jpg.jpg"), obraz(QStringLiteral("bmp-w-jpg.jpg"))},
        {"[Start]\nRys=%1\n", QStringLiteral("jpg-w-bmp.bmp"), obraz(QStringLiteral("jpg-w-bmp.bmp"))},
        {"[Start]\nRys=%1\n", QStringLiteral("krotki.emf"), obraz(QStringLiteral("krotki.emf"))},
        {"[Start]\nRys=%1\n", QStringLiteral("pusty.gif"), obraz(QStringLiteral("pusty.gif"))},
        {przedmiot, QStringLiteral("klucz.jpg"), ikona(QStringLiteral("klucz.jpg"))},
        {"[Start]\nSnd=%1\n", QStringLiteral("avi.wav"),
         QStringLiteral("Plik \"%1\" (dźwięk etapu \"Start\") nie jest dźwiękiem Wave (.wav).")
                 .arg(media.filePath(QStringLiteral("avi.wav"))) + dalej},
        {"[Projekt]\nSkin=%1\n", QStringLiteral("html.ski"),
         QStringLiteral("Plik \"%1\" (skóra projektu) nie jest skórą (.ski).").arg(media.filePath(QStringLiteral("html.ski"))) +
             dalej},
        {"[Start]\nSnd=%1\n", QStringLiteral("b.mp3"),
         QStringLiteral("Plik \"%1\" (dźwięk etapu \"Start\") nie jest dźwiękiem Wave (.wav).")
                 .arg(media.filePath(QStringLiteral("b.mp3"))) + dalej},
        {"[Projekt]\nMIDI=%1\n", QStringLiteral("c.wav"),
         QStringLiteral("Plik \"%1\" (muzyka projektu) nie jest muzyką MIDI (.mid, .midi).")
                 .arg(media.filePath(QStringLiteral("c.wav"))) + dalej},
        {"[Projekt]\nSkin=%1\n", QStringLiteral("d.zip"),
         QStringLiteral("Plik \"%1\" (skóra projektu) nie jest skórą (.ski).").arg(media.filePath(QStringLiteral("d.zip"))) +
             dalej},
        {przedmiot, QStringLiteral("a.png"), ikona(QStringLiteral("a.png"))},
        // Larger than its kind's readers read.
        {przedmiot, QStringLiteral("duza.ico"), zaDuzy(QStringLiteral("duza.ico"), "ikona przedmiotu \"Klucz\"", 4)},
        {"[Start]\nRys=%1\n", QStringLiteral("duzy.jpg"), zaDuzy(QStringLiteral("duzy.jpg"), "obraz etapu \"Start\"", 128)},
        {"[Projekt]\nSkin=%1\n", QStringLiteral("duza.ski"), zaDuzy(QStringLiteral("duza.ski"), "skóra projektu", 32)},
        {"[Start]\nRys=%1\n", QStringLiteral("folder.jpg"),
         QStringLiteral("\"%1\" (obraz etapu \"Start\") nie jest zwykłym plikiem.").arg(media.filePath(QStringLiteral("folder.jpg"))) +
             dalej},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.plik.toStdString());
        QString ini = QString::fromStdString(p.klucze).arg(media.filePath(p.plik));
        const auto lista = Lista(ToCp1250(ini));
        ASSERT_EQ(lista.size(), 2u);
        EXPECT_EQ(BladWpisu(lista[0]), p.blad);
        EXPECT_EQ(BladWpisu(lista[1]), QString());  // the player: no extension asked
    }
    // Devices and named pipes are refused by what they are, whatever their names say.
    const std::string urzadzenia = "[Start]\nRys=/dev/zero\n[Brama]\nSnd=/dev/null\n";
    const auto lista = Lista(urzadzenia);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_TRUE(lista[0].NieJestPlikiem);
    EXPECT_TRUE(lista[1].NieJestPlikiem);
    EXPECT_EQ(lista[0].Rozmiar, -1);
    programy.Gracz = media.filePath(QStringLiteral("folder.jpg"));
    const auto bezGracza = Lista("[Start]\nTyp=S\n");
    EXPECT_EQ(BladWpisu(bezGracza[0]), QStringLiteral("\"%1\" (odtwarzacz gry) nie jest zwykłym plikiem.").arg(programy.Gracz) + dalej);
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

TEST(NazwaFolderuZTytulu, NoSeparatorsNorParentFolders)
{
    const std::pair<QString, QString> przypadki[] = {
        {QStringLiteral("Złoty skarb"), QStringLiteral("Złoty skarb")},
        {QStringLiteral("../../../../tmp/x"), QStringLiteral("tmpx")},
        {QStringLiteral("..\\..\\Windows"), QStringLiteral("Windows")},
        {QStringLiteral("/etc"), QStringLiteral("etc")},
        {QStringLiteral(".../x"), QStringLiteral(".x")},
        {QStringLiteral("Gra 1.0"), QStringLiteral("Gra 1.0")},
        // Nothing left of the title: a folder of its own, never the home folder itself.
        {QStringLiteral(".."), QStringLiteral("Fabul Project")},
        {QStringLiteral("."), QStringLiteral("Fabul Project")},
        {QStringLiteral("/"), QStringLiteral("Fabul Project")},
        {QStringLiteral("./"), QStringLiteral("Fabul Project")},
        {QString(), QStringLiteral("Fabul Project")},
    };
    for (const auto& [tytul, nazwa] : przypadki)
        EXPECT_EQ(NazwaFolderuZTytulu(tytul), nazwa) << tytul.toStdString();
}
