// The editor's main window on a large project, each command against the work it cannot avoid.
//
// Each benchmark runs both sides in one loop, alternating, and reports "ratio" = command / base:
//  BM_Open:    opening a project from the recent-files menu while one is open (the unchanged
//              test, decipher, parse, refresh, load "Start") against deciphering and parsing the
//              same file, at 1,000, 10,000 and 100,000 stages (aim: at most 1.5 at 100,000).
//  BM_New, BM_Close: New and the window's close request with nothing changed against
//              deciphering the file and comparing it with the document's text (aim: at most 1.2).
//  BM_GoTo:    going to another stage (store + load) against one LiczMaxPunkty over the project
//              (aim: at most 3).
//  BM_Refresh: the stage list's refresh per stage at 10,000 stages against per stage at 1,000
//              (aim: at most 1.5).
//  BM_Save:    saving the project against its text made, enciphered and written through the
//              atomic writer, which flushes it to disk (aim: at most 1.5).
//  Each of these grows at most 1.15 times linearly per stage from 10,000 to 100,000 stages, and
//  the editor holds at most 3 times the project's text above its empty start once it is open.
//  The stage commands at 1,000, 10,000 and 100,000 stages, each through its menu entry's or
//  button's handler with the project open, timed in the thread's processor time (the median of
//  the iterations), each against its floor:
//  BM_PrzejdzDoEtapu: going to a stage against the work of one section (its keys read, written
//              anew and read back), at the three sizes in turn; aim: at most 5 ms at 100,000
//              stages and at most 1.2 times the time at 10,000.
//  BM_NowyIUsun: a new stage and deleting it again, each against one section and one list row
//              inserted and removed, at the three sizes in turn; the same aims.
//  BM_ZmienNazwe: renaming a stage that 90% of the stages name, against one pass that rewrites
//              those jumps (aim: at most 1.5 at 100,000).
//  BM_OdswiezPelne: the refresh rebuilding a list that differs in one stage's type, and one
//              finding the list as it is, at the three sizes in turn; per stage at 100,000
//              against at 10,000 (aim: at most 1.15).
//  BM_Catalogue: the item catalogue's list rebuilt (entries read, icons loaded, the list laid
//              out) per item at 1,000 items with icons against per item at 100 (aim: at most 1.5).
//  BM_Distribution: building a distribution of a 1,000-stage project, each stage naming its own
//              100 KB picture, against copying the same files (the pictures, the player and the
//              metafile helper) with a plain read-and-write loop and writing the same game file
//              (aim: at most 1.3). Both sides work on a RAM file system (/dev/shm when there is
//              one, else TMPDIR), so that no flush to a disk, the same on both sides, hides what
//              the build itself costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Cele.h"
#include "PlikGry.h"
#include "editor/Dystrybucja.h"
#include "editor/Etapy.h"
#include "editor/ListaEtapow.h"
#include "editor/TFBudDystr.h"
#include "editor/OknaEdytora.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "platform/Dialogs.h"
#include "platform/DokumentProjektu.h"
#include "platform/Projekt.h"
#include "platform/ZapisPliku.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string GenerujProjekt(int etapy)
{
    std::string ini = "[Projekt]\r\nNazwa=Wielka gra\r\nXywa=Autor\r\nMax=40000\r\n[@Items]\r\n";
    for (int i = 0; i < 100; ++i)
        ini += "Przedmiot" + std::to_string(i) + "=\"\"%\"Opis przedmiotu\"\r\n";
    for (int i = 0; i < etapy; ++i) {
        const std::string name = i == 0 ? "Start" : "Etap" + std::to_string(i);
        auto cel = [etapy](int k) { return "Etap" + std::to_string(k % etapy == 0 ? 1 : k % etapy); };
        ini += "[" + name + "]\r\nO_0=Linia opisu etapu " + name + ", dość długa.\r\n";
        ini += "O_1=Druga linia.\r\nOC=2\r\n";
        if (i % 10 == 5) {
            ini += "Typ=I\r\nNP=Przedmiot" + std::to_string(i % 100) + "\r\nJump=" + cel(i + 1) + "\r\nFast=0\r\n";
        } else {
            ini += "Typ=S\r\n";
            for (int k = 1; k <= 4; ++k)
                ini += "s" + std::to_string(k) + "e=1\r\n";
            for (int k = 1; k <= 4; ++k) {
                const std::string n = std::to_string(k);
                ini += "s" + n + "=Wybór " + n + "\r\n" + (k == 4 ? "S" : "s") + n + "a=" + cel(i + k) + "\r\n";
            }
            ini += "p1=1\r\np2=2\r\n";
        }
    }
    return ini;
}

struct Projekt {
    QTemporaryDir folder;
    QString path;
    size_t tekst = 0;  // bytes of the project's text
    explicit Projekt(int etapy)
    {
        path = folder.filePath(QStringLiteral("duzy.mud"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const std::string jawny = GenerujProjekt(etapy);
        tekst = jawny.size();
        const std::string szyfr = Zaszyfruj(jawny);
        f.write(szyfr.data(), qint64(szyfr.size()));
    }
};

Projekt& Duzy()
{
    static Projekt p(10000);
    return p;
}

// The project of the given number of stages, made once.
Projekt& ProjektZ(int etapy)
{
    static std::map<int, std::unique_ptr<Projekt>> projekty;
    auto& p = projekty[etapy];
    if (!p)
        p = std::make_unique<Projekt>(etapy);
    return *p;
}

TFMain& Okno()
{
    static TFMain* okno = [] {
        Dialogs::Install(std::make_unique<ScriptedDialogs>());
        UtworzOknaEdytora();
        return FMain;
    }();
    return *okno;
}

// Opens path in the window, answering any question with "&Nie".
void Otworz(TFMain& okno, const QString& path)
{
    auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
    dialogi.Clear();
    dialogi.answers = {QStringLiteral("&Nie"), QStringLiteral("&Nie")};
    okno.MRUClick(path);
}

std::map<std::string, double> Stosunki;

// Times base and command alternately; reports their ratio.
void Porownaj(benchmark::State& state, const char* nazwa, const std::function<void()>& podstawa,
              const std::function<void()>& polecenie, const std::function<void()>& przygotuj = {})
{
    double tp = 0, tc = 0;
    for (auto _ : state) {
        if (przygotuj) {
            state.PauseTiming();
            przygotuj();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        podstawa();
        const auto t1 = Clock::now();
        polecenie();
        const auto t2 = Clock::now();
        tp += std::chrono::duration<double>(t1 - t0).count();
        tc += std::chrono::duration<double>(t2 - t1).count();
    }
    Stosunki[nazwa] = tc / tp;
    state.counters["ratio"] = tc / tp;
    state.counters["base_ms"] = 1000 * tp / double(state.iterations());
    state.counters["command_ms"] = 1000 * tc / double(state.iterations());
}

// Times base and command alternately at the size state.range(0); keeps the ratio as the
// command's at that size.
void PorownajPrzy(benchmark::State& state, const char* nazwa, double cel,
                  const std::function<void()>& podstawa, const std::function<void()>& polecenie,
                  const std::function<void()>& przygotuj = {})
{
    Porownaj(state, nazwa, podstawa, polecenie, przygotuj);
    Cele::Zapisz(nazwa, int(state.range(0)), state.counters["command_ms"] / 1000,
                 state.counters["base_ms"] / 1000, cel);
}

// Deciphers the project file and compares it with the document's text: the least an unchanged
// test does.
bool OdszyfrujIPorownaj(const QString& path)
{
    return std::string_view(Odszyfruj(path)) == IniProjektu.GetText();
}

void Rozmiary(benchmark::internal::Benchmark* b)
{
    for (int n : Cele::Rozmiary)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

// Open from the recent-files menu, with the same project already open and unchanged.
void BM_Open(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    Otworz(okno, path);
    DokumentProjektu doc;
    PorownajPrzy(state, "Open with a project open", 1.5, [&] { OdszyfrujIParsuj(path, doc); },
                 [&] { Otworz(okno, path); });
}
BENCHMARK(BM_Open)->Apply(Rozmiary);

// New with an unchanged project open.
void BM_New(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    bool rowne = true;
    PorownajPrzy(
        state, "New, nothing changed", 1.2, [&] { rowne &= OdszyfrujIPorownaj(path); },
        [&] {
            auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
            dialogi.answers = {QStringLiteral("&Nie")};
            okno.BNewClick();
        },
        [&] { Otworz(okno, path); });
    benchmark::DoNotOptimize(rowne);
}
BENCHMARK(BM_New)->Apply(Rozmiary);

// The window's close request with an unchanged project open (the window is not closed: the
// request's own work, up to releasing the project).
void BM_Close(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    bool rowne = true;
    PorownajPrzy(
        state, "Close, nothing changed", 1.2, [&] { rowne &= OdszyfrujIPorownaj(path); },
        [&] {
            auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
            dialogi.answers = {QStringLiteral("&Nie")};
            okno.FormClose();
        },
        [&] { Otworz(okno, path); });
    benchmark::DoNotOptimize(rowne);
    okno.NowyProjekt(true);
}
BENCHMARK(BM_Close)->Apply(Rozmiary);

void BM_GoTo(benchmark::State& state)
{
    TFMain& okno = Okno();
    Otworz(okno, Duzy().path);
    int i = 0;
    int32_t suma = 0;
    Porownaj(
        state, "goto", [&] { suma += LiczMaxPunkty(IniProjektu); },
        [&] {
            okno.ZapiszEtap();
            okno.CLevel->setCurrentIndex(ZnajdzWCombo(okno.CLevel, QStringLiteral("Etap%1").arg(1 + i++ % 9000)));
            okno.SELevelChange();
        });
    benchmark::DoNotOptimize(suma);
}
BENCHMARK(BM_GoTo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Refresh(benchmark::State& state)
{
    TFMain& okno = Okno();
    static Projekt maly(1000);
    // Two versions of each project, one stage's type apart, so every refresh rebuilds its list;
    // the one timed replaces a list of its own size.
    std::array<DokumentProjektu, 2> duze, male;
    for (auto& d : duze)
        OdszyfrujIParsuj(Duzy().path, d);
    for (auto& d : male)
        OdszyfrujIParsuj(maly.path, d);
    duze[1].WriteString("Start", "Typ", "E");
    male[1].WriteString("Start", "Typ", "E");
    const auto odswiez = [&](const std::array<DokumentProjektu, 2>& wersje, benchmark::State& s) {
        s.PauseTiming();
        IniProjektu = wersje[0];
        okno.OdswierzClick();
        IniProjektu = wersje[1];
        s.ResumeTiming();
        const auto t0 = Clock::now();
        okno.OdswierzClick();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double tm = 0, td = 0;
    for (auto _ : state) {
        tm += odswiez(male, state);
        td += odswiez(duze, state);
    }
    // Per stage: the large project has ten times the stages.
    Stosunki["refresh"] = td / tm / 10;
    state.counters["ratio"] = Stosunki["refresh"];
    state.counters["1000_ms"] = 1000 * tm / double(state.iterations());
    state.counters["10000_ms"] = 1000 * td / double(state.iterations());
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- The stage commands at 1,000, 10,000 and 100,000 stages, each against its floor

// Times per command and size, in milliseconds, for the targets printed at the end.
std::map<std::string, std::map<int, double>> Czasy;
std::map<std::string, std::map<int, double>> Podlogi;

// Opened projects of each size, made once: the file of the generated project, and one whose
// stages nearly all name the stage "Etap1" (90% of them, by their first choice or item jump).
struct Projekty {
    std::map<int, std::unique_ptr<Projekt>> zwykle;
    std::map<int, std::unique_ptr<Projekt>> odwolania;
};
Projekty& WszystkieProjekty()
{
    static Projekty p;
    return p;
}

const QString& ProjektEtapow(int etapy, bool odwolania)
{
    auto& mapa = odwolania ? WszystkieProjekty().odwolania : WszystkieProjekty().zwykle;
    auto& p = mapa[etapy];
    if (!p) {
        p = std::make_unique<Projekt>(etapy);
        if (odwolania) {
            DokumentProjektu doc;
            OdszyfrujIParsuj(p->path, doc);
            for (int i = 2; i < etapy; ++i)
                if (i % 10 != 0)
                    doc.WriteString("Etap" + std::to_string(i), i % 10 == 5 ? "Jump" : "s1a", "Etap1");
            QFile f(p->path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            const std::string szyfr = Zaszyfruj(doc.GetText());
            f.write(szyfr.data(), qint64(szyfr.size()));
        }
    }
    return p->path;
}

// The work of one stage that no command on it can avoid: its keys read, its section written
// anew at the end of a document, and read back.
struct JedenEtap {
    DokumentProjektu doc;
    TStrings klucze;
    JedenEtap()
    {
        OdszyfrujIParsuj(ProjektEtapow(1000, false), doc);
    }
    void operator()()
    {
        const std::string etap = "Etap7";
        doc.ReadSection(etap, klucze);
        std::vector<std::pair<std::string, std::string>> wpisy;
        for (const std::string& k : klucze)
            wpisy.emplace_back(k, doc.ReadString(etap, k, ""));
        doc.EraseSection(etap);
        for (const auto& [k, w] : wpisy)
            doc.WriteString(etap, k, w);
        for (const auto& [k, w] : wpisy)
            benchmark::DoNotOptimize(doc.ReadString(etap, k, ""));
    }
};

// The processor time of one call of f, in seconds: the thread's own time, so that other work on
// a busy machine does not count.
double Czas(const std::function<void()>& f)
{
    const auto teraz = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    const double t0 = teraz();
    f();
    return teraz() - t0;
}

using Cele::Probki;

void Zanotuj(benchmark::State& state, const std::string& nazwa, int etapy, const Probki& polecenie,
             const Probki& podloga)
{
    Czasy[nazwa][etapy] = 1000 * polecenie.Mediana();
    Podlogi[nazwa][etapy] = 1000 * podloga.Mediana();
    const std::string n = "_" + std::to_string(etapy);
    state.counters[nazwa + "_ms" + n] = Czasy[nazwa][etapy];
    state.counters["floor_ms" + n] = Podlogi[nazwa][etapy];
    state.counters["ratio" + n] = polecenie.Mediana() / podloga.Mediana();
}

void ZaznaczWiersz(TFMain& okno, int wiersz)
{
    okno.Lista->Zaznacz(wiersz);
}

// Times a command on one stage at 1,000, 10,000 and 100,000 stages in rounds taken in turn: a
// round opens the project of each size in the window and gives krok(etapy) a number of turns on
// it. This machine's pace can change by half between runs minutes apart; with the sizes in turn a
// change weighs on every size alike, and the growth from size to size stays the code's own.
template <class Krok>
void WRundach(benchmark::State& state, int tury, Krok&& krok)
{
    constexpr int kRundy = 5;
    TFMain& okno = Okno();
    for (auto _ : state)
        for (int runda = 0; runda < kRundy; ++runda)
            for (const int etapy : Cele::Rozmiary) {
                Otworz(okno, ProjektEtapow(etapy, false));
                for (int i = 0; i < tury && !state.error_occurred(); ++i)
                    krok(etapy);
            }
}

// Going to a stage from the list (the menu entry's handler), with a stage of the project on screen.
void BM_PrzejdzDoEtapu(benchmark::State& state)
{
    TFMain& okno = Okno();
    JedenEtap podloga;
    std::map<int, Probki> tc, tp;
    int i = 0;
    WRundach(state, 200, [&](int etapy) {
        ZaznaczWiersz(okno, (i++ * 7919) % okno.Lista->Wierszy());
        tp[etapy] += Czas(std::ref(podloga));
        tc[etapy] += Czas([&] { okno.Przejd1Click(); });
    });
    for (const int etapy : Cele::Rozmiary)
        Zanotuj(state, "goto", etapy, tc[etapy], tp[etapy]);
}
BENCHMARK(BM_PrzejdzDoEtapu)->Unit(benchmark::kMillisecond)->Iterations(1);

// A new stage (the toolbar button), then deleting it from the list (the menu entry, answered
// "&Yes"), so the project keeps its size. Floor of each: one stage's section and one list row.
void BM_NowyIUsun(benchmark::State& state)
{
    TFMain& okno = Okno();
    JedenEtap podloga;
    // A plain list of each size, for the floor's row.
    std::map<int, std::unique_ptr<QTreeWidget>> listy;
    for (const int etapy : Cele::Rozmiary) {
        auto& lista = listy[etapy];
        lista = std::make_unique<QTreeWidget>();
        for (int i = 0; i < etapy; ++i)
            lista->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Etap%1").arg(i), QStringLiteral("S")}));
    }
    const auto wiersz = [&](int etapy) {
        QTreeWidget& lista = *listy[etapy];
        auto* w = new QTreeWidgetItem({QStringLiteral("Level 1"), QStringLiteral("S")});
        w->setIcon(0, okno.Syt_Kier_Stop[0]);
        lista.insertTopLevelItem(etapy / 2, w);
        delete lista.takeTopLevelItem(etapy / 2);
    };
    auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
    std::map<int, Probki> tn, tu, tp;
    WRundach(state, 150, [&](int etapy) {
        tp[etapy] += Czas([&] {
            podloga();
            wiersz(etapy);
        });
        tn[etapy] += Czas([&] { okno.BNewLevelClick(); });
        // The last row of its name, found through the stage list's index: a search along the
        // rows would pass over the whole project between two timed commands and leave them a
        // cold cache. The rows are sorted, so a second row of the name would come just before.
        const QString nazwa = okno.CLevel->currentText();
        const int nowy = okno.WierszeEtapow->OstatniWiersz(nazwa);
        if (nowy < 0 || (nowy > 0 && okno.Lista->Tekst(nowy - 1) == nazwa)) {
            state.SkipWithError("the new stage is not listed once");
            return;
        }
        okno.Lista->Zaznacz(nowy);
        dialogi.Clear();
        dialogi.answers = {QStringLiteral("&Yes")};
        tu[etapy] += Czas([&] { okno.Usu1Click(); });
    });
    for (const int etapy : Cele::Rozmiary) {
        Zanotuj(state, "new", etapy, tn[etapy], tp[etapy]);
        Zanotuj(state, "delete", etapy, tu[etapy], tp[etapy]);
    }
}
BENCHMARK(BM_NowyIUsun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Renaming the stage on screen that 90% of the stages name (the toolbar button), back and forth,
// against one pass that rewrites those jumps in a copy of the project.
void BM_ZmienNazwe(benchmark::State& state)
{
    const int etapy = int(state.range(0));
    TFMain& okno = Okno();
    const QString& path = ProjektEtapow(etapy, true);
    Otworz(okno, path);
    okno.CLevel->setCurrentIndex(ZnajdzWCombo(okno.CLevel, QStringLiteral("Etap1")));
    okno.SELevelChange();
    DokumentProjektu kopia;
    OdszyfrujIParsuj(path, kopia);
    auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
    const std::array<QString, 2> nazwy{QStringLiteral("Etap1"), QStringLiteral("Cel wielu")};
    Probki tc, tp;
    int i = 0;
    for (auto _ : state) {
        const QString& z = nazwy[size_t(i % 2)];
        const QString& na = nazwy[size_t(1 - i % 2)];
        ++i;
        tp += Czas([&] { PodmienSkoki(kopia, z.toStdString(), na.toStdString()); });
        dialogi.Clear();
        dialogi.answers = {na};
        tc += Czas([&] { okno.BZmNazweClick(); });
        if (okno.CLevel->currentText() != na) {
            state.SkipWithError("the stage was not renamed");
            break;
        }
    }
    Zanotuj(state, "rename", etapy, tc, tp);
}
BENCHMARK(BM_ZmienNazwe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The refresh (menu entry) per stage: rebuilding a list that differs in one stage's type, and
// refreshing a list that is already what the document holds. Each iteration refreshes at 1,000,
// 10,000 and 100,000 stages in turn, so that a change of the machine's pace during the run weighs
// on every size alike and the growth from size to size stays the code's own.
void BM_OdswiezPelne(benchmark::State& state)
{
    TFMain& okno = Okno();
    struct Rozmiar {
        int etapy;
        std::array<DokumentProjektu, 2> wersje;
        Probki tz, tb;
    };
    std::vector<Rozmiar> rozmiary(std::size(Cele::Rozmiary));
    for (size_t r = 0; r < rozmiary.size(); ++r) {
        rozmiary[r].etapy = Cele::Rozmiary[r];
        for (auto& d : rozmiary[r].wersje)
            OdszyfrujIParsuj(ProjektEtapow(rozmiary[r].etapy, false), d);
        rozmiary[r].wersje[1].WriteString("Start", "Typ", "E");
    }
    for (auto _ : state) {
        for (Rozmiar& r : rozmiary) {
            IniProjektu = r.wersje[0];
            okno.OdswierzClick();
            IniProjektu = r.wersje[1];
            r.tz += Czas([&] { okno.OdswierzClick(); });
            r.tb += Czas([&] { okno.OdswierzClick(); });
        }
    }
    for (const Rozmiar& r : rozmiary) {
        Czasy["refresh rebuilt"][r.etapy] = 1000 * r.tz.Mediana();
        Czasy["refresh unchanged"][r.etapy] = 1000 * r.tb.Mediana();
        const std::string n = std::to_string(r.etapy);
        state.counters["rebuilt_ms_" + n] = Czasy["refresh rebuilt"][r.etapy];
        state.counters["unchanged_ms_" + n] = Czasy["refresh unchanged"][r.etapy];
    }
}
BENCHMARK(BM_OdswiezPelne)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Prints each command's time and ratio against its floor, and whether its targets are met.
void DrukujPolecenia()
{
    const auto cel = [](const char* opis, double wartosc, double granica, const char* jednostka) {
        std::printf("%s: %.2f%s (target: at most %.2f%s)%s\n", opis, wartosc, jednostka, granica, jednostka,
                    wartosc <= granica ? "" : "  MISSED");
    };
    for (const auto& [nazwa, czasy] : Czasy) {
        for (const auto& [etapy, ms] : czasy) {
            std::printf("%s at %d stages: %.3f ms", nazwa.c_str(), etapy, ms);
            if (Podlogi.count(nazwa) && Podlogi[nazwa].count(etapy))
                std::printf(", %.2fx its floor (%.3f ms)", ms / Podlogi[nazwa][etapy], Podlogi[nazwa][etapy]);
            std::printf("\n");
        }
    }
    for (const char* nazwa : {"goto", "new", "delete"}) {
        auto& c = Czasy[nazwa];
        if (c.count(100000)) {
            cel((std::string(nazwa) + " at 100,000 stages").c_str(), c[100000], 5.0, " ms");
            if (c.count(10000))
                cel((std::string(nazwa) + " at 100,000 against at 10,000").c_str(), c[100000] / c[10000], 1.2, "x");
        }
    }
    // Against its floor, the target holds at 100,000 stages; the smaller sizes are printed above.
    if (Czasy["rename"].count(Cele::RozmiarCelu))
        cel("rename at 100,000 stages against one jump rewrite",
            Czasy["rename"][Cele::RozmiarCelu] / Podlogi["rename"][Cele::RozmiarCelu], 1.5, "x");
    for (const char* nazwa : {"refresh rebuilt", "refresh unchanged"}) {
        auto& c = Czasy[nazwa];
        if (c.count(100000) && c.count(10000))
            cel((std::string(nazwa) + " per stage at 100,000 against at 10,000").c_str(),
                c[100000] / c[10000] / 10, 1.15, "x");
    }
}

void BM_Save(benchmark::State& state)
{
    TFMain& okno = Okno();
    Projekt& projekt = ProjektZ(int(state.range(0)));
    Otworz(okno, projekt.path);
    const QString inny = projekt.folder.filePath(QStringLiteral("porownanie.mud"));
    PorownajPrzy(
        state, "Save", 1.5,
        [&] {
            const std::string szyfr = Zaszyfruj(IniProjektu.GetText());
            ZapiszPlikAtomowo(inny, szyfr);
        },
        [&] { okno.BSaveClick(); });
    okno.NowyProjekt(true);
}
BENCHMARK(BM_Save)->Apply(Rozmiary);

// The editor's memory for an open project of 100,000 stages, above its empty start.
void ZmierzPamiec()
{
    TFMain& okno = Okno();
    Projekt& projekt = ProjektZ(100000);
    okno.NowyProjekt(true);
    QCoreApplication::processEvents();
    const double przed = Cele::Pamiec();
    Otworz(okno, projekt.path);
    QCoreApplication::processEvents();
    const double po = Cele::Pamiec();
    std::printf("Editor memory: %.0f MB above its empty start for a %.0f MB text\n", (po - przed) / 1e6,
                double(projekt.tekst) / 1e6);
    Cele::Dodaj("Editor memory with 100,000 stages open, above its empty start, against the text",
                (po - przed) / double(projekt.tekst), 3.0);
    okno.NowyProjekt(true);
}

// Catalogues of 100 and 1,000 items, each item with an icon file of its own.
struct Katalogi {
    QTemporaryDir folder;
    DokumentProjektu maly, duzy;
    Katalogi()
    {
        QImage obraz(32, 32, QImage::Format_ARGB32);
        for (int i = 0; i < 1000; ++i) {
            obraz.fill(QColor::fromHsv(i % 360, 200, 200));
            const QString ikona = folder.filePath(QStringLiteral("%1.ico").arg(i));
            obraz.save(ikona, "ICO");
            const std::string nazwa = "Przedmiot " + std::to_string(i);
            const std::string wpis = ZapiszWpisPrzedmiotu({ikona.toStdString(), "~Opis~|~przedmiotu~"});
            if (i < 100)
                maly.WriteString(SekcjaPrzedmioty, nazwa, wpis);
            duzy.WriteString(SekcjaPrzedmioty, nazwa, wpis);
        }
    }
};

void BM_Catalogue(benchmark::State& state)
{
    Okno();
    static Katalogi katalogi;
    static TFPrzedmioty* const katalog = FPrzedmioty;
    const auto odswiez = [](const DokumentProjektu& doc) {
        IniProjektu = doc;
        katalog->OdswiezListe();
        katalog->LP->doItemsLayout();
    };
    Porownaj(
        state, "catalogue", [&] { odswiez(katalogi.maly); }, [&] { odswiez(katalogi.duzy); });
    // Per item: the large catalogue has ten times the items.
    Stosunki["catalogue"] /= 10;
    state.counters["ratio"] = Stosunki["catalogue"];
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A folder on a RAM file system when the machine has one.
QString FolderWPamieci()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/fabulant-bench-XXXXXX")
                                                                  : QString();
}

// A project of 1,000 stages, each naming its own picture of 100 KB.
struct ProjektZObrazami {
    QTemporaryDir folder{FolderWPamieci().isEmpty() ? QDir::tempPath() + QStringLiteral("/fabulant-bench-XXXXXX")
                                                    : FolderWPamieci()};
    DokumentProjektu doc;
    ProjektZObrazami()
    {
        QDir().mkpath(folder.filePath(QStringLiteral("media")));
        std::string obraz(100 * 1024, '\0');
        for (size_t i = 0; i < obraz.size(); ++i)
            obraz[i] = char(i * 31 + i / 977);
        for (int i = 0; i < 1000; ++i) {
            const QString sciezka = folder.filePath(QStringLiteral("media/obraz%1.jpg").arg(i));
            obraz[0] = char(i);
            QFile plik(sciezka);
            plik.open(QIODevice::WriteOnly);
            plik.write(obraz.data(), qint64(obraz.size()));
            const std::string etap = i == 0 ? "Start" : "Etap" + std::to_string(i);
            doc.WriteString(etap, "Typ", "S");
            doc.WriteString(etap, "Rys", sciezka.toStdString());
        }
        doc.WriteString(SekcjaProjekt, "Nazwa", "Obrazy");
    }
};

// Copies a file with a plain loop of reads and writes.
void KopiujZwyczajnie(const QString& zrodlo, const QString& cel)
{
    QFile we(zrodlo), wy(cel);
    if (!we.open(QIODevice::ReadOnly) || !wy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    std::vector<char> blok(64 * 1024);
    for (qint64 n; (n = we.read(blok.data(), qint64(blok.size()))) > 0;)
        wy.write(blok.data(), n);
}

void BM_Distribution(benchmark::State& state)
{
    Okno();
    static ProjektZObrazami projekt;
    TFBudDystr* budowa = FBudDystr;
    IniProjektu = projekt.doc;
    NazwaPliku.clear();
    const QString dystrybucja = projekt.folder.filePath(QStringLiteral("dystrybucja"));
    const QString kopie = projekt.folder.filePath(QStringLiteral("kopie/"));
    QDir().mkpath(dystrybucja);
    QDir().mkpath(kopie + QStringLiteral("Rys"));
    // The same files the distribution copies, each once.
    DokumentProjektu kopia;
    const std::vector<TFileC> lista = ListaKopii(IniProjektu, kopia, kopie, QString(), TFBudDystr::Programy());
    // The game file a build writes, to write it again on the plain side.
    budowa->DirEdit->setText(dystrybucja);
    budowa->Button2Click();
    QFile gra(dystrybucja + QStringLiteral("/Game.mud"));
    const QByteArray bajtyGry = gra.open(QIODevice::ReadOnly) ? gra.readAll() : QByteArray();
    Porownaj(
        state, "distribution",
        [&] {
            for (const TFileC& wpis : lista)
                KopiujZwyczajnie(wpis.Zrodlo, wpis.Cel);
            ZapiszPlikAtomowo(kopie + QStringLiteral("Game.mud"), bajtyGry);
        },
        [&] {
            budowa->DirEdit->setText(dystrybucja);
            budowa->Button2Click();
        });
    if (bajtyGry.isEmpty())
        state.SkipWithError("the distribution was not built");
}
BENCHMARK(BM_Distribution)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir ustawienia;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ustawienia.path()));
    // The distribution copies the programs this build made.
    qputenv("PATH", FABULANT_BIN ":" + qgetenv("PATH"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The memory measure opens the largest project; FABULANT_BENCH_BEZ_PAMIECI=1 leaves it out,
    // so a run of one benchmark (under a profiler, say) shows that benchmark alone.
    if (qEnvironmentVariableIsEmpty("FABULANT_BENCH_BEZ_PAMIECI"))
        ZmierzPamiec();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const struct { const char* nazwa; const char* opis; double cel; } cele[] = {
        {"goto", "Going to a stage against one maximum-score count", 3.0},
        {"refresh", "Refresh per stage at 10,000 against at 1,000", 1.5},
        {"catalogue", "Item list rebuilt per item at 1,000 against at 100", 1.5},
        {"distribution", "Distribution of 1,000 pictures against copying them plainly", 1.3},
    };
    for (const auto& c : cele)
        if (Stosunki.count(c.nazwa))
            std::printf("%s: %.2fx (target: at most %.1fx)%s\n", c.opis, Stosunki[c.nazwa], c.cel,
                        Stosunki[c.nazwa] <= c.cel ? "" : "  MISSED");
    DrukujPolecenia();
    Cele::Podsumuj();
    return 0;
}
