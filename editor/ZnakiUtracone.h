// Characters the author typed that Windows-1250 cannot hold. The project document holds
// Windows-1250 bytes, so such a character becomes "?" when its text is stored; the text is then
// remembered here as the author typed it. Before a project file or a game file is written, the
// places where the document still holds such a text are named and the author decides.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DokumentProjektu.h"

// The text as the document holds it (ToCp1250). When the code page lacks some of its characters,
// the author's text is remembered with the place it is written to (MiejsceKlucza,
// MiejscePrzedmiotu); a text is named later only where it was written, so a text of the same
// bytes elsewhere (a "?" the author typed, another project) is not taken for it.
std::string DoDokumentu(const QString& tekst, const std::string& miejsce = {});
// A stage's or an item's new name as the document holds it: without characters 0 to 32 at its
// ends, and remembered as DoDokumentu does at the place of that name.
std::string NazwaEtapuDoDokumentu(const QString& nazwa);
std::string NazwaPrzedmiotuDoDokumentu(const QString& nazwa);

// The place of a key's value (names without regard to letter case).
std::string MiejsceKlucza(std::string_view sekcja, std::string_view klucz);
// The place of a part of an item's catalogue entry: "ikona", or "linia " and the line's index
// for its description lines.
std::string MiejscePrzedmiotu(std::string_view nazwa, std::string_view czesc);

// One place of the document whose text lost characters.
struct UtraconeZnaki {
    QString miejsce;  // "Etap "Start", opis, linia 2", "Informacje o projekcie, Tytul", ...
    QString znaki;    // the characters lost, each once, in the order met, separated by blanks
};

// The places of doc that hold a remembered text: stage names, descriptions, captions,
// missing-item messages, the end caption, picture and sound paths, the project information, and
// the item catalogue's names, icon paths and description lines; in document order.
std::vector<UtraconeZnaki> ZnajdzUtraconeZnaki(const DokumentProjektu& doc);

// What is about to be written from the document.
enum class PlikZapisu { Projekt, Gra };

// Before a file is written from doc: when texts lost characters, a warning names the places and
// asks whether to write the file with "?" in their stead. "&Tak" goes on and forgets those
// texts; "Anuluj" (or closing the box) throws EAbort, which ends the command quietly before
// anything is written.
void PotwierdzUtraconeZnaki(const DokumentProjektu& doc, PlikZapisu plik);

// Whose new name is checked.
enum class RodzajNazwy { Etapu, Przedmiotu };

// A stage's or an item's name is a key, and "?" in the stead of characters the code page lacks
// would tell no names apart: a new name that holds such characters is refused at once with a
// warning naming them as the lost-characters warning does (caption "Ostrzeżenie", button "OK").
// True when the name was refused.
bool OdmowNazwyZUtraconymiZnakami(const QString& nazwa, RodzajNazwy rodzaj);

// A renamed stage or item takes its remembered texts along.
void PrzeniesUtraconeZnakiEtapu(std::string_view stara, std::string_view nowa);
void PrzeniesUtraconeZnakiPrzedmiotu(std::string_view stara, std::string_view nowa);

// Forgets every remembered text: they belong to the project open, so New, an Open that has read
// its file and a new main window start afresh.
void ZapomnijUtraconeZnaki();
