// The skin of the game window: reading a skin archive into the skin document and applying the
// document to the window's controls.

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>

#include <algorithm>

#include "BuildSettings.h"
#include "platform/ArchiwumZip.h"
#include "platform/Kolory.h"
#include "platform/MaskaOkna.h"
#include "platform/Picture.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"
#include "player/WbudowanaSkora.h"

namespace {

// The entry of a skin archive that holds the skin's settings.
constexpr const char* WpisSkory = "skin.ski";

// Keeps the window's outer size (title bar and border included) at the size the skin asked for
// while the outline is off. The window system tells the frame's size only once the window is on
// screen, so the client size is corrected whenever the window is shown, moved or resized.
// Keeps the background control filling the window as well.
class RozmiarZewnetrzny : public QObject {
public:
    RozmiarZewnetrzny(QWidget* window, QWidget* background)
        : QObject(window), window_(window), background_(background)
    {
        setObjectName(QStringLiteral("RozmiarZewnetrzny"));
        window->installEventFilter(this);
    }

    static RozmiarZewnetrzny* Dla(QWidget* window, QWidget* background)
    {
        auto* existing = window->findChild<RozmiarZewnetrzny*>(QStringLiteral("RozmiarZewnetrzny"),
                                                                 Qt::FindDirectChildrenOnly);
        return existing ? existing : new RozmiarZewnetrzny(window, background);
    }

    // outer: the size to keep; an invalid size stops the correction (outline on).
    void Ustaw(QSize outer)
    {
        outer_ = outer;
        Popraw();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            Popraw();
            background_->setGeometry(0, 0, window_->width(), window_->height());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Popraw()
    {
        if (!outer_.isValid())
            return;
        QSize frame(0, 0);
        if (window_->isVisible())
            frame = window_->frameGeometry().size() - window_->geometry().size();
        const QSize client = (outer_ - frame).expandedTo(QSize(1, 1));
        if (window_->size() != client || window_->minimumSize() != client ||
            window_->maximumSize() != client)
            window_->setFixedSize(client);
    }

    QWidget* window_;
    QWidget* background_;
    QSize outer_;
};

// Reads keys of the skin document with their defaults.
struct Klucze {
    const DokumentProjektu& doc;
    const char* section;

    int Liczba(const char* key, int def) const
    {
        return StrToIntDef(doc.ReadString(section, key, ""), def);
    }
    bool TakNie(const char* key, bool def) const
    {
        return Liczba(key, def ? 1 : 0) != 0;
    }
    std::string Tekst(const char* key, const char* def) const
    {
        return doc.ReadString(section, key, def);
    }
    // A colour key; a text that is neither a colour name nor a number raises the colour error.
    QColor Kolor(const char* key, const char* def, const QColor& controlDefault) const
    {
        return KolorQt(KolorZTekstu(doc.ReadString(section, key, def)), controlDefault);
    }
    QByteArray Obraz(const char* key) const
    {
        return TFGra::ObrazZTekstu(doc.ReadString(section, key, ""));
    }
};

void UstawSzerokosc(QWidget* w, int width) { w->resize(width, w->height()); }
void UstawWysokosc(QWidget* w, int height) { w->resize(w->width(), height); }
void UstawGore(QWidget* w, int top) { w->move(w->x(), top); }
void UstawLewo(QWidget* w, int left) { w->move(left, w->y()); }

// Width (S), height (W), top (T) and left (L) of a control, in this order.
void UstawMiejsce(QWidget* w, const Klucze& k, int s, int wys, int t, int l)
{
    UstawSzerokosc(w, k.Liczba("S", s));
    UstawWysokosc(w, k.Liczba("W", wys));
    UstawGore(w, k.Liczba("T", t));
    UstawLewo(w, k.Liczba("L", l));
}

QColor DomyslnyKolor(const QWidget* w, QPalette::ColorRole role)
{
    return QApplication::palette(w).color(role);
}

void UstawKolor(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

// Background colour of a plain control: its own fill.
void UstawTlo(QWidget* w, const Klucze& k, const char* key, const char* def)
{
    const QColor colour = k.Kolor(key, def, DomyslnyKolor(w, QPalette::Window));
    UstawKolor(w, QPalette::Window, colour);
    w->setAutoFillBackground(true);
}

void UstawNazweCzcionki(QWidget* w, const std::string& name)
{
    QFont font = w->font();
    font.setFamily(FromCp1250(name));
    w->setFont(font);
}

// The size of the screen the window is on (or of the main screen): the most a skin may size.
QSize RozmiarEkranu(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(640, 480);
}

// A font size in points; a negative size is a height in pixels and 0 the application's size. The
// font is kept no taller than the screen: larger sizes draw nothing but empty boxes.
void UstawRozmiarCzcionki(QWidget* w, int size)
{
    QFont font = w->font();
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const qint64 tallest = RozmiarEkranu(w).height();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    if (size > 0)
        font.setPointSize(int(std::min<qint64>(size, std::max<qint64>(1, qint64(tallest * 72 / dpi)))));
    else if (size < 0)
        font.setPixelSize(int(std::min(-qint64(size), tallest)));
    else
        font.setPointSizeF(QApplication::font().pointSizeF());
    w->setFont(font);
}

// Flat: no border; otherwise a single-line border.
void UstawRamke(QFrame* frame, bool flat)
{
    if (flat) {
        frame->setFrameStyle(QFrame::NoFrame);
    } else {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

// The text box and the inventory: place, border, colours and font.
void UstawPoleTekstu(QAbstractScrollArea* w, const Klucze& k, int s, int wys, int t, int l,
                     int fsize)
{
    UstawMiejsce(w, k, s, wys, t, l);
    UstawRamke(w, k.TakNie("Flat", false));
    UstawKolor(w, QPalette::Base, k.Kolor("Color", "$0FFFFFF", DomyslnyKolor(w, QPalette::Base)));
    UstawKolor(w, QPalette::Text, k.Kolor("FColor", "$0000000", DomyslnyKolor(w, QPalette::Text)));
    UstawNazweCzcionki(w, k.Tekst("FName", "Arial"));
    UstawRozmiarCzcionki(w, k.Liczba("FSize", fsize));
}

// A label: top, left, text colour and font; the label keeps the size of its text.
void UstawEtykiete(QLabel* w, const Klucze& k, int t, int l)
{
    UstawGore(w, k.Liczba("T", t));
    UstawLewo(w, k.Liczba("L", l));
    UstawKolor(w, QPalette::WindowText,
               k.Kolor("FColor", "clBlack", DomyslnyKolor(w, QPalette::WindowText)));
    UstawNazweCzcionki(w, k.Tekst("FName", "Arial"));
    UstawRozmiarCzcionki(w, k.Liczba("FSize", 8));
    w->adjustSize();
}

QPixmap PixmapaZJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const QImage image = DecodeJpeg(bytes);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

// The built-in notice icon, drawn without the colour of its bottom-left pixel.
QPixmap PrzezroczystaIkona(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    if (image.isNull())
        return picture;
    return BezKoloru(image, image.pixel(0, image.height() - 1));
}

struct PrzyciskSkory {
    const char* section;
    TImageButton* TFGra::*button;
    const char* normal;
    const char* hover;
    int left;
};

// The image buttons in the order in which a skin sets them.
constexpr PrzyciskSkory Przyciski[] = {
    {"PClose", &TFGra::BClose, "BUTC", "BUTC2", 464},
    {"PMini", &TFGra::BMsk, "BUTM", "BUTM2", 430},
    {"PMenu", &TFGra::BMenu, "BUTME", "BUTME2", 396},
    {"P1", &TFGra::b1, "BUT1", "BUT12", 464},
    {"P2", &TFGra::b2, "BUT2", "BUT22", 464},
    {"P3", &TFGra::b3, "BUT3", "BUT32", 464},
    {"P4", &TFGra::b4, "BUT4", "BUT42", 464},
    {"PG", &TFGra::BG, "BUTG", "BUTG2", 464},
    {"PD", &TFGra::BD, "BUTD", "BUTD2", 464},
    {"Pl", &TFGra::BL, "BUTL", "BUTL2", 464},
    {"PP", &TFGra::BP, "BUTP", "BUTP2", 464},
    {"PEnd", &TFGra::BEnd, "BUTEND", "BUTEND2", 464},
    {"PItem", &TFGra::BItem, "BUTITEM", "BUTITEM2", 464},
};

} // namespace

QByteArray TFGra::ObrazZTekstu(std::string_view hex)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(hex.size() / 2));
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

void TFGra::UstawObrys(const QRegion* region)
{
    const bool frameless = region != nullptr;
    if (windowFlags().testFlag(Qt::FramelessWindowHint) != frameless) {
        // Changing the window's flags takes it off the screen; bring it back where it was.
        const bool shown = isVisible();
        setWindowFlag(Qt::FramelessWindowHint, frameless);
        if (shown)
            show();
    }
    if (region)
        setMask(*region);
    else
        clearMask();
    maskOn_ = frameless;
}

void TFGra::WczytajSkore(const QString& archivePath)
{
    IniSkory.Clear();
    const QFileInfo file(archivePath);
    if (file.exists() && !file.isDir()) {
        const QByteArray text = CzytajWpisZip(archivePath, WpisSkory, BuildSettings::HasloSkory);
        IniSkory.SetText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    }
    try {
        UstawSkore();
    } catch (...) {
        // A skin whose application failed is not the skin in use: the next load starts afresh.
        IniSkory.Clear();
        throw;
    }
}

void WczytajWbudowanaSkore(TFGra& okno)
{
    IniSkory.Clear();
    const QByteArray text =
        CzytajWpisZipZPamieci(okno.FS, QStringLiteral("(built-in skin)"), WpisSkory, BuildSettings::HasloSkory);
    IniSkory.SetText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    okno.UstawSkore();
}

void TFGra::UstawSkore()
{
    const DokumentProjektu& doc = IniSkory;

    // 1. The window: outline and background, or a plain window of the given outer size.
    {
        const Klucze k{doc, "Skin"};
        RozmiarZewnetrzny* outer = RozmiarZewnetrzny::Dla(this, Skin);
        const QSize screen = RozmiarEkranu(this);
        if (k.TakNie("En", false)) {
            // A mask larger than the screen could never be seen whole: it is refused like a mask
            // that does not decode, before its pixels are decoded.
            const QImage mask = DecodeBmp(k.Obraz("Maska"), screen);
            const QRegion region = RegionZMaski(mask);
            // A mask without a single window pixel would leave nothing to see or to click on:
            // like a mask that does not decode, it leaves the window plain.
            if (!region.isEmpty()) {
                outer->Ustaw(QSize());
                UstawObrys(&region);
                setFixedSize(mask.size());
            } else {
                UstawObrys(nullptr);
            }
            const QPixmap background = PixmapaZJpeg(k.Obraz("Skin"));
            if (!background.isNull())
                Skin->setPixmap(background);
        } else {
            UstawObrys(nullptr);
            // The outer size stays within the screen, so the window can always be drawn whole.
            outer->Ustaw(QSize(std::clamp(k.Liczba("W", 623), 1, screen.width()),
                               std::clamp(k.Liczba("H", 364), 1, screen.height())));
        }
        Skin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Skin->setScaledContents(false);
        Skin->setGeometry(0, 0, width(), height());
        Skin->lower();
    }

    // 2. The choice panel, the stage text and the picture frame.
    {
        const Klucze k{doc, "PC1"};
        UstawMiejsce(PC1, k, 209, 153, 144, 24);
        const int border = k.Liczba("Border", 0);
        PC1->setContentsMargins(border, border, border, border);
        UstawTlo(PC1, k, "Color", "$00DFDFDF");
    }
    UstawPoleTekstu(Op1, Klucze{doc, "OP1"}, 209, 88, 49, 24, 8);
    {
        const Klucze k{doc, "PRys"};
        UstawMiejsce(PRys, k, 241, 249, 48, 248);
        const int border = k.Liczba("Border", 4);
        PRys->layout()->setContentsMargins(border, border, border, border);
        UstawTlo(Rys, k, "RColor", "clGray");
        UstawTlo(PRys, k, "Color", "clSilver");
    }

    // 3. The thirteen image buttons.
    for (const PrzyciskSkory& p : Przyciski) {
        const Klucze k{doc, p.section};
        TImageButton* button = this->*p.button;
        UstawGore(button, k.Liczba("T", 16));
        UstawLewo(button, k.Liczba("L", p.left));
        QPixmap normal = PixmapaZJpeg(k.Obraz("MP1"));
        if (normal.isNull())
            normal = ObrazekZapasowy(p.normal);
        QPixmap hover = PixmapaZJpeg(k.Obraz("MP2"));
        if (hover.isNull())
            hover = ObrazekZapasowy(p.hover);
        button->SetPictures(normal, hover, hover);
        button->resize(normal.size());
    }

    // 4. The notice icon: a 25 x 25 box showing its picture unscaled at the top left.
    {
        const Klucze k{doc, "PUwaga"};
        UstawGore(BUwaga, k.Liczba("T", 305));
        UstawLewo(BUwaga, k.Liczba("L", 25));
        QPixmap icon = PixmapaZJpeg(k.Obraz("MP1"));
        if (icon.isNull())
            icon = PrzezroczystaIkona(ObrazekZapasowy("BUTUWAGA"));
        BUwaga->setAutoFillBackground(false);
        BUwaga->setScaledContents(false);
        BUwaga->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        BUwaga->setPixmap(icon);
        BUwaga->resize(25, 25);
    }

    // 5. The drag strip, the choice labels, the notice line and the inventory.
    UstawMiejsce(PMove, Klucze{doc, "PMove"}, 361, 25, 16, 24);
    QLabel* const labels[] = {s1, s2, s3, s4};
    const char* const labelSections[] = {"L1", "L2", "L3", "L4"};
    for (int i = 0; i < 4; ++i)
        UstawEtykiete(labels[i], Klucze{doc, labelSections[i]}, 12 + 30 * i, 42);
    UstawEtykiete(LM, Klucze{doc, "LM"}, 312, 64);
    UstawPoleTekstu(LP, Klucze{doc, "LB"}, 97, 249, 48, 504, 10);
}
