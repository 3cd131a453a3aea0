// The skin applied to the game window: the defaults, the built-in skin, the archive cases, every
// value form and the failures that stop or do not stop the skin.

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <QtTest>
#include <memory>

#include "BuildSettings.h"
#include "cipher/Exception.h"
#include "platform/DokumentProjektu.h"
#include "platform/MaskaOkna.h"
#include "platform/Picture.h"
#include "player/TFGra.h"
#include "player/WbudowanaSkora.h"
#include "qt_skora_wspolne.h"
#include "support/GraTestowa.h"

using namespace skora_test;

namespace {

// Everything the skin sets that can be compared between two windows.
struct Uklad {
    // Each entry is one text line, and two windows have the same layout when the lists are equal
    // in the same order; Zdjecie adds a widget line for each control and then a few colour and
    // font lines.
    QStringList lines;
    void add(const QString& name, const QWidget* w)
    {
        // A widget called PC1 at 24,144 with a size of 209 x 153 becomes the line "PC1 24,144
        // 209x153".
        lines << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    }
};

// A mask that keeps the whole window but its top-left pixel, which marks the outside.
std::string MaskaHex(int width, int height)
{
    // The image is drawn in RGB32 first so that the colours are exact, then converted to one bit a
    // pixel. The result has a black top-left pixel and white everywhere else, and BmpHex turns it
    // into the text that a Maska key takes.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    return BmpHex(image.convertToFormat(QImage::Format_Mono));
}

// Returns the picture the button shows at this moment as a QImage, so that it can be compared
// pixel for pixel with the pictures a test expects.
QImage Pokazany(const TImageButton* b) { return b->ShownPicture().toImage(); }

// Reads one colour role from the widget's own palette. The default role, Window, is the background
// of a panel or label.
QColor Tlo(const QWidget* w, QPalette::ColorRole role = QPalette::Window)
{
    return w->palette().color(role);
}

// Ends each line with CR LF, the same endings the built-in archive's text uses. For example,
// {"[PC1]", "S=100"} gives "[PC1]\r\nS=100\r\n".
std::string Linie(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* l : lines)
        text += std::string(l) + "\r\n";
    return text;
}

// Runs f and returns the message of an Exception it throws, or "(no error)" when it returns
// normally. Exceptions of other types are not caught here and go on to the test framework.
QString Blad(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    }
    return QStringLiteral("(no error)");
}


// One key of a skin, in the order in which the skin is applied: two different values and what
// the key sets, read back from the window.
struct KluczSkory {
    // The section and key names exactly as they are written into the INI text.
    QByteArray section, key;
    // Two values for the key that must read back differently, so that a test can tell which of two
    // skins set the key.
    std::string a, b;
    // Reads back from a window what the key set, as text, so that sizes, colours, fonts and frame
    // shapes can all be compared as strings.
    std::function<QString(TFGra*)> get;
};

QString Liczba(int n) { return QString::number(n); }

// Every key that the skin reads (but the window's outline) in the order of application.
std::vector<KluczSkory> KluczeWKolejnosci()
{
    // The order of the pushes below is the order the checks depend on. zatrzymanieWKolejnosci
    // expects every key before the spoilt index to have taken its new value.
    std::vector<KluczSkory> keys;
    // Adds one key. The values and the reader are moved into the vector's element.
    auto add = [&](const char* section, const char* key, std::string a, std::string b,
                   std::function<QString(TFGra*)> get) {
        keys.push_back({section, key, std::move(a), std::move(b), std::move(get)});
    };
    // Place and size of a control: S width, W height, T top, L left.
    auto place = [&](const char* section, std::function<QWidget*(TFGra*)> c, int n) {
        // Adding n keeps the numbers of each control apart from the others. For PC1, with n 1, S
        // is 101 or 111, W is 61 or 71, T is 21 or 31 and L is 41 or 51.
        add(section, "S", std::to_string(100 + n), std::to_string(110 + n),
            [c](TFGra* w) { return Liczba(c(w)->width()); });
        add(section, "W", std::to_string(60 + n), std::to_string(70 + n),
            [c](TFGra* w) { return Liczba(c(w)->height()); });
        add(section, "T", std::to_string(20 + n), std::to_string(30 + n),
            [c](TFGra* w) { return Liczba(c(w)->y()); });
        add(section, "L", std::to_string(40 + n), std::to_string(50 + n),
            [c](TFGra* w) { return Liczba(c(w)->x()); });
    };
    // Both values must parse without an error. The reader gives QColor::name(), such as "#ff0000"
    // for clRed, so the two values compare as different strings.
    auto colour = [&](const char* section, const char* key, std::function<QWidget*(TFGra*)> c,
                      QPalette::ColorRole role) {
        add(section, key, "clRed", "$0000FF00",
            [c, role](TFGra* w) { return c(w)->palette().color(role).name(); });
    };
    // FName is read back as the font family and FSize as the point size.
    auto font = [&](const char* section, std::function<QWidget*(TFGra*)> c) {
        add(section, "FName", "Courier", "Times", [c](TFGra* w) { return c(w)->font().family(); });
        add(section, "FSize", "11", "13", [c](TFGra* w) { return Liczba(c(w)->font().pointSize()); });
    };
    // Flat 1 and Flat 0 give different frame shapes, which are read back as the number of the
    // QFrame::Shape enum.
    auto frame = [&](const char* section, std::function<QFrame*(TFGra*)> c) {
        add(section, "Flat", "1", "0", [c](TFGra* w) { return Liczba(c(w)->frameShape()); });
    };

    // In the Skin section W is the width and H the height. In the control sections S is the width
    // and W the height.
    add("Skin", "W", "600", "610", [](TFGra* w) { return Liczba(w->width()); });
    add("Skin", "H", "350", "360", [](TFGra* w) { return Liczba(w->height()); });

    // Each place call passes a different n, so no two controls share a position or size value.
    place("PC1", [](TFGra* w) { return w->PC1; }, 1);
    // PC1's border is read back as the widget's own left content margin.
    add("PC1", "Border", "2", "3", [](TFGra* w) { return Liczba(w->PC1->contentsMargins().left()); });
    colour("PC1", "Color", [](TFGra* w) { return w->PC1; }, QPalette::Window);

    // The OP1 section drives the Op1 widget. Its Color key sets the Base role and FColor the Text
    // role, unlike the panels, which use Window.
    place("OP1", [](TFGra* w) { return w->Op1; }, 2);
    frame("OP1", [](TFGra* w) { return w->Op1; });
    colour("OP1", "Color", [](TFGra* w) { return w->Op1; }, QPalette::Base);
    colour("OP1", "FColor", [](TFGra* w) { return w->Op1; }, QPalette::Text);
    font("OP1", [](TFGra* w) { return w->Op1; });

    // PRys's border is read from the margins of its layout, not from the widget, unlike PC1's.
    place("PRys", [](TFGra* w) { return w->PRys; }, 3);
    add("PRys", "Border", "5", "6",
        [](TFGra* w) { return Liczba(w->PRys->layout()->contentsMargins().left()); });
    // RColor colours the inner Rys widget and Color the surrounding PRys panel. koloryNaEkranie
    // checks this on screen.
    colour("PRys", "RColor", [](TFGra* w) { return w->Rys; }, QPalette::Window);
    colour("PRys", "Color", [](TFGra* w) { return w->PRys; }, QPalette::Window);

    // Pairs each section with a pointer to member, so one loop covers all thirteen buttons. "Pl"
    // is written in mixed case here and "[PL]" in the built-in skin; sekcjaPl shows that the
    // lookup ignores case.
    const std::pair<const char*, TImageButton* TFGra::*> buttons[] = {
        {"PClose", &TFGra::BClose}, {"PMini", &TFGra::BMsk}, {"PMenu", &TFGra::BMenu},
        {"P1", &TFGra::b1},         {"P2", &TFGra::b2},      {"P3", &TFGra::b3},
        {"P4", &TFGra::b4},         {"PG", &TFGra::BG},      {"PD", &TFGra::BD},
        {"Pl", &TFGra::BL},         {"PP", &TFGra::BP},      {"PEnd", &TFGra::BEnd},
        {"PItem", &TFGra::BItem}};
    // n counts the buttons from 1, so each has its own numbers. The third button, PMenu, gets T 3
    // or 23 and L 43 or 63.
    int n = 0;
    for (auto [section, member] : buttons) {
        ++n;
        // m = member copies the pointer to member into the closure, which is called long after
        // this loop has ended.
        add(section, "T", std::to_string(n), std::to_string(n + 20),
            [m = member](TFGra* w) { return Liczba((w->*m)->y()); });
        add(section, "L", std::to_string(n + 40), std::to_string(n + 60),
            [m = member](TFGra* w) { return Liczba((w->*m)->x()); });
        // Normal pictures are 10 or 11 pixels wide and hover pictures 12 or 13, each n pixels
        // high. Comparing sizes is enough to tell value a from value b.
        add(section, "MP1", JpegHex(10, n), JpegHex(11, n), [m = member](TFGra* w) {
            const QSize s = (w->*m)->NormalPicture().size();
            return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
        });
        add(section, "MP2", JpegHex(12, n), JpegHex(13, n), [m = member](TFGra* w) {
            const QSize s = (w->*m)->HoverPicture().size();
            return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
        });
    }

    // PUwaga has only T, L and MP1. Its picture is read as the pixmap's width, because the
    // button's box stays 25 x 25 whatever the picture (see ikonaUwagi).
    add("PUwaga", "T", "1", "2", [](TFGra* w) { return Liczba(w->BUwaga->y()); });
    add("PUwaga", "L", "3", "4", [](TFGra* w) { return Liczba(w->BUwaga->x()); });
    // Gives pixmap widths of 20 and 22.
    add("PUwaga", "MP1", JpegHex(20, 21), JpegHex(22, 23),
        [](TFGra* w) { return Liczba(w->BUwaga->pixmap().width()); });

    // PMove has no colour or font keys, only its place and size.
    place("PMove", [](TFGra* w) { return w->PMove; }, 4);

    // The four stage labels and LM share a single loop. LM's section comes last here, after L1 to
    // L4.
    const std::pair<const char*, QLabel* TFGra::*> labels[] = {
        {"L1", &TFGra::s1}, {"L2", &TFGra::s2}, {"L3", &TFGra::s3}, {"L4", &TFGra::s4}, {"LM", &TFGra::LM}};
    // n starts again for the labels, so each label gets T 1 to 5 or 11 to 15.
    n = 0;
    for (auto [section, member] : labels) {
        ++n;
        // Turns QLabel* into QWidget*, so that the label fits the std::function<QWidget*(TFGra*)>
        // the colour and font helpers take.
        auto c = [m = member](TFGra* w) -> QWidget* { return w->*m; };
        add(section, "T", std::to_string(n), std::to_string(n + 10), [c](TFGra* w) { return Liczba(c(w)->y()); });
        add(section, "L", std::to_string(n + 20), std::to_string(n + 30), [c](TFGra* w) { return Liczba(c(w)->x()); });
        // A label's FColor sets its WindowText role, the role QLabel draws its text with.
        colour(section, "FColor", c, QPalette::WindowText);
        font(section, c);
    }

    // The LB section drives the LP widget, which gets the same frame, colour and font keys as Op1.
    place("LB", [](TFGra* w) { return w->LP; }, 5);
    frame("LB", [](TFGra* w) { return w->LP; });
    colour("LB", "Color", [](TFGra* w) { return w->LP; }, QPalette::Base);
    colour("LB", "FColor", [](TFGra* w) { return w->LP; }, QPalette::Text);
    font("LB", [](TFGra* w) { return w->LP; });
    return keys;
}

// A skin text with value a or b of every key, each section once; the key at index spoilt (if any)
// gets a colour text that is neither a name nor a number.
std::string SkoraZKluczy(const std::vector<KluczSkory>& keys, bool b, int spoilt = -1)
{
    // A vector keeps the sections in the order they are first seen. A std::map would sort them by
    // name and break the order of application the tests rely on.
    std::vector<std::pair<QByteArray, std::string>> sections;
    for (int i = 0; i < int(keys.size()); ++i) {
        const KluczSkory& k = keys[size_t(i)];
        // A linear search is enough for the couple of dozen sections the key list has.
        auto at = std::find_if(sections.begin(), sections.end(),
                               [&](const auto& s) { return s.first == k.section; });
        if (at == sections.end())
            at = sections.insert(sections.end(), {k.section, "[" + k.section.toStdString() + "]\r\n"});
        // The key at index spoilt gets "Zielony", which the colour parser rejects. With the
        // default of -1 no index matches and every key gets its a or b value.
        at->second += k.key.toStdString() + "=" + (i == spoilt ? std::string("Zielony") : b ? k.b : k.a) + "\r\n";
    }
    std::string text;
    for (const auto& s : sections)
        text += s.second;
    return text;
}
} // namespace

// Each test function gets a new window and a new temporary folder from init and cleanup, but
// IniSkory is shared by all of them.
class Skora : public QObject {
    Q_OBJECT

    std::unique_ptr<TFGra> okno;
    // The folder holds the archives a test writes, and it is removed when it is reset.
    std::unique_ptr<QTemporaryDir> dir;

    // Applies a skin given as INI text.
    void Zastosuj(const std::string& text)
    {
        // SetText loads the text into the shared IniSkory, and UstawSkore then applies what
        // IniSkory holds, so the two calls must come in this order.
        IniSkory.SetText(text);
        okno->UstawSkore();
    }

    // Writes the built-in archive's bytes to Skora.ski in the test folder and returns that path,
    // or an empty string if the write fails. Every call writes the same file again.
    QString Wbudowana()
    {
        const QString path = dir->filePath("Skora.ski");
        if (!ZapiszPlik(path, WbudowanaSkora()))
            return {};
        return path;
    }

    // Records the geometry of the window and of every control in a fixed order, then a handful of
    // colours and font values. Two snapshots can then be compared as plain lists.
    Uklad Zdjecie() const
    {
        Uklad u;
        TFGra* w = okno.get();
        u.add("window", w);
        for (auto [name, c] : std::initializer_list<std::pair<const char*, QWidget*>>{
                 {"PC1", w->PC1}, {"Op1", w->Op1}, {"PRys", w->PRys}, {"Rys", w->Rys}, {"LP", w->LP},
                 {"PMove", w->PMove}, {"BUwaga", w->BUwaga}, {"LM", w->LM}, {"s1", w->s1},
                 {"s2", w->s2}, {"s3", w->s3}, {"s4", w->s4}, {"BClose", w->BClose},
                 {"BMsk", w->BMsk}, {"BMenu", w->BMenu}, {"b1", w->b1}, {"b2", w->b2},
                 {"b3", w->b3}, {"b4", w->b4}, {"BG", w->BG}, {"BD", w->BD}, {"BL", w->BL},
                 {"BP", w->BP}, {"BEnd", w->BEnd}, {"BItem", w->BItem}})
            u.add(name, c);
        // Besides geometry, the snapshot takes PC1's background, Op1's Base colour, LP's Text
        // colour, Op1's font family and LP's point size.
        u.lines << Tlo(w->PC1).name() << Tlo(w->Op1, QPalette::Base).name()
                << Tlo(w->LP, QPalette::Text).name() << w->Op1->font().family()
                << QString::number(w->LP->font().pointSize());
        return u;
    }

private slots:
    // Qt Test calls init before each test function and cleanup after it, so no window or folder is
    // shared between tests.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        okno = std::make_unique<TFGra>();
    }
    // The window is reset first and the temporary folder after it.
    void cleanup()
    {
        okno.reset();
        dir.reset();
    }

    // An empty skin lays the window out from the defaults alone.
    void domyslne()
    {
        // First something else, so that every default has to be set back.
        QVERIFY(!Wbudowana().isEmpty());
        // The built-in skin shapes the window first, so the empty skin that follows must remove
        // the mask and the frameless flag and set every value back.
        okno->WczytajSkore(Wbudowana());
        QVERIFY(okno->MaskOn());
        // An empty text gives IniSkory no sections at all.
        Zastosuj("");
        TFGra* w = okno.get();
        QVERIFY(!w->MaskOn());
        QVERIFY(!w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->mask().isEmpty());
        // 623 x 364 is the size of a window that has no outline and no W or H keys.
        QCOMPARE(w->size(), QSize(623, 364));
        QCOMPARE(w->PC1->geometry(), QRect(24, 144, 209, 153));
        QCOMPARE(w->PC1->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(Tlo(w->PC1), QColor(0xDF, 0xDF, 0xDF));
        QVERIFY(w->PC1->autoFillBackground());
        QCOMPARE(w->Op1->geometry(), QRect(24, 49, 209, 88));
        QCOMPARE(w->Op1->frameShape(), QFrame::Box);
        QCOMPARE(w->Op1->lineWidth(), 1);
        QCOMPARE(Tlo(w->Op1, QPalette::Base), QColor(Qt::white));
        QCOMPARE(Tlo(w->Op1, QPalette::Text), QColor(Qt::black));
        QCOMPARE(w->Op1->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w->Op1->font().pointSize(), 8);
        QCOMPARE(w->PRys->geometry(), QRect(248, 48, 241, 249));
        QCOMPARE(w->PRys->layout()->contentsMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(Tlo(w->Rys), QColor(0x80, 0x80, 0x80));
        QCOMPARE(Tlo(w->PRys), QColor(0xC0, 0xC0, 0xC0));
        // The buttons of the choice panel's pages stand beyond its width, out of sight.
        for (TImageButton* b : {w->b1, w->b2, w->b3, w->b4, w->BG, w->BD, w->BL, w->BP, w->BEnd, w->BItem}) {
            // x 464 lies past PC1's width of 209, so the page buttons stay out of sight until a
            // skin places them.
            QCOMPARE(b->pos(), QPoint(464, 16));
            QCOMPARE(b->size(), QSize(27, 25));
        }
        QCOMPARE(w->BClose->pos(), QPoint(464, 16));
        QCOMPARE(w->BMsk->pos(), QPoint(430, 16));
        QCOMPARE(w->BMenu->pos(), QPoint(396, 16));
        // BUTC is the grey fallback face. With no skin, the three title buttons show it both
        // normally and under the pointer.
        const QImage grey = ObrazekZapasowy("BUTC").toImage();
        for (TImageButton* b : {w->BClose, w->BMsk, w->BMenu}) {
            QCOMPARE(b->size(), QSize(27, 25));
            QCOMPARE(Pokazany(b), grey);
            QCOMPARE(b->HoverPicture().toImage(), grey);
        }
        // The notice button's box is 25 x 25, while its fallback icon is only 17 x 17.
        QCOMPARE(w->BUwaga->geometry(), QRect(25, 305, 25, 25));
        QCOMPARE(w->BUwaga->pixmap().size(), QSize(17, 17));
        QCOMPARE(w->PMove->geometry(), QRect(24, 16, 361, 25));
        QLabel* labels[] = {w->s1, w->s2, w->s3, w->s4};
        for (int i = 0; i < 4; ++i) {
            // The labels are 30 pixels apart, so s1 to s4 stand at y 12, 42, 72 and 102.
            // kolorZatrzymujePozno relies on the last of these.
            QCOMPARE(labels[i]->pos(), QPoint(42, 12 + 30 * i));
            QCOMPARE(labels[i]->font().family(), QStringLiteral("Arial"));
            QCOMPARE(labels[i]->font().pointSize(), 8);
            QCOMPARE(Tlo(labels[i], QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(w->LM->pos(), QPoint(64, 312));
        QCOMPARE(w->LP->geometry(), QRect(504, 48, 97, 249));
        QCOMPARE(w->LP->font().pointSize(), 10);
        QCOMPARE(Tlo(w->LP, QPalette::Base), QColor(Qt::white));
        QCOMPARE(w->LP->frameShape(), QFrame::Box);
    }

    // A colour error stops the skin at its key: every key before it has its new value, the key
    // and every key after it keep the earlier skin's value. One row for each colour key.
    void zatrzymanieWKolejnosci_data()
    {
        // spoilt is an index into the list KluczeWKolejnosci returns.
        QTest::addColumn<int>("spoilt");
        const std::vector<KluczSkory> keys = KluczeWKolejnosci();
        // Only keys ending in Color (Color, FColor and RColor) get a row, because a bad colour
        // raises an error while a bad number falls back quietly (see liczby).
        for (int i = 0; i < int(keys.size()); ++i)
            if (keys[size_t(i)].key.endsWith("Color"))
                QTest::addRow("%s %s", keys[size_t(i)].section.constData(), keys[size_t(i)].key.constData()) << i;
    }
    void zatrzymanieWKolejnosci()
    {
        QFETCH(int, spoilt);
        const std::vector<KluczSkory> keys = KluczeWKolejnosci();
        // Reads every key back, in the same order as the list, from the given window.
        auto values = [&](TFGra* w) {
            QStringList out;
            for (const KluczSkory& k : keys)
                out << k.get(w);
            return out;
        };
        // b holds what each key reads after skin b is applied to a new window.
        Zastosuj(SkoraZKluczy(keys, true));
        const QStringList b = values(okno.get());
        // A new window, so that the a readings start from the defaults and not from skin b.
        okno.reset();
        okno = std::make_unique<TFGra>();
        Zastosuj(SkoraZKluczy(keys, false));
        const QStringList a = values(okno.get());
        // Every key must read differently under a and under b. Otherwise the check after the error
        // could not tell which skin left a value.
        for (int i = 0; i < int(keys.size()); ++i)
            QVERIFY2(a[i] != b[i], qPrintable(keys[size_t(i)].section + " " + keys[size_t(i)].key));

        // Skin b, with one colour spoilt, is applied over the window that holds skin a. The error
        // must carry the spoilt text.
        QCOMPARE(Blad([&] { Zastosuj(SkoraZKluczy(keys, true, spoilt)); }),
                 QStringLiteral("'Zielony' is not a valid integer value"));
        const QStringList now = values(okno.get());
        // For PC1's Color the index is 7: the Skin W and H are 0 and 1, PC1's S, W, T, L and
        // Border are 2 to 6. So keys 0 to 6 read b, and key 7 and every later key still read a.
        for (int i = 0; i < int(keys.size()); ++i)
            QVERIFY2(now[i] == (i < spoilt ? b[i] : a[i]),
                     qPrintable(keys[size_t(i)].section + " " + keys[size_t(i)].key + ": " + now[i]));
    }

    // Nothing of an earlier skin survives an empty one but the background and the window's state.
    void pelnaSkoraIPotemPusta()
    {
        const std::vector<KluczSkory> keys = KluczeWKolejnosci();
        // The defaults are read from a window that has had an empty skin, which is the state the
        // later empty skin must bring back.
        Zastosuj("");
        QStringList defaults;
        for (const KluczSkory& k : keys)
            defaults << k.get(okno.get());
        Zastosuj(SkoraZKluczy(keys, false));
        // After a full skin, a second empty skin must return every key in the list to its default
        // reading.
        Zastosuj("");
        for (int i = 0; i < int(keys.size()); ++i)
            QVERIFY2(keys[size_t(i)].get(okno.get()) == defaults[i],
                     qPrintable(keys[size_t(i)].section + " " + keys[size_t(i)].key));
    }

    // Archives that give the defaults, and the one that gives nothing.
    void archiwaZDomyslnymi_data()
    {
        // kind picks the archive the test writes, or none at all for 0.
        QTest::addColumn<int>("kind");
        QTest::newRow("no file at the path") << 0;
        QTest::newRow("archive without skin.ski") << 1;
        QTest::newRow("empty skin.ski") << 2;
        QTest::newRow("skin.ski under a wrong password") << 3;
        QTest::newRow("skin.ski in a folder") << 4;
    }
    void archiwaZDomyslnymi()
    {
        QFETCH(int, kind);
        // S=100 would change PC1's width. The expected width of 209 later shows that this text was
        // not applied.
        const QByteArray text = "[PC1]\r\nS=100\r\n";
        const QString path = dir->filePath("test.ski");
        // For kind 0 nothing is written, so the path names no file.
        switch (kind) {
        case 1: QVERIFY(!ZapiszArchiwum(path, {{"inny.ski", text}}).isEmpty()); break;
        case 2: QVERIFY(!ZapiszArchiwum(path, {{"skin.ski", ""}}).isEmpty()); break;
        // The entry is encrypted with a password other than BuildSettings::HasloSkory.
        case 3: QVERIFY(!ZapiszArchiwum(path, {{"skin.ski", text, ZIP_CM_DEFLATE, "zlehaslo"}}).isEmpty()); break;
        case 4: QVERIFY(!ZapiszArchiwum(path, {{"x/skin.ski", text}}).isEmpty()); break;
        default: break;
        }
        // The built-in skin is loaded first, so that the test shows the failed load brings back
        // the defaults and does not keep the built-in skin.
        okno->WczytajSkore(Wbudowana());
        okno->WczytajSkore(path);
        QStringList sections;
        TStrings list;
        // After a load that finds no usable skin, IniSkory holds no sections.
        IniSkory.ReadSections(list);
        QVERIFY(list.empty());
        QCOMPARE(okno->size(), QSize(623, 364));
        QCOMPARE(okno->PC1->geometry(), QRect(24, 144, 209, 153));
        QVERIFY(!okno->MaskOn());
    }

    // The entry is named "Skin.SKI" in mixed case and encrypted with the build's password. It is
    // still found and read: PC1 takes width 100 and keeps its default height of 153.
    void archiwumZaszyfrowane()
    {
        const QString path = dir->filePath("tajna.ski");
        QVERIFY(!ZapiszArchiwum(path, {{"Skin.SKI", "[PC1]\r\nS=100\r\n", ZIP_CM_DEFLATE,
                                        BuildSettings::HasloSkory}}).isEmpty());
        okno->WczytajSkore(path);
        QCOMPARE(okno->PC1->width(), 100);
        QCOMPARE(okno->PC1->height(), 153);
    }

    // A relative path names a file in the current folder.
    void sciezkaWzgledna()
    {
        QVERIFY(!ZapiszArchiwum(dir->filePath("wzgledna.ski"), {{"skin.ski", "[PC1]\r\nS=123\r\n"}}).isEmpty());
        const QString before = QDir::currentPath();
        // The current folder is changed so that the bare file name resolves against the test
        // folder.
        QVERIFY(QDir::setCurrent(dir->path()));
        okno->WczytajSkore(QStringLiteral("wzgledna.ski"));
        // The folder is set back before the comparison, because a failing QCOMPARE returns at once
        // and would leave the process in the test folder.
        QDir::setCurrent(before);
        QCOMPARE(okno->PC1->width(), 123);
    }

    // A file that is no archive: the error goes to the caller and the window keeps its settings.
    void nieArchiwum()
    {
        // A known starting state: PC1 is 100 wide and the window is 500 x 300 with no outline.
        Zastosuj(Linie({"[PC1]", "S=100", "[Skin]", "En=0", "W=500", "H=300"}));
        const QString path = dir->filePath("zla.ski");
        // Plain INI text saved under a .ski name is not a zip archive.
        QVERIFY(ZapiszPlik(path, "[PC1]\r\nS=150\r\n"));
        const QString message = Blad([&] { okno->WczytajSkore(path); });
        QVERIFY2(message.contains(QStringLiteral("Not a zip archive")), qPrintable(message));
        // The window keeps the values of the earlier skin: width 100 rather than 150, and 500 x
        // 300.
        QCOMPARE(okno->PC1->width(), 100);
        QCOMPARE(okno->size(), QSize(500, 300));
        TStrings list;
        // Even so, IniSkory has been emptied, so its text and the window no longer match.
        IniSkory.ReadSections(list);
        QVERIFY(list.empty());
    }

    // The built-in archive holds exactly the built-in values.
    void wbudowanaDokument_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row is a value the built-in archive's skin.ski must hold exactly as written,
        // including its colour text.
        const char* rows[][3] = {
            {"Skin", "En", "1"},
            {"PC1", "S", "209"}, {"PC1", "W", "93"}, {"PC1", "T", "217"}, {"PC1", "L", "38"},
            {"PC1", "Border", "0"}, {"PC1", "Color", "$00E7E1D4"},
            {"OP1", "S", "209"}, {"OP1", "W", "113"}, {"OP1", "T", "73"}, {"OP1", "L", "40"},
            {"OP1", "Flat", "1"}, {"OP1", "Color", "$00E7E1D4"}, {"OP1", "FColor", "clBlack"},
            {"OP1", "FName", "Verdana"}, {"OP1", "FSize", "8"},
            {"PRys", "S", "241"}, {"PRys", "W", "249"}, {"PRys", "T", "65"}, {"PRys", "L", "293"},
            {"PRys", "Border", "0"}, {"PRys", "RColor", "$00E7E1D4"}, {"PRys", "Color", "clSilver"},
            {"PClose", "T", "30"}, {"PClose", "L", "550"}, {"PMini", "T", "6"}, {"PMini", "L", "499"},
            {"PMenu", "T", "10"}, {"PMenu", "L", "517"}, {"P1", "T", "1"}, {"P1", "L", "5"},
            {"P2", "T", "23"}, {"P2", "L", "5"}, {"P3", "T", "45"}, {"P3", "L", "5"},
            {"P4", "T", "67"}, {"P4", "L", "5"}, {"PG", "T", "7"}, {"PG", "L", "89"},
            {"PD", "T", "42"}, {"PD", "L", "89"}, {"PL", "T", "42"}, {"PL", "L", "54"},
            {"PP", "T", "42"}, {"PP", "L", "124"}, {"PEnd", "T", "34"}, {"PEnd", "L", "53"},
            {"PItem", "T", "34"}, {"PItem", "L", "53"},
            {"PUwaga", "T", "340"}, {"PUwaga", "L", "48"},
            {"PMove", "S", "456"}, {"PMove", "W", "25"}, {"PMove", "T", "8"}, {"PMove", "L", "26"},
            {"L1", "T", "3"}, {"L2", "T", "26"}, {"L3", "T", "48"}, {"L4", "T", "70"},
            {"LM", "T", "342"}, {"LM", "L", "92"}, {"LM", "FColor", "clBlack"},
            {"LM", "FName", "Verdana"}, {"LM", "FSize", "8"},
            {"LB", "S", "92"}, {"LB", "W", "248"}, {"LB", "T", "86"}, {"LB", "L", "580"},
            {"LB", "Flat", "1"}, {"LB", "Color", "$00E7E1D4"}, {"LB", "FColor", "clBlack"},
            {"LB", "FName", "Verdana"}, {"LB", "FSize", "8"},
        };
        // Each row is named after its section and key, such as "PC1 S".
        for (auto& r : rows)
            QTest::addRow("%s %s", r[0], r[1]) << r[0] << r[1] << r[2];
        // The four stage labels all share L 31 and the same colour and font keys, so those rows
        // are made in a loop.
        for (const char* l : {"L1", "L2", "L3", "L4"}) {
            QTest::addRow("%s L", l) << l << "L" << "31";
            QTest::addRow("%s FColor", l) << l << "FColor" << "clBlack";
            QTest::addRow("%s FName", l) << l << "FName" << "Verdana";
            QTest::addRow("%s FSize", l) << l << "FSize" << "8";
        }
    }
    void wbudowanaDokument()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        okno->WczytajSkore(Wbudowana());
        // "(absent)" tells a missing key apart from one that is present with an empty value.
        QCOMPARE(QString::fromStdString(IniSkory.ReadString(section.toStdString(), key.toStdString(), "(absent)")),
                 value);
    }

    void wbudowanaArchiwum()
    {
        const QString path = Wbudowana();
        int error = 0;
        // The archive is opened with libzip directly, so its layout is checked without the
        // window's loader in between. QFile::encodeName gives the path in the local 8-bit
        // encoding.
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        // The archive must have exactly one entry.
        QCOMPARE(zip_get_num_entries(zip, 0), zip_int64_t(1));
        zip_stat_t st;
        QCOMPARE(zip_stat_index(zip, 0, 0, &st), 0);
        QCOMPARE(QByteArray(st.name), QByteArray("skin.ski"));
        // The entry must be deflated and not encrypted.
        QCOMPARE(int(st.comp_method), int(ZIP_CM_DEFLATE));
        QCOMPARE(int(st.encryption_method), int(ZIP_EM_NONE));
        // st.size is the uncompressed size, so the buffer holds the whole text.
        QByteArray text(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, 0, 0);
        QVERIFY(f);
        QCOMPARE(zip_fread(f, text.data(), st.size), zip_int64_t(st.size));
        QCOMPARE(zip_fclose(f), 0);
        // zip_discard closes the archive without writing anything to it.
        zip_discard(zip);

        // Sections in the order in which the skin is applied, each followed by an empty line.
        const QList<QByteArray> lines = text.split('\n');
        QStringList sections;
        for (int i = 0; i < lines.size(); ++i) {
            // The last piece is whatever follows the final LF, so it is allowed to have no CR.
            QVERIFY2(lines[i].endsWith('\r') || i == lines.size() - 1, "lines end with CR LF");
            if (lines[i].startsWith('[')) {
                sections << QString::fromLatin1(lines[i].trimmed());
                // Each header but the first must follow a line that holds only a CR, that is, an
                // empty line.
                QVERIFY(i == 0 || lines[i - 1] == "\r");
            }
        }
        // This order matches the order of application that KluczeWKolejnosci follows.
        QCOMPARE(sections, (QStringList{"[Skin]", "[PC1]", "[OP1]", "[PRys]", "[PClose]", "[PMini]",
                                        "[PMenu]", "[P1]", "[P2]", "[P3]", "[P4]", "[PG]", "[PD]",
                                        "[PL]", "[PP]", "[PEnd]", "[PItem]", "[PUwaga]", "[PMove]",
                                        "[L1]", "[L2]", "[L3]", "[L4]", "[LM]", "[LB]"}));
        // One section lists its hover picture before its normal one.
        int reversed = 0;
        // Counts places where an MP2 line comes directly before an MP1 line.
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith("MP2=") && lines[i + 1].startsWith("MP1="))
                ++reversed;
        QCOMPARE(reversed, 1);
    }

    void wbudowanaObrazy()
    {
        okno->WczytajSkore(Wbudowana());
        auto obraz = [](const char* section, const char* key) {
            // ObrazZTekstu turns a key's text into the bytes of the picture file.
            return TFGra::ObrazZTekstu(IniSkory.ReadString(section, key, ""));
        };
        const QByteArray maska = obraz("Skin", "Maska");
        QVERIFY(maska.startsWith("BM"));
        // Bytes 28 and 29 of a BMP hold its bits per pixel as a little-endian 16-bit number.
        QCOMPARE(qFromLittleEndian<quint16>(maska.constData() + 28), quint16(1));  // 1 bit a pixel
        const QImage m = DecodeBmp(maska);
        // The mask has the same 685 x 381 size as the window and its background picture.
        QCOMPARE(m.size(), QSize(685, 381));
        QCOMPARE(m.colorCount(), 2);
        // The top-left pixel is black, so black marks the outside of this mask.
        QCOMPARE(m.pixelColor(0, 0), QColor(Qt::black));
        QVERIFY(m.colorTable().contains(qRgb(255, 255, 255)));
        const QByteArray tlo = obraz("Skin", "Skin");
        QVERIFY(tlo.contains("\xFF\xC2"));  // start of a progressive frame
        QCOMPARE(DecodeJpeg(tlo).size(), QSize(685, 381));
        const struct {
            const char* section;
            QSize size;
        } buttons[] = {{"PClose", {20, 20}}, {"PMini", {19, 18}}, {"PMenu", {34, 34}},
                       {"P1", {18, 18}},     {"P2", {18, 18}},   {"P3", {18, 18}},
                       {"P4", {18, 18}},     {"PG", {28, 28}},   {"PD", {28, 28}},
                       {"PL", {28, 28}},     {"PP", {28, 28}},   {"PEnd", {100, 25}},
                       {"PItem", {100, 25}}};
        // Each button's normal and hover pictures must have the expected size and must not be the
        // same picture.
        for (const auto& b : buttons) {
            const QImage normal = DecodeJpeg(obraz(b.section, "MP1"));
            const QImage hover = DecodeJpeg(obraz(b.section, "MP2"));
            QCOMPARE(normal.size(), b.size);
            QCOMPARE(hover.size(), b.size);
            QVERIFY2(normal != hover, b.section);
        }
        // PUwaga has only a normal picture, 21 x 19 pixels.
        QCOMPARE(DecodeJpeg(obraz("PUwaga", "MP1")).size(), QSize(21, 19));
    }

    // The built-in skin on the window: shaped, 685 x 381, one run of window pixels in every row.
    void wbudowanaOkno()
    {
        okno->WczytajSkore(Wbudowana());
        TFGra* w = okno.get();
        QVERIFY(w->MaskOn());
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w->size(), QSize(685, 381));
        QCOMPARE(w->Skin->geometry(), QRect(0, 0, 685, 381));
        QCOMPARE(w->Skin->pixmap().size(), QSize(685, 381));
        const QRegion region = w->mask();
        QCOMPARE(region.boundingRect(), QRect(0, 0, 685, 381));
        // runs counts, for each row, the rectangles of the region that cross it. Exactly one means
        // the window's part of the row is one unbroken span.
        std::vector<int> runs(381, 0);
        for (const QRect& r : region)
            for (int y = r.top(); y <= r.bottom(); ++y)
                ++runs[size_t(y)];
        for (int y = 0; y < 381; ++y)
            QVERIFY2(runs[size_t(y)] == 1, qPrintable(QStringLiteral("row %1").arg(y)));
        // Rounded corners outside, the tab on the right inside.
        QVERIFY(!region.contains(QPoint(0, 0)));
        QVERIFY(!region.contains(QPoint(684, 380)));
        QVERIFY(!region.contains(QPoint(684, 10)));
        QVERIFY(region.contains(QPoint(300, 190)));
        QVERIFY(region.contains(QPoint(680, 190)));
        // Every control stands inside the outline.
        for (QWidget* c : std::initializer_list<QWidget*>{w->PC1, w->Op1, w->PRys, w->LP, w->PMove,
                                                          w->BClose, w->BMsk, w->BMenu})
            QVERIFY2(region.contains(c->geometry().adjusted(2, 2, -2, -2)), qPrintable(c->objectName()));
        // The geometry comes from the document's values: L 38, T 217, S 209 and W 93 give
        // QRect(38, 217, 209, 93).
        QCOMPARE(w->PC1->geometry(), QRect(38, 217, 209, 93));
        QCOMPARE(w->Op1->geometry(), QRect(40, 73, 209, 113));
        // Flat=1 in the built-in skin removes Op1's frame.
        QCOMPARE(w->Op1->frameShape(), QFrame::NoFrame);
        QCOMPARE(w->Op1->font().family(), QStringLiteral("Verdana"));
        // In $00E7E1D4 the lowest byte is red, so the colour is D4, E1, E7, the same reading
        // kolory_data checks.
        QCOMPARE(Tlo(w->Op1, QPalette::Base), QColor(0xD4, 0xE1, 0xE7));
        QCOMPARE(w->PRys->geometry(), QRect(293, 65, 241, 249));
        QCOMPARE(w->PRys->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(Tlo(w->Rys), QColor(0xD4, 0xE1, 0xE7));
        QCOMPARE(w->LP->geometry(), QRect(580, 86, 92, 248));
        QCOMPARE(w->PMove->geometry(), QRect(26, 8, 456, 25));
        // BClose is placed at L 550 and T 30, and takes the 20 x 20 size of its normal picture.
        QCOMPARE(w->BClose->geometry(), QRect(550, 30, 20, 20));
        QCOMPARE(w->BMsk->geometry(), QRect(499, 6, 19, 18));
        QCOMPARE(w->BMenu->geometry(), QRect(517, 10, 34, 34));
        QCOMPARE(w->BL->geometry(), QRect(54, 42, 28, 28));
        QCOMPARE(w->BEnd->geometry(), QRect(53, 34, 100, 25));
        // The notice button's box stays 25 x 25 while its picture is 21 x 19.
        QCOMPARE(w->BUwaga->geometry(), QRect(48, 340, 25, 25));
        QCOMPARE(w->BUwaga->pixmap().size(), QSize(21, 19));
        // s4 takes L 31 and T 70 from its section.
        QCOMPARE(w->s4->pos(), QPoint(31, 70));
        QCOMPARE(w->LM->pos(), QPoint(92, 342));
    }

    // The arrow-left button's section is found whatever its letter case.
    void sekcjaPl_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("PL") << QByteArray("[PL]");
        QTest::newRow("pl") << QByteArray("[pl]");
        QTest::newRow("Pl") << QByteArray("[Pl]");
    }
    void sekcjaPl()
    {
        QFETCH(QByteArray, header);
        // A 28 x 28 picture at L 54 and T 42 must give BL the rectangle 54, 42, 28, 28 whatever
        // the case of the header.
        Zastosuj(header.toStdString() + "\r\nT=42\r\nL=54\r\nMP1=" + JpegHex(28, 28) + "\r\n");
        QCOMPARE(okno->BL->geometry(), QRect(54, 42, 28, 28));
        // BP is not named in the skin, so it stays at the default position.
        QCOMPARE(okno->BP->pos(), QPoint(464, 16));
    }

    // Sections in any order, and the hover picture before the normal one, give the same window.
    void kolejnoscBezZnaczenia()
    {
        const std::string mask = MaskaHex(50, 40);
        const std::string normal = JpegHex(30, 20, Qt::blue), hover = JpegHex(30, 20, Qt::yellow);
        // Skin a writes its sections in order of application, with MP1 before MP2 and Maska after
        // En.
        const std::string a = Linie({"[Skin]", "En=1"}) + "Maska=" + mask + "\r\n" +
                              Linie({"[PC1]", "S=150", "T=5", "Color=clRed", "[PG]", "T=3", "L=4"}) +
                              "MP1=" + normal + "\r\nMP2=" + hover + "\r\n" +
                              Linie({"[LB]", "FSize=12", "Color=clAqua"});
        // Skin b has lowercase headers, its sections and keys in reverse, MP2 before MP1 and Maska
        // before En. It must still build the same window.
        const std::string b = Linie({"[lb]", "Color=clAqua", "FSize=12", "[pg]"}) + "MP2=" + hover +
                              "\r\nMP1=" + normal + "\r\n" + Linie({"L=4", "T=3", "[pc1]", "Color=clRed", "T=5",
                                                                     "S=150", "[skin]"}) +
                              "Maska=" + mask + "\r\nEn=1\r\n";
        Zastosuj(a);
        const Uklad first = Zdjecie();
        const QImage firstNormal = Pokazany(okno->BG), firstHover = okno->BG->HoverPicture().toImage();
        const QRegion firstMask = okno->mask();
        // A new window, so that skin b is not applied on top of skin a.
        okno = std::make_unique<TFGra>();
        Zastosuj(b);
        QCOMPARE(Zdjecie().lines, first.lines);
        QCOMPARE(Pokazany(okno->BG), firstNormal);
        QCOMPARE(okno->BG->HoverPicture().toImage(), firstHover);
        QCOMPARE(okno->mask(), firstMask);
        QVERIFY(okno->MaskOn());
        // BG takes the 30 x 20 size of its normal picture.
        QCOMPARE(okno->BG->size(), QSize(30, 20));
        // clRed becomes the colour 255, 0, 0.
        QCOMPARE(Tlo(okno->PC1), QColor(255, 0, 0));
    }

    // En switches the outline; the background of an earlier skin stays when it is off.
    void wlaczenieObrysu_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::addColumn<bool>("maskOn");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("newBackground");
        // With En 0 and no W or H, the window goes back to 623 x 364 and keeps the earlier red
        // background.
        QTest::newRow("En 0") << QByteArray("En=0") << false << QSize(623, 364) << false;
        // When the outline is off, W and H set the window's size.
        QTest::newRow("En absent, W and H") << QByteArray("W=700\r\nH=400") << false << QSize(700, 400) << false;
        // "yes" is not an integer, so it counts as 0 without raising an error, unlike a bad
        // colour.
        QTest::newRow("En yes counts as 0") << QByteArray("En=yes") << false << QSize(623, 364) << false;
        // The mask step fails: no outline, the size stays, the background is still taken.
        QTest::newRow("En 1 without Maska") << QByteArray("En=1") << false << QSize(90, 70) << true;
        QTest::newRow("En 1, empty Maska") << QByteArray("En=1\r\nMaska=") << false << QSize(90, 70) << true;
        QTest::newRow("En 1, Maska a JPEG") << QByteArray::fromStdString("En=1\r\nMaska=" + JpegHex(40, 30)) << false
                                            << QSize(90, 70) << true;
        // Here every pixel is white, so the top-left pixel is white and the black pixels would
        // form the window. There are none, so the outline is not turned on.
        QTest::newRow("En 1, Maska all outside")
            << QByteArray::fromStdString("En=1\r\nMaska=" + BmpHex(Obraz(40, 30, Qt::white).convertToFormat(QImage::Format_Mono)))
            << false << QSize(90, 70) << true;
        // En 2 also turns the outline on, and the window takes the mask's 40 x 30 size.
        QTest::newRow("En 2 with Maska")
            << QByteArray::fromStdString("En=2\r\nMaska=" + MaskaHex(40, 30))
            << true << QSize(40, 30) << true;
    }
    void wlaczenieObrysu()
    {
        QFETCH(QByteArray, skin);
        QFETCH(bool, maskOn);
        QFETCH(QSize, size);
        QFETCH(bool, newBackground);
        // The skin before: shaped, 90 x 70, a red background.
        QImage mask(90, 70, QImage::Format_RGB32);
        mask.fill(Qt::black);
        mask.setPixelColor(5, 5, Qt::white);
        Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + BmpHex(mask) + "\r\nSkin=" + JpegHex(90, 70, Qt::red) + "\r\n");
        QVERIFY(okno->MaskOn());
        QCOMPARE(okno->size(), QSize(90, 70));
        // The second skin brings a 60 x 50 green background, and also PC1 and P1 keys, which show
        // that the rest of the skin still applies.
        Zastosuj("[Skin]\r\n" + skin.toStdString() + "\r\nSkin=" + JpegHex(60, 50, Qt::green) +
                 "\r\n[PC1]\r\nS=77\r\n[P1]\r\nMP1=" + JpegHex(11, 12) + "\r\n");
        QCOMPARE(okno->MaskOn(), maskOn);
        QCOMPARE(okno->windowFlags().testFlag(Qt::FramelessWindowHint), maskOn);
        QCOMPARE(okno->mask().isEmpty(), !maskOn);
        QCOMPARE(okno->size(), size);
        // The background is either the new 60 x 50 picture or the earlier 90 x 70 one.
        QCOMPARE(okno->Skin->pixmap().size(), newBackground ? QSize(60, 50) : QSize(90, 70));
        // The background label always covers the whole window, whatever its size.
        QCOMPARE(okno->Skin->geometry(), QRect(QPoint(0, 0), size));
        // The rest of the skin is applied either way.
        QCOMPARE(okno->PC1->width(), 77);
        QCOMPARE(okno->b1->size(), QSize(11, 12));
    }

    // A background that does not decode keeps the previous one.
    void tloNieDoOdczytu()
    {
        const std::string mask = MaskaHex(30, 30);
        Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + mask + "\r\nSkin=" + JpegHex(30, 30, Qt::red) + "\r\n");
        QVERIFY(okno->MaskOn());
        const QImage before = okno->Skin->pixmap().toImage();
        std::string spoilt = JpegHex(30, 30, Qt::blue);
        // 'x' is not a hex digit, so the spoilt text no longer decodes.
        spoilt[40] = 'x';
        // Three values that do not give a new background: an empty one, a spoilt one and a BMP
        // where a JPEG is wanted.
        for (const std::string& value : {std::string(), spoilt, BmpHex(Obraz(30, 30, Qt::blue))}) {
            Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + mask + "\r\nSkin=" + value + "\r\n");
            QCOMPARE(okno->Skin->pixmap().toImage(), before);
        }
    }

    // A window outlined by the black pixels of a mask whose top-left pixel is white.
    void maskaZBialymRogiem()
    {
        // A 12 x 4 white mask. Row 1 is black from x 2 to 9, and row 2 is black everywhere except
        // at x 5.
        QImage mask(12, 4, QImage::Format_RGB32);
        mask.fill(Qt::white);
        for (int x = 2; x < 10; ++x)
            mask.setPixelColor(x, 1, Qt::black);
        for (int x = 0; x < 12; ++x)
            if (x != 5)
                mask.setPixelColor(x, 2, Qt::black);
        Zastosuj("[Skin]\r\nEn=1\r\nMaska=" + BmpHex(mask.convertToFormat(QImage::Format_Mono)) + "\r\n");
        // The window takes the mask's 12 x 4 size.
        QCOMPARE(okno->size(), QSize(12, 4));
        // The white top-left pixel makes black the inside: 8 pixels of row 1 from x 2, and row 2
        // split at x 5 into 0 to 4 and 6 to 11.
        QRegion expected;
        expected += QRect(2, 1, 8, 1);
        expected += QRect(0, 2, 5, 1);
        expected += QRect(6, 2, 6, 1);
        QCOMPARE(okno->mask(), expected);
    }

    // Colour values in every form; each sets the colour of the choice panel.
    void kolory_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QColor>("colour");
        const QColor blueGrey(0xD4, 0xE1, 0xE7);
        // Colour names are matched whatever their letter case.
        QTest::newRow("clGray") << QByteArray("clGray") << QColor(0x80, 0x80, 0x80);
        QTest::newRow("clgray") << QByteArray("clgray") << QColor(0x80, 0x80, 0x80);
        QTest::newRow("CLGRAY") << QByteArray("CLGRAY") << QColor(0x80, 0x80, 0x80);
        // $ and 0x both mark hex, and the lowest byte is red.
        QTest::newRow("$") << QByteArray("$00E7E1D4") << blueGrey;
        QTest::newRow("0x") << QByteArray("0x00E7E1D4") << blueGrey;
        // 15196628 is 0xE7E1D4 in decimal: 231 × 65536 + 225 × 256 + 212. It gives the same colour
        // as the hex forms.
        QTest::newRow("decimal") << QByteArray("15196628") << blueGrey;
        // System colour names follow the application's palette, so their expected values are read
        // from it at run time.
        QTest::newRow("clBtnFace") << QByteArray("clBtnFace")
                                   << QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
        QTest::newRow("clWindow") << QByteArray("clWindow")
                                  << QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
        // clNone gives a fully transparent colour.
        QTest::newRow("clNone") << QByteArray("clNone") << QColor(Qt::transparent);
    }
    void kolory()
    {
        QFETCH(QByteArray, value);
        QFETCH(QColor, colour);
        Zastosuj("[PC1]\r\nColor=" + value.toStdString() + "\r\n");
        QCOMPARE(Tlo(okno->PC1), colour);
    }

    void kolorDomyslny()
    {
        // clDefault sets Op1 back to the application palette's colours for that widget, while LB
        // in the same skin still gets its own red.
        Zastosuj(Linie({"[OP1]", "Color=clDefault", "FColor=clDefault", "[LB]", "Color=clRed"}));
        QCOMPARE(Tlo(okno->Op1, QPalette::Base), QApplication::palette(okno->Op1).color(QPalette::Base));
        QCOMPARE(Tlo(okno->Op1, QPalette::Text), QApplication::palette(okno->Op1).color(QPalette::Text));
        QCOMPARE(Tlo(okno->LP, QPalette::Base), QColor(Qt::red));
    }

    // A colour that is neither a name nor a number stops the skin at that key.
    void kolorZatrzymuje_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("Gray") << QByteArray("Gray");
        QTest::newRow("#E7E1D4") << QByteArray("#E7E1D4");
        // An empty colour value is rejected too, with a message that quotes the empty text.
        QTest::newRow("empty") << QByteArray("");
    }
    void kolorZatrzymuje()
    {
        QFETCH(QByteArray, value);
        // The earlier skin: PC1 red, Op1 150 wide and LP 50 wide.
        Zastosuj(Linie({"[PC1]", "Color=clRed", "[OP1]", "S=150", "[LB]", "S=50"}));
        // PC1's place and border keys come before the bad Color, and OP1, PClose and LB come after
        // it.
        const std::string skin = Linie({"[PC1]", "S=100", "W=50", "T=10", "L=11", "Border=3"}) + "Color=" +
                                 value.toStdString() + "\r\n" +
                                 Linie({"[OP1]", "S=120", "[PClose]", "L=7", "[LB]", "S=60"});
        const QString message = Blad([&] { Zastosuj(skin); });
        // The message quotes the value exactly as it was written.
        QCOMPARE(message, QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(value)));
        // What came before the key is applied; the key and everything after it keep their setting.
        QCOMPARE(okno->PC1->geometry(), QRect(11, 10, 100, 50));
        QCOMPARE(okno->PC1->contentsMargins(), QMargins(3, 3, 3, 3));
        // PC1 keeps the red of the earlier skin, because the bad key changed nothing.
        QCOMPARE(Tlo(okno->PC1), QColor(Qt::red));
        QCOMPARE(okno->Op1->width(), 150);
        // PClose comes after the error, so BClose stays at its default x of 464.
        QCOMPARE(okno->BClose->x(), 464);
        QCOMPARE(okno->LP->width(), 50);
    }

    // A late colour error leaves the earlier steps applied: the buttons have their pictures.
    void kolorZatrzymujePozno()
    {
        // The stage labels are applied in the order L1, L2, L3, L4, so L1's T comes before the bad
        // colour in L3 even though it is written after it.
        const QString message = Blad([&] { Zastosuj(Linie({"[L3]", "FColor=Czarny", "[L1]", "T=1"})); });
        QCOMPARE(message, QStringLiteral("'Czarny' is not a valid integer value"));
        // The buttons, applied before the labels, have their fallback pictures, so BEnd is 27 x
        // 25.
        QCOMPARE(okno->BEnd->size(), QSize(27, 25));
        QCOMPARE(okno->s1->y(), 1);
        // s4 comes after L3 and keeps its default y of 102.
        QCOMPARE(okno->s4->y(), 102);
    }

    void liczby()
    {
        // Numbers that do not parse fall back to the default without any error, unlike colours.
        Zastosuj(Linie({"[OP1]", "FSize=osiem", "S=abc", "[PC1]", "W = 100", "T=$10", "L=0x20", "S=",
                        "[LB]", "FSize=12"}));
        // FSize=osiem keeps the default size of 8.
        QCOMPARE(okno->Op1->font().pointSize(), 8);
        QCOMPARE(okno->Op1->width(), 209);
        // "W = 100" with spaces still gives a height of 100, T=$10 gives 16 and L=0x20 gives 32.
        // An empty S keeps the width of 209.
        QCOMPARE(okno->PC1->geometry(), QRect(32, 16, 209, 100));
        QCOMPARE(okno->LP->font().pointSize(), 12);
    }

    void dwieSekcje()
    {
        // PC1 appears twice. Only the later section counts, so S=100 and T=5 from the first one
        // are ignored.
        Zastosuj(Linie({"[PC1]", "S=100", "T=5", "[OP1]", "S=99", "[PC1]", "W=60"}));
        // Only W=60 from the second [PC1] applies; x, y and width keep their defaults.
        QCOMPARE(okno->PC1->geometry(), QRect(24, 144, 209, 60));
        QCOMPARE(okno->Op1->width(), 99);
    }

    void plaskiIRamka()
    {
        // Flat=abc does not parse and keeps the Box frame. Border=9 sets all four layout margins.
        Zastosuj(Linie({"[OP1]", "Flat=1", "[LB]", "Flat=abc", "[PRys]", "Border=9"}));
        QCOMPARE(okno->Op1->frameShape(), QFrame::NoFrame);
        QCOMPARE(okno->LP->frameShape(), QFrame::Box);
        QCOMPARE(okno->PRys->layout()->contentsMargins(), QMargins(9, 9, 9, 9));
        // Flat=-1 removes the frame just as Flat=1 does.
        Zastosuj(Linie({"[OP1]", "Flat=0", "[LB]", "Flat=-1"}));
        QCOMPARE(okno->Op1->frameShape(), QFrame::Box);
        QCOMPARE(okno->LP->frameShape(), QFrame::NoFrame);
    }

    // On screen the picture frame shows its own colour around the picture area's colour, and the
    // stage text and the inventory their background colours.
    void koloryNaEkranie()
    {
        // An 8-pixel border, so the pixel 5 from the left lies in PRys's own colour and the middle
        // shows Rys.
        Zastosuj(Linie({"[PRys]", "Border=8", "RColor=clRed", "Color=clLime", "[OP1]", "Flat=1",
                        "Color=clBlue", "[LB]", "Flat=1", "Color=clYellow"}));
        // The window is shown so that grab captures real painting, palettes and frames included.
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        const QImage frame = okno->PRys->grab().toImage();
        // The left border is PRys's Color, clLime, and the middle of the picture area is RColor,
        // red.
        QCOMPARE(frame.pixelColor(5, frame.height() / 2), QColor(Qt::green));
        QCOMPARE(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(frame.width() - 6, frame.height() - 6), QColor(Qt::green));
        const QImage text = okno->Op1->grab().toImage();
        QCOMPARE(text.pixelColor(text.width() / 2, text.height() / 2), QColor(Qt::blue));
        const QImage inventory = okno->LP->grab().toImage();
        QCOMPARE(inventory.pixelColor(inventory.width() / 2, inventory.height() / 2), QColor(Qt::yellow));
    }

    void czcionki()
    {
        // The empty FName leaves s2's font family as it was, while its size and colour still
        // change.
        Zastosuj(Linie({"[OP1]", "FName=Courier New", "FColor=clBlue", "[L2]", "FName=", "FSize=14",
                        "FColor=$000000FF", "[LM]", "FName=Times", "FSize=11"}));
        QCOMPARE(okno->Op1->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(Tlo(okno->Op1, QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(okno->s2->font().pointSize(), 14);
        // $000000FF has only its lowest byte set, which is red, so it gives 255, 0, 0.
        QCOMPARE(Tlo(okno->s2, QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(okno->LM->font().family(), QStringLiteral("Times"));
        QCOMPARE(okno->LM->font().pointSize(), 11);
    }

    // A button with a normal picture and no hover picture: the fallback hover face while the
    // pointer is over it, with its size.
    void bezObrazkaNajechania()
    {
        // PMenu gets a normal picture and no MP2.
        Zastosuj("[PMenu]\r\nT=2\r\nL=3\r\nMP1=" + JpegHex(40, 30, Qt::blue) + "\r\n");
        TImageButton* b = okno->BMenu;
        // The button's place comes from L 3 and T 2, and its size from the 40 x 30 picture.
        QCOMPARE(b->geometry(), QRect(3, 2, 40, 30));
        // With no MP2, the hover picture is the 27 x 25 fallback face.
        QCOMPARE(b->HoverPicture().size(), QSize(27, 25));
        okno->show();
        // An enter event sent straight to the button stands in for the pointer arriving over it.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &enter);
        // While the pointer is over it, the button takes the size of its hover picture.
        QCOMPARE(b->size(), QSize(27, 25));
        // BUTME2 is the fallback hover face for PMenu.
        QCOMPARE(Pokazany(b), ObrazekZapasowy("BUTME2").toImage());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        // On leaving, the button goes back to the size of its normal picture.
        QCOMPARE(b->size(), QSize(40, 30));
    }

    // A left click released over a button shows the hover picture (the skin's or the fallback
    // hover face), never the normal one.
    void obrazekPoPuszczeniu_data()
    {
        QTest::addColumn<bool>("withHover");
        QTest::newRow("MP2 given") << true;
        QTest::newRow("MP2 absent") << false;
    }
    void obrazekPoPuszczeniu()
    {
        QFETCH(bool, withHover);
        // The normal picture is 30 x 20. The optional hover picture is 34 x 22, so the size tells
        // which one is shown.
        std::string skin = "[P1]\r\nT=1\r\nL=1\r\nMP1=" + JpegHex(30, 20, Qt::blue) + "\r\n";
        if (withHover)
            skin += "MP2=" + JpegHex(34, 22, Qt::yellow) + "\r\n";
        Zastosuj(skin);
        TImageButton* b = okno->b1;
        // Only the pictures matter here, not what a choice does.
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        const QImage hover = b->HoverPicture().toImage();
        // Without MP2 the fallback hover face is 27 x 25.
        QCOMPARE(hover.size(), withHover ? QSize(34, 22) : QSize(27, 25));
        // A left press and then a release at 5,5 inside the button.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(b, &event);
        }
        // After the release the button shows the hover picture and takes its size.
        QCOMPARE(Pokazany(b), hover);
        QCOMPARE(b->size(), hover.size());
    }

    // Picture values: an odd last digit is dropped, a stray character spoils the picture.
    void obrazyHex()
    {
        std::string spoilt = JpegHex(33, 22);
        // 'Z' is not a hex digit, so the picture does not decode.
        spoilt[spoilt.size() / 2] = 'Z';
        // P1's MP1 has an odd F added at the end, P2 has spoilt pictures, P3 uses lowercase hex
        // and P4 a BMP.
        Zastosuj("[P1]\r\nMP1=" + JpegHex(33, 22) + "F\r\nMP2=" + JpegHex(33, 22) +
                 "\r\n[P2]\r\nMP1=" + spoilt + "\r\nMP2=" + spoilt +
                 "\r\n[P3]\r\nMP1=" + QByteArray::fromStdString(JpegHex(33, 22)).toLower().toStdString() +
                 "\r\n[P4]\r\nMP1=" + BmpHex(Obraz(33, 22, Qt::red)) + "\r\n");
        // The extra digit is dropped and P1's picture decodes at 33 x 22.
        QCOMPARE(okno->b1->size(), QSize(33, 22));
        // The spoilt pictures leave b2 with the 27 x 25 fallback faces.
        QCOMPARE(okno->b2->size(), QSize(27, 25));
        QCOMPARE(okno->b2->HoverPicture().size(), QSize(27, 25));
        // Lowercase hex decodes just like uppercase.
        QCOMPARE(okno->b3->size(), QSize(33, 22));
        // Only JPEG pictures serve for buttons.
        QCOMPARE(okno->b4->size(), QSize(27, 25));
    }

    // The notice icon: the fallback without its ground colour, a skin's JPEG whole; box 25 x 25.
    void ikonaUwagi()
    {
        Zastosuj("");
        // Converting to ARGB32 makes the alpha of each pixel readable.
        QImage icon = okno->BUwaga->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage fallback = ObrazekZapasowy("BUTUWAGA").toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(17, 17));
        // The fallback icon's bottom-left pixel gives the ground colour, which is red.
        const QRgb ground = fallback.pixel(0, 16);
        QCOMPARE(qRed(ground), 255);
        int transparent = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x) {
                // Each pixel of the ground colour must be transparent in the icon, and every other
                // pixel must be unchanged.
                if (fallback.pixel(x, y) == ground) {
                    QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
                    ++transparent;
                } else {
                    QCOMPARE(icon.pixel(x, y), fallback.pixel(x, y));
                }
            }
        // Some pixels must be ground, and at least 20 must not be, so the icon keeps a visible
        // shape.
        QVERIFY(transparent > 0 && transparent < 17 * 17 - 20);
        QCOMPARE(okno->BUwaga->size(), QSize(25, 25));

        // A skin's JPEG is shown whole: every pixel is opaque, with no ground colour removed.
        Zastosuj("[PUwaga]\r\nT=1\r\nL=2\r\nMP1=" + JpegHex(40, 30, Qt::red) + "\r\n");
        icon = okno->BUwaga->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(40, 30));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
        // L 2 and T 1 move the box, which stays 25 x 25 while the picture is 40 x 30.
        QCOMPARE(okno->BUwaga->geometry(), QRect(2, 1, 25, 25));
    }

    // The fallback pictures: one grey 27 x 25 face for all 26 button names, the 17 x 17 notice.
    void obrazkiZapasowe()
    {
        // The normal and hover names of all 13 buttons, 26 names in all.
        const char* names[] = {"BUTC", "BUTC2", "BUTM", "BUTM2", "BUTME", "BUTME2", "BUT1", "BUT12",
                               "BUT2", "BUT22", "BUT3", "BUT32", "BUT4", "BUT42", "BUTG", "BUTG2",
                               "BUTD", "BUTD2", "BUTL", "BUTL2", "BUTP", "BUTP2", "BUTEND", "BUTEND2",
                               "BUTITEM", "BUTITEM2"};
        const QImage face = ObrazekZapasowy("BUTC").toImage();
        QCOMPARE(face.size(), QSize(27, 25));
        // The face has no alpha channel, so it is fully opaque.
        QVERIFY(!face.hasAlphaChannel());
        // Grey in the middle, lighter top-left edge, darker bottom-right edge.
        const QColor middle = face.pixelColor(13, 12);
        QCOMPARE(middle.red(), middle.green());
        QCOMPARE(middle.green(), middle.blue());
        QVERIFY(face.pixelColor(0, 0).lightness() > middle.lightness());
        QVERIFY(face.pixelColor(26, 24).lightness() < middle.lightness());
        // Each button name gives exactly the same face.
        for (const char* n : names)
            QCOMPARE(ObrazekZapasowy(n).toImage(), face);
        const QImage notice = ObrazekZapasowy("BUTUWAGA").toImage();
        QCOMPARE(notice.size(), QSize(17, 17));
        // The notice's bottom-left pixel is red, the ground colour that ikonaUwagi removes.
        QCOMPARE(notice.pixelColor(0, 16), QColor(255, 0, 0));
        int yellow = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                if (notice.pixelColor(x, y) == QColor(255, 255, 0))
                    ++yellow;
        QVERIFY(yellow > 30);
        // A name that is not listed gives a null picture.
        QVERIFY(ObrazekZapasowy("BUTX").isNull());
    }

    // The whole built-in skin and a shown window: the buttons repaint with their new pictures.
    void nowyObrazekOdRazu()
    {
        // The window is shown and exposed before the skin changes, so the buttons are already on
        // screen when their pictures change.
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        Zastosuj("[PClose]\r\nT=0\r\nL=0\r\nMP1=" + JpegHex(20, 20, Qt::red) + "\r\n");
        QImage shot = okno->BClose->grab().toImage();
        // The bounds allow for JPEG's loss of precision in the red picture.
        QVERIFY(qRed(shot.pixel(10, 10)) > 200 && qGreen(shot.pixel(10, 10)) < 60);
        // A second picture for the same button must replace the first at once, without waiting.
        Zastosuj("[PClose]\r\nT=0\r\nL=0\r\nMP1=" + JpegHex(20, 20, Qt::blue) + "\r\n");
        shot = okno->BClose->grab().toImage();
        QVERIFY(qBlue(shot.pixel(10, 10)) > 200 && qRed(shot.pixel(10, 10)) < 60);
    }
};

// QTEST_MAIN makes the QApplication that the widgets and palettes need, then runs every test of
// Skora.
QTEST_MAIN(Skora)
#include "qt_skora.moc"
