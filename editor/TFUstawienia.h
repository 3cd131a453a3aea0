// The preferences dialog: the recent-files capacity and the look of the editor's menus.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

class TFMain;

// An up-down control bound to an edit: its arrows step the number in the edit by one, within
// Min..Max. A text that is no number steps from the position the control last had.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit* edit, int min, int max, QWidget* parent);

    void Krok(int o);  // +1 up, -1 down

    QToolButton* Gora;
    QToolButton* Dol;

private:
    QLineEdit* edit_;
    int min_, max_;
    int pozycja_;
};

class TFUstawienia : public QDialog {
    Q_OBJECT
public:
    explicit TFUstawienia(QWidget* parent = nullptr);

    // Applies the three menu switches of the settings file (section "Konfiguracja": StylXP,
    // Gradient, SysColors; defaults on, off, on) to the main window's XPMenu1. Needs nothing of
    // the dialog, so the main window's creation runs it before the dialog exists. A missing or
    // unreadable file gives the defaults.
    static void WczytajUstawienia(TFMain& okno);

    // Fills the dialog: the capacity of FMain's recent-files list, the switches from the file.
    void FormShow();
    // "OK": the capacity (below 1 counts as 1), then each switch applied and written in turn,
    // then the dialog closes. A capacity that is no integer throws "'<text>' is not a valid
    // integer value" before anything changes; a settings file that cannot be written throws
    // "Unable to write to <path>" from the first write (the capacity and the first switch are then
    // applied, the rest not). Either way the dialog stays open.
    void BOKClick();
    // "Pomoc": the help page of the preferences.
    void BPomocClick();

    QTabWidget* PageControl1;
    QWidget* Ogolne;    // "Ogólne"
    QWidget* Wyglad;    // "Wygląd"
    QLineEdit* SpinEdit;
    TUpDown* UpDown1;
    QCheckBox* LStylXP;
    QCheckBox* LGradient;
    QCheckBox* LSysColor;
    QPushButton* BOK;
    QPushButton* BAnuluj;
    QPushButton* BPomoc;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFUstawienia* FUstawienia;
