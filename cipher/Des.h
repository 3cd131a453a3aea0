#pragma once

#include <cstddef>
#include <cstdint>

// DES (FIPS 46-3) and two-key Triple-DES (encrypt-decrypt-encrypt with K1, K2, K1).
//
// Table-driven: eight SP tables (S-box and P combined, rotated left by one bit), round keys laid
// out to match, IP and its inverse as exchanges under masks. Blocks are processed in place and
// nothing allocates. Bit 1 of a key or block is the most significant bit of its byte 0.

struct TDesSubKey {
    // first: groups g1, g3, g5, g7 of the 48-bit round key, one 6-bit group per byte, g1 in the
    // most significant byte; second: g2, g4, g6, g8 likewise.
    uint32_t first;
    uint32_t second;
};

struct TDesContext {
    TDesSubKey SubKeys[16];  // in the order the rounds use them (reversed for decryption)
    bool Encrypt;
};

struct TTripleDesContext {
    TDesContext Key1;  // key bytes 0-7, used for the first and third pass
    TDesContext Key2;  // key bytes 8-15, opposite direction, used for the middle pass
};

struct TDesHalves {
    uint32_t L;
    uint32_t R;
};

void DesSchedule(const uint8_t* Key8, TDesContext& Context, bool Encrypt);
// L from bytes 0-3, R from bytes 4-7, each most significant byte first.
TDesHalves DesLoadBlock(const uint8_t* Block8);
// Writes Second to bytes 0-3 and First to bytes 4-7, each most significant byte first.
void DesStoreBlock(uint32_t First, uint32_t Second, uint8_t* Block8);
// IP, then both halves rotated left by one bit.
void DesInitialPermutation(uint32_t& L, uint32_t& R);
// Undoes the rotation, then the inverse of IP (on the pre-output R, L, as DesStoreBlock writes it).
void DesFinalPermutation(uint32_t& L, uint32_t& R);
void DesCryptBlock(const TDesContext& Context, uint8_t* Block8);

// Key1 := bytes 0-7 in the given direction; Key2 := bytes 8-15 in the opposite direction.
void TripleDesSchedule(const uint8_t* Key16, TTripleDesContext& Context, bool Encrypt);
void TripleDesCryptBlock(const TTripleDesContext& Context, uint8_t* Block8);
// Count consecutive 8-byte blocks in place, each on its own (the same as calling
// TripleDesCryptBlock for each, only faster).
void TripleDesCryptBlocks(const TTripleDesContext& Context, uint8_t* Blocks, std::size_t Count);
// Enciphering: block ^= chain, then Triple-DES. Deciphering: Triple-DES, then block ^= chain.
// The chain value is not updated.
void TripleDesCbcStep(const TTripleDesContext& Context, const uint8_t* Chain8, uint8_t* Block8);

void XorBytes(void* Dest, const void* Source, int32_t Count);
void XorBlock(void* Dest, const void* Source, int32_t Count);
