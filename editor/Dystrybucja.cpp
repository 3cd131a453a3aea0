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

// The file a path stands for: its device and inode when it exists (so two names of one file are
// one source), else its cleaned absolute path. One look at the file system, whatever the depth.
QString TozsamoscPliku(const QString& sciezka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) == 0)
        return QStringLiteral("#%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
}

// "zamek.jpg" with the number n: "zamek_n.jpg"; a name without extension gets "_n" at its end.
QString Ponumerowana(const QString& nazwa, int n)
{
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    const qsizetype ciecie = kropka > 0 ? kropka : nazwa.size();
    return nazwa.left(ciecie) + QStringLiteral("_%1").arg(n) + nazwa.mid(ciecie);
}

// Builds the list: records every entry, then gives each source its name in its subfolder.
class Spis {
public:
    explicit Spis(const QString& folder) : folder_(folder) {}

    // An entry copying the file that stored names into podfolder ("Rys", "Snd") of the
    // distribution; the key's new value is podfolder + "\" + the copy's name, or what nowaWartosc
    // makes of that relative value.
    void Dodaj(std::string_view stored, const char* podfolder, std::string_view sekcja, std::string_view klucz,
               const QString& odwolanie, std::function<std::string(const std::string&)> nowaWartosc = {})
    {
        TFileC wpis = Wpis(SciezkaZDokumentu(stored), odwolanie);
        wpis.Sekcja = std::string(sekcja);
        wpis.Klucz = std::string(klucz);
        const QString przestrzen = QLatin1String(podfolder);
        const QString tozsamosc = TozsamoscPliku(wpis.Zrodlo);
        czekajace_.push_back({lista_.size(), przestrzen + QLatin1Char('|') + tozsamosc, tozsamosc, przestrzen,
                              NazwaPlikuZDokumentu(stored), std::move(nowaWartosc)});
        lista_.push_back(std::move(wpis));
    }

    // An entry copying a program into the folder itself as nazwa; no key is rewritten.
    void DodajProgram(const QString& sciezka, const QString& nazwa, const QString& odwolanie)
    {
        TFileC wpis = Wpis(sciezka, odwolanie);
        wpis.Cel = folder_ + nazwa;
        lista_.push_back(std::move(wpis));
    }

    // The entries with their destinations. A source that already lies in the distribution under
    // its own name (a build into the folder the media come from) keeps that name, so no other
    // file of that name is copied over it; every other source gets its own name in list order,
    // numbered when another source has it already.
    std::vector<TFileC> Wynik()
    {
        std::map<QString, QString> kopie;  // subfolder | source -> name of its copy
        for (const Czekajacy& c : czekajace_) {
            const QString cel = folder_ + c.przestrzen + QLatin1Char('/') + c.nazwa;
            if (!kopie.count(c.zrodlo) && TozsamoscPliku(cel) == c.tozsamosc &&
                Zajmij(c.przestrzen, c.nazwa))
                kopie[c.zrodlo] = c.nazwa;
        }
        std::set<QString> skopiowane;
        for (const Czekajacy& c : czekajace_) {
            auto [miejsce, nowe] = kopie.try_emplace(c.zrodlo);
            if (nowe)
                miejsce->second = WolnaNazwa(c.przestrzen, c.nazwa);
            TFileC& wpis = lista_[c.indeks];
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
        QString tozsamosc;   // the source (TozsamoscPliku)
        QString przestrzen;  // subfolder
        QString nazwa;       // the source's file name
        std::function<std::string(const std::string&)> nowaWartosc;
    };

    static TFileC Wpis(const QString& sciezka, const QString& odwolanie)
    {
        TFileC wpis;
        const QFileInfo plik(sciezka);
        wpis.Zrodlo = sciezka.isEmpty() ? sciezka : plik.absoluteFilePath();
        wpis.Rozmiar = plik.isFile() ? plik.size() : -1;
        wpis.Odwolanie = odwolanie;
        return wpis;
    }

    // Takes a name in a subfolder; false when it is taken (letter case aside, so the folder stays
    // whole on a system that ignores case).
    bool Zajmij(const QString& przestrzen, const QString& nazwa)
    {
        return zajete_.insert(przestrzen + QLatin1Char('|') + nazwa.toCaseFolded()).second;
    }

    // The file name itself when it is free, else the first free numbered one.
    QString WolnaNazwa(const QString& przestrzen, const QString& nazwa)
    {
        QString wynik = nazwa;
        for (int n = 2; !Zajmij(przestrzen, wynik); ++n)
            wynik = Ponumerowana(nazwa, n);
        return wynik;
    }

    QString folder_;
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
                               const ProgramyDystrybucji& programy, const std::function<void()>& poSekcji)
{
    Spis spis(folder);
    const auto klucz = [](const DokumentProjektu& doc, std::string_view sekcja, std::string_view nazwa) {
        const std::string wartosc = doc.ReadString(sekcja, nazwa, Brak);
        return wartosc == Brak ? std::string() : wartosc;
    };

    const std::string muzyka = klucz(projekt, SekcjaProjekt, "MIDI");
    if (!muzyka.empty())
        spis.Dodaj(muzyka, "Snd", SekcjaProjekt, "MIDI", QStringLiteral("muzyka projektu"));

    TStrings sekcje;
    projekt.ReadSections(sekcje);
    for (const std::string& sekcja : sekcje) {
        if (JestSekcjaZastrzezona(sekcja))
            continue;
        const QString etap = FromCp1250(sekcja);
        const std::string obraz = klucz(projekt, sekcja, "Rys");
        if (!obraz.empty())
            spis.Dodaj(obraz, "Rys", sekcja, "Rys", QStringLiteral("obraz etapu \"%1\"").arg(etap));
        const std::string dzwiek = klucz(projekt, sekcja, "Snd");
        if (!dzwiek.empty())
            spis.Dodaj(dzwiek, "Snd", sekcja, "Snd", QStringLiteral("dźwięk etapu \"%1\"").arg(etap));
        if (poSekcji)
            poSekcji();
    }

    TStrings linie;
    projekt.GetStrings(linie);
    kopia.SetStrings(linie);

    const std::string skora = kopia.ReadString(SekcjaProjekt, "Skin", "");
    if (!skora.empty() && QFileInfo(SciezkaZDokumentu(skora)).isFile())
        spis.Dodaj(skora, "Rys", SekcjaProjekt, "Skin", QStringLiteral("skóra projektu"));

    TStrings przedmioty;
    kopia.ReadSection(SekcjaPrzedmioty, przedmioty);
    for (const std::string& przedmiot : przedmioty) {
        std::vector<std::string> pola = CzytajDelimited(kopia.ReadString(SekcjaPrzedmioty, przedmiot, ""), '%', '"');
        if (przedmiot.empty() || pola.empty() || pola[0].empty())
            continue;
        const std::string ikona = pola[0];
        spis.Dodaj(ikona, "Rys", SekcjaPrzedmioty, przedmiot,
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
