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

namespace {

constexpr uint32_t kBrak = 0xFFFFFFFFu;

// The hash of a name without regard to case.
uint32_t SkrotNazwy(std::string_view nazwa)
{
    const unsigned char* wielkie = TablicaWielkichCp1250();
    uint32_t h = 2166136261u;
    for (char c : nazwa)
        h = (h ^ wielkie[static_cast<unsigned char>(c)]) * 16777619u;
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    return h ^ (h >> 12);
}

// The number of slots for n groups: at most half of them taken.
size_t LiczbaSlotow(size_t n)
{
    size_t m = 16;
    while (m < 2 * n)
        m *= 2;
    return m;
}

}  // namespace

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
    if (przeliczyc_) {
        TStrings sekcje;
        doc_.ReadSections(sekcje);
        Przelicz(sekcje);
    }
    return static_cast<int32_t>(suma_);
}

void TMaxPunkty::Policz(const TStrings& sekcje)
{
    Przelicz(sekcje);
}

size_t TMaxPunkty::Szukaj(std::string_view nazwa, uint32_t skrot) const
{
    const size_t m = sloty_.size() - 1;
    for (size_t i = skrot & m;; i = (i + 1) & m) {
        const Slot& s = sloty_[i];
        if (s.grupa == kBrak || (s.skrot == skrot && SameTextCp1250(Nazwa(grupy_[s.grupa]), nazwa)))
            return i;
    }
}

TMaxPunkty::Grupa& TMaxPunkty::DodajGrupe(size_t slot, std::string_view nazwa, uint32_t skrot) const
{
    sloty_[slot] = Slot{skrot, uint32_t(grupy_.size())};
    Grupa& g = grupy_.emplace_back();
    g.od = uint32_t(nazwy_.size());
    g.dl = uint32_t(nazwa.size());
    nazwy_ += nazwa;
    return g;
}

void TMaxPunkty::UsunGrupe(size_t i)
{
    const uint32_t usunieta = sloty_[i].grupa;
    odpad_ += grupy_[usunieta].dl;
    // Later slots of the same run move back, so that every group stays reachable from its home.
    const size_t m = sloty_.size() - 1;
    for (size_t j = (i + 1) & m; sloty_[j].grupa != kBrak; j = (j + 1) & m) {
        const size_t dom = sloty_[j].skrot & m;
        if (i <= j ? (dom <= i || dom > j) : (dom <= i && dom > j)) {
            sloty_[i] = sloty_[j];
            i = j;
        }
    }
    sloty_[i].grupa = kBrak;
    // The last group takes the place of the one gone.
    const uint32_t ostatnia = uint32_t(grupy_.size() - 1);
    if (usunieta != ostatnia) {
        const Grupa& g = grupy_[ostatnia];
        sloty_[Szukaj(Nazwa(g), SkrotNazwy(Nazwa(g)))].grupa = usunieta;
        grupy_[usunieta] = g;
    }
    grupy_.pop_back();
    // Names of groups gone are dropped once they outweigh the names kept.
    if (odpad_ > 4096 && 2 * odpad_ > nazwy_.size()) {
        std::string nazwy;
        nazwy.reserve(nazwy_.size() - odpad_);
        for (Grupa& g : grupy_) {
            const std::string_view n = Nazwa(g);
            g.od = uint32_t(nazwy.size());
            nazwy += n;
        }
        nazwy_ = std::move(nazwy);
        odpad_ = 0;
    }
}

void TMaxPunkty::Przelicz(const TStrings& sekcje) const
{
    sloty_.assign(LiczbaSlotow(sekcje.size()), Slot{0, kBrak});
    grupy_.clear();
    grupy_.reserve(sekcje.size());
    nazwy_.clear();
    size_t bajty = 0;
    for (const std::string& nazwa : sekcje)
        bajty += nazwa.size();
    nazwy_.reserve(bajty);
    odpad_ = 0;
    for (const std::string& nazwa : sekcje) {
        const uint32_t skrot = SkrotNazwy(nazwa);
        const size_t i = Szukaj(nazwa, skrot);
        Grupa& g = sloty_[i].grupa == kBrak ? DodajGrupe(i, nazwa, skrot) : grupy_[sloty_[i].grupa];
        ++g.sekcje;
        g.etapy += JestSekcjaZastrzezona(nazwa) ? 0 : 1;
    }
    // Each group's best once: every section of a name reads the last one's points.
    suma_ = 0;
    for (Grupa& g : grupy_) {
        g.najlepsze = g.etapy > 0 ? NajlepszeEtapu(doc_, Nazwa(g)) : 0;
        suma_ += g.etapy * static_cast<uint32_t>(g.najlepsze);
    }
    przeliczyc_ = false;
}

template <class F>
void TMaxPunkty::ZmienGrupe(std::string_view sekcja, F&& zmiana)
{
    if (przeliczyc_)
        return;  // the next Wartosc() counts everything
    if ((grupy_.size() + 1) * 2 > sloty_.size()) {
        std::vector<Slot> stare = std::move(sloty_);
        sloty_.assign(LiczbaSlotow(grupy_.size() + 1), Slot{0, kBrak});
        const size_t m = sloty_.size() - 1;
        for (const Slot& s : stare) {
            if (s.grupa == kBrak)
                continue;
            size_t i = s.skrot & m;
            while (sloty_[i].grupa != kBrak)
                i = (i + 1) & m;
            sloty_[i] = s;
        }
    }
    const uint32_t skrot = SkrotNazwy(sekcja);
    const size_t i = Szukaj(sekcja, skrot);
    Grupa& g = sloty_[i].grupa == kBrak ? DodajGrupe(i, sekcja, skrot) : grupy_[sloty_[i].grupa];
    suma_ -= g.etapy * static_cast<uint32_t>(g.najlepsze);
    zmiana(g);
    if (g.sekcje == 0) {
        UsunGrupe(i);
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
    std::vector<Slot>().swap(sloty_);
    std::vector<Grupa>().swap(grupy_);
    std::string().swap(nazwy_);
    odpad_ = 0;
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
