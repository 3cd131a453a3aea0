// Whether a text holds what a document holds (the unchanged test): the same sections with the same
// keys and values and the same plain lines in order, wherever each section and key line lies, read
// by the document's own rules.

#include <gtest/gtest.h>

#include <string>

#include "platform/DokumentProjektu.h"
#include "support/Dokumenty.h"

namespace {

// The reference document for most cases: three sections, each followed by a blank line.
const std::string Projekt = "[Projekt]\r\nNazwa=Gra\r\nMax=3\r\n\r\n"
                            "[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\ns1a=Dalej\r\n\r\n"
                            "[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n";

struct PrzypadekTresci {
    const char* opis;
    std::string dokument;  // read back as the document
    std::string tekst;     // compared with it
    // The result TaSamaTresc is expected to give.
    bool taSama;
};

class TaSamaTresc : public ::testing::TestWithParam<PrzypadekTresci> {};

}  // namespace

// Reads the document with ZTekstu and compares it with the text through TaSamaTresc.
TEST_P(TaSamaTresc, ComparesSectionsAndLines)
{
    const auto& p = GetParam();
    EXPECT_EQ(ZTekstu(p.dokument).TaSamaTresc(p.tekst), p.taSama) << p.opis;
}

// The cases show these rules. Key order inside a section and section placement do not matter.
// Plain lines must keep their order. For a repeated key only the last value counts, so x=1,x=2 and
// x=7,x=2 agree. Letter case of section and key names must match. Sections of a repeated name must
// keep their order. Lines before the first section are dropped.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, TaSamaTresc,
    ::testing::Values(
        PrzypadekTresci{"the text form itself", Projekt, Projekt, true},
        PrzypadekTresci{"an empty document and an empty text", "", "", true},
        PrzypadekTresci{"a section placed elsewhere", Projekt,
                        "[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\ns1a=Dalej\r\n\r\n"
                        "[Projekt]\r\nNazwa=Gra\r\nMax=3\r\n\r\n[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n",
                        true},
        PrzypadekTresci{"line ends, blanks, empty and comment lines that reading drops", Projekt,
                        "; komentarz\n[Projekt]\nNazwa = Gra\r  Max=3  \n\n[ Dalej ]\nTyp=E\nText= Koniec\n"
                        "[Start]\r\n;x\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\ns1a=Dalej",
                        true},
        PrzypadekTresci{"a NUL ends the text", Projekt, Projekt + std::string("\0[X]\r\n", 6), true},
        PrzypadekTresci{"a value differs", Projekt,
                        "[Projekt]\r\nNazwa=Gra\r\nMax=4\r\n\r\n[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n",
                        false},
        PrzypadekTresci{"two keys swapped inside a section", Projekt,
                        "[Projekt]\r\nMax=3\r\nNazwa=Gra\r\n\r\n[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n",
                        true},
        PrzypadekTresci{"keys in another order, one value differs", "[A]\r\nx=1\r\ny=2\r\nz=3\r\n",
                        "[A]\r\nz=3\r\nx=1\r\ny=5\r\n", false},
        PrzypadekTresci{"keys in another order, one repeated in place of another", "[A]\r\nx=1\r\ny=2\r\nz=3\r\n",
                        "[A]\r\nz=3\r\nx=1\r\nx=1\r\n", false},
        PrzypadekTresci{"keys in another order, a name in other letter case", "[A]\r\nx=1\r\ny=2\r\n",
                        "[A]\r\ny=2\r\nX=1\r\n", false},
        PrzypadekTresci{"a repeated key: the text holds only the last", "[A]\r\np1=1\r\nq=0\r\nP1=2\r\n",
                        "[A]\r\nP1=2\r\nq=0\r\n", true},
        PrzypadekTresci{"a repeated key: the earlier value last in the text", "[A]\r\np1=1\r\np1=2\r\n",
                        "[A]\r\np1=2\r\np1=1\r\n", false},
        PrzypadekTresci{"a repeated key in both, in another order, the same last", "[A]\r\nx=1\r\nx=2\r\ny=3\r\n",
                        "[A]\r\ny=3\r\nx=7\r\nx=2\r\n", true},
        PrzypadekTresci{"plain lines in order, key lines moved around them", "[A]\r\nalfa\r\nx=1\r\nbeta\r\ny=2\r\n",
                        "[A]\r\ny=2\r\nalfa\r\nbeta\r\nx=1\r\n", true},
        PrzypadekTresci{"plain lines in another order", "[A]\r\nalfa\r\nx=1\r\nbeta\r\n",
                        "[A]\r\nbeta\r\nx=1\r\nalfa\r\n", false},
        PrzypadekTresci{"a plain line more, keys in another order", "[A]\r\nx=1\r\ny=2\r\n",
                        "[A]\r\ny=2\r\nx=1\r\nalfa\r\n", false},
        PrzypadekTresci{"a line more in the last section", Projekt, Projekt + "extra=1\r\n", false},
        PrzypadekTresci{"a line fewer in the last section", Projekt,
                        "[Projekt]\r\nNazwa=Gra\r\nMax=3\r\n\r\n[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n[Dalej]\r\nTyp=E\r\n",
                        false},
        PrzypadekTresci{"a section more", Projekt, Projekt + "[Inny]\r\n", false},
        PrzypadekTresci{"a section fewer", Projekt,
                        "[Projekt]\r\nNazwa=Gra\r\nMax=3\r\n\r\n[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n",
                        false},
        PrzypadekTresci{"a section name in other letter case", Projekt,
                        "[Projekt]\r\nNazwa=Gra\r\nMax=3\r\n\r\n[START]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n",
                        false},
        PrzypadekTresci{"a key name in other letter case", Projekt,
                        "[Projekt]\r\nNAZWA=Gra\r\nMax=3\r\n\r\n[Start]\r\nO_0=Opis\r\nOC=1\r\nTyp=S\r\n"
                        "s1a=Dalej\r\n\r\n[Dalej]\r\nTyp=E\r\nText=Koniec\r\n\r\n",
                        false},
        PrzypadekTresci{"the text repeats a section in place of another", "[A]\r\nx=1\r\n[B]\r\nx=1\r\n",
                        "[A]\r\nx=1\r\n[A]\r\nx=1\r\n", false},
        PrzypadekTresci{"a repeated name in the same order", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n",
                        "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[a]\r\nz=3\r\n", true},
        PrzypadekTresci{"a repeated name in another order", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n",
                        "[B]\r\ny=2\r\n[A]\r\nx=1\r\n[a]\r\nz=3\r\n", false},
        PrzypadekTresci{"an empty document and a text with a section", "", "[A]\r\n", false},
        PrzypadekTresci{"lines before the first section are dropped", "[A]\r\nx=1\r\n",
                        "x=1\r\nzwykły\r\n[A]\r\nx=1\r\n", true},
        PrzypadekTresci{"a plain line", "[A]\r\nzwykła linia\r\n", "[A]\r\nzwykła linia\r\n", true},
        PrzypadekTresci{"a plain line differs", "[A]\r\nzwykła linia\r\n", "[A]\r\ninna linia\r\n", false}));

// Lines the document holds as written (blanks kept until the next read) match the same bytes in
// the text, wherever their section lies.
TEST(TaSamaTrescZapisanych, BlanksWrittenIntoValuesMatchTheFile)
{
    // A document built only through WriteString, never read from text.
    DokumentProjektu doc;
    // The leading and trailing blanks of the value must survive into GetText for the comparison
    // with plik to hold.
    doc.WriteString("Start", "O_0", "  wcięta linia ");
    doc.WriteString("Projekt", "Max", "0");
    const std::string plik = doc.GetText();
    EXPECT_TRUE(doc.TaSamaTresc(plik));

    // The stage stored anew: its section goes to the end.
    doc.EraseSection("Start");
    // Stored again with the same value after the erasure.
    doc.WriteString("Start", "O_0", "  wcięta linia ");
    // The text changes because the section moved, yet the content still compares equal, since
    // placement does not count.
    EXPECT_NE(doc.GetText(), plik);
    EXPECT_TRUE(doc.TaSamaTresc(plik));

    // Only the value changes, which does count.
    doc.WriteString("Start", "O_0", "  inna linia ");
    EXPECT_FALSE(doc.TaSamaTresc(plik));
}

// A comparison leaves nothing behind: the same document compares again and again alike.
TEST(TaSamaTrescZapisanych, RepeatsAlike)
{
    // The document is compared several times to check that a comparison leaves nothing behind.
    const DokumentProjektu doc = ZTekstu(Projekt);
    for (int i = 0; i < 3; ++i) {
        // The same sections rotated: [Dalej] first, then [Projekt] and [Start], the part of
        // Projekt before "[Dalej]".
        EXPECT_TRUE(doc.TaSamaTresc("[Dalej]\r\nTyp=E\r\nText=Koniec\r\n" + Projekt.substr(0, Projekt.find("[Dalej]"))));
        // An extra empty [Start] section repeats a name, so the comparison must fail each time.
        EXPECT_FALSE(doc.TaSamaTresc(Projekt + "[Start]\r\n"));
    }
}
