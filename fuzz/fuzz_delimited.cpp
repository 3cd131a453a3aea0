// Delimited text and the item catalogue entry: the fields read from any text are written so
// that they read back the same. The first byte chooses the delimiter and the quote character.

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/DelimitedText.h"
#include "platform/Projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static constexpr char Delimiters[] = {',', '|', '%', ';'};
    static constexpr char Quotes[] = {'"', '~', '\''};
    const char delimiter = Delimiters[data[0] % 4];
    const char quote = Quotes[data[0] / 4 % 3];
    const std::string_view text = FuzzText(data + 1, size - 1);

    const std::vector<std::string> fields = CzytajDelimited(text, delimiter, quote);
    const std::string written = PiszDelimited(fields, delimiter, quote);
    FuzzCheck(CzytajDelimited(written, delimiter, quote) == fields,
              "delimited fields do not read back");

    const WpisPrzedmiotu entry = CzytajWpisPrzedmiotu(text);
    const WpisPrzedmiotu back = CzytajWpisPrzedmiotu(ZapiszWpisPrzedmiotu(entry));
    FuzzCheck(back.Ikona == entry.Ikona && back.Opis == entry.Opis,
              "a catalogue entry does not read back");

    const TStrings lines = LinieOpisu(text);
    FuzzCheck(LinieOpisu(OpisZLinii(lines)) == lines, "description lines do not read back");
    return 0;
}
