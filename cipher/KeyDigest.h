#pragma once

#include <cstdint>
#include <string>

// Key digest: turns a byte string of any length into up to 256 bytes of key material.
//
// A 256-byte buffer starting as the first 2048 bits of the fractional part of pi takes the input
// bytes by XOR, cyclically; four mixing words take the input eight bytes at a time, each eight
// bytes followed by four rounds of Mix; at the end the buffer is enciphered with Feistel128 keyed
// by the mixing words. Every routine here works on caller-supplied memory and keeps no global
// state (FillRandomKey aside, which asks the operating system for random bytes).
//
// All words are 32-bit and are read from and written to memory least significant byte first.

struct TKeyDigestContext {
    int32_t DigestIndex;   // position in Digest that takes the next input byte, 0..255
    uint8_t Digest[256];   // the digest buffer
    int32_t KeyIndex;      // byte of KeyWords (0..7) that takes the next input byte
    uint32_t KeyWords[4];  // the mixing words; only bytes 0..7 (words 0 and 1) take input
};

struct TFeistel128SubKey {
    uint32_t lo;
    uint32_t hi;
};

struct TFeistel128Context {
    bool Encrypt;                      // direction the schedule was built for (informative)
    int32_t Rounds;                    // 4..16
    TFeistel128SubKey SubKeys[16];     // in the order of use; only the first Rounds are used
};

// The first 2048 bits of the fractional part of pi, most significant bit first.
extern const uint8_t KeyDigestPiBytes[256];
// The mixing words KeyDigestInit starts from, and the salt word of each quarter of the
// Feistel128 schedule.
extern const uint32_t KeyDigestInitialWords[4];
extern const uint32_t Feistel128SaltWords[4];

int32_t LesserOf(int32_t a, int32_t b);
int32_t GreaterOf(int32_t a, int32_t b);

// Eight add-xor-shift steps over the four words (step 7 shifts D into C).
void Mix(uint32_t& A, uint32_t& B, uint32_t& C, uint32_t& D);

// Builds a schedule from a 16-byte key; the round count is held to 4..16.
void Feistel128Schedule(const uint8_t* Key16, TFeistel128Context& Context, int32_t Rounds,
                        bool Encrypt);
// Enciphers the 16-byte block in place with an encrypt schedule, deciphers with a decrypt one.
void Feistel128EncryptBlock(const TFeistel128Context& Context, uint8_t* Block16);

void KeyDigestInit(TKeyDigestContext& Context);
// Takes Length bytes in order; a length of 0 or less takes nothing.
void KeyDigestUpdate(TKeyDigestContext& Context, const void* Data, int32_t Length);
// Pads the context and writes LesserOf(256, OutSize) bytes; 0 or less writes nothing.
void KeyDigestFinish(TKeyDigestContext& Context, void* Output, int32_t OutSize);
void KeyDigest(void* Output, int32_t OutSize, const void* Data, int32_t Length);
// KeyDigest over the bytes of the text (no terminator).
void KeyDigestOfText(void* Output, int32_t OutSize, const std::string& Text);

// Fills Count bytes from the operating system's cryptographic random source.
void FillRandomKey(void* Buffer, int32_t Count);
