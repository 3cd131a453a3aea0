// The model of stage names that the stage combo and the target combos share.
#pragma once

#include <QHash>
#include <QStandardItemModel>
#include <QString>

// A list model of stage names (column 0) that finds the last row of a name without a scan: an
// index from name to row, rebuilt on the first lookup after any change of the rows.
class TModelEtapow : public QStandardItemModel {
    Q_OBJECT
public:
    explicit TModelEtapow(QObject* parent = nullptr);

    // The last row whose text equals name exactly (letter case included); -1 when none does.
    int OstatniWiersz(const QString& name) const;

private:
    mutable QHash<QString, int> indeks_;
    mutable bool aktualny_ = false;
};
