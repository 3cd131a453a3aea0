/*
 * Single DES and two-key Triple-DES on 8-byte blocks, in place. DesSchedule turns an 8-byte key
 * into sixteen round keys, six-bit groups one per byte, in forward or reversed order by direction;
 * TripleDesSchedule builds two of them in opposite directions so one routine serves both ways.
 * Blocks go through Ip, rounds that look up SP tables built at compile time, and Fp.
 * TripleDesCryptBlocks sends whole batches to the bit-sliced routine and the rest to four-block
 * and single-block loops.
 */
#include "cipher/Des.h"

#include <array>

#include "cipher/DesBitslice.h"
#include "cipher/DesTables.h"

namespace {

using namespace DesTables;

constexpr uint8_t PC1[56] = {57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
                             10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
                             63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
                             14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};

constexpr uint8_t PC2[48] = {14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10,
                             23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
                             41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                             44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Cumulative left rotation of C and D before each round.
constexpr uint8_t Shifts[16] = {1, 2, 4, 6, 8, 10, 12, 14, 15, 17, 19, 21, 23, 25, 27, 28};

// n must lie in 1..31, since 0 would shift by 32 bits, undefined for uint32_t; this file passes
// only 1 and 4.
constexpr uint32_t Rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

constexpr uint32_t Rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

inline uint32_t LoadBig(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void StoreBig(uint32_t w, uint8_t* p)
{
    p[0] = uint8_t(w >> 24);
    p[1] = uint8_t(w >> 16);
    p[2] = uint8_t(w >> 8);
    p[3] = uint8_t(w);
}

// IP as five exchanges under masks, then both halves rotated left by one bit.
inline void Ip(uint32_t& L, uint32_t& R)
{
    uint32_t w;
    // w marks the masked bits where one half differs from the other shifted; XORing w into both
    // swaps those bits.
    w = ((L >> 4) ^ R) & 0x0F0F0F0Fu;  R ^= w; L ^= w << 4;
    w = ((L >> 16) ^ R) & 0x0000FFFFu; R ^= w; L ^= w << 16;
    w = ((R >> 2) ^ L) & 0x33333333u;  L ^= w; R ^= w << 2;
    w = ((R >> 8) ^ L) & 0x00FF00FFu;  L ^= w; R ^= w << 8;
    w = ((L >> 1) ^ R) & 0x55555555u;  R ^= w; L ^= w << 1;
    L = Rotl(L, 1);
    R = Rotl(R, 1);
}

// The rotation undone, then the same exchanges in reverse order. The pre-output block is R then
// L, so R takes the part of the left half here.
inline void Fp(uint32_t& L, uint32_t& R)
{
    uint32_t x = Rotr(R, 1), y = Rotr(L, 1), w;
    w = ((x >> 1) ^ y) & 0x55555555u;  y ^= w; x ^= w << 1;
    w = ((y >> 8) ^ x) & 0x00FF00FFu;  x ^= w; y ^= w << 8;
    w = ((y >> 2) ^ x) & 0x33333333u;  x ^= w; y ^= w << 2;
    w = ((x >> 16) ^ y) & 0x0000FFFFu; y ^= w; x ^= w << 16;
    w = ((x >> 4) ^ y) & 0x0F0F0F0Fu;  y ^= w; x ^= w << 4;
    R = x;
    L = y;
}

// Each table takes a whole byte of the key-mixed half: the S-box input is its low six bits, the
// two bits above them are ignored, so a round picks its indices out by bytes without masks.
constexpr std::array<std::array<uint32_t, 256>, 8> BuildSP()
{
    std::array<std::array<uint32_t, 256>, 8> sp{};
    for (int box = 0; box < 8; ++box) {
        for (int index = 0; index < 256; ++index) {
            // Row from the outer bits b1 and b6, column from b2..b5; e.g. x = 0b100001 gives row
            // 3, column 0.
            const int x = index & 0x3F;
            const int row = ((x >> 4) & 2) | (x & 1);
            const int col = (x >> 1) & 15;
            const uint32_t placed = uint32_t(SBoxes[box][row * 16 + col]) << (28 - 4 * box);
            uint32_t permuted = 0;
            for (int i = 0; i < 32; ++i)
                if (placed >> (32 - PermP[i]) & 1)
                    permuted |= 1u << (31 - i);
            // Rotated like the halves after Ip, so the round's result XORs into L without further
            // shifting.
            sp[box][index] = Rotl(permuted, 1);
        }
    }
    return sp;
}

// Built at compile time: eight tables of 256 words, 8 KiB.
constexpr auto SP = BuildSP();

// One round: L ^= f(R, key), R being held rotated left by one bit.
inline void Round(uint32_t& L, uint32_t R, const TDesSubKey& k)
{
    // R rotated left by one holds original bits 2..9 in its top byte, whose low six bits are the
    // expansion's second group, 4..9; after Rotr by 4 the top byte's low six bits are 32, 1..5,
    // the first group, so even-numbered tables take t and odd-numbered ones R.
    uint32_t t = Rotr(R, 4) ^ k.first;
    uint32_t f = SP[6][t & 0xFF] ^ SP[4][(t >> 8) & 0xFF] ^ SP[2][(t >> 16) & 0xFF] ^
                 SP[0][t >> 24];
    t = R ^ k.second;
    f ^= SP[7][t & 0xFF] ^ SP[5][(t >> 8) & 0xFF] ^ SP[3][(t >> 16) & 0xFF] ^ SP[1][t >> 24];
    L ^= f;
}

// Sixteen rounds on Count independent blocks side by side.
template <int Count>
inline void SixteenRounds(const TDesSubKey* keys, uint32_t* L, uint32_t* R)
{
    // Pairs of rounds trade the halves' roles, so no swap is done; the last swap of DES is left
    // out and the pre-output block is R then L.
    for (int i = 0; i < 16; i += 2) {
        for (int b = 0; b < Count; ++b)
            Round(L[b], R[b], keys[i]);
        for (int b = 0; b < Count; ++b)
            Round(R[b], L[b], keys[i + 1]);
    }
}

template <int Count>
inline void TripleBlocks(const TTripleDesContext& c, uint8_t* data)
{
    uint32_t L[Count], R[Count];
    for (int b = 0; b < Count; ++b) {
        L[b] = LoadBig(data + 8 * b);
        R[b] = LoadBig(data + 8 * b + 4);
        Ip(L[b], R[b]);
    }
    // Between passes the final and initial permutations cancel; only the halves change places.
    SixteenRounds<Count>(c.Key1.SubKeys, L, R);
    SixteenRounds<Count>(c.Key2.SubKeys, R, L);
    SixteenRounds<Count>(c.Key1.SubKeys, L, R);
    for (int b = 0; b < Count; ++b) {
        Fp(L[b], R[b]);
        StoreBig(R[b], data + 8 * b);
        StoreBig(L[b], data + 8 * b + 4);
    }
}

}  // namespace

void DesSchedule(const uint8_t* Key8, TDesContext& Context, bool Encrypt)
{
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i)
        key = key << 8 | Key8[i];
    // C in bits 55..28 of cd, D in bits 27..0 (PC-1 bit 1 most significant).
    uint32_t c = 0, d = 0;
    for (int i = 0; i < 28; ++i) {
        // key >> (64 - p) & 1 is bit p counting from 1 at the top; p = 1 reads the most
        // significant bit of Key8[0].
        c = c << 1 | uint32_t(key >> (64 - PC1[i]) & 1);
        d = d << 1 | uint32_t(key >> (64 - PC1[i + 28]) & 1);
    }
    for (int round = 0; round < 16; ++round) {
        const int s = Shifts[round];
        // Always rotated from the unrotated C and D by the cumulative count; s = 28 in the last
        // round gives C back, as c << 28 keeps only bits the mask drops.
        const uint32_t cr = ((c << s) | (c >> (28 - s))) & 0x0FFFFFFF;
        const uint32_t dr = ((d << s) | (d >> (28 - s))) & 0x0FFFFFFF;
        const uint64_t cd = uint64_t(cr) << 28 | dr;
        uint8_t groups[8] = {};
        for (int i = 0; i < 48; ++i)
            groups[i / 6] = uint8_t(groups[i / 6] << 1 | (cd >> (56 - PC2[i]) & 1));
        // Groups g1, g3, g5, g7 meet the bytes of Rotr(R, 4) in Round; g2, g4, g6, g8 meet the
        // bytes of R.
        const TDesSubKey k = {
            uint32_t(groups[0]) << 24 | uint32_t(groups[2]) << 16 | uint32_t(groups[4]) << 8 |
                groups[6],
            uint32_t(groups[1]) << 24 | uint32_t(groups[3]) << 16 | uint32_t(groups[5]) << 8 |
                groups[7]};
        // Deciphering stores the keys reversed, so the rounds run unchanged in both directions.
        Context.SubKeys[Encrypt ? round : 15 - round] = k;
    }
    Context.Encrypt = Encrypt;
}

TDesHalves DesLoadBlock(const uint8_t* Block8)
{
    return {LoadBig(Block8), LoadBig(Block8 + 4)};
}

void DesStoreBlock(uint32_t First, uint32_t Second, uint8_t* Block8)
{
    StoreBig(Second, Block8);
    StoreBig(First, Block8 + 4);
}

void DesInitialPermutation(uint32_t& L, uint32_t& R)
{
    Ip(L, R);
}

void DesFinalPermutation(uint32_t& L, uint32_t& R)
{
    Fp(L, R);
}

void DesCryptBlock(const TDesContext& Context, uint8_t* Block8)
{
    uint32_t L = LoadBig(Block8), R = LoadBig(Block8 + 4);
    Ip(L, R);
    SixteenRounds<1>(Context.SubKeys, &L, &R);
    Fp(L, R);
    StoreBig(R, Block8);
    StoreBig(L, Block8 + 4);
}

void TripleDesSchedule(const uint8_t* Key16, TTripleDesContext& Context, bool Encrypt)
{
    DesSchedule(Key16, Context.Key1, Encrypt);
    // Deciphering thus runs D with K1, E with K2, D with K1, undoing enciphering's passes in
    // reverse order.
    DesSchedule(Key16 + 8, Context.Key2, !Encrypt);
}

void TripleDesCryptBlock(const TTripleDesContext& Context, uint8_t* Block8)
{
    TripleBlocks<1>(Context, Block8);
}

void TripleDesCryptBlocks(const TTripleDesContext& Context, uint8_t* Blocks, std::size_t Count)
{
    // E.g. Count 1030: four batches take 1024 blocks, one four-block group takes 4 and two blocks
    // go singly.
    const std::size_t batches = Count / TripleDesBatchBlocks;
    if (batches > 0) {
        TripleDesCryptBatches(Context, Blocks, batches);
        Blocks += 8 * TripleDesBatchBlocks * batches;
        Count -= TripleDesBatchBlocks * batches;
    }
    while (Count >= 4) {
        TripleBlocks<4>(Context, Blocks);
        Blocks += 32;
        Count -= 4;
    }
    while (Count > 0) {
        TripleBlocks<1>(Context, Blocks);
        Blocks += 8;
        --Count;
    }
}

void TripleDesCbcStep(const TTripleDesContext& Context, const uint8_t* Chain8, uint8_t* Block8)
{
    if (Context.Key1.Encrypt) {
        XorBytes(Block8, Chain8, 8);
        TripleDesCryptBlock(Context, Block8);
    } else {
        TripleDesCryptBlock(Context, Block8);
        XorBytes(Block8, Chain8, 8);
    }
}

void XorBytes(void* Dest, const void* Source, int32_t Count)
{
    uint8_t* d = static_cast<uint8_t*>(Dest);
    const uint8_t* s = static_cast<const uint8_t*>(Source);
    for (int32_t i = 0; i < Count; ++i)
        d[i] ^= s[i];
}

void XorBlock(void* Dest, const void* Source, int32_t Count)
{
    XorBytes(Dest, Source, Count);
}
