#include "platform/DokumentProjektu.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/SkrotNazwy.h"
#include "platform/Tekst.h"

// Layout
// ------
// A document is four flat blocks and a section index (and a key index for each very large
// section), so it costs little more than its text and is freed at once:
//
// - The store: the text of every line, in one block of bytes. A text read back becomes the store
//   as it is, its lines left where they lie, so a section's lines lie together; a rewrite keeps
//   them together.
// - The names: every section's name, one after another, in a block of their own.
// - The lines: 8-byte entries in one array. Each section owns a range of it (its lines in order,
//   possibly followed by free room). An entry holds where its text lies in the store, its length
//   (a length of 65,535 or more is kept in the 4 bytes in front of the text instead), the place of
//   its first "=" (one beyond 253 is found again in the text; plain lines have none) and 8 bits of
//   the hash of its name.
// - The sections: 24-byte entries in document order. An erased section stays as a dead entry
//   until the dead ones make half of all, then the array is packed.
// - A hash table taking the hash of a section name (without regard to case) to the LAST section
//   of each name of that hash; each section knows the previous section of a matching name.
//   Sections are only ever appended at the end and only the last of a name can be erased, so
//   that chain is a stack and stays exact: erasing the last makes the previous one the last.
//
// A line added to a section whose range cannot grow in place moves the section's lines to the
// end of the array with room to spare; a line replaced or deleted, and a section erased, leave
// their text in the store (and its name among the names) and their entries in the array as
// waste, as do the line ends, blanks and comments of a text read back. Once the waste outweighs
// what is in use, store and array (or the names) are rewritten without it.
//
// A key lookup in a small section walks its lines from the end comparing name hashes (a stage
// section holds a few dozen lines, whatever the size of the document); a section that grows past
// kIndexFrom lines gets a key index (name without regard to case -> its last line, counted from
// the section's start, so a move of the section keeps it valid). Deleting a line from an indexed
// section rebuilds that index (moving the lines behind it costs as much).

namespace {

constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();
constexpr size_t kIndexFrom = 48;
// Waste below these amounts is never worth a rewrite: bytes of the store, entries of the line
// array, dead sections.
constexpr size_t kMalyOdpad = size_t(1) << 20;
constexpr size_t kMalyOdpadLinii = size_t(1) << 12;
constexpr size_t kMaloMartwych = size_t(1) << 10;

// What a section read from a text may cost at most: its entry and its share of the section index.
constexpr size_t kKosztSekcji = 96;

// How many bytes the sections and lines read from a text of n bytes may take besides the text:
// a small multiple of it, so that a text of nothing but headers or one-character lines cannot
// make the reading ask for many times the memory the text itself takes.
size_t KosztDozwolony(size_t n)
{
    return 8 * n + (size_t(1) << 20);
}

// A line's length field when the length is kept in front of its text.
constexpr uint16_t kDluga = 0xFFFF;
// A line's "=" field when the "=" lies at this place or further on, and for a plain line.
constexpr uint8_t kRownaDalej = 0xFE;
constexpr uint8_t kZwykla = 0xFF;

bool Bialy(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Przytnij(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && Bialy(s[b]))
        ++b;
    while (e > b && Bialy(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// A line of a text as reading it back sees it: left out (empty, or a comment), a section header,
// a plain line or a key line. Blanks around the line, around a header's name and around a key's
// name and value do not count.
struct LiniaTekstu {
    enum Rodzaj { Pominieta, Naglowek, Zwykla, Klucz } rodzaj;
    std::string_view tekst;   // the line without blanks around it
    std::string_view nazwa;   // a header's section name, a key line's name
    std::string_view wartosc; // a key line's value
};

LiniaTekstu Rozbierz(std::string_view surowa)
{
    const std::string_view l = Przytnij(surowa);
    if (l.empty() || l.front() == ';')
        return {LiniaTekstu::Pominieta, l, {}, {}};
    if (l.front() == '[' && l.back() == ']' && l.size() >= 2)
        return {LiniaTekstu::Naglowek, l, Przytnij(l.substr(1, l.size() - 2)), {}};
    const size_t p = l.find('=');
    if (p == std::string_view::npos)
        return {LiniaTekstu::Zwykla, l, {}, {}};
    return {LiniaTekstu::Klucz, l, Przytnij(l.substr(0, p)), Przytnij(l.substr(p + 1))};
}

// A line of a text as it stands and as reading it back sees it.
struct WierszTekstu {
    std::string_view surowa;
    LiniaTekstu t;
};

// The 8 bits of a name's hash its line keeps.
uint8_t SkrotLinii(uint32_t skrot)
{
    return static_cast<uint8_t>(skrot >> 24);
}

// A section's key index: name -> its last key line, counted from the section's first line.
using IndeksKluczy = std::unordered_map<std::string, uint32_t, BezWielkosciHash, BezWielkosciRowne>;

// A line: its text in the document's store.
struct Linia {
    uint32_t od;   // where its text begins in the store
    uint16_t dl;   // the length of its text, or kDluga
    uint8_t rowna; // position of the first "=", kRownaDalej or kZwykla
    uint8_t skrot; // SkrotLinii of the name; 0 for a plain line

    bool Kluczowa() const { return rowna != kZwykla; }
    bool Dluga() const { return dl == kDluga; }
    uint32_t Dlugosc(const char* magazyn) const
    {
        if (!Dluga())
            return dl;
        uint32_t n;
        std::memcpy(&n, magazyn + od - 4, 4);
        return n;
    }
    std::string_view Tekst(const char* magazyn) const { return {magazyn + od, Dlugosc(magazyn)}; }
    // Where the store holds this line: its text, with the length in front of a long one.
    uint32_t Poczatek() const { return Dluga() ? od - 4 : od; }
    uint32_t Zajmuje(const char* magazyn) const { return Dlugosc(magazyn) + (Dluga() ? 4 : 0); }
    size_t Rowna(const char* magazyn) const
    {
        if (rowna < kRownaDalej)
            return rowna;
        return Tekst(magazyn).find('=', kRownaDalej);
    }
    std::string_view Nazwa(const char* magazyn) const
    {
        return Kluczowa() ? Tekst(magazyn).substr(0, Rowna(magazyn)) : std::string_view();
    }
    std::string_view Wartosc(const char* magazyn) const { return Tekst(magazyn).substr(Rowna(magazyn) + 1); }
};
static_assert(sizeof(Linia) == 8);

struct Sekcja {
    uint32_t nazwaOd;    // where its name begins among the names; kBrak once erased
    uint32_t nazwaDl;    // the length of its name
    uint32_t pierwsza;   // its first line in the line array
    uint32_t ile;        // how many lines it has
    uint32_t pojemnosc;  // how many entries of the array from pierwsza on are its own
    uint32_t poprzednia; // the previous section of a matching name, or kBrak

    bool Zywa() const { return nazwaOd != kBrak; }
};

// Copies line l's bytes (with the length in front of a long one) from store z to the end of store
// cel, and gives the line as it lies there.
Linia Przepisz(Linia l, const DuzyTekst& z, DuzyTekst& cel)
{
    const uint32_t poczatek = l.Poczatek();
    const auto nowy = static_cast<uint32_t>(cel.size());
    cel.append(z, poczatek, l.Zajmuje(z.data()));
    l.od = nowy + (l.od - poczatek);
    return l;
}

} // namespace

struct DokumentProjektu::Impl {
    // The text of every line, and how much of it belongs to nothing any more.
    DuzyTekst magazyn;
    size_t odpad = 0;
    // Every section's name, one after another, apart from the lines: a lookup compares a name
    // in a block small enough to stay in the caches, and a walk along the sections reads the
    // names one after another. How much of it belongs to erased sections.
    DuzyTekst nazwy;
    size_t odpadNazw = 0;
    // Every section's lines; the entries that belong to no live line are waste.
    DuzyWektor<Linia> linie;
    size_t zyweLinie = 0;
    DuzyWektor<Sekcja> sekcje;
    size_t martwe = 0;
    // Key indexes of the large sections, by the section's position.
    std::unordered_map<uint32_t, IndeksKluczy> klucze;

    // Section index: a name's hash (SkrotBezWielkosci) -> the last section of each name of that
    // hash.
    std::unordered_multimap<uint32_t, uint32_t> indeks;

    std::vector<ObserwatorDokumentu*> obserwatorzy;

    template <class F>
    void Powiadom(F&& f)
    {
        for (ObserwatorDokumentu* o : obserwatorzy)
            f(*o);
    }
    void PowiadomZastapiony()
    {
        Powiadom([](ObserwatorDokumentu& o) { o.DokumentZastapiony(); });
    }

    const char* M() const { return magazyn.data(); }

    const char* N() const { return nazwy.data(); }

    std::string_view Nazwa(const Sekcja& s) const { return {N() + s.nazwaOd, s.nazwaDl}; }
    std::string_view Nazwa(uint32_t k) const { return Nazwa(sekcje[k]); }
    const Linia& LiniaSekcji(uint32_t k, uint32_t i) const { return linie[sekcje[k].pierwsza + i]; }
    // Whether a text's section whose lines are wiersze holds what section s holds.
    bool SekcjaZgodna(const Sekcja& s, const std::vector<WierszTekstu>& wiersze) const;
    Linia& LiniaSekcji(uint32_t k, uint32_t i) { return linie[sekcje[k].pierwsza + i]; }
    size_t Zywe() const { return sekcje.size() - martwe; }

    template <class F>
    void ZaKazdaSekcja(F&& f) const
    {
        for (const Sekcja& s : sekcje)
            if (s.Zywa())
                f(s);
    }

    // The last section of a matching name, or kBrak.
    uint32_t Znajdz(std::string_view nazwa) const { return Znajdz(nazwa, SkrotBezWielkosci(nazwa)); }

    // The same, with the name's hash given.
    uint32_t Znajdz(std::string_view nazwa, uint32_t h) const
    {
        for (auto [it, koniec] = indeks.equal_range(h); it != koniec; ++it)
            if (RowneBezWielkosci(Nazwa(it->second), nazwa))
                return it->second;
        return kBrak;
    }

    // Makes section k the last of its name, and links it to the one that was the last before.
    void Ustaw(uint32_t k)
    {
        const std::string_view nazwa = Nazwa(k);
        const uint32_t h = SkrotBezWielkosci(nazwa);
        for (auto [it, koniec] = indeks.equal_range(h); it != koniec; ++it)
            if (RowneBezWielkosci(Nazwa(it->second), nazwa)) {
                sekcje[k].poprzednia = std::exchange(it->second, k);
                return;
            }
        sekcje[k].poprzednia = kBrak;
        indeks.emplace(h, k);
    }

    // The last section of its name goes: the one before it (or nothing) takes its place.
    void WyjmijZIndeksu(uint32_t k)
    {
        for (auto [it, koniec] = indeks.equal_range(SkrotBezWielkosci(Nazwa(k))); it != koniec; ++it)
            if (it->second == k) {
                if (sekcje[k].poprzednia != kBrak)
                    it->second = sekcje[k].poprzednia;
                else
                    indeks.erase(it);
                return;
            }
    }

    // Refuses (std::bad_alloc) n more bytes of the store that would not lie within 32-bit offsets.
    void Miejsce(size_t n) const
    {
        if (magazyn.size() + n > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
    }

    // A section at the end, the last of its name; without doIndeksu its place in the section
    // index waits for Indeksuj.
    uint32_t DodajSekcje(std::string_view nazwa, bool doIndeksu = true)
    {
        if (nazwy.size() + nazwa.size() > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        if (sekcje.size() >= kBrak || linie.size() >= kBrak)
            throw std::bad_alloc();
        const auto od = static_cast<uint32_t>(nazwy.size());
        nazwy.append(nazwa);
        const auto k = static_cast<uint32_t>(sekcje.size());
        const auto pierwsza = static_cast<uint32_t>(linie.size());
        sekcje.push_back(Sekcja{od, static_cast<uint32_t>(nazwa.size()), pierwsza, 0, 0, kBrak});
        if (doIndeksu)
            Ustaw(k);
        return k;
    }

    // Appends a line read from a text to section k, the last one: its lines end the array. Its key
    // index is built once the whole text has been read.
    void DodajWczytanaLinie(uint32_t k, const Linia& l)
    {
        Sekcja& s = sekcje[k];
        linie.push_back(l);
        ++s.ile;
        ++s.pojemnosc;
        ++zyweLinie;
    }

    // Puts the pieces of a line's text into the store: name, then "=" and value when rowna (the
    // place of the "=") is not kBrak, or the whole plain line.
    Linia Zapisz(std::string_view nazwa, std::string_view wartosc, size_t rowna, uint8_t skrot)
    {
        const bool zwykla = rowna == kBrak;
        const size_t dl = zwykla ? nazwa.size() : nazwa.size() + 1 + wartosc.size();
        const bool dluga = dl >= kDluga;
        Miejsce(dl + 4);
        if (dluga) {
            const auto n = static_cast<uint32_t>(dl);
            magazyn.append(reinterpret_cast<const char*>(&n), 4);
        }
        const Linia l{static_cast<uint32_t>(magazyn.size()), dluga ? kDluga : static_cast<uint16_t>(dl),
                      zwykla ? kZwykla : static_cast<uint8_t>(std::min<size_t>(rowna, kRownaDalej)),
                      zwykla ? uint8_t(0) : skrot};
        magazyn.append(nazwa);
        if (!zwykla) {
            magazyn.push_back('=');
            magazyn.append(wartosc);
        }
        return l;
    }

    Linia ZapiszKlucz(std::string_view nazwa, std::string_view wartosc)
    {
        return Zapisz(nazwa, wartosc, nazwa.size(), SkrotLinii(SkrotBezWielkosci(nazwa)));
    }

    // The last key line of section k whose name matches, counted from the section's start, or kBrak.
    uint32_t ZnajdzKlucz(uint32_t k, std::string_view nazwa) const
    {
        return ZnajdzKlucz(k, sekcje[k].pierwsza, sekcje[k].ile, nazwa);
    }

    // The same, with where the section's lines lie given (as its slot holds it).
    uint32_t ZnajdzKlucz(uint32_t k, uint32_t pierwsza, uint32_t ile, std::string_view nazwa) const
    {
        return ZnajdzKlucz(k, pierwsza, ile, nazwa, SkrotLinii(SkrotBezWielkosci(nazwa)));
    }

    // The same, with the name's line hash (SkrotLinii) given.
    [[gnu::always_inline]] uint32_t ZnajdzKlucz(uint32_t k, uint32_t pierwsza, uint32_t ile, std::string_view nazwa,
                                                uint8_t h) const
    {
        if (ile > kIndexFrom)
            return ZnajdzWIndeksie(k, nazwa);
        const auto r = static_cast<uint8_t>(std::min<size_t>(nazwa.size(), kRownaDalej));
        const Linia* l = linie.data() + pierwsza;
        const char* m = M();
        for (uint32_t i = ile; i-- > 0;) {
            if (l[i].skrot != h || l[i].rowna != r)
                continue;
            // Below kRownaDalej the "=" field is the name's length, so the name lies at the start.
            const std::string_view n =
                r < kRownaDalej ? std::string_view(m + l[i].od, nazwa.size()) : l[i].Nazwa(m);
            if (RowneBezWielkosci(n, nazwa))
                return i;
        }
        return kBrak;
    }

    // The last key line of that name in large section k, by its key index.
    [[gnu::noinline]] uint32_t ZnajdzWIndeksie(uint32_t k, std::string_view nazwa) const
    {
        const IndeksKluczy& indeks = klucze.find(k)->second;
        auto it = indeks.find(nazwa);
        return it == indeks.end() ? kBrak : it->second;
    }

    // The value of the last key of that name in the last section of that name, if there is one.
    // Both names are hashed before the section is looked for, so the two run side by side.
    [[gnu::always_inline]] bool Wartosc(std::string_view sekcja, std::string_view nazwa,
                                        std::string_view& wartosc) const
    {
        const uint32_t hs = SkrotBezWielkosci(sekcja);
        const uint8_t hk = SkrotLinii(SkrotBezWielkosci(nazwa));
        const uint32_t k = Znajdz(sekcja, hs);
        if (k == kBrak)
            return false;
        const Sekcja& s = sekcje[k];
        const uint32_t i = ZnajdzKlucz(k, s.pierwsza, s.ile, nazwa, hk);
        if (i == kBrak)
            return false;
        wartosc = linie[s.pierwsza + i].Wartosc(M());
        return true;
    }

    void DodajDoIndeksu(IndeksKluczy& indeks, uint32_t k, uint32_t i)
    {
        const Linia& l = LiniaSekcji(k, i);
        if (!l.Kluczowa())
            return;
        const std::string_view nazwa = l.Nazwa(M());
        auto it = indeks.find(nazwa);
        if (it == indeks.end())
            indeks.emplace(std::string(nazwa), i);
        else
            it->second = i;
    }

    // Gives section k the key index its size calls for: a fresh one past kIndexFrom lines, none
    // below.
    void ZbudujIndeks(uint32_t k)
    {
        const uint32_t ile = sekcje[k].ile;
        if (ile <= kIndexFrom) {
            klucze.erase(k);
            return;
        }
        IndeksKluczy& indeks = klucze[k];
        indeks.clear();
        indeks.reserve(ile);
        for (uint32_t i = 0; i < ile; ++i)
            DodajDoIndeksu(indeks, k, i);
    }

    // Appends a line to section k.
    void DodajLinie(uint32_t k, const Linia& l)
    {
        Sekcja& s = sekcje[k];
        if (s.ile == s.pojemnosc) {
            if (s.pierwsza + s.pojemnosc == linie.size()) {
                // The last range of the array grows in place.
                linie.push_back(l);
                ++s.pojemnosc;
            } else {
                // Moved to the end, with room for as many again as half its lines.
                const size_t pojemnosc = size_t(s.ile) + s.ile / 2 + 4;
                const size_t od = linie.size();
                if (od + pojemnosc >= kBrak)
                    throw std::bad_alloc();
                linie.resize(od + pojemnosc);
                std::copy_n(linie.begin() + s.pierwsza, s.ile, linie.begin() + static_cast<ptrdiff_t>(od));
                s.pierwsza = static_cast<uint32_t>(od);
                s.pojemnosc = static_cast<uint32_t>(pojemnosc);
                linie[od + s.ile] = l;
            }
        } else {
            linie[s.pierwsza + s.ile] = l;
        }
        ++s.ile;
        ++zyweLinie;
        if (s.ile == kIndexFrom + 1)
            ZbudujIndeks(k);
        else if (s.ile > kIndexFrom + 1)
            DodajDoIndeksu(klucze[k], k, s.ile - 1);
    }

    // Deletes line i of section k.
    void UsunLinie(uint32_t k, uint32_t i)
    {
        Sekcja& s = sekcje[k];
        odpad += LiniaSekcji(k, i).Zajmuje(M());
        const auto poczatek = linie.begin() + s.pierwsza;
        std::copy(poczatek + i + 1, poczatek + s.ile, poczatek + i);
        --s.ile;
        --zyweLinie;
        if (s.ile >= kIndexFrom)
            ZbudujIndeks(k);
    }

    void UsunSekcje(uint32_t k)
    {
        Sekcja& s = sekcje[k];
        odpadNazw += s.nazwaDl;
        for (uint32_t i = 0; i < s.ile; ++i)
            odpad += LiniaSekcji(k, i).Zajmuje(M());
        zyweLinie -= s.ile;
        WyjmijZIndeksu(k);
        klucze.erase(k);
        s.nazwaOd = kBrak;
        ++martwe;
        Sprzataj();
        SprzatajNazwy();
        if (martwe >= kMaloMartwych && martwe * 2 >= sekcje.size())
            Upakuj();
    }

    // Rewrites the store and the line array without their waste once the waste in either
    // outweighs what is in use.
    void Sprzataj()
    {
        const size_t odpadLinii = linie.size() - zyweLinie;
        if ((odpad < kMalyOdpad || odpad * 2 < magazyn.size()) &&
            (odpadLinii < kMalyOdpadLinii || odpadLinii * 2 < linie.size()))
            return;
        DuzyTekst nowy;
        nowy.reserve(Zapas(magazyn.size() - odpad));
        DuzyWektor<Linia> nowe;
        nowe.reserve(Zapas(zyweLinie));
        for (Sekcja& s : sekcje) {
            if (!s.Zywa())
                continue;
            const auto pierwsza = static_cast<uint32_t>(nowe.size());
            for (uint32_t i = 0; i < s.ile; ++i)
                nowe.push_back(Przepisz(linie[s.pierwsza + i], magazyn, nowy));
            s.pierwsza = pierwsza;
            s.pojemnosc = s.ile;
        }
        magazyn.swap(nowy);
        linie.swap(nowe);
        odpad = 0;
    }

    // Rewrites the names without those of erased sections once these outweigh the rest.
    void SprzatajNazwy()
    {
        if (odpadNazw < kMalyOdpad || odpadNazw * 2 < nazwy.size())
            return;
        DuzyTekst nowe;
        nowe.reserve(nazwy.size() - odpadNazw);
        for (Sekcja& s : sekcje) {
            if (!s.Zywa())
                continue;
            const auto od = static_cast<uint32_t>(nowe.size());
            nowe.append(nazwy, s.nazwaOd, s.nazwaDl);
            s.nazwaOd = od;
        }
        nazwy.swap(nowe);
        odpadNazw = 0;
    }

    // The section index made anew for every live section in document order, in a table sized for
    // them at once.
    void Indeksuj()
    {
        indeks.clear();
        indeks.reserve(Zapas(Zywe()));
        for (uint32_t k = 0; k < sekcje.size(); ++k)
            if (sekcje[k].Zywa())
                Ustaw(k);
    }

    // Drops the dead sections from the section array; the live ones take new positions.
    void Upakuj()
    {
        std::vector<uint32_t> nowa(sekcje.size(), kBrak);
        uint32_t j = 0;
        for (uint32_t i = 0; i < sekcje.size(); ++i)
            if (sekcje[i].Zywa()) {
                nowa[i] = j;
                sekcje[j++] = sekcje[i];
            }
        sekcje.resize(j);
        sekcje.shrink_to_fit();
        martwe = 0;
        std::unordered_map<uint32_t, IndeksKluczy> przeniesione;
        for (auto& [k, indeks] : klucze)
            przeniesione.emplace(nowa[k], std::move(indeks));
        klucze.swap(przeniesione);
        Indeksuj();
    }

    void Wyczysc()
    {
        DuzyTekst().swap(magazyn);
        DuzyTekst().swap(nazwy);
        DuzyWektor<Linia>().swap(linie);
        DuzyWektor<Sekcja>().swap(sekcje);
        std::unordered_multimap<uint32_t, uint32_t>().swap(indeks);
        klucze.clear();
        odpad = odpadNazw = zyweLinie = martwe = 0;
    }

    void KopiujZ(const Impl& o)
    {
        Wyczysc();
        magazyn.reserve(o.magazyn.size() - o.odpad);
        nazwy.reserve(o.nazwy.size() - o.odpadNazw);
        linie.reserve(o.zyweLinie);
        sekcje.reserve(o.Zywe());
        o.ZaKazdaSekcja([&](const Sekcja& z) {
            const uint32_t k = DodajSekcje(o.Nazwa(z));
            for (uint32_t i = 0; i < z.ile; ++i)
                DodajLinie(k, Przepisz(o.linie[z.pierwsza + i], o.magazyn, magazyn));
        });
    }

    // Reading text back, line by line (the steps after the split into lines).
    void CzytajLinie(std::string_view surowa, uint32_t& biezaca)
    {
        const LiniaTekstu t = Rozbierz(surowa);
        if (t.rodzaj == LiniaTekstu::Naglowek)
            biezaca = DodajSekcje(t.nazwa);
        if (t.rodzaj == LiniaTekstu::Pominieta || t.rodzaj == LiniaTekstu::Naglowek || biezaca == kBrak)
            return;
        DodajLinie(biezaca, t.rodzaj == LiniaTekstu::Zwykla ? Zapisz(t.tekst, {}, kBrak, 0)
                                                             : ZapiszKlucz(t.nazwa, t.wartosc));
    }
};

DokumentProjektu::DokumentProjektu() : d_(new Impl) {}

DokumentProjektu::~DokumentProjektu()
{
    delete d_;
}

DokumentProjektu::DokumentProjektu(const DokumentProjektu& o) : d_(new Impl)
{
    d_->KopiujZ(*o.d_);
}

DokumentProjektu& DokumentProjektu::operator=(const DokumentProjektu& o)
{
    if (this != &o) {
        std::unique_ptr<Impl> nowy(new Impl);
        nowy->KopiujZ(*o.d_);
        Wez(std::move(nowy));
    }
    return *this;
}

std::string DokumentProjektu::ReadString(std::string_view section, std::string_view name,
                                         std::string_view def) const
{
    std::string_view w;
    return std::string(d_->Wartosc(section, name, w) ? w : def);
}

void DokumentProjektu::WriteString(std::string_view section, std::string_view name,
                                   std::string_view value)
{
    uint32_t k = d_->Znajdz(section);
    if (k == kBrak) {
        k = d_->DodajSekcje(section);
        d_->Powiadom([this, k](ObserwatorDokumentu& o) { o.SekcjaDodana(d_->Nazwa(k)); });
    }
    const uint32_t i = d_->ZnajdzKlucz(k, name);
    if (i != kBrak) {
        // Same name without regard to case, so the index entry stays valid.
        const Linia stara = d_->LiniaSekcji(k, i);
        d_->odpad += stara.Zajmuje(d_->M());
        d_->LiniaSekcji(k, i) = d_->Zapisz(name, value, name.size(), stara.skrot);
    } else {
        // The line's "=" is the first one in its text, as when the text is read back.
        const size_t p = name.find('=');
        const Linia l = p == std::string_view::npos
                            ? d_->ZapiszKlucz(name, value)
                            : d_->Zapisz(name, value, p, SkrotLinii(SkrotBezWielkosci(name.substr(0, p))));
        d_->DodajLinie(k, l);
    }
    d_->Sprzataj();
    d_->Powiadom([this, k, name](ObserwatorDokumentu& o) { o.KluczZmieniony(d_->Nazwa(k), name); });
}

int32_t DokumentProjektu::ReadInteger(std::string_view section, std::string_view name, int32_t def) const
{
    std::string_view w;
    return d_->Wartosc(section, name, w) ? StrToIntDef(w, def) : def;
}

void DokumentProjektu::WriteInteger(std::string_view section, std::string_view name, int32_t value)
{
    WriteString(section, name, std::to_string(value));
}

bool DokumentProjektu::ReadBool(std::string_view section, std::string_view name, bool def) const
{
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void DokumentProjektu::WriteBool(std::string_view section, std::string_view name, bool value)
{
    WriteString(section, name, value ? "1" : "0");
}

void DokumentProjektu::EraseSection(std::string_view section)
{
    const uint32_t k = d_->Znajdz(section);
    if (k != kBrak) {
        const std::string nazwa = d_->obserwatorzy.empty() ? std::string() : std::string(d_->Nazwa(k));
        d_->UsunSekcje(k);
        d_->Powiadom([&nazwa](ObserwatorDokumentu& o) { o.SekcjaUsunieta(nazwa); });
    }
}

void DokumentProjektu::DeleteKey(std::string_view section, std::string_view name)
{
    const uint32_t k = d_->Znajdz(section);
    if (k == kBrak)
        return;
    const uint32_t i = d_->ZnajdzKlucz(k, name);
    if (i != kBrak) {
        d_->UsunLinie(k, i);
        d_->Sprzataj();
        d_->Powiadom([this, k, name](ObserwatorDokumentu& o) { o.KluczZmieniony(d_->Nazwa(k), name); });
    }
}

void DokumentProjektu::ReadSection(std::string_view section, TStrings& list) const
{
    list.clear();
    const uint32_t k = d_->Znajdz(section);
    if (k != kBrak) {
        const Sekcja& s = d_->sekcje[k];
        list.reserve(s.ile);
        for (uint32_t i = 0; i < s.ile; ++i)
            list.emplace_back(d_->LiniaSekcji(k, i).Nazwa(d_->M()));
    }
}

void DokumentProjektu::ReadSections(TStrings& list) const
{
    list.clear();
    list.reserve(d_->Zywe());
    d_->ZaKazdaSekcja([&](const Sekcja& s) { list.emplace_back(d_->Nazwa(s)); });
}

void DokumentProjektu::ReadSections(std::span<const std::string_view> keys, const OdwiedzSekcje& f) const
{
    const auto& sekcje = d_->sekcje;
    // Each live section's last section of its name, found walking back along the links to the
    // previous section of a matching name: a section no later one links to is the last. When the
    // section index holds as many names as there are sections, every section is the only one of
    // its name and its own last, and no walk is needed.
    std::vector<uint32_t> ostatnia;
    if (d_->indeks.size() != d_->Zywe()) {
        ostatnia.assign(sekcje.size(), kBrak);
        for (uint32_t k = uint32_t(sekcje.size()); k-- > 0;) {
            const Sekcja& s = sekcje[k];
            if (!s.Zywa())
                continue;
            if (ostatnia[k] == kBrak)
                ostatnia[k] = k;
            if (s.poprzednia != kBrak)
                ostatnia[s.poprzednia] = ostatnia[k];
        }
    }
    const auto ostatniaZ = [&ostatnia](uint32_t k) { return ostatnia.empty() ? k : ostatnia[k]; };
    std::vector<uint8_t> skroty(keys.size());
    for (size_t j = 0; j < keys.size(); ++j)
        skroty[j] = SkrotLinii(SkrotBezWielkosci(keys[j]));
    std::vector<std::string_view> wartosci(keys.size());
    const char* m = d_->M();
    for (uint32_t k = 0; k < sekcje.size(); ++k) {
        if (!sekcje[k].Zywa())
            continue;
        const uint32_t z = ostatniaZ(k);
        const Sekcja& s = sekcje[z];
        for (size_t j = 0; j < keys.size(); ++j) {
            const uint32_t i = d_->ZnajdzKlucz(z, s.pierwsza, s.ile, keys[j], skroty[j]);
            wartosci[j] = i == kBrak ? std::string_view() : d_->linie[s.pierwsza + i].Wartosc(m);
        }
        f(d_->Nazwa(k), wartosci.data());
    }
}

bool DokumentProjektu::ValueExists(std::string_view section, std::string_view name) const
{
    const uint32_t k = d_->Znajdz(section);
    if (k == kBrak)
        return false;
    if (d_->ZnajdzKlucz(k, name) != kBrak)
        return true;
    if (name.empty()) {
        // A plain line is listed with an empty name.
        for (uint32_t i = 0; i < d_->sekcje[k].ile; ++i)
            if (!d_->LiniaSekcji(k, i).Kluczowa())
                return true;
    }
    return false;
}

void DokumentProjektu::GetStrings(TStrings& list) const
{
    const char* m = d_->M();
    d_->ZaKazdaSekcja([&](const Sekcja& s) {
        std::string h;
        h.reserve(s.nazwaDl + 2);
        h.push_back('[');
        h.append(d_->Nazwa(s)).push_back(']');
        list.push_back(std::move(h));
        for (uint32_t i = 0; i < s.ile; ++i)
            list.emplace_back(d_->linie[s.pierwsza + i].Tekst(m));
        list.emplace_back();
    });
}

void DokumentProjektu::SetStrings(const TStrings& list)
{
    std::unique_ptr<Impl> nowy(new Impl);
    size_t n = 0;
    for (const std::string& l : list)
        n += l.size();
    nowy->magazyn.reserve(n);
    nowy->linie.reserve(list.size());
    uint32_t biezaca = kBrak;
    for (const std::string& l : list)
        nowy->CzytajLinie(l, biezaca);
    Wez(std::move(nowy));
}

void DokumentProjektu::Wez(std::unique_ptr<Impl> nowy)
{
    std::swap(nowy->obserwatorzy, d_->obserwatorzy);
    delete std::exchange(d_, nowy.release());
    d_->PowiadomZastapiony();
}

void DokumentProjektu::Clear()
{
    d_->Wyczysc();
    d_->PowiadomZastapiony();
}

bool DokumentProjektu::SectionExists(std::string_view section) const
{
    return d_->Znajdz(section) != kBrak;
}

void DokumentProjektu::DodajObserwatora(ObserwatorDokumentu* obserwator)
{
    d_->obserwatorzy.push_back(obserwator);
}

void DokumentProjektu::UsunObserwatora(ObserwatorDokumentu* obserwator)
{
    std::erase(d_->obserwatorzy, obserwator);
}

std::string DokumentProjektu::GetText() const
{
    const char* m = d_->M();
    size_t n = 0;
    d_->ZaKazdaSekcja([&](const Sekcja& s) {
        n += s.nazwaDl + 4 + 2;
        for (uint32_t i = 0; i < s.ile; ++i)
            n += d_->linie[s.pierwsza + i].Dlugosc(m) + 2;
    });
    std::string out;
    out.reserve(n);
    d_->ZaKazdaSekcja([&](const Sekcja& s) {
        out.push_back('[');
        out.append(d_->Nazwa(s));
        out.append("]\r\n");
        for (uint32_t i = 0; i < s.ile; ++i) {
            out.append(d_->linie[s.pierwsza + i].Tekst(m));
            out.append("\r\n");
        }
        out.append("\r\n");
    });
    return out;
}

namespace {

// Calls f with each line of the text: lines end at CR LF, a lone CR or a lone LF, and a NUL ends
// the text.
template <class F>
void ZaKazdaLinia(std::string_view text, F&& f)
{
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    size_t p = 0;
    const size_t n = text.size();
    while (p < n) {
        size_t e = p;
        while (e < n && text[e] != '\r' && text[e] != '\n')
            ++e;
        f(text.substr(p, e - p));
        p = e;
        if (p < n && text[p] == '\r')
            ++p;
        if (p < n && text[p] == '\n')
            ++p;
    }
}

} // namespace

void DokumentProjektu::SetText(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    DuzyTekst kopia;
    kopia.reserve(Zapas(text.size()));
    kopia.assign(text);
    SetText(std::move(kopia));
}

void DokumentProjektu::SetText(DuzyTekst&& text)
{
    const size_t nul = text.find('\0');
    if (nul != DuzyTekst::npos)
        text.resize(nul);
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    // Read into a document of its own, which replaces this one only once it is whole: a text that
    // cannot be read leaves this document as it was.
    std::unique_ptr<Impl> nowy(new Impl);
    Impl& d = *nowy;
    // The text becomes the store: every line stays where it lies in it, and the bytes between
    // lines (line ends, blanks, comments, section headers, whose names are copied) are waste.
    d.magazyn = std::move(text);
    char* const m = d.magazyn.data();
    // Lines too long for a line entry take their length in front of them: they are copied after
    // the text once it has all been read.
    DuzyTekst dlugie;
    std::vector<uint32_t> dlugieLinie;
    size_t uzyte = 0;
    uint32_t biezaca = kBrak;
    {
        // What the sections and lines may take besides the text itself.
        const size_t budzet = KosztDozwolony(d.magazyn.size());
        // No more lines than line ends (a text whose lines end in a lone CR grows the array
        // instead).
        const size_t linii = static_cast<size_t>(std::count(d.magazyn.begin(), d.magazyn.end(), '\n')) + 1;
        d.linie.reserve(Zapas(std::min(linii, budzet / sizeof(Linia))));
        // Room for a section at every "[", as far as there are lines for them.
        d.sekcje.reserve(Zapas(std::min({linii, static_cast<size_t>(std::count(d.magazyn.begin(), d.magazyn.end(), '[')),
                                         budzet / kKosztSekcji})));
        ZaKazdaLinia(d.magazyn, [&](std::string_view surowa) {
            const LiniaTekstu t = Rozbierz(surowa);
            if (t.rodzaj == LiniaTekstu::Naglowek) {
                if ((d.sekcje.size() + 1) * kKosztSekcji + d.linie.size() * sizeof(Linia) > budzet)
                    throw TekstZbytGesty();
                biezaca = d.DodajSekcje(t.nazwa, false);
            }
            if (t.rodzaj == LiniaTekstu::Pominieta || t.rodzaj == LiniaTekstu::Naglowek || biezaca == kBrak)
                return;
            const std::string_view l = t.tekst;
            char* const poczatek = m + (l.data() - m);
            Linia linia{static_cast<uint32_t>(l.data() - m), 0, kZwykla, 0};
            size_t dl = l.size();
            if (t.rodzaj == LiniaTekstu::Klucz) {
                // The name starts the line. Blanks around the "=" are dropped: the line only gets
                // shorter, so it is rewritten where it lies.
                const size_t n = t.nazwa.size();
                dl = n + 1 + t.wartosc.size();
                if (l[n] != '=' || t.wartosc.data() != l.data() + n + 1) {
                    poczatek[n] = '=';
                    std::memmove(poczatek + n + 1, t.wartosc.data(), t.wartosc.size());
                }
                linia.rowna = static_cast<uint8_t>(std::min<size_t>(n, kRownaDalej));
                linia.skrot = SkrotLinii(SkrotBezWielkosci(t.nazwa));
            }
            if (dl >= kDluga) {
                const auto n = static_cast<uint32_t>(dl);
                dlugie.append(reinterpret_cast<const char*>(&n), 4);
                linia.od = static_cast<uint32_t>(dlugie.size());
                dlugie.append(poczatek, dl);
                linia.dl = kDluga;
                dlugieLinie.push_back(static_cast<uint32_t>(d.linie.size()));
                uzyte += dl + 4;
            } else {
                linia.dl = static_cast<uint16_t>(dl);
                uzyte += dl;
            }
            if ((d.linie.size() + 1) * sizeof(Linia) + d.sekcje.size() * kKosztSekcji > budzet)
                throw TekstZbytGesty();
            d.DodajWczytanaLinie(biezaca, linia);
        });
        d.Indeksuj();
        if (!dlugie.empty()) {
            d.Miejsce(dlugie.size());
            const auto za = static_cast<uint32_t>(d.magazyn.size());
            d.magazyn.append(dlugie);
            for (const uint32_t i : dlugieLinie)
                d.linie[i].od += za;
        }
    }
    d.odpad = d.magazyn.size() - uzyte;
    // The key indexes of large sections, now that every line can be read where it lies.
    for (uint32_t k = 0; k < d.sekcje.size(); ++k)
        if (d.sekcje[k].ile > kIndexFrom)
            d.ZbudujIndeks(k);
    Wez(std::move(nowy));
}

namespace {

// Whether a line of a text (whole, before trimming, and as read back) gives the document's line:
// as it stands, or as the reading rules make it (blanks around the line, its name and its value
// dropped).
bool LiniaZgodna(const WierszTekstu& w, std::string_view tekst)
{
    const LiniaTekstu& t = w.t;
    if (w.surowa == tekst || t.tekst == tekst)
        return true;
    const size_t n = t.nazwa.size();
    return t.rodzaj == LiniaTekstu::Klucz && tekst.size() == n + 1 + t.wartosc.size() &&
           tekst.substr(0, n) == t.nazwa && tekst[n] == '=' && tekst.substr(n + 1) == t.wartosc;
}

// The key lines of a section by name without regard to case, the last of a repeated name only:
// pairs of the upper-case name and the line's place among the section's lines, sorted by name.
template <class Nazwa>
std::vector<std::pair<std::string, size_t>> OstatnieKlucze(size_t ile, Nazwa&& nazwa)
{
    std::vector<std::pair<std::string, size_t>> klucze;
    for (size_t i = 0; i < ile; ++i)
        if (const std::optional<std::string_view> n = nazwa(i))
            klucze.emplace_back(UpperCp1250(*n), i);
    std::stable_sort(klucze.begin(), klucze.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of each run of one name, the last line in the section stays.
    std::vector<std::pair<std::string, size_t>> ostatnie;
    for (size_t i = 0; i < klucze.size(); ++i)
        if (i + 1 == klucze.size() || klucze[i + 1].first != klucze[i].first)
            ostatnie.push_back(std::move(klucze[i]));
    return ostatnie;
}

} // namespace

// Whether the lines of a text's section hold what section s holds: the same keys with the same
// values, the last line of a name repeated without regard to case counting (as lookups read it),
// and the same plain lines in the same order, whatever the order of the key lines. Most often the
// lines are the same in the same order.
bool DokumentProjektu::Impl::SekcjaZgodna(const Sekcja& s, const std::vector<WierszTekstu>& wiersze) const
{
    const char* m = M();
    const Linia* l = linie.data() + s.pierwsza;
    if (wiersze.size() == s.ile) {
        bool poKolei = true;
        for (size_t i = 0; poKolei && i < wiersze.size(); ++i)
            poKolei = LiniaZgodna(wiersze[i], l[i].Tekst(m));
        if (poKolei)
            return true;
    }
    // Plain lines, in order.
    size_t j = 0;
    for (uint32_t i = 0; i < s.ile; ++i) {
        if (l[i].Kluczowa())
            continue;
        while (j < wiersze.size() && wiersze[j].t.rodzaj == LiniaTekstu::Klucz)
            ++j;
        if (j == wiersze.size() || !LiniaZgodna(wiersze[j], l[i].Tekst(m)))
            return false;
        ++j;
    }
    while (j < wiersze.size() && wiersze[j].t.rodzaj == LiniaTekstu::Klucz)
        ++j;
    if (j != wiersze.size())
        return false;
    // Keys, each with the value of its last line.
    const auto wDokumencie = OstatnieKlucze(s.ile, [&](size_t i) -> std::optional<std::string_view> {
        if (!l[i].Kluczowa())
            return std::nullopt;
        return Przytnij(l[i].Nazwa(m));
    });
    const auto wTekscie = OstatnieKlucze(wiersze.size(), [&](size_t i) -> std::optional<std::string_view> {
        if (wiersze[i].t.rodzaj != LiniaTekstu::Klucz)
            return std::nullopt;
        return wiersze[i].t.nazwa;
    });
    if (wDokumencie.size() != wTekscie.size())
        return false;
    for (size_t k = 0; k < wDokumencie.size(); ++k) {
        const Linia& ld = l[wDokumencie[k].second];
        const WierszTekstu& wt = wiersze[wTekscie[k].second];
        if (wDokumencie[k].first != wTekscie[k].first)
            return false;
        // The last lines of a name then match as lines do, their names in the same letter case.
        if (!(Przytnij(ld.Nazwa(m)) == wt.t.nazwa && ld.Wartosc(m) == wt.t.wartosc) && !LiniaZgodna(wt, ld.Tekst(m)))
            return false;
    }
    return true;
}

bool DokumentProjektu::TaSamaTresc(std::string_view text) const
{
    const Impl& d = *d_;
    const char* m = d.M();
    // The text form byte for byte, compared piece by piece without building it.
    {
        size_t p = 0;
        const auto dalej = [&](std::string_view kawalek) {
            if (text.size() - p < kawalek.size() || text.compare(p, kawalek.size(), kawalek) != 0)
                return false;
            p += kawalek.size();
            return true;
        };
        bool rowny = true;
        for (const Sekcja& s : d.sekcje) {
            if (!s.Zywa())
                continue;
            rowny = dalej("[") && dalej(d.Nazwa(s)) && dalej("]\r\n");
            for (uint32_t i = 0; rowny && i < s.ile; ++i)
                rowny = dalej(d.linie[s.pierwsza + i].Tekst(m)) && dalej("\r\n");
            if (!rowny || !dalej("\r\n")) {
                rowny = false;
                break;
            }
        }
        if (rowny && p == text.size())
            return true;
    }

    // The same sections with the same lines, each found by its name. A repeated name anywhere
    // takes the sections in document order instead.
    bool poKolei = false;
    d.ZaKazdaSekcja([&](const Sekcja& s) { poKolei |= s.poprzednia != kBrak; });
    std::vector<bool> spotkane(poKolei ? 0 : d.sekcje.size());
    size_t nastepna = 0;
    const Sekcja* biezaca = nullptr;
    std::vector<WierszTekstu> wiersze;
    size_t sekcji = 0;
    bool zgodne = true;
    ZaKazdaLinia(text, [&](std::string_view surowa) {
        if (!zgodne)
            return;
        const LiniaTekstu t = Rozbierz(surowa);
        if (t.rodzaj == LiniaTekstu::Pominieta)
            return;
        if (t.rodzaj == LiniaTekstu::Naglowek) {
            if (biezaca && !d.SekcjaZgodna(*biezaca, wiersze)) {
                zgodne = false;
                return;
            }
            const std::string_view nazwa = t.nazwa;
            ++sekcji;
            biezaca = nullptr;
            if (poKolei) {
                while (nastepna < d.sekcje.size() && !d.sekcje[nastepna].Zywa())
                    ++nastepna;
                if (nastepna < d.sekcje.size())
                    biezaca = &d.sekcje[nastepna++];
            } else {
                const uint32_t k = d.Znajdz(nazwa);
                // A second section of this name: the text repeats it.
                if (k != kBrak && !spotkane[k]) {
                    spotkane[k] = true;
                    biezaca = &d.sekcje[k];
                }
            }
            if (!biezaca || d.Nazwa(*biezaca) != nazwa) {
                zgodne = false;
                return;
            }
            wiersze.clear();
            return;
        }
        if (biezaca)
            wiersze.push_back({surowa, t});
    });
    if (!zgodne || (biezaca && !d.SekcjaZgodna(*biezaca, wiersze)))
        return false;
    if (poKolei) {
        while (nastepna < d.sekcje.size() && !d.sekcje[nastepna].Zywa())
            ++nastepna;
        return nastepna == d.sekcje.size() && sekcji == d.Zywe();
    }
    // Each section of the text met a section of its own, so equal counts leave none unmet.
    return sekcji == d.Zywe();
}

TStrings SplitLines(std::string_view text)
{
    TStrings out;
    ZaKazdaLinia(text, [&](std::string_view linia) { out.emplace_back(linia); });
    return out;
}

namespace {
int HexCyfra(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<int32_t> TryStrToInt(std::string_view text)
{
    size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    text.remove_prefix(p);
    if (text.empty())
        return std::nullopt;

    // Hexadecimal: "$", "x", "X", "0x", "0X", then one to eight digits.
    size_t hex = 0;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X')
        hex = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hex = 2;
    if (hex) {
        std::string_view cyfry = text.substr(hex);
        if (cyfry.empty() || cyfry.size() > 8)
            return std::nullopt;
        uint32_t v = 0;
        for (char c : cyfry) {
            const int d = HexCyfra(c);
            if (d < 0)
                return std::nullopt;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        return static_cast<int32_t>(v);
    }

    bool ujemna = false;
    if (text[0] == '+' || text[0] == '-') {
        ujemna = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const int64_t granica = ujemna ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > granica)
            return std::nullopt;
    }
    return static_cast<int32_t>(ujemna ? -v : v);
}

int32_t StrToIntDef(std::string_view text, int32_t def)
{
    return TryStrToInt(text).value_or(def);
}
