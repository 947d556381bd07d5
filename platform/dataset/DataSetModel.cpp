/*
 * Passes a data set's change signals on as the begin and end calls of Qt's model protocol and
 * answers a view's queries straight from the data set, so no cell is cached. An "about to" signal
 * opens a model change and its partner closes it, so the two must arrive as a pair and in that
 * order. Without a data set the model reports no rows and no columns.
 */
#include "platform/dataset/DataSetModel.h"

namespace ds {

QVariant toVariant(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            // int64_t is a plain long on some platforms; the cast to qlonglong gives the variant
            // the same type everywhere.
            if constexpr (std::is_same_v<T, FieldNull>)
                return {};
            else if constexpr (std::is_same_v<T, int64_t>)
                return QVariant(qlonglong(v));
            else
                return QVariant::fromValue(v);
        },
        value);
}

DataSetModel::DataSetModel(DataSet* set, QObject* parent) : QAbstractTableModel(parent), m_set(set)
{
    if (!set)
        return;
    connect(set, &DataSet::aboutToReset, this, &DataSetModel::beginResetModel);
    connect(set, &DataSet::reset, this, &DataSetModel::endResetModel);
    connect(set, &DataSet::rowAboutToBeInserted, this, [this](int pos) { beginInsertRows({}, pos, pos); });
    connect(set, &DataSet::rowInserted, this, &DataSetModel::endInsertRows);
    connect(set, &DataSet::rowAboutToBeRemoved, this, [this](int pos) { beginRemoveRows({}, pos, pos); });
    connect(set, &DataSet::rowRemoved, this, &DataSetModel::endRemoveRows);
    connect(set, &DataSet::rowChanged, this, [this](int pos) {
        // Without fields the last column would be -1 and the index invalid.
        if (columnCount() > 0)
            emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
    });
    connect(set, &DataSet::fieldsChanged, this, [this] {
        if (columnCount() == 0)
            return;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // destroyed is emitted from the QObject destructor, when the DataSet part is already gone, so
    // the handler must not read from the set. The reset makes views drop their indexes.
    connect(set, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_set = nullptr;
        endResetModel();
    });
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_set ? 0 : m_set->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_set ? 0 : m_set->fieldCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_set || !index.isValid())
        return {};
    // Row and column are used as they come, so an index kept from before a reset must not be
    // passed in.
    const Field& field = m_set->field(index.column());
    switch (role) {
    case Qt::DisplayRole: return field.displayText(m_set->valueAt(index.row(), index.column()));
    case Qt::EditRole: return toVariant(m_set->valueAt(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (field.isNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_set && section >= 0 && section < m_set->fieldCount())
        return role == Qt::DisplayRole ? QVariant(m_set->field(section).caption()) : QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ds
