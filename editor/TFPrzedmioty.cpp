// The item catalogue dialog.
#include "editor/TFPrzedmioty.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include "editor/Etapy.h"
#include "editor/Kontrolki.h"
#include "editor/Przedmioty.h"
#include "editor/TFMain.h"
#include "editor/ZnakiUtracone.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"

// Starts null; nothing in this file sets it.
TFPrzedmioty* FPrzedmioty = nullptr;

namespace {

// The size of every list cell's icon and of the icon box, and the only size NazwaIkonyAfterDialog
// accepts.
constexpr QSize RozmiarIkony(32, 32);

// Creates fixed captions that no code needs to reach later, so they are not kept in members.
QLabel* Etykieta(QWidget* rodzic, const QString& tekst, QRect miejsce)
{
    auto* etykieta = new QLabel(tekst, rodzic);
    etykieta->setGeometry(miejsce);
    return etykieta;
}

}  // namespace

// The path is converted to CP1250 and resolved against the project's document by SciezkaZDokumentu
// before loading. Any std::exception becomes a null image, so callers handle a failed load the
// same way as a missing icon.
QImage WczytajIkonePrzedmiotu(const QString& sciezka)
{
    try {
        return LoadIcon(SciezkaZDokumentu(ToCp1250(sciezka)));
    } catch (const std::exception&) {
        return {};
    }
}

// Exactly 32x32 images pass through unchanged; other sizes are scaled to fit and centred on a
// transparent cell. For example, 64x32 becomes 32x16 and is drawn at (0, 8). A 16x16 image is
// scaled up to fill the whole cell.
QPixmap IkonaWKomorce(const QImage& ikona)
{
    if (ikona.isNull())
        return DomyslnaIkona.pixmap(RozmiarIkony);
    if (ikona.size() == RozmiarIkony)
        return QPixmap::fromImage(ikona);
    const QImage mniejsza = ikona.scaled(RozmiarIkony, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap komorka(RozmiarIkony);
    komorka.fill(Qt::transparent);
    QPainter malarz(&komorka);
    malarz.drawImage((RozmiarIkony.width() - mniejsza.width()) / 2,
                     (RozmiarIkony.height() - mniejsza.height()) / 2, mniejsza);
    return komorka;
}

void TListaIkon::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space clears the selection before the base class handles it, so such a
    // click leaves nothing selected.
    if (!indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QListWidget::mousePressEvent(event);
}

void TListaIkon::mouseReleaseEvent(QMouseEvent* event)
{
    // Klik is emitted after the base class has processed the release, so LPClick sees the
    // selection as this click left it. Only the left button emits it.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Klik();
}

TFPrzedmioty::TFPrzedmioty(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPrzedmioty"));
    setWindowTitle(QStringLiteral("Lista przedmiotów"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(531, 260);

    LP = Utworz<TListaIkon>(this, "LP", QRect(8, 8, 300, 212));
    LP->setViewMode(QListView::IconMode);
    LP->setIconSize(RozmiarIkony);
    // Each entry gets an 88x68 cell. Adjust lays the icons out again when the view is resized, and
    // Static stops the user dragging them around.
    LP->setGridSize(QSize(88, 68));
    LP->setMovement(QListView::Static);
    LP->setResizeMode(QListView::Adjust);
    LP->setWrapping(true);
    LP->setWordWrap(true);
    // Each entry measured by its own name: one size for all would be taken from one name and
    // cut the longer ones.
    LP->setUniformItemSizes(false);
    LP->setSelectionMode(QAbstractItemView::SingleSelection);
    LP->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Nazwa = Utworz<QLabel>(this, "Nazwa", QRect(316, 8, 180, 22));
    Nazwa->setAlignment(Qt::AlignCenter);
    Nazwa->setAutoFillBackground(true);
    QPalette paleta = Nazwa->palette();
    paleta.setColor(QPalette::Window, Qt::black);
    paleta.setColor(QPalette::WindowText, QColor(224, 224, 224));
    Nazwa->setPalette(paleta);
    QFont gruba = Nazwa->font();
    gruba.setBold(true);
    Nazwa->setFont(gruba);
    ZmNaz = Utworz<QToolButton>(this, "ZmNaz", QRect(500, 8, 23, 22));
    ZmNaz->setText(QStringLiteral("..."));
    ZmNaz->setToolTip(QStringLiteral("Zmień nazwę przedmiotu"));

    Etykieta(this, QStringLiteral("Ikona:"), QRect(316, 36, 40, 16));
    Ikona = Utworz<QLabel>(this, "Ikona", QRect(316, 54, 36, 36));
    Ikona->setFrameShape(QFrame::Box);
    Ikona->setAlignment(Qt::AlignCenter);
    Etykieta(this, QStringLiteral("Nazwa pliku z ikoną\n(Rozmiar 32x32)"), QRect(360, 34, 163, 30));
    NazwaIkony = Utworz<TNazwaPlikuEdit>(this, "NazwaIkony", QRect(360, 68, 163, 22));
    NazwaIkony->Filter = QStringLiteral("Ikony|*.ico");
    NazwaIkony->setToolTip(QStringLiteral("Nazwa pliku zawierającego ikonkę reprezentującą dany przedmiot"));
    NazwaIkony->setProperty(HelpContextProperty, 1007);
    // przyjeta stays false unless the lambda reaches its assignment, so the file edit gets false
    // whenever NazwaIkonyAfterDialog does not run to completion.
    NazwaIkony->PoDialogu = [this](QString& nazwa) {
        bool przyjeta = false;
        RunHandler([&] { przyjeta = NazwaIkonyAfterDialog(nazwa); });
        return przyjeta;
    };

    Etykieta(this, QStringLiteral("Krótki opis przedmiotu:"), QRect(316, 96, 200, 16));
    Opis = Utworz<QPlainTextEdit>(this, "Opis", QRect(316, 114, 185, 65));
    Opis->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Opis->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Opis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Opis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpdBut = Utworz<QPushButton>(this, "UpdBut", QRect(316, 186, 185, 25));
    UpdBut->setText(QStringLiteral("Uaktualnij przedmiot"));

    const auto przycisk = [this](const char* nazwa, const QString& tekst, int x) {
        auto* p = Utworz<QPushButton>(this, nazwa, QRect(x, 228, 80, 26));
        p->setText(tekst);
        // Without auto-default, none of these buttons becomes the dialog's default button when it
        // takes focus, so Enter does not press Dodaj, Usuń or Zamknij.
        p->setAutoDefault(false);
        return p;
    };
    SpeedButton1 = przycisk("SpeedButton1", QStringLiteral("Dodaj"), 8);
    SpeedButton2 = przycisk("SpeedButton2", QStringLiteral("Usuń"), 94);
    SpeedButton4 = przycisk("SpeedButton4", QStringLiteral("Zamknij"), 443);
    UpdBut->setAutoDefault(false);

    const std::pair<QAbstractButton*, void (TFPrzedmioty::*)()> klikniecia[] = {
        {SpeedButton1, &TFPrzedmioty::SpeedButton1Click}, {SpeedButton2, &TFPrzedmioty::SpeedButton2Click},
        {SpeedButton4, &TFPrzedmioty::SpeedButton4Click}, {ZmNaz, &TFPrzedmioty::ZmNazClick},
        {UpdBut, &TFPrzedmioty::UpdButClick},
    };
    for (const auto& [kontrolka, handler] : klikniecia)
        Podlacz(kontrolka, &QAbstractButton::clicked, this, handler);
    // The panel follows clicks on the list, not keyboard moves.
    Podlacz(LP, &TListaIkon::Klik, this, &TFPrzedmioty::LPClick);
    // The list is still empty here, so this call leaves the panel disabled and blank.
    LPClick();
}

void TFPrzedmioty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system (such as restoring the window from minimized) are
    // spontaneous. FormShow runs only when the program itself shows the dialog.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}


void TFPrzedmioty::FormShow()
{
    // Stores the main window's current stage before the list is read again from IniProjektu.
    FMain->ZapiszEtap();
    LPClick();
    OdswiezListe();
}

void TFPrzedmioty::OdswiezListe()
{
    // Blocks LP's signals while it is emptied and refilled. Klik comes only from mouse releases,
    // so the panel is not updated during the refill either.
    const QSignalBlocker cisza(LP);
    LP->setUpdatesEnabled(false);
    LP->clear();
    TStrings nazwy;
    CzytajPrzedmioty(IniProjektu, nazwy);
    for (const std::string& nazwa : nazwy) {
        const WpisPrzedmiotu wpis = CzytajWpisPrzedmiotu(IniProjektu.ReadString(SekcjaPrzedmioty, nazwa, ""));
        const QString ikona = FromCp1250(wpis.Ikona);
        auto* pozycja = new QListWidgetItem(
            IkonaWKomorce(ikona.isEmpty() ? QImage() : WczytajIkonePrzedmiotu(ikona)), FromCp1250(nazwa));
        pozycja->setData(RolaIkony, ikona);
        pozycja->setData(RolaOpisu, FromCp1250(wpis.Opis));
        LP->addItem(pozycja);
    }
    LP->setUpdatesEnabled(true);
}

std::string TFPrzedmioty::PolaczOpis(const TStrings& linie)
{
    return OpisZLinii(linie);
}

TStrings TFPrzedmioty::LinieOpisu() const
{
    return LinieWidoczne(Opis);
}

void TFPrzedmioty::PokazIkone(const QImage& ikona)
{
    Ikona->setPixmap(IkonaWKomorce(ikona));
}

void TFPrzedmioty::LPClick()
{
    const QList<QListWidgetItem*> zaznaczone = LP->selectedItems();
    // Only the first selected entry counts; with SingleSelection there is at most one.
    QListWidgetItem* pozycja = zaznaczone.isEmpty() ? nullptr : zaznaczone.first();
    for (QWidget* w : std::initializer_list<QWidget*>{UpdBut, NazwaIkony, Opis, ZmNaz})
        w->setEnabled(pozycja != nullptr);
    // Cleared before the branch, so the description is also left empty when nothing is selected.
    Opis->clear();
    if (!pozycja) {
        Nazwa->clear();
        NazwaIkony->setText({});
        PokazIkone({});
        return;
    }
    Nazwa->setText(pozycja->text());
    const QString sciezka = pozycja->data(RolaIkony).toString();
    NazwaIkony->setText(TekstEdycjiDlaPliku(sciezka));
    if (sciezka.isEmpty()) {
        PokazIkone({});
    } else {
        const QImage ikona = WczytajIkonePrzedmiotu(sciezka);
        // A path that no longer loads is blanked in the edit field, but the path stored in the
        // item's role is left unchanged.
        if (ikona.isNull())
            NazwaIkony->setText({});
        PokazIkone(ikona);
    }
    QStringList linie;
    // The :: qualifier selects the free function; an unqualified name here would find the member
    // LinieOpisu, which takes no argument.
    for (const std::string& linia : ::LinieOpisu(ToCp1250(pozycja->data(RolaOpisu).toString())))
        linie << FromCp1250(linia);
    PokazLinie(Opis, linie);
}

void TFPrzedmioty::SpeedButton1Click()
{
    // Adds an empty entry under a free name. The rebuilt list leaves nothing selected, so the new
    // item is not opened in the panel.
    IniProjektu.WriteString(SekcjaPrzedmioty, WolnaNazwaPrzedmiotu(IniProjektu), PustyWpisPrzedmiotu());
    OdswiezListe();
}

void TFPrzedmioty::SpeedButton2Click()
{
    const QList<QListWidgetItem*> zaznaczone = LP->selectedItems();
    if (zaznaczone.isEmpty())
        return;
    // The key is the entry's displayed name converted back to CP1250.
    IniProjektu.DeleteKey(SekcjaPrzedmioty, ToCp1250(zaznaczone.first()->text()));
    OdswiezListe();
}

void TFPrzedmioty::Ostrzezenie(const char* tekst)
{
    Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, QString::fromUtf8(tekst),
                                  {QStringLiteral("OK")});
}

void TFPrzedmioty::ZmNazClick()
{
    const QString stara = Nazwa->text();
    QString odpowiedz = stara;
    if (!Dialogs::Current().InputBox(QStringLiteral("Nowa nazwa"), QStringLiteral("Podaj nową nazwę"), odpowiedz))
        return;
    if (OdmowNazwyZUtraconymiZnakami(odpowiedz, RodzajNazwy::Przedmiotu))
        return;
    // A key is read back without blanks at its ends, so the name is taken without them.
    const std::string nowa = NazwaPrzedmiotuDoDokumentu(odpowiedz);
    const std::string staraCp = ToCp1250(stara);
    if (nowa.empty() || nowa == staraCp)
        return;
    // A non-null result is a warning text, and the rename stops there.
    if (const char* blad = BladNazwyPrzedmiotu(IniProjektu, staraCp, nowa)) {
        Ostrzezenie(blad);
        return;
    }
    PrzeniesPrzedmiot(IniProjektu, staraCp, nowa);
    PrzeniesUtraconeZnakiPrzedmiotu(staraCp, nowa);
    // The main window replaces the old name in its own references before the list is rebuilt.
    FMain->PodmienPrzedmiot(stara, FromCp1250(nowa));
    OdswiezListe();
    const QString nowaNazwa = FromCp1250(nowa);
    for (int i = LP->count() - 1; i >= 0; --i)
        if (LP->item(i)->text() == nowaNazwa) {
            LP->setCurrentRow(i);
            break;
        }
    // Selecting a row from code emits no Klik, so the panel has to be refreshed explicitly for the
    // renamed entry.
    LPClick();
}

bool TFPrzedmioty::NazwaIkonyAfterDialog(QString& nazwa)
{
    // An empty name or a path that is not an existing file is accepted without being checked here.
    if (nazwa.isEmpty() || !QFileInfo(nazwa).isFile())
        return true;
    const QImage ikona = WczytajIkonePrzedmiotu(nazwa);
    const bool zlyRozmiar = !ikona.isNull() && ikona.size() != RozmiarIkony;
    if (zlyRozmiar)
        Ostrzezenie(KomunikatIkona32);
    // Worked cases: a 48x48 icon warns, blanks the field and returns false, and a file that fails
    // to load is blanked without a warning. A 32x32 icon is shown and accepted.
    if (ikona.isNull() || zlyRozmiar) {
        NazwaIkony->setText({});
        PokazIkone({});
        return false;
    }
    PokazIkone(ikona);
    return true;
}

void TFPrzedmioty::UpdButClick()
{
    const std::string nazwa = ToCp1250(Nazwa->text());
    // An empty caption means nothing is selected, since LPClick clears Nazwa in that case.
    if (nazwa.empty())
        return;
    // The icon path and the description lines are each converted for the document with a place
    // string naming this item ("ikona", "linia ").
    const WpisPrzedmiotu wpis{DoDokumentu(NazwaIkony->FileName(), MiejscePrzedmiotu(nazwa, "ikona")),
                              PolaczOpis(LinieWidoczne(Opis, MiejscePrzedmiotu(nazwa, "linia ")))};
    IniProjektu.WriteString(SekcjaPrzedmioty, nazwa, ZapiszWpisPrzedmiotu(wpis));
    OdswiezListe();
}

void TFPrzedmioty::OdswiezPrzedmiotyOkna()
{
    TStrings nazwy;
    CzytajPrzedmioty(IniProjektu, nazwy);
    // The NP key is read from the section named by the main window's current stage text.
    const std::string np = IniProjektu.ReadString(ToCp1250(FMain->CLevel->currentText()), "NP", "");
    QComboBox* lista = FMain->NazwaPrzedm;
    lista->clear();
    int indeks = -1;
    for (size_t i = 0; i < nazwy.size(); ++i) {
        lista->addItem(FromCp1250(nazwy[i]));
        // Only the first matching name is chosen, and with no match the index stays -1, leaving
        // the combo with no current item. Worked: items Klucz and Miecz with NP Miecz give index
        // 1.
        if (indeks < 0 && SameTextCp1250(nazwy[i], np))
            indeks = int(i);
    }
    lista->setCurrentIndex(indeks);
}

void TFPrzedmioty::SpeedButton4Click()
{
    OdswiezPrzedmiotyOkna();
    accept();
}

void TFPrzedmioty::reject()
{
    // Esc and the title bar's close button both end in reject, so the main window's item combo is
    // refreshed however the dialog is closed, just as Zamknij does before accept.
    RunHandler([this] { OdswiezPrzedmiotyOkna(); });
    QDialog::reject();
}
