// The bit-sliced Triple-DES of cipher/DesBitslice.h. Included by one source file for each
// instruction set the batch is compiled for; everything here is local to that file.

#include <cstdint>

#include "cipher/Des.h"
#include "cipher/DesBitslice.h"
#include "cipher/DesTables.h"

#if defined(__GNUC__) && !defined(__clang__)
// The slices are wider than the baseline's vector registers; they never cross a call boundary
// of another file, so the calling convention's note about them does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace {

using namespace DesTables;

// One bit of 256 blocks: four 64-bit lanes of 64 blocks each. The compiler maps the operations
// on it to the widest vector instructions the target has.
constexpr int Lanes = 4;
static_assert(TripleDesBatchBlocks == 64 * Lanes);
typedef uint64_t Slice __attribute__((vector_size(8 * Lanes)));

// Output bit Bit (0: the most significant) of S-box Box as a 64-entry truth table, indexed by
// the six input bits b1..b6 read as a number with b1 the most significant.
constexpr uint64_t Truth(int box, int bit)
{
    uint64_t table = 0;
    for (int v = 0; v < 64; ++v) {
        const int row = ((v >> 4) & 2) | (v & 1);
        const int col = (v >> 1) & 15;
        if (SBoxes[box][row * 16 + col] >> (3 - bit) & 1)
            table |= uint64_t(1) << v;
    }
    return table;
}

// A function of the variables x[0] .. x[N-1], given by its truth table (entry v is the value
// where variable k is bit k of v), as logic on slices: split on the highest variable, and let
// constant and plain halves fold into single operations.
template <uint64_t Table, int N>
inline Slice Evaluate(const Slice* x)
{
    if constexpr (N == 0) {
        return (Table & 1) ? ~Slice{} : Slice{};
    } else {
        constexpr int half = 1 << (N - 1);
        constexpr uint64_t all = half == 64 ? ~uint64_t(0) : (uint64_t(1) << half) - 1;
        constexpr uint64_t lo = Table & all;
        constexpr uint64_t hi = (Table >> (half % 64)) & all;
        const Slice s = x[N - 1];
        if constexpr (lo == hi)
            return Evaluate<lo, N - 1>(x);
        else if constexpr (lo == 0 && hi == all)
            return s;
        else if constexpr (lo == all && hi == 0)
            return ~s;
        else if constexpr (lo == 0)
            return Evaluate<hi, N - 1>(x) & s;
        else if constexpr (hi == 0)
            return Evaluate<lo, N - 1>(x) & ~s;
        else if constexpr (hi == all)
            return Evaluate<lo, N - 1>(x) | s;
        else if constexpr (lo == all)
            return Evaluate<hi, N - 1>(x) | ~s;
        else if constexpr ((lo ^ hi) == all)
            return Evaluate<lo, N - 1>(x) ^ s;
        else {
            const Slice a = Evaluate<lo, N - 1>(x);
            const Slice b = Evaluate<hi, N - 1>(x);
            return a ^ ((a ^ b) & s);
        }
    }
}

// The 48 bits of one round key, each as a slice of all ones or all zeros.
struct RoundKey {
    Slice bit[48];
};

void LoadRoundKey(const TDesSubKey& key, RoundKey& out)
{
    // Group g (six bits, the most significant first) stands in byte g / 2 (from the top) of
    // key.first for even g and of key.second for odd g.
    for (int j = 0; j < 48; ++j) {
        const int group = j / 6;
        const uint32_t word = group % 2 == 0 ? key.first : key.second;
        const uint32_t value = word >> (24 - 8 * (group / 2)) >> (5 - j % 6) & 1;
        out.bit[j] = value ? ~Slice{} : Slice{};
    }
}

// Input bit of the expansion E for each of the 48 positions (0-based).
constexpr int Expansion(int j)
{
    return (4 * (j / 6) + j % 6 - 1 + 32) % 32;
}

template <int Box>
inline void SBox(const Slice* r, const RoundKey& key, Slice* f)
{
    Slice x[6];  // x[k]: input bit b(6-k), so that b1 is the most significant variable
    for (int k = 0; k < 6; ++k)
        x[k] = r[Expansion(6 * Box + 5 - k)] ^ key.bit[6 * Box + 5 - k];
    f[4 * Box] = Evaluate<Truth(Box, 0), 6>(x);
    f[4 * Box + 1] = Evaluate<Truth(Box, 1), 6>(x);
    f[4 * Box + 2] = Evaluate<Truth(Box, 2), 6>(x);
    f[4 * Box + 3] = Evaluate<Truth(Box, 3), 6>(x);
}

// l ^= f(r, key).
inline void Round(Slice* l, const Slice* r, const RoundKey& key)
{
    Slice f[32];
    SBox<0>(r, key, f);
    SBox<1>(r, key, f);
    SBox<2>(r, key, f);
    SBox<3>(r, key, f);
    SBox<4>(r, key, f);
    SBox<5>(r, key, f);
    SBox<6>(r, key, f);
    SBox<7>(r, key, f);
    for (int i = 0; i < 32; ++i)
        l[i] ^= f[PermP[i] - 1];
}

void SixteenRounds(const RoundKey* keys, Slice* l, Slice* r)
{
    for (int i = 0; i < 16; i += 2) {
        Round(l, r, keys[i]);
        Round(r, l, keys[i + 1]);
    }
}

// IP: output bit i is input bit InitialPermutation(i) (both 0-based).
constexpr int InitialPermutation(int i)
{
    constexpr int rowStart[8] = {57, 59, 61, 63, 56, 58, 60, 62};
    return rowStart[i / 8] - 8 * (i % 8);
}

// Transposes a 64 x 64 bit matrix in place: bit 63 - j of a[i] trades places with bit 63 - i
// of a[j].
void Transpose(uint64_t* a)
{
    uint64_t mask = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = (k + j + 1) & ~j) {
            const uint64_t t = (a[k] ^ (a[k + j] >> j)) & mask;
            a[k] ^= t;
            a[k + j] ^= t << j;
        }
    }
}

uint64_t LoadBig64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

void StoreBig64(uint64_t v, uint8_t* p)
{
    for (int i = 7; i >= 0; --i, v >>= 8)
        p[i] = uint8_t(v);
}

void CryptBatch(const RoundKey* keys1, const RoundKey* keys2, uint8_t* blocks)
{
    // Bit k of the blocks (0: the most significant bit of byte 0), lane by lane.
    Slice bits[64];
    for (int lane = 0; lane < Lanes; ++lane) {
        uint64_t rows[64];
        for (int b = 0; b < 64; ++b)
            rows[b] = LoadBig64(blocks + 8 * (64 * lane + b));
        Transpose(rows);
        for (int k = 0; k < 64; ++k)
            bits[k][lane] = rows[k];
    }
    Slice l[32], r[32];
    for (int i = 0; i < 32; ++i) {
        l[i] = bits[InitialPermutation(i)];
        r[i] = bits[InitialPermutation(32 + i)];
    }

    // Between the three passes the final and initial permutations cancel; the halves change
    // places.
    SixteenRounds(keys1, l, r);
    SixteenRounds(keys2, r, l);
    SixteenRounds(keys1, l, r);

    // The pre-output block is r then l; the final permutation puts its bit i at bit IP(i).
    for (int i = 0; i < 32; ++i) {
        bits[InitialPermutation(i)] = r[i];
        bits[InitialPermutation(32 + i)] = l[i];
    }
    for (int lane = 0; lane < Lanes; ++lane) {
        uint64_t rows[64];
        for (int k = 0; k < 64; ++k)
            rows[k] = bits[k][lane];
        Transpose(rows);
        for (int b = 0; b < 64; ++b)
            StoreBig64(rows[b], blocks + 8 * (64 * lane + b));
    }
}

// TripleDesCryptBatches, compiled once for each instruction set it is offered in.
inline void CryptBatches(const TTripleDesContext& Context, uint8_t* Blocks, std::size_t Batches)
{
    RoundKey keys1[16], keys2[16];
    for (int i = 0; i < 16; ++i) {
        LoadRoundKey(Context.Key1.SubKeys[i], keys1[i]);
        LoadRoundKey(Context.Key2.SubKeys[i], keys2[i]);
    }
    for (std::size_t b = 0; b < Batches; ++b)
        CryptBatch(keys1, keys2, Blocks + 8 * TripleDesBatchBlocks * b);
}

} // namespace
