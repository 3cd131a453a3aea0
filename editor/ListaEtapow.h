// The rows of the stage list, kept in step with the project document.
#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "platform/TablicaNazw.h"
#include "platform/Tekst.h"

// What the stage list and the stage combos show: one row per stage (every section but exactly
// "Projekt" and "@Items"), sorted by name without regard to case with ties in document order,
// each with the look of its Typ. Zbuduj makes the rows from the whole document, as the refresh
// does. Between two Zbuduj the document's sections are followed as they are added, erased and
// retyped, so Uzgodnij can bring the rows to what Zbuduj would give by changing only those
// sections' rows, each in its sorted place.
//
// Every section followed is one small entry of a flat array (a freed entry is reused), its name
// is a run of bytes in one string of names, the rows shown are an array of entry numbers in sorted
// order, and the sections of one name (without regard to case) are chained from the last one,
// which an open-addressing table finds by the name's hash: a handful of blocks whatever the size
// of the project. No sort key is kept: a row's place is found by comparing sort keys made for the
// few rows a binary search meets, and a full sort makes the keys for its own use only. A row is
// read as a Wiersz made for the reading.
class TListaEtapow : private ObserwatorDokumentu {
public:
    // What a row shows.
    struct Wiersz {
        QString tekst;            // the name as the list shows it
        const char* kolumna = ""; // the type column
        int ikona = -1;           // the type icon, -1 for none

        // The section's name, as the document holds it.
        std::string nazwa() const { return ToCp1250(tekst); }
    };

    // The widgets that show the rows, told of each change of a row: of a removal before it is
    // made, of an insertion and a change of type after.
    class Widoki {
    public:
        virtual ~Widoki() = default;
        virtual void Usun(int wiersz) = 0;
        virtual void Wstaw(int wiersz, const Wiersz& w) = 0;
        virtual void ZmienTyp(int wiersz, const Wiersz& w) = 0;
    };

    explicit TListaEtapow(DokumentProjektu& doc);
    ~TListaEtapow() override;
    TListaEtapow(const TListaEtapow&) = delete;
    TListaEtapow& operator=(const TListaEtapow&) = delete;

    // The rows made anew from the document, whose section names in document order sekcje holds
    // (the types are read in one pass along the document, with no lookup by name). True when they
    // show just what the rows before showed (names, order and types).
    bool Zbuduj(const TStrings& sekcje);
    // Whether Uzgodnij can follow the document: it has not been replaced as a whole since the
    // last Zbuduj, and the locale's collation is still the one the rows were sorted by.
    bool MoznaUzgodnic() const;
    // Brings the rows to what Zbuduj would make now, telling widoki of every row it changes.
    void Uzgodnij(Widoki& widoki);

    int Ile() const { return int(kolejnosc_.size()); }
    // The number of stages the document holds now (while it is followed).
    int LiczbaEtapow() const { return int(etapy_); }
    Wiersz operator[](int i) const { return Pokaz(wpisy_[kolejnosc_[size_t(i)]]); }
    // The last row whose text equals tekst exactly (letter case included); -1 when none does.
    int OstatniWiersz(const QString& tekst) const;
    // The number WolnyNumerEtapu gives for the document, from the sections followed; -1 when the
    // document is not followed (MoznaUzgodnic false).
    int32_t WolnyNumer() const;

private:
    // A section followed; the sections of stages are the rows.
    struct Wpis {
        uint32_t od = 0;          // where the name lies in nazwy_ (a stage's)
        uint32_t dl = 0;          // the name's length
        uint32_t nr = 0;          // the section's place: a later section has a greater number
        uint32_t poprzedni = 0;   // the section of the same name before it, or the next free entry
        int8_t ikona = -1;        // the type icon, -1 for none
        uint8_t rodzaj = 0;       // a stage, or which of the reserved sections
        bool zywy = false;        // the section is in the document
        bool pokazany = false;    // the row is one of the rows shown
    };
    // Names hashed and compared without regard to case, as the document matches them.
    struct BezWielkosci {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    void SekcjaDodana(std::string_view sekcja) override;
    void SekcjaUsunieta(std::string_view sekcja) override;
    void KluczZmieniony(std::string_view sekcja, std::string_view klucz) override;
    void DokumentZastapiony() override;

    std::string_view Nazwa(const Wpis& w) const;
    Wiersz Pokaz(const Wpis& w) const;
    // The slot of the group of that name, or the empty slot it would take.
    size_t SzukajNazwy(std::string_view nazwa) const;
    uint32_t NowyWpis(std::string_view nazwa);
    void Zwolnij(uint32_t i);
    void Licz(std::string_view nazwa, int zmiana);
    void Wygladaj(Wpis& w, std::string_view nazwa) const;
    // Every section's type icon, read in one pass along the document, in document order.
    std::vector<int8_t> Ikony() const;
    // Gives the stage entry w (of section sekcje[w.nr]) the icon of its type: from ikony when
    // Ikony gave one a section, else read by its name. Whether the icon stayed the same.
    bool OdswiezIkone(Wpis& w, const std::vector<int8_t>& ikony, const TStrings& sekcje) const;
    // Whether the entries are the ones Zbuduj would make of sekcje: one live entry a section, in
    // document order and of the same name, every stage shown, and no change waiting to be
    // followed.
    bool TeSameSekcje(const TStrings& sekcje) const;
    QCollatorSortKey Klucz(const Wpis& w) const;
    // The row's place in the sorted rows (lower bound of its key and number).
    size_t Miejsce(const Wpis& w) const;
    // The names of a and b compared: by their bytes when both are plain (PorownajBajtowo), else
    // by their sort keys.
    int Porownaj(const Wpis& a, const Wpis& b) const;
    // Whether a comes before b: the names compared, then the document's order.
    bool Przed(const Wpis& a, const Wpis& b) const;
    void Sortuj(std::vector<uint32_t>& kolejnosc) const;
    void UzgodnijGrupe(std::string_view nazwa, Widoki& widoki);

    DokumentProjektu& doc_;
    QCollator porzadek_;
    bool sledzi_ = false;
    uint32_t nastepny_ = 0;
    size_t etapy_ = 0;
    std::vector<Wpis> wpisy_;
    uint32_t wolny_;       // the first free entry
    MagazynNazw nazwy_;    // the names of the stages' entries
    TablicaGrup grupy_;    // each group's last entry
    // How many sections are named "Level n" in any letter case, by n: in an array by n for the
    // numbers up to a few times the number of stages (the numbers a new stage takes), in a map
    // for others. A number's count may lie partly in each: the array grows past numbers the map
    // holds already.
    std::vector<uint32_t> poziomy_;
    std::map<uint64_t, uint32_t> dalsze_;
    // Groups whose sections or type changed since the rows last followed them.
    std::unordered_set<std::string, BezWielkosci, BezWielkosci> zmienione_;
    // The rows shown: entries in sorted order.
    std::vector<uint32_t> kolejnosc_;
};
