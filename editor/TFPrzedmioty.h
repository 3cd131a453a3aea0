// The item catalogue: the author creates, names, illustrates, describes and removes the items
// that stages give and require. Every button writes the document's "@Items" at once.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/DokumentProjektu.h"
#include "platform/NazwaPlikuEdit.h"

// Loads an item icon from a path as stored in the document (either kind of folder separator) as
// the player loads it (LoadIcon): of an icon file with several images, its 32 x 32 image when it
// has one, else its first. A null image when the file cannot be read or holds no picture.
QImage WczytajIkonePrzedmiotu(const QString& sciezka);
// An icon as the catalogue draws it in its 32 x 32 cells: scaled to fit, centred, when it has
// another size; the default icon for a null image.
QPixmap IkonaWKomorce(const QImage& ikona);

// The catalogue's list: a click on empty space clears the selection, as in a large-icon list view,
// and every left click is reported by Klik once the selection has followed it.
class TListaIkon : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void Klik();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFPrzedmioty : public QDialog {
    Q_OBJECT
public:
    // The roles of a list entry's hidden values: the icon path and the description as stored.
    static constexpr int RolaIkony = Qt::UserRole;
    static constexpr int RolaOpisu = Qt::UserRole + 1;

    explicit TFPrzedmioty(QWidget* parent = nullptr);

    // Stores the stage on screen, fills the panel from the selection left from the last showing,
    // then rebuilds the list (which then has no selection).
    void FormShow();
    // Rebuilds the list and its icons from "@Items" in document order.
    void OdswiezListe();
    // The description field made of lines: each between "~", joined by "|".
    static std::string PolaczOpis(const TStrings& linie);
    // Fills the panel from the list's selection, or empties and disables it when there is none.
    void LPClick();
    void SpeedButton1Click();  // "Dodaj"
    void SpeedButton2Click();  // "Usuń"
    void ZmNazClick();         // "..." beside the name: rename
    // After the icon edit's browse dialog: checks the chosen icon; false refuses it (the edit is
    // then empty and the preview shows the default icon).
    bool NazwaIkonyAfterDialog(QString& nazwa);
    void UpdButClick();        // "Uaktualnij przedmiot"
    void SpeedButton4Click();  // "Zamknij"

    // The description's lines as the memo shows them (after word wrap).
    TStrings LinieOpisu() const;

    TListaIkon* LP;
    QLabel* Nazwa;
    QToolButton* ZmNaz;
    QLabel* Ikona;
    TNazwaPlikuEdit* NazwaIkony;
    QPlainTextEdit* Opis;
    QPushButton* UpdBut;
    QPushButton* SpeedButton1;  // "Dodaj"
    QPushButton* SpeedButton2;  // "Usuń"
    QPushButton* SpeedButton4;  // "Zamknij"

    // The close box and Esc do what "Zamknij" does, so the main window's item list never offers
    // an item that is gone.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Steps of "Zamknij" before the dialog closes: the main window's item list refilled.
    void OdswiezPrzedmiotyOkna();
    void PokazIkone(const QImage& ikona);
    void Ostrzezenie(const char* tekst);
};

extern TFPrzedmioty* FPrzedmioty;
