// Project files (new, open, reopen, save, save as, close), the recent-files list and the main
// window's form storage in the settings file.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <tuple>
#include <vector>

#include "editor/RecentFiles.h"
#include "editor/TFMain.h"
#include "editor/Kontrolki.h"
#include "editor/Ustawienia.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

namespace {

const QString FiltrProjektow = QStringLiteral("Pliki projektów (*.mud)|*.mud");
// Version of the toolbar layout the window saves; a layout of another version is not restored.
constexpr int WersjaUkladu = 1;

void UstawTytul(TFMain& okno)
{
    okno.setWindowTitle(NazwaPliku.isEmpty() ? QStringLiteral("QX Fabulant [Bez Nazwy]")
                                             : QStringLiteral("QX Fabulant [%1]").arg(NazwaPliku));
}

// Stores the stage on screen, then makes the enciphered document the whole content of the file
// at sciezka. The old file is replaced only by a complete new one: a failure throws
// "Cannot create file <path>" and leaves the old file whole.
void ZapiszDoPliku(TFMain& okno, const QString& sciezka)
{
    okno.ZapiszEtap();
    PotwierdzUtraconeZnaki(IniProjektu, PlikZapisu::Projekt);
    ZapiszPlikProjektu(sciezka, IniProjektu);
}

// Save with a name chosen in the save dialog (the first Save of an untitled project, and Save
// as). Cancelled: nothing happens, and the result is false. The chosen path becomes the project's
// name only once the file is written; a failed write changes neither the name nor the caption.
bool ZapiszPodNazwa(TFMain& okno)
{
    okno.Zapisz.filter = FiltrProjektow;
    okno.Zapisz.defaultExt = QStringLiteral(".mud");
    okno.Zapisz.mustExist = false;
    const QString sciezka = Dialogs::Current().SaveFile(okno.Zapisz);
    if (sciezka.isEmpty())
        return false;
    okno.Zapisz.fileName = sciezka;
    ZapiszDoPliku(okno, sciezka);
    NazwaPliku = sciezka;
    BezNazwy = false;
    UstawTytul(okno);
    return true;
}

// The save question, asked only when the project differs from its file (an untitled one always
// does). "&Tak" saves first. False when the author cancels, or cancels the save dialog that
// "&Tak" opens: the command asking ends there, as it does when the save fails.
bool ZapytajOZapis(TFMain& okno)
{
    if (okno.ProjektZapisany())
        return true;
    QApplication::beep();
    const QString nazwa = NazwaPliku.isEmpty() ? QStringLiteral("Bez Nazwy") : NazwaPliku;
    const int odpowiedz = Dialogs::Current().MessageBox(
        QStringLiteral("Potwierdzenie"), MsgKind::Confirmation,
        QStringLiteral("Zapisać zmiany w \"%1\" ?").arg(nazwa),
        {QStringLiteral("&Tak"), QStringLiteral("&Nie"), QStringLiteral("Anuluj")});
    if (odpowiedz == 0)
        return okno.ZapiszProjekt();
    return odpowiedz == 1;
}

// The edit password of the document just read: true when there is none or the author types it
// exactly (letter case included). A cancelled box counts as an empty answer.
bool HasloPoprawne()
{
    const QString haslo = FromCp1250(IniProjektu.ReadString(SekcjaProjekt, "Pass", ""));
    if (haslo.isEmpty())
        return true;
    QString wpisane;
    if (!Dialogs::Current().InputBox(QStringLiteral("Hasło"), QStringLiteral("Wprowadź hasło edycji"),
                                     wpisane, true))
        wpisane.clear();
    return wpisane == haslo;
}

// Open and Reopen after the save question: reads the file, checks the edit password and shows the
// stage "Start". A file that cannot be read or deciphered throws before anything changes.
void OtworzProjekt(TFMain& okno, const QString& sciezka, bool dopiszDoOstatnich)
{
    WczytajPlikProjektu(sciezka, IniProjektu);
    // The texts that lost characters belong to the project that was open; this one starts afresh.
    ZapomnijUtraconeZnaki();
    NazwaPliku = sciezka;
    if (!HasloPoprawne()) {
        Dialogs::Current().MessageBox(QStringLiteral("Bład"), MsgKind::Error,
                                      QStringLiteral("Nieprawidłowe hasło!"), {QStringLiteral("OK")});
        okno.NowyProjekt(true);
        return;
    }
    BezNazwy = false;
    if (dopiszDoOstatnich)
        okno.MRU->Add(sciezka);
    okno.OdswierzClick();
    // The maximum score is counted now, in one pass, so the first store of a stage does not
    // count the whole project.
    MaxPunktyProjektu.Policz();
    okno.CLevel->setCurrentIndex(ZnajdzWCombo(okno.CLevel, QStringLiteral("Start")));
    okno.SELevelChange();
    UstawTytul(okno);
}

// ---- Toolbars in the settings file

const char* NazwaDoku(Qt::ToolBarArea obszar)
{
    switch (obszar) {
    case Qt::LeftToolBarArea:
        return "Left";
    case Qt::RightToolBarArea:
        return "Right";
    case Qt::BottomToolBarArea:
        return "Bottom";
    default:
        return "Top";
    }
}

Qt::ToolBarArea DokZNazwy(const QString& nazwa)
{
    for (const Qt::ToolBarArea obszar : {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                         Qt::LeftToolBarArea, Qt::RightToolBarArea})
        if (nazwa.compare(QLatin1String(NazwaDoku(obszar)), Qt::CaseInsensitive) == 0)
            return obszar;
    return Qt::TopToolBarArea;
}

bool Poziomy(Qt::ToolBarArea obszar)
{
    return obszar == Qt::TopToolBarArea || obszar == Qt::BottomToolBarArea;
}

// Where a docked toolbar stands: its row in the dock (rows counted from the window's edge
// inwards, from 0) and its position along the row.
struct MiejscePaska {
    int rzad = 0;
    int pozycja = 0;
};

MiejscePaska MiejsceWDoku(const QMainWindow& okno, const std::array<QToolBar*, 4>& paski,
                          const QToolBar* pasek)
{
    const Qt::ToolBarArea obszar = okno.toolBarArea(pasek);
    const bool poziomy = Poziomy(obszar);
    const auto poprzek = [poziomy](const QToolBar* p) { return poziomy ? p->y() : p->x(); };
    std::vector<int> rzedy;
    for (const QToolBar* inny : paski)
        if (!inny->isFloating() && okno.toolBarArea(inny) == obszar)
            rzedy.push_back(poprzek(inny));
    std::sort(rzedy.begin(), rzedy.end());
    rzedy.erase(std::unique(rzedy.begin(), rzedy.end()), rzedy.end());
    if (obszar == Qt::BottomToolBarArea || obszar == Qt::RightToolBarArea)
        std::reverse(rzedy.begin(), rzedy.end());
    const auto rzad = std::find(rzedy.begin(), rzedy.end(), poprzek(pasek)) - rzedy.begin();
    return {static_cast<int>(rzad), poziomy ? pasek->x() : pasek->y()};
}

QString KluczPaska(const QToolBar* pasek, const char* przyrostek)
{
    return pasek->objectName() + QLatin1String(przyrostek);
}

// Placement, toolbars and the recent-files list into the settings file, which is written once,
// whole, at the end; throws what the file throws when it cannot be written, leaving it whole.
void ZapiszUstawieniaOkna(TFMain& okno)
{
    using namespace Ustawienia;
    TIniFile ini(FabulIniPath());
    ini.BeginUpdate();
    const QString form = QLatin1String(Formularz);
    ini.WriteInteger(form, QLatin1String(OknoLeft), MiejsceRamki(&okno).x());
    ini.WriteInteger(form, QLatin1String(OknoTop), MiejsceRamki(&okno).y());

    const std::array<QToolBar*, 4> paski = {okno.Tolbar, okno.Toolbar972, okno.Toolbar973,
                                            okno.Toolbar974};
    for (QToolBar* pasek : paski) {
        const bool plywa = pasek->isFloating();
        const MiejscePaska miejsce = plywa ? MiejscePaska{} : MiejsceWDoku(okno, paski, pasek);
        ini.WriteBool(form, KluczPaska(pasek, PasekVisible), pasek->isVisibleTo(&okno));
        ini.WriteInteger(form, KluczPaska(pasek, PasekLeft), pasek->x());
        ini.WriteInteger(form, KluczPaska(pasek, PasekTop), pasek->y());
        ini.WriteString(form, KluczPaska(pasek, PasekDockedTo),
                        plywa ? QString() : QLatin1String(NazwaDoku(okno.toolBarArea(pasek))));
        ini.WriteInteger(form, KluczPaska(pasek, PasekDockPos), miejsce.pozycja);
        ini.WriteInteger(form, KluczPaska(pasek, PasekDockRow), miejsce.rzad);
    }
    ini.WriteString(form, QLatin1String(UkladPaskow),
                    QString::fromLatin1(okno.saveState(WersjaUkladu).toBase64()));

    ini.WriteInteger(form, QLatin1String(PojemnoscOstatnich), okno.MRU->Capacity());
    okno.MRU->SaveToIni(ini, QLatin1String(Ostatnie));
    ini.UpdateFile();
}

}  // namespace

// ---- Commands

void TFMain::BNewClick()
{
    NowyProjekt(false);
}

void TFMain::NowyProjekt(bool wymuszony)
{
    if (!wymuszony) {
        ZapiszEtap();
        if (!ZapytajOZapis(*this))
            return;
    }
    BezNazwy = true;
    CzyscEdytor(true);
    IniProjektu.Clear();
    ZapomnijUtraconeZnaki();
    OdswierzClick();
    DodajEtap(true);
    NazwaPliku.clear();
    TekstNowegoProjektu = IniProjektu.GetText();
    UstawTytul(*this);
}

void TFMain::BOpenClick()
{
    ZapiszEtap();
    if (!ZapytajOZapis(*this))
        return;
    Otworz.filter = FiltrProjektow;
    Otworz.mustExist = true;
    const QString sciezka = Dialogs::Current().OpenFile(Otworz);
    if (sciezka.isEmpty())
        return;
    Otworz.fileName = sciezka;
    OtworzProjekt(*this, sciezka, true);
}

void TFMain::MRUClick(const QString& path)
{
    ZapiszEtap();
    if (!ZapytajOZapis(*this))
        return;
    OtworzProjekt(*this, path, false);
}

void TFMain::BSaveClick()
{
    ZapiszProjekt();
}

bool TFMain::ZapiszProjekt()
{
    if (BezNazwy)
        return ZapiszPodNazwa(*this);
    ZapiszDoPliku(*this, NazwaPliku);
    OdswierzClick();
    return true;
}

void TFMain::Zapiszjako1Click()
{
    ZapiszPodNazwa(*this);
}

bool TFMain::ProjektZapisany()
{
    // The file holds the project when it has the same sections with the same lines, wherever
    // the store of the stage on screen has moved that stage's section; an untitled project is
    // unchanged while it holds what it held when it was made.
    if (NazwaPliku.isEmpty())
        return IniProjektu.TaSamaTresc(TekstNowegoProjektu);
    return PlikZgodnyZDokumentem(NazwaPliku, IniProjektu);
}

bool TFMain::FormClose()
{
    ZapiszEtap();
    if (!ZapytajOZapis(*this))
        return false;
    IniProjektu.Clear();
    ListaSekcji.clear();
    DomyslnaIkona = QIcon();
    return true;
}

void TFMain::Zakocz1Click()
{
    close();
}

// ---- Form storage

void TFMain::WczytajFormularz()
{
    using namespace Ustawienia;
    if (!MRU)
        MRU = new TRecentFiles(Ostatnie1, [this](const QString& path) { MRUClick(path); }, this);
    const TIniFile ini(FabulIniPath());
    const QString form = QLatin1String(Formularz);

    QPoint miejsce(ini.ReadInteger(form, QLatin1String(OknoLeft), DomyslneMiejsceOkna.x()),
                   ini.ReadInteger(form, QLatin1String(OknoTop), DomyslneMiejsceOkna.y()));
    // A place no screen shows any more (a screen that is gone) falls back to the default one.
    const QRect obszar(miejsce, frameGeometry().size());
    const QList<QScreen*> ekrany = QGuiApplication::screens();
    if (std::none_of(ekrany.begin(), ekrany.end(),
                     [&](const QScreen* e) { return e->availableGeometry().intersects(obszar); }))
        miejsce = DomyslneMiejsceOkna;
    move(miejsce);

    const QByteArray uklad =
        QByteArray::fromBase64(ini.ReadString(form, QLatin1String(UkladPaskow), QString()).toLatin1());
    if (uklad.isEmpty() || !restoreState(uklad, WersjaUkladu)) {
        // Without the window's own layout: each toolbar to its dock, row and position.
        const std::array<QToolBar*, 4> paski = {Tolbar, Toolbar972, Toolbar973, Toolbar974};
        std::vector<std::tuple<Qt::ToolBarArea, int, int, int>> kolejnosc;
        for (int i = 0; i < 4; ++i) {
            QToolBar* pasek = paski[static_cast<size_t>(i)];
            kolejnosc.emplace_back(
                DokZNazwy(ini.ReadString(form, KluczPaska(pasek, PasekDockedTo),
                                         QLatin1String(DomyslnyDok))),
                ini.ReadInteger(form, KluczPaska(pasek, PasekDockRow), 0),
                ini.ReadInteger(form, KluczPaska(pasek, PasekDockPos), 0), i);
            removeToolBar(pasek);
        }
        std::sort(kolejnosc.begin(), kolejnosc.end());
        for (size_t k = 0; k < kolejnosc.size(); ++k) {
            const auto [dok, rzad, pozycja, i] = kolejnosc[k];
            if (k > 0 && std::get<0>(kolejnosc[k - 1]) == dok && std::get<1>(kolejnosc[k - 1]) != rzad)
                addToolBarBreak(dok);
            QToolBar* pasek = paski[static_cast<size_t>(i)];
            addToolBar(dok, pasek);
            pasek->setVisible(ini.ReadBool(form, KluczPaska(pasek, PasekVisible), true));
        }
    }

    MRU->SetCapacity(ini.ReadInteger(form, QLatin1String(PojemnoscOstatnich),
                                     DomyslnaPojemnoscOstatnich));
    MRU->LoadFromIni(ini, QLatin1String(Ostatnie));
}

void TFMain::ZapiszFormularz()
{
    // A settings file that cannot be written is reported here, so the close request that runs
    // this goes on to the save question all the same: the window can always be closed.
    RunHandler([this] { ZapiszUstawieniaOkna(*this); });
}
