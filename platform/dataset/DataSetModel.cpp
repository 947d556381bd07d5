#include "platform/dataset/DataSetModel.h"

namespace ds {

QVariant toVariant(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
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
    m_rows = set->recordCount();
    m_columns = set->fieldCount();
    connect(set, &DataSet::reset, this, &DataSetModel::resetFromSet);
    connect(set, &QObject::destroyed, this, &DataSetModel::resetFromSet);
    connect(set, &DataSet::fieldsChanged, this, [this] {
        if (m_columns == 0)
            return;
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
        if (m_rows > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    });
    connect(set, &DataSet::rowInserted, this, [this](int pos) {
        beginInsertRows({}, pos, pos);
        ++m_rows;
        endInsertRows();
    });
    connect(set, &DataSet::rowRemoved, this, [this](int pos) {
        beginRemoveRows({}, pos, pos);
        --m_rows;
        endRemoveRows();
    });
    connect(set, &DataSet::rowChanged, this, [this](int pos) {
        if (m_columns > 0)
            emit dataChanged(index(pos, 0), index(pos, m_columns - 1));
    });
}

void DataSetModel::resetFromSet()
{
    beginResetModel();
    m_rows = m_set ? m_set->recordCount() : 0;
    m_columns = m_set ? m_set->fieldCount() : 0;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_set || !index.isValid() || index.row() >= m_set->recordCount() || index.column() >= m_set->fieldCount())
        return {};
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
