// The player's inventory list and its index of names.
#include "player/Inwentarz.h"

#include <QAbstractItemModel>

// Keeps the name index in step with the model: inserted rows are filed once they exist, and
// removed rows are taken out while they still exist. A data change is acted on only when its roles
// include the name role or are unspecified.
TInwentarz::TInwentarz(QWidget* parent) : QListWidget(parent)
{
    QAbstractItemModel* entries = model();
    connect(entries, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Dodaj(first, last); });
    // Before the removal the entries still sit in their rows, so item(r) can hand each one to
    // Wyjmij.
    connect(entries, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { Usun(first, last); });
    connect(entries, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(RolaNazwy))
                    Zmien(from.row(), to.row());
            });
    // Changes of order and a cleared list: the index is built anew from the entries.
    connect(entries, &QAbstractItemModel::modelReset, this, [this] { Przebuduj(); });
    connect(entries, &QAbstractItemModel::layoutChanged, this, [this] { Przebuduj(); });
    connect(entries, &QAbstractItemModel::rowsMoved, this, [this] { Przebuduj(); });
}

TInwentarz::~TInwentarz()
{
    // The list widget's own destructor empties the entries after the index has gone.
    model()->disconnect(this);
}

int TInwentarz::Znajdz(const QByteArray& name) const
{
    const auto found = wgNazwy_.constFind(name);
    // Each name's list is kept in row order by Wstaw, so its last element is the entry with the
    // highest row.
    return found == wgNazwy_.constEnd() || found->isEmpty() ? -1 : row(found->constLast());
}

void TInwentarz::Wstaw(QListWidgetItem* entry, const QByteArray& name)
{
    nazwy_.insert(entry, name);
    QList<QListWidgetItem*>& same = wgNazwy_[name];
    // Entries are added at the end as a rule, so the place is found at once.
    const int at = row(entry);
    // Steps back past entries lying below the new one, e.g. rows [2, 5, 9] with the new entry at
    // row 6 give place 2 and [2, 5, 6, 9].
    qsizetype place = same.size();
    while (place > 0 && row(same[place - 1]) > at)
        --place;
    same.insert(place, entry);
}

void TInwentarz::Wyjmij(QListWidgetItem* entry)
{
    const auto filed = nazwy_.constFind(entry);
    // An entry that was never filed, including a null item, leaves both hashes unchanged.
    if (filed == nazwy_.constEnd())
        return;
    const auto same = wgNazwy_.find(*filed);
    if (same != wgNazwy_.end()) {
        same->removeAt(same->lastIndexOf(entry));
        if (same->isEmpty())
            wgNazwy_.erase(same);
    }
    nazwy_.erase(filed);
}

void TInwentarz::Dodaj(int first, int last)
{
    for (int r = first; r <= last; ++r)
        if (QListWidgetItem* entry = item(r))
            Wstaw(entry, entry->data(RolaNazwy).toByteArray());
}

void TInwentarz::Usun(int first, int last)
{
    for (int r = first; r <= last; ++r)
        Wyjmij(item(r));
}

void TInwentarz::Zmien(int first, int last)
{
    for (int r = first; r <= last; ++r) {
        QListWidgetItem* entry = item(r);
        if (!entry)
            continue;
        const QByteArray name = entry->data(RolaNazwy).toByteArray();
        // value() gives an empty array for an unfiled entry, so contains() makes sure an unfiled
        // entry with an empty name is still filed.
        if (nazwy_.value(entry) == name && nazwy_.contains(entry))
            continue;
        Wyjmij(entry);
        Wstaw(entry, name);
    }
}

void TInwentarz::Przebuduj()
{
    wgNazwy_.clear();
    nazwy_.clear();
    // On an empty list count() - 1 is -1 and nothing is filed.
    Dodaj(0, count() - 1);
}
