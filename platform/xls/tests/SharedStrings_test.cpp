// The shared string table: large tables continued over many records, strings split at record
// boundaries, and the EXTSST index that Excel uses to find strings.

#include "platform/xls/WorkbookReader.h"
#include "platform/xls/WorkbookWriter.h"
#include "platform/xls/tests/WorkbookInspector.h"
#include "platform/xls/tests/XlsTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using xlstest::describe;

namespace {

// These tests save string-heavy workbooks and check the file in two ways: the inspector decodes
// the raw records, and the reader, in two of the three tests, returns the cells. One test covers
// thousands of mixed rows, one places a string a chosen distance before a record end, and one
// compares the string index with the decoded table. Expected texts are recomputed from the row or
// seed instead of stored. The inspector's error is asserted before its results are compared, since
// a failed decode leaves them incomplete.
constexpr quint16 ContinueRecord = 0x003C;

// A deterministic mix of Chinese and ASCII text of the given length.
QString chineseText(int length, int seed)
{
    // The 23 characters all lie above U+00FF, so none fits in one byte. Stepping by 7, which
    // shares no factor with 23, visits the whole pool before repeating. Seeds that differ by a
    // multiple of 23 give the same text, so callers that need distinct strings append the row
    // number.
    static const QString pool = QStringLiteral("商品编号名称规格单位价格数量金额仓库客户供应商");
    QString s;
    for (int i = 0; i < length; ++i)
        s += pool[(seed + i * 7) % pool.size()];
    return s;
}

// Starts negative and crosses zero: row 0 gives raw -50000000, row 404 is the last negative one
// and row 405 gives 85.
Currency amountOf(int row) { return Currency::fromRaw(qint64(row) * 123457 - 50000000); }

// The reader returns a whole number as qint64 and a fraction as double, so one column of amounts
// can hold both types.
Currency asCurrency(const xls::CellValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return Currency::fromInt(*i);
    if (const auto* d = std::get_if<double>(&v))
        return Currency::fromDouble(*d);
    ADD_FAILURE() << "not a number: " << describe(v).toStdString();
    return {};
}

TEST(SharedStrings, ThousandsOfRowsReadBackCellByCell)
{
    constexpr int Rows = 5000;
    const QDate firstDay(2020, 1, 1);
    const QDateTime firstMoment(firstDay, QTime(8, 30, 0));
    const QStringList units = {"个", "箱", "千克", "米", "套", "pcs", "卷"};
    // Called for multiples of 500: rows 0, 1000 and so on give 3000 Chinese characters, while 500
    // gives 6000 times 'b' and 1500 gives 6000 times 'd'.
    auto longText = [&](int row) {
        return row % 1000 == 0 ? chineseText(3000, row) : QString(6000, QChar('a' + row / 500 % 26));
    };

    QTemporaryDir dir;
    const QString path = dir.filePath("rows.xls");
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("明细");
    for (int r = 0; r < Rows; ++r) {
        sheet.writeText(r, 0, chineseText(4 + r % 9, r) + QString::number(r));
        sheet.writeText(r, 1, QStringLiteral("SP-%1").arg(r, 6, 10, QChar('0')));
        sheet.writeNumber(r, 2, r * 1.5);
        sheet.writeCurrency(r, 3, amountOf(r), 4);
        sheet.writeDate(r, 4, firstDay.addDays(r));
        sheet.writeDateTime(r, 5, firstMoment.addSecs(qint64(r) * 3671));
        sheet.writeText(r, 6, units[r % units.size()]);
        if (r % 500 == 0)
            sheet.writeText(r, 7, longText(r));
    }
    book.save(path);

    xlstest::WorkbookInspector inspector(path);
    ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
    EXPECT_GT(inspector.countOf(ContinueRecord), 10) << "the string table should span many records";

    xls::WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.rowCount(), Rows);
    ASSERT_EQ(reader.columnCount(), 8);
    for (int r = 0; r < Rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(describe(reader.cell(r, 0)), "text:" + chineseText(4 + r % 9, r) + QString::number(r));
        EXPECT_EQ(describe(reader.cell(r, 1)), QStringLiteral("text:SP-%1").arg(r, 6, 10, QChar('0')));
        // r * 1.5 is whole for even rows and comes back as an integer: row 4 gives 6, row 5 gives
        // 7.5.
        EXPECT_EQ(describe(reader.cell(r, 2)), describe(r % 2 ? xls::CellValue(r * 1.5) : xls::CellValue(qint64(r * 3 / 2))));
        EXPECT_EQ(asCurrency(reader.cell(r, 3)), amountOf(r));
        EXPECT_EQ(describe(reader.cell(r, 4)), "date:" + firstDay.addDays(r).toString(Qt::ISODate));
        EXPECT_EQ(describe(reader.cell(r, 5)),
                  "datetime:" + firstMoment.addSecs(qint64(r) * 3671).toString("yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(describe(reader.cell(r, 6)), "text:" + units[r % units.size()]);
        EXPECT_EQ(describe(reader.cell(r, 7)), r % 500 == 0 ? "text:" + longText(r) : QString("empty"));
    }
}

// The first record holds the two counts (8 bytes) and then a filler string, sized so that the
// string under test starts `room` bytes before the end of the record.
struct BoundaryCase {
    bool fillerWide;
    int room;
    bool testedWide;
};

TEST(SharedStrings, StringsStartingAtAnyDistanceFromARecordEndReadBack)
{
    std::vector<BoundaryCase> cases;
    for (int room = 0; room <= 6; ++room)
        for (bool wide : {false, true})
            cases.push_back({false, room, wide});
    // A two-byte filler needs an even byte count. It has 8213 - room bytes, so the room must be
    // odd: 1 gives 8212 bytes, or 4106 characters.
    for (int room : {1, 3, 5, 7})
        for (bool wide : {false, true})
            cases.push_back({true, room, wide});

    QTemporaryDir dir;
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "filler wide " << c.fillerWide << ", room " << c.room
                                        << ", tested wide " << c.testedWide);
        // A record holds 8224 bytes: 8 for the counts, 3 for the filler's own header, then the
        // filler and the room. Room 0 starts the tested string in the next record, 1 and 2 cannot
        // hold its 3-byte header, 3 holds the header but no character, and 4 holds one narrow
        // character but not a wide one.
        const int fillerBytes = 8224 - 8 - 3 - c.room;
        const QString filler = c.fillerWide ? chineseText(fillerBytes / 2, 1) : QString(fillerBytes, 'f');
        const QString tested = c.testedWide ? chineseText(10, 2) : QStringLiteral("tested-one");
        const QString path = dir.filePath(QStringLiteral("b%1%2%3.xls").arg(c.fillerWide).arg(c.room).arg(c.testedWide));

        xls::WorkbookWriter book;
        xls::Sheet& sheet = book.addSheet("Sheet1");
        sheet.writeText(0, 0, filler);
        sheet.writeText(1, 0, tested);
        sheet.writeText(2, 0, "after");
        book.save(path);

        xlstest::WorkbookInspector inspector(path);
        const xlstest::SharedStringTable table = inspector.sharedStrings();
        ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
        ASSERT_EQ(table.strings, (QStringList{filler, tested, "after"}));

        xls::WorkbookReader reader;
        reader.open(path);
        EXPECT_EQ(describe(reader.cell(0, 0)), "text:" + filler);
        EXPECT_EQ(describe(reader.cell(1, 0)), "text:" + tested);
        EXPECT_EQ(describe(reader.cell(2, 0)), "text:after");
    }
}

TEST(SharedStrings, LongStringsSpanManyRecordsAndTheIndexPointsAtEveryBucket)
{
    const QString wideLong = chineseText(20000, 3);                       // five records
    const QString cutToCellLimit = QString(40000, 'x');
    // The emoji is a surrogate pair at units 32766 and 32767, counted from 0, so a plain cut to
    // 32767 units would keep half of it. The expected text drops the whole pair and ends after the
    // last y.
    const QString pairAtTheLimit = QString(32766, 'y') + QStringLiteral("😀z");
    QStringList expected = {wideLong, cutToCellLimit.left(32767), pairAtTheLimit.left(32766)};

    QTemporaryDir dir;
    const QString path = dir.filePath("long.xls");
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("Sheet1");
    sheet.writeText(0, 0, wideLong);
    sheet.writeText(0, 1, cutToCellLimit);
    sheet.writeText(0, 2, pairAtTheLimit);
    // The row number makes each text distinct, so the table holds 3 + 3000 strings against 3 +
    // 6000 references.
    for (int r = 1; r <= 3000; ++r) {
        const QString text = r % 3 ? QStringLiteral("item %1").arg(r) : chineseText(r % 40 + 1, r) + QString::number(r);
        sheet.writeText(r, 0, text);
        sheet.writeText(r, 1, text); // a second reference to the same string
        expected << text;
    }
    book.save(path);

    xlstest::WorkbookInspector inspector(path);
    const xlstest::SharedStringTable table = inspector.sharedStrings();
    ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
    EXPECT_EQ(table.totalReferences, 3u + 2 * 3000);
    ASSERT_EQ(table.strings.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(table.strings[i], expected[i]) << "string " << i;

    const xlstest::ExtSstIndex index = inspector.extSst();
    ASSERT_GE(index.stringsPerBucket, 8);
    // Rounded up, since the last bucket may be partly full: 3003 strings at 8 a bucket make 376
    // buckets.
    const int buckets = (int(expected.size()) + index.stringsPerBucket - 1) / index.stringsPerBucket;
    ASSERT_EQ(int(index.streamOffsets.size()), buckets);
    // Bucket b describes string b * stringsPerBucket; at 8 a bucket, bucket 2 must match string
    // 16.
    for (int b = 0; b < buckets; ++b) {
        EXPECT_EQ(index.streamOffsets[b], table.streamOffsets[b * index.stringsPerBucket]) << "bucket " << b;
        EXPECT_EQ(index.offsetsInRecord[b], table.offsetsInRecord[b * index.stringsPerBucket]) << "bucket " << b;
    }
}

} // namespace
