#pragma once
// The data grid of lists, pickers and reports: a table over a data set with configured
// columns (bound to fields by name), frozen leading columns, click-to-sort titles with a sort
// mark, a footer row of sums, counts and captions, check box columns, per-cell read-only and
// edit styles, row and multi-row selection, and export of what it shows to an Excel 97-2003
// workbook.
//
//   grid::DataGrid grid;
//   grid.setColumns({{.field = "spmc", .caption = "商品名称", .width = 140},
//                    {.field = "je", .caption = "金额", .width = 90, .displayFormat = "0.00",
//                     .footer = grid::FooterKind::Sum}});
//   grid.setFrozenColumnCount(1);
//   grid.setFooterVisible(true);
//   grid.setDataSet(&rows);
//   connect(&grid, &grid::DataGrid::titleClicked, form, &Form::requeryWithSort);
//
// The grid's current row is the data set's cursor: moving in the grid moves the cursor, and
// after the data set changes the grid shows the cursor's row. A cursor moved in code (locate)
// is shown with showCurrentRecord().

#include "platform/grid/GridColumn.h"

#include "platform/dataset/DataSet.h"

#include <QFrame>
#include <functional>

class QScrollBar;
class QTableView;

namespace grid {

class GridDelegate;
class GridFooter;
class GridModel;
class GridView;

class DataGrid : public QFrame {
    Q_OBJECT
public:
    // Per-cell tests by row (0-based, visible order) and field name.
    using CellReadOnly = std::function<bool(int row, const QString& field)>;
    using CellEditStyle = std::function<EditStyle(int row, const QString& field)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The grid does not own the data set; null detaches it (the grid then shows no rows).
    void setDataSet(ds::DataSet* set);
    ds::DataSet* dataSet() const;

    // --- columns ---
    // Replaces the columns, with their order, widths, visibility and footers.
    void setColumns(const QList<GridColumn>& columns);
    int columnCount() const;
    // A column as configured, with the width the user has given it since.
    GridColumn column(int column) const;
    // The first column showing the field (ignoring case); -1 when none does.
    int columnOf(const QString& field) const;
    // All columns, hidden ones included, in the order the user sees them now.
    QList<GridColumn> columnsInVisualOrder() const;
    int visualIndex(int column) const;
    // The first `count` shown columns stay in place when the others scroll horizontally.
    void setFrozenColumnCount(int count);
    int frozenColumnCount() const;

    // --- footer row ---
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setColumnFooter(int column, FooterKind kind, const QString& text = {}, Qt::Alignment alignment = {});
    QString footerText(int column) const;

    // --- sorting ---
    // A click on a title always emits titleClicked. Sorting locally, the grid also orders the
    // data set by that column (a second click reverses it) and marks the title.
    void setSortsLocally(bool local);
    bool sortsLocally() const { return m_sortsLocally; }
    // Marks the titles of these fields: "↓" ascending, "↑" descending. Captions stay as set.
    void setSortMarks(const QList<ds::SortKey>& keys);
    QList<ds::SortKey> sortMarks() const;
    // The title as shown, with its sort mark.
    QString headerText(int column) const;

    // --- editing (read-only until set otherwise) ---
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setCellReadOnly(CellReadOnly test);
    void setCellEditStyle(CellEditStyle style);

    // --- rows and selection ---
    // Whole rows are selected (the default) or single cells.
    void setRowSelect(bool rows);
    bool rowSelect() const;
    void setMultiSelect(bool multi);
    bool multiSelect() const;
    int currentRow() const;  // -1 without rows
    void setCurrentRow(int row);
    // Selected rows in ascending order (the current row alone in single selection).
    QList<int> selectedRows() const;
    // Moves the grid to the data set's current row.
    void showCurrentRecord();

    // The shown columns in visual order over all rows of the data set (see GridExport.h);
    // throws xls::Error.
    void exportToXls(const QString& path, const QString& sheetName = QStringLiteral("Sheet1")) const;

    QTableView* view() const;
    QTableView* frozenView() const;
    // The horizontal scroll bar, below the footer, is the child named "gridScrollBar".
    GridFooter* footer() const { return m_footer; }

signals:
    void titleClicked(const QString& field);
    // Double click or Enter on a row (not when the double click starts an edit).
    void rowActivated(int row);
    void currentRowChanged(int row);
    void editButtonClicked(int row, const QString& field);
    // A value typed or toggled that the data set refused; the row keeps its old values.
    void editFailed(const QString& message);

private:
    void onTitleClicked(int column);
    void onCurrentChanged(const QModelIndex& current);
    void syncScrollBar();
    void applyColumnLayout();

    GridModel* m_model;
    GridView* m_view;
    GridDelegate* m_delegate;
    GridDelegate* m_frozenDelegate;
    GridFooter* m_footer;
    QScrollBar* m_scrollBar;
    bool m_sortsLocally = false;
    bool m_modelChanging = false;
};

} // namespace grid
