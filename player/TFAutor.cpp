#include "player/TFAutor.h"

#include <QPainter>
#include <algorithm>
#include <string>

#include "platform/Application.h"
#include "platform/Gradient.h"
#include "platform/Projekt.h"
#include "platform/Tekst.h"
#include "player/TFGra.h"

TFAutor* FAutor = nullptr;

namespace {

// The title bar: a horizontal gradient from black to silver under bold white text, left-aligned,
// 10 pixels from the left and 6 from the top.
class GradientCaption : public QLabel {
public:
    explicit GradientCaption(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(13);
        font.setBold(true);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TGradient::Paint(painter, rect(), TGradient::Style::Horizontal, Qt::black,
                         QColor(0xC0, 0xC0, 0xC0));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect().adjusted(10, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text());
    }
};

// A label that shows its text literally, on one line, and sizes itself to it.
QLabel* MakeLabel(QWidget* parent, const char* objectName, int left, int top, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// Sets a label's text cut with "…" to at most width pixels.
void SetLabelTextWithin(QLabel* label, const QString& text, int width)
{
    SetLabelText(label, label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(width, 0)));
}

void MakeBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

void SetTextColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void MakeLinkLook(QLabel* label)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    SetTextColour(label, Qt::blue);
    label->setCursor(Qt::PointingHandCursor);
}

}  // namespace

TFAutor::TFAutor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FAutor"));
    setWindowTitle(QStringLiteral("Informacje o grze"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedSize(371, 157);
    setModal(true);
    move(429, 269);

    const QColor buttonFace = palette().color(QPalette::Button);
    // A centred radial gradient from white in the middle to the button face at the edges.
    Gradient1 = new TGradient(TGradient::Style::Radial, Qt::white, buttonFace, this);
    Gradient1->setObjectName(QStringLiteral("Gradient1"));
    Gradient1->setGeometry(rect());

    Nazwa = new GradientCaption(this);
    Nazwa->setObjectName(QStringLiteral("Nazwa"));
    Nazwa->setGeometry(8, 8, 353, 25);

    // The bar runs from black at the left, under the light subtitle, to the button face at the
    // right, under the dark date: each text stands on the end that sets it off.
    Gradient2 = new TGradient(TGradient::Style::Horizontal, Qt::black, buttonFace, this);
    Gradient2->setObjectName(QStringLiteral("Gradient2"));
    Gradient2->setGeometry(8, 32, 353, 17);

    LSub = MakeLabel(this, "LSub", 18, 34);
    SetTextColour(LSub, QColor(219, 219, 219));
    LData = MakeLabel(this, "LData", 303, 34);
    SetTextColour(LData, QColor(0, 0, 64));

    Label1 = MakeLabel(this, "Label1", 9, 56, QStringLiteral("Autor: "));
    LAutor = MakeLabel(this, "LAutor", 53, 56);
    MakeBold(LAutor);
    Label2 = MakeLabel(this, "Label2", 9, 72, QStringLiteral("Miejscowosc:"));
    LMiasto = MakeLabel(this, "LMiasto", 93, 72);
    MakeBold(LMiasto);
    Label3 = MakeLabel(this, "Label3", 9, 88, QStringLiteral("E-Mail:"));
    LEmail = MakeLabel(this, "LEmail", 53, 88);
    MakeLinkLook(LEmail);
    Label4 = MakeLabel(this, "Label4", 9, 104, QStringLiteral("WWW:"));
    Lwww = MakeLabel(this, "Lwww", 53, 104);
    MakeLinkLook(Lwww);
    Label5 = MakeLabel(this, "Label5", 9, 120, QStringLiteral("Tlen ID:"));
    LTlen = MakeLabel(this, "LTlen", 61, 120);
    MakeBold(LTlen);
    LTlen->setCursor(Qt::PointingHandCursor);
    LTlen->setToolTip(QStringLiteral("Kopiuj do schowka"));
    Label7 = MakeLabel(this, "Label7", 9, 136, QStringLiteral("Gadu-Gadu #:"));
    LGG = MakeLabel(this, "LGG", 98, 136);
    MakeBold(LGG);
    LGG->setCursor(Qt::PointingHandCursor);
    LGG->setToolTip(QStringLiteral("Kopiuj do schowka"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(288, 127, 75, 25);
    Podlacz(Button1, &QPushButton::clicked, this, &TFAutor::Button1Click);
}

void TFAutor::FormShow()
{
    // Before a game is loaded the game document is empty: every key takes its default.
    auto value = [](std::string_view key, std::string_view def) {
        return IniGry.ReadString(SekcjaProjekt, key, def);
    };

    Nazwa->setText(FromCp1250(value("Nazwa", "Fabulant Game")));
    Nazwa->update();
    const std::string autor =
        value("Imie", "") + " \"" + value("Xywa", "Nieznany") + "\" " + value("Nazw", "");
    SetLabelText(LAutor, FromCp1250(autor));
    SetLabelText(LMiasto, FromCp1250(value("Miasto", "<nieznane>")));
    SetLabelText(LEmail, FromCp1250(value("Mail", "brak")));
    SetLabelText(Lwww, FromCp1250(value("WWW", "brak")));
    SetLabelText(LTlen, FromCp1250(value("Tlen", "brak")));
    SetLabelText(LGG, FromCp1250(value("GG", "brak")));
    UlozPasek(FromCp1250(value("Opis", "")), FromCp1250(value("Data", "03-01-01")));
}

void TFAutor::UlozPasek(const QString& subtitle, const QString& date)
{
    // The date keeps its place at 303 while it fits in the bar; a longer one moves left, as far
    // as the bar's light half, and is cut beyond that. The subtitle ends before the date.
    constexpr int margin = 4;
    constexpr int dateLeft = 303;
    const QRect bar = Gradient2->geometry();
    const int end = bar.x() + bar.width() - margin;
    const int lightHalf = bar.x() + bar.width() / 2;
    SetLabelTextWithin(LData, date, end - lightHalf);
    LData->move(std::min(dateLeft, end - LData->width()), LData->y());
    SetLabelTextWithin(LSub, subtitle, LData->x() - margin - LSub->x());
}

void TFAutor::Button1Click()
{
    accept();
}

void TFAutor::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}
