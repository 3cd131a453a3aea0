#include "platform/Application.h"

#include "cipher/Exception.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // A handler that throws ends there; the event counts as handled once the error is shown.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return true;
}

void ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown error"));
    }
}

void ShowException(const std::exception& error)
{
    QString title;
    if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance()))
        title = app->Title;
    if (title.isEmpty())
        title = QGuiApplication::applicationDisplayName();
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? QString::fromStdString(own->Message())
                                : QString::fromUtf8(error.what());
    Dialogs::Current().MessageBox(title, MsgKind::Error, message, {QStringLiteral("OK")});
}
