/*
 * Paints the footer texts of the model under the columns of the view. No geometry is stored:
 * cellRect asks the headers on each call, so a repaint is enough to follow a resize, move or
 * scroll. paintEvent draws the scrolling columns first and the frozen ones over them.
 */
#include "platform/grid/GridFooter.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"

#include <QHeaderView>
#include <QPainter>

namespace grid {

GridFooter::GridFooter(GridView* view, GridModel* model, QWidget* parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QSize GridFooter::sizeHint() const { return {0, fontMetrics().height() + 10}; }

// The header gives positions relative to its viewport, so the viewport's offset within the view is
// added. This fits only while the footer's left edge lines up with the view's. Frozen columns are
// measured in the frozen view's header, which does not scroll along.
QRect GridFooter::cellRect(int column) const
{
    if (column < 0 || column >= m_model->columnCount() || m_view->isColumnHidden(column))
        return {};
    const QHeaderView* header = m_view->isFrozenColumn(column) ? m_view->frozenView()->horizontalHeader()
                                                                : m_view->horizontalHeader();
    const int left = m_view->viewport()->x() + header->sectionViewportPosition(column);
    return {left, 0, header->sectionSize(column), height()};
}

void GridFooter::paintCell(QPainter& painter, int column) const
{
    const QRect cell = cellRect(column);
    if (cell.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    // Leaves 4 pixels on each side and one for the line at the right: a 64 pixel cell has 55 for
    // text.
    const QRect textRect = cell.adjusted(4, 0, -5, 0);
    const QString text = fontMetrics().elidedText(m_model->footerText(column), Qt::ElideRight, textRect.width());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textRect, int(m_model->footerAlignment(column)), text);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int left = m_view->viewport()->x();
    const int right = left + m_view->viewport()->width();
    const int frozenRight = left + m_view->frozenWidth();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);

    painter.save();
    // The clip keeps scrolled cells out of the frozen area and out of the strip beside the
    // viewport, where a vertical scroll bar may stand.
    painter.setClipRect(QRect(frozenRight, 0, right - frozenRight, height()));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_view->isFrozenColumn(c))
            paintCell(painter, c);
    }
    painter.restore();

    if (frozenRight == left)
        return;
    painter.save();
    painter.setClipRect(QRect(left, 0, frozenRight - left, height()));
    // Starts at 1 to spare the line along the top edge.
    painter.fillRect(QRect(left, 1, frozenRight - left, height() - 1), palette().color(QPalette::Button));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_view->isFrozenColumn(c))
            paintCell(painter, c);
    }
    painter.restore();
    painter.fillRect(QRect(frozenRight, 0, GridView::SeparatorWidth, height()), palette().color(QPalette::Dark));
}

} // namespace grid
