// Default templates built from column descriptions: an invoice with lines, blank rows, totals
// and the amount in capitals; a document without lines; a statistics report; wide tables.

#include "platform/report/tests/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;

namespace {

// Turns column descriptions into templates, fills them with data and checks the texts and
// positions on the finished page. Each test follows the same path: a spec goes through
// makeDefaultTemplate, the template and data sets are given to a Report, and prepare makes the
// pages that are inspected. A failed preparation is recorded here but does not stop the test, so
// callers assert the returned pointer before using it. rowOf rebuilds a table row from loose page
// items, which lets whole rows be compared as string lists.
std::shared_ptr<const PreparedReport> prepare(Report& r)
{
    const PrepareResult result = r.prepare();
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.report;
}

// The texts of one table row: the items sharing the top of `first`, left to right.
QStringList rowOf(const PreparedPage& page, const QString& first)
{
    // A text missing from the page gives an empty list, so the caller's comparison fails instead
    // of a null pointer being read.
    const PageItem* anchor = findText(page, first);
    if (!anchor)
        return {};
    std::vector<const PageItem*> cells;
    // Tops are compared exactly: a cell belongs to the row only if its top is the identical
    // double.
    for (const PageItem& item : page.items)
        if (item.kind == ItemKind::Text && item.rect.top() == anchor->rect.top())
            cells.push_back(&item);
    // Sorting by left edge makes the result independent of the order in which the items were put
    // on the page.
    std::sort(cells.begin(), cells.end(), [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    QStringList out;
    // Empty cells stay in as empty strings, so a blank invoice row still gives seven entries.
    for (const PageItem* c : cells)
        out << c->text;
    return out;
}

TEST(DefaultTemplate, InvoiceHasHeaderLinesBlankRowsTotalsCapitalsAndSignatures)
{
    Invoice invoice(3, 10);
    Report r;
    const Template t = makeDefaultTemplate(Invoice::templateSpec());
    EXPECT_EQ(t.name, QStringLiteral("销售出库单"));
    EXPECT_EQ(t.pages.at(0).setup.orientation, Orientation::Portrait);
    r.setTemplate(t);
    invoice.offerTo(r);
    // The capitals line calls this function, so it has to be registered before prepare. Its result
    // wraps the amount it received, as in 大写(358.75), which shows that the total was passed.
    r.functions().add(capitalsFunction());
    const auto report = prepare(r);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->pageCount(), 1);
    const PreparedPage& page = report->pages[0];
    const QStringList all = texts(page);
    EXPECT_EQ(all.mid(0, 6), (QStringList{QStringLiteral("朔风商贸有限公司"), QStringLiteral("销售出库单"), QStringLiteral("单据编号：XS-20240301-007"),
                                          QStringLiteral("日期：2024-03-01"), QStringLiteral("往来单位：杭州百味食品批发部"), QStringLiteral("经手人：王小明")}));
    EXPECT_EQ(rowOf(page, QStringLiteral("序号")), (QStringList{QStringLiteral("序号"), QStringLiteral("商品编号"), QStringLiteral("品名"), QStringLiteral("单位"),
                                                              QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")}));
    // The amount belongs to the same line: 8.00 times 18.75 is 150.00.
    EXPECT_EQ(rowOf(page, QStringLiteral("SP1002")), (QStringList{QStringLiteral("2"), QStringLiteral("SP1002"), QStringLiteral("康师傅红烧牛肉面"),
                                                                QStringLiteral("箱"), QStringLiteral("8.00"), QStringLiteral("18.75"), QStringLiteral("150.00")}));
    // Blank rows 4 to 10 after the lines: numbered, otherwise empty cells.
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(rowOf(page, QString::number(n)), (QStringList{QString::number(n), {}, {}, {}, {}, {}, {}})) << n;
    EXPECT_LT(findText(page, QStringLiteral("SP1003"))->rect.top(), findText(page, QStringLiteral("4"))->rect.top());
    // Four cells against the seven of a line: the label, the quantity total, an empty cell where
    // nothing is summed, and the amount total.
    EXPECT_EQ(rowOf(page, QStringLiteral("合计")), (QStringList{QStringLiteral("合计"), QStringLiteral("24.00"), {}, QStringLiteral("358.75")}));
    EXPECT_TRUE(all.contains(QStringLiteral("金额大写：大写(358.75)")));
    EXPECT_EQ(rowOf(page, QStringLiteral("制单人：")), (QStringList{QStringLiteral("制单人："), QStringLiteral("审核人："), QStringLiteral("经手人："), QStringLiteral("签收人：")}));
    EXPECT_EQ(all.last(), QStringLiteral("第 1 页 / 共 1 页"));

    // The table spans the printable width, its columns in proportion to the grid widths.
    const PageItem* number = findText(page, QStringLiteral("序号"));
    const PageItem* name = findText(page, QStringLiteral("品名"));
    const PageItem* amount = findText(page, QStringLiteral("金额"));
    // The edges at 15 and 195 mm leave a table 180 mm wide.
    EXPECT_DOUBLE_EQ(number->rect.left(), 15);
    EXPECT_DOUBLE_EQ(amount->rect.right(), 195);
    EXPECT_NEAR(name->rect.width() / amount->rect.width(), 200.0 / 90.0, 0.02);
}

TEST(DefaultTemplate, DocumentWithoutLinesTakesItsAmountFromTheHeader)
{
    Invoice invoice(0);
    DefaultTemplateSpec spec;
    spec.title = QStringLiteral("其他收入单");
    spec.companyName = QStringLiteral("[系统设置.公司名称]");
    spec.headerDataSet = QStringLiteral("主表");
    // The brackets in the last label are plain text: they must be printed as they stand and not be
    // evaluated as an expression.
    spec.headerFields = {{"djbh", "单据编号"}, {"je", "金额", 80, HAlign::Right, 2}, {"wldw", "往来单位[客户]"}};
    spec.amountInWordsFunction = QStringLiteral("f数字转大写金额");
    spec.amountField = QStringLiteral("je");
    spec.signatures = {QStringLiteral("经办人")};
    const Template t = makeDefaultTemplate(spec);
    // No line data set was named, so the page has no data section.
    EXPECT_TRUE(t.pages.at(0).sections.isEmpty());
    Report r;
    r.setTemplate(t);
    invoice.offerTo(r);
    r.functions().add(capitalsFunction());
    const auto report = prepare(r);
    ASSERT_TRUE(report);
    // The full list is compared, so a leftover table heading or total row would fail the test.
    EXPECT_EQ(texts(report->pages[0]), (QStringList{QStringLiteral("朔风商贸有限公司"), QStringLiteral("其他收入单"), QStringLiteral("单据编号：XS-20240301-007"),
                                                    QStringLiteral("金额：0.00"), QStringLiteral("往来单位[客户]：杭州百味食品批发部"),
                                                    QStringLiteral("金额大写：大写(0.00)"), QStringLiteral("经办人："), QStringLiteral("第 1 页 / 共 1 页")}));
}

TEST(DefaultTemplate, StatisticsReportAndWideTables)
{
    using ds::FieldType;
    auto rows = dataSet({field("wldw", FieldType::String, 40), field("ysje", FieldType::Fixed, 18, 4), field("ssje", FieldType::Fixed, 18, 4)},
                        {{QStringLiteral("甲公司"), money("100.5"), money("50")}, {QStringLiteral("乙公司"), money("20"), money("20.25")}});
    auto conditions = dataSet({field("QiRi", FieldType::Date), field("ZhiRi", FieldType::Date)}, {{QDate(2024, 1, 1), QDate(2024, 1, 31)}});
    DefaultTemplateSpec spec;
    spec.title = QStringLiteral("应收结算对账");
    spec.headerDataSet = QStringLiteral("统计条件");
    spec.headerFields = {{"QiRi", "起日"}, {"ZhiRi", "止日"}};
    spec.lineDataSet = QStringLiteral("主表");
    spec.lineColumns = {{"wldw", "往来单位", 200}, {"ysje", "应收金额", 100, HAlign::Right, 2, true}, {"ssje", "实收金额", 100, HAlign::Right, 2, true}};
    spec.signatures.clear();
    Report r;
    r.setTemplate(makeDefaultTemplate(spec));
    // The report is handed raw pointers, so rows and conditions must outlive the preparation.
    r.setDataSet(QStringLiteral("主表"), rows.get());
    r.setDataSet(QStringLiteral("统计条件"), conditions.get());
    const auto report = prepare(r);
    ASSERT_TRUE(report);
    const PreparedPage& page = report->pages[0];
    EXPECT_EQ(texts(page).mid(0, 3), (QStringList{QStringLiteral("应收结算对账"), QStringLiteral("起日：2024-01-01"), QStringLiteral("止日：2024-01-31")}));
    EXPECT_EQ(rowOf(page, QStringLiteral("甲公司")), (QStringList{QStringLiteral("甲公司"), QStringLiteral("100.50"), QStringLiteral("50.00")}));
    // 100.5 + 20 gives 120.50 and 50 + 20.25 gives 70.25; the column's two decimals apply to
    // totals as well.
    EXPECT_EQ(rowOf(page, QStringLiteral("合计")), (QStringList{QStringLiteral("合计"), QStringLiteral("120.50"), QStringLiteral("70.25")}));

    // Columns too wide for portrait turn the page.
    spec.lineColumns.append({"memo", "备注", 600});
    // The grid widths now add up to 1000 (200 + 100 + 100 + 600).
    EXPECT_EQ(makeDefaultTemplate(spec).pages.at(0).setup.orientation, Orientation::Landscape);
}

} // namespace
