// The cipher: deciphering and Base64-decoding any bytes either fails with the cipher's errors or
// gives what the input's size allows, and whatever is enciphered deciphers to itself. The first
// byte chooses the mode and whether the whole-file path is taken.

#include <string>

#include "cipher/CipherStreams.h"
#include "cipher/Streams.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr uint8_t Key[16] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1,
                             0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};

using StreamRoutine = void (*)(TStream&, TStream&, const uint8_t*, bool);
using FileRoutine = void (*)(const std::string&, const std::string&, const uint8_t*, bool);
using TextRoutine = std::string (*)(const std::string&, const uint8_t*, bool);

// Deciphers arbitrary bytes: an ECipherException is an accepted outcome; otherwise the output size
// must fit the number of blocks.
void Decipher(std::string_view bytes, StreamRoutine routine, int64_t header)
{
    TMemoryStream in{std::string(bytes)};
    TMemoryStream out;
    try {
        routine(in, out, Key, false);
    } catch (const ECipherException&) {
        return;
    }
    // header: the bytes before the plain text's blocks (the CBC form's IV); the last block
    // holds 0 to 7 bytes.
    const int64_t blocks = (int64_t(bytes.size()) - header) / 8;
    // For example, 24 bytes in CBC with an 8-byte header give 2 blocks, so the output must be 8 to
    // 15 bytes. blocks >= 1 means a shorter input must have thrown.
    FuzzCheck(blocks >= 1 && out.Size() >= (blocks - 1) * 8 && out.Size() <= blocks * 8 - 1,
              "deciphered text of the wrong size");
}

// Any input, the empty one included, must encipher to whole 8-byte blocks and decipher back
// exactly; nothing is caught here, so an exception ends the run.
void RoundTrip(std::string_view plain, StreamRoutine routine)
{
    TMemoryStream in{std::string(plain)};
    TMemoryStream ciphered;
    routine(in, ciphered, Key, true);
    FuzzCheck(ciphered.Size() % 8 == 0, "ciphered text is not whole blocks");
    ciphered.SetPosition(0);
    TMemoryStream back;
    routine(ciphered, back, Key, false);
    FuzzCheck(back.ToString() == plain, "enciphered text does not decipher to itself");
}

void FileRoundTrip(std::string_view plain, FileRoutine routine)
{
    const std::string source = FuzzFile("plain", reinterpret_cast<const uint8_t*>(plain.data()),
                                        plain.size());
    // Empty files are written first so that both output paths exist in the private folder.
    const std::string ciphered = FuzzFile("ciphered", nullptr, 0);
    const std::string back = FuzzFile("back", nullptr, 0);
    routine(source, ciphered, Key, true);
    routine(ciphered, back, Key, false);
    TMemoryStream result;
    result.LoadFromFile(back);
    FuzzCheck(result.ToString() == plain, "an enciphered file does not decipher to itself");
    try {
        // The plain file read as ciphered text may fail with the cipher's errors; any other
        // exception ends the run.
        routine(source, back, Key, false);
    } catch (const ECipherException&) {
    }
}

void TextForms(std::string_view text, TextRoutine routine)
{
    try {
        // Arbitrary text may fail to decode with any Exception; only the encode-then-decode result
        // below is checked.
        routine(std::string(text), Key, false);
    } catch (const Exception&) {  // not Base64, or not a ciphered text
    }
    const std::string base64 = routine(std::string(text), Key, true);
    FuzzCheck(routine(base64, Key, false) == text, "an enciphered text does not decipher to itself");
}

void Base64(std::string_view bytes)
{
    TMemoryStream in{std::string(bytes)};
    TMemoryStream decoded;
    try {
        Base64DecodeStream(in, decoded);
        // For example, 10 input bytes can decode to at most 10 / 4 * 3 = 6 bytes.
        FuzzCheck(decoded.Size() <= int64_t(bytes.size()) / 4 * 3, "Base64 decoded too long");
    } catch (const Exception&) {
    }
    in.SetPosition(0);
    TMemoryStream encoded;
    Base64EncodeStream(in, encoded);
    // Padding rounds up to whole groups of 4: 10 bytes give 16 characters, and 0 bytes give 0.
    FuzzCheck(encoded.Size() == (int64_t(bytes.size()) + 2) / 3 * 4, "Base64 of the wrong size");
    encoded.SetPosition(0);
    TMemoryStream back;
    Base64DecodeStream(encoded, back);
    FuzzCheck(back.ToString() == bytes, "Base64 does not decode to itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is read below, so empty input is skipped.
    if (size == 0)
        return 0;
    // Bit 0 chooses CBC, whose 8-byte header is passed to Decipher, or ECB. Bits 1 and 2 choose
    // the extra check: 1 for files, 2 for text forms, 0 or 3 for none. For example, 0x03 means CBC
    // with files.
    const bool cbc = data[0] & 1;
    const std::string_view rest = FuzzText(data + 1, size - 1);
    const StreamRoutine stream = cbc ? TripleDesCbcStream : TripleDesEcbStream;
    Decipher(rest, stream, cbc ? 8 : 0);
    RoundTrip(rest, stream);
    Base64(rest);
    switch (data[0] >> 1 & 3) {
    case 1:
        FileRoundTrip(rest, cbc ? TripleDesCbcFile : TripleDesEcbFile);
        break;
    case 2:
        TextForms(rest, cbc ? TripleDesCbcText : TripleDesEcbText);
        break;
    default:
        break;
    }
    return 0;
}
