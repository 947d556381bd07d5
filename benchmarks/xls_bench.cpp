// Writing a grid export of 100 000 rows x 10 columns (texts, quantities, amounts, dates) as an
// Excel 97-2003 workbook: the table spills onto a second sheet. Prints the time and the peak
// resident memory of the process beside the floor, libxlsxwriter writing the same rows as an
// .xlsx workbook in its constant-memory mode, measured in a process of its own forked at the
// start (so both start from the same memory).

#include "platform/xls/TableWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Rows = 100000;

// The figure is a high-water mark that never falls, so a reading covers the whole life of the
// process up to that moment, not just the latest step.
double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// These carry the benchmark's results to the summary in main. They stay 0 when the command line
// filters the benchmark out.
double g_seconds = 0;
qint64 g_fileBytes = 0;

// Both writers take their texts from these lists, which keeps the cells identical. With 5 units
// and 6 categories, a pair repeats every 30 rows.
const QStringList Units = {"个", "箱", "千克", "米", "套"};
const QStringList Categories = {"五金", "电器", "日用品", "文具", "食品", "建材"};
const QDate FirstDay(2023, 1, 1);

void writeWorkbook(const QString& path)
{
    const QStringList& units = Units;
    const QStringList& categories = Categories;
    const QDate firstDay = FirstDay;
    const QDateTime firstMoment(firstDay, QTime(9, 0));

    // The workbook is declared before the table built on it, so it is destroyed after the table.
    xls::WorkbookWriter book;
    xls::TableWriter table(book, "商品资料",
                           {"编号", "名称", "单位", "类别", "数量", "单价", "金额", "折扣", "日期", "录入时间"});
    table.setColumnWidth(1, 24);
    for (int r = 0; r < Rows; ++r) {
        table.addRow();
        // The number is padded with zeros to eight digits: row 42 becomes SP00000042.
        table.writeText(0, QStringLiteral("SP%1").arg(r, 8, 10, QChar('0')));
        table.writeText(1, QStringLiteral("商品名称规格%1号").arg(r));
        table.writeText(2, units[r % units.size()]);
        table.writeText(3, categories[r % categories.size()]);
        table.writeNumber(4, r % 500);
        // Raw currency counts ten-thousandths, as the division by 10000.0 in writeXlsxFloor shows.
        // Row 1 gives 10125, that is 1.0125.
        table.writeCurrency(5, Currency::fromRaw(qint64(r % 9973) * 125 + 10000), 2);
        // The cast must come before the multiplication: the last row reaches 99999 * 98765 + 1 =
        // 9876401236, more than a 32-bit int holds.
        table.writeCurrency(6, Currency::fromRaw(qint64(r) * 98765 + 1), 4);
        // Multiples of 1/128 are exact in binary, while the added 0.001 is not, so the cells hold
        // long fractions: row 1 gives 0.0088125.
        table.writeNumber(7, (r % 100) / 128.0 + 0.001);
        table.writeDate(8, firstDay.addDays(r % 1000));
        table.writeDateTime(9, firstMoment.addSecs(qint64(r) * 37));
    }
    book.save(path);
}

void BM_WriteGridExport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xls");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        writeWorkbook(path);
        g_seconds = timer.elapsed() / 1000.0;
    }
    // The size has to be read while dir is alive, because QTemporaryDir removes the folder and the
    // file when it goes out of scope.
    g_fileBytes = QFileInfo(path).size();
    state.counters["rows"] = Rows;
    state.counters["file_MB"] = g_fileBytes / 1048576.0;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
// With a single iteration, g_seconds is the time of the only export, and the peak memory is not
// raised by repeated runs.
BENCHMARK(BM_WriteGridExport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The values follow the field order of lxw_datetime. Milliseconds are dropped, as the seconds come
// from a whole number.
lxw_datetime lxwDateTime(const QDateTime& t)
{
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
            double(t.time().second())};
}

// The same rows and cell types as .xlsx through libxlsxwriter, one sheet, rows streamed out.
void writeXlsxFloor(const char* path)
{
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory and flushes it when a later
    // one begins, so cells must be written in ascending row order.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path, &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "商品资料");
    lxw_format* money2 = workbook_add_format(book);
    format_set_num_format(money2, "0.00");
    lxw_format* money4 = workbook_add_format(book);
    format_set_num_format(money4, "0.0000");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* moment = workbook_add_format(book);
    format_set_num_format(moment, "yyyy-mm-dd hh:mm:ss");
    const char* titles[] = {"编号", "名称", "单位", "类别", "数量", "单价", "金额", "折扣", "日期", "录入时间"};
    for (lxw_col_t c = 0; c < 10; ++c)
        worksheet_write_string(sheet, 0, c, titles[c], nullptr);
    worksheet_set_column(sheet, 1, 1, 24, nullptr);
    const QDateTime firstMoment(FirstDay, QTime(9, 0));
    for (int r = 0; r < Rows; ++r) {
        // Row 0 holds the titles, so the data fills rows 1 to 100000. An .xlsx sheet has room for
        // 1048576 rows, which is why one sheet is enough here.
        const lxw_row_t row = lxw_row_t(r + 1);
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid throughout the call.
        worksheet_write_string(sheet, row, 0, QStringLiteral("SP%1").arg(r, 8, 10, QChar('0')).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 1, QStringLiteral("商品名称规格%1号").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 2, Units[r % Units.size()].toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 3, Categories[r % Categories.size()].toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, row, 4, r % 500, nullptr);
        worksheet_write_number(sheet, row, 5, double(qint64(r % 9973) * 125 + 10000) / 10000.0, money2);
        worksheet_write_number(sheet, row, 6, double(qint64(r) * 98765 + 1) / 10000.0, money4);
        worksheet_write_number(sheet, row, 7, (r % 100) / 128.0 + 0.001, nullptr);
        // Midnight leaves no fraction of a day in the stored value. The call takes a pointer,
        // hence the named variable.
        lxw_datetime day = lxwDateTime(QDateTime(FirstDay.addDays(r % 1000), QTime(0, 0)));
        worksheet_write_datetime(sheet, row, 8, &day, date);
        lxw_datetime at = lxwDateTime(firstMoment.addSecs(qint64(r) * 37));
        worksheet_write_datetime(sheet, row, 9, &at, moment);
    }
    // Closing is what assembles the file and frees the workbook with its formats. On failure the
    // child ends without writing to the pipe, and the parent's figures for time and size stay 0.
    if (workbook_close(book) != LXW_NO_ERROR)
        std::_Exit(2);
}

// A zero means that the figure was not measured; main tests for it before dividing.
struct FloorFigures {
    double seconds = 0;
    double peakMegabytes = 0;
    double fileMegabytes = 0;
};

// The floor in a child process: its time through a pipe, its peak memory from wait4.
FloorFigures measureFloor()
{
    FloorFigures figures;
    int fds[2];
    if (::pipe(fds) != 0)
        return figures;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        QTemporaryDir dir;
        const QByteArray path = dir.filePath("floor.xlsx").toUtf8();
        QElapsedTimer timer;
        timer.start();
        writeXlsxFloor(path.constData());
        // The two doubles go through the pipe as raw bytes, which works because both ends are the
        // same program. The braces are evaluated left to right, so the clock is read before the
        // file size is looked up.
        const double result[2] = {timer.nsecsElapsed() / 1e9, QFileInfo(QString::fromUtf8(path)).size() / 1048576.0};
        [[maybe_unused]] const auto n = ::write(fds[1], result, sizeof result);
        // The child must end here; returning would make it run main's benchmarks as well.
        std::_Exit(0);
    }
    ::close(fds[1]);
    double result[2] = {0, 0};
    // This blocks until the child writes or exits. The parent's own write end is already closed,
    // so a child that exits silently gives end of file and result keeps its zeros.
    [[maybe_unused]] const auto n = ::read(fds[0], result, sizeof result);
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    figures.seconds = result[0];
    figures.fileMegabytes = result[1];
    figures.peakMegabytes = usage.ru_maxrss / 1024.0;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const FloorFigures floor = measureFloor();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double peak = peakResidentMegabytes();
    std::printf("xls export of %d rows x 10 columns: %.2f s, peak memory %.0f MB, file %.1f MB\n", Rows, g_seconds,
                peak, g_fileBytes / 1048576.0);
    std::printf("floor, libxlsxwriter writing the same rows as .xlsx: %.2f s, peak memory %.0f MB, file %.1f MB\n",
                floor.seconds, floor.peakMegabytes, floor.fileMegabytes);
    // A floor that was not measured prints a ratio of 0 instead of dividing by zero. An export of
    // 3 s against a floor of 1.5 s prints 2.00 x.
    std::printf("ratio: time %.2f x, peak memory %.2f x\n", floor.seconds > 0 ? g_seconds / floor.seconds : 0,
                floor.peakMegabytes > 0 ? peak / floor.peakMegabytes : 0);
    return 0;
}
