// The model of stage names and its index from name to row.
#include "editor/ModelEtapow.h"

TModelEtapow::TModelEtapow(QObject* parent) : QAbstractListModel(parent) {}

void TModelEtapow::Ustaw(QStringList nazwy, QList<QIcon> ikony)
{
    beginResetModel();
    nazwy_ = std::move(nazwy);
    ikony_ = std::move(ikony);
    ikony_.resize(nazwy_.size());
    aktualny_ = false;
    endResetModel();
}

int TModelEtapow::OstatniWiersz(const QString& name) const
{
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
    aktualny_ = false;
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
    aktualny_ = false;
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
    aktualny_ = false;
    endRemoveRows();
    return true;
}

Qt::ItemFlags TModelEtapow::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}
