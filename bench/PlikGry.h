// Project files for the benchmarks: a text enciphered as a save does it, and a file deciphered and
// parsed as an open does it.
#pragma once

#include <QString>
#include <string>

#include "platform/DokumentProjektu.h"
#include "platform/PlikProjektu.h"

// The project text enciphered: the bytes of its project file.
inline std::string Zaszyfruj(const std::string& tekst)
{
    return ZaszyfrujProjekt(tekst);
}

// Reads the project file at path and deciphers it.
inline std::string Odszyfruj(const QString& path)
{
    return CzytajPlikProjektu(path);
}

// Reads the project file at path, deciphers it and makes it the document: the work no open can
// avoid.
inline void OdszyfrujIParsuj(const QString& path, DokumentProjektu& doc)
{
    WczytajPlikProjektu(path, doc);
}
