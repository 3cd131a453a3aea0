// The rows of the stage list and how they follow the document.
#include "editor/ListaEtapow.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "editor/Etapy.h"
#include "platform/Projekt.h"

namespace {

constexpr uint32_t kBrak = TablicaGrup::kBrak;

// What an entry is: a stage, or one of the reserved sections (named exactly so).
enum Rodzaj : uint8_t { Etap, Projekt, Przedmioty };

Rodzaj RodzajSekcji(std::string_view nazwa)
{
    return nazwa == SekcjaProjekt ? Projekt : nazwa == SekcjaPrzedmioty ? Przedmioty : Etap;
}

// Whether a key name is "Typ" in any letter case.
bool KluczTypu(std::string_view klucz)
{
    const auto litera = [](char c) { return char(c | 0x20); };
    return klucz.size() == 3 && litera(klucz[0]) == 't' && litera(klucz[1]) == 'y' && litera(klucz[2]) == 'p';
}

// The type column of each type icon (the icon, kept, gives its column back).
const char* KolumnaIkony(int ikona)
{
    static const std::array<const char*, 5> kolumny = [] {
        std::array<const char*, 5> k{};
        for (const char* typ : {"", "S", "K", "E", "I"}) {
            const WygladTypu w = WygladTypuEtapu(typ);
            k[size_t(w.ikona + 1)] = w.kolumna;
        }
        return k;
    }();
    return kolumny[size_t(ikona + 1)];
}

}  // namespace

size_t TListaEtapow::BezWielkosci::operator()(std::string_view s) const noexcept
{
    return SkrotBezWielkosci(s);
}

bool TListaEtapow::BezWielkosci::operator()(std::string_view a, std::string_view b) const noexcept
{
    return RowneBezWielkosci(a, b);
}

TListaEtapow::TListaEtapow(DokumentProjektu& doc) : doc_(doc), porzadek_(PorzadekNazw()), wolny_(kBrak)
{
    doc_.DodajObserwatora(this);
}

TListaEtapow::~TListaEtapow()
{
    doc_.UsunObserwatora(this);
}

std::string_view TListaEtapow::Nazwa(const Wpis& w) const
{
    switch (w.rodzaj) {
    case Projekt:
        return SekcjaProjekt;
    case Przedmioty:
        return SekcjaPrzedmioty;
    default:
        return nazwy_.Nazwa(w.od, w.dl);
    }
}

TListaEtapow::Wiersz TListaEtapow::Pokaz(const Wpis& w) const
{
    return Wiersz{FromCp1250(Nazwa(w)), KolumnaIkony(w.ikona), w.ikona};
}

size_t TListaEtapow::SzukajNazwy(std::string_view nazwa) const
{
    return grupy_.Szukaj(SkrotBezWielkosci(nazwa),
                         [&](uint32_t ostatni) { return RowneBezWielkosci(Nazwa(wpisy_[ostatni]), nazwa); });
}

uint32_t TListaEtapow::NowyWpis(std::string_view nazwa)
{
    uint32_t i = wolny_;
    if (i == kBrak) {
        wpisy_.emplace_back();
        i = uint32_t(wpisy_.size() - 1);
    } else {
        wolny_ = wpisy_[i].poprzedni;
        wpisy_[i] = Wpis{};
    }
    Wpis& w = wpisy_[i];
    w.rodzaj = RodzajSekcji(nazwa);
    w.zywy = true;
    if (w.rodzaj == Etap) {
        w.od = nazwy_.Dodaj(nazwa);
        w.dl = uint32_t(nazwa.size());
    }
    return i;
}

void TListaEtapow::Zwolnij(uint32_t i)
{
    nazwy_.Pusc(wpisy_[i].dl);
    wpisy_[i] = Wpis{};
    wpisy_[i].poprzedni = wolny_;
    wolny_ = i;
}

void TListaEtapow::Licz(std::string_view nazwa, int zmiana)
{
    if (!JestSekcjaZastrzezona(nazwa))
        etapy_ += size_t(ptrdiff_t(zmiana));
    const int64_t n = NumerPoziomu(nazwa);
    if (n <= 0)
        return;
    const auto i = size_t(n);
    if (i >= poziomy_.size() && zmiana > 0 && i < 4 * (etapy_ + 16))
        poziomy_.resize(std::max(i + 1, 2 * poziomy_.size()), 0);
    if (i < poziomy_.size() && (zmiana > 0 || poziomy_[i] > 0)) {
        poziomy_[i] += uint32_t(zmiana);
        return;
    }
    const auto p = dalsze_.try_emplace(uint64_t(n), 0).first;
    p->second += uint32_t(zmiana);
    if (p->second == 0)
        dalsze_.erase(p);
}

std::vector<int8_t> TListaEtapow::Ikony() const
{
    std::vector<int8_t> ikony;
    ikony.reserve(wpisy_.size());
    static constexpr std::string_view kTyp[] = {"Typ"};
    doc_.ReadSections(kTyp, [&ikony](std::string_view, const std::string_view* typ) {
        ikony.push_back(int8_t(WygladTypuEtapu(typ[0]).ikona));
    });
    return ikony;
}

bool TListaEtapow::TeSameSekcje(const TStrings& sekcje) const
{
    if (wpisy_.size() != sekcje.size() || wolny_ != kBrak || !zmienione_.empty() || kolejnosc_.size() != etapy_)
        return false;
    for (uint32_t i = 0; i < sekcje.size(); ++i) {
        const Wpis& w = wpisy_[i];
        if (!w.zywy || w.nr != i || (w.rodzaj == Etap && !w.pokazany) || Nazwa(w) != sekcje[i])
            return false;
    }
    return true;
}

bool TListaEtapow::Zbuduj(const TStrings& sekcje)
{
    const bool innyPorzadek = porzadek_.locale() != QLocale();
    // The same sections as the entries hold: the groups, the counts and the rows in their order
    // are what they would be made anew, and only the types are read again.
    if (!innyPorzadek && TeSameSekcje(sekcje)) {
        const std::vector<int8_t> ikony = Ikony();
        bool teSame = true;
        for (Wpis& w : wpisy_)
            if (w.rodzaj == Etap)
                teSame = OdswiezIkone(w, ikony, sekcje) && teSame;
        sledzi_ = true;
        return teSame;
    }
    // The sections are grouped anew; the rows shown before keep, for a start, their order, so a
    // list much like the last one needs no sort at all.
    if (innyPorzadek)
        porzadek_ = PorzadekNazw();
    const std::vector<Wpis> stare = std::move(wpisy_);
    const MagazynNazw stareNazwy = std::move(nazwy_);
    const std::vector<uint32_t> pokazane = std::move(kolejnosc_);
    wpisy_.clear();
    wpisy_.reserve(Zapas(sekcje.size()));
    nazwy_.Oproznij(sekcje);
    wolny_ = kBrak;
    grupy_.Oproznij(Zapas(sekcje.size()));
    poziomy_.clear();
    dalsze_.clear();
    zmienione_.clear();
    etapy_ = 0;
    // Entries are made in document order, so a section's entry is its number; sections that are
    // the only ones of their name are marked.
    std::vector<bool> jedyny(sekcje.size(), true);
    for (uint32_t nr = 0; nr < sekcje.size(); ++nr) {
        const std::string& nazwa = sekcje[nr];
        const size_t slot = SzukajNazwy(nazwa);
        const uint32_t i = NowyWpis(nazwa);
        wpisy_[i].nr = nr;
        wpisy_[i].poprzedni = grupy_.Wartosc(slot);
        if (grupy_.Wartosc(slot) == kBrak) {
            grupy_.Wstaw(slot, SkrotBezWielkosci(nazwa), i);
        } else {
            jedyny[i] = false;
            jedyny[grupy_.Wartosc(slot)] = false;
            grupy_.Ustaw(slot, i);
        }
        Licz(nazwa, 1);
    }
    nastepny_ = uint32_t(sekcje.size());
    const std::vector<int8_t> ikony = Ikony();

    // Each row of before goes to the earliest stage of its exact name not taken yet.
    bool teSame = !innyPorzadek;  // the same names, in the same order, with the same types
    std::vector<uint32_t> kolejnosc;
    kolejnosc.reserve(Zapas(etapy_));
    for (const uint32_t i : pokazane) {
        const std::string_view nazwa = stareNazwy.Nazwa(stare[i].od, stare[i].dl);
        const auto wolny = [&](const Wpis& w) { return w.rodzaj == Etap && !w.pokazany && Nazwa(w) == nazwa; };
        uint32_t wybrany = kBrak;
        // A stage still at the same place, the only one of its name, is the one the search of its
        // group would choose.
        const uint32_t tam = stare[i].nr;
        if (tam < wpisy_.size() && jedyny[tam] && wolny(wpisy_[tam])) {
            wybrany = tam;
        } else {
            for (uint32_t j = grupy_.Wartosc(SzukajNazwy(nazwa)); j != kBrak; j = wpisy_[j].poprzedni)
                if (wolny(wpisy_[j]))
                    wybrany = j;
        }
        if (wybrany == kBrak) {
            teSame = false;  // a row of before is gone
            continue;
        }
        wpisy_[wybrany].ikona = stare[i].ikona;
        wpisy_[wybrany].pokazany = true;
        kolejnosc.push_back(wybrany);
    }

    bool sortuj = innyPorzadek;
    for (uint32_t i = 0; i < wpisy_.size(); ++i) {
        Wpis& w = wpisy_[i];
        if (w.rodzaj != Etap)
            continue;
        if (!w.pokazany) {
            w.pokazany = true;
            kolejnosc.push_back(i);
            sortuj = true;
            teSame = false;
        }
        teSame = OdswiezIkone(w, ikony, sekcje) && teSame;
    }
    // The rows of before were sorted; between two of them only a change of the document's
    // order of equal names can put them out of order.
    for (size_t i = 1; !sortuj && i < kolejnosc.size(); ++i) {
        const Wpis& a = wpisy_[kolejnosc[i - 1]];
        const Wpis& b = wpisy_[kolejnosc[i]];
        sortuj = a.nr > b.nr && !Przed(a, b);
    }
    if (sortuj) {
        Sortuj(kolejnosc);
        teSame = false;
    }
    kolejnosc_ = std::move(kolejnosc);
    kolejnosc_.reserve(Zapas(kolejnosc_.size()));
    sledzi_ = true;
    return teSame;
}

void TListaEtapow::Sortuj(std::vector<uint32_t>& kolejnosc) const
{
    // Plain names are compared by their bytes; a sort key is made only for a name compared with
    // one that is not plain, once.
    const bool bajtowo = PorzadekBajtowy(porzadek_);
    std::vector<char> proste(kolejnosc.size());
    for (size_t m = 0; m < kolejnosc.size(); ++m)
        proste[m] = bajtowo && NazwaBajtowa(Nazwa(wpisy_[kolejnosc[m]]));
    std::vector<std::optional<QCollatorSortKey>> klucze(kolejnosc.size());
    const auto klucz = [&](uint32_t m) -> const QCollatorSortKey& {
        if (!klucze[m])
            klucze[m].emplace(Klucz(wpisy_[kolejnosc[m]]));
        return *klucze[m];
    };
    std::vector<uint32_t> miejsca(kolejnosc.size());
    std::iota(miejsca.begin(), miejsca.end(), 0u);
    std::sort(miejsca.begin(), miejsca.end(), [&](uint32_t a, uint32_t b) {
        const Wpis& wa = wpisy_[kolejnosc[a]];
        const Wpis& wb = wpisy_[kolejnosc[b]];
        const int r = proste[a] && proste[b] ? PorownajBajtowo(Nazwa(wa), Nazwa(wb)) : klucz(a).compare(klucz(b));
        return r != 0 ? r < 0 : wa.nr < wb.nr;
    });
    for (uint32_t& m : miejsca)
        m = kolejnosc[m];
    kolejnosc = std::move(miejsca);
}

bool TListaEtapow::MoznaUzgodnic() const
{
    return sledzi_ && porzadek_.locale() == QLocale();
}

void TListaEtapow::Uzgodnij(Widoki& widoki)
{
    for (const std::string& nazwa : zmienione_)
        UzgodnijGrupe(nazwa, widoki);
    zmienione_.clear();
    nazwy_.Upakuj(wpisy_);
}

void TListaEtapow::UzgodnijGrupe(std::string_view nazwa, Widoki& widoki)
{
    const size_t slot = SzukajNazwy(nazwa);
    if (grupy_.Wartosc(slot) == kBrak)
        return;
    // The group's entries in document order.
    QVarLengthArray<uint32_t, 8> grupa;
    for (uint32_t j = grupy_.Wartosc(slot); j != kBrak; j = wpisy_[j].poprzedni)
        grupa.push_back(j);
    std::reverse(grupa.begin(), grupa.end());
    // Rows of erased sections go.
    for (qsizetype i = grupa.size(); i-- > 0;) {
        const Wpis& w = wpisy_[grupa[i]];
        if (w.zywy)
            continue;
        if (w.pokazany) {
            // The widgets let the row go while it is still there to be read.
            const size_t m = Miejsce(w);
            widoki.Usun(int(m));
            kolejnosc_.erase(kolejnosc_.begin() + std::ptrdiff_t(m));
        }
        Zwolnij(grupa[i]);
        grupa.remove(i);
    }
    // Sections added come in, each in its sorted place.
    for (const uint32_t j : grupa) {
        Wpis& w = wpisy_[j];
        if (w.rodzaj != Etap || w.pokazany)
            continue;
        Wygladaj(w, nazwa);
        const size_t m = Miejsce(w);
        kolejnosc_.insert(kolejnosc_.begin() + std::ptrdiff_t(m), j);
        w.pokazany = true;
        widoki.Wstaw(int(m), Pokaz(w));
    }
    // Every row of the group shows the type of the group's last section.
    for (const uint32_t j : grupa) {
        Wpis& w = wpisy_[j];
        if (!w.pokazany)
            continue;
        const int ikona = w.ikona;  // one icon to each type column
        Wygladaj(w, nazwa);
        if (w.ikona != ikona)
            widoki.ZmienTyp(int(Miejsce(w)), Pokaz(w));
    }
    if (grupa.empty()) {
        grupy_.Usun(slot);
        return;
    }
    for (qsizetype i = 0; i < grupa.size(); ++i)
        wpisy_[grupa[i]].poprzedni = i > 0 ? grupa[i - 1] : kBrak;
    grupy_.Ustaw(slot, grupa.back());
}

int TListaEtapow::OstatniWiersz(const QString& tekst) const
{
    if (grupy_.Pusta())
        return -1;
    // A text the code page cannot hold names no stage: it does not come back from its bytes.
    const std::string nazwa = ToCp1250(tekst);
    const Wpis* ostatni = nullptr;
    for (uint32_t j = grupy_.Wartosc(SzukajNazwy(nazwa)); j != kBrak; j = wpisy_[j].poprzedni) {
        const Wpis& w = wpisy_[j];
        if (w.pokazany && Nazwa(w) == nazwa && (!ostatni || w.nr > ostatni->nr))
            ostatni = &w;
    }
    return ostatni && FromCp1250(nazwa) == tekst ? int(Miejsce(*ostatni)) : -1;
}

int32_t TListaEtapow::WolnyNumer() const
{
    if (!sledzi_)
        return -1;
    for (size_t n = 1;; ++n)
        if ((n >= poziomy_.size() || poziomy_[n] == 0) && dalsze_.count(n) == 0)
            return int32_t(n);
}

void TListaEtapow::SekcjaDodana(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    if (nastepny_ == kBrak) {
        sledzi_ = false;  // numbers run out: the next refresh numbers the sections anew
        return;
    }
    grupy_.Zrob();
    const size_t slot = SzukajNazwy(sekcja);
    const uint32_t i = NowyWpis(sekcja);
    Wpis& w = wpisy_[i];
    w.nr = nastepny_++;
    w.poprzedni = grupy_.Wartosc(slot);
    if (w.poprzedni == kBrak)
        grupy_.Wstaw(slot, SkrotBezWielkosci(sekcja), i);
    else
        grupy_.Ustaw(slot, i);
    Licz(sekcja, 1);
    zmienione_.emplace(sekcja);
}

void TListaEtapow::SekcjaUsunieta(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    uint32_t j = grupy_.Wartosc(SzukajNazwy(sekcja));
    while (j != kBrak && !wpisy_[j].zywy)
        j = wpisy_[j].poprzedni;
    if (j == kBrak) {
        sledzi_ = false;  // cannot happen: every section was followed
        return;
    }
    wpisy_[j].zywy = false;
    Licz(sekcja, -1);
    zmienione_.emplace(sekcja);
}

void TListaEtapow::KluczZmieniony(std::string_view sekcja, std::string_view klucz)
{
    if (sledzi_ && KluczTypu(klucz))
        zmienione_.emplace(sekcja);
}

void TListaEtapow::DokumentZastapiony()
{
    sledzi_ = false;
    zmienione_.clear();
}

void TListaEtapow::Wygladaj(Wpis& w, std::string_view nazwa) const
{
    w.ikona = int8_t(WygladTypuEtapu(doc_.ReadString(nazwa, "Typ", "")).ikona);
}

bool TListaEtapow::OdswiezIkone(Wpis& w, const std::vector<int8_t>& ikony, const TStrings& sekcje) const
{
    const int ikona = w.ikona;
    if (ikony.size() == sekcje.size())
        w.ikona = ikony[w.nr];
    else
        Wygladaj(w, sekcje[w.nr]);
    return w.ikona == ikona;
}

QCollatorSortKey TListaEtapow::Klucz(const Wpis& w) const
{
    return KluczNazwy(porzadek_, FromCp1250(Nazwa(w)));
}

int TListaEtapow::Porownaj(const Wpis& a, const Wpis& b) const
{
    const std::string_view na = Nazwa(a), nb = Nazwa(b);
    if (NazwaBajtowa(na) && NazwaBajtowa(nb) && PorzadekBajtowy(porzadek_))
        return PorownajBajtowo(na, nb);
    return Klucz(a).compare(Klucz(b));
}

bool TListaEtapow::Przed(const Wpis& a, const Wpis& b) const
{
    const int r = Porownaj(a, b);
    return r != 0 ? r < 0 : a.nr < b.nr;
}

size_t TListaEtapow::Miejsce(const Wpis& w) const
{
    const auto it = std::lower_bound(kolejnosc_.begin(), kolejnosc_.end(), w.nr, [&](uint32_t i, uint32_t nr) {
        const Wpis& x = wpisy_[i];
        const int r = Porownaj(x, w);
        return r != 0 ? r < 0 : x.nr < nr;
    });
    return size_t(it - kolejnosc_.begin());
}
