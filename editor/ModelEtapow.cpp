// The model of stage names and its index from name to row.
#include "editor/ModelEtapow.h"

#include "editor/ListaEtapow.h"

TModelEtapow::TModelEtapow(QObject* parent) : QAbstractListModel(parent) {}

// Drops any link to a stage list. The icons are padded or cut to the number of names, so each row
// has an icon slot; padded slots hold null icons, which data shows as no icon. The name index is
// marked stale.
void TModelEtapow::Ustaw(QStringList nazwy, QList<QIcon> ikony)
{
    beginResetModel();
    lista_ = nullptr;
    nazwy_ = std::move(nazwy);
    ikony_ = std::move(ikony);
    ikony_.resize(nazwy_.size());
    aktualny_ = false;
    endResetModel();
}

// Only the list's row count at this moment is kept. From then on, Wstaw and Usun keep it in step,
// and data reads each list row from the list on demand. Any own rows are dropped, so there is no
// tail.
void TModelEtapow::Nasladuj(const TListaEtapow* lista, const std::array<QIcon, 4>& ikony)
{
    beginResetModel();
    lista_ = lista;
    wierszeListy_ = lista->Ile();
    ikonyTypow_ = ikony;
    nazwy_.clear();
    ikony_.clear();
    aktualny_ = false;
    endResetModel();
}

// Copies the list's rows, text and type icon, in front of the tail rows, so every row keeps its
// number. Example: 3 list rows and 1 tail row become nazwy_ of 4, and the tail row is still row 3.
// No reset is signalled because what views see does not change.
void TModelEtapow::Odwiaz()
{
    if (!lista_)
        return;
    QStringList nazwy;
    QList<QIcon> ikony;
    nazwy.reserve(wierszeListy_ + nazwy_.size());
    ikony.reserve(wierszeListy_ + nazwy_.size());
    for (int i = 0; i < wierszeListy_; ++i) {
        const TListaEtapow::Wiersz& w = (*lista_)[i];
        nazwy.append(w.tekst);
        // A negative type means the row has no type icon.
        ikony.append(w.ikona >= 0 ? ikonyTypow_[size_t(w.ikona)] : QIcon());
    }
    nazwy_ = nazwy + nazwy_;
    ikony_ = ikony + ikony_;
    lista_ = nullptr;
    aktualny_ = false;
}

void TModelEtapow::Wstaw(int wiersz)
{
    // The count grows only between begin and end, so views ask for the new row after
    // endInsertRows, when the list already holds it.
    beginInsertRows({}, wiersz, wiersz);
    ++wierszeListy_;
    endInsertRows();
}

void TModelEtapow::Usun(int wiersz)
{
    // The list row still exists during this call; only the model's count drops.
    beginRemoveRows({}, wiersz, wiersz);
    --wierszeListy_;
    endRemoveRows();
}

void TModelEtapow::ZmienIkone(int wiersz)
{
    // Only the decoration role is announced, because a type change leaves the text as it was.
    const QModelIndex i = index(wiersz);
    emit dataChanged(i, i, {Qt::DecorationRole});
}

void TModelEtapow::DodajNaKoniec(const QString& nazwa, const QIcon& ikona)
{
    // While a list is followed, rowCount counts the list rows and the tail. Example: 5 list rows
    // and 1 tail row put the new row at 6.
    const int wiersz = rowCount();
    beginInsertRows({}, wiersz, wiersz);
    nazwy_.append(nazwa);
    ikony_.append(ikona);
    aktualny_ = false;
    endInsertRows();
}

void TModelEtapow::UsunOgon()
{
    // Without a list, nazwy_ holds every row rather than a tail, so nothing is removed.
    if (!lista_ || nazwy_.isEmpty())
        return;
    // The tail sits just after the list rows. Example: 5 list rows and 2 tail rows remove rows 5
    // to 6.
    beginRemoveRows({}, wierszeListy_, rowCount() - 1);
    nazwy_.clear();
    ikony_.clear();
    endRemoveRows();
}

int TModelEtapow::OstatniWiersz(const QString& name) const
{
    // Tail rows come after every list row, so a tail match searched from the end is the last row.
    // Only when the tail has none does the list's own lookup answer.
    if (lista_) {
        for (qsizetype i = nazwy_.size() - 1; i >= 0; --i)
            if (nazwy_[i] == name)
                return wierszeListy_ + int(i);
        return lista_->OstatniWiersz(name);
    }
    // The index is rebuilt lazily. Later rows overwrite earlier ones in insert, so with names
    // {"A","B","A"}, "A" maps to 2.
    if (!aktualny_) {
        indeks_.clear();
        indeks_.reserve(nazwy_.size());
        for (int i = 0; i < nazwy_.size(); ++i)
            indeks_.insert(nazwy_[i], i);
        aktualny_ = true;
    }
    return indeks_.value(name, -1);
}

int TModelEtapow::rowCount(const QModelIndex& parent) const
{
    // The list rows followed by the own rows; a child parent has none.
    return parent.isValid() ? 0 : Wlasne() + int(nazwy_.size());
}

QVariant TModelEtapow::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int wiersz = index.row();
    if (wiersz < Wlasne()) {
        // When the list holds fewer rows than the model was told of, the row shows nothing instead
        // of reading past the list's end.
        if (wiersz >= lista_->Ile())
            return {};
        const TListaEtapow::Wiersz& w = (*lista_)[wiersz];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return w.tekst;
        if (role == Qt::DecorationRole && w.ikona >= 0)
            return ikonyTypow_[size_t(w.ikona)];
        return {};
    }
    // Own rows are numbered after the list rows. Example: with 5 list rows, row 6 is nazwy_[1].
    const qsizetype i = wiersz - Wlasne();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return nazwy_[i];
    case Qt::DecorationRole:
        // A null icon becomes an empty variant, so views draw no decoration.
        return ikony_[i].isNull() ? QVariant() : QVariant(ikony_[i]);
    default:
        return {};
    }
}

bool TModelEtapow::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    // After unbinding, the own rows are all the rows, so index.row() indexes nazwy_ directly.
    // Without this, a row in the list's range would hit the wrong own entry.
    Odwiaz();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        nazwy_[index.row()] = value.toString();
    else if (role == Qt::DecorationRole)
        ikony_[index.row()] = value.value<QIcon>();
    else
        return false;
    aktualny_ = false;
    emit dataChanged(index, index, {role});
    return true;
}

bool TModelEtapow::insertRows(int row, int count, const QModelIndex& parent)
{
    // row may equal rowCount, which appends.
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    // Unbinding first makes row a position in nazwy_ and ikony_.
    Odwiaz();
    beginInsertRows(parent, row, row + count - 1);
    // New rows have an empty name and a null icon.
    nazwy_.insert(row, count, QString());
    ikony_.insert(row, count, QIcon());
    aktualny_ = false;
    endInsertRows();
    return true;
}

bool TModelEtapow::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    // Removing every row (a combo's clear) leaves nothing of the list's to keep.
    const bool wszystkie = count == rowCount();
    // Nothing of the list survives a full clear, so copying its rows first would be wasted.
    if (!wszystkie)
        Odwiaz();
    beginRemoveRows(parent, row, row + count - 1);
    if (wszystkie) {
        // Dropping the link makes Wlasne 0, so rowCount is 0 once the removal ends.
        lista_ = nullptr;
        nazwy_.clear();
        ikony_.clear();
    } else {
        nazwy_.remove(row, count);
        ikony_.remove(row, count);
    }
    aktualny_ = false;
    endRemoveRows();
    return true;
}

Qt::ItemFlags TModelEtapow::flags(const QModelIndex& index) const
{
    // Rows are not flagged editable, so views start no edit; setData still changes rows when
    // called directly.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}
