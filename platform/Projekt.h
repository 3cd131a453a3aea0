#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "platform/SkrotNazwy.h"

// What both programs know of a game's document beyond the INI rules: the reserved sections, the
// maximum score, the item names and the item catalogue entry.

inline constexpr std::string_view SekcjaProjekt = "Projekt";
inline constexpr std::string_view SekcjaPrzedmioty = "@Items";

// Whether a section name is one of the two reserved names (compared with case).
bool JestSekcjaZastrzezona(std::string_view name);

// The sum over every stage of its best points (greatest of 0 and p1..p4).
int32_t LiczMaxPunkty(const DokumentProjektu& doc);

// The maximum score of a document, kept as the document changes: at every moment Wartosc() is
// what LiczMaxPunkty gives for it, while a change costs only the share of the stage it touches.
// Sections are kept in groups of matching names, since every section of a group reads the points
// of the group's last section: a group adds that stage's best once for each of its sections that
// is a stage. A replaced document is counted again in full, by Policz or at the next Wartosc().
class TMaxPunkty : private ObserwatorDokumentu {
public:
    explicit TMaxPunkty(DokumentProjektu& doc);
    ~TMaxPunkty() override;
    TMaxPunkty(const TMaxPunkty&) = delete;
    TMaxPunkty& operator=(const TMaxPunkty&) = delete;

    int32_t Wartosc() const;
    // Counts the whole document now, in one pass along it with no lookup by name (an open does
    // so, so that the first store of a stage does not).
    void Policz();

private:
    struct Grupa {
        uint32_t sekcje = 0;      // sections of the group
        uint32_t etapy = 0;       // of them, those that are stages (not a reserved name)
        int32_t najlepsze = 0;    // the best points of the group's last section
    };
    using Grupy = std::unordered_map<std::string, Grupa, BezWielkosciHash, BezWielkosciRowne>;

    void SekcjaDodana(std::string_view sekcja) override;
    void SekcjaUsunieta(std::string_view sekcja) override;
    void KluczZmieniony(std::string_view sekcja, std::string_view klucz) override;
    void DokumentZastapiony() override;

    // Takes the group's share out of the sum, lets zmiana change the group (the best points of
    // its last section read anew), and puts the share back; a group without sections goes.
    template <class F>
    void ZmienGrupe(std::string_view sekcja, F&& zmiana);
    // The group of that name, made (empty) when there is none.
    Grupy::iterator GrupaNazwy(std::string_view nazwa) const;
    void Przelicz() const;

    DokumentProjektu& doc_;
    mutable Grupy grupy_;
    mutable uint32_t suma_ = 0;      // wraps around like 32-bit signed addition
    mutable bool przeliczyc_ = true;
};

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
