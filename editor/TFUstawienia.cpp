// The preferences dialog and the menu switches of the settings file.
#include "editor/TFUstawienia.h"

#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <algorithm>

#include "cipher/Exception.h"
#include "editor/Kontrolki.h"
#include "editor/Pomoc.h"
#include "editor/RecentFiles.h"
#include "editor/TFMain.h"
#include "editor/Ustawienia.h"
#include "editor/XPMenu.h"
#include "platform/Application.h"
#include "platform/IniFile.h"

// FMain, not this pointer, is what FormShow and BOKClick reach for the recent-files list and the
// menu; the dialog reads nothing through FUstawienia itself.
TFUstawienia* FUstawienia = nullptr;

TUpDown::TUpDown(QLineEdit* edit, int min, int max, QWidget* parent)
    : QWidget(parent), Gora(new QToolButton(this)), Dol(new QToolButton(this)), edit_(edit), min_(min),
      max_(max), pozycja_(min)
{
    // Without focus the arrows leave the caret in the edit, and auto-repeat keeps stepping while
    // an arrow is held down.
    for (QToolButton* przycisk : {Gora, Dol}) {
        przycisk->setFocusPolicy(Qt::NoFocus);
        przycisk->setAutoRepeat(true);
    }
    Gora->setObjectName(QStringLiteral("Gora"));
    Gora->setArrowType(Qt::UpArrow);
    Dol->setObjectName(QStringLiteral("Dol"));
    Dol->setArrowType(Qt::DownArrow);
    connect(Gora, &QToolButton::clicked, this, [this] { Krok(1); });
    connect(Dol, &QToolButton::clicked, this, [this] { Krok(-1); });
}

// The edit's text wins over the stored position whenever it parses, so a step starts from what the
// user typed. With 0..100 and text "150", the position becomes 100, then 101 is clamped back to
// 100. With text "abc" and a last position of 7, an up step gives 8 and the edit then shows "8".
void TUpDown::Krok(int o)
{
    int wartosc = 0;
    if (TryParseIniInteger(edit_->text(), wartosc))
        pozycja_ = std::clamp(wartosc, min_, max_);
    pozycja_ = std::clamp(pozycja_ + o, min_, max_);
    edit_->setText(QString::number(pozycja_));
}

TFUstawienia::TFUstawienia(QWidget* parent) : QDialog(parent, RamkaStalegoOkna)
{
    setObjectName(QStringLiteral("FUstawienia"));
    setWindowTitle(QStringLiteral("Preferencje"));
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(11);
    setFont(czcionka);
    setFixedSize(481, 271);

    PageControl1 = Utworz<QTabWidget>(this, "PageControl1", QRect(4, 4, 473, 224));
    Ogolne = new QWidget;
    Ogolne->setObjectName(QStringLiteral("Ogolne"));
    PageControl1->addTab(Ogolne, QStringLiteral("Ogólne"));
    Wyglad = new QWidget;
    Wyglad->setObjectName(QStringLiteral("Wyglad"));
    PageControl1->addTab(Wyglad, QStringLiteral("Wygląd"));
    // The "Wygląd" page is the one shown first, although "Ogólne" is added first.
    PageControl1->setCurrentWidget(Wyglad);

    auto* ostatnie = Utworz<QGroupBox>(Ogolne, "GroupBox1", QRect(8, 8, 449, 72));
    ostatnie->setTitle(QStringLiteral("Ostatnio otwarte"));
    auto* opis = Utworz<QLabel>(ostatnie, "Label1", QRect(12, 22, 240, 36));
    opis->setText(QStringLiteral("Ilość przechowywanych nazw plików\nw menu \"Ostatnio otwarte\""));
    SpinEdit = Utworz<QLineEdit>(ostatnie, "SpinEdit", QRect(264, 28, 49, 21));
    SpinEdit->setText(QStringLiteral("0"));
    // Only the arrows keep to 0..100; a typed number outside that range reaches BOKClick
    // unchanged.
    UpDown1 = new TUpDown(SpinEdit, 0, 100, ostatnie);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(313, 28, 15, 21);
    // The arrows' rectangles are in the control's own coordinates: the two halves of its 15 x 21
    // area.
    UpDown1->Gora->setGeometry(0, 0, 15, 10);
    UpDown1->Dol->setGeometry(0, 10, 15, 11);

    auto* menu = Utworz<QGroupBox>(Wyglad, "GroupBox2", QRect(8, 8, 449, 96));
    menu->setTitle(QStringLiteral("Menu"));
    LStylXP = Utworz<QCheckBox>(menu, "LStylXP", QRect(12, 20, 300, 20));
    LStylXP->setText(QStringLiteral("Styl Office XP"));
    LGradient = Utworz<QCheckBox>(menu, "LGradient", QRect(12, 44, 300, 20));
    LGradient->setText(QStringLiteral("Gradientowy pasek"));
    LSysColor = Utworz<QCheckBox>(menu, "LSysColor", QRect(12, 68, 300, 20));
    LSysColor->setText(QStringLiteral("Kolory systemowe"));
    // A box takes clicks on its mark and caption only: as wide as they are.
    for (QCheckBox* pole : {LStylXP, LGradient, LSysColor})
        pole->adjustSize();

    BOK = Utworz<QPushButton>(this, "BOK", QRect(238, 238, 75, 25));
    BOK->setText(QStringLiteral("OK"));
    BOK->setDefault(true);
    BAnuluj = Utworz<QPushButton>(this, "BAnuluj", QRect(318, 238, 75, 25));
    BAnuluj->setText(QStringLiteral("Anuluj"));
    BPomoc = Utworz<QPushButton>(this, "BPomoc", QRect(398, 238, 75, 25));
    BPomoc->setText(QStringLiteral("Pomoc"));

    Podlacz(BOK, &QPushButton::clicked, this, &TFUstawienia::BOKClick);
    // Cancel only closes the dialog: nothing is applied or written, and the next non-spontaneous
    // show refills every field.
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Podlacz(BPomoc, &QPushButton::clicked, this, &TFUstawienia::BPomocClick);
}

void TFUstawienia::WczytajUstawienia(TFMain& okno)
{
    using namespace Ustawienia;
    const TIniFile ini(FabulIniPath());
    const QString sekcja = QLatin1String(Konfiguracja);
    okno.XPMenu1->SetActive(ini.ReadBool(sekcja, QLatin1String(StylXP), DomyslnyStylXP));
    okno.XPMenu1->SetGradient(ini.ReadBool(sekcja, QLatin1String(Gradient), DomyslnyGradient));
    okno.XPMenu1->SetUseSystemColors(ini.ReadBool(sekcja, QLatin1String(SysColors), DomyslneSysColors));
}

void TFUstawienia::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised dialog;
    // skipping them keeps unsaved edits on screen.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TFUstawienia::FormShow()
{
    using namespace Ustawienia;
    // The capacity shown is the live list's, not the value in the settings file.
    SpinEdit->setText(QString::number(FMain->MRU->Capacity()));
    const TIniFile ini(FabulIniPath());
    const QString sekcja = QLatin1String(Konfiguracja);
    LStylXP->setChecked(ini.ReadBool(sekcja, QLatin1String(StylXP), DomyslnyStylXP));
    LGradient->setChecked(ini.ReadBool(sekcja, QLatin1String(Gradient), DomyslnyGradient));
    LSysColor->setChecked(ini.ReadBool(sekcja, QLatin1String(SysColors), DomyslneSysColors));
}

void TFUstawienia::BOKClick()
{
    using namespace Ustawienia;
    int pojemnosc = 0;
    // The parse comes first, so a bad number throws before the list, the menu or the file changes.
    if (!TryParseIniInteger(SpinEdit->text(), pojemnosc))
        throw Exception("'" + SpinEdit->text().toStdString() + "' is not a valid integer value");
    FMain->MRU->SetCapacity(pojemnosc);

    TIniFile ini(FabulIniPath());
    const QString sekcja = QLatin1String(Konfiguracja);
    TXPMenu& menu = *FMain->XPMenu1;
    // Each switch is applied to the menu before its write, so a failing write leaves that switch
    // already visible on screen.
    menu.SetActive(LStylXP->isChecked());
    ini.WriteBool(sekcja, QLatin1String(StylXP), LStylXP->isChecked());
    menu.SetGradient(LGradient->isChecked());
    ini.WriteBool(sekcja, QLatin1String(Gradient), LGradient->isChecked());
    menu.SetUseSystemColors(LSysColor->isChecked());
    ini.WriteBool(sekcja, QLatin1String(SysColors), LSysColor->isChecked());
    // The dialog closes only after every switch has been written.
    accept();
}

void TFUstawienia::BPomocClick()
{
    PokazPomoc(QStringLiteral("IDH_PREFERENCJE"));
}
