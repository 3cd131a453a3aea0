// The main window: shared editor state, creation and the close request.
#include "editor/TFMain.h"
#include "editor/ListaEtapow.h"
#include "editor/ModelEtapow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

#include "editor/TFUstawienia.h"
#include "editor/XPMenu.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"

DokumentProjektu IniProjektu;
QString NazwaPliku;
bool BezNazwy = true;
std::array<int32_t, 4> PunktyEtapu{};
QIcon DomyslnaIkona;
TStrings ListaSekcji;
int32_t NumerEtapu = 0;
TMaxPunkty MaxPunktyProjektu(IniProjektu);
TFMain* FMain = nullptr;

static void InicjujZasoby()
{
    Q_INIT_RESOURCE(editor);
    // Where the desktop's icon theme has no cut, copy, paste or clear picture (Debian's install
    // without a desktop has no theme at all), Qt's own controls take the editor's: its theme
    // "fabulant" is the one to fall back on.
    const QString motywy = QStringLiteral(":/editor/ikony/motyw");
    if (!QIcon::themeSearchPaths().contains(motywy))
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << motywy);
    const QString nasz = QStringLiteral("fabulant");
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(nasz);  // no theme at all: ours, which goes on to hicolor
    else if (QIcon::themeName() != nasz)
        QIcon::setFallbackThemeName(nasz);
}

void ZerujStanEdytora()
{
    InicjujZasoby();
    IniProjektu.Clear();
    NazwaPliku.clear();
    BezNazwy = true;
    PunktyEtapu = {};
    ListaSekcji.clear();
    NumerEtapu = 0;
    ZapomnijUtraconeZnaki();
    DomyslnaIkona = QIcon(QStringLiteral(":/editor/ikony/przedmiot.svg"));
}

int ZnajdzWCombo(const QComboBox* combo, const QString& name)
{
    // The combos of the shared stage model (column 0, top level) look the name up in its index.
    if (const auto* etapy = qobject_cast<const TModelEtapow*>(combo->model()))
        return etapy->OstatniWiersz(name);
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemText(i) == name)
            return i;
    return -1;
}

TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    InicjujZasoby();
    setObjectName(QStringLiteral("FMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(11);
    setFont(czcionka);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(paleta);

    Syt_Kier_Stop = {QIcon(QStringLiteral(":/editor/ikony/sytuacje.svg")),
                     QIcon(QStringLiteral(":/editor/ikony/kierunki.svg")),
                     QIcon(QStringLiteral(":/editor/ikony/koniec.svg")),
                     QIcon(QStringLiteral(":/editor/ikony/inwentarz.svg"))};

    auto* srodek = new QWidget(this);
    srodek->setObjectName(QStringLiteral("Srodek"));
    srodek->setFixedSize(610, 473 - 30 - 24);
    setCentralWidget(srodek);

    WierszeEtapow = std::make_unique<TListaEtapow>(IniProjektu);

    BudujMenu();
    BudujPaski();
    BudujOpis();
    BudujStrony();
    BudujMedia();
    BudujListe();
    BudujStatus();
    PodlaczHandlery();
    XPMenu1 = new TXPMenu(this);
    XPMenu1->Dolacz(menuBar());
    XPMenu1->Dolacz(PopupLista);
    setFixedSize(610, menuBar()->sizeHint().height() + 473);
    move(189, 190);

    FormCreate();
    WczytajFormularz();
}

TFMain::~TFMain()
{
    // Ended without a close request (the application quit, or its owner deleted it): the form
    // storage still keeps where things were.
    if (!formularzZapisany_)
        ZapiszFormularz();
    // The stage list's and the stage combos' models read the rows of the stage list, which goes
    // before the widgets.
    Lista->Model()->Oproznij();
    for (QComboBox* kombi : KombiEtapow())
        if (auto* model = kombi ? qobject_cast<TModelEtapow*>(kombi->model()) : nullptr)
            model->Odwiaz();
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::FormCreate()
{
    ZerujStanEdytora();
    ListaClick();
    TFUstawienia::WczytajUstawienia(*this);
    BezNazwy = true;
    IniProjektu.Clear();
    CzyscEdytor(true);
    DodajEtap(true);
    NazwaPliku.clear();
    TekstNowegoProjektu = IniProjektu.GetText();
    setWindowTitle(QStringLiteral("QX Fabulant [Bez Nazwy]"));
}

std::array<QComboBox*, 10> TFMain::KombiEtapow() const
{
    return {E1, E2, E3, E4, Up, Down, Left, Right, CLevel, DrogaPrzedm};
}

void TFMain::closeEvent(QCloseEvent* event)
{
    bool zamknij = false;
    RunHandler([&] {
        ZapiszFormularz();
        zamknij = FormClose();
    });
    formularzZapisany_ = zamknij;
    if (zamknij)
        event->accept();
    else
        event->ignore();
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn1 && event->type() == QEvent::MouseButtonPress) {
        auto* mysz = static_cast<QMouseEvent*>(event);
        RunHandler([&] { BitBtn1MouseDown(mysz); });
        if (mysz->button() == Qt::RightButton)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
