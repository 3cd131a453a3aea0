#include "platform/Projekt.h"

#include <algorithm>

#include "platform/DelimitedText.h"

bool JestSekcjaZastrzezona(std::string_view name)
{
    return name == SekcjaProjekt || name == SekcjaPrzedmioty;
}

int32_t LiczMaxPunkty(const DokumentProjektu& doc)
{
    TStrings sekcje;
    doc.ReadSections(sekcje);
    // Wraps around like 32-bit signed addition.
    uint32_t suma = 0;
    for (const std::string& nazwa : sekcje) {
        if (JestSekcjaZastrzezona(nazwa))
            continue;
        int32_t najlepsze = 0;
        for (const char* klucz : {"p1", "p2", "p3", "p4"})
            najlepsze = std::max(najlepsze, doc.ReadInteger(nazwa, klucz, 0));
        suma += static_cast<uint32_t>(najlepsze);
    }
    return static_cast<int32_t>(suma);
}

void CzytajPrzedmioty(const DokumentProjektu& doc, TStrings& list)
{
    doc.ReadSection(SekcjaPrzedmioty, list);
}

WpisPrzedmiotu CzytajWpisPrzedmiotu(std::string_view value)
{
    const std::vector<std::string> pola = CzytajDelimited(value, '%', '"');
    WpisPrzedmiotu w;
    if (pola.size() > 0)
        w.Ikona = pola[0];
    if (pola.size() > 1)
        w.Opis = pola[1];
    return w;
}

std::string ZapiszWpisPrzedmiotu(const WpisPrzedmiotu& wpis)
{
    return Zacytuj(wpis.Ikona, '"') + "%" + Zacytuj(wpis.Opis, '"');
}

TStrings LinieOpisu(std::string_view opis)
{
    return CzytajDelimited(opis, '|', '~');
}

std::string OpisZLinii(const TStrings& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out.push_back('|');
        out += Zacytuj(lines[i], '~');
    }
    return out;
}

int32_t LiczbaLiniiOpisu(const DokumentProjektu& doc, std::string_view etap)
{
    constexpr int32_t NajwiecejLinii = 100000;
    return std::clamp(doc.ReadInteger(etap, "OC", 0), 0, NajwiecejLinii);
}
