// The editor's help: HTML pages in the folder "Pomoc" beside the program, shown in a help window
// of our own (contents, index, the page, back and forward), opened at a topic id or a help context.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;

// A topic id and the page that holds it, in the help folder.
struct TematPomocy {
    const char* temat;
    const char* plik;
};
inline constexpr TematPomocy TematyPomocy[] = {
    {"SPIS", "spis.html"},                // the contents
    {"INDEKS", "indeks.html"},            // the index
    {"KORZYSTANIE", "korzystanie.html"},  // using the help window
    {"MOJA_GRA", "moja_gra.html"},        // a first game, step by step
    {"IDH_INFO", "informacje.html"},      // project information
    {"IDH_OPIS", "opis.html"},            // the description and the choices page
    {"IDH_WYBORY", "wybory.html"},        // choice captions, the arrows page, the stage list
    {"IDH_DYSTRYBUCJA", "dystrybucja.html"},
    {"IDH_DZWIEK", "dzwiek.html"},
    {"IDH_OBRAZ", "obraz.html"},
    {"IDH_URUCHOM", "uruchom.html"},      // the trial run
    {"IDH_PREFERENCJE", "preferencje.html"},  // the preferences and the about box
    {"IDH_DROGA", "droga.html"},          // the choice-properties dialog
};

// A help context number (the widget or action property HelpContextProperty) and its topic.
struct KontekstPomocy {
    int numer;
    const char* temat;
};
inline constexpr KontekstPomocy KontekstyPomocy[] = {
    {1003, "IDH_OPIS"},        {1004, "IDH_WYBORY"}, {1005, "IDH_DYSTRYBUCJA"}, {1006, "IDH_DZWIEK"},
    {1007, "IDH_OBRAZ"},       {1008, "IDH_INFO"},   {1009, "IDH_URUCHOM"},
};

// The help folder: "Pomoc" beside the program unless UstawFolderPomocy chose another.
QString FolderPomocy();
// Makes the help read its pages from folder (an empty text: back to "Pomoc" beside the program).
void UstawFolderPomocy(const QString& folder);

// The page file of a topic id (exact, letter case counts), or an empty text for an unknown id.
QString PlikTematu(const QString& temat);
// The topic id of a help context, or an empty text for an unknown number.
QString TematKontekstu(int kontekst);

// Shows the help window at the page of the topic id. A topic the help does not have, or a page
// missing from the help folder, gets a warning through the dialogs service naming the folder;
// the help window is then left as it was. Throws nothing.
void PokazPomoc(const QString& temat);
// Shows the help window at the page of the help context, as PokazPomoc does with its topic.
void PokazKontekst(int kontekst);

// The help context of an F1 press that the object received: for a menu its highlighted entry's
// property HelpContextProperty, for a widget the property of the widget or of its nearest
// parent that has one. 0 when there is none.
int KontekstKlawisza(QObject* odbiorca);

// Makes F1 anywhere in the application show the page of the help context found by
// KontekstKlawisza (nothing when there is none). The key watcher lives as long as wlasciciel.
void WlaczKlawiszPomocy(QObject* wlasciciel);

// The help window: a tool bar with "Spis treści", "Indeks", "Wstecz" and "Dalej" above the page.
// One exists at a time, made on the first help command as a window of FMain (deleted with it).
class TFPomoc : public QWidget {
    Q_OBJECT
public:
    explicit TFPomoc(QWidget* parent = nullptr);

    // Shows the page file of the help folder, raised and active.
    // The window takes input also while a modal dialog is open.
    void Pokaz(const QString& plik);

    QAction* Spis = nullptr;    // the contents page
    QAction* Indeks = nullptr;  // the index page
    QAction* Wstecz = nullptr;  // back in the pages seen
    QAction* Dalej = nullptr;   // forward again
    QTextBrowser* Strona = nullptr;
};

// The help window, or nullptr before the first help command (and after FMain has gone).
TFPomoc* OknoPomocy();
