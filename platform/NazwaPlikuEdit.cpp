// A file-name edit: the text rules and the browse button.
#include "platform/NazwaPlikuEdit.h"

#include <QFileInfo>
#include <QHBoxLayout>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Tekst.h"

QString NazwaPlikuZEdycji(const QString& text)
{
    // An existing file named by the whole text wins first, so an unquoted path holding a blank,
    // such as /tmp/a b.bmp, is kept whole and not cut at its blank.
    if (!text.isEmpty() && QFileInfo(text).isFile())
        return text;
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype koniec = text.indexOf(QLatin1Char('"'), 1);
        // Example: "a b.bmp" x gives a b.bmp; an unclosed "a b gives a b.
        return koniec < 0 ? text.mid(1) : text.mid(1, koniec - 1);
    }
    const qsizetype spacja = text.indexOf(QLatin1Char(' '));
    return spacja < 0 ? text : text.left(spacja);
}

QString TekstEdycjiDlaPliku(const QString& path)
{
    return path.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
}

TNazwaPlikuEdit::TNazwaPlikuEdit(QWidget* parent)
    : QWidget(parent), Edit(new QLineEdit(this)), Przycisk(new QToolButton(this))
{
    BezLimituDlugosci(Edit);
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(1);
    uklad->addWidget(Edit, 1);
    uklad->addWidget(Przycisk);
    Przycisk->setText(QStringLiteral("..."));
    Przycisk->setFocusPolicy(Qt::NoFocus);
    // Focus given to the widget goes to the edit, and the button takes no focus, so tabbing skips
    // it.
    setFocusProxy(Edit);
    Podlacz(Przycisk, &QToolButton::clicked, this, &TNazwaPlikuEdit::PrzegladajKlik);
    // textEdited fires only for typing, not for setText, so Przegladaj's own setText does not
    // signal twice; it emits Zmieniony itself.
    connect(Edit, &QLineEdit::textEdited, this, &TNazwaPlikuEdit::Zmieniony);
}

void TNazwaPlikuEdit::setToolTip(const QString& hint)
{
    QWidget::setToolTip(hint);
    Edit->setToolTip(hint);
    Przycisk->setToolTip(hint);
}

void TNazwaPlikuEdit::setText(const QString& text)
{
    PokazOdPoczatku(Edit, text);
}

void TNazwaPlikuEdit::PrzegladajKlik()
{
    Przegladaj();
}

bool TNazwaPlikuEdit::Przegladaj()
{
    Dialogs::FileRequest prosba;
    prosba.title = Title;
    prosba.filter = Filter;
    prosba.fileName = FileName();
    prosba.mustExist = true;
    const QString wybrany = Dialogs::Current().OpenFile(prosba);
    QString nazwa = wybrany.isEmpty() ? FileName() : wybrany;
    // The hook takes the name by reference, so a name it rewrites is what the edit then shows. On
    // Cancel it still runs, with the current name, but the edit stays as it was.
    if (PoDialogu && !PoDialogu(nazwa))
        return false;
    if (wybrany.isEmpty())
        return false;
    Edit->setText(TekstEdycjiDlaPliku(nazwa));
    emit Zmieniony();
    return true;
}
