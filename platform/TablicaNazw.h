// What the kept groups of section names share: an open-addressing table from hashes of names
// (SkrotBezWielkosci) to the caller's groups, and names kept one after another in one string.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DokumentProjektu.h"
#include "platform/SkrotNazwy.h"
#include "platform/Tekst.h"

// Open addressing with linear probing from a name's hash to a 32-bit value (the caller's group),
// at most half full. The names stay with the caller, which says whether a value's name matches.
class TablicaGrup {
public:
    static constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();

    // Empty, with room for n groups.
    void Oproznij(size_t n)
    {
        sloty_.assign(Rozmiar(n), Slot{0, kBrak});
        ile_ = 0;
    }
    // Empty, without a block.
    void Zwolnij()
    {
        std::vector<Slot>().swap(sloty_);
        ile_ = 0;
    }
    // Room for one more group (slots found before are no longer valid).
    void Zrob()
    {
        if ((ile_ + 1) * 2 <= sloty_.size())
            return;
        std::vector<Slot> stare = std::move(sloty_);
        sloty_.assign(Rozmiar(ile_ + 1), Slot{0, kBrak});
        for (const Slot& s : stare)
            if (s.wartosc != kBrak)
                sloty_[Wolny(s.skrot)] = s;
    }
    // The slot whose value pasuje accepts among those of that hash, or the empty slot it would take.
    template <class F>
    size_t Szukaj(uint32_t skrot, F&& pasuje) const
    {
        const size_t m = sloty_.size() - 1;
        for (size_t i = DomSkrotu(skrot, m);; i = (i + 1) & m) {
            const Slot& s = sloty_[i];
            if (s.wartosc == kBrak || (s.skrot == skrot && pasuje(s.wartosc)))
                return i;
        }
    }
    // The slot's value; kBrak for an empty slot.
    uint32_t Wartosc(size_t slot) const { return sloty_[slot].wartosc; }
    void Ustaw(size_t slot, uint32_t wartosc) { sloty_[slot].wartosc = wartosc; }
    // Fills an empty slot Szukaj gave.
    void Wstaw(size_t slot, uint32_t skrot, uint32_t wartosc)
    {
        sloty_[slot] = Slot{skrot, wartosc};
        ++ile_;
    }
    // Empties a slot: later slots of its run move back, so every value stays reachable from its
    // home slot.
    void Usun(size_t i)
    {
        const size_t m = sloty_.size() - 1;
        for (size_t j = (i + 1) & m; sloty_[j].wartosc != kBrak; j = (j + 1) & m) {
            const size_t dom = DomSkrotu(sloty_[j].skrot, m);
            if (i <= j ? (dom <= i || dom > j) : (dom <= i && dom > j)) {
                sloty_[i] = sloty_[j];
                i = j;
            }
        }
        sloty_[i].wartosc = kBrak;
        --ile_;
    }
    bool Pusta() const { return sloty_.empty(); }

private:
    struct Slot {
        uint32_t skrot;
        uint32_t wartosc;
    };
    static size_t Rozmiar(size_t n)
    {
        size_t m = 16;
        while (m < 2 * n)
            m *= 2;
        return m;
    }
    size_t Wolny(uint32_t skrot) const
    {
        return Szukaj(skrot, [](uint32_t) { return false; });
    }

    std::vector<Slot> sloty_;
    size_t ile_ = 0;
};

// Names one after another in one string; each holder of a name keeps where it lies (od) and its
// length (dl). A name let go leaves its bytes as waste until the waste outweighs the names kept:
// then the string is written anew, which costs no more than the names let go since the last time.
class MagazynNazw {
public:
    // Empty, with room for the names of sekcje.
    void Oproznij(const TStrings& sekcje)
    {
        size_t bajty = 0;
        for (const std::string& n : sekcje)
            bajty += n.size();
        nazwy_.clear();
        nazwy_.reserve(Zapas(bajty));
        odpad_ = 0;
    }
    void Zwolnij()
    {
        std::string().swap(nazwy_);
        odpad_ = 0;
    }
    // Adds the name; gives where it lies.
    uint32_t Dodaj(std::string_view nazwa)
    {
        const auto od = uint32_t(nazwy_.size());
        nazwy_ += nazwa;
        return od;
    }
    std::string_view Nazwa(uint32_t od, uint32_t dl) const { return std::string_view(nazwy_).substr(od, dl); }
    void Pusc(uint32_t dl) { odpad_ += dl; }
    // Writes the names of holders anew when the waste outweighs them (a holder of length 0 has none).
    template <class T>
    void Upakuj(std::vector<T>& wlasciciele)
    {
        if (odpad_ == 0 || 2 * odpad_ <= nazwy_.size())
            return;
        std::string nazwy;
        nazwy.reserve(nazwy_.size() - odpad_);
        for (T& h : wlasciciele) {
            const std::string_view n = Nazwa(h.od, h.dl);
            h.od = uint32_t(nazwy.size());
            nazwy += n;
        }
        nazwy_ = std::move(nazwy);
        odpad_ = 0;
    }

private:
    std::string nazwy_;
    size_t odpad_ = 0;
};
