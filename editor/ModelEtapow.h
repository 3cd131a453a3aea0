// The model of stage names that the stage combos show.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class TListaEtapow;

// A list of stage names with their type icons (one column), for the stage combos. Its rows either
// follow the rows of a stage list (TListaEtapow), changed one at a time as the list changes and
// found by name through the list's index, or are set by any other means (a combo's own
// insertions and removals), and then found through an index of the model's own, rebuilt on the
// first lookup after a change.
class TModelEtapow : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TModelEtapow(QObject* parent = nullptr);

    // Replaces every row: names[i] with icons[i] (both lists of one length). With lista, the rows
    // are those of the stage list.
    void Ustaw(QStringList nazwy, QList<QIcon> ikony, const TListaEtapow* lista = nullptr);
    // Whether the rows are those of lista, with Ogon() rows added after them.
    bool Nasladuje(const TListaEtapow* lista) const { return lista_ && lista_ == lista; }
    // Changes of one row that follow the same change of the stage list.
    void Wstaw(int wiersz, const QString& nazwa, const QIcon& ikona);
    void Usun(int wiersz);
    void ZmienIkone(int wiersz, const QIcon& ikona);
    // A row added after the rows of the stage list (a new stage before the list takes it in),
    // how many there are, and their removal.
    void DodajNaKoniec(const QString& nazwa, const QIcon& ikona);
    int Ogon() const { return ogon_; }
    void UsunOgon();
    // The rows no longer follow the stage list: they are the model's own from now on.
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
    QStringList nazwy_;
    QList<QIcon> ikony_;
    const TListaEtapow* lista_ = nullptr;
    int ogon_ = 0;
    mutable QHash<QString, int> indeks_;
    mutable bool aktualny_ = false;
};
