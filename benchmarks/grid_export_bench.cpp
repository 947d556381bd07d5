// Export of a grid of 100 000 rows x 11 columns (texts, quantities, amounts, a float, dates,
// date-times, a check box column) as an Excel 97-2003 workbook, through the grid's export over
// its data set; the table spills onto a second sheet. Prints the time of the export and the
// peak resident memory of the process, before the export (the data set alone) and after it.

#include "platform/dataset/DataSet.h"
#include "platform/grid/GridExport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Builds a goods table in memory, loads it into a data set and times one export of it to a
// temporary .xls file, run as a Google Benchmark case. Besides the counters for the library's own
// report, the case leaves its time, file size and first memory reading in file-level variables,
// from which main prints a summary line once the benchmarks have run.
constexpr int Rows = 100000;

double peakResidentMegabytes()
{
    // The value is the highest the process has reached, not its present use: it never falls, so
    // memory already freed still counts.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// BM_GridExport fills these three and main prints them; they stay zero if a command-line filter
// leaves the benchmark out.
double g_seconds = 0;
double g_peakBefore = 0;
qint64 g_fileBytes = 0;

ds::Field field(const char* name, ds::FieldType type, const char* format = "")
{
    ds::Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = type == ds::FieldType::Integer ? 2 : 60;
    f.decimals = type == ds::FieldType::Fixed ? 4 : 0;
    f.displayFormat = QString::fromLatin1(format);
    return f;
}

ds::Table goodsRows()
{
    static const QStringList units = {"个", "箱", "千克", "米", "套"};
    static const QStringList categories = {"五金", "电器", "日用品", "文具", "食品", "建材"};
    const QDate firstDay(2023, 1, 1);
    const QDateTime firstMoment(firstDay, QTime(9, 0));
    using ds::FieldType;
    ds::Table t;
    // The values of each row below follow this field order, so a field added or moved here needs
    // the same change there.
    t.fields = {field("spbh", FieldType::String),       field("spmc", FieldType::String),
                field("dw", FieldType::String),         field("lb", FieldType::String),
                field("sl", FieldType::Fixed, "0.##"),  field("dj", FieldType::Fixed, "0.00"),
                field("je", FieldType::Fixed, "#,##0.00"), field("zk", FieldType::Float),
                field("rq", FieldType::Date, "yyyy-mm-dd"), field("lrsj", FieldType::DateTime),
                field("ysh", FieldType::Integer)};
    t.rows.reserve(Rows);
    for (int r = 0; r < Rows; ++r) {
        const Currency qty = Currency::fromInt(r % 500);
        // 500 and 9973 share no factor, so a pair of quantity and price would repeat only after 4
        // 986 500 rows; no two rows here have the same pair.
        const Currency price = Currency::fromRaw(qint64(r % 9973) * 125 + 10000);
        // Row 7, for example, gets unit 7 % 5 = 2 (千克), category 7 % 6 = 1 (电器), the date
        // 2023-01-08 and the time 09:04:19, which is 7 * 37 = 259 seconds after nine. Adding 0.001
        // to the 128ths keeps the float from being an exact binary fraction.
        t.rows.push_back({QStringLiteral("SP%1").arg(r, 8, 10, QChar('0')), QStringLiteral("商品名称规格%1号").arg(r),
                          units[r % units.size()], categories[r % categories.size()], qty, price, qty * price,
                          (r % 100) / 128.0 + 0.001, firstDay.addDays(r % 1000), firstMoment.addSecs(qint64(r) * 37),
                          int64_t(r % 2)});
    }
    return t;
}

QList<grid::GridColumn> goodsColumns()
{
    // The `field` names repeat those of goodsRows; ysh is an integer of 0 or 1 there and a check
    // box here.
    return {{.field = "spbh", .caption = "编号", .width = 90},   {.field = "spmc", .caption = "名称", .width = 160},
            {.field = "dw", .caption = "单位", .width = 40},     {.field = "lb", .caption = "类别", .width = 60},
            {.field = "sl", .caption = "数量", .width = 60},     {.field = "dj", .caption = "单价", .width = 70},
            {.field = "je", .caption = "金额", .width = 90},     {.field = "zk", .caption = "折扣", .width = 50},
            {.field = "rq", .caption = "日期", .width = 80},     {.field = "lrsj", .caption = "录入时间", .width = 140},
            {.field = "ysh", .caption = "审核", .width = 40, .checkBox = true}};
}

void BM_GridExport(benchmark::State& state)
{
    ds::DataSet set;
    set.load(goodsRows());
    const QList<grid::GridColumn> columns = goodsColumns();
    // Has to be read after the load and before the export, since the mark only rises and could not
    // be recovered later.
    g_peakBefore = peakResidentMegabytes();
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xls");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        grid::exportToXls(&set, columns, path, QStringLiteral("商品资料"));
        g_seconds = timer.elapsed() / 1000.0;
    }
    // The size must be taken here, because `dir` deletes the file when the function returns.
    g_fileBytes = QFileInfo(path).size();
    state.counters["rows"] = Rows;
    state.counters["file_MB"] = g_fileBytes / 1048576.0;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
// The fixed count stops the library from choosing its own number of repetitions.
BENCHMARK(BM_GridExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("grid export of %d rows x 11 columns: %.2f s, peak memory %.0f MB (%.0f MB with the data set "
                "alone), file %.1f MB\n",
                Rows, g_seconds, peakResidentMegabytes(), g_peakBefore, g_fileBytes / 1048576.0);
    return 0;
}
