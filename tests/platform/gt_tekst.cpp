// Windows-1250 text: decoding, encoding and the upper-case mapping that name matching uses.

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <random>
#include <unordered_set>

#include "platform/SkrotNazwy.h"
#include "platform/Tekst.h"

namespace {

std::string Bajt(int b)
{
    return std::string(1, static_cast<char>(b));
}

// Bytes the code page leaves unassigned.
bool Nieprzypisany(int b)
{
    return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

} // namespace

TEST(Tekst, DecodesEveryAssignedByteLikeTheSystemCodec)
{
    QStringDecoder dekoder("windows-1250");
    ASSERT_TRUE(dekoder.isValid());
    for (int b = 0; b < 256; ++b) {
        if (Nieprzypisany(b))
            continue;
        const QByteArray bajty(1, static_cast<char>(b));
        const QString oczekiwany = dekoder.decode(bajty);
        EXPECT_EQ(FromCp1250(Bajt(b)), oczekiwany) << "byte 0x" << std::hex << b;
    }
}

TEST(Tekst, EveryByteSurvivesDecodingAndEncoding)
{
    std::string wszystkie;
    for (int b = 0; b < 256; ++b)
        wszystkie.push_back(static_cast<char>(b));
    const QString t = FromCp1250(wszystkie);
    EXPECT_EQ(t.size(), 256);
    EXPECT_EQ(ToCp1250(t), wszystkie);
}

TEST(Tekst, EncodesPolishTextAndReplacesForeignCharacters)
{
    struct Przypadek {
        QString tekst;
        std::string bajty;
    };
    const Przypadek przypadki[] = {
        {QStringLiteral("Zażółć gęślą jaźń"), "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
        {QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), "ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1"},
        {QStringLiteral("„cudzysłów” – 5 €"), "\x84" "cudzys\xB3\xF3w\x94 \x96 5 \x80"},
        {QStringLiteral("α"), "?"},           // Greek: not in the code page
        {QStringLiteral("ñ"), "?"},           // Spanish ñ: not in the code page
        {QStringLiteral("a😀b"), "a?b"},      // outside the basic plane: one "?"
        {QString(), ""},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(ToCp1250(p.tekst), p.bajty) << p.tekst.toStdString();
        if (p.bajty.find('?') == std::string::npos) {
            EXPECT_EQ(FromCp1250(p.bajty), p.tekst);
        }
    }
}

TEST(Tekst, EncoderAgreesWithTheSystemCodecOnEveryCharacterItKnows)
{
    QStringEncoder koder("windows-1250");
    ASSERT_TRUE(koder.isValid());
    int porownane = 0;
    for (char16_t u = 0x20; u < 0x3000; ++u) {
        const QString znak(QChar{u});
        const QByteArray systemowy = koder.encode(znak);
        // The codec marks a character it lacks with SUB (0x1A).
        if (systemowy.size() != 1 || (systemowy[0] == '\x1A' && u != 0x1A))
            continue;
        EXPECT_EQ(ToCp1250(znak), systemowy.toStdString()) << "U+" << std::hex << int(u);
        ++porownane;
    }
    // The printable ASCII range and the assigned upper half were all compared.
    EXPECT_GE(porownane, 95 + 123);
}

TEST(Tekst, UpperCaseOfPolishAndOtherLetters)
{
    const std::pair<int, int> pary[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'[', '['},
        {0xB9, 0xA5}, // ą Ą
        {0xE6, 0xC6}, // ć Ć
        {0xEA, 0xCA}, // ę Ę
        {0xB3, 0xA3}, // ł Ł
        {0xF1, 0xD1}, // ń Ń
        {0xF3, 0xD3}, // ó Ó
        {0x9C, 0x8C}, // ś Ś
        {0x9F, 0x8F}, // ź Ź
        {0xBF, 0xAF}, // ż Ż
        {0x9A, 0x8A}, // š Š
        {0x9D, 0x8D}, // ť Ť
        {0x9E, 0x8E}, // ž Ž
        {0xBE, 0xBC}, // ľ Ľ
        {0xBA, 0xAA}, // ş Ş
        {0xFE, 0xDE}, // ţ Ţ
        {0xA5, 0xA5}, // Ą stays
        {0xF7, 0xF7}, // ÷ stays
        {0xDF, 0xDF}, // ß stays
        {0xFF, 0xFF}, // ˙ stays
        {0xB5, 0xB5}, // µ stays
    };
    for (auto [mala, wielka] : pary)
        EXPECT_EQ(UpperCp1250(static_cast<unsigned char>(mala)), wielka) << "byte 0x" << std::hex << mala;
}

TEST(Tekst, UpperCaseAgreesWithUnicodeWhereTheCodePageHasTheCapital)
{
    for (int b = 0; b < 256; ++b) {
        const QString znak = FromCp1250(Bajt(b));
        const QString wielki = znak.toUpper();
        int oczekiwany = b;
        if (wielki.size() == 1) {
            const std::string w = ToCp1250(wielki);
            if (w != "?")
                oczekiwany = static_cast<unsigned char>(w[0]);
        }
        EXPECT_EQ(UpperCp1250(static_cast<unsigned char>(b)), oczekiwany) << "byte 0x" << std::hex << b;
    }
}

TEST(Tekst, NamesMatchWithoutRegardToCase)
{
    struct Przypadek {
        std::string a, b;
        bool rowne;
    };
    const Przypadek przypadki[] = {
        {"s4a", "S4a", true},
        {"\xB9" "czka", "\xA5" "CZKA", true}, // ąCZKA / ĄCZKA
        {"\xBF\xF3\xB3w", "\xAF\xD3\xA3W", true}, // żółw / ŻÓŁW
        {"ab", "abc", false},
        {"a", "\xB9", false},                    // a / ą
        {"\xDF", "SS", false},                   // ß is not SS
        {"", "", true},
        {std::string("a\0b", 3), std::string("A\0B", 3), true},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(SameTextCp1250(p.a, p.b), p.rowne) << p.a << " / " << p.b;
        EXPECT_EQ(SameTextCp1250(p.b, p.a), p.rowne);
        EXPECT_EQ(UpperCp1250(p.a) == UpperCp1250(p.b), p.rowne);
    }
}

// The fast hash and comparison the name tables use, against the code page's own matching: names
// of every length, each byte swapped at random for another of the same upper-case form (Polish
// letters, whose two forms lie apart by more than one bit, included). Names that match must hash
// alike; the comparison must say what the code page says, also for names one byte apart.
TEST(Tekst, FastNameHashAndComparisonAgreeWithTheCodePage)
{
    std::vector<std::vector<unsigned char>> postaci(256); // every byte of each upper-case form
    for (int b = 0; b < 256; ++b)
        postaci[UpperCp1250(static_cast<unsigned char>(b))].push_back(static_cast<unsigned char>(b));
    std::mt19937 los(7);
    const auto inna = [&](unsigned char c) {
        const auto& p = postaci[UpperCp1250(c)];
        return static_cast<char>(p[los() % p.size()]);
    };
    for (int proba = 0; proba < 20000; ++proba) {
        const size_t n = los() % 41;
        std::string a(n, '\0');
        for (char& c : a)
            c = static_cast<char>(los() % 2 ? "aAzZ\xB9\xA5\xBF\xAF\xB3\xA3\xE6\xC6 9_=["[los() % 16] : los() % 256);
        std::string b = a;
        for (char& c : b)
            c = inna(static_cast<unsigned char>(c));
        ASSERT_TRUE(RowneBezWielkosci(a, b)) << a << " / " << b;
        ASSERT_EQ(SkrotBezWielkosci(a), SkrotBezWielkosci(b)) << a << " / " << b;
        EXPECT_EQ(SkrotBezWielkosci(a) & 1, 1u);
        if (n > 0) {
            std::string c = b;
            c[los() % n] = static_cast<char>(los() % 256);
            ASSERT_EQ(RowneBezWielkosci(a, c), SameTextCp1250(a, c)) << a << " / " << c;
        }
    }
}

// Stage names as authors number them spread over the hash: a table of them probes little.
TEST(Tekst, FastNameHashSpreadsNumberedNames)
{
    std::unordered_set<uint32_t> skroty;
    for (int i = 0; i < 100000; ++i)
        skroty.insert(SkrotBezWielkosci("Etap " + std::to_string(i)));
    EXPECT_GE(skroty.size(), 99990u);
}
