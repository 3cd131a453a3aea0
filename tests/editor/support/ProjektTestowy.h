// Test support for the editor's windows: a project put in place from text, and the document read
// back as readable UTF-8 lists.
#pragma once

#include <QString>
#include <QStringList>

// Replaces the project by ini (UTF-8 text, any line ends), refreshes the stage list and shows the
// stage etap, as opening a project does (nothing is stored first).
void OtworzProjekt(const QString& ini, const QString& etap);

// The names of the document's sections in document order.
QStringList SekcjeDokumentu();
// The lines of one section, each "key=value".
QStringList LinieSekcji(const QString& sekcja);

// The deciphered text of the project file at sciezka, as UTF-8.
QString OdszyfrowanyProjekt(const QString& sciezka);
