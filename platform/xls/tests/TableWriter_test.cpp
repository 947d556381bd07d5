// Tables longer than one worksheet continue on further sheets under a repeated header.

#include "platform/xls/TableWriter.h"
#include "platform/xls/WorkbookReader.h"
#include "platform/xls/tests/WorkbookInspector.h"
#include "platform/xls/tests/XlsTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using xlstest::describe;

namespace {

// These tests check how a table writer spreads rows over worksheets. The main one writes more rows
// than a sheet can take, saves, inspects the file's container and records, and reads the cells
// back under one row counter that runs across both sheets. The others work in memory on the names
// of continuation sheets and on refused input. A row must be started with addRow() before cells
// are written to it.
constexpr quint16 ColumnInfoRecord = 0x007D;
// One row of each sheet goes to the header, which leaves 65535.
constexpr int DataRowsPerSheet = xls::Sheet::MaxRows - 1;

// Fractions that need the full number record, so that the file grows past the size at which the
// compound file needs DIFAT sectors (109 FAT sectors, about 7 MB).
double valueAt(qint64 row, int column) { return row + column / 9.0; }

TEST(TableWriter, ALongTableContinuesOnANewSheetWithTheHeaderRepeated)
{
    constexpr int Columns = 8;
    // 70035 rows, so 65535 fill the first sheet and 4500 go to the second.
    constexpr qint64 Rows = DataRowsPerSheet + 4500;
    const QStringList header = {"行号", "列1", "列2", "列3", "列4", "列5", "列6", "列7"};

    QTemporaryDir dir;
    const QString path = dir.filePath("long.xls");
    xls::WorkbookWriter book;
    xls::TableWriter table(book, "商品", header);
    table.setColumnWidth(0, 12);
    for (qint64 r = 0; r < Rows; ++r) {
        table.addRow();
        for (int c = 0; c < Columns; ++c)
            table.writeNumber(c, valueAt(r, c));
    }
    EXPECT_EQ(table.sheetCount(), 2);
    EXPECT_EQ(table.rowCount(), Rows);
    book.save(path);
    EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);

    xlstest::WorkbookInspector inspector(path);
    ASSERT_TRUE(inspector.error().isEmpty()) << inspector.error().toStdString();
    EXPECT_EQ(inspector.countOf(ColumnInfoRecord), 2) << "the column width on both sheets";

    xls::WorkbookReader reader;
    reader.open(path);
    ASSERT_EQ(reader.sheetNames(), (QStringList{"商品", "商品 (2)"}));
    const qint64 rowsOnSheet[] = {DataRowsPerSheet, Rows - DataRowsPerSheet};
    qint64 next = 0;
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        reader.selectSheet(s);
        ASSERT_EQ(reader.rowCount(), rowsOnSheet[s] + 1);
        ASSERT_EQ(reader.columnCount(), Columns);
        for (int c = 0; c < Columns; ++c)
            EXPECT_EQ(describe(reader.cell(0, c)), "text:" + header[c]);
        // Row 0 is the header. next is not reset between sheets, so row 1 of the second sheet is
        // compared with table row 65535.
        for (int r = 1; r < reader.rowCount(); ++r, ++next)
            for (int c = 0; c < Columns; ++c) {
                const double v = valueAt(next, c);
                // Column 0 adds 0 / 9.0, so its values are whole and read back as integers.
                const xls::CellValue expected = c == 0 ? xls::CellValue(next) : xls::CellValue(v);
                ASSERT_EQ(describe(reader.cell(r, c)), describe(expected)) << "row " << r << " column " << c;
            }
    }
    EXPECT_EQ(next, Rows);
}

TEST(TableWriter, ContinuationNamesStayWithinTheNameLimit)
{
    xls::WorkbookWriter book;
    xls::TableWriter table(book, QString(31, QChar(u'表')), {"A"});
    // 131071 rows without cells, one more than two sheets take, so a third is started.
    for (int r = 0; r < DataRowsPerSheet * 2 + 1; ++r)
        table.addRow();
    ASSERT_EQ(book.sheetCount(), 3);
    // The suffix takes 4 of the 31 characters, so 27 remain of the title.
    EXPECT_EQ(book.sheet(1).name(), QString(27, QChar(u'表')) + " (2)");
    EXPECT_EQ(book.sheet(2).name(), QString(27, QChar(u'表')) + " (3)");
}

TEST(TableWriter, RefusesCellsBeforeTheFirstRowAndTooManyColumns)
{
    xls::WorkbookWriter book;
    xls::TableWriter table(book, "Sheet1", {"A", "B"});
    EXPECT_THROW(table.writeText(0, "x"), xls::Error);
    table.addRow();
    EXPECT_NO_THROW(table.writeText(0, "x"));

    QStringList wide;
    // The bound is inclusive, giving 257 titles, one too many.
    for (int c = 0; c <= xls::Sheet::MaxColumns; ++c)
        wide << QString::number(c);
    EXPECT_THROW(xls::TableWriter(book, "Wide", wide), xls::Error);
}

} // namespace
