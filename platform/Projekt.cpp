#include "platform/Projekt.h"

#include <algorithm>

#include "platform/DelimitedText.h"
#include "platform/Tekst.h"

namespace {

// Whether a key name is one of the points keys p1..p4, in any letter case.
bool KluczPunktow(std::string_view klucz)
{
    return klucz.size() == 2 && (klucz[0] == 'p' || klucz[0] == 'P') && klucz[1] >= '1' && klucz[1] <= '4';
}

}  // namespace

bool JestSekcjaZastrzezona(std::string_view name)
{
    return name == SekcjaProjekt || name == SekcjaPrzedmioty;
}

namespace {

// A stage's points for its choices.
constexpr std::string_view kPunkty[] = {"p1", "p2", "p3", "p4"};

// A stage's best from the values of kPunkty: the greatest of 0 and those that are numbers.
int32_t Najlepsze(const std::string_view* punkty)
{
    int32_t najlepsze = 0;
    for (size_t j = 0; j < std::size(kPunkty); ++j)
        najlepsze = std::max(najlepsze, StrToIntDef(punkty[j], 0));
    return najlepsze;
}

int32_t NajlepszeEtapu(const DokumentProjektu& doc, std::string_view etap)
{
    std::string punkty[std::size(kPunkty)];
    std::string_view widoki[std::size(kPunkty)];
    for (size_t j = 0; j < std::size(kPunkty); ++j)
        widoki[j] = punkty[j] = doc.ReadString(etap, kPunkty[j], "");
    return Najlepsze(widoki);
}

}  // namespace

int32_t LiczMaxPunkty(const DokumentProjektu& doc)
{
    TStrings sekcje;
    doc.ReadSections(sekcje);
    // Wraps around like 32-bit signed addition.
    uint32_t suma = 0;
    for (const std::string& nazwa : sekcje) {
        if (!JestSekcjaZastrzezona(nazwa))
            suma += static_cast<uint32_t>(NajlepszeEtapu(doc, nazwa));
    }
    return static_cast<int32_t>(suma);
}

TMaxPunkty::TMaxPunkty(DokumentProjektu& doc) : doc_(doc)
{
    doc_.DodajObserwatora(this);
}

TMaxPunkty::~TMaxPunkty()
{
    doc_.UsunObserwatora(this);
}

int32_t TMaxPunkty::Wartosc() const
{
    if (przeliczyc_)
        Przelicz();
    return static_cast<int32_t>(suma_);
}

void TMaxPunkty::Policz()
{
    Przelicz();
}

TMaxPunkty::Grupy::iterator TMaxPunkty::GrupaNazwy(std::string_view nazwa) const
{
    auto it = grupy_.find(nazwa);
    if (it == grupy_.end())
        it = grupy_.emplace(std::string(nazwa), Grupa{}).first;
    return it;
}

void TMaxPunkty::Przelicz() const
{
    Grupy().swap(grupy_);
    // One pass along the document gives every section its name and the points of the last
    // section of that name, which is what each of the group's sections counts.
    doc_.ReadSections(kPunkty, [this](std::string_view nazwa, const std::string_view* p) {
        Grupa& g = GrupaNazwy(nazwa)->second;
        ++g.sekcje;
        g.etapy += JestSekcjaZastrzezona(nazwa) ? 0 : 1;
        g.najlepsze = Najlepsze(p);
    });
    suma_ = 0;
    for (const auto& [nazwa, g] : grupy_)
        suma_ += g.etapy * static_cast<uint32_t>(g.najlepsze);
    przeliczyc_ = false;
}

template <class F>
void TMaxPunkty::ZmienGrupe(std::string_view sekcja, F&& zmiana)
{
    if (przeliczyc_)
        return;  // the next Wartosc() counts everything
    const auto it = GrupaNazwy(sekcja);
    Grupa& g = it->second;
    suma_ -= g.etapy * static_cast<uint32_t>(g.najlepsze);
    zmiana(g);
    if (g.sekcje == 0) {
        grupy_.erase(it);
        return;
    }
    g.najlepsze = NajlepszeEtapu(doc_, sekcja);
    suma_ += g.etapy * static_cast<uint32_t>(g.najlepsze);
}

void TMaxPunkty::SekcjaDodana(std::string_view sekcja)
{
    ZmienGrupe(sekcja, [&](Grupa& g) {
        ++g.sekcje;
        g.etapy += JestSekcjaZastrzezona(sekcja) ? 0 : 1;
    });
}

void TMaxPunkty::SekcjaUsunieta(std::string_view sekcja)
{
    ZmienGrupe(sekcja, [&](Grupa& g) {
        --g.sekcje;
        g.etapy -= JestSekcjaZastrzezona(sekcja) ? 0 : 1;
    });
}

void TMaxPunkty::KluczZmieniony(std::string_view sekcja, std::string_view klucz)
{
    if (KluczPunktow(klucz))
        ZmienGrupe(sekcja, [](Grupa&) {});
}

void TMaxPunkty::DokumentZastapiony()
{
    // The tables are dropped at once: a replaced document is usually a different one.
    przeliczyc_ = true;
    Grupy().swap(grupy_);
}

void CzytajPrzedmioty(const DokumentProjektu& doc, TStrings& list)
{
    doc.ReadSection(SekcjaPrzedmioty, list);
}

WpisPrzedmiotu CzytajWpisPrzedmiotu(std::string_view value)
{
    const std::vector<std::string> pola = CzytajDelimited(value, '%', '"');
    WpisPrzedmiotu w;
    if (pola.size() > 0)
        w.Ikona = pola[0];
    if (pola.size() > 1)
        w.Opis = pola[1];
    return w;
}

std::string ZapiszWpisPrzedmiotu(const WpisPrzedmiotu& wpis)
{
    return Zacytuj(wpis.Ikona, '"') + "%" + Zacytuj(wpis.Opis, '"');
}

TStrings LinieOpisu(std::string_view opis)
{
    return CzytajDelimited(opis, '|', '~');
}

std::string OpisZLinii(const TStrings& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out.push_back('|');
        out += Zacytuj(lines[i], '~');
    }
    return out;
}

int32_t LiczbaLiniiOpisu(const DokumentProjektu& doc, std::string_view etap)
{
    constexpr int32_t NajwiecejLinii = 100000;
    return std::clamp(doc.ReadInteger(etap, "OC", 0), 0, NajwiecejLinii);
}
