/*
 * Paints a two-colour gradient over the widget's whole rectangle, and the static Paint does the
 * same for other widgets that draw on top of it.
 */
#include "platform/Gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

TGradient::TGradient(Style style, const QColor& begin, const QColor& end, QWidget* parent)
    : QWidget(parent), style_(style), begin_(begin), end_(end)
{
    // Paint fills every pixel of the rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradient::Paint(QPainter& painter, const QRectF& area, Style style, const QColor& begin,
                      const QColor& end)
{
    if (style == Style::Radial) {
        QRadialGradient gradient(area.center(), std::max(area.width(), area.height()) / 2.0);
        gradient.setColorAt(0.0, begin);
        gradient.setColorAt(1.0, end);
        painter.fillRect(area, gradient);
        return;
    }
    // Any style other than Horizontal, that is Vertical, runs from top to bottom.
    QLinearGradient gradient(area.topLeft(),
                             style == Style::Horizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0.0, begin);
    gradient.setColorAt(1.0, end);
    painter.fillRect(area, gradient);
}

void TGradient::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect(), style_, begin_, end_);
}
