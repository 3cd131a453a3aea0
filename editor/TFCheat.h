// The raw view: the whole project document as its INI lines, for the author to read.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>

#include "platform/DokumentProjektu.h"

class TFCheat : public QDialog {
    Q_OBJECT
public:
    explicit TFCheat(QWidget* parent = nullptr);

    // Empties the memo, fills it with the document's lines (the edit password shown as
    // asterisks) and shows the view modally. Edits in the memo are not read back.
    void Pokaz(const DokumentProjektu& dokument);
    // The document's lines as the view shows them.
    static QString TekstWidoku(const DokumentProjektu& dokument);

    QPlainTextEdit* Memo1;
};

extern TFCheat* FCheat;
