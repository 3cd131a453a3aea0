// The choice-properties dialog: points, required item, use-up and missing-item message of one of
// the four choices or arrows of the stage on screen.
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

// Which choice or arrow the dialog edits: "But1".."But4" (choices 1 to 4), "Up", "Down", "Left",
// "Right" (arrows 1 to 4), compared exactly. The main window sets it right before it shows the
// dialog; OK clears it; Anuluj and the close box leave it.
extern QString EdytowanyPrzycisk;

// An integer spin edit without bounds: typing takes only digits, "+" and "-", the arrows step
// by 1 within the 32-bit range, and Value() reads the text as an integer, 0 when it is none.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int32_t Value() const;
    void SetValue(int32_t value);
    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};

class TFDroga : public QDialog {
    Q_OBJECT
public:
    explicit TFDroga(QWidget* parent = nullptr);

    // Fills every control from the section that the main window's stage combo names, the item
    // catalogue and PunktyEtapu; runs at every show.
    void FormShow();
    // CPrzedm and CBUsun follow the requirement switch.
    void CDPrzedmClick();
    // UserText follows the radio buttons.
    void RBDefaultClick();
    // OK: the points into PunktyEtapu, the requirement and the message into the document at once,
    // the id cleared, both status panels of the main window refreshed; the dialog closes.
    void Button1Click();
    // The number 1..4 of the choice or arrow that the id names; 0 for an unknown id.
    static int NumerPrzycisku(const QString& id);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    TSpinEdit* Pkt;
    QGroupBox* GroupBox2;
    QCheckBox* CDPrzedm;
    QComboBox* CPrzedm;
    QCheckBox* CBUsun;
    QLabel* Label2;
    QRadioButton* RBDefault;
    QRadioButton* RBUser;
    QLineEdit* UserText;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Anuluj"
    QPushButton* Button3;  // "Pomoc": the help page of this dialog

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TFDroga* FDroga;
