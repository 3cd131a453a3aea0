#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The about window: the product's name.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    void Button1Click(); // OK

    QLabel* Label1;
    QPushButton* Button1;
};
extern TFAbout* FAbout;
