// Project files (".mud"): a document's text form enciphered under the project-file key. Every
// reader and writer of project and game files (the editor, the player, the distribution builder
// and the tools) goes through these functions.
#pragma once

#include <QString>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "cipher/Exception.h"
#include "platform/DokumentProjektu.h"

// The bytes of a project file holding text.
std::string ZaszyfrujProjekt(std::string_view text);

// The text held by the bytes of a project file. Throws ECipherException "Invalid file format"
// when the bytes are no enciphered text.
std::string OdszyfrujProjekt(std::string_view bytes);

// The text of the project file at path. Throws Exception "Cannot open file <path>" when the file
// cannot be read and ECipherException "Invalid file format" when the cipher rejects it.
std::string CzytajPlikProjektu(const QString& path);

// Makes the text of the project file at path the whole content of doc, read in place. Throws as
// CzytajPlikProjektu does, before doc changes.
void WczytajPlikProjektu(const QString& path, DokumentProjektu& doc);

// Makes text, enciphered, the whole content of the file at path through the atomic writer. Throws
// Exception "Cannot create file <path>" when that fails; the old file then stays whole.
void ZapiszPlikProjektu(const QString& path, std::string_view text);
void ZapiszPlikProjektu(const QString& path, const DokumentProjektu& doc);

// Whether the project file at path holds what doc holds (DokumentProjektu::TaSamaTresc). A file
// that is missing, unreadable or no project file does not.
bool PlikZgodnyZDokumentem(const QString& path, const DokumentProjektu& doc);

// A project file read and made a document on a thread of its own, from the moment this is made,
// so that the file is ready once the question about the project open now has been settled.
class WczytanieWTle {
public:
    explicit WczytanieWTle(const QString& path);
    // Waits for the thread; what it read is dropped.
    ~WczytanieWTle();
    WczytanieWTle(const WczytanieWTle&) = delete;
    WczytanieWTle& operator=(const WczytanieWTle&) = delete;

    // Makes the file's text the whole content of doc, as WczytajPlikProjektu does: the document
    // read on the thread when the file at path is still the one that was read (the same file,
    // size and times), else the file read now. Throws as WczytajPlikProjektu does, before doc
    // changes.
    void WczytajDo(DokumentProjektu& doc);

private:
    QString path_;
    struct stat przed_ {}; // the file as it was when the read began
    std::future<std::unique_ptr<DokumentProjektu>> wynik_;
};
