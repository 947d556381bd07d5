/*
 * Checks that DataSetModel shows a DataSet through Qt's item model interface and keeps up with its
 * changes. The first test reads single cells, roles and headers from 100'000 generated rows. The
 * second changes the set, not the model, and then compares row counts, cells and signal counts.
 * Its steps build on each other: the spies count from the start of the test, and later row numbers
 * depend on the rows added before.
 */
#include "platform/dataset/DataSetModel.h"

#include "tests/support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ds;

namespace {

Field makeField(const char* name, FieldType type, const char* caption = "", const char* format = "")
{
    Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.displayName = QString::fromUtf8(caption);
    f.displayFormat = QString::fromUtf8(format);
    return f;
}

// Rows id = 0..n-1, name "商品<id>", price id/100 (shown with two decimals), a date.
Table goods(int n)
{
    Table t;
    t.fields = {makeField("id", FieldType::Integer, "编号"), makeField("spmc", FieldType::String, "商品名称"),
                makeField("dj", FieldType::Fixed, "单价", "#,##0.00"), makeField("rq", FieldType::Date, "", "yyyy-mm-dd")};
    t.fields[0].size = 8;
    t.rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Currency::fromRaw() counts ten-thousandths, so i * 100 stands for i / 100: row 99'999
        // holds raw 9'999'900, shown as 999.99. The day offset wraps at 366, the length of the
        // leap year 2024, which keeps the dates inside that year.
        t.rows.push_back(Row{int64_t(i), QStringLiteral("商品%1").arg(i), Currency::fromRaw(int64_t(i) * 100),
                             QDate(2024, 1, 1).addDays(i % 366)});
    }
    return t;
}

TEST(DataSetModel, ServesALargeSetCellByCell)
{
    DataSet set;
    set.load(goods(100'000));
    DataSetModel model(&set);
    ASSERT_EQ(model.rowCount(), 100'000);
    ASSERT_EQ(model.columnCount(), 4);

    const QModelIndex price = model.index(99'999, 2);
    EXPECT_EQ(model.data(price).toString(), QStringLiteral("999.99"));
    // The edit role hands out the typed value, the default display role the formatted text.
    EXPECT_EQ(model.data(price, Qt::EditRole).value<Currency>(), Currency::fromRaw(9'999'900));
    EXPECT_EQ(model.data(model.index(123'456 % 100'000, 2)).toString(), QStringLiteral("234.56"));
    EXPECT_EQ(model.data(model.index(100'000 - 1, 1)).toString(), QStringLiteral("商品99999"));
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::EditRole).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(model.data(model.index(5, 0), Qt::EditRole).toLongLong(), 5);

    const auto alignment = [&](int column) {
        // The mask drops the vertical part of the alignment, which the checks leave open.
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(2), Qt::AlignRight);
    EXPECT_EQ(alignment(0), Qt::AlignRight);
    EXPECT_EQ(alignment(1), Qt::AlignLeft);

    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("商品名称"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("rq"));  // no caption: the name

    // An index over the whole set reorders what the model serves.
    set.setIndex({{QStringLiteral("dj"), true}});
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("99999"));
}

TEST(DataSetModel, FollowsEveryChangeOfTheDataSet)
{
    DataSet set;
    set.load(goods(5));
    DataSetModel model(&set);
    // In Fatal mode the tester aborts the run when the model breaks the rules of the item model
    // interface, so the steps below also test how the signals are sent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    set.append();
    set.setValue(0, int64_t(9));
    set.post();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.data(model.index(5, 0)).toString(), QStringLiteral("9"));
    EXPECT_EQ(set.recNo(), 6);

    set.first();
    set.edit();
    set.setValue(QStringLiteral("spmc"), QStringLiteral("改名"));
    set.post();
    // The spy has counted since the start, so the append above must not have sent this signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("改名"));

    set.setRecNo(3);
    set.insert();  // in the middle, before id 2
    set.setValue(0, int64_t(7));
    set.post();
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("7"));
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("2"));

    set.setIndex({{QStringLiteral("id"), true}});  // the new row 9 moves to the top
    EXPECT_EQ(reset.count(), 1);
    // The order is now 9, 7, 4, 3, 2, 1, 0, so the last row is id 0.
    set.last();
    set.edit();
    set.setValue(0, int64_t(100));  // moves from the bottom to the top
    set.post();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("100"));
    EXPECT_EQ(model.rowCount(), 7);

    // The cursor followed the moved row, so this deletes id 100 at the top and leaves 9, 7, 4, 3,
    // 2, 1.
    set.remove();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(removed.count(), 2);  // one for the move, one for the delete

    set.setDisplayFormat(QStringLiteral("dj"), QStringLiteral("0.0000"));
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral("0.0400"));  // id 4

    // std::get throws on a NULL, so the filter relies on an id in each row; the rows added above
    // were given one. Ids 9, 7, 4 and 3 pass.
    set.setFilter([](const RowView& r) { return std::get<int64_t>(r.value(0)) > 2; });
    EXPECT_EQ(model.rowCount(), 4);
    // Clearing drops the fields along with the rows, hence no columns either.
    set.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
