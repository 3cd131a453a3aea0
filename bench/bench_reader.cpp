// Loading a large game into the game window against deciphering and parsing the same file.
//
// BM_DecipherAndParse: read the game file, decipher it and build the document: the work no load
// can avoid.
// BM_LoadGame: the game window's whole load, up to showing the stage "Start".
// BM_LoadOverhead: both in one run, alternating, at 1,000, 10,000 and 100,000 stages, with a game
// already loaded; the counter "ratio" is the load against deciphering and parsing (aim: at most
// 1.3), growing at most 1.15 times linearly per stage from 10,000 to 100,000 stages. Once a game
// of 100,000 stages is loaded the reader holds at most 3 times its text above its start, measured
// from the kernel in a fresh process (the peak during the load is shown for information).
// BM_PlayManyItems: a game of N item stages, each giving a new item and jumping on at once,
// played from the start; every stage looks the item up in the inventory first. The time per item
// should not grow with N (the fitted complexity: O(N) for the whole game).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Cele.h"
#include "PlikGry.h"
#include "platform/DokumentProjektu.h"
#include "player/TFGra.h"

namespace {

std::string GenerujGre(int etapy)
{
    std::string ini = "[Projekt]\r\nNazwa=Wielka gra\r\nXywa=Autor\r\nMax=40000\r\n\r\n[@Items]\r\n";
    for (int i = 0; i < 100; ++i)
        ini += "Przedmiot" + std::to_string(i) + "=\"\"%\"Opis przedmiotu " + std::to_string(i) +
               "\"\r\n";
    ini += "\r\n";
    for (int i = 0; i < etapy; ++i) {
        const std::string name = i == 0 ? "Start" : "Etap" + std::to_string(i);
        auto cel = [etapy](int k) { return "Etap" + std::to_string(k % etapy == 0 ? 1 : k % etapy); };
        ini += "[" + name + "]\r\n";
        ini += "OC=3\r\n";
        for (int line = 0; line < 3; ++line)
            ini += "O_" + std::to_string(line) + "=Linia opisu numer " + std::to_string(line) +
                   " etapu " + name + ", dość długa, żeby przypominała prawdziwy tekst.\r\n";
        if (i % 10 == 5) {
            ini += "Typ=I\r\nNP=Przedmiot" + std::to_string(i % 100) + "\r\nJump=" + cel(i + 1) +
                   "\r\n";
        } else {
            ini += "Typ=S\r\n";
            for (int k = 1; k <= 4; ++k) {
                const std::string n = std::to_string(k);
                ini += "s" + n + "e=1\r\ns" + n + "=Wybór " + n + "\r\ns" + n + "a=" +
                       cel(i + k) + "\r\np" + n + "=" + std::to_string(k) + "\r\n";
            }
            ini += "W2P=Przedmiot" + std::to_string(i % 100) + "\r\nW2U=1\r\n";
        }
        ini += "\r\n";
    }
    return ini;
}

struct Plik {
    QTemporaryDir folder;
    QString path;
    size_t tekst = 0;  // bytes of the game's text
    explicit Plik(int etapy)
    {
        path = folder.path() + QStringLiteral("/duza.mud");
        const std::string jawny = GenerujGre(etapy);
        tekst = jawny.size();
        ZapiszPlikProjektu(path, jawny);
    }
};

// The game of the given number of stages (10,000 unless told), made once.
Plik& Gra(int etapy = 10000)
{
    static std::map<int, std::unique_ptr<Plik>> gry;
    auto& p = gry[etapy];
    if (!p)
        p = std::make_unique<Plik>(etapy);
    return *p;
}

TFGra& Okno()
{
    static TFGra* okno = new TFGra;
    return *okno;
}

void BM_DecipherAndParse(benchmark::State& state)
{
    const QString path = Gra().path;
    DokumentProjektu doc;
    for (auto _ : state) {
        OdszyfrujIParsuj(path, doc);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_DecipherAndParse)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
    const QString path = Gra().path;
    TFGra& okno = Okno();
    for (auto _ : state) {
        okno.Load(path);
        if (AktualnyEtap != "Start")
            state.SkipWithError("the stage Start was not shown");
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_LoadOverhead(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int etapy = int(state.range(0));
    const QString path = Gra(etapy).path;
    TFGra& okno = Okno();
    okno.Load(path);
    DokumentProjektu doc;
    double podstawa = 0, calosc = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        OdszyfrujIParsuj(path, doc);
        const auto t1 = Clock::now();
        okno.Load(path);
        const auto t2 = Clock::now();
        podstawa += std::chrono::duration<double>(t1 - t0).count();
        calosc += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = calosc / podstawa;
    state.counters["parse_ms"] = 1000 * podstawa / n;
    state.counters["load_ms"] = 1000 * calosc / n;
    Cele::Zapisz("Reader load", etapy, calosc / n, podstawa / n, 1.3);
}
BENCHMARK(BM_LoadOverhead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A child process: the reader's memory for a game loaded in a process that has done nothing else,
// above its start with the game window made: the most it held during the load (the kernel's
// high-water mark) and what it holds once settled.
int DzieckoPamieci(const QString& path)
{
    TFGra& okno = Okno();
    QCoreApplication::processEvents();
    const double start = Cele::Pamiec("VmRSS:");
    okno.Load(path);
    if (AktualnyEtap != "Start")
        Cele::Blad("the game was not loaded at its stage Start");
    Cele::Zglos("peak", Cele::Pamiec("VmHWM:") - start);
    QCoreApplication::processEvents();
    Cele::Zglos("settled", Cele::Pamiec("VmRSS:") - start);
    Cele::ZglosKoniec();
    return 0;
}

// The reader's memory for a loaded game of 100,000 stages, in fresh processes (the medians of
// three), above their start, against the game's text.
void ZmierzPamiec()
{
    Plik& gra = Gra(100000);
    Cele::Probki szczyt, ustalona;
    for (int i = 0; i < 3; ++i) {
        const Cele::Dziecko d = Cele::UruchomSiebie({"--pamiec", gra.path.toStdString()});
        if (!d.udane)
            Cele::Blad("a fresh process loading the game failed");
        szczyt += d["peak"];
        ustalona += d["settled"];
    }
    std::printf("Reader memory: peak %.0f MB, settled %.0f MB above its start for a %.0f MB text\n",
                szczyt.Mediana() / 1e6, ustalona.Mediana() / 1e6, double(gra.tekst) / 1e6);
    Cele::Dodaj("Reader memory with 100,000 stages loaded, settled, above its start, against the text",
                ustalona.Mediana() / double(gra.tekst), 3.0);
    Cele::Dodaj("Reader memory, peak of the load of 100,000 stages, above its start, against the text",
                szczyt.Mediana() / double(gra.tekst), 0);
}

std::string GraZPrzedmiotami(int ile)
{
    std::string ini = "[@Items]\r\n";
    for (int i = 0; i < ile; ++i)
        ini += "P" + std::to_string(i) + "=\"\"%\"Przedmiot " + std::to_string(i) + "\"\r\n";
    ini += "[Start]\r\nTyp=I\r\nNP=P0\r\nJump=I1\r\nFast=1\r\n";
    for (int i = 1; i < ile; ++i)
        ini += "[I" + std::to_string(i) + "]\r\nTyp=I\r\nNP=P" + std::to_string(i) + "\r\nJump=I" +
               std::to_string(i + 1) + "\r\nFast=1\r\n";
    ini += "[I" + std::to_string(ile) + "]\r\nTyp=E\r\n";
    return ini;
}

// Milliseconds a game of N items took to play through, by N.
std::map<int, double> MsNaGre;

void BM_PlayManyItems(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int ile = static_cast<int>(state.range(0));
    TFGra& okno = Okno();
    IniGry.SetText(GraZPrzedmiotami(ile));
    double ms = 0;
    for (auto _ : state) {
        okno.LP->clear();
        okno.ImList.clear();
        const auto t0 = Clock::now();
        okno.Dalej("Start");
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (okno.LP->count() != ile)
            state.SkipWithError("not every item was given");
    }
    MsNaGre[ile] = ms / static_cast<double>(state.iterations());
    state.SetComplexityN(ile);
    state.counters["items_per_s"] = benchmark::Counter(
        static_cast<double>(ile) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayManyItems)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--pamiec")
        return DzieckoPamieci(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The memory measure opens the largest project; FABULANT_BENCH_BEZ_PAMIECI=1 leaves it out,
    // so a run of one benchmark (under a profiler, say) shows that benchmark alone.
    if (qEnvironmentVariableIsEmpty("FABULANT_BENCH_BEZ_PAMIECI"))
        ZmierzPamiec();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (MsNaGre.count(1000) && MsNaGre.count(10000))
        Cele::Dodaj("An item in a game of 10,000 items against one of 1,000",
                    (MsNaGre[10000] / 10000) / (MsNaGre[1000] / 1000), 1.5);
    Cele::Podsumuj();
    return 0;
}
