// Names matched without regard to letter case (the Windows-1250 upper-case mapping), fast: a
// hash and a comparison that read eight bytes at a time. Every table of section names uses them.
#pragma once

#include <cstddef>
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

// Eight bytes folded for a hash: names that match without regard to case fold alike. Letters of
// ASCII lose the bit that tells their case (so do a few signs, which only makes them hash alike);
// a piece with a byte above 127 goes through the table.
[[gnu::always_inline]] inline uint64_t Zloz8(uint64_t v)
{
    constexpr uint64_t kJedynki = 0x0101010101010101ull;
    if ((v & (kJedynki * 0x80)) == 0)
        return v & ~(kJedynki * 0x20);
    return Wielkie8(v);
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

// A text of one to seven bytes packed into one piece: from four bytes on its first and last four
// (overlapping), below that its first, middle and last byte.
[[gnu::always_inline]] inline uint64_t Krotki(const char* p, size_t n)
{
    if (n >= 4)
        return Czytaj4(p) | (Czytaj4(p + n - 4) << 32);
    return uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
}

// Walks texts a and b of length n together in eight-byte pieces, calling f(piece of a, piece of
// b) until it gives false: whole pieces, the last one overlapping the one before, and a short
// text packed from a few of its bytes. Every byte lies in some piece, at the same place in a
// piece of a and of b. Gives whether f gave true for all.
template <class F>
[[gnu::always_inline]] inline bool PoKawalku(const char* a, const char* b, size_t n, F&& f)
{
    if (n > 16) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (!f(Czytaj8(a + i), Czytaj8(b + i)))
                return false;
        return f(Czytaj8(a + n - 8), Czytaj8(b + n - 8));
    }
    // Up to 16 bytes (most names) the same pieces without a loop.
    if (n > 8)
        return f(Czytaj8(a), Czytaj8(b)) && f(Czytaj8(a + n - 8), Czytaj8(b + n - 8));
    if (n == 8)
        return f(Czytaj8(a), Czytaj8(b));
    if (n > 0)
        return f(Krotki(a, n), Krotki(b, n));
    return true;
}

// The two halves of the 128-bit product of a and b, xored together.
[[gnu::always_inline]] inline uint64_t Mieszaj(uint64_t a, uint64_t b)
{
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

} // namespace skrot_nazwy

// Hash of the upper-case form of a name; always odd. Names of equal length are read in the same
// pieces, so names that match without regard to case hash alike. Pieces are mixed two at a time
// by a wide multiplication, so a name of up to 16 bytes (as most are) takes two multiplications in
// a row.
[[gnu::always_inline]] inline uint32_t SkrotBezWielkosci(std::string_view s)
{
    using namespace skrot_nazwy;
    constexpr uint64_t k1 = 0xA0761D6478BD642Full, k2 = 0xE7037ED1A0B428DBull, k3 = 0x8EBC6AF09C88C6E3ull;
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t a = 0, b = 0, ziarno = k3;
    if (n > 16) {
        for (size_t i = 0; i + 16 < n; i += 16)
            ziarno = Mieszaj(Zloz8(Czytaj8(p + i)) ^ k1, Zloz8(Czytaj8(p + i + 8)) ^ ziarno);
        a = Zloz8(Czytaj8(p + n - 16));
        b = Zloz8(Czytaj8(p + n - 8));
    } else if (n >= 8) {
        a = Zloz8(Czytaj8(p));
        b = Zloz8(Czytaj8(p + n - 8));
    } else if (n > 0) {
        a = Zloz8(Krotki(p, n));
    }
    const uint64_t h = Mieszaj(Mieszaj(a ^ k1, b ^ ziarno) ^ k2, n ^ k1);
    return static_cast<uint32_t>(h >> 32) | 1u;
}

// The home slot of a hash in an open-addressing table of m + 1 slots (a power of two): every hash
// is odd, so its lowest bit says nothing and is left out.
inline size_t DomSkrotu(uint32_t skrot, size_t m)
{
    return (skrot >> 1) & m;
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

// The hash and the comparison for standard tables keyed by names, looked up by any view of a name.
struct BezWielkosciHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return SkrotBezWielkosci(s); }
};

struct BezWielkosciRowne {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return RowneBezWielkosci(a, b); }
};
