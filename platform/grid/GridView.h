#pragma once
// The table view of a data grid, with frozen leading columns: a second view on the same model
// and selection lies over the left edge and shows only the frozen columns, so they stay in
// place while the others scroll beneath; both views scroll vertically together. Frozen are the
// first `frozenColumnCount` shown columns in visual order (hidden columns among them go along).
// Columns may be dragged to another place, but not into or out of the frozen ones.

#include <QTableView>

class QHeaderView;

namespace grid {

class FrozenColumnsView;

// Lets the header's sections be as narrow as the column widths asked of it. Qt keeps every
// section at least as wide as the widest glyph of the header's font, and the CJK interface font
// holds a three-em dash, which would widen every column preset narrower than 40 pixels.
void AllowNarrowSections(QHeaderView* header);

class GridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int SeparatorWidth = 2;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // Sets the model on both views, each with its own delegate (a delegate serves one view);
    // the frozen view shares this view's selection.
    void attach(QAbstractItemModel* model, QAbstractItemDelegate* delegate, QAbstractItemDelegate* frozenDelegate);
    QTableView* frozenView() const;

    void setFrozenColumnCount(int count);
    int frozenColumnCount() const { return m_frozenCount; }
    bool isFrozenColumn(int column) const;
    // Width of the frozen columns (0 without any), from the left edge of the viewport.
    int frozenWidth() const;
    // Brings the frozen view in line with this one: which columns, their order and widths.
    void syncFrozenColumns();

    void setRowSelect(bool rows);
    bool rowSelect() const { return m_rowSelect; }
    void setMultiSelect(bool multi);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    // Visual position just after the last frozen column.
    int frozenBoundary() const;
    void onSectionMoved(int logical, int from, int to);
    void onSectionResized(int logical, int oldSize, int newSize);
    void updateFrozenGeometry();

    FrozenColumnsView* m_frozen;
    QWidget* m_separator;
    int m_frozenCount = 0;
    int m_boundary = 0;
    bool m_rowSelect = true;
    bool m_revertingMove = false;
    bool m_syncing = false;  // the frozen view's own resizes are not passed back meanwhile
};

} // namespace grid
