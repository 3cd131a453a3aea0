// The document's pass over all sections: every section in document order with the values a few
// keys have in it, exactly as a lookup of each name gives them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "support/Dokumenty.h"

namespace {

// Keys asked of every section. The test only requires the pass to agree with ReadString for each
// of them, so the empty name and "b=c" hold the pass to whatever a lookup gives for such names,
// for example with the "=pusta" and "b=c=d" lines.
const std::vector<std::string_view> kKlucze{"Typ", "p1", "p2", "p3", "p4", "", "b=c"};

// What the pass gave for one section.
struct Odwiedzona {
    // The section name as the pass reports it, compared with entry i of ReadSections(TStrings).
    std::string nazwa;
    // One entry per key of kKlucze, in the same order.
    std::vector<std::string> wartosci;  // "<none>" where the view had no data
};

std::vector<Odwiedzona> Przebieg(const DokumentProjektu& doc)
{
    std::vector<Odwiedzona> wynik;
    // The name and values are copied into owned strings so nothing refers to the views after the
    // callback returns.
    doc.ReadSections(kKlucze, [&wynik](std::string_view nazwa, const std::string_view* w) {
        // A null data pointer marks a missing key. An empty value such as "Typ=" gives a non-null
        // empty view instead, as the last test checks.
        Odwiedzona o{std::string(nazwa), {}};
        for (size_t j = 0; j < kKlucze.size(); ++j)
            o.wartosci.push_back(w[j].data() ? std::string(w[j]) : std::string("<none>"));
        wynik.push_back(std::move(o));
    });
    return wynik;
}

// One parameterised case: a text read back through ZTekstu, then optional changes to the document.
struct PrzypadekPrzebiegu {
    const char* opis;
    std::string tekst;
    std::function<void(DokumentProjektu&)> zmiany;  // made after the text is read back
};

// Lets gtest print a failing case by its description rather than by the bytes of its members.
void PrintTo(const PrzypadekPrzebiegu& p, std::ostream* os)
{
    *os << p.opis;
}

class PrzebiegSekcji : public ::testing::TestWithParam<PrzypadekPrzebiegu> {};

// For the document and a copy of it, the pass must list the same sections in the same order as
// ReadSections(TStrings). Each value must equal what ReadString gives for that section name, so
// every section of a repeated name must report the one set of values a lookup of that name finds.
TEST_P(PrzebiegSekcji, GivesEverySectionTheValuesLookupsGive)
{
    const auto& p = GetParam();
    DokumentProjektu doc = ZTekstu(p.tekst);
    // Null for cases that check only the text as read.
    if (p.zmiany)
        p.zmiany(doc);
    // A copy of the document is laid out anew and must give the same.
    const DokumentProjektu kopia(doc);
    // The cast gives both braced elements the type const DokumentProjektu*, which the range-for
    // list needs to deduce one element type.
    for (const DokumentProjektu* d : {static_cast<const DokumentProjektu*>(&doc), &kopia}) {
        TStrings nazwy;
        d->ReadSections(nazwy);
        const std::vector<Odwiedzona> przebieg = Przebieg(*d);
        // ASSERT ends the case on a size mismatch, since indexing przebieg[i] below would
        // otherwise run past its end.
        ASSERT_EQ(przebieg.size(), nazwy.size()) << p.opis;
        for (size_t i = 0; i < nazwy.size(); ++i) {
            EXPECT_EQ(przebieg[i].nazwa, nazwy[i]) << p.opis << ", section " << i;
            for (size_t j = 0; j < kKlucze.size(); ++j)
                EXPECT_EQ(przebieg[i].wartosci[j], d->ReadString(nazwy[i], kKlucze[j], "<none>"))
                    << p.opis << ", section " << i << " [" << nazwy[i] << "], key " << kKlucze[j];
        }
    }
}

// A stage section with n filler keys before its points, so it is past any small-section size.
std::string DlugaSekcja(const std::string& nazwa, int n, const std::string& punkty)
{
    // CRLF line ends, like every other text in these cases.
    std::string t = "[" + nazwa + "]\r\n";
    // Filler keys k0..k(n-1) with value i, for example n=3 gives k0=0, k1=1, k2=2.
    for (int i = 0; i < n; ++i)
        t += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    // The points follow the filler, so Typ and the p keys lie past the first n key lines.
    return t + punkty;
}

// Cases are named by index ("case0", "case1", ...) because gtest names allow only letters, digits
// and underscores, and the descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Dokument, PrzebiegSekcji,
    ::testing::Values(
        PrzypadekPrzebiegu{"empty document", "", nullptr},
        PrzypadekPrzebiegu{"distinct sections, keys present and missing",
                           "[Projekt]\r\nMax=3\r\n[Start]\r\nTyp=S\r\np1=5\r\np3=-2\r\n[Las]\r\nTyp=K\r\n",
                           nullptr},
        PrzypadekPrzebiegu{"repeated names in any letter case read the last section",
                           "[Las]\r\nTyp=K\r\np1=1\r\n[LAS]\r\np2=7\r\n[Start]\r\nTyp=S\r\n[las]\r\nTyp=E\r\n"
                           "[START]\r\np4=4\r\n",
                           nullptr},
        PrzypadekPrzebiegu{"Polish letters matched without regard to case",
                           "[\xA3\xB9ka]\r\nTyp=K\r\n[\xA3\xA5KA]\r\nTyp=I\r\n[\xBFuraw]\r\np1=2\r\n"
                           "[\xAFURAW]\r\n", nullptr},
        PrzypadekPrzebiegu{"key names in any letter case, the last of a name wins, empty values",
                           "[A]\r\nTYP=K\r\ntyp=S\r\nP1=3\r\np1=\r\np2= 8\r\n=pusta\r\nb=c=d\r\n", nullptr},
        PrzypadekPrzebiegu{"plain lines are no keys",
                           "[A]\r\nTyp\r\np1\r\nzwykla linia\r\n[B]\r\nTyp=K\r\nTyp\r\n", nullptr},
        PrzypadekPrzebiegu{"last section erased: the one before is the last again",
                           "[Las]\r\nTyp=K\r\n[Start]\r\n[LAS]\r\nTyp=S\r\n[las]\r\nTyp=E\r\n",
                           [](DokumentProjektu& d) { d.EraseSection("LAS"); }},
        PrzypadekPrzebiegu{"erased and added again at the end",
                           "[Las]\r\nTyp=K\r\np1=9\r\n[Start]\r\nTyp=S\r\n[Las]\r\nTyp=I\r\n",
                           [](DokumentProjektu& d) {
                               // Both names differ in letter case from the text's [Las] sections;
                               // each erasure removes one section of that name.
                               d.EraseSection("las");
                               d.EraseSection("LAS");
                               // Los is written after both erasures, so this is the section that
                               // comes back at the end.
                               d.WriteString("Las", "p2", "6");
                               // Start was never erased, so a write to a section still in place is
                               // checked too.
                               d.WriteString("Start", "Typ", "E");
                           }},
        PrzypadekPrzebiegu{"a section written again at the end under a new letter case",
                           "[Las]\r\nTyp=K\r\np1=1\r\n[Start]\r\nTyp=S\r\n[Rzeka]\r\nTyp=E\r\n",
                           [](DokumentProjektu& d) {
                               d.EraseSection("Las");
                               d.WriteString("LAS", "Typ", "I");
                               d.WriteString("LAS", "p3", "12");
                               // The key is named "typ" while the text has "Typ", so the deletion
                               // relies on key names matching without regard to case.
                               d.DeleteKey("Start", "typ");
                               // Written as "P4" while the pass asks for "p4".
                               d.WriteString("Rzeka", "P4", "$10");
                           }},
        PrzypadekPrzebiegu{"long sections with a key index", DlugaSekcja("Duzy", 80, "Typ=K\r\np1=5\r\n") +
                                                                 "[Maly]\r\np1=1\r\n" +
                                                                 DlugaSekcja("duzy", 60, "p2=3\r\n"),
                           [](DokumentProjektu& d) {
                               // "DUZY" matches both [Duzy] and [duzy] by name; the test only
                               // requires the pass to agree with ReadString on the result.
                               d.WriteString("DUZY", "Typ", "S");
                               // Deletes one filler key from a long section.
                               d.DeleteKey("Duzy", "k3");
                           }},
        PrzypadekPrzebiegu{"many sections erased, so the section array is packed",
                           "",
                           [](DokumentProjektu& d) {
                               // Three sections of each name, in changing letter case; then half
                               // of all sections erased, the last of their name each time.
                               TStrings linie;
                               // 4500 sections under 1500 names, three of each. For example i=1
                               // gives "[Etap 1]" with p1=1, i=1501 gives "[Etap 1]" with p1=1501,
                               // and i=3 gives "[ETAP 3]".
                               for (int i = 0; i < 4500; ++i) {
                                   linie.push_back("[" + std::string(i % 3 ? "Etap " : "ETAP ") +
                                                   std::to_string(i % 1500) + "]");
                                   linie.push_back("p1=" + std::to_string(i));
                               }
                               d.SetStrings(linie);
                               // 2250 erasures with i%1500: names 0..749 are erased twice and
                               // names 750..1499 once, which leaves 2250 sections.
                               for (int i = 0; i < 2250; ++i)
                                   d.EraseSection("etap " + std::to_string(i % 1500));
                               // Etap 1499 was erased once, so two of its sections remain.
                               d.WriteString("Etap 1499", "Typ", "K");
                               // Etap 3 was erased twice, so one section of it remains.
                               d.WriteString("Etap 3", "p2", "5");
                               // A new name, so its section comes after everything that was
                               // packed.
                               d.WriteString("Nowy", "Typ", "I");
                           }}),
    [](const ::testing::TestParamInfo<PrzypadekPrzebiegu>& i) { return "case" + std::to_string(i.index); });

// A key present with an empty value and an absent key must reach the callback differently:
// non-null empty data against null data.
TEST(PrzebiegSekcji, ValuesOfAnAbsentKeyAndOfAnEmptyOneDiffer)
{
    const DokumentProjektu doc = ZTekstu("[A]\r\nTyp=\r\n");
    // Counts the callbacks; the one section must give exactly one.
    int ile = 0;
    doc.ReadSections(std::vector<std::string_view>{"Typ", "p1"},
                     [&ile](std::string_view nazwa, const std::string_view* w) {
                         ++ile;
                         EXPECT_EQ(nazwa, "A");
                         EXPECT_NE(w[0].data(), nullptr);
                         EXPECT_TRUE(w[0].empty());
                         EXPECT_EQ(w[1].data(), nullptr);
                     });
    EXPECT_EQ(ile, 1);
}

}  // namespace
