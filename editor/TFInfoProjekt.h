// The project-information dialog: the author's data, the game's title, subtitle and release date,
// the edit password, the background music and the skin, kept in the document's section "Projekt".
#pragma once

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "platform/NazwaPlikuEdit.h"

// The date in the system's short date format (QLocale()), and back. DataZTekstu reads the
// system's short format or, failing that, "yyyy-MM-dd", "dd.MM.yyyy", "yy-MM-dd", "dd-MM-yyyy" or
// "d MMM yyyy" (month names in the system's language or in English); a two-digit year reads into
// the hundred years around today. A text that none of them reads gives a null date.
QString TekstDaty(const QDate& data);
QDate DataZTekstu(const QString& tekst);

class TFInfoProjekt : public QDialog {
    Q_OBJECT
public:
    explicit TFInfoProjekt(QWidget* parent = nullptr);

    // Fills the fields from "Projekt" of IniProjektu: MIDI, the author's data, title and
    // subtitle, the password in both password fields, the date (today when missing), the skin.
    // A stored date that cannot be read is shown as stored, and the calendar opens at today; a
    // stored skin that is no valid file name throws "Invalid file name - <name>". Without a skin
    // the box "Skóra" goes off and the skin edit is disabled; otherwise both keep their state.
    void FormShow();
    // "OK": passwords that differ (letter case counts) get the message "Hasła w obu polach różnią
    // się!" and nothing is written; otherwise writes MIDI (only when the music field is not
    // empty), Imie, Nazw, Xywa, Miasto, Mail, WWW, Tlen, GG, Nazwa, Opis, Data, Pass and Skin (only
    // while "Skóra" is on) in this order, and closes. Data is written, in the system's short
    // format, only when the author picked a date or none was stored: a stored text stays as it is.
    void Button1Click();
    // "Pomoc": the help page of the project information.
    void Button3Click();
    // "Skóra": the skin edit is enabled exactly while the box is on.
    void CSkoraClick();

    QLineEdit* LName;      // "Imię:"
    QLineEdit* LNazwisko;  // "Nazwisko:"
    QLineEdit* LXywa;      // "Xywka:"
    QLineEdit* LMiasto;    // "Miasto:"
    QLineEdit* LMail;      // "E-mail:"
    QLineEdit* Lwww;       // "WWW:"
    QLineEdit* LTlen;      // "Tlen ID:"
    QLineEdit* Lgg;        // "GaduGadu #:"
    QLineEdit* PNazwa;     // "Tytul:"
    QLineEdit* POpis;      // "Podtytul:"
    QDateEdit* PData;      // "Data wydania:"
    QLineEdit* PHaslo;     // "Hasło:", masked
    QLineEdit* PHaslo2;    // "Powtórz:", masked
    TNazwaPlikuEdit* PMIDI;
    QCheckBox* CSkora;
    TNazwaPlikuEdit* FSkora;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Anuluj"
    QPushButton* Button3;  // "Pomoc"

    // Showing puts the dialog where it was left (its frame where the frame stood), then fills it.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The date picker's calendar, opening over a stored date that cannot be read, shows today.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every close (OK, Anuluj, Esc, the close box) keeps the dialog's placement in "InfoForm".
    void done(int result) override;

private:
    void WczytajMiejsce();
    // Whether "Data" is to be written at "OK": none was stored when the dialog was shown, or the
    // author has picked a date since.
    bool DataDoZapisu = false;
    void ZapiszMiejsce();
};

extern TFInfoProjekt* FInfoProjekt;
