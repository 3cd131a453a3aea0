/*
 * Derives key material from a byte string and supplies the Feistel128 cipher that the derivation
 * ends with. A context must go through KeyDigestInit, then any number of KeyDigestUpdate calls,
 * then KeyDigestFinish. KeyDigest and KeyDigestOfText run that sequence on a local context. Finish
 * builds a Feistel128 schedule from the mixing words and enciphers a copy of the digest buffer
 * with it.
 */
#include "cipher/KeyDigest.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/random.h>

#include "cipher/Exception.h"

const uint8_t KeyDigestPiBytes[256] = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E, 0x03, 0x70, 0x73, 0x44,
    0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0, 0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89,
    0x45, 0x28, 0x21, 0xE6, 0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5, 0xB5, 0x47, 0x09, 0x17,
    0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B, 0xD1, 0x31, 0x0B, 0xA6, 0x98, 0xDF, 0xB5, 0xAC,
    0x2F, 0xFD, 0x72, 0xDB, 0xD0, 0x1A, 0xDF, 0xB7, 0xB8, 0xE1, 0xAF, 0xED, 0x6A, 0x26, 0x7E, 0x96,
    0xBA, 0x7C, 0x90, 0x45, 0xF1, 0x2C, 0x7F, 0x99, 0x24, 0xA1, 0x99, 0x47, 0xB3, 0x91, 0x6C, 0xF7,
    0x08, 0x01, 0xF2, 0xE2, 0x85, 0x8E, 0xFC, 0x16, 0x63, 0x69, 0x20, 0xD8, 0x71, 0x57, 0x4E, 0x69,
    0xA4, 0x58, 0xFE, 0xA3, 0xF4, 0x93, 0x3D, 0x7E, 0x0D, 0x95, 0x74, 0x8F, 0x72, 0x8E, 0xB6, 0x58,
    0x71, 0x8B, 0xCD, 0x58, 0x82, 0x15, 0x4A, 0xEE, 0x7B, 0x54, 0xA4, 0x1D, 0xC2, 0x5A, 0x59, 0xB5,
    0x9C, 0x30, 0xD5, 0x39, 0x2A, 0xF2, 0x60, 0x13, 0xC5, 0xD1, 0xB0, 0x23, 0x28, 0x60, 0x85, 0xF0,
    0xCA, 0x41, 0x79, 0x18, 0xB8, 0xDB, 0x38, 0xEF, 0x8E, 0x79, 0xDC, 0xB0, 0x60, 0x3A, 0x18, 0x0E,
    0x6C, 0x9E, 0x0E, 0x8B, 0xB0, 0x1E, 0x8A, 0x3E, 0xD7, 0x15, 0x77, 0xC1, 0xBD, 0x31, 0x4B, 0x27,
    0x78, 0xAF, 0x2F, 0xDA, 0x55, 0x60, 0x5C, 0x60, 0xE6, 0x55, 0x25, 0xF3, 0xAA, 0x55, 0xAB, 0x94,
    0x57, 0x48, 0x98, 0x62, 0x63, 0xE8, 0x14, 0x40, 0x55, 0xCA, 0x39, 0x6A, 0x2A, 0xAB, 0x10, 0xB6,
    0xB4, 0xCC, 0x5C, 0x34, 0x11, 0x41, 0xE8, 0xCE, 0xA1, 0x54, 0x86, 0xAF, 0x7C, 0x72, 0xE9, 0x93,
};

// The fractional parts of the square roots of the first four primes (2, 3, 5, 7).
const uint32_t KeyDigestInitialWords[4] = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au};
// The fractional parts of the cube roots of the first four primes (2, 3, 5, 7).
const uint32_t Feistel128SaltWords[4] = {0x428A2F98u, 0x71374491u, 0xB5C0FBCFu, 0xE9B5DBA5u};

namespace {

// The eight padding bytes; the finish takes as many as the mixing words lack.
constexpr uint8_t Padding[8] = {0x01, 0, 0, 0, 0, 0, 0, 0};

// Bytes 01 02 03 04 give 0x04030201, and StoreWord writes the word back in the same byte order.
uint32_t LoadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreWord(uint32_t w, uint8_t* p)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

// The mixing step of the ISAAC generator on eight words.
void IsaacMix(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t& f,
              uint32_t& g, uint32_t& h)
{
    a ^= b << 11; d += a; b += c;
    b ^= c >> 2;  e += b; c += d;
    c ^= d << 8;  f += c; d += e;
    d ^= e >> 16; g += d; e += f;
    e ^= f << 10; h += e; f += g;
    f ^= g >> 4;  a += f; g += h;
    g ^= h << 8;  b += g; h += a;
    h ^= a >> 9;  c += h; a += b;
}

}  // namespace

int32_t LesserOf(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

int32_t GreaterOf(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

void Mix(uint32_t& A, uint32_t& B, uint32_t& C, uint32_t& D)
{
    A += D; D += A; A ^= A >> 7;
    B += A; A += B; B ^= B << 13;
    C += B; B += C; C ^= C >> 17;
    D += C; C += D; D ^= D << 9;
    A += D; D += A; A ^= A >> 3;
    B += A; A += B; B ^= B << 7;
    C += B; B += C; C ^= D >> 15;  // shifts D, not C
    D += C; C += D; D ^= D << 11;
}

// Each of four groups interleaves the key words with one salt word, runs IsaacMix eight times and
// yields four lo/hi sub-keys, so all sixteen are built whatever Rounds is.
void Feistel128Schedule(const uint8_t* Key16, TFeistel128Context& Context, int32_t Rounds,
                        bool Encrypt)
{
    Context.Encrypt = Encrypt;
    // A request for 20 rounds becomes 16, and a request for 2 becomes 4.
    Context.Rounds = GreaterOf(4, LesserOf(16, Rounds));
    const uint32_t k0 = LoadWord(Key16), k1 = LoadWord(Key16 + 4), k2 = LoadWord(Key16 + 8),
                   k3 = LoadWord(Key16 + 12);
    for (int i = 0; i < 4; ++i) {
        const uint32_t s = Feistel128SaltWords[i];
        uint32_t a = k0, b = s, c = k1, d = s, e = k2, f = s, g = k3, h = s;
        for (int j = 0; j < 8; ++j)
            IsaacMix(a, b, c, d, e, f, g, h);
        Context.SubKeys[4 * i] = {a, b};
        Context.SubKeys[4 * i + 1] = {c, d};
        Context.SubKeys[4 * i + 2] = {e, f};
        Context.SubKeys[4 * i + 3] = {g, h};
    }
    // Deciphering reverses only the first Rounds sub-keys: with 8 rounds slot 0 swaps with 7 and 3
    // with 4, while slots 8..15 stay where they are.
    if (!Encrypt) {
        for (int i = 0, j = Context.Rounds - 1; i < j; ++i, --j) {
            const TFeistel128SubKey t = Context.SubKeys[i];
            Context.SubKeys[i] = Context.SubKeys[j];
            Context.SubKeys[j] = t;
        }
    }
}

// Each round mixes the right half with its sub-key twice, the second time with the pairs
// exchanged, then XORs the results into the left half before the halves trade places.
void Feistel128EncryptBlock(const TFeistel128Context& Context, uint8_t* Block16)
{
    // Bytes 0..7 load as the right half, but the left half is stored first; that swap lets this
    // same routine, run with a reversed schedule, undo the encipherment.
    uint32_t right0 = LoadWord(Block16), right1 = LoadWord(Block16 + 4);
    uint32_t left0 = LoadWord(Block16 + 8), left1 = LoadWord(Block16 + 12);
    for (int r = 0; r < Context.Rounds; ++r) {
        uint32_t a = right0, b = Context.SubKeys[r].lo, c = right1, d = Context.SubKeys[r].hi;
        Mix(a, b, c, d);
        Mix(c, d, a, b);  // A with C and B with D exchanged
        const uint32_t new0 = left0 ^ c ^ d, new1 = left1 ^ a ^ b;
        left0 = right0;
        left1 = right1;
        right0 = new0;
        right1 = new1;
    }
    StoreWord(left0, Block16);
    StoreWord(left1, Block16 + 4);
    StoreWord(right0, Block16 + 8);
    StoreWord(right1, Block16 + 12);
}

void KeyDigestInit(TKeyDigestContext& Context)
{
    // The first input byte then lands in Digest[0] and in the low byte of KeyWords[0].
    Context.DigestIndex = 0;
    std::memcpy(Context.Digest, KeyDigestPiBytes, sizeof Context.Digest);
    Context.KeyIndex = 0;
    for (int i = 0; i < 4; ++i)
        Context.KeyWords[i] = KeyDigestInitialWords[i];
}

void KeyDigestUpdate(TKeyDigestContext& Context, const void* Data, int32_t Length)
{
    const uint8_t* p = static_cast<const uint8_t*>(Data);
    for (int32_t i = 0; i < Length; ++i) {
        const uint8_t b = p[i];
        Context.Digest[Context.DigestIndex] ^= b;
        // The index wraps at 256, so the 257th byte XORs into Digest[0] again.
        Context.DigestIndex = (Context.DigestIndex + 1) & 0xFF;
        const int k = Context.KeyIndex;
        // KeyIndex 5 selects word 1, bits 8..15; words 2 and 3 change only through Mix.
        Context.KeyWords[k >> 2] ^= uint32_t(b) << (8 * (k & 3));
        if (++Context.KeyIndex == 8) {
            // Words load in reverse order and store back forward, so each eight-byte block also
            // reverses the word order.
            uint32_t a = Context.KeyWords[3], bb = Context.KeyWords[2], c = Context.KeyWords[1],
                     d = Context.KeyWords[0];
            for (int m = 0; m < 4; ++m)
                Mix(a, bb, c, d);
            Context.KeyWords[0] = a;
            Context.KeyWords[1] = bb;
            Context.KeyWords[2] = c;
            Context.KeyWords[3] = d;
            Context.KeyIndex = 0;
        }
    }
}

void KeyDigestFinish(TKeyDigestContext& Context, void* Output, int32_t OutSize)
{
    // KeyIndex is 0..7, so 1 to 8 padding bytes go in: KeyIndex 3 adds 01 00 00 00 00 to complete
    // the block, and KeyIndex 0 adds a whole block. The padding also XORs into Digest.
    KeyDigestUpdate(Context, Padding, 8 - Context.KeyIndex);

    uint8_t key[16];
    for (int i = 0; i < 4; ++i)
        StoreWord(Context.KeyWords[i], key + 4 * i);
    TFeistel128Context schedule;
    // The schedule has eight rounds and is keyed by the mixing words, least significant byte
    // first.
    Feistel128Schedule(key, schedule, 8, true);

    // Enciphering a copy leaves Context.Digest as the updates left it.
    uint8_t copy[256];
    std::memcpy(copy, Context.Digest, sizeof copy);
    for (int i = 0; i < 256; i += 16)
        Feistel128EncryptBlock(schedule, copy + i);
    // OutSize 1000 writes all 256 bytes, and 0 or less writes none.
    const int32_t n = LesserOf(256, OutSize);
    if (n > 0)
        std::memcpy(Output, copy, size_t(n));
}

void KeyDigest(void* Output, int32_t OutSize, const void* Data, int32_t Length)
{
    TKeyDigestContext context;
    KeyDigestInit(context);
    KeyDigestUpdate(context, Data, Length);
    KeyDigestFinish(context, Output, OutSize);
}

void KeyDigestOfText(void* Output, int32_t OutSize, const std::string& Text)
{
    // Texts longer than 2^31 - 1 bytes are taken in pieces; the result is the same as one update.
    TKeyDigestContext context;
    KeyDigestInit(context);
    const char* p = Text.data();
    size_t left = Text.size();
    while (left > 0) {
        // Pieces of at most 2^30 bytes fit the int32_t length; as updates take bytes strictly in
        // order, the split does not change the result.
        const int32_t n = int32_t(left > 0x40000000u ? 0x40000000u : left);
        KeyDigestUpdate(context, p, n);
        p += n;
        left -= size_t(n);
    }
    KeyDigestFinish(context, Output, OutSize);
}

void FillRandomKey(void* Buffer, int32_t Count)
{
    uint8_t* p = static_cast<uint8_t*>(Buffer);
    // A negative Count fills nothing.
    size_t left = Count > 0 ? size_t(Count) : 0;
    while (left > 0) {
        // A short read advances by what came and asks again; EINTR retries, and any other failure
        // raises Exception, leaving the bytes already filled in place.
        const ssize_t got = getrandom(p, left, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Exception("Cannot read random bytes");
        }
        p += got;
        left -= size_t(got);
    }
}
