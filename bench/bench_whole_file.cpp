// Whole-file encipherment as a save and an open do it, file to file, against the `openssl enc`
// command on the same bytes in the same run.
//
// Save: the plain file is read in one go into a memory stream, enciphered into another and
// written out. Open: the enciphered file is read in one go, deciphered into a memory stream and
// written out. Each iteration runs our path and `openssl enc -des-ede -nopad` (the same two-key
// Triple-DES in ECB form, as a separate program) one after the other, so both see the same
// machine load; the counter "ratio" is OpenSSL's time over ours. "peak" is the most the path held
// at once, over the file's size, from the kernel: the program runs the path alone in a fresh
// process of its own (itself again, with an argument) and the kernel's high-water mark of that
// process (VmHWM) is taken, less that of a fresh process that does nothing; large blocks are
// mapped by the allocator directly and are counted all the same.
//
// Targets: ratio at least 2 and peak at most 2.5 in both directions.

#include <benchmark/benchmark.h>

#include <array>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "BuildSettings.h"
#include "Cele.h"
#include "cipher/Streams.h"
#include "cipher/TLb3DES.h"

namespace {

constexpr int64_t Size = 16 << 20;

struct Files {
    std::filesystem::path folder;
    std::string plain, ciphered, out;
    std::string keyHex;
    std::array<uint8_t, 16> key{};
    bool owned = true;

    // The files in a folder of their own, made anew; or, given a folder, the files already there
    // (a child process measuring the peak works on its parent's files).
    explicit Files(const std::string& existing = {})
    {
        owned = existing.empty();
        folder = owned ? std::filesystem::temp_directory_path() / ("bench_whole_file." + std::to_string(::getpid()))
                       : std::filesystem::path(existing);
        plain = (folder / "plain.ini").string();
        ciphered = (folder / "game.mud").string();
        out = (folder / "out").string();
        TLb3DES des;
        des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
        key = des.KeyBytes;
        static const char digits[] = "0123456789abcdef";
        for (uint8_t b : key) {
            keyHex += digits[b >> 4];
            keyHex += digits[b & 15];
        }
        if (!owned)
            return;
        std::filesystem::create_directories(folder);
        std::vector<char> bytes(Size);
        std::mt19937 rng(42);
        for (auto& b : bytes)
            b = char(rng());
        std::ofstream(plain, std::ios::binary).write(bytes.data(), Size);
        des.EncipherFile(plain, ciphered);
    }
    ~Files()
    {
        if (owned)
            std::filesystem::remove_all(folder);
    }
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

// The results the summary prints: OpenSSL's time over ours and the peak over the size.
struct Result {
    double ratio = 0;
    double peak = 0;
};
Result results[2];

// The peak of a path over the file's size: the median of a few fresh processes running it, each
// less the median of fresh processes that run nothing.
double Peak(const Files& f, bool encrypt)
{
    Cele::Probki path, empty;
    for (int i = 0; i < 5; ++i) {
        const Cele::Dziecko a = Cele::UruchomSiebie({"--child", encrypt ? "save" : "open", f.folder.string()});
        const Cele::Dziecko b = Cele::UruchomSiebie({"--child", "none", f.folder.string()});
        if (!a.udane || !b.udane || a["done"] != 1 || b["done"] != 1)
            Cele::Blad("a child process measuring the peak failed");
        path += a.szczyt;
        empty += b.szczyt;
    }
    return (path.Mediana() - empty.Mediana()) / double(Size);
}

void Run(benchmark::State& state, bool encrypt)
{
    const Files& f = TheFiles();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double s = Seconds(Ours, f, encrypt);
        state.SetIterationTime(s);
        ours += s;
        theirs += Seconds(OpenSSL, f, encrypt);
    }
    // What the path wrote must be the other file of the pair, byte for byte.
    Ours(f, encrypt);
    std::ifstream wrote(f.out, std::ios::binary), wanted(encrypt ? f.ciphered : f.plain, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(wrote), {}) != std::string(std::istreambuf_iterator<char>(wanted), {}))
        Cele::Blad(std::string(encrypt ? "the save" : "the open") + " did not write the expected bytes");
    Result& r = results[encrypt ? 0 : 1];
    r.ratio = theirs / ours;
    r.peak = Peak(f, encrypt);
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
    // A child process of Peak: runs one path (or none) on the files in the folder given.
    if (argc == 4 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        if (what != "none") {
            const Files f(argv[3]);
            Ours(f, what == "save");
        }
        Cele::Zglos("done", 1);
        Cele::ZglosKoniec();
        return 0;
    }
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
        std::printf("%-16s speed %.2fx openssl enc (target 2.00: %s), peak %.2fx the file "
                    "(target 2.50: %s)\n",
                    names[i], results[i].ratio, fast ? "met" : "MISSED", results[i].peak,
                    small ? "met" : "MISSED");
    }
    return 0;
}
