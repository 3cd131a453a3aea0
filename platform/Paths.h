#pragma once

#include <QString>
#include <string_view>

// Paths stored in documents may come from Windows: "\" and "/" both separate folders.

// A stored path (Windows-1250) as a path of this system, relative paths left relative.
QString SciezkaZDokumentu(std::string_view stored);
// The file name of a stored path: the text after the last "\", "/" or ":".
QString NazwaPlikuZDokumentu(std::string_view stored);
