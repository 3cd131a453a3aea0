#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cipher/Streams.h"

// Helpers shared by the cipher tests.

std::vector<uint8_t> FromHex(const std::string& hex);
std::string ToHex(const uint8_t* data, size_t count);
std::string ToHex(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t count);

// Two-key Triple-DES (K1, K2, K1) of one 8-byte block by OpenSSL's libcrypto.
void ReferenceTripleDes(const uint8_t* key16, const uint8_t* in8, uint8_t* out8, bool encrypt);
// Single DES of one block by libcrypto.
void ReferenceDes(const uint8_t* key8, const uint8_t* in8, uint8_t* out8, bool encrypt);
// The enciphered ECB layout built block by block with libcrypto: whole blocks, then the last
// block holding the remaining bytes, zeros and their count in byte 7.
std::vector<uint8_t> ReferenceEcbLayout(const uint8_t* key16, const std::vector<uint8_t>& plain);

// A stream that promises more bytes than it delivers: reads stop after `deliver` bytes.
class ShortStream : public TStream {
public:
    ShortStream(std::vector<uint8_t> bytes, int64_t claimedSize, int64_t deliver)
        : bytes_(std::move(bytes)), claimed_(claimedSize), deliver_(deliver) {}
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override { position_ = position; }
    int64_t Size() const override { return claimed_; }
    void SetSize(int64_t) override {}

private:
    std::vector<uint8_t> bytes_;
    int64_t claimed_;
    int64_t deliver_;
    int64_t position_ = 0;
};

// A unique empty folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
