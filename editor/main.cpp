// The game editor `fabulant`: writes games, saves them as project files and tries them out.
#include "editor/TFAboutBox.h"
#include "editor/TFCheat.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "editor/TFUstawienia.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Title = QStringLiteral("Fabulant");

    // The main window first: its creation builds the untitled project.
    FMain = new TFMain;
    FInfoProjekt = new TFInfoProjekt(FMain);
    FUstawienia = new TFUstawienia(FMain);
    FAboutBox = new TFAboutBox(FMain);
    FCheat = new TFCheat(FMain);
    FDroga = new TFDroga(FMain);
    FPrzedmioty = new TFPrzedmioty(FMain);
    FMain->show();
    const int result = application.exec();
    delete FMain;  // its dialogs with it
    return result;
}
