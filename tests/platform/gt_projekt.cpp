// What both programs know of a game's document: reserved sections, the maximum score, the item
// names and the item catalogue entry.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Projekt.h"
#include "support/Dokumenty.h"

TEST(Projekt, ReservedNamesAreComparedWithCase)
{
    EXPECT_TRUE(JestSekcjaZastrzezona("Projekt"));
    EXPECT_TRUE(JestSekcjaZastrzezona("@Items"));
    EXPECT_FALSE(JestSekcjaZastrzezona("projekt"));
    EXPECT_FALSE(JestSekcjaZastrzezona("PROJEKT"));
    EXPECT_FALSE(JestSekcjaZastrzezona("@items"));
    EXPECT_FALSE(JestSekcjaZastrzezona("Projekt "));
    EXPECT_FALSE(JestSekcjaZastrzezona(""));
}

struct PrzypadekMax {
    const char* opis;
    std::string tekst;
    int32_t max;
};

class MaxPunkty : public ::testing::TestWithParam<PrzypadekMax> {};

TEST_P(MaxPunkty, SumsTheBestPointsOfEveryStage)
{
    EXPECT_EQ(LiczMaxPunkty(ZTekstu(GetParam().tekst)), GetParam().max) << GetParam().opis;
}

INSTANTIATE_TEST_SUITE_P(
    Projekt, MaxPunkty,
    ::testing::Values(
        PrzypadekMax{"no sections", "", 0},
        PrzypadekMax{"negative, zero and missing points count 0",
                     "[A]\r\np1=-5\r\np2=-2\r\np3=0\r\n", 0},
        PrzypadekMax{"three stages with best points 3, 10 and 7",
                     "[A]\r\np1=3\r\np2=1\r\n[B]\r\np1=-4\r\np4=10\r\np3=2\r\n[C]\r\np2=7\r\np3=7\r\n", 20},
        PrzypadekMax{"the reserved sections are left out",
                     "[Projekt]\r\np1=100\r\nMax=5\r\n[@Items]\r\np1=50\r\n[S]\r\np1=1\r\n", 1},
        PrzypadekMax{"a section named projekt is a stage",
                     "[projekt]\r\np1=5\r\n[@items]\r\np2=6\r\n", 11},
        PrzypadekMax{"each listed name reads the last section of that name",
                     "[Las]\r\np1=3\r\n[LAS]\r\np1=10\r\n", 20},
        PrzypadekMax{"a stage named projekt reads the later Projekt section",
                     "[projekt]\r\np1=5\r\n[Projekt]\r\nMax=0\r\n", 0},
        PrzypadekMax{"points in any integer form, others count 0",
                     "[A]\r\np1=$10\r\n[B]\r\np1=0x20\r\n[C]\r\np1=9x\r\n[D]\r\nP2= 4\r\n", 52},
        PrzypadekMax{"the sum wraps around like 32-bit arithmetic",
                     "[A]\r\np1=2147483647\r\n[B]\r\np1=2147483647\r\n[C]\r\np1=3\r\n", 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The kept maximum score against the full count, after every step of random edits drawn from a
// few names that match one another in letter case (so groups of duplicate sections form and
// break up), the reserved names among them, points in every form and whole-document changes.
TEST(Projekt, KeptMaximumScoreFollowsEveryChange)
{
    // Names that match in letter case, the reserved ones, and enough others that the kept groups
    // outgrow their first table and leave gaps in it as they go.
    std::vector<std::string> nazwy{"Las", "LAS", "las", "Start", "Projekt", "projekt", "@Items",
                                   "Łąka", "ŁĄKA", "Wieża"};
    for (int i = 0; i < 30; ++i) {
        nazwy.push_back("Etap " + std::to_string(i));
        nazwy.push_back("ETAP " + std::to_string(i));
    }
    const std::vector<std::string> klucze{"p1", "P2", "p3", "p4", "Typ", "O_0", "s1a"};
    const std::vector<std::string> wartosci{"5", "-3", "0", "$10", "2147483647", "x", "", "12 "};
    for (uint32_t ziarno = 1; ziarno <= 40; ++ziarno) {
        std::mt19937 los(ziarno);
        const auto jeden = [&](const auto& v) -> const auto& { return v[los() % v.size()]; };
        DokumentProjektu doc;
        TMaxPunkty max(doc);
        for (int krok = 0; krok < 300; ++krok) {
            const std::string& sekcja = jeden(nazwy);
            std::string opis;
            switch (los() % 12) {
            case 0:
                opis = "EraseSection " + sekcja;
                doc.EraseSection(sekcja);
                break;
            case 1:
                opis = "DeleteKey " + sekcja;
                doc.DeleteKey(sekcja, jeden(klucze));
                break;
            case 2: {
                // A raw text with repeated sections and keys, as a hand-made file has them.
                const std::string tekst = "[" + sekcja + "]\r\np1=4\r\nP1=7\r\n[" + jeden(nazwy) + "]\r\np2=" +
                                          jeden(wartosci) + "\r\n[" + sekcja + "]\r\np3=1\r\n";
                opis = "SetText " + tekst;
                doc.SetText(tekst);
                break;
            }
            case 3:
                if (los() % 4 == 0) {
                    opis = "Clear";
                    doc.Clear();
                } else {
                    opis = "assignment";
                    DokumentProjektu inny = doc;
                    inny.WriteString(sekcja, "p4", jeden(wartosci));
                    doc = inny;
                }
                break;
            case 4: {
                opis = "SetStrings";
                TStrings linie{"[" + sekcja + "]", "p2=9", "[" + jeden(nazwy) + "]", "p1=" + jeden(wartosci)};
                for (int i = int(los() % 40); i > 0; --i)
                    for (const std::string& l : {"[" + jeden(nazwy) + "]", jeden(klucze) + "=" + jeden(wartosci)})
                        linie.push_back(l);
                doc.SetStrings(linie);
                break;
            }
            case 5:
                opis = "WriteInteger p1 " + sekcja;
                doc.WriteInteger(sekcja, "p1", int32_t(los() % 200) - 50);
                break;
            default:
                opis = "WriteString " + sekcja;
                doc.WriteString(sekcja, jeden(klucze), jeden(wartosci));
                break;
            }
            // A replaced document is counted at once, as an open does,
            // or at the next reading; reading between steps must not change what is kept.
            if (opis.rfind("WriteString", 0) != 0 && opis.rfind("WriteInteger", 0) != 0 && los() % 2 == 0) {
                max.Policz();
                opis += " (counted at once)";
            }
            if (los() % 3 == 0)
                continue;
            ASSERT_EQ(max.Wartosc(), LiczMaxPunkty(doc)) << "seed " << ziarno << ", step " << krok << ": " << opis;
        }
    }
}

TEST(Projekt, KeptMaximumScoreThroughLongRunsOfEdits)
{
    // Many groups that come and go between two replacements of the document, so the kept groups
    // outgrow their table, leave gaps in it and take each other's places, and the names of groups
    // gone pile up and are dropped. The document is first counted at once or on reading.
    std::vector<std::string> nazwy{"Projekt", "@Items"};
    for (int i = 0; i < 150; ++i) {
        nazwy.push_back("Etap " + std::to_string(i));
        nazwy.push_back("ETAP " + std::to_string(i));
        nazwy.push_back("Długa nazwa etapu, żeby było ich dużo " + std::to_string(i));
    }
    for (uint32_t ziarno = 1; ziarno <= 6; ++ziarno) {
        std::mt19937 los(ziarno);
        const auto jeden = [&](const auto& v) -> const auto& { return v[los() % v.size()]; };
        TStrings linie;
        for (int i = 0; i < 200; ++i) {
            linie.push_back("[" + jeden(nazwy) + "]");
            linie.push_back("p" + std::to_string(1 + los() % 4) + "=" + std::to_string(int(los() % 100) - 20));
        }
        DokumentProjektu doc;
        doc.SetStrings(linie);
        TMaxPunkty max(doc);
        if (ziarno % 2 == 0)
            max.Policz();
        for (int krok = 0; krok < 3000; ++krok) {
            const std::string& sekcja = jeden(nazwy);
            if (los() % 2 == 0)
                doc.EraseSection(sekcja);
            else
                doc.WriteInteger(sekcja, "p" + std::to_string(1 + los() % 4), int32_t(los() % 100) - 20);
            ASSERT_EQ(max.Wartosc(), LiczMaxPunkty(doc)) << "seed " << ziarno << ", step " << krok;
        }
    }
}

TEST(Projekt, KeptMaximumScoreOfADocumentFilledBeforeIt)
{
    DokumentProjektu doc = ZTekstu("[A]\r\np1=3\r\n[a]\r\np2=8\r\n[B]\r\np1=1\r\n");
    TMaxPunkty max(doc);
    EXPECT_EQ(max.Wartosc(), 17);
    doc.EraseSection("A");  // the section [a], the last of the name: [A] is read again
    EXPECT_EQ(max.Wartosc(), 4);
    doc.WriteString("b", "P3", "6");
    EXPECT_EQ(max.Wartosc(), 9);
}

TEST(Projekt, ProjektWrittenInLowerCaseIsFoundUnderItsProperName)
{
    const DokumentProjektu doc = ZTekstu("[projekt]\r\nNazwa=Gra\r\np1=4\r\n");
    EXPECT_EQ(doc.ReadString(SekcjaProjekt, "Nazwa", ""), "Gra");
    EXPECT_EQ(LiczMaxPunkty(doc), 4);
}

TEST(Projekt, ItemNamesComeInDocumentOrder)
{
    DokumentProjektu doc = ZTekstu("[@Items]\r\nPrzedmiot 2=\"\"%\"\"\r\nPrzedmiot 1=\"\"%\"\"\r\n");
    TStrings l{"stale"};
    CzytajPrzedmioty(doc, l);
    EXPECT_EQ(Pokaz(l), Pokaz({"Przedmiot 2", "Przedmiot 1"}));
    doc.EraseSection(SekcjaPrzedmioty);
    CzytajPrzedmioty(doc, l);
    EXPECT_TRUE(l.empty());
}

TEST(Projekt, CatalogueEntriesAreReadInBothForms)
{
    struct Przypadek {
        std::string wartosc;
        std::string ikona, opis;
        TStrings linie;
    };
    const Przypadek przypadki[] = {
        // As the item catalogue writes them.
        {R"(""%"")", "", "", {}},
        {R"("C:\Gra\klucz.ico"%"~Stary~|~stary klucz~")", R"(C:\Gra\klucz.ico)", "~Stary~|~stary klucz~",
         {"Stary", "stary klucz"}},
        {R"(""%"~~")", "", "~~", {""}},
        // As the distribution builder writes them: quotes only where needed.
        {R"(C:\Dystr\klucz.ico%"~stary klucz~")", R"(C:\Dystr\klucz.ico)", "~stary klucz~", {"stary klucz"}},
        {R"("C:\Moje ikony\k.ico"%~Stary~|~klucz~)", R"(C:\Moje ikony\k.ico)", "~Stary~|~klucz~",
         {"Stary", "klucz"}},
        // Missing fields count as empty.
        {"", "", "", {}},
        {R"("a.ico")", "a.ico", "", {}},
    };
    for (const auto& p : przypadki) {
        const WpisPrzedmiotu w = CzytajWpisPrzedmiotu(p.wartosc);
        EXPECT_EQ(w.Ikona, p.ikona) << p.wartosc;
        EXPECT_EQ(w.Opis, p.opis) << p.wartosc;
        EXPECT_EQ(Pokaz(LinieOpisu(w.Opis)), Pokaz(p.linie)) << p.wartosc;
    }
}

TEST(Projekt, CatalogueEntriesAreWrittenBetweenQuotes)
{
    EXPECT_EQ(ZapiszWpisPrzedmiotu({}), R"(""%"")");
    EXPECT_EQ(OpisZLinii({}), "");
    EXPECT_EQ(OpisZLinii({"Stary", "stary klucz"}), "~Stary~|~stary klucz~");
    EXPECT_EQ(ZapiszWpisPrzedmiotu({R"(C:\Gra\klucz.ico)", OpisZLinii({"Stary", "stary klucz"})}),
              R"("C:\Gra\klucz.ico"%"~Stary~|~stary klucz~")");
}

TEST(Projekt, EveryDescriptionLineAndIconPathReadsBackWhole)
{
    const TStrings linie{"Mówi: \"Witaj\"", "~tylda~ i | kreska", "   wcięcie", "", "100% \"\"", "~"};
    const WpisPrzedmiotu w{R"(C:\Ikony "nowe"\a%b.ico)", OpisZLinii(linie)};
    // Through the document and its text, as a saved and reopened project.
    DokumentProjektu doc;
    doc.WriteString(SekcjaPrzedmioty, "Klucz", ZapiszWpisPrzedmiotu(w));
    DokumentProjektu otwarty;
    otwarty.SetText(doc.GetText());
    const WpisPrzedmiotu r = CzytajWpisPrzedmiotu(otwarty.ReadString(SekcjaPrzedmioty, "Klucz", ""));
    EXPECT_EQ(r.Ikona, w.Ikona);
    EXPECT_EQ(r.Opis, w.Opis);
    EXPECT_EQ(Pokaz(LinieOpisu(r.Opis)), Pokaz(linie));
}

// The description's line count, shared by the editor's load and the player: OC as stored, capped
// at 100,000, whatever line keys the section holds.
TEST(Projekt, DescriptionHasOcLinesUpToTheCap)
{
    const struct {
        const char* tekst;
        int32_t linie;
    } przypadki[] = {
        {"[A]\r\nO_0=a\r\n", 0},
        {"[A]\r\nOC=2\r\nO_0=a\r\n", 2},
        {"[A]\r\nOC=4\r\nO_0=a\r\nO_1=b\r\n", 4},
        {"[A]\r\nOC=1\r\nO_9=z\r\n", 1},
        {"[A]\r\nOC=-3\r\nO_0=a\r\n", 0},
        {"[A]\r\nOC=dwa\r\nO_0=a\r\n", 0},
        {"[A]\r\nOC=100000\r\n", 100000},
        {"[A]\r\nOC=100001\r\n", 100000},
        {"[A]\r\nOC=2147483647\r\nO_2147483646=z\r\n", 100000},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(LiczbaLiniiOpisu(ZTekstu(p.tekst), "A"), p.linie) << p.tekst;
}
