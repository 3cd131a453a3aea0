// The about box: the product's name and version.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TGradient;

class TFAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TFAboutBox(QWidget* parent = nullptr);

    // Runs once, at creation: the version label's caption.
    void FormCreate();

    TGradient* Tlo;   // the gradient background under everything
    QLabel* Nazwa;    // "Fabulant"
    QLabel* LWersja;
    QPushButton* OKEJ;
};

extern TFAboutBox* FAboutBox;
