/*
 * Reads and writes INI settings by loading the file's lines, finding sections and keys with linear
 * scans, editing the line list and writing it all back. Outside a batch every read loads the file
 * again, and every change goes through Change, which reads, edits and saves at once. Between
 * BeginUpdate and UpdateFile both work on lines_, and changed_ records whether UpdateFile must
 * save.
 */
#include "platform/IniFile.h"

#include "cipher/Exception.h"
#include "platform/ZapisPliku.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdint>

namespace {

// Missing and Unreadable are kept apart so that a change can start from nothing for a missing file
// but must refuse an unreadable one.
enum class FileState { Missing, Unreadable, Read };

// The file's lines, without line ends (CR LF, LF and a lone CR all end a line).
FileState LoadLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileState::Unreadable;
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a section header
    // there.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = QString::fromUtf8(bytes);
    // CR LF is folded first, so it gives one break and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    lines = text.split(u'\n');
    // A text ending in a line end splits into a final empty string: a LF b LF gives a, b and an
    // empty line, cut back to a, b. SaveLines ends every line with LF, so the lines it writes read
    // back the same.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return FileState::Read;
}

[[noreturn]] void WriteFailed(const QString& path)
{
    throw Exception(("Unable to write to " + path).toStdString());
}

void SaveLines(const QString& path, const QStringList& lines)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        WriteFailed(path);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (!ZapiszPlikAtomowo(path, bytes))
        WriteFailed(path);
}

// Lines for a change: the file's lines, none for a missing file; an unreadable file cannot be
// changed without losing what it holds.
QStringList LinesForChange(const QString& path)
{
    QStringList lines;
    // A missing file yields an empty list, because LoadLines clears the list first.
    if (LoadLines(path, lines) == FileState::Unreadable)
        WriteFailed(path);
    return lines;
}

// The section name of a "[name]" line; false for any other line.
bool SectionHeader(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    // The name is what lies between '[' and the first ']', trimmed. Anything after ']' is ignored,
    // and "[ ]" gives an empty name.
    name = t.mid(1, close - 1).trimmed();
    return true;
}

// The key and value of a "name=value" line; false for any other line (comments included).
bool KeyLine(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    // Comment lines and section headers are never key lines, even when they hold '='.
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    // The line is split at the first '=', so "a = b=c" gives key a and value b=c. A line with
    // nothing before '=' is not a key line.
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines [first, end) of the first section named section; false when there is none.
bool FindSection(const QStringList& lines, const QString& section, qsizetype& first,
                 qsizetype& end)
{
    const QString wanted = section.trimmed();
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (SectionHeader(lines[i], name) && SameName(name, wanted)) {
            first = i + 1;
            end = first;
            // The section runs to the next header of any name or to the end of the file. When a
            // name repeats, only its first section is ever found.
            while (end < lines.size() && !SectionHeader(lines[end], name))
                ++end;
            return true;
        }
    }
    return false;
}

// The line of the first key named ident in [first, end); -1 when none.
qsizetype FindKey(const QStringList& lines, qsizetype first, qsizetype end, const QString& ident)
{
    const QString wanted = ident.trimmed();
    QString key, value;
    for (qsizetype i = first; i < end; ++i) {
        if (KeyLine(lines[i], key, value) && SameName(key, wanted))
            return i;
    }
    return -1;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

bool TryParseIniInteger(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Unlike the document's integer forms, tabs are skipped here as well as spaces, and a sign may
    // stand before a hexadecimal prefix.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left after the blanks, sign or prefix gives no value, so "", "-", "$" and "0x" all
    // fail. A lone "0" is decimal because no "x" follows it.
    if (i >= n)
        return false;
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = hex ? HexDigit(text[i]) : (text[i] >= u'0' && text[i] <= u'9'
                                                     ? text[i].unicode() - u'0'
                                                     : -1);
        if (d < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // The check runs after every digit, so the 64-bit sum never overflows. It limits the
        // value, not the number of digits, so leading zeros pass.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (hex) {
        const uint32_t bits = static_cast<uint32_t>(magnitude);
        // Hexadecimal keeps the 32-bit pattern: "$FFFFFFFF" gives -1, and "-$1" gives 0xFFFFFFFF,
        // which is also -1.
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    if (negative) {
        if (magnitude > 0x80000000ull)
            return false;
        value = static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    } else {
        if (magnitude > 0x7FFFFFFFull)
            return false;
        value = static_cast<int32_t>(magnitude);
    }
    return true;
}

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

void TIniFile::BeginUpdate()
{
    // The file is read before batch_ is set, so an unreadable file throws without starting a
    // batch. Calling this again during a batch rereads the file and drops unsaved changes.
    lines_ = LinesForChange(fileName_);
    batch_ = true;
    changed_ = false;
}

void TIniFile::UpdateFile()
{
    // Outside a batch this only clears. If SaveLines throws, the batch, its lines and changed_ all
    // stay, so nothing is lost.
    if (batch_ && changed_)
        SaveLines(fileName_, lines_);
    batch_ = false;
    changed_ = false;
    lines_.clear();
}

QStringList TIniFile::Lines() const
{
    if (batch_)
        return lines_;
    QStringList lines;
    LoadLines(fileName_, lines);
    return lines;
}

template <typename Zmiana>
void TIniFile::Change(Zmiana zmiana)
{
    if (batch_) {
        if (zmiana(lines_))
            changed_ = true;
        return;
    }
    QStringList lines = LinesForChange(fileName_);
    // A change that alters nothing writes nothing, so deleting from a missing file does not create
    // it.
    if (zmiana(lines))
        SaveLines(fileName_, lines);
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const QStringList lines = Lines();
    qsizetype first, end;
    if (!FindSection(lines, section, first, end))
        return def;
    const qsizetype at = FindKey(lines, first, end, ident);
    if (at < 0)
        return def;
    QString key, value;
    KeyLine(lines[at], key, value);
    return value;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // A line break would end the line early and start a line of its own: a key or a section
    // that nobody wrote.
    for (const QString* text : {&section, &ident, &value})
        if (text->contains(u'\r') || text->contains(u'\n'))
            throw Exception(("Line break in a setting of " + fileName_).toStdString());
    Change([&](QStringList& lines) {
        // The key name is trimmed but the value is written as given; reads trim it.
        const QString keyLine = ident.trimmed() + u'=' + value;
        qsizetype first, end;
        if (!FindSection(lines, section, first, end)) {
            // A new section goes at the end of the file, after a blank line unless the file is
            // empty or already ends in one.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << u'[' + section.trimmed() + u']' << keyLine;
        } else {
            const qsizetype at = FindKey(lines, first, end, ident);
            if (at >= 0) {
                QString key, old;
                KeyLine(lines[at], key, old);
                // Only this line is rewritten, and it keeps the name as the file spells it, so
                // writing "width" over "Width=5" keeps "Width".
                lines[at] = key + u'=' + value;
            } else {
                // After the section's last non-blank line, so a blank line before the next
                // section stays where it is.
                qsizetype pos = end;
                // Example: a header, a=1, a blank line and the next header give first 1 and end 3.
                // pos steps back over the blank line to 2, so the key lands after a=1.
                while (pos > first && lines[pos - 1].trimmed().isEmpty())
                    --pos;
                lines.insert(pos, keyLine);
            }
        }
        // This always reports a change, so every write rewrites the file even when the value is
        // the same.
        return true;
    });
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    int value = 0;
    // A missing key reads as an empty text, which never parses, so def comes back.
    return TryParseIniInteger(ReadString(section, ident, QString()), value) ? value : def;
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // def goes through as 1 or 0. Any non-zero number, such as "-1" or "$10", reads as true, and a
    // non-number gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::ReadSection(const QString& section, QStringList& list) const
{
    list.clear();
    const QStringList lines = Lines();
    qsizetype first, end;
    if (!FindSection(lines, section, first, end))
        return;
    QString key, value;
    for (qsizetype i = first; i < end; ++i) {
        if (KeyLine(lines[i], key, value))
            list << key;
    }
}

void TIniFile::ReadSections(QStringList& list) const
{
    list.clear();
    QString name;
    for (const QString& line : Lines()) {
        if (SectionHeader(line, name))
            list << name;
    }
}

void TIniFile::EraseSection(const QString& section)
{
    Change([&](QStringList& lines) {
        bool changed = false;
        qsizetype first, end;
        while (FindSection(lines, section, first, end)) {
            lines.remove(first - 1, end - first + 1);
            changed = true;
        }
        return changed;
    });
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Change([&](QStringList& lines) {
        qsizetype first, end;
        if (!FindSection(lines, section, first, end))
            return false;
        bool changed = false;
        // Only the first section of the name is searched, but every key of that name in it is
        // removed. end shrinks with each removal so the range still stops at the next header.
        for (qsizetype at; (at = FindKey(lines, first, end, ident)) >= 0;) {
            lines.removeAt(at);
            --end;
            changed = true;
        }
        return changed;
    });
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    const QStringList lines = Lines();
    qsizetype first, end;
    return FindSection(lines, section, first, end) && FindKey(lines, first, end, ident) >= 0;
}

QString FabulIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Fabulant/Fabul.ini");
}
