// Making the controls of the editor's windows: each control a child named after its member.
#pragma once

#include <QLatin1String>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <type_traits>

#include "platform/Tekst.h"

// The frame of a dialog of fixed size: a title bar with the system menu and the close box only.
inline constexpr Qt::WindowFlags RamkaStalegoOkna = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                    Qt::MSWindowsFixedSizeDialogHint;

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
