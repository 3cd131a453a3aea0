// The model of stage names that the stage combos show.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// A list of stage names with their type icons (one column), light enough to be rebuilt whole for
// a project of thousands of stages. It finds the last row of a name without a scan: an index from
// name to row, rebuilt on the first lookup after any change of the rows. Rows can also be added,
// changed and removed one by one, as a combo box does with its items.
class TModelEtapow : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TModelEtapow(QObject* parent = nullptr);

    // Replaces every row: names[i] with icons[i] (both lists of one length).
    void Ustaw(QStringList nazwy, QList<QIcon> ikony);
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
    mutable QHash<QString, int> indeks_;
    mutable bool aktualny_ = false;
};
