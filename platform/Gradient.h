#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A widget filled with a gradient between two colours: horizontal (begin colour at the left
// edge, end colour at the right), vertical (begin at the top, end at the bottom) or radial
// (begin in the centre, end at half the longer side's length from it and beyond, so the corners
// of a filled window show the end colour). Windows lay it under their controls as a background.
class TGradient : public QWidget {
    Q_OBJECT
public:
    enum class Style { Horizontal, Vertical, Radial };

    TGradient(Style style, const QColor& begin, const QColor& end, QWidget* parent = nullptr);

    // Fills area with a gradient as the widget paints itself; for widgets that draw more on it.
    static void Paint(QPainter& painter, const QRectF& area, Style style, const QColor& begin,
                      const QColor& end);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    QColor begin_, end_;
};
