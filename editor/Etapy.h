// Work on the set of stages that touches only the project document: counting and sorting the
// stages, the free "Level n" name, the rename's checks and move, the jump and item rewrites.
#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DokumentProjektu.h"

// Messages of the stage commands (UTF-8), shown word for word.
inline constexpr const char* KomunikatEtapStartowy =
    "Nie można zmieniać nazwy ani usuwać etapu startowego!";
inline constexpr const char* KomunikatTaSamaNazwa = "Nowa nazwa nie różni się od poprzedniej!";
inline constexpr const char* KomunikatPustaNazwa = "Nowa nazwa nie zawiera żadnych znaków!";
inline constexpr const char* KomunikatNazwaZastrzezona =
    "Podana nazwa koliduje z wewnętrznym identyfikatorem Fabulantu";
inline constexpr const char* KomunikatNazwaIstnieje = "Etap o podanej nazwie już istnieje!";
inline constexpr const char* PytanieUsunEtap = "Czy na pewno chcesz usunąć ten etap?";

// The number of stages: sections other than exactly "Projekt" and "@Items". nazwy receives the
// names of all sections in document order, the reserved ones included.
int LiczEtapy(const DokumentProjektu& doc, TStrings& nazwy);

// Sorts section names without regard to letter case, by the collation of the user's locale;
// names that compare equal keep their order.
void SortujNazwy(TStrings& nazwy);
// The collation of that sort, and the sort key of one name (Windows-1250) under it.
QCollator PorzadekNazw();
QCollatorSortKey KluczNazwy(const QCollator& porzadek, const QString& nazwa);
// The cheap form of that order for plain names, those of ASCII letters, digits and spaces alone:
// where PorzadekBajtowy(porzadek) holds, two plain names compare under porzadek as their bytes
// upper-cased do (PorownajBajtowo, less than, equal to or more than 0), so a sort need not make
// their sort keys. It holds for the plain C locale and the Polish and English collations: each
// puts the space before the digits, the digits in their order before the letters, and the
// letters A to Z in their order without contracting any two of them.
bool PorzadekBajtowy(const QCollator& porzadek);
bool NazwaBajtowa(std::string_view nazwa);
int PorownajBajtowo(std::string_view a, std::string_view b);

// How a stage's Typ (compared exactly) shows in the stage list: the type column's text and the
// index of its type icon, -1 for none ("S" 0, "K" 1, "E" "END" 2, "I" 3; anything else "" -1).
struct WygladTypu {
    const char* kolumna;
    int ikona;
};
WygladTypu WygladTypuEtapu(std::string_view typ);

// Whether name is the start stage's: "START" when its letters a to z are upper-cased.
bool JestEtapemStartowym(std::string_view nazwa);

// Whether the document has a section of that name, compared without regard to case; the
// reserved sections count.
bool EtapIstnieje(const DokumentProjektu& doc, std::string_view nazwa);

// The first n >= 1 for which no section is named "Level " + n in any letter case, so a new stage
// never takes over an existing one.
int32_t WolnyNumerEtapu(const DokumentProjektu& doc);
// n when nazwa is "Level " followed by n in decimal without leading zeros (at most ten digits),
// in any letter case; -1 otherwise.
int64_t NumerPoziomu(std::string_view nazwa);
// "Level " followed by n in decimal.
std::string NazwaPoziomu(int32_t n);

// A typed stage name as the project file will hold it: characters 0 to 32 removed from both ends
// (a section name is read back without them).
std::string ObetnijNazwe(std::string_view nazwa);

// The rename's checks on the new name, in their order: the same name as before, an empty name, a
// reserved name in any letter case, an existing section in any letter case. Returns the message
// of the first that fails (one of the Komunikat* texts), nullptr when the name may be taken.
const char* BladNowejNazwy(const DokumentProjektu& doc, std::string_view stara, std::string_view nowa);

// Moves the stage stara to the section nowa, which is created at the end of the document: its
// keys in their order, those with empty values left out; then erases stara. Returns false and
// changes nothing when stara has no key with a value (or names the same section as nowa).
bool PrzeniesEtap(DokumentProjektu& doc, std::string_view stara, std::string_view nowa);

// After a stage rename: in every stage (the reserved sections left out), the jumps whose value is
// exactly stara are written again with nowa. Which keys are jumps follows the first letter of
// Typ: "I" Jump; "K" gjmp, djmp, ljmp, rjmp; "S" S1a..S4a (written with this spelling); other
// stages are left alone. Nothing happens for an empty stara (an empty jump leads nowhere).
void PodmienSkoki(DokumentProjektu& doc, std::string_view stara, std::string_view nowa);

// After an item rename: every item reference equal to stary is written again with nowy: "I"
// stages NP; "K" and "S" stages W1P..W4P; other stages are left alone. Nothing happens for an
// empty stary.
void PodmienPrzedmiot(DokumentProjektu& doc, std::string_view stary, std::string_view nowy);
