// The model of stage names that the stage combos show.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class TListaEtapow;

// A list of stage names with their type icons (one column), for the stage combos. Its rows either
// follow the rows of a stage list (TListaEtapow): then it reads them from the list, is told of
// each row the list inserts, removes or retypes, and finds a name through the list's index; or
// they are its own (set whole, or by a combo's own insertions and removals), found through an
// index of the model's own, rebuilt on the first lookup after a change.
class TModelEtapow : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TModelEtapow(QObject* parent = nullptr);

    // Replaces every row by rows of its own: names[i] with icons[i] (both lists of one length).
    void Ustaw(QStringList nazwy, QList<QIcon> ikony);
    // Replaces every row by the rows of lista, shown with the type icons ikony.
    void Nasladuj(const TListaEtapow* lista, const std::array<QIcon, 4>& ikony);
    // Whether the rows are those of lista, with Ogon() rows added after them.
    bool Nasladuje(const TListaEtapow* lista) const { return lista_ && lista_ == lista; }
    // The list has inserted a row, is about to remove one, or has changed one's type.
    void Wstaw(int wiersz);
    void Usun(int wiersz);
    void ZmienIkone(int wiersz);
    // A row of its own after the rows of the list (a new stage before the list takes it in),
    // how many there are, and their removal.
    void DodajNaKoniec(const QString& nazwa, const QIcon& ikona);
    int Ogon() const { return lista_ ? int(nazwy_.size()) : 0; }
    void UsunOgon();
    // The rows, as they are, become the model's own: the list no longer changes them.
    void Odwiaz();

    // The last row whose text equals name exactly (letter case included); -1 when none does.
    int OstatniWiersz(const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int Wlasne() const { return lista_ ? wierszeListy_ : 0; }  // rows read from the list

    const TListaEtapow* lista_ = nullptr;
    int wierszeListy_ = 0;
    std::array<QIcon, 4> ikonyTypow_;
    // The model's own rows: all of them, or while it follows a list, those after the list's.
    QStringList nazwy_;
    QList<QIcon> ikony_;
    mutable QHash<QString, int> indeks_;
    mutable bool aktualny_ = false;
};
