// The game document's text: whatever a deciphered game file holds is read as the document, and
// the text form the document writes reads back to the same document.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/DokumentProjektu.h"
#include "platform/Projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DokumentProjektu doc;
    doc.SetText(FuzzText(data, size));
    const std::string text = doc.GetText();

    DokumentProjektu again;
    again.SetText(text);
    FuzzCheck(again.GetText() == text, "the text form does not read back to itself");
    TStrings lines;
    doc.GetStrings(lines);
    again.SetStrings(lines);
    FuzzCheck(again.GetText() == text, "the lines do not read back to the same text");

    // Every key the document lists reads, and reads back what is written to it.
    TStrings sections;
    doc.ReadSections(sections);
    for (const std::string& section : sections) {
        TStrings names;
        doc.ReadSection(section, names);
        for (const std::string& name : names) {
            if (name.empty())
                continue;
            const std::string value = doc.ReadString(section, name, "");
            doc.ReadInteger(section, name, 0);
            FuzzCheck(doc.ValueExists(section, name), "a listed key does not exist");
            doc.WriteString(section, name, value);
            FuzzCheck(doc.ReadString(section, name, "-") == value, "a key lost its value");
        }
    }
    LiczMaxPunkty(doc);
    CzytajPrzedmioty(doc, lines);

    DokumentProjektu copy(doc);
    for (const std::string& section : sections) {
        copy.DeleteKey(section, "Opis");
        copy.EraseSection(section);
    }
    FuzzCheck(copy.GetText().empty(), "erasing every section left text behind");

    // Integer values: whatever reads as a number reads back from its decimal form.
    if (const auto value = TryStrToInt(FuzzText(data, size)))
        FuzzCheck(TryStrToInt(std::to_string(*value)) == value, "a number does not read back");
    return 0;
}
