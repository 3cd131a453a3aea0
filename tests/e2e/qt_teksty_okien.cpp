// Every window of both programs shows its texts whole: each label, tick box, button, tab, group
// title and list entry, and every entry of the combos (the type box, the stage combos with
// ordinary stage names), fits the room it has, uncut and not hidden under a neighbouring control.
//
// The fonts are those of Debian's default install (fonts-dejavu-core): the program runs on a
// font configuration of its own that holds only those files, with the system's substitution
// rules, so Tahoma, Verdana and MS Sans Serif become DejaVu Sans as on a fresh machine.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "editor/OknaEdytora.h"
#include "editor/Pomoc.h"
#include "editor/TFAboutBox.h"
#include "editor/TFBudDystr.h"
#include "editor/TFCheat.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "editor/TFUstawienia.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"
#include "player/TFAbout.h"
#include "player/TFAutor.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"
#include "player/WbudowanaSkora.h"

namespace {

// The font files of Debian's fonts-dejavu-core.
const char* const FontyDomyslne[] = {
    "DejaVuSans.ttf",      "DejaVuSans-Bold.ttf",  "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
};
const char* const FolderDejaVu = "/usr/share/fonts/truetype/dejavu/";

// A font configuration holding only the default install's fonts (linked into folder), with the
// system's rules; false when a font file is missing.
bool UstawFontyDomyslne(const QString& folder, QString& blad)
{
    const QString fonty = folder + QStringLiteral("/fonty");
    QDir().mkpath(fonty);
    for (const char* plik : FontyDomyslne) {
        const QString zrodlo = QLatin1String(FolderDejaVu) + QLatin1String(plik);
        if (!QFile::exists(zrodlo)) {
            blad = zrodlo + QStringLiteral(" is missing (Debian's fonts-dejavu-core)");
            return false;
        }
        QFile::link(zrodlo, fonty + u'/' + QLatin1String(plik));
    }
    QFile konfiguracja(folder + QStringLiteral("/fonts.conf"));
    if (!konfiguracja.open(QIODevice::WriteOnly))
        return false;
    konfiguracja.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                      "<fontconfig>\n<dir>%1</dir>\n<cachedir>%2/cache</cachedir>\n"
                                      "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                      "</fontconfig>\n")
                           .arg(fonty, folder)
                           .toUtf8());
    konfiguracja.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(konfiguracja.fileName()));
    return true;
}

QString BezAkceleratora(QString tekst)
{
    tekst.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    tekst.remove(u'&');
    tekst.replace(u'\x01', u'&');
    return tekst;
}

QString Nazwa(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u'q'))
            n = p->objectName() + u'/' + n;
    return n;
}

// Reaches QTabBar's own measure of the room a tab needs, called on the tab bar itself (a member
// pointer of QTabBar, so no tab bar is taken for an object of another class).
class OtwartyPasekKart : public QTabBar {
public:
    static constexpr QSize (QTabBar::*RozmiarKarty)(int) const = &OtwartyPasekKart::tabSizeHint;
};

// Controls a text can hide under.
bool JestKontrolka(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w);
}

class Sprawdzian {
public:
    QStringList bledy;

    void Okno(QWidget* okno)
    {
        // Every page of every tab control and stack in turn, so each control is seen laid out.
        Widoczne(okno);
        for (QStackedWidget* stos : okno->findChildren<QStackedWidget*>()) {
            const int bylo = stos->currentIndex();
            for (int i = 0; i < stos->count(); ++i) {
                stos->setCurrentIndex(i);
                QCoreApplication::processEvents();
                Widoczne(okno);
            }
            stos->setCurrentIndex(bylo);
        }
    }

private:
    void Blad(const QWidget* w, const QString& co)
    {
        const QString b = Nazwa(w) + QStringLiteral(": ") + co;
        if (!bledy.contains(b))
            bledy << b;
    }

    void Widoczne(QWidget* okno)
    {
        for (QWidget* w : okno->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == okno)
                Kontrolka(w);
    }

    // The text of w must not lie under a control beside it: the part of its parent from its left
    // edge over the width the text needs.
    void NiePrzykryty(const QWidget* w, int potrzeba)
    {
        const QRect tekst(w->geometry().topLeft(), QSize(potrzeba, w->height()));
        const QWidget* rodzic = w->parentWidget();
        if (!rodzic)
            return;
        for (const QObject* o : rodzic->children()) {
            const auto* inny = qobject_cast<const QWidget*>(o);
            if (!inny || inny == w || !inny->isVisible() || !JestKontrolka(inny))
                continue;
            if (inny->geometry().intersects(tekst))
                Blad(w, QStringLiteral("\"%1\" lies under %2").arg(Tekst(w), Nazwa(inny)));
        }
    }

    static QString Tekst(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        return {};
    }

    void Kontrolka(QWidget* w)
    {
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                return;
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    Blad(l, QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                .arg(l->text()).arg(l->heightForWidth(l->width())).arg(l->height()));
                return;
            }
            const QSize potrzeba = l->sizeHint();
            if (l->width() < potrzeba.width() || l->height() < fm.height())
                Blad(l, QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
                            .arg(l->text()).arg(potrzeba.width()).arg(fm.height()).arg(l->width()).arg(l->height()));
            if (l->alignment() & Qt::AlignLeft || !(l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
                NiePrzykryty(l, potrzeba.width());
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString tekst = BezAkceleratora(b->text());
            if (tekst.isEmpty())
                return;
            int potrzeba = 0;
            if (b->hasHeightForWidth()) {
                // A tick box whose text wraps: as high as the wrapped text needs.
                if (b->heightForWidth(b->width()) > b->height())
                    Blad(b, QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                .arg(b->text()).arg(b->heightForWidth(b->width())).arg(b->height()));
                return;
            }
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                potrzeba = b->sizeHint().width();
                NiePrzykryty(b, potrzeba);
            } else {
                // A push or tool button: the text and its picture, with the frame at each side.
                auto* t = qobject_cast<QToolButton*>(b);
                if (t && t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
                    return;
                potrzeba = fm.horizontalAdvance(tekst) + 4;
                if (!b->icon().isNull() && !(t && t->toolButtonStyle() == Qt::ToolButtonTextOnly))
                    potrzeba += b->iconSize().width() + 4;
            }
            if (b->width() < potrzeba || b->height() < fm.height())
                Blad(b, QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
                            .arg(b->text()).arg(potrzeba).arg(fm.height()).arg(b->width()).arg(b->height()));
            return;
        }
        if (auto* pasek = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < pasek->count(); ++i) {
                const QRect karta = pasek->tabRect(i);
                const int potrzeba = (pasek->*OtwartyPasekKart::RozmiarKarty)(i).width();
                if (karta.width() < potrzeba || karta.right() >= pasek->width())
                    Blad(pasek, QStringLiteral("tab \"%1\" needs %2 px, has %3 (bar %4 wide)")
                                    .arg(pasek->tabText(i)).arg(potrzeba).arg(karta.width()).arg(pasek->width()));
            }
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                return;
            QStyleOptionGroupBox opcje;
            opcje.initFrom(g);
            opcje.text = g->title();
            opcje.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            opcje.lineWidth = 1;
            const QRect tytul = g->style()->subControlRect(QStyle::CC_GroupBox, &opcje, QStyle::SC_GroupBoxLabel, g);
            if (tytul.right() >= g->width())
                Blad(g, QStringLiteral("title \"%1\" runs to %2 px of %3").arg(g->title()).arg(tytul.right()).arg(g->width()));
            return;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable())
                return;
            QStyleOptionComboBox opcje;
            opcje.initFrom(c);
            opcje.editable = false;
            opcje.frame = c->hasFrame();
            opcje.iconSize = c->iconSize();
            const QRect pole = c->style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i) {
                int potrzeba = fm.horizontalAdvance(c->itemText(i)) + 4;
                if (!c->itemIcon(i).isNull())
                    potrzeba += c->iconSize().width() + 4;
                if (pole.width() < potrzeba)
                    Blad(c, QStringLiteral("entry \"%1\" needs %2 px, the field has %3")
                                .arg(c->itemText(i)).arg(potrzeba).arg(pole.width()));
            }
            return;
        }
        if (auto* lista = qobject_cast<QListView*>(w)) {
            if (lista->viewMode() != QListView::IconMode)
                return;
            const QAbstractItemModel* model = lista->model();
            for (int i = 0; i < model->rowCount(lista->rootIndex()); ++i) {
                const QModelIndex indeks = model->index(i, 0, lista->rootIndex());
                const QString tekst = indeks.data().toString();
                const QRect miejsce = lista->visualRect(indeks);
                // The text goes under the icon, wrapped at blanks within the entry's width.
                const int szerokosc = miejsce.width() - 4;
                const QRect zawiniety = fm.boundingRect(QRect(0, 0, szerokosc, 1000),
                                                        Qt::AlignHCenter | Qt::TextWordWrap, tekst);
                const int wysokosc = lista->iconSize().height() + zawiniety.height();
                if (zawiniety.width() > szerokosc || wysokosc > miejsce.height())
                    Blad(lista, QStringLiteral("entry \"%1\" needs %2 x %3 px, has %4 x %5")
                                    .arg(tekst).arg(zawiniety.width() + 4).arg(wysokosc)
                                    .arg(miejsce.width()).arg(miejsce.height()));
            }
        }
    }
};

// Stage names as authors give them, in every stage combo.
const char* const ProjektZEtapami =
    "[Start]\nTyp=S\nOC=0\ns1e=1\ns1=Na dziedziniec\ns1a=Dziedzinie\n"
    "[Dziedzinie]\nTyp=K\nOC=0\n[Zbrojownia]\nTyp=I\nOC=0\n[Level 12]\nTyp=E\nOC=0\n"
    "[Projekt]\nMax=0\n";

void Wystaw(QWidget* okno)
{
    okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno));
}

}  // namespace

class TekstyOkienTest : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogi = nullptr;
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        // The fonts are those of Debian's default install (set before the application began).
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("DejaVu Sans"));
        auto d = std::make_unique<ScriptedDialogs>();
        dialogi = d.get();
        Dialogs::Install(std::move(d));
        UtworzOknaEdytora();
        FGra = new TFGra;
        FGra->FormCreate({});
        FWelcome = new TFWelcome;
        FAutor = new TFAutor;
        FAbout = new TFAbout;
    }
    void cleanupTestCase()
    {
        delete FAbout;
        delete FAutor;
        delete FWelcome;
        delete FGra;
        FAbout = nullptr;
        FAutor = nullptr;
        FWelcome = nullptr;
        FGra = nullptr;
        UsunOknaEdytora();
        Dialogs::Install(nullptr);
    }

    void okno_pokazuje_cale_teksty_data()
    {
        QTest::addColumn<QString>("okno");
        for (const char* okno : {"FMain", "FInfoProjekt", "FBudDystr", "FUstawienia", "FAboutBox",
                                 "FCheat", "FDroga", "FPrzedmioty", "Pomoc", "FGra", "FWelcome",
                                 "FAutor", "FAbout"})
            QTest::newRow(okno) << QString::fromLatin1(okno);
    }
    void okno_pokazuje_cale_teksty()
    {
        QFETCH(QString, okno);
        QWidget* w = nullptr;
        if (okno == QLatin1String("FMain")) {
            IniProjektu.SetText(ToCp1250(QString::fromLatin1(ProjektZEtapami)));
            FMain->OdswierzClick();
            w = FMain;
        } else if (okno == QLatin1String("FInfoProjekt")) {
            w = FInfoProjekt;
        } else if (okno == QLatin1String("FBudDystr")) {
            w = FBudDystr;
        } else if (okno == QLatin1String("FUstawienia")) {
            w = FUstawienia;
        } else if (okno == QLatin1String("FAboutBox")) {
            w = FAboutBox;
        } else if (okno == QLatin1String("FCheat")) {
            w = FCheat;
        } else if (okno == QLatin1String("FDroga")) {
            w = FDroga;
        } else if (okno == QLatin1String("FPrzedmioty")) {
            // Two new items, the first renamed to a shorter name: both names show whole.
            Wystaw(FPrzedmioty);
            FPrzedmioty->SpeedButton1Click();
            FPrzedmioty->SpeedButton1Click();
            FPrzedmioty->LP->setCurrentIndex(FPrzedmioty->LP->model()->index(0, 0));
            FPrzedmioty->LPClick();
            dialogi->answers = {QStringLiteral("Klucz")};
            FPrzedmioty->ZmNazClick();
            w = FPrzedmioty;
        } else if (okno == QLatin1String("Pomoc")) {
            w = new TFPomoc(FMain);  // made at the first help command; the main window owns it
        } else if (okno == QLatin1String("FGra")) {
            const QString skora = folder.filePath(QStringLiteral("Skora.ski"));
            QFile plik(skora);
            QVERIFY(plik.open(QIODevice::WriteOnly));
            plik.write(WbudowanaSkora());
            plik.close();
            FGra->WczytajSkore(skora);
            w = FGra;
        } else if (okno == QLatin1String("FWelcome")) {
            w = FWelcome;
        } else if (okno == QLatin1String("FAutor")) {
            w = FAutor;
        } else if (okno == QLatin1String("FAbout")) {
            w = FAbout;
        }
        QVERIFY(w);
        Wystaw(w);
        Sprawdzian sprawdzian;
        sprawdzian.Okno(w);
        w->hide();
        QVERIFY2(sprawdzian.bledy.isEmpty(), qPrintable(sprawdzian.bledy.join(QStringLiteral("\n"))));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir fonty;
    QString blad;
    if (!UstawFontyDomyslne(fonty.path(), blad)) {
        std::fprintf(stderr, "%s\n", qPrintable(blad));
        return 1;
    }
    TApplication aplikacja(argc, argv);
    aplikacja.Title = QStringLiteral("Fabulant");
    QApplication::setQuitOnLastWindowClosed(false);
    TekstyOkienTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_teksty_okien.moc"
