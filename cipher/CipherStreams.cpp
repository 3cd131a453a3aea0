#include "cipher/CipherStreams.h"

#include <algorithm>
#include <chrono>
#include <sys/stat.h>

#include "cipher/Des.h"
#include "cipher/KeyDigest.h"

TCipherProgressHook CipherProgressHook;
int32_t CipherProgressStep = 64;

namespace {

const char* const InvalidFormat = "Invalid file format";
const char* const InvalidBase64 = "Invalid Base64 Character";

[[noreturn]] void FailFormat()
{
    throw ECipherException(InvalidFormat);
}

void WriteAll(TStream& out, const void* data, int64_t count)
{
    if (count > 0 && out.Write(data, count) != count)
        throw Exception("Stream write error");
}

void ReportLoopProgress(TStream& in)
{
    if (!CipherProgressHook || CipherProgressStep == 0)
        return;
    const int64_t position = in.Position();
    if (position % CipherProgressStep == 0)
        CipherProgressHook(position, in.Size());
}

void ReportFinalProgress(TStream& in)
{
    if (CipherProgressHook)
        CipherProgressHook(in.Position(), in.Size());
}

// Tells the output how far it is about to grow: bytes more than its position.
void ReserveOutput(TStream& out, int64_t bytes)
{
    if (bytes > 0)
        out.Reserve(out.Position() + bytes);
}

// Reads Blocks whole blocks, passes them through transform(data, count) and writes them. With a
// progress hook set the blocks go one at a time, so the hook sees the input's position after each
// block written; otherwise they go in chunks from a buffer on the stack, large enough that a file
// is read and written in few calls. Blocks that arrived in full are written before a short read
// fails.
template <class Transform>
void BlockLoop(TStream& in, TStream& out, int64_t blocks, Transform&& transform)
{
    uint8_t buffer[32768];
    const int64_t chunk = CipherProgressHook ? 1 : int64_t(sizeof buffer / 8);
    while (blocks > 0) {
        const int64_t want = std::min(blocks, chunk);
        const int64_t got = in.Read(buffer, want * 8);
        const int64_t full = std::clamp<int64_t>(got, 0, want * 8) / 8;
        transform(buffer, full);
        WriteAll(out, buffer, full * 8);
        if (full < want)
            FailFormat();
        blocks -= want;
        ReportLoopProgress(in);
    }
}

void ReadBlock(TStream& in, uint8_t* block, int64_t count)
{
    if (count > 0 && in.Read(block, count) != count)
        FailFormat();
}

// The last block of either form: r plain bytes, zeros, and r in byte 7.
void LoadLastPlainBlock(TStream& in, int64_t inputSize, uint8_t* block)
{
    std::fill(block, block + 8, uint8_t(0));
    const int64_t r = inputSize % 8;
    ReadBlock(in, block, r);
    block[7] = uint8_t(r);
}

void WriteLastPlainBlock(TStream& out, const uint8_t* block)
{
    if (block[7] > 7)
        FailFormat();
    WriteAll(out, block, block[7]);
}

// The raw IV: the low byte of four successive millisecond clock readings, then four random bytes.
void MakeRawIv(uint8_t* iv)
{
    for (int i = 0; i < 4; ++i) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        iv[i] = uint8_t(ms);
    }
    FillRandomKey(iv + 4, 4);
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 character; -1 for "=", -2 for anything no encoder writes.
int Base64Value(uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return -1;
    return -2;
}

}  // namespace

void TripleDesEcbStream(TStream& InStream, TStream& OutStream, const uint8_t* Key16, bool Encrypt)
{
    TTripleDesContext context;
    TripleDesSchedule(Key16, context, Encrypt);
    const int64_t size = InStream.Size();
    const int64_t blocks = size / 8 + (Encrypt ? 1 : 0);
    ReserveOutput(OutStream, blocks * 8);

    BlockLoop(InStream, OutStream, blocks - 1, [&](uint8_t* data, int64_t count) {
        TripleDesCryptBlocks(context, data, size_t(count));
    });

    uint8_t block[8];
    if (Encrypt) {
        LoadLastPlainBlock(InStream, size, block);
        TripleDesCryptBlock(context, block);
        WriteAll(OutStream, block, 8);
    } else {
        ReadBlock(InStream, block, 8);
        TripleDesCryptBlock(context, block);
        WriteLastPlainBlock(OutStream, block);
    }
    ReportFinalProgress(InStream);
}

void TripleDesCbcStream(TStream& InStream, TStream& OutStream, const uint8_t* Key16, bool Encrypt)
{
    TTripleDesContext context;
    TripleDesSchedule(Key16, context, Encrypt);
    const int64_t size = InStream.Size();
    const int64_t blocks = size / 8;
    uint8_t chain[8];
    uint8_t block[8];
    // Enciphering adds the IV block and the last block; deciphering drops the IV block.
    ReserveOutput(OutStream, (Encrypt ? blocks + 2 : blocks - 1) * 8);

    if (Encrypt) {
        MakeRawIv(chain);
        TripleDesCryptBlock(context, chain);
        WriteAll(OutStream, chain, 8);
        BlockLoop(InStream, OutStream, blocks, [&](uint8_t* data, int64_t count) {
            for (int64_t i = 0; i < count; ++i) {
                TripleDesCbcStep(context, chain, data + 8 * i);
                std::copy(data + 8 * i, data + 8 * i + 8, chain);
            }
        });
        LoadLastPlainBlock(InStream, size, block);
        TripleDesCbcStep(context, chain, block);
        WriteAll(OutStream, block, 8);
    } else {
        ReadBlock(InStream, chain, 8);
        BlockLoop(InStream, OutStream, blocks - 2, [&](uint8_t* data, int64_t count) {
            uint8_t cipher[8];
            for (int64_t i = 0; i < count; ++i) {
                std::copy(data + 8 * i, data + 8 * i + 8, cipher);
                TripleDesCbcStep(context, chain, data + 8 * i);
                std::copy(cipher, cipher + 8, chain);
            }
        });
        ReadBlock(InStream, block, 8);
        TripleDesCbcStep(context, chain, block);
        WriteLastPlainBlock(OutStream, block);
    }
    ReportFinalProgress(InStream);
}

namespace {

template <class StreamRoutine>
void RunOnFiles(const std::string& inFile, const std::string& outFile, const uint8_t* key,
                bool encrypt, StreamRoutine routine)
{
    TFileStream input(inFile, TFileStream::fmOpenRead);
    // Creating the output would empty the input when both name one file: refuse it instead.
    struct stat in, out;
    if (::stat(inFile.c_str(), &in) == 0 && ::stat(outFile.c_str(), &out) == 0 &&
        in.st_dev == out.st_dev && in.st_ino == out.st_ino)
        throw Exception("Cannot create file " + outFile);
    TFileStream output(outFile, TFileStream::fmCreate);
    routine(input, output, key, encrypt);
}  // the output closes first, then the input

template <class StreamRoutine>
std::string RunOnText(const std::string& text, const uint8_t* key, bool encrypt,
                      StreamRoutine routine)
{
    TMemoryStream input(text);
    TMemoryStream middle;
    TMemoryStream output;
    if (encrypt) {
        routine(input, middle, key, true);
        middle.SetPosition(0);
        Base64EncodeStream(middle, output);
    } else {
        Base64DecodeStream(input, middle);
        middle.SetPosition(0);
        routine(middle, output, key, false);
    }
    return output.ToString();
}

}  // namespace

void TripleDesEcbFile(const std::string& InFile, const std::string& OutFile, const uint8_t* Key16,
                      bool Encrypt)
{
    RunOnFiles(InFile, OutFile, Key16, Encrypt, TripleDesEcbStream);
}

void TripleDesCbcFile(const std::string& InFile, const std::string& OutFile, const uint8_t* Key16,
                      bool Encrypt)
{
    RunOnFiles(InFile, OutFile, Key16, Encrypt, TripleDesCbcStream);
}

std::string TripleDesEcbText(const std::string& Text, const uint8_t* Key16, bool Encrypt)
{
    return RunOnText(Text, Key16, Encrypt, TripleDesEcbStream);
}

std::string TripleDesCbcText(const std::string& Text, const uint8_t* Key16, bool Encrypt)
{
    return RunOnText(Text, Key16, Encrypt, TripleDesCbcStream);
}

void Base64EncodeStream(TStream& InStream, TStream& OutStream)
{
    uint8_t in[45];
    char out[60];
    for (;;) {
        const int64_t got = InStream.Read(in, sizeof in);
        if (got <= 0)
            break;
        int o = 0;
        for (int64_t i = 0; i < got; i += 3) {
            // n bytes of the group give n + 1 characters; "=" fills the group up to four.
            const int64_t n = std::min<int64_t>(3, got - i);
            uint32_t v = 0;
            for (int64_t k = 0; k < 3; ++k)
                v = v << 8 | (k < n ? in[i + k] : 0u);
            for (int k = 0; k < 4; ++k)
                out[o++] = k <= n ? Alphabet[(v >> (18 - 6 * k)) & 63] : '=';
        }
        WriteAll(OutStream, out, o);
        if (got < int64_t(sizeof in))
            break;
    }
}

void Base64DecodeStream(TStream& InStream, TStream& OutStream)
{
    uint8_t in[88];
    uint8_t out[66];
    for (;;) {
        const int64_t got = InStream.Read(in, sizeof in);
        if (got <= 0)
            break;
        if (got % 4 != 0)
            throw Exception(InvalidBase64);
        int o = 0;
        for (int64_t i = 0; i < got; i += 4) {
            int v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = Base64Value(in[i + k]);
            // "=" never in the first two places. A "=" in the third place makes one byte of
            // the group, whatever stands in the fourth; a "=" in the fourth alone makes two.
            if (v[0] < 0 || v[1] < 0 || v[2] == -2 || v[3] == -2)
                throw Exception(InvalidBase64);
            const uint32_t bits = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 |
                                  uint32_t(v[2] < 0 ? 0 : v[2]) << 6 | uint32_t(v[3] < 0 ? 0 : v[3]);
            out[o++] = uint8_t(bits >> 16);
            if (v[2] >= 0) {
                out[o++] = uint8_t(bits >> 8);
                if (v[3] >= 0)
                    out[o++] = uint8_t(bits);
            }
        }
        WriteAll(OutStream, out, o);
        if (got < int64_t(sizeof in))
            break;
    }
}
