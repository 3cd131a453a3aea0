// The model of stage names and its index from name to row.
#include "editor/ModelEtapow.h"

#include "editor/ListaEtapow.h"

TModelEtapow::TModelEtapow(QObject* parent) : QAbstractListModel(parent) {}

void TModelEtapow::Ustaw(QStringList nazwy, QList<QIcon> ikony, const TListaEtapow* lista)
{
    beginResetModel();
    nazwy_ = std::move(nazwy);
    ikony_ = std::move(ikony);
    ikony_.resize(nazwy_.size());
    Odwiaz();
    lista_ = lista;
    endResetModel();
}

void TModelEtapow::Odwiaz()
{
    lista_ = nullptr;
    ogon_ = 0;
    aktualny_ = false;
}

void TModelEtapow::Wstaw(int wiersz, const QString& nazwa, const QIcon& ikona)
{
    beginInsertRows({}, wiersz, wiersz);
    nazwy_.insert(wiersz, nazwa);
    ikony_.insert(wiersz, ikona);
    aktualny_ = false;
    endInsertRows();
}

void TModelEtapow::Usun(int wiersz)
{
    beginRemoveRows({}, wiersz, wiersz);
    nazwy_.remove(wiersz);
    ikony_.remove(wiersz);
    aktualny_ = false;
    endRemoveRows();
}

void TModelEtapow::ZmienIkone(int wiersz, const QIcon& ikona)
{
    ikony_[wiersz] = ikona;
    const QModelIndex i = index(wiersz);
    emit dataChanged(i, i, {Qt::DecorationRole});
}

void TModelEtapow::DodajNaKoniec(const QString& nazwa, const QIcon& ikona)
{
    const bool sledzi = lista_ != nullptr;
    Wstaw(int(nazwy_.size()), nazwa, ikona);
    if (sledzi)
        ++ogon_;
}

void TModelEtapow::UsunOgon()
{
    for (; ogon_ > 0; --ogon_)
        Usun(int(nazwy_.size()) - 1);
}

int TModelEtapow::OstatniWiersz(const QString& name) const
{
    if (lista_) {
        for (int i = int(nazwy_.size()) - 1; i >= int(nazwy_.size()) - ogon_; --i)
            if (nazwy_[i] == name)
                return i;
        return lista_->OstatniWiersz(name);
    }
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
    return parent.isValid() ? 0 : int(nazwy_.size());
}

QVariant TModelEtapow::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= nazwy_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return nazwy_[index.row()];
    case Qt::DecorationRole:
        return ikony_[index.row()].isNull() ? QVariant() : QVariant(ikony_[index.row()]);
    default:
        return {};
    }
}

bool TModelEtapow::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= nazwy_.size())
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        nazwy_[index.row()] = value.toString();
    else if (role == Qt::DecorationRole)
        ikony_[index.row()] = value.value<QIcon>();
    else
        return false;
    Odwiaz();
    emit dataChanged(index, index, {role});
    return true;
}

bool TModelEtapow::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > nazwy_.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    nazwy_.insert(row, count, QString());
    ikony_.insert(row, count, QIcon());
    Odwiaz();
    endInsertRows();
    return true;
}

bool TModelEtapow::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > nazwy_.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    nazwy_.remove(row, count);
    ikony_.remove(row, count);
    Odwiaz();
    endRemoveRows();
    return true;
}

Qt::ItemFlags TModelEtapow::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}
