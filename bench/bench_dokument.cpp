// The project document on generated projects of 10 to 10,000 stages (10,000 stages are about
// 210,000 lines). After the run a summary prints the ratios the document is held to:
//   parsing (SetText, SetStrings) against a bare split of the same text into lines  <= 3
//   ReadString at 10,000 stages against a bare hash-map lookup of the same keys (a map
//     from a section and key name to the value, holding every key of the document,
//     looked up by the two names as ReadString gets them, in any letter case as the
//     document finds them), timed in turn; every lookup must find its key           <= 1.5
//   LiczMaxPunkty per stage at 10,000 stages against 1,000 stages (linear)           ~ 1
// For information: ReadString against the same keys joined into one string beforehand (a floor
// no caller holding the names apart reaches), and against a map of one key per stage. A missing
// key read at 10,000 stages against 10 stages is printed for information only: at 10 stages
// everything is in the cache, so the ratio counts cache misses and says nothing of the document;
// the ReadString hit against the hash map is the lookup's measure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>

#include "Cele.h"
#include "platform/DokumentProjektu.h"
#include "platform/Projekt.h"

namespace {

std::string NazwaEtapu(int i)
{
    return "Etap " + std::to_string(i);
}

// A project as the editor writes it: every stage with its full set of keys, then Projekt.
std::string Projekt(int etapy)
{
    DokumentProjektu doc;
    std::mt19937 los(etapy);
    for (int i = 0; i < etapy; ++i) {
        const std::string s = NazwaEtapu(i);
        doc.WriteString(s, "O_0", "Opis etapu numer " + std::to_string(i) + ", dość długi jak zwykle.");
        doc.WriteString(s, "OC", "1");
        doc.WriteString(s, "Typ", "S");
        for (int n = 1; n <= 4; ++n)
            doc.WriteString(s, "s" + std::to_string(n) + "e", "1");
        for (int n = 1; n <= 4; ++n) {
            doc.WriteString(s, "s" + std::to_string(n), "Wybór " + std::to_string(n));
            doc.WriteString(s, (n == 4 ? "S" : "s") + std::to_string(n) + "a",
                            NazwaEtapu(static_cast<int>(los() % etapy)));
        }
        for (int n = 1; n <= 4; ++n)
            doc.WriteInteger(s, "p" + std::to_string(n), static_cast<int32_t>(los() % 21) - 5);
    }
    doc.WriteString("Projekt", "Nazwa", "Gra");
    doc.WriteInteger("Projekt", "Max", 0);
    return doc.GetText();
}

const std::string& TekstProjektu(int etapy)
{
    static std::map<int, std::string> teksty;
    auto it = teksty.find(etapy);
    if (it == teksty.end())
        it = teksty.emplace(etapy, Projekt(etapy)).first;
    return it->second;
}

const DokumentProjektu& Dokument(int etapy)
{
    static std::map<int, DokumentProjektu> dokumenty;
    auto it = dokumenty.find(etapy);
    if (it == dokumenty.end()) {
        DokumentProjektu d;
        d.SetText(TekstProjektu(etapy));
        it = dokumenty.emplace(etapy, d).first;
    }
    return it->second;
}

// Stage names to look up, in a random order spread over the whole project.
std::vector<std::string> Nazwy(int etapy, bool brakujace)
{
    std::vector<std::string> n;
    std::mt19937 los(17);
    for (int i = 0; i < 4096; ++i)
        n.push_back(brakujace ? "Brak " + std::to_string(los() % etapy) : NazwaEtapu(los() % etapy));
    return n;
}

void BM_SplitLines(benchmark::State& state)
{
    const std::string& t = TekstProjektu(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitLines(t));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_SplitLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SetText(benchmark::State& state)
{
    const std::string& t = TekstProjektu(static_cast<int>(state.range(0)));
    DokumentProjektu doc;
    for (auto _ : state) {
        doc.SetText(t);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_SetText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SetStrings(benchmark::State& state)
{
    const TStrings linie = SplitLines(TekstProjektu(static_cast<int>(state.range(0))));
    DokumentProjektu doc;
    for (auto _ : state) {
        doc.SetStrings(linie);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetStrings)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GetStrings(benchmark::State& state)
{
    const DokumentProjektu& doc = Dokument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TStrings l;
        doc.GetStrings(l);
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_GetStrings)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GetText(benchmark::State& state)
{
    const DokumentProjektu& doc = Dokument(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.GetText());
}
BENCHMARK(BM_GetText)->Arg(10000)->Unit(benchmark::kMillisecond);

// The key is a view, as the editor passes it, so the lookup is measured without a strlen.
void ReadString(benchmark::State& state, bool brakujacaSekcja, std::string_view klucz)
{
    const int etapy = static_cast<int>(state.range(0));
    const DokumentProjektu& doc = Dokument(etapy);
    const std::vector<std::string> nazwy = Nazwy(etapy, brakujacaSekcja);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.ReadString(nazwy[i], klucz, "brak"));
        i = (i + 1) & 4095;
    }
}

void BM_ReadStringHit(benchmark::State& state)
{
    ReadString(state, false, "s4a");
}
BENCHMARK(BM_ReadStringHit)->Arg(10)->Arg(10000);

// A bare hash map from a section and key name to the value, as the standard library builds one.
// The document finds names in any letter case (a stage's last choice's jump is stored "S4a" and
// read as "s4a"), so the map does too: the two names hashed letter-case-folded with an FNV-1a
// pass and combined, compared folded byte for byte. The hash is not declared noexcept, so the map
// keeps each node's hash, as it does for std::string keys, and a walk along a bucket compares
// hashes instead of hashing every key it passes.
using ParaNazw = std::pair<std::string_view, std::string_view>;

inline unsigned char Zlozona(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c | 0x20) : static_cast<unsigned char>(c);
}

size_t SkrotZlozony(std::string_view s, size_t h = 14695981039346656037ULL)
{
    for (const char c : s)
        h = (h ^ Zlozona(c)) * 1099511628211ULL;
    return h;
}

bool RowneZlozone(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Zlozona(a[i]) != Zlozona(b[i]))
            return false;
    return true;
}

struct HashPary {
    using is_transparent = void;
    size_t operator()(const ParaNazw& p) const
    {
        return SkrotZlozony(p.second, SkrotZlozony(p.first) ^ 0x9e3779b97f4a7c15ULL);
    }
    size_t operator()(const std::pair<std::string, std::string>& p) const
    {
        return (*this)(ParaNazw(p.first, p.second));
    }
};

struct RownePary {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept
    {
        return RowneZlozone(a.first, b.first) && RowneZlozone(a.second, b.second);
    }
};

using MapaPar = std::unordered_map<std::pair<std::string, std::string>, std::string, HashPary, RownePary>;

// The name folded to small letters, as the joined map holds its keys.
std::string Zloz(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(Zlozona(c));
    return s;
}

// Lookups that found their key.
size_t Trafienia = 0;

// A lookup in a map, with a copy of the value as ReadString gives it; a hit is counted.
template <class Mapa, class Klucz>
std::string ZMapy(const Mapa& mapa, const Klucz& klucz)
{
    const auto it = mapa.find(klucz);
    if (it == mapa.end())
        return std::string("brak");
    ++Trafienia;
    return it->second;
}

// Nanoseconds per read ReadString and the bare maps take at 10,000 stages (medians of rounds).
std::map<std::string, double>& CzasyOdczytu()
{
    static std::map<std::string, double> c;
    return c;
}

// ReadString hits at 10,000 stages against bare hash maps holding what the document holds, every
// key of every stage, read with the same keys in the same order:
//   "map": by a section name and a key name given apart, as ReadString gets them; the least a
//     lookup of a key costs at this size, cache misses included;
//   "joined": the two names joined into one string beforehand, outside the timing, a floor below
//     what a caller holding the names apart could reach (for information);
//   "one key": stage name to the value of one key only, a twentieth of the document (for
//     information).
// The reads are timed in rounds taken in turn, one of each after the other again and again, and
// the median round of each stands for it. This machine's pace can change by half between runs
// minutes apart; taken in turn, a change weighs on every lookup alike, so the ratios stay the
// code's own.
void BM_ReadStringAgainstMaps(benchmark::State& state)
{
    constexpr int etapy = 10000;
    const DokumentProjektu& doc = Dokument(etapy);
    const std::vector<std::string> nazwy = Nazwy(etapy, false);
    // Each map is filled in a loop of its own, so that its nodes lie together in document order,
    // as a map built on its own has them.
    const auto zlacz = [](const std::string& sekcja, const std::string& nazwa) {
        std::string k = sekcja;
        k += '\n';
        k += nazwa;
        return Zloz(std::move(k));
    };
    const auto zaKazdymKluczem = [&doc](auto&& f) {
        TStrings klucze;
        for (int i = 0; i < etapy; ++i) {
            const std::string s = NazwaEtapu(i);
            doc.ReadSection(s, klucze);
            for (const std::string& k : klucze)
                f(s, k, doc.ReadString(s, k, ""));
        }
    };
    MapaPar pary;
    zaKazdymKluczem([&](const std::string& s, const std::string& k, std::string w) {
        pary.emplace(std::make_pair(s, k), std::move(w));
    });
    std::unordered_map<std::string, std::string> zlaczone;
    zaKazdymKluczem([&](const std::string& s, const std::string& k, std::string w) {
        zlaczone.emplace(zlacz(s, k), std::move(w));
    });
    std::unordered_map<std::string, std::string> jednego;
    for (int i = 0; i < etapy; ++i)
        jednego.emplace(NazwaEtapu(i), doc.ReadString(NazwaEtapu(i), "s4a", ""));
    std::vector<ParaNazw> szukanePary;
    std::vector<std::string> szukaneZlaczone;
    for (const std::string& n : nazwy) {
        szukanePary.emplace_back(n, "s4a");
        szukaneZlaczone.push_back(zlacz(n, "s4a"));
    }
    // Reads in a round: ten milliseconds or so. The first pass of a round over the 4,096 names
    // finds what the other lookups' rounds left in the caches; the rounds are long enough for
    // the passes after it to stand for the lookup.
    constexpr int kRunda = 64 * 4096;
    const auto runda = [](auto&& czytaj) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRunda; ++i)
            czytaj(size_t(i) & 4095);
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kRunda;
    };
    const std::string_view klucz = "s4a"; // a view, as the editor passes it: no strlen is timed
    // Every lookup of each kind must find its key, or the timing would be of a miss's path: the
    // hits of the 4,096 lookups a round repeats are counted once, outside the timing.
    size_t trafienDokumentu = 0;
    Trafienia = 0;
    for (size_t i = 0; i < nazwy.size(); ++i) {
        trafienDokumentu += doc.ReadString(nazwy[i], klucz, "brak") != "brak";
        ZMapy(pary, szukanePary[i]);
        ZMapy(zlaczone, szukaneZlaczone[i]);
        ZMapy(jednego, nazwy[i]);
    }
    if (trafienDokumentu != nazwy.size() || Trafienia != 3 * nazwy.size())
        Cele::Blad("of " + std::to_string(nazwy.size()) + " keys ReadString found " +
                   std::to_string(trafienDokumentu) + " and the three maps " + std::to_string(Trafienia) +
                   " (3 x " + std::to_string(nazwy.size()) + " wanted)");
    Cele::Probki dokument, mapa, zlaczona, jednegoKlucza;
    for (auto _ : state) {
        dokument += runda([&](size_t i) { benchmark::DoNotOptimize(doc.ReadString(nazwy[i], klucz, "brak")); });
        mapa += runda([&](size_t i) { benchmark::DoNotOptimize(ZMapy(pary, szukanePary[i])); });
        zlaczona += runda([&](size_t i) { benchmark::DoNotOptimize(ZMapy(zlaczone, szukaneZlaczone[i])); });
        jednegoKlucza += runda([&](size_t i) { benchmark::DoNotOptimize(ZMapy(jednego, nazwy[i])); });
    }
    auto& c = CzasyOdczytu();
    c["ReadString"] = dokument.Mediana();
    c["map"] = mapa.Mediana();
    c["joined"] = zlaczona.Mediana();
    c["one key"] = jednegoKlucza.Mediana();
    for (const auto& [nazwa, ns] : c)
        state.counters[nazwa + " ns"] = ns;
}
BENCHMARK(BM_ReadStringAgainstMaps)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReadStringMissingKey(benchmark::State& state)
{
    ReadString(state, false, "Rys");
}
BENCHMARK(BM_ReadStringMissingKey)->Arg(10)->Arg(10000);

void BM_ReadStringMissingSection(benchmark::State& state)
{
    ReadString(state, true, "s4a");
}
BENCHMARK(BM_ReadStringMissingSection)->Arg(10)->Arg(10000);

// What a stage load does: every key of one stage, the stage drawn at random.
void BM_ReadStage(benchmark::State& state)
{
    const int etapy = static_cast<int>(state.range(0));
    const DokumentProjektu& doc = Dokument(etapy);
    const std::vector<std::string> nazwy = Nazwy(etapy, false);
    static const char* const klucze[] = {"O_0", "OC", "Typ", "s1e", "s2e", "s3e", "s4e", "s1",  "s1a", "s2",
                                         "s2a", "s3", "s3a", "s4",  "s4a", "p1",  "p2",  "p3",  "p4",  "Rys"};
    size_t i = 0;
    for (auto _ : state) {
        for (const char* k : klucze)
            benchmark::DoNotOptimize(doc.ReadString(nazwy[i], k, ""));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_ReadStage)->Arg(10)->Arg(10000);

void BM_ReadSections(benchmark::State& state)
{
    const DokumentProjektu& doc = Dokument(static_cast<int>(state.range(0)));
    TStrings l;
    for (auto _ : state) {
        doc.ReadSections(l);
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_ReadSections)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LiczMaxPunkty(benchmark::State& state)
{
    const DokumentProjektu& doc = Dokument(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LiczMaxPunkty(doc));
}
BENCHMARK(BM_LiczMaxPunkty)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The editor's store of a stage: erase its section, write it anew at the end.
void BM_StoreStage(benchmark::State& state)
{
    const int etapy = static_cast<int>(state.range(0));
    DokumentProjektu doc = Dokument(etapy);
    const std::vector<std::string> nazwy = Nazwy(etapy, false);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& s = nazwy[i];
        i = (i + 1) & 4095;
        doc.EraseSection(s);
        doc.WriteString(s, "O_0", "Nowy opis");
        doc.WriteString(s, "Typ", "S");
        for (const char* k : {"s1", "s1a", "s2", "s2a", "s3", "s3a", "s4", "S4a"})
            doc.WriteString(s, k, "x");
        for (const char* k : {"p1", "p2", "p3", "p4"})
            doc.WriteInteger(s, k, 1);
    }
}
BENCHMARK(BM_StoreStage)->Arg(10)->Arg(10000);

// Keeps each run's time per iteration for the summary.
class Podsumowanie : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.error_occurred == false)
                czasy[r.benchmark_name()] = r.GetAdjustedCPUTime() * Mnoznik(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    static double Mnoznik(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }

    double Czas(const std::string& n) const
    {
        auto it = czasy.find(n);
        return it == czasy.end() ? 0 : it->second;
    }

    std::map<std::string, double> czasy; // nanoseconds per iteration
};

// cel: at most that (1.5 and more), about that (below 1.5), or 0 for a ratio shown only for
// information.
void Wypisz(const char* opis, double r, double cel)
{
    if (cel <= 0) {
        std::printf("%-58s %6.2f  (information)\n", opis, r);
        return;
    }
    std::printf("%-58s %6.2f  (target %s %.1f)  %s\n", opis, r, cel >= 1.5 ? "<=" : "~", cel,
                cel >= 1.5 ? (r <= cel ? "ok" : "MISSED") : "");
}

// The ratio of two benchmarks' times, b's scaled by skalaB.
void Stosunek(const Podsumowanie& p, const char* opis, const std::string& a, const std::string& b,
              double skalaB, double cel)
{
    const double ta = p.Czas(a), tb = p.Czas(b) * skalaB;
    if (ta > 0 && tb > 0)
        Wypisz(opis, ta / tb, cel);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Podsumowanie p;
    benchmark::RunSpecifiedBenchmarks(&p);
    std::printf("\nSummary\n");
    Stosunek(p, "SetText / bare split into lines (10,000 stages)", "BM_SetText/10000", "BM_SplitLines/10000",
             1, 3);
    Stosunek(p, "SetStrings / bare split into lines (10,000 stages)", "BM_SetStrings/10000",
             "BM_SplitLines/10000", 1, 3);
    const auto& odczyt = CzasyOdczytu();
    if (odczyt.count("ReadString")) {
        const double rs = odczyt.at("ReadString");
        Wypisz("ReadString hit / bare hash-map lookup (10,000 stages)", rs / odczyt.at("map"), 1.5);
        Wypisz("ReadString hit / joined-key hash-map lookup (10,000 stages)", rs / odczyt.at("joined"), 0);
        Wypisz("ReadString hit / one-key hash-map lookup (10,000 stages)", rs / odczyt.at("one key"), 0);
    }
    Stosunek(p, "ReadString missing key, 10,000 stages / 10 stages", "BM_ReadStringMissingKey/10000",
             "BM_ReadStringMissingKey/10", 1, 0);
    Stosunek(p, "Every key of a stage, 10,000 stages / 10 stages", "BM_ReadStage/10000", "BM_ReadStage/10", 1,
             2);
    Stosunek(p, "ReadString missing section, 10,000 stages / 10 stages",
             "BM_ReadStringMissingSection/10000", "BM_ReadStringMissingSection/10", 1, 2);
    Stosunek(p, "LiczMaxPunkty per stage, 10,000 stages / 1,000 stages", "BM_LiczMaxPunkty/10000",
             "BM_LiczMaxPunkty/1000", 10, 1);
    Stosunek(p, "Stage store, 10,000 stages / 10 stages", "BM_StoreStage/10000", "BM_StoreStage/10", 1, 2);
    benchmark::Shutdown();
    return 0;
}
