// Test support for the editor's windows: the main window made as the program makes it, with the
// scripted dialogs service installed, and helpers for our own modal forms.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "editor/TFMain.h"
#include "platform/Dialogs.h"

// Installs a fresh ScriptedDialogs and returns it (owned by the dialogs service).
ScriptedDialogs* ZainstalujDialogi();

// Creates FMain and its dialogs as the program does (the untitled project with "Start" on
// screen), after removing the settings file, so every window starts from the design values;
// bezUstawien false keeps the settings file, as a next start of the program finds it.
void UtworzOknoEdytora(bool bezUstawien = true);
// Destroys FMain without asking anything and resets the shared state.
void UsunOknoEdytora();

// A window test's start: installs fresh scripted dialogs (into dialogi), creates the windows and
// shows the main window; false when it is not shown.
bool PokazOknoEdytora(ScriptedDialogs*& dialogi);
// A window test's end: destroys the windows and puts Qt's dialogs back.
void ZamknijOknoEdytora();

// Runs kroki on the modal dialog that opens next (from a zero timer), then rejects it if it is
// still open, so a test never hangs on a dialog.
void PrzyModalnym(std::function<void(QDialog*)> kroki);
// Opens the modal dialog okno by otworz (a click or a menu entry, as the author opens it) and runs
// kroki while it is open; false when okno did not open.
bool WOknieModalnym(QDialog* okno, const std::function<void()>& otworz, const std::function<void()>& kroki);
// Empties the edit, then types tekst into it key by key (QTest types ASCII only).
void Wpisz(QLineEdit* pole, const QString& tekst);

// The document's text as UTF-8 (for readable comparisons).
QString TekstDokumentu();
// Replaces the project by the text ini (UTF-8), refreshes the stage list and loads the stage etap,
// as going to it from the list does (without storing anything first).
void PokazProjekt(const QString& ini, const QString& etap);
// Windows-1250 bytes of a UTF-8 text, for writing documents.
std::string Cp1250(const QString& text);
