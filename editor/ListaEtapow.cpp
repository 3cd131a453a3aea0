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

size_t TListaEtapow::BezWielkosci::operator()(std::string_view s) const noexcept
{
    const unsigned char* wielkie = TablicaWielkichCp1250();
    size_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= wielkie[static_cast<unsigned char>(c)];
        h *= 1099511628211ull;
    }
    return h;
}

bool TListaEtapow::BezWielkosci::operator()(std::string_view a, std::string_view b) const noexcept
{
    return SameTextCp1250(a, b);
}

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
    // The rows made before are made again where their names are met again: each keeps its sort
    // key (under the same collation) and, for a start, its place, so a list much like the last
    // one is sorted by one look along it; rows of other names are sorted apart and merged in.
    std::vector<std::unique_ptr<Wiersz>> stare = std::move(wiersze_);
    for (size_t i = 0; i < stare.size(); ++i)
        stare[i]->miejsce = i;
    if (porzadek_.locale() != QLocale()) {
        porzadek_ = PorzadekNazw();
        grupy_.clear();  // no key of before is of use
    }
    ++pokolenie_;
    poziomy_.clear();
    zmienione_.clear();
    etapy_ = 0;
    bool teSame = true;  // the same names, in the same order, with the same types
    std::vector<std::unique_ptr<Wiersz>> naMiejscach(stare.size());
    std::vector<std::unique_ptr<Wiersz>> nowe;
    for (uint64_t nr = 0; nr < sekcje.size(); ++nr) {
        const std::string& nazwa = sekcje[nr];
        Grupa& grupa = GrupaNazwy(nazwa);
        if (grupa.pokolenie != pokolenie_) {
            grupa.pokolenie = pokolenie_;
            // Copied, not move-assigned: Qt 6.4's move assignment of a QVarLengthArray drops
            // the target's own heap block without freeing it, and dawne keeps its block from the
            // last refresh.
            grupa.dawne.clear();
            grupa.dawne.append(grupa.wiersze.constData(), grupa.wiersze.size());
            grupa.wiersze.clear();
            grupa.sekcje.clear();
        }
        Sledz(grupa, nazwa, nr);
        if (JestSekcjaZastrzezona(nazwa))
            continue;
        const auto dawny = std::find_if(grupa.dawne.begin(), grupa.dawne.end(),
                                        [&](const Wiersz* x) { return x && x->nazwa == nazwa; });
        std::unique_ptr<Wiersz> w;
        if (dawny != grupa.dawne.end()) {
            const size_t miejsce = (*dawny)->miejsce;
            *dawny = nullptr;
            w = std::move(stare[miejsce]);
            const int ikona = w->ikona;
            w->nr = nr;
            Wygladaj(*w);
            teSame = teSame && w->ikona == ikona;
            grupa.wiersze.push_back(w.get());
            naMiejscach[miejsce] = std::move(w);
        } else {
            w = NowyWiersz(nazwa, nr);
            grupa.wiersze.push_back(w.get());
            nowe.push_back(std::move(w));
        }
    }
    nastepny_ = sekcje.size();
    for (auto g = grupy_.begin(); g != grupy_.end();) {
        if (g->second.pokolenie != pokolenie_) {
            g = grupy_.erase(g);
        } else {
            g->second.dawne.clear();
            ++g;
        }
    }
    const auto przed = [](const auto& a, const auto& b) { return Przed(*a, *b); };
    wiersze_.clear();
    wiersze_.reserve(sekcje.size());
    for (auto& w : naMiejscach) {
        if (w)
            wiersze_.push_back(std::move(w));
        else
            teSame = false;  // a row of before is gone
    }
    if (!std::is_sorted(wiersze_.begin(), wiersze_.end(), przed)) {
        std::sort(wiersze_.begin(), wiersze_.end(), przed);
        teSame = false;
    }
    if (!nowe.empty()) {
        std::sort(nowe.begin(), nowe.end(), przed);
        const auto srodek = std::ptrdiff_t(wiersze_.size());
        std::move(nowe.begin(), nowe.end(), std::back_inserter(wiersze_));
        std::inplace_merge(wiersze_.begin(), wiersze_.begin() + srodek, wiersze_.end(), przed);
        teSame = false;
    }
    sledzi_ = true;
    return teSame;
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
    const auto g = grupy_.find(nazwa);
    if (g == grupy_.end())
        return;
    const auto& teraz = g->second.sekcje;
    auto& pokazane = g->second.wiersze;
    const auto jest = [&](uint64_t nr) {
        return std::any_of(teraz.begin(), teraz.end(), [nr](const Sekcja& x) { return x.nr == nr; });
    };
    // Rows of erased sections go.
    for (size_t i = pokazane.size(); i-- > 0;) {
        if (jest(pokazane[i]->nr))
            continue;
        // The widgets let the row go while it is still there to be read.
        const size_t m = Miejsce(*pokazane[i]);
        widoki.Usun(int(m));
        wiersze_.erase(wiersze_.begin() + std::ptrdiff_t(m));
        pokazane.erase(pokazane.begin() + std::ptrdiff_t(i));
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
    if (teraz.empty() && pokazane.empty())
        grupy_.erase(g);
}

int TListaEtapow::OstatniWiersz(const QString& tekst) const
{
    const auto g = grupy_.find(ToCp1250(tekst));
    if (g == grupy_.end())
        return -1;
    const Wiersz* ostatni = nullptr;
    for (const Wiersz* w : g->second.wiersze)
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

TListaEtapow::Grupa& TListaEtapow::GrupaNazwy(std::string_view nazwa)
{
    auto g = grupy_.find(nazwa);
    if (g == grupy_.end())
        g = grupy_.emplace(std::string(nazwa), Grupa{}).first;
    return g->second;
}

void TListaEtapow::Sledz(Grupa& grupa, std::string_view nazwa, uint64_t nr)
{
    grupa.sekcje.push_back({std::string(nazwa), nr});
    etapy_ += JestSekcjaZastrzezona(nazwa) ? 0 : 1;
    if (const int64_t n = NumerPoziomu(nazwa); n > 0)
        ++poziomy_[uint64_t(n)];
}

void TListaEtapow::SekcjaDodana(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    Sledz(GrupaNazwy(sekcja), sekcja, nastepny_++);
    zmienione_.emplace(sekcja);
}

void TListaEtapow::SekcjaUsunieta(std::string_view sekcja)
{
    if (!sledzi_)
        return;
    const auto g = grupy_.find(sekcja);
    if (g == grupy_.end() || g->second.sekcje.empty()) {
        sledzi_ = false;  // cannot happen: every section was followed
        return;
    }
    g->second.sekcje.pop_back();
    etapy_ -= JestSekcjaZastrzezona(sekcja) ? 0 : 1;
    if (const int64_t n = NumerPoziomu(sekcja); n > 0) {
        const auto p = poziomy_.find(uint64_t(n));
        if (p != poziomy_.end() && --p->second == 0)
            poziomy_.erase(p);
    }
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
