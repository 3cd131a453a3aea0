#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DokumentProjektu.h"

// What both programs know of a game's document beyond the INI rules: the reserved sections, the
// maximum score, the item names and the item catalogue entry.

inline constexpr std::string_view SekcjaProjekt = "Projekt";
inline constexpr std::string_view SekcjaPrzedmioty = "@Items";

// Whether a section name is one of the two reserved names (compared with case).
bool JestSekcjaZastrzezona(std::string_view name);

// The sum over every stage of its best points (greatest of 0 and p1..p4).
int32_t LiczMaxPunkty(const DokumentProjektu& doc);

// The item names: the names of the lines of "@Items", in document order.
void CzytajPrzedmioty(const DokumentProjektu& doc, TStrings& list);

// An item catalogue entry: the icon path and the description ("~line~|~line~").
struct WpisPrzedmiotu {
    std::string Ikona;
    std::string Opis;
};
WpisPrzedmiotu CzytajWpisPrzedmiotu(std::string_view value);
// Writes both fields between double quotes, doubling quote characters inside them.
std::string ZapiszWpisPrzedmiotu(const WpisPrzedmiotu& wpis);
// The description's lines (delimited text, "|" between lines, each between "~"), and the
// description made from lines (a "~" inside a line is doubled, so every line reads back whole).
TStrings LinieOpisu(std::string_view opis);
std::string OpisZLinii(const TStrings& lines);

// The number of description lines of a stage: its count OC as stored, 0 when it is missing, not
// a number or below 0, and at most 100,000 (a count far beyond any real description, as a damaged
// file may hold, cannot ask for billions of lines). Lines O_0 .. O_(count-1) that the section
// lacks are empty lines, so trailing empty lines the author kept survive.
int32_t LiczbaLiniiOpisu(const DokumentProjektu& doc, std::string_view etap);
