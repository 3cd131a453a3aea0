// Targets of the editor and reader benchmarks: each command against the work it cannot avoid, at
// 1,000, 10,000 and 100,000 stages (held to its target at 100,000), how each command grows from
// 10,000 to 100,000 stages, and the memory a program holds for an open project. The summary prints
// every ratio with its target and a MISSED line for each target not met.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace Cele {

// The sizes every command is measured at.
inline constexpr int Rozmiary[] = {1000, 10000, 100000};

// Times of one command over the iterations. The median stands for them: on a machine that others
// share, a few iterations meet a cold cache or a busy memory bus, and the mean would follow them.
struct Probki {
    std::vector<double> czasy;
    Probki& operator+=(double t)
    {
        czasy.push_back(t);
        return *this;
    }
    double Mediana() const
    {
        std::vector<double> c = czasy;
        if (c.empty())
            return 0;
        std::nth_element(c.begin(), c.begin() + std::ptrdiff_t(c.size() / 2), c.end());
        return c[c.size() / 2];
    }
};

struct Wynik {
    std::string opis;
    double stosunek;
    double cel; // 0: shown for information
};

inline std::vector<Wynik>& Wyniki()
{
    static std::vector<Wynik> w;
    return w;
}

// Seconds of one command at each size, for the growth from 10,000 to 100,000 stages.
inline std::map<std::string, std::map<int, double>>& Czasy()
{
    static std::map<std::string, std::map<int, double>> c;
    return c;
}

inline void Dodaj(const std::string& opis, double stosunek, double cel)
{
    for (Wynik& w : Wyniki())
        if (w.opis == opis) {
            w = {opis, stosunek, cel};
            return;
        }
    Wyniki().push_back({opis, stosunek, cel});
}

// The size the ratios against floors are held to their targets at; at the smaller sizes the fixed
// work of a command (a window updated, a file opened) weighs more and the ratio is shown for
// information.
inline constexpr int RozmiarCelu = 100000;

// A command's ratio against its floor at a size, and its time there.
inline void Zapisz(const std::string& polecenie, int etapy, double sekundy, double podstawa, double cel)
{
    Czasy()[polecenie][etapy] = sekundy;
    Dodaj(polecenie + ", " + std::to_string(etapy) + " stages, against its floor", sekundy / podstawa,
          etapy == RozmiarCelu ? cel : 0);
}

// A figure of this process from the kernel's /proc/self/status, in bytes: "VmRSS:" (resident
// now) or "VmHWM:" (the most it has been resident). Nothing is given back to the system first, so
// the figure is what the system sees.
inline double Pamiec(const char* pole = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string slowo;
    while (status >> slowo)
        if (slowo == pole) {
            double kb = 0;
            status >> kb;
            return kb * 1024;
        }
    return 0;
}

// What a child process reported: its lines "name=value" on its standard output, and the most it
// was resident, in bytes: the kernel's high-water mark of its memory (VmHWM), which the child
// reports as "hwm" when it ends (ZglosKoniec). The kernel's ru_maxrss of a child would not do: it
// keeps the parent's high-water mark from before the child's exec.
struct Dziecko {
    std::map<std::string, double> wartosci;
    double szczyt = 0;
    bool udane = false;
    double operator[](const std::string& n) const
    {
        const auto it = wartosci.find(n);
        return it == wartosci.end() ? -1 : it->second;
    }
};

// Runs this very program again with the arguments given, in a fresh process, and collects what it
// reported. A measure taken there starts from a process that has done nothing else: no cache of
// this process, no allocator's free lists, no earlier peak.
inline Dziecko UruchomSiebie(const std::vector<std::string>& argumenty)
{
    Dziecko d;
    std::vector<std::string> args{"/proc/self/exe"};
    args.insert(args.end(), argumenty.begin(), argumenty.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int rura[2];
    if (pipe(rura) != 0)
        return d;
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_adddup2(&akcje, rura[1], 1);
    posix_spawn_file_actions_addclose(&akcje, rura[0]);
    pid_t pid = 0;
    const int blad = posix_spawn(&pid, "/proc/self/exe", &akcje, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akcje);
    close(rura[1]);
    if (blad != 0) {
        close(rura[0]);
        return d;
    }
    std::string wyjscie;
    char blok[4096];
    for (ssize_t n; (n = read(rura[0], blok, sizeof blok)) > 0;)
        wyjscie.append(blok, size_t(n));
    close(rura[0]);
    int stan = 0;
    if (waitpid(pid, &stan, 0) != pid || !WIFEXITED(stan) || WEXITSTATUS(stan) != 0) {
        std::fprintf(stderr, "%s", wyjscie.c_str());
        return d;
    }
    size_t p = 0;
    while (p < wyjscie.size()) {
        size_t k = wyjscie.find('\n', p);
        if (k == std::string::npos)
            k = wyjscie.size();
        const std::string linia = wyjscie.substr(p, k - p);
        const size_t r = linia.find('=');
        if (r != std::string::npos)
            d.wartosci[linia.substr(0, r)] = std::strtod(linia.c_str() + r + 1, nullptr);
        p = k + 1;
    }
    d.szczyt = d["hwm"];
    d.udane = d.szczyt > 0;
    return d;
}

// A line "name=value" a child process reports to UruchomSiebie.
inline void Zglos(const char* nazwa, double wartosc)
{
    std::printf("%s=%.9g\n", nazwa, wartosc);
    std::fflush(stdout);
}

// The last lines of a child process: the most it was resident, and that it ended well.
inline void ZglosKoniec()
{
    Zglos("hwm", Pamiec("VmHWM:"));
}

// Stops the program with a message: a benchmark that did something other than what it names
// prints no figure.
[[noreturn]] inline void Blad(const std::string& co)
{
    std::fprintf(stderr, "benchmark error: %s\n", co.c_str());
    std::fflush(stdout);
    std::exit(2);
}

// The summary: every ratio with its target, and the growth of each command per stage from
// 10,000 to 100,000 stages (at most 1.15 times linear).
inline void Podsumuj()
{
    for (const auto& [polecenie, czasy] : Czasy()) {
        const auto a = czasy.find(10000), b = czasy.find(100000);
        if (a != czasy.end() && b != czasy.end() && a->second > 0)
            Dodaj(polecenie + ", growth per stage from 10,000 to 100,000 stages",
                  b->second / 100000 / (a->second / 10000), 1.15);
    }
    for (const Wynik& w : Wyniki()) {
        if (w.cel <= 0)
            std::printf("%-84s %6.2fx (information)\n", w.opis.c_str(), w.stosunek);
        else
            std::printf("%-84s %6.2fx (target: at most %.2fx)%s\n", w.opis.c_str(), w.stosunek, w.cel,
                        w.stosunek <= w.cel ? "" : "  MISSED");
    }
}

}  // namespace Cele
