#pragma once

// Small helpers for tests of the INI document.

#include <string>
#include <string_view>

#include "platform/DokumentProjektu.h"

// A document read back from text.
inline DokumentProjektu ZTekstu(std::string_view tekst)
{
    DokumentProjektu doc;
    doc.SetText(tekst);
    return doc;
}

// The lines of a list, each between "<" and ">", so blanks and empty lines show in messages.
inline std::string Pokaz(const TStrings& l)
{
    std::string s;
    for (const auto& x : l)
        s += "<" + x + ">";
    return s;
}
