// The recent-files list of the main window and its menu "Ostatnio otwarte".
#pragma once

#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TIniFile;

// Full paths of project files in the order they were added, oldest first, shown in a menu.
// Two paths that differ only in letter case are one entry. The list holds at most Capacity()
// entries: a new entry goes to the end, and the oldest ones go when it no longer fits.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    // menu shows the entries, rebuilt on every change: "&1 path", "&2 path", ... in list order,
    // enabled only while there are entries. Choosing one runs wybor with its path, inside
    // RunHandler (an error ends in the error box); the entry stays where it is.
    TRecentFiles(QMenu* menu, std::function<void(const QString&)> wybor, QObject* parent);

    int Capacity() const { return pojemnosc_; }
    // A value below 1 counts as 1; the oldest entries that no longer fit go at once.
    void SetCapacity(int capacity);

    int Count() const { return static_cast<int>(wpisy_.size()); }
    QStringList Strings() const;
    // The number an entry got when it was added: the count of entries before it, plus one.
    int Number(int index) const { return wpisy_.at(static_cast<size_t>(index)).numer; }
    bool Contains(const QString& path) const;
    // Appends path unless the list holds it already (that entry keeps its place).
    void Add(const QString& path);

    // Replaces the list by the entries of the settings section ("Item_n" the path, "User_n" the
    // number, n from 0 up to the first missing item; empty items are skipped), of which the
    // newest Capacity() stay: set the stored capacity first, so no entry is lost.
    void LoadFromIni(const TIniFile& ini, const QString& section);
    // Writes the section anew: "Item_n" for every entry, "User_n" for every number that is not 0;
    // an entry whose path holds a line break is left out. Throws what the settings file throws
    // when it cannot be written.
    void SaveToIni(TIniFile& ini, const QString& section) const;

private:
    struct Wpis {
        QString sciezka;
        int numer = 0;
    };
    void Dopisz(const QString& sciezka, int numer);
    void Przytnij();
    void OdbudujMenu();

    QMenu* menu_;
    std::function<void(const QString&)> wybor_;
    std::vector<Wpis> wpisy_;
    int pojemnosc_ = 10;
};
