/*
 * Keeps three pictures and a pointer to the one shown. Pointer events move that pointer through
 * Show, which resizes the button to the picture and asks for a repaint that paintEvent draws.
 */
#include "platform/ImageButton.h"

#include <QMouseEvent>
#include <QPainter>

TImageButton::TImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TImageButton::SetPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& release)
{
    normal_ = normal;
    hover_ = hover;
    release_ = release;
    Show(&normal_);
}

void TImageButton::Show(const QPixmap* picture)
{
    shown_ = picture;
    // A null picture keeps the current size, and paintEvent then draws nothing.
    if (!shown_->isNull())
        resize(shown_->size());
    update();
}

void TImageButton::paintEvent(QPaintEvent*)
{
    if (shown_->isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, *shown_);
}

void TImageButton::enterEvent(QEnterEvent*)
{
    if (isEnabled())
        Show(&hover_);
}

void TImageButton::leaveEvent(QEvent*)
{
    Show(&normal_);
}

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // Only a left release changes the picture, and it does so before the base class handles the
    // release; a release of any other button leaves the picture as it is.
    if (event->button() == Qt::LeftButton)
        Show(inside ? &release_ : &normal_);
    QAbstractButton::mouseReleaseEvent(event);
}
