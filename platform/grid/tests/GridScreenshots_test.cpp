// Pictures of a filled data grid, written to the build folder so that a person can look at
// them: Chinese captions, right-aligned amounts, a check box column, a sort mark, the footer
// row, and two frozen columns (scrolled and not).
#include "platform/grid/DataGrid.h"

#include "GridTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace gridtest;

QString pictureFile(const QString& name)
{
    // STOCK_BINARY_DIR comes from the build. mkpath also succeeds when the folder is already
    // there, so a rerun overwrites the old pictures.
    QDir dir(STOCK_BINARY_DIR);
    dir.mkpath("screenshots");
    return dir.filePath("screenshots/" + name);
}

// A failed ASSERT leaves only this function; the calling test goes on to its next step.
void saveAndCheck(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();  // pending layout, so that every part is in place
    const QImage picture = widget.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // grab works in device pixels: a 760 by 360 widget on a screen with ratio 2 gives a 1520 by
    // 720 picture.
    EXPECT_EQ(picture.size(), widget.size() * widget.devicePixelRatio());
    EXPECT_TRUE(picture.save(pictureFile(name)));
}

// The rows are made from the index by remainders, with no random part, so every run shows the same
// data.
ds::Table salesRows()
{
    ds::Table t;
    t.fields = {
        field("djbh", FieldType::String),
        field("dwmc", FieldType::String),
        field("rq", FieldType::Date, "yyyy-mm-dd"),
        field("spmc", FieldType::String),
        field("xhgg", FieldType::String),
        field("sl", FieldType::Fixed, "0.00"),
        field("dj", FieldType::Fixed, "0.00"),
        field("je", FieldType::Fixed, "#,##0.00"),
        field("jsr", FieldType::String),
        field("ysh", FieldType::String),
        field("bz", FieldType::String),
    };
    const char* partners[] = {"华东五金有限公司", "新星电器商行", "利民日用品批发部", "金桥建材"};
    const char* goods[][2] = {{"螺丝钉", "M6×20"}, {"六角螺母", "M6"}, {"平垫圈", "Φ6"}, {"膨胀螺栓", "M10×80"},
                              {"铜芯电线", "BV2.5"}};
    const char* people[] = {"张伟", "李娜", "王芳"};
    for (int i = 0; i < 24; ++i) {
        // Quantities run from 3 to 42 and do not repeat: 7 and 40 share no factor and there are
        // fewer than 40 rows. Row 6 gives 3 + 42 % 40 = 5.
        const Currency qty = Currency::fromInt(3 + (i * 7) % 40);
        const Currency price = Currency::fromRaw(12500 + (i * 3731) % 90000);
        // Numbers run from XS20240310 to XS20240333, with two rows to a day from 1 to 12 March.
        // Every third row, from the first on, has its check box off, and every fourth has a
        // remark, so both states appear in the picture.
        t.rows.push_back({QStringLiteral("XS2024%1").arg(310 + i, 4, 10, QChar('0')), QString::fromUtf8(partners[i % 4]),
                          QDate(2024, 3, 1).addDays(i / 2), QString::fromUtf8(goods[i % 5][0]),
                          QString::fromUtf8(goods[i % 5][1]), qty, price, qty * price,
                          QString::fromUtf8(people[i % 3]), QString(i % 3 ? "1" : "0"),
                          i % 4 ? QString() : QStringLiteral("月结")});
    }
    return t;
}

// The widths add up to 1006 pixels, more than the 760 the test gives the grid, so there is
// something to scroll.
QList<grid::GridColumn> salesColumns()
{
    return {
        {.field = "djbh", .caption = "单据编号", .width = 110},
        {.field = "dwmc", .caption = "往来单位", .width = 140},
        {.field = "rq", .caption = "业务日期", .width = 90, .alignment = Qt::AlignCenter},
        {.field = "spmc", .caption = "商品名称", .width = 100},
        {.field = "xhgg", .caption = "型号规格", .width = 80},
        {.field = "sl", .caption = "数量", .width = 70},
        {.field = "dj", .caption = "单价", .width = 70},
        {.field = "je", .caption = "金额", .width = 100},
        {.field = "jsr", .caption = "经手人", .width = 70, .alignment = Qt::AlignCenter},
        {.field = "ysh", .caption = "已审核", .width = 56, .checkBox = true},
        {.field = "bz", .caption = "备注", .width = 120},
    };
}

TEST(GridScreenshots, FilledGridWithFrozenColumnsAndFooter)
{
    ds::DataSet set;
    set.load(salesRows());
    grid::DataGrid grid;
    grid.setColumns(salesColumns());
    grid.setDataSet(&set);
    // The first two columns, 250 pixels together, stay in place while the rest scrolls under the
    // bar moved below.
    grid.setFrozenColumnCount(2);
    grid.setFooterVisible(true);
    grid.setColumnFooter(grid.columnOf("dwmc"), grid::FooterKind::Text, "合计", Qt::AlignCenter);
    grid.setColumnFooter(grid.columnOf("djbh"), grid::FooterKind::Count);
    grid.setColumnFooter(grid.columnOf("sl"), grid::FooterKind::Sum);
    grid.setColumnFooter(grid.columnOf("je"), grid::FooterKind::Sum);
    // The rows are already in rising date order, so the mark agrees with what the picture shows.
    grid.setSortMarks({{"rq", false}});
    grid.resize(760, 360);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, stocktest::WaitMs));
    grid.setCurrentRow(3);
    saveAndCheck(grid, "data_grid.png");

    // The bar is looked up by its object name; renaming it in the grid makes the assertion below
    // fail.
    QScrollBar* bar = grid.findChild<QScrollBar*>("gridScrollBar");
    ASSERT_NE(bar, nullptr);
    // The far right end shows the frozen columns next to the last ones, which the first picture
    // cannot show.
    bar->setValue(bar->maximum());
    saveAndCheck(grid, "data_grid_scrolled.png");
}

} // namespace
