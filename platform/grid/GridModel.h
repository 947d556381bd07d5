#pragma once
// The table model behind a data grid: one column per configured grid column (bound to its
// data set field by name), one row per visible row of the data set. Cells are computed when
// asked, never stored. The model follows the data set's change signals; edits made through it
// (cell text, check boxes) go into the data set row by row (edit, set value, post).

#include "platform/grid/ColumnBinding.h"
#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace grid {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Whether the cell of a row (0-based, visible order) and field is read-only.
    using CellReadOnly = std::function<bool(int row, const QString& field)>;

    // True for a cell holding a date with its time.
    static constexpr int IsDateTimeRole = Qt::UserRole + 1;

    explicit GridModel(QObject* parent = nullptr);

    void setDataSet(ds::DataSet* set);
    ds::DataSet* dataSet() const { return m_set; }

    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // Remembers the width the user gave a column.
    void setColumnWidth(int column, int width);
    void setFooter(int column, FooterKind kind, const QString& text, Qt::Alignment alignment);

    // Titles of columns sorted by these fields get "↓" (ascending) or "↑" (descending).
    void setSortMarks(QList<ds::SortKey> marks);
    const QList<ds::SortKey>& sortMarks() const { return m_marks; }
    QString caption(int column) const;

    // The grid as a whole is read-only until told otherwise; a column, a field or the
    // per-cell test can make single cells read-only in an editable grid.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setCellReadOnly(CellReadOnly test) { m_cellReadOnly = std::move(test); }
    bool isEditable(const QModelIndex& index) const;

    Qt::Alignment cellAlignment(int column) const;
    Qt::Alignment footerAlignment(int column) const;
    // What the footer row shows under a column (computed once per change of the rows).
    QString footerText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole takes the text typed (empty text is NULL for fields other than text);
    // CheckStateRole writes "1" or "0". A value the field refuses leaves the row as it was and
    // is reported by editFailed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void editFailed(const QString& message);
    // The footer texts may have changed.
    void footerChanged();

private:
    bool writeCell(int row, int column, const FieldValue& value);
    void rebind();
    void invalidateFooter();
    const FieldValue* valueAt(const QModelIndex& index) const;

    QPointer<ds::DataSet> m_set;
    QList<QMetaObject::Connection> m_connections;
    QList<GridColumn> m_columns;
    std::vector<ColumnBinding> m_bindings;
    QList<ds::SortKey> m_marks;
    bool m_readOnly = true;
    CellReadOnly m_cellReadOnly;
    mutable std::vector<std::optional<QString>> m_footerCache;
};

} // namespace grid
