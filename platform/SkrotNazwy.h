// Names matched without regard to letter case (the Windows-1250 upper-case mapping), fast: a
// hash and a comparison that read eight bytes at a time. Every table of section names uses them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/Tekst.h"

// The pieces the hash and the comparison are made of.
namespace skrot_nazwy {

// The upper-case form of eight bytes: eight letters of ASCII at once, and through the table when
// a byte is above 127.
[[gnu::always_inline]] inline uint64_t Wielkie8(uint64_t v)
{
    constexpr uint64_t kJedynki = 0x0101010101010101ull;
    if ((v & (kJedynki * 0x80)) == 0) {
        // A byte of 'a'..'z' gets its top bit from the first sum and not from the second.
        const uint64_t litera = ((v + kJedynki * (0x80 - 'a')) ^ (v + kJedynki * (0x80 - 'z' - 1))) & (kJedynki * 0x80);
        return v - (litera >> 2);
    }
    const unsigned char* w = TablicaWielkichCp1250();
    uint64_t u = 0;
    for (int i = 0; i < 64; i += 8)
        u |= uint64_t(w[(v >> i) & 0xFF]) << i;
    return u;
}

inline uint64_t Czytaj8(const char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint64_t Czytaj4(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Walks texts a and b of length n together in eight-byte pieces, calling f(piece of a, piece of
// b) until it gives false: whole pieces, the last one overlapping the one before, and a short
// text packed from a few of its bytes. Every byte lies in some piece, at the same place in a
// piece of a and of b. Gives whether f gave true for all.
template <class F>
[[gnu::always_inline]] inline bool PoKawalku(const char* a, const char* b, size_t n, F&& f)
{
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (!f(Czytaj8(a + i), Czytaj8(b + i)))
                return false;
        return f(Czytaj8(a + n - 8), Czytaj8(b + n - 8));
    }
    if (n >= 4)
        return f(Czytaj4(a) | (Czytaj4(a + n - 4) << 32), Czytaj4(b) | (Czytaj4(b + n - 4) << 32));
    if (n > 0) {
        const auto trzy = [n](const char* p) {
            return uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
        };
        return f(trzy(a), trzy(b));
    }
    return true;
}

} // namespace skrot_nazwy

// Hash of the upper-case form of a name; always odd. Names of equal length are read in the same
// pieces, so names that match without regard to case hash alike.
[[gnu::always_inline]] inline uint32_t SkrotBezWielkosci(std::string_view s)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    skrot_nazwy::PoKawalku(s.data(), s.data(), s.size(), [&h](uint64_t v, uint64_t) __attribute__((always_inline)) {
        h = (h ^ skrot_nazwy::Wielkie8(v)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        return true;
    });
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h >> 32) | 1u;
}

// Whether two names match without regard to case (their upper-case forms are equal).
[[gnu::always_inline]] inline bool RowneBezWielkosci(std::string_view a, std::string_view b)
{
    // Names are mostly looked up as they are written: equal bytes settle a piece at once.
    const auto rowne = [](uint64_t x, uint64_t y) __attribute__((always_inline)) {
        return x == y || skrot_nazwy::Wielkie8(x) == skrot_nazwy::Wielkie8(y);
    };
    return a.size() == b.size() && skrot_nazwy::PoKawalku(a.data(), b.data(), a.size(), rowne);
}
