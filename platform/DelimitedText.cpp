#include "platform/DelimitedText.h"

namespace {

// Codes 1 to 32; NUL ends the text and is never skipped.
bool Odstep(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

} // namespace

std::vector<std::string> CzytajDelimited(std::string_view text, char delimiter, char quote)
{
    // A NUL ends the text.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::vector<std::string> pola;
    const size_t n = text.size();
    size_t p = 0;
    while (p < n && Odstep(text[p]))
        ++p;
    while (p < n) {
        std::string pole;
        if (text[p] == quote) {
            // Runs to the next quote that is not doubled; a doubled quote stands for one. A
            // field whose closing quote is missing runs to the end of the text.
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        pole.push_back(quote);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                pole.push_back(text[p++]);
            }
        } else {
            const size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > 32 && text[p] != delimiter)
                ++p;
            pole.assign(text.substr(start, p - start));
        }
        pola.push_back(std::move(pole));
        while (p < n && Odstep(text[p]))
            ++p;
        if (p < n && text[p] == delimiter) {
            if (p + 1 == n)
                pola.emplace_back();
            ++p;
            while (p < n && Odstep(text[p]))
                ++p;
        }
    }
    return pola;
}

std::string Zacytuj(std::string_view field, char quote)
{
    std::string out;
    out.reserve(field.size() + 2);
    out.push_back(quote);
    for (char c : field) {
        if (c == quote)
            out.push_back(quote);
        out.push_back(c);
    }
    out.push_back(quote);
    return out;
}

std::string PiszDelimited(const std::vector<std::string>& fields, char delimiter, char quote)
{
    // A single empty field must still read back as one field.
    if (fields.size() == 1 && fields[0].empty())
        return std::string(2, quote);
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out.push_back(delimiter);
        const std::string& f = fields[i];
        bool cytuj = false;
        for (char c : f)
            if (static_cast<unsigned char>(c) <= 32 || c == quote || c == delimiter) {
                cytuj = true;
                break;
            }
        if (cytuj)
            out += Zacytuj(f, quote);
        else
            out += f;
    }
    return out;
}
