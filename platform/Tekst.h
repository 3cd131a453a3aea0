#pragma once

#include <QString>
#include <string>
#include <string_view>

class QLineEdit;

// Windows-1250 text. Everything below the user interface holds 8-bit Windows-1250 bytes in
// std::string; widgets take and give QString.

// Decodes Windows-1250 bytes (every byte maps to one character).
QString FromCp1250(std::string_view bytes);
// Encodes to Windows-1250; a character the code page lacks becomes "?".
std::string ToCp1250(const QString& text);

// The code page's upper-case mapping of one byte ("ą" -> "Ą", "a" -> "A"; others unchanged).
unsigned char UpperCp1250(unsigned char c);
// The upper-case form of a whole text, byte by byte.
std::string UpperCp1250(std::string_view text);
// The mapping as a table of 256 bytes (for loops that upper-case many names).
const unsigned char* TablicaWielkichCp1250();
// Whether two names match without regard to letter case (their upper-case forms are equal).
bool SameTextCp1250(std::string_view a, std::string_view b);

// Takes away a line edit's length limit (32,767 characters unless set), so an edit shows and gives
// back a file's text whole. Every line edit that shows text from a file is made through it.
void BezLimituDlugosci(QLineEdit* edycja);
// Puts a text that a load brings into a line edit, shown from its start however long it is (a
// text set plainly leaves the cursor after its end, and the edit scrolls to show its last
// characters).
void PokazOdPoczatku(QLineEdit* edycja, const QString& tekst);
