// The editor's main window on a large project, each command against the work it cannot avoid.
//
// The window is shown, and every command is timed until the window has been drawn: its events
// processed and the stage list's rows painted. Each benchmark checks that it did what it names
// (no question was asked of an unchanged project, the stage exists, was deleted or is shown, the
// list was painted) and stops the program with an error instead of printing a figure otherwise.
// The projects are written by the editor itself (opened and saved once), so their stored maximum
// score and stage sections are what the editor would write: with nothing changed the editor
// finds nothing changed.
//
// The floor of every open, close and New is the project file read, deciphered and given a bare
// parse (lines cut, sections found by name in a hash map): the least any program reading the
// project must do.
//  First open: the first open of a project in a fresh process (this program run again with an
//              argument), window shown, until drawn, against the floor in a fresh process of
//              its own, at 10,000 and 100,000 stages (aim: at most 1.6 at 100,000). The same
//              process times the first store of a stage after that open (aim: at most 1 ms), and
//              opens the project once more over itself for the memory: the most the process held
//              during that open (the kernel's high-water mark, reset before it) and what it holds
//              once it has settled, each above the process's start with the window shown,
//              against the project's text (aims: at most 3.5 and 3).
//  BM_Open:    opening a project from the recent-files menu while the same project is open and
//              unchanged, against the floor (for information).
//  BM_New, BM_Close: New and the window's close request with nothing changed, against the floor
//              (aim: at most 1.3 at 100,000 stages).
//  BM_Refresh: the stage list's refresh per stage at 10,000 stages against per stage at 1,000
//              (aim: at most 1.5).
//  BM_Save:    saving the project against its text made, enciphered and written through the
//              atomic writer, which flushes it to disk (aim: at most 1.5).
//  The stage commands at 1,000, 10,000 and 100,000 stages, each through its menu entry's or
//  button's handler with the project open, timed in the thread's processor time (the median of
//  the iterations) until drawn, each against its floor:
//  BM_PrzejdzDoEtapu: going to a stage against the work of one section (its keys read, written
//              anew and read back), at the three sizes in turn; aim: at most 5 ms at 100,000
//              stages and at most 1.2 times the time at 10,000.
//  BM_NowyIUsun: a new stage and deleting it again, each against one section and one list row
//              inserted and removed, at the three sizes in turn; the same aims.
//  BM_ZmienNazwe: renaming a stage that 90% of the stages name, against a pass over the
//              project written with the document's public functions that rewrites those jumps
//              (aim: at most 1.5 at 100,000).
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
#include <QScrollBar>
#include <QTest>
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

TFMain& Okno();
void Otworz(TFMain& okno, const QString& path);
void Narysuj(TFMain& okno);

// A generated project written by the editor: the text made, opened in the window and saved, so
// the file holds the stage sections and the maximum score as the editor writes them. Reopened, it
// is unchanged.
struct Projekt {
    QTemporaryDir folder;
    QString path;
    size_t tekst = 0;  // bytes of the project's text
    Projekt(int etapy, const std::function<void(DokumentProjektu&)>& zmien = {})
    {
        path = folder.filePath(QStringLiteral("duzy.mud"));
        DokumentProjektu doc;
        doc.SetText(GenerujProjekt(etapy));
        if (zmien)
            zmien(doc);
        ZapiszPlikProjektu(path, doc);
        TFMain& okno = Okno();
        Otworz(okno, path);
        okno.BSaveClick();
        Otworz(okno, path);
        if (!okno.ProjektZapisany())
            Cele::Blad("the project of " + std::to_string(etapy) + " stages is changed right after it was saved");
        tekst = IniProjektu.GetText().size();
        okno.NowyProjekt(true);
    }
};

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

Projekt& ProjektZ(int etapy, bool odwolania = false)
{
    auto& mapa = odwolania ? WszystkieProjekty().odwolania : WszystkieProjekty().zwykle;
    auto& p = mapa[etapy];
    if (!p && !odwolania)
        p = std::make_unique<Projekt>(etapy);
    if (!p && odwolania)
        p = std::make_unique<Projekt>(etapy, [etapy](DokumentProjektu& doc) {
            for (int i = 2; i < etapy; ++i)
                if (i % 10 != 0)
                    doc.WriteString("Etap" + std::to_string(i), i % 10 == 5 ? "Jump" : "s1a", "Etap1");
        });
    return *p;
}

const QString& ProjektEtapow(int etapy, bool odwolania)
{
    return ProjektZ(etapy, odwolania).path;
}

// Counts the paint events of a widget: the proof that it was drawn.
struct LicznikRysowania : QObject {
    int ile = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        ile += e->type() == QEvent::Paint;
        return QObject::eventFilter(o, e);
    }
};

LicznikRysowania& Rysowania()
{
    static LicznikRysowania* l = new LicznikRysowania;
    return *l;
}

// The main window, shown: every command is timed with the window on screen.
TFMain& Okno()
{
    static TFMain* okno = [] {
        Dialogs::Install(std::make_unique<ScriptedDialogs>());
        UtworzOknaEdytora();
        FMain->resize(900, 700);
        FMain->show();
        if (!QTest::qWaitForWindowExposed(FMain))
            Cele::Blad("the main window was not shown");
        FMain->Lista->viewport()->installEventFilter(&Rysowania());
        return FMain;
    }();
    return *okno;
}

ScriptedDialogs& Dialogi()
{
    return static_cast<ScriptedDialogs&>(Dialogs::Current());
}

// Opens path in the window, answering any question with "&Nie".
void Otworz(TFMain& okno, const QString& path)
{
    Dialogi().Clear();
    Dialogi().answers = {QStringLiteral("&Nie"), QStringLiteral("&Nie")};
    okno.MRUClick(path);
}

// Processes the window's events (the list's deferred layout among them) and draws the stage
// list's rows at once, as the screen would show them: the end of every command timed. Stops the
// program when the list was not painted.
void Narysuj(TFMain& okno)
{
    const int przed = Rysowania().ile;
    QCoreApplication::processEvents();
    okno.Lista->viewport()->repaint();
    if (Rysowania().ile == przed)
        Cele::Blad("the stage list was not drawn");
}

// Stops the program when a question was asked (scripted dialogs record every one).
void BezPytan(const char* polecenie)
{
    if (!Dialogi().records.empty())
        Cele::Blad(std::string(polecenie) + " asked \"" + Dialogi().records.front().text.toStdString() +
                   "\" of a project with nothing changed");
}

std::map<std::string, double> Stosunki;

// Times base and command alternately; reports the ratio of their medians.
void Porownaj(benchmark::State& state, const char* nazwa, const std::function<void()>& podstawa,
              const std::function<void()>& polecenie, const std::function<void()>& przygotuj = {})
{
    Cele::Probki tp, tc;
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
    Stosunki[nazwa] = tc.Mediana() / tp.Mediana();
    state.counters["ratio"] = Stosunki[nazwa];
    state.counters["base_ms"] = 1000 * tp.Mediana();
    state.counters["command_ms"] = 1000 * tc.Mediana();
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

// The floor of an open, a close or New: the file read, deciphered and given a bare parse. Stops
// the program when the parse found no stage.
void Podloga(const QString& path, GolyDokument& d)
{
    if (OdszyfrujIParsujGolo(path, d) < 3)
        Cele::Blad("the bare parse found no stage");
}

void Rozmiary(benchmark::internal::Benchmark* b)
{
    for (int n : Cele::Rozmiary)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

// Stops the program unless the window shows the stage "Start" of the project at path.
void PokazujeStart(TFMain& okno, const QString& path, const char* polecenie)
{
    if (NazwaPliku != path || okno.CLevel->currentText() != QStringLiteral("Start"))
        Cele::Blad(std::string(polecenie) + " did not show the stage Start of the project");
}

// Open from the recent-files menu, with the same project already open and unchanged.
void BM_Open(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    Otworz(okno, path);
    Narysuj(okno);
    GolyDokument doc;
    PorownajPrzy(state, "Open with a project open", 0, [&] { Podloga(path, doc); },
                 [&] {
                     Dialogi().Clear();
                     okno.MRUClick(path);
                     Narysuj(okno);
                     BezPytan("Open");
                     PokazujeStart(okno, path, "Open");
                 });
}
BENCHMARK(BM_Open)->Apply(Rozmiary);

// New with an unchanged project open.
void BM_New(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    GolyDokument doc;
    PorownajPrzy(
        state, "New, nothing changed", 1.3, [&] { Podloga(path, doc); },
        [&] {
            Dialogi().Clear();
            okno.BNewClick();
            Narysuj(okno);
            BezPytan("New");
            if (!NazwaPliku.isEmpty())
                Cele::Blad("New left the project open");
        },
        [&] {
            Otworz(okno, path);
            Narysuj(okno);
        });
}
BENCHMARK(BM_New)->Apply(Rozmiary);

// The window's close request with an unchanged project open (the window is not closed: the
// request's own work, up to releasing the project).
void BM_Close(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = ProjektZ(int(state.range(0))).path;
    GolyDokument doc;
    PorownajPrzy(
        state, "Close, nothing changed", 1.3, [&] { Podloga(path, doc); },
        [&] {
            Dialogi().Clear();
            const bool zamknij = okno.FormClose();
            BezPytan("Close");
            if (!zamknij)
                Cele::Blad("the close request was refused");
        },
        [&] {
            Otworz(okno, path);
            Narysuj(okno);
        });
    okno.NowyProjekt(true);
}
BENCHMARK(BM_Close)->Apply(Rozmiary);

void BM_Refresh(benchmark::State& state)
{
    TFMain& okno = Okno();
    // Two versions of each project, one stage's type apart, so every refresh rebuilds its list;
    // the one timed replaces a list of its own size.
    std::array<DokumentProjektu, 2> duze, male;
    for (auto& d : duze)
        OdszyfrujIParsuj(ProjektEtapow(10000, false), d);
    for (auto& d : male)
        OdszyfrujIParsuj(ProjektEtapow(1000, false), d);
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
// The first store of a stage after the first open at 100,000 stages, and the second, in ms.
std::map<std::string, double> PierwszeOtwarcie;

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
                Narysuj(okno);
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
        const int wiersz = (i++ * 7919) % okno.Lista->Wierszy();
        ZaznaczWiersz(okno, wiersz);
        Narysuj(okno);
        tp[etapy] += Czas(std::ref(podloga));
        tc[etapy] += Czas([&] {
            okno.Przejd1Click();
            Narysuj(okno);
        });
        if (okno.CLevel->currentText() != okno.Lista->Tekst(wiersz))
            Cele::Blad("going to a stage did not show the stage chosen");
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
        const int wierszy = okno.Lista->Wierszy();
        tn[etapy] += Czas([&] {
            okno.BNewLevelClick();
            Narysuj(okno);
        });
        // The last row of its name, found through the stage list's index: a search along the
        // rows would pass over the whole project between two timed commands and leave them a
        // cold cache. The rows are sorted, so a second row of the name would come just before.
        const QString nazwa = okno.CLevel->currentText();
        const int nowy = okno.WierszeEtapow->OstatniWiersz(nazwa);
        if (nowy < 0 || (nowy > 0 && okno.Lista->Tekst(nowy - 1) == nazwa) || okno.Lista->Wierszy() != wierszy + 1)
            Cele::Blad("the new stage is not listed once");
        okno.Lista->Zaznacz(nowy);
        Narysuj(okno);
        dialogi.Clear();
        dialogi.answers = {QStringLiteral("&Yes")};
        tu[etapy] += Czas([&] {
            okno.Usu1Click();
            Narysuj(okno);
        });
        if (dialogi.records.size() != 1 || okno.WierszeEtapow->OstatniWiersz(nazwa) >= 0 ||
            okno.Lista->Wierszy() != wierszy)
            Cele::Blad("the new stage was not deleted after one question");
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
    Narysuj(okno);
    DokumentProjektu kopia;
    OdszyfrujIParsuj(path, kopia);
    // The floor: every stage's jumps read and the ones naming the stage rewritten, with the
    // document's public functions.
    TStrings sekcje;
    const auto przepisz = [&](const std::string& z, const std::string& na) {
        kopia.ReadSections(sekcje);
        for (const std::string& sekcja : sekcje)
            for (const char* klucz : {"s1a", "s2a", "s3a", "s4a", "Jump"})
                if (kopia.ReadString(sekcja, klucz, "") == z)
                    kopia.WriteString(sekcja, klucz, na);
    };
    auto& dialogi = static_cast<ScriptedDialogs&>(Dialogs::Current());
    const std::array<QString, 2> nazwy{QStringLiteral("Etap1"), QStringLiteral("Cel wielu")};
    Probki tc, tp;
    int i = 0;
    for (auto _ : state) {
        const QString& z = nazwy[size_t(i % 2)];
        const QString& na = nazwy[size_t(1 - i % 2)];
        ++i;
        tp += Czas([&] { przepisz(z.toStdString(), na.toStdString()); });
        if (kopia.ReadString("Etap2", "s1a", "") != na.toStdString())
            Cele::Blad("the floor of rename did not rewrite the jumps");
        dialogi.Clear();
        dialogi.answers = {na};
        tc += Czas([&] {
            okno.BZmNazweClick();
            Narysuj(okno);
        });
        if (okno.CLevel->currentText() != na || IniProjektu.ReadString("Etap2", "s1a", "") != na.toStdString())
            Cele::Blad("the stage was not renamed, or its jumps were not");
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
        cel("rename at 100,000 stages against a rewrite of the jumps",
            Czasy["rename"][Cele::RozmiarCelu] / Podlogi["rename"][Cele::RozmiarCelu], 1.5, "x");
    if (PierwszeOtwarcie.count("store")) {
        cel("first store of a stage after an open at 100,000 stages", PierwszeOtwarcie["store"], 1.0, " ms");
        std::printf("second store of a stage after an open at 100,000 stages: %.3f ms\n", PierwszeOtwarcie["store2"]);
    }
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

// ---- The first open, in a fresh process

double Sekundy(const std::function<void()>& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A child process: the floor of an open in a process that has done nothing else.
int DzieckoPodlogi(const QString& path)
{
    GolyDokument doc;
    Cele::Zglos("floor_s", Sekundy([&] { Podloga(path, doc); }));
    Cele::ZglosKoniec();
    return 0;
}

// A child process: the first open of path with the window shown, until drawn; the first store of
// a stage after it and a second one; then the same project opened over itself, for the memory
// the process holds at the peak of that open and once settled, above its start with the window
// shown.
int DzieckoOtwarcia(const QString& path)
{
    TFMain& okno = Okno();
    QCoreApplication::processEvents();
    const double start = Cele::Pamiec("VmRSS:");
    Cele::Zglos("open_s", Sekundy([&] {
                    Otworz(okno, path);
                    Narysuj(okno);
                }));
    BezPytan("The first open");
    PokazujeStart(okno, path, "The first open");
    Cele::Zglos("store_s", Sekundy([&] { okno.ZapiszEtap(); }));
    Cele::Zglos("store2_s", Sekundy([&] { okno.ZapiszEtap(); }));
    if (IniProjektu.ReadString("Start", "Typ", "").empty() || !okno.ProjektZapisany())
        Cele::Blad("the store of the stage on screen changed the project");
    // The kernel's high-water mark starts again from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    Otworz(okno, path);
    Narysuj(okno);
    BezPytan("Open over the same project");
    PokazujeStart(okno, path, "Open over the same project");
    Cele::Zglos("peak", Cele::Pamiec("VmHWM:") - start);
    QCoreApplication::processEvents();
    Cele::Zglos("settled", Cele::Pamiec("VmRSS:") - start);
    Cele::Zglos("ok", 1);
    Cele::ZglosKoniec();
    return 0;
}

// The first open against its floor, each in fresh processes taken in turn, at 10,000 and
// 100,000 stages; the first store after it and the memory of an open over an open project at
// 100,000 stages.

void BM_PierwszeOtwarcie(benchmark::State& state)
{
    const int etapy = int(state.range(0));
    const Projekt& projekt = ProjektZ(etapy);
    const std::string path = projekt.path.toStdString();
    Cele::Probki otwarcie, podloga, zapis, zapis2, szczyt, ustalona;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            const Cele::Dziecko p = Cele::UruchomSiebie({"--podloga", path});
            const Cele::Dziecko o = Cele::UruchomSiebie({"--otwarcie", path});
            if (!p.udane || !o.udane || o["ok"] != 1)
                Cele::Blad("a fresh process opening the project failed");
            podloga += p["floor_s"];
            otwarcie += o["open_s"];
            zapis += o["store_s"];
            zapis2 += o["store2_s"];
            szczyt += o["peak"];
            ustalona += o["settled"];
        }
    Cele::Zapisz("First open in a fresh process", etapy, otwarcie.Mediana(), podloga.Mediana(), 1.6);
    state.counters["open_ms"] = 1000 * otwarcie.Mediana();
    state.counters["floor_ms"] = 1000 * podloga.Mediana();
    state.counters["store_ms"] = 1000 * zapis.Mediana();
    state.counters["store2_ms"] = 1000 * zapis2.Mediana();
    state.counters["peak_x"] = szczyt.Mediana() / double(projekt.tekst);
    state.counters["settled_x"] = ustalona.Mediana() / double(projekt.tekst);
    if (etapy == Cele::RozmiarCelu) {
        PierwszeOtwarcie["store"] = 1000 * zapis.Mediana();
        PierwszeOtwarcie["store2"] = 1000 * zapis2.Mediana();
        std::printf("Editor memory at 100,000 stages: peak %.0f MB, settled %.0f MB above its start, text %.0f MB\n",
                    szczyt.Mediana() / 1e6, ustalona.Mediana() / 1e6, double(projekt.tekst) / 1e6);
        Cele::Dodaj("Editor memory, peak of an open over an open project, 100,000 stages, against the text",
                    szczyt.Mediana() / double(projekt.tekst), 3.5);
        Cele::Dodaj("Editor memory, settled after that open, 100,000 stages, against the text",
                    ustalona.Mediana() / double(projekt.tekst), 3.0);
    }
}
BENCHMARK(BM_PierwszeOtwarcie)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        // The distribution carries a .jpg only when it starts as a JPEG does; the bytes after the
        // marker make each picture a file of its own.
        obraz.replace(0, 3, "\xff\xd8\xff");
        for (int i = 0; i < 1000; ++i) {
            const QString sciezka = folder.filePath(QStringLiteral("media/obraz%1.jpg").arg(i));
            obraz[3] = char(i);
            obraz[4] = char(i >> 8);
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
    // Every build wrote the same 1,000 pictures over its own copies, none under a numbered name.
    const qsizetype obrazy = QDir(dystrybucja + QStringLiteral("/Rys")).entryList(QDir::Files).size();
    if (bajtyGry.isEmpty() || obrazy != 1000)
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
    // A fresh process of BM_PierwszeOtwarcie.
    if (argc == 3 && std::string_view(argv[1]) == "--podloga")
        return DzieckoPodlogi(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::string_view(argv[1]) == "--otwarcie")
        return DzieckoOtwarcia(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const struct { const char* nazwa; const char* opis; double cel; } cele[] = {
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
