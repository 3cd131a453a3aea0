// Project files for the benchmarks: a text enciphered as a save does it, and a file deciphered and
// parsed as an open does it.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "platform/PlikProjektu.h"

// The project text enciphered: the bytes of its project file.
inline std::string Zaszyfruj(const std::string& tekst)
{
    return ZaszyfrujProjekt(tekst);
}

// Reads the project file at path and deciphers it.
inline auto Odszyfruj(const QString& path)
{
    return CzytajPlikProjektu(path);
}

// Reads the project file at path, deciphers it and makes it the document: the work no open can
// avoid.
inline void OdszyfrujIParsuj(const QString& path, DokumentProjektu& doc)
{
    WczytajPlikProjektu(path, doc);
}

// A bare parse of a project's text: its lines cut at CR LF (or LF), each section's first line
// noted and the sections found by their names in a hash map. The least any reading of the text
// into something a program can look a stage up in must do.
struct GolyDokument {
    decltype(CzytajPlikProjektu(QString())) tekst;
    std::vector<std::string_view> linie;
    std::unordered_map<std::string_view, size_t> sekcje;
};

inline void ParsujGolo(std::string_view tekst, GolyDokument& d)
{
    d.linie.clear();
    d.sekcje.clear();
    size_t p = 0;
    while (p < tekst.size()) {
        size_t k = tekst.find('\n', p);
        if (k == std::string_view::npos)
            k = tekst.size();
        std::string_view linia = tekst.substr(p, k - p);
        if (!linia.empty() && linia.back() == '\r')
            linia.remove_suffix(1);
        if (linia.size() >= 2 && linia.front() == '[' && linia.back() == ']')
            d.sekcje.emplace(linia.substr(1, linia.size() - 2), d.linie.size());
        d.linie.push_back(linia);
        p = k + 1;
    }
}

// The floor of every open: the project file read, deciphered and given a bare parse. Gives the
// number of sections found.
inline size_t OdszyfrujIParsujGolo(const QString& path, GolyDokument& d)
{
    d.tekst = Odszyfruj(path);
    ParsujGolo(std::string_view(d.tekst.data(), d.tekst.size()), d);
    return d.sekcje.size();
}
