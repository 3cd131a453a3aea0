#include "platform/DokumentProjektu.h"

#include <limits>
#include <list>
#include <memory>
#include <new>
#include <unordered_map>

#include "platform/Tekst.h"

// Layout
// ------
// Sections live in a std::list in document order, so a section keeps its address for life and
// erasing one anywhere costs nothing. An open-addressing hash table takes a section name
// (without regard to case) to the LAST section of that name; each section points to the
// previous section of a matching name. Sections are only ever appended at the end and only the
// last of a name can be erased, so that chain is a stack and stays exact: erasing the last makes
// the previous one the last.
//
// The text of every line lives in one store per document, a single block of bytes; a line holds
// where its text lies there, its length, the place of its "=" and the hash of its name (16 bytes
// in all), so a document costs little more than its text and is freed at once. A line replaced
// or deleted leaves its old text in the store as waste; once the waste outweighs the live text
// the store is rewritten without it.
//
// Lines of a section live in a vector in order. A key lookup in a small section walks it from the
// end comparing name hashes (a stage section holds a few dozen lines, whatever the size of the
// document); a section that grows past kIndexFrom lines gets a key index (name without regard to
// case -> its last line). Deleting a line from an indexed section rebuilds that index (the vector
// erase costs as much); replacing a line in place keeps it, since the new name matches the old.

namespace {

constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();
constexpr size_t kIndexFrom = 48;
// The hash of a plain line; the hash of a name is always odd.
constexpr uint32_t kBezNazwy = 0;
// Waste in the store below this many bytes is never worth a rewrite.
constexpr size_t kMalyOdpad = size_t(1) << 20;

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

// Hash of the upper-case form of a name.
uint32_t Skrot(std::string_view s)
{
    const unsigned char* w = TablicaWielkichCp1250();
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= w[static_cast<unsigned char>(c)];
        h *= 16777619u;
    }
    h ^= h >> 15;
    return h | 1u;
}

bool Rowne(std::string_view a, std::string_view b)
{
    // Names are mostly looked up as they are written: equal bytes settle it at once.
    return a == b || SameTextCp1250(a, b);
}

struct BezWielkosciHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return Skrot(s); }
};

struct BezWielkosciRowne {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return Rowne(a, b); }
};

// A line: its text in the document's store.
struct Linia {
    uint32_t od = 0;       // where its text begins in the store
    uint32_t dl = 0;       // the length of its text
    uint32_t rowna = kBrak; // position of the first "=", or kBrak for a plain line
    uint32_t skrot = kBezNazwy; // hash of the name; kBezNazwy for a plain line

    bool Kluczowa() const { return rowna != kBrak; }
    std::string_view Tekst(const char* magazyn) const { return {magazyn + od, dl}; }
    std::string_view Nazwa(const char* magazyn) const
    {
        return Kluczowa() ? std::string_view(magazyn + od, rowna) : std::string_view();
    }
    std::string_view Wartosc(const char* magazyn) const
    {
        return {magazyn + od + rowna + 1, dl - rowna - 1};
    }
};

struct Sekcja {
    std::string nazwa;
    std::vector<Linia> linie;
    uint32_t skrot = 0; // of the name
    // The comparison that last met this section (TaSamaTresc), so each is met at most once.
    mutable uint64_t spotkana = 0;
    // Only for large sections: name without regard to case -> its last key line.
    std::unique_ptr<std::unordered_map<std::string, uint32_t, BezWielkosciHash, BezWielkosciRowne>> indeks;
    Sekcja* poprzednia = nullptr; // previous section of a matching name
    std::list<Sekcja>::iterator ja;

    void ZbudujIndeks(const char* magazyn)
    {
        indeks = std::make_unique<decltype(indeks)::element_type>();
        indeks->reserve(linie.size());
        for (uint32_t i = 0; i < linie.size(); ++i)
            DodajDoIndeksu(i, magazyn);
    }

    void DodajDoIndeksu(uint32_t i, const char* magazyn)
    {
        const Linia& l = linie[i];
        if (!l.Kluczowa())
            return;
        const std::string_view nazwa = l.Nazwa(magazyn);
        auto it = indeks->find(nazwa);
        if (it == indeks->end())
            indeks->emplace(std::string(nazwa), i);
        else
            it->second = i;
    }

    void Dodaj(const Linia& l, const char* magazyn)
    {
        linie.push_back(l);
        if (indeks)
            DodajDoIndeksu(static_cast<uint32_t>(linie.size() - 1), magazyn);
        else if (linie.size() > kIndexFrom)
            ZbudujIndeks(magazyn);
    }

    // The last key line whose name matches, or kBrak.
    uint32_t Znajdz(std::string_view nazwa, const char* magazyn) const
    {
        if (indeks) {
            auto it = indeks->find(nazwa);
            return it == indeks->end() ? kBrak : it->second;
        }
        const uint32_t h = Skrot(nazwa);
        for (size_t i = linie.size(); i-- > 0;) {
            const Linia& l = linie[i];
            if (l.skrot == h && l.rowna == nazwa.size() && Rowne(l.Nazwa(magazyn), nazwa))
                return static_cast<uint32_t>(i);
        }
        return kBrak;
    }

    void Usun(uint32_t i, const char* magazyn)
    {
        linie.erase(linie.begin() + i);
        if (linie.size() > kIndexFrom)
            ZbudujIndeks(magazyn);
        else
            indeks.reset();
    }
};

// Open addressing with linear probing: section name -> the last section of that name.
class IndeksSekcji {
    // The home slot of a hash. Every hash is odd, so its lowest bit says nothing.
    static size_t Dom(uint32_t skrot, size_t m) { return (skrot >> 1) & m; }

public:
    Sekcja* Znajdz(std::string_view nazwa, uint32_t h) const
    {
        if (sloty_.empty())
            return nullptr;
        const size_t m = sloty_.size() - 1;
        for (size_t i = Dom(h, m);; i = (i + 1) & m) {
            const Slot& s = sloty_[i];
            if (!s.sekcja)
                return nullptr;
            if (s.skrot == h && Rowne(s.sekcja->nazwa, nazwa))
                return s.sekcja;
        }
    }

    // Makes the section the last of its name; gives the one that was the last before, if any.
    Sekcja* Ustaw(Sekcja* sekcja)
    {
        if ((ile_ + 1) * 2 > sloty_.size())
            Powieksz();
        const size_t m = sloty_.size() - 1;
        for (size_t i = Dom(sekcja->skrot, m);; i = (i + 1) & m) {
            Slot& s = sloty_[i];
            if (!s.sekcja) {
                s = Slot{sekcja->skrot, sekcja};
                ++ile_;
                return nullptr;
            }
            if (s.skrot == sekcja->skrot && Rowne(s.sekcja->nazwa, sekcja->nazwa)) {
                Sekcja* poprzednia = s.sekcja;
                s.sekcja = sekcja;
                return poprzednia;
            }
        }
    }

    // The last section of its name goes: the one before it (or nothing) takes its place.
    void Usun(Sekcja* sekcja)
    {
        const size_t m = sloty_.size() - 1;
        size_t i = Dom(sekcja->skrot, m);
        while (sloty_[i].sekcja != sekcja)
            i = (i + 1) & m;
        if (sekcja->poprzednia) {
            sloty_[i].sekcja = sekcja->poprzednia;
            return;
        }
        // Backward-shift deletion keeps every probe sequence unbroken.
        for (size_t j = i;;) {
            j = (j + 1) & m;
            if (!sloty_[j].sekcja)
                break;
            const size_t k = Dom(sloty_[j].skrot, m); // home slot of the entry at j
            const bool zostaje = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!zostaje) {
                sloty_[i] = sloty_[j];
                i = j;
            }
        }
        sloty_[i] = Slot{};
        --ile_;
    }

    void Wyczysc()
    {
        if (ile_ == 0)
            return;
        std::fill(sloty_.begin(), sloty_.end(), Slot{});
        ile_ = 0;
    }

private:
    struct Slot {
        uint32_t skrot = 0;
        Sekcja* sekcja = nullptr;
    };

    void Powieksz()
    {
        std::vector<Slot> stare = std::move(sloty_);
        sloty_.assign(stare.empty() ? 16 : stare.size() * 2, Slot{});
        const size_t m = sloty_.size() - 1;
        for (const Slot& s : stare) {
            if (!s.sekcja)
                continue;
            size_t i = Dom(s.skrot, m);
            while (sloty_[i].sekcja)
                i = (i + 1) & m;
            sloty_[i] = s;
        }
    }

    std::vector<Slot> sloty_;
    size_t ile_ = 0;
};

} // namespace

struct DokumentProjektu::Impl {
    std::list<Sekcja> sekcje;
    IndeksSekcji indeks;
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
    // The text of every line, and how much of it belongs to no line any more.
    std::string magazyn;
    size_t odpad = 0;
    // Counts comparisons with a text, so sections can tell the current one's visit (TaSamaTresc).
    mutable uint64_t porownania = 0;

    // Lines read for the section being read, moved into it in one piece when it is complete.
    std::vector<Linia> bufor;

    const char* M() const { return magazyn.data(); }

    Sekcja* Znajdz(std::string_view nazwa) const { return indeks.Znajdz(nazwa, Skrot(nazwa)); }

    Sekcja* DodajSekcje(std::string_view nazwa)
    {
        sekcje.emplace_back();
        Sekcja* s = &sekcje.back();
        s->nazwa.assign(nazwa);
        s->skrot = Skrot(nazwa);
        s->ja = std::prev(sekcje.end());
        s->poprzednia = indeks.Ustaw(s);
        return s;
    }

    void UsunSekcje(Sekcja* s)
    {
        for (const Linia& l : s->linie)
            odpad += l.dl;
        indeks.Usun(s);
        sekcje.erase(s->ja);
        Sprzataj();
    }

    void Wyczysc()
    {
        indeks.Wyczysc();
        sekcje.clear();
        std::string().swap(magazyn);
        odpad = 0;
    }

    // Puts the pieces of a line's text into the store: name, then "=" and value when there is a
    // name (rowna != kBrak), or the whole plain line.
    Linia Zapisz(std::string_view nazwa, std::string_view wartosc, uint32_t rowna, uint32_t skrot)
    {
        const size_t dl = rowna == kBrak ? nazwa.size() : nazwa.size() + 1 + wartosc.size();
        if (magazyn.size() + dl > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        Linia l{static_cast<uint32_t>(magazyn.size()), static_cast<uint32_t>(dl), rowna, skrot};
        magazyn.append(nazwa);
        if (rowna != kBrak) {
            magazyn.push_back('=');
            magazyn.append(wartosc);
        }
        return l;
    }

    Linia ZapiszKlucz(std::string_view nazwa, std::string_view wartosc)
    {
        const uint32_t r = nazwa.size() >= kBrak ? kBrak : static_cast<uint32_t>(nazwa.size());
        return Zapisz(nazwa, wartosc, r, Skrot(nazwa));
    }

    // Rewrites the store without its waste once the waste outweighs the live text.
    void Sprzataj()
    {
        if (odpad < kMalyOdpad || odpad * 2 < magazyn.size())
            return;
        std::string nowy;
        nowy.reserve(magazyn.size() - odpad);
        for (Sekcja& s : sekcje)
            for (Linia& l : s.linie) {
                const uint32_t od = static_cast<uint32_t>(nowy.size());
                nowy.append(magazyn, l.od, l.dl);
                l.od = od;
            }
        magazyn.swap(nowy);
        odpad = 0;
    }

    void KopiujZ(const Impl& o)
    {
        Wyczysc();
        magazyn.reserve(o.magazyn.size() - o.odpad);
        for (const Sekcja& z : o.sekcje) {
            Sekcja* s = DodajSekcje(z.nazwa);
            s->linie.reserve(z.linie.size());
            for (const Linia& l : z.linie) {
                Linia kopia = l;
                kopia.od = static_cast<uint32_t>(magazyn.size());
                magazyn.append(o.magazyn, l.od, l.dl);
                s->linie.push_back(kopia);
            }
            if (s->linie.size() > kIndexFrom)
                s->ZbudujIndeks(M());
        }
    }

    // Reading text back, line by line (the steps after the split into lines).
    void CzytajLinie(std::string_view surowa, Sekcja*& biezaca)
    {
        std::string_view l = Przytnij(surowa);
        if (l.empty() || l.front() == ';')
            return;
        if (l.front() == '[' && l.back() == ']' && l.size() >= 2) {
            Zamknij(biezaca);
            biezaca = DodajSekcje(Przytnij(l.substr(1, l.size() - 2)));
            return;
        }
        if (!biezaca)
            return;
        const size_t p = l.find('=');
        if (p == std::string_view::npos) {
            bufor.push_back(Zapisz(l, {}, kBrak, kBezNazwy));
            return;
        }
        bufor.push_back(ZapiszKlucz(Przytnij(l.substr(0, p)), Przytnij(l.substr(p + 1))));
    }

    // Moves the lines read into the section they belong to.
    void Zamknij(Sekcja* s)
    {
        if (s && !bufor.empty()) {
            s->linie.assign(bufor.begin(), bufor.end());
            if (s->linie.size() > kIndexFrom)
                s->ZbudujIndeks(M());
        }
        bufor.clear();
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
        d_->KopiujZ(*o.d_);
        d_->PowiadomZastapiony();
    }
    return *this;
}

std::string DokumentProjektu::ReadString(std::string_view section, std::string_view name,
                                         std::string_view def) const
{
    if (const Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name, d_->M());
        if (i != kBrak)
            return std::string(s->linie[i].Wartosc(d_->M()));
    }
    return std::string(def);
}

void DokumentProjektu::WriteString(std::string_view section, std::string_view name,
                                   std::string_view value)
{
    Sekcja* s = d_->Znajdz(section);
    if (!s) {
        s = d_->DodajSekcje(section);
        d_->Powiadom([s](ObserwatorDokumentu& o) { o.SekcjaDodana(s->nazwa); });
    }
    const uint32_t i = s->Znajdz(name, d_->M());
    if (i != kBrak) {
        // Same name without regard to case, so the index entry stays valid.
        const uint32_t skrot = s->linie[i].skrot;
        d_->odpad += s->linie[i].dl;
        s->linie[i] = d_->Zapisz(name, value, static_cast<uint32_t>(name.size()), skrot);
        d_->Sprzataj();
    } else {
        // The line's "=" is the first one in its text, as when the text is read back.
        const size_t p = name.find('=');
        const Linia l = p == std::string_view::npos
                            ? d_->ZapiszKlucz(name, value)
                            : d_->Zapisz(name, value, static_cast<uint32_t>(p), Skrot(name.substr(0, p)));
        s->Dodaj(l, d_->M());
    }
    d_->Powiadom([s, name](ObserwatorDokumentu& o) { o.KluczZmieniony(s->nazwa, name); });
}

int32_t DokumentProjektu::ReadInteger(std::string_view section, std::string_view name, int32_t def) const
{
    if (const Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name, d_->M());
        if (i != kBrak)
            return StrToIntDef(s->linie[i].Wartosc(d_->M()), def);
    }
    return def;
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
    if (Sekcja* s = d_->Znajdz(section)) {
        const std::string nazwa = d_->obserwatorzy.empty() ? std::string() : s->nazwa;
        d_->UsunSekcje(s);
        d_->Powiadom([&nazwa](ObserwatorDokumentu& o) { o.SekcjaUsunieta(nazwa); });
    }
}

void DokumentProjektu::DeleteKey(std::string_view section, std::string_view name)
{
    if (Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name, d_->M());
        if (i != kBrak) {
            d_->odpad += s->linie[i].dl;
            s->Usun(i, d_->M());
            d_->Sprzataj();
            d_->Powiadom([s, name](ObserwatorDokumentu& o) { o.KluczZmieniony(s->nazwa, name); });
        }
    }
}

void DokumentProjektu::ReadSection(std::string_view section, TStrings& list) const
{
    list.clear();
    if (const Sekcja* s = d_->Znajdz(section)) {
        list.reserve(s->linie.size());
        for (const Linia& l : s->linie)
            list.emplace_back(l.Nazwa(d_->M()));
    }
}

void DokumentProjektu::ReadSections(TStrings& list) const
{
    list.clear();
    list.reserve(d_->sekcje.size());
    for (const Sekcja& s : d_->sekcje)
        list.push_back(s.nazwa);
}

bool DokumentProjektu::ValueExists(std::string_view section, std::string_view name) const
{
    const Sekcja* s = d_->Znajdz(section);
    if (!s)
        return false;
    if (s->Znajdz(name, d_->M()) != kBrak)
        return true;
    if (name.empty()) {
        // A plain line is listed with an empty name.
        for (const Linia& l : s->linie)
            if (!l.Kluczowa())
                return true;
    }
    return false;
}

void DokumentProjektu::GetStrings(TStrings& list) const
{
    for (const Sekcja& s : d_->sekcje) {
        std::string h;
        h.reserve(s.nazwa.size() + 2);
        h.push_back('[');
        h.append(s.nazwa).push_back(']');
        list.push_back(std::move(h));
        for (const Linia& l : s.linie)
            list.emplace_back(l.Tekst(d_->M()));
        list.emplace_back();
    }
}

void DokumentProjektu::SetStrings(const TStrings& list)
{
    d_->Wyczysc();
    size_t n = 0;
    for (const std::string& l : list)
        n += l.size();
    d_->magazyn.reserve(n);
    Sekcja* biezaca = nullptr;
    for (const std::string& l : list)
        d_->CzytajLinie(l, biezaca);
    d_->Zamknij(biezaca);
    d_->PowiadomZastapiony();
}

void DokumentProjektu::Clear()
{
    d_->Wyczysc();
    d_->PowiadomZastapiony();
}

bool DokumentProjektu::SectionExists(std::string_view section) const
{
    return d_->Znajdz(section) != nullptr;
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
    size_t n = 0;
    for (const Sekcja& s : d_->sekcje) {
        n += s.nazwa.size() + 4 + 2;
        for (const Linia& l : s.linie)
            n += l.dl + 2;
    }
    std::string out;
    out.reserve(n);
    for (const Sekcja& s : d_->sekcje) {
        out.push_back('[');
        out.append(s.nazwa);
        out.append("]\r\n");
        for (const Linia& l : s.linie) {
            out.append(l.Tekst(d_->M()));
            out.append("\r\n");
        }
        out.append("\r\n");
    }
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
    d_->Wyczysc();
    // The lines' text is at most the text itself.
    d_->magazyn.reserve(text.size());
    Sekcja* biezaca = nullptr;
    ZaKazdaLinia(text, [&](std::string_view linia) { d_->CzytajLinie(linia, biezaca); });
    d_->Zamknij(biezaca);
    d_->PowiadomZastapiony();
}

namespace {

// Whether the line l of a text (whole, before trimming) gives the document's line: as it stands,
// or as the reading rules make it (blanks around the line, its name and its value dropped).
bool LiniaZgodna(std::string_view surowa, std::string_view l, std::string_view tekst)
{
    if (surowa == tekst || l == tekst)
        return true;
    const size_t p = l.find('=');
    if (p == std::string_view::npos)
        return false;
    const std::string_view nazwa = Przytnij(l.substr(0, p));
    const std::string_view wartosc = Przytnij(l.substr(p + 1));
    return tekst.size() == nazwa.size() + 1 + wartosc.size() && tekst.substr(0, nazwa.size()) == nazwa &&
           tekst[nazwa.size()] == '=' && tekst.substr(nazwa.size() + 1) == wartosc;
}

} // namespace

bool DokumentProjektu::TaSamaTresc(std::string_view text) const
{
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
        for (const Sekcja& s : d_->sekcje) {
            rowny = dalej("[") && dalej(s.nazwa) && dalej("]\r\n");
            for (size_t i = 0; rowny && i < s.linie.size(); ++i)
                rowny = dalej(s.linie[i].Tekst(d_->M())) && dalej("\r\n");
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
    const uint64_t ta = ++d_->porownania;
    bool poKolei = false;
    for (const Sekcja& s : d_->sekcje)
        poKolei |= s.poprzednia != nullptr;
    auto nastepna = d_->sekcje.begin();
    const Sekcja* biezaca = nullptr;
    size_t linia = 0, sekcji = 0;
    bool zgodne = true;
    ZaKazdaLinia(text, [&](std::string_view surowa) {
        if (!zgodne)
            return;
        const std::string_view l = Przytnij(surowa);
        if (l.empty() || l.front() == ';')
            return;
        if (l.front() == '[' && l.back() == ']' && l.size() >= 2) {
            if (biezaca && linia != biezaca->linie.size()) {
                zgodne = false;
                return;
            }
            const std::string_view nazwa = Przytnij(l.substr(1, l.size() - 2));
            ++sekcji;
            if (poKolei) {
                biezaca = nastepna == d_->sekcje.end() ? nullptr : &*nastepna++;
            } else {
                biezaca = d_->Znajdz(nazwa);
                if (biezaca && biezaca->spotkana == ta)
                    biezaca = nullptr; // a second section of this name: the text repeats it
            }
            if (!biezaca || biezaca->nazwa != nazwa) {
                zgodne = false;
                return;
            }
            biezaca->spotkana = ta;
            linia = 0;
            return;
        }
        if (!biezaca)
            return;
        zgodne = linia < biezaca->linie.size() && LiniaZgodna(surowa, l, biezaca->linie[linia].Tekst(d_->M()));
        ++linia;
    });
    if (!zgodne || (biezaca && linia != biezaca->linie.size()))
        return false;
    if (poKolei)
        return nastepna == d_->sekcje.end() && sekcji == d_->sekcje.size();
    // Each section of the text met a section of its own, so equal counts leave none unmet.
    return sekcji == d_->sekcje.size();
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
