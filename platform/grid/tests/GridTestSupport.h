/*
 * Supplies the grid tests with one fixed set of goods: a table of three rows, the columns that
 * show it, and helpers to find a title or a cell on screen. Table and columns are tied together
 * only by field names, so a field renamed in one must be renamed in the other. Tests load
 * goodsTable into a data set and give the grid goodsColumns; titlePoint and cell then work on that
 * grid's header and model.
 */
#pragma once
// A small goods list as the grid tests show it: a data set and a column set over it.

#include "platform/dataset/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace gridtest {

using ds::FieldType;

// The parse result is used unchecked, so the text must be a number that Currency accepts.
inline Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// A data set field; fixed-point fields get four decimals.
inline ds::Field field(const char* name, FieldType type, const char* format = "", const char* caption = "")
{
    ds::Field f;
    f.name = QString::fromUtf8(name);
    f.displayName = QString::fromUtf8(caption);
    f.type = type;
    f.size = type == FieldType::Fixed ? 18 : type == FieldType::Integer ? 2 : 60;
    f.decimals = type == FieldType::Fixed ? 4 : 0;
    f.displayFormat = QString::fromUtf8(format);
    return f;
}

// lsh (key, never shown), 编号, 名称, 数量, 单价, 金额, 日期, 录入时间, 审核 ("1"/"0").
inline ds::Table goodsTable()
{
    ds::Table t;
    t.fields = {
        field("lsh", FieldType::String),
        field("spbh", FieldType::String, "", "编号"),
        field("spmc", FieldType::String),
        field("sl", FieldType::Fixed),
        field("dj", FieldType::Fixed),
        field("je", FieldType::Fixed, "0.0000"),
        field("rq", FieldType::Date, "yyyy-mm-dd"),
        field("lrsj", FieldType::DateTime, "yyyy-mm-dd hh:nn:ss"),
        field("ysh", FieldType::Integer),
    };
    // Minute and second are fixed at 30:05; the hour alone sets the time of entry apart from the
    // day.
    const auto row = [](const char* lsh, const char* code, const char* name, const char* qty, const char* price,
                        const char* amount, QDate day, int hour, int64_t approved) {
        return ds::Row{QString(lsh), QString(code), QString::fromUtf8(name), money(qty), money(price),
                       money(amount), day, QDateTime(day, QTime(hour, 30, 5)), approved};
    };
    // The rows are in no order by code, amount or date, so any sort moves them. The amount of L3
    // is 0.0001 more than 10 times 3.2, which tells the stored value from the 32.00 its column
    // shows.
    t.rows = {
        row("L1", "SP003", "平垫圈", "8", "1.75", "14", QDate(2024, 3, 5), 9, 1),
        row("L2", "SP001", "螺丝钉", "4", "12.5", "50", QDate(2024, 3, 1), 10, 0),
        row("L3", "SP002", "六角螺母", "10", "3.2", "32.0001", QDate(2024, 3, 2), 11, 1),
    };
    return t;
}

// The amount has one picture on its field and another here, while the two date columns leave the
// picture to their fields.
inline QList<grid::GridColumn> goodsColumns()
{
    return {
        {.field = "lsh", .caption = "流水号", .visible = false},
        {.field = "spbh", .caption = "商品编号", .width = 80},
        {.field = "spmc", .caption = "商品名称", .width = 120},
        {.field = "sl", .caption = "数量", .width = 70, .displayFormat = "0.##"},
        {.field = "dj", .caption = "单价", .width = 70, .displayFormat = "0.00"},
        {.field = "je", .caption = "金额", .width = 90, .displayFormat = "#,##0.00"},
        {.field = "rq", .caption = "日期", .width = 90},
        {.field = "lrsj", .caption = "录入时间", .width = 150},
        {.field = "ysh", .caption = "审核", .width = 50, .checkBox = true},
    };
}

// The middle of a column's title, in the coordinates of the header that shows it.
inline QPoint titlePoint(const QHeaderView* header, int column)
{
    // The column is a logical index and must not be hidden. sectionViewportPosition follows moved
    // and scrolled sections, so the point stays right after either.
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2};
}

// The row is counted in the view's model, thus in the order the grid shows, not the order the rows
// were loaded in.
inline QModelIndex cell(const grid::DataGrid& g, int row, const QString& field)
{
    return g.view()->model()->index(row, g.columnOf(field));
}

} // namespace gridtest
