// Making the controls of the editor's windows: each control a child named after its member.
#pragma once

#include <QCheckBox>
#include <QLatin1String>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <type_traits>

#include "platform/Tekst.h"

// The frame of a dialog of fixed size: a title bar with the system menu and the close box only.
inline constexpr Qt::WindowFlags RamkaStalegoOkna = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                    Qt::MSWindowsFixedSizeDialogHint;

// Where the frame of the window okno stands on the screen, as the window system tells it now (Qt's
// own pos() may still give the inner window's place while it waits to learn the frame); a window
// not made yet stands where it was put.
inline QPoint MiejsceRamki(const QWidget* okno)
{
    const QWindow* w = okno->windowHandle();
    return w ? w->framePosition() : okno->pos();
}

// A control of type W in rodzic, with the object name nazwa, at miejsce (in rodzic's coordinates).
// A line edit takes texts of any length.
template <typename W>
W* Utworz(QWidget* rodzic, const char* nazwa, QRect miejsce)
{
    auto* w = new W(rodzic);
    w->setObjectName(QLatin1String(nazwa));
    w->setGeometry(miejsce);
    if constexpr (std::is_base_of_v<QLineEdit, W>)
        BezLimituDlugosci(w);
    return w;
}

// A tick box whose text wraps at blanks onto further lines within its width, like a label with
// word wrap, where one line would not hold it. A click anywhere on it toggles it.
class TPoleZawijane : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As wide as it is (one line's width before it has one), as high as its text then needs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    // Where the text goes in a box of that width, and the text's own box there.
    QRect ObszarTekstu(int width) const;
    QRect WymiarTekstu(int width) const;
};
