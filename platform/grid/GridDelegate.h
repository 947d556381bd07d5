#pragma once
// Paints and edits the cells of a data grid: check box columns show a centred box that a click
// or the space bar toggles where the cell is editable; other cells edit in a line editor,
// with an ellipsis button where the edit style asks for one.

#include "platform/grid/GridColumn.h"

#include <QStyledItemDelegate>
#include <functional>

namespace grid {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using EditStyleOf = std::function<EditStyle(const QModelIndex&)>;

    explicit GridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setEditStyle(EditStyleOf styleOf) { m_styleOf = std::move(styleOf); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // The ellipsis button of the editor of this cell was clicked; the editor has been committed
    // and closed first, so that a value the form now writes is not overwritten by it.
    void editButtonClicked(const QModelIndex& index);

protected:
    // A date with its time that is wider than its cell shows its date whole, without the time,
    // rather than a date cut off by the ellipsis.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static QRect checkRect(const QStyleOptionViewItem& option);

    EditStyleOf m_styleOf;
};

} // namespace grid
