// The stage list of the main window: a two-column view over the rows of the stage list.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>
#include <array>

class TListaEtapow;

// The rows of a stage list (TListaEtapow) in two columns, "Nazwa" with the type icon and "Typ",
// read from the list itself: the model holds nothing per row. It is told of each row the list
// inserts, removes or retypes; while it follows no list it has no rows.
class TModelListyEtapow : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModelListyEtapow(QObject* parent = nullptr);

    // Shows the rows of lista with the type icons ikony, from now on.
    void Nasladuj(const TListaEtapow* lista, const std::array<QIcon, 4>& ikony);
    // Shows no rows and follows no list.
    void Oproznij();
    bool Nasladuje(const TListaEtapow* lista) const { return lista_ && lista_ == lista; }
    // The list has inserted a row, is about to remove one, or has changed one's type.
    void Wstaw(int wiersz);
    void Usun(int wiersz);
    void ZmienTyp(int wiersz);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Wyzeruj(const TListaEtapow* lista);

    const TListaEtapow* lista_ = nullptr;
    int wiersze_ = 0;
    std::array<QIcon, 4> ikony_;
};

// The view of the stage list: single selection of whole rows, no tree decoration, rows of one
// height, no editing.
class TWidokListyEtapow : public QTreeView {
    Q_OBJECT
public:
    explicit TWidokListyEtapow(QWidget* parent = nullptr);

    TModelListyEtapow* Model() const { return model_; }
    int Wierszy() const { return model_->rowCount(); }
    QString Tekst(int wiersz, int kolumna = 0) const;
    QIcon Ikona(int wiersz) const;
    // The first row showing tekst in its name column exactly (letter case included); -1 when none.
    int Wiersz(const QString& tekst) const;
    // The row at a point of the viewport; -1 over no row.
    int WierszW(const QPoint& miejsce) const;
    // The only selected row; -1 when none is, or more than one.
    int Zaznaczony() const;
    bool CosZaznaczone() const;
    // Makes wiersz the current row, selected alone, as a click on it does.
    void Zaznacz(int wiersz);
    // No row selected and none current.
    void Odznacz();
    // The row's rectangle in the viewport (both columns).
    QRect Prostokat(int wiersz) const;

private:
    TModelListyEtapow* model_;
};
