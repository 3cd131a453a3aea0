#pragma once

#include <QPushButton>
#include <QWidget>

// The start window: open a game file, the about window, or quit.
class TFWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TFWelcome(QWidget* parent = nullptr);

    void BitBtn1Click();  // open a game file
    void BitBtn3Click();  // about window
    void BitBtn4Click();  // end the player

    QWidget* Gradient1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose: ends the player
};
extern TFWelcome* FWelcome;
