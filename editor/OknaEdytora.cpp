// The editor's windows, made once at start-up in a fixed order and destroyed together.
#include "editor/OknaEdytora.h"

#include "editor/TFAboutBox.h"
#include "editor/TFBudDystr.h"
#include "editor/TFCheat.h"
#include "editor/TFDroga.h"
#include "editor/TFInfoProjekt.h"
#include "editor/TFMain.h"
#include "editor/TFPrzedmioty.h"
#include "editor/TFUstawienia.h"

void UtworzOknaEdytora()
{
    FMain = new TFMain;
    FInfoProjekt = new TFInfoProjekt(FMain);
    FBudDystr = new TFBudDystr(FMain);
    FUstawienia = new TFUstawienia(FMain);
    FAboutBox = new TFAboutBox(FMain);
    FCheat = new TFCheat(FMain);
    FDroga = new TFDroga(FMain);
    FPrzedmioty = new TFPrzedmioty(FMain);
}

void UsunOknaEdytora()
{
    delete FMain;  // its dialogs with it
    FMain = nullptr;
    FInfoProjekt = nullptr;
    FBudDystr = nullptr;
    FUstawienia = nullptr;
    FAboutBox = nullptr;
    FCheat = nullptr;
    FDroga = nullptr;
    FPrzedmioty = nullptr;
}
