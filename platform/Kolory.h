#pragma once

#include <QColor>
#include <cstdint>
#include <optional>
#include <string_view>

// Colours as documents write them: a colour name ("clBlack", "clBtnFace", ...; letter case does
// not matter) or an integer in the document's forms, 0x00BBGGRR (red in the lowest byte).
// 0x80000000 + n is the desktop's colour number n; "clNone" and "clDefault" are two special values.

inline constexpr int32_t KolorBrak = 0x1FFFFFFF;      // clNone
inline constexpr int32_t KolorDomyslny = 0x20000000;  // clDefault

// The value that a colour name stands for; no value when the text is none of the names.
std::optional<int32_t> WartoscNazwyKoloru(std::string_view name);

// Reads a colour text (Windows-1250 bytes): a name, else an integer. Anything else (the empty text
// included) raises Exception "'<text>' is not a valid integer value".
int32_t KolorZTekstu(std::string_view text);

// What a colour value looks like on this desktop. clDefault gives defaultColour (the control's
// own colour), clNone a fully transparent colour, a desktop colour number the matching colour of
// the application's palette (black for an unknown number), any other value its low 24 bits.
QColor KolorQt(int32_t value, const QColor& defaultColour);
