// The about box.
#include "editor/TFAboutBox.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/Kontrolki.h"
#include "platform/Gradient.h"

// Builds a fixed-size about dialog: a vertical blue-to-white gradient under the whole client area,
// the product name in a large centred label, a version label that FormCreate fills, and an "OKEJ"
// button that accepts the dialog. The dialog is placed at the centre of the primary screen's
// available area before FormCreate runs.
TFAboutBox* FAboutBox = nullptr;

TFAboutBox::TFAboutBox(QWidget* parent) : QDialog(parent, RamkaStalegoOkna)
{
    setObjectName(QStringLiteral("FAboutBox"));
    setWindowTitle(QStringLiteral("O programie..."));
    // The size is fixed first: the background takes rect() and the labels and button take width(),
    // so every child geometry below depends on it.
    setFixedSize(312, 265);

    Tlo = new TGradient(TGradient::Style::Vertical, QColor(0, 128, 255), QColor(255, 255, 255), this);
    Tlo->setObjectName(QStringLiteral("Tlo"));
    Tlo->setGeometry(rect());

    Nazwa = new QLabel(QStringLiteral("Fabulant"), this);
    Nazwa->setObjectName(QStringLiteral("Nazwa"));
    QFont czcionka(QStringLiteral("Arial Black"));
    czcionka.setPixelSize(37);
    czcionka.setBold(true);
    Nazwa->setFont(czcionka);
    Nazwa->setAlignment(Qt::AlignCenter);
    Nazwa->setGeometry(0, 24, width(), 56);

    LWersja = new QLabel(this);
    LWersja->setObjectName(QStringLiteral("LWersja"));
    LWersja->setAlignment(Qt::AlignCenter);
    LWersja->setGeometry(0, 88, width(), 20);

    OKEJ = new QPushButton(QStringLiteral("OKEJ"), this);
    OKEJ->setObjectName(QStringLiteral("OKEJ"));
    // (312 - 75) / 2 = 118, so the 75-pixel button sits centred.
    OKEJ->setGeometry((width() - 75) / 2, 224, 75, 25);
    OKEJ->setDefault(true);
    connect(OKEJ, &QPushButton::clicked, this, &QDialog::accept);

    // With no primary screen the dialog is not moved.
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        QRect miejsce(QPoint(), size());
        miejsce.moveCenter(ekran->availableGeometry().center());
        move(miejsce.topLeft());
    }
    FormCreate();
}

void TFAboutBox::FormCreate()
{
    LWersja->setText(QStringLiteral("Wersja 0.9.1.1"));
}
