/*
 * Keeps one registry for the whole process, keyed by the Windows-1250 bytes a lossy text became,
 * where each entry holds the place it was written to and the text as typed. DoDokumentu and the
 * name helpers fill it as texts enter the document, and Przenies moves places when a stage or item
 * is renamed. ZnajdzUtraconeZnaki walks the document in order and, through Oryginal, matches each
 * stored value by both bytes and place. PotwierdzUtraconeZnaki turns those matches into a warning
 * and empties the registry once the author accepts.
 */
#include "editor/ZnakiUtracone.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

// One remembered text: the place it was written to, built by MiejsceKlucza or MiejscePrzedmiotu,
// and the author's text before conversion.
struct Zapamietany {
    std::string miejsce;
    QString tekst;
};

// The remembered texts by the bytes the document holds for them; the latest last.
std::unordered_map<std::string, std::vector<Zapamietany>>& Rejestr()
{
    // A function-local static, so it is built on first use and shared by every call; the texts
    // under one byte key keep the order they were pushed in.
    static std::unordered_map<std::string, std::vector<Zapamietany>> rejestr;
    return rejestr;
}

// The author's text behind the bytes wartosc at miejsce: the latest remembered for those bytes
// at that place, or none.
const QString* Oryginal(const std::string& wartosc, const std::string& miejsce)
{
    // DoDokumentu only records bytes that hold more "?" than their text, so a value without any
    // "?" cannot have a remembered original.
    if (wartosc.find('?') == std::string::npos)
        return nullptr;
    const auto it = Rejestr().find(wartosc);
    if (it == Rejestr().end())
        return nullptr;
    // Searching from the back gives the latest text written at this place; the same bytes
    // remembered for another place are skipped.
    for (auto z = it->second.rbegin(); z != it->second.rend(); ++z)
        if (z->miejsce == miejsce)
            return &z->tekst;
    return nullptr;
}

// Every remembered place that begins with stary begins with nowy instead.
void Przenies(const std::string& stary, const std::string& nowy)
{
    // Callers pass a prefix that ends in the NUL after a name, so moving "ETAP1\0" does not touch
    // places of "ETAP10\0...".
    for (auto& [bajty, zapamietane] : Rejestr())
        for (Zapamietany& z : zapamietane)
            if (z.miejsce.compare(0, stary.size(), stary) == 0)
                z.miejsce = nowy + z.miejsce.substr(stary.size());
}

// The characters of tekst that Windows-1250 lacks, each once, separated by blanks.
QString ZnakiSpoza(const QString& tekst)
{
    // Each code point is converted on its own; a typed "?" also maps to "?", so it is excluded.
    // The contains check keeps the first occurrence only, e.g. "a☺b☺" gives "☺". An empty result
    // means nothing is lost.
    QStringList znaki;
    for (const char32_t kod : tekst.toUcs4()) {
        const QString znak = QString::fromUcs4(&kod, 1);
        if (kod != U'?' && ToCp1250(znak) == "?" && !znaki.contains(znak))
            znaki << znak;
    }
    return znaki.join(QLatin1Char(' '));
}

// The project information's keys with the labels of their fields.
constexpr std::pair<const char*, const char*> PolaProjektu[] = {
    {"Imie", "Imię"},       {"Nazw", "Nazwisko"},    {"Xywa", "Xywka"},          {"Miasto", "Miasto"},
    {"Mail", "E-mail"},     {"WWW", "WWW"},          {"Tlen", "Tlen ID"},        {"GG", "GaduGadu #"},
    {"Nazwa", "Tytul"},     {"Opis", "Podtytul"},    {"Data", "Data wydania"},   {"Pass", "Hasło"},
    {"MIDI", "Tło muzyczne (MIDI)"}, {"Skin", "Skóra"},
};

// The field of a stage key that holds the author's text, or an empty text for other keys.
QString PoleEtapu(const std::string& klucz)
{
    // Upper-cased, so "o_3" and "O_3" name the same field.
    const std::string k = UpperCp1250(klucz);
    // The key must have at least one digit after "O_" and be under 12 characters, so at most 9
    // digits reach std::stoll and it cannot overflow; "O_0" is shown as "opis, linia 1".
    if (k.size() > 2 && k.compare(0, 2, "O_") == 0 &&
        std::all_of(k.begin() + 2, k.end(), [](char c) { return c >= '0' && c <= '9'; }) && k.size() < 12)
        return QStringLiteral("opis, linia %1").arg(std::stoll(k.substr(2)) + 1);
    if (k.size() == 2 && k[0] == 'S' && k[1] >= '1' && k[1] <= '4')
        return QStringLiteral("napis przycisku %1").arg(QLatin1Char(k[1]));
    if (k.size() == 3 && k.compare(0, 2, "UT") == 0 && k[2] >= '1' && k[2] <= '4')
        return QStringLiteral("komunikat o braku przedmiotu %1").arg(QLatin1Char(k[2]));
    if (k == "TEXT")
        return QStringLiteral("napis przycisku końcowego");
    if (k == "RYS")
        return QStringLiteral("obraz");
    if (k == "SND")
        return QStringLiteral("dźwięk");
    return {};
}

}  // namespace

// Both parts are upper-cased in the code page, so a place written while editing matches the one
// rebuilt from the document's keys. An empty klucz gives "SECTION\0", which is the stage name's
// own place and the prefix of all its keys.
std::string MiejsceKlucza(std::string_view sekcja, std::string_view klucz)
{
    return UpperCp1250(sekcja) + '\0' + UpperCp1250(klucz);
}

// Only the name is upper-cased; czesc is kept as given, so writers and ZnajdzUtraconeZnaki must
// spell "nazwa", "ikona" and "linia N" alike.
std::string MiejscePrzedmiotu(std::string_view nazwa, std::string_view czesc)
{
    return MiejsceKlucza(SekcjaPrzedmioty, nazwa) + '\0' + std::string(czesc);
}

std::string DoDokumentu(const QString& tekst, const std::string& miejsce)
{
    std::string bajty = ToCp1250(tekst);
    // Every character the code page lacks becomes one "?", so more "?" than the text has means a loss.
    if (std::count(bajty.begin(), bajty.end(), '?') > tekst.count(QLatin1Char('?')))
        Rejestr()[bajty].push_back({miejsce, tekst});
    return bajty;
}

namespace {

// The name without characters 0 to 32 at its ends, as the document reads a name back.
QString Obciete(const QString& nazwa)
{
    // Code units up to 32 are cut from both ends; an all-blank name becomes empty.
    qsizetype poczatek = 0;
    qsizetype koniec = nazwa.size();
    while (poczatek < koniec && nazwa.at(poczatek).unicode() <= 32)
        ++poczatek;
    while (koniec > poczatek && nazwa.at(koniec - 1).unicode() <= 32)
        --koniec;
    return nazwa.mid(poczatek, koniec - poczatek);
}

}  // namespace

std::string NazwaEtapuDoDokumentu(const QString& nazwa)
{
    const QString obciete = Obciete(nazwa);
    // The stage's place is its trimmed name in bytes with an empty key, the same place
    // ZnajdzUtraconeZnaki builds from the section name.
    return DoDokumentu(obciete, MiejsceKlucza(ToCp1250(obciete), {}));
}

std::string NazwaPrzedmiotuDoDokumentu(const QString& nazwa)
{
    const QString obciete = Obciete(nazwa);
    // The part "nazwa" matches the place ZnajdzUtraconeZnaki uses for an item's name.
    return DoDokumentu(obciete, MiejscePrzedmiotu(ToCp1250(obciete), "nazwa"));
}

std::vector<UtraconeZnaki> ZnajdzUtraconeZnaki(const DokumentProjektu& doc)
{
    std::vector<UtraconeZnaki> wynik;
    // With nothing remembered, the document is not walked at all.
    if (Rejestr().empty())
        return wynik;
    // A place is listed only when Oryginal found a remembered text; ukryte shows "(ukryte)"
    // instead of the characters.
    const auto dodaj = [&wynik](const QString& miejsce, const QString* oryginal, bool ukryte = false) {
        if (oryginal)
            wynik.push_back({miejsce, ukryte ? QStringLiteral("(ukryte)") : ZnakiSpoza(*oryginal)});
    };
    TStrings sekcje;
    doc.ReadSections(sekcje);
    for (const std::string& sekcja : sekcje) {
        TStrings klucze;
        doc.ReadSection(sekcja, klucze);
        if (sekcja == SekcjaProjekt) {
            // Only the keys in PolaProjektu are checked, in that table's order; keys missing from
            // the document are skipped.
            for (const auto& [klucz, etykieta] : PolaProjektu)
                if (doc.ValueExists(sekcja, klucz))
                    dodaj(QStringLiteral("Informacje o projekcie, %1").arg(QString::fromUtf8(etykieta)),
                          Oryginal(doc.ReadString(sekcja, klucz, ""), MiejsceKlucza(sekcja, klucz)),
                          std::string_view(klucz) == "Pass");  // the password's characters stay unseen
        } else if (sekcja == SekcjaPrzedmioty) {
            // Each key of the items section is an item name, and its value is an entry parsed into
            // an icon and a description. Lines are stored from index 0 ("linia 0") but shown from
            // 1.
            for (const std::string& nazwa : klucze) {
                const QString przedmiot = QStringLiteral("Przedmiot \"%1\"").arg(FromCp1250(nazwa));
                dodaj(przedmiot + QStringLiteral(", nazwa"), Oryginal(nazwa, MiejscePrzedmiotu(nazwa, "nazwa")));
                const WpisPrzedmiotu wpis = CzytajWpisPrzedmiotu(doc.ReadString(sekcja, nazwa, ""));
                dodaj(przedmiot + QStringLiteral(", ikona"), Oryginal(wpis.Ikona, MiejscePrzedmiotu(nazwa, "ikona")));
                const TStrings linie = LinieOpisu(wpis.Opis);
                for (size_t i = 0; i < linie.size(); ++i)
                    dodaj(przedmiot + QStringLiteral(", opis, linia %1").arg(i + 1),
                          Oryginal(linie[i], MiejscePrzedmiotu(nazwa, "linia " + std::to_string(i))));
            }
        } else {
            // Any other section is a stage: its name is checked first, then each key PoleEtapu
            // recognises; other keys are skipped.
            dodaj(QStringLiteral("Etap \"%1\", nazwa").arg(FromCp1250(sekcja)), Oryginal(sekcja, MiejsceKlucza(sekcja, {})));
            for (const std::string& klucz : klucze) {
                const QString pole = PoleEtapu(klucz);
                if (!pole.isEmpty())
                    dodaj(QStringLiteral("Etap \"%1\", %2").arg(FromCp1250(sekcja), pole),
                          Oryginal(doc.ReadString(sekcja, klucz, ""), MiejsceKlucza(sekcja, klucz)));
            }
        }
    }
    return wynik;
}

void PotwierdzUtraconeZnaki(const DokumentProjektu& doc, PlikZapisu plik)
{
    const std::vector<UtraconeZnaki> miejsca = ZnajdzUtraconeZnaki(doc);
    if (miejsca.empty())
        return;
    // A long list names its first places and counts the rest, so the box fits on the screen.
    constexpr size_t Wymienione = 20;
    QString tekst = plik == PlikZapisu::Projekt
                        ? QStringLiteral("Tych znaków nie da się zapisać w pliku projektu (Windows-1250):\n\n")
                        : QStringLiteral("Tych znaków nie da się zapisać w pliku gry (Windows-1250):\n\n");
    // For example, 25 places list the first 20 and then "Pozostałe miejsca: 5".
    for (size_t i = 0; i < miejsca.size() && i < Wymienione; ++i)
        tekst += miejsca[i].miejsce + QStringLiteral(": ") + miejsca[i].znaki + QLatin1Char('\n');
    if (miejsca.size() > Wymienione)
        tekst += QStringLiteral("Pozostałe miejsca: %1\n").arg(miejsca.size() - Wymienione);
    tekst += QStringLiteral("\nZapisać plik ze znakami \"?\" w ich miejscu?");
    const int odpowiedz = Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, tekst,
                                                        {QStringLiteral("&Tak"), QStringLiteral("Anuluj")}, 1);
    // Any answer but the first button ends in EAbort, so the caller writes nothing and the
    // registry stays as it was.
    if (odpowiedz != 0)
        throw EAbort();
    // The author agreed: the texts are written with "?" and are not asked about again.
    ZapomnijUtraconeZnaki();
}

bool OdmowNazwyZUtraconymiZnakami(const QString& nazwa, RodzajNazwy rodzaj)
{
    // Only characters the code page lacks count; a "?" the author typed is allowed.
    const QString znaki = ZnakiSpoza(nazwa);
    if (znaki.isEmpty())
        return false;
    const QString tekst =
        rodzaj == RodzajNazwy::Etapu
            ? QStringLiteral("Tych znaków nie da się zapisać w nazwie etapu (Windows-1250):\n\n%1\n\n"
                             "Nazwa etapu nie może ich zawierać!")
            : QStringLiteral("Tych znaków nie da się zapisać w nazwie przedmiotu (Windows-1250):\n\n%1\n\n"
                             "Nazwa przedmiotu nie może ich zawierać!");
    Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, tekst.arg(znaki),
                                  {QStringLiteral("OK")});
    return true;
}

void PrzeniesUtraconeZnakiEtapu(std::string_view stara, std::string_view nowa)
{
    // An empty key makes the prefix end in the NUL after the name, so only this stage's places
    // move.
    Przenies(MiejsceKlucza(stara, {}), MiejsceKlucza(nowa, {}));
}

void PrzeniesUtraconeZnakiPrzedmiotu(std::string_view stara, std::string_view nowa)
{
    // The prefix is the items section, the name and an empty part, each separated by NUL, so only
    // this item's places move.
    Przenies(MiejscePrzedmiotu(stara, {}), MiejscePrzedmiotu(nowa, {}));
}

void ZapomnijUtraconeZnaki()
{
    // Clears the places of every project at once, because there is one registry.
    Rejestr().clear();
}
