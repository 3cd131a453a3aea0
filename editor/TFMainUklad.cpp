// The main window's layout: menus, toolbars, the stage editor's controls, the list, the status bar.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <functional>

#include "editor/Kontrolki.h"
#include "editor/Pomoc.h"
#include "editor/TFMain.h"
#include "platform/Application.h"

namespace {

// A flat blue title bar with white bold Verdana text.
QLabel* PasekTytulu(QWidget* rodzic, const char* nazwa, const QString& tekst, QRect miejsce)
{
    // Utworz is given the parent, the object name and the rectangle; the rest of this helper only
    // styles the label. Every caller passes a rectangle 19 pixels high.
    auto* pasek = Utworz<QLabel>(rodzic, nazwa, miejsce);
    pasek->setText(tekst);
    // A QLabel does not paint its own background unless auto-fill is on, so without this line the
    // palette's blue Window colour below would never show.
    pasek->setAutoFillBackground(true);
    QPalette paleta = pasek->palette();
    paleta.setColor(QPalette::Window, QColor(0, 128, 255));
    paleta.setColor(QPalette::WindowText, Qt::white);
    pasek->setPalette(paleta);
    QFont czcionka(QStringLiteral("Verdana"));
    // A pixel size rather than a point size keeps the bold text the same height on any screen
    // density, so it stays inside the 19-pixel bars.
    czcionka.setPixelSize(11);
    czcionka.setBold(true);
    pasek->setFont(czcionka);
    // Moves the caption 4 pixels in from the bar's left edge.
    pasek->setIndent(4);
    return pasek;
}

// Takes icons from the application's current style, so they match the platform's look.
QIcon Standardowa(QStyle::StandardPixmap ikona)
{
    return QApplication::style()->standardIcon(ikona);
}

QToolButton* PrzyciskPaska(QToolBar* pasek, const char* nazwa, const QString& podpowiedz,
                           const QIcon& ikona)
{
    // The button is created with the toolbar as parent. addWidget then places it among the
    // toolbar's other items in the order the buttons are made.
    auto* przycisk = new QToolButton(pasek);
    przycisk->setObjectName(QLatin1String(nazwa));
    przycisk->setToolTip(podpowiedz);
    przycisk->setIcon(ikona);
    przycisk->setAutoRaise(true);
    // With NoFocus, clicking the button leaves keyboard focus where it was (for example in the
    // description text), so cut, copy and paste still act on that widget.
    przycisk->setFocusPolicy(Qt::NoFocus);
    pasek->addWidget(przycisk);
    return przycisk;
}

QToolButton* MalyPrzycisk(QWidget* rodzic, const char* nazwa, const QString& podpowiedz,
                          const QIcon& ikona, QRect miejsce)
{
    auto* przycisk = Utworz<QToolButton>(rodzic, nazwa, miejsce);
    przycisk->setToolTip(podpowiedz);
    przycisk->setIcon(ikona);
    // Callers give these buttons a 19x19 rectangle. A 14x14 icon leaves a small margin inside
    // that.
    przycisk->setIconSize(QSize(14, 14));
    przycisk->setAutoRaise(true);
    przycisk->setFocusPolicy(Qt::NoFocus);
    return przycisk;
}

// Builds the combo used to pick a target stage. It is shared by the four situation rows, the four
// arrow rows and the item page. Up to 16 entries show before the drop-down scrolls.
QComboBox* KombiEtapu(QWidget* rodzic, const char* nazwa, QRect miejsce)
{
    auto* kombi = Utworz<QComboBox>(rodzic, nazwa, miejsce);
    kombi->setToolTip(QStringLiteral("Wybrana droga"));
    kombi->setMaxVisibleItems(16);
    return kombi;
}

// When no shortcut is given, the empty key sequence leaves the action without one. The object name
// lets the action be found by name.
QAction* Polecenie(QMenu* menu, const char* nazwa, const QString& tekst,
                   const QKeySequence& skrot = {})
{
    QAction* akcja = menu->addAction(tekst);
    akcja->setObjectName(QLatin1String(nazwa));
    akcja->setShortcut(skrot);
    return akcja;
}

// Runs a handler after the view has handled a release of the left mouse button over its empty
// area (the release is what clears the selection there); clicks on rows come through the view's
// own clicked signal. With both, every click on the stage list reaches its handler.
class KlikPustegoMiejsca : public QObject {
public:
    // Parenting the filter to the view ties the filter's lifetime to the view. The filter is
    // installed on the viewport because an item view receives its mouse events there, not on
    // itself.
    KlikPustegoMiejsca(QAbstractItemView* widok, std::function<void()> handler)
        : QObject(widok), widok_(widok), handler_(std::move(handler))
    {
        widok->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* event) override
    {
        // While the filter re-sends the release below, that same event passes through this filter
        // again. The flag lets it through untouched instead of recursing.
        if (wewnatrz_ || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mysz = static_cast<QMouseEvent*>(event);
        // Releases over a row are left alone, because the view's clicked signal already reports
        // those. Right and middle buttons are ignored too.
        if (mysz->button() != Qt::LeftButton || widok_->indexAt(mysz->position().toPoint()).isValid())
            return false;
        wewnatrz_ = true;
        // The release is delivered to the viewport first, so the view clears its selection before
        // the handler runs and the handler sees the cleared state. Returning true afterwards keeps
        // the original event from reaching the viewport a second time.
        QCoreApplication::sendEvent(obiekt, event);
        wewnatrz_ = false;
        RunHandler(handler_);
        return true;
    }

private:
    // Not owned here: the view is this object's parent.
    QAbstractItemView* widok_;
    std::function<void()> handler_;
    bool wewnatrz_ = false;
};

}  // namespace

// Every action is kept in a member, and PodlaczHandlery later wires those members to their
// handlers. Ctrl+G, Del and F5 here have twins in the list's pop-up menu built in BudujListe.
void TFMain::BudujMenu()
{
    QMenuBar* pasek = menuBar();
    Plik1 = pasek->addMenu(QStringLiteral("&Plik"));
    Nowy1 = Polecenie(Plik1, "Nowy1", QStringLiteral("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Otworz1 = Polecenie(Plik1, "Otworz1", QStringLiteral("&Otwórz..."),
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    // The recent-files submenu starts disabled; nothing in this method adds entries to it.
    Ostatnie1 = Plik1->addMenu(QStringLiteral("Ostatnio otwarte"));
    Ostatnie1->setObjectName(QStringLiteral("Ostatnie1"));
    Ostatnie1->setEnabled(false);
    Zapisz1 = Polecenie(Plik1, "Zapisz1", QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Zapiszjako1 = Polecenie(Plik1, "Zapiszjako1", QStringLiteral("Zapisz jako..."));
    Plik1->addSeparator();
    Preferencje1 = Polecenie(Plik1, "Preferencje1", QStringLiteral("&Preferencje..."));
    Plik1->addSeparator();
    Zakocz1 = Polecenie(Plik1, "Zakocz1", QStringLiteral("Za&kończ"));

    Etap1 = pasek->addMenu(QStringLiteral("&Etap"));
    Dalej1 = Polecenie(Etap1, "Dalej1", QStringLiteral("Dalej"));
    Wstecz1 = Polecenie(Etap1, "Wstecz1", QStringLiteral("Wstecz"));
    Etap1->addSeparator();
    Przejd1 = Polecenie(Etap1, "Przejd1", QStringLiteral("Przejdź do etapu..."),
                        QKeySequence(Qt::CTRL | Qt::Key_G));
    Etap1->addSeparator();
    Zmienazwe1 = Polecenie(Etap1, "Zmienazwe1", QStringLiteral("Zmień nazwę etapu"),
                           QKeySequence(Qt::Key_F8));
    Usu1 = Polecenie(Etap1, "Usu1", QStringLiteral("Usuń etap"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    Etap1->addSeparator();
    Odswiez1 = Polecenie(Etap1, "Odswiez1", QStringLiteral("Odśwież listę"), QKeySequence(Qt::Key_F5));

    Przedmioty1 = pasek->addMenu(QStringLiteral("Pr&zedmioty"));
    Przedmioty1->setObjectName(QStringLiteral("Przedmioty1"));
    Listaprzedmiotw1 = Polecenie(Przedmioty1, "Listaprzedmiotw1", QStringLiteral("Lista przedmiotów"));

    Projekt1 = pasek->addMenu(QStringLiteral("P&rojekt"));
    Uruchom1 = Polecenie(Projekt1, "Uruchom1", QStringLiteral("&Uruchom"), QKeySequence(Qt::Key_F9));
    // Attaches a help context number to the action through HelpContextProperty. The number is used
    // as given.
    Uruchom1->setProperty(HelpContextProperty, 1009);
    Zbudujdystrybucj1 = Polecenie(Projekt1, "Zbudujdystrybucj1", QStringLiteral("&Zbuduj dystrybucję"),
                                  QKeySequence(Qt::Key_F12));
    Zbudujdystrybucj1->setProperty(HelpContextProperty, 1005);
    Projekt1->addSeparator();
    Informacje1 = Polecenie(Projekt1, "Informacje1", QStringLiteral("Informacje o projekcie"));
    Informacje1->setProperty(HelpContextProperty, 1008);

    Pomoc1 = pasek->addMenu(QStringLiteral("Pomo&c"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    Tematypomocy1 = Polecenie(Pomoc1, "Tematypomocy1", QStringLiteral("Tematy pomocy"),
                              QKeySequence(Qt::CTRL | Qt::Key_F1));
    Mojapierwszagra1 = Polecenie(Pomoc1, "Mojapierwszagra1", QStringLiteral("Moja pierwsza gra"));
    Pomoc1->addSeparator();
    Korzystaniezpomocy1 = Polecenie(Pomoc1, "Korzystaniezpomocy1", QStringLiteral("Korzystanie z pomocy"));
    Pomoc1->addSeparator();
    Oprogramie1 = Polecenie(Pomoc1, "Oprogramie1", QStringLiteral("O programie"));
}

void TFMain::BudujPaski()
{
    // Each toolbar gets an object name, because QMainWindow::saveState and restoreState identify
    // toolbars by that name. The fixed height of 30 keeps all four bars the same height whatever
    // their contents are.
    const auto pasek = [this](const char* nazwa, const QString& tytul) {
        auto* p = new QToolBar(tytul, this);
        p->setObjectName(QLatin1String(nazwa));
        p->setMovable(true);
        p->setFloatable(true);
        p->setIconSize(QSize(16, 16));
        p->setFixedHeight(30);
        addToolBar(Qt::TopToolBarArea, p);
        return p;
    };
    Tolbar = pasek("Tolbar", QStringLiteral("Plik"));
    BNew = PrzyciskPaska(Tolbar, "BNew", QStringLiteral("Nowy projekt"), Standardowa(QStyle::SP_FileIcon));
    BOpen = PrzyciskPaska(Tolbar, "BOpen", QStringLiteral("Otwórz projekt"),
                          Standardowa(QStyle::SP_DialogOpenButton));
    BSave = PrzyciskPaska(Tolbar, "BSave", QStringLiteral("Zapisz projekt"),
                          Standardowa(QStyle::SP_DialogSaveButton));
    Tolbar->addSeparator();
    BOptions = PrzyciskPaska(Tolbar, "BOptions", QStringLiteral("Preferencje"),
                             QIcon(QStringLiteral(":/editor/ikony/preferencje.svg")));
    BPomoc = PrzyciskPaska(Tolbar, "BPomoc", QStringLiteral("Pomoc"), Standardowa(QStyle::SP_DialogHelpButton));

    Toolbar972 = pasek("Toolbar972", QStringLiteral("Nawigator"));
    BNewLevel = PrzyciskPaska(Toolbar972, "BNewLevel", QStringLiteral("Nowy etap"),
                              Standardowa(QStyle::SP_FileDialogNewFolder));
    BZmNazwe = PrzyciskPaska(Toolbar972, "BZmNazwe", QStringLiteral("Zmień nazwę etapu"),
                             Standardowa(QStyle::SP_FileDialogDetailedView));
    // A fixed width of 136 keeps the toolbar from resizing as stage names of different lengths are
    // loaded.
    CLevel = new QComboBox(Toolbar972);
    CLevel->setObjectName(QStringLiteral("CLevel"));
    CLevel->setToolTip(QStringLiteral("Aktywny etap"));
    CLevel->setFixedWidth(136);
    CLevel->setMaxVisibleItems(16);
    Toolbar972->addWidget(CLevel);
    Typ = new QComboBox(Toolbar972);
    Typ->setObjectName(QStringLiteral("Typ"));
    Typ->setToolTip(QStringLiteral("Typ etapu"));
    // As wide as its longest type with its picture, whatever font stands in for Tahoma.
    Typ->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Typ->setIconSize(QSize(12, 12));
    // The combo's rows are not in tab order. Row 0 is Kierunki and row 1 is Sytuacje, while in
    // BudujStrony tab 0 is Sytuacje and tab 1 is Kierunki; rows 2 and 3 match tabs 2 and 3. Each
    // type carries the same Syt_Kier_Stop picture in both places (Kierunki 1, Sytuacje 0,
    // Inwentarz 3, Koniec 2).
    Typ->addItem(Syt_Kier_Stop[1], QStringLiteral("Kierunki"));
    Typ->addItem(Syt_Kier_Stop[0], QStringLiteral("Sytuacje"));
    Typ->addItem(Syt_Kier_Stop[3], QStringLiteral("Inwentarz"));
    Typ->addItem(Syt_Kier_Stop[2], QStringLiteral("Koniec"));
    Toolbar972->addWidget(Typ);

    Toolbar973 = pasek("Toolbar973", QStringLiteral("Projekt"));
    Podglad = PrzyciskPaska(Toolbar973, "Podglad", QStringLiteral("Uruchom projekt"),
                            Standardowa(QStyle::SP_MediaPlay));
    Waciwoci = PrzyciskPaska(Toolbar973, "Waciwoci", QStringLiteral("Właściwości projektu"),
                             Standardowa(QStyle::SP_FileDialogInfoView));

    // The three buttons here repeat the list's pop-up commands. PodlaczHandlery sends them to
    // Przejd1Click, OdswierzClick and Usu1Click.
    Toolbar974 = pasek("Toolbar974", QStringLiteral("Lista etapów"));
    RxSpeedButton8 = PrzyciskPaska(Toolbar974, "RxSpeedButton8", QStringLiteral("Przejdź do etapu z listy"),
                                   Standardowa(QStyle::SP_ArrowForward));
    Odswierz = PrzyciskPaska(Toolbar974, "Odswierz", QStringLiteral("Odśwież listę"),
                             Standardowa(QStyle::SP_BrowserReload));
    RxSpeedButton7 = PrzyciskPaska(Toolbar974, "RxSpeedButton7", QStringLiteral("Usuń etap z listy"),
                                   Standardowa(QStyle::SP_TrashIcon));
}

void TFMain::BudujOpis()
{
    QWidget* srodek = centralWidget();
    // The 281-pixel bar starting at x 16 ends at x 297, where the four 19-pixel buttons start
    // (297, 316, 335, 354). They end at 373, which is the right edge of Opis (16 + 357).
    TytulOpis = PasekTytulu(srodek, "TytulOpis", QStringLiteral("Opis sytuacji"), QRect(16, 6, 281, 19));
    BSMorphButton1 = MalyPrzycisk(srodek, "BSMorphButton1", QStringLiteral("Wczytaj opis z pliku"),
                                  Standardowa(QStyle::SP_DialogOpenButton), QRect(297, 6, 19, 19));
    // The editor's own pictures, whatever icon theme the desktop has (or none).
    BSMorphButton2 = MalyPrzycisk(srodek, "BSMorphButton2", QStringLiteral("Wytnij"),
                                  QIcon(QStringLiteral(":/editor/ikony/wytnij.svg")), QRect(316, 6, 19, 19));
    BSMorphButton3 = MalyPrzycisk(srodek, "BSMorphButton3", QStringLiteral("Kopiuj"),
                                  QIcon(QStringLiteral(":/editor/ikony/kopiuj.svg")), QRect(335, 6, 19, 19));
    BSMorphButton4 = MalyPrzycisk(srodek, "BSMorphButton4", QStringLiteral("Wklej"),
                                  QIcon(QStringLiteral(":/editor/ikony/wklej.svg")), QRect(354, 6, 19, 19));
    Opis = Utworz<QPlainTextEdit>(srodek, "Opis", QRect(16, 25, 357, 193));
    Opis->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Long words that fit no line are broken anywhere, and horizontal scrolling is switched off,
    // so no text ever runs beyond the box's width.
    Opis->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The vertical bar is always present, so the wrapping width does not change when the text
    // grows past the box's height.
    Opis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Opis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Opis->setProperty(HelpContextProperty, 1003);
}

void TFMain::BudujStrony()
{
    QWidget* srodek = centralWidget();
    TytulRodzaje = PasekTytulu(srodek, "TytulRodzaje", QStringLiteral("Rodzaje etapów"), QRect(16, 224, 357, 19));
    // Starts 2 pixels below the "Rodzaje etapów" bar (224 + 19 = 243) and shares its x and width.
    Page = Utworz<QTabWidget>(srodek, "Page", QRect(16, 245, 357, 161));
    // The four tabs fit the page's width side by side, as on the design.
    Page->setUsesScrollButtons(false);
    Page->setIconSize(QSize(14, 14));
    Page->tabBar()->setExpanding(false);
    Page->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 6px; }"));
    // Each page is created without a parent; addTab reparents it into the tab widget. Tabs get
    // their index from call order, so Syt is 0, Kier 1, Inwent 2 and Koniec 3.
    const auto strona = [this](const char* nazwa, const QString& tytul, int ikona) {
        auto* s = new QWidget;
        s->setObjectName(QLatin1String(nazwa));
        Page->addTab(s, Syt_Kier_Stop[ikona], tytul);
        return s;
    };
    Syt = strona("Syt", QStringLiteral("Sytuacje"), 0);
    Kier = strona("Kier", QStringLiteral("Kierunki"), 1);
    Inwent = strona("Inwent", QStringLiteral("Inwentarz"), 3);
    Koniec = strona("Koniec", QStringLiteral("Koniec"), 2);
    Syt->setProperty(HelpContextProperty, 1003);
    Kier->setProperty(HelpContextProperty, 1004);

    // Situations: 1 top left, 2 bottom left, 3 top right, 4 bottom right.
    const std::array<const char*, 4> nazwyT{"T1", "T2", "T3", "T4"};
    const std::array<const char*, 4> nazwyB{"B1", "B2", "B3", "B4"};
    const std::array<const char*, 4> nazwyE{"E1", "E2", "E3", "E4"};
    const std::array<const char*, 4> nazwyBut{"But1", "But2", "But3", "But4"};
    const std::array<QString, 4> podpowiedziB{
        QStringLiteral("Tekst przycisku numer 1"), QStringLiteral("Tekst przycisku nr 2"),
        QStringLiteral("Tekst przycisku nr 3"), QStringLiteral("Tekst przycisku nr 4")};
    std::array<QCheckBox*, 4> t{};
    std::array<QLineEdit*, 4> b{};
    std::array<QComboBox*, 4> e{};
    std::array<QPushButton*, 4> but{};
    // Worked placement: i=0 gives (4,6), i=1 (4,70), i=2 (178,6), i=3 (178,70). Each cell is 168
    // wide. The tick box (40) plus the line edit (128) fill the top row, and the combo (142) plus
    // a 2-pixel gap plus the button (24) fill the row 26 pixels lower. So for i=3 the button spans
    // x 322 to 346.
    for (int i = 0; i < 4; ++i) {
        const int x = i < 2 ? 4 : 178;
        const int y = i % 2 == 0 ? 6 : 70;
        t[i] = Utworz<QCheckBox>(Syt, nazwyT[i], QRect(x, y, 40, 22));
        t[i]->setText(QStringLiteral("%1)").arg(i + 1));
        // All four situations start ticked.
        t[i]->setChecked(true);
        b[i] = Utworz<QLineEdit>(Syt, nazwyB[i], QRect(x + 40, y, 128, 22));
        b[i]->setToolTip(podpowiedziB[i]);
        b[i]->setProperty(HelpContextProperty, 1004);
        // The target under the tick box and the caption, as wide as an arrow's target.
        e[i] = KombiEtapu(Syt, nazwyE[i], QRect(x, y + 26, 142, 22));
        but[i] = Utworz<QPushButton>(Syt, nazwyBut[i], QRect(x + 144, y + 26, 24, 22));
        but[i]->setText(QStringLiteral("..."));
        but[i]->setToolTip(QStringLiteral("Zaawansowane..."));
    }
    // The arrays exist only so the loop can fill them. The numbered members take the widgets by
    // array index, so T1 is the top-left cell and T4 the bottom-right one.
    std::tie(T1, T2, T3, T4) = std::tie(t[0], t[1], t[2], t[3]);
    std::tie(B1, B2, B3, B4) = std::tie(b[0], b[1], b[2], b[3]);
    std::tie(E1, E2, E3, E4) = std::tie(e[0], e[1], e[2], e[3]);
    std::tie(But1, But2, But3, But4) = std::tie(but[0], but[1], but[2], but[3]);

    // Arrows: up top left, down bottom left, left top right, right bottom right.
    const std::array<const char*, 4> nazwyF{"f1", "f2", "f3", "f4"};
    const std::array<const char*, 4> nazwyK{"Up", "Down", "Left", "Right"};
    const std::array<const char*, 4> nazwyBT{"BTUp", "BTDown", "BTLeft", "BTRight"};
    const std::array<QString, 4> napisyF{QStringLiteral("Góra"), QStringLiteral("Dół"),
                                         QStringLiteral("Lewo"), QStringLiteral("Prawo")};
    const std::array<QStyle::StandardPixmap, 4> strzalki{QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                                         QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight};
    std::array<QCheckBox*, 4> f{};
    std::array<QComboBox*, 4> k{};
    std::array<QPushButton*, 4> bt{};
    // Same grid as the situations, with cells 166 wide. The tick box spans the whole top row, and
    // below it are the combo (138), a 4-pixel gap and the button (24).
    for (int i = 0; i < 4; ++i) {
        const int x = i < 2 ? 4 : 178;
        const int y = i % 2 == 0 ? 6 : 70;
        f[i] = Utworz<QCheckBox>(Kier, nazwyF[i], QRect(x, y, 166, 22));
        f[i]->setText(napisyF[i]);
        f[i]->setIcon(Standardowa(strzalki[i]));
        f[i]->setChecked(true);
        k[i] = KombiEtapu(Kier, nazwyK[i], QRect(x, y + 26, 138, 22));
        bt[i] = Utworz<QPushButton>(Kier, nazwyBT[i], QRect(x + 142, y + 26, 24, 22));
        bt[i]->setText(QStringLiteral("..."));
        bt[i]->setToolTip(QStringLiteral("Zaawansowane..."));
    }
    std::tie(f1, f2, f3, f4) = std::tie(f[0], f[1], f[2], f[3]);
    std::tie(Up, Down, Left, Right) = std::tie(k[0], k[1], k[2], k[3]);
    std::tie(BTUp, BTDown, BTLeft, BTRight) = std::tie(bt[0], bt[1], bt[2], bt[3]);

    // Item stage: the labels as wide as their texts, the combos taking the rest of the row, the
    // tick box's text wrapping onto a second line where one does not hold it.
    GrupaPrzedmiot = Utworz<QGroupBox>(Inwent, "GrupaPrzedmiot", QRect(4, 2, 343, 128));
    GrupaPrzedmiot->setTitle(QStringLiteral("Dodanie nowego przedmiotu"));
    auto* etykieta1 = Utworz<QLabel>(GrupaPrzedmiot, "Label1", QRect(8, 22, 130, 20));
    etykieta1->setText(QStringLiteral("Nazwa przedmiotu: "));
    NazwaPrzedm = Utworz<QComboBox>(GrupaPrzedmiot, "NazwaPrzedm", QRect(140, 20, 195, 22));
    NazwaPrzedm->setToolTip(QStringLiteral(
        "Nazwa dodawanego przedmiotu\n"
        "(aby utworzyć nowy przedmiot wybierz \"Przedmioty->Lista przedmiotów\")"));
    auto* etykieta2 = Utworz<QLabel>(GrupaPrzedmiot, "Label2", QRect(8, 50, 130, 20));
    etykieta2->setText(QStringLiteral("Po dodaniu przejdź do:"));
    DrogaPrzedm = KombiEtapu(GrupaPrzedmiot, "DrogaPrzedm", QRect(140, 48, 195, 22));
    FastLev = Utworz<TPoleZawijane>(GrupaPrzedmiot, "FastLev", QRect(8, 80, 330, 40));
    FastLev->setText(QStringLiteral("Zabierz przedmiot i od razu przejdź do następnego etapu"));
    auto* ukladPrzedmiotu = new QGridLayout(GrupaPrzedmiot);
    ukladPrzedmiotu->setContentsMargins(8, 4, 8, 4);
    ukladPrzedmiotu->setHorizontalSpacing(6);
    ukladPrzedmiotu->addWidget(etykieta1, 0, 0);
    ukladPrzedmiotu->addWidget(NazwaPrzedm, 0, 1);
    ukladPrzedmiotu->addWidget(etykieta2, 1, 0);
    ukladPrzedmiotu->addWidget(DrogaPrzedm, 1, 1);
    ukladPrzedmiotu->addWidget(FastLev, 2, 0, 1, 2);
    // Only column 1 stretches, so column 0 stays at the labels' natural width and the combos take
    // the remaining width. FastLev spans both columns in row 2.
    ukladPrzedmiotu->setColumnStretch(1, 1);

    // End stage: the end button's caption is held but not offered for editing.
    Tekst = Utworz<QLineEdit>(Koniec, "Tekst", QRect(8, 8, 200, 22));
    Tekst->setToolTip(QStringLiteral("Tekst przycisku końcowego"));
    Tekst->setText(QStringLiteral("Koniec :-("));
    Tekst->hide();
    GrupaPodglad = Utworz<QGroupBox>(Koniec, "GrupaPodglad", QRect(8, 36, 200, 70));
    GrupaPodglad->setTitle(QStringLiteral("Podgląd"));
    // The preview button shows the same default caption as Tekst. The whole group starts hidden.
    Button1 = Utworz<QPushButton>(GrupaPodglad, "Button1", QRect(10, 24, 120, 28));
    Button1->setText(QStringLiteral("Koniec :-("));
    GrupaPodglad->hide();
}

void TFMain::BudujMedia()
{
    QWidget* srodek = centralWidget();
    TytulMultimedia = PasekTytulu(srodek, "TytulMultimedia", QStringLiteral("Multimedia"), QRect(392, 6, 201, 19));
    PC1 = Utworz<QTabWidget>(srodek, "PC1", QRect(392, 27, 201, 191));
    Obraz = new QWidget;
    Obraz->setObjectName(QStringLiteral("Obraz"));
    PC1->addTab(Obraz, QStringLiteral("Obraz"));
    Dzwiek = new QWidget;
    Dzwiek->setObjectName(QStringLiteral("Dzwiek"));
    PC1->addTab(Dzwiek, QStringLiteral("Dźwięk"));

    // Fr is the unlabeled tick box just left of the file name field. Rys starts disabled.
    Fr = Utworz<QCheckBox>(Obraz, "Fr", QRect(4, 4, 20, 22));
    Fr->setToolTip(QStringLiteral("Aktywuj/deaktywuj obraz"));
    Rys = Utworz<TNazwaPlikuEdit>(Obraz, "Rys", QRect(24, 4, 167, 22));
    Rys->Filter = QStringLiteral("Rysunki|*.bmp;*.jpg;*.jpeg;*.gif;*.wmf;*.emf;*.ico");
    Rys->setToolTip(QStringLiteral("Nazwa pliku graficznego"));
    Rys->setProperty(HelpContextProperty, 1007);
    Rys->setEnabled(false);
    Image = Utworz<QLabel>(Obraz, "Image", QRect(4, 30, 177, 129));
    // The picture is stretched to fill the 177x129 label, without keeping its aspect ratio.
    Image->setScaledContents(true);
    Image->setFrameShape(QFrame::Box);
    pr = Utworz<QPushButton>(Obraz, "pr", QRect(183, 30, 14, 18));
    pr->setText(QStringLiteral("P"));
    pr->setToolTip(QStringLiteral("Odśwież podgląd"));
    pr->setProperty(HelpContextProperty, 1007);

    fs = Utworz<QCheckBox>(Dzwiek, "fs", QRect(4, 4, 120, 22));
    fs->setText(QStringLiteral("Dźwięk"));
    fs->setToolTip(QStringLiteral("Aktywacja/deaktywacja dźwięku"));
    fs->setProperty(HelpContextProperty, 1006);
    Sound = Utworz<TNazwaPlikuEdit>(Dzwiek, "Sound", QRect(4, 30, 187, 22));
    Sound->Filter = QStringLiteral("Pliki Wave|*.wav");
    Sound->setToolTip(QStringLiteral("Nazwa pliku dźwiękowego"));
    Sound->setProperty(HelpContextProperty, 1006);
    Sound->setEnabled(false);
    BitBtn1 = Utworz<QPushButton>(Dzwiek, "BitBtn1", QRect(4, 60, 60, 28));
    BitBtn1->setIcon(Standardowa(QStyle::SP_MediaPlay));
    BitBtn1->setToolTip(QStringLiteral("Odtwarzaj dźwięk"));
    BitBtn1->setProperty(HelpContextProperty, 1006);
    // The player is a child of the main window, so it lives as long as the window does.
    Media = new TMediaPlayer(this);
    Media->setObjectName(QStringLiteral("Media"));
}

void TFMain::BudujListe()
{
    QWidget* srodek = centralWidget();
    // The 161-pixel bar ends at 553. The two 19-pixel buttons at 554 and 574 end at 593, the
    // list's right edge (392 + 201).
    TytulLista = PasekTytulu(srodek, "TytulLista", QStringLiteral("Lista etapów"), QRect(392, 224, 161, 19));
    BSMorphButton5 = MalyPrzycisk(srodek, "BSMorphButton5", QStringLiteral("Przejdź do zaznaczonego etapu"),
                                  Standardowa(QStyle::SP_ArrowForward), QRect(554, 224, 19, 19));
    BSMorphButton6 = MalyPrzycisk(srodek, "BSMorphButton6", QStringLiteral("Usuń zaznaczony etap"),
                                  Standardowa(QStyle::SP_TrashIcon), QRect(574, 224, 19, 19));
    Lista = Utworz<TWidokListyEtapow>(srodek, "Lista", QRect(392, 245, 201, 158));
    Lista->setColumnWidth(0, 140);
    Lista->setColumnWidth(1, 40);
    Lista->setIconSize(QSize(16, 16));
    // With CustomContextMenu the list emits customContextMenuRequested instead of showing a menu
    // itself; PodlaczHandlery answers it with PopupLista.
    Lista->setContextMenuPolicy(Qt::CustomContextMenu);
    Lista->setProperty(HelpContextProperty, 1004);

    PopupLista = new QMenu(this);
    PopupLista->setObjectName(QStringLiteral("PopupLista"));
    Przejd2 = Polecenie(PopupLista, "Przejd2", QStringLiteral("Przejdź do etapu"), QKeySequence(Qt::CTRL | Qt::Key_G));
    Usu2 = Polecenie(PopupLista, "Usu2", QStringLiteral("Usuń"), QKeySequence(Qt::Key_Delete));
    Odswierz2 = Polecenie(PopupLista, "Odswierz2", QStringLiteral("Odświerz"), QKeySequence(Qt::Key_F5));
    // Del acts only while the list has the focus (in the description it deletes text); Ctrl+G and
    // F5 act through the main menu's entries anywhere in the window.
    Przejd2->setShortcutVisibleInContextMenu(true);
    Odswierz2->setShortcutVisibleInContextMenu(true);
    // This action belongs to the list and is not in PodlaczHandlery's tables, so it is connected
    // to Usu1Click right here. Usu2 in the pop-up menu triggers the same handler when chosen
    // there.
    auto* usun = new QAction(Lista);
    usun->setObjectName(QStringLiteral("UsunZListy"));
    usun->setShortcut(QKeySequence(Qt::Key_Delete));
    usun->setShortcutContext(Qt::WidgetShortcut);
    Lista->addAction(usun);
    Podlacz(usun, &QAction::triggered, this, &TFMain::Usu1Click);
}

void TFMain::BudujStatus()
{
    QStatusBar* pasek = statusBar();
    // The height is fixed at 24 and the size grip is off. The three panels take 150 + 86 + 138 =
    // 374 pixels.
    pasek->setFixedHeight(24);
    pasek->setSizeGripEnabled(false);
    const auto panel = [pasek](const char* nazwa, int szerokosc, const QString& podpowiedz) {
        auto* p = new QLabel(pasek);
        p->setObjectName(QLatin1String(nazwa));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setFixedWidth(szerokosc);
        p->setToolTip(podpowiedz);
        // These are normal (not permanent) status bar widgets, so a temporary message from
        // showMessage covers them while it is shown.
        pasek->addWidget(p);
        return p;
    };
    PLevelName = panel("PLevelName", 150, QStringLiteral("Aktywny Level"));
    Punkty = panel("Punkty", 86, QStringLiteral("Punkty"));
    PPrzedmioty = panel("PPrzedmioty", 138, QStringLiteral("Przedmioty"));
}

// Reads every widget and action pointer that the Build methods set, so it has to run after all of
// them. Several entries lead to one handler: Przejd1Click is reached from the Etap menu, the
// pop-up menu, two buttons and a double click on the list.
void TFMain::PodlaczHandlery()
{
    const std::pair<QAction*, void (TFMain::*)()> polecenia[] = {
        {Nowy1, &TFMain::BNewClick},           {Otworz1, &TFMain::BOpenClick},
        {Zapisz1, &TFMain::BSaveClick},        {Zapiszjako1, &TFMain::Zapiszjako1Click},
        {Zakocz1, &TFMain::Zakocz1Click},      {Dalej1, &TFMain::Dalej1Click},
        {Wstecz1, &TFMain::Wstecz1Click},      {Przejd1, &TFMain::Przejd1Click},
        {Zmienazwe1, &TFMain::BZmNazweClick},  {Usu1, &TFMain::Usu1Click},
        {Odswiez1, &TFMain::OdswierzClick},    {Uruchom1, &TFMain::PodgladClick},
        {Zbudujdystrybucj1, &TFMain::Zbudujdystrybucj1Click},
        {Przejd2, &TFMain::Przejd1Click},      {Usu2, &TFMain::Usu1Click},
        {Odswierz2, &TFMain::OdswierzClick},
        {Listaprzedmiotw1, &TFMain::Listaprzedmiotw1Click},
        {Tematypomocy1, &TFMain::Tematypomocy1Click},
        {Mojapierwszagra1, &TFMain::Mojapierwszagra1Click},
        {Korzystaniezpomocy1, &TFMain::Korzystaniezpomocy1Click},
        {Preferencje1, &TFMain::BOptionsClick},
        {Informacje1, &TFMain::WaciwociClick},
        {Oprogramie1, &TFMain::Oprogramie1Click},
    };
    for (const auto& [akcja, handler] : polecenia)
        Podlacz(akcja, &QAction::triggered, this, handler);

    // clicked on a tick box fires only for the user's toggles; setChecked from code does not reach
    // T1Click through fsClick.
    const std::pair<QAbstractButton*, void (TFMain::*)()> klikniecia[] = {
        {BNew, &TFMain::BNewClick},
        {BOpen, &TFMain::BOpenClick},
        {BSave, &TFMain::BSaveClick},
        {BNewLevel, &TFMain::BNewLevelClick},
        {BZmNazwe, &TFMain::BZmNazweClick},
        {Podglad, &TFMain::PodgladClick},
        {Waciwoci, &TFMain::WaciwociClick},
        {BOptions, &TFMain::BOptionsClick},
        {RxSpeedButton8, &TFMain::Przejd1Click},
        {Odswierz, &TFMain::OdswierzClick},
        {RxSpeedButton7, &TFMain::Usu1Click},
        {BPomoc, &TFMain::Tematypomocy1Click},
        {BSMorphButton5, &TFMain::Przejd1Click},
        {BSMorphButton6, &TFMain::Usu1Click},
        {BSMorphButton1, &TFMain::BSMorphButton1Click},
        {BSMorphButton2, &TFMain::BSMorphButton2Click},
        {BSMorphButton3, &TFMain::BSMorphButton3Click},
        {BSMorphButton4, &TFMain::BSMorphButton4Click},
        {T1, &TFMain::T1Click},
        {T2, &TFMain::T2Click},
        {T3, &TFMain::T3Click},
        {T4, &TFMain::T4Click},
        {f1, &TFMain::f1Click},
        {f2, &TFMain::f2Click},
        {f3, &TFMain::f3Click},
        {f4, &TFMain::f4Click},
        {Fr, &TFMain::frClick},
        {pr, &TFMain::prClick},
        {fs, &TFMain::fsClick},
        {BitBtn1, &TFMain::BitBtn1Click},
        {But1, &TFMain::But1Click},
        {But2, &TFMain::But2Click},
        {But3, &TFMain::But3Click},
        {But4, &TFMain::But4Click},
        {BTUp, &TFMain::BTUpClick},
        {BTDown, &TFMain::BTDownClick},
        {BTLeft, &TFMain::BTLeftClick},
        {BTRight, &TFMain::BTRightClick},
    };
    for (const auto& [kontrolka, handler] : klikniecia)
        Podlacz(kontrolka, &QAbstractButton::clicked, this, handler);

    // activated fires only when the user picks an entry, so filling CLevel or Typ from code does
    // not call CLevelChange or TypChange. currentChanged on the tab widget, by contrast, fires for
    // tab switches made by code as well.
    Podlacz(CLevel, &QComboBox::activated, this, &TFMain::CLevelChange);
    Podlacz(Typ, &QComboBox::activated, this, &TFMain::TypChange);
    Podlacz(Page, &QTabWidget::currentChanged, this, &TFMain::PageChange);
    Podlacz(Tekst, &QLineEdit::textEdited, this, &TFMain::TekstChange);
    // clicked reports only valid rows. The filter on the next line covers clicks on empty space,
    // and it is owned by the list.
    Podlacz(Lista, &QAbstractItemView::clicked, this, &TFMain::ListaClick);
    new KlikPustegoMiejsca(Lista, [this] { ListaClick(); });
    Podlacz(Lista, &QAbstractItemView::doubleClicked, this, &TFMain::Przejd1Click);
    connect(Lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& miejsce) {
        RunHandler([&] {
            PopupListaPopup();
            // For item views the requested position is in viewport coordinates, so it is mapped
            // from the viewport, not the list. PopupListaPopup runs before the menu opens.
            PopupLista->popup(Lista->viewport()->mapToGlobal(miejsce));
        });
    });
    BitBtn1->installEventFilter(this);
    WlaczKlawiszPomocy(this);
}
