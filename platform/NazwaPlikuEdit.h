// A file-name edit: a line edit with a browse button that opens a file dialog.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

// The file a file-name edit's text stands for: the text itself when it names an existing file;
// otherwise, when the text begins with a double quote, what stands between it and the next one
// (the rest of the text when there is no closing quote); otherwise its first blank-separated word.
QString NazwaPlikuZEdycji(const QString& text);

// The text a file-name edit shows for a chosen path: between double quotes when it holds a blank.
QString TekstEdycjiDlaPliku(const QString& path);

// A line edit with a browse button. The button (and Przegladaj) opens an open-file dialog through
// the dialogs service with Filter and Title, starting at the file now named; after the dialog the
// PoDialogu hook gets the chosen name (on Cancel, the name already in the edit) and may refuse it
// by returning false. An accepted choice is shown through TekstEdycjiDlaPliku. Disabling the
// widget disables both parts. The hint (tool tip) is shown on the edit and the button.
class TNazwaPlikuEdit : public QWidget {
    Q_OBJECT
public:
    explicit TNazwaPlikuEdit(QWidget* parent = nullptr);

    QString Filter;        // "Rysunki|*.bmp;*.jpg", the dialogs service's form
    QString Title;         // the dialog's title; empty: the default title
    // Called after the dialog with the chosen name; false refuses it (the edit keeps its text).
    std::function<bool(QString& name)> PoDialogu;

    QString text() const { return Edit->text(); }
    // Shown from its start, as a load shows a text (PokazOdPoczatku).
    void setText(const QString& text);
    // The file the text stands for (NazwaPlikuZEdycji).
    QString FileName() const { return NazwaPlikuZEdycji(Edit->text()); }
    void setToolTip(const QString& hint);

    // Opens the dialog as the browse button does. True when a file was chosen and accepted.
    bool Przegladaj();

    QLineEdit* Edit;
    QToolButton* Przycisk;

private:
    void PrzegladajKlik();

signals:
    // The author changed the text: typed it or chose a file.
    void Zmieniony();
};
