/*
 * Tests the key-digest code: its constant tables, the four-word Mix step, the Feistel128 cipher
 * and schedule, the streaming KeyDigestInit, KeyDigestUpdate and KeyDigestFinish sequence, and the
 * one-shot wrappers. The constants are rebuilt independently, the pi bytes by digit extraction and
 * the fixed words from the roots of the first four primes. Mix and the schedule's stirring are
 * checked against step tables that RunSteps interprets. The namespace reference rebuilds the whole
 * digest from bytes: feed input into a 256-byte pi buffer and four key words, pad, schedule an
 * eight-round Feistel128 key from the words, then encipher the buffer in 16-byte blocks; the
 * library must match it. A pinned output for the project passphrase guards file compatibility.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cipher/KeyDigest.h"
#include "support/CipherTestSupport.h"

namespace {

// Hexadecimal digit n (from 0) of the fractional part of pi, by the Bailey-Borwein-Plouffe
// digit-extraction formula.
double BbpSeries(int j, int n)
{
    // Only the fractional part of the sum of 16^(n-k)/(8k+j) is kept. For k <= n the numerator is
    // 16^(n-k) mod m, so the integer part that would overflow never forms.
    long double sum = 0;
    for (int k = 0; k <= n; ++k) {
        const long long m = 8LL * k + j;
        // Square-and-multiply keeps base and power below m, at most 8n+6. For the n up to 511 used
        // here every product stays far below the long long range.
        long long power = 1, base = 16 % m;
        for (int e = n - k; e > 0; e >>= 1) {
            if (e & 1)
                power = power * base % m;
            base = base * base % m;
        }
        sum += static_cast<long double>(power) / m;
        // Dropping the integer part after each term keeps the long double's precision for the
        // fractional digits.
        sum -= std::floor(sum);
    }
    long double term = 1.0L / 16;
    // The tail terms, where k > n, have 16^(n-k) below 1; the sum stops once a term falls under
    // 1e-22, well below one hex digit.
    for (int k = n + 1; term > 1e-22L; ++k, term /= 16)
        sum += term / (8.0L * k + j);
    return double(sum - std::floor(sum));
}

int PiHexDigit(int n)
{
    // The combination 4S1 - 2S4 - S5 - S6 can be negative, and the floor brings it back into [0,1)
    // before the digit is read. For n = 0 this yields 2, the first digit in the expected 243F6A88.
    double x = 4 * BbpSeries(1, n) - 2 * BbpSeries(4, n) - BbpSeries(5, n) - BbpSeries(6, n);
    x -= std::floor(x);
    return int(x * 16);
}

TEST(KeyDigest, PiBytesAreTheFractionalPartOfPi)
{
    for (int i = 0; i < 256; ++i) {
        // Byte i packs digits 2i and 2i+1 with the earlier digit in the high nibble, so the 256
        // bytes cover 512 digits.
        const int expected = PiHexDigit(2 * i) << 4 | PiHexDigit(2 * i + 1);
        ASSERT_EQ(KeyDigestPiBytes[i], expected) << "byte " << i;
    }
    EXPECT_EQ(ToHex(KeyDigestPiBytes, 8), "243F6A8885A308D3");
}

TEST(KeyDigest, FixedWordsAreRootsOfTheFirstPrimes)
{
    const int primes[4] = {2, 3, 5, 7};
    for (int i = 0; i < 4; ++i) {
        const long double s = std::sqrt(static_cast<long double>(primes[i]));
        const long double c = std::cbrt(static_cast<long double>(primes[i]));
        // Multiplying by 4294967296 (2^32) and truncating takes the first 32 bits of the
        // fractional part: square roots give the initial words and cube roots the salt words.
        EXPECT_EQ(KeyDigestInitialWords[i], uint32_t((s - std::floor(s)) * 4294967296.0L)) << i;
        EXPECT_EQ(Feistel128SaltWords[i], uint32_t((c - std::floor(c)) * 4294967296.0L)) << i;
    }
}

// The two word-mixing steps written as tables of operations and interpreted here.
enum Op { Add, XorShl, XorShr };
// One operation on a word array. Add adds w[src] to w[dst]; the XOR kinds XOR w[src], shifted by
// shift, into w[dst]. Shift is ignored for Add.
struct Step {
    Op op;
    int dst;
    int src;
    int shift;
};

// Steps run strictly in order, in place, with 32-bit unsigned wrap-around, so a table row that
// swaps dst and src gives a different result.
void RunSteps(const std::vector<Step>& steps, uint32_t* w)
{
    for (const Step& s : steps) {
        switch (s.op) {
        case Add: w[s.dst] += w[s.src]; break;
        case XorShl: w[s.dst] ^= w[s.src] << s.shift; break;
        case XorShr: w[s.dst] ^= w[s.src] >> s.shift; break;
        }
    }
}

// Indices 0 to 7 name the words, so the tables read as operations on named words.
enum { A, B, C, D, E, F, G, H };

// Eight groups of three over words A to D: add one word into the next, add it back, then XOR in a
// shifted copy.
const std::vector<Step> MixSteps = {
    {Add, A, D, 0}, {Add, D, A, 0}, {XorShr, A, A, 7},
    {Add, B, A, 0}, {Add, A, B, 0}, {XorShl, B, B, 13},
    {Add, C, B, 0}, {Add, B, C, 0}, {XorShr, C, C, 17},
    {Add, D, C, 0}, {Add, C, D, 0}, {XorShl, D, D, 9},
    {Add, A, D, 0}, {Add, D, A, 0}, {XorShr, A, A, 3},
    {Add, B, A, 0}, {Add, A, B, 0}, {XorShl, B, B, 7},
    {Add, C, B, 0}, {Add, B, C, 0}, {XorShr, C, D, 15},  // D shifted into C
    {Add, D, C, 0}, {Add, C, D, 0}, {XorShl, D, D, 11},
};

// 24 steps over eight words A to H: each word in turn takes a shifted copy of a neighbour, and
// then the running values are added further along the ring.
const std::vector<Step> IsaacSteps = {
    {XorShl, A, B, 11}, {Add, D, A, 0}, {Add, B, C, 0},
    {XorShr, B, C, 2},  {Add, E, B, 0}, {Add, C, D, 0},
    {XorShl, C, D, 8},  {Add, F, C, 0}, {Add, D, E, 0},
    {XorShr, D, E, 16}, {Add, G, D, 0}, {Add, E, F, 0},
    {XorShl, E, F, 10}, {Add, H, E, 0}, {Add, F, G, 0},
    {XorShr, F, G, 4},  {Add, A, F, 0}, {Add, G, H, 0},
    {XorShl, G, H, 8},  {Add, B, G, 0}, {Add, H, A, 0},
    {XorShr, H, A, 9},  {Add, C, H, 0}, {Add, A, B, 0},
};

TEST(KeyDigest, MixFollowsItsStepTable)
{
    std::mt19937 rng(1);
    for (int n = 0; n < 1000; ++n) {
        // Mix must leave a, b, c, d exactly where the table interpretation leaves w, for 1000
        // random starting values.
        uint32_t w[4] = {uint32_t(rng()), uint32_t(rng()), uint32_t(rng()), uint32_t(rng())};
        uint32_t a = w[0], b = w[1], c = w[2], d = w[3];
        RunSteps(MixSteps, w);
        Mix(a, b, c, d);
        ASSERT_EQ(a, w[0]);
        ASSERT_EQ(b, w[1]);
        ASSERT_EQ(c, w[2]);
        ASSERT_EQ(d, w[3]);
    }
}

// Words are read little-endian, byte at first in the low eight bits.
uint32_t Word(const std::vector<uint8_t>& bytes, int at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

TEST(Feistel128, ScheduleSaltsEachQuarterAndPairsTheWords)
{
    std::mt19937 rng(2);
    const auto key = RandomBytes(rng, 16);
    TFeistel128Context context;
    Feistel128Schedule(key.data(), context, 16, true);
    EXPECT_TRUE(context.Encrypt);
    EXPECT_EQ(context.Rounds, 16);
    for (int q = 0; q < 4; ++q) {
        const uint32_t s = Feistel128SaltWords[q];
        // Each quarter q interleaves the four key words with salt word q and stirs them with eight
        // passes of the step table. The pairs (w[2p], w[2p+1]) then become lo and hi of subkey
        // 4q+p, so four quarters give all 16 subkeys.
        uint32_t w[8] = {Word(key, 0), s, Word(key, 4), s, Word(key, 8), s, Word(key, 12), s};
        for (int i = 0; i < 8; ++i)
            RunSteps(IsaacSteps, w);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(context.SubKeys[4 * q + p].lo, w[2 * p]) << q << "/" << p;
            EXPECT_EQ(context.SubKeys[4 * q + p].hi, w[2 * p + 1]) << q << "/" << p;
        }
    }
}

TEST(Feistel128, DecryptScheduleReversesOnlyTheRoundsInUse)
{
    std::mt19937 rng(3);
    const auto key = RandomBytes(rng, 16);
    TFeistel128Context enc;
    Feistel128Schedule(key.data(), enc, 16, true);
    for (int rounds : {4, 5, 8, 15, 16}) {
        TFeistel128Context dec;
        Feistel128Schedule(key.data(), dec, rounds, false);
        EXPECT_FALSE(dec.Encrypt);
        for (int i = 0; i < 16; ++i) {
            // Only the first rounds subkeys are reversed, and the rest stay in place. Example with
            // rounds = 5: dec[0] = enc[4], dec[4] = enc[0], dec[5] = enc[5].
            const int from = i < rounds ? rounds - 1 - i : i;
            EXPECT_EQ(dec.SubKeys[i].lo, enc.SubKeys[from].lo) << rounds << "/" << i;
            EXPECT_EQ(dec.SubKeys[i].hi, enc.SubKeys[from].hi) << rounds << "/" << i;
        }
    }
}

TEST(Feistel128, RoundCountIsHeldBetweenFourAndSixteen)
{
    const struct {
        int asked;
        int used;
    } cases[] = {{-3, 4}, {0, 4}, {3, 4}, {4, 4}, {9, 9}, {16, 16}, {17, 16}, {1000, 16}};
    std::mt19937 rng(4);
    const auto key = RandomBytes(rng, 16);
    const auto block = RandomBytes(rng, 16);
    for (const auto& c : cases) {
        TFeistel128Context asked, used;
        Feistel128Schedule(key.data(), asked, c.asked, true);
        Feistel128Schedule(key.data(), used, c.used, true);
        EXPECT_EQ(asked.Rounds, c.used);
        auto x = block, y = block;
        Feistel128EncryptBlock(asked, x.data());
        Feistel128EncryptBlock(used, y.data());
        EXPECT_EQ(x, y) << c.asked;
    }
}

TEST(Feistel128, DecryptScheduleInvertsForEveryRoundCount)
{
    std::mt19937 rng(5);
    for (int rounds = 4; rounds <= 16; ++rounds) {
        const auto key = RandomBytes(rng, 16);
        const auto block = RandomBytes(rng, 16);
        TFeistel128Context enc, dec;
        Feistel128Schedule(key.data(), enc, rounds, true);
        Feistel128Schedule(key.data(), dec, rounds, false);
        auto x = block;
        Feistel128EncryptBlock(enc, x.data());
        // The check that the block changed keeps an identity transform from passing the round
        // trip.
        EXPECT_NE(x, block);
        Feistel128EncryptBlock(dec, x.data());
        EXPECT_EQ(x, block) << rounds;
    }
}

// The 0xEE fill makes any write past size visible; size defaults to the full 256 bytes.
std::vector<uint8_t> Digest(const std::string& text, int32_t size = 256)
{
    std::vector<uint8_t> out(256, 0xEE);
    KeyDigest(out.data(), size, text.data(), int32_t(text.size()));
    return out;
}

TEST(KeyDigest, PaddingFeedsTheBufferAndMixesAtLeastOnce)
{
    const struct {
        size_t length;
        int32_t digestIndexAfter;  // input plus padding bytes
        int paddingBytes;
    } cases[] = {{0, 8, 8}, {1, 8, 7}, {7, 8, 1}, {8, 16, 8}, {9, 16, 7}, {15, 16, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string input(c.length, 'x');
        TKeyDigestContext context;
        KeyDigestInit(context);
        KeyDigestUpdate(context, input.data(), int32_t(input.size()));
        // KeyIndex counts bytes since the last mix, so it is the length mod 8 until padding brings
        // it back to 0.
        EXPECT_EQ(context.KeyIndex, int32_t(c.length % 8));
        uint8_t out[16];
        KeyDigestFinish(context, out, 16);
        EXPECT_EQ(context.KeyIndex, 0);
        EXPECT_EQ(context.DigestIndex, c.digestIndexAfter);
        // The first padding byte (01) lands right after the input; the rest are zeros.
        const size_t pad = c.length;
        // The buffer starts as the pi bytes and each byte fed is XORed in at DigestIndex, so input
        // shows as pi ^ 'x' and the padding as pi ^ 01 followed by unchanged pi bytes.
        EXPECT_EQ(context.Digest[pad], KeyDigestPiBytes[pad] ^ 0x01);
        for (size_t i = pad + 1; i < size_t(c.digestIndexAfter); ++i)
            EXPECT_EQ(context.Digest[i], KeyDigestPiBytes[i]) << i;
        for (size_t i = 0; i < pad; ++i)
            EXPECT_EQ(context.Digest[i], KeyDigestPiBytes[i] ^ 'x') << i;
    }
}

TEST(KeyDigest, EightBytesMixDuringTheUpdate)
{
    TKeyDigestContext context;
    KeyDigestInit(context);
    const uint8_t seven[7] = {1, 2, 3, 4, 5, 6, 7};
    KeyDigestUpdate(context, seven, 7);
    // Seven bytes are only XORed into words 0 and 1; words 2 and 3 keep their start values.
    EXPECT_EQ(context.KeyWords[0], KeyDigestInitialWords[0] ^ 0x04030201u);
    EXPECT_EQ(context.KeyWords[1], KeyDigestInitialWords[1] ^ 0x00070605u);
    EXPECT_EQ(context.KeyWords[2], KeyDigestInitialWords[2]);
    EXPECT_EQ(context.KeyWords[3], KeyDigestInitialWords[3]);

    const uint8_t eighth = 8;
    KeyDigestUpdate(context, &eighth, 1);
    // On the eighth byte the words go into Mix in reverse order, word 3 as a through word 0 as d.
    // Four Mix calls follow, and a to d are stored back as words 0 to 3.
    uint32_t a = KeyDigestInitialWords[3], b = KeyDigestInitialWords[2],
             c = KeyDigestInitialWords[1] ^ 0x08070605u, d = KeyDigestInitialWords[0] ^ 0x04030201u;
    for (int i = 0; i < 4; ++i)
        Mix(a, b, c, d);
    EXPECT_EQ(context.KeyIndex, 0);
    EXPECT_EQ(context.KeyWords[0], a);
    EXPECT_EQ(context.KeyWords[1], b);
    EXPECT_EQ(context.KeyWords[2], c);
    EXPECT_EQ(context.KeyWords[3], d);
}

TEST(KeyDigest, LongInputFoldsOntoTheBufferAgain)
{
    std::mt19937 rng(6);
    const auto input = RandomBytes(rng, 300);
    TKeyDigestContext context;
    KeyDigestInit(context);
    KeyDigestUpdate(context, input.data(), int32_t(input.size()));
    // The buffer position wraps at 256, so 300 bytes end at index 44 and positions 0 to 43 each
    // absorb two input bytes.
    EXPECT_EQ(context.DigestIndex, 300 - 256);
    EXPECT_EQ(context.Digest[0], KeyDigestPiBytes[0] ^ input[0] ^ input[256]);
    EXPECT_EQ(context.Digest[43], KeyDigestPiBytes[43] ^ input[43] ^ input[299]);
    EXPECT_EQ(context.Digest[44], KeyDigestPiBytes[44] ^ input[44]);
}

TEST(KeyDigest, UpdatesInPiecesEqualOneUpdate)
{
    std::mt19937 rng(7);
    const auto input = RandomBytes(rng, 100);
    uint8_t whole[256];
    KeyDigest(whole, 256, input.data(), 100);
    // The cuts fall around the 8-byte mixing boundary, at both ends and in the middle.
    for (int cut : {0, 1, 7, 8, 9, 50, 99}) {
        TKeyDigestContext context;
        KeyDigestInit(context);
        KeyDigestUpdate(context, input.data(), cut);
        // Zero and negative lengths must leave the context untouched.
        KeyDigestUpdate(context, input.data(), 0);   // nothing
        KeyDigestUpdate(context, input.data(), -4);  // nothing
        KeyDigestUpdate(context, input.data() + cut, 100 - cut);
        uint8_t pieces[256];
        KeyDigestFinish(context, pieces, 256);
        EXPECT_EQ(ToHex(pieces, 256), ToHex(whole, 256)) << cut;
    }
}

TEST(KeyDigest, OutputSizes)
{
    const auto full = Digest("wplotnabrzeg");
    const struct {
        int32_t size;
        size_t written;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {16, 16}, {255, 255}, {256, 256}, {1000, 256}};
    for (const auto& c : cases) {
        std::vector<uint8_t> out(300, 0xEE);
        KeyDigest(out.data(), c.size, "wplotnabrzeg", 12);
        for (size_t i = 0; i < c.written; ++i)
            ASSERT_EQ(out[i], full[i]) << c.size << " at " << i;
        for (size_t i = c.written; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << c.size << " wrote past its size at " << i;
    }
}

TEST(KeyDigest, DifferentInputsGiveDifferentKeys)
{
    // The inputs include empty against a single zero byte, one-letter inputs, one changed last
    // letter, a changed first-letter case, and an input longer than the buffer; all the keys must
    // differ pairwise.
    const std::string texts[] = {"", std::string(1, '\0'), "a", "b", "wplotnabrzeg",
                                 "wplotnabrzeh", "Wplotnabrzeg", std::string(300, 'z')};
    std::vector<std::string> keys;
    for (const auto& t : texts) {
        uint8_t key[16];
        KeyDigestOfText(key, 16, t);
        const std::string hex = ToHex(key, 16);
        for (const auto& other : keys)
            EXPECT_NE(hex, other);
        keys.push_back(hex);
    }
}

// A second, deliberately plain rendering of the whole digest: bytes kept as bytes, words made
// from them only where the algorithm works on words, the mixing steps taken from the step tables
// above, and the Feistel round written with an explicit exchange of words. Any difference in
// word order, byte order, padding or round structure shows as a different output.
namespace reference {

// Little-endian word, matching Word above.
uint32_t WordAt(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutWord(uint8_t* p, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(w >> (8 * i));
}

void MixWords(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d)
{
    uint32_t w[4] = {a, b, c, d};
    RunSteps(MixSteps, w);
    a = w[0], b = w[1], c = w[2], d = w[3];
}

// The round count and 16 subkeys as separate lo and hi arrays.
struct Schedule {
    int rounds;
    uint32_t lo[16], hi[16];
};

Schedule MakeSchedule(const uint8_t* key, int rounds)
{
    Schedule s{};
    // The same [4,16] clamp the library is expected to apply.
    s.rounds = rounds < 4 ? 4 : rounds > 16 ? 16 : rounds;
    for (int q = 0; q < 4; ++q) {
        const uint32_t salt = Feistel128SaltWords[q];
        uint32_t w[8] = {WordAt(key), salt, WordAt(key + 4), salt,
                         WordAt(key + 8), salt, WordAt(key + 12), salt};
        for (int n = 0; n < 8; ++n)
            RunSteps(IsaacSteps, w);
        for (int p = 0; p < 4; ++p) {
            s.lo[4 * q + p] = w[2 * p];
            s.hi[4 * q + p] = w[2 * p + 1];
        }
    }
    return s;
}

void EncryptBlock(const Schedule& s, uint8_t* block)
{
    // Bytes 0 to 7 form the right half and bytes 8 to 15 the left, each as two words.
    uint32_t right[2] = {WordAt(block), WordAt(block + 4)};
    uint32_t left[2] = {WordAt(block + 8), WordAt(block + 12)};
    for (int r = 0; r < s.rounds; ++r) {
        // Each right word is paired with a subkey word, mixed, swapped pairwise (A with C, B with
        // D) and mixed again. A ^ B and C ^ D are then XORed into the left words before the halves
        // exchange.
        uint32_t A = right[0], B = s.lo[r], C = right[1], D = s.hi[r];
        MixWords(A, B, C, D);
        std::swap(A, C);
        std::swap(B, D);
        MixWords(A, B, C, D);
        const uint32_t fresh[2] = {left[0] ^ A ^ B, left[1] ^ C ^ D};
        left[0] = right[0], left[1] = right[1];
        right[0] = fresh[0], right[1] = fresh[1];
    }
    // The final left half, which holds the last round's input right half, goes to bytes 0 to 7, so
    // the same routine with reversed subkeys undoes the encryption.
    PutWord(block, left[0]);
    PutWord(block + 4, left[1]);
    PutWord(block + 8, right[0]);
    PutWord(block + 12, right[1]);
}

std::vector<uint8_t> Digest(const std::vector<uint8_t>& input)
{
    // The buffer starts as the 256 pi bytes and the key words as the four initial words, in byte
    // form.
    std::vector<uint8_t> buffer(KeyDigestPiBytes, KeyDigestPiBytes + 256);
    uint8_t words[16];
    for (int i = 0; i < 4; ++i)
        PutWord(words + 4 * i, KeyDigestInitialWords[i]);
    size_t at = 0;
    int taken = 0;
    // Each input byte is XORed into the buffer at a position that wraps at 256, and into the byte
    // form of the key words.
    auto take = [&](uint8_t b) {
        buffer[at] ^= b;
        at = (at + 1) % 256;
        // taken never passes 7, so bytes only reach words 0 and 1 before the mix.
        words[taken++] ^= b;
        if (taken == 8) {
            // Words go in reversed, word 3 as A down to word 0 as D, then come back out as A to D
            // in words 0 to 3, matching the test that traces eight bytes by hand.
            uint32_t A = WordAt(words + 12), B = WordAt(words + 8), C = WordAt(words + 4),
                     D = WordAt(words);
            for (int n = 0; n < 4; ++n)
                MixWords(A, B, C, D);
            PutWord(words, A);
            PutWord(words + 4, B);
            PutWord(words + 8, C);
            PutWord(words + 12, D);
            taken = 0;
        }
    };
    for (uint8_t b : input)
        take(b);
    // padding runs from 1 to 8 bytes, so the final take always completes an 8-byte group and
    // mixes.
    const int padding = 8 - taken;
    for (int i = 0; i < padding; ++i)
        take(i == 0 ? 0x01 : 0x00);
    // The 16 bytes of final key words are the key for an eight-round schedule, and the buffer is
    // enciphered in place as 16 blocks of 16 bytes.
    const Schedule s = MakeSchedule(words, 8);
    for (int block = 0; block < 16; ++block)
        EncryptBlock(s, buffer.data() + 16 * block);
    return buffer;
}

}  // namespace reference

TEST(Feistel128, BlockFollowsTheRoundDescription)
{
    std::mt19937 rng(8);
    for (int rounds : {4, 7, 8, 16}) {
        for (int n = 0; n < 50; ++n) {
            const auto key = RandomBytes(rng, 16);
            auto block = RandomBytes(rng, 16);
            auto expected = block;
            reference::EncryptBlock(reference::MakeSchedule(key.data(), rounds), expected.data());
            TFeistel128Context context;
            Feistel128Schedule(key.data(), context, rounds, true);
            Feistel128EncryptBlock(context, block.data());
            ASSERT_EQ(ToHex(block), ToHex(expected)) << rounds << " rounds, case " << n;
        }
    }
}

TEST(KeyDigest, WholeDigestFollowsTheAlgorithm)
{
    std::mt19937 rng(9);
    // The lengths straddle the 8-byte mixing boundary, the 16-byte cipher block and the 256-byte
    // wrap of the buffer.
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 255u, 256u, 257u, 300u, 1000u}) {
        const auto input = RandomBytes(rng, length);
        uint8_t out[256];
        KeyDigest(out, 256, input.data(), int32_t(input.size()));
        ASSERT_EQ(ToHex(out, 256), ToHex(reference::Digest(input))) << length << " bytes";
    }
    const std::string passphrase = "wplotnabrzeg";
    uint8_t key[16];
    KeyDigestOfText(key, 16, passphrase);
    const auto expected = reference::Digest({passphrase.begin(), passphrase.end()});
    // KeyDigestOfText with a size of 16 must equal the first 16 bytes of the full digest of the
    // same text.
    EXPECT_EQ(ToHex(key, 16), ToHex(expected.data(), 16));
}

// The project-file key: a change here means files written before it can no longer be read.
TEST(KeyDigest, ProjectPassphraseKeyIsStable)
{
    uint8_t key[16];
    KeyDigestOfText(key, 16, "wplotnabrzeg");
    // Both pinned values must stay fixed; if the library and the reference changed together, only
    // these checks would fail.
    EXPECT_EQ(ToHex(key, 16), "846F8D2E6C633C64586826FCD0092F73");
    uint8_t empty[16];
    KeyDigestOfText(empty, 16, "");
    EXPECT_EQ(ToHex(empty, 16), "11E2137AAF134DC993C540E3121F3DE2");
}

TEST(FillRandomKey, FillsEveryByteAndDiffersEachTime)
{
    uint8_t a[16], b[16], c[64];
    // c starts zeroed so untouched bytes are detectable.
    std::memset(c, 0, sizeof c);
    FillRandomKey(a, 16);
    FillRandomKey(b, 16);
    EXPECT_NE(ToHex(a, 16), ToHex(b, 16));
    // Zero and negative lengths must write nothing, and a length of 60 must leave bytes 60 to 63
    // zero.
    FillRandomKey(c, 0);
    FillRandomKey(c, -1);
    EXPECT_EQ(ToHex(c, 64), std::string(128, '0'));
    FillRandomKey(c, 60);
    EXPECT_EQ(ToHex(c + 60, 4), "00000000");
    int zeros = 0;
    for (int i = 0; i < 60; ++i)
        zeros += c[i] == 0;
    // Fewer than 10 zero bytes out of 60 is a loose check that the bytes were written, since
    // random bytes average about a quarter of one zero byte in 60.
    EXPECT_LT(zeros, 10);
}

TEST(SignedHelpers, LesserAndGreater)
{
    // The cases cover both argument orders, equal values, negatives and the full int32_t range.
    const struct {
        int32_t a, b, lesser, greater;
    } cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-5, 3, -5, 3}, {7, 7, 7, 7},
                 {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, {-1, -2, -2, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(LesserOf(c.a, c.b), c.lesser);
        EXPECT_EQ(GreaterOf(c.a, c.b), c.greater);
    }
}

}  // namespace
