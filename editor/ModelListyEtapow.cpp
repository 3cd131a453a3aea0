// The stage list's model, read from the rows of the stage list, and its view.
#include "editor/ModelListyEtapow.h"

#include <QItemSelectionModel>

#include "editor/ListaEtapow.h"

TModelListyEtapow::TModelListyEtapow(QObject* parent) : QAbstractTableModel(parent) {}

// The row count is taken from the list only here; afterwards only Wstaw and Usun change it. No
// list gives 0 rows.
void TModelListyEtapow::Wyzeruj(const TListaEtapow* lista)
{
    beginResetModel();
    lista_ = lista;
    wiersze_ = lista ? lista->Ile() : 0;
    endResetModel();
}

void TModelListyEtapow::Nasladuj(const TListaEtapow* lista, const std::array<QIcon, 4>& ikony)
{
    // The icons are set before the reset, so views reading rows after endResetModel get the new
    // icons.
    ikony_ = ikony;
    Wyzeruj(lista);
}

void TModelListyEtapow::Oproznij()
{
    Wyzeruj(nullptr);
}

void TModelListyEtapow::Wstaw(int wiersz)
{
    // The count changes between begin and end, while the list already holds the inserted row.
    beginInsertRows({}, wiersz, wiersz);
    ++wiersze_;
    endInsertRows();
}

void TModelListyEtapow::Usun(int wiersz)
{
    // Called before the list removes the row; only the count drops here.
    beginRemoveRows({}, wiersz, wiersz);
    --wiersze_;
    endRemoveRows();
}

void TModelListyEtapow::ZmienTyp(int wiersz)
{
    // A type change alters the icon in column 0 and the type text in column 1, so both cells are
    // announced.
    emit dataChanged(index(wiersz, 0), index(wiersz, 1), {Qt::DisplayRole, Qt::DecorationRole});
}

int TModelListyEtapow::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : wiersze_;
}

int TModelListyEtapow::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TModelListyEtapow::data(const QModelIndex& index, int role) const
{
    // While the list makes its rows anew it may hold fewer than the model was last told of.
    if (!index.isValid() || !lista_ || index.row() >= wiersze_ || index.row() >= lista_->Ile())
        return {};
    // Each row is read from the list at the moment it is asked for; nothing is cached.
    const TListaEtapow::Wiersz& w = (*lista_)[index.row()];
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return w.tekst;
        // A negative type has no icon.
        if (role == Qt::DecorationRole && w.ikona >= 0)
            return ikony_[size_t(w.ikona)];
    } else if (role == Qt::DisplayRole) {
        // The type column's text is taken as Latin-1.
        return QString::fromLatin1(w.kolumna);
    }
    return {};
}

QVariant TModelListyEtapow::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("Nazwa");
    case 1:
        return QStringLiteral("Typ");
    default:
        return {};
    }
}

Qt::ItemFlags TModelListyEtapow::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

// The model is a child of the view, so it is deleted with it.
TWidokListyEtapow::TWidokListyEtapow(QWidget* parent)
    : QTreeView(parent), model_(new TModelListyEtapow(this))
{
    // A single selection of whole rows, with no expansion or editing, fits a flat list.
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString TWidokListyEtapow::Tekst(int wiersz, int kolumna) const
{
    // An out-of-range row gives an invalid index, whose data converts to an empty text.
    return model_->index(wiersz, kolumna).data().toString();
}

QIcon TWidokListyEtapow::Ikona(int wiersz) const
{
    // A row without a type icon gives a null icon.
    return model_->index(wiersz, 0).data(Qt::DecorationRole).value<QIcon>();
}

int TWidokListyEtapow::Wiersz(const QString& tekst) const
{
    // A linear scan, so the first of several equal names wins.
    for (int i = 0; i < Wierszy(); ++i)
        if (Tekst(i) == tekst)
            return i;
    return -1;
}

int TWidokListyEtapow::WierszW(const QPoint& miejsce) const
{
    const QModelIndex i = indexAt(miejsce);
    return i.isValid() ? i.row() : -1;
}

int TWidokListyEtapow::Zaznaczony() const
{
    // With whole-row selection, one selected row yields one index per column, two here. Every
    // index must share that row.
    const QModelIndexList zaznaczone = selectionModel()->selectedIndexes();
    if (zaznaczone.isEmpty())
        return -1;
    const int wiersz = zaznaczone.front().row();
    for (const QModelIndex& i : zaznaczone)
        if (i.row() != wiersz)
            return -1;
    return wiersz;
}

bool TWidokListyEtapow::CosZaznaczone() const
{
    return selectionModel()->hasSelection();
}

void TWidokListyEtapow::Zaznacz(int wiersz)
{
    // With single selection, making the row current also selects it, replacing any earlier
    // selection.
    setCurrentIndex(model_->index(wiersz, 0));
}

void TWidokListyEtapow::Odznacz()
{
    clearSelection();
    // NoUpdate clears the current index without touching the selection just cleared.
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

QRect TWidokListyEtapow::Prostokat(int wiersz) const
{
    // The union of both cells' rectangles covers the whole row.
    return visualRect(model_->index(wiersz, 0)) | visualRect(model_->index(wiersz, 1));
}
