// The item catalogue's work on the project document.
#include "editor/Przedmioty.h"

#include "platform/Projekt.h"
#include "platform/Tekst.h"

std::string PustyWpisPrzedmiotu()
{
    return ZapiszWpisPrzedmiotu({});
}

std::string WolnaNazwaPrzedmiotu(const DokumentProjektu& doc)
{
    for (int n = 1;; ++n) {
        std::string nazwa = "Przedmiot " + std::to_string(n);
        if (!doc.ValueExists(SekcjaPrzedmioty, nazwa))
            return nazwa;
    }
}

const char* BladNazwyPrzedmiotu(const DokumentProjektu& doc, std::string_view stara, std::string_view nowa)
{
    // A key line's name ends at its first "="; a line that begins with ";" is skipped on reading.
    if (nowa.find('=') != std::string_view::npos || nowa.starts_with(';'))
        return KomunikatZnakWNazwiePrzedmiotu;
    if (!SameTextCp1250(stara, nowa) && doc.ValueExists(SekcjaPrzedmioty, nowa))
        return KomunikatPrzedmiotIstnieje;
    return nullptr;
}

void PrzeniesPrzedmiot(DokumentProjektu& doc, std::string_view stara, std::string_view nowa)
{
    const std::string wpis = doc.ReadString(SekcjaPrzedmioty, stara, PustyWpisPrzedmiotu());
    doc.DeleteKey(SekcjaPrzedmioty, stara);
    doc.WriteString(SekcjaPrzedmioty, nowa, wpis);
}
