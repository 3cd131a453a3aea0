// szyfruj <source.ini> <game.mud>
//
// Reads an INI text in UTF-8, reads it as a project document (so ";" comment lines, blank lines
// and blanks around names and values go away), writes the document's text form in Windows-1250
// with CR LF line ends, and enciphers it with the project-file key into <game.mud>. A character
// that Windows-1250 cannot hold stops it with an error instead of turning into "?".

#include <QFile>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/DokumentProjektu.h"
#include "platform/PlikProjektu.h"
#include "platform/Tekst.h"

namespace {

std::string ReadSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        throw std::runtime_error(path.toStdString() + " is not UTF-8 text");

    const std::string cp1250 = ToCp1250(text);
    if (FromCp1250(cp1250) != text) {
        int line = 1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n')
                ++line;
            if (FromCp1250(ToCp1250(QString(text[i]))) != QString(text[i]))
                throw std::runtime_error(path.toStdString() + ":" + std::to_string(line) +
                                         ": a character Windows-1250 cannot hold");
        }
        throw std::runtime_error(path.toStdString() + ": a character Windows-1250 cannot hold");
    }
    return cp1250;
}

void WriteGame(const QString& path, const std::string& plain)
{
    try {
        ZapiszPlikProjektu(path, plain);
    } catch (const Exception&) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: szyfruj <source.ini> <game.mud>\n");
        return 2;
    }
    try {
        DokumentProjektu doc;
        doc.SetText(ReadSource(QString::fromLocal8Bit(argv[1])));
        const std::string text = doc.GetText();
        if (text.empty())
            throw std::runtime_error(std::string(argv[1]) + " holds no section");
        WriteGame(QString::fromLocal8Bit(argv[2]), text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "szyfruj: %s\n", error.what());
        return 1;
    }
    return 0;
}
