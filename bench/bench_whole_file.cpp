// Whole-file encipherment as a save and an open do it, file to file, against the `openssl enc`
// command on the same bytes in the same run.
//
// Save: the plain file is read in one go into a memory stream, enciphered into another and
// written out. Open: the enciphered file is read in one go, deciphered into a memory stream and
// written out. Each iteration runs our path and `openssl enc -des-ede -nopad` (the same two-key
// Triple-DES in ECB form, as a separate program) one after the other, so both see the same
// machine load; the counter "ratio" is OpenSSL's time over ours. The heap is counted through
// operator new: "peak" is the most the path held at once, over the file's size.
//
// Targets: ratio at least 2 and peak at most 2.5 in both directions.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "BuildSettings.h"
#include "cipher/Streams.h"
#include "cipher/TLb3DES.h"

extern char** environ;

// ---- heap counting -----------------------------------------------------------------------------

namespace {

std::atomic<int64_t> heapNow{0};
std::atomic<int64_t> heapPeak{0};

void* Counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const int64_t now = heapNow += int64_t(malloc_usable_size(p));
    int64_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncounted(void* p)
{
    if (p) {
        heapNow -= int64_t(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t n) { return Counted(std::malloc(n)); }
void* operator new[](std::size_t n) { return Counted(std::malloc(n)); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

constexpr int64_t Size = 16 << 20;

struct Files {
    std::filesystem::path folder;
    std::string plain, ciphered, out;
    std::string keyHex;
    std::array<uint8_t, 16> key{};

    Files()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("bench_whole_file." + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        plain = (folder / "plain.ini").string();
        ciphered = (folder / "game.mud").string();
        out = (folder / "out").string();

        std::vector<char> bytes(Size);
        std::mt19937 rng(42);
        for (auto& b : bytes)
            b = char(rng());
        std::ofstream(plain, std::ios::binary).write(bytes.data(), Size);

        TLb3DES des;
        des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
        key = des.KeyBytes;
        des.EncipherFile(plain, ciphered);
        static const char digits[] = "0123456789abcdef";
        for (uint8_t b : key) {
            keyHex += digits[b >> 4];
            keyHex += digits[b & 15];
        }
    }
    ~Files() { std::filesystem::remove_all(folder); }
};

const Files& TheFiles()
{
    static const Files files;
    return files;
}

// A save (encrypt) or an open: the input read in one go, run through the cipher into memory,
// the result written out.
void Ours(const Files& f, bool encrypt)
{
    TLb3DES des;
    des.KeyBytes = f.key;
    TMemoryStream input;
    input.LoadFromFile(encrypt ? f.plain : f.ciphered);
    TMemoryStream output;
    if (encrypt)
        des.EncipherStream(input, output);
    else
        des.DecipherStream(input, output);
    output.SaveToFile(f.out);
}

void OpenSSL(const Files& f, bool encrypt)
{
    std::vector<std::string> args = {"openssl", "enc", encrypt ? "-e" : "-d", "-des-ede", "-nopad",
                                     "-K", f.keyHex, "-in", encrypt ? f.plain : f.ciphered,
                                     "-out", f.out};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "openssl", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "openssl enc failed\n");
        std::exit(1);
    }
}

double Seconds(void (*path)(const Files&, bool), const Files& f, bool encrypt)
{
    const auto t0 = std::chrono::steady_clock::now();
    path(f, encrypt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The results the summary prints: OpenSSL's time over ours and the peak heap over the size.
struct Result {
    double ratio = 0;
    double peak = 0;
};
Result results[2];

void Run(benchmark::State& state, bool encrypt)
{
    const Files& f = TheFiles();
    double ours = 0, theirs = 0;
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = heapNow;
        heapPeak = before;
        const double s = Seconds(Ours, f, encrypt);
        peak = std::max(peak, heapPeak - before);
        state.SetIterationTime(s);
        ours += s;
        theirs += Seconds(OpenSSL, f, encrypt);
    }
    Result& r = results[encrypt ? 0 : 1];
    r.ratio = theirs / ours;
    r.peak = double(peak) / double(Size);
    state.counters["ratio"] = r.ratio;
    state.counters["peak"] = r.peak;
    state.SetBytesProcessed(state.iterations() * Size);
}

void BM_SaveEncipherFile(benchmark::State& state)
{
    Run(state, true);
}

void BM_OpenDecipherFile(benchmark::State& state)
{
    Run(state, false);
}

BENCHMARK(BM_SaveEncipherFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_OpenDecipherFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const char* names[] = {"save (encipher)", "open (decipher)"};
    for (int i = 0; i < 2; ++i) {
        if (results[i].ratio == 0)
            continue;
        const bool fast = results[i].ratio >= 2.0, small = results[i].peak <= 2.5;
        std::printf("%-16s speed %.2fx openssl enc (target 2.00: %s), peak heap %.2fx the file "
                    "(target 2.50: %s)\n",
                    names[i], results[i].ratio, fast ? "met" : "MISSED", results[i].peak,
                    small ? "met" : "MISSED");
    }
    return 0;
}
