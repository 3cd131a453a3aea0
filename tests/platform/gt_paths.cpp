// Paths stored in documents, written on Windows or here.
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "support/QStringPrint.h"

namespace {

// Each case pairs the raw Windows-1250 bytes of a stored path with the path SciezkaZDokumentu
// should give and the file name NazwaPlikuZDokumentu should give.
struct PathCase {
    std::string stored; // Windows-1250 bytes
    QString path;
    QString name;
};

} // namespace

TEST(StoredPaths, BothSeparatorsAndTheCodePage)
{
    // Every backslash becomes a slash, wherever it stands, and nothing else is changed; a trailing
    // separator leaves an empty file name.
    const PathCase cases[] = {
        {"Rys\\obraz.jpg", "Rys/obraz.jpg", "obraz.jpg"},
        {"Rys/obraz.jpg", "Rys/obraz.jpg", "obraz.jpg"},
        {"obraz.jpg", "obraz.jpg", "obraz.jpg"},
        {"Snd\\Muzyka\\temat.mid", "Snd/Muzyka/temat.mid", "temat.mid"},
        {"Rys\\mixed/sub\\a.bmp", "Rys/mixed/sub/a.bmp", "a.bmp"},
        {"/home/gracz/gra/Rys/a.gif", "/home/gracz/gra/Rys/a.gif", "a.gif"},
        {"C:\\Gry\\Rys\\a.wmf", "C:/Gry/Rys/a.wmf", "a.wmf"},
        {"C:a.emf", "C:a.emf", "a.emf"},
        {"Rys\\", "Rys/", ""},
        {"", "", ""},
        // Polish letters in Windows-1250: "Łąka\źródło.jpg".
        {"\xa3\xb9ka\\\x9fr\xf3\x64\xb3o.jpg", QString::fromUtf8("Łąka/źródło.jpg"), QString::fromUtf8("źródło.jpg")},
        // Dots and blanks belong to the names.
        {"Moja gra\\v1.2\\obraz .jpg", "Moja gra/v1.2/obraz .jpg", "obraz .jpg"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(SciezkaZDokumentu(c.stored), c.path) << c.stored;
        EXPECT_EQ(NazwaPlikuZDokumentu(c.stored), c.name) << c.stored;
    }
}

TEST(StoredPaths, AWindowsRelativePathFindsTheFileFromTheGameFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is named in Unicode, so the lookup succeeds only if the stored Windows-1250 bytes
    // are decoded to the same letters.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8("Rys/Łąka")));
    const QString file = dir.filePath(QString::fromUtf8("Rys/Łąka/obraz.jpg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString previous = QDir::currentPath();
    // The stored path is relative, so it is looked up from the current folder, which the test
    // makes the temporary game folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool found = QFileInfo::exists(SciezkaZDokumentu("Rys\\\xa3\xb9ka\\obraz.jpg"));
    // The previous folder is restored before the check, so a failure does not leave later tests in
    // a folder that is about to be removed.
    QDir::setCurrent(previous);
    EXPECT_TRUE(found);
}
