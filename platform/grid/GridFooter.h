#pragma once
// The footer row of a data grid: one cell under each shown column, exactly as wide and placed
// as the column above it, following column resizes and moves, horizontal scrolling and the
// frozen columns (whose footer cells stay in place too).

#include <QWidget>

namespace grid {

class GridModel;
class GridView;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(GridView* view, GridModel* model, QWidget* parent = nullptr);

    // Where the footer cell of a column lies, in this widget's coordinates; empty for a hidden
    // column. Cells of scrolled columns may reach under the frozen ones, which paint over them.
    QRect cellRect(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCell(QPainter& painter, int column) const;

    GridView* m_view;
    GridModel* m_model;
};

} // namespace grid
