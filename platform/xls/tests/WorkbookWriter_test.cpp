// Workbooks written by WorkbookWriter and read back with FreeXL, cell by cell.

#include "platform/xls/WorkbookReader.h"
#include "platform/xls/WorkbookWriter.h"
#include "platform/xls/tests/WorkbookInspector.h"
#include "platform/xls/tests/XlsTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using xlstest::describe;

namespace {

// The parse result is dereferenced unchecked, so each literal passed here must be an amount that
// Currency::parse accepts.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// One row of the table below: a value to write and the text it must read back as. The position in
// the table is also the worksheet row, which is why the writer takes the row as an argument.
struct CellCase {
    const char* name;
    std::function<void(xls::Sheet&, int row)> write;
    // In the form describe() gives, so the type counts as well as the value: "int:5" and
    // "double:5" differ.
    QString expected;
};

// Puts all cases into one sheet, value in column 0 and case name in column 1, then saves and reads
// back once. A case can be added to the table without touching the loops.
TEST(WorkbookWriter, EveryKindOfValueReadsBackAsWritten)
{
    // A leap day, so a time that rounds past midnight must land on 1 March. Some writers capture
    // it by reference, so it has to outlive the table.
    const QDate day(2024, 2, 29);
    // The limits come from the file format. 536870911 is 2^29 - 1, the top of a signed 30-bit
    // integer; one more must come back as a double. Worksheet serials count a 29 February 1900
    // that did not exist, so 28 February is 59 and 1 March is 61, and both sides of the gap are
    // tried. Dates before 1900 have no serial and are expected as text, invalid ones as empty
    // cells. 23:59:59.700 rounds to the next full second, hence the next day. Whole currency reads
    // back as an integer even when written with 2 decimals.
    const std::vector<CellCase> cases = {
        {"Chinese text", [](xls::Sheet& s, int r) { s.writeText(r, 0, "商品名称（规格）"); }, "text:商品名称（规格）"},
        {"ASCII text", [](xls::Sheet& s, int r) { s.writeText(r, 0, "ABC-123 x"); }, "text:ABC-123 x"},
        {"Latin-1 text", [](xls::Sheet& s, int r) { s.writeText(r, 0, "café"); }, "text:café"},
        {"surrogate pair", [](xls::Sheet& s, int r) { s.writeText(r, 0, "编号😀"); }, "text:编号😀"},
        {"line break", [](xls::Sheet& s, int r) { s.writeText(r, 0, "第一行\n第二行"); }, "text:第一行\n第二行"},
        {"empty text", [](xls::Sheet& s, int r) { s.writeText(r, 0, ""); }, "empty"},
        {"zero", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 0); }, "int:0"},
        {"negative integer", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, -1); }, "int:-1"},
        {"largest compact integer", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 536870911); }, "int:536870911"},
        {"integer beyond the compact form", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 536870912); },
         xlstest::describeNumber(536870912)},
        {"hundredths", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 123.45); }, xlstest::describeNumber(123.45)},
        {"negative hundredths", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, -1234567.89); },
         xlstest::describeNumber(-1234567.89)},
        {"one tenth", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 0.1); }, xlstest::describeNumber(0.1)},
        {"one third", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 1.0 / 3); }, xlstest::describeNumber(1.0 / 3)},
        {"short binary fraction", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, -2.5); }, xlstest::describeNumber(-2.5)},
        {"huge number", [](xls::Sheet& s, int r) { s.writeNumber(r, 0, 1e300); }, xlstest::describeNumber(1e300)},
        {"currency with 4 decimals", [](xls::Sheet& s, int r) { s.writeCurrency(r, 0, money("1234.5678"), 4); },
         xlstest::describeNumber(1234.5678)},
        {"smallest currency step", [](xls::Sheet& s, int r) { s.writeCurrency(r, 0, money("-0.0001"), 4); },
         xlstest::describeNumber(-0.0001)},
        {"large currency", [](xls::Sheet& s, int r) { s.writeCurrency(r, 0, money("12345678901.2345"), 2); },
         xlstest::describeNumber(12345678901.2345)},
        {"whole currency", [](xls::Sheet& s, int r) { s.writeCurrency(r, 0, money("5"), 2); }, "int:5"},
        {"date", [&](xls::Sheet& s, int r) { s.writeDate(r, 0, day); }, "date:2024-02-29"},
        {"first day of 1900", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(1900, 1, 1)); }, "date:1900-01-01"},
        {"last day before the phantom leap day", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(1900, 2, 28)); },
         "date:1900-02-28"},
        {"first day after it", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(1900, 3, 1)); }, "date:1900-03-01"},
        {"far date", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(2099, 12, 31)); }, "date:2099-12-31"},
        {"date after 2100", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(2199, 12, 31)); }, "date:2199-12-31"},
        {"last date a worksheet holds", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(9999, 12, 31)); },
         "date:9999-12-31"},
        {"date before 1900", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate(1899, 12, 31)); }, "text:1899-12-31"},
        {"invalid date", [](xls::Sheet& s, int r) { s.writeDate(r, 0, QDate()); }, "empty"},
        {"date and time", [&](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(day, QTime(13, 7, 31))); },
         "datetime:2024-02-29 13:07:31"},
        {"last second of a day", [&](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(day, QTime(23, 59, 59))); },
         "datetime:2024-02-29 23:59:59"},
        {"time rounding up to the next day",
         [&](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(day, QTime(23, 59, 59, 700))); },
         "datetime:2024-03-01 00:00:00"},
        {"date and time after 2100",
         [](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(QDate(2100, 3, 1), QTime(10, 0))); },
         "datetime:2100-03-01 10:00:00"},
        {"midnight", [](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(QDate(2000, 1, 1), QTime(0, 0))); },
         "datetime:2000-01-01 00:00:00"},
        {"date and time before 1900",
         [](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime(QDate(1850, 6, 1), QTime(8, 0))); },
         "text:1850-06-01 08:00:00"},
        {"invalid date and time", [](xls::Sheet& s, int r) { s.writeDateTime(r, 0, QDateTime()); }, "empty"},
    };

    QTemporaryDir dir;
    // The non-ASCII file name makes both save and open handle such a path too.
    const QString path = dir.filePath("值.xls");
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("名称");
    for (int r = 0; r < int(cases.size()); ++r) {
        cases[r].write(sheet, r);
        sheet.writeText(r, 1, QString::fromUtf8(cases[r].name)); // keeps every row in the used range
    }
    book.save(path);

    xls::WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.sheetNames(), QStringList{"名称"});
    // Thanks to the names in column 1, this count does not depend on whether an empty value in
    // column 0 counts as used. The size checks are ASSERTs because comparing cells by row means
    // nothing once they fail.
    ASSERT_EQ(reader.rowCount(), int(cases.size()));
    ASSERT_EQ(reader.columnCount(), 2);
    // EXPECT lets the remaining cases run after a mismatch, and the case name tells which row
    // failed.
    for (int r = 0; r < int(cases.size()); ++r)
        EXPECT_EQ(describe(reader.cell(r, 0)), cases[r].expected) << cases[r].name;
}

// An empty sheet stands between two filled ones, so a mix-up of sheet positions would show in the
// sizes and cells read below.
TEST(WorkbookWriter, SheetsKeepTheirNamesOrderAndCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xls");
    xls::WorkbookWriter book;
    book.addSheet("商品").writeText(0, 0, "甲");
    book.addSheet("Empty");
    xls::Sheet& third = book.addSheet("往来单位");
    third.setColumnWidth(3, 20);
    third.writeNumber(4, 3, 7);
    book.save(path);

    xls::WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.sheetNames(), (QStringList{"商品", "Empty", "往来单位"}));
    // No sheet has been selected yet: the reader starts on the first one, and the next cell is
    // read from there.
    EXPECT_EQ(reader.selectedSheet(), 0);
    EXPECT_EQ(describe(reader.cell(0, 0)), "text:甲");
    reader.selectSheet(1);
    EXPECT_EQ(reader.rowCount(), 0);
    EXPECT_EQ(reader.columnCount(), 0);
    reader.selectSheet(2);
    // Sizes are the last used index plus one, not the number of filled rows. The single cell at
    // row 4, column 3 gives 5 rows and 4 columns.
    EXPECT_EQ(reader.rowCount(), 5);
    EXPECT_EQ(reader.columnCount(), 4);
    EXPECT_EQ(describe(reader.cell(4, 3)), "int:7");
    // An unwritten cell inside the used range reads as empty. It also shows that the first sheet's
    // text at the same position is gone after the selection changed.
    EXPECT_EQ(describe(reader.cell(0, 0)), "empty");
}

// Streams below 4096 bytes live in the compound file's mini stream, larger ones in its sectors.
TEST(WorkbookWriter, WorkbooksAroundTheMiniStreamLimitReadBack)
{
    QTemporaryDir dir;
    // The text length is the one thing that varies between these workbooks, so it alone sets the
    // stream size.
    auto write = [&](int length) {
        const QString path = dir.filePath(QStringLiteral("size%1.xls").arg(length));
        xls::WorkbookWriter book;
        book.addSheet("Sheet1").writeText(0, 0, QString(length, 'z'));
        book.save(path);
        return path;
    };
    // The one-character workbook is the yardstick: each further ASCII character is expected to add
    // one byte to the stream. If it measured 1000 bytes, a stream of 4096 would need 1 + 4096 -
    // 1000 = 3097 characters.
    const qint64 baseSize = xlstest::WorkbookInspector(write(1)).stream().size();
    // 4094 and 4095 fall below the limit, 4096 to 4098 at or above it.
    for (qint64 streamSize = 4094; streamSize <= 4098; ++streamSize) {
        SCOPED_TRACE(streamSize);
        const int length = int(1 + streamSize - baseSize);
        const QString path = write(length);
        xlstest::WorkbookInspector inspector(path);
        ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
        // Confirms the one-byte-per-character assumption. Without this check a change in the
        // layout could move the sizes away from the limit and the test would still pass.
        ASSERT_EQ(inspector.stream().size(), streamSize);
        xls::WorkbookReader reader;
        reader.open(path);
        EXPECT_EQ(describe(reader.cell(0, 0)), "text:" + QString(length, 'z'));
    }
}

// Three cells are each written twice, in the row order 2, 0, 1, and each second write changes the
// kind of value: number to text, text to number, text to empty.
TEST(WorkbookWriter, CellsWrittenOutOfOrderOrTwiceKeepTheLastValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("order.xls");
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("Sheet1");
    sheet.writeText(2, 1, "先写");
    sheet.writeNumber(0, 0, 1);
    sheet.writeText(1, 1, "中间");
    sheet.writeText(0, 0, "覆盖");
    sheet.writeText(2, 1, "");
    sheet.writeNumber(1, 1, 2.5);
    book.save(path);

    xlstest::WorkbookInspector inspector(path);
    ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
    // The overwritten texts must not be counted: of all the texts written above, the one at row 0,
    // column 0 remains.
    EXPECT_EQ(inspector.sharedStrings().totalReferences, 1u) << "only one text cell is left";

    xls::WorkbookReader reader;
    reader.open(path);
    // Row 2 holds nothing but the cell overwritten with empty text, yet it is still expected to
    // count as a row.
    ASSERT_EQ(reader.rowCount(), 3);
    ASSERT_EQ(reader.columnCount(), 2);
    EXPECT_EQ(describe(reader.cell(0, 0)), "text:覆盖");
    EXPECT_EQ(describe(reader.cell(1, 1)), "double:2.5");
    EXPECT_EQ(describe(reader.cell(2, 1)), "empty");
}

TEST(WorkbookWriter, RefusesWhatAWorksheetCannotHold)
{
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("Sheet1");
    // Each pair breaks one bound by one step; valid rows are 0 to 65535 and valid columns 0 to
    // 255.
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {65536, 0}, {0, 256}};
    for (auto [row, column] : outside) {
        EXPECT_THROW(sheet.writeText(row, column, "x"), xls::Error) << row << "," << column;
        EXPECT_THROW(sheet.writeNumber(row, column, 1), xls::Error) << row << "," << column;
    }
    // The last valid cell, so that a bound set one too low fails as well.
    EXPECT_NO_THROW(sheet.writeNumber(65535, 255, 1));
    EXPECT_THROW(sheet.writeNumber(0, 0, std::numeric_limits<double>::quiet_NaN()), xls::Error);
    EXPECT_THROW(sheet.writeNumber(0, 0, std::numeric_limits<double>::infinity()), xls::Error);
    EXPECT_THROW(sheet.setColumnWidth(256, 10), xls::Error);

    // Names may have 1 to 31 characters. An apostrophe is refused at either end but accepted
    // inside, as "It's" shows below, and "sheet1" clashes with the existing "Sheet1" because case
    // is ignored.
    const std::vector<QString> badNames = {"", QString(32, 'a'), "a:b", "a\\b", "a/b", "a?b", "a*b",
                                           "[a", "a]", "'a", "a'", "sheet1"};
    for (const QString& name : badNames)
        EXPECT_THROW(book.addSheet(name), xls::Error) << name.toStdString();
    // Exactly the longest length allowed. It also shows that the refused names have left the
    // workbook usable.
    EXPECT_NO_THROW(book.addSheet(QString(31, 'a')));
    EXPECT_NO_THROW(book.addSheet("It's"));
}

TEST(WorkbookWriter, SaveFailuresAreReportedAndLeaveNoFile)
{
    QTemporaryDir dir;
    xls::WorkbookWriter empty;
    // A workbook without sheets cannot be saved, and the refusal must not leave a file behind.
    EXPECT_THROW(empty.save(dir.filePath("none.xls")), xls::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.xls")));

    xls::WorkbookWriter book;
    book.addSheet("Sheet1").writeText(0, 0, "x");
    const QString missingFolder = dir.filePath("no/such/folder/book.xls");
    // A try block instead of EXPECT_THROW, because the message has to name the path that failed.
    try {
        book.save(missingFolder);
        FAIL() << "saved into a missing folder";
    } catch (const xls::Error& e) {
        EXPECT_TRUE(e.message().contains(missingFolder)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

// Saving does not use the workbook up: the sheet reference stays valid and takes further cells,
// and the second save writes the whole workbook over the first file.
TEST(WorkbookWriter, SavingAgainReplacesTheFileWithTheExtendedWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("again.xls");
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("Sheet1");
    sheet.writeText(0, 0, "一");
    book.save(path);
    sheet.writeText(1, 0, "二");
    book.save(path);

    xls::WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.rowCount(), 2);
    EXPECT_EQ(describe(reader.cell(1, 0)), "text:二");
}

} // namespace
