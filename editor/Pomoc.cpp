// The editor's help: the topic and context tables, the help window and the F1 key.
#include "editor/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/TFMain.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

namespace {

// An empty text means the default folder beside the program.
QString folderWybrany;
// The QPointer turns null when the window is deleted with FMain, so the next help command makes a
// new one.
QPointer<TFPomoc> okno;

void Ostrzez(const QString& tekst)
{
    Dialogs::Current().MessageBox(QStringLiteral("Ostrzeżenie"), MsgKind::Warning, tekst,
                                  {QStringLiteral("OK")});
}

// F1 pressed anywhere: the page of the help context that KontekstKlawisza finds. A press without
// a context goes on as any other key.
class TKlawiszPomocy : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* odbiorca, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::KeyPress)
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        // Only the keypad modifier is ignored; F1 with Shift, Ctrl or Alt goes on as a normal key.
        if (klawisz->key() != Qt::Key_F1 || (klawisz->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const int kontekst = KontekstKlawisza(odbiorca);
        // Returning false lets the press reach the widget unchanged.
        if (kontekst == 0)
            return false;
        // An open menu would keep the keyboard from the help window: it closes first.
        if (qobject_cast<QMenu*>(odbiorca))
            for (QWidget* menu = QApplication::activePopupWidget(); menu && menu->close();
                 menu = QApplication::activePopupWidget()) {
            }
        PokazKontekst(kontekst);
        // The press is consumed, so the focused widget never sees it.
        return true;
    }
};

}  // namespace

QString FolderPomocy()
{
    if (!folderWybrany.isEmpty())
        return folderWybrany;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Pomoc"));
}

void UstawFolderPomocy(const QString& folder)
{
    folderWybrany = folder;
}

QString PlikTematu(const QString& temat)
{
    // A linear search of the table with an exact comparison, so "spis" finds nothing.
    for (const auto& [id, plik] : TematyPomocy)
        if (temat == QLatin1String(id))
            return QLatin1String(plik);
    return {};
}

QString TematKontekstu(int kontekst)
{
    // Numbers missing from the table give an empty text, which PokazKontekst reports.
    for (const auto& [numer, temat] : KontekstyPomocy)
        if (numer == kontekst)
            return QLatin1String(temat);
    return {};
}

void PokazPomoc(const QString& temat)
{
    RunHandler([&] {
        const QString plik = PlikTematu(temat);
        if (plik.isEmpty()) {
            Ostrzez(QStringLiteral("Pomoc nie ma tematu \"%1\".").arg(temat));
            return;
        }
        // The page is checked before any window is made or changed, so a missing page leaves the
        // help window as it was.
        if (!QFileInfo(QDir(FolderPomocy()).filePath(plik)).isFile()) {
            Ostrzez(QStringLiteral("Nie można otworzyć pomocy: w folderze \"%1\" brak strony \"%2\".")
                        .arg(QDir::toNativeSeparators(FolderPomocy()), plik));
            return;
        }
        // Made on first use as a child of FMain.
        if (!okno)
            okno = new TFPomoc(FMain);
        okno->Pokaz(plik);
    });
}

void PokazKontekst(int kontekst)
{
    const QString temat = TematKontekstu(kontekst);
    if (temat.isEmpty()) {
        RunHandler([&] { Ostrzez(QStringLiteral("Pomoc nie ma tematu o numerze %1.").arg(kontekst)); });
        return;
    }
    PokazPomoc(temat);
}

int KontekstKlawisza(QObject* odbiorca)
{
    if (const auto* menu = qobject_cast<QMenu*>(odbiorca)) {
        // For a menu only the highlighted entry counts, and its parent widgets are not consulted;
        // with none highlighted the result is 0.
        const QAction* wpis = menu->activeAction();
        return wpis ? wpis->property(HelpContextProperty).toInt() : 0;
    }
    // Walks from the widget up its parents; a missing property converts to 0, so the first
    // non-zero one wins.
    for (auto* w = qobject_cast<QWidget*>(odbiorca); w; w = w->parentWidget())
        if (const int kontekst = w->property(HelpContextProperty).toInt())
            return kontekst;
    return 0;
}

void WlaczKlawiszPomocy(QObject* wlasciciel)
{
    // An application-wide filter sees each object's key presses before the object does; wlasciciel
    // owns the filter.
    qApp->installEventFilter(new TKlawiszPomocy(wlasciciel));
}

TFPomoc* OknoPomocy()
{
    return okno;
}

// The Qt::Window flag makes it a separate top-level window, even though it has a parent.
TFPomoc::TFPomoc(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FPomoc"));
    setWindowTitle(QStringLiteral("Pomoc programu Fabulant"));
    resize(680, 560);

    auto* pasek = new QToolBar(this);
    pasek->setObjectName(QStringLiteral("PasekPomocy"));
    pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pasek->setIconSize(QSize(16, 16));
    const auto polecenie = [this, pasek](const char* nazwa, const QString& tekst, QStyle::StandardPixmap ikona,
                                         const QKeySequence& skrot) {
        QAction* akcja = pasek->addAction(style()->standardIcon(ikona), tekst);
        akcja->setObjectName(QLatin1String(nazwa));
        akcja->setShortcut(skrot);
        return akcja;
    };
    // Contents and index have no shortcut; back and forward use the platform's standard keys.
    Spis = polecenie("Spis", QStringLiteral("Spis treści"), QStyle::SP_FileDialogListView, {});
    Indeks = polecenie("Indeks", QStringLiteral("Indeks"), QStyle::SP_FileDialogContentsView, {});
    pasek->addSeparator();
    Wstecz = polecenie("Wstecz", QStringLiteral("Wstecz"), QStyle::SP_ArrowBack, QKeySequence::Back);
    Dalej = polecenie("Dalej", QStringLiteral("Dalej"), QStyle::SP_ArrowForward, QKeySequence::Forward);
    // Both stay disabled until the browser reports history to move through.
    Wstecz->setEnabled(false);
    Dalej->setEnabled(false);

    Strona = new QTextBrowser(this);
    Strona->setObjectName(QStringLiteral("Strona"));
    Strona->setOpenLinks(true);
    // Links between help pages open in the browser; external links are not opened.
    Strona->setOpenExternalLinks(false);
    Strona->document()->setDocumentMargin(10);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pasek);
    uklad->addWidget(Strona);

    // These go through PokazPomoc, so a missing page warns instead of showing a blank browser.
    connect(Spis, &QAction::triggered, this, [] { PokazPomoc(QStringLiteral("SPIS")); });
    connect(Indeks, &QAction::triggered, this, [] { PokazPomoc(QStringLiteral("INDEKS")); });
    connect(Wstecz, &QAction::triggered, Strona, &QTextBrowser::backward);
    connect(Dalej, &QAction::triggered, Strona, &QTextBrowser::forward);
    connect(Strona, &QTextBrowser::backwardAvailable, Wstecz, &QAction::setEnabled);
    connect(Strona, &QTextBrowser::forwardAvailable, Dalej, &QAction::setEnabled);
    connect(Strona, &QTextBrowser::sourceChanged, this, [this] {
        // The page's HTML title, when it has one, follows the program name.
        const QString tytul = Strona->documentTitle();
        setWindowTitle(tytul.isEmpty() ? QStringLiteral("Pomoc programu Fabulant")
                                       : QStringLiteral("Pomoc programu Fabulant - %1").arg(tytul));
    });
}

void TFPomoc::Pokaz(const QString& plik)
{
    Strona->setSource(QUrl::fromLocalFile(QDir(FolderPomocy()).absoluteFilePath(plik)));

    // While a modal dialog is open the window must be modal itself, or the dialog would block it;
    // otherwise it stays beside the main window. Modality changes only while hidden.
    const auto lista = QApplication::topLevelWidgets();
    // The help window itself is left out, so its own modality is not mistaken for a dialog.
    const bool dialogModalny = std::any_of(lista.begin(), lista.end(), [this](const QWidget* w) {
        return w != this && w->isVisible() && w->isModal();
    });
    const Qt::WindowModality tryb = dialogModalny ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != tryb) {
        // The window is hidden first because modality is changed only while it is hidden.
        hide();
        setWindowModality(tryb);
    }
    // show brings the window back after the hide, and raise and activateWindow bring it to the
    // front.
    show();
    raise();
    activateWindow();
}
