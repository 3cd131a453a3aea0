#include "platform/Application.h"

#include "cipher/Exception.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

void ShowErrorBox(const std::exception& error)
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

// A thrown object that is no std::exception; building it allocates nothing.
class UnknownError : public std::exception {
public:
    const char* what() const noexcept override { return "Unknown error"; }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // A write past the file-size limit (ulimit -f) then fails with EFBIG and the writer reports
    // it, instead of the signal ending the program and losing unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    ZaladujTlumaczenieQt(*this);
}

bool ZaladujTlumaczenieQt(QCoreApplication& app)
{
    auto* tlumaczenie = new QTranslator(&app);
    if (!tlumaczenie->load(QStringLiteral("qtbase_pl"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tlumaczenie;
        return false;
    }
    QCoreApplication::installTranslator(tlumaczenie);
    return true;
}

QStringList PrzyciskiTakNieSystemu()
{
    // The context and texts under which Qt translates its own standard buttons.
    return {QCoreApplication::translate("QPlatformTheme", "&Yes"),
            QCoreApplication::translate("QPlatformTheme", "&No")};
}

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
    } catch (const EAbort&) {
        // The command was cancelled: nothing to show.
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(UnknownError());
    }
}

void ShowException(const std::exception& error)
{
    // The box never throws: when it cannot be built (memory has run out, as it may have for the
    // error itself), the message goes to the standard error stream without allocating.
    try {
        ShowErrorBox(error);
    } catch (...) {
        std::fputs("Error: ", stderr);
        std::fputs(error.what(), stderr);
        std::fputs("\n", stderr);
    }
}
