// The rows of the stage list and how they follow the document.
#include "editor/ListaEtapow.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include "editor/Etapy.h"
#include "platform/Projekt.h"

namespace {

constexpr uint32_t kBrak = std::numeric_limits<uint32_t>::max();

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

// The characters of the 256 bytes, and the byte of each character they give ("?" for others).
struct Znaki {
    std::array<char16_t, 256> znak{};
    std::vector<unsigned char> bajt;
    Znaki()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            znak[size_t(b)] = FromCp1250(std::string_view(&c, 1)).at(0).unicode();
        }
        bajt.assign(size_t(*std::max_element(znak.begin(), znak.end())) + 1, '?');
        for (int b = 0; b < 256; ++b)
            bajt[znak[size_t(b)]] = static_cast<unsigned char>(b);
    }
    unsigned char Bajt(QChar c) const { return c.unicode() < bajt.size() ? bajt[c.unicode()] : '?'; }
};

const Znaki& TablicaZnakow()
{
    static const Znaki z;
    return z;
}

uint32_t Wymieszaj(uint32_t h)
{
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    return h ^ (h >> 12);
}

// The hash of a name without regard to case, from its bytes or from its text (the same).
uint32_t SkrotNazwy(std::string_view nazwa)
{
    const unsigned char* wielkie = TablicaWielkichCp1250();
    uint32_t h = 2166136261u;
    for (char c : nazwa)
        h = (h ^ wielkie[static_cast<unsigned char>(c)]) * 16777619u;
    return Wymieszaj(h);
}

uint32_t SkrotTekstu(const QString& tekst)
{
    const unsigned char* wielkie = TablicaWielkichCp1250();
    const Znaki& z = TablicaZnakow();
    uint32_t h = 2166136261u;
    for (QChar c : tekst)
        h = (h ^ wielkie[z.Bajt(c)]) * 16777619u;
    return Wymieszaj(h);
}

// Whether the bytes nazwa make the text tekst: exactly, or without regard to case.
bool TenSamTekst(std::string_view nazwa, const QString& tekst)
{
    if (size_t(tekst.size()) != nazwa.size())
        return false;
    const Znaki& z = TablicaZnakow();
    const QChar* t = tekst.constData();
    for (size_t i = 0; i < nazwa.size(); ++i)
        if (t[i].unicode() != z.znak[static_cast<unsigned char>(nazwa[i])])
            return false;
    return true;
}

bool PasujeBezWielkosci(std::string_view nazwa, const QString& tekst)
{
    if (size_t(tekst.size()) != nazwa.size())
        return false;
    const unsigned char* wielkie = TablicaWielkichCp1250();
    const Znaki& z = TablicaZnakow();
    const QChar* t = tekst.constData();
    for (size_t i = 0; i < nazwa.size(); ++i)
        if (wielkie[static_cast<unsigned char>(nazwa[i])] != wielkie[z.Bajt(t[i])])
            return false;
    return true;
}

// Whether the entry's section has a name that matches nazwa without regard to case.
bool NazwaPasuje(const TListaEtapow::Wiersz& w, std::string_view nazwa)
{
    switch (w.rodzaj) {
    case Projekt:
        return SameTextCp1250(SekcjaProjekt, nazwa);
    case Przedmioty:
        return SameTextCp1250(SekcjaPrzedmioty, nazwa);
    default:
        return PasujeBezWielkosci(nazwa, w.tekst);
    }
}

// The number of slots for a table of n groups: at most half of them taken.
size_t Sloty(size_t n)
{
    size_t m = 16;
    while (m < 2 * n)
        m *= 2;
    return m;
}

}  // namespace

std::string TListaEtapow::Wiersz::nazwa() const
{
    switch (rodzaj) {
    case Projekt:
        return std::string(SekcjaProjekt);
    case Przedmioty:
        return std::string(SekcjaPrzedmioty);
    default:
        return ToCp1250(tekst);
    }
}

size_t TListaEtapow::BezWielkosci::operator()(std::string_view s) const noexcept
{
    return SkrotNazwy(s);
}

bool TListaEtapow::BezWielkosci::operator()(std::string_view a, std::string_view b) const noexcept
{
    return SameTextCp1250(a, b);
}

TListaEtapow::TListaEtapow(DokumentProjektu& doc) : doc_(doc), porzadek_(PorzadekNazw()), wolny_(kBrak)
{
    doc_.DodajObserwatora(this);
}

TListaEtapow::~TListaEtapow()
{
    doc_.UsunObserwatora(this);
}

template <class F>
size_t TListaEtapow::Szukaj(uint32_t skrot, F&& pasuje) const
{
    const size_t m = sloty_.size() - 1;
    for (size_t i = skrot & m;; i = (i + 1) & m) {
        const Slot& s = sloty_[i];
        if (s.ostatni == kBrak || (s.skrot == skrot && pasuje(wpisy_[s.ostatni])))
            return i;
    }
}

size_t TListaEtapow::SzukajNazwy(std::string_view nazwa) const
{
    return Szukaj(SkrotNazwy(nazwa), [&](const Wiersz& w) { return NazwaPasuje(w, nazwa); });
}

void TListaEtapow::Powieksz()
{
    std::vector<Slot> stare = std::move(sloty_);
    sloty_.assign(Sloty(grupy_ + 1), Slot{0, kBrak});
    const size_t m = sloty_.size() - 1;
    for (const Slot& s : stare) {
        if (s.ostatni == kBrak)
            continue;
        size_t i = s.skrot & m;
        while (sloty_[i].ostatni != kBrak)
            i = (i + 1) & m;
        sloty_[i] = s;
    }
}

void TListaEtapow::UsunSlot(size_t i)
{
    // Later slots of the same run move back, so that every group stays reachable from its home.
    const size_t m = sloty_.size() - 1;
    for (size_t j = (i + 1) & m; sloty_[j].ostatni != kBrak; j = (j + 1) & m) {
        const size_t dom = sloty_[j].skrot & m;
        const bool zostaje = i <= j ? (i < dom && dom <= j) : (i < dom || dom <= j);
        if (!zostaje) {
            sloty_[i] = sloty_[j];
            i = j;
        }
    }
    sloty_[i].ostatni = kBrak;
    --grupy_;
}

uint32_t TListaEtapow::NowyWpis()
{
    if (wolny_ == kBrak) {
        wpisy_.emplace_back();
        return uint32_t(wpisy_.size() - 1);
    }
    const uint32_t i = wolny_;
    wolny_ = wpisy_[i].poprzedni;
    return i;
}

void TListaEtapow::Zwolnij(uint32_t i)
{
    wpisy_[i] = Wiersz{};
    wpisy_[i].poprzedni = wolny_;
    wolny_ = i;
}

void TListaEtapow::Licz(std::string_view nazwa, int zmiana)
{
    if (!JestSekcjaZastrzezona(nazwa))
        etapy_ += size_t(ptrdiff_t(zmiana));
    if (const int64_t n = NumerPoziomu(nazwa); n > 0) {
        const auto p = poziomy_.try_emplace(uint64_t(n), 0).first;
        p->second += uint32_t(zmiana);
        if (p->second == 0)
            poziomy_.erase(p);
    }
}

bool TListaEtapow::Zbuduj(const TStrings& sekcje)
{
    // The sections are grouped anew; the rows shown before keep their texts and, for a start,
    // their order, so a list much like the last one needs no sort at all.
    const bool innyPorzadek = porzadek_.locale() != QLocale();
    if (innyPorzadek)
        porzadek_ = PorzadekNazw();
    std::vector<Wiersz> stare = std::move(wpisy_);
    std::vector<uint32_t> pokazane = std::move(kolejnosc_);
    wpisy_.clear();
    wpisy_.reserve(sekcje.size());
    wolny_ = kBrak;
    sloty_.assign(Sloty(sekcje.size()), Slot{0, kBrak});
    grupy_ = 0;
    poziomy_.clear();
    zmienione_.clear();
    etapy_ = 0;
    for (uint64_t nr = 0; nr < sekcje.size(); ++nr) {
        const std::string& nazwa = sekcje[nr];
        const uint32_t skrot = SkrotNazwy(nazwa);
        Slot& s = sloty_[Szukaj(skrot, [&](const Wiersz& w) { return SameTextCp1250(sekcje[w.nr], nazwa); })];
        Wiersz& w = wpisy_.emplace_back();
        w.nr = nr;
        w.rodzaj = RodzajSekcji(nazwa);
        w.zywy = true;
        if (s.ostatni == kBrak) {
            s.skrot = skrot;
            ++grupy_;
        }
        w.poprzedni = s.ostatni;
        s.ostatni = uint32_t(wpisy_.size() - 1);
        Licz(nazwa, 1);
    }
    nastepny_ = sekcje.size();

    // Each row of before goes to the earliest stage of its exact name not taken yet.
    bool teSame = !innyPorzadek;  // the same names, in the same order, with the same types
    std::vector<uint32_t> kolejnosc;
    kolejnosc.reserve(etapy_);
    for (const uint32_t i : pokazane) {
        Wiersz& dawny = stare[i];
        const Slot& s = sloty_[Szukaj(SkrotTekstu(dawny.tekst),
                                      [&](const Wiersz& w) { return PasujeBezWielkosci(sekcje[w.nr], dawny.tekst); })];
        uint32_t wybrany = kBrak;
        for (uint32_t j = s.ostatni; j != kBrak; j = wpisy_[j].poprzedni) {
            const Wiersz& w = wpisy_[j];
            if (w.rodzaj == Etap && !w.pokazany && TenSamTekst(sekcje[w.nr], dawny.tekst))
                wybrany = j;
        }
        if (wybrany == kBrak) {
            teSame = false;  // a row of before is gone
            continue;
        }
        Wiersz& w = wpisy_[wybrany];
        w.tekst = std::move(dawny.tekst);
        w.ikona = dawny.ikona;
        w.pokazany = true;
        kolejnosc.push_back(wybrany);
    }
    std::vector<Wiersz>().swap(stare);
    std::vector<uint32_t>().swap(pokazane);

    bool sortuj = innyPorzadek;
    for (uint32_t i = 0; i < wpisy_.size(); ++i) {
        Wiersz& w = wpisy_[i];
        if (w.rodzaj != Etap)
            continue;
        if (!w.pokazany) {
            w.tekst = FromCp1250(sekcje[w.nr]);
            w.pokazany = true;
            kolejnosc.push_back(i);
            sortuj = true;
            teSame = false;
        }
        const int ikona = w.ikona;
        Wygladaj(w, sekcje[w.nr]);
        teSame = teSame && w.ikona == ikona;
    }
    // The rows of before were sorted; between two of them only a change of the document's
    // order of equal names can put them out of order.
    for (size_t i = 1; !sortuj && i < kolejnosc.size(); ++i) {
        const Wiersz& a = wpisy_[kolejnosc[i - 1]];
        const Wiersz& b = wpisy_[kolejnosc[i]];
        sortuj = a.nr > b.nr && !Przed(a, b);
    }
    if (sortuj) {
        Sortuj(kolejnosc);
        teSame = false;
    }
    kolejnosc_ = std::move(kolejnosc);
    sledzi_ = true;
    return teSame;
}

void TListaEtapow::Sortuj(std::vector<uint32_t>& kolejnosc) const
{
    std::vector<QCollatorSortKey> klucze;
    klucze.reserve(kolejnosc.size());
    for (const uint32_t i : kolejnosc)
        klucze.push_back(KluczNazwy(porzadek_, wpisy_[i].tekst));
    std::vector<uint32_t> miejsca(kolejnosc.size());
    std::iota(miejsca.begin(), miejsca.end(), 0u);
    std::sort(miejsca.begin(), miejsca.end(), [&](uint32_t a, uint32_t b) {
        const int r = klucze[a].compare(klucze[b]);
        return r != 0 ? r < 0 : wpisy_[kolejnosc[a]].nr < wpisy_[kolejnosc[b]].nr;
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
}

void TListaEtapow::UzgodnijGrupe(std::string_view nazwa, Widoki& widoki)
{
    const size_t slot = SzukajNazwy(nazwa);
    if (sloty_[slot].ostatni == kBrak)
        return;
    // The group's entries in document order.
    QVarLengthArray<uint32_t, 8> grupa;
    for (uint32_t j = sloty_[slot].ostatni; j != kBrak; j = wpisy_[j].poprzedni)
        grupa.push_back(j);
    std::reverse(grupa.begin(), grupa.end());
    // Rows of erased sections go.
    for (qsizetype i = grupa.size(); i-- > 0;) {
        const Wiersz& w = wpisy_[grupa[i]];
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
        Wiersz& w = wpisy_[j];
        if (w.rodzaj != Etap || w.pokazany)
            continue;
        Wygladaj(w, nazwa);
        const size_t m = Miejsce(w);
        kolejnosc_.insert(kolejnosc_.begin() + std::ptrdiff_t(m), j);
        w.pokazany = true;
        widoki.Wstaw(int(m), w);
    }
    // Every row of the group shows the type of the group's last section.
    for (const uint32_t j : grupa) {
        Wiersz& w = wpisy_[j];
        if (!w.pokazany)
            continue;
        const int ikona = w.ikona;  // one icon to each type column
        Wygladaj(w, nazwa);
        if (w.ikona != ikona)
            widoki.ZmienTyp(int(Miejsce(w)), w);
    }
    if (grupa.empty()) {
        UsunSlot(slot);
        return;
    }
    for (qsizetype i = 0; i < grupa.size(); ++i)
        wpisy_[grupa[i]].poprzedni = i > 0 ? grupa[i - 1] : kBrak;
    sloty_[slot].ostatni = grupa.back();
}

int TListaEtapow::OstatniWiersz(const QString& tekst) const
{
    if (sloty_.empty())
        return -1;
    const Wiersz* ostatni = nullptr;
    for (uint32_t j = sloty_[SzukajNazwy(ToCp1250(tekst))].ostatni; j != kBrak; j = wpisy_[j].poprzedni) {
        const Wiersz& w = wpisy_[j];
        if (w.pokazany && w.tekst == tekst && (!ostatni || w.nr > ostatni->nr))
            ostatni = &w;
    }
    return ostatni ? int(Miejsce(*ostatni)) : -1;
}

int32_t TListaEtapow::WolnyNumer() const
{
    if (!sledzi_)
        return -1;
    uint64_t n = 1;
    for (const auto& [numer, ile] : poziomy_) {
        if (numer != n)
            break;
        ++n;
    }
    return int32_t(n);
}

void TListaEtapow::SekcjaDodana(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    if ((grupy_ + 1) * 2 > sloty_.size())
        Powieksz();
    const size_t slot = SzukajNazwy(sekcja);
    const uint32_t i = NowyWpis();
    Wiersz& w = wpisy_[i];
    w.rodzaj = RodzajSekcji(sekcja);
    if (w.rodzaj == Etap)
        w.tekst = FromCp1250(sekcja);
    w.nr = nastepny_++;
    w.zywy = true;
    Slot& s = sloty_[slot];
    if (s.ostatni == kBrak) {
        s.skrot = SkrotNazwy(sekcja);
        ++grupy_;
    }
    w.poprzedni = s.ostatni;
    s.ostatni = i;
    Licz(sekcja, 1);
    zmienione_.emplace(sekcja);
}

void TListaEtapow::SekcjaUsunieta(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    uint32_t j = sloty_[SzukajNazwy(sekcja)].ostatni;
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

void TListaEtapow::Wygladaj(Wiersz& w, std::string_view nazwa) const
{
    const WygladTypu wyglad = WygladTypuEtapu(doc_.ReadString(nazwa, "Typ", ""));
    w.kolumna = wyglad.kolumna;
    w.ikona = wyglad.ikona;
}

bool TListaEtapow::Przed(const Wiersz& a, const Wiersz& b) const
{
    const int r = KluczNazwy(porzadek_, a.tekst).compare(KluczNazwy(porzadek_, b.tekst));
    return r != 0 ? r < 0 : a.nr < b.nr;
}

size_t TListaEtapow::Miejsce(const Wiersz& w) const
{
    const QCollatorSortKey klucz = KluczNazwy(porzadek_, w.tekst);
    const auto it = std::lower_bound(kolejnosc_.begin(), kolejnosc_.end(), w.nr, [&](uint32_t i, uint64_t nr) {
        const Wiersz& x = wpisy_[i];
        const int r = KluczNazwy(porzadek_, x.tekst).compare(klucz);
        return r != 0 ? r < 0 : x.nr < nr;
    });
    return size_t(it - kolejnosc_.begin());
}
