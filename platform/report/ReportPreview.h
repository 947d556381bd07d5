#pragma once
// The on-screen preview of a prepared report: the pages one under the other on a grey
// background, zoom from 10% to 500%, scrolling, and navigation by page (also by the keys
// Page Up, Page Down, Home and End).

#include "platform/report/PreparedReport.h"

#include <QScrollArea>
#include <memory>

namespace report {

class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 5.0;

    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows these pages (null shows none). The zoom stays; the current page stays when the new
    // report still has it, else the first page becomes current.
    void setReport(std::shared_ptr<const PreparedReport> report);
    std::shared_ptr<const PreparedReport> report() const { return m_report; }

    double zoom() const { return m_zoom; }
    // 1.0 shows a page at its paper size; values outside 10% to 500% are brought into range.
    void setZoom(double zoom);

    int pageCount() const { return m_report ? m_report->pageCount() : 0; }
    // 0-based index of the page at the top of the view; -1 without pages.
    int currentPage() const { return m_current; }
    void goToPage(int index);
    void nextPage() { goToPage(m_current + 1); }
    void priorPage() { goToPage(m_current - 1); }
    void firstPage() { goToPage(0); }
    void lastPage() { goToPage(pageCount() - 1); }

    // Paints the pages again.
    void rerender();

    // Where page `index` lies in the scrolled content, in pixels (for tests and hit testing).
    QRect pageRect(int index) const;

signals:
    void currentPageChanged(int index);
    void zoomChanged(double zoom);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Pages;
    friend class Pages;

    void relayout();
    void updateCurrentPage();
    QSize pageSizePx(int index) const;

    std::shared_ptr<const PreparedReport> m_report;
    Pages* m_pages = nullptr;
    double m_zoom = 1.0;
    int m_current = -1;
    std::vector<QRect> m_pageRects;
};

} // namespace report
