// The image button that the skin's pictures dress: which picture it shows and the size it takes.

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QtTest>

#include "platform/ImageButton.h"

namespace {

// Sizes and colours differ from picture to picture, so both tell which one the button shows.
QPixmap Obrazek(int width, int height, QColor colour)
{
    QPixmap p(width, height);
    p.fill(colour);
    return p;
}

// Sends the enter event straight to the widget, with no real pointer movement.
void Najedz(QWidget* w)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
}

void Zjedz(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

// The button is held only on a press; on a release no button remains held.
void Mysz(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Renders the widget and reads its centre pixel, which lies inside whatever picture is painted.
QRgb Srodek(QWidget* w)
{
    return w->grab().toImage().pixel(w->width() / 2, w->height() / 2);
}

} // namespace

// init runs before each test and cleanup after it. Deleting the parent also deletes the button and
// any other child made in a test.
class SkoraPrzycisk : public QObject {
    Q_OBJECT

    QWidget* parent = nullptr;
    TImageButton* b = nullptr;
    // 40×20 red, 30×30 green and 50×10 blue: no two share a size or a colour.
    QPixmap normal, hover, release;

private slots:
    void init()
    {
        parent = new QWidget;
        parent->resize(200, 200);
        b = new TImageButton(parent);
        normal = Obrazek(40, 20, Qt::red);
        hover = Obrazek(30, 30, Qt::green);
        release = Obrazek(50, 10, Qt::blue);
        b->SetPictures(normal, hover, release);
        // Shown so that grab renders the button.
        parent->show();
    }
    void cleanup()
    {
        delete parent;
    }

    void wyglad()
    {
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        // The button takes the size of the normal picture.
        QCOMPARE(b->size(), QSize(40, 20));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::red));
    }

    // Pointer over, pressed, released inside or outside, and gone: the picture and the size.
    void stany()
    {
        Najedz(b);
        QCOMPARE(b->size(), QSize(30, 30));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::green));

        // Pressing shows no picture of its own.
        Mysz(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(b->size(), QSize(30, 30));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::green));

        // Created after the press, so only the release can count as a click.
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        Mysz(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        // A release over the button shows the release picture, 50×10.
        QCOMPARE(b->size(), QSize(50, 10));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::blue));

        Zjedz(b);
        QCOMPARE(b->size(), QSize(40, 20));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::red));

        // Released away from the button: the normal picture, and no click.
        Najedz(b);
        Mysz(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        // (150,150) lies outside even the largest picture, so the release is away from the button.
        Mysz(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(150, 150));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(b->size(), QSize(40, 20));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::red));
    }

    // Another mouse button changes no picture.
    void prawyPrzycisk()
    {
        Najedz(b);
        Mysz(b, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
        Mysz(b, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
        QCOMPARE(b->size(), QSize(30, 30));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::green));
    }

    void wylaczony()
    {
        // A disabled button ignores the pointer coming over it.
        b->setEnabled(false);
        Najedz(b);
        QCOMPARE(b->size(), QSize(40, 20));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::red));
    }

    // New pictures show at once, whatever was shown before.
    void nowePrzyNajechaniu()
    {
        Najedz(b);
        // The normal picture shows at once even though the pointer is still over the button.
        b->SetPictures(Obrazek(22, 11, Qt::yellow), hover, hover);
        QCOMPARE(b->size(), QSize(22, 11));
        QCOMPARE(QColor(Srodek(b)), QColor(Qt::yellow));
        QCOMPARE(b->NormalPicture().size(), QSize(22, 11));
    }

    // A button without pictures draws nothing and keeps its size.
    void bezObrazkow()
    {
        // Owned by parent and deleted with it in cleanup.
        auto* empty = new TImageButton(parent);
        empty->resize(10, 10);
        Najedz(empty);
        QCOMPARE(empty->size(), QSize(10, 10));
        // No picture is shown, and the size set by hand is kept.
        QVERIFY(empty->ShownPicture().isNull());
    }
};

QTEST_MAIN(SkoraPrzycisk)
#include "qt_skora_przycisk.moc"
