/*
 * Checks single DES and two-key triple DES against published vectors, against the bit-numbered
 * permutation tables of the DES standard, against the libcrypto-backed reference from the test
 * support code, and against each other. DesHex wraps the required order for single DES: schedule a
 * fresh context for one direction, then transform the decoded block in place. The triple-DES tests
 * build a TTripleDesContext with TripleDesSchedule before any crypt call. They then hold the
 * one-block, many-block, bit-sliced batch and CBC-step paths to matching output, block by block.
 * Other tests pin internal layout: six-bit groups in the round keys, halves rotated one bit after
 * the initial permutation, and the byte order DesStoreBlock writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "cipher/Des.h"
#include "cipher/DesBitslice.h"
#include "support/CipherTestSupport.h"

namespace {

// One test vector as 16 hex digits each (8 bytes) for key, plaintext and ciphertext; the expected
// strings are compared directly with ToHex output.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published DES known-answer tests: the classic worked examples, and samples of the variable
// plaintext, variable key, permutation and substitution tables of NIST SP 800-20.
const KnownAnswer DesVectors[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
    {"0101010101010101", "2000000000000000", "2E8653104F3834EA"},
    {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"4001010101010101", "0000000000000000", "0EEC1487DD8C26D5"},
    {"0101010101010102", "0000000000000000", "869EFD7F9F265A09"},
    {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
    {"1007103489988020", "0000000000000000", "0C0CC00C83EA48FD"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
    {"07A1133E4A0B2686", "0248D43806F67172", "868EBB51CAB4599A"},
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
};

// Decryption is the same DesCryptBlock call as encryption, only with a context scheduled for the
// other direction, so the direction lives entirely in the schedule; key and block must each decode
// to 8 bytes.
std::string DesHex(const std::string& key, const std::string& block, bool encrypt)
{
    const auto k = FromHex(key);
    auto b = FromHex(block);
    TDesContext c;
    DesSchedule(k.data(), c, encrypt);
    DesCryptBlock(c, b.data());
    return ToHex(b);
}

// Each vector runs both ways, so a decrypt schedule that differed from the reversed encrypt
// schedule would fail the second expectation even if encryption passed.
TEST(Des, KnownAnswersBothDirections)
{
    for (const auto& v : DesVectors) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(DesHex(v.key, v.plain, true), v.cipher);
        EXPECT_EQ(DesHex(v.key, v.cipher, false), v.plain);
    }
}

// Rivest's iterated test: X(i+1) = E(Xi, Xi) for even i, D(Xi, Xi) for odd i, which runs
// sixteen keys and blocks through both directions.
TEST(Des, RivestIteration)
{
    // Each step uses the current block as its own key, so a fault in either direction or in key
    // loading carries into every later step and shows in the single final value.
    std::string x = "9474B8E8C73BCA7D";
    for (int i = 0; i < 16; ++i)
        x = DesHex(x, x, i % 2 == 0);
    EXPECT_EQ(x, "1B1A2DDB4C642438");
}

TEST(Des, ScheduleLaysOutRoundKeysInSixBitGroups)
{
    // Round keys 1 and 16 of the worked example, in groups of six bits:
    // K1  = 000110 110000 001011 101111 111111 000111 000001 110010
    // K16 = 110010 110011 110110 001011 000011 100001 011111 110101
    const auto key = FromHex("133457799BBCDFF1");
    // Both contexts come from the same key so the decrypt schedule can be compared with the
    // encrypt schedule round by round.
    TDesContext enc, dec;
    DesSchedule(key.data(), enc, true);
    DesSchedule(key.data(), dec, false);
    EXPECT_TRUE(enc.Encrypt);
    EXPECT_FALSE(dec.Encrypt);
    // Each 32-bit word holds four six-bit groups, one per byte. Worked for K1: the odd groups
    // 000110, 001011, 111111, 000001 are 06, 0B, 3F, 01, giving 0x060B3F01. The even groups
    // 110000, 101111, 000111, 110010 are 30, 2F, 07, 32, giving 0x302F0732.
    EXPECT_EQ(enc.SubKeys[0].first, 0x060B3F01u);   // g1 g3 g5 g7
    EXPECT_EQ(enc.SubKeys[0].second, 0x302F0732u);  // g2 g4 g6 g8
    EXPECT_EQ(enc.SubKeys[15].first, 0x3236031Fu);
    EXPECT_EQ(enc.SubKeys[15].second, 0x330B2135u);
    for (int i = 0; i < 16; ++i) {
        // The decrypt schedule must be the encrypt schedule in reverse round order. The 0xC0C0C0C0
        // mask checks that the top two bits of every byte stay clear, since each byte carries only
        // a six-bit group.
        EXPECT_EQ(dec.SubKeys[i].first, enc.SubKeys[15 - i].first) << i;
        EXPECT_EQ(dec.SubKeys[i].second, enc.SubKeys[15 - i].second) << i;
        EXPECT_EQ(enc.SubKeys[i].first & 0xC0C0C0C0u, 0u) << i;
        EXPECT_EQ(enc.SubKeys[i].second & 0xC0C0C0C0u, 0u) << i;
    }
}

// The permutation IP of FIPS 46-3, applied bit by bit.
constexpr int IP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                        62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                        57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                        61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// Table entries count bits from 1 at the most significant end, as in the standard's tables, so
// output bit i (from the top) is input bit table[i]. For example, IP[0] = 58 takes input shift 64
// - 58 = 6 into the top output bit.
uint64_t Permute(uint64_t in, const int* table)
{
    uint64_t out = 0;
    for (int i = 0; i < 64; ++i)
        out = out << 1 | (in >> (64 - table[i]) & 1);
    return out;
}

// One-bit rotations relate the halves the implementation keeps to the plain table form of IP and
// its inverse.
uint32_t Rotl1(uint32_t x) { return x << 1 | x >> 31; }
uint32_t Rotr1(uint32_t x) { return x >> 1 | x << 31; }

TEST(Des, PermutationsMatchTheBitTables)
{
    // If IP puts input bit IP[i] at output position i+1, the inverse puts position i+1 back at
    // IP[i]; this builds IP^-1, the final permutation, from the same table.
    int inverse[64];
    for (int i = 0; i < 64; ++i)
        inverse[IP[i] - 1] = i + 1;
    std::mt19937_64 rng(7);
    for (int n = 0; n < 200; ++n) {
        // The first value sets only the top and bottom bits, so both edge bits are checked before
        // the seeded random values.
        const uint64_t x = n == 0 ? 0x8000000000000001ull : rng();
        uint8_t block[8];
        // Bytes are laid out most significant first, matching the bit numbering of Permute.
        for (int i = 0; i < 8; ++i)
            block[i] = uint8_t(x >> (56 - 8 * i));

        TDesHalves h = DesLoadBlock(block);
        // DesLoadBlock is expected to read big-endian: byte 0 lands in the top of L, and bytes 4
        // to 7 form R.
        EXPECT_EQ(h.L, uint32_t(x >> 32));
        EXPECT_EQ(h.R, uint32_t(x));
        DesInitialPermutation(h.L, h.R);
        const uint64_t ip = Permute(x, IP);
        // After DesInitialPermutation each half equals the matching half of the table IP rotated
        // left by one bit, not the plain IP result.
        EXPECT_EQ(h.L, Rotl1(uint32_t(ip >> 32)));
        EXPECT_EQ(h.R, Rotl1(uint32_t(ip)));

        // The final permutation takes the rotated halves after the rounds and yields the
        // inverse of IP on the pre-output block R16 L16.
        uint32_t L = uint32_t(x >> 32), R = uint32_t(x);
        DesFinalPermutation(L, R);
        uint8_t out[8];
        DesStoreBlock(L, R, out);
        // The low word of x plays R16 and goes in the upper half of the pre-output block. Each
        // half is rotated right one bit, undoing the left rotation the rounds work with.
        const uint64_t preoutput = uint64_t(Rotr1(uint32_t(x))) << 32 | Rotr1(uint32_t(x >> 32));
        const uint64_t expected = Permute(preoutput, inverse);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], uint8_t(expected >> (56 - 8 * i)));
    }
}

// DesStoreBlock writes its second argument before its first, each big-endian, so the R16 L16
// exchange at the end of DES happens in the store step.
TEST(Des, StoreBlockWritesSecondHalfFirst)
{
    uint8_t out[8];
    DesStoreBlock(0x01020304u, 0xA1B2C3D4u, out);
    EXPECT_EQ(ToHex(out, 8), "A1B2C3D401020304");
}

TEST(Des, WeakKeysAreAcceptedAndBehaveAsWeakKeys)
{
    // Enciphering twice under a weak key gives the block back.
    for (const char* key : {"0101010101010101", "FEFEFEFEFEFEFEFE", "E0E0E0E0F1F1F1F1",
                            "1F1F1F1F0E0E0E0E"}) {
        const std::string block = "0123456789ABCDEF";
        // The schedule does not reject these keys; under them encryption is its own inverse, so
        // two encryptions must return the block.
        EXPECT_EQ(DesHex(key, DesHex(key, block, true), true), block) << key;
    }
}

// A fixed seed keeps the 3000 random cases reproducible; each key is the 16-byte two-key form.
TEST(TripleDes, MatchesLibcryptoOnRandomKeysAndBlocks)
{
    std::mt19937 rng(20261214);
    for (int n = 0; n < 3000; ++n) {
        const auto key = RandomBytes(rng, 16);
        const auto block = RandomBytes(rng, 8);
        for (bool encrypt : {true, false}) {
            TTripleDesContext c;
            TripleDesSchedule(key.data(), c, encrypt);
            // Key1 follows the requested direction and Key2 the opposite one, for both encrypt and
            // decrypt schedules.
            EXPECT_EQ(c.Key1.Encrypt, encrypt);
            EXPECT_EQ(c.Key2.Encrypt, !encrypt);
            uint8_t ours[8], theirs[8];
            std::memcpy(ours, block.data(), 8);
            TripleDesCryptBlock(c, ours);
            ReferenceTripleDes(key.data(), block.data(), theirs, encrypt);
            // ASSERT stops at the first mismatch and prints the key and direction, rather than
            // reporting thousands of failures.
            ASSERT_EQ(ToHex(ours, 8), ToHex(theirs, 8)) << ToHex(key) << " " << encrypt;
        }
    }
}

TEST(TripleDes, ManyBlocksAtOnceEqualOneAtATime)
{
    std::mt19937 rng(3);
    const auto key = RandomBytes(rng, 16);
    for (bool encrypt : {true, false}) {
        TTripleDesContext c;
        TripleDesSchedule(key.data(), c, encrypt);
        // Past 256 blocks the blocks go through the bit-sliced batch, and the rest as before.
        for (size_t count : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 13u, 255u, 256u, 257u, 3u * 256 + 13}) {
            auto data = RandomBytes(rng, 8 * count);
            auto expected = data;
            for (size_t i = 0; i < count; ++i)
                TripleDesCryptBlock(c, expected.data() + 8 * i);
            // The many-block call must give exactly what a loop of one-block calls gives on the
            // same buffer.
            TripleDesCryptBlocks(c, data.data(), count);
            EXPECT_EQ(data, expected) << count;
        }
    }
}

// Every compiled form of the bit-sliced batch against libcrypto, block by block, on keys and
// blocks that set each bit both ways somewhere.
TEST(TripleDes, EveryBatchFormMatchesLibcrypto)
{
    // Each form pairs a batch entry point with whether this machine can run it; the AVX2 form is
    // skipped when TripleDesBatchHasAvx2 reports false.
    struct Form {
        const char* name;
        void (*batches)(const TTripleDesContext&, uint8_t*, size_t);
        bool runs;
    };
    const Form forms[] = {{"baseline", TripleDesCryptBatchesBaseline, true},
                          {"AVX2", TripleDesCryptBatchesAvx2, TripleDesBatchHasAvx2()}};
    std::mt19937 rng(256);
    for (const Form& form : forms) {
        if (!form.runs)
            continue;
        for (int n = 0; n < 4; ++n) {
            const auto key = RandomBytes(rng, 16);
            for (bool encrypt : {true, false}) {
                TTripleDesContext c;
                TripleDesSchedule(key.data(), c, encrypt);
                // The buffer is two whole batches, 2 * 8 * TripleDesBatchBlocks bytes, and the
                // count passed to the form is 2, a number of batches rather than blocks.
                auto data = RandomBytes(rng, 2 * 8 * TripleDesBatchBlocks);
                const auto plain = data;
                form.batches(c, data.data(), 2);
                for (size_t i = 0; i < 2 * TripleDesBatchBlocks; ++i) {
                    uint8_t theirs[8];
                    ReferenceTripleDes(key.data(), plain.data() + 8 * i, theirs, encrypt);
                    ASSERT_EQ(ToHex(data.data() + 8 * i, 8), ToHex(theirs, 8))
                        << form.name << " block " << i << " " << encrypt;
                }
            }
        }
    }
}

TEST(TripleDes, EncipherThenDecipherRestores)
{
    std::mt19937 rng(11);
    for (int n = 0; n < 200; ++n) {
        const auto key = RandomBytes(rng, 16);
        const auto block = RandomBytes(rng, 8);
        TTripleDesContext enc, dec;
        TripleDesSchedule(key.data(), enc, true);
        TripleDesSchedule(key.data(), dec, false);
        auto data = block;
        TripleDesCryptBlock(enc, data.data());
        // If encryption left the block unchanged, an identity transform would pass the round trip,
        // so this is checked first.
        EXPECT_NE(data, block);
        TripleDesCryptBlock(dec, data.data());
        EXPECT_EQ(data, block);
    }
}

TEST(TripleDes, ParityBitsAreIgnored)
{
    std::mt19937 rng(5);
    for (int n = 0; n < 100; ++n) {
        const auto key = RandomBytes(rng, 16);
        auto flipped = key;
        // Only the low bit of each of the 16 key bytes is flipped, chosen by bits 0 to 15 of mask.
        // DES treats that bit as parity, so both schedules must give the same ciphertext.
        const uint32_t mask = rng();
        for (int i = 0; i < 16; ++i)
            flipped[i] ^= uint8_t(mask >> i & 1);
        const auto block = RandomBytes(rng, 8);
        for (bool encrypt : {true, false}) {
            TTripleDesContext a, b;
            TripleDesSchedule(key.data(), a, encrypt);
            TripleDesSchedule(flipped.data(), b, encrypt);
            auto x = block, y = block;
            TripleDesCryptBlock(a, x.data());
            TripleDesCryptBlock(b, y.data());
            EXPECT_EQ(x, y);
        }
    }
}

TEST(TripleDes, OneKeyTwiceIsSingleDes)
{
    for (const auto& v : DesVectors) {
        auto key = FromHex(v.key);
        // Appending the key to itself makes both halves equal, and the result is then expected to
        // equal single DES under that key, checked with the same vectors in both directions.
        key.insert(key.end(), key.begin(), key.end());
        for (bool encrypt : {true, false}) {
            TTripleDesContext c;
            TripleDesSchedule(key.data(), c, encrypt);
            auto block = FromHex(encrypt ? v.plain : v.cipher);
            TripleDesCryptBlock(c, block.data());
            EXPECT_EQ(ToHex(block), encrypt ? v.cipher : v.plain) << v.key;
        }
    }
}

TEST(TripleDes, CbcStepChainsInTheRightOrder)
{
    std::mt19937 rng(9);
    const auto key = RandomBytes(rng, 16);
    const auto block = RandomBytes(rng, 8);
    // With an all-zero chain value the CBC step must reduce to the plain block operation.
    const uint8_t zero[8] = {};
    const auto chain = RandomBytes(rng, 8);
    for (bool encrypt : {true, false}) {
        TTripleDesContext c;
        TripleDesSchedule(key.data(), c, encrypt);

        auto plain = block;
        TripleDesCryptBlock(c, plain.data());
        auto stepped = block;
        TripleDesCbcStep(c, zero, stepped.data());
        EXPECT_EQ(stepped, plain) << "zero chain equals the block operation, encrypt=" << encrypt;

        uint8_t expected[8];
        // For encryption the chain value is XORed in before enciphering; for decryption it is
        // XORed into the deciphered block afterwards. The reference is called in place, with input
        // and output the same buffer.
        if (encrypt) {
            for (int i = 0; i < 8; ++i)
                expected[i] = block[i] ^ chain[i];
            ReferenceTripleDes(key.data(), expected, expected, true);
        } else {
            ReferenceTripleDes(key.data(), block.data(), expected, false);
            for (int i = 0; i < 8; ++i)
                expected[i] ^= chain[i];
        }
        auto chained = block;
        const auto chainCopy = chain;
        TripleDesCbcStep(c, chain.data(), chained.data());
        EXPECT_EQ(ToHex(chained), ToHex(expected, 8)) << encrypt;
        // TripleDesCbcStep must not advance the chain value itself, so updating it is left to the
        // caller.
        EXPECT_EQ(chain, chainCopy) << "the chain value is read only";
    }
}

TEST(TripleDes, XorHelpers)
{
    uint8_t dest[5] = {0xFF, 0x00, 0x0F, 0xAA, 0x77};
    const uint8_t source[5] = {0x0F, 0xF0, 0x0F, 0x55, 0x11};
    // A count of 4 touches only the first four bytes: FF^0F=F0, 00^F0=F0, 0F^0F=00, AA^55=FF, and
    // 77 stays. XorBlock over 5 bytes then undoes those four and makes 77^11=66, and a count of 0
    // changes nothing.
    XorBytes(dest, source, 4);
    EXPECT_EQ(ToHex(dest, 5), "F0F000FF77");
    XorBlock(dest, source, 5);
    EXPECT_EQ(ToHex(dest, 5), "FF000FAA66");
    XorBytes(dest, source, 0);
    EXPECT_EQ(ToHex(dest, 5), "FF000FAA66");
}

}  // namespace
