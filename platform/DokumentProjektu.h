#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/Exception.h"
#include "platform/DuzaPamiec.h"

// A list of 8-bit lines, as the document takes and gives them.
using TStrings = std::vector<std::string>;

// Room for n entries and some more. What is made at once for a whole document (the arrays read
// from a text, the arrays rewritten without their waste, the stage list's entries) keeps room
// for the stages stored next, so that the first store after an open does not move all of it.
inline size_t Zapas(size_t n)
{
    return n + n / 8 + 16;
}

// Told of every change of a document it watches, right after the change, so that what is kept
// about the document (a sum, a list) can follow it without reading all of it again. Names are
// the names the document holds.
class ObserwatorDokumentu {
public:
    virtual ~ObserwatorDokumentu() = default;
    // A section was added at the end of the document; it is now the last of its name.
    virtual void SekcjaDodana(std::string_view sekcja) = 0;
    // The last section of that name was erased; an earlier one of a matching name, if any, is
    // now the last.
    virtual void SekcjaUsunieta(std::string_view sekcja) = 0;
    // A key line of that name was written or deleted in the last section of the name sekcja.
    virtual void KluczZmieniony(std::string_view sekcja, std::string_view klucz) = 0;
    // The whole content was replaced (Clear, SetText, SetStrings, assignment).
    virtual void DokumentZastapiony() = 0;
};

// Thrown when a text read back holds so many sections or lines for its size that the document
// would take many times the memory the text takes (no project the editor writes comes near).
class TekstZbytGesty : public Exception {
public:
    TekstZbytGesty() : Exception("Tekst ma zbyt wiele sekcji i wierszy jak na swój rozmiar.") {}
};

// An in-memory INI document: an ordered list of sections, each an ordered list of lines
// ("name=value" key lines or plain lines). Section and key names match without regard to case
// (Windows-1250 upper-case mapping); when names repeat, the last one is the one read and written.
// Lookups go through an index, so they cost the same in a large document as in a small one.
class DokumentProjektu {
public:
    DokumentProjektu();
    ~DokumentProjektu();
    DokumentProjektu(const DokumentProjektu&);
    DokumentProjektu& operator=(const DokumentProjektu&);

    std::string ReadString(std::string_view section, std::string_view name, std::string_view def) const;
    void WriteString(std::string_view section, std::string_view name, std::string_view value);
    int32_t ReadInteger(std::string_view section, std::string_view name, int32_t def) const;
    void WriteInteger(std::string_view section, std::string_view name, int32_t value);
    bool ReadBool(std::string_view section, std::string_view name, bool def) const;
    void WriteBool(std::string_view section, std::string_view name, bool value);
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view name);
    // Empties list, then adds the name of every line of the section (a plain line gives "").
    void ReadSection(std::string_view section, TStrings& list) const;
    // Sets list to the names of all sections in document order, repeated names included.
    void ReadSections(TStrings& list) const;
    // Calls f once for every section in document order with its name and, for each of keys in
    // their order, the value ReadString(name, key, def) gives now: the value in the last section
    // of a matching name (all sections of one name get the same values). A key that section lacks
    // gives a view whose data() is nullptr; a key with an empty value gives a non-null empty view.
    // The views lie in the document and hold only during the call. One pass in document order,
    // with no lookup by name.
    using OdwiedzSekcje = std::function<void(std::string_view name, const std::string_view* values)>;
    void ReadSections(std::span<const std::string_view> keys, const OdwiedzSekcje& f) const;
    bool ValueExists(std::string_view section, std::string_view name) const;
    // Adds the document's lines in text form (without line ends) to list.
    void GetStrings(TStrings& list) const;
    // Replaces the whole content by the lines read back.
    void SetStrings(const TStrings& list);
    void Clear();
    // Whether the document has a section of that name (without regard to case).
    bool SectionExists(std::string_view section) const;

    // Observers are told of changes until they are removed; a copy of the document has none.
    void DodajObserwatora(ObserwatorDokumentu* obserwator);
    void UsunObserwatora(ObserwatorDokumentu* obserwator);

    // The text form: every line followed by CR LF; empty for a document without sections.
    std::string GetText() const;
    // Replaces the whole content by the text read back (lines split at CR LF, CR or LF; NUL ends it).
    // A text that cannot be read (memory runs out, or TekstZbytGesty) leaves the document as it
    // was; so do SetStrings and assignment.
    void SetText(std::string_view text);
    // The same, taking the text itself as the place its lines are kept, so that a large project
    // is not held twice; the room the text has beyond its end (as a file read to be edited has)
    // takes the lines written next.
    void SetText(DuzyTekst&& text);
    void SetText(const char* text) { SetText(std::string_view(text)); }

    // Whether text holds what this document holds: true when it is the text form byte for byte,
    // and otherwise when it has the same sections wherever each lies, each holding the same keys
    // with the same values, the last of a key repeated without regard to case counting as
    // lookups read it, and the same plain lines in the same order; the order of key lines does not
    // count. A line of text matches as it stands or as it reads back (blanks around names and
    // values dropped); line ends, empty lines and comment lines do not count.
    // When a section name occurs twice in the document or in text, the sections must also lie in
    // the same order.
    bool TaSamaTresc(std::string_view text) const;

private:
    struct Impl;
    // Takes nowy as the whole content, with this document's observers, who are told.
    void Wez(std::unique_ptr<Impl> nowy);
    Impl* d_;
};

// Splits text into lines at CR LF, a lone CR and a lone LF; a NUL ends the text.
TStrings SplitLines(std::string_view text);

// Integer value forms: leading spaces (code 32 only) are skipped, then either an optional "+"
// or "-" and decimal digits, or a hexadecimal number of one to eight digits after "$", "x", "X",
// "0x" or "0X" (eight digits give the 32-bit pattern, so "$FFFFFFFF" is -1; no sign before it).
// Anything else (trailing blanks included), an empty text, a decimal number outside the 32-bit
// range and more than eight hexadecimal digits give no value.
std::optional<int32_t> TryStrToInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t def);
