// The editor's main window on a large project, each command against the work it cannot avoid.
//
// Each benchmark runs both sides in one loop, alternating, and reports "ratio" = command / base:
//  BM_Open:    opening a 10,000-stage project (decipher, parse, refresh, load "Start") against
//              deciphering and parsing the same file (aim: at most 2).
//  BM_GoTo:    going to another stage (store + load) against one LiczMaxPunkty over the project
//              (aim: at most 3).
//  BM_Refresh: the stage list's refresh per stage at 10,000 stages against per stage at 1,000
//              (aim: at most 1.5).
//  BM_Save:    saving the project against enciphering and writing the same text (aim: at most 2).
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "PlikGry.h"
#include "cipher/Streams.h"
#include "cipher/TLb3DES.h"
#include "editor/Dystrybucja.h"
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
    explicit Projekt(int etapy)
    {
        path = folder.filePath(QStringLiteral("duzy.mud"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const std::string szyfr = Zaszyfruj(GenerujProjekt(etapy));
        f.write(szyfr.data(), qint64(szyfr.size()));
    }
};

Projekt& Duzy()
{
    static Projekt p(10000);
    return p;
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

void BM_Open(benchmark::State& state)
{
    TFMain& okno = Okno();
    const QString path = Duzy().path;
    DokumentProjektu doc;
    Porownaj(
        state, "open", [&] { OdszyfrujIParsuj(path, doc); }, [&] { Otworz(okno, path); },
        [&] { okno.NowyProjekt(true); });
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

void BM_Save(benchmark::State& state)
{
    TFMain& okno = Okno();
    Otworz(okno, Duzy().path);
    const QString inny = Duzy().folder.filePath(QStringLiteral("porownanie.mud"));
    Porownaj(
        state, "save",
        [&] {
            const std::string szyfr = Zaszyfruj(IniProjektu.GetText());
            ZapiszPlikAtomowo(inny, szyfr);
        },
        [&] { okno.ZapiszProjekt(); });
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const struct { const char* nazwa; const char* opis; double cel; } cele[] = {
        {"open", "Open against deciphering and parsing", 2.0},
        {"goto", "Going to a stage against one maximum-score count", 3.0},
        {"refresh", "Refresh per stage at 10,000 against at 1,000", 1.5},
        {"save", "Save against enciphering and writing", 2.0},
        {"catalogue", "Item list rebuilt per item at 1,000 against at 100", 1.5},
        {"distribution", "Distribution of 1,000 pictures against copying them plainly", 1.3},
    };
    for (const auto& c : cele)
        if (Stosunki.count(c.nazwa))
            std::printf("%s: %.2fx (target: at most %.1fx)%s\n", c.opis, Stosunki[c.nazwa], c.cel,
                        Stosunki[c.nazwa] <= c.cel ? "" : "  MISSED");
    return 0;
}
