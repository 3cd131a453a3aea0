// Targets of the editor and reader benchmarks: each command against the work it cannot avoid, at
// 1,000, 10,000 and 100,000 stages (held to its target at 100,000), how each command grows from
// 10,000 to 100,000 stages, and the memory a program holds for an open project. The summary prints
// every ratio with its target and a MISSED line for each target not met.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

// The resident memory of this process after the allocator has given back what it can, in bytes.
inline double Pamiec()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string slowo;
    while (status >> slowo)
        if (slowo == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb * 1024;
        }
    return 0;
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
