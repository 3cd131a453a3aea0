// The editor's windows, made once at start-up in a fixed order and destroyed together.
#pragma once

// Creates the main window (its creation builds the untitled project) and then every dialog in
// start-up order, each parented to the main window and reachable through its F... pointer.
void UtworzOknaEdytora();
// Destroys the main window with its dialogs and clears every F... pointer. The main window is
// not asked whether it may close.
void UsunOknaEdytora();
