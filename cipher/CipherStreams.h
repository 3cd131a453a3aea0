#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cipher/Exception.h"
#include "cipher/Streams.h"

// Whole-stream encipherment with two-key Triple-DES under a 16-byte key.
//
// ECB form (the project file): for a plain text of L bytes, L div 8 + 1 blocks, each enciphered
// on its own; the last holds the remaining L mod 8 bytes, zeros, and that count in byte 7.
// CBC form: an IV block first, then the same blocks chained. Text forms: either form as Base64
// (RFC 4648 alphabet, "=" padding, no line breaks).
//
// Every routine reads from the input's current position, counts its blocks from the input's
// whole size, writes at the output's position and leaves both where its work ends.

// Raised for input that is not a ciphered stream (too short, or a count byte above 7).
class ECipherException : public Exception {
public:
    using Exception::Exception;
};

// Process-wide progress report: called with the input's position and size after every block
// that ends on a multiple of CipherProgressStep, and once more at the end. Unset at start.
using TCipherProgressHook = std::function<void(int64_t Position, int64_t Size)>;
extern TCipherProgressHook CipherProgressHook;
extern int32_t CipherProgressStep;  // 64 at start

void TripleDesEcbStream(TStream& InStream, TStream& OutStream, const uint8_t* Key16, bool Encrypt);
void TripleDesCbcStream(TStream& InStream, TStream& OutStream, const uint8_t* Key16, bool Encrypt);

void TripleDesEcbFile(const std::string& InFile, const std::string& OutFile, const uint8_t* Key16,
                      bool Encrypt);
void TripleDesCbcFile(const std::string& InFile, const std::string& OutFile, const uint8_t* Key16,
                      bool Encrypt);

// Enciphering returns Base64 text; deciphering takes Base64 text and returns the plain bytes.
std::string TripleDesEcbText(const std::string& Text, const uint8_t* Key16, bool Encrypt);
std::string TripleDesCbcText(const std::string& Text, const uint8_t* Key16, bool Encrypt);

void Base64EncodeStream(TStream& InStream, TStream& OutStream);
// Raises Exception "Invalid Base64 Character" for a character outside the alphabet and "=", a "="
// in the first or second place of a group, and a text whose length is not a multiple of four.
void Base64DecodeStream(TStream& InStream, TStream& OutStream);
