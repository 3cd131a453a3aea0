// The rows of the stage list made again by refresh after refresh: each refresh shows the stages
// sorted as the document holds them, however often the rows of a name are made anew, and keeps no
// memory of the rows before (the address sanitizer's leak check sees what a refresh leaves).

#include <gtest/gtest.h>

#include "editor/Etapy.h"
#include "editor/ListaEtapow.h"
#include "platform/Projekt.h"

namespace {

// The names a refresh shows for the document: its stages, sorted.
std::vector<std::string> Posortowane(const DokumentProjektu& doc)
{
    TStrings nazwy;
    LiczEtapy(doc, nazwy);
    SortujNazwy(nazwy);
    std::vector<std::string> etapy;
    for (const std::string& n : nazwy)
        if (!JestSekcjaZastrzezona(n))
            etapy.push_back(n);
    return etapy;
}

std::vector<std::string> Wiersze(const TListaEtapow& lista)
{
    std::vector<std::string> nazwy;
    for (int i = 0; i < lista.Ile(); ++i)
        nazwy.push_back(lista[i].nazwa());
    return nazwy;
}

void Odswiez(const DokumentProjektu& doc, TListaEtapow& lista)
{
    TStrings sekcje;
    doc.ReadSections(sekcje);
    lista.Zbuduj(sekcje);
}

}  // namespace

TEST(ListaEtapow, RefreshAfterRefreshShowsTheDocumentsStages)
{
    // Names that match in letter case group their rows: one row, two, three, and a group that
    // grows and shrinks between refreshes.
    const struct {
        const char* tekst;
        const char* dodana;  // a section added before the later refreshes
    } przypadki[] = {
        {"[Start]\nTyp=S\n[Las]\nTyp=K\n", "Gaj"},
        {"[Las]\nTyp=K\n[LAS]\nTyp=E\n", "las"},
        {"[Las]\n[LAS]\n[las]\n[Projekt]\nMax=0\n[Gaj]\n[gaj]\n", "GAJ"},
    };
    for (const auto& p : przypadki) {
        DokumentProjektu doc;
        doc.SetText(p.tekst);
        TListaEtapow lista(doc);
        for (int raz = 0; raz < 4; ++raz) {
            if (raz == 2)
                doc.WriteString(p.dodana, "Typ", "S");
            if (raz == 3)
                doc.EraseSection(p.dodana);
            Odswiez(doc, lista);
            EXPECT_EQ(Wiersze(lista), Posortowane(doc)) << p.tekst << " refresh " << raz;
        }
    }
}
