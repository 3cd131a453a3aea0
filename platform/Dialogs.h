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
        QString fileName;    // offered file name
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

// Test double: records every box and answers from a queue.
class ScriptedDialogs : public Dialogs {
public:
    struct Record {
        QString type;  // "message", "input", "open", "save" or "folder"
        QString caption;
        MsgKind kind = MsgKind::Plain;
        QString text;  // message text or prompt; the filter for file dialogs
        QStringList buttons;
        bool masked = false;
    };
    std::vector<Record> records;
    // Answers, taken in order: a button caption for a message box, the text for an input box
    // (a null QString cancels), a path for a file or folder dialog (empty cancels). With the
    // queue empty a message box answers its first button and every other box cancels.
    QStringList answers;

    int MessageBox(const QString& caption, MsgKind kind, const QString& text,
                   const QStringList& buttons, int defaultButton = 0) override;
    bool InputBox(const QString& caption, const QString& prompt, QString& value,
                  bool masked = false) override;
    QString OpenFile(const FileRequest& request) override;
    QString SaveFile(const FileRequest& request) override;
    QString BrowseFolder(const QString& caption, const QString& initialDir) override;
};
