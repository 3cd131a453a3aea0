// The shared model of stage names and its index from name to row.
#include "editor/ModelEtapow.h"

TModelEtapow::TModelEtapow(QObject* parent) : QStandardItemModel(parent)
{
    const auto nieaktualny = [this] { aktualny_ = false; };
    connect(this, &QAbstractItemModel::rowsInserted, this, nieaktualny);
    connect(this, &QAbstractItemModel::rowsRemoved, this, nieaktualny);
    connect(this, &QAbstractItemModel::rowsMoved, this, nieaktualny);
    connect(this, &QAbstractItemModel::modelReset, this, nieaktualny);
    connect(this, &QAbstractItemModel::layoutChanged, this, nieaktualny);
    connect(this, &QAbstractItemModel::dataChanged, this, nieaktualny);
}

int TModelEtapow::OstatniWiersz(const QString& name) const
{
    if (!aktualny_) {
        indeks_.clear();
        const int wiersze = rowCount();
        indeks_.reserve(wiersze);
        for (int i = 0; i < wiersze; ++i)
            indeks_.insert(index(i, 0).data(Qt::DisplayRole).toString(), i);
        aktualny_ = true;
    }
    return indeks_.value(name, -1);
}
