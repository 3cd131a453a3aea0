// The rows of the stage list and how they follow the document.
#include "editor/ListaEtapow.h"

#include <QLocale>
#include <algorithm>

#include "editor/Etapy.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

// Whether a key name is "Typ" in any letter case.
bool KluczTypu(std::string_view klucz)
{
    const auto litera = [](char c) { return char(c | 0x20); };
    return klucz.size() == 3 && litera(klucz[0]) == 't' && litera(klucz[1]) == 'y' && litera(klucz[2]) == 'p';
}

bool Przed(const TListaEtapow::Wiersz& a, const TListaEtapow::Wiersz& b)
{
    const int r = a.klucz.compare(b.klucz);
    return r != 0 ? r < 0 : a.nr < b.nr;
}

}  // namespace

TListaEtapow::TListaEtapow(DokumentProjektu& doc) : doc_(doc), porzadek_(PorzadekNazw())
{
    doc_.DodajObserwatora(this);
}

TListaEtapow::~TListaEtapow()
{
    doc_.UsunObserwatora(this);
}

bool TListaEtapow::Zbuduj(const TStrings& sekcje)
{
    const std::vector<std::unique_ptr<Wiersz>> stare = std::move(wiersze_);
    porzadek_ = PorzadekNazw();
    etapy_ = 0;
    sekcje_.clear();
    poziomy_.clear();
    zmienione_.clear();
    grupy_.clear();
    wiersze_.reserve(sekcje.size());
    for (uint64_t nr = 0; nr < sekcje.size(); ++nr) {
        const std::string& nazwa = sekcje[nr];
        Sledz(nazwa, nr);
        if (!JestSekcjaZastrzezona(nazwa))
            wiersze_.push_back(NowyWiersz(nazwa, nr));
    }
    nastepny_ = sekcje.size();
    std::sort(wiersze_.begin(), wiersze_.end(), [](const auto& a, const auto& b) { return Przed(*a, *b); });
    for (const auto& w : wiersze_)
        grupy_[UpperCp1250(w->nazwa)].push_back(w.get());
    sledzi_ = true;
    return std::equal(stare.begin(), stare.end(), wiersze_.begin(), wiersze_.end(), [](const auto& a, const auto& b) {
        return a->nazwa == b->nazwa && a->ikona == b->ikona;
    });
}

bool TListaEtapow::MoznaUzgodnic() const
{
    return sledzi_ && porzadek_.locale() == QLocale();
}

void TListaEtapow::Uzgodnij(Widoki& widoki)
{
    for (const std::string& grupa : zmienione_)
        UzgodnijGrupe(grupa, widoki);
    zmienione_.clear();
}

void TListaEtapow::UzgodnijGrupe(const std::string& grupa, Widoki& widoki)
{
    static const std::vector<Sekcja> brak;
    const auto s = sekcje_.find(grupa);
    const std::vector<Sekcja>& teraz = s == sekcje_.end() ? brak : s->second;
    std::vector<Wiersz*>& pokazane = grupy_[grupa];
    const auto jest = [&](uint64_t nr) {
        return std::any_of(teraz.begin(), teraz.end(), [nr](const Sekcja& x) { return x.nr == nr; });
    };
    // Rows of erased sections go.
    for (size_t i = pokazane.size(); i-- > 0;) {
        if (jest(pokazane[i]->nr))
            continue;
        const size_t m = Miejsce(*pokazane[i]);
        wiersze_.erase(wiersze_.begin() + std::ptrdiff_t(m));
        pokazane.erase(pokazane.begin() + std::ptrdiff_t(i));
        widoki.Usun(int(m));
    }
    // Sections added come in, each in its sorted place.
    for (const Sekcja& x : teraz) {
        if (JestSekcjaZastrzezona(x.nazwa) ||
            std::any_of(pokazane.begin(), pokazane.end(), [&](const Wiersz* w) { return w->nr == x.nr; }))
            continue;
        std::unique_ptr<Wiersz> w = NowyWiersz(x.nazwa, x.nr);
        const size_t m = Miejsce(*w);
        pokazane.push_back(w.get());
        wiersze_.insert(wiersze_.begin() + std::ptrdiff_t(m), std::move(w));
        widoki.Wstaw(int(m), *wiersze_[m]);
    }
    // Every row of the group shows the type of the group's last section.
    for (Wiersz* w : pokazane) {
        const int ikona = w->ikona;  // one icon to each type column
        Wygladaj(*w);
        if (w->ikona != ikona)
            widoki.ZmienTyp(int(Miejsce(*w)), *w);
    }
    if (pokazane.empty())
        grupy_.erase(grupa);
}

int TListaEtapow::OstatniWiersz(const QString& tekst) const
{
    const auto g = grupy_.find(UpperCp1250(ToCp1250(tekst)));
    if (g == grupy_.end())
        return -1;
    const Wiersz* ostatni = nullptr;
    for (const Wiersz* w : g->second)
        if (w->tekst == tekst && (!ostatni || w->nr > ostatni->nr))
            ostatni = w;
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

void TListaEtapow::Sledz(std::string_view nazwa, uint64_t nr)
{
    sekcje_[UpperCp1250(nazwa)].push_back({std::string(nazwa), nr});
    etapy_ += JestSekcjaZastrzezona(nazwa) ? 0 : 1;
    if (const int64_t n = NumerPoziomu(nazwa); n > 0)
        ++poziomy_[uint64_t(n)];
}

void TListaEtapow::SekcjaDodana(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    Sledz(sekcja, nastepny_++);
    zmienione_.insert(UpperCp1250(sekcja));
}

void TListaEtapow::SekcjaUsunieta(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    std::string grupa = UpperCp1250(sekcja);
    const auto s = sekcje_.find(grupa);
    if (s == sekcje_.end()) {
        sledzi_ = false;  // cannot happen: every section was followed
        return;
    }
    s->second.pop_back();
    etapy_ -= JestSekcjaZastrzezona(sekcja) ? 0 : 1;
    if (s->second.empty())
        sekcje_.erase(s);
    if (const int64_t n = NumerPoziomu(sekcja); n > 0) {
        const auto p = poziomy_.find(uint64_t(n));
        if (p != poziomy_.end() && --p->second == 0)
            poziomy_.erase(p);
    }
    zmienione_.insert(std::move(grupa));
}

void TListaEtapow::KluczZmieniony(std::string_view sekcja, std::string_view klucz)
{
    if (sledzi_ && KluczTypu(klucz))
        zmienione_.insert(UpperCp1250(sekcja));
}

void TListaEtapow::DokumentZastapiony()
{
    sledzi_ = false;
    etapy_ = 0;
    sekcje_.clear();
    poziomy_.clear();
    zmienione_.clear();
}

void TListaEtapow::Wygladaj(Wiersz& w) const
{
    const WygladTypu wyglad = WygladTypuEtapu(doc_.ReadString(w.nazwa, "Typ", ""));
    w.kolumna = wyglad.kolumna;
    w.ikona = wyglad.ikona;
}

std::unique_ptr<TListaEtapow::Wiersz> TListaEtapow::NowyWiersz(const std::string& nazwa, uint64_t nr) const
{
    QString tekst = FromCp1250(nazwa);
    QCollatorSortKey klucz = KluczNazwy(porzadek_, tekst);
    auto w = std::make_unique<Wiersz>(nazwa, std::move(tekst), std::move(klucz), nr);
    Wygladaj(*w);
    return w;
}

size_t TListaEtapow::Miejsce(const Wiersz& w) const
{
    const auto it = std::lower_bound(wiersze_.begin(), wiersze_.end(), &w,
                                     [](const std::unique_ptr<Wiersz>& a, const Wiersz* b) { return Przed(*a, *b); });
    return size_t(it - wiersze_.begin());
}
