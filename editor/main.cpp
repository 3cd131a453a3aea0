// The game editor `fabulant`: writes games, saves them as project files and tries them out.
#include "editor/OknaEdytora.h"
#include "editor/TFMain.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Title = QStringLiteral("Fabulant");

    UtworzOknaEdytora();
    FMain->show();
    const int result = application.exec();
    UsunOknaEdytora();
    return result;
}
