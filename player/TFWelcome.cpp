#include "player/TFWelcome.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Gradient.h"
#include "player/TFAbout.h"
#include "player/TFGra.h"

TFWelcome* FWelcome = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& caption, int top,
                        QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setGeometry(32, top, 153, 25);
    button->setIconSize(QSize(16, 16));
    return button;
}

}  // namespace

TFWelcome::TFWelcome(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FWelcome"));
    setWindowTitle(QStringLiteral("Fabulant Reader"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(218, 152);

    // A centred radial gradient from white in the middle to the button face at the edges.
    Gradient1 = new TGradient(TGradient::Style::Radial, Qt::white, palette().color(QPalette::Button),
                              this);
    Gradient1->setObjectName(QStringLiteral("Gradient1"));
    Gradient1->setGeometry(rect());

    BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("Otwórz plik z grą"), 16,
                         QStyle::SP_DialogOpenButton);
    BitBtn2 = MakeButton(this, "BitBtn2", QStringLiteral("System Pomocy"), 48,
                         QStyle::SP_DialogHelpButton);
    BitBtn3 = MakeButton(this, "BitBtn3", QStringLiteral("O programie"), 80,
                         QStyle::SP_MessageBoxInformation);
    BitBtn4 = MakeButton(this, "BitBtn4", QStringLiteral("Zakończ"), 112,
                         QStyle::SP_DialogCloseButton);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn4);

    // BitBtn2 ("System Pomocy") has no handler: a click on it does nothing. An error of a
    // handler goes to the error box here, so it never unwinds through the button's own code.
    Podlacz(BitBtn1, &QPushButton::clicked, this, &TFWelcome::BitBtn1Click);
    Podlacz(BitBtn3, &QPushButton::clicked, this, &TFWelcome::BitBtn3Click);
    Podlacz(BitBtn4, &QPushButton::clicked, this, &TFWelcome::BitBtn4Click);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFWelcome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame's size is known once the window exists: centre the whole frame on the screen.
    if (centred_)
        return;
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFWelcome::BitBtn1Click()
{
    const QString chosen = Dialogs::Current().OpenFile(FGra->Open);
    if (chosen.isEmpty())
        return;
    // The dialog offers the file chosen last the next time it opens.
    FGra->Open.fileName = chosen;
    PlikGry = chosen;
    FGra->Load(PlikGry);
    PokazOkno(FGra);
    hide();
}

void TFWelcome::BitBtn3Click()
{
    FAbout->exec();
}

void TFWelcome::BitBtn4Click()
{
    // Leaves every running event loop at once, without asking any window.
    QCoreApplication::exit(0);
}

void TFWelcome::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::exit(0);
}
