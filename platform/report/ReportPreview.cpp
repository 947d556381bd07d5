/*
 * Stacks the pages of a prepared report in one child widget that the scroll area moves about, and
 * keeps track of which page is current. A new report or zoom first goes through relayout, which
 * fills m_pageRects and sizes the child; painting, jumping to a page and finding the current page
 * from the scroll position read those rectangles. Scrolling reports back through the scroll bar's
 * valueChanged, so code that resizes or scrolls can change m_current on the way.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/PageRenderer.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace report {
namespace {
constexpr int Margin = 12;  // around and between pages, pixels
}

class ReportPreview::Pages : public QWidget {
public:
    explicit Pages(ReportPreview& preview) : QWidget(&preview), m_preview(preview) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        if (!m_preview.m_report)
            return;
        const auto& pages = m_preview.m_report->pages;
        for (size_t i = 0; i < pages.size() && i < m_preview.m_pageRects.size(); ++i) {
            const QRect r = m_preview.m_pageRects[i];
            // The 3 extra pixels take in the shadow, so a strip that touches only the shadow still
            // gets it painted.
            if (!r.adjusted(0, 0, 3, 3).intersects(event->rect()))
                continue;
            painter.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
            renderPage(painter, pages[i], QRectF(r));
        }
    }

private:
    ReportPreview& m_preview;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent), m_pages(new Pages(*this))
{
    setWidget(m_pages);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCurrentPage(); });
    relayout();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(std::shared_ptr<const PreparedReport> report)
{
    // relayout can move the scroll bar, which runs updateCurrentPage and overwrites m_current, so
    // the page is remembered first.
    const int keep = m_current;
    m_report = std::move(report);
    relayout();
    const int count = pageCount();
    goToPage(keep >= 0 && keep < count ? keep : 0);
    // goToPage returns at once without pages, so the change to -1 is made and announced here.
    if (count == 0 && m_current != -1) {
        m_current = -1;
        emit currentPageChanged(-1);
    }
    m_pages->update();
}

void ReportPreview::setZoom(double zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    const int keep = m_current;
    m_zoom = zoom;
    relayout();
    if (keep >= 0)
        goToPage(keep);
    m_pages->update();
    emit zoomChanged(m_zoom);
}

// At zoom 1 and 96 dpi an A4 page, 210 by 297 mm, becomes 794 by 1123 pixels; a page is never less
// than 1 pixel each way. Needs a report and a valid index.
QSize ReportPreview::pageSizePx(int index) const
{
    const QSizeF mm = m_report->pages[size_t(index)].size;
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    return QSize(std::max(1, int(std::lround(mm.width() / 25.4 * dpiX * m_zoom))),
                 std::max(1, int(std::lround(mm.height() / 25.4 * dpiY * m_zoom))));
}

void ReportPreview::relayout()
{
    m_pageRects.clear();
    int width = 0, y = Margin;
    for (int i = 0; i < pageCount(); ++i) {
        const QSize size = pageSizePx(i);
        m_pageRects.emplace_back(0, y, size.width(), size.height());
        width = std::max(width, size.width());
        y += size.height() + Margin;
    }
    const int contentWidth = width + 2 * Margin;
    // Centring needs the widest page, hence a second pass: pages 794 and 1123 wide give a content
    // width of 1147 and left edges at 176 and 12.
    for (QRect& r : m_pageRects)
        r.moveLeft((contentWidth - r.width()) / 2);
    m_pages->resize(std::max(contentWidth, 1), std::max(y, 1));
}

QRect ReportPreview::pageRect(int index) const
{
    return index >= 0 && index < int(m_pageRects.size()) ? m_pageRects[size_t(index)] : QRect();
}

void ReportPreview::goToPage(int index)
{
    if (pageCount() == 0)
        return;
    index = std::clamp(index, 0, pageCount() - 1);
    // setValue may run updateCurrentPage before it returns and pick an earlier page; the check
    // below then puts the requested one back.
    verticalScrollBar()->setValue(m_pageRects[size_t(index)].top() - Margin);
    // The scroll bar cannot reach the last pages' tops when they are shorter than the view.
    if (m_current != index) {
        m_current = index;
        emit currentPageChanged(index);
    }
}

void ReportPreview::updateCurrentPage()
{
    if (pageCount() == 0)
        return;
    // The margin matches goToPage, which scrolls to a page's top less Margin, so that a page
    // jumped to counts as the one on top.
    const int top = verticalScrollBar()->value() + Margin;
    int current = 0;
    for (int i = 0; i < int(m_pageRects.size()); ++i)
        if (m_pageRects[size_t(i)].top() <= top)
            current = i;
    if (verticalScrollBar()->value() >= verticalScrollBar()->maximum() && m_current > current)
        return;  // at the end, a page chosen below the reachable top stays current
    if (current != m_current) {
        m_current = current;
        emit currentPageChanged(current);
    }
}

void ReportPreview::rerender() { m_pages->update(); }

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_PageUp: priorPage(); break;
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_End: lastPage(); break;
    default: QScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace report
