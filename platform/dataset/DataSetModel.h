#pragma once
// A table model over a data set for grids: one column per field, one row per visible row. Cells
// are computed when asked (no per-cell objects): DisplayRole gives the field's display text,
// EditRole the typed value (QVariant of the value's own type, Currency as a custom type, NULL as
// an invalid QVariant), TextAlignmentRole right for numbers. The model follows the data set's
// change signals; it does not edit.

#include "platform/dataset/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace ds {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* set, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_set; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<DataSet> m_set;
};

// A FieldValue as a QVariant of its own type (Currency as a custom type, NULL invalid).
QVariant toVariant(const FieldValue& value);

} // namespace ds
