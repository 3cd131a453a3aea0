/*
 * Runs the game window and the stage engine behind it. Load reads a game's project document into
 * IniGry, makes the game's folder current, applies a skin, starts looping music and shows the
 * stage "Start" through Dalej. Dalej follows a chain of stages with PokazEtap, which fills the
 * description, picture and sound and shows the action page for the stage's type. The click
 * handlers read the current stage, AktualnyEtap, to check required items, add points and jump to
 * the next stage. The global player state is shared by all of these and reset by ZerujStanGracza
 * at construction and destruction.
 */
#include "player/TFGra.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "cipher/Exception.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/PictureAnimation.h"
#include "platform/PlikProjektu.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "player/TFAbout.h"
#include "player/TFAutor.h"
#include "player/TFWelcome.h"
#include "player/WbudowanaSkora.h"

// The loaded game's document: the project section, the items section and one section for each
// stage.
DokumentProjektu IniGry;
DokumentProjektu IniSkory;
// Name of the stage PokazEtap showed last; every click handler reads its keys from this section.
std::string AktualnyEtap;
int32_t PunktyGracza = 0;
int32_t MaxPunkty = 0;
// Set by Load to whether the game gives a nonzero maximum score; the end stage reports the score
// only then.
bool PokazPunkty = false;
// The game path given on the command line; replaying reloads it.
QString PlikGry;
// Picture for items with no usable icon; each reset draws it anew, which gives it a new cacheKey.
QImage DomyslnaBitmapa;
TFGra* FGra = nullptr;

namespace {

// Side of an item picture's cell and of the inventory's icons.
constexpr int RozmiarIkony = 32;

// Adds with the 32-bit wrap-around of the score's type.
int32_t Dodaj(int32_t a, int32_t b)
{
    // Unsigned addition has defined wrap-around, so 2147483647 + 1 gives -2147483648 instead of
    // signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

QString PlikObokPlayera(const QString& path)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
}

bool JestPlikiem(const QString& path)
{
    // An empty path counts as no file, and a folder fails isFile.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// An item picture in its 32 x 32 cell: as loaded when it has that size, otherwise scaled into it.
QPixmap WKomorce(const QImage& image)
{
    if (image.size() == QSize(RozmiarIkony, RozmiarIkony))
        return QPixmap::fromImage(image);
    QImage cell(RozmiarIkony, RozmiarIkony, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    // For example a 64 x 32 picture scales to 32 x 16 and is drawn at (0, 8), leaving transparent
    // bands above and below.
    const QImage scaled = image.scaled(RozmiarIkony, RozmiarIkony, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    QPainter painter(&cell);
    painter.drawImage((RozmiarIkony - scaled.width()) / 2, (RozmiarIkony - scaled.height()) / 2,
                      scaled);
    painter.end();
    return QPixmap::fromImage(cell);
}


} // namespace

// Makes every pixel whose RGB equals colour fully transparent, whatever its alpha. The
// non-premultiplied format lets 0 stand for transparent black.
QPixmap BezKoloru(const QImage& picture, QRgb colour)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (colour & 0x00FFFFFF))
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

void ZerujStanGracza()
{
    // Returns every global to the no-game state; the new default bitmap makes DodajPrzedmiot
    // rebuild its cached icon.
    IniGry.Clear();
    IniSkory.Clear();
    AktualnyEtap.clear();
    PunktyGracza = 0;
    MaxPunkty = 0;
    PokazPunkty = false;
    PlikGry.clear();
    DomyslnaBitmapa = ObrazekPrzedmiotu();
}

QImage ObrazekPrzedmiotu()
{
    // A 32 x 32 bag on white, white being the colour BezKoloru later removes.
    QImage image(RozmiarIkony, RozmiarIkony, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    // Without antialiasing no edge pixel blends toward white, so the background stays exactly
    // white and the bag keeps its edges when white is removed.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor skora(150, 92, 40), ciemna(96, 56, 22), jasna(196, 136, 72);
    // The bag's body.
    QPainterPath body;
    body.moveTo(10, 11);
    body.lineTo(22, 11);
    body.cubicTo(29, 16, 30, 24, 27, 28);
    body.lineTo(5, 28);
    body.cubicTo(2, 24, 3, 16, 10, 11);
    p.setPen(QPen(ciemna, 1));
    p.setBrush(skora);
    p.drawPath(body);
    // Its gathered neck and the cord.
    p.setBrush(jasna);
    p.drawPolygon(QPolygon({QPoint(11, 4), QPoint(21, 4), QPoint(19, 9), QPoint(13, 9)}));
    p.setPen(QPen(ciemna, 2));
    p.drawLine(11, 10, 21, 10);
    // A patch of light and a gold coin on the front.
    p.setPen(Qt::NoPen);
    p.setBrush(jasna);
    p.drawRect(8, 15, 3, 7);
    p.setBrush(QColor(232, 190, 40));
    p.setPen(QPen(QColor(160, 120, 10), 1));
    p.drawEllipse(QPoint(17, 20), 4, 4);
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------
// Creation

TFGra::TFGra(QWidget* parent) : QWidget(parent)
{
    FGra = this;
    setObjectName("FGra");
    // Without a frame the window gets no system title bar: PMove serves as the drag area and
    // BClose, BMsk and BMenu stand in for the window buttons.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("QX's Fabulant Reader"));
    resize(623, 364);

    Skin = new QLabel(this);
    Skin->setObjectName("Skin");
    Skin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Skin->setGeometry(0, 0, 623, 364);
    // Lowered so the skin picture lies behind every child created after it.
    Skin->lower();

    Op1 = new QPlainTextEdit(this);
    Op1->setObjectName("Op1");
    Op1->setReadOnly(true);
    // The description is for reading: it takes no keyboard focus, so no key selects in it.
    Op1->setFocusPolicy(Qt::NoFocus);
    Op1->setGeometry(24, 49, 209, 88);

    PRys = new QFrame(this);
    PRys->setObjectName("PRys");
    PRys->setFrameShape(QFrame::Panel);
    PRys->setFrameShadow(QFrame::Raised);
    PRys->setGeometry(248, 48, 241, 249);
    auto* ramka = new QVBoxLayout(PRys);
    ramka->setContentsMargins(4, 4, 4, 4);
    ramka->setSpacing(0);
    Rys = new QStackedWidget(PRys);
    Rys->setObjectName("Rys");
    ramka->addWidget(Rys);

    Snd = new QWidget(Rys);
    Snd->setObjectName("Snd");
    Anim = new QWidget(Rys);
    Anim->setObjectName("Anim");
    RysT = new QWidget(Rys);
    RysT->setObjectName("RysT");
    Nic = new QWidget(Rys);
    Nic->setObjectName("Nic");
    // Pages are picked with setCurrentWidget, so their order here does not matter.
    for (QWidget* page : {Snd, Anim, RysT, Nic})
        Rys->addWidget(page);

    Ani = new QLabel(Anim);
    Ani->setObjectName("Ani");
    Ani->setAlignment(Qt::AlignCenter);
    auto* anim = new QVBoxLayout(Anim);
    anim->setContentsMargins(0, 0, 0, 0);
    anim->addWidget(Ani);

    BMP = new QLabel(RysT);
    BMP->setObjectName("BMP");
    BMP->setAlignment(Qt::AlignCenter);
    BMP->setScaledContents(false);
    auto* still = new QVBoxLayout(RysT);
    still->setContentsMargins(0, 0, 0, 0);
    still->addWidget(BMP);

    Player = new TMediaPlayer(Snd);
    Player->setObjectName("Player");
    MIDI = new TMediaPlayer(Snd);
    MIDI->setObjectName("MIDI");
    // With Notify on, the end of the music reaches MIDINotify, which plays it again.
    MIDI->Notify = true;

    PC1 = new QStackedWidget(this);
    PC1->setObjectName("PC1");
    PC1->setGeometry(24, 144, 209, 153);
    Kierunki = new QWidget(PC1);
    Kierunki->setObjectName("Kierunki");
    Syt = new QWidget(PC1);
    Syt->setObjectName("Syt");
    Koniec = new QWidget(PC1);
    Koniec->setObjectName("Koniec");
    Przedm = new QWidget(PC1);
    Przedm->setObjectName("Przedm");
    TabSheet1 = new QWidget(PC1);
    TabSheet1->setObjectName("TabSheet1");
    for (QWidget* page : {Kierunki, Syt, Koniec, Przedm, TabSheet1})
        PC1->addWidget(page);

    auto przycisk = [](QWidget* parent, const char* name) {
        auto* button = new TImageButton(parent);
        button->setObjectName(name);
        // Every button starts at (464, 16); only BMsk and BMenu are moved afterwards here.
        button->move(464, 16);
        return button;
    };
    BG = przycisk(Kierunki, "BG");
    BD = przycisk(Kierunki, "BD");
    BL = przycisk(Kierunki, "BL");
    BP = przycisk(Kierunki, "BP");

    // Pointers to the members let the loop fill s1 to s4.
    QLabel** etykiety[] = {&s1, &s2, &s3, &s4};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = new QLabel(Syt);
        label->setObjectName(QStringLiteral("s%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);  // a caption with "<b>" or "&lt;" shows as written
        // Captions stand 30 pixels apart: at 12, 42, 72 and 102.
        label->move(42, 12 + 30 * i);
        *etykiety[i] = label;
    }
    b1 = przycisk(Syt, "b1");
    b2 = przycisk(Syt, "b2");
    b3 = przycisk(Syt, "b3");
    b4 = przycisk(Syt, "b4");
    BEnd = przycisk(Koniec, "BEnd");
    BItem = przycisk(Przedm, "BItem");

    LP = new TInwentarz(this);
    LP->setObjectName("LP");
    LP->setViewMode(QListView::IconMode);
    LP->setIconSize(QSize(RozmiarIkony, RozmiarIkony));
    LP->setMovement(QListView::Static);
    LP->setResizeMode(QListView::Adjust);
    LP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LP->setWordWrap(true);
    LP->setGeometry(504, 48, 97, 249);

    LM = new QLabel(this);
    LM->setObjectName("LM");
    LM->setTextFormat(Qt::PlainText);
    LM->setAttribute(Qt::WA_TranslucentBackground);
    LM->move(64, 312);
    LM->hide();

    BUwaga = new QLabel(this);
    BUwaga->setObjectName("BUwaga");
    BUwaga->setAttribute(Qt::WA_TranslucentBackground);
    BUwaga->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BUwaga->setGeometry(25, 305, 25, 25);
    BUwaga->hide();

    MessTim = new QTimer(this);
    MessTim->setObjectName("MessTim");
    // Repeats every 3000 ms, but MessTimTimer stops it at the first timeout, so each notice stays
    // up once for that time.
    MessTim->setInterval(3000);
    MessTim->setTimerType(Qt::PreciseTimer);
    MessTim->setSingleShot(false);

    PMove = new QWidget(this);
    PMove->setObjectName("PMove");
    PMove->setGeometry(24, 16, 361, 25);
    // Lets eventFilter take PMove's mouse events for dragging the window.
    PMove->installEventFilter(this);

    BClose = przycisk(this, "BClose");
    BMsk = przycisk(this, "BMsk");
    BMsk->move(430, 16);
    BMenu = przycisk(this, "BMenu");
    BMenu->move(396, 16);

    // The menu belongs to no control: its shortcuts are only shown (their context is the menu
    // itself, which has focus only while it is open), so pressing them in the window does nothing.
    Menu = new QMenu(this);
    Menu->setObjectName("Menu");
    Menu->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Makes one menu entry; an entry with a null icon shows none.
    auto wpis = [this](const char* name, const QString& caption, const QKeySequence& keys,
                       const QIcon& icon) {
        QAction* action = Menu->addAction(icon, caption);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setIconVisibleInMenu(!icon.isNull());
        return action;
    };
    QStyle* styl = style();
    Otwrzplikzgr1 = wpis("Otwrzplikzgr1", QStringLiteral("&Otwórz plik z grą"),
                         QKeySequence(Qt::CTRL | Qt::Key_O),
                         styl->standardIcon(QStyle::SP_DialogOpenButton));
    Zagrajponownie1 = wpis("Zagrajponownie1", QStringLiteral("&Zagraj ponownie"),
                           QKeySequence(Qt::CTRL | Qt::Key_P), QIcon());
    Koniecgry1 = wpis("Koniecgry1", QStringLiteral("Ko&niec gry"),
                      QKeySequence(Qt::CTRL | Qt::Key_S), QIcon());
    Menu->addSeparator()->setObjectName("N1");
    Autorgry1 = wpis("Autorgry1", QStringLiteral("&Informacje o grze"),
                     QKeySequence(Qt::CTRL | Qt::Key_A),
                     styl->standardIcon(QStyle::SP_MessageBoxInformation));
    PlikReadme1 = wpis("PlikReadme1", QStringLiteral("&Plik Readme"),
                       QKeySequence(Qt::CTRL | Qt::Key_R),
                       styl->standardIcon(QStyle::SP_FileIcon));
    Menu->addSeparator()->setObjectName("N2");
    Oprogramie1 = wpis("Oprogramie1", QStringLiteral("O progra&mie"), QKeySequence(), QIcon());
    Koniec1 = wpis("Koniec1", QStringLiteral("&Koniec"), QKeySequence(), QIcon());

    Open.filter = QStringLiteral("Gry (*.mud)|*.mud");
    Open.defaultExt = QStringLiteral(".mud");
    Open.mustExist = true;

    FS = WbudowanaSkora();

    // Handlers run on the user's actions only; whatever one throws ends in the error box.
    const std::pair<QAbstractButton*, void (TFGra::*)()> klikniecia[] = {
        {BG, &TFGra::GClick},        {BD, &TFGra::DClick},         {BL, &TFGra::LClick},
        {BP, &TFGra::PClick},        {b1, &TFGra::b1Click},        {b2, &TFGra::b2Click},
        {b3, &TFGra::b3Click},       {b4, &TFGra::b4Click},        {BItem, &TFGra::Button1Click},
        {BEnd, &TFGra::Button2Click}, {BMenu, &TFGra::BMenuClick}, {BClose, &TFGra::BCloseClick},
        {BMsk, &TFGra::BMskClick},
    };
    for (const auto& [kontrolka, handler] : klikniecia)
        Podlacz(kontrolka, &QAbstractButton::clicked, this, handler);
    const std::pair<QAction*, void (TFGra::*)()> polecenia[] = {
        {Otwrzplikzgr1, &TFGra::Button121Click}, {Zagrajponownie1, &TFGra::Zagrajponownie1Click},
        {Koniecgry1, &TFGra::Koniecgry1Click},   {Autorgry1, &TFGra::AutorClick},
        {PlikReadme1, &TFGra::ReadmeClick},      {Oprogramie1, &TFGra::Oprogramie1Click},
        {Koniec1, &TFGra::BCloseClick},
    };
    for (const auto& [wpis, handler] : polecenia)
        Podlacz(wpis, &QAction::triggered, this, handler);
    Podlacz(MessTim, &QTimer::timeout, this, &TFGra::MessTimTimer);
    // Wrapped in RunHandler so anything MIDINotify throws is handled like the other handlers'
    // errors.
    connect(MIDI, &TMediaPlayer::Notified, this, [this](TMediaPlayer::NotifyValue value) {
        RunHandler([&] { MIDINotify(value); });
    });

    ZerujStanGracza();
    // With no game loaded both stacks show their empty pages.
    Rys->setCurrentWidget(Nic);
    PC1->setCurrentWidget(TabSheet1);
}

TFGra::~TFGra()
{
    // The animation goes first; the global state is reset only when this window is the global one,
    // so destroying another window leaves the game untouched.
    WyczyscAnimacje();
    if (FGra == this) {
        FGra = nullptr;
        ZerujStanGracza();
    }
}

bool TFGra::FormCreate(const QStringList& arguments)
{
    // No argument: nothing to load, and that counts as success.
    if (arguments.isEmpty())
        return true;
    PlikGry = SciezkaArgumentu(arguments);
    bool loaded = false;
    // loaded becomes true only if Load returns without throwing. Load also returns quietly when no
    // file is found, so the caller checks the file again.
    RunHandler([this, &loaded] {
        Load(PlikGry);
        loaded = true;
    });
    return loaded;
}

QString SciezkaArgumentu(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return QString();
    const QString written = arguments.first();
    // Tried first relative to the current folder; if neither place has the file, that first path
    // is returned anyway.
    const QString here = QDir::current().absoluteFilePath(written);
    if (JestPlikiem(here))
        return here;
    // A game beside the player, named as written.
    const QString beside = PlikObokPlayera(written);
    if (QDir::isRelativePath(written) && JestPlikiem(beside))
        return QFileInfo(beside).absoluteFilePath();
    return here;
}

void WybierzOkno(const QString& game, bool loaded)
{
    // The game window is shown only for a game that loaded and exists; otherwise the welcome
    // window, if any.
    if (loaded && JestPlikiem(game)) {
        if (FGra)
            PokazOkno(FGra);
    } else if (FWelcome) {
        PokazOkno(FWelcome);
    }
}

void PokazOkno(QWidget* window)
{
    // A window hidden while minimised would come back minimised: nothing would be on screen.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Stage engine

int ZnajdzPrzedmiot(const TInwentarz* inventory, const std::string& name)
{
    // The raw CP1250 bytes are compared with those DodajPrzedmiot stores under RolaNazwy; -1 means
    // not held.
    return inventory->Znajdz(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

void TFGra::Dalej(const std::string& etap)
{
    // Immediate jumps are followed in this loop, not by nesting, so a chain of any length shows
    // its last stage; the chain ends at the first stage it meets a second time.
    std::unordered_set<std::string> chain;
    std::optional<std::string> next = etap;
    while (next)
        next = PokazEtap(*next, chain);
}

void TFGra::WyczyscAnimacje()
{
    if (!AniMovie)
        return;
    // The label lets go of the movie before it is deleted, so it never holds a deleted movie.
    Ani->setMovie(nullptr);
    AniMovie->stop();
    delete AniMovie;
    AniMovie = nullptr;
}

void TFGra::UstawObrazek(const std::string& rys)
{
    // The still page by default; a GIF switches to the animation page.
    Rys->setCurrentWidget(RysT);
    const QString path = SciezkaZDokumentu(rys);
    const QString name = NazwaPlikuZDokumentu(rys);
    // The extension starts at the last dot ("a.b.gif" gives ".gif", no dot gives none) and is
    // compared exactly, so ".GIF" goes through LoadPicture.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    if (ext == QLatin1String(".gif")) {
        Rys->setCurrentWidget(Anim);
        if (!JestPlikiem(path))
            throw Exception("Cannot open file " + path.toStdString());
        // The first frame is decoded before the animation counts as loaded, so a damaged GIF
        // fails here as it does under any other letter case; the movie keeps a steady pace.
        AniMovie = LoadAnimation(path).release();
        // Also owned by the window, though WyczyscAnimacje deletes it explicitly.
        AniMovie->setParent(this);
        Ani->setMovie(AniMovie);
        AniMovie->start();
    } else {
        BMP->setPixmap(QPixmap::fromImage(LoadPicture(path)));
    }
}

QString TFGra::OpisEtapu(const std::string& etap) const
{
    // OC lines (LiczbaLiniiOpisu caps a damaged count), a missing line being an empty one.
    const int32_t ile = LiczbaLiniiOpisu(IniGry, etap);
    QStringList lines;
    for (int32_t i = 0; i < ile; ++i)
        lines << FromCp1250(IniGry.ReadString(etap, "O_" + std::to_string(i), ""));
    return lines.join(QLatin1Char('\n'));
}

std::optional<std::string> TFGra::PokazEtap(const std::string& etap,
                                            std::unordered_set<std::string>& chain)
{
    // The sentinel tells a missing Typ from an empty one: a section without Typ ends the chain and
    // changes nothing.
    static const std::string brak = "@~~@";
    const std::string typ = IniGry.ReadString(etap, "Typ", brak);
    if (typ == brak)
        return std::nullopt;
    // Names are compared upper-cased, so "start" and "Start" are the same stage. If A jumps to B
    // and B back to a, the chain stops with B shown.
    if (!chain.insert(UpperCp1250(etap)).second)
        return std::nullopt;

    // Set before anything is shown, so the handlers read this stage's keys.
    AktualnyEtap = etap;
    const bool fast = IniGry.ReadBool(etap, "Fast", false);
    // A fast stage keeps the previous description, picture and sound.
    if (!fast) {
        Op1->clear();
        Rys->setCurrentWidget(Nic);
        WyczyscAnimacje();
        Ani->clear();

        const QString opis = OpisEtapu(etap);
        if (!opis.isEmpty())
            Op1->setPlainText(opis);

        const std::string rys = IniGry.ReadString(etap, "Rys", "");
        const std::string snd = IniGry.ReadString(etap, "Snd", "");
        if (!rys.empty())
            UstawObrazek(rys);
        if (!snd.empty()) {
            Player->FileName = SciezkaZDokumentu(snd);
            Player->Open();
            Player->Play();
        }
    }

    if (typ == "S") {
        PC1->setCurrentWidget(Syt);
        // Choice i is visible when s<i>e is true and is captioned by s<i>.
        TImageButton* buttons[] = {b1, b2, b3, b4};
        QLabel* labels[] = {s1, s2, s3, s4};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            buttons[i]->setVisible(IniGry.ReadBool(etap, "s" + n + "e", false));
            labels[i]->setText(FromCp1250(IniGry.ReadString(etap, "s" + n, "")));
            labels[i]->adjustSize();
        }
    } else if (typ == "I") {
        PC1->setCurrentWidget(Przedm);
        const std::string np = IniGry.ReadString(etap, "NP", "");
        const std::string jump = IniGry.ReadString(etap, "Jump", "");
        // An item already held, or one not listed among the items, is skipped: the chain goes
        // straight on to Jump.
        if (ZnajdzPrzedmiot(LP, np) != -1 || !IniGry.ValueExists(SekcjaPrzedmioty, np))
            return jump;
        // A new item is added with a notice; a fast stage jumps on at once, any other stays on the
        // item page, whose button follows Jump.
        DodajPrzedmiot(np);
        PokazKomunikat(QStringLiteral("Dodano przedmot: ") + FromCp1250(np));
        if (fast)
            return jump;
    } else if (typ == "K") {
        PC1->setCurrentWidget(Kierunki);
        BG->setVisible(IniGry.ReadBool(etap, "ge", false));
        BD->setVisible(IniGry.ReadBool(etap, "de", false));
        BL->setVisible(IniGry.ReadBool(etap, "le", false));
        BP->setVisible(IniGry.ReadBool(etap, "re", false));
    } else if (typ == "E") {
        PC1->setCurrentWidget(Koniec);
    }
    // Any other type leaves the action page as it was.
    return std::nullopt;
}

void TFGra::DodajPrzedmiot(const std::string& np)
{
    auto* entry = new QListWidgetItem(FromCp1250(np));
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The list shows the decoded name; the raw bytes are kept for ZnajdzPrzedmiot.
    entry->setData(RolaNazwy, QByteArray(np.data(), static_cast<qsizetype>(np.size())));
    LP->addItem(entry);

    const WpisPrzedmiotu wpis =
        CzytajWpisPrzedmiotu(IniGry.ReadString(SekcjaPrzedmioty, np, ""));
    QPixmap picture;
    if (!wpis.Ikona.empty()) {
        try {
            const QImage image = LoadIcon(SciezkaZDokumentu(wpis.Ikona));
            if (!image.isNull())
                picture = WKomorce(image);
        } catch (const std::exception&) {
            // An icon that cannot be loaded gives the default picture.
        }
    }
    if (picture.isNull()) {
        // The default item picture with white as its transparent colour, made once for each
        // default bitmap and shared by every item that shows it.
        if (domyslnaIkona_.isNull() || domyslnaKlucz_ != DomyslnaBitmapa.cacheKey()) {
            domyslnaIkona_ = BezKoloru(DomyslnaBitmapa, qRgb(255, 255, 255));
            domyslnaKlucz_ = DomyslnaBitmapa.cacheKey();
        }
        picture = domyslnaIkona_;
    }
    ImList.push_back(picture);
    // ImList only grows between loads, so the stored index stays valid after an item is removed
    // from the list.
    entry->setData(RolaObrazka, static_cast<int>(ImList.size() - 1));
    entry->setIcon(QIcon(picture));
    entry->setData(RolaOpisu,
                   QByteArray(wpis.Opis.data(), static_cast<qsizetype>(wpis.Opis.size())));
}

void TFGra::PokazKomunikat(const QString& text)
{
    LM->setText(text);
    LM->adjustSize();
    LM->show();
    BUwaga->show();
    // A notice shown while another is up goes with the earlier one's interval.
    if (!MessTim->isActive())
        MessTim->start();
}

void TFGra::MessTimTimer()
{
    LM->hide();
    BUwaga->hide();
    MessTim->stop();
}

void TFGra::WyborLubStrzalka(int n, const char* jumpKey)
{
    const std::string etap = AktualnyEtap;
    const std::string nr = std::to_string(n);
    // W<n>P names an item the choice needs; without it the notice UT<n>, or the default text, is
    // shown and nothing else happens: no points, no jump.
    const std::string need = IniGry.ReadString(etap, "W" + nr + "P", "");
    const int held = need.empty() ? -1 : ZnajdzPrzedmiot(LP, need);
    if (!need.empty() && held == -1) {
        PokazKomunikat(FromCp1250(IniGry.ReadString(
            etap, "UT" + nr, ToCp1250(QStringLiteral("Brakuje ci jednego z przedmiotów!")))));
        return;
    }
    // p<n> points are added with wrap-around, e.g. p2=5 adds 5 for choice 2.
    PunktyGracza = Dodaj(PunktyGracza, IniGry.ReadInteger(etap, "p" + nr, 0));
    // W<n>U uses the item up; takeItem hands the item over, so it is deleted here.
    if (held != -1 && IniGry.ReadBool(etap, "W" + nr + "U", false))
        delete LP->takeItem(held);
    Dalej(IniGry.ReadString(etap, jumpKey, ""));
}

// Arrows and choice buttons share numbers 1 to 4, so W1P, p1 and UT1 apply to both BG and b1.
void TFGra::GClick() { WyborLubStrzalka(1, "gjmp"); }
void TFGra::DClick() { WyborLubStrzalka(2, "djmp"); }
void TFGra::LClick() { WyborLubStrzalka(3, "ljmp"); }
void TFGra::PClick() { WyborLubStrzalka(4, "rjmp"); }
void TFGra::b1Click() { WyborLubStrzalka(1, "s1a"); }
void TFGra::b2Click() { WyborLubStrzalka(2, "s2a"); }
void TFGra::b3Click() { WyborLubStrzalka(3, "s3a"); }
void TFGra::b4Click() { WyborLubStrzalka(4, "s4a"); }

void TFGra::Button1Click()
{
    Dalej(IniGry.ReadString(AktualnyEtap, "Jump", ""));
}

void TFGra::Button2Click()
{
    Dialogs& dialogs = Dialogs::Current();
    // The message uses '\r' as its line break.
    if (PokazPunkty)
        dialogs.MessageBox(QStringLiteral("Information"), MsgKind::Information,
                           QStringLiteral("Zdobyłeś ") + QString::number(PunktyGracza) +
                               QStringLiteral(" punktów") + QLatin1Char('\r') +
                               QStringLiteral("na ") + QString::number(MaxPunkty) +
                               QStringLiteral(" możliwych"),
                           {QStringLiteral("OK")});
    const QString title = FromCp1250(
        IniGry.ReadString(SekcjaProjekt, "Nazwa", "Gierka"));
    const int answer = dialogs.MessageBox(
        QStringLiteral("Confirm"), MsgKind::Confirmation,
        QStringLiteral("Czy chcesz uruchomić \"") + title + QStringLiteral("\" jeszcze raz?"),
        {QStringLiteral("&Yes"), QStringLiteral("&No")});
    // 0 is the first button, "&Yes": the same game is loaded again.
    if (answer == 0) {
        Load(PlikGry);
    } else {
        if (FWelcome)
            PokazOkno(FWelcome);
        hide();
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void TFGra::Load(const QString& path)
{
    // Cleared before the file is looked for, so a missing file leaves an empty inventory and the
    // previous game document.
    LP->clear();
    ImList.clear();

    QString plik = path;
    // Tried as given, then beside the player; with neither, nothing more happens.
    if (!JestPlikiem(plik)) {
        plik = PlikObokPlayera(path);
        if (!JestPlikiem(plik))
            return;
    }

    // From here on the game's folder is current: the paths the game names resolve against it.
    const QFileInfo info(plik);
    const QString pelna = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QDir::setCurrent(folder))
        throw Exception("Cannot change the current folder to " + folder.toStdString());

    // Read before IniGry is touched: if reading throws, IniGry still holds the previous game,
    // though the folder has already changed.
    DuzyTekst jawny = CzytajPlikProjektu(pelna);
    // The skin in use is applied once more before the game changes: at the first load the skin
    // document is still empty, so the window gets the skin defaults, which stay when the game's
    // own skin archive below cannot be opened.
    UstawSkore();
    IniGry.SetText(std::move(jawny));

    const std::string skora = IniGry.ReadString(SekcjaProjekt, "Skin", "");
    const QString sciezkaSkory = SciezkaZDokumentu(skora);
    // The game's own skin when its file exists, the built-in one otherwise.
    if (JestPlikiem(sciezkaSkory)) {
        WczytajSkore(sciezkaSkory);
    } else {
        // Read in memory: a file of a fixed name in the shared temporary folder could be another
        // user's.
        WczytajWbudowanaSkore(*this);
    }

    PunktyGracza = 0;
    MaxPunkty = IniGry.ReadInteger(SekcjaProjekt, "Max", 0);
    PokazPunkty = MaxPunkty != 0;

    setWindowTitle(FromCp1250(IniGry.ReadString(SekcjaProjekt, "Nazwa", "Gierka")) +
                   QStringLiteral(" by ") +
                   FromCp1250(IniGry.ReadString(SekcjaProjekt, "Xywa", "Xywa")));

    const std::string midi = IniGry.ReadString(SekcjaProjekt, "MIDI", "");
    QString muzyka = SciezkaZDokumentu(midi);
    // Looked for in the game's folder first, then beside the player.
    if (!JestPlikiem(muzyka))
        muzyka = PlikObokPlayera(muzyka);
    if (JestPlikiem(muzyka)) {
        MIDI->FileName = muzyka;
        MIDI->Open();
        // Notify is set again before each play so the end of the music is reported.
        MIDI->Notify = true;
        MIDI->Play();
    }

    // Readme.txt is looked for in the game's folder, now the current one.
    PlikReadme1->setEnabled(JestPlikiem(QStringLiteral("Readme.txt")));

    Dalej("Start");
}

void TFGra::MIDINotify(TMediaPlayer::NotifyValue value)
{
    // Only a play that ended normally starts the music again, so it loops until stopped.
    if (value != TMediaPlayer::nvSuccessful)
        return;
    MIDI->Notify = true;
    MIDI->Play();
}

// ---------------------------------------------------------------------------------------------
// Window commands

void TFGra::BMenuClick()
{
    const QPoint outer = frameGeometry().topLeft();
    // The menu opens just below BMenu; without a frame the window's outer corner is also its
    // client corner.
    Menu->popup(QPoint(outer.x() + BMenu->x(), outer.y() + BMenu->y() + BMenu->height()));
}

void TFGra::PMoveMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The mouse is released before the window system takes over the move.
    PMove->releaseMouse();
    QWindow* window = windowHandle();
    if (window && window->startSystemMove())
        return;
    // The window system cannot move it for us: follow the mouse until the button is released.
    dragging_ = true;
    // The offset keeps the cursor on the same point of the window while it follows the mouse.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

bool TFGra::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PMove) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            PMoveMouseDown(static_cast<QMouseEvent*>(event));
            // A press on PMove is always consumed, whether the move is the system's or the manual
            // one.
            return true;
        case QEvent::MouseMove:
            if (dragging_) {
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                dragging_ = false;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFGra::BCloseClick()
{
    // Leaves the event loop, ending the program.
    QCoreApplication::exit(0);
}

void TFGra::BMskClick()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup)
            window->showMinimized();
}

void TFGra::Button121Click()
{
    // Opening a game goes through the welcome window's open button handler.
    if (FWelcome)
        FWelcome->BitBtn1Click();
}

void TFGra::Zagrajponownie1Click()
{
    Load(PlikGry);
}

void TFGra::Koniecgry1Click()
{
    try {
        MIDI->Stop();
    } catch (const std::exception&) {
        // Nothing was playing.
    }
    // The game window hides and the welcome window, if any, comes up.
    hide();
    if (FWelcome)
        PokazOkno(FWelcome);
}

void TFGra::AutorClick()
{
    // Opened modally: the game window waits until the dialog closes.
    if (FAutor)
        FAutor->exec();
}

void TFGra::ReadmeClick()
{
    const QString readme = QStringLiteral("Readme.txt");
    // Readme.txt is taken from the current folder, which is the game's after Load; without it the
    // entry does nothing.
    if (!JestPlikiem(readme))
        return;
    const QString path = QDir::current().absoluteFilePath(readme);
    // No program for text files, or one that would not start: say so instead of nothing.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw Exception("Cannot open file " + path.toStdString());
}

void TFGra::Oprogramie1Click()
{
    // Opened modally like the game-information dialog.
    if (FAbout)
        FAbout->exec();
}

void TFGra::closeEvent(QCloseEvent* event)
{
    // The game window is the main window: closing it ends the program.
    event->accept();
    QCoreApplication::exit(0);
}
