// The project document: reading text back, the text form, name matching, the last-duplicate rule,
// the operations and the integer and boolean value forms.

#include <gtest/gtest.h>

#include <string>

#include "platform/DokumentProjektu.h"
#include "support/Dokumenty.h"

namespace {

// Starts from an empty list because GetStrings appends to whatever the list holds (see the "kept"
// line below), so the result holds only the document's lines.
TStrings Linie(const DokumentProjektu& doc)
{
    TStrings l;
    doc.GetStrings(l);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reading text back

struct PrzypadekCzytania {
    const char* opis;
    std::string tekst;
    TStrings linie; // GetStrings of the document read back
};

// Each case reads a text through ZTekstu, then again as a ready list of lines through SetStrings,
// and both must give the same lines.
class CzytanieTekstu : public ::testing::TestWithParam<PrzypadekCzytania> {};

TEST_P(CzytanieTekstu, GivesTheLinesTheRulesSay)
{
    const auto& p = GetParam();
    const DokumentProjektu doc = ZTekstu(p.tekst);
    EXPECT_EQ(Pokaz(Linie(doc)), Pokaz(p.linie)) << p.opis;

    // The same lines given as a list read back the same (SetStrings keeps a NUL inside a line,
    // so only texts without one are compared).
    if (p.tekst.find('\0') == std::string::npos) {
        // A fresh document fed the text already cut by SplitLines, so line splitting and line
        // parsing are checked apart.
        DokumentProjektu zListy;
        zListy.SetStrings(SplitLines(p.tekst));
        EXPECT_EQ(Pokaz(Linie(zListy)), Pokaz(p.linie)) << p.opis;
    }
}

// Cases are named by index because gtest allows only letters, digits and underscores in parameter
// names and the descriptions hold spaces. In the line-end case, "\n\r" ends "c=3" and then an
// empty line, which is skipped. A header keeps the blanks inside its name, so "[  Etap 1 \t]"
// gives "Etap 1". Bytes 1 and 31 are trimmed like blanks.
INSTANTIATE_TEST_SUITE_P(
    Dokument, CzytanieTekstu,
    ::testing::Values(
        PrzypadekCzytania{"empty text", "", {}},
        PrzypadekCzytania{"no section header", "a=1\r\nplain\r\n;c\r\n", {}},
        PrzypadekCzytania{"lines before the first section are dropped",
                          "x=1\r\nloose\r\n[A]\r\ny=2\r\n", {"[A]", "y=2", ""}},
        PrzypadekCzytania{"CR LF, lone CR and lone LF all end lines",
                          "[A]\ra=1\nb=2\r\nc=3\n\rd=4", {"[A]", "a=1", "b=2", "c=3", "d=4", ""}},
        PrzypadekCzytania{"a NUL ends the text", std::string("[A]\r\na=1\0\r\nb=2\r\n", 17),
                          {"[A]", "a=1", ""}},
        PrzypadekCzytania{"a NUL in the middle of a line cuts it there",
                          std::string("[A]\r\nab\0c=1\r\n", 13), {"[A]", "ab", ""}},
        PrzypadekCzytania{"blanks around a header and inside its brackets",
                          " \t[  Etap 1 \t]  \r\nk=v\r\n", {"[Etap 1]", "k=v", ""}},
        PrzypadekCzytania{"blanks around a key line, its = and its value",
                          "[A]\r\n  \t klucz \t=  war tosc \x01\x1F \r\n", {"[A]", "klucz=war tosc", ""}},
        PrzypadekCzytania{"the first = splits, later ones stay in the value",
                          "[A]\r\na = b = c\r\n=x\r\ny=\r\n", {"[A]", "a=b = c", "=x", "y=", ""}},
        PrzypadekCzytania{"comment lines and empty lines are skipped",
                          "[A]\r\n;k=1\r\n   ; note\r\n\r\n \t \r\nk=2\r\n", {"[A]", "k=2", ""}},
        PrzypadekCzytania{"a semicolon later in a line is no comment",
                          "[A]\r\nk=1;2\r\n", {"[A]", "k=1;2", ""}},
        PrzypadekCzytania{"plain lines are kept as they stand after trimming",
                          "[A]\r\n  some  plain text \r\n", {"[A]", "some  plain text", ""}},
        PrzypadekCzytania{"an unclosed bracket is no header",
                          "[A]\r\n[B\r\n[C=1\r\n", {"[A]", "[B", "[C=1", ""}},
        PrzypadekCzytania{"an unclosed bracket before any section is dropped", "[B\r\n[A]\r\n",
                          {"[A]", ""}},
        PrzypadekCzytania{"a lone [ is no header", "[A]\r\n[\r\n", {"[A]", "[", ""}},
        PrzypadekCzytania{"empty brackets name a section with an empty name", "[]\r\nk=1\r\n",
                          {"[]", "k=1", ""}},
        PrzypadekCzytania{"a header with = inside is still a header", "[a=b]\r\n", {"[a=b]", ""}},
        PrzypadekCzytania{"a repeated header opens a new section",
                          "[A]\r\nk=1\r\n[a]\r\nk=2\r\n[A]\r\n",
                          {"[A]", "k=1", "", "[a]", "k=2", "", "[A]", ""}},
        PrzypadekCzytania{"Windows-1250 bytes stay as they are",
                          "[\xA5\xE6]\r\n\xBF\xF3\xB3w=\xB9\r\n", {"[\xA5\xE6]", "\xBF\xF3\xB3w=\xB9", ""}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Both ends of each list line lose every byte from 0 to 32, so "\0 k \0= v\x1F\0" gives "k=v".
// Lines without a closing bracket stay plain lines.
TEST(Dokument, ListLinesAreTrimmedOfCodesZeroToThirtyTwo)
{
    // A list handed over line by line has no text end to stop at: NUL is trimmed like a blank.
    DokumentProjektu doc;
    doc.SetStrings({std::string("\0[A]\0", 5), std::string("\0 k \0= v\x1F\0", 10), "[B", "x"});
    EXPECT_EQ(Pokaz(Linie(doc)), Pokaz({"[A]", "k=v", "[B", "x", ""}));
}

// A section whose last key was deleted keeps its header and its closing empty line, as "[Pusta]"
// shows.
TEST(Dokument, TextFormEndsEveryLineWithCrLfAndEverySectionWithAnEmptyLine)
{
    DokumentProjektu doc;
    EXPECT_EQ(doc.GetText(), "");
    doc.WriteString("Start", "Typ", "S");
    doc.WriteString("Start", "s1", "");
    doc.WriteString("Projekt", "Max", "0");
    doc.WriteString("Pusta", "x", "1");
    doc.DeleteKey("Pusta", "x");
    EXPECT_EQ(doc.GetText(), "[Start]\r\nTyp=S\r\ns1=\r\n\r\n[Projekt]\r\nMax=0\r\n\r\n[Pusta]\r\n\r\n");

    // GetStrings appends after what the list already holds instead of replacing it.
    TStrings l{"kept"};
    doc.GetStrings(l);
    EXPECT_EQ(Pokaz(l), Pokaz({"kept", "[Start]", "Typ=S", "s1=", "", "[Projekt]", "Max=0", "", "[Pusta]", ""}));

    // Text written and read back gives the same text.
    EXPECT_EQ(ZTekstu(doc.GetText()).GetText(), doc.GetText());
    // After Clear there are no sections left, so the text is empty again.
    doc.Clear();
    EXPECT_EQ(doc.GetText(), "");
}

// WriteString stores the value exactly as given. Only reading text trims it, so a value with outer
// blanks does not survive a round trip through GetText unchanged.
TEST(Dokument, ValuesLoseTheirOuterBlanksOnlyWhenReadBackFromText)
{
    DokumentProjektu doc;
    doc.WriteString("A", "o1", "   wcięty opis ");
    EXPECT_EQ(doc.ReadString("A", "o1", "?"), "   wcięty opis ");
    EXPECT_EQ(ZTekstu(doc.GetText()).ReadString("A", "o1", "?"), "wcięty opis");
}

// ---------------------------------------------------------------------------------------------
// Matching and the last-duplicate rule. Each test runs on a small section and on one large
// enough to be looked up differently, with filler lines before the lines under test.

class Duplikaty : public ::testing::TestWithParam<int> {
protected:
    // Builds GetParam() filler lines "f0=0", "f1=1" and so on; with a parameter of 3 that is f0 to
    // f2. None of them matches the keys under test.
    std::string Wypelnienie() const
    {
        std::string s;
        for (int i = 0; i < GetParam(); ++i)
            s += "f" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        return s;
    }
};

// Lookups ignore case and take the last matching section. The earlier one stays in the text, and
// EraseSection removes one match at a time, newest first.
TEST_P(Duplikaty, SectionsDifferingInCaseAreBothKeptAndTheLaterIsUsed)
{
    DokumentProjektu doc = ZTekstu("[Etap]\r\n" + Wypelnienie() + "k=stary\r\n[ETAP]\r\n" +
                                   Wypelnienie() + "k=nowy\r\n[Inny]\r\n");
    EXPECT_EQ(doc.ReadString("Etap", "k", ""), "nowy");
    EXPECT_EQ(doc.ReadString("etap", "K", ""), "nowy");
    TStrings s;
    doc.ReadSections(s);
    EXPECT_EQ(Pokaz(s), Pokaz({"Etap", "ETAP", "Inny"}));
    // The shadowed section is still written out, not merged into the later one.
    EXPECT_NE(doc.GetText().find("k=stary"), std::string::npos);

    // Writes go to the later section, erasing the later one uncovers the earlier one.
    doc.WriteString("eTaP", "k", "zmiana");
    EXPECT_EQ(doc.ReadString("Etap", "k", ""), "zmiana");
    // Only the later of the two sections goes, so the earlier one answers the next read.
    doc.EraseSection("etap");
    EXPECT_EQ(doc.ReadString("ETAP", "k", ""), "stary");
    doc.ReadSections(s);
    EXPECT_EQ(Pokaz(s), Pokaz({"Etap", "Inny"}));
    doc.EraseSection("ETAP");
    EXPECT_EQ(doc.ReadString("Etap", "k", "brak"), "brak");
    doc.EraseSection("Etap"); // nothing left to erase
    doc.ReadSections(s);
    EXPECT_EQ(Pokaz(s), Pokaz({"Inny"}));
}

TEST_P(Duplikaty, KeysDifferingInCaseAreBothKeptAndTheLaterIsUsed)
{
    // Two keys equal without regard to case sit in one section. Reads take the later one, so "p1"
    // gives 7, not 5.
    DokumentProjektu doc = ZTekstu("[A]\r\n" + Wypelnienie() + "p1=5\r\nx=0\r\nP1=7\r\ny=0\r\n");
    EXPECT_EQ(doc.ReadInteger("A", "p1", -1), 7);
    TStrings n;
    doc.ReadSection("A", n);
    // The section holds the filler lines plus four more, and these four come last in line order.
    ASSERT_EQ(n.size(), static_cast<size_t>(GetParam()) + 4);
    EXPECT_EQ(Pokaz({n.end() - 4, n.end()}), Pokaz({"p1", "x", "P1", "y"}));

    doc.WriteInteger("A", "p1", 9); // replaces the later line in place, with the writer's spelling
    doc.ReadSection("A", n);
    EXPECT_EQ(Pokaz({n.end() - 4, n.end()}), Pokaz({"p1", "x", "p1", "y"}));
    EXPECT_EQ(doc.ReadInteger("A", "P1", -1), 9);

    doc.DeleteKey("A", "p1"); // the later line goes, the earlier one is read again
    doc.ReadSection("A", n);
    EXPECT_EQ(Pokaz({n.end() - 3, n.end()}), Pokaz({"p1", "x", "y"}));
    EXPECT_EQ(doc.ReadInteger("A", "p1", -1), 5);
    doc.DeleteKey("A", "P1");
    EXPECT_EQ(doc.ReadInteger("A", "p1", -1), -1);
    EXPECT_FALSE(doc.ValueExists("A", "p1"));
    doc.DeleteKey("A", "p1"); // nothing left to delete
    doc.ReadSection("A", n);
    // Both p1 lines are gone, leaving the filler, x and y: GetParam() + 2 names.
    EXPECT_EQ(n.size(), static_cast<size_t>(GetParam()) + 2);
    EXPECT_EQ(doc.ReadString("A", "y", "?"), "0");
}

TEST_P(Duplikaty, AWriteReplacesTheKeyLineInPlaceWithTheWritersSpelling)
{
    // "S4a" matches "s4a" case-insensitively but not "s4": names match whole, never by prefix.
    DokumentProjektu doc = ZTekstu("[Etap]\r\n" + Wypelnienie() + "s3a=C\r\ns4a=D\r\ns4=opis\r\n");
    doc.WriteString("Etap", "S4a", "Koniec");
    TStrings l = Linie(doc);
    ASSERT_GE(l.size(), 4u);
    // The last of the four is the empty line that closes the section in GetStrings.
    EXPECT_EQ(Pokaz({l.end() - 4, l.end()}), Pokaz({"s3a=C", "S4a=Koniec", "s4=opis", ""}));
    EXPECT_EQ(doc.ReadString("Etap", "s4a", ""), "Koniec");

    // A new key goes to the end of its section, not of the document.
    doc.WriteString("Drugi", "a", "1");
    // "etap" matches the existing "Etap" section, so the key goes after "s4=opis" and before the
    // "[Drugi]" section written later.
    doc.WriteString("etap", "Nowy", "x");
    l = Linie(doc);
    EXPECT_EQ(Pokaz({l.end() - 6, l.end()}), Pokaz({"s4=opis", "Nowy=x", "", "[Drugi]", "a=1", ""}));
}

// Runs each duplicate test with 0, 3 and 200 filler lines.
INSTANTIATE_TEST_SUITE_P(Dokument, Duplikaty, ::testing::Values(0, 3, 200),
                         [](const auto& info) { return "filler" + std::to_string(info.param); });

TEST(Dokument, PolishLettersMatchTheirCapitals)
{
    // [Żółw] with key ąkey=1
    DokumentProjektu doc = ZTekstu("[\xAF\xF3\xB3w]\r\n\xB9key=1\r\n");
    EXPECT_EQ(doc.ReadString("\xBF\xD3\xA3W", "\xA5KEY", ""), "1"); // żÓŁW, ĄKEY
    EXPECT_EQ(doc.ReadString("zolw", "akey", "brak"), "brak");      // no letters without marks
    EXPECT_TRUE(doc.ValueExists("\xBF\xF3\xB3w", "\xB9KEY"));
}

TEST(Dokument, MissingSectionOrKeyGivesTheDefaultButAnEmptyValueGivesEmptyText)
{
    const DokumentProjektu doc = ZTekstu("[Etap]\r\ns1=\r\nplain\r\n");
    // An existing key with an empty value gives "" whatever the default is.
    EXPECT_EQ(doc.ReadString("Etap", "s1", "S"), "");
    EXPECT_EQ(doc.ReadString("Etap", "s1", "@~~@"), "");
    EXPECT_EQ(doc.ReadString("Etap", "s2", "S"), "S");
    EXPECT_EQ(doc.ReadString("Brak", "s1", "@~~@"), "@~~@");
    EXPECT_EQ(doc.ReadString("Etap", "plain", "d"), "d"); // a plain line holds no value
    // ReadInteger falls back to its default because "" is no integer; ReadBool reads through the
    // integer form and does the same.
    EXPECT_EQ(doc.ReadInteger("Etap", "s1", 4), 4);
    EXPECT_TRUE(doc.ReadBool("Etap", "s1", true));
}

TEST(Dokument, ReadSectionListsEveryLineAndValueExistsFollowsIt)
{
    const DokumentProjektu doc = ZTekstu("[A]\r\nb=1\r\nplain\r\na=2\r\nB=3\r\n[C]\r\n");
    // Unlike GetStrings, ReadSection clears the list first, so "stale" is gone from the result.
    TStrings n{"stale"};
    // The section name matches regardless of case, and a plain line gives an empty name in its
    // place.
    doc.ReadSection("a", n);
    EXPECT_EQ(Pokaz(n), Pokaz({"b", "", "a", "B"}));
    doc.ReadSection("missing", n);
    EXPECT_TRUE(n.empty());
    // A section with no lines gives an empty list, just like a missing section.
    doc.ReadSection("C", n);
    EXPECT_TRUE(n.empty());

    EXPECT_TRUE(doc.ValueExists("A", "A"));
    EXPECT_TRUE(doc.ValueExists("A", "b"));
    EXPECT_TRUE(doc.ValueExists("A", "")); // the plain line's empty name
    // "plain" has no "=", so it is no name; only the empty name stands for it.
    EXPECT_FALSE(doc.ValueExists("A", "plain"));
    EXPECT_FALSE(doc.ValueExists("A", "c"));
    EXPECT_FALSE(doc.ValueExists("C", ""));
    EXPECT_FALSE(doc.ValueExists("X", "a"));
}

TEST(Dokument, NewSectionsGoToTheEndAndAStoredStageMovesThere)
{
    DokumentProjektu doc;
    doc.WriteString("Start", "Typ", "S");
    doc.WriteString("Projekt", "Max", "0");
    doc.WriteString("Las", "Typ", "K");
    // A stage store: erase the section and write it anew.
    doc.EraseSection("start");
    doc.WriteString("Start", "Typ", "E");
    TStrings s;
    doc.ReadSections(s);
    // Start was re-created after its erase, so it now follows Las.
    EXPECT_EQ(Pokaz(s), Pokaz({"Projekt", "Las", "Start"}));
    EXPECT_EQ(doc.ReadString("START", "typ", ""), "E");
}

TEST(Dokument, ANameHoldingAnEqualsSignIsLookedUpWhole)
{
    DokumentProjektu doc;
    // A name holding "=" is written verbatim. Reading splits at the first "=", so the stored line
    // has name "a" and value "b=c".
    doc.WriteString("A", "a=b", "c"); // the line reads back as name "a", value "b=c"
    EXPECT_EQ(doc.ReadString("A", "a", ""), "b=c");
    // The whole name "a=b" is never a line's name, so the default comes back.
    EXPECT_EQ(doc.ReadString("A", "a=b", "none"), "none");
    EXPECT_EQ(Pokaz(Linie(doc)), Pokaz({"[A]", "a=b=c", ""}));
}

TEST(Dokument, CopiesAreIndependentAndKeepTheDuplicateRule)
{
    DokumentProjektu a = ZTekstu("[S]\r\nk=1\r\n[s]\r\nk=2\r\n");
    // The copy erases only its own later "[s]", uncovering "k=1" there while a keeps "k=2".
    DokumentProjektu b(a);
    b.EraseSection("S");
    EXPECT_EQ(b.ReadString("S", "k", ""), "1");
    EXPECT_EQ(a.ReadString("S", "k", ""), "2");
    DokumentProjektu c;
    c.WriteString("X", "y", "z");
    // Assignment drops c's own "[X]" section and takes a's text whole.
    c = a;
    EXPECT_EQ(c.GetText(), a.GetText());
    // "s" matches the later "[s]" section in c, so only c reads 3.
    c.WriteString("s", "k", "3");
    EXPECT_EQ(a.ReadString("S", "k", ""), "2");
    EXPECT_EQ(c.ReadString("S", "k", ""), "3");
}

// ---------------------------------------------------------------------------------------------
// Value forms

struct PrzypadekLiczby {
    std::string tekst;
    std::optional<int32_t> wartosc;
};

class FormaLiczby : public ::testing::TestWithParam<PrzypadekLiczby> {};

TEST_P(FormaLiczby, ReadsAsTheRulesSay)
{
    const auto& p = GetParam();
    // TryStrToInt, ReadInteger and StrToIntDef must agree on every case. The failures fall back to
    // each one's default: 12345 and -9.
    EXPECT_EQ(TryStrToInt(p.tekst), p.wartosc) << "\"" << p.tekst << "\"";
    DokumentProjektu doc;
    // WriteString skips text trimming, so " 7" and "7 " reach the number parser with their blanks.
    doc.WriteString("A", "n", p.tekst);
    EXPECT_EQ(doc.ReadInteger("A", "n", 12345), p.wartosc.value_or(12345)) << "\"" << p.tekst << "\"";
    EXPECT_EQ(StrToIntDef(p.tekst, -9), p.wartosc.value_or(-9));
}

// Only leading spaces are skipped, never tabs or trailing blanks. Hex needs "$", "x" or "0x" in
// either case and takes at most eight digits, even zeros: "$FFFFFFFF" gives -1 as 32-bit two's
// complement, while "$000000010" fails. Decimal accepts any number of leading zeros but must fit
// int32, so 2147483648 fails. A sign is allowed only before decimal digits.
INSTANTIATE_TEST_SUITE_P(
    Dokument, FormaLiczby,
    ::testing::Values(
        PrzypadekLiczby{"-3", -3}, PrzypadekLiczby{"0x10", 16}, PrzypadekLiczby{"$10", 16},
        PrzypadekLiczby{" 7", 7}, PrzypadekLiczby{"7 ", std::nullopt}, PrzypadekLiczby{"7a", std::nullopt},
        PrzypadekLiczby{"", std::nullopt}, PrzypadekLiczby{"   ", std::nullopt},
        PrzypadekLiczby{"\t7", std::nullopt}, PrzypadekLiczby{"+5", 5}, PrzypadekLiczby{"-", std::nullopt},
        PrzypadekLiczby{"+", std::nullopt}, PrzypadekLiczby{"- 5", std::nullopt},
        PrzypadekLiczby{"0", 0}, PrzypadekLiczby{"-0", 0}, PrzypadekLiczby{"0007", 7},
        PrzypadekLiczby{"2147483647", 2147483647}, PrzypadekLiczby{"2147483648", std::nullopt},
        PrzypadekLiczby{"-2147483648", INT32_MIN}, PrzypadekLiczby{"-2147483649", std::nullopt},
        PrzypadekLiczby{"99999999999999999999999", std::nullopt},
        PrzypadekLiczby{"00000000000000000000042", 42},
        PrzypadekLiczby{"$FFFFFFFF", -1}, PrzypadekLiczby{"0xffffffff", -1},
        PrzypadekLiczby{"$80000000", INT32_MIN}, PrzypadekLiczby{"$7fffffff", INT32_MAX},
        PrzypadekLiczby{"$100000000", std::nullopt}, PrzypadekLiczby{"$000000010", std::nullopt},
        PrzypadekLiczby{"x1F", 31}, PrzypadekLiczby{"X1f", 31}, PrzypadekLiczby{"0X1F", 31},
        PrzypadekLiczby{"  $a", 10}, PrzypadekLiczby{"$", std::nullopt}, PrzypadekLiczby{"0x", std::nullopt},
        PrzypadekLiczby{"x", std::nullopt}, PrzypadekLiczby{"$G", std::nullopt},
        PrzypadekLiczby{"$1 ", std::nullopt}, PrzypadekLiczby{"-$10", std::nullopt},
        PrzypadekLiczby{"+0x10", std::nullopt}, PrzypadekLiczby{"00x10", std::nullopt},
        PrzypadekLiczby{"1e3", std::nullopt}, PrzypadekLiczby{"1.5", std::nullopt},
        PrzypadekLiczby{std::string("5\0", 2), std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Dokument, IntegersAndBooleansAreWrittenInTheirFormsAndReadBack)
{
    DokumentProjektu doc;
    // Every value overwrites the same key "n". The written form must equal std::to_string, and
    // reading it back must give the value, down to INT32_MIN.
    const int32_t liczby[] = {0, 7, -3, INT32_MAX, INT32_MIN};
    for (int32_t v : liczby) {
        doc.WriteInteger("A", "n", v);
        EXPECT_EQ(doc.ReadString("A", "n", ""), std::to_string(v));
        EXPECT_EQ(doc.ReadInteger("A", "n", 99), v);
    }
    // WriteBool writes the integer forms "1" and "0".
    doc.WriteBool("A", "b", true);
    EXPECT_EQ(doc.ReadString("A", "b", ""), "1");
    doc.WriteBool("A", "b", false);
    EXPECT_EQ(doc.ReadString("A", "b", ""), "0");
}

TEST(Dokument, BooleansReadAsIntegersWithTheDefaultAsZeroOrOne)
{
    struct Przypadek {
        std::string wartosc;
        bool zFalszem, zPrawda; // read with default false, with default true
    };
    // ReadBool reads the value as an integer: nonzero gives true, zero false, and anything
    // unparsed gives the default. So "yes" and "0 " follow the default, "$0" is hex zero and gives
    // false, and "-1" gives true.
    const Przypadek przypadki[] = {
        {"1", true, true},   {"0", false, false},  {"2", true, true},    {"-1", true, true},
        {"$0", false, false}, {"yes", false, true}, {"true", false, true}, {"", false, true},
        {" 0", false, false}, {"0 ", false, true},
    };
    for (const auto& p : przypadki) {
        DokumentProjektu doc;
        doc.WriteString("A", "b", p.wartosc);
        EXPECT_EQ(doc.ReadBool("A", "b", false), p.zFalszem) << p.wartosc;
        EXPECT_EQ(doc.ReadBool("A", "b", true), p.zPrawda) << p.wartosc;
    }
    // With no section at all the default comes back unchanged.
    DokumentProjektu pusty;
    EXPECT_TRUE(pusty.ReadBool("A", "b", true));
    EXPECT_FALSE(pusty.ReadBool("A", "b", false));
}

TEST(Dokument, SplitLinesFollowsTheLineEndRules)
{
    // A line end after the last line adds no empty line, "\n\r" leaves an empty line between its
    // two ends, and a NUL stops the split, dropping "c".
    EXPECT_EQ(Pokaz(SplitLines("")), "");
    EXPECT_EQ(Pokaz(SplitLines("a")), "<a>");
    EXPECT_EQ(Pokaz(SplitLines("a\r\n")), "<a>");
    EXPECT_EQ(Pokaz(SplitLines("a\r\n\r\n")), "<a><>");
    EXPECT_EQ(Pokaz(SplitLines("a\rb\nc\r\nd\n\re")), "<a><b><c><d><><e>");
    EXPECT_EQ(Pokaz(SplitLines(std::string("a\nb\0\nc", 6))), "<a><b>");
}
