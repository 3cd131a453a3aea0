// The item catalogue's work on the project document: free "Przedmiot n" names, the checks of a
// new item name and the move of an entry under a new name. No widgets.
#pragma once

#include <string>
#include <string_view>

#include "platform/DokumentProjektu.h"

// Messages of the catalogue (UTF-8), shown word for word.
inline constexpr const char* KomunikatIkona32 = "Ikona musi mieć rozmiar 32x32!";
inline constexpr const char* KomunikatPrzedmiotIstnieje = "Przedmiot o podanej nazwie już istnieje!";
inline constexpr const char* KomunikatZnakWNazwiePrzedmiotu =
    "Nazwa przedmiotu nie może zawierać znaku \"=\" ani zaczynać się od \";\"!";

// The entry of a new item: both fields empty.
std::string PustyWpisPrzedmiotu();

// "Przedmiot " followed by the smallest n from 1 that no item of the catalogue bears, compared
// without regard to letter case (the document would take such a name for the existing item).
std::string WolnaNazwaPrzedmiotu(const DokumentProjektu& doc);

// The checks on a new name for the item stara, in their order: a name that could not be read
// back as a key of the catalogue (it holds "=" or begins with ";"), and a name that another
// item bears in any letter case (stara itself in another letter case is allowed). Returns the
// message of the first that fails, nullptr when the name may be taken. The name is expected
// without blanks at its ends and not empty.
const char* BladNazwyPrzedmiotu(const DokumentProjektu& doc, std::string_view stara, std::string_view nowa);

// Moves the entry of stara under nowa: the old key is deleted and the value (an empty entry when
// stara is missing) is written under nowa, which therefore goes to the end of the catalogue.
void PrzeniesPrzedmiot(DokumentProjektu& doc, std::string_view stara, std::string_view nowa);
