#pragma once

#include <QPushButton>
#include <QWidget>

#include "platform/Gradient.h"

// The start window: open a game file, the about window, or quit.
class TFWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TFWelcome(QWidget* parent = nullptr);

    // Opens a game file: the game window's open dialog, then the load into the game window,
    // which is then shown while this window hides. An error of the load propagates and leaves
    // both windows as they were. The game window's menu runs the same command.
    void BitBtn1Click();
    void BitBtn3Click();  // the about window, modal
    void BitBtn4Click();  // ends the player

    TGradient* Gradient1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose: ends the player
    void showEvent(QShowEvent* event) override;    // centres the window when first shown

private:
    bool centred_ = false;
};
extern TFWelcome* FWelcome;
