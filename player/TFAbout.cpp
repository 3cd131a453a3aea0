/*
 * Builds the fixed-size modal about dialog: a large bold centred product name over an OK button
 * whose click accepts the dialog, so exec() returns. The global FAbout starts null; the game
 * window's menu opens the dialog only once it is set.
 */
#include "player/TFAbout.h"

#include "platform/Application.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("O programie..."));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedSize(272, 154);
    setModal(true);
    move(312, 220);

    Label1 = new QLabel(QStringLiteral("Fabulant"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont name(QStringLiteral("Verdana"));
    name.setPixelSize(35);
    name.setBold(true);
    Label1->setFont(name);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label spans width(), which is already the fixed 272 pixels set above, so the name is
    // centred across the whole dialog.
    Label1->setGeometry(0, 24, width(), 48);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(184, 128, 75, 25);
    Podlacz(Button1, &QPushButton::clicked, this, &TFAbout::Button1Click);
}

void TFAbout::Button1Click()
{
    accept();
}
