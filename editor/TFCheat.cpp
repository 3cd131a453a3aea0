// The raw view of the project document.
#include "editor/TFCheat.h"

#include <QVBoxLayout>

#include "platform/Projekt.h"
#include "platform/Tekst.h"

// Shows the project document line by line in an unwrapped text box. Each Pass key inside the
// project section has its value replaced by asterisks, one for each stored byte. Pokaz fills the
// box and runs the dialog modally.
TFCheat* FCheat = nullptr;

TFCheat::TFCheat(QWidget* parent) : QDialog(parent), Memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FCheat"));
    setWindowTitle(QStringLiteral("FCheat"));
    resize(491, 324);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(Memo1);
}

QString TFCheat::TekstWidoku(const DokumentProjektu& dokument)
{
    TStrings linie;
    dokument.GetStrings(linie);
    QStringList widok;
    widok.reserve(qsizetype(linie.size()));
    bool wProjekcie = false;
    for (const std::string& linia : linie) {
        // A bracketed line starts a section; the flag records whether it is the project section
        // (checked by SameTextCp1250) and holds until the next bracketed line.
        if (linia.size() >= 2 && linia.front() == '[' && linia.back() == ']')
            wProjekcie = SameTextCp1250(std::string_view(linia).substr(1, linia.size() - 2), SekcjaProjekt);
        const size_t rowne = linia.find('=');
        if (wProjekcie && rowne != std::string::npos &&
            SameTextCp1250(std::string_view(linia).substr(0, rowne), "Pass")) {
            // The key and "=" stay as they are, so "Pass=abc" shows as "Pass=***".
            widok << FromCp1250(linia.substr(0, rowne + 1)) + QString(qsizetype(linia.size() - rowne - 1), QLatin1Char('*'));
            continue;
        }
        widok << FromCp1250(linia);
    }
    return widok.join(QLatin1Char('\n'));
}

void TFCheat::Pokaz(const DokumentProjektu& dokument)
{
    Memo1->clear();
    Memo1->setPlainText(TekstWidoku(dokument));
    // exec() returns only once the dialog is closed.
    exec();
}
