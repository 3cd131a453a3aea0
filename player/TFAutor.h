#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/Gradient.h"

// The game-information window: the project information of the game being played.
class TFAutor : public QDialog {
    Q_OBJECT
public:
    explicit TFAutor(QWidget* parent = nullptr);

    void FormShow();     // fills the labels from the game document
    // Places the subtitle and the date inside the bar Gradient2 (the date on its light end),
    // cutting either with "…" where it would not fit.
    void UlozPasek(const QString& subtitle, const QString& date);
    void Button1Click(); // OK

    TGradient* Gradient1;
    QLabel* Nazwa;
    TGradient* Gradient2;
    QLabel* LSub;
    QLabel* LData;
    QLabel* Label1;
    QLabel* LAutor;
    QLabel* Label2;
    QLabel* LMiasto;
    QLabel* Label3;
    QLabel* LEmail;
    QLabel* Label4;
    QLabel* Lwww;
    QLabel* Label5;
    QLabel* LTlen;
    QLabel* Label7;
    QLabel* LGG;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
};
extern TFAutor* FAutor;
