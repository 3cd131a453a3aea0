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

// The stage's best: the greatest of 0 and its points p1..p4.
int32_t NajlepszeEtapu(const DokumentProjektu& doc, std::string_view etap)
{
    int32_t najlepsze = 0;
    for (const char* klucz : {"p1", "p2", "p3", "p4"})
        najlepsze = std::max(najlepsze, doc.ReadInteger(etap, klucz, 0));
    return najlepsze;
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

int32_t TMaxPunkty::Najlepsze(std::string_view sekcja) const
{
    return NajlepszeEtapu(doc_, sekcja);
}

void TMaxPunkty::Przelicz() const
{
    grupy_.clear();
    suma_ = 0;
    TStrings sekcje;
    doc_.ReadSections(sekcje);
    for (const std::string& nazwa : sekcje) {
        Grupa& g = grupy_[UpperCp1250(nazwa)];
        if (g.sekcje++ == 0)
            g.najlepsze = Najlepsze(nazwa);
        if (!JestSekcjaZastrzezona(nazwa)) {
            ++g.etapy;
            suma_ += static_cast<uint32_t>(g.najlepsze);
        }
    }
    przeliczyc_ = false;
}

template <class F>
void TMaxPunkty::ZmienGrupe(std::string_view sekcja, F&& zmiana)
{
    if (przeliczyc_)
        return;  // the next Wartosc() counts everything
    const auto it = grupy_.try_emplace(UpperCp1250(sekcja)).first;
    Grupa& g = it->second;
    suma_ -= g.etapy * static_cast<uint32_t>(g.najlepsze);
    zmiana(g);
    if (g.sekcje == 0) {
        grupy_.erase(it);
        return;
    }
    g.najlepsze = Najlepsze(sekcja);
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
    przeliczyc_ = true;
    grupy_.clear();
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
