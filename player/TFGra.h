#pragma once

#include <QByteArray>
#include <QFrame>
#include <QPoint>
#include <QStringList>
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
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/DokumentProjektu.h"
#include "platform/ImageButton.h"
#include "platform/MediaPlayer.h"
#include "player/Inwentarz.h"

class QMovie;
class QMouseEvent;

// Game state shared by the player's windows (reset by the game window's creation and each load).
extern DokumentProjektu IniGry;      // the game being played
extern DokumentProjektu IniSkory;    // the skin in use
extern std::string AktualnyEtap;     // the stage last shown
extern int32_t PunktyGracza;         // points gathered in this play
extern int32_t MaxPunkty;            // the game's maximum score
extern bool PokazPunkty;             // the end button reports the points
extern QString PlikGry;              // the game file as the user or the command line gave it
extern QImage DomyslnaBitmapa;       // default item picture, 32 x 32
// Sets the game state above as a new game window has it: empty game and skin documents, no
// stage shown, no game file, 0 points, the default item picture drawn anew.
void ZerujStanGracza();

class TFGra;
extern TFGra* FGra;

// The game window: shows one stage at a time, keeps the inventory and the score.
class TFGra : public QWidget {
    Q_OBJECT
public:
    // Creates every control and resets the game state: empty game and skin documents, no game
    // file, 0 points, the picture area on its empty page, the default item picture.
    explicit TFGra(QWidget* parent = nullptr);
    ~TFGra() override;

    // The first load: with at least one command-line argument (arguments after the program's
    // name), PlikGry becomes the first one as an absolute path and that game is loaded. An error
    // of that load is shown in the error box and creation goes on. False when that load failed.
    bool FormCreate(const QStringList& arguments);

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
    void PMoveMouseDown(QMouseEvent* event);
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
    QFrame* PRys;            // Rys fills it through its layout; the layout's margins are the frame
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
    TInwentarz* LP;          // the inventory; see the roles in player/Inwentarz.h
    std::vector<QPixmap> ImList;  // item pictures, 32 x 32, only ever appended to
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
    TMediaPlayer* Player;
    TMediaPlayer* MIDI;
    QMovie* AniMovie = nullptr;
    QByteArray FS;         // the built-in skin archive

    // Whether the window outline from the skin's mask is on.
    bool MaskOn() const { return maskOn_; }

    // --- skin helpers (player/Skora.cpp) ---
    // Switches the window outline on (frameless, cut to region) or off (nullptr: title bar and
    // border, no region).
    void UstawObrys(const QRegion* region);
    // An image value of a skin as bytes: two hexadecimal digits a byte, high digit first, either
    // letter case; decoding stops at the first other character and ignores a last odd digit.
    static QByteArray ObrazZTekstu(std::string_view hex);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WyborLubStrzalka(int n, const char* jumpKey);
    // Shows one stage and returns the stage it jumps on to at once (an item stage for an item
    // already held, unknown to the catalogue, or with Fast set); none when the stage waits for the
    // player, does not exist, or was met before in this chain (chain: its names in upper case).
    std::optional<std::string> PokazEtap(const std::string& etap,
                                         std::unordered_set<std::string>& chain);
    // The stage's description: lines O_0 up to the last line key that exists below OC.
    QString OpisEtapu(const std::string& etap) const;
    void DodajPrzedmiot(const std::string& np);
    void UstawObrazek(const std::string& rys);
    void WyczyscAnimacje();
    bool maskOn_ = false;
    QPixmap domyslnaIkona_;      // the default item picture as items show it
    qint64 domyslnaKlucz_ = 0;   // the DomyslnaBitmapa it was made from
    bool dragging_ = false;      // moving the window by hand where the system cannot
    QPoint dragOffset_;
};

// Index of the last inventory entry whose name is exactly name (bytes, case included); -1 when
// none. Its cost does not grow with the number of entries.
int ZnajdzPrzedmiot(const TInwentarz* inventory, const std::string& name);

// The game file named by the command line: the first argument as an absolute path against the
// current folder, or against the player's folder when the file lies only there; empty without
// arguments or with an empty first argument.
QString SciezkaArgumentu(const QStringList& arguments);

// Start-up's choice of window: the game window when game names an existing file and the first
// load did not fail (loaded), otherwise the start window.
void WybierzOkno(const QString& game, bool loaded);

// Shows one of the player's windows normal (not minimised, as it may have been when it was
// hidden), raised and active.
void PokazOkno(QWidget* window);

// The built-in item picture: 32 x 32, 24-bit, a bag on a white ground.
QImage ObrazekPrzedmiotu();

// The picture with every pixel of the given colour (its alpha aside) made transparent.
QPixmap BezKoloru(const QImage& picture, QRgb colour);
