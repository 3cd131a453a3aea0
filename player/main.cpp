// The game player `reader`: plays the game file named by its first argument.
#include "platform/Application.h"
#include "player/TFAbout.h"
#include "player/TFAutor.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Title = QStringLiteral("Fabulant Reader");

    // The game file, as an absolute path against the folder current at start (the first load
    // makes the game's folder current; the choice of window below uses the same path).
    const QStringList arguments = application.arguments().mid(1);
    const QString game = SciezkaArgumentu(arguments);

    // The game window first: its creation loads the game before the other windows exist.
    FGra = new TFGra;
    const bool loaded = FGra->FormCreate(arguments);
    FWelcome = new TFWelcome;
    FAutor = new TFAutor;
    FAbout = new TFAbout;

    // A first load that failed leaves no game to show: the start window comes up instead.
    WybierzOkno(game, loaded);
    const int result = application.exec();
    delete FAbout;
    delete FAutor;
    delete FWelcome;
    delete FGra;
    return result;
}
