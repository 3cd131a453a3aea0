// Document-only work on the set of stages: counting, sorting, naming, moving and rewriting.
#include "editor/Etapy.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

using Klucze = std::array<const char*, 4>;

// Writes nowa into every key of every stage that the stage's type letter names (klucze gives
// them) and whose value is exactly stara.
template <typename KluczeTypu>
void Podmien(DokumentProjektu& doc, std::string_view stara, std::string_view nowa, KluczeTypu kluczeTypu)
{
    // An empty old value would match every key the stage lacks, since a missing key reads as "",
    // so every such key would be written.
    if (stara.empty())
        return;
    TStrings sekcje;
    doc.ReadSections(sekcje);
    for (const std::string& sekcja : sekcje) {
        if (JestSekcjaZastrzezona(sekcja))
            continue;
        // A missing "Typ" reads as " ", whose letter selects no keys; only a "Typ" that is present
        // but empty reads as empty, and it is skipped so typ[0] is never read out of range.
        const std::string typ = doc.ReadString(sekcja, "Typ", " ");
        if (typ.empty())
            continue;
        for (const char* klucz : kluczeTypu(typ[0])) {
            // The unused slots of the four-key array are null; a stage of type "I" gives one key
            // and three nulls.
            if (klucz && doc.ReadString(sekcja, klucz, "") == stara)
                doc.WriteString(sekcja, klucz, nowa);
        }
    }
}

}  // namespace

// nazwy receives every section, the reserved ones included, while the count leaves them out: for
// sections Projekt, @Items, A and B it returns 2 and nazwy holds four names.
int LiczEtapy(const DokumentProjektu& doc, TStrings& nazwy)
{
    doc.ReadSections(nazwy);
    return static_cast<int>(std::count_if(nazwy.begin(), nazwy.end(),
                                          [](const std::string& n) { return !JestSekcjaZastrzezona(n); }));
}

QCollator PorzadekNazw()
{
    QCollator porzadek{QLocale()};
    porzadek.setCaseSensitivity(Qt::CaseInsensitive);
    return porzadek;
}

QCollatorSortKey KluczNazwy(const QCollator& porzadek, const QString& nazwa)
{
    // Sort keys of the upper-cased names: the comparisons stay cheap at thousands of stages, and
    // the C locale (which compares plain code points) ignores case as well.
    return porzadek.sortKey(nazwa.toUpper());
}

// True only for the C, Polish or English locale with case ignored, no numeric mode and punctuation
// kept.
bool PorzadekBajtowy(const QCollator& porzadek)
{
    const QLocale::Language jezyk = porzadek.locale().language();
    return (jezyk == QLocale::C || jezyk == QLocale::Polish || jezyk == QLocale::English) &&
           porzadek.caseSensitivity() == Qt::CaseInsensitive && !porzadek.numericMode() &&
           !porzadek.ignorePunctuation();
}

// Only ASCII letters, digits and spaces pass; an empty name passes as well.
bool NazwaBajtowa(std::string_view nazwa)
{
    for (const char c : nazwa)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
            return false;
    return true;
}

// Lower-case ASCII letters are compared as their capitals, so "abc" against "ABD" gives 'C' - 'D'
// = -1; when one name is a prefix of the other the shorter comes first, so "Ab" before "abc".
int PorownajBajtowo(std::string_view a, std::string_view b)
{
    const auto wielka = [](char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : int(c); };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (const int r = wielka(a[i]) - wielka(b[i]))
            return r;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Each name gets one sort key, taken from its Windows-1250 text; indices are sorted stably, so
// names with equal keys keep their order, and the strings are then moved into place.
void SortujNazwy(TStrings& nazwy)
{
    const QCollator porzadek = PorzadekNazw();
    std::vector<QCollatorSortKey> klucze;
    klucze.reserve(nazwy.size());
    for (const std::string& n : nazwy)
        klucze.push_back(KluczNazwy(porzadek, FromCp1250(n)));
    std::vector<size_t> kolejnosc(nazwy.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), size_t{0});
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                     [&](size_t a, size_t b) { return klucze[a].compare(klucze[b]) < 0; });
    TStrings posortowane;
    posortowane.reserve(nazwy.size());
    for (size_t i : kolejnosc)
        posortowane.push_back(std::move(nazwy[i]));
    nazwy = std::move(posortowane);
}

// The type letter gives its label and index; "E" is shown as "END", and any other letter gives an
// empty label and -1.
WygladTypu WygladTypuEtapu(std::string_view typ)
{
    if (typ == "S")
        return {"S", 0};
    if (typ == "K")
        return {"K", 1};
    if (typ == "E")
        return {"END", 2};
    if (typ == "I")
        return {"I", 3};
    return {"", -1};
}

// Only ASCII letters are folded, so "start" and "Start" match while "STARTS" does not.
bool JestEtapemStartowym(std::string_view nazwa)
{
    constexpr std::string_view start = "START";
    if (nazwa.size() != start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i) {
        const char c = nazwa[i] >= 'a' && nazwa[i] <= 'z' ? static_cast<char>(nazwa[i] - 'a' + 'A') : nazwa[i];
        if (c != start[i])
            return false;
    }
    return true;
}

bool EtapIstnieje(const DokumentProjektu& doc, std::string_view nazwa)
{
    return doc.SectionExists(nazwa);
}

// "Level 12" gives 12. "Level 0", "level 012", "Level " and "Level 1a" give -1. At most ten digits
// keeps the value below 10^10, within what std::stoull and int64_t hold.
int64_t NumerPoziomu(std::string_view nazwa)
{
    constexpr std::string_view przedrostek = "LEVEL ";
    if (nazwa.size() <= przedrostek.size() || !SameTextCp1250(nazwa.substr(0, przedrostek.size()), przedrostek))
        return -1;
    const std::string_view cyfry = nazwa.substr(przedrostek.size());
    // Decimal without leading zeros, as the new names are written.
    if (cyfry[0] == '0' || cyfry.size() > 10 ||
        !std::all_of(cyfry.begin(), cyfry.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return int64_t(std::stoull(std::string(cyfry)));
}

// With sections Projekt, Level 1, Level 2 and Level 5 the table has six slots; 1, 2 and 5 are
// marked and 3 is returned. Slot 0 is never marked or looked at.
int32_t WolnyNumerEtapu(const DokumentProjektu& doc)
{
    TStrings sekcje;
    doc.ReadSections(sekcje);
    // Among n sections the first free number is at most n + 1, so larger numbers do not matter.
    std::vector<bool> zajete(sekcje.size() + 2, false);
    for (const std::string& sekcja : sekcje) {
        const int64_t n = NumerPoziomu(sekcja);
        if (n > 0 && uint64_t(n) < zajete.size())
            zajete[size_t(n)] = true;
    }
    int32_t n = 1;
    while (zajete[n])
        ++n;
    return n;
}

std::string NazwaPoziomu(int32_t n)
{
    return "Level " + std::to_string(n);
}

// Every byte up to 32 (space and control characters) is cut from both ends; bytes above 127 stay,
// as the unsigned cast keeps them above 32.
std::string ObetnijNazwe(std::string_view nazwa)
{
    const auto bialy = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!nazwa.empty() && bialy(nazwa.front()))
        nazwa.remove_prefix(1);
    while (!nazwa.empty() && bialy(nazwa.back()))
        nazwa.remove_suffix(1);
    return std::string(nazwa);
}

// The checks run in this order, so an unchanged name reports the same-name message before any
// other; reserved names are matched case-insensitively; nullptr means the name may be used.
const char* BladNowejNazwy(const DokumentProjektu& doc, std::string_view stara, std::string_view nowa)
{
    if (nowa == stara)
        return KomunikatTaSamaNazwa;
    if (nowa.empty())
        return KomunikatPustaNazwa;
    if (SameTextCp1250(nowa, SekcjaProjekt) || SameTextCp1250(nowa, SekcjaPrzedmioty))
        return KomunikatNazwaZastrzezona;
    if (EtapIstnieje(doc, nowa))
        return KomunikatNazwaIstnieje;
    return nullptr;
}

// Names equal apart from letter case move nothing and give false. Every value is read before the
// new section is written, keys with empty values are dropped, and the old section is erased only
// after the copy.
bool PrzeniesEtap(DokumentProjektu& doc, std::string_view stara, std::string_view nowa)
{
    if (SameTextCp1250(stara, nowa))
        return false;
    TStrings klucze;
    doc.ReadSection(stara, klucze);
    std::vector<std::pair<std::string, std::string>> wpisy;
    for (std::string& klucz : klucze) {
        std::string wartosc = doc.ReadString(stara, klucz, "");
        if (!wartosc.empty())
            wpisy.emplace_back(std::move(klucz), std::move(wartosc));
    }
    // A section holding nothing worth carrying over stays as it is rather than vanish.
    if (wpisy.empty())
        return false;
    for (const auto& [klucz, wartosc] : wpisy)
        doc.WriteString(nowa, klucz, wartosc);
    doc.EraseSection(stara);
    return true;
}

// After a stage is renamed, the keys that name jump targets are rewritten: "Jump" for type I, four
// keys for K and four for S.
void PodmienSkoki(DokumentProjektu& doc, std::string_view stara, std::string_view nowa)
{
    Podmien(doc, stara, nowa, [](char litera) -> Klucze {
        switch (litera) {
        case 'I':
            return {"Jump"};
        case 'K':
            return {"gjmp", "djmp", "ljmp", "rjmp"};
        case 'S':
            return {"S1a", "S2a", "S3a", "S4a"};
        default:
            return {};
        }
    });
}

// The item keys: "NP" for type I, the four W?P keys for K and S.
void PodmienPrzedmiot(DokumentProjektu& doc, std::string_view stary, std::string_view nowy)
{
    Podmien(doc, stary, nowy, [](char litera) -> Klucze {
        switch (litera) {
        case 'I':
            return {"NP"};
        case 'K':
        case 'S':
            return {"W1P", "W2P", "W3P", "W4P"};
        default:
            return {};
        }
    });
}
