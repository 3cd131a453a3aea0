#pragma once

#include "player/TFAbout.h"
#include "player/TFAutor.h"
#include "player/TFGra.h"
#include "player/TFWelcome.h"

// The player's four windows, made as the program makes them at start-up without a game file,
// and destroyed again with their global pointers cleared. The game state lives in values that the
// game window's creation and destruction reset (ZerujStanGracza), so nothing else is freed here.

inline void UtworzOknaGracza()
{
    FGra = new TFGra;
    FGra->FormCreate({});
    FWelcome = new TFWelcome;
    FAutor = new TFAutor;
    FAbout = new TFAbout;
}

inline void UsunOknaGracza()
{
    delete FAbout;
    FAbout = nullptr;
    delete FAutor;
    FAutor = nullptr;
    delete FWelcome;
    FWelcome = nullptr;
    delete FGra;
    FGra = nullptr;
}
