// Export of what the grid shows, read back with FreeXL cell by cell.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridExport.h"
#include "platform/xls/WorkbookReader.h"

#include "GridTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace gridtest;

// A cell as comparable text; whole numbers come back in the compact integer form, so both
// number forms read as "number:".
QString describe(const xls::CellValue& value)
{
    // The visitor turns each alternative of the value into a kind prefix plus its text, so a cell
    // of the wrong type fails the comparison even when its digits match. An integer passes through
    // double and 17 significant digits: qint64 50 and double 50.0 both give "number:50", while
    // doubles that differ still give different texts.
    struct Describe {
        QString operator()(std::monostate) const { return QStringLiteral("empty"); }
        QString operator()(qint64 v) const { return QStringLiteral("number:") + QString::number(double(v), 'g', 17); }
        QString operator()(double v) const { return QStringLiteral("number:") + QString::number(v, 'g', 17); }
        QString operator()(const QString& v) const { return QStringLiteral("text:") + v; }
        QString operator()(const QDate& v) const { return QStringLiteral("date:") + v.toString(Qt::ISODate); }
        QString operator()(const QDateTime& v) const
        {
            // Spelled out because Qt::ISODate would put a T between date and time.
            return QStringLiteral("datetime:") + v.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        QString operator()(const QTime& v) const { return QStringLiteral("time:") + v.toString(Qt::ISODate); }
    };
    return std::visit(Describe{}, value);
}

// Expected numbers go through describe as well, so 32.0001 gets the same 17-digit form on both
// sides and no digits have to be typed out here.
QString number(double v) { return describe(xls::CellValue(v)); }
QString text(const char* s) { return QStringLiteral("text:") + QString::fromUtf8(s); }

TEST(GridExport, WritesTheShownColumnsTypedInTheirVisualOrder)
{
    ds::DataSet set;
    set.load(goodsTable());
    // The added row sets only the hidden key and the name; its other cells must come back empty,
    // not as zero or an empty text.
    set.append();
    set.setValue("lsh", QString("L4"));
    set.setValue("spmc", QString("空值"));
    set.post();
    grid::DataGrid grid;
    grid.setColumns(goodsColumns());
    grid.setDataSet(&set);
    grid.setSortsLocally(true);
    QHeaderView* header = grid.view()->horizontalHeader();
    grid.show();
    // The header needs its real geometry before titlePoint can give a place to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, stocktest::WaitMs));
    for (int click = 0; click < 2; ++click)  // descending by amount, marked "金额↑"
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titlePoint(header, grid.columnOf("je")));
    ASSERT_EQ(grid.headerText(grid.columnOf("je")), "金额↑");
    // moveSection takes visual positions. Position 0 belongs to the hidden lsh column, so position
    // 1 makes the amount the first column that shows.
    header->moveSection(grid.visualIndex(grid.columnOf("je")), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("商品列表.xls");
    grid.exportToXls(path, "商品");

    xls::WorkbookReader book;
    book.open(path);
    EXPECT_EQ(book.sheetNames(), QStringList({"商品"}));
    // Captions come first, then the rows by falling amount with the empty one last. The amount
    // keeps 32.0001 although its column shows two decimals, and the check box column comes out as
    // the texts 0 and 1.
    const QStringList expected[] = {
        {text("金额"), text("商品编号"), text("商品名称"), text("数量"), text("单价"), text("日期"), text("录入时间"),
         text("审核")},
        {number(50), text("SP001"), text("螺丝钉"), number(4), number(12.5), "date:2024-03-01",
         "datetime:2024-03-01 10:30:05", text("0")},
        {number(32.0001), text("SP002"), text("六角螺母"), number(10), number(3.2), "date:2024-03-02",
         "datetime:2024-03-02 11:30:05", text("1")},
        {number(14), text("SP003"), text("平垫圈"), number(8), number(1.75), "date:2024-03-05",
         "datetime:2024-03-05 09:30:05", text("1")},
        {"empty", "empty", text("空值"), "empty", "empty", "empty", "empty", "empty"},
    };
    // Both counts are asserted because the loops below use them to index the expected table.
    ASSERT_EQ(book.rowCount(), int(std::size(expected)));
    ASSERT_EQ(book.columnCount(), int(expected[0].size()));
    for (int r = 0; r < book.rowCount(); ++r) {
        for (int c = 0; c < book.columnCount(); ++c)
            EXPECT_EQ(describe(book.cell(r, c)), expected[r][c]) << "row " << r << " column " << c;
    }
}

TEST(GridExport, DecimalsComeFromTheNumberPicture)
{
    // A # place counts like a 0. A point with nothing after it means 0 decimals, no point means
    // -1, quoted text adds nothing, and of "0.0;-0.00" only the first section counts.
    const struct {
        const char* picture;
        int decimals;
    } cases[] = {{"0.00", 2}, {"#,##0.###", 3}, {"0.", 0}, {"0", -1}, {"", -1}, {"0.0\"元\"", 1}, {"0.0;-0.00", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(grid::pictureDecimals(QString::fromUtf8(c.picture)), c.decimals) << c.picture;
}

TEST(GridExport, RefusesASheetNameExcelCannotHold)
{
    ds::DataSet set;
    set.load(goodsTable());
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xls");
    // Excel allows no slash in a sheet name. The error has to come without a file being left at
    // the path.
    EXPECT_THROW(grid::exportToXls(&set, goodsColumns(), path, "商品/库存"), xls::Error);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
