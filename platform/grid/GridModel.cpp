/*
 * Presents a data set to the views as a table and writes edits back to it. Each column has a
 * binding, found by rebind, that holds its field number and format; reads go through it to the
 * live data set, and only footer texts are cached. Changes come back as data set signals, which
 * setDataSet translates into model signals. Edits pass from setData through isEditable to
 * writeCell.
 */
#include "platform/grid/GridModel.h"

#include "platform/dataset/ValueText.h"

namespace grid {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the followed data set inside one model reset; null is allowed and leaves a grid without
// rows. The old connections are cut first, so that signals of the former set can no longer reach
// this model.
void GridModel::setDataSet(ds::DataSet* set)
{
    beginResetModel();
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_set = set;
    if (set) {
        m_connections = {
            connect(set, &ds::DataSet::aboutToReset, this, &GridModel::beginResetModel),
            connect(set, &ds::DataSet::reset, this,
                    [this] {
                        // The bindings are renewed before the reset ends, because views start
                        // reading cells and columns as soon as it does.
                        rebind();
                        endResetModel();
                    }),
            connect(set, &ds::DataSet::rowAboutToBeInserted, this, [this](int pos) { beginInsertRows({}, pos, pos); }),
            connect(set, &ds::DataSet::rowInserted, this,
                    [this] {
                        endInsertRows();
                        invalidateFooter();
                    }),
            connect(set, &ds::DataSet::rowAboutToBeRemoved, this, [this](int pos) { beginRemoveRows({}, pos, pos); }),
            connect(set, &ds::DataSet::rowRemoved, this,
                    [this] {
                        endRemoveRows();
                        invalidateFooter();
                    }),
            connect(set, &ds::DataSet::rowChanged, this,
                    [this](int pos) {
                        // With no columns there is no valid index to report, yet the footer is
                        // still invalidated.
                        if (columnCount() > 0)
                            emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
                        invalidateFooter();
                    }),
            connect(set, &ds::DataSet::fieldsChanged, this,
                    [this] {
                        rebind();
                        if (columnCount() == 0)
                            return;
                        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
                        if (rowCount() > 0)
                            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                    }),
            connect(set, &QObject::destroyed, this,
                    [this] {
                        // QObject's destructor emits this signal, when the data set part of the
                        // object is already gone, so nothing here may call into it. The pointer is
                        // null before rebind runs.
                        beginResetModel();
                        m_set = nullptr;
                        rebind();
                        endResetModel();
                    }),
        };
    }
    rebind();
    endResetModel();
}

void GridModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    rebind();
    endResetModel();
}

// A width of 0, which a header reports when a section is hidden, is ignored, so the column keeps
// the width it had. No signal is sent.
void GridModel::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_columns.size() && width > 0)
        m_columns[column].width = width;
}

void GridModel::setFooter(int column, FooterKind kind, const QString& text, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_columns.size())
        return;
    GridColumn& c = m_columns[column];
    c.footer = kind;
    c.footerText = text;
    c.footerAlignment = alignment;
    invalidateFooter();
}

void GridModel::setSortMarks(QList<ds::SortKey> marks)
{
    m_marks = std::move(marks);
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

QString GridModel::caption(int column) const { return columnCaption(m_set, m_columns.at(column)); }

// Must run after every change of the columns or the data set's fields: the other methods index
// m_bindings by column without a check, so it needs one entry per column, in the same order.
void GridModel::rebind()
{
    m_bindings.clear();
    for (const GridColumn& c : m_columns)
        m_bindings.push_back(bindColumn(m_set, c));
    invalidateFooter();
}

// Resizes the cache to the number of columns as well as emptying it, and announces the change only
// afterwards, so that a listener asking for texts at once gets new ones.
void GridModel::invalidateFooter()
{
    m_footerCache.assign(m_columns.size(), std::nullopt);
    emit footerChanged();
}

// Needs a valid index and a data set, both of which data checks first. The result is null when the
// column has no field. It points into the data set, so use it at once and do not keep it.
const FieldValue* GridModel::valueAt(const QModelIndex& index) const
{
    const int field = m_bindings[size_t(index.column())].field;
    return field < 0 ? nullptr : &m_set->valueAt(index.row(), field);
}

// The one gate for editing: flags and setData both ask it, so what a view offers and what the
// model accepts agree. The per-cell test comes last and is called only when the grid, column and
// field all allow editing.
bool GridModel::isEditable(const QModelIndex& index) const
{
    if (m_readOnly || !m_set || !index.isValid())
        return false;
    const GridColumn& c = m_columns[index.column()];
    const int field = m_bindings[size_t(index.column())].field;
    if (c.readOnly || field < 0 || m_set->field(field).readOnly)
        return false;
    return !(m_cellReadOnly && m_cellReadOnly(index.row(), c.field));
}

// Only the horizontal part of the configured alignment counts; the cell is always centred
// vertically, so right and top becomes right and centred.
Qt::Alignment GridModel::cellAlignment(int column) const
{
    const Qt::Alignment horizontal = m_columns.at(column).alignment & Qt::AlignHorizontal_Mask;
    if (horizontal)
        return horizontal | Qt::AlignVCenter;
    const int field = m_bindings[size_t(column)].field;
    const bool numeric = field >= 0 && m_bindings[size_t(column)].format.isNumeric();
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

Qt::Alignment GridModel::footerAlignment(int column) const
{
    const Qt::Alignment horizontal = m_columns.at(column).footerAlignment & Qt::AlignHorizontal_Mask;
    return horizontal ? horizontal | Qt::AlignVCenter : cellAlignment(column);
}

QString GridModel::footerText(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    // An unset entry means not yet computed, while an empty string is a finished result. A total
    // that failed is therefore kept as empty and not tried again on every repaint.
    std::optional<QString>& cached = m_footerCache.at(size_t(column));
    if (cached)
        return *cached;
    const GridColumn& c = m_columns.at(column);
    const ColumnBinding& b = m_bindings[size_t(column)];
    QString text;
    switch (c.footer) {
    case FooterKind::None: break;
    case FooterKind::Text: text = c.footerText; break;
    case FooterKind::Count: text = QString::number(rowCount()); break;
    case FooterKind::Sum:
        if (b.field >= 0) {
            try {
                text = b.format.displayText(m_set->sum(b.format.name));
            } catch (const ds::DataSetError&) {
                // Not a numeric field, or a total beyond the range: no total to show.
            }
        }
        break;
    }
    cached = text;
    return text;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_set ? 0 : m_set->recordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!m_set || !index.isValid())
        return {};
    const GridColumn& c = m_columns[index.column()];
    const FieldValue* value = valueAt(index);
    switch (role) {
    case Qt::DisplayRole:
        // Check box columns give no text, so no "1" or "0" appears beside the box.
        if (c.checkBox || !value)
            return {};
        return m_bindings[size_t(index.column())].format.displayText(*value);
    case Qt::EditRole: return value ? ds::plainText(*value) : QString();
    case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlignment(index.column()));
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        // A null, an unknown value or a column without a field shows as unchecked. Only check box
        // columns return a valid state here, which is how the delegate recognises them.
        return (value && checkKey(*value).value_or(false)) ? Qt::Checked : Qt::Unchecked;
    case IsDateTimeRole: return value && std::holds_alternative<QDateTime>(*value);
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    const QString& field = m_columns[section].field;
    // The first mark that names the column's field decides the arrow.
    for (const ds::SortKey& key : m_marks) {
        if (key.field.compare(field, Qt::CaseInsensitive) == 0)
            return caption(section) + (key.descending ? QChar(u'↑') : QChar(u'↓'));
    }
    return caption(section);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check box cell becomes checkable but not editable, so no text editor opens on it.
    if (isEditable(index))
        f |= m_columns[index.column()].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

// Sends no dataChanged itself; that comes from the data set's rowChanged signal. Check box columns
// accept only CheckStateRole and all others only EditRole.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isEditable(index))
        return false;
    const bool checkBox = m_columns[index.column()].checkBox;
    if (role == Qt::CheckStateRole && checkBox) {
        const bool checked = value.toInt() == Qt::Checked;
        return writeCell(index.row(), index.column(), checkKeyText(checked));
    }
    if (role != Qt::EditRole || checkBox)
        return false;
    const QString text = value.toString();
    const ds::FieldType type = m_bindings[size_t(index.column())].format.type;
    const bool textField = type == ds::FieldType::String || type == ds::FieldType::Text;
    // Clearing a number or date cell thus stores NULL, while clearing a text cell stores an empty
    // string.
    return writeCell(index.row(), index.column(),
                     text.isEmpty() && !textField ? FieldValue(FieldNull{}) : FieldValue(text));
}

// Runs one cell as a complete edit. Any DataSetError, from moving to the row up to posting,
// becomes a false result and an editFailed signal.
bool GridModel::writeCell(int row, int column, const FieldValue& value)
{
    bool editing = false;
    try {
        // Record numbers start at 1 and model rows at 0, so row 0 is record 1.
        m_set->setRecNo(row + 1);
        m_set->edit();
        // Set only after edit has succeeded, so a failure in setRecNo or edit itself does not lead
        // to a cancel.
        editing = true;
        m_set->setValue(m_bindings[size_t(column)].field, value);
        m_set->post();
        return true;
    } catch (const ds::DataSetError& e) {
        // Only an edit begun here is dropped; one the owner has open is left to the owner.
        if (editing && m_set->state() != ds::DataSet::State::Browse)
            m_set->cancel();
        // Sent after the cancel, so a handler finds the edit already dropped.
        emit editFailed(e.message());
        return false;
    }
}

} // namespace grid
