// Preparation: page overflow with repeated column headers, master-detail documents, groups,
// keep-together, page switches, stretching, empty data and the bounds that keep a template
// from running away.

#include "platform/report/tests/ReportTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

using namespace reporttest;
using namespace report;
using ds::FieldType;

namespace {

constexpr double FooterTop = 297 - 10 - 8;  // A4, bottom margin 10, page footer 8

// Documents (主表) and their lines (从表), the lines of all documents mixed in one data set.
struct Documents {
    std::unique_ptr<ds::DataSet> docs;
    std::unique_ptr<ds::DataSet> lines;
    std::map<QString, Currency> totals;

    explicit Documents(const std::vector<std::pair<QString, int>>& lineCounts)
    {
        std::vector<ds::Row> docRows, lineRows;
        int longest = 0;
        for (const auto& [doc, count] : lineCounts) {
            docRows.push_back({doc, doc + QStringLiteral("-单号"), QStringLiteral("客户") + doc, QDate(2024, 3, 1)});
            longest = std::max(longest, count);
        }
        // Interleaved, so that only the link keeps each document's lines together.
        for (int i = 1; i <= longest; ++i) {
            for (const auto& [doc, count] : lineCounts) {
                if (i > count)
                    continue;
                const Currency amount = Currency::fromRaw(10000 * i + 2500);
                totals[doc] += amount;
                lineRows.push_back({doc, QStringLiteral("%1-品名-%2").arg(doc).arg(i), Currency::fromInt(i), amount,
                                    QStringLiteral("类别%1").arg((i - 1) / 4 + 1)});
            }
        }
        docs = dataSet({field("lsh", FieldType::String, 10), field("djbh", FieldType::String, 20), field("wldw", FieldType::String, 40),
                        field("rq", FieldType::Date)},
                       std::move(docRows));
        lines = dataSet({field("lsh", FieldType::String, 10), field("pm", FieldType::String, 40), field("sl", FieldType::Fixed, 18, 4),
                         field("je", FieldType::Fixed, 18, 4), field("lb", FieldType::String, 10)},
                        std::move(lineRows));
    }

    void offerTo(Report& r) const
    {
        r.setDataSet(QStringLiteral("主表"), docs.get(), {{"djbh", "单据编号"}, {"wldw", "往来单位"}, {"rq", "日期"}});
        r.setDataSet(QStringLiteral("从表"), lines.get(), {{"pm", "品名"}, {"sl", "数量"}, {"je", "金额"}, {"lb", "类别"}});
    }
};

std::shared_ptr<const PreparedReport> prepared(Report& r)
{
    const PrepareResult result = r.prepare();
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.report;
}

// Texts of all pages with the page (1-based) each stands on.
std::vector<std::pair<int, QString>> allTexts(const PreparedReport& report)
{
    std::vector<std::pair<int, QString>> out;
    for (int p = 0; p < report.pageCount(); ++p)
        for (const QString& t : texts(report.pages[size_t(p)]))
            out.emplace_back(p + 1, t);
    return out;
}

int pageOf(const PreparedReport& report, const QString& text)
{
    for (const auto& [page, t] : allTexts(report))
        if (t == text)
            return page;
    return 0;
}

int countOf(const PreparedPage& page, const QString& text) { return int(texts(page).count(text)); }

void expectNothingBelowTheFooter(const PreparedReport& report)
{
    for (int p = 0; p < report.pageCount(); ++p)
        for (const PageItem& item : report.pages[size_t(p)].items)
            if (item.rect.top() < FooterTop - 0.01) {
                EXPECT_LE(item.rect.bottom(), FooterTop + 0.01) << "page " << p + 1 << ": " << item.text.toStdString();
            }
}

TEST(Pagination, MasterDetailDocumentOverflowsWithRepeatedHeaderAndTotalsLast)
{
    const Documents data({{QStringLiteral("A"), 45}, {QStringLiteral("B"), 2}});
    Report r;
    ASSERT_TRUE(r.loadFromFile(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3")));
    data.offerTo(r);
    const auto report = prepared(r);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 2);
    const PreparedPage& first = report->pages[0];
    const PreparedPage& second = report->pages[1];

    // Page 1: the document, its column header once and as many lines as fit (10 + 14 + 7 + 41 * 6 = 277).
    EXPECT_EQ(countOf(first, QStringLiteral("A-单号")), 1);
    EXPECT_EQ(countOf(first, QStringLiteral("品名")), 1);
    EXPECT_EQ(pageOf(*report, QStringLiteral("A-品名-41")), 1);
    EXPECT_EQ(pageOf(*report, QStringLiteral("A-品名-42")), 2);
    // Page 2 starts with the repeated column header, then the rest of the lines and the totals.
    ASSERT_FALSE(second.items.empty());
    EXPECT_EQ(second.items.front().text, QStringLiteral("序号"));
    EXPECT_DOUBLE_EQ(second.items.front().rect.top(), 10);
    EXPECT_EQ(countOf(second, QStringLiteral("品名")), 2);  // document A continued, document B
    EXPECT_EQ(pageOf(*report, QStringLiteral("合计 45 行")), 2);
    EXPECT_EQ(countOf(second, data.totals.at(QStringLiteral("A")).toString(2, true)), 1);
    EXPECT_EQ(countOf(first, data.totals.at(QStringLiteral("A")).toString(2, true)), 0);
    EXPECT_EQ(countOf(second, QStringLiteral("990")), 0);
    EXPECT_EQ(countOf(second, QStringLiteral("1035")), 1);  // the quantities 1 + ... + 45

    // Each line once, in order, under its own document; line numbers restart per document.
    QStringList names;
    for (const auto& [page, t] : allTexts(*report))
        if (t.contains(QStringLiteral("-品名-")))
            names << t;
    QStringList expected;
    for (int i = 1; i <= 45; ++i)
        expected << QStringLiteral("A-品名-%1").arg(i);
    expected << QStringLiteral("B-品名-1") << QStringLiteral("B-品名-2");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(pageOf(*report, QStringLiteral("合计 2 行")), 2);
    const QStringList onSecond = texts(second);
    EXPECT_EQ(onSecond.value(onSecond.indexOf(QStringLiteral("B-品名-1")) - 1), QStringLiteral("1"));
    EXPECT_EQ(onSecond.value(onSecond.indexOf(QStringLiteral("B-品名-2")) - 1), QStringLiteral("2"));

    EXPECT_EQ(countOf(first, QStringLiteral("1/2")), 1);
    EXPECT_EQ(countOf(second, QStringLiteral("2/2")), 1);
    expectNothingBelowTheFooter(*report);
}

// A list of `rows` rows with a repeated column header, page numbers and a summary.
Template listTemplate()
{
    PageTemplate page;
    page.pageHeader = band(BandKind::PageHeader, 10, {text(QStringLiteral("商品销售明细"), QRectF(0, 0, 190, 8))});
    DataSection lines;
    lines.dataSet = QStringLiteral("从表");
    lines.columnHeader = band(BandKind::ColumnHeader, 6, {text(QStringLiteral("行"), QRectF(0, 0, 20, 6)), text(QStringLiteral("金额"), QRectF(20, 0, 40, 6))});
    lines.data = band(BandKind::Data, 5, {text(QStringLiteral("[LINE]"), QRectF(0, 0, 20, 5)), text(QStringLiteral("[从表.金额]"), QRectF(20, 0, 40, 5))},
                      QStringLiteral("Lines"));
    page.sections.append(lines);
    page.pageFooter = band(BandKind::PageFooter, 8, {text(QStringLiteral("第[PAGE]页/共[TOTALPAGES]页"), QRectF(0, 2, 190, 5))});
    page.reportSummary = band(BandKind::ReportSummary, 6, {text(QStringLiteral("[COUNT(Lines)] 行，合计 [SUM(从表.金额, Lines)]"), QRectF(0, 0, 190, 6))});
    Template t;
    t.pages.append(page);
    return t;
}

TEST(Pagination, AThousandRowsFlowOverPagesInOrder)
{
    const Documents data({{QStringLiteral("A"), 1000}});
    Template t = listTemplate();
    // Aggregates in the page footer run over the rows of that page.
    t.pages[0].pageFooter->objects.append(text(QStringLiteral("本页 [COUNT(Lines)] 行，小计 [SUM(从表.金额, Lines)]"), QRectF(100, 2, 90, 5)));
    Report r;
    r.setTemplate(t);
    data.offerTo(r);
    const auto report = prepared(r);
    ASSERT_TRUE(report);
    // 10 (margin) + 10 (page header) + 6 (column header) + 50 rows * 5 = 276 <= 279; the
    // summary no longer fits under the last 50 rows and opens page 21.
    ASSERT_EQ(report->pageCount(), 21);
    int expectedLine = 1;
    for (int p = 0; p < report->pageCount(); ++p) {
        const PreparedPage& page = report->pages[size_t(p)];
        const QStringList t = texts(page);
        ASSERT_GE(t.size(), 3);
        EXPECT_EQ(t[0], QStringLiteral("商品销售明细"));
        if (p < 20) {
            EXPECT_EQ(t[1], QStringLiteral("行"));  // the column header on every page of rows, under the page header
        }
        for (const PageItem& item : page.items)
            if (item.rect.left() == 10 && item.rect.width() == 20 && item.rect.height() == 5) {
                EXPECT_EQ(item.text, QString::number(expectedLine++)) << "page " << p + 1;
            }
        EXPECT_EQ(t.value(t.size() - 2), QStringLiteral("第%1页/共%2页").arg(p + 1).arg(report->pageCount()));
        // Amounts are i + 0.25 for row i: the rows of page p + 1 are 50p + 1 to 50p + 50.
        const Currency subtotal = p < 20 ? Currency::fromRaw((50 * 50 * p + 1275) * 10000 + 50 * 2500) : Currency();
        EXPECT_EQ(t.last(), QStringLiteral("本页 %1 行，小计 %2").arg(p < 20 ? 50 : 0).arg(subtotal.toSqlText())) << "page " << p + 1;
    }
    EXPECT_EQ(expectedLine, 1001);
    Currency total;
    for (const auto& [doc, amount] : data.totals)
        total += amount;
    EXPECT_EQ(pageOf(*report, QStringLiteral("1000 行，合计 %1").arg(total.toSqlText())), 21);
    EXPECT_EQ(texts(report->pages[20]).size(), 4);
    expectNothingBelowTheFooter(*report);
}

// What one page of a printed document holds: its table rows by number, its column titles and
// whether the totals stand on it.
struct TablePage {
    QStringList rowNumbers;
    int titles = 0;
    bool totals = false;
};

// Every object of every page: where it stands and what it shows.
std::vector<std::tuple<int, QRectF, QString>> placed(const PreparedReport& report)
{
    std::vector<std::tuple<int, QRectF, QString>> out;
    for (int p = 0; p < report.pageCount(); ++p)
        for (const PageItem& item : report.pages[size_t(p)].items)
            out.emplace_back(p, item.rect, item.text);
    return out;
}

// A text that reads the page count shows the final count, and the pages are laid out as if
// it had been known from the start: the same pages as a template that has the final text
// written in, whether the count only fills in a text or also decides what grows or shows.
TEST(Pagination, TextsShowTheFinalPageCountAndAreLaidOutWithIt)
{
    const Documents data({{QStringLiteral("A"), 200}});
    const QString wrapping = QStringLiteral("多页的清单里这一格的文字很长，要折成好几行才能放下");
    const QString byCount = QStringLiteral("[IIF(TOTALPAGES > 1, '%1', '短')]").arg(wrapping);
    struct Case {
        const char* what;
        QString withCount, visibleIf;
        Stretch stretch;
        QString written;  // the same object with what the final count makes of it
    } cases[] = {
        {"a fixed text", byCount, {}, Stretch::None, wrapping},
        {"a growing text", byCount, {}, Stretch::Grow, wrapping},
        {"a growing text shown by the count", wrapping, QStringLiteral("TOTALPAGES > 1"), Stretch::Grow, wrapping},
        {"the count beside a sum", QStringLiteral("[SUM(从表.金额, Lines)] / [TOTALPAGES]"), {}, Stretch::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto withObject = [&](const QString& content, const QString& visibleIf) {
            Template t = listTemplate();
            ReportObject o = text(content, QRectF(60, 0, 40, 5));
            o.stretch = c.stretch;
            o.wordWrap = true;
            o.visibleIf = visibleIf;
            t.pages[0].sections[0].data.objects.append(o);
            Report r;
            r.setTemplate(t);
            data.offerTo(r);
            return prepared(r);
        };
        const auto counted = withObject(c.withCount, c.visibleIf);
        ASSERT_TRUE(counted);
        for (int p = 0; p < counted->pageCount(); ++p)
            EXPECT_EQ(countOf(counted->pages[size_t(p)], QStringLiteral("第%1页/共%2页").arg(p + 1).arg(counted->pageCount())), 1) << "page " << p + 1;
        if (c.written.isEmpty()) {
            const QString final = QStringLiteral("%1 / %2").arg(data.totals.at(QStringLiteral("A")).toSqlText()).arg(counted->pageCount());
            int shown = 0;
            for (const auto& [page, t] : allTexts(*counted))
                if (t.contains(QLatin1String(" / "))) {
                    EXPECT_EQ(t, final) << "page " << page;
                    ++shown;
                }
            EXPECT_EQ(shown, 200);
            continue;
        }
        const auto written = withObject(c.written, {});
        ASSERT_TRUE(written);
        EXPECT_GT(counted->pageCount(), 1);
        EXPECT_EQ(placed(*counted), placed(*written));
    }
}


std::vector<TablePage> tablePages(const PreparedReport& report, double numberColumnLeft)
{
    std::vector<TablePage> pages;
    for (const PreparedPage& page : report.pages) {
        TablePage p;
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Text)
                continue;
            bool number = false;
            item.text.toInt(&number);
            if (number && qAbs(item.rect.left() - numberColumnLeft) < 0.01 && qAbs(item.rect.width() - 10) < 0.01)
                p.rowNumbers << item.text;
            p.titles += item.text == QStringLiteral("序号");
            p.totals = p.totals || item.text == QStringLiteral("合计");
        }
        pages.push_back(p);
    }
    return pages;
}

// A document of a shop's template printed with any number of lines, with and without blank rows
// up to a minimum: every page that holds rows or the totals has the column titles once at its
// top, the totals follow at least one row on their page, and no row is lost or repeated.
TEST(Pagination, EveryPageOfTheTableHasItsTitlesAndTheTotalsNeverStandAlone)
{
    int totalsAloneWithoutKeeping = 0;
    for (const int minimum : {0, 50}) {
        for (int lineCount = 1; lineCount <= 120; ++lineCount) {
            SCOPED_TRACE(testing::Message() << lineCount << " lines, minimum " << minimum);
            const Invoice invoice(lineCount, minimum);
            for (const bool keep : {true, false}) {
                Template t = makeDefaultTemplate(Invoice::templateSpec());
                ASSERT_TRUE(t.pages[0].reportSummary->keepWithData);
                t.pages[0].reportSummary->keepWithData = keep;
                Report r;
                r.setTemplate(t);
                invoice.offerTo(r);
                r.functions().add(capitalsFunction());
                const auto report = prepared(r);
                ASSERT_TRUE(report);
                const std::vector<TablePage> pages = tablePages(*report, t.pages[0].setup.marginLeft);
                const TablePage& last = pages.back();
                ASSERT_TRUE(last.totals);
                if (!keep) {
                    totalsAloneWithoutKeeping += last.rowNumbers.isEmpty();
                    continue;
                }
                QStringList all;
                for (size_t p = 0; p < pages.size(); ++p) {
                    all += pages[p].rowNumbers;
                    EXPECT_EQ(pages[p].titles, 1) << "page " << p + 1;
                    EXPECT_FALSE(pages[p].rowNumbers.isEmpty()) << "page " << p + 1;
                }
                QStringList expected;
                for (int i = 1; i <= std::max(lineCount, minimum); ++i)
                    expected << QString::number(i);
                EXPECT_EQ(all, expected);
                expectNothingBelowTheFooter(*report);
            }
        }
    }
    // Without keeping the totals with the rows, some of these documents end with a page of
    // totals only: the cases above are the ones that matter.
    EXPECT_GT(totalsAloneWithoutKeeping, 0);
}

TEST(Pagination, EmptyDataSetsGiveOnePageWithZeroTotals)
{
    Invoice invoice(0);
    Report r;
    r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
    invoice.offerTo(r);
    r.functions().add(capitalsFunction());
    auto report = prepared(r);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 1);
    const QStringList t = texts(report->pages[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("朔风商贸有限公司")));
    EXPECT_FALSE(t.contains(QStringLiteral("品名")));  // a data band without rows prints nothing
    EXPECT_EQ(t.count(QStringLiteral("0.00")), 2);     // quantity and amount totals
    EXPECT_TRUE(t.contains(QStringLiteral("金额大写：大写(0.00)")));

    const Documents none({});
    Report list;
    ASSERT_TRUE(list.loadFromFile(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3")));
    none.offerTo(list);
    report = prepared(list);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 1);
    EXPECT_EQ(texts(report->pages[0]), QStringList{QStringLiteral("1/1")});
}

TEST(Pagination, KeepTogetherMovesADocumentThatWouldSplit)
{
    // Document A leaves 279 - (10 + 14 + 7 + 36 * 6 + 7) = 25 mm: room for B's 14 mm master
    // band, not for its 58 mm with lines. Without keep-together the master band stays behind.
    const Documents data({{QStringLiteral("A"), 36}, {QStringLiteral("B"), 5}});
    for (const bool keep : {false, true}) {
        Report r;
        ASSERT_TRUE(r.loadFromFile(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3")));
        Template t = r.layout();
        t.pages[0].sections[0].keepTogether = keep;
        r.setTemplate(t);
        data.offerTo(r);
        const auto report = prepared(r);
        ASSERT_TRUE(report);
        ASSERT_EQ(report->pageCount(), 2);
        EXPECT_EQ(pageOf(*report, QStringLiteral("B-单号")), keep ? 2 : 1) << keep;
        EXPECT_EQ(pageOf(*report, QStringLiteral("B-品名-5")), 2) << keep;
        EXPECT_EQ(countOf(report->pages[1], QStringLiteral("品名")), 1) << keep;
        EXPECT_EQ(texts(report->pages[1]).count(QStringLiteral("2/2")), 1) << keep;
        EXPECT_EQ(texts(report->pages[0]).count(QStringLiteral("1/2")), 1) << keep;
        expectNothingBelowTheFooter(*report);
    }
}

TEST(Pagination, GroupsPrintHeadersAndSubtotals)
{
    const Documents data({{QStringLiteral("A"), 10}});  // categories of 4, 4 and 2 lines
    Template t = listTemplate();
    DataSection& lines = t.pages[0].sections[0];
    Group g;
    g.condition = QStringLiteral("从表.类别");
    g.header = band(BandKind::GroupHeader, 6, {text(QStringLiteral("[从表.类别]（[COUNT()] 行）"))});
    g.footer = band(BandKind::GroupFooter, 6, {text(QStringLiteral("小计 [SUM(从表.金额)]，第 [LINE] 行止"))});
    lines.groups.append(g);
    Report r;
    r.setTemplate(t);
    data.offerTo(r);
    const auto report = prepared(r);
    ASSERT_TRUE(report);
    const QStringList all = texts(report->pages[0]);
    const QStringList groupTexts = all.filter(QRegularExpression(QStringLiteral("^(类别|小计)")));
    EXPECT_EQ(groupTexts, (QStringList{QStringLiteral("类别1（4 行）"), QStringLiteral("小计 11，第 4 行止"),
                                       QStringLiteral("类别2（4 行）"), QStringLiteral("小计 27，第 8 行止"),
                                       QStringLiteral("类别3（2 行）"), QStringLiteral("小计 19.5，第 10 行止")}));
    // The group header comes right before its first row, the footer right after its last.
    EXPECT_EQ(all.value(all.indexOf(QStringLiteral("类别2（4 行）")) + 1), QStringLiteral("5"));
    EXPECT_EQ(all.value(all.indexOf(QStringLiteral("小计 27，第 8 行止")) - 1), QStringLiteral("8.25"));
    EXPECT_TRUE(all.contains(QStringLiteral("10 行，合计 57.5")));
}

TEST(Pagination, PageBandSwitchesAndVisibility)
{
    const Documents data({{QStringLiteral("A"), 120}});
    Template t = listTemplate();
    PageTemplate& page = t.pages[0];
    page.pageHeader->printOnFirstPage = false;
    page.pageHeader->printOnLastPage = false;
    page.pageFooter->printOnLastPage = false;
    page.reportTitle = band(BandKind::ReportTitle, 12, {text(QStringLiteral("报表标题"))});
    // Rows from quantity 11 on, and their amounts from 115 on: 50 rows on page 1 (title 12
    // instead of the page header), 50 on page 2, 10 and the summary on page 3.
    page.sections[0].data.visibleIf = QStringLiteral("从表.数量 > 10");
    page.sections[0].data.objects[1].visibleIf = QStringLiteral("从表.数量 >= 115");
    Report r;
    r.setTemplate(t);
    data.offerTo(r);
    const auto report = prepared(r);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 3);
    const QString header = QStringLiteral("商品销售明细");
    EXPECT_EQ(texts(report->pages[0]).mid(0, 3), (QStringList{QStringLiteral("报表标题"), QStringLiteral("行"), QStringLiteral("金额")}));
    EXPECT_EQ(texts(report->pages[0]).value(3), QStringLiteral("11"));  // LINE counts the hidden rows too
    EXPECT_EQ(countOf(report->pages[0], header), 0);
    EXPECT_EQ(countOf(report->pages[1], header), 1);
    EXPECT_EQ(countOf(report->pages[2], header), 0);
    EXPECT_EQ(countOf(report->pages[0], QStringLiteral("第1页/共3页")), 1);
    EXPECT_EQ(countOf(report->pages[1], QStringLiteral("第2页/共3页")), 1);
    EXPECT_EQ(countOf(report->pages[2], QStringLiteral("第3页/共3页")), 0);
    EXPECT_EQ(countOf(report->pages[2], QStringLiteral("120")), 1);
    QStringList amounts;
    for (const auto& [p, text] : allTexts(*report))
        if (text.endsWith(QLatin1String(".25")))
            amounts << text;
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("115.25"), QStringLiteral("116.25"), QStringLiteral("117.25"),
                                    QStringLiteral("118.25"), QStringLiteral("119.25"), QStringLiteral("120.25")}));
    expectNothingBelowTheFooter(*report);
}

TEST(Pagination, StretchedTextsGrowTheirBandAndFillCellsFollow)
{
    Invoice invoice(2);
    invoice.lines->edit();
    invoice.lines->setValue("pm", QStringLiteral("特级初榨橄榄油 1L 礼盒装（含两只玻璃瓶与一只木质礼品盒，适合节日馈赠与家庭日常烹饪使用）"));
    invoice.lines->post();
    Report r;
    r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
    invoice.offerTo(r);
    const auto report = prepared(r);
    ASSERT_TRUE(report);
    const PreparedPage& page = report->pages[0];
    const PageItem* longName = nullptr;
    for (const PageItem& item : page.items)
        if (item.text.startsWith(QStringLiteral("特级初榨")))
            longName = &item;
    ASSERT_TRUE(longName);
    EXPECT_GT(longName->rect.height(), 6.5 * 2);  // wrapped onto three or more lines
    // Every cell of that row shares its top and bottom, and the next row starts below it.
    int cells = 0;
    for (const PageItem& item : page.items) {
        if (item.rect.top() == longName->rect.top()) {
            ++cells;
            EXPECT_DOUBLE_EQ(item.rect.bottom(), longName->rect.bottom()) << item.text.toStdString();
        }
    }
    EXPECT_EQ(cells, 7);
    const PageItem* next = findText(page, QStringLiteral("SP1002"));
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->rect.top(), longName->rect.bottom());
}

TEST(Pagination, OversizedBandsAndRunawayPageCountsEnd)
{
    const Documents data({{QStringLiteral("A"), 3}});
    Template t = listTemplate();
    t.pages[0].sections[0].data.height = 400;  // taller than the page: cut, one row per page
    Report r;
    r.setTemplate(t);
    data.offerTo(r);
    auto report = prepared(r);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 4);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(texts(report->pages[size_t(p)]).value(3), QString::number(p + 1));
    EXPECT_EQ(texts(report->pages[3]).value(1), QStringLiteral("3 行，合计 6.75"));
    expectNothingBelowTheFooter(*report);

    const Documents many({{QStringLiteral("A"), MaxPreparedPages + 1}});
    Template tiny = listTemplate();
    tiny.pages[0].setup.paper = QSizeF(100, 40);
    tiny.pages[0].pageHeader.reset();
    tiny.pages[0].pageFooter.reset();
    tiny.pages[0].sections[0].data.height = 15;
    Report runaway;
    runaway.setTemplate(tiny);
    many.offerTo(runaway);
    const PrepareResult result = runaway.prepare();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, QStringLiteral("报表将超过%1页，已停止").arg(MaxPreparedPages));
}

TEST(Pagination, AggregatesThatWouldReadTooManyRowsFail)
{
    // A sum in the data band reads every row for every row. Here 40 sums per row of 3 000 rows
    // would read 360 million rows per pass; the template fails instead of holding the client.
    const Documents data({{QStringLiteral("A"), 3000}});
    QStringList sums;
    for (int i = 0; i < 40; ++i)
        sums << QStringLiteral("SUM(从表.金额)");
    Template t = listTemplate();
    t.pages[0].sections[0].data.objects.append(text(u'[' + sums.join(QStringLiteral(" + ")) + u']', QRectF(60, 0, 40, 5)));
    Report r;
    r.setTemplate(t);
    data.offerTo(r);
    const PrepareResult result = r.prepare();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, QStringLiteral("报表的合计与计数将读取超过%1行，已停止").arg(MaxAggregateRows));

    // A running total of a few thousand rows stays well within the bound.
    Template running = listTemplate();
    running.pages[0].sections[0].data.objects.append(text(QStringLiteral("[SUM(从表.金额)]"), QRectF(60, 0, 40, 5)));
    Report fine;
    fine.setTemplate(running);
    data.offerTo(fine);
    const auto report = prepared(fine);
    ASSERT_TRUE(report);
    EXPECT_EQ(texts(report->pages[0]).value(5), data.totals.at(QStringLiteral("A")).toSqlText());
}

TEST(Pagination, PreparingAgainStartsFromScratch)
{
    Documents data({{QStringLiteral("A"), 120}});
    Report r;
    r.setTemplate(listTemplate());
    data.offerTo(r);
    auto first = prepared(r);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pageCount(), 3);
    EXPECT_EQ(r.prepared(), first);

    data.lines->setFilter([](const ds::RowView& row) { return std::get<Currency>(row.value(QStringLiteral("sl"))) <= Currency::fromInt(10); });
    auto second = prepared(r);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pageCount(), 1);
    EXPECT_EQ(texts(second->pages[0]).last(), QStringLiteral("第1页/共1页"));
    EXPECT_EQ(first->pageCount(), 3);  // a result handed out before stays as it was

    r.removeDataSet(QStringLiteral("从表"));
    EXPECT_FALSE(r.prepare().ok());
    EXPECT_EQ(r.prepared(), nullptr);

    // A data set destroyed meanwhile is no longer offered.
    data.offerTo(r);
    data.lines.reset();
    const PrepareResult gone = r.prepare();
    EXPECT_EQ(gone.error, QStringLiteral("数据区“Lines”：未知的数据集“从表”"));
}

} // namespace
