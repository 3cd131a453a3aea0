// The editor's own menu drawing: the main menu and the stage list's pop-up menu in the flat
// style with an icon column, switched by the preferences.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QProxyStyle>

class QMenu;
class QMenuBar;
class QPainter;
class QStyleOptionMenuItem;

// A style for menu bars and menus. While Active it draws them itself: a flat menu with an icon
// column 24 pixels wide on its left, a framed selection, separators that start right of the
// column, and a flat menu bar; Gradient fills the icon column, the selection and the menu bar with
// colour gradients; UseSystemColors takes the colours from the widget's palette (button face,
// highlight, text), otherwise fixed colours are used. Not Active, everything is left to the
// application's style. Other widgets are never drawn by it.
class TXPMenu : public QProxyStyle {
    Q_OBJECT
public:
    // A style over a fresh copy of the application's style, owned by parent.
    explicit TXPMenu(QObject* parent);

    // Draws the menu bar, every menu under it (submenus included) and the given menu from now on.
    // They also get the menu font (Tahoma, 11 pixels).
    void Dolacz(QMenuBar* pasek);
    void Dolacz(QMenu* menu);

    bool Active() const { return aktywny_; }
    bool Gradient() const { return gradient_; }
    bool UseSystemColors() const { return systemowe_; }
    // Each setter redraws the attached menus at once (their sizes are measured anew).
    void SetActive(bool value);
    void SetGradient(bool value);
    void SetUseSystemColors(bool value);

    // Fixed colours, used while UseSystemColors is off.
    static constexpr QColor KolorTlaMenu{249, 248, 247};
    static constexpr QColor KolorKolumnyIkon{219, 216, 209};
    static constexpr QColor KolorZaznaczenia{182, 189, 210};
    static constexpr QColor KolorRamkiZaznaczenia{10, 36, 106};
    static constexpr QColor KolorPaska{212, 208, 200};
    static constexpr int SzerokoscKolumnyIkon = 24;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    struct Kolory {
        QColor tloMenu, kolumna, zaznaczenie, ramka, pasek, tekst, tekstWylaczony, linia;
    };
    Kolory KoloryDla(const QWidget* widget) const;
    bool Rysuje(const QWidget* widget) const;
    void Odswiez();
    void RysujTloMenu(QPainter* painter, const QRect& rect, const Kolory& kolory) const;
    void RysujZaznaczenie(QPainter* painter, const QRect& rect, const Kolory& kolory) const;
    void RysujPozycje(const QStyleOptionMenuItem* opcja, QPainter* painter,
                      const QWidget* widget) const;
    void RysujPozycjePaska(const QStyleOptionMenuItem* opcja, QPainter* painter,
                           const QWidget* widget) const;

    bool aktywny_ = true;
    bool gradient_ = false;
    bool systemowe_ = true;
    QList<QPointer<QWidget>> menu_;
};
