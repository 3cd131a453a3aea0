/*
 * Provides the cipher tests' tools: hex conversion, random bytes, one-block DES and Triple-DES
 * through libcrypto as references, the expected ECB layout, a stream delivering fewer bytes than
 * it claims, and a self-removing temporary folder.
 */
#include "CipherTestSupport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    // Takes two digits at a time and drops a trailing odd digit: ABC gives the single byte 0xAB.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const uint8_t* data, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    return ToHex(bytes.data(), bytes.size());
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t count)
{
    std::vector<uint8_t> out(count);
    // Keeps the low 8 bits of each generator output, so a seeded generator repeats the same bytes.
    for (auto& b : out)
        b = uint8_t(rng());
    return out;
}

void ReferenceTripleDes(const uint8_t* key16, const uint8_t* in8, uint8_t* out8, bool encrypt)
{
    DES_cblock k1, k2;
    std::memcpy(k1, key16, 8);
    std::memcpy(k2, key16 + 8, 8);
    DES_key_schedule s1, s2;
    // The unchecked setter applies no parity or weak-key checks; the schedules then run as K1, K2,
    // K1.
    DES_set_key_unchecked(&k1, &s1);
    DES_set_key_unchecked(&k2, &s2);
    DES_cblock in, out;
    std::memcpy(in, in8, 8);
    DES_ecb3_encrypt(&in, &out, &s1, &s2, &s1, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::memcpy(out8, out, 8);
}

void ReferenceDes(const uint8_t* key8, const uint8_t* in8, uint8_t* out8, bool encrypt)
{
    DES_cblock k;
    std::memcpy(k, key8, 8);
    DES_key_schedule s;
    DES_set_key_unchecked(&k, &s);
    DES_cblock in, out;
    std::memcpy(in, in8, 8);
    DES_ecb_encrypt(&in, &out, &s, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::memcpy(out8, out, 8);
}

std::vector<uint8_t> ReferenceEcbLayout(const uint8_t* key16, const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> out;
    const size_t whole = plain.size() / 8;
    uint8_t block[8];
    for (size_t i = 0; i < whole; ++i) {
        ReferenceTripleDes(key16, plain.data() + 8 * i, block, true);
        out.insert(out.end(), block, block + 8);
    }
    // A last block always follows, even when the length is a multiple of 8: 16 bytes give 24, and
    // 10 bytes end with bytes 8 and 9, five zeros and the count 2.
    uint8_t last[8] = {};
    const size_t r = plain.size() % 8;
    std::copy(plain.begin() + long(8 * whole), plain.end(), last);
    last[7] = uint8_t(r);
    ReferenceTripleDes(key16, last, block, true);
    out.insert(out.end(), block, block + 8);
    return out;
}

int64_t ShortStream::Read(void* buffer, int64_t count)
{
    // Reads stop at the smaller of deliver and the real byte count, a negative remainder clamping
    // to zero: with 10 bytes and deliver 4, a read of 8 gets 4 and the next gets 0.
    const int64_t available = std::min<int64_t>(deliver_, int64_t(bytes_.size())) - position_;
    const int64_t n = std::max<int64_t>(0, std::min(count, available));
    if (n > 0)
        std::memcpy(buffer, bytes_.data() + position_, size_t(n));
    position_ += n;
    return n;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fabulant-cipher-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer itself, so that filled-in name is what path_
    // keeps.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}
