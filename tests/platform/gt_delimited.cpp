// Delimited text: splitting into fields and writing fields back.

#include <gtest/gtest.h>

#include <random>

#include "platform/DelimitedText.h"
#include "support/Dokumenty.h"

struct PrzypadekPodzialu {
    std::string tekst;
    char separator, cudzyslow;
    std::vector<std::string> pola;
};

class Podzial : public ::testing::TestWithParam<PrzypadekPodzialu> {};

TEST_P(Podzial, SplitsAsTheRulesSay)
{
    const auto& p = GetParam();
    EXPECT_EQ(Pokaz(CzytajDelimited(p.tekst, p.separator, p.cudzyslow)), Pokaz(p.pola)) << p.tekst;
}

INSTANTIATE_TEST_SUITE_P(
    Delimited, Podzial,
    ::testing::Values(
        PrzypadekPodzialu{"", '%', '"', {}},
        PrzypadekPodzialu{"   ", '%', '"', {}},
        PrzypadekPodzialu{R"("a"%"b")", '%', '"', {"a", "b"}},
        PrzypadekPodzialu{R"(""%"")", '%', '"', {"", ""}},
        PrzypadekPodzialu{R"("C:\Moje ikony\klucz.ico"%"~Stary~|~stary klucz~")", '%', '"',
                          {R"(C:\Moje ikony\klucz.ico)", "~Stary~|~stary klucz~"}},
        // Blanks split an unquoted field and are kept inside a quoted one.
        PrzypadekPodzialu{"a b%c", '%', '"', {"a", "b", "c"}},
        PrzypadekPodzialu{"\" a b \"%c", '%', '"', {" a b ", "c"}},
        // Blanks before and after fields and after a delimiter are skipped.
        PrzypadekPodzialu{" \t a \t % \t b \t", '%', '"', {"a", "b"}},
        // A delimiter at the very end adds an empty field; one followed by blanks does not.
        PrzypadekPodzialu{"a%", '%', '"', {"a", ""}},
        PrzypadekPodzialu{"a% ", '%', '"', {"a"}},
        PrzypadekPodzialu{"%", '%', '"', {"", ""}},
        PrzypadekPodzialu{"a%%b", '%', '"', {"a", "", "b"}},
        PrzypadekPodzialu{"%a", '%', '"', {"", "a"}},
        // A doubled quote inside a quoted field stands for one.
        PrzypadekPodzialu{R"("a""b"%"""")", '%', '"', {"a\"b", "\""}},
        // A quoted field ends at its closing quote; what follows starts a new field.
        PrzypadekPodzialu{R"("ab"cd%e)", '%', '"', {"ab", "cd", "e"}},
        // A quote inside an unquoted field is an ordinary character.
        PrzypadekPodzialu{R"(a"b%c)", '%', '"', {"a\"b", "c"}},
        // A quoted field without its closing quote runs to the end of the text.
        PrzypadekPodzialu{R"("ab c)", '%', '"', {"ab c"}},
        PrzypadekPodzialu{R"("a""b)", '%', '"', {"a\"b"}},
        PrzypadekPodzialu{"\"", '%', '"', {""}},
        // A NUL ends the text.
        PrzypadekPodzialu{std::string("a%b\0%c", 6), '%', '"', {"a", "b"}},
        // Bytes above 127 are ordinary characters.
        PrzypadekPodzialu{"\xB9\xE6%\xA0x", '%', '"', {"\xB9\xE6", "\xA0x"}},
        // Description lines.
        PrzypadekPodzialu{"~Stary~|~stary klucz~", '|', '~', {"Stary", "stary klucz"}},
        PrzypadekPodzialu{"~~", '|', '~', {""}},
        PrzypadekPodzialu{"~a~~b~|~|~", '|', '~', {"a~b", "|"}},
        PrzypadekPodzialu{"~a~|", '|', '~', {"a", ""}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Delimited, WritesQuotesOnlyWhereAFieldNeedsThem)
{
    struct Przypadek {
        std::vector<std::string> pola;
        std::string tekst;
    };
    const Przypadek przypadki[] = {
        {{}, ""},
        {{""}, R"("")"},
        {{"a", "b"}, "a%b"},
        {{"", "x"}, "%x"},
        {{"x", ""}, "x%"},
        {{"C:\\Moje ikony\\a.ico", "~a~|~b~"}, R"("C:\Moje ikony\a.ico"%~a~|~b~)"},
        {{"a\"b"}, R"("a""b")"},
        {{"50%"}, R"("50%")"},
        {{"tab\there"}, "\"tab\there\""},
        {{"\xB9\xE6"}, "\xB9\xE6"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PiszDelimited(p.pola, '%', '"'), p.tekst) << Pokaz(p.pola);
    EXPECT_EQ(Zacytuj("a~b~", '~'), "~a~~b~~~");
    EXPECT_EQ(Zacytuj("", '"'), "\"\"");
}

TEST(Delimited, FieldsWrittenReadBackWhole)
{
    // Fields drawn from an alphabet of the characters that matter: blanks, both delimiters,
    // both quote characters, letters and high bytes.
    const std::string alfabet = std::string(" \t\x01%\"|~ab\xB9\xFF");
    std::mt19937 los(1250);
    for (int proba = 0; proba < 2000; ++proba) {
        std::vector<std::string> pola(los() % 5);
        for (auto& pole : pola) {
            const int dl = static_cast<int>(los() % 6);
            for (int i = 0; i < dl; ++i)
                pole.push_back(alfabet[los() % alfabet.size()]);
        }
        for (auto [sep, cyt] : {std::pair{'%', '"'}, std::pair{'|', '~'}}) {
            const std::string tekst = PiszDelimited(pola, sep, cyt);
            EXPECT_EQ(Pokaz(CzytajDelimited(tekst, sep, cyt)), Pokaz(pola)) << tekst;
        }
    }
}
