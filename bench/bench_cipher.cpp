// Throughput of the project-file cipher against OpenSSL's DES-EDE, and the cost of deriving the
// key. Prints, after the table, our throughput over OpenSSL's for both directions.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include "BuildSettings.h"
#include "cipher/CipherStreams.h"
#include "cipher/TLb3DES.h"

namespace {

// 16 MiB of input per run; main turns a run's seconds per iteration into throughput from this
// figure, e.g. 16 MiB in 0.1 s gives 160 MiB/s.
constexpr int64_t Size = 16 << 20;

const std::vector<uint8_t>& Plain()
{
    // Made once, on first call, from a fixed seed, so each benchmark and both implementations work
    // on the same bytes.
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(Size);
        std::mt19937 rng(42);
        for (auto& x : b)
            x = uint8_t(rng());
        return b;
    }();
    return bytes;
}

const uint8_t* Key()
{
    // The key is derived once here, so the timed loops measure the cipher alone;
    // BM_SetKeyFromPassphrase times the derivation by itself.
    static const std::array<uint8_t, 16> key = [] {
        TLb3DES des;
        des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
        return des.KeyBytes;
    }();
    return key.data();
}

void BM_EcbStreamEncipher(benchmark::State& state)
{
    TMemoryStream in(Plain());
    TMemoryStream out;
    for (auto _ : state) {
        // Both streams are rewound each iteration so every run enciphers the whole input from its
        // start.
        in.SetPosition(0);
        out.SetPosition(0);  // the output keeps its memory between runs
        TripleDesEcbStream(in, out, Key(), true);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * Size);
}

void BM_EcbStreamDecipher(benchmark::State& state)
{
    TMemoryStream plain(Plain());
    TMemoryStream in;
    // The input is enciphered once, outside the timing, so the loop deciphers real ciphertext of
    // the same size.
    TripleDesEcbStream(plain, in, Key(), true);
    TMemoryStream out;
    for (auto _ : state) {
        in.SetPosition(0);
        out.SetPosition(0);
        TripleDesEcbStream(in, out, Key(), false);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * Size);
}

void OpenSSLRun(benchmark::State& state, int direction)
{
    // The 16-byte key is split into two 8-byte DES keys; passing s1, s2, s1 below gives two-key
    // triple DES, the first key used in the first and third pass.
    DES_cblock k1, k2;
    std::memcpy(k1, Key(), 8);
    std::memcpy(k2, Key() + 8, 8);
    DES_key_schedule s1, s2;
    DES_set_key_unchecked(&k1, &s1);
    DES_set_key_unchecked(&k2, &s2);
    const std::vector<uint8_t>& in = Plain();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        // One call per 8-byte block; Size is a multiple of 8, so the blocks cover the whole buffer
        // with none left partial.
        for (int64_t i = 0; i < Size; i += 8)
            DES_ecb3_encrypt(reinterpret_cast<const_DES_cblock*>(const_cast<uint8_t*>(in.data() + i)),
                             reinterpret_cast<DES_cblock*>(out.data() + i), &s1, &s2, &s1, direction);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * Size);
}

void BM_OpenSSLEcb3Encrypt(benchmark::State& state)
{
    OpenSSLRun(state, DES_ENCRYPT);
}

void BM_OpenSSLEcb3Decrypt(benchmark::State& state)
{
    OpenSSLRun(state, DES_DECRYPT);
}

void BM_SetKeyFromPassphrase(benchmark::State& state)
{
    TLb3DES des;
    for (auto _ : state) {
        des.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
        benchmark::DoNotOptimize(des.KeyBytes.data());
    }
}

BENCHMARK(BM_EcbStreamEncipher)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenSSLEcb3Encrypt)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EcbStreamDecipher)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenSSLEcb3Decrypt)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SetKeyFromPassphrase)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every run, to compare the two implementations afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only plain runs are kept: an empty aggregate_name leaves out the mean, median and deviation
    // rows, and failed runs are skipped. Time per iteration is the accumulated real time over the
    // iteration count.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.aggregate_name.empty())
                seconds[run.benchmark_name()] =
                    run.real_accumulated_time / double(run.iterations);
        // The table still prints as the console reporter prints it.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // If either run is absent, for instance left out by a benchmark filter, nothing is printed for
    // the pair. A ratio above 1 means our code is faster.
    auto ratio = [&](const char* ours, const char* theirs) {
        const auto a = reporter.seconds.find(ours), b = reporter.seconds.find(theirs);
        if (a == reporter.seconds.end() || b == reporter.seconds.end())
            return;
        const double mibOurs = Size / a->second / (1 << 20), mibTheirs = Size / b->second / (1 << 20);
        std::printf("%-22s %8.1f MiB/s, OpenSSL %8.1f MiB/s, ratio %.2f\n", ours, mibOurs, mibTheirs,
                    mibOurs / mibTheirs);
    };
    // The names carry the suffix MinTime(1.0) adds at registration; with another MinTime they
    // would not be found and the line would not print.
    ratio("BM_EcbStreamEncipher/min_time:1.000", "BM_OpenSSLEcb3Encrypt/min_time:1.000");
    ratio("BM_EcbStreamDecipher/min_time:1.000", "BM_OpenSSLEcb3Decrypt/min_time:1.000");
    return 0;
}
