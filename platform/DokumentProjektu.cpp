#include "platform/DokumentProjektu.h"

#include <limits>
#include <list>
#include <memory>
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
// Lines of a section live in a vector in order, with a parallel compact array of the hashes of
// their names. A key lookup in a small section walks that array from the end (a stage section
// holds a few dozen lines, whatever the size of the document); a section that grows past
// kIndexFrom lines gets a key index (name without regard to case -> its last line). Deleting a
// line from an indexed section rebuilds that index (the vector erase costs as much); replacing
// a line in place keeps it, since the new name matches the old one.

namespace {

constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();
constexpr size_t kIndexFrom = 48;
// The hash of a plain line; the hash of a name is always odd.
constexpr uint32_t kBezNazwy = 0;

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
    return SameTextCp1250(a, b);
}

struct BezWielkosciHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return Skrot(s); }
};

struct BezWielkosciRowne {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return Rowne(a, b); }
};

struct Linia {
    std::string tekst;
    uint32_t rowna; // position of the first "=", or kBrak for a plain line

    bool Kluczowa() const { return rowna != kBrak; }
    std::string_view Nazwa() const
    {
        return Kluczowa() ? std::string_view(tekst).substr(0, rowna) : std::string_view();
    }
    std::string_view Wartosc() const { return std::string_view(tekst).substr(rowna + 1); }
};

// The text of a key line: name, "=", value.
std::string TekstKlucza(std::string_view nazwa, std::string_view wartosc)
{
    std::string t;
    t.reserve(nazwa.size() + 1 + wartosc.size());
    t.append(nazwa).push_back('=');
    t.append(wartosc);
    return t;
}

Linia ZrobLinie(std::string tekst)
{
    const size_t p = tekst.find('=');
    const uint32_t r = p == std::string::npos || p >= kBrak ? kBrak : static_cast<uint32_t>(p);
    return Linia{std::move(tekst), r};
}

uint32_t SkrotLinii(const Linia& l)
{
    return l.Kluczowa() ? Skrot(l.Nazwa()) : kBezNazwy;
}

// The name hashes of a section's lines. A stage's few dozen stay inside the section object, next
// to its name, so a lookup reads them without going to another block of memory.
class Skroty {
public:
    Skroty() = default;
    Skroty(const Skroty& o) { assign(o.data(), o.data() + o.n_); }
    Skroty& operator=(const Skroty& o)
    {
        if (this != &o)
            assign(o.data(), o.data() + o.n_);
        return *this;
    }

    const uint32_t* data() const { return zew_ ? zew_.get() : wew_; }
    uint32_t* data() { return zew_ ? zew_.get() : wew_; }
    size_t size() const { return n_; }

    void push_back(uint32_t h)
    {
        if (n_ == poj_)
            Rezerwuj(poj_ * 2);
        data()[n_++] = h;
    }

    void erase(size_t i)
    {
        uint32_t* d = data();
        std::copy(d + i + 1, d + n_, d + i);
        --n_;
    }

    void assign(const uint32_t* b, const uint32_t* e)
    {
        const size_t n = static_cast<size_t>(e - b);
        n_ = 0;
        if (n > poj_)
            Rezerwuj(n);
        std::copy(b, e, data());
        n_ = static_cast<uint32_t>(n);
    }

private:
    static constexpr size_t kWew = 28;

    void Rezerwuj(size_t nowa)
    {
        auto z = std::make_unique<uint32_t[]>(nowa);
        std::copy(data(), data() + n_, z.get());
        zew_ = std::move(z);
        poj_ = static_cast<uint32_t>(nowa);
    }

    uint32_t n_ = 0;
    uint32_t poj_ = kWew;
    std::unique_ptr<uint32_t[]> zew_;
    uint32_t wew_[kWew];
};

struct Sekcja {
    std::string nazwa;
    uint32_t skrot = 0; // of the name
    std::vector<Linia> linie;
    Skroty skroty; // of the lines' names
    // Only for large sections: name without regard to case -> its last key line.
    std::unique_ptr<std::unordered_map<std::string, uint32_t, BezWielkosciHash, BezWielkosciRowne>> indeks;
    Sekcja* poprzednia = nullptr; // previous section of a matching name
    std::list<Sekcja>::iterator ja;
    // The comparison that last met this section (TaSamaTresc), so each is met at most once.
    mutable uint64_t spotkana = 0;

    void ZbudujIndeks()
    {
        indeks = std::make_unique<decltype(indeks)::element_type>();
        indeks->reserve(linie.size());
        for (uint32_t i = 0; i < linie.size(); ++i)
            DodajDoIndeksu(i);
    }

    void DodajDoIndeksu(uint32_t i)
    {
        const Linia& l = linie[i];
        if (!l.Kluczowa())
            return;
        auto it = indeks->find(l.Nazwa());
        if (it == indeks->end())
            indeks->emplace(std::string(l.Nazwa()), i);
        else
            it->second = i;
    }

    void Dodaj(Linia l, uint32_t h)
    {
        linie.push_back(std::move(l));
        skroty.push_back(h);
        if (indeks)
            DodajDoIndeksu(static_cast<uint32_t>(linie.size() - 1));
        else if (linie.size() > kIndexFrom)
            ZbudujIndeks();
    }

    // The last key line whose name matches, or kBrak.
    uint32_t Znajdz(std::string_view nazwa, uint32_t h) const
    {
        if (indeks) {
            auto it = indeks->find(nazwa);
            return it == indeks->end() ? kBrak : it->second;
        }
        const uint32_t* sk = skroty.data();
        for (size_t i = skroty.size(); i-- > 0;) {
            if (sk[i] == h) {
                const Linia& l = linie[i];
                if (l.rowna == nazwa.size() && Rowne(l.Nazwa(), nazwa))
                    return static_cast<uint32_t>(i);
            }
        }
        return kBrak;
    }

    uint32_t Znajdz(std::string_view nazwa) const { return Znajdz(nazwa, indeks ? 0 : Skrot(nazwa)); }

    void Usun(uint32_t i)
    {
        linie.erase(linie.begin() + i);
        skroty.erase(i);
        if (linie.size() > kIndexFrom)
            ZbudujIndeks();
        else
            indeks.reset();
    }
};

// Open addressing with linear probing: section name -> the last section of that name.
class IndeksSekcji {
public:
    Sekcja* Znajdz(std::string_view nazwa, uint32_t h) const
    {
        if (sloty_.empty())
            return nullptr;
        const size_t m = sloty_.size() - 1;
        for (size_t i = h & m;; i = (i + 1) & m) {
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
        for (size_t i = sekcja->skrot & m;; i = (i + 1) & m) {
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
        size_t i = sekcja->skrot & m;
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
            const size_t k = sloty_[j].skrot & m; // home slot of the entry at j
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
            size_t i = s.skrot & m;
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
    // Counts comparisons with a text, so sections can tell the current one's visit (TaSamaTresc).
    mutable uint64_t porownania = 0;

    // Lines read for the section being read, moved into it in one piece when it is complete.
    std::vector<Linia> bufor;
    std::vector<uint32_t> buforSkrotow;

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
        indeks.Usun(s);
        sekcje.erase(s->ja);
    }

    void Wyczysc()
    {
        indeks.Wyczysc();
        sekcje.clear();
    }

    void KopiujZ(const Impl& o)
    {
        Wyczysc();
        for (const Sekcja& z : o.sekcje) {
            Sekcja* s = DodajSekcje(z.nazwa);
            s->linie = z.linie;
            s->skroty = z.skroty;
            if (s->linie.size() > kIndexFrom)
                s->ZbudujIndeks();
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
            bufor.push_back(Linia{std::string(l), kBrak});
            buforSkrotow.push_back(kBezNazwy);
            return;
        }
        const std::string_view nazwa = Przytnij(l.substr(0, p));
        const std::string_view wartosc = Przytnij(l.substr(p + 1));
        const uint32_t r = nazwa.size() >= kBrak ? kBrak : static_cast<uint32_t>(nazwa.size());
        // A line without blanks around its name and value is copied as it stands.
        if (nazwa.size() == p && wartosc.size() + p + 1 == l.size())
            bufor.push_back(Linia{std::string(l), r});
        else
            bufor.push_back(Linia{TekstKlucza(nazwa, wartosc), r});
        buforSkrotow.push_back(Skrot(nazwa));
    }

    // Moves the lines read into the section they belong to.
    void Zamknij(Sekcja* s)
    {
        if (s && !bufor.empty()) {
            s->linie.assign(std::make_move_iterator(bufor.begin()), std::make_move_iterator(bufor.end()));
            s->skroty.assign(buforSkrotow.data(), buforSkrotow.data() + buforSkrotow.size());
            if (s->linie.size() > kIndexFrom)
                s->ZbudujIndeks();
        }
        bufor.clear();
        buforSkrotow.clear();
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
    if (this != &o)
        d_->KopiujZ(*o.d_);
    return *this;
}

std::string DokumentProjektu::ReadString(std::string_view section, std::string_view name,
                                         std::string_view def) const
{
    if (const Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name);
        if (i != kBrak)
            return std::string(s->linie[i].Wartosc());
    }
    return std::string(def);
}

void DokumentProjektu::WriteString(std::string_view section, std::string_view name,
                                   std::string_view value)
{
    Sekcja* s = d_->Znajdz(section);
    if (!s)
        s = d_->DodajSekcje(section);
    std::string t = TekstKlucza(name, value);
    const uint32_t i = s->Znajdz(name);
    if (i != kBrak) {
        // Same name without regard to case, so the index entry stays valid.
        s->linie[i] = Linia{std::move(t), static_cast<uint32_t>(name.size())};
    } else {
        Linia l = ZrobLinie(std::move(t));
        const uint32_t h = SkrotLinii(l);
        s->Dodaj(std::move(l), h);
    }
}

int32_t DokumentProjektu::ReadInteger(std::string_view section, std::string_view name, int32_t def) const
{
    if (const Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name);
        if (i != kBrak)
            return StrToIntDef(s->linie[i].Wartosc(), def);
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
    if (Sekcja* s = d_->Znajdz(section))
        d_->UsunSekcje(s);
}

void DokumentProjektu::DeleteKey(std::string_view section, std::string_view name)
{
    if (Sekcja* s = d_->Znajdz(section)) {
        const uint32_t i = s->Znajdz(name);
        if (i != kBrak)
            s->Usun(i);
    }
}

void DokumentProjektu::ReadSection(std::string_view section, TStrings& list) const
{
    list.clear();
    if (const Sekcja* s = d_->Znajdz(section)) {
        list.reserve(s->linie.size());
        for (const Linia& l : s->linie)
            list.emplace_back(l.Nazwa());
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
    if (s->Znajdz(name) != kBrak)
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
            list.push_back(l.tekst);
        list.emplace_back();
    }
}

void DokumentProjektu::SetStrings(const TStrings& list)
{
    d_->Wyczysc();
    Sekcja* biezaca = nullptr;
    for (const std::string& l : list)
        d_->CzytajLinie(l, biezaca);
    d_->Zamknij(biezaca);
}

void DokumentProjektu::Clear()
{
    d_->Wyczysc();
}

std::string DokumentProjektu::GetText() const
{
    size_t n = 0;
    for (const Sekcja& s : d_->sekcje) {
        n += s.nazwa.size() + 4 + 2;
        for (const Linia& l : s.linie)
            n += l.tekst.size() + 2;
    }
    std::string out;
    out.reserve(n);
    for (const Sekcja& s : d_->sekcje) {
        out.push_back('[');
        out.append(s.nazwa);
        out.append("]\r\n");
        for (const Linia& l : s.linie) {
            out.append(l.tekst);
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
    Sekcja* biezaca = nullptr;
    ZaKazdaLinia(text, [&](std::string_view linia) { d_->CzytajLinie(linia, biezaca); });
    d_->Zamknij(biezaca);
}

namespace {

// Whether the line l of a text (whole, before trimming) gives the document's line: as it stands,
// or as the reading rules make it (blanks around the line, its name and its value dropped).
bool LiniaZgodna(std::string_view surowa, std::string_view l, const Linia& linia)
{
    const std::string_view tekst = linia.tekst;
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
                rowny = dalej(s.linie[i].tekst) && dalej("\r\n");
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
        zgodne = linia < biezaca->linie.size() && LiniaZgodna(surowa, l, biezaca->linie[linia]);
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
