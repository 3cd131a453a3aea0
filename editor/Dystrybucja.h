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

// What a copied file is, by the key that names it: the extensions each kind takes (letter case
// aside), the first bytes each extension stands for, and the size the program reading it takes.
// The programs beside the game file are taken as they are.
enum class RodzajPliku { Program, Obraz, Dzwiek, Muzyka, Skora, Ikona };

// The most bytes a file of the kind may hold: what the readers of that kind read
// (platform/OdczytMedium.h); negative for the programs, which are taken at any size.
qint64 NajwiekszyPlik(RodzajPliku rodzaj);
// Whether a file whose name has this extension (lower case, no dot) starts with the bytes of its
// kind: JPEG, BMP, GIF, ICO (or cursor), WMF (placeable or not) or EMF by the picture's extension;
// RIFF/WAVE for a sound; MThd or RIFF/RMID for music; a ZIP archive for a skin.
bool PoczatekRodzaju(const QString& rozszerzenie, const QByteArray& poczatek);
// How many first bytes PoczatekRodzaju needs at most.
inline constexpr qsizetype DlugoscPoczatku = 44;

// One file to copy and the key that names it.
struct TFileC {
    QString Zrodlo;           // the file to copy: the path the document names, made absolute
    QString Cel;              // full path of the copy in the distribution folder
    std::string Sekcja;       // section of the key to rewrite; empty for the programs
    std::string Klucz;        // key to rewrite; empty for the programs
    std::string NowaWartosc;  // value of the key in the game file (Windows-1250)
    qint64 Rozmiar = -1;      // the source's size when the list was made; -1: no such file
    RodzajPliku Rodzaj = RodzajPliku::Program;
    // The source exists but is no regular file (a folder, a device, a named pipe, a socket).
    bool NieJestPlikiem = false;
    // False when an earlier entry copies the same source to the same place, or the place holds
    // the source's bytes already (the copy of an earlier build): only the key is rewritten.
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
// A copy's name, its own or a numbered one, passes over a name that a file of other content (or
// anything but a regular file, a link included) already holds in the distribution, so no file
// the build did not make is written over; a file of the source's very bytes is written again;
// every name is cut to fit the file system's 255 bytes, the number and extension kept.
// Relative source paths are taken from folderProjektu, the project file's folder, as the stage's
// picture preview and the player take them (from the current folder while folderProjektu is
// empty, for an untitled project). Nothing is copied here; each source is looked at once, for
// its size and whether it is a regular file.
std::vector<TFileC> ListaKopii(const DokumentProjektu& projekt, DokumentProjektu& kopia,
                               const QString& folder, const QString& folderProjektu,
                               const ProgramyDystrybucji& programy,
                               const std::function<void()>& poSekcji = {});

// Why an entry may not be copied, as the message that stops the build; empty when it may. A
// medium is judged by the file its name leads to: both that name and the name of the file a link
// leads to must carry an extension of its kind (a picture or an item icon: .jpg, .jpeg, .bmp,
// .gif, .ico, .wmf, .emf, as the icon loader reads them; a sound: .wav; music: .mid, .midi; a
// skin: .ski), it may hold no more than NajwiekszyPlik of its kind, and its first bytes must be
// those of its extension (PoczatekRodzaju). Every source that exists must be a regular file. A
// source that is missing or cannot be read passes here: its check before the copies says so.
QString BladWpisu(const TFileC& wpis);
// The extension the source's own name carries (lower case), which is what its copy's name carries
// and what the program reading the copy goes by.
QString RozszerzenieWpisu(const TFileC& wpis);

// The name of the folder a build offers, made from the game's title: path separators ("/" and
// "\") and ".." dropped, so the folder lies right in the home folder; when nothing is left (an
// empty title, or one of dots and separators alone) "Fabul Project", so the folder offered is
// never the home folder itself.
QString NazwaFolderuZTytulu(const QString& tytul);

// The longest file name the file system takes, in bytes.
inline constexpr qsizetype NajdluzszaNazwa = 255;
