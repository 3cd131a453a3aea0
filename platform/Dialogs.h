#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The kind of a message box; it decides the icon.
enum class MsgKind { Plain, Information, Warning, Error, Confirmation };

// Every modal box and file dialog the programs show goes through this service. The programs
// use Qt's dialogs; tests install ScriptedDialogs, which records each box and answers from a queue.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box; buttons are captions as shown ("OK", "&Yes", "&Tak"). Returns the index of
    // the button pressed, or -1 when the box was closed without one.
    virtual int MessageBox(const QString& caption, MsgKind kind, const QString& text,
                           const QStringList& buttons, int defaultButton = 0) = 0;

    // An input box; masked hides what is typed. True with value set on OK; false on Cancel.
    virtual bool InputBox(const QString& caption, const QString& prompt, QString& value,
                          bool masked = false) = 0;

    struct FileRequest {
        QString title;       // empty: the dialog's default title
        QString filter;      // "Gry (*.mud)|*.mud|Wszystkie (*.*)|*.*"
        QString defaultExt;  // ".mud": added to a typed name without extension
        QString initialDir;  // empty: the current folder
        QString fileName;    // offered file name; a name with a folder starts the dialog there
        bool mustExist = true;
    };
    // The chosen path, or an empty text when cancelled.
    virtual QString OpenFile(const FileRequest& request) = 0;
    virtual QString SaveFile(const FileRequest& request) = 0;
    virtual QString BrowseFolder(const QString& caption, const QString& initialDir) = 0;

    // The service in use: Qt's dialogs unless another has been installed.
    static Dialogs& Current();
    // Installs a service (nullptr: back to Qt's dialogs).
    static void Install(std::unique_ptr<Dialogs> dialogs);
};

// Qt's dialogs: QMessageBox, QInputDialog and QFileDialog (Qt's own, not the desktop's), each
// parented to the active window.
//  - Message box: the buttons keep the given order and captions ("&" marks the mnemonic). Escape
//    and the close box press the cancelling button: the one captioned "Anuluj" or "Cancel", else
//    "&Nie" or "&No", else "OK", else the only button; a box without such a button does not close
//    without a button press. A lone CR in the text breaks the line like LF.
//  - Input box: the buttons "OK" and "Anuluj" (the only program that asks for text is the editor).
//  - Open and save: the filter is converted by QtNameFilters; the default extension is added to a
//    chosen name without extension; Open with mustExist takes only existing files; Save asks
//    before it overwrites an existing file.
class QtDialogs : public Dialogs {
public:
    int MessageBox(const QString& caption, MsgKind kind, const QString& text,
                   const QStringList& buttons, int defaultButton = 0) override;
    bool InputBox(const QString& caption, const QString& prompt, QString& value,
                  bool masked = false) override;
    QString OpenFile(const FileRequest& request) override;
    QString SaveFile(const FileRequest& request) override;
    QString BrowseFolder(const QString& caption, const QString& initialDir) override;
};

// A filter in the "Description|patterns|Description|patterns" form ("Gry (*.mud)|*.mud",
// patterns separated by ";") as Qt name filters, one a pair: "Gry (*.mud)". The description is
// kept; its trailing "(...)" is replaced by the pair's patterns separated by blanks, or the
// patterns are appended in parentheses when the description does not end with exactly them.
// "*.*" becomes "*" (every file). Empty descriptions or pattern lists are dropped.
QStringList QtNameFilters(const QString& filter);

// path with the default extension (".mud" or "mud") added when its file name has no extension.
QString WithDefaultExt(const QString& path, const QString& defaultExt);

// Test double: records every box and answers from a queue.
class ScriptedDialogs : public Dialogs {
public:
    struct Record {
        QString type;  // "message", "input", "open", "save" or "folder"
        QString caption;  // the title of a file dialog
        MsgKind kind = MsgKind::Plain;
        QString text;  // message text or prompt; the filter for file dialogs
        QStringList buttons;
        bool masked = false;
        int defaultButton = 0;    // message box: the default button's index
        QString value;            // input box: the value offered; file dialog: the file name
                                  // offered; folder: the initial folder
        FileRequest request;      // file dialogs: the whole request
    };
    std::vector<Record> records;
    // Answers, taken in order: a button caption for a message box (a null QString closes it
    // without a button: -1), the text for an input box (a null QString cancels), a path for a
    // file or folder dialog (empty cancels). With the queue empty a message box answers its first
    // button and every other box cancels. A message-box answer that is none of its buttons throws
    // std::logic_error. A file dialog adds its default extension to an answer without one, as
    // the real dialog does with a typed name.
    QStringList answers;

    // Removes and returns the oldest record; throws std::logic_error when there is none.
    Record TakeRecord();
    // Forgets the records and the answers left.
    void Clear();

    int MessageBox(const QString& caption, MsgKind kind, const QString& text,
                   const QStringList& buttons, int defaultButton = 0) override;
    bool InputBox(const QString& caption, const QString& prompt, QString& value,
                  bool masked = false) override;
    QString OpenFile(const FileRequest& request) override;
    QString SaveFile(const FileRequest& request) override;
    QString BrowseFolder(const QString& caption, const QString& initialDir) override;

private:
    QString FileDialog(const QString& type, const FileRequest& request);
};
