// The project-information dialog.
#include "editor/TFInfoProjekt.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "cipher/Exception.h"
#include "editor/Kontrolki.h"
#include "editor/Pomoc.h"
#include "editor/TFMain.h"
#include "editor/Ustawienia.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

TFInfoProjekt* FInfoProjekt = nullptr;

namespace {

QString FormatDaty()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

// The text edits and their keys of "Projekt", in the order "OK" writes them.
using PoleEdycji = QLineEdit* TFInfoProjekt::*;
constexpr std::array<std::pair<PoleEdycji, const char*>, 10> PolaTekstowe{{
    {&TFInfoProjekt::LName, "Imie"},     {&TFInfoProjekt::LNazwisko, "Nazw"},
    {&TFInfoProjekt::LXywa, "Xywa"},     {&TFInfoProjekt::LMiasto, "Miasto"},
    {&TFInfoProjekt::LMail, "Mail"},     {&TFInfoProjekt::Lwww, "WWW"},
    {&TFInfoProjekt::LTlen, "Tlen"},     {&TFInfoProjekt::Lgg, "GG"},
    {&TFInfoProjekt::PNazwa, "Nazwa"},   {&TFInfoProjekt::POpis, "Opis"},
}};

QString CzytajProjekt(const char* klucz, const QString& domyslna = QString())
{
    return FromCp1250(IniProjektu.ReadString(SekcjaProjekt, klucz, ToCp1250(domyslna)));
}

void ZapiszProjekt(const char* klucz, const QString& wartosc)
{
    IniProjektu.WriteString(SekcjaProjekt, klucz, DoDokumentu(wartosc, MiejsceKlucza(SekcjaProjekt, klucz)));
}

// Throws "Invalid file name - <name>" for a name no file can have: control characters and the
// characters < > " | * ?. An empty name is valid (no file).
void SprawdzNazwePliku(const QString& nazwa)
{
    for (const QChar znak : nazwa)
        if (znak.unicode() < 32 || QStringView(u"<>\"|*?").contains(znak))
            throw Exception("Invalid file name - " + nazwa.toStdString());
}

QString TytulAplikacji()
{
    if (auto* aplikacja = qobject_cast<TApplication*>(QCoreApplication::instance()))
        if (!aplikacja->Title.isEmpty())
            return aplikacja->Title;
    return QGuiApplication::applicationDisplayName();
}

QLabel* Tytul(const QString& tekst, QStyle::StandardPixmap obrazek, QWidget* rodzic, QVBoxLayout* uklad)
{
    auto* wiersz = new QHBoxLayout;
    auto* ikona = new QLabel(rodzic);
    ikona->setPixmap(rodzic->style()->standardIcon(obrazek).pixmap(32, 32));
    wiersz->addWidget(ikona);
    auto* napis = new QLabel(tekst, rodzic);
    QFont czcionka(QStringLiteral("Verdana"));
    czcionka.setPixelSize(27);
    napis->setFont(czcionka);
    wiersz->addWidget(napis, 1);
    uklad->addLayout(wiersz);
    return napis;
}

}  // namespace

QString TekstDaty(const QDate& data)
{
    return QLocale().toString(data, FormatDaty());
}

QDate DataZTekstu(const QString& tekst)
{
    // The system's short format first; then the forms other machines and hand-made files write,
    // month names in the system's language or in English.
    const QLocale systemu;
    const std::pair<QLocale, QString> odczyty[] = {
        {systemu, FormatDaty()},
        {QLocale::c(), QStringLiteral("yyyy-MM-dd")},
        {QLocale::c(), QStringLiteral("dd.MM.yyyy")},
        {QLocale::c(), QStringLiteral("yy-MM-dd")},
        {QLocale::c(), QStringLiteral("dd-MM-yyyy")},
        {systemu, QStringLiteral("d MMM yyyy")},
        {QLocale::c(), QStringLiteral("d MMM yyyy")},
    };
    for (const auto& [jezyk, format] : odczyty) {
        QDate data = jezyk.toDate(tekst, format);
        if (!data.isValid())
            continue;
        if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"))) {
            // A two-digit year reads as 19xx: move it into the hundred years around today.
            const int teraz = QDate::currentDate().year();
            while (data.year() < teraz - 50)
                data = data.addYears(100);
        }
        return data;
    }
    return {};
}

TFInfoProjekt::TFInfoProjekt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInfoProjekt"));
    setWindowTitle(QStringLiteral("Informacje o autorze i projekcie"));
    setProperty(HelpContextProperty, 1008);
    QFont czcionka(QStringLiteral("MS Sans Serif"));
    czcionka.setPixelSize(11);
    setFont(czcionka);

    const auto edycja = [this](const char* nazwa) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nazwa));
        BezLimituDlugosci(e);
        return e;
    };
    LName = edycja("LName");
    LNazwisko = edycja("LNazwisko");
    LXywa = edycja("LXywa");
    LMiasto = edycja("LMiasto");
    LMail = edycja("LMail");
    Lwww = edycja("Lwww");
    LTlen = edycja("LTlen");
    Lgg = edycja("Lgg");
    PNazwa = edycja("PNazwa");
    POpis = edycja("POpis");
    PHaslo = edycja("PHaslo");
    PHaslo->setEchoMode(QLineEdit::Password);
    PHaslo2 = edycja("PHaslo2");
    PHaslo2->setEchoMode(QLineEdit::Password);

    PData = new QDateEdit(QDate(2003, 6, 3), this);
    PData->setObjectName(QStringLiteral("PData"));
    PData->setDisplayFormat(FormatDaty());
    // Month names show in Polish whatever the system's language; the date written keeps the
    // system's short format (TekstDaty).
    PData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    PData->setCalendarPopup(true);
    PData->calendarWidget()->installEventFilter(this);
    // Only the author changes the picker: FormShow sets it with its signals blocked.
    connect(PData, &QDateEdit::dateChanged, this, [this] { DataDoZapisu = true; });

    PMIDI = new TNazwaPlikuEdit(this);
    PMIDI->setObjectName(QStringLiteral("PMIDI"));
    PMIDI->Filter = QStringLiteral("Muzyczki MIDI|*.mid");
    CSkora = new QCheckBox(QStringLiteral("Skóra"), this);
    CSkora->setObjectName(QStringLiteral("CSkora"));
    FSkora = new TNazwaPlikuEdit(this);
    FSkora->setObjectName(QStringLiteral("FSkora"));
    FSkora->Filter = QStringLiteral("Pliki skór (*.ski)|*.ski");

    QFont czcionkaPrzyciskow(QStringLiteral("Tahoma"));
    czcionkaPrzyciskow.setPixelSize(11);
    const auto przycisk = [&](const char* nazwa, const QString& tekst) {
        auto* p = new QPushButton(tekst, this);
        p->setObjectName(QLatin1String(nazwa));
        p->setFont(czcionkaPrzyciskow);
        return p;
    };
    Button1 = przycisk("Button1", QStringLiteral("OK"));
    Button1->setDefault(true);
    Button2 = przycisk("Button2", QStringLiteral("Anuluj"));
    Button3 = przycisk("Button3", QStringLiteral("Pomoc"));

    auto* uklad = new QVBoxLayout(this);
    Tytul(QStringLiteral("Autor"), QStyle::SP_FileDialogContentsView, this, uklad);
    auto* autor = new QGridLayout;
    const auto pole = [this](QGridLayout* siatka, const QString& etykieta, QWidget* w, int wiersz, int kolumna,
                             int rozpietosc = 1) {
        auto* e = new QLabel(etykieta, this);
        e->setBuddy(w);
        siatka->addWidget(e, wiersz, kolumna);
        siatka->addWidget(w, wiersz, kolumna + 1, 1, rozpietosc);
    };
    pole(autor, QStringLiteral("Imię:"), LName, 0, 0);
    pole(autor, QStringLiteral("Nazwisko:"), LNazwisko, 0, 2);
    pole(autor, QStringLiteral("Xywka:"), LXywa, 1, 0);
    pole(autor, QStringLiteral("Miasto:"), LMiasto, 1, 2);
    pole(autor, QStringLiteral("E-mail:"), LMail, 2, 0);
    pole(autor, QStringLiteral("WWW:"), Lwww, 2, 2);
    pole(autor, QStringLiteral("Tlen ID:"), LTlen, 3, 0);
    pole(autor, QStringLiteral("GaduGadu #:"), Lgg, 3, 2);
    uklad->addLayout(autor);

    Tytul(QStringLiteral("Projekt"), QStyle::SP_DirIcon, this, uklad);
    auto* projekt = new QGridLayout;
    pole(projekt, QStringLiteral("Tytul:"), PNazwa, 0, 0, 3);
    pole(projekt, QStringLiteral("Podtytul:"), POpis, 1, 0, 3);
    pole(projekt, QStringLiteral("Data wydania:"), PData, 2, 0);
    pole(projekt, QStringLiteral("Hasło:"), PHaslo, 3, 0);
    pole(projekt, QStringLiteral("Powtórz:"), PHaslo2, 3, 2);
    auto* muzyka = new QLabel(QStringLiteral("Tło muzyczne (MIDI)"), this);
    muzyka->setBuddy(PMIDI);
    projekt->addWidget(muzyka, 4, 0, 1, 4);
    projekt->addWidget(PMIDI, 5, 0, 1, 4);
    projekt->addWidget(CSkora, 6, 0);
    projekt->addWidget(FSkora, 6, 1, 1, 3);
    uklad->addLayout(projekt);
    uklad->addStretch(1);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    przyciski->addWidget(Button3);
    uklad->addLayout(przyciski);
    resize(389, 457);

    Podlacz(Button1, &QPushButton::clicked, this, &TFInfoProjekt::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    Podlacz(Button3, &QPushButton::clicked, this, &TFInfoProjekt::Button3Click);
    Podlacz(CSkora, &QCheckBox::clicked, this, &TFInfoProjekt::CSkoraClick);
}

void TFInfoProjekt::setVisible(bool visible)
{
    // Before the window system's window exists: a place set then is the frame's, as the stored
    // one is (set later, on a window whose frame is not known yet, it would be the inner
    // window's, and the dialog would creep up by its title bar at every run).
    if (visible && !isVisible())
        WczytajMiejsce();
    QDialog::setVisible(visible);
}

void TFInfoProjekt::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
    QDialog::showEvent(event);
}

bool TFInfoProjekt::eventFilter(QObject* watched, QEvent* event)
{
    QCalendarWidget* kalendarz = PData->calendarWidget();
    if (watched == kalendarz && event->type() == QEvent::Show && !PData->specialValueText().isEmpty() &&
        PData->date() == PData->minimumDate()) {
        // The calendar stands at today without the picker taking that date: it takes a date only
        // when the author picks one.
        const QSignalBlocker cisza(kalendarz);
        kalendarz->setSelectedDate(QDate::currentDate());
    }
    return QDialog::eventFilter(watched, event);
}

void TFInfoProjekt::done(int result)
{
    RunHandler([this] { ZapiszMiejsce(); });
    QDialog::done(result);
}

void TFInfoProjekt::FormShow()
{
    // A stored name with blanks shows between double quotes, as a chosen one does, so the edit
    // gives it back whole.
    PMIDI->setText(TekstEdycjiDlaPliku(CzytajProjekt("MIDI")));
    for (const auto& [pole, klucz] : PolaTekstowe)
        PokazOdPoczatku(this->*pole, CzytajProjekt(klucz));
    PokazOdPoczatku(PHaslo, CzytajProjekt("Pass"));
    PokazOdPoczatku(PHaslo2, PHaslo->text());
    // A stored date stays as stored, in whatever form, unless the author picks one. One that no
    // known form reads (DataZTekstu) shows as the picker's special text while the picker stands
    // at its minimum.
    const QString data = CzytajProjekt("Data", TekstDaty(QDate::currentDate()));
    const QDate odczytana = DataZTekstu(data);
    {
        const QSignalBlocker cisza(PData);
        PData->setSpecialValueText(odczytana.isValid() ? QString() : data.isEmpty() ? QStringLiteral(" ") : data);
        PData->setDate(odczytana.isValid() ? odczytana : PData->minimumDate());
    }
    DataDoZapisu = !IniProjektu.ValueExists(SekcjaProjekt, "Data");
    const QString skora = CzytajProjekt("Skin");
    SprawdzNazwePliku(skora);
    FSkora->setText(TekstEdycjiDlaPliku(skora));
    if (FSkora->FileName().isEmpty()) {
        CSkora->setChecked(false);
        FSkora->setEnabled(false);
    }
}

void TFInfoProjekt::Button1Click()
{
    if (PHaslo->text() != PHaslo2->text()) {
        Dialogs::Current().MessageBox(TytulAplikacji(), MsgKind::Plain,
                                      QStringLiteral("Hasła w obu polach różnią się!"), {QStringLiteral("OK")});
        return;
    }
    if (!PMIDI->text().isEmpty())
        ZapiszProjekt("MIDI", PMIDI->FileName());
    for (const auto& [pole, klucz] : PolaTekstowe)
        ZapiszProjekt(klucz, (this->*pole)->text());
    if (DataDoZapisu)
        ZapiszProjekt("Data", TekstDaty(PData->date()));
    ZapiszProjekt("Pass", PHaslo->text());
    if (CSkora->isChecked())
        ZapiszProjekt("Skin", FSkora->FileName());
    accept();
}

void TFInfoProjekt::Button3Click()
{
    PokazPomoc(QStringLiteral("IDH_INFO"));
}

void TFInfoProjekt::CSkoraClick()
{
    FSkora->setEnabled(CSkora->isChecked());
}

void TFInfoProjekt::WczytajMiejsce()
{
    using namespace Ustawienia;
    const TIniFile ini(FabulIniPath());
    const QString sekcja = QLatin1String(InfoFormularz);
    const QSize rozmiar(ini.ReadInteger(sekcja, QLatin1String(OknoWidth), 0),
                        ini.ReadInteger(sekcja, QLatin1String(OknoHeight), 0));
    if (rozmiar.width() > 0 && rozmiar.height() > 0)
        resize(rozmiar.expandedTo(minimumSizeHint()));
    if (!ini.ValueExists(sekcja, QLatin1String(OknoLeft)) || !ini.ValueExists(sekcja, QLatin1String(OknoTop)))
        return;
    const QPoint miejsce(ini.ReadInteger(sekcja, QLatin1String(OknoLeft), 0),
                         ini.ReadInteger(sekcja, QLatin1String(OknoTop), 0));
    // A place no screen shows any more is not taken: the dialog then opens over the main window.
    const QRect obszar(miejsce, size());
    for (const QScreen* ekran : QGuiApplication::screens())
        if (ekran->availableGeometry().intersects(obszar)) {
            move(miejsce);
            return;
        }
}

void TFInfoProjekt::ZapiszMiejsce()
{
    using namespace Ustawienia;
    TIniFile ini(FabulIniPath());
    ini.BeginUpdate();
    const QString sekcja = QLatin1String(InfoFormularz);
    const QPoint miejsce = MiejsceRamki(this);
    ini.WriteInteger(sekcja, QLatin1String(OknoLeft), miejsce.x());
    ini.WriteInteger(sekcja, QLatin1String(OknoTop), miejsce.y());
    ini.WriteInteger(sekcja, QLatin1String(OknoWidth), width());
    ini.WriteInteger(sekcja, QLatin1String(OknoHeight), height());
    ini.UpdateFile();
}
