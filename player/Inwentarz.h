// The player's inventory list: entries found by name at the same cost whatever their number.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QListWidget>

// Data roles of an inventory entry (the entry's text is the caption shown).
enum RolaPrzedmiotu {
    RolaNazwy = Qt::UserRole,   // QByteArray: the item's name exactly as the stage wrote it
    RolaObrazka,                // int: index of its picture in ImList
    RolaOpisu                   // QByteArray: the description from the item catalogue
};

// A list widget that keeps its entries indexed by their names (RolaNazwy) through every change
// made to it (entries added, taken, deleted, renamed, sorted, moved, the list cleared), so that
// finding the last entry of a name reads no other entry.
class TInwentarz : public QListWidget {
public:
    explicit TInwentarz(QWidget* parent = nullptr);
    ~TInwentarz() override;

    // The row of the last entry whose name is exactly name (bytes, case included); -1 when none.
    int Znajdz(const QByteArray& name) const;

private:
    void Dodaj(int first, int last);
    void Usun(int first, int last);
    void Zmien(int first, int last);
    void Przebuduj();
    void Wstaw(QListWidgetItem* entry, const QByteArray& name);
    void Wyjmij(QListWidgetItem* entry);

    QHash<QByteArray, QList<QListWidgetItem*>> wgNazwy_;  // each name's entries, by row
    QHash<const QListWidgetItem*, QByteArray> nazwy_;      // the name each entry is filed under
};
