/*
 * Implements the dialog service: one replaceable instance for the whole process, reached through
 * Dialogs::Current, plus a Qt-backed implementation and a scripted one for tests. The Qt open and
 * save dialogs share their setup through ConfigureFileDialog and ChosenPath. These convert the
 * "Description|patterns" filter with QtNameFilters and add the default extension with
 * WithDefaultExt. The scripted implementation pushes a Record for every call before it takes the
 * next answer from its queue, so a test can check what was asked, and in what order, with
 * TakeRecord.
 */
#include "platform/Dialogs.h"
#include "platform/Tekst.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <stdexcept>

namespace {

std::unique_ptr<Dialogs>& InstalledDialogs()
{
    // A function-local static, created on first use; Install assigns it and Current reads it.
    static std::unique_ptr<Dialogs> installed;
    return installed;
}

QWidget* ActiveParent()
{
    // The parent of every dialog here; it is null when no window of the application is active, and
    // the dialog is then top-level.
    return QApplication::activeWindow();
}

// Drops each "&" mnemonic marker and keeps "&&" as one literal "&": "&Nie" gives "Nie", "A&&B"
// gives "A&B", and a lone trailing "&" disappears.
QString WithoutMnemonic(const QString& caption)
{
    QString result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                result += u'&';
                ++i;
            }
            continue;
        }
        result += caption[i];
    }
    return result;
}

// The index of the button that Escape and the close box press; -1 when none.
int CancellingButton(const QStringList& buttons)
{
    // Preference goes by group, not by position: a cancel caption beats a no caption, which beats
    // OK. For example, "&Tak", "&Nie", "Anuluj" gives 2. Captions are compared case-insensitively,
    // without their mnemonic.
    const QStringList order[] = {{QStringLiteral("Anuluj"), QStringLiteral("Cancel")},
                                 {QStringLiteral("Nie"), QStringLiteral("No")},
                                 {QStringLiteral("OK")}};
    for (const QStringList& names : order) {
        for (int i = 0; i < buttons.size(); ++i) {
            if (names.contains(WithoutMnemonic(buttons[i]), Qt::CaseInsensitive))
                return i;
        }
    }
    // When no caption is known, a lone button still cancels; two or more unknown buttons give -1.
    return buttons.size() == 1 ? 0 : -1;
}

// Converts one ";"-separated pattern list to Qt's blank-separated form. It trims each part, maps
// "*.*" to "*" and drops repeats, so "*.mud; *.*;*.mud" gives "*.mud *".
QString QtPatterns(const QString& windowsPatterns)
{
    QStringList out;
    const QStringList parts = windowsPatterns.split(u';', Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        if (!out.contains(p))
            out << p;
    }
    return out.join(u' ');
}

// Normalised form of a pattern list for comparison: patterns separated by ";" or blanks.
QStringList PatternWords(const QString& text)
{
    QStringList words;
    // "*.mud;*.txt" and "*.mud *.txt" give the same words, so either separator matches; "*.*" is
    // not mapped here, so it matches itself.
    for (const QString& w : QString(text).replace(u';', u' ').split(u' ', Qt::SkipEmptyParts))
        words << w.trimmed();
    return words;
}

// A default extension without its leading dot (".mud" and "mud" both give "mud").
QString BareExtension(const QString& defaultExt)
{
    return defaultExt.startsWith(u'.') ? defaultExt.mid(1) : defaultExt;
}

void ConfigureFileDialog(QFileDialog& dialog, const Dialogs::FileRequest& request)
{
    // Qt's own widget dialog, not the desktop's, whatever the platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QString ext = BareExtension(request.defaultExt);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    // Without a folder of its own Qt's dialog would start in the folder any earlier dialog was
    // left in; the offered file name's own folder, when it has one, still wins below.
    dialog.setDirectory(request.initialDir.isEmpty() ? QDir::currentPath() : request.initialDir);
    // Called after setDirectory, so an offered name that carries a folder moves the dialog there.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

QString ChosenPath(QFileDialog& dialog, const Dialogs::FileRequest& request)
{
    // exec runs a modal loop; a cancel or a close gives an empty text.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    // Only the first selected path counts; both file modes used here select a single file.
    return WithDefaultExt(files.first(), request.defaultExt);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Dialogs& Dialogs::Current()
{
    // An installed service takes precedence; otherwise a function-local QtDialogs is created on
    // the first call and kept for the process.
    if (auto& installed = InstalledDialogs())
        return *installed;
    static QtDialogs qtDialogs;
    return qtDialogs;
}

void Dialogs::Install(std::unique_ptr<Dialogs> dialogs)
{
    // The previously installed service is destroyed here, so a reference that an earlier Current
    // returned to it must not be used afterwards.
    InstalledDialogs() = std::move(dialogs);
}

// ---------------------------------------------------------------------------------------------

QStringList QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in pairs; a trailing description without patterns is ignored, so
    // "Gry|*.mud|Reszta" yields only "Gry (*.mud)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = QtPatterns(parts[i + 1]);
        if (description.isEmpty() || patterns.isEmpty())
            continue;
        // A description that already ends with its patterns in parentheses keeps its wording;
        // the parenthesised part is what Qt filters by, so it gets the converted patterns.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0) {
                // The text between the last "(" and the final ")".
                const QString inside = description.mid(open + 1, description.size() - open - 2);
                // "Gry (*.mud)|*.mud" keeps its wording as "Gry (*.mud)". "Wszystkie (*.*)|*.*"
                // becomes "Wszystkie (*)". "Gry (stare)|*.mud" does not match and falls through to
                // "Gry (stare) (*.mud)".
                if (PatternWords(inside) == PatternWords(parts[i + 1])) {
                    result << description.left(open).trimmed() + QStringLiteral(" (") + patterns
                                  + u')';
                    continue;
                }
            }
        }
        result << description + QStringLiteral(" (") + patterns + u')';
    }
    return result;
}

QString WithDefaultExt(const QString& path, const QString& defaultExt)
{
    const QString ext = BareExtension(defaultExt);
    if (ext.isEmpty() || path.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    // Any dot counts as an extension, a leading one included: "dir/gra" with ".mud" gives
    // "dir/gra.mud", while ".ukryty" and a path ending in a separator, which has an empty file
    // name, stay as they are.
    if (name.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + ext;
}

// ---------------------------------------------------------------------------------------------

int QtDialogs::MessageBox(const QString& caption, MsgKind kind, const QString& text,
                          const QStringList& buttons, int defaultButton)
{
    QMessageBox box(ActiveParent());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    // CR LF is replaced first, so it becomes one LF rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    box.setText(shown);
    switch (kind) {
    case MsgKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    // One role for every button keeps them in the order given.
    std::vector<QPushButton*> pushButtons;
    for (const QString& b : buttons)
        pushButtons.push_back(box.addButton(b, QMessageBox::ActionRole));
    // A default outside the button range, -1 included, leaves the default button to Qt.
    if (defaultButton >= 0 && defaultButton < static_cast<int>(pushButtons.size()))
        box.setDefaultButton(pushButtons[defaultButton]);
    const int cancelling = CancellingButton(buttons);
    if (cancelling >= 0)
        box.setEscapeButton(pushButtons[cancelling]);
    box.exec();
    // A result that matches none of the added buttons, such as a null one, gives -1.
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < pushButtons.size(); ++i) {
        if (pushButtons[i] == clicked)
            return static_cast<int>(i);
    }
    return -1;
}

bool QtDialogs::InputBox(const QString& caption, const QString& prompt, QString& value, bool masked)
{
    QInputDialog dialog(ActiveParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    if (auto* edycja = dialog.findChild<QLineEdit*>())
        BezLimituDlugosci(edycja);
    // value is both the text offered and, on OK, the result; on Cancel it keeps what it held.
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString QtDialogs::OpenFile(const FileRequest& request)
{
    QFileDialog dialog(ActiveParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustExist, a name that does not exist yet can be chosen.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    ConfigureFileDialog(dialog, request);
    return ChosenPath(dialog, request);
}

QString QtDialogs::SaveFile(const FileRequest& request)
{
    QFileDialog dialog(ActiveParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    ConfigureFileDialog(dialog, request);
    return ChosenPath(dialog, request);
}

QString QtDialogs::BrowseFolder(const QString& caption, const QString& initialDir)
{
    // Returns an empty text when cancelled, as the interface requires; no default extension
    // applies to folders.
    return QFileDialog::getExistingDirectory(ActiveParent(), caption, initialDir,
                                             QFileDialog::ShowDirsOnly
                                                 | QFileDialog::DontUseNativeDialog);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Takes the next answer; false when the queue is empty.
bool NextAnswer(QStringList& answers, QString& answer)
{
    if (answers.isEmpty())
        return false;
    answer = answers.takeFirst();
    return true;
}

}  // namespace

int ScriptedDialogs::MessageBox(const QString& caption, MsgKind kind, const QString& text,
                                const QStringList& buttons, int defaultButton)
{
    Record r;
    r.type = QStringLiteral("message");
    r.caption = caption;
    r.kind = kind;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    records.push_back(r);
    QString answer;
    if (!NextAnswer(answers, answer))
        return buttons.isEmpty() ? -1 : 0;
    // Only a null QString means closed without a button; an empty but non-null "" is looked up
    // among the captions like any other answer.
    if (answer.isNull())
        return -1;
    // The match is exact and case-sensitive against the whole caption, "&" included: the answer
    // for "&Tak" must be "&Tak", not "Tak".
    const int index = static_cast<int>(buttons.indexOf(answer));
    if (index < 0) {
        throw std::logic_error("scripted answer \"" + answer.toStdString()
                               + "\" is none of the buttons of the box \"" + text.toStdString()
                               + "\": " + buttons.join(QStringLiteral(", ")).toStdString());
    }
    return index;
}

bool ScriptedDialogs::InputBox(const QString& caption, const QString& prompt, QString& value,
                               bool masked)
{
    Record r;
    r.type = QStringLiteral("input");
    r.caption = caption;
    r.text = prompt;
    r.masked = masked;
    r.value = value;
    records.push_back(r);
    QString answer;
    // An empty queue or a null answer cancels; an empty non-null answer is accepted and sets value
    // to "".
    if (!NextAnswer(answers, answer) || answer.isNull())
        return false;
    value = answer;
    return true;
}

// Records a file dialog of the given type and answers it from the queue.
QString ScriptedDialogs::FileDialog(const QString& type, const FileRequest& request)
{
    Record r;
    r.type = type;
    r.caption = request.title;
    r.text = request.filter;
    r.value = request.fileName;
    r.request = request;
    records.push_back(r);
    QString answer;
    // Unlike the input box, an empty answer cancels here, whether or not it is null.
    if (!NextAnswer(answers, answer) || answer.isEmpty())
        return {};
    // Uses the same WithDefaultExt as ChosenPath, so "zapis" with ".mud" returns "zapis.mud", as
    // the real dialog would.
    return WithDefaultExt(answer, request.defaultExt);
}

QString ScriptedDialogs::OpenFile(const FileRequest& request)
{
    return FileDialog(QStringLiteral("open"), request);
}

QString ScriptedDialogs::SaveFile(const FileRequest& request)
{
    return FileDialog(QStringLiteral("save"), request);
}

QString ScriptedDialogs::BrowseFolder(const QString& caption, const QString& initialDir)
{
    Record r;
    r.type = QStringLiteral("folder");
    r.caption = caption;
    r.value = initialDir;
    records.push_back(r);
    QString answer;
    if (!NextAnswer(answers, answer) || answer.isEmpty())
        return {};
    return answer;
}

ScriptedDialogs::Record ScriptedDialogs::TakeRecord()
{
    // Records come out oldest first, in the order the boxes were shown.
    if (records.empty())
        throw std::logic_error("no dialog was shown");
    Record r = records.front();
    records.erase(records.begin());
    return r;
}

void ScriptedDialogs::Clear()
{
    // Clearing both stops answers left over from one test from answering the boxes of the next.
    records.clear();
    answers.clear();
}
