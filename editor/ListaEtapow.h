// The rows of the stage list, kept in step with the project document.
#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/DokumentProjektu.h"

// What the stage list and the stage combos show: one row per stage (every section but exactly
// "Projekt" and "@Items"), sorted by name without regard to case with ties in document order,
// each with the look of its Typ. Zbuduj makes the rows from the whole document, as the refresh
// does. Between two Zbuduj the document's sections are followed as they are added, erased and
// retyped, so Uzgodnij can bring the rows to what Zbuduj would give by changing only those
// sections' rows, each in its sorted place; the sort keys of the other rows are kept, and a row
// is found by its name through an index that is kept as well.
class TListaEtapow : private ObserwatorDokumentu {
public:
    struct Wiersz {
        Wiersz(std::string nazwa_, QString tekst_, QCollatorSortKey klucz_, uint64_t nr_)
            : nazwa(std::move(nazwa_)), tekst(std::move(tekst_)), klucz(std::move(klucz_)), nr(nr_)
        {
        }
        std::string nazwa;        // the section's name, as the document holds it
        QString tekst;            // the name as the list shows it
        QCollatorSortKey klucz;   // its sort key
        uint64_t nr = 0;          // the section's place: a later section has a greater number
        const char* kolumna = ""; // the type column
        int ikona = -1;           // the type icon, -1 for none
        size_t miejsce = 0;       // its place before, while the rows are made anew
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

    // The rows made anew from the document, whose section names in document order sekcje holds.
    // True when they show just what the rows before showed (names, order and types).
    bool Zbuduj(const TStrings& sekcje);
    // Whether Uzgodnij can follow the document: it has not been replaced as a whole since the
    // last Zbuduj, and the locale's collation is still the one the rows were sorted by.
    bool MoznaUzgodnic() const;
    // Brings the rows to what Zbuduj would make now, telling widoki of every row it changes.
    void Uzgodnij(Widoki& widoki);

    int Ile() const { return int(wiersze_.size()); }
    // The number of stages the document holds now (while it is followed).
    int LiczbaEtapow() const { return int(etapy_); }
    const Wiersz& operator[](int i) const { return *wiersze_[size_t(i)]; }
    // The last row whose text equals tekst exactly (letter case included); -1 when none does.
    int OstatniWiersz(const QString& tekst) const;
    // The number WolnyNumerEtapu gives for the document, from the sections followed; -1 when the
    // document is not followed (MoznaUzgodnic false).
    int32_t WolnyNumer() const;

private:
    struct Sekcja {
        std::string nazwa;
        uint64_t nr;
    };
    // The sections of one name (without regard to case) in document order, and their rows.
    // Nearly every group holds one section and its row, kept inside the group.
    struct Grupa {
        QVarLengthArray<Sekcja, 1> sekcje;
        QVarLengthArray<Wiersz*, 1> wiersze;
        // While the rows are made anew: the rows of before, and the making that met the group.
        QVarLengthArray<Wiersz*, 1> dawne;
        uint64_t pokolenie = 0;
    };
    // Names hashed and compared without regard to case, as the document matches them.
    struct BezWielkosci {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using Grupy = std::unordered_map<std::string, Grupa, BezWielkosci, BezWielkosci>;

    void SekcjaDodana(std::string_view sekcja) override;
    void SekcjaUsunieta(std::string_view sekcja) override;
    void KluczZmieniony(std::string_view sekcja, std::string_view klucz) override;
    void DokumentZastapiony() override;

    Grupa& GrupaNazwy(std::string_view nazwa);
    void Sledz(Grupa& grupa, std::string_view nazwa, uint64_t nr);
    void Wygladaj(Wiersz& w) const;
    std::unique_ptr<Wiersz> NowyWiersz(const std::string& nazwa, uint64_t nr) const;
    // The row's place in the sorted rows (lower bound of its key and number).
    size_t Miejsce(const Wiersz& w) const;
    void UzgodnijGrupe(std::string_view nazwa, Widoki& widoki);

    DokumentProjektu& doc_;
    QCollator porzadek_;
    bool sledzi_ = false;
    uint64_t nastepny_ = 0;
    uint64_t pokolenie_ = 0;
    size_t etapy_ = 0;
    // The document's sections and the rows, by name without regard to case.
    Grupy grupy_;
    // How many sections are named "Level n" in any letter case, by n.
    std::map<uint64_t, uint32_t> poziomy_;
    // Groups whose sections or type changed since the rows last followed them.
    std::unordered_set<std::string, BezWielkosci, BezWielkosci> zmienione_;

    std::vector<std::unique_ptr<Wiersz>> wiersze_;
};
