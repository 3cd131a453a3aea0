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
#include "platform/OdczytMedium.h"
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
        // An item icon is any picture the icon loader reads.
        {RodzajPliku::Ikona, {"jpg", "jpeg", "bmp", "gif", "ico", "wmf", "emf"}, "ikoną"},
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
        std::set<QString> skopiowane, juzSkopiowane;
        for (const Czekajacy& c : czekajace_) {
            auto [miejsce, nowe] = kopie.try_emplace(c.zrodlo);
            TFileC& wpis = lista_[c.indeks];
            if (nowe && WolnaNazwa(c.przestrzen, c.nazwa, wpis, miejsce->second) == W::TenSam)
                juzSkopiowane.insert(c.zrodlo);
            // A copy an earlier build left with the source's bytes is the copy already.
            wpis.Kopiuj = skopiowane.insert(c.zrodlo).second && !juzSkopiowane.count(c.zrodlo);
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
        return zajete_.insert(Klucz(przestrzen, nazwa)).second;
    }

    // What the folder holds under a name: nothing, a file of the source's bytes, or anything else.
    enum class W { Nic, TenSam, Inny };

    // The file name itself, else the first numbered one, that no other source has and that the
    // folder holds no other file under (a file of the source's content there is the copy of an
    // earlier build, and stays as it is; any other is the author's and stays too). Sets wolna to
    // the name and tells what the folder holds under it.
    W WolnaNazwa(const QString& przestrzen, const QString& nazwa, const TFileC& wpis, QString& wolna)
    {
        for (int n = 1;; ++n) {
            wolna = Ponumerowana(nazwa, n);
            if (zajete_.count(Klucz(przestrzen, wolna)))
                continue;
            const W wFolderze = WFolderze(przestrzen, wolna, wpis);
            if (wFolderze != W::Inny && Zajmij(przestrzen, wolna))
                return wFolderze;
        }
    }

    W WFolderze(const QString& przestrzen, const QString& nazwa, const TFileC& wpis) const
    {
        const QString sciezka = folder_ + przestrzen + QLatin1Char('/') + nazwa;
        if (!Istnieje(sciezka))
            return W::Nic;
        // A source too large to be carried stops the build anyway: it is not read here.
        const qint64 najwiecej = NajwiekszyPlik(wpis.Rodzaj);
        return (najwiecej < 0 || wpis.Rozmiar <= najwiecej) && TaSamaZawartosc(wpis.Zrodlo, sciezka) ? W::TenSam
                                                                                                      : W::Inny;
    }

    static QString Klucz(const QString& przestrzen, const QString& nazwa)
    {
        return przestrzen + QLatin1Char('|') + nazwa.toCaseFolded();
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

QString RozszerzenieWpisu(const TFileC& wpis)
{
    return Rozszerzenie(QFileInfo(wpis.Zrodlo).fileName());
}

qint64 NajwiekszyPlik(RodzajPliku rodzaj)
{
    switch (rodzaj) {
    case RodzajPliku::Obraz:
        return NajwiekszyObraz;
    case RodzajPliku::Dzwiek:
        return NajwiekszyDzwiek;
    case RodzajPliku::Muzyka:
        return NajwiekszaMuzyka;
    case RodzajPliku::Skora:
        return NajwiekszaSkora;
    case RodzajPliku::Ikona:
        return NajwiekszaIkona;
    case RodzajPliku::Program:
        break;
    }
    return -1;
}

bool PoczatekRodzaju(const QString& rozszerzenie, const QByteArray& b)
{
    const auto slowo = [&b](qsizetype od) { return quint32(quint8(b[od])) | quint32(quint8(b[od + 1])) << 8; };
    const auto riff = [&b](const char* rodzaj) { return b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == rodzaj; };
    if (rozszerzenie == QLatin1String("jpg") || rozszerzenie == QLatin1String("jpeg"))
        return b.startsWith("\xff\xd8\xff");
    if (rozszerzenie == QLatin1String("bmp"))
        return b.startsWith("BM");
    if (rozszerzenie == QLatin1String("gif"))
        return b.startsWith("GIF87a") || b.startsWith("GIF89a");
    if (rozszerzenie == QLatin1String("ico"))
        return b.size() >= 4 && slowo(0) == 0 && (slowo(2) == 1 || slowo(2) == 2);
    if (rozszerzenie == QLatin1String("wmf"))
        // Placeable, or a plain header: in memory or on disk, nine words long.
        return b.startsWith("\xd7\xcd\xc6\x9a") || (b.size() >= 6 && (slowo(0) == 1 || slowo(0) == 2) && slowo(2) == 9);
    if (rozszerzenie == QLatin1String("emf"))
        // The header record (type 1) with the signature " EMF" at byte 40.
        return b.size() >= 44 && slowo(0) == 1 && slowo(2) == 0 && b.mid(40, 4) == " EMF";
    if (rozszerzenie == QLatin1String("wav"))
        return riff("WAVE");
    if (rozszerzenie == QLatin1String("mid") || rozszerzenie == QLatin1String("midi"))
        return b.startsWith("MThd") || riff("RMID");
    if (rozszerzenie == QLatin1String("ski"))
        return b.startsWith("PK\x03\x04") || b.startsWith("PK\x05\x06");
    return false;
}

QString BladWpisu(const TFileC& wpis)
{
    const QString dalej = QStringLiteral(" Popraw projekt i zbuduj dystrybucję ponownie.");
    if (wpis.Rodzaj == RodzajPliku::Program)
        return wpis.NieJestPlikiem
                   ? QStringLiteral("\"%1\" (%2) nie jest zwykłym plikiem.").arg(wpis.Zrodlo, wpis.Odwolanie) + dalej
                   : QString();
    const OpisRodzaju& rodzaj = Rodzaj(wpis.Rodzaj);
    const QString nieTenRodzaj = QStringLiteral("Plik \"%1\" (%2) nie jest %3 (.%4).")
                                     .arg(wpis.Zrodlo, wpis.Odwolanie, QString::fromUtf8(rodzaj.nazwa),
                                          rodzaj.rozszerzenia.join(QStringLiteral(", ."))) +
                                 dalej;
    const QString rozszerzenie = RozszerzenieWpisu(wpis);
    if (!rodzaj.rozszerzenia.contains(rozszerzenie))
        return nieTenRodzaj;
    if (wpis.NieJestPlikiem)
        return QStringLiteral("\"%1\" (%2) nie jest zwykłym plikiem.").arg(wpis.Zrodlo, wpis.Odwolanie) + dalej;
    // A link is judged by the file it leads to: its name, and below its content.
    const QString docelowy = QFileInfo(wpis.Zrodlo).canonicalFilePath();
    if (!docelowy.isEmpty() && !rodzaj.rozszerzenia.contains(Rozszerzenie(QFileInfo(docelowy).fileName())))
        return nieTenRodzaj;
    const qint64 najwiecej = NajwiekszyPlik(wpis.Rodzaj);
    if (wpis.Rozmiar > najwiecej)
        return QStringLiteral("Plik \"%1\" (%2) jest za duży (najwyżej %3 MiB).")
                   .arg(wpis.Zrodlo, wpis.Odwolanie)
                   .arg(najwiecej >> 20) +
               dalej;
    const std::optional<QByteArray> poczatek = CzytajPoczatekMedium(wpis.Zrodlo, najwiecej, DlugoscPoczatku);
    if (poczatek && !PoczatekRodzaju(rozszerzenie, *poczatek))
        return nieTenRodzaj;
    return QString();
}

QString NazwaFolderuZTytulu(const QString& tytul)
{
    QString nazwa = tytul;
    nazwa.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    while (nazwa.contains(QStringLiteral("..")))
        nazwa.remove(QStringLiteral(".."));
    if (nazwa.count(QLatin1Char('.')) == nazwa.size())
        return QStringLiteral("Fabul Project");
    return nazwa;
}

