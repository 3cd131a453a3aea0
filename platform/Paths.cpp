/*
 * Turns Windows-1250 paths stored in documents into this system's form: the whole path with
 * backslashes made slashes, or only the file name.
 */
#include "platform/Paths.h"

#include "platform/Tekst.h"

QString SciezkaZDokumentu(std::string_view stored)
{
    QString path = FromCp1250(stored);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString NazwaPlikuZDokumentu(std::string_view stored)
{
    const auto cut = stored.find_last_of("\\/:");
    return FromCp1250(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
}
