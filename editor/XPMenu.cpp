// The flat menu style of the editor's main menu and the stage list's pop-up menu.
#include "editor/XPMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "platform/Gradient.h"

namespace {

// a mixed with b: udzialB of b (0..1).
QColor Mieszaj(const QColor& a, const QColor& b, double udzialB)
{
    // Each channel is rounded to the nearest integer. For red 200 mixed with red 255 at udzialB
    // 0.85: 200 × 0.15 + 255 × 0.85 = 246.75, plus 0.5, truncates to 247.
    const auto kanal = [udzialB](int x, int y) { return int(x * (1.0 - udzialB) + y * udzialB + 0.5); };
    return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()));
}

// This is the same font, Tahoma at 11 pixels, that the preferences dialog sets on itself.
QFont CzcionkaMenu()
{
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(11);
    return czcionka;
}

}  // namespace

// The base style is a fresh one made from the application style's name, so the proxy draws through
// its own instance rather than the application's. The parent ties the object's lifetime to that
// parent.
TXPMenu::TXPMenu(QObject* parent) : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(parent);
    setObjectName(QStringLiteral("XPMenu1"));
}

// The bar and every submenu that exists at this moment are registered, recursively; a menu added
// later gets neither the style nor the font.
void TXPMenu::Dolacz(QMenuBar* pasek)
{
    pasek->setStyle(this);
    pasek->setFont(CzcionkaMenu());
    menu_.append(pasek);
    for (QAction* akcja : pasek->actions())
        if (QMenu* menu = akcja->menu())
            Dolacz(menu);
}

void TXPMenu::Dolacz(QMenu* menu)
{
    menu->setStyle(this);
    menu->setFont(CzcionkaMenu());
    menu_.append(menu);
    for (QAction* akcja : menu->actions())
        if (QMenu* podmenu = akcja->menu())
            Dolacz(podmenu);
}

void TXPMenu::SetActive(bool value)
{
    // Each setter repaints at once, so no separate refresh call is needed after it.
    aktywny_ = value;
    Odswiez();
}

void TXPMenu::SetGradient(bool value)
{
    gradient_ = value;
    Odswiez();
}

void TXPMenu::SetUseSystemColors(bool value)
{
    systemowe_ = value;
    Odswiez();
}

void TXPMenu::Odswiez()
{
    // A style change makes menus and menu bars measure their items anew and repaint.
    for (const QPointer<QWidget>& w : menu_) {
        // menu_ holds guarded pointers, so a menu deleted since Dolacz is simply skipped.
        if (!w)
            continue;
        QEvent zmiana(QEvent::StyleChange);
        QApplication::sendEvent(w, &zmiana);
        w->update();
    }
}

bool TXPMenu::Rysuje(const QWidget* widget) const
{
    // When the style is off, or the widget is no menu or menu bar, every override below falls
    // through to the base style, which restores the native look.
    return aktywny_ && (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget));
}

TXPMenu::Kolory TXPMenu::KoloryDla(const QWidget* widget) const
{
    // Without system colours the fixed constants are used; otherwise each colour is derived from
    // the palette. For example, the menu background is 85% of the Base colour mixed into the
    // Button colour.
    if (!systemowe_)
        return {KolorTlaMenu, KolorKolumnyIkon, KolorZaznaczenia, KolorRamkiZaznaczenia, KolorPaska,
                QColor(0, 0, 0), QColor(141, 141, 141), QColor(166, 166, 166)};
    const QPalette p = widget ? widget->palette() : QApplication::palette();
    const QColor twarz = p.color(QPalette::Active, QPalette::Button);
    const QColor baza = p.color(QPalette::Active, QPalette::Base);
    const QColor podswietlenie = p.color(QPalette::Active, QPalette::Highlight);
    return {Mieszaj(twarz, baza, 0.85),
            twarz,
            Mieszaj(podswietlenie, baza, 0.7),
            podswietlenie,
            twarz,
            p.color(QPalette::Active, QPalette::ButtonText),
            p.color(QPalette::Disabled, QPalette::ButtonText),
            twarz.darker(130)};
}

void TXPMenu::RysujTloMenu(QPainter* painter, const QRect& rect, const Kolory& kolory) const
{
    painter->fillRect(rect, kolory.tloMenu);
    const QRect kolumna(rect.left(), rect.top(), SzerokoscKolumnyIkon, rect.height());
    // The icon column runs left to right, from the menu background to a shade darker than the
    // column colour.
    if (gradient_)
        TGradient::Paint(*painter, kolumna, TGradient::Style::Horizontal, kolory.tloMenu,
                         kolory.kolumna.darker(115));
    else
        painter->fillRect(kolumna, kolory.kolumna);
}

void TXPMenu::RysujZaznaczenie(QPainter* painter, const QRect& rect, const Kolory& kolory) const
{
    if (gradient_)
        TGradient::Paint(*painter, rect, TGradient::Style::Vertical, kolory.zaznaczenie.lighter(125),
                         kolory.zaznaczenie.darker(110));
    else
        painter->fillRect(rect, kolory.zaznaczenie);
    painter->save();
    painter->setPen(kolory.ramka);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen would draw one pixel past the right and bottom edges, so the frame is drawn
    // one pixel smaller to stay inside rect.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void TXPMenu::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (!Rysuje(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
    case PE_PanelMenu:
        RysujTloMenu(painter, option->rect, KoloryDla(widget));
        return;
    case PE_FrameMenu:
        painter->save();
        painter->setPen(KoloryDla(widget).linia.darker(140));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_PanelMenuBar:
        // Nothing is drawn here: the bar's look comes entirely from CE_MenuBarEmptyArea and from
        // each item.
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TXPMenu::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    const auto* pozycja = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Only menu-item options are handled here; any other option goes to the base style even when
    // the style is on.
    if (!Rysuje(widget) || !pozycja) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
    case CE_MenuItem:
        RysujPozycje(pozycja, painter, widget);
        return;
    case CE_MenuEmptyArea:
        RysujTloMenu(painter, option->rect, KoloryDla(widget));
        return;
    case CE_MenuBarItem:
        RysujPozycjePaska(pozycja, painter, widget);
        return;
    case CE_MenuBarEmptyArea: {
        const Kolory kolory = KoloryDla(widget);
        const QRect pasek = widget ? widget->rect() : option->rect;
        // The gradient spans the whole bar, matching the gradient in RysujPozycjePaska, so the
        // items and the empty area form one continuous band; a plain fill needs only the option's
        // rect.
        if (gradient_)
            TGradient::Paint(*painter, pasek, TGradient::Style::Vertical, kolory.pasek.lighter(112),
                             kolory.pasek.darker(110));
        else
            painter->fillRect(option->rect, kolory.pasek);
        return;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void TXPMenu::RysujPozycje(const QStyleOptionMenuItem* opcja, QPainter* painter, const QWidget* widget) const
{
    const Kolory kolory = KoloryDla(widget);
    const QRect r = opcja->rect;
    RysujTloMenu(painter, r, kolory);
    if (opcja->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->save();
        painter->setPen(kolory.linia);
        const int y = r.center().y();
        // The separator starts 6 pixels past the icon column and stops 2 pixels short of the right
        // edge.
        painter->drawLine(r.left() + SzerokoscKolumnyIkon + 6, y, r.right() - 2, y);
        painter->restore();
        return;
    }
    const bool wlaczona = opcja->state & State_Enabled;
    // A disabled item is never highlighted, even under the mouse.
    const bool zaznaczona = (opcja->state & State_Selected) && wlaczona;
    if (zaznaczona)
        RysujZaznaczenie(painter, r.adjusted(1, 0, -1, 0), kolory);

    const QRect kolumna(r.left(), r.top(), SzerokoscKolumnyIkon, r.height());
    if (!opcja->icon.isNull()) {
        const int bok = 16;
        const QPixmap obrazek =
            opcja->icon.pixmap(QSize(bok, bok), painter->device()->devicePixelRatio(),
                               wlaczona ? QIcon::Normal : QIcon::Disabled);
        QRect miejsce(0, 0, bok, bok);
        miejsce.moveCenter(kolumna.center());
        painter->drawPixmap(miejsce, obrazek);
    } else if (opcja->checkType != QStyleOptionMenuItem::NotCheckable && opcja->checked) {
        QStyleOptionMenuItem znak = *opcja;
        znak.rect = QRect(0, 0, 13, 13);
        znak.rect.moveCenter(kolumna.center());
        // The mark keeps only the item's enabled state, plus the checked flag.
        znak.state = (opcja->state & State_Enabled) | State_On;
        baseStyle()->drawPrimitive(opcja->checkType == QStyleOptionMenuItem::Exclusive
                                       ? PE_IndicatorRadioButton
                                       : PE_IndicatorCheckBox,
                                   &znak, painter, widget);
    }

    painter->save();
    painter->setFont(opcja->font);
    painter->setPen(wlaczona ? kolory.tekst : kolory.tekstWylaczony);
    const QString tekst = opcja->text;
    // The text before a tab is the caption, drawn left-aligned; the text after it is the shortcut,
    // right-aligned in the same area.
    const qsizetype tab = tekst.indexOf(QLatin1Char('\t'));
    // 8 pixels are left after the icon column, and 18 pixels at the right edge hold the submenu
    // arrow.
    const QRect obszar = r.adjusted(SzerokoscKolumnyIkon + 8, 0, -18, 0);
    painter->drawText(obszar, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                      tab < 0 ? tekst : tekst.left(tab));
    if (tab >= 0)
        painter->drawText(obszar, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, tekst.mid(tab + 1));
    painter->restore();

    if (opcja->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem strzalka = *opcja;
        strzalka.rect = QRect(r.right() - 14, r.top(), 10, r.height());
        // The base style draws the arrow in the ButtonText colour, so that colour is set to match
        // the item's text.
        strzalka.palette.setColor(QPalette::ButtonText, wlaczona ? kolory.tekst : kolory.tekstWylaczony);
        baseStyle()->drawPrimitive(PE_IndicatorArrowRight, &strzalka, painter, widget);
    }
}

void TXPMenu::RysujPozycjePaska(const QStyleOptionMenuItem* opcja, QPainter* painter,
                                const QWidget* widget) const
{
    const Kolory kolory = KoloryDla(widget);
    const QRect r = opcja->rect;
    // The gradient is painted across the whole bar and clipped to this item, so its shade matches
    // the bar's empty area at the same height.
    const QRect pasek = widget ? widget->rect() : opcja->menuRect;
    painter->save();
    painter->setClipRect(r);
    if (gradient_)
        TGradient::Paint(*painter, pasek, TGradient::Style::Vertical, kolory.pasek.lighter(112),
                         kolory.pasek.darker(110));
    else
        painter->fillRect(r, kolory.pasek);
    painter->restore();

    const bool wlaczona = opcja->state & State_Enabled;
    // Sunken marks the open menu's title, and it takes precedence over Selected.
    if (wlaczona && (opcja->state & State_Sunken)) {
        // The open menu's title: drawn like the icon column, framed.
        painter->fillRect(r, kolory.kolumna);
        painter->save();
        painter->setPen(kolory.linia.darker(140));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
    } else if (wlaczona && (opcja->state & State_Selected)) {
        RysujZaznaczenie(painter, r, kolory);
    }
    painter->save();
    painter->setFont(opcja->font);
    painter->setPen(wlaczona ? kolory.tekst : kolory.tekstWylaczony);
    painter->drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, opcja->text);
    painter->restore();
}

QSize TXPMenu::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                const QWidget* widget) const
{
    const auto* pozycja = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!Rysuje(widget) || !pozycja)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_MenuItem: {
        if (pozycja->menuItemType == QStyleOptionMenuItem::Separator)
            return {SzerokoscKolumnyIkon + 16, 5};
        // The icon column, the text, room for a submenu arrow, a gap before a shortcut (whose
        // width the menu adds itself).
        const int przedSkrotem = pozycja->text.contains(QLatin1Char('\t')) ? 16 : 0;
        // For text measured 60 x 14 with no tab, the width is SzerokoscKolumnyIkon + 86 and the
        // height is max(20, 20) = 20; text 16 pixels high gives a height of 22.
        return {SzerokoscKolumnyIkon + 8 + size.width() + 18 + przedSkrotem, std::max(size.height() + 6, 20)};
    }
    case CT_MenuBarItem:
        // The height stays the application style's, so switching the style never changes the
        // menu bar's height (the main window's size is fixed).
        return {size.width() + 14, QProxyStyle::sizeFromContents(type, option, size, widget).height()};
    default:
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

int TXPMenu::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // These metrics give a 1-pixel panel border, no side margins, 2-pixel top and bottom margins,
    // and no gaps between bar items.
    if (Rysuje(widget)) {
        switch (metric) {
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
            return 0;
        case PM_MenuVMargin:
            return 2;
        case PM_MenuBarItemSpacing:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
