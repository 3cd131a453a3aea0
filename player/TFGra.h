#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "cipher/TLb3DES.h"
#include "platform/Dialogs.h"
#include "platform/DokumentProjektu.h"
#include "platform/ImageButton.h"
#include "platform/MediaPlayer.h"

class QMovie;

// Game state shared by the player's windows (reset by the game window's creation and each load).
extern DokumentProjektu* IniGry;     // the game being played
extern DokumentProjektu* IniSkory;   // the skin in use
extern std::string AktualnyEtap;     // the stage last shown
extern int32_t PunktyGracza;         // points gathered in this play
extern int32_t MaxPunkty;            // the game's maximum score
extern bool PokazPunkty;             // the end button reports the points
extern QString PlikGry;              // the game file as the user or the command line gave it
extern QImage DomyslnaBitmapa;       // default item picture, 32 x 32

class TFGra;
extern TFGra* FGra;

// The game window: shows one stage at a time, keeps the inventory and the score.
class TFGra : public QWidget {
    Q_OBJECT
public:
    explicit TFGra(QWidget* parent = nullptr);
    ~TFGra() override;

    // Creation of the window's state and the first load (command-line argument).
    void FormCreate(const QStringList& arguments);

    // Stage engine.
    void Dalej(const std::string& etap);
    void PokazKomunikat(const QString& text);
    void MessTimTimer();
    void GClick();
    void DClick();
    void LClick();
    void PClick();
    void b1Click();
    void b2Click();
    void b3Click();
    void b4Click();
    void Button1Click();  // BItem: go on after an item
    void Button2Click();  // BEnd: end of the game

    // Loading and window commands.
    void Load(const QString& path);
    void MIDINotify(TMediaPlayer::NotifyValue value);
    void BMenuClick();
    void BCloseClick();
    void BMskClick();
    void Button121Click();
    void Zagrajponownie1Click();
    void Koniecgry1Click();
    void AutorClick();
    void ReadmeClick();
    void Oprogramie1Click();

    // Skin.
    void WczytajSkore(const QString& archivePath);
    void UstawSkore();

    // Controls.
    QLabel* Skin;
    QPlainTextEdit* Op1;
    QFrame* PRys;
    QStackedWidget* Rys;
    QWidget* Snd;
    QWidget* Anim;
    QWidget* RysT;
    QWidget* Nic;
    QLabel* Ani;
    QLabel* BMP;
    QStackedWidget* PC1;
    QWidget* Kierunki;
    QWidget* Syt;
    QWidget* Koniec;
    QWidget* Przedm;
    QWidget* TabSheet1;
    QLabel* s1;
    QLabel* s2;
    QLabel* s3;
    QLabel* s4;
    TImageButton* b1;
    TImageButton* b2;
    TImageButton* b3;
    TImageButton* b4;
    TImageButton* BG;
    TImageButton* BD;
    TImageButton* BL;
    TImageButton* BP;
    TImageButton* BEnd;
    TImageButton* BItem;
    QListWidget* LP;
    std::vector<QPixmap> ImList;
    QLabel* LM;
    QLabel* BUwaga;
    QTimer* MessTim;
    QWidget* PMove;
    TImageButton* BClose;
    TImageButton* BMsk;
    TImageButton* BMenu;
    QMenu* Menu;
    QAction* Otwrzplikzgr1;
    QAction* Zagrajponownie1;
    QAction* Koniecgry1;
    QAction* Autorgry1;
    QAction* PlikReadme1;
    QAction* Oprogramie1;
    QAction* Koniec1;
    Dialogs::FileRequest Open;
    TLb3DES* Des;
    TMediaPlayer* Player;
    TMediaPlayer* MIDI;
    QMovie* AniMovie = nullptr;
    QByteArray FS;         // the built-in skin archive

    // Whether the window outline from the skin's mask is on.
    bool MaskOn() const { return maskOn_; }

    // --- skin helpers (player/Skora.cpp) ---

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WyborLubStrzalka(int n, const char* jumpKey);
    bool maskOn_ = false;
};

// Index of the last inventory entry whose caption is exactly name; -1 when none.
int ZnajdzPrzedmiot(const QListWidget* inventory, const std::string& name);
