#pragma once

#include <QApplication>
#include <QString>
#include <exception>

// The application object. Whatever an event handler throws ends that handler and is shown in
// the default error box: an error box captioned with Title, holding the message and "OK".
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    QString Title;
};

// Shows the default error box for an exception (caption: the application's title).
void ShowException(const std::exception& error);
// Runs a command as an event handler: an exception it throws goes to the error box.
template <typename F>
void RunHandler(F&& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}
