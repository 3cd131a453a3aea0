// The copy list of a distribution and the names of the copies.
#include "editor/Dystrybucja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>
#include <utility>

#include <sys/stat.h>

#include "platform/DelimitedText.h"
#include "platform/Paths.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

// Read with this default, a key that does not exist is told from one that does.
constexpr std::string_view Brak = "@~~@";

// What one look at a path tells (links followed): the file it stands for, as its device and inode
// when it exists (so two names of one file are one source) or else its cleaned absolute path; its
// size and whether it is a regular file.
struct StanPliku {
    QString tozsamosc;
    qint64 rozmiar = -1;  // regular files only
    bool istnieje = false;
    bool zwykly = false;
};

StanPliku Zbadaj(const QString& sciezka)
{
    StanPliku stan;
    struct stat st {};
    if (!sciezka.isEmpty() && ::stat(QFile::encodeName(sciezka).constData(), &st) == 0) {
        stan.tozsamosc = QStringLiteral("#%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
        stan.istnieje = true;
        stan.zwykly = S_ISREG(st.st_mode);
        stan.rozmiar = stan.zwykly ? qint64(st.st_size) : -1;
    } else {
        stan.tozsamosc = QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
    }
    return stan;
}

// Whether the files at a and b hold the same bytes; b is not followed when it is a link.
bool TaSamaZawartosc(const QString& a, const QString& b)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(b).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray blokA = fa.read(1 << 16);
        if (blokA.isEmpty() || blokA != fb.read(blokA.size()))
            return false;
    }
    return fb.atEnd();
}

// Whether anything (a link included) has the name path.
bool Istnieje(const QString& sciezka)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0;
}

// "zamek.jpg" with the number n: "zamek_n.jpg" (a name without extension gets "_n" at its end),
// and the name itself for n below 2; the part before the extension is cut until the whole fits
// the file system's longest name.
QString Ponumerowana(const QString& nazwa, int n)
{
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    const qsizetype ciecie = kropka > 0 ? kropka : nazwa.size();
    QString rdzen = nazwa.left(ciecie);
    const QString koniec = (n >= 2 ? QStringLiteral("_%1").arg(n) : QString()) + nazwa.mid(ciecie);
    while (!rdzen.isEmpty() && QFile::encodeName(rdzen + koniec).size() > NajdluzszaNazwa) {
        rdzen.chop(rdzen.size() > 1 && rdzen.back().isLowSurrogate() ? 2 : 1);
    }
    return rdzen + koniec;
}

// The extension of a file name in lower case; empty without one (a leading dot starts none).
QString Rozszerzenie(const QString& nazwa)
{
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    return kropka > 0 ? nazwa.mid(kropka + 1).toLower() : QString();
}

// The extensions each kind of medium takes, and how a message names the kind.
struct OpisRodzaju {
    RodzajPliku rodzaj;
    QStringList rozszerzenia;
    const char* nazwa;
};
const OpisRodzaju& Rodzaj(RodzajPliku rodzaj)
{
    static const OpisRodzaju rodzaje[] = {
        {RodzajPliku::Obraz, {"jpg", "jpeg", "bmp", "gif", "ico", "wmf", "emf"}, "obrazem"},
        {RodzajPliku::Dzwiek, {"wav"}, "dźwiękiem Wave"},
        {RodzajPliku::Muzyka, {"mid", "midi"}, "muzyką MIDI"},
        {RodzajPliku::Skora, {"ski"}, "skórą"},
        {RodzajPliku::Ikona, {"ico"}, "ikoną"},
    };
    for (const OpisRodzaju& r : rodzaje)
        if (r.rodzaj == rodzaj)
            return r;
    static const OpisRodzaju program{RodzajPliku::Program, {}, "programem"};
    return program;
}

// Builds the list: records every entry, then gives each source its name in its subfolder.
class Spis {
public:
    Spis(const QString& folder, const QString& folderProjektu) : folder_(folder), folderProjektu_(folderProjektu) {}

    // An entry copying the file that stored names into the distribution's subfolder of its kind
    // ("Snd" for sounds and music, "Rys" for the rest); the key's new value is the subfolder +
    // "\" + the copy's name, or what nowaWartosc makes of that relative value.
    void Dodaj(std::string_view stored, RodzajPliku rodzaj, std::string_view sekcja, std::string_view klucz,
               const QString& odwolanie, std::function<std::string(const std::string&)> nowaWartosc = {})
    {
        StanPliku stan;
        TFileC wpis = Wpis(Zrodlo(stored), odwolanie, stan);
        wpis.Rodzaj = rodzaj;
        wpis.Sekcja = std::string(sekcja);
        wpis.Klucz = std::string(klucz);
        const QString przestrzen =
            rodzaj == RodzajPliku::Dzwiek || rodzaj == RodzajPliku::Muzyka ? QStringLiteral("Snd") : QStringLiteral("Rys");
        czekajace_.push_back({lista_.size(), przestrzen + QLatin1Char('|') + stan.tozsamosc, stan.tozsamosc,
                              przestrzen, NazwaPlikuZDokumentu(stored), std::move(nowaWartosc)});
        lista_.push_back(std::move(wpis));
    }

    // The path a stored value names: a relative one taken from the project's folder.
    QString Zrodlo(std::string_view stored) const
    {
        QString sciezka = SciezkaZDokumentu(stored);
        if (!folderProjektu_.isEmpty() && QDir::isRelativePath(sciezka))
            sciezka = QDir(folderProjektu_).filePath(sciezka);
        return sciezka;
    }

    // An entry copying a program into the folder itself as nazwa; no key is rewritten.
    void DodajProgram(const QString& sciezka, const QString& nazwa, const QString& odwolanie)
    {
        StanPliku stan;
        TFileC wpis = Wpis(sciezka, odwolanie, stan);
        wpis.Cel = folder_ + nazwa;
        lista_.push_back(std::move(wpis));
    }

    // The entries with their destinations. A source that already lies in the distribution under
    // its own name (a build into the folder the media come from) keeps that name, so no other
    // file of that name is copied over it; every other source gets its own name in list order,
    // numbered when another source has it already or the folder holds another file under it.
    std::vector<TFileC> Wynik()
    {
        std::map<QString, QString> kopie;  // subfolder | source -> name of its copy
        for (const Czekajacy& c : czekajace_) {
            const QString cel = folder_ + c.przestrzen + QLatin1Char('/') + c.nazwa;
            if (!kopie.count(c.zrodlo) && Zbadaj(cel).tozsamosc == c.tozsamosc &&
                Zajmij(c.przestrzen, c.nazwa))
                kopie[c.zrodlo] = c.nazwa;
        }
        std::set<QString> skopiowane;
        for (const Czekajacy& c : czekajace_) {
            auto [miejsce, nowe] = kopie.try_emplace(c.zrodlo);
            TFileC& wpis = lista_[c.indeks];
            if (nowe)
                miejsce->second = WolnaNazwa(c.przestrzen, c.nazwa, wpis.Zrodlo);
            wpis.Kopiuj = skopiowane.insert(c.zrodlo).second;
            wpis.Cel = folder_ + c.przestrzen + QLatin1Char('/') + miejsce->second;
            const std::string wzgledna = ToCp1250(c.przestrzen) + "\\" + ToCp1250(miejsce->second);
            wpis.NowaWartosc = c.nowaWartosc ? c.nowaWartosc(wzgledna) : wzgledna;
        }
        return std::move(lista_);
    }

private:
    struct Czekajacy {
        size_t indeks;
        QString zrodlo;      // subfolder | source
        QString tozsamosc;   // the source (StanPliku::tozsamosc)
        QString przestrzen;  // subfolder
        QString nazwa;       // the source's file name
        std::function<std::string(const std::string&)> nowaWartosc;
    };

    static TFileC Wpis(const QString& sciezka, const QString& odwolanie, StanPliku& stan)
    {
        TFileC wpis;
        wpis.Zrodlo = sciezka.isEmpty() ? sciezka : QFileInfo(sciezka).absoluteFilePath();
        stan = Zbadaj(wpis.Zrodlo);
        wpis.Rozmiar = stan.rozmiar;
        wpis.NieJestPlikiem = stan.istnieje && !stan.zwykly;
        wpis.Odwolanie = odwolanie;
        return wpis;
    }

    // Takes a name in a subfolder; false when it is taken (letter case aside, so the folder stays
    // whole on a system that ignores case).
    bool Zajmij(const QString& przestrzen, const QString& nazwa)
    {
        return zajete_.insert(przestrzen + QLatin1Char('|') + nazwa.toCaseFolded()).second;
    }

    // The file name itself when no other source has it, else the first numbered one that no
    // other source has and that the folder holds no other file under (a file of the source's
    // content there is the copy of an earlier build, and is written again).
    QString WolnaNazwa(const QString& przestrzen, const QString& nazwa, const QString& zrodlo)
    {
        const QString wlasna = Ponumerowana(nazwa, 1);
        if (Zajmij(przestrzen, wlasna))
            return wlasna;
        for (int n = 2;; ++n) {
            const QString numerowana = Ponumerowana(nazwa, n);
            if (Zajmij(przestrzen, numerowana) && WolnaWFolderze(przestrzen, numerowana, zrodlo))
                return numerowana;
        }
    }

    bool WolnaWFolderze(const QString& przestrzen, const QString& nazwa, const QString& zrodlo) const
    {
        const QString sciezka = folder_ + przestrzen + QLatin1Char('/') + nazwa;
        return !Istnieje(sciezka) || TaSamaZawartosc(zrodlo, sciezka);
    }

    QString folder_;
    QString folderProjektu_;
    std::vector<TFileC> lista_;
    std::vector<Czekajacy> czekajace_;
    std::set<QString> zajete_;  // subfolder | name in case-folded form
};

std::string Pole(std::string_view tekst, size_t& od, bool ostatnie)
{
    if (od == std::string_view::npos)
        return {};
    const size_t gwiazdka = tekst.find('*', od);
    std::string pole(tekst.substr(od, gwiazdka == std::string_view::npos ? std::string_view::npos : gwiazdka - od));
    od = gwiazdka == std::string_view::npos || ostatnie ? std::string_view::npos : gwiazdka + 1;
    return pole;
}

}  // namespace

std::string WpisNaTekst(const TFileC& wpis)
{
    return ToCp1250(wpis.Zrodlo) + "*" + ToCp1250(wpis.Cel) + "*" + std::to_string(wpis.Rozmiar) + "*" +
           wpis.Sekcja + "*" + wpis.Klucz + "*" + wpis.NowaWartosc;
}

TFileC TekstNaWpis(std::string_view tekst)
{
    TFileC wpis;
    size_t od = 0;
    wpis.Zrodlo = FromCp1250(Pole(tekst, od, false));
    wpis.Cel = FromCp1250(Pole(tekst, od, false));
    const std::string rozmiar = Pole(tekst, od, false);
    bool liczba = false;
    const qint64 wartosc = QByteArray::fromStdString(rozmiar).toLongLong(&liczba, 10);
    wpis.Rozmiar = liczba ? wartosc : -1;
    wpis.Sekcja = Pole(tekst, od, false);
    wpis.Klucz = Pole(tekst, od, false);
    wpis.NowaWartosc = Pole(tekst, od, true);
    return wpis;
}

QString NazwaPlikuGry(const QString& nazwaPliku)
{
    return nazwaPliku.isEmpty() ? QStringLiteral("Game.mud") : QFileInfo(nazwaPliku).fileName();
}

std::vector<TFileC> ListaKopii(const DokumentProjektu& projekt, DokumentProjektu& kopia, const QString& folder,
                               const QString& folderProjektu, const ProgramyDystrybucji& programy,
                               const std::function<void()>& poSekcji)
{
    Spis spis(folder, folderProjektu);
    const auto klucz = [](const DokumentProjektu& doc, std::string_view sekcja, std::string_view nazwa) {
        const std::string wartosc = doc.ReadString(sekcja, nazwa, Brak);
        return wartosc == Brak ? std::string() : wartosc;
    };

    const std::string muzyka = klucz(projekt, SekcjaProjekt, "MIDI");
    if (!muzyka.empty())
        spis.Dodaj(muzyka, RodzajPliku::Muzyka, SekcjaProjekt, "MIDI", QStringLiteral("muzyka projektu"));

    TStrings sekcje;
    projekt.ReadSections(sekcje);
    for (const std::string& sekcja : sekcje) {
        if (JestSekcjaZastrzezona(sekcja))
            continue;
        const QString etap = FromCp1250(sekcja);
        const std::string obraz = klucz(projekt, sekcja, "Rys");
        if (!obraz.empty())
            spis.Dodaj(obraz, RodzajPliku::Obraz, sekcja, "Rys", QStringLiteral("obraz etapu \"%1\"").arg(etap));
        const std::string dzwiek = klucz(projekt, sekcja, "Snd");
        if (!dzwiek.empty())
            spis.Dodaj(dzwiek, RodzajPliku::Dzwiek, sekcja, "Snd", QStringLiteral("dźwięk etapu \"%1\"").arg(etap));
        if (poSekcji)
            poSekcji();
    }

    TStrings linie;
    projekt.GetStrings(linie);
    kopia.SetStrings(linie);

    const std::string skora = kopia.ReadString(SekcjaProjekt, "Skin", "");
    if (!skora.empty() && Zbadaj(spis.Zrodlo(skora)).istnieje)
        spis.Dodaj(skora, RodzajPliku::Skora, SekcjaProjekt, "Skin", QStringLiteral("skóra projektu"));

    TStrings przedmioty;
    kopia.ReadSection(SekcjaPrzedmioty, przedmioty);
    for (const std::string& przedmiot : przedmioty) {
        std::vector<std::string> pola = CzytajDelimited(kopia.ReadString(SekcjaPrzedmioty, przedmiot, ""), '%', '"');
        if (przedmiot.empty() || pola.empty() || pola[0].empty())
            continue;
        const std::string ikona = pola[0];
        spis.Dodaj(ikona, RodzajPliku::Ikona, SekcjaPrzedmioty, przedmiot,
                   QStringLiteral("ikona przedmiotu \"%1\"").arg(FromCp1250(przedmiot)),
                   [pola](const std::string& wzgledna) mutable {
                       pola[0] = wzgledna;
                       return PiszDelimited(pola, '%', '"');
                   });
    }

    spis.DodajProgram(programy.Gracz, QStringLiteral("reader"), QStringLiteral("odtwarzacz gry"));
    if (!programy.Pomocnik.isEmpty())
        spis.DodajProgram(programy.Pomocnik, QStringLiteral("fabulant-metafile"),
                          QStringLiteral("program rysujący obrazy WMF i EMF"));
    return spis.Wynik();
}

QString BladWpisu(const TFileC& wpis)
{
    const QString dalej = QStringLiteral(" Popraw projekt i zbuduj dystrybucję ponownie.");
    const OpisRodzaju& rodzaj = Rodzaj(wpis.Rodzaj);
    if (wpis.Rodzaj != RodzajPliku::Program &&
        !rodzaj.rozszerzenia.contains(Rozszerzenie(QFileInfo(wpis.Zrodlo).fileName())))
        return QStringLiteral("Plik \"%1\" (%2) nie jest %3 (.%4).")
                   .arg(wpis.Zrodlo, wpis.Odwolanie, QString::fromUtf8(rodzaj.nazwa),
                        rodzaj.rozszerzenia.join(QStringLiteral(", ."))) +
               dalej;
    if (wpis.NieJestPlikiem)
        return QStringLiteral("\"%1\" (%2) nie jest zwykłym plikiem.").arg(wpis.Zrodlo, wpis.Odwolanie) + dalej;
    return QString();
}

QString NazwaFolderuZTytulu(const QString& tytul)
{
    QString nazwa = tytul;
    nazwa.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    while (nazwa.contains(QStringLiteral("..")))
        nazwa.remove(QStringLiteral(".."));
    if (!nazwa.isEmpty() && nazwa.count(QLatin1Char('.')) == nazwa.size())
        nazwa.clear();
    return nazwa;
}

bool DokumentZBudowania(const DokumentProjektu& gra)
{
    const auto wDystrybucji = [](const std::string& wartosc) {
        if (wartosc.empty())
            return true;
        const bool podfolder = wartosc.rfind("Rys\\", 0) == 0 || wartosc.rfind("Snd\\", 0) == 0;
        const std::string_view nazwa = std::string_view(wartosc).substr(4);
        return podfolder && !nazwa.empty() && nazwa.find_first_of("\\/:") == std::string_view::npos &&
               nazwa != "." && nazwa != "..";
    };
    TStrings sekcje;
    gra.ReadSections(sekcje);
    if (sekcje.empty())
        return false;
    if (!wDystrybucji(gra.ReadString(SekcjaProjekt, "MIDI", "")) || !wDystrybucji(gra.ReadString(SekcjaProjekt, "Skin", "")))
        return false;
    for (const std::string& sekcja : sekcje)
        if (!JestSekcjaZastrzezona(sekcja) &&
            (!wDystrybucji(gra.ReadString(sekcja, "Rys", "")) || !wDystrybucji(gra.ReadString(sekcja, "Snd", ""))))
            return false;
    TStrings przedmioty;
    gra.ReadSection(SekcjaPrzedmioty, przedmioty);
    for (const std::string& przedmiot : przedmioty) {
        const std::vector<std::string> pola = CzytajDelimited(gra.ReadString(SekcjaPrzedmioty, przedmiot, ""), '%', '"');
        if (!pola.empty() && !wDystrybucji(pola[0]))
            return false;
    }
    return true;
}
