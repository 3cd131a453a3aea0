// Memory for large buffers: small blocks from the heap, large ones mapped on their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/DuzaPamiec.h"

// Blocks on both sides of the size from which they are mapped can be written end to end and
// given back; a mapped block starts on a huge page, a smaller one on a cache line.
TEST(DuzaPamiec, BlocksAroundTheMappedSizeHoldTheirBytes)
{
    for (const size_t n : {size_t(1), size_t(24), size_t(4000), kDuzyBlok - 1, kDuzyBlok, kDuzyBlok + 1,
                           5 * kDuzyBlok + 12345}) {
        SCOPED_TRACE(n);
        DuzaPamiec<char> pamiec;
        char* p = pamiec.allocate(n);
        std::memset(p, 'x', n);
        EXPECT_EQ(p[0], 'x');
        EXPECT_EQ(p[n - 1], 'x');
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (n >= kDuzyBlok ? size_t(2) << 20 : 64), 0u);
        pamiec.deallocate(p, n);
    }
}

// Text and arrays on this memory grow across the mapped size and keep what they hold.
TEST(DuzaPamiec, TextAndArraysGrowAcrossTheMappedSize)
{
    DuzyTekst tekst;
    DuzyWektor<uint32_t> liczby;
    for (uint32_t i = 0; i < 1'000'000; ++i) {
        tekst += static_cast<char>('a' + i % 26);
        liczby.push_back(i);
    }
    for (uint32_t i = 0; i < 1'000'000; i += 99'991) {
        EXPECT_EQ(tekst[i], static_cast<char>('a' + i % 26));
        EXPECT_EQ(liczby[i], i);
    }
    DuzyTekst kopia = tekst;
    tekst.clear();
    tekst.shrink_to_fit();
    EXPECT_EQ(kopia.size(), 1'000'000u);
    EXPECT_THROW(DuzaPamiec<uint64_t>().allocate(size_t(-1) / 4), std::bad_array_new_length);
    EXPECT_THROW(DuzaPamiec<char>().allocate(size_t(1) << 60), std::bad_alloc);
}
