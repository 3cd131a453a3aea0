#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits delimited text into fields: blanks (codes 1-32) before a field are skipped; a field
// beginning with the quote character runs to the next undoubled quote (a doubled quote stands
// for one); any other field runs to the first character of code 32 or less or to the delimiter;
// after a field, blanks and then one delimiter with the blanks after it are skipped; a delimiter
// at the very end adds one more, empty, field. A quoted field without its closing quote runs to
// the end of the text; a NUL ends the text.
std::vector<std::string> CzytajDelimited(std::string_view text, char delimiter, char quote);

// Writes fields as delimited text; a field stands between quote characters (quotes inside
// doubled) only when it holds a character of code 32 or less, the quote or the delimiter.
std::string PiszDelimited(const std::vector<std::string>& fields, char delimiter, char quote);

// The field between quote characters, with every quote character inside doubled.
std::string Zacytuj(std::string_view field, char quote);
