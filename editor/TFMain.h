// The editor's main window: the stage list, the stage editor and every command of the menus.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/ModelListyEtapow.h"
#include "platform/Dialogs.h"
#include "platform/DokumentProjektu.h"
#include "platform/MediaPlayer.h"
#include "platform/NazwaPlikuEdit.h"
#include "platform/Projekt.h"

class QGroupBox;
class TListaEtapow;
class TModelEtapow;
class QMouseEvent;
class TRecentFiles;
class TXPMenu;

// ---- State the editor's windows share (reset by ZerujStanEdytora and the main window's creation)
extern DokumentProjektu IniProjektu;        // the project being edited, never bound to a file
extern QString NazwaPliku;                  // full path of the project file; empty while untitled
extern bool BezNazwy;                       // true exactly while NazwaPliku is empty
extern std::array<int32_t, 4> PunktyEtapu;  // points of choice or arrow 1..4 of the stage on screen
extern QIcon DomyslnaIkona;                 // the default item icon
extern TStrings ListaSekcji;                // scratch list of section names (LiczEtapy, refresh)
extern int32_t NumerEtapu;                  // the number last tried for a free "Level n"
extern TMaxPunkty MaxPunktyProjektu;        // the maximum score of IniProjektu, kept as it changes

// Puts the shared state back to what a new main window starts from: an empty document, untitled,
// points 0, empty scratch list, NumerEtapu 0, no texts remembered for lost characters.
// DomyslnaIkona is loaded again.
void ZerujStanEdytora();

// The index of the last entry of combo whose text equals name exactly (letter case included);
// -1 when none does, also for an empty combo.
int ZnajdzWCombo(const QComboBox* combo, const QString& name);

// The lines of a memo as it shows them: each paragraph cut where the word wrap breaks it, an empty
// last line not counted (an empty memo has none). A memo not yet shown is laid out at its size.
// A line that loses characters to the code page is remembered at miejsce + its index
// (DoDokumentu).
TStrings LinieWidoczne(QPlainTextEdit* memo, const std::string& miejsce = {});

// Puts stored lines into a memo so that LinieWidoczne gives them back: each line is ended by its
// line break, so the memo's last, uncounted line is the empty one after them and stored empty
// lines at the end stay. No lines leave the memo empty.
void PokazLinie(QPlainTextEdit* memo, const QStringList& linie);

class TFMain;
extern TFMain* FMain;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    // ---- TFMain.cpp: creation and closing
    // The twelve steps of the main window's creation: the untitled project with "Start" on screen.
    void FormCreate();
    // The stage combos that list stages: E1..E4, Up, Down, Left, Right, CLevel, DrogaPrzedm.
    std::array<QComboBox*, 10> KombiEtapow() const;

    // ---- TFMainEtap.cpp: the stage on screen (controls, store, load)
    void CzyscEdytor(bool pelny);  // reset; pelny also empties Lista, CLevel and DrogaPrzedm
    void ZapiszEtap();             // store the stage on screen into its section
    void SELevelChange();          // load the stage that CLevel names
    // The author's choice in CLevel (which already shows the chosen stage): stores the stage on
    // screen under its own name, then loads the chosen one, so no edit is lost.
    void CLevelChange();
    void OdswiezObraz();           // picture check after a load (project-folder fallback)
    void OdswiezDzwiek();          // sound check after a load
    // Captions of the status panels Punkty and PPrzedmioty from the stage's keys and PunktyEtapu.
    void PokazPunkty();
    void PokazPrzedmioty(const std::string& etap);
    // The description's lines as the memo shows them (after word wrap).
    TStrings LinieOpisuNaEkranie() const;
    void TypChange();
    void PageChange();
    void TekstChange();
    void T1Click();
    void T2Click();
    void T3Click();
    void T4Click();
    void f1Click();
    void f2Click();
    void f3Click();
    void f4Click();
    void frClick();
    void prClick();
    void fsClick();
    void BitBtn1Click();
    void BitBtn1MouseDown(QMouseEvent* event);
    void BSMorphButton1Click();
    void BSMorphButton2Click();
    void BSMorphButton3Click();
    void BSMorphButton4Click();
    // Loads the picture named by the edit Rys into Image; false (Image unchanged) when it fails.
    bool WczytajPodglad(const QString& sciezka);
    void PokazBrakRys();  // the placeholder "BRAKRYS" in Image

    // ---- TFMainEtapy.cpp: stage list and stage management
    void OdswierzClick();
    void ListaClick();
    void PopupListaPopup();
    void Przejd1Click();
    void Dalej1Click();
    void Wstecz1Click();
    void Usu1Click();
    void BNewLevelClick();
    void BZmNazweClick();
    // Brings the list and the stage combos to what a refresh would show, changing only the rows
    // of stages added, erased or retyped since the last refresh (a refresh when that cannot be
    // done), and selects in each combo the stage it named, as the refresh does.
    void UzgodnijListe();
    void DodajEtap(bool start);
    bool EtapIstnieje(const QString& name) const;
    void PodmienSkoki(const QString& stara, const QString& nowa);
    void PodmienPrzedmiot(const QString& stary, const QString& nowy);

    // ---- TFMainPliki.cpp: project files, recent files, form storage
    void BNewClick();
    void BOpenClick();
    void BSaveClick();
    void Zapiszjako1Click();
    void MRUClick(const QString& path);
    void NowyProjekt(bool wymuszony);
    // Save; false when nothing was written because the save dialog was cancelled.
    bool ZapiszProjekt();
    bool ProjektZapisany();
    // Decides whether a close request closes the window; false keeps it open.
    bool FormClose();
    void Zakocz1Click();
    // Form storage in Fabul.ini: placement, toolbars, recent-files capacity and list, written in
    // one go by every close request (also one that is then cancelled) and by the destruction of
    // a window that no accepted close request has left behind.
    void WczytajFormularz();
    void ZapiszFormularz();

    // ---- TFMainPolecenia.cpp: trial run and the commands that open other windows
    void PodgladClick();
    void Zbudujdystrybucj1Click();
    void WaciwociClick();
    void BOptionsClick();
    void Oprogramie1Click();
    void Listaprzedmiotw1Click();
    // The eight "..." buttons: each sets EdytowanyPrzycisk and shows the choice-properties dialog.
    void But1Click();
    void But2Click();
    void But3Click();
    void But4Click();
    void BTUpClick();
    void BTDownClick();
    void BTLeftClick();
    void BTRightClick();
    void Tematypomocy1Click();
    void Korzystaniezpomocy1Click();
    void Mojapierwszagra1Click();
    // The player started by the trial run: `reader` beside this program, else the one on the PATH.
    static QString ProgramGracza();

    // ---- Controls (TFMainUklad.cpp builds them)
    // Toolbars
    QToolBar* Tolbar = nullptr;       // "Plik"
    QToolBar* Toolbar972 = nullptr;   // "Nawigator"
    QToolBar* Toolbar973 = nullptr;   // "Projekt"
    QToolBar* Toolbar974 = nullptr;   // "Lista etapów"
    QToolButton* BNew = nullptr;
    QToolButton* BOpen = nullptr;
    QToolButton* BSave = nullptr;
    QToolButton* BOptions = nullptr;
    QToolButton* BPomoc = nullptr;
    QToolButton* BNewLevel = nullptr;
    QToolButton* BZmNazwe = nullptr;
    QComboBox* CLevel = nullptr;
    QComboBox* Typ = nullptr;
    QToolButton* Podglad = nullptr;
    QToolButton* Waciwoci = nullptr;
    QToolButton* RxSpeedButton8 = nullptr;
    QToolButton* Odswierz = nullptr;
    QToolButton* RxSpeedButton7 = nullptr;

    // Main menu
    QMenu* Plik1 = nullptr;
    QAction* Nowy1 = nullptr;
    QAction* Otworz1 = nullptr;
    QMenu* Ostatnie1 = nullptr;  // "Ostatnio otwarte"
    QAction* Zapisz1 = nullptr;
    QAction* Zapiszjako1 = nullptr;
    QAction* Preferencje1 = nullptr;
    QAction* Zakocz1 = nullptr;
    QMenu* Etap1 = nullptr;
    QAction* Dalej1 = nullptr;
    QAction* Wstecz1 = nullptr;
    QAction* Przejd1 = nullptr;
    QAction* Zmienazwe1 = nullptr;
    QAction* Usu1 = nullptr;
    QAction* Odswiez1 = nullptr;
    QMenu* Przedmioty1 = nullptr;
    QAction* Listaprzedmiotw1 = nullptr;
    QMenu* Projekt1 = nullptr;
    QAction* Uruchom1 = nullptr;
    QAction* Zbudujdystrybucj1 = nullptr;
    QAction* Informacje1 = nullptr;
    QMenu* Pomoc1 = nullptr;
    QAction* Tematypomocy1 = nullptr;
    QAction* Mojapierwszagra1 = nullptr;
    QAction* Korzystaniezpomocy1 = nullptr;
    QAction* Oprogramie1 = nullptr;

    // Stage list and its pop-up menu
    QLabel* TytulLista = nullptr;
    QToolButton* BSMorphButton5 = nullptr;
    QToolButton* BSMorphButton6 = nullptr;
    TWidokListyEtapow* Lista = nullptr;
    QMenu* PopupLista = nullptr;
    QAction* Przejd2 = nullptr;   // "Przejdź do etapu"
    QAction* Usu2 = nullptr;      // "Usuń"
    QAction* Odswierz2 = nullptr; // "Odświerz"

    // Description
    QLabel* TytulOpis = nullptr;
    QToolButton* BSMorphButton1 = nullptr;
    QToolButton* BSMorphButton2 = nullptr;
    QToolButton* BSMorphButton3 = nullptr;
    QToolButton* BSMorphButton4 = nullptr;
    QPlainTextEdit* Opis = nullptr;

    // Stage types
    QLabel* TytulRodzaje = nullptr;
    QTabWidget* Page = nullptr;
    QWidget* Syt = nullptr;
    QWidget* Kier = nullptr;
    QWidget* Inwent = nullptr;
    QWidget* Koniec = nullptr;
    QCheckBox* T1 = nullptr;
    QCheckBox* T2 = nullptr;
    QCheckBox* T3 = nullptr;
    QCheckBox* T4 = nullptr;
    QLineEdit* B1 = nullptr;
    QLineEdit* B2 = nullptr;
    QLineEdit* B3 = nullptr;
    QLineEdit* B4 = nullptr;
    QComboBox* E1 = nullptr;
    QComboBox* E2 = nullptr;
    QComboBox* E3 = nullptr;
    QComboBox* E4 = nullptr;
    QPushButton* But1 = nullptr;
    QPushButton* But2 = nullptr;
    QPushButton* But3 = nullptr;
    QPushButton* But4 = nullptr;
    QCheckBox* f1 = nullptr;
    QCheckBox* f2 = nullptr;
    QCheckBox* f3 = nullptr;
    QCheckBox* f4 = nullptr;
    QComboBox* Up = nullptr;
    QComboBox* Down = nullptr;
    QComboBox* Left = nullptr;
    QComboBox* Right = nullptr;
    QPushButton* BTUp = nullptr;
    QPushButton* BTDown = nullptr;
    QPushButton* BTLeft = nullptr;
    QPushButton* BTRight = nullptr;
    QGroupBox* GrupaPrzedmiot = nullptr;  // "Dodanie nowego przedmiotu"
    QComboBox* NazwaPrzedm = nullptr;
    QComboBox* DrogaPrzedm = nullptr;
    QCheckBox* FastLev = nullptr;
    QLineEdit* Tekst = nullptr;           // hidden
    QGroupBox* GrupaPodglad = nullptr;    // "Podgląd", hidden
    QPushButton* Button1 = nullptr;

    // Media
    QLabel* TytulMultimedia = nullptr;
    QTabWidget* PC1 = nullptr;
    QWidget* Obraz = nullptr;
    QWidget* Dzwiek = nullptr;
    QCheckBox* Fr = nullptr;
    TNazwaPlikuEdit* Rys = nullptr;
    QLabel* Image = nullptr;
    QPushButton* pr = nullptr;
    QCheckBox* fs = nullptr;
    TNazwaPlikuEdit* Sound = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TMediaPlayer* Media = nullptr;

    // Status bar
    QLabel* PLevelName = nullptr;
    QLabel* Punkty = nullptr;
    QLabel* PPrzedmioty = nullptr;

    // The recent-files list
    TRecentFiles* MRU = nullptr;
    // The text of the untitled project as the start-up or New made it: while untitled, the
    // project counts as unchanged when it holds the same (the unchanged test).
    std::string TekstNowegoProjektu;
    // Draws the main menu and the stage list's pop-up menu; switched by the preferences.
    TXPMenu* XPMenu1 = nullptr;
    // The open and save dialogs of project files; each offers the file name last chosen in it.
    Dialogs::FileRequest Otworz;
    Dialogs::FileRequest Zapisz;

    // Type icons: 0 situations, 1 arrows, 2 end, 3 item.
    std::array<QIcon, 4> Syt_Kier_Stop;
    // The shared model of the stage combos that always follow the stage list.
    TModelEtapow* ModelEtapow = nullptr;
    // The rows of the stage list, following IniProjektu.
    std::unique_ptr<TListaEtapow> WierszeEtapow;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TFMainUklad.cpp
    void BudujMenu();
    void BudujPaski();
    void BudujOpis();
    void BudujStrony();
    void BudujMedia();
    void BudujListe();
    void BudujStatus();
    void PodlaczHandlery();

    // The last close request was accepted, right after the form storage was written; the
    // window's destruction then has nothing to add.
    bool formularzZapisany_ = false;
    // The name of the stage on screen: CLevel's text at the last load.
    QString etapNaEkranie_;
};

// Help contexts of controls, kept in the widget property "helpContext" (F1 shows their page).
inline constexpr const char* HelpContextProperty = "helpContext";
