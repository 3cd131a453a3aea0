// Document-only catalogue work: free "Przedmiot n" names, the checks of a new item name and the
// move of an entry under a new name.

#include <gtest/gtest.h>

#include "editor/Przedmioty.h"
#include "platform/Projekt.h"

namespace {

DokumentProjektu Katalog(const std::string& linie)
{
    DokumentProjektu doc;
    doc.SetText("[Start]\nTyp=S\n[@Items]\n" + linie);
    return doc;
}

std::string Nazwy(const DokumentProjektu& doc)
{
    TStrings nazwy;
    CzytajPrzedmioty(doc, nazwy);
    std::string s;
    for (const auto& n : nazwy)
        s += "<" + n + ">";
    return s;
}

}  // namespace

TEST(Przedmioty, FreeNameTakesTheFirstGapAndSkipsNamesInAnyLetterCase)
{
    EXPECT_EQ(WolnaNazwaPrzedmiotu(DokumentProjektu()), "Przedmiot 1");
    EXPECT_EQ(WolnaNazwaPrzedmiotu(Katalog("Przedmiot 1=\n Przedmiot 3 =x\n")), "Przedmiot 2");
    EXPECT_EQ(WolnaNazwaPrzedmiotu(Katalog("PRZEDMIOT 1=\nprzedmiot 2=\nPrzedmiot 4=\n")), "Przedmiot 3");
    // A stage named like an item is no item.
    DokumentProjektu etap;
    etap.SetText("[Przedmiot 1]\nPrzedmiot 1=x\n");
    EXPECT_EQ(WolnaNazwaPrzedmiotu(etap), "Przedmiot 1");
}

TEST(Przedmioty, NewNameChecks)
{
    const DokumentProjektu doc = Katalog("Klucz=\nLampa=\n");
    struct Przypadek {
        const char* nowa;
        const char* blad;
    };
    const Przypadek przypadki[] = {
        {"Miecz", nullptr},
        {"KLUCZ", nullptr},  // the item itself in another letter case
        {"Lampa", KomunikatPrzedmiotIstnieje},
        {"lAMPA", KomunikatPrzedmiotIstnieje},
        {"Lampa=naftowa", KomunikatZnakWNazwiePrzedmiotu},
        {";Lampa", KomunikatZnakWNazwiePrzedmiotu},
        {"Lampa;", nullptr},  // ";" only matters at the start
    };
    // The message's text: the same literal may lie at another address in each program file.
    for (const Przypadek& p : przypadki)
        EXPECT_STREQ(BladNazwyPrzedmiotu(doc, "Klucz", p.nowa), p.blad) << p.nowa;
}

TEST(Przedmioty, MoveGoesToTheEndAndKeepsTheEntry)
{
    DokumentProjektu doc = Katalog("Klucz=\"k.ico\"%\"~a~\"\nLampa=\"\"%\"\"\n");
    PrzeniesPrzedmiot(doc, "Klucz", "Stary klucz");
    EXPECT_EQ(Nazwy(doc), "<Lampa><Stary klucz>");
    EXPECT_EQ(doc.ReadString(SekcjaPrzedmioty, "Stary klucz", ""), "\"k.ico\"%\"~a~\"");
    // Another letter case of the same item: the one entry, renamed.
    PrzeniesPrzedmiot(doc, "Stary klucz", "STARY KLUCZ");
    EXPECT_EQ(Nazwy(doc), "<Lampa><STARY KLUCZ>");
    EXPECT_EQ(doc.ReadString(SekcjaPrzedmioty, "STARY KLUCZ", ""), "\"k.ico\"%\"~a~\"");
    // An item that is gone comes back with an empty entry.
    PrzeniesPrzedmiot(doc, "Nie ma", "Jest");
    EXPECT_EQ(Nazwy(doc), "<Lampa><STARY KLUCZ><Jest>");
    EXPECT_EQ(doc.ReadString(SekcjaPrzedmioty, "Jest", ""), "\"\"%\"\"");
    EXPECT_EQ(PustyWpisPrzedmiotu(), "\"\"%\"\"");
}
