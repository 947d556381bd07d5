// Rendering: prepared pages painted to images and to PDF (and the PDF rasterised again with
// pdftoppm), the preview widget's zoom and page navigation.

#include "platform/report/Export.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextLayout.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;

namespace {

std::shared_ptr<const PreparedReport> invoiceReport(int lines, int minimumLines)
{
    Invoice invoice(lines, minimumLines);
    Report r;
    r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
    invoice.offerTo(r);
    r.functions().add(capitalsFunction());
    const PrepareResult result = r.prepare();
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.report;
}

// Share of pixels in `area` darker than mid grey.
double inkIn(const QImage& image, const QRect& area)
{
    int dark = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++all)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return all ? double(dark) / all : 0;
}

QRect pixels(const QRectF& mm, double dpi)
{
    const double f = dpi / 25.4;
    return QRect(int(mm.left() * f), int(mm.top() * f), int(mm.width() * f), int(mm.height() * f));
}

TEST(Render, InvoicePageShowsItsTextsAndTable)
{
    // Chinese text is laid out with the installed CJK fonts.
    EXPECT_TRUE(QFontInfo(layoutFont(FontSpec{})).family().contains(QStringLiteral("CJK"))) << QFontInfo(layoutFont(FontSpec{})).family().toStdString();

    const auto report = invoiceReport(3, 10);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 1);
    const PreparedPage& page = report->pages[0];
    const double dpi = 110;
    const QImage image = renderPageImage(page, dpi);
    ASSERT_TRUE(image.save(outputDir() + QStringLiteral("/invoice.png")));
    EXPECT_EQ(image.size(), QSize(909, 1286));  // A4 at 110 dpi

    // Where the company name, the title and a line's name stand there is ink; margins are blank.
    for (const QString& t : {QStringLiteral("朔风商贸有限公司"), QStringLiteral("销售出库单"), QStringLiteral("康师傅红烧牛肉面"), QStringLiteral("358.75")}) {
        const PageItem* item = findText(page, t);
        ASSERT_TRUE(item) << t.toStdString();
        EXPECT_GT(inkIn(image, pixels(item->rect, dpi)), 0.03) << t.toStdString();
    }
    EXPECT_EQ(inkIn(image, pixels(QRectF(0, 0, 210, 9), dpi)), 0);
    EXPECT_EQ(inkIn(image, pixels(QRectF(0, 0, 14, 297), dpi)), 0);
    // The empty rows still have their cell borders: a dark vertical line at the table's left edge.
    const PageItem* blank = findText(page, QStringLiteral("10"));
    ASSERT_TRUE(blank);
    const QRect edge = pixels(QRectF(blank->rect.left() - 0.2, blank->rect.top() + 1, 0.4, 4), dpi);
    EXPECT_GT(inkIn(image, edge), 0.3);
}

TEST(Render, PdfShowsWhatTheScreenShows)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto report = invoiceReport(45, 10);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 2);
    const QString dir = outputDir();
    const QString pdf = dir + QStringLiteral("/invoice.pdf");
    ASSERT_TRUE(exportReport(*report, ExportFormat::Pdf, pdf).ok());
    for (const QString& old : QDir(dir).entryList({QStringLiteral("invoice-pdf-*.png")}))
        QFile::remove(dir + u'/' + old);

    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf, dir + QStringLiteral("/invoice-pdf")});
    ASSERT_TRUE(process.waitForFinished(stocktest::WaitMs));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList pngs = QDir(dir).entryList({QStringLiteral("invoice-pdf-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), 2);

    // The PDF page and the directly rendered page agree nearly pixel for pixel.
    for (int p = 0; p < 2; ++p) {
        const QImage fromPdf = QImage(dir + u'/' + pngs[p]).convertToFormat(QImage::Format_RGB32);
        const QImage direct = renderPageImage(report->pages[size_t(p)], 80);
        // pdftoppm rounds the page size up, we round to the nearest pixel.
        ASSERT_LE(std::abs(fromPdf.width() - direct.width()), 1);
        ASSERT_LE(std::abs(fromPdf.height() - direct.height()), 1);
        const int width = std::min(fromPdf.width(), direct.width()), height = std::min(fromPdf.height(), direct.height());
        // Anti-aliasing differs by a pixel here and there: ink counts as matched when the other
        // image has ink within one pixel of it.
        auto ink = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
        auto near = [&](const QImage& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < width && y + dy < height && ink(image, x + dx, y + dy))
                        return true;
            return false;
        };
        int inkDirect = 0, differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool a = ink(direct, x, y), b = ink(fromPdf, x, y);
                inkDirect += a;
                differing += (a && !near(fromPdf, x, y)) || (b && !near(direct, x, y));
            }
        }
        EXPECT_GT(inkDirect, 5000) << "page " << p + 1;
        // A misplaced or misscaled page differs in most of its ink; rasterising differs in a few
        // per cent at the edges of glyphs.
        EXPECT_LT(double(differing) / inkDirect, 0.08) << "page " << p + 1 << ": " << differing << " of " << inkDirect;
    }
}

// A text that does not fit its box is cut at the box's edges, one that fits is drawn whole.
TEST(Render, TextStaysInsideItsBox)
{
    const struct {
        const char* name;
        const char* text;
        bool wordWrap;
        QRectF box;
    } cases[] = {
        {"fits", "螺丝钉 M4", false, QRectF(20, 20, 40, 7)},
        {"too long for a box that does not wrap", "不锈钢自攻螺丝 ST4.2×16 十字盘头 每盒一千只装", false, QRectF(20, 20, 40, 7)},
        {"more lines than the box is high", "第一行\n第二行\n第三行\n第四行", true, QRectF(20, 20, 40, 7)},
    };
    const double dpi = 150;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedPage page;
        page.size = QSizeF(100, 60);
        PageItem item;
        item.rect = c.box;
        item.text = QString::fromUtf8(c.text);
        item.style.wordWrap = c.wordWrap;
        item.style.font.size = 12;
        page.items.push_back(item);
        const QImage image = renderPageImage(page, dpi);
        const QRect inside = pixels(c.box, dpi);
        EXPECT_GT(inkIn(image, inside), 0.02);
        const QRect right(inside.right() + 2, inside.top(), image.width() - inside.right() - 3, inside.height());
        const QRect below(inside.left(), inside.bottom() + 2, inside.width(), image.height() - inside.bottom() - 3);
        EXPECT_EQ(inkIn(image, right), 0.0);
        EXPECT_EQ(inkIn(image, below), 0.0);
    }
}

TEST(Render, PreviewZoomsAndNavigates)
{
    ReportPreview preview;
    preview.resize(900, 700);
    preview.show();
    EXPECT_EQ(preview.currentPage(), -1);
    const auto report = invoiceReport(90, 10);  // three pages of 34, 34 and 22 lines
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 3);
    QSignalSpy pages(&preview, &ReportPreview::currentPageChanged);
    preview.setReport(report);
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);

    // At 100% a page is as wide as its paper on a screen of the widget's resolution.
    EXPECT_NEAR(preview.pageRect(0).width(), 210 / 25.4 * preview.logicalDpiX(), 1);
    for (const auto& [asked, got] : {std::pair{0.05, 0.1}, {0.5, 0.5}, {2.5, 2.5}, {7.0, 5.0}}) {
        preview.setZoom(asked);
        EXPECT_DOUBLE_EQ(preview.zoom(), got);
        EXPECT_NEAR(preview.pageRect(0).width(), 210 / 25.4 * preview.logicalDpiX() * got, 1);
    }
    preview.setZoom(0.5);

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.goToPage(99);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.currentPage(), 0);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    QList<int> visited;
    for (const QList<QVariant>& signal : pages)
        visited << signal.at(0).toInt();
    EXPECT_EQ(visited, (QList<int>{0, 1, 2, 0, 1}));

    // Zooming keeps the page in view; a new result keeps the page when it still exists.
    preview.setZoom(1.5);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.setReport(invoiceReport(50, 10));
    EXPECT_EQ(preview.currentPage(), 1);
    preview.setReport(invoiceReport(2, 10));
    EXPECT_EQ(preview.currentPage(), 0);

    // What the widget paints is the page: ink in the page area, grey around it.
    preview.setZoom(1.0);
    preview.rerender();
    const QImage shot = preview.viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QRect page = preview.pageRect(0).translated(preview.widget()->pos());
    EXPECT_EQ(QColor(shot.pixel(page.center().x(), page.top() + 5)).name(), QStringLiteral("#ffffff"));
    EXPECT_EQ(QColor(shot.pixel(page.left() - 5, page.top() + 5)).name(), QStringLiteral("#808080"));
    EXPECT_GT(inkIn(shot, page.intersected(shot.rect())), 0.01);

    preview.setReport(nullptr);
    EXPECT_EQ(preview.pageCount(), 0);
    EXPECT_EQ(preview.currentPage(), -1);
}

} // namespace
