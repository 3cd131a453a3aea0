#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <exception>

// The application object. Whatever an event handler throws ends that handler and is shown in
// the default error box: an error box captioned with Title, holding the message and "OK"; the
// event counts as handled and the program goes on. A thrown object that is no std::exception
// shows as "Unknown error". This covers every handler run by an event (clicks, keys, timers,
// queued calls), modal dialogs' handlers included; code run outside an event uses RunHandler.
//
// Qt's own texts (standard buttons, the file dialogs, the overwrite question) speak Polish like
// the rest of the programs: the constructor loads Qt's Polish translation "qtbase_pl" from Qt's
// translations folder (Debian's qt6-translations-l10n). Without that file they stay English. The
// locale is not changed, so dates and numbers keep the system's formats.
//
// Both programs build one; it ignores SIGXFSZ, so a write past the file-size limit fails and is
// reported like any other failed write.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    QString Title;
};

// Ends a command quietly: thrown by a handler when the author cancels part way, it unwinds like
// any error but shows no box.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Loads Qt's translation "qtbase_pl" into the application; false when the file is not there.
bool ZaladujTlumaczenieQt(QCoreApplication& app);

// The captions of the system's own Yes and No buttons, in the language of Qt's translation in
// use: "&Tak" and "&Nie" with the Polish one, "&Yes" and "&No" without it.
QStringList PrzyciskiTakNieSystemu();

// Shows the default error box for an exception through Dialogs::Current(): caption Title (the
// application's display name when Title is empty or the application is no TApplication), the
// message (Exception::Message(), else what(), as UTF-8), kind Error, the button "OK". Never
// throws: a box that cannot be built (no memory left) leaves the message on standard error.
void ShowException(const std::exception& error);
// Inside a catch block: shows the exception being handled as ShowException does, "Unknown error"
// for a thrown object that is no std::exception, and nothing for EAbort.
void ShowCurrentException();
// Runs a command as an event handler: whatever it throws goes to the error box.
template <typename F>
void RunHandler(F&& command)
{
    try {
        command();
    } catch (...) {
        ShowCurrentException();
    }
}

// Connects a signal to a form's handler so that whatever the handler throws ends in the error box
// (RunHandler) and never unwinds through Qt's own code. Connect handlers to the signals only the
// user raises (clicked, activated, textEdited), so setting a control in code runs no handler.
template <typename Sender, typename Signal, typename Form>
QMetaObject::Connection Podlacz(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    return QObject::connect(sender, signal, form,
                            [form, handler] { RunHandler([&] { (form->*handler)(); }); });
}
