// The editor's own controls.
#include "editor/Kontrolki.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Draws a tick box whose label wraps: the style paints only the indicator, and the label is laid
// out with these flags in the area right of it. Its height for a width is the wrapped label's
// height, but never less than the indicator's.
const int Ulozenie = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

QRect TPoleZawijane::ObszarTekstu(int width) const
{
    // The label starts after the indicator and the spacing; the width stays at least 1 in a very
    // narrow box.
    const int wskaznik = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
                         + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    return QRect(wskaznik, 0, qMax(1, width - wskaznik), height());
}

QRect TPoleZawijane::WymiarTekstu(int width) const
{
    const QRect obszar = ObszarTekstu(width);
    return fontMetrics().boundingRect(QRect(0, 0, obszar.width(), 100000), Ulozenie, text());
}

int TPoleZawijane::heightForWidth(int width) const
{
    const int wskaznik = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return qMax(WymiarTekstu(width).height() + 2, wskaznik);
}

QSize TPoleZawijane::sizeHint() const
{
    // Until the widget has been resized, it takes the width the plain tick box asks for, which
    // fits the label on one line.
    const int width = testAttribute(Qt::WA_Resized) ? this->width() : QCheckBox::sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize TPoleZawijane::minimumSizeHint() const
{
    return sizeHint();
}

void TPoleZawijane::paintEvent(QPaintEvent*)
{
    QStylePainter malarz(this);
    QStyleOptionButton opcje;
    initStyleOption(&opcje);
    // The text is cleared so the style paints only the indicator; the label is then drawn wrapped
    // in its own area.
    opcje.text.clear();
    malarz.drawControl(QStyle::CE_CheckBox, opcje);
    malarz.drawItemText(ObszarTekstu(width()), Ulozenie, palette(), isEnabled(), text(),
                        QPalette::WindowText);
}
