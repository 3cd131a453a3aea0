#include "platform/Tekst.h"

#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The characters of bytes 0x80..0xFF. The five bytes the code page leaves unassigned (0x81, 0x83,
// 0x88, 0x90, 0x98) stand for the control characters of the same number, so every byte decodes
// to a character and encodes back to itself.
constexpr std::array<char16_t, 128> kGorna = {
    // 0x80
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    // 0x90
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    // 0xA0
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    // 0xB0
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    // 0xC0
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    // 0xD0
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    // 0xE0
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    // 0xF0
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The encoder's table: (character, byte) pairs of the upper half, sorted by character.
struct Odwrotna {
    std::array<std::pair<char16_t, unsigned char>, 128> pary{};
    Odwrotna()
    {
        for (int i = 0; i < 128; ++i)
            pary[i] = {kGorna[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(pary.begin(), pary.end());
    }
};

const Odwrotna& TablicaOdwrotna()
{
    static const Odwrotna t;
    return t;
}

constexpr std::array<unsigned char, 256> ZbudujWielkie()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 'a' + 'A');
    // š ś ť ž ź
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9D] = 0x8D;
    t[0x9E] = 0x8E;
    t[0x9F] = 0x8F;
    // ł ą ş ľ ż
    t[0xB3] = 0xA3;
    t[0xB9] = 0xA5;
    t[0xBA] = 0xAA;
    t[0xBE] = 0xBC;
    t[0xBF] = 0xAF;
    // ŕ á â ă ä ĺ ć ç č é ę ë ě í î ď đ ń ň ó ô ő ö ř ů ú ű ü ý ţ (but not ÷)
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = static_cast<unsigned char>(c - 0x20);
    return t;
}

constexpr std::array<unsigned char, 256> kWielkie = ZbudujWielkie();

} // namespace

QString FromCp1250(std::string_view bytes)
{
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = b < 0x80 ? QChar(b) : QChar(kGorna[b - 0x80]);
    }
    return out;
}

std::string ToCp1250(const QString& text)
{
    const auto& pary = TablicaOdwrotna().pary;
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // One character outside the basic plane: one "?".
            ++i;
            out.push_back('?');
            continue;
        }
        auto it = std::lower_bound(pary.begin(), pary.end(), std::pair<char16_t, unsigned char>{u, 0});
        if (it != pary.end() && it->first == u)
            out.push_back(static_cast<char>(it->second));
        else
            out.push_back('?');
    }
    return out;
}

unsigned char UpperCp1250(unsigned char c)
{
    return kWielkie[c];
}

const unsigned char* TablicaWielkichCp1250()
{
    return kWielkie.data();
}

std::string UpperCp1250(std::string_view text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(kWielkie[static_cast<unsigned char>(text[i])]);
    return out;
}

bool SameTextCp1250(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (kWielkie[static_cast<unsigned char>(a[i])] != kWielkie[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

void BezLimituDlugosci(QLineEdit* edycja)
{
    edycja->setMaxLength(std::numeric_limits<int>::max());
}

void PokazOdPoczatku(QLineEdit* edycja, const QString& tekst)
{
    edycja->setText(tekst);
    edycja->setCursorPosition(0);
}
