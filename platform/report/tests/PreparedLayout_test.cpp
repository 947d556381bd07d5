// A long list whose cells wrap, in several fonts and over several pages, prepared and printed to
// PDF: page breaks, the place and size of every object, the texts and where the PDF shows them
// are pinned to the values this layout has always given, so that a change in how text is
// measured or drawn cannot move anything unnoticed.

#include "platform/report/Export.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;
using ds::FieldType;

namespace {

// The flags go by position: bold, italic, underline. font(8, false, false, true) is underlined,
// neither bold nor italic.
FontSpec font(double size, bool bold = false, bool italic = false, bool underline = false)
{
    FontSpec f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

ReportObject cell(const QString& content, QRectF rect, FontSpec f, Stretch stretch, bool wrap, HAlign h = HAlign::Left,
                  VAlign v = VAlign::Center)
{
    ReportObject o = text(content, rect);
    o.font = std::move(f);
    o.stretch = stretch;
    o.wordWrap = wrap;
    o.hAlign = h;
    o.vAlign = v;
    o.borders = Borders{true, true, true, true};
    return o;
}

// Names short and long, Chinese and Latin, some repeated, one with a line break of its own.
std::unique_ptr<ds::DataSet> listRows()
{
    static const char* const names[] = {
        "螺丝钉", "六角螺母 M6 镀锌", "不锈钢自攻螺丝 ST4.2×16 十字盘头 每盒一千只装", "箱",
        "Hex bolt M8x40 grade 8.8 zinc plated, box of 200", "扳手\n套装", "电工胶布（黑色）加厚耐高温阻燃型 20 米", "螺丝钉"};
    static const char* const notes[] = {"", "加急", "月底前送到，送货前请先电话联系仓库管理员", "见附页",
                                        "Deliver to the back door, ring twice", "备注\n第二行\n第三行"};
    std::vector<ds::Row> rows;
    // Names run through 8 entries and notes through 6, in the order 0, 5, 4, 3, 2, 1, so a pairing
    // of name and note comes back after 24 rows. Row i = 3 has name 3, note 15 % 6 = 3 and raw
    // amount 12500 + (111 % 101) * 2500 = 37500. All values follow from i alone, which the fixed
    // digests depend on.
    for (int i = 0; i < 140; ++i)
        rows.push_back({int64_t(i + 1), QString::fromUtf8(names[i % 8]), QString::fromUtf8(notes[(i * 5) % 6]),
                        Currency::fromRaw(12500 + (i * 37) % 101 * 2500)});
    // The fields stand in the order in which the values are pushed into each row.
    return dataSet({field("xh", FieldType::Integer), field("pm", FieldType::String, 80), field("bz", FieldType::String, 80),
                    field("je", FieldType::Fixed, 18, 4)},
                   std::move(rows));
}

// The four data cells join without gaps, at 0, 12, 80 and 160 mm, to the full 190 mm of the title
// and header. Only the "pm" cell has Stretch::Grow, the others Stretch::Fill; the expected page
// bottoms hold for this arrangement, these fonts and these widths.
Template listTemplate()
{
    PageTemplate page;
    page.reportTitle = band(BandKind::ReportTitle, 12,
                            {cell(QStringLiteral("商品明细清单"), QRectF(0, 0, 190, 12), font(18, true), Stretch::None, false, HAlign::Center)});
    page.pageHeader = band(BandKind::PageHeader, 7,
                           {cell(QStringLiteral("朔风商贸有限公司 · 第 [PAGE] 页"), QRectF(0, 0, 190, 7), font(10, false, true), Stretch::None,
                                 false, HAlign::Right)});
    // The page total is part of every footer's text, so one page more or less changes the footers
    // of all pages in the digest, not just the last.
    page.pageFooter = band(BandKind::PageFooter, 8,
                           {cell(QStringLiteral("第 [PAGE] 页 / 共 [TOTALPAGES] 页"), QRectF(0, 1, 190, 6), font(8, false, false, true),
                                 Stretch::None, false, HAlign::Center)});
    DataSection lines;
    lines.dataSet = QStringLiteral("主表");
    ReportObject amount = cell(QStringLiteral("[主表.\"je\"]"), QRectF(160, 0, 30, 6), font(9), Stretch::Fill, false, HAlign::Right);
    amount.displayFormat = QStringLiteral("#,##0.00");
    lines.data = band(BandKind::Data, 6,
                      {cell(QStringLiteral("[LINE]"), QRectF(0, 0, 12, 6), font(9), Stretch::Fill, true, HAlign::Center),
                       cell(QStringLiteral("[主表.\"pm\"]"), QRectF(12, 0, 68, 6), font(11, true), Stretch::Grow, true),
                       cell(QStringLiteral("[主表.\"bz\"]"), QRectF(80, 0, 80, 6), font(9, false, true), Stretch::Fill, true,
                            HAlign::Center, VAlign::Top),
                       amount},
                      QStringLiteral("Lines"));
    page.sections = {lines};
    Template t;
    t.name = QStringLiteral("清单");
    t.pages = {page};
    return t;
}

// Every placed object of a page, one line each: kind, rectangle to 1/10 000 mm, text.
QString describe(const PreparedPage& page)
{
    QString out;
    // The text is the last argument on purpose: chained arg() calls replace markers in the string
    // built so far, so a text containing something like %1 would be filled in by a later call.
    // Fonts and borders are not written, and the kind goes in as a number, so renumbering its enum
    // changes the digest.
    for (const PageItem& item : page.items)
        out += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(int(item.kind))
                   .arg(item.rect.left(), 0, 'f', 4)
                   .arg(item.rect.top(), 0, 'f', 4)
                   .arg(item.rect.width(), 0, 'f', 4)
                   .arg(item.rect.height(), 0, 'f', 4)
                   .arg(item.text);
    return out;
}

QString digest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

class PreparedLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = listRows();
        r.setTemplate(listTemplate());
        r.setDataSet(QStringLiteral("主表"), data.get());
    }

    // Declared before the report, which gets only a raw pointer to it: members are destroyed in
    // reverse order, so the data set outlives the report.
    std::unique_ptr<ds::DataSet> data;
    Report r;
};

TEST_F(PreparedLayoutTest, PagesAndObjectsStayWhereTheyAlwaysWere)
{
    // Bottom of the last row of each page, and how many rows it holds.
    const std::vector<std::pair<int, double>> expectedPages = {{24, 272.94}, {25, 267.16}, {25, 275.37},
                                                               {26, 279.00}, {25, 272.78}, {15, 168.65}};
    const QString expectedDigest = QStringLiteral("40b3c0079a731a8165fb845be9aa2181b46e4efd");
    // The same report is prepared twice over the same data set, and both results must match the
    // same values: nothing left over from the first run, such as a read position or a line count,
    // may show in the second.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first preparation" : "second preparation");
        const PrepareResult result = r.prepare();
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const PreparedReport& report = *result.report;
        QString all;
        std::vector<std::pair<int, double>> pages;
        for (const PreparedPage& page : report.pages) {
            // The extra line break marks the end of a page, so an object that slips to the next
            // page changes the digest even if its own line stays the same.
            all += describe(page) + u'\n';
            int rows = 0;
            double bottom = 0;
            for (const PageItem& item : page.items)
                if (item.rect.left() == 10 && item.rect.width() == 12) {
                    ++rows;
                    bottom = item.rect.bottom();
                }
            pages.emplace_back(rows, bottom);
        }
        // Fatal, because the loop below indexes both lists by the same number.
        ASSERT_EQ(pages.size(), expectedPages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].first, expectedPages[p].first) << "page " << p + 1;
            EXPECT_NEAR(pages[p].second, expectedPages[p].second, 1e-4) << "page " << p + 1;
        }
        EXPECT_EQ(digest(all), expectedDigest) << all.toStdString();
    }
}

// The PDF's words and their boxes, as pdftotext reads them back.
TEST_F(PreparedLayoutTest, ThePdfShowsTheSameWordsInTheSamePlaces)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const PrepareResult result = r.prepare();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QString pdf = outputDir() + QStringLiteral("/wrapped-list.pdf");
    ASSERT_TRUE(exportReport(*result.report, ExportFormat::Pdf, pdf).ok());
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(stocktest::WaitMs));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList words;
    // Keeps only the opening page and word elements with their coordinates; the rest of the
    // output, such as the document head, does not enter the digest.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("<word")) || line.trimmed().startsWith(QLatin1String("<page")))
            words << line.trimmed();
    // The page lines count here too, so this is not the bare number of words.
    EXPECT_EQ(words.size(), 1131);
    EXPECT_EQ(digest(words.join(u'\n')), QStringLiteral("2107e7c7e92a0603b63700564393ed063b22047d")) << words.join(u'\n').toStdString();
}

} // namespace
