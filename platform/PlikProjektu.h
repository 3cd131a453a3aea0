// Project files (".mud"): a document's text form enciphered under the project-file key. Every
// reader and writer of project and game files (the editor, the player, the distribution builder
// and the tools) goes through these functions.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "cipher/Exception.h"
#include "platform/DokumentProjektu.h"

// The bytes of a project file holding text.
std::string ZaszyfrujProjekt(std::string_view text);

// The text held by the bytes of a project file. Throws ECipherException "Invalid file format"
// when the bytes are no enciphered text.
std::string OdszyfrujProjekt(std::string_view bytes);

// The text of the project file at path. Throws Exception "Cannot open file <path>" when the file
// cannot be read and ECipherException "Invalid file format" when the cipher rejects it.
DuzyTekst CzytajPlikProjektu(const QString& path);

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
