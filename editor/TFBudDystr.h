// The distribution builder: fills a folder with the player, the game file and every picture,
// sound, music, skin and item icon the project names, so the game plays from that folder alone.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "editor/Dystrybucja.h"
#include "platform/CopyFile.h"
#include "platform/DokumentProjektu.h"

// The entry being listed or copied; it keeps the last one until the next build.
extern TFileC WpisKopii;
// The copy of the project document that becomes the game file; empty outside a build.
extern DokumentProjektu IniDystrybucji;

class TFBudDystr : public QDialog {
    Q_OBJECT
public:
    explicit TFBudDystr(QWidget* parent = nullptr);

    // Each time the dialog shows: the folder edit gets the home folder followed by a folder named
    // after the game's title (Nazwa of Projekt, "Fabul Project" when missing; NazwaFolderuZTytulu),
    // never the home folder itself; both progress bars go to 0. The labels keep what the last
    // build left in them.
    void FormShow();
    // "Start": the build. Reads IniProjektu and NazwaPliku and never changes them or the project
    // file. A target that exists but is no folder is refused with a warning. Asks "Czy chcesz
    // utworzyć folder" for a folder that does not exist and ends unless answered "&Tak" (with a
    // warning when it cannot be created; an empty name throws "Unable to create directory"). A
    // folder at the game file's place throws "Cannot create file <path>"; any other file there is
    // replaced without a question only when the record of builds (Fabul.ini, section
    // "Dystrybucje") says a build on this machine wrote it as it is now, and otherwise only when
    // the author agrees. A document without sections closes the dialog with nothing written.
    // Otherwise it lists the entries (ListaKopii, relative paths from the project's folder) and,
    // before anything is copied, checks every one in list order: an entry of the wrong kind,
    // content or size, or no regular file, is refused with a warning (BladWpisu); a source that
    // cannot be read throws "Cannot open file <path>" followed by what names it; a place in the
    // folder where its copy cannot be made (a folder there) throws "Cannot create file <path>".
    // Then it makes the folders "Rys" and "Snd", copies each entry (held to its kind's size and
    // first bytes) and rewrites its key in the copy document, writes the game file enciphered
    // exactly as a saved project and records it. Links in the target are replaced, never written
    // through. A source whose size changes while it is copied stops the build and writes no game
    // file; a game file that cannot be written throws "Cannot create file <path>".
    // While a build runs, "Start" is disabled and a second start does nothing.
    void Button2Click();
    // "Zamknij": closes the dialog; during a build it closes once the build has ended.
    void BOKClick();
    // The browse button of the folder edit: the folder browser, then DirEditAfterDialog.
    void DirEditClick();
    // After the folder browser: the trailing-separator rule on the edit's text as it was; a chosen
    // folder (not empty) then replaces it, with the separator at its end.
    void DirEditAfterDialog(const QString& wybrany);
    // Progress of the file being copied: FBar follows the bytes copied.
    void CpProgress(qint64 skopiowano);

    // The programs a build copies: the player the trial run starts (its place beside the editor
    // when there is none, so a build names what is missing) and the metafile helper beside the
    // editor or on the PATH (none when not found).
    static ProgramyDystrybucji Programy();

    // Whether a build is running now.
    bool Buduje() const { return buduje_; }

    // The text form of a copy entry, and back (see Dystrybucja.h).
    static std::string WpisNaTekst(const TFileC& wpis);
    static TFileC TekstNaWpis(const std::string& tekst);

    QLabel* Label1;            // "Wybierz folder dla dystrybucji:"
    QLineEdit* DirEdit;        // the target folder
    QToolButton* DirEditPrzycisk;  // its browse button
    QProgressBar* FBar;        // bytes of the file being copied
    QProgressBar* Bar;         // entries done of the copy list
    QLabel* LPozost;           // status text
    QLabel* LCyfra;            // entries left
    QPushButton* Button2;      // "Start"
    QPushButton* Bcl;          // "Zamknij"
    TCopyFile Cp;              // copies one file with progress

protected:
    void showEvent(QShowEvent* event) override;
    // Escape during a build closes the dialog once the build has ended, like "Zamknij".
    void reject() override;

private:
    // The trailing-separator rule: a text naming an existing folder gets "/" at its end.
    void DodajSeparator();
    void Kopiuj(const TFileC& wpis);
    bool buduje_ = false;
    bool zamknijPoBudowie_ = false;
    int skalaFBar_ = 0;  // FBar counts bytes shifted right by this much (files above 2 GB)
};

extern TFBudDystr* FBudDystr;
