/*
 * Pins down the error log: the exact entry text, newest entries first, the limit on old lines,
 * failed writes and writers in several threads. An entry is two lines, one with time and code and
 * one with the detail, and is put above what the file already holds. A fixed time is passed in, so
 * whole files can be compared.
 */
#include "common/ErrorLog.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Hour, minute and second have one digit each, so a missing leading zero in 08:05:09 would show.
const QDateTime FixedTime(QDate(2017, 3, 16), QTime(8, 5, 9));

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that ends with a line break yields a last empty string, which the expected lists include.
// A lone \n does not split, so it would show up inside a line.
QStringList fileLines(const QString& path)
{
    return QString::fromUtf8(readBytes(path)).split(QStringLiteral("\r\n"));
}

// log is initialised from dir and must stay declared after it.
class ErrorLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("Log.txt"));
};

// Line breaks inside the detail are kept, and the following lines get no indent. An empty detail
// still writes its label line.
TEST_F(ErrorLogTest, NewLogHoldsTheEntryInTheExactFormat)
{
    struct Case { QString detail; QByteArray expected; };
    const Case cases[] = {
        { QStringLiteral("abc"),
          QStringLiteral("2017-03-16 08:05:09 错误号：201101262149\r\n    错误内容：abc\r\n").toUtf8() },
        { QString(), QStringLiteral("2017-03-16 08:05:09 错误号：201101262149\r\n    错误内容：\r\n").toUtf8() },
        { QStringLiteral("第一行\r\n第二行"),
          QStringLiteral("2017-03-16 08:05:09 错误号：201101262149\r\n    错误内容：第一行\r\n第二行\r\n").toUtf8() },
    };
    for (const Case& c : cases) {
        // Without the removal, the entry of the previous case would stand below the new one and
        // the exact comparison would fail.
        QFile::remove(log);
        ASSERT_TRUE(WriteErrorLog(c.detail, log, 201101262149, FixedTime));
        EXPECT_EQ(readBytes(log), c.expected) << c.detail.toStdString();
    }
}

// ErrorLogEntry ends without a line break; WriteErrorLog adds it, as the file contents above show.
// The large value is the highest a signed 64-bit code can have.
TEST_F(ErrorLogTest, NegativeAndLargeCodesArePrintedInDecimal)
{
    EXPECT_EQ(ErrorLogEntry(QStringLiteral("x"), -42, FixedTime),
              QStringLiteral("2017-03-16 08:05:09 错误号：-42\r\n    错误内容：x"));
    EXPECT_EQ(ErrorLogEntry(QStringLiteral("x"), 9223372036854775807LL, FixedTime),
              QStringLiteral("2017-03-16 08:05:09 错误号：9223372036854775807\r\n    错误内容：x"));
}

// The limit counts old lines alone, so a full log has 102 lines with the new entry. Of 150 old
// lines, 1 to 100 stay, the ones nearest the top and therefore the newest. Old files with \n or \r
// endings are split properly and written back with \r\n.
TEST_F(ErrorLogTest, OldLogIsCutToItsNewest100LinesBelowTheNewEntry)
{
    struct Case { int oldLines; const char* lineEnd; int kept; };
    const Case cases[] = {
        { 0, "\r\n", 0 }, { 99, "\r\n", 99 }, { 100, "\r\n", 100 }, { 101, "\r\n", 100 },
        { 150, "\r\n", 100 }, { 150, "\n", 100 }, { 3, "\r", 3 },
    };
    for (const Case& c : cases) {
        QByteArray old;
        for (int i = 1; i <= c.oldLines; ++i)
            old += "old " + QByteArray::number(i) + c.lineEnd;
        writeBytes(log, old);

        ASSERT_TRUE(WriteErrorLog(QStringLiteral("new"), log, 1, FixedTime));

        QStringList expected = { QStringLiteral("2017-03-16 08:05:09 错误号：1"),
                                 QStringLiteral("    错误内容：new") };
        for (int i = 1; i <= c.kept; ++i)
            expected << QStringLiteral("old %1").arg(i);
        expected << QString(); // the file ends with a line break
        EXPECT_EQ(fileLines(log), expected) << c.oldLines << " old lines";
    }
}

TEST_F(ErrorLogTest, NewestEntryComesFirst)
{
    ASSERT_TRUE(WriteErrorLog(QStringLiteral("first"), log, 1, FixedTime));
    // 61 seconds carry into the minute: 08:05:09 becomes 08:06:10, so the two entries differ in
    // time as well as in code.
    ASSERT_TRUE(WriteErrorLog(QStringLiteral("second"), log, 2, FixedTime.addSecs(61)));
    EXPECT_EQ(fileLines(log), (QStringList{ QStringLiteral("2017-03-16 08:06:10 错误号：2"),
                                            QStringLiteral("    错误内容：second"),
                                            QStringLiteral("2017-03-16 08:05:09 错误号：1"),
                                            QStringLiteral("    错误内容：first"), QString() }));
}

TEST_F(ErrorLogTest, FailedWriteReturnsFalseAndLeavesNoFile)
{
    // The temporary QFile closes at the end of the statement and leaves an empty regular file,
    // which then stands where the second path needs a folder.
    QFile(dir.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString paths[] = {
        dir.filePath(QStringLiteral("missing/Log.txt")), // folder does not exist
        dir.filePath(QStringLiteral("plain/Log.txt")),   // parent is a regular file
        dir.filePath(QStringLiteral("folder")),          // the log path is a folder
    };
    for (const QString& path : paths) {
        EXPECT_FALSE(WriteErrorLog(QStringLiteral("x"), path, 1, FixedTime)) << path.toStdString();
        // isFile rather than exists, because the third path is a folder that is there before and
        // after the call.
        EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
    }
}

// A write reads the old log and puts the new entry above it. Two overlapping writes could each
// start from the same old content, and one entry would vanish, so the write has to work as one
// step across threads.
TEST_F(ErrorLogTest, ConcurrentWritersLoseNoEntryAndKeepTheFileWellFormed)
{
    constexpr int Threads = 8;
    constexpr int EntriesPerThread = 6; // 96 lines in all: nothing is cut
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([this, t] {
            // The result is not checked here; a failed write would show in the line count below.
            // The numbers make each detail unique.
            for (int i = 0; i < EntriesPerThread; ++i)
                WriteErrorLog(QStringLiteral("thread %1 entry %2").arg(t).arg(i), log, t, FixedTime);
        });
    // All writers must be finished before the file is read, and the threads have to be joined
    // before the vector is destroyed.
    for (std::thread& writer : writers)
        writer.join();

    QStringList lines = fileLines(log);
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), 2 * Threads * EntriesPerThread);
    QSet<QString> details;
    // Steps by two because an entry is a time line followed by its detail line. If entries were
    // interleaved, the prefixes would appear in the wrong places.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2017-03-16 08:05:09 错误号："))) << lines[i].toStdString();
        ASSERT_TRUE(lines[i + 1].startsWith(QStringLiteral("    错误内容："))) << lines[i + 1].toStdString();
        details.insert(lines[i + 1]);
    }
    // The order between threads is not fixed, so the details are collected in a set. 8 times 6
    // gives 48 different ones; a lost or doubled entry would make it smaller.
    EXPECT_EQ(details.size(), Threads * EntriesPerThread);
}

} // namespace
