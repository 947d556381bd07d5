// A column set meeting the data grid and its data set: the grid's columns built from the set,
// the user's widths and order read back, and the display formats of the data set.
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/DataGrid.h"

#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The caption is the upper-cased field name, so a test can tell whether a grid column took its
// field or its caption from the right member. Without a decimals argument XSWS is -1, which the
// format test below uses for a number column that sets no decimals.
TColInfo_qv column(const char* field, TSuJuLeiXin_qv kind, TLieXianShiFangShi shown, int width = 80,
                   TAlignment align = taCenter, int decimals = -1)
{
    return {.DbZdm = QString::fromLatin1(field), .CxXsm = QString::fromLatin1(field).toUpper(), .Lk = width,
            .Dqfs = align, .Sjlx = kind, .XSFS = shown, .XSWS = decimals};
}

// lxsXianShi and lxsBiXian give a visible column, lxsYinCang and lxsBiYin a hidden one that still
// takes its place in the grid. A width of 600 is cut to 450, and kind sjlxLj turns the column into
// a check box.
TEST(TCols_qvDataGrid, GridGetsOneColumnPerSetColumn)
{
    TCols_qv set;
    set.ColInfos = {column("ztm", sjlxWb, lxsXianShi, 120, taLeftJustify),
                    column("bz", sjlxWb, lxsYinCang),
                    column("je", sjlxXs, lxsBiXian, 600, taRightJustify),
                    column("id", sjlxZs, lxsBiYin),
                    column("ysh", sjlxLj, lxsXianShi)};
    // The locked count has to be set before the fill, because FillDbgrdCol hands it to the grid as
    // the frozen column count checked at the end.
    set.setSuoDinLieSu(2);
    grid::DataGrid grid;
    // A column from before the fill shows that the fill replaces and does not append: appending
    // would give 6 columns, not 5.
    grid.setColumns({{.field = "old"}});

    set.FillDbgrdCol(&grid);

    struct Expected {
        const char* field;
        int width;
        bool visible;
        Qt::Alignment alignment;
        bool checkBox;
    };
    const Expected expected[] = {
        {"ztm", 120, true, Qt::AlignLeft | Qt::AlignVCenter, false},
        {"bz", 80, false, Qt::AlignCenter, false},
        {"je", 450, true, Qt::AlignRight | Qt::AlignVCenter, false},
        {"id", 80, false, Qt::AlignCenter, false},
        {"ysh", 80, true, Qt::AlignCenter, true},
    };
    // Stops the test on a wrong count, since the loop reads the grid's columns by index.
    ASSERT_EQ(grid.columnCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].field);
        const grid::GridColumn c = grid.column(i);
        EXPECT_EQ(c.field, QString::fromLatin1(expected[i].field));
        EXPECT_EQ(c.caption, QString::fromLatin1(expected[i].field).toUpper());
        EXPECT_EQ(c.width, expected[i].width);
        EXPECT_EQ(c.visible, expected[i].visible);
        EXPECT_EQ(c.alignment, expected[i].alignment);
        EXPECT_EQ(c.checkBox, expected[i].checkBox);
    }
    EXPECT_EQ(set.ColInfos[2].Lk, 450);  // the capped width is what a later save writes
    EXPECT_EQ(grid.frozenColumnCount(), 2);
}

// Xh receives the visual position in the header and Lk the section width. Columns are matched by
// field, so one that the grid lacks keeps both values, and one that the set lacks is passed over.
TEST(TCols_qvDataGrid, UsersWidthsAndOrderAreReadBack)
{
    TCols_qv set;
    set.ColInfos = {column("a", sjlxWb, lxsXianShi), column("b", sjlxWb, lxsYinCang),
                    column("c", sjlxWb, lxsXianShi), column("lost", sjlxWb, lxsXianShi)};
    // 9 and 33 differ from the positions and widths in this grid, so finding them unchanged proves
    // that "lost" was not touched.
    set.ColInfos[3].Xh = 9;
    set.ColInfos[3].Lk = 33;
    grid::DataGrid grid;
    set.FillDbgrdCol(&grid);
    // The grid lacks "lost" and has a column of its own that is not in the set.
    QList<grid::GridColumn> columns;
    for (int i = 0; i < 3; ++i)
        columns << grid.column(i);
    columns << grid::GridColumn{.field = "extra"};
    grid.setColumns(columns);

    QHeaderView* header = grid.view()->horizontalHeader();
    // moveSection takes visual positions, while resizeSection takes the logical index, which the
    // move leaves alone. The order a, b, c, extra becomes c, a, b, extra, hence Xh 1 for a, 2 for
    // b and 0 for c, and section 0 is still a.
    header->moveSection(header->visualIndex(2), 0);  // c first
    header->resizeSection(0, 150);                   // a wider
    set.SetColSortandWidthFromDbGrd(&grid);

    EXPECT_EQ(set.ColInfos[0].Xh, 1);
    EXPECT_EQ(set.ColInfos[0].Lk, 150);
    EXPECT_EQ(set.ColInfos[1].Xh, 2);  // hidden columns keep their place too
    EXPECT_EQ(set.ColInfos[2].Xh, 0);
    EXPECT_EQ(set.ColInfos[3].Xh, 9);
    EXPECT_EQ(set.ColInfos[3].Lk, 33);
}

// Three decimals give "0.000", the default of -1 gives "0.", and the two date kinds get fixed
// patterns. Text columns and fields outside the set keep the format they had. "JE" in the set
// finds the field "je", so the match ignores case.
TEST(TCols_qvDataGrid, DataSetFieldsGetTheFormatsOfTheirColumns)
{
    TCols_qv set;
    set.ColInfos = {column("JE", sjlxXs, lxsXianShi, 80, taCenter, 3), column("sl", sjlxXs, lxsXianShi),
                    column("rq", sjlxRq, lxsXianShi), column("jlrq", sjlxRqsj, lxsXianShi),
                    column("bz", sjlxWb, lxsXianShi)};
    using ds::FieldType;
    auto field = [](const char* name, FieldType type, const char* format = "") {
        ds::Field f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = type == FieldType::Fixed ? 18 : 20;
        f.decimals = type == FieldType::Fixed ? 4 : 0;
        f.displayFormat = QString::fromLatin1(format);
        return f;
    };
    ds::DataSet rows;
    rows.setFields({field("je", FieldType::Fixed), field("sl", FieldType::Fixed), field("rq", FieldType::Date),
                    field("jlrq", FieldType::DateTime), field("bz", FieldType::String, "keep"),
                    field("other", FieldType::Fixed, "#,##0.00")});

    set.FormatCds(rows);

    const std::pair<const char*, const char*> formats[] = {
        {"je", "0.000"}, {"sl", "0."}, {"rq", "yyyy-mm-dd"}, {"jlrq", "yyyy-mm-dd hh:nn:ss"},
        {"bz", "keep"}, {"other", "#,##0.00"},
    };
    for (const auto& [field, format] : formats)
        EXPECT_EQ(rows.field(rows.fieldIndex(QString::fromLatin1(field))).displayFormat, QString::fromLatin1(format))
            << field;
    // Field 0 is je, whose new format "0.000" rounds the shown text to three places: 12.34565
    // appears as 12.346.
    EXPECT_EQ(rows.field(0).displayText(*Currency::parse(QStringLiteral("12.34565"))), QStringLiteral("12.346"));
}

} // namespace
