#pragma once

#include <QString>
#include <QStringList>

// A settings file in the INI form, read and written at once on every call, like the old
// system's INI-file functions: two objects (or two programs) on one file see each other's writes.
//
// Text is UTF-8; lines end with LF (CR LF is read too). "[name]" starts a section, "name=value"
// is a key line; blanks around names and values are ignored. Section and key names match
// without regard to letter case and may hold any character but "]" (section) or "=" (key), so
// "Form\TFMain.MRU" is an ordinary section name. When a name repeats, the first one counts.
//
// Reading a missing or unreadable file gives the defaults. Every write rewrites the whole file
// through a temporary file beside it that is then renamed over it, so a failed write leaves the
// old file whole; the folder is created when missing. A write that fails throws Exception
// "Unable to write to <path>".
//
// Several changes go to the file together between BeginUpdate and UpdateFile: the file is read
// once, reads and writes in between work on what was read, and UpdateFile writes the result in
// one rename. A crash in between leaves the file as it was.
//
// No line break ever reaches the file inside a name or a value: a section name, key name or
// value holding a CR or LF is refused with Exception "Line break in a setting of <path>", and the
// file is left as it was (in a batch, nothing of it is written unless the caller goes on).
class TIniFile {
public:
    explicit TIniFile(QString fileName);

    // Starts a batch: reads the file (none: an empty one). An unreadable file throws "Unable to
    // write to <path>", since changing it would lose what it holds.
    void BeginUpdate();
    // Ends the batch: writes the file once when something changed in it, in one rename; throws
    // "Unable to write to <path>" when that fails, the old file then staying whole.
    void UpdateFile();

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    // Decimal, or hexadecimal after "$", "x", "0x" (eight digits give the 32-bit pattern); any
    // other text, an empty one or an out-of-range number gives def.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // Read as an integer: true when not 0. Written as "1" or "0".
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Sets list to the key names of the section, in file order (empty when there is none).
    void ReadSection(const QString& section, QStringList& list) const;
    // Sets list to the names of all sections, in file order.
    void ReadSections(QStringList& list) const;
    // Removes the section with its keys (every section of that name). No file: nothing happens.
    void EraseSection(const QString& section);
    // Removes the key from the section. A missing file, section or key: nothing happens.
    void DeleteKey(const QString& section, const QString& ident);
    bool ValueExists(const QString& section, const QString& ident) const;

private:
    // The lines that reads work on: the batch's, else the file's (none when it cannot be read).
    QStringList Lines() const;
    // Changes the lines by zmiana (true when it changed anything) and writes them, at once or
    // at UpdateFile; a missing file is left missing when nothing changed.
    template <typename Zmiana>
    void Change(Zmiana zmiana);

    QString fileName_;
    bool batch_ = false;
    bool changed_ = false;
    QStringList lines_;
};

// The user's settings file of both programs: Fabul.ini in the folder "Fabulant" of the user's
// configuration folder ($XDG_CONFIG_HOME, normally ~/.config).
QString FabulIniPath();

// Decimal or hexadecimal integer text as described at TIniFile::ReadInteger; false when it is
// none.
bool TryParseIniInteger(const QString& text, int& value);
