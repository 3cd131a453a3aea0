// The project document under broken input, and under long random sequences of operations
// checked against a plain list-of-lines model of the document rules.

#include <gtest/gtest.h>

#include <random>

#include "platform/DokumentProjektu.h"
#include "platform/Tekst.h"

namespace {

// The document rules written as plainly as possible: linear scans over lists of lines.
class Model {
public:
    struct Sekcja {
        std::string nazwa;
        std::vector<std::string> linie;
    };

    std::string ReadString(std::string_view s, std::string_view k, std::string_view def) const
    {
        const int i = ZnajdzSekcje(s);
        if (i < 0)
            return std::string(def);
        const int j = ZnajdzKlucz(sekcje_[i], k);
        if (j < 0)
            return std::string(def);
        const std::string& l = sekcje_[i].linie[j];
        return l.substr(l.find('=') + 1);
    }

    void WriteString(std::string_view s, std::string_view k, std::string_view v)
    {
        int i = ZnajdzSekcje(s);
        if (i < 0) {
            sekcje_.push_back({std::string(s), {}});
            i = static_cast<int>(sekcje_.size()) - 1;
        }
        const std::string linia = std::string(k) + "=" + std::string(v);
        const int j = ZnajdzKlucz(sekcje_[i], k);
        if (j < 0)
            sekcje_[i].linie.push_back(linia);
        else
            sekcje_[i].linie[j] = linia;
    }

    void EraseSection(std::string_view s)
    {
        const int i = ZnajdzSekcje(s);
        if (i >= 0)
            sekcje_.erase(sekcje_.begin() + i);
    }

    void DeleteKey(std::string_view s, std::string_view k)
    {
        const int i = ZnajdzSekcje(s);
        if (i < 0)
            return;
        const int j = ZnajdzKlucz(sekcje_[i], k);
        if (j >= 0)
            sekcje_[i].linie.erase(sekcje_[i].linie.begin() + j);
    }

    TStrings ReadSection(std::string_view s) const
    {
        TStrings out;
        const int i = ZnajdzSekcje(s);
        if (i >= 0)
            for (const auto& l : sekcje_[i].linie)
                out.push_back(Nazwa(l).value_or(""));
        return out;
    }

    bool ValueExists(std::string_view s, std::string_view k) const
    {
        for (const auto& n : ReadSection(s))
            if (SameTextCp1250(n, k))
                return true;
        return false;
    }

    std::string GetText() const
    {
        std::string t;
        for (const auto& s : sekcje_) {
            t += "[" + s.nazwa + "]\r\n";
            for (const auto& l : s.linie)
                t += l + "\r\n";
            t += "\r\n";
        }
        return t;
    }

    void Clear() { sekcje_.clear(); }

    // A section appended as its text would be, whatever names the document holds already.
    void DopiszSekcje(std::string_view s, const std::vector<std::string>& linie)
    {
        sekcje_.push_back({std::string(s), linie});
    }

    size_t NajwiekszaSekcja() const
    {
        size_t n = 0;
        for (const auto& s : sekcje_)
            n = std::max(n, s.linie.size());
        return n;
    }

private:
    static std::optional<std::string> Nazwa(const std::string& l)
    {
        const size_t p = l.find('=');
        if (p == std::string::npos)
            return std::nullopt;
        return l.substr(0, p);
    }

    int ZnajdzSekcje(std::string_view s) const
    {
        for (int i = static_cast<int>(sekcje_.size()) - 1; i >= 0; --i)
            if (SameTextCp1250(sekcje_[i].nazwa, s))
                return i;
        return -1;
    }

    static int ZnajdzKlucz(const Sekcja& s, std::string_view k)
    {
        for (int j = static_cast<int>(s.linie.size()) - 1; j >= 0; --j) {
            const auto n = Nazwa(s.linie[j]);
            if (n && SameTextCp1250(*n, k))
                return j;
        }
        return -1;
    }

    std::vector<Sekcja> sekcje_;
};

} // namespace

TEST(DokumentOdporny, RandomOperationsAgreeWithTheModel)
{
    // Names that collide without regard to case, Polish letters among them ("ą"/"Ą", "ż"/"Ż").
    const std::vector<std::string> sekcje = {"A", "a", "\xB9", "\xA5", "Etap", "ETAP", "B"};
    const std::vector<std::string> klucze = {"k", "K", "p1", "P1", "\xBF", "\xAF", "s4a", "S4a", "x=y", ""};
    std::mt19937 los(20260);
    DokumentProjektu doc;
    Model model;
    auto losuj = [&](const std::vector<std::string>& z) { return z[los() % z.size()]; };
    size_t najwieksza = 0;

    for (int krok = 0; krok < 20000; ++krok) {
        const std::string s = losuj(sekcje);
        std::string k = losuj(klucze);
        // Now and then a section is filled with many distinct keys, so large sections are
        // exercised too.
        if (los() % 2 == 0)
            k = (los() % 2 ? "f" : "F") + std::to_string(los() % 300);
        const std::string v = std::to_string(los() % 1000);
        const unsigned op = los() % 100;
        if (op < 60) {
            doc.WriteString(s, k, v);
            model.WriteString(s, k, v);
        } else if (op < 75) {
            doc.DeleteKey(s, k);
            model.DeleteKey(s, k);
        } else if (op < 76) {
            doc.EraseSection(s);
            model.EraseSection(s);
        } else if (op < 83) {
            // Save and reopen.
            const std::string t = doc.GetText();
            doc.SetText(t);
        } else if (op < 85) {
            DokumentProjektu kopia(doc);
            doc = kopia;
        } else if (op < 86 && los() % 20 == 0) {
            doc.Clear();
            model.Clear();
        } else {
            ASSERT_EQ(doc.ReadString(s, k, "<brak>"), model.ReadString(s, k, "<brak>"))
                << "step " << krok << " [" << s << "] " << k;
            TStrings n;
            doc.ReadSection(s, n);
            ASSERT_EQ(n, model.ReadSection(s)) << "step " << krok;
            ASSERT_EQ(doc.ValueExists(s, k), model.ValueExists(s, k)) << "step " << krok;
        }
        ASSERT_EQ(doc.GetText(), model.GetText()) << "step " << krok;
        najwieksza = std::max(najwieksza, model.NajwiekszaSekcja());
    }
    // Sections grew large enough to be looked up through their key index.
    EXPECT_GT(najwieksza, 100u);
}

// Thousands of sections stored, erased and stored again, sections repeated by name, keys and
// values tens of kilobytes long: enough erased text, dropped lines and dead sections that the
// document packs itself many times over, checked against the model all along.
TEST(DokumentOdporny, LargeChurnWithLongLinesAgreesWithTheModel)
{
    std::mt19937 los(4242);
    DokumentProjektu doc;
    Model model;
    const auto losowy = [&](size_t n, char od) {
        std::string t(n, od);
        for (char& c : t)
            c = static_cast<char>(od + los() % 26);
        return t;
    };
    // Section names matching in pairs without regard to case, Polish letters among them.
    const auto sekcja = [&] {
        const unsigned i = los() % 1500;
        const bool male = los() % 2;
        return (i % 7 == 0 ? std::string(male ? "\xB9" : "\xA5") : std::string(male ? "etap " : "ETAP ")) +
               std::to_string(i);
    };
    const std::string dlugaNazwa = losowy(300, 'a');
    std::string dlugaNazwaWielka = dlugaNazwa;
    for (char& c : dlugaNazwaWielka)
        c = static_cast<char>(c - 'a' + 'A');
    const std::vector<std::string> klucze = {"O_0", "o_0", "s1", "S1a", "s1A", "p1", "P1", "Typ", "\xBF",
                                             "\xAF", dlugaNazwa, dlugaNazwaWielka, "", "k=v"};
    const auto wartosc = [&]() -> std::string {
        switch (los() % 150) {
        case 0: return losowy(65535 + los() % 3 - 1, 'a'); // around the longest short line
        case 1: return losowy(70000 + los() % 1000, 'a');
        default: return losowy(los() % 30, 'a');
        }
    };

    for (int krok = 0; krok < 80000; ++krok) {
        const std::string s = sekcja();
        const std::string k = los() % 3 ? klucze[los() % klucze.size()] : "f" + std::to_string(los() % 80);
        const unsigned op = los() % 10000;
        if (op < 4500) {
            const std::string v = wartosc();
            doc.WriteString(s, k, v);
            model.WriteString(s, k, v);
        } else if (op < 6000) {
            doc.DeleteKey(s, k);
            model.DeleteKey(s, k);
        } else if (op < 7600) {
            // The editor's store of a stage: the section erased and written anew at the end.
            doc.EraseSection(s);
            model.EraseSection(s);
            if (op % 2)
                for (const char* n : {"O_0", "Typ", "s1", "s1a", "p1"}) {
                    doc.WriteString(s, n, "x");
                    model.WriteString(s, n, "x");
                }
        } else if (op < 7602) {
            // Another section of a name that may be there already, plain lines and a long one
            // among its lines.
            std::vector<std::string> linie = {"a=1", "zwykla linia", "A=2", losowy(70000, 'a'),
                                              "b=" + losowy(66000, 'a')};
            linie.resize(1 + los() % linie.size());
            std::string t = doc.GetText() + "[" + s + "]\r\n";
            for (const std::string& l : linie)
                t += l + "\r\n";
            doc.SetText(t);
            model.DopiszSekcje(s, linie);
        } else if (op < 7604) {
            DokumentProjektu kopia(doc);
            doc = kopia;
        } else {
            ASSERT_EQ(doc.ReadString(s, k, "<brak>"), model.ReadString(s, k, "<brak>"))
                << "step " << krok << " [" << s << "] " << k.substr(0, 20);
            TStrings n;
            doc.ReadSection(s, n);
            ASSERT_EQ(n, model.ReadSection(s)) << "step " << krok;
            ASSERT_EQ(doc.ValueExists(s, k), model.ValueExists(s, k)) << "step " << krok;
        }
        if (krok % 1000 == 0) {
            ASSERT_EQ(doc.GetText(), model.GetText()) << "step " << krok;
        }
    }
    const std::string t = model.GetText();
    ASSERT_EQ(doc.GetText(), t);
    EXPECT_TRUE(doc.TaSamaTresc(t));
    DokumentProjektu wczytany;
    wczytany.SetText(t);
    EXPECT_EQ(wczytany.GetText(), t);
}

// Lines around and far beyond 65,535 bytes, long names and a first "=" far into a line keep
// their text through writing, reading, copying, reading back and the rewrite of the store.
TEST(DokumentOdporny, LongLinesKeepTheirText)
{
    const std::string nazwa300(300, 'n');
    for (const size_t dl : {size_t(65533), size_t(65534), size_t(65535), size_t(65536), size_t(200000)}) {
        SCOPED_TRACE(dl);
        DokumentProjektu doc;
        const std::string v(dl - 2, 'v'); // "k=" and the value make a line of dl bytes
        doc.WriteString("A", "k", v);
        const std::string k(dl - 2, 'k'); // a name of dl - 2 bytes with a value of one
        doc.WriteString("A", k, "w");
        // A name with "=" at place 300: the line's name ends there, the rest is its value.
        doc.WriteString("A", nazwa300 + "=x", "y");
        const std::string plain(dl, 'p');
        DokumentProjektu wczytany;
        wczytany.SetText(doc.GetText() + "[B]\r\n" + plain + "\r\nz=1\r\n");
        DokumentProjektu kopia(wczytany);
        // Enough replaced text that the store is rewritten without it.
        for (int i = 0; i < 40; ++i)
            kopia.WriteString("C", "odpad", std::string(100000, char('a' + i % 26)));
        for (const DokumentProjektu* d : {&wczytany, &kopia}) {
            EXPECT_EQ(d->ReadString("a", "K", ""), v);
            EXPECT_EQ(d->ReadString("A", k, ""), "w");
            EXPECT_EQ(d->ReadString("A", nazwa300, ""), "x=y");
            EXPECT_EQ(d->ReadString("b", "z", ""), "1");
            TStrings n;
            d->ReadSection("A", n);
            EXPECT_EQ(n, (TStrings{"k", k, nazwa300}));
            d->ReadSection("B", n);
            EXPECT_EQ(n, (TStrings{"", "z"}));
            TStrings linie;
            d->GetStrings(linie);
            ASSERT_GE(linie.size(), 7u);
            EXPECT_EQ(linie[1], "k=" + v);
            EXPECT_EQ(linie[2], k + "=w");
            EXPECT_EQ(linie[3], nazwa300 + "=x=y");
            EXPECT_EQ(linie[6], plain);
        }
        EXPECT_EQ(kopia.ReadString("C", "odpad", ""), std::string(100000, char('a' + 39 % 26)));
    }
}

TEST(DokumentOdporny, BrokenTextReadsByTheRulesAndReadsBackTheSame)
{
    std::mt19937 los(7);
    std::vector<std::pair<const char*, std::string>> teksty;

    std::string binarny(1 << 20, '\0');
    for (auto& c : binarny)
        c = static_cast<char>(los() % 255 + 1); // no NUL, so the whole text is read
    teksty.push_back({"random bytes", binarny});

    // Random bytes drawn from the characters the rules treat specially.
    const std::string zwiazane = "[]=;\r\n \t\x01" "ab\xB9\xA5";
    std::string gesty(1 << 20, ' ');
    for (auto& c : gesty)
        c = zwiazane[los() % zwiazane.size()];
    teksty.push_back({"dense special characters", gesty});

    teksty.push_back({"a line of megabytes", "[A]\r\nk=" + std::string(8 << 20, 'x') + "\r\n"});
    teksty.push_back({"a header of megabytes", "[" + std::string(4 << 20, 'h') + "]\r\nk=1"});
    teksty.push_back({"no sections", std::string(1 << 20, 'z') + "\r\nk=1\r\n"});
    teksty.push_back({"only line ends", std::string(1 << 20, '\r') + std::string(1 << 20, '\n')});
    teksty.push_back({"only brackets", std::string(1 << 20, '[')});
    teksty.push_back({"many empty sections", [] {
                          std::string t;
                          for (int i = 0; i < 100000; ++i)
                              t += "[]";
                          return t + "\n[]\n[]\n";
                      }()});
    teksty.push_back({"NUL first", std::string("\0[A]\r\nk=1\r\n", 11)});

    for (const auto& [opis, tekst] : teksty) {
        DokumentProjektu doc;
        doc.SetText(tekst);
        const std::string raz = doc.GetText();
        DokumentProjektu drugi;
        drugi.SetText(raz);
        EXPECT_EQ(drugi.GetText(), raz) << opis;
        TStrings s;
        doc.ReadSections(s);
        for (size_t i = 0; i < s.size() && i < 50; ++i)
            doc.ReadString(s[i], "k", "");
    }

    DokumentProjektu dlugi;
    dlugi.SetText(teksty[2].second);
    EXPECT_EQ(dlugi.ReadString("a", "K", "").size(), size_t(8) << 20);
    DokumentProjektu bezSekcji;
    bezSekcji.SetText(teksty[4].second);
    EXPECT_EQ(bezSekcji.GetText(), "");
    DokumentProjektu nul;
    nul.SetText(teksty.back().second);
    EXPECT_EQ(nul.GetText(), "");
}

// A text read in place (its lines stay where they lie in it, blanks around "=" closed up there,
// long lines moved behind it) gives the document that reading it line by line gives, and both
// stay alike through edits that rewrite the store.
TEST(DokumentOdporny, TextReadInPlaceMatchesTextReadLineByLine)
{
    std::mt19937 los(11);
    std::string gesty(1 << 16, ' ');
    const std::string zwiazane = "[]=;\r\n \t\x01" "ab\xB9\xA5";
    for (auto& c : gesty)
        c = zwiazane[los() % zwiazane.size()];
    std::string duza = "[Duza]\r\n";
    for (int i = 0; i < 120; ++i)
        duza += (i % 7 == 3 ? "k" + std::to_string(i % 5) + " = " + std::string(70000, char('a' + i % 26))
                            : "Klucz" + std::to_string(i) + "\t=\t" + std::to_string(i)) + "\r\n";
    std::string komentarze;
    for (int i = 0; i < 2000; ++i)
        komentarze += "; komentarz " + std::string(600, 'c') + "\r\n" + (i % 100 == 0 ? "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n" : "");
    const std::vector<std::pair<const char*, std::string>> teksty = {
        {"blanks around names and values", "[ A ]\r\n  k  =  v  \r\nk2=\r\n=bez nazwy\r\n  zwykla linia  \r\na = b = c\r\n\t\r\n"},
        {"line ends of every kind", "[A]\rk=1\nl=2\r\n\r\n[B]\n\nm = 3\r"},
        {"long lines among short ones", "[A]\r\nx=1\r\n" + std::string(65535, 'p') + "\r\ny = " + std::string(70000, 'v') + "\r\nz=2\r\n[B]\r\n" + std::string(200000, 'q')},
        {"a large section with long lines", duza + "[Po]\r\nk=1\r\n"},
        {"mostly comments", komentarze},
        {"repeated names", "[a]\r\nk=1\r\n[A]\r\nK = 2\r\nk=3\r\n[a]\r\n"},
        {"NUL ends the text", std::string("[A]\r\nk = 1\r\n\0[B]\r\nk=2\r\n", 22)},
        {"dense special characters", gesty},
    };
    for (const auto& [opis, tekst] : teksty) {
        SCOPED_TRACE(opis);
        DokumentProjektu wMiejscu, liniami;
        wMiejscu.SetText(tekst);
        liniami.SetStrings(SplitLines(tekst));
        const auto zgodne = [&] {
            ASSERT_EQ(wMiejscu.GetText(), liniami.GetText());
            TStrings sekcje;
            liniami.ReadSections(sekcje);
            for (const std::string& s : sekcje) {
                TStrings klucze;
                liniami.ReadSection(s, klucze);
                for (const std::string& k : klucze)
                    ASSERT_EQ(wMiejscu.ReadString(s, k, "-"), liniami.ReadString(s, k, "-")) << s << "/" << k;
            }
        };
        zgodne();
        TStrings sekcje;
        liniami.ReadSections(sekcje);
        for (size_t i = 0; i < sekcje.size(); i += 2) {
            for (DokumentProjektu* d : {&wMiejscu, &liniami}) {
                d->WriteString(sekcje[i], "nowy", std::string(i % 3 == 0 ? 70000 : 5, 'n'));
                d->DeleteKey(sekcje[i], "k");
                d->EraseSection(sekcje[(i + 1) % sekcje.size()]);
            }
            zgodne();
        }
        DokumentProjektu kopia(wMiejscu);
        EXPECT_EQ(kopia.GetText(), liniami.GetText());
        // Read again into a document whose store has room for it: the text goes into that block.
        wMiejscu.SetText(tekst);
        liniami.SetStrings(SplitLines(tekst));
        zgodne();
    }
}

// Sections with names of hundreds of kilobytes, added and erased over and over beside a few that
// stay, so that the names of erased sections outweigh the rest and are dropped many times: every
// name, line and lookup stays as the model has it.
TEST(DokumentOdporny, LongSectionNamesAddedAndErasedAgreeWithTheModel)
{
    std::mt19937 los(99);
    DokumentProjektu doc;
    Model model;
    for (const char* s : {"Projekt", "Start", "Koniec"}) {
        doc.WriteString(s, "Typ", s);
        model.WriteString(s, "Typ", s);
    }
    std::vector<std::string> dlugie;
    for (int i = 0; i < 6; ++i)
        dlugie.push_back(std::string(200000 + size_t(i), char('a' + i)));
    for (int krok = 0; krok < 120; ++krok) {
        const std::string& nazwa = dlugie[los() % dlugie.size()];
        const std::string wartosc = std::to_string(krok);
        if (los() % 3 == 0) {
            doc.EraseSection(nazwa);
            model.EraseSection(nazwa);
        } else {
            doc.WriteString(nazwa, "k", wartosc);
            model.WriteString(nazwa, "k", wartosc);
        }
        for (const char* s : {"Projekt", "Start", "Koniec"})
            ASSERT_EQ(doc.ReadString(s, "Typ", "-"), model.ReadString(s, "Typ", "-")) << krok;
        for (const std::string& n : dlugie)
            ASSERT_EQ(doc.ReadString(n, "k", "-"), model.ReadString(n, "k", "-")) << krok;
        if (krok % 10 == 0) {
            ASSERT_EQ(doc.GetText(), model.GetText()) << krok;
        }
    }
    EXPECT_EQ(doc.GetText(), model.GetText());
    EXPECT_EQ(DokumentProjektu(doc).GetText(), model.GetText());
}
