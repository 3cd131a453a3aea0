// What a distribution holds: the copy list made from a project document, the rewritten keys and
// the names the copies get in the distribution folder. No widgets; the dialog that builds a
// distribution (TFBudDystr) copies the list and writes the game file.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DokumentProjektu.h"

// One file to copy and the key that names it.
struct TFileC {
    QString Zrodlo;           // the file to copy, as the document names it (as a path of this system)
    QString Cel;              // full path of the copy in the distribution folder
    std::string Sekcja;       // section of the key to rewrite; empty for the programs
    std::string Klucz;        // key to rewrite; empty for the programs
    std::string NowaWartosc;  // value of the key in the game file (Windows-1250)
    qint64 Rozmiar = -1;      // the source's size when the list was made; -1: no such file
    // False when an earlier entry copies the same source to the same place: only the key is
    // rewritten.
    bool Kopiuj = true;
    // What names the file, for the message when it is missing: "obraz etapu "Brama"".
    QString Odwolanie;
};

// The text form of an entry: source, "*", destination, "*", size, "*", section, "*", key, "*",
// new value. An asterisk inside a field cannot be told from the separator, which is why the
// builder keeps its list as records; the text form is kept for what reads or writes it.
std::string WpisNaTekst(const TFileC& wpis);
// Splits at every "*" into at most six fields in the order above; text after a sixth "*" is
// dropped, missing fields are empty, and a size that is no decimal integer reads as -1.
TFileC TekstNaWpis(std::string_view tekst);

// The programs a distribution carries beside the game file.
struct ProgramyDystrybucji {
    QString Gracz;      // the player; copied as "reader"
    QString Pomocnik;   // the metafile helper, copied beside the player; empty: none
};

// The game file's name: the project file's name without its folder, "Game.mud" while untitled.
QString NazwaPlikuGry(const QString& nazwaPliku);

// Lists the entries of a distribution into folder (which ends with "/"), in this order: the music
// (MIDI of Projekt); for each section but exactly "Projekt" and "@Items", in document order, its
// picture (Rys) and its sound (Snd), calling poSekcji after each section; then kopia is made from
// the lines of projekt; the skin archive (Skin of Projekt, only when its file exists); the icon of
// each item of kopia's "@Items" that has one; the player; the metafile helper, when given.
// A key that is missing or empty names no file and gets no entry.
// Pictures, the skin and icons go to "Rys/", sounds and music to "Snd/", each under its own file
// name, and their keys become "Rys\" or "Snd\" + that name, relative to the game file's folder
// (an item keeps its description, the entry written back as delimited text). Two different
// sources with one file name (letter case aside) get different names ("zamek.jpg",
// "zamek_2.jpg"); one source named twice is copied once and both keys name that copy.
// Relative source paths are taken from the current folder. Nothing is copied or checked here
// beyond each source's size.
std::vector<TFileC> ListaKopii(const DokumentProjektu& projekt, DokumentProjektu& kopia,
                               const QString& folder, const ProgramyDystrybucji& programy,
                               const std::function<void()>& poSekcji = {});
