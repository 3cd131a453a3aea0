/*
 * Tests the triple-DES ECB and CBC stream routines, the Base64 stream coders, and the text and
 * file forms built on them. Results are checked against libcrypto references, known texts and
 * expected failures. Each test feeds in-memory or file streams to one routine and compares the
 * output bytes, stream positions, reserved capacity, progress-hook calls or exception message. The
 * ciphered layout checked throughout is whole blocks, then a final block holding up to seven plain
 * bytes, zero filler and, in its last byte, the count of plain bytes in it; CBC puts one extra
 * block in front that is used as the IV. Deciphering errors arrive as ECipherException "Invalid
 * file format", while Base64 errors arrive as an exception without that type.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>

#include "cipher/CipherStreams.h"
#include "cipher/Des.h"
#include "support/CipherTestSupport.h"

namespace {

// Sixteen key bytes used by every test unless one passes its own; the CBC check uses the first
// eight and the last eight as the two DES keys.
const uint8_t Key[16] = {0x84, 0x6F, 0x8D, 0x2E, 0x6C, 0x63, 0x3C, 0x64,
                         0x58, 0x68, 0x26, 0xFC, 0xD0, 0x09, 0x2F, 0x73};

// Runs the ECB routine over a whole vector through two memory streams and returns everything
// written.
std::vector<uint8_t> Ecb(const std::vector<uint8_t>& input, bool encrypt, const uint8_t* key = Key)
{
    TMemoryStream in(input), out;
    TripleDesEcbStream(in, out, key, encrypt);
    return out.Bytes();
}

// Same as Ecb for the CBC routine, so the output starts with its 8-byte IV block.
std::vector<uint8_t> Cbc(const std::vector<uint8_t>& input, bool encrypt, const uint8_t* key = Key)
{
    TMemoryStream in(input), out;
    TripleDesCbcStream(in, out, key, encrypt);
    return out.Bytes();
}

// Runs f and returns the message of the ECipherException it raises ("" when none).
template <class F>
std::string CipherFailure(F&& f)
{
    try {
        f();
    } catch (const ECipherException& e) {
        return e.Message();
    }
    return "";
}

// Like CipherFailure, but it also catches Exception, and it prefixes an ECipherException's message
// so a test can tell which of the two types arrived. The ECipherException clause comes first, so
// that type gets the prefix even if it is also an Exception.
template <class F>
std::string GeneralFailure(F&& f)
{
    try {
        f();
    } catch (const ECipherException& e) {
        return "ECipherException: " + e.Message();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// One block enciphered with the key by libcrypto.
std::vector<uint8_t> ReferenceBlock(std::vector<uint8_t> plain)
{
    // The vector is taken by value and enciphered in place; every caller passes exactly eight
    // bytes, one block.
    ReferenceTripleDes(Key, plain.data(), plain.data(), true);
    return plain;
}

class CipherStreams : public ::testing::Test {
protected:
    // CipherProgressHook and CipherProgressStep are globals that some tests change, so every test
    // restores them to no hook and a step of 64.
    void TearDown() override
    {
        CipherProgressHook = nullptr;
        CipherProgressStep = 64;
    }
};

TEST_F(CipherStreams, EcbLayoutForShortTexts)
{
    // Each case gives a plain length, the expected ciphered length 8*(plain/8+1), and the count
    // expected in the last byte, plain%8; for example, 9 bytes give one full block plus a last
    // block holding 1 byte and count 1, so 16 bytes.
    const struct {
        size_t plain;
        size_t ciphered;
        uint8_t count;
    } cases[] = {{0, 8, 0}, {7, 8, 7}, {8, 16, 0}, {9, 16, 1}, {15, 16, 7}, {16, 24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        std::vector<uint8_t> plain(c.plain);
        for (size_t i = 0; i < plain.size(); ++i)
            plain[i] = uint8_t(0xA0 + i);
        const auto ciphered = Ecb(plain, true);
        ASSERT_EQ(ciphered.size(), c.ciphered);
        uint8_t last[8];
        // Deciphers only the final block with the reference, so the filler and count can be
        // checked apart from the routine under test.
        ReferenceTripleDes(Key, ciphered.data() + ciphered.size() - 8, last, false);
        EXPECT_EQ(last[7], c.count);
        // Bytes from the count up to index 6 are filler and must be zero; for count 7 there is no
        // filler.
        for (int i = c.count; i < 7; ++i)
            EXPECT_EQ(last[i], 0) << "filler byte " << i;
        // The round trip must also drop the filler and give back exactly the plain bytes.
        EXPECT_EQ(Ecb(ciphered, false), plain);
    }
}

TEST_F(CipherStreams, EcbMatchesLibcryptoBlockByBlock)
{
    std::mt19937 rng(1);
    // The lengths straddle block and 4096-byte boundaries, and 0 checks that empty input still
    // gives one count block.
    for (size_t length : {0u, 1u, 8u, 31u, 64u, 100u, 4095u, 4096u, 4097u, 10000u}) {
        const auto plain = RandomBytes(rng, length);
        const auto ciphered = Ecb(plain, true);
        EXPECT_EQ(ciphered, ReferenceEcbLayout(Key, plain)) << length;
        EXPECT_EQ(Ecb(ciphered, false), plain) << length;
    }
}

TEST_F(CipherStreams, PositionsEndWhereTheWorkEnds)
{
    std::vector<uint8_t> plain(21, 'q');
    TMemoryStream in(plain), out;
    // The output already holds four bytes and sits after them, so the cipher must append at the
    // output's position and not at its start.
    out.Write("head", 4);
    TripleDesEcbStream(in, out, Key, true);
    EXPECT_EQ(in.Position(), 21);
    // 21 plain bytes give two full blocks and a count block, 24 bytes, which end at 4 + 24.
    EXPECT_EQ(out.Position(), 4 + 24);
    EXPECT_EQ(out.Size(), 4 + 24);
    EXPECT_EQ(out.ToString().substr(0, 4), "head");

    // Deciphering leaves the trailing odd bytes unread.
    auto ciphered = ReferenceEcbLayout(Key, plain);
    // 24 ciphered bytes plus three odd ones: the reader must stop after the last whole block, at
    // position 24.
    ciphered.insert(ciphered.end(), {1, 2, 3});
    TMemoryStream cin(ciphered), cout;
    TripleDesEcbStream(cin, cout, Key, false);
    EXPECT_EQ(cin.Position(), 24);
    EXPECT_EQ(cout.Bytes(), plain);
}

// A memory output gets its room once, for what the routine is about to write after its
// position: exactly the enciphered length, or the most the deciphered text can be.
TEST_F(CipherStreams, MemoryOutputIsSizedOnce)
{
    using Routine = void (*)(TStream&, TStream&, const uint8_t*, bool);
    std::mt19937 rng(5);
    const auto plain = RandomBytes(rng, 100003);  // 12500 whole blocks and 3 bytes
    TMemoryStream source(plain), ecb, cbc;
    TripleDesEcbStream(source, ecb, Key, true);
    source.SetPosition(0);
    TripleDesCbcStream(source, cbc, Key, true);

    // room is what the output must reserve past its start. For ECB enciphering, 100003 bytes give
    // 12501 blocks, 100008 bytes. For CBC enciphering, the IV block adds 8 more, 100016. For CBC
    // deciphering, the reservation is the input less its IV block, 100008.
    struct Case {
        const char* name;
        Routine routine;
        const std::vector<uint8_t>& input;
        bool encrypt;
        int64_t room;
    } const cases[] = {
        {"ECB enciphering", TripleDesEcbStream, plain, true, 100008},
        {"ECB deciphering", TripleDesEcbStream, ecb.Bytes(), false, 100008},
        {"CBC enciphering", TripleDesCbcStream, plain, true, 100016},
        {"CBC deciphering", TripleDesCbcStream, cbc.Bytes(), false, 100008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int64_t start : {int64_t(0), int64_t(5)}) {
            // Starting at 5 over five 'x' bytes checks that the reservation is counted from the
            // position and not from zero.
            TMemoryStream in(c.input), out(std::string(size_t(start), 'x'));
            out.SetPosition(start);
            c.routine(in, out, Key, c.encrypt);
            // The capacity equals start plus room exactly, which holds only if the vector was
            // grown once to that size and never regrown.
            EXPECT_EQ(int64_t(out.Bytes().capacity()), start + c.room);
            if (!c.encrypt) {
                EXPECT_EQ(out.Text().substr(size_t(start)),
                          std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
            }
        }
    }
}

TEST_F(CipherStreams, TrailingOddBytesAreIgnoredWhenDeciphering)
{
    std::mt19937 rng(2);
    const auto plain = RandomBytes(rng, 29);
    const auto ciphered = Ecb(plain, true);
    // 29 plain bytes cipher to 32; adding 1 to 7 extra bytes never forms a whole block, so the
    // decipherer must ignore them.
    for (int extra = 1; extra <= 7; ++extra) {
        auto longer = ciphered;
        const auto noise = RandomBytes(rng, size_t(extra));
        longer.insert(longer.end(), noise.begin(), noise.end());
        EXPECT_EQ(Ecb(longer, false), plain) << extra;
    }
}

TEST_F(CipherStreams, DecipheringFailures)
{
    std::mt19937 rng(3);
    const auto goodBlock = ReferenceBlock({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    // Builds a last block whose count byte is set directly; any count above 7 must be rejected.
    auto withCount = [&](uint8_t count) { return ReferenceBlock({1, 2, 3, 4, 5, 6, 7, count}); };
    auto concat = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Each case gives the input and what must already be in the output when the error is thrown:
    // input shorter than one block fails with nothing written, and a good block before a bad count
    // block is written before the failure.
    const struct {
        const char* name;
        std::vector<uint8_t> input;
        std::string writtenBeforeFailure;
    } cases[] = {
        {"empty", {}, ""},
        {"one byte", {0x42}, ""},
        {"seven bytes", RandomBytes(rng, 7), ""},
        {"count 8", withCount(8), ""},
        {"count 255", withCount(255), ""},
        {"count 8 after a good block", concat(goodBlock, withCount(8)), "abcdefgh"},
        {"count 200 after a good block and odd bytes", concat(concat(goodBlock, withCount(200)), {9, 9}),
         "abcdefgh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream in(c.input), out;
        EXPECT_EQ(CipherFailure([&] { TripleDesEcbStream(in, out, Key, false); }),
                  "Invalid file format");
        EXPECT_EQ(out.ToString(), c.writtenBeforeFailure);
    }
}

TEST_F(CipherStreams, InputNotAtItsStartFailsAfterTheBlocksItCouldRead)
{
    const std::vector<uint8_t> plain(40, 'z');
    TMemoryStream in(ReferenceEcbLayout(Key, plain)), out;  // 48 bytes, 6 blocks
    in.SetPosition(8);
    EXPECT_EQ(CipherFailure([&] { TripleDesEcbStream(in, out, Key, false); }),
              "Invalid file format");
    // Blocks 2..6 go through the loop (the count block among them, as eight zeros); the last
    // read then comes up empty.
    EXPECT_EQ(out.ToString(), std::string(32, 'z') + std::string(8, '\0'));
}

// ShortStream reports a size of claimed bytes but yields only delivered bytes. written is 8 times
// the whole blocks delivered, for example 19 of 20 gives 16, so the output keeps only blocks read
// in full before the shortfall.
TEST_F(CipherStreams, EncipheringFailsWhenTheInputDeliversLessThanItsSize)
{
    const struct {
        int64_t claimed;
        int64_t delivered;
        size_t written;
    } cases[] = {{20, 19, 16}, {20, 12, 8}, {16, 15, 8}, {5, 0, 0}, {8, 7, 0}, {10000, 5003, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed * 100 + c.delivered);
        ShortStream in(std::vector<uint8_t>(size_t(c.claimed), 'w'), c.claimed, c.delivered);
        TMemoryStream out;
        EXPECT_EQ(CipherFailure([&] { TripleDesEcbStream(in, out, Key, true); }),
                  "Invalid file format");
        EXPECT_EQ(out.Size(), int64_t(c.written));
    }
}

TEST_F(CipherStreams, WrongKeyFailsOrGivesNoiseOfTheExpectedLength)
{
    std::mt19937 rng(4);
    const auto plain = RandomBytes(rng, 53);
    const auto ciphered = Ecb(plain, true);
    int failures = 0;
    for (int n = 0; n < 200; ++n) {
        const auto wrong = RandomBytes(rng, 16);
        try {
            // 53 bytes cipher to 56, so a wrong key that passes the count check gives 48 full
            // bytes plus a count of 0 to 7, that is 48 to 55 bytes.
            const auto noise = Ecb(ciphered, false, wrong.data());
            EXPECT_GE(noise.size(), 48u);
            EXPECT_LE(noise.size(), 55u);
            EXPECT_NE(std::vector<uint8_t>(noise.begin(), noise.begin() + 48),
                      std::vector<uint8_t>(plain.begin(), plain.begin() + 48));
        } catch (const ECipherException& e) {
            EXPECT_EQ(e.Message(), "Invalid file format");
            ++failures;
        }
    }
    // A random last block has a count above 7 about 31 times in 32.
    EXPECT_GT(failures, 150);
}

TEST_F(CipherStreams, ProgressPositionsForOneKilobyte)
{
    std::vector<std::pair<int64_t, int64_t>> calls;
    // Records every (position, size) pair the routines report while this test runs.
    CipherProgressHook = [&](int64_t position, int64_t size) { calls.emplace_back(position, size); };

    const std::vector<uint8_t> plain(1024, 7);
    TMemoryStream in(plain), out;
    TripleDesEcbStream(in, out, Key, true);
    std::vector<std::pair<int64_t, int64_t>> expected;
    // With step 64, 1024 bytes give a report at every multiple of 64 up to 1024, then one more at
    // the end, even though it repeats the position.
    for (int64_t p = 64; p <= 1024; p += 64)
        expected.emplace_back(p, 1024);
    expected.emplace_back(1024, 1024);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(out.Bytes(), ReferenceEcbLayout(Key, plain));

    // Deciphering the 1032 bytes: the loop covers the first 128 blocks, the end comes once.
    calls.clear();
    out.SetPosition(0);
    TMemoryStream back;
    TripleDesEcbStream(out, back, Key, false);
    // Deciphering reports the input size, 1032, as size; the 128 blocks give reports at 64 to
    // 1024, and the end report is at 1032 because the count block was read.
    expected.back() = {1032, 1032};
    for (auto& e : expected)
        e.second = 1032;
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(back.Bytes(), plain);

    // Another step: the last full block ends on a multiple of it, so the end comes twice.
    calls.clear();
    // With step 200, 1000 bytes are 125 blocks whose last ends at 1000, a multiple of 200, so both
    // the step report and the end report give 1000.
    CipherProgressStep = 200;
    TMemoryStream small(std::vector<uint8_t>(1000, 1)), sink;
    TripleDesEcbStream(small, sink, Key, true);
    EXPECT_EQ(calls, (std::vector<std::pair<int64_t, int64_t>>{
                         {200, 1000}, {400, 1000}, {600, 1000}, {800, 1000}, {1000, 1000}, {1000, 1000}}));
}

TEST_F(CipherStreams, CbcMatchesLibcryptoChainingFromTheIvBlock)
{
    std::mt19937 rng(5);
    for (size_t length : {0u, 7u, 8u, 9u, 100u, 5000u}) {
        SCOPED_TRACE(length);
        const auto plain = RandomBytes(rng, length);
        const auto ciphered = Cbc(plain, true);
        // One IV block plus the padded blocks: for length 9, 8*(1+2) = 24 bytes.
        ASSERT_EQ(ciphered.size(), 8 * (length / 8 + 2));

        std::vector<uint8_t> padded = plain;
        // Builds the same padding by hand, zero filler with the count in the last byte, so that a
        // plain libcrypto CBC call can be compared with the routine.
        padded.resize(8 * (length / 8 + 1), 0);
        padded.back() = uint8_t(length % 8);
        DES_cblock k1, k2, iv;
        std::memcpy(k1, Key, 8);
        std::memcpy(k2, Key + 8, 8);
        std::memcpy(iv, ciphered.data(), 8);
        DES_key_schedule s1, s2;
        DES_set_key_unchecked(&k1, &s1);
        DES_set_key_unchecked(&k2, &s2);
        std::vector<uint8_t> expected(padded.size());
        // Two-key triple DES as keys 1, 2, 1, chained from the IV block the routine wrote first.
        DES_ede3_cbc_encrypt(padded.data(), expected.data(), long(padded.size()), &s1, &s2, &s1, &iv,
                             DES_ENCRYPT);
        EXPECT_EQ(std::vector<uint8_t>(ciphered.begin() + 8, ciphered.end()), expected);
        EXPECT_EQ(Cbc(ciphered, false), plain);
    }
}

TEST_F(CipherStreams, CbcIvDiffersEachTime)
{
    const std::vector<uint8_t> plain = {'s', 'a', 'm', 'e'};
    const auto first = Cbc(plain, true);
    const auto second = Cbc(plain, true);
    // Two encipherings of the same text must start with different IV blocks, and each must still
    // decipher.
    EXPECT_NE(std::vector<uint8_t>(first.begin(), first.begin() + 8),
              std::vector<uint8_t>(second.begin(), second.begin() + 8));
    EXPECT_NE(first, second);
    EXPECT_EQ(Cbc(first, false), plain);
    EXPECT_EQ(Cbc(second, false), plain);
}

TEST_F(CipherStreams, CbcDecipheringFailures)
{
    std::mt19937 rng(6);
    const auto good = Cbc({'x', 'y'}, true);  // 16 bytes
    // The 16-byte good input is an IV block and one data block; any shorter prefix lacks one of
    // the two and must fail.
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u}) {
        TMemoryStream in(std::vector<uint8_t>(good.begin(), good.begin() + long(length))), out;
        EXPECT_EQ(CipherFailure([&] { TripleDesCbcStream(in, out, Key, false); }),
                  "Invalid file format")
            << length;
    }
    // A damaged last block: its count no longer fits.
    int failures = 0;
    for (int n = 0; n < 64; ++n) {
        auto damaged = good;
        // Flipping bits in the data block scrambles the whole deciphered block, so its count byte
        // is usually above 7; the threshold leaves room for counts that still fall in 0 to 7.
        damaged[8 + n % 8] ^= uint8_t(1 + n);
        TMemoryStream in(damaged), out;
        failures += !CipherFailure([&] { TripleDesCbcStream(in, out, Key, false); }).empty();
    }
    EXPECT_GT(failures, 40);
    // A damaged IV block spoils only the plain bytes it chains into.
    auto ivDamaged = good;
    // In CBC, a plain block is the deciphered block XOR the previous ciphered block, so flipping
    // bit 0 of the IV flips bit 0 of the first plain byte, turning 'x' (0x78) into 0x79.
    ivDamaged[0] ^= 0x01;
    TMemoryStream in(ivDamaged), out;
    TripleDesCbcStream(in, out, Key, false);
    EXPECT_EQ(out.ToString(), std::string("\x79y", 2));
}

struct Base64Case {
    std::string plain;
    std::string encoded;
};

TEST_F(CipherStreams, Base64KnownTexts)
{
    // Each case is checked both ways: encoding the plain bytes gives exactly the text, and
    // decoding the text gives back the bytes, including zero and high bytes.
    const Base64Case cases[] = {{"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
                                {"foo", "Zm9v"},     {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF\xFE", 3), "AP/+"}};
    for (const auto& c : cases) {
        TMemoryStream in(c.plain), out;
        Base64EncodeStream(in, out);
        EXPECT_EQ(out.ToString(), c.encoded);
        TMemoryStream enc(c.encoded), dec;
        Base64DecodeStream(enc, dec);
        EXPECT_EQ(dec.ToString(), c.plain);
    }
}

TEST_F(CipherStreams, Base64OfLongInputsMatchesLibcrypto)
{
    std::mt19937 rng(7);
    for (size_t length : {44u, 45u, 46u, 66u, 67u, 89u, 90u, 91u, 135u, 1000u, 1001u, 1002u}) {
        const auto plain = RandomBytes(rng, length);
        // EVP_EncodeBlock writes 4*ceil(n/3) characters with no line breaks, plus a terminating
        // zero; hence the +1, and the resize to its returned length drops that zero.
        std::string expected(4 * ((length + 2) / 3) + 1, '\0');
        expected.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                               plain.data(), int(length))));
        TMemoryStream in(plain), out;
        Base64EncodeStream(in, out);
        EXPECT_EQ(out.ToString(), expected) << length;
        out.SetPosition(0);
        TMemoryStream back;
        Base64DecodeStream(out, back);
        EXPECT_EQ(back.Bytes(), plain) << length;
    }
}

TEST_F(CipherStreams, Base64DecodingGoesOnAfterAPaddedGroup)
{
    // Each padded group ends only its own group of four, so decoding continues: "Zg==" twice gives
    // "ff", and "Zm8=" gives "fo".
    TMemoryStream in(std::string("Zg==Zg==Zm8=")), out;
    Base64DecodeStream(in, out);
    EXPECT_EQ(out.ToString(), "fffo");
}

TEST_F(CipherStreams, Base64PaddingInTheThirdPlaceMakesOneByteWhateverFollows)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"Zm=v", "f"},
        {"Zm=A", "f"},
        {"Zm=vZm8=", "ffo"},
        {"Zm9=", "fo"},
    };
    // A '=' in the third place yields one byte, and the fourth character of that group is not
    // used.
    for (const auto& c : cases) {
        TMemoryStream in(c.text), out;
        Base64DecodeStream(in, out);
        EXPECT_EQ(out.ToString(), c.bytes) << c.text;
    }
}

TEST_F(CipherStreams, Base64RejectsTextNoEncoderWrites)
{
    const std::string long88(88, 'A');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"line break", "Zm9v\nYmFy"},
        {"trailing line break", "Zm9vYmFy\r\n"},
        {"space", "Zm9v YmFy"},
        {"below plus", "Zm9*"},
        {"above z", "Zm9{"},
        {"in range, not in the alphabet", "Zm@v"},
        {"backslash", "Zm\\v"},
        {"padding first", "=m9v"},
        {"padding second", "Z=9v"},
        {"padding only", "===="},
        {"length not a multiple of four", "Zm9vYm"},
        {"one character", "Z"},
        {"bad second chunk", long88 + "AA\nA"},
        {"short second chunk", long88 + "AAA"},
    };
    for (const auto& c : cases) {
        TMemoryStream in(c.text), out;
        // The expected message has no "ECipherException: " prefix, so these errors are thrown as
        // an Exception of another type.
        EXPECT_EQ(GeneralFailure([&] { Base64DecodeStream(in, out); }), "Invalid Base64 Character")
            << c.name;
    }
}

TEST_F(CipherStreams, TextForms)
{
    // Empty text ciphers to one 8-byte count block, and Base64 of 8 bytes is 12 characters ending
    // in one '='.
    const std::string empty = TripleDesEcbText("", Key, true);
    EXPECT_EQ(empty.size(), 12u);
    EXPECT_EQ(empty.back(), '=');
    EXPECT_EQ(TripleDesEcbText(empty, Key, false), "");

    // The explicit length keeps the embedded zero byte and the CR LF in the text.
    const std::string text("Zażółć\0gęślą\r\njaźń", 25);
    for (auto form : {TripleDesEcbText, TripleDesCbcText}) {
        const std::string coded = form(text, Key, true);
        EXPECT_EQ(coded.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(form(coded, Key, false), text);
        // A line break inside otherwise valid coded text must be rejected by the Base64 step
        // before any deciphering.
        EXPECT_EQ(GeneralFailure([&] { form(coded.substr(0, 8) + "\n" + coded.substr(8), Key, false); }),
                  "Invalid Base64 Character");
    }
    // CBC adds an IV block, so the 16 bytes encode to 24 characters.
    EXPECT_EQ(TripleDesCbcText("", Key, true).size(), 24u);
    // Base64 that decodes to something too short to be a ciphered stream.
    EXPECT_EQ(GeneralFailure([] { TripleDesEcbText("Zm9v", Key, false); }),
              "ECipherException: Invalid file format");
}

std::string ReadFile(const std::string& path)
{
    // Reads the whole file as binary bytes; a file that cannot be opened yields an empty string.
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Writes the bytes in binary mode, replacing any earlier content.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(CipherStreams, FileForms)
{
    TempDir dir;
    const std::string plain("Etap\r\n\0\xFF", 8);
    WriteFile(dir.Path("plain"), plain);
    for (auto form : {TripleDesEcbFile, TripleDesCbcFile}) {
        form(dir.Path("plain"), dir.Path("ciphered"), Key, true);
        // Leaves stale, longer content in the target, so the comparison below shows that the file
        // form replaces it rather than writing over its start.
        WriteFile(dir.Path("back"), "old content that must go away");
        form(dir.Path("ciphered"), dir.Path("back"), Key, false);
        EXPECT_EQ(ReadFile(dir.Path("back")), plain);
    }
    // The file form must write the same layout as the stream form, byte for byte.
    TripleDesEcbFile(dir.Path("plain"), dir.Path("ciphered"), Key, true);
    EXPECT_EQ(ReadFile(dir.Path("ciphered")),
              TMemoryStream(ReferenceEcbLayout(Key, {plain.begin(), plain.end()})).ToString());
}

TEST_F(CipherStreams, FileFormFailures)
{
    TempDir dir;
    WriteFile(dir.Path("plain"), "0123456789");
    const std::string missing = dir.Path("missing");
    // A missing input fails before any output file is created.
    EXPECT_EQ(GeneralFailure([&] { TripleDesEcbFile(missing, dir.Path("out"), Key, true); }),
              "Cannot open file " + missing);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out")));

    const std::string noFolder = dir.Path("no/such/folder");
    EXPECT_EQ(GeneralFailure([&] { TripleDesCbcFile(dir.Path("plain"), noFolder, Key, true); }),
              "Cannot create file " + noFolder);

    // One file as input and output would be emptied before it is read.
    EXPECT_EQ(GeneralFailure([&] {
                  // Using one path for input and output must be refused and must leave the file's
                  // content as it was.
                  TripleDesEcbFile(dir.Path("plain"), dir.Path("plain"), Key, true);
              }),
              "Cannot create file " + dir.Path("plain"));
    EXPECT_EQ(ReadFile(dir.Path("plain")), "0123456789");

    // A failure after the output was created leaves the blocks written so far.
    const std::vector<uint8_t> block = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    auto bad = ReferenceBlock(block);
    // The second block carries count 9, so deciphering fails after the first block was already
    // written.
    const auto last = ReferenceBlock({0, 0, 0, 0, 0, 0, 0, 9});
    bad.insert(bad.end(), last.begin(), last.end());
    WriteFile(dir.Path("bad"), std::string(bad.begin(), bad.end()));
    EXPECT_EQ(GeneralFailure([&] { TripleDesEcbFile(dir.Path("bad"), dir.Path("out"), Key, false); }),
              "ECipherException: Invalid file format");
    EXPECT_EQ(ReadFile(dir.Path("out")), "abcdefgh");
}

// Arbitrary bytes of any length decipher to plain bytes or fail with "Invalid file format".
TEST_F(CipherStreams, ArbitraryInputNeverBreaksTheDecipherer)
{
    std::mt19937 rng(8);
    for (int n = 0; n < 3000; ++n) {
        const size_t length = rng() % (n < 2000 ? 64 : 5000);
        const auto input = RandomBytes(rng, length);
        for (bool cbc : {false, true}) {
            TMemoryStream in(input), out;
            try {
                if (cbc)
                    TripleDesCbcStream(in, out, Key, false);
                else
                    TripleDesEcbStream(in, out, Key, false);
                const int64_t blocks = int64_t(length / 8) - (cbc ? 2 : 1);
                ASSERT_GE(blocks, 0);
                EXPECT_GE(out.Size(), 8 * blocks);
                EXPECT_LE(out.Size(), 8 * blocks + 7);
            } catch (const ECipherException& e) {
                ASSERT_EQ(e.Message(), "Invalid file format");
            }
        }
    }
}

}  // namespace
