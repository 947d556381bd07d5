// Writing a grid export of 100 000 rows x 10 columns (texts, quantities, amounts, dates) as an
// Excel 97-2003 workbook: the table spills onto a second sheet. Prints the time and the peak
// resident memory of the process beside the floors they must stay under.

#include "platform/xls/TableWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Rows = 100000;
constexpr double TimeFloorSeconds = 3.0;
constexpr double MemoryFloorMegabytes = 200.0;

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

double g_seconds = 0;
qint64 g_fileBytes = 0;

void writeWorkbook(const QString& path)
{
    static const QStringList units = {"个", "箱", "千克", "米", "套"};
    static const QStringList categories = {"五金", "电器", "日用品", "文具", "食品", "建材"};
    const QDate firstDay(2023, 1, 1);
    const QDateTime firstMoment(firstDay, QTime(9, 0));

    xls::WorkbookWriter book;
    xls::TableWriter table(book, "商品资料",
                           {"编号", "名称", "单位", "类别", "数量", "单价", "金额", "折扣", "日期", "录入时间"});
    table.setColumnWidth(1, 24);
    for (int r = 0; r < Rows; ++r) {
        table.addRow();
        table.writeText(0, QStringLiteral("SP%1").arg(r, 8, 10, QChar('0')));
        table.writeText(1, QStringLiteral("商品名称规格%1号").arg(r));
        table.writeText(2, units[r % units.size()]);
        table.writeText(3, categories[r % categories.size()]);
        table.writeNumber(4, r % 500);
        table.writeCurrency(5, Currency::fromRaw(qint64(r % 9973) * 125 + 10000), 2);
        table.writeCurrency(6, Currency::fromRaw(qint64(r) * 98765 + 1), 4);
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
    g_fileBytes = QFileInfo(path).size();
    state.counters["rows"] = Rows;
    state.counters["file_MB"] = g_fileBytes / 1048576.0;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_WriteGridExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double peak = peakResidentMegabytes();
    std::printf("xls export of %d rows x 10 columns: %.2f s (floor %.1f s) %s, peak memory %.0f MB "
                "(floor %.0f MB) %s, file %.1f MB\n",
                Rows, g_seconds, TimeFloorSeconds, g_seconds <= TimeFloorSeconds ? "ok" : "OVER", peak,
                MemoryFloorMegabytes, peak <= MemoryFloorMegabytes ? "ok" : "OVER", g_fileBytes / 1048576.0);
    return g_seconds <= TimeFloorSeconds && peak <= MemoryFloorMegabytes ? 0 : 1;
}
