// The choice-properties dialog and its integer spin edit.
#include "editor/TFDroga.h"

#include <QKeyEvent>
#include <limits>

#include "editor/Kontrolki.h"
#include "editor/Pomoc.h"
#include "editor/TFMain.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

QString EdytowanyPrzycisk;
TFDroga* FDroga = nullptr;

// ---- TSpinEdit

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // With this mode, input left unfinished when editing ends returns to the last accepted value.
    // Since validate never reports unfinished input, this mostly does not come into play.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Starts the edit showing "0" rather than an empty text.
    SetValue(0);
}

int32_t TSpinEdit::Value() const
{
    return StrToIntDef(Text().toStdString(), 0);
}

void TSpinEdit::SetValue(int32_t value)
{
    SetText(QString::number(value));
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    // The sum is widened to 64 bits so that Value() plus steps cannot overflow. For example,
    // 2147483647 + 1 becomes 2147483648 and is clamped back to 2147483647.
    const int64_t nowa = int64_t(Value()) + steps;
    SetValue(int32_t(std::clamp<int64_t>(nowa, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max())));
    // Selecting the new number means the next keystroke replaces it instead of appending to it.
    lineEdit()->selectAll();
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // Only the characters are checked, not their order, so "", "-" and "1-2" all pass while
    // typing. Whatever does not read as an integer counts as 0 through Value().
    for (const QChar c : input)
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // At a limit, the arrow pointing past it is disabled. For example, at 2147483647 only the down
    // step stays enabled.
    const int32_t v = Value();
    StepEnabled kroki = StepNone;
    if (v < std::numeric_limits<int32_t>::max())
        kroki |= StepUpEnabled;
    if (v > std::numeric_limits<int32_t>::min())
        kroki |= StepDownEnabled;
    return kroki;
}

// ---- TFDroga

namespace {

struct OpisPrzycisku {
    const char* id;
    int numer;
    const char* tytul;
};
// Choices and arrows share the numbers 1 to 4. So "But1" and "Up" both edit PunktyEtapu[0] and the
// keys W1P, W1U and UT1 of the stage's section.
constexpr OpisPrzycisku Przyciski[] = {
    {"But1", 1, "Właściwości przycisku nr 1"},   {"But2", 2, "Właściwości przycisku nr 2"},
    {"But3", 3, "Właściwości przycisku nr 3"},   {"But4", 4, "Właściwości przycisku nr 4"},
    {"Up", 1, "Właściwości strzałki w górę"},    {"Down", 2, "Właściwości strzałki w dół"},
    {"Left", 3, "Właściwości strzałki w lewo"},  {"Right", 4, "Właściwości strzałki w prawo"},
};

const OpisPrzycisku* ZnajdzPrzycisk(const QString& id)
{
    // Linear search with an exact, case-sensitive comparison. The first match is returned. An
    // empty or unknown id gives nullptr.
    for (const OpisPrzycisku& p : Przyciski)
        if (id == QLatin1String(p.id))
            return &p;
    return nullptr;
}

// A key of number n: "W" 1 "P" -> "W1P".
std::string Klucz(const char* przed, int n, const char* po = "")
{
    // Klucz("UT", 3) gives "UT3"; Klucz("W", 2, "U") gives "W2U".
    return przed + std::to_string(n) + po;
}

// The section the dialog works on: the stage that the main window's stage combo names.
std::string SekcjaEtapu()
{
    // The text is converted to CP1250 to match the document's strings. FormShow and Button1Click
    // each call this again, so each uses the combo's text at that moment.
    return ToCp1250(FMain->CLevel->currentText());
}

}  // namespace

TFDroga::TFDroga(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDroga"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The children are placed by the fixed rectangles given to Utworz, with no layout, so the size
    // is fixed to match them.
    setFixedSize(336, 332);

    GroupBox1 = Utworz<QGroupBox>(this, "GroupBox1", QRect(8, 4, 320, 96));
    GroupBox1->setTitle(QStringLiteral("Punktacja"));
    Label1 = Utworz<QLabel>(GroupBox1, "Label1", QRect(12, 18, 296, 44));
    Label1->setText(QStringLiteral("Wpisz liczbę punktów, która zosta-\n"
                                   "nie dodana do wyniku po naciśnięciu\n"
                                   "tego przycisku:"));
    Pkt = Utworz<TSpinEdit>(GroupBox1, "Pkt", QRect(12, 66, 121, 22));

    GroupBox2 = Utworz<QGroupBox>(this, "GroupBox2", QRect(8, 104, 320, 188));
    GroupBox2->setTitle(QStringLiteral("Inwentarz"));
    CDPrzedm = Utworz<QCheckBox>(GroupBox2, "CDPrzedm", QRect(12, 20, 296, 20));
    CDPrzedm->setText(QStringLiteral("Aby przejść dalej wymagaj przedmiotu:"));
    CPrzedm = Utworz<QComboBox>(GroupBox2, "CPrzedm", QRect(30, 42, 200, 22));
    CPrzedm->setEditable(false);
    CBUsun = Utworz<QCheckBox>(GroupBox2, "CBUsun", QRect(30, 68, 270, 20));
    CBUsun->setText(QStringLiteral("Usuń przedmiot po użyciu"));
    Label2 = Utworz<QLabel>(GroupBox2, "Label2", QRect(12, 96, 296, 18));
    Label2->setText(QStringLiteral("Jeśli gracz nie ma przedmiotu, to:"));
    QFont gruba = Label2->font();
    gruba.setBold(true);
    Label2->setFont(gruba);
    RBDefault = Utworz<QRadioButton>(GroupBox2, "RBDefault", QRect(12, 116, 296, 20));
    RBDefault->setText(QStringLiteral("Wyświetl domyślny komunikat"));
    RBUser = Utworz<QRadioButton>(GroupBox2, "RBUser", QRect(12, 138, 296, 20));
    RBUser->setText(QStringLiteral("Wyświetl komunikat o treści:"));
    UserText = Utworz<QLineEdit>(GroupBox2, "UserText", QRect(30, 160, 278, 22));

    // Neither OK nor Anuluj is the default button: Enter in a field presses nothing.
    const auto przycisk = [this](const char* nazwa, const QString& tekst, int x) {
        auto* p = Utworz<QPushButton>(this, nazwa, QRect(x, 300, 75, 25));
        p->setText(tekst);
        p->setAutoDefault(false);
        p->setDefault(false);
        return p;
    };
    Button1 = przycisk("Button1", QStringLiteral("OK"), 88);
    Button2 = przycisk("Button2", QStringLiteral("Anuluj"), 170);
    Button3 = przycisk("Button3", QStringLiteral("Pomoc"), 252);

    Podlacz(CDPrzedm, &QCheckBox::clicked, this, &TFDroga::CDPrzedmClick);
    Podlacz(RBDefault, &QRadioButton::clicked, this, &TFDroga::RBDefaultClick);
    Podlacz(RBUser, &QRadioButton::clicked, this, &TFDroga::RBDefaultClick);
    Podlacz(Button1, &QPushButton::clicked, this, &TFDroga::Button1Click);
    // Anuluj writes nothing. Any edits in the controls are lost because FormShow refills them at
    // the next show.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [] { PokazPomoc(QStringLiteral("IDH_DROGA")); });
}

int TFDroga::NumerPrzycisku(const QString& id)
{
    const OpisPrzycisku* p = ZnajdzPrzycisk(id);
    return p ? p->numer : 0;
}

void TFDroga::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring from minimised, are spontaneous.
    // Skipping them keeps the author's unsaved edits.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TFDroga::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event here stops QDialog's own Esc handling, which would reject the
        // dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFDroga::FormShow()
{
    // Everything is reset first, so an unknown id leaves cleared controls. The window title is
    // left as it was.
    CDPrzedm->setChecked(false);
    CPrzedm->setEnabled(false);
    CBUsun->setEnabled(false);
    RBDefault->setChecked(true);
    UserText->setEnabled(false);
    Pkt->SetValue(0);

    TStrings przedmioty;
    CzytajPrzedmioty(IniProjektu, przedmioty);
    CPrzedm->clear();
    for (const std::string& nazwa : przedmioty)
        CPrzedm->addItem(FromCp1250(nazwa));
    // No item is selected unless a stored requirement is found below.
    CPrzedm->setCurrentIndex(-1);

    const OpisPrzycisku* przycisk = ZnajdzPrzycisk(EdytowanyPrzycisk);
    if (!przycisk)
        return;
    setWindowTitle(QString::fromUtf8(przycisk->tytul));
    const int n = przycisk->numer;
    // n is 1 to 4 from the table, so n - 1 indexes PunktyEtapu's four slots.
    Pkt->SetValue(PunktyEtapu[n - 1]);

    const std::string s = SekcjaEtapu();
    const std::string komunikat = IniProjektu.ReadString(s, Klucz("UT", n), "");
    // An empty stored message is treated like a missing key: the default-message button is
    // selected.
    if (!komunikat.empty()) {
        RBUser->setChecked(true);
        PokazOdPoczatku(UserText, FromCp1250(komunikat));
        UserText->setEnabled(true);
    } else {
        RBDefault->setChecked(true);
        UserText->clear();
        UserText->setEnabled(false);
    }

    const std::string wymagany = IniProjektu.ReadString(s, Klucz("W", n, "P"), "");
    int indeks = -1;
    // The match ignores letter case and the first match wins. A stored item missing from the
    // catalogue gives -1. For example, if W2P holds a name not in the list, the box stays off, and
    // OK then deletes W2P and W2U.
    if (!wymagany.empty())
        for (size_t i = 0; i < przedmioty.size() && indeks < 0; ++i)
            if (SameTextCp1250(przedmioty[i], wymagany))
                indeks = int(i);
    CDPrzedm->setChecked(indeks >= 0);
    CPrzedm->setCurrentIndex(indeks);
    // The use-up flag is shown only alongside a found item. Otherwise the box stays off.
    CBUsun->setChecked(indeks >= 0 && IniProjektu.ReadBool(s, Klucz("W", n, "U"), false));
    CPrzedm->setEnabled(indeks >= 0);
    CBUsun->setEnabled(indeks >= 0);
}

void TFDroga::CDPrzedmClick()
{
    CPrzedm->setEnabled(CDPrzedm->isChecked());
    CBUsun->setEnabled(CDPrzedm->isChecked());
}

void TFDroga::RBDefaultClick()
{
    UserText->setEnabled(!RBDefault->isChecked());
}

void TFDroga::Button1Click()
{
    // For an unknown id, n is 0: nothing is written, but the dialog still closes with accept.
    const int n = NumerPrzycisku(EdytowanyPrzycisk);
    if (n > 0) {
        PunktyEtapu[n - 1] = Pkt->Value();
        const std::string s = SekcjaEtapu();
        // A checked box with no item chosen counts as no requirement, so both keys are removed.
        if (CDPrzedm->isChecked() && !CPrzedm->currentText().isEmpty()) {
            IniProjektu.WriteString(s, Klucz("W", n, "P"), ToCp1250(CPrzedm->currentText()));
            // The flag is written as "1" or "0", which FormShow reads back with ReadBool.
            IniProjektu.WriteString(s, Klucz("W", n, "U"), CBUsun->isChecked() ? "1" : "0");
        } else {
            IniProjektu.DeleteKey(s, Klucz("W", n, "P"));
            IniProjektu.DeleteKey(s, Klucz("W", n, "U"));
        }
        // "Own message" with an empty text deletes UT<n>, so the next show falls back to the
        // default message.
        if (RBUser->isChecked() && !UserText->text().isEmpty())
            IniProjektu.WriteString(s, Klucz("UT", n), DoDokumentu(UserText->text(), MiejsceKlucza(s, Klucz("UT", n))));
        else
            IniProjektu.DeleteKey(s, Klucz("UT", n));
        // Only a write clears the id. Anuluj and the close box leave it set.
        EdytowanyPrzycisk.clear();
        FMain->PokazPunkty();
        FMain->PokazPrzedmioty(s);
    }
    accept();
}
