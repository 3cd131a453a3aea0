// The stage on screen: the stage editor's controls, their reset, the store into the document and
// the load from it.
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <charconv>

#include "cipher/Exception.h"
#include "editor/TFCheat.h"
#include "editor/TFMain.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

void UstawStrone(QTabWidget* strony, QWidget* strona)
{
    // Signals are blocked for this scope, so a page switch made from code fires no currentChanged
    // and no handler connected to it runs. Callers run PageChange themselves when Typ must follow
    // the page.
    const QSignalBlocker cisza(strony);
    strony->setCurrentWidget(strona);
}

// Joins prefix, number and suffix into a key name: Klucz("W", 2, "P") gives "W2P", and Klucz("O_",
// 0) gives "O_0".
std::string Klucz(const char* przedrostek, int i, const char* przyrostek = "")
{
    return przedrostek + std::to_string(i) + przyrostek;
}

// The stage combo's text: the name of the stage on screen, as the document holds names.
std::string NazwaEtapu(const QComboBox* kombi)
{
    return ToCp1250(kombi->currentText());
}

// A stored medium's relative path taken from the project's folder, where the game looks for it;
// an absolute path, or any path of an untitled project, as it stands.
QString ObokProjektu(const QString& sciezka)
{
    if (QDir::isAbsolutePath(sciezka))
        return sciezka;
    // The folder part ends at the last '/', '\\' or ':'. For "C:/gry/a.fab" and "rys/x.bmp" this
    // gives "C:/gry/rys/x.bmp". While untitled, every lastIndexOf is -1, left(0) is empty, and
    // sciezka comes back unchanged.
    const qsizetype koniec = std::max({NazwaPliku.lastIndexOf(QLatin1Char('/')),
                                       NazwaPliku.lastIndexOf(QLatin1Char('\\')),
                                       NazwaPliku.lastIndexOf(QLatin1Char(':'))});
    return NazwaPliku.left(koniec + 1) + sciezka;
}

bool PlikIstnieje(const QString& nazwa)
{
    const QString sciezka = SciezkaZDokumentu(ToCp1250(nazwa));
    // An empty name is never a file. Otherwise the path is checked as it stands and, if it names
    // no file, beside the project.
    return !nazwa.isEmpty() && (QFileInfo(sciezka).isFile() || QFileInfo(ObokProjektu(sciezka)).isFile());
}

// A text file's contents: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// otherwise Windows-1250.
QString TekstPliku(const QByteArray& bajty)
{
    // Stateless, so hasError reports on this whole buffer only. Any invalid UTF-8 sequence sends
    // the bytes to the Windows-1250 branch.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bajty);
    if (!utf8.hasError()) {
        if (tekst.startsWith(QChar(0xFEFF)))
            tekst.remove(0, 1);
        return tekst;
    }
    return FromCp1250(std::string_view(bajty.constData(), size_t(bajty.size())));
}

}  // namespace

// ---- Reset

void TFMain::CzyscEdytor(bool pelny)
{
    Opis->clear();
    // A partial reset keeps the stage list and the combos, so SELevelChange can load a stage
    // without rebuilding them.
    if (pelny) {
        // Emptied, not copied first: the stage list's model and the combos' models let go of the
        // rows of the stage list at once. DrogaPrzedm goes too: New fills it again from the new
        // project, and so kept it would copy every stage name of the old one for nothing.
        Lista->Model()->Oproznij();
        CLevel->clear();
        DrogaPrzedm->clear();
    }
    UstawStrone(Page, Syt);
    for (QLineEdit* b : {B1, B2, B3, B4})
        b->clear();
    for (QComboBox* e : {E1, E2, E3, E4})
        e->setCurrentIndex(-1);
    // Each box is set and its click handler run by hand, because setChecked alone leaves the
    // controls it enables in their old state.
    T1->setChecked(true);
    T1Click();
    T2->setChecked(true);
    T2Click();
    T3->setChecked(true);
    T3Click();
    T4->setChecked(true);
    T4Click();
    for (QComboBox* k : {Up, Down, Left, Right})
        k->setCurrentIndex(-1);
    f1->setChecked(true);
    f1Click();
    f2->setChecked(true);
    f2Click();
    f3->setChecked(true);
    f3Click();
    f4->setChecked(true);
    f4Click();
    NazwaPrzedm->setCurrentIndex(-1);
    DrogaPrzedm->setCurrentIndex(-1);
    FastLev->setChecked(false);
    TStrings przedmioty;
    // The item combo is rebuilt from the document on every reset, so items added since the last
    // load appear. It ends with no selection.
    CzytajPrzedmioty(IniProjektu, przedmioty);
    NazwaPrzedm->clear();
    for (const std::string& przedmiot : przedmioty)
        NazwaPrzedm->addItem(FromCp1250(przedmiot));
    NazwaPrzedm->setCurrentIndex(-1);
    Tekst->setText(QStringLiteral("Koniec"));
    Rys->setText({});
    Fr->setChecked(false);
    // With Fr unchecked, frClick disables Rys and shows the placeholder. fsClick below likewise
    // only disables Sound.
    frClick();
    PokazBrakRys();
    fs->setChecked(false);
    fsClick();
    Sound->setText({});
    PunktyEtapu = {};
    // The page is Syt here, so PageChange sets Typ to 1. The setCurrentIndex and TypChange that
    // follow keep page and type in step.
    PageChange();
    UstawStrone(PC1, Obraz);
    Typ->setCurrentIndex(1);
    TypChange();
}

// ---- Store

TStrings TFMain::LinieOpisuNaEkranie() const
{
    // MiejsceKlucza gives the place of the description keys of the stage named in CLevel.
    // LinieWidoczne appends each line's index, so a remembered text sits at the same place as its
    // O_n key.
    return LinieWidoczne(Opis, MiejsceKlucza(NazwaEtapu(CLevel), "O_"));
}

TStrings LinieWidoczne(QPlainTextEdit* Opis, const std::string& miejsce)
{
    // The memo lays its text out at its viewport's width; a memo whose window has not been shown
    // yet gets its size now, so the lines are those it will show.
    if (Opis->testAttribute(Qt::WA_PendingResizeEvent) ||
        Opis->viewport()->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent zmiana(Opis->size(), Opis->size());
        QCoreApplication::sendEvent(Opis, &zmiana);
    }
    auto* uklad = qobject_cast<QPlainTextDocumentLayout*>(Opis->document()->documentLayout());
    TStrings linie;
    for (QTextBlock blok = Opis->document()->begin(); blok.isValid(); blok = blok.next()) {
        const QString tekst = blok.text();
        // The layout may be missing when the cast fails. A block whose layout is never made then
        // has zero lines and is stored whole below.
        if (uklad)
            uklad->ensureBlockLayout(blok);
        const QTextLayout* liniowy = blok.layout();
        const int ile = liniowy ? liniowy->lineCount() : 0;
        if (ile == 0) {
            // linie.size() is the index this line will get, so the number matches the O_ key it is
            // written under.
            linie.push_back(DoDokumentu(tekst, miejsce + std::to_string(linie.size())));
            continue;
        }
        for (int i = 0; i < ile; ++i) {
            const QTextLine linia = liniowy->lineAt(i);
            linie.push_back(
                DoDokumentu(tekst.mid(linia.textStart(), linia.textLength()), miejsce + std::to_string(linie.size())));
        }
    }
    // The text "a\n" has the blocks "a" and "", so this gives one line, "a".
    if (!linie.empty() && linie.back().empty())
        linie.pop_back();
    return linie;
}

void PokazLinie(QPlainTextEdit* memo, const QStringList& linie)
{
    // ["a", ""] becomes "a\n\n", whose blocks are "a", "" and "". LinieWidoczne drops the last one
    // and gives ["a", ""] back.
    memo->setPlainText(linie.isEmpty() ? QString() : linie.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TFMain::ZapiszEtap()
{
    const std::string s = NazwaEtapu(CLevel);
    // With no stage in CLevel nothing is stored; CLevelChange relies on this when the previous
    // stage has gone.
    if (s.empty())
        return;

    // The W?P, UT? and W?U keys have no control on this screen. They are read before the section
    // may be erased and written back at the end, so storing a stage never loses them.
    std::array<std::string, 4> ut, wp;
    std::array<bool, 4> wu{};
    for (int i = 0; i < 4; ++i) {
        ut[i] = IniProjektu.ReadString(s, Klucz("UT", i + 1), "");
        wp[i] = IniProjektu.ReadString(s, Klucz("W", i + 1, "P"), "");
    }
    for (int i = 0; i < 4; ++i)
        wu[i] = IniProjektu.ReadBool(s, Klucz("W", i + 1, "U"), false);

    // The sentinel default tells a missing Typ key apart from any stored value. Only a section
    // with a Typ key is erased, so keys the screen no longer sets do not linger.
    if (IniProjektu.ReadString(s, "Typ", "{~Typ~}") != "{~Typ~}")
        IniProjektu.EraseSection(s);

    // An unchecked box writes no key, so after the erase the stage has no picture or sound.
    if (Fr->isChecked())
        IniProjektu.WriteString(s, "Rys", DoDokumentu(Rys->FileName(), MiejsceKlucza(s, "Rys")));
    if (fs->isChecked())
        IniProjektu.WriteString(s, "Snd", DoDokumentu(Sound->FileName(), MiejsceKlucza(s, "Snd")));

    const TStrings linie = LinieOpisuNaEkranie();
    // An empty description still gets an O_0 key, with OC 0.
    if (linie.empty())
        IniProjektu.WriteString(s, "O_0", "");
    for (size_t i = 0; i < linie.size(); ++i)
        IniProjektu.WriteString(s, Klucz("O_", int(i)), linie[i]);
    IniProjektu.WriteInteger(s, "OC", int32_t(linie.size()));

    // Typ's index chooses the stored type: 0 arrows "K", 1 situations "S", 2 item "I", 3 end "E".
    const int typ = Typ->currentIndex();
    switch (typ) {
    case 0: {
        IniProjektu.WriteString(s, "Typ", "K");
        const std::array<QCheckBox*, 4> strzalki{f1, f2, f3, f4};
        const std::array<const char*, 4> widoczne{"ge", "de", "le", "re"};
        const std::array<const char*, 4> skoki{"gjmp", "djmp", "ljmp", "rjmp"};
        const std::array<QComboBox*, 4> cele{Up, Down, Left, Right};
        for (int i = 0; i < 4; ++i)
            IniProjektu.WriteBool(s, widoczne[i], strzalki[i]->isChecked());
        for (int i = 0; i < 4; ++i)
            if (strzalki[i]->isChecked())
                IniProjektu.WriteString(s, skoki[i], ToCp1250(cele[i]->currentText()));
        break;
    }
    case 1: {
        IniProjektu.WriteString(s, "Typ", "S");
        const std::array<QCheckBox*, 4> wybory{T1, T2, T3, T4};
        const std::array<QLineEdit*, 4> napisy{B1, B2, B3, B4};
        const std::array<QComboBox*, 4> cele{E1, E2, E3, E4};
        const std::array<const char*, 4> klucze{"s1a", "s2a", "s3a", "S4a"};
        for (int i = 0; i < 4; ++i)
            IniProjektu.WriteBool(s, Klucz("s", i + 1, "e"), wybory[i]->isChecked());
        for (int i = 0; i < 4; ++i) {
            // A disabled choice stores only its s?e flag, false; its text and target are left out.
            if (!wybory[i]->isChecked())
                continue;
            const std::string napis = Klucz("s", i + 1);
            IniProjektu.WriteString(s, napis, DoDokumentu(napisy[i]->text(), MiejsceKlucza(s, napis)));
            IniProjektu.WriteString(s, klucze[i], ToCp1250(cele[i]->currentText()));
        }
        break;
    }
    case 2:
        IniProjektu.WriteString(s, "Typ", "I");
        IniProjektu.WriteString(s, "NP", ToCp1250(NazwaPrzedm->currentText()));
        IniProjektu.WriteString(s, "Jump", ToCp1250(DrogaPrzedm->currentText()));
        IniProjektu.WriteBool(s, "Fast", FastLev->isChecked());
        break;
    case 3:
        IniProjektu.WriteString(s, "Typ", "E");
        IniProjektu.WriteString(s, "Text", DoDokumentu(Tekst->text(), MiejsceKlucza(s, "Text")));
        break;
    default:
        break;
    }

    const std::array<QCheckBox*, 4> wybory{T1, T2, T3, T4};
    for (int i = 0; i < 4; ++i) {
        const std::string klucz = Klucz("p", i + 1);
        // Points are kept only for a choice stage or an arrow stage, only where T1..T4 is checked,
        // and only when nonzero. Otherwise the p key is deleted, so 0 is never stored.
        if (typ != 2 && typ != 3 && wybory[i]->isChecked() && PunktyEtapu[i] != 0)
            IniProjektu.WriteInteger(s, klucz, PunktyEtapu[i]);
        else
            IniProjektu.DeleteKey(s, klucz);
    }

    // The project's maximum is rewritten on each store from MaxPunktyProjektu.
    IniProjektu.WriteInteger(SekcjaProjekt, "Max", MaxPunktyProjektu.Wartosc());

    // An empty value deletes the key instead of storing an empty one. The W?U flags are restored
    // as "1" when true and removed when false.
    const auto odtworz = [&s](const std::string& klucz, const std::string& wartosc) {
        if (wartosc.empty())
            IniProjektu.DeleteKey(s, klucz);
        else
            IniProjektu.WriteString(s, klucz, wartosc);
    };
    for (int i = 0; i < 4; ++i)
        odtworz(Klucz("W", i + 1, "P"), wp[i]);
    for (int i = 0; i < 4; ++i)
        odtworz(Klucz("UT", i + 1), ut[i]);
    for (int i = 0; i < 4; ++i)
        odtworz(Klucz("W", i + 1, "U"), wu[i] ? "1" : "");
}

// ---- Load

void TFMain::CLevelChange()
{
    // CLevel already shows the chosen stage. It is pointed back at the stage on screen only while
    // ZapiszEtap runs, because ZapiszEtap takes the section name from CLevel. If that stage is
    // gone, the index is -1, the name is empty and nothing is stored.
    const QString wybrany = CLevel->currentText();
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, etapNaEkranie_));
    ZapiszEtap();
    CLevel->setCurrentIndex(ZnajdzWCombo(CLevel, wybrany));
    SELevelChange();
}

void TFMain::SELevelChange()
{
    CzyscEdytor(false);
    // Remembered so the next CLevelChange can store this stage under its own name.
    etapNaEkranie_ = CLevel->currentText();
    const std::string s = NazwaEtapu(CLevel);

    // With no lines, the memo stays as the reset left it: empty.
    const int32_t n = LiczbaLiniiOpisu(IniProjektu, s);
    if (n > 0) {
        QStringList linie;
        linie.reserve(n);
        for (int32_t i = 0; i < n; ++i)
            linie << FromCp1250(IniProjektu.ReadString(s, Klucz("O_", i), ""));
        PokazLinie(Opis, linie);
    }

    // A section without Typ loads as a situation stage.
    const std::string t = IniProjektu.ReadString(s, "Typ", "S");

    // A stored name with blanks shows between double quotes, as a chosen one does, so the edit
    // reads it back whole.
    Rys->setText(TekstEdycjiDlaPliku(FromCp1250(IniProjektu.ReadString(s, "Rys", ""))));
    // The box is ticked exactly when a name was stored, since ZapiszEtap writes Rys only for a
    // ticked box.
    Fr->setChecked(!Rys->text().isEmpty());
    OdswiezObraz();

    Sound->setText(TekstEdycjiDlaPliku(FromCp1250(IniProjektu.ReadString(s, "Snd", ""))));
    fs->setChecked(!Sound->text().isEmpty());
    OdswiezDzwiek();

    // A name missing from the combo gives index -1, which leaves the combo with no selection.
    const auto wybierz = [](QComboBox* kombi, const std::string& nazwa) {
        kombi->setCurrentIndex(ZnajdzWCombo(kombi, FromCp1250(nazwa)));
    };
    if (t == "K") {
        Typ->setCurrentIndex(0);
        TypChange();
        // Missing flags default to true, matching the reset's ticked boxes.
        f1->setChecked(IniProjektu.ReadBool(s, "ge", true));
        f1Click();
        f2->setChecked(IniProjektu.ReadBool(s, "de", true));
        f2Click();
        f3->setChecked(IniProjektu.ReadBool(s, "le", true));
        f3Click();
        f4->setChecked(IniProjektu.ReadBool(s, "re", true));
        f4Click();
        wybierz(Up, IniProjektu.ReadString(s, "gjmp", ""));
        wybierz(Down, IniProjektu.ReadString(s, "djmp", ""));
        wybierz(Left, IniProjektu.ReadString(s, "ljmp", ""));
        wybierz(Right, IniProjektu.ReadString(s, "rjmp", ""));
    } else if (t == "S") {
        Typ->setCurrentIndex(1);
        TypChange();
        T1->setChecked(IniProjektu.ReadBool(s, "s1e", true));
        T1Click();
        T2->setChecked(IniProjektu.ReadBool(s, "s2e", true));
        T2Click();
        T3->setChecked(IniProjektu.ReadBool(s, "s3e", true));
        T3Click();
        T4->setChecked(IniProjektu.ReadBool(s, "s4e", true));
        T4Click();
        const std::array<QCheckBox*, 4> wybory{T1, T2, T3, T4};
        const std::array<QLineEdit*, 4> napisy{B1, B2, B3, B4};
        const std::array<QComboBox*, 4> cele{E1, E2, E3, E4};
        for (int i = 0; i < 4; ++i) {
            if (!wybory[i]->isChecked())
                continue;
            PokazOdPoczatku(napisy[i], FromCp1250(IniProjektu.ReadString(s, Klucz("s", i + 1), "")));
            wybierz(cele[i], IniProjektu.ReadString(s, Klucz("s", i + 1, "a"), ""));
        }
    } else if (t == "I") {
        Typ->setCurrentIndex(2);
        TypChange();
        const QString przedmiot = FromCp1250(IniProjektu.ReadString(s, "NP", ""));
        int indeks = -1;
        // Items match without regard to letter case, and the first match wins; stage targets use
        // ZnajdzWCombo's exact, last match.
        for (int i = 0; i < NazwaPrzedm->count() && indeks < 0; ++i)
            if (NazwaPrzedm->itemText(i).compare(przedmiot, Qt::CaseInsensitive) == 0)
                indeks = i;
        NazwaPrzedm->setCurrentIndex(indeks);
        wybierz(DrogaPrzedm, IniProjektu.ReadString(s, "Jump", ""));
        FastLev->setChecked(IniProjektu.ReadBool(s, "Fast", false));
    } else if (t == "E") {
        Typ->setCurrentIndex(3);
        TypChange();
        PokazOdPoczatku(Tekst, FromCp1250(IniProjektu.ReadString(s, "Text", "Koniec :-(")));
        Button1->setText(Tekst->text());
    }

    // A failed load here leaves the picture OdswiezObraz already put in Image.
    prClick();
    // An unknown Typ value leaves the Syt page from the reset, and PageChange keeps Typ at 1 to
    // match it.
    PageChange();
    PLevelName->setText(FromCp1250(s));
    for (int i = 0; i < 4; ++i)
        PunktyEtapu[i] = IniProjektu.ReadInteger(s, Klucz("p", i + 1), 0);
    PokazPunkty();
    PokazPrzedmioty(s);
}

void TFMain::PokazPunkty()
{
    // Four values joined by slashes, for example "5/0/0/-2".
    Punkty->setText(QStringLiteral("%1/%2/%3/%4")
                        .arg(PunktyEtapu[0])
                        .arg(PunktyEtapu[1])
                        .arg(PunktyEtapu[2])
                        .arg(PunktyEtapu[3]));
}

void TFMain::PokazPrzedmioty(const std::string& etap)
{
    QStringList czesci;
    for (int i = 1; i <= 4; ++i) {
        // A missing item shows as "-". A name is cut to five characters and gets '*' when W?U is
        // set, so "latarka" with W1U true gives "latar*".
        QString czesc = FromCp1250(IniProjektu.ReadString(etap, Klucz("W", i, "P"), "-")).left(5);
        if (IniProjektu.ReadBool(etap, Klucz("W", i, "U"), false))
            czesc += QLatin1Char('*');
        czesci << czesc;
    }
    PPrzedmioty->setText(czesci.join(QLatin1Char('/')));
}

// ---- Type and page

void TFMain::TypChange()
{
    // The array order follows Typ's indexes. An index of -1, an empty combo, leaves the page
    // alone.
    const std::array<QWidget*, 4> strony{Kier, Syt, Inwent, Koniec};
    const int indeks = Typ->currentIndex();
    if (indeks >= 0 && indeks < 4)
        UstawStrone(Page, strony[indeks]);
}

void TFMain::PageChange()
{
    QWidget* strona = Page->currentWidget();
    if (strona == Syt)
        Typ->setCurrentIndex(1);
    else if (strona == Kier)
        Typ->setCurrentIndex(0);
    else if (strona == Inwent)
        Typ->setCurrentIndex(2);
    else if (strona == Koniec)
        Typ->setCurrentIndex(3);
}

void TFMain::TekstChange()
{
    Button1->setText(Tekst->text());
}

// ---- Situation and arrow boxes

namespace {
void WlaczSytuacje(QCheckBox* pole, QComboBox* cel, QLineEdit* napis, QPushButton* wiecej)
{
    // A choice's target, text and "..." button are enabled or disabled together.
    const bool wlaczona = pole->isChecked();
    cel->setEnabled(wlaczona);
    napis->setEnabled(wlaczona);
    wiecej->setEnabled(wlaczona);
}
}  // namespace

void TFMain::T1Click() { WlaczSytuacje(T1, E1, B1, But1); }
void TFMain::T2Click() { WlaczSytuacje(T2, E2, B2, But2); }
void TFMain::T3Click() { WlaczSytuacje(T3, E3, B3, But3); }
void TFMain::T4Click() { WlaczSytuacje(T4, E4, B4, But4); }
void TFMain::f1Click() { Up->setEnabled(f1->isChecked()); }
void TFMain::f2Click() { Down->setEnabled(f2->isChecked()); }
void TFMain::f3Click() { Left->setEnabled(f3->isChecked()); }
void TFMain::f4Click() { Right->setEnabled(f4->isChecked()); }

// ---- Picture

void TFMain::PokazBrakRys()
{
    // Drawn from its SVG once: every stage load shows it, most of them more than once.
    const QString klucz = QStringLiteral("fabulant:brakrys");
    QPixmap brak;
    // The cache may evict the pixmap; it is then drawn again and put back under the same key.
    if (!QPixmapCache::find(klucz, &brak)) {
        brak = QIcon(QStringLiteral(":/editor/ikony/brakrys.svg")).pixmap(QSize(97, 97));
        QPixmapCache::insert(klucz, brak);
    }
    Image->setPixmap(brak);
}

bool TFMain::WczytajPodglad(const QString& sciezka)
{
    if (sciezka.isEmpty())
        return false;
    // A picture that throws, or loads as a null image, reports false and leaves Image as it was.
    try {
        const QImage obraz = LoadPicture(sciezka);
        if (obraz.isNull())
            return false;
        Image->setPixmap(QPixmap::fromImage(obraz));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TFMain::frClick()
{
    Rys->setEnabled(Fr->isChecked());
    if (!Fr->isChecked()) {
        PokazBrakRys();
        return;
    }
    // A picture that loads ends the tick. Otherwise the file browser opens; if a name comes back
    // it is loaded, with no check of the result. If none comes back, the tick is undone and the
    // placeholder shows.
    if (WczytajPodglad(SciezkaZDokumentu(ToCp1250(Rys->FileName()))))
        return;
    Rys->Przegladaj();
    if (!Rys->text().isEmpty()) {
        WczytajPodglad(SciezkaZDokumentu(ToCp1250(Rys->FileName())));
        return;
    }
    Fr->setChecked(false);
    Rys->setEnabled(false);
    PokazBrakRys();
}

void TFMain::prClick()
{
    if (Fr->isChecked())
        WczytajPodglad(SciezkaZDokumentu(ToCp1250(Rys->FileName())));
    else
        PokazBrakRys();
}

void TFMain::OdswiezObraz()
{
    Rys->setEnabled(Fr->isChecked());
    if (!Fr->isChecked()) {
        PokazBrakRys();
        return;
    }
    const QString nazwa = SciezkaZDokumentu(ToCp1250(Rys->FileName()));
    // The path is tried as it stands first, then beside the project file.
    if (WczytajPodglad(nazwa))
        return;
    if (WczytajPodglad(ObokProjektu(nazwa)))
        return;
    // The file is not where the stage says: the stage keeps its reference (the author may open
    // the project from another folder, or put the file back), and the placeholder shows.
    PokazBrakRys();
}

// ---- Sound

void TFMain::fsClick()
{
    // Ticking the box browses only when the named file exists in neither place. The box stays
    // ticked only if the chosen file exists; unticking never browses.
    if (fs->isChecked() && !PlikIstnieje(Sound->FileName())) {
        Sound->Przegladaj();
        fs->setChecked(PlikIstnieje(Sound->FileName()));
    }
    Sound->setEnabled(fs->isChecked());
}

void TFMain::OdswiezDzwiek()
{
    // A sound file that is missing keeps its reference, like a picture: the box stays as loaded.
    Sound->setEnabled(fs->isChecked());
}

void TFMain::BitBtn1Click()
{
    if (!fs->isChecked())
        return;
    // Where the game finds it; a relative path that names no file there, as it stands.
    const QString nazwa = SciezkaZDokumentu(ToCp1250(Sound->FileName()));
    const QString obok = ObokProjektu(nazwa);
    // The copy beside the project is played when it exists.
    Media->FileName = QFileInfo::exists(obok) ? obok : nazwa;
    Media->Open();
    Media->Play();
}

void TFMain::BitBtn1MouseDown(QMouseEvent* event)
{
    // Only a right click with Shift held opens FCheat on the project document.
    if (event->button() != Qt::RightButton || !(event->modifiers() & Qt::ShiftModifier))
        return;
    FCheat->Pokaz(IniProjektu);
}

// ---- Description tools

void TFMain::BSMorphButton1Click()
{
    Dialogs::FileRequest prosba;
    prosba.filter = QStringLiteral("Pliki tekstowe (.txt)|*.txt");
    prosba.defaultExt = QStringLiteral(".txt");
    prosba.mustExist = true;
    const QString plik = Dialogs::Current().OpenFile(prosba);
    if (plik.isEmpty())
        return;
    QFile wejscie(plik);
    // A file that cannot be opened, or a read error, throws Exception; a cancelled dialog just
    // returns.
    if (!wejscie.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file %1").arg(plik).toStdString());
    const QByteArray bajty = wejscie.readAll();
    if (wejscie.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot open file %1").arg(plik).toStdString());
    // The file's text replaces the whole description.
    Opis->setPlainText(TekstPliku(bajty));
}

// These go through the system clipboard, as QPlainTextEdit does.
void TFMain::BSMorphButton2Click() { Opis->cut(); }
void TFMain::BSMorphButton3Click() { Opis->copy(); }
void TFMain::BSMorphButton4Click() { Opis->paste(); }
