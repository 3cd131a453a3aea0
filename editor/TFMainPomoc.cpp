// The main window's help commands: the contents, the first-game walk-through, using the help.
#include "editor/Pomoc.h"
#include "editor/TFMain.h"

void TFMain::Tematypomocy1Click()
{
    PokazPomoc(QStringLiteral("SPIS"));
}

void TFMain::Mojapierwszagra1Click()
{
    PokazPomoc(QStringLiteral("MOJA_GRA"));
}

void TFMain::Korzystaniezpomocy1Click()
{
    PokazPomoc(QStringLiteral("KORZYSTANIE"));
}
