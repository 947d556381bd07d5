// The reader's errors: files that are missing, not workbooks or damaged, and reads outside a sheet.

#include "platform/xls/WorkbookReader.h"
#include "platform/xls/WorkbookWriter.h"
#include "platform/xls/tests/XlsTestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These tests feed the reader missing, foreign and damaged files and reads outside a sheet, and
// expect xls::Error together with a reader left in a known state. This helper saves a good
// workbook of 400 text rows in one column and returns its bytes, from which damaged variants are
// cut or altered; a second helper writes such bytes to a file. A failed open must leave the reader
// closed, while a failed sheet selection must keep the sheet selected before.
QByteArray validWorkbook(const QString& path)
{
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet("Sheet1");
    for (int r = 0; r < 400; ++r)
        sheet.writeText(r, 0, QStringLiteral("第%1行").arg(r));
    book.save(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs it; a failure ends this helper but not the calling test.
// The file is closed on return, so the bytes are written out before a reader opens it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(WorkbookReader, MissingOrDamagedFilesGiveAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray valid = validWorkbook(dir.filePath("valid.xls"));
    // Makes sure that half the file, used below as the cut copy, still has at least 4096 bytes.
    ASSERT_GT(valid.size(), 8192);
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same noise on each run.
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QByteArray damagedStream = valid;
    damagedStream[512] = char(0x55); // the first record of the workbook stream is no longer a BOF

    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty file", QByteArray()},
        {"text file", "名称,数量\n螺丝,10\n"},
        {"random bytes", noise},
        {"compound file cut short", valid.left(valid.size() / 2)},
        {"header only", valid.left(512)},
        {"damaged workbook stream", damagedStream},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromUtf8(name) + ".xls");
        writeFile(path, bytes);
        xls::WorkbookReader reader;
        try {
            reader.open(path);
            ADD_FAILURE() << "opened";
        } catch (const xls::Error& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
        EXPECT_FALSE(reader.isOpen());
        EXPECT_TRUE(reader.sheetNames().isEmpty());
    }

    xls::WorkbookReader reader;
    // Opened with success first, so that the failing open below has a workbook to drop.
    reader.open(dir.filePath("valid.xls"));
    try {
        reader.open(dir.filePath("missing.xls"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const xls::Error& e) {
        EXPECT_TRUE(e.message().contains("does not exist")) << e.what();
    }
    EXPECT_FALSE(reader.isOpen()) << "the workbook open before is closed";
}

TEST(WorkbookReader, ReadsOutsideTheSelectedSheetAreErrors)
{
    QTemporaryDir dir;
    validWorkbook(dir.filePath("valid.xls"));
    xls::WorkbookReader reader;
    EXPECT_THROW(reader.selectSheet(0), xls::Error);
    EXPECT_THROW(reader.cell(0, 0), xls::Error);

    reader.open(dir.filePath("valid.xls"));
    ASSERT_EQ(reader.rowCount(), 400);
    ASSERT_EQ(reader.columnCount(), 1);
    EXPECT_EQ(xlstest::describe(reader.cell(399, 0)), "text:第399行");
    EXPECT_THROW(reader.selectSheet(1), xls::Error);
    EXPECT_THROW(reader.selectSheet(-1), xls::Error);
    EXPECT_EQ(reader.selectedSheet(), 0);
    // One step past and one before the range on each axis; the last valid row is 399.
    for (auto [row, column] : std::vector<std::pair<int, int>>{{400, 0}, {0, 1}, {-1, 0}, {0, -1}})
        EXPECT_THROW(reader.cell(row, column), xls::Error) << row << "," << column;

    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_THROW(reader.cell(0, 0), xls::Error);
}

} // namespace
