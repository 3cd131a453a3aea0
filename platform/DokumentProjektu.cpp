#include "platform/DokumentProjektu.h"

#include <limits>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/Tekst.h"

// Layout
// ------
// Sections live in a std::list in document order, so a section keeps its address for life and
// erasing one anywhere costs nothing. A hash map takes a section name (without regard to case)
// to the LAST section of that name; each section points to the previous section of a matching
// name. Sections are only ever appended at the end and only the last of a name can be erased, so
// that chain is a stack and stays exact: erasing the last makes the previous one the last.
//
// Lines of a section live in a vector in order. A key lookup in a small section walks it from
// the end (a stage section holds a few dozen lines, independent of the document's size); a
// section that grows past kIndexFrom lines gets a key index (name without regard to case -> its
// last line). Deleting a line from an indexed section rebuilds that index; the vector erase
// costs as much. Replacing a line in place keeps it (the name matches the old one).

namespace {

constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();
constexpr size_t kIndexFrom = 48;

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

struct BezWielkosciHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept
    {
        uint64_t h = 1469598103934665603ull;
        for (char c : s) {
            h ^= UpperCp1250(static_cast<unsigned char>(c));
            h *= 1099511628211ull;
        }
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct BezWielkosciRowne {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return SameTextCp1250(a, b); }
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

Linia ZrobLinie(std::string tekst)
{
    const size_t p = tekst.find('=');
    const uint32_t r = p == std::string::npos || p >= kBrak ? kBrak : static_cast<uint32_t>(p);
    return Linia{std::move(tekst), r};
}

struct IndeksKluczy {
    // Upper-case-blind name -> the last key line of that name.
    std::unordered_map<std::string, uint32_t, BezWielkosciHash, BezWielkosciRowne> ostatnia;
};

struct Sekcja {
    std::string nazwa;
    std::vector<Linia> linie;
    std::unique_ptr<IndeksKluczy> indeks;
    Sekcja* poprzednia = nullptr; // previous section of a matching name
    std::list<Sekcja>::iterator ja;

    void ZbudujIndeks()
    {
        indeks = std::make_unique<IndeksKluczy>();
        indeks->ostatnia.reserve(linie.size());
        for (uint32_t i = 0; i < linie.size(); ++i)
            DodajDoIndeksu(i);
    }

    void DodajDoIndeksu(uint32_t i)
    {
        const Linia& l = linie[i];
        if (!l.Kluczowa())
            return;
        auto it = indeks->ostatnia.find(l.Nazwa());
        if (it == indeks->ostatnia.end())
            indeks->ostatnia.emplace(std::string(l.Nazwa()), i);
        else
            it->second = i;
    }

    void Dodaj(Linia l)
    {
        linie.push_back(std::move(l));
        if (indeks)
            DodajDoIndeksu(static_cast<uint32_t>(linie.size() - 1));
        else if (linie.size() > kIndexFrom)
            ZbudujIndeks();
    }

    // The last key line whose name matches, or kBrak.
    uint32_t Znajdz(std::string_view nazwa) const
    {
        if (indeks) {
            auto it = indeks->ostatnia.find(nazwa);
            return it == indeks->ostatnia.end() ? kBrak : it->second;
        }
        for (size_t i = linie.size(); i-- > 0;) {
            const Linia& l = linie[i];
            if (l.rowna == nazwa.size() && SameTextCp1250(l.Nazwa(), nazwa))
                return static_cast<uint32_t>(i);
        }
        return kBrak;
    }

    void Usun(uint32_t i)
    {
        linie.erase(linie.begin() + i);
        if (linie.size() > kIndexFrom)
            ZbudujIndeks();
        else
            indeks.reset();
    }
};

} // namespace

struct DokumentProjektu::Impl {
    std::list<Sekcja> sekcje;
    std::unordered_map<std::string_view, Sekcja*, BezWielkosciHash, BezWielkosciRowne> indeks;

    Sekcja* Znajdz(std::string_view nazwa) const
    {
        auto it = indeks.find(nazwa);
        return it == indeks.end() ? nullptr : it->second;
    }

    Sekcja* DodajSekcje(std::string_view nazwa)
    {
        sekcje.emplace_back();
        Sekcja* s = &sekcje.back();
        s->nazwa.assign(nazwa);
        s->ja = std::prev(sekcje.end());
        // The map's key views the name of the first section of the chain; the chain loses its
        // members from the top only, so that section lives as long as the entry does.
        auto [it, nowa] = indeks.try_emplace(std::string_view(s->nazwa), s);
        if (!nowa) {
            s->poprzednia = it->second;
            it->second = s;
        }
        return s;
    }

    void UsunSekcje(Sekcja* s)
    {
        auto it = indeks.find(std::string_view(s->nazwa));
        if (s->poprzednia) {
            // The key may view this section's name only if it is the chain's first; it is not.
            it->second = s->poprzednia;
        } else {
            indeks.erase(it);
        }
        sekcje.erase(s->ja);
    }

    void Wyczysc()
    {
        indeks.clear();
        sekcje.clear();
    }

    void KopiujZ(const Impl& o)
    {
        Wyczysc();
        for (const Sekcja& z : o.sekcje) {
            Sekcja* s = DodajSekcje(z.nazwa);
            s->linie = z.linie;
            if (s->linie.size() > kIndexFrom)
                s->ZbudujIndeks();
        }
    }

    // One line of text read back (steps after the split into lines).
    void CzytajLinie(std::string_view surowa, Sekcja*& biezaca)
    {
        std::string_view l = Przytnij(surowa);
        if (l.empty() || l.front() == ';')
            return;
        if (l.front() == '[' && l.back() == ']' && l.size() >= 2) {
            biezaca = DodajSekcje(Przytnij(l.substr(1, l.size() - 2)));
            return;
        }
        if (!biezaca)
            return;
        const size_t p = l.find('=');
        if (p == std::string_view::npos) {
            biezaca->Dodaj(Linia{std::string(l), kBrak});
            return;
        }
        const std::string_view nazwa = Przytnij(l.substr(0, p));
        const std::string_view wartosc = Przytnij(l.substr(p + 1));
        std::string t;
        t.reserve(nazwa.size() + 1 + wartosc.size());
        t.append(nazwa).push_back('=');
        t.append(wartosc);
        const uint32_t r = nazwa.size() >= kBrak ? kBrak : static_cast<uint32_t>(nazwa.size());
        biezaca->Dodaj(Linia{std::move(t), r});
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
    std::string t;
    t.reserve(name.size() + 1 + value.size());
    t.append(name).push_back('=');
    t.append(value);
    const uint32_t i = s->Znajdz(name);
    if (i != kBrak) {
        // Same name without regard to case, so the index entry stays valid.
        s->linie[i] = Linia{std::move(t), static_cast<uint32_t>(name.size())};
    } else {
        s->Dodaj(ZrobLinie(std::move(t)));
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

void DokumentProjektu::SetText(std::string_view text)
{
    d_->Wyczysc();
    Sekcja* biezaca = nullptr;
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    size_t p = 0;
    const size_t n = text.size();
    while (p < n) {
        size_t e = p;
        while (e < n && text[e] != '\r' && text[e] != '\n')
            ++e;
        d_->CzytajLinie(text.substr(p, e - p), biezaca);
        p = e;
        if (p < n && text[p] == '\r')
            ++p;
        if (p < n && text[p] == '\n')
            ++p;
    }
}

TStrings SplitLines(std::string_view text)
{
    TStrings out;
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    size_t p = 0;
    const size_t n = text.size();
    while (p < n) {
        size_t e = p;
        while (e < n && text[e] != '\r' && text[e] != '\n')
            ++e;
        out.emplace_back(text.substr(p, e - p));
        p = e;
        if (p < n && text[p] == '\r')
            ++p;
        if (p < n && text[p] == '\n')
            ++p;
    }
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
