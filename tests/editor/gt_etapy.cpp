// Document-only stage work: counting, sorting, the start stage, free "Level n" names, the
// rename's checks and move, and the jump and item rewrites.

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <initializer_list>

#include "editor/Etapy.h"
#include "platform/Tekst.h"

namespace {

// Lines joined as the document's text form: each followed by CR LF.
std::string Linie(std::initializer_list<const char*> linie)
{
    std::string tekst;
    // An empty entry yields a bare CR LF, the blank line that the expected texts below show after
    // each section.
    for (const char* l : linie)
        tekst += std::string(l) + "\r\n";
    return tekst;
}

DokumentProjektu Dokument(std::initializer_list<const char*> linie)
{
    DokumentProjektu doc;
    doc.SetText(Linie(linie));
    return doc;
}

// Wraps each name in angle brackets so that empty or space-padded names stay visible, and
// neighbours cannot run together when the list is compared as one string.
std::string Razem(const TStrings& l)
{
    std::string s;
    for (const auto& x : l)
        s += "<" + x + ">";
    return s;
}

}  // namespace

TEST(Etapy, CountLeavesOutOnlyTheReservedNamesAsWritten)
{
    const DokumentProjektu doc =
        Dokument({"[Start]", "Typ=S", "[Projekt]", "Max=0", "[projekt]", "Typ=S", "[@Items]", "a=b", "[Las]"});
    // The stale entry must be gone afterwards, so the call replaces the list instead of adding to
    // it.
    TStrings nazwy{"stale"};
    // Of five sections only Start, projekt and Las count. Projekt and @Items are left out by their
    // exact spelling, so projekt, differing only in case, counts as a stage, while all five names
    // stay in the list.
    EXPECT_EQ(LiczEtapy(doc, nazwy), 3);
    EXPECT_EQ(Razem(nazwy), "<Start><Projekt><projekt><@Items><Las>");

    // An empty document counts zero and still empties the list.
    EXPECT_EQ(LiczEtapy(DokumentProjektu{}, nazwy), 0);
    EXPECT_TRUE(nazwy.empty());
}

TEST(Etapy, NamesSortWithoutRegardToCaseAndTiesKeepTheirOrder)
{
    TStrings nazwy{"level 2", "b", "Start", "Level 10", "A", "Level 2", "a", "Level 1"};
    SortujNazwy(nazwy);
    // A before a and level 2 before Level 2 keep their input order because they tie when case is
    // ignored. Level 10 precedes level 2 because digits compare as characters, '1' before '2', not
    // as numbers.
    EXPECT_EQ(Razem(nazwy), "<A><a><b><Level 1><Level 10><level 2><Level 2><Start>");
}

namespace {

// Names that sort differently under one rule or another: case, spaces, digits, punctuation around
// the letters in the code table, Polish letters (Windows-1250) and letters some collations
// contract ("AA" in Danish).
const char* const TrudneNazwy[] = {
    "Etap 1", "etap 1", "Etap1", "Etap10", "Etap 10", "Etap2", "ETAP", "etap", "Etap ", " Etap", "  Etap",
    "Etap_1", "Etap-1", "Etap.1", "Etap,1", "Etap[1]", "Etap~", "Etap@", "Etap`", "Etap^", "Etap!",
    "\xC6ma", "Cma", "Dom", "\xA3\xB9ka", "Lato", "Zupa", "\xAF" "aba", "\x8Fr\xF3" "d\xB3o", "Ala", "ala",
    "\xA5" "b", "Ab", "AZ", "A Z", "A9", "A0", "9", "0", "10", "1 0", "a b", "ab", "AA", "Aa", "AAB", "ZZ", "Z z",
    "Start", "Level 1", "Level 10", "Level 2", "Y", "I", "J", "V", "W", "CH", "H", "Ch", "LL", "L", "M", ""};

// Reduces a comparison result to -1, 0 or 1, so two comparers that return different magnitudes can
// be matched by sign alone; for example -7 and -1 both give -1.
int Znak(int r)
{
    return (r > 0) - (r < 0);
}

// Case is ignored, matching the case-blind sort of stage names.
QCollator Porzadek(const QLocale& jezyk)
{
    QCollator porzadek{jezyk};
    porzadek.setCaseSensitivity(Qt::CaseInsensitive);
    return porzadek;
}

}  // namespace

TEST(Etapy, PlainNamesCompareByTheirBytesAsTheirSortKeysDo)
{
    int proste = 0;
    for (const char* n : TrudneNazwy)
        proste += NazwaBajtowa(n);
    // The count pins how many table entries count as plain, so any change to what NazwaBajtowa
    // accepts shows here.
    EXPECT_EQ(proste, 49);
    for (const char* n : {"Etap_1", "Etap.1", "\xC6ma", "\xA5" "b", "x\t"})
        EXPECT_FALSE(NazwaBajtowa(n)) << n;
    for (const QLocale& jezyk : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland),
                                 QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        const QCollator porzadek = Porzadek(jezyk);
        // ASSERT ends the test at the first locale that does not order plain names by bytes, since
        // the pairwise check below only holds for such a collator.
        ASSERT_TRUE(PorzadekBajtowy(porzadek)) << jezyk.name().toStdString();
        for (const char* a : TrudneNazwy)
            for (const char* b : TrudneNazwy)
                if (NazwaBajtowa(a) && NazwaBajtowa(b))
                    EXPECT_EQ(Znak(PorownajBajtowo(a, b)),
                              Znak(KluczNazwy(porzadek, FromCp1250(a)).compare(KluczNazwy(porzadek, FromCp1250(b)))))
                        << jezyk.name().toStdString() << " <" << a << "> <" << b << ">";
    }
    // A collation that contracts letters orders plain names otherwise, so it takes sort keys.
    const QCollator dunski = Porzadek(QLocale(QLocale::Danish, QLocale::Denmark));
    EXPECT_FALSE(PorzadekBajtowy(dunski));
    // AAB sorts after ZZ here although its bytes come first, which is why this collator must not
    // count as byte-ordered.
    EXPECT_GT(KluczNazwy(dunski, QStringLiteral("AAB")).compare(KluczNazwy(dunski, QStringLiteral("ZZ"))), 0);
    QCollator liczby = Porzadek(QLocale::c());
    // Numeric mode compares digit runs by value, putting Etap2 before Etap10 against byte order,
    // so it too must be refused.
    liczby.setNumericMode(true);
    EXPECT_FALSE(PorzadekBajtowy(liczby));
}

TEST(Etapy, TypeShowsAsColumnTextAndIcon)
{
    struct Przypadek {
        const char* typ;
        std::string kolumna;
        int ikona;
    };
    for (const auto& [typ, kolumna, ikona] : {Przypadek{"S", "S", 0}, Przypadek{"K", "K", 1},
                                              Przypadek{"E", "END", 2}, Przypadek{"I", "I", 3},
                                              Przypadek{"s", "", -1}, Przypadek{"SK", "", -1},
                                              Przypadek{"", "", -1}, Przypadek{"X", "", -1}}) {
        const WygladTypu w = WygladTypuEtapu(typ);
        EXPECT_EQ(w.kolumna, kolumna) << typ;
        EXPECT_EQ(w.ikona, ikona) << typ;
    }
}

TEST(Etapy, StartStageIsProtectedInAnyLetterCase)
{
    for (const char* nazwa : {"Start", "start", "START", "sTaRt"})
        EXPECT_TRUE(JestEtapemStartowym(nazwa)) << nazwa;
    // Case is ignored but nothing else is: padding, extra or missing letters, the empty name and a
    // non-ASCII byte in place of a letter all fail.
    for (const char* nazwa : {"Start ", " Start", "Starts", "Star", "", "Level 1", "St\xA5rt"})
        EXPECT_FALSE(JestEtapemStartowym(nazwa)) << nazwa;
}

TEST(Etapy, StageExistsWithoutRegardToCaseReservedSectionsIncluded)
{
    // "Łąka" in Windows-1250, and the same name upper-cased.
    const DokumentProjektu doc = Dokument({"[\xA3\xB9ka]", "Typ=S", "[Projekt]", "Max=0", "[Las]"});
    // Matching ignores case beyond ASCII, as the differently cased Polish name shows. The reserved
    // Projekt is found because it is a section of this document.
    for (const char* nazwa : {"\xA3\xB9ka", "\xB3\xA5KA", "LAS", "las", "Projekt", "PROJEKT"})
        EXPECT_TRUE(EtapIstnieje(doc, nazwa)) << nazwa;
    // @Items is not a section here. Laka lacks the Polish letters of the stored name, so it does
    // not match it.
    for (const char* nazwa : {"@Items", "Lasy", "", "Laka"})
        EXPECT_FALSE(EtapIstnieje(doc, nazwa)) << nazwa;
}

TEST(Etapy, FreeLevelNumberIsTheFirstNotTakenInAnyLetterCase)
{
    struct Przypadek {
        const char* opis;
        std::string tekst;
        int32_t n;
    };
    // With Level 1 and Level 3 the gap gives 2, and numbers given in reverse order still give 4.
    // Only "Level " followed by a plain decimal counts, so leading zeros, signs, suffixes and a
    // missing or doubled space take nothing. 4294967298 is 2^32 + 2, so a 32-bit wrap would take
    // 2; the expected 2 shows it takes nothing.
    const Przypadek przypadki[] = {
        {"empty document", "", 1},
        {"only Start", Linie({"[Start]", "[Projekt]"}), 1},
        {"a gap", Linie({"[Level 1]", "[Level 3]"}), 2},
        {"numbers taken in any order", Linie({"[Level 3]", "[Level 2]", "[Level 1]"}), 4},
        {"a name differing in letter case takes its number",
         Linie({"[Level 1]", "[level 2]", "[LEVEL 3]"}), 4},
        {"leading zeros, signs and other text take nothing",
         Linie({"[Level 01]", "[Level +1]", "[Level 1a]", "[Level1]", "[Level  1]"}), 1},
        {"huge numbers take nothing and do not overflow",
         Linie({"[Level 1]", "[Level 99999999999999999999]", "[Level 4294967298]"}), 2},
    };
    for (const auto& p : przypadki) {
        DokumentProjektu doc;
        doc.SetText(p.tekst);
        EXPECT_EQ(WolnyNumerEtapu(doc), p.n) << p.opis;
    }
    // The name joins "Level " and the number with one space, the same form the free number is read
    // from.
    EXPECT_EQ(NazwaPoziomu(12), "Level 12");
}

TEST(Etapy, TypedNameLosesWhatTheFileCannotKeep)
{
    EXPECT_EQ(ObetnijNazwe("  Las\t"), "Las");
    EXPECT_EQ(ObetnijNazwe("Ciemny las"), "Ciemny las");
    // Control bytes are trimmed like spaces, so a name made only of blanks and a control byte
    // becomes empty.
    EXPECT_EQ(ObetnijNazwe(" \x01 "), "");
    EXPECT_EQ(ObetnijNazwe("\xA0Las"), "\xA0Las");  // a no-break space is a character of the name
}

TEST(Etapy, RenameChecksRunInOrder)
{
    const DokumentProjektu doc =
        Dokument({"[Start]", "Typ=S", "[Las]", "Typ=S", "[Projekt]", "Max=0", "[Rzeka]", "Typ=K"});
    struct Przypadek {
        const char* stara;
        const char* nowa;
        const char* komunikat;
    };
    // The first failing check decides. Same name comes before empty, so empty to empty reports the
    // same name. Reserved names match in any case and need not be in the document, and existing
    // names match in any case, the start stage included. Projekty passes because only whole names
    // are reserved, and an empty old name does not block a new one.
    const Przypadek przypadki[] = {
        {"Las", "Las", KomunikatTaSamaNazwa},
        {"", "", KomunikatTaSamaNazwa},
        {"Las", "", KomunikatPustaNazwa},
        {"Las", "Projekt", KomunikatNazwaZastrzezona},
        {"Las", "projekt", KomunikatNazwaZastrzezona},
        {"Las", "@Items", KomunikatNazwaZastrzezona},
        {"Las", "@ITEMS", KomunikatNazwaZastrzezona},
        {"Las", "LAS", KomunikatNazwaIstnieje},
        {"Las", "rzeka", KomunikatNazwaIstnieje},
        {"Las", "start", KomunikatNazwaIstnieje},
        {"Las", "Bagno", nullptr},
        {"Las", "Projekty", nullptr},
        {"", "Bagno", nullptr},
    };
    for (const auto& p : przypadki) {
        const char* wynik = BladNowejNazwy(doc, p.stara, p.nowa);
        EXPECT_STREQ(wynik, p.komunikat) << p.stara << " -> " << p.nowa;
    }
}

TEST(Etapy, MovedStageKeepsKeyOrderDropsEmptyValuesAndGoesToTheEnd)
{
    DokumentProjektu doc = Dokument({"[Las]", "O_0=Ciemno", "OC=1", "Typ=S", "s1=", "s1a=Rzeka", "p2=3",
                                     "[Rzeka]", "Typ=K", "[Projekt]", "Max=3"});
    ASSERT_TRUE(PrzeniesEtap(doc, "Las", "Bagno"));
    // The old section leaves its place and is written last under the new name. Keys keep their
    // order, s1= with an empty value is dropped, and each section is followed by a blank line.
    EXPECT_EQ(doc.GetText(), Linie({"[Rzeka]", "Typ=K", "", "[Projekt]", "Max=3", "", "[Bagno]",
                                    "O_0=Ciemno", "OC=1", "Typ=S", "s1a=Rzeka", "p2=3", ""}));
}

TEST(Etapy, MoveWithNothingToCarryChangesNothing)
{
    const std::string tekst = Linie({"[Puste]", "OC=", "Typ=", "", "[Bez kluczy]", "", "[Las]", "Typ=S", ""});
    const std::pair<const char*, const char*> przypadki[] = {
        {"Puste", "Nowy"}, {"Bez kluczy", "Nowy"}, {"Brak", "Nowy"}, {"", "Nowy"}, {"Las", "LAS"}};
    for (const auto& [stara, nowa] : przypadki) {
        DokumentProjektu doc;
        doc.SetText(tekst);
        EXPECT_FALSE(PrzeniesEtap(doc, stara, nowa)) << stara;
        EXPECT_EQ(doc.GetText(), tekst) << stara;
    }
}

TEST(Etapy, JumpRewriteFollowsTheTypeLetterAndExactNames)
{
    DokumentProjektu doc = Dokument({
        "[Start]", "Typ=S", "s1a=Las", "s2a=las", "s3a=Lasy", "s4a=Las", "NP=Las", "gjmp=Las",
        "[Droga]", "Typ=K", "gjmp=Las", "djmp=Rzeka", "ljmp=LAS", "rjmp=Las", "Jump=Las", "s1a=Las",
        "[Skarb]", "Typ=I", "Jump=Las", "NP=Las", "W1P=Las",
        "[Koniec]", "Typ=E", "s1a=Las", "Jump=Las",
        "[Dziwny]", "Typ=Sx", "s2a=Las",
        "[Pusty typ]", "Typ=", "s1a=Las",
        "[Bez typu]", "s1a=Las", "Jump=Las",
        "[Projekt]", "Typ=S", "s1a=Las",
        "[@Items]", "Las=\"\"%\"\"",
        "[projekt]", "Typ=I", "Jump=Las",
    });
    PodmienSkoki(doc, "Las", "Bagno");
    EXPECT_EQ(doc.GetText(), Linie({
        "[Start]", "Typ=S", "S1a=Bagno", "s2a=las", "s3a=Lasy", "S4a=Bagno", "NP=Las", "gjmp=Las", "",
        "[Droga]", "Typ=K", "gjmp=Bagno", "djmp=Rzeka", "ljmp=LAS", "rjmp=Bagno", "Jump=Las", "s1a=Las", "",
        "[Skarb]", "Typ=I", "Jump=Bagno", "NP=Las", "W1P=Las", "",
        "[Koniec]", "Typ=E", "s1a=Las", "Jump=Las", "",
        "[Dziwny]", "Typ=Sx", "S2a=Bagno", "",
        "[Pusty typ]", "Typ=", "s1a=Las", "",
        "[Bez typu]", "s1a=Las", "Jump=Las", "",
        "[Projekt]", "Typ=S", "s1a=Las", "",
        "[@Items]", "Las=\"\"%\"\"", "",
        "[projekt]", "Typ=I", "Jump=Bagno", "",
    }));
}

TEST(Etapy, JumpRewriteWithAnEmptyOldNameLeavesEmptyJumps)
{
    DokumentProjektu doc = Dokument({"[Start]", "Typ=S", "s1a=", "[Skarb]", "Typ=I"});
    const std::string przed = doc.GetText();
    // An empty old name does not match empty jump values, so s1a= stays as it was.
    PodmienSkoki(doc, "", "Bagno");
    EXPECT_EQ(doc.GetText(), przed);
}

TEST(Etapy, ItemRewriteTouchesRequirementsAndGivenItems)
{
    DokumentProjektu doc = Dokument({
        "[Start]", "Typ=S", "W1P=Klucz", "W2P=klucz", "w4p=Klucz", "NP=Klucz", "s1a=Klucz",
        "[Droga]", "Typ=K", "W3P=Klucz", "W1U=1",
        "[Skarb]", "Typ=I", "NP=Klucz", "W1P=Klucz", "Jump=Klucz",
        "[Koniec]", "Typ=E", "W1P=Klucz",
        "[Projekt]", "Typ=I", "NP=Klucz",
    });
    PodmienPrzedmiot(doc, "Klucz", "Stary klucz");
    EXPECT_EQ(doc.GetText(), Linie({
        "[Start]", "Typ=S", "W1P=Stary klucz", "W2P=klucz", "W4P=Stary klucz", "NP=Klucz", "s1a=Klucz", "",
        "[Droga]", "Typ=K", "W3P=Stary klucz", "W1U=1", "",
        "[Skarb]", "Typ=I", "NP=Stary klucz", "W1P=Klucz", "Jump=Klucz", "",
        "[Koniec]", "Typ=E", "W1P=Klucz", "",
        "[Projekt]", "Typ=I", "NP=Klucz", "",
    }));
}
