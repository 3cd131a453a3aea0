// A text the document cannot read leaves it as it was: memory that runs out half way, and a text
// so dense in sections or lines that reading it would take many times its own size.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/DokumentProjektu.h"

namespace {

constexpr const char* kPrzed = "[Start]\r\nTyp=E\r\nO_0=Brama\r\n\r\n[Projekt]\r\nMax=0\r\n\r\n";

std::string Powtorz(std::string_view kawalek, size_t razy)
{
    std::string s;
    s.reserve(kawalek.size() * razy);
    for (size_t i = 0; i < razy; ++i)
        s += kawalek;
    return s;
}

struct Gestosc {
    const char* nazwa;
    std::function<std::string()> tekst;
    bool odrzucony;
};

class DokumentGestosc : public ::testing::TestWithParam<Gestosc> {};

// A refused text throws before the document changes; a text of the same size whose sections
// and lines are what a project holds (or whose values are full of brackets) is read.
TEST_P(DokumentGestosc, RefusedTextLeavesTheDocumentAsItWas)
{
    DokumentProjektu doc;
    doc.SetText(kPrzed);
    const Gestosc& g = GetParam();
    const std::string tekst = g.tekst();
    if (g.odrzucony) {
        EXPECT_THROW(doc.SetText(tekst), TekstZbytGesty);
        EXPECT_EQ(doc.GetText(), kPrzed);
    } else {
        doc.SetText(tekst);
        EXPECT_TRUE(doc.TaSamaTresc(tekst));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teksty, DokumentGestosc,
    ::testing::Values(
        Gestosc{"same_naglowki", [] { return Powtorz("[]\r\n", 300000); }, true},
        Gestosc{"naglowki_po_lf", [] { return Powtorz("[a]\n", 300000); }, true},
        Gestosc{"naglowek_i_jeden_znak", [] { return Powtorz("[a]\nx\n", 200000); }, true},
        Gestosc{"jednoznakowe_wiersze", [] { return "[a]\r\n" + Powtorz("x\r\n", 1000000); }, false},
        Gestosc{"nawiasy_w_wartosciach", [] { return Powtorz("[E]\r\nO_0=[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]\r\n", 50000); },
                false},
        Gestosc{"etapy_koncowe", [] { return Powtorz("[Koniec]\r\nO_0=\r\nOC=0\r\nTyp=E\r\n\r\n", 100000); },
                false}),
    [](const ::testing::TestParamInfo<Gestosc>& i) { return std::string(i.param.nazwa); });

// Lets this process map only megabytes more than it has mapped now.
void OgraniczPamiec(size_t megabajty)
{
    unsigned long strony = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &strony) != 1)
            strony = 0;
        std::fclose(f);
    }
    const rlim_t teraz = rlim_t(strony) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit limit{teraz + (megabajty << 20), teraz + (megabajty << 20)};
    ::setrlimit(RLIMIT_AS, &limit);
}

// Memory that runs out while the text is read (the line array of 32 MB cannot be had) leaves the
// document whole: the text it held, with every section readable.
TEST(DokumentWczytanieDeathTest, MemoryRunningOutLeavesTheDocumentAsItWas)
{
    DokumentProjektu doc;
    doc.SetText(kPrzed);
    const std::string duzy = "[Duzy]\r\n" + Powtorz("a=b\r\n", 4 << 20);
    EXPECT_EXIT(
        {
            OgraniczPamiec(28);
            int wynik = 2;
            try {
                doc.SetText(duzy);
            } catch (const std::bad_alloc&) {
                wynik = doc.GetText() == kPrzed && doc.ReadString("Start", "O_0", "") == "Brama" ? 0 : 1;
            }
            std::_Exit(wynik);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
