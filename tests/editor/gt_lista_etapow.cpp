// The rows of the stage list made again by refresh after refresh: each refresh shows the stages
// sorted as the document holds them, however often the rows of a name are made anew, and keeps no
// memory of the rows before (the address sanitizer's leak check sees what a refresh leaves).

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <random>

#include "editor/Etapy.h"
#include "editor/ListaEtapow.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

// The names a refresh shows for the document: its stages, sorted.
std::vector<std::string> Posortowane(const DokumentProjektu& doc)
{
    TStrings nazwy;
    LiczEtapy(doc, nazwy);
    SortujNazwy(nazwy);
    std::vector<std::string> etapy;
    for (const std::string& n : nazwy)
        if (!JestSekcjaZastrzezona(n))
            etapy.push_back(n);
    return etapy;
}

std::vector<std::string> Wiersze(const TListaEtapow& lista)
{
    std::vector<std::string> nazwy;
    for (int i = 0; i < lista.Ile(); ++i)
        nazwy.push_back(lista[i].nazwa());
    return nazwy;
}

bool Odswiez(const DokumentProjektu& doc, TListaEtapow& lista)
{
    TStrings sekcje;
    doc.ReadSections(sekcje);
    return lista.Zbuduj(sekcje);
}

std::string Opis(const TListaEtapow::Wiersz& w)
{
    return w.nazwa() + "|" + w.kolumna + "|" + std::to_string(w.ikona);
}

// Everything the rows show: name, type column and icon of each.
std::vector<std::string> Pokazane(const TListaEtapow& lista)
{
    std::vector<std::string> wiersze;
    for (int i = 0; i < lista.Ile(); ++i)
        wiersze.push_back(Opis(lista[i]));
    return wiersze;
}

// Widgets that apply each change they are told of to their own copy of the rows.
struct Lustro : TListaEtapow::Widoki {
    std::vector<std::string> wiersze;
    void Usun(int w) override
    {
        ASSERT_LT(size_t(w), wiersze.size());
        wiersze.erase(wiersze.begin() + w);
    }
    void Wstaw(int w, const TListaEtapow::Wiersz& x) override
    {
        ASSERT_LE(size_t(w), wiersze.size());
        wiersze.insert(wiersze.begin() + w, Opis(x));
    }
    void ZmienTyp(int w, const TListaEtapow::Wiersz& x) override
    {
        ASSERT_LT(size_t(w), wiersze.size());
        wiersze[size_t(w)] = Opis(x);
    }
};

}  // namespace

TEST(ListaEtapow, RefreshAfterRefreshShowsTheDocumentsStages)
{
    // Names that match in letter case group their rows: one row, two, three, and a group that
    // grows and shrinks between refreshes.
    const struct {
        const char* tekst;
        const char* dodana;  // a section added before the later refreshes
    } przypadki[] = {
        {"[Start]\nTyp=S\n[Las]\nTyp=K\n", "Gaj"},
        {"[Las]\nTyp=K\n[LAS]\nTyp=E\n", "las"},
        {"[Las]\n[LAS]\n[las]\n[Projekt]\nMax=0\n[Gaj]\n[gaj]\n", "GAJ"},
    };
    for (const auto& p : przypadki) {
        DokumentProjektu doc;
        doc.SetText(p.tekst);
        TListaEtapow lista(doc);
        for (int raz = 0; raz < 4; ++raz) {
            if (raz == 2)
                doc.WriteString(p.dodana, "Typ", "S");
            if (raz == 3)
                doc.EraseSection(p.dodana);
            Odswiez(doc, lista);
            EXPECT_EQ(Wiersze(lista), Posortowane(doc)) << p.tekst << " refresh " << raz;
        }
    }
}

TEST(ListaEtapow, RowsOfPlainAndOtherNamesSortAsTheCollationOfTheLocaleDoes)
{
    // Plain names (ASCII letters, digits, spaces) among names with punctuation and Polish letters
    // (Windows-1250), under collations that order plain names by their bytes and one that does not.
    const std::string tekst =
        "[Etap 1]\n[etap 10]\n[Etap1]\n[Etap_1]\n[Etap-1]\n[Etap.1]\n[Etap[1]]\n[Etap~]\n[ Etap]\n"
        "[\xC6ma]\n[Cma]\n[Dom]\n[\xA3\xB9ka]\n[Lato]\n[\xAF" "aba]\n[Zupa]\n[\xA5" "b]\n[Ab]\n[A Z]\n[AZ]\n"
        "[9]\n[10]\n[AAB]\n[ZZ]\n[Start]\n[Level 2]\n[Level 10]\n[CH]\n[Ci]\n[Projekt]\nMax=0\n";
    const QLocale przedtem;
    for (const QLocale& jezyk : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland),
                                 QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Danish, QLocale::Denmark)}) {
        QLocale::setDefault(jezyk);
        DokumentProjektu doc;
        doc.SetText(tekst);
        TListaEtapow lista(doc);
        Odswiez(doc, lista);
        EXPECT_EQ(Wiersze(lista), Posortowane(doc)) << jezyk.name().toStdString();
        // Rows added one by one take their places among the others.
        for (const char* nowa : {"Etap 2", "\xA3\xF3" "d\xBC", "Etap,2", "AA", "0"}) {
            doc.WriteString(nowa, "Typ", "S");
            Odswiez(doc, lista);
            EXPECT_EQ(Wiersze(lista), Posortowane(doc)) << jezyk.name().toStdString() << " " << nowa;
        }
    }
    QLocale::setDefault(przedtem);
}

TEST(ListaEtapow, RowsFollowedThroughManyChangesAreThoseOfARefresh)
{
    // Hundreds of names, some long, in several letter cases and repeated, so that the groups
    // outgrow their table, leave gaps in it, and the names of erased sections pile up and are
    // dropped; "Level n" names for the free number; the reserved names beside stages.
    std::vector<std::string> nazwy{"Projekt", "projekt", "@Items", "@ITEMS", "Start"};
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        nazwy.push_back("Etap " + n);
        nazwy.push_back("ETAP " + n);
        nazwy.push_back("Level " + n);
        nazwy.push_back(ToCp1250(QString::fromUtf8("Łąka nad rzeką, gdzie ścieżka skręca w las ") + QString::number(i)));
        nazwy.push_back(ToCp1250(QString::fromUtf8("ŁĄKA NAD RZEKĄ, GDZIE ŚCIEŻKA SKRĘCA W LAS ") + QString::number(i)));
    }
    const std::vector<std::string> typy{"S", "K", "E", "END", "I", "X", ""};
    for (uint32_t ziarno = 1; ziarno <= 6; ++ziarno) {
        std::mt19937 los(ziarno);
        const auto jeden = [&](const auto& v) -> const auto& { return v[los() % v.size()]; };
        DokumentProjektu doc;
        for (int i = 0; i < 150; ++i)
            doc.WriteString(jeden(nazwy), "Typ", jeden(typy));
        TListaEtapow lista(doc);
        Odswiez(doc, lista);
        EXPECT_TRUE(Odswiez(doc, lista)) << "a refresh of the same document shows the same rows";
        Lustro lustro;
        lustro.wiersze = Pokazane(lista);
        for (int krok = 0; krok < 1500; ++krok) {
            const std::string& nazwa = jeden(nazwy);
            switch (los() % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
                doc.EraseSection(nazwa);
                break;
            case 4:
                doc.DeleteKey(nazwa, "typ");
                break;
            case 5:
                if (los() % 20 == 0) {
                    // A refresh with changes not yet followed: the widgets take the rows anew.
                    Odswiez(doc, lista);
                    lustro.wiersze = Pokazane(lista);
                    break;
                }
                [[fallthrough]];
            case 7:
                if (los() % 100 == 0) {
                    // A document replaced: only a refresh can follow it.
                    DokumentProjektu inny = doc;
                    inny.WriteString(jeden(nazwy), "Typ", jeden(typy));
                    doc = inny;
                    ASSERT_FALSE(lista.MoznaUzgodnic());
                    Odswiez(doc, lista);
                    lustro.wiersze = Pokazane(lista);
                    break;
                }
                [[fallthrough]];
            default:
                doc.WriteString(nazwa, "Typ", jeden(typy));
                break;
            }
            if (los() % 4 != 0)
                continue;
            ASSERT_TRUE(lista.MoznaUzgodnic());
            lista.Uzgodnij(lustro);
            TListaEtapow odswiezona(doc);
            Odswiez(doc, odswiezona);
            const std::vector<std::string> oczekiwane = Pokazane(odswiezona);
            ASSERT_EQ(lustro.wiersze, oczekiwane) << "seed " << ziarno << ", step " << krok;
            ASSERT_EQ(Pokazane(lista), oczekiwane) << "seed " << ziarno << ", step " << krok;
            ASSERT_EQ(lista.LiczbaEtapow(), int(oczekiwane.size()));
            ASSERT_EQ(lista.WolnyNumer(), WolnyNumerEtapu(doc));
            const QString szukana = FromCp1250(jeden(nazwy));
            ASSERT_EQ(lista.OstatniWiersz(szukana), odswiezona.OstatniWiersz(szukana)) << szukana.toStdString();
            if (los() % 3 == 0) {
                // A refresh of rows that follow the document finds them as they are, and they
                // go on following it.
                ASSERT_TRUE(Odswiez(doc, lista)) << "seed " << ziarno << ", step " << krok;
                ASSERT_EQ(Pokazane(lista), oczekiwane) << "seed " << ziarno << ", step " << krok;
                ASSERT_EQ(lista.WolnyNumer(), WolnyNumerEtapu(doc));
            }
        }
        // Rows kept through all of it are those a refresh finds as they are.
        lista.Uzgodnij(lustro);
        EXPECT_TRUE(Odswiez(doc, lista)) << "seed " << ziarno;
    }
}

TEST(ListaEtapow, TheLastRowOfATextIsFoundOnlyByThatExactText)
{
    DokumentProjektu doc;
    doc.SetText("[Las]\nTyp=S\n[Gaj]\n[LAS]\nTyp=K\n[Las]\nTyp=E\n[Projekt]\n[Gaj?]\n");
    TListaEtapow lista(doc);
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("Las")), -1) << "before the rows are made";
    Odswiez(doc, lista);
    // Names equal without regard to case keep document order.
    ASSERT_EQ(Wiersze(lista), (std::vector<std::string>{"Gaj", "Gaj?", "Las", "LAS", "Las"}));
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("Las")), 4);
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("LAS")), 3);
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("las")), -1);
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("Projekt")), -1) << "a reserved section is no row";
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("Gaj?")), 1);
    EXPECT_EQ(lista.OstatniWiersz(QStringLiteral("Gaj\u4E00")), -1) << "a character the code page lacks";
    EXPECT_EQ(lista[4].kolumna, std::string("END")) << "every row of a name shows its last section's type";
    EXPECT_TRUE(Odswiez(doc, lista)) << "rows of one exact name, refreshed, show what they showed";
}

TEST(ListaEtapow, ARefreshOfAnotherDocumentTellsWhetherTheRowsStayTheSame)
{
    const struct {
        const char* przed;
        const char* po;  // the document's text at the second refresh
        bool teSame;
    } przypadki[] = {
        {"[Projekt]\n[A]\n[A]\n", "[A]\n[A]\n", true},  // rows of one exact name moved up a place
        {"[Projekt]\n[A]\n[B]\n[A]\nTyp=K\n", "[A]\n[B]\n[A]\nTyp=K\n", true},
        {"[A]\nTyp=K\n[B]\n", "[B]\n[A]\nTyp=K\n", true},
        {"[A]\n[B]\n", "[A]\nTyp=K\n[B]\n", false},
        {"[A]\n[a]\n", "[a]\n[A]\n", false},
        {"[A]\n[B]\n", "[B]\n[C]\n", false},
    };
    for (const auto& p : przypadki) {
        DokumentProjektu doc;
        doc.SetText(p.przed);
        TListaEtapow lista(doc);
        Odswiez(doc, lista);
        doc.SetText(p.po);
        EXPECT_EQ(Odswiez(doc, lista), p.teSame) << p.przed << " -> " << p.po;
        EXPECT_EQ(Wiersze(lista), Posortowane(doc)) << p.przed << " -> " << p.po;
    }
}

TEST(ListaEtapow, TheFreeLevelNumberCountsNumbersFarBeyondTheStages)
{
    // "Level 500" comes while there are too few stages to count numbers that far in the array;
    // the stages then added one by one carry the array past it.
    DokumentProjektu doc;
    doc.SetText("[Level 1]\n[Level 2]\n[Level 500]\n[Level 4000000000]\n");
    TListaEtapow lista(doc);
    EXPECT_EQ(lista.WolnyNumer(), -1) << "before the document is followed";
    Odswiez(doc, lista);
    EXPECT_EQ(lista.WolnyNumer(), 3);
    for (int n = 3; n < 500; ++n)
        doc.WriteString("level " + std::to_string(n), "Typ", "S");
    EXPECT_EQ(lista.WolnyNumer(), 501);
    EXPECT_EQ(lista.WolnyNumer(), WolnyNumerEtapu(doc));
    doc.EraseSection("LEVEL 500");
    EXPECT_EQ(lista.WolnyNumer(), 500);
    doc.WriteString("Level 500", "Typ", "S");
    doc.WriteString("Level 501", "Typ", "S");
    EXPECT_EQ(lista.WolnyNumer(), 502);
    doc.EraseSection("Level 500");
    EXPECT_EQ(lista.WolnyNumer(), 500);
    EXPECT_EQ(lista.WolnyNumer(), WolnyNumerEtapu(doc));
}
