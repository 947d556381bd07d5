// Preparing a 2 000-row report and exporting it to PDF; prints the time per page.
// Run by hand: ./report_bench

#include "platform/dataset/DataSet.h"
#include "platform/report/DefaultTemplate.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 2000;

std::unique_ptr<ds::DataSet> lines()
{
    using ds::FieldType;
    auto field = [](const char* name, FieldType type) {
        ds::Field f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = type == FieldType::Fixed ? 18 : 60;
        f.decimals = type == FieldType::Fixed ? 4 : 0;
        return f;
    };
    ds::Table table;
    table.fields = {field("spbh", FieldType::String), field("pm", FieldType::String), field("dw", FieldType::String),
                    field("sl", FieldType::Fixed), field("dj", FieldType::Fixed), field("je", FieldType::Fixed)};
    for (int i = 0; i < Rows; ++i) {
        const Currency quantity = Currency::fromInt(1 + i % 37), price = Currency::fromRaw(12500 + i % 101 * 2500);
        table.rows.push_back({QStringLiteral("SP%1").arg(10000 + i), QStringLiteral("商品名称 %1 号规格").arg(i), QStringLiteral("箱"),
                              quantity, price, quantity * price});
    }
    auto set = std::make_unique<ds::DataSet>();
    set->load(std::move(table));
    return set;
}

report::Template listTemplate()
{
    report::DefaultTemplateSpec spec;
    spec.title = QStringLiteral("商品销售明细表");
    spec.lineDataSet = QStringLiteral("主表");
    spec.lineNumberCaption = QStringLiteral("序号");
    spec.lineColumns = {{"spbh", "商品编号", 80}, {"pm", "品名", 200}, {"dw", "单位", 40, report::HAlign::Center},
                        {"sl", "数量", 60, report::HAlign::Right, 2, true}, {"dj", "单价", 70, report::HAlign::Right, 2},
                        {"je", "金额", 90, report::HAlign::Right, 2, true}};
    spec.signatures.clear();
    return report::makeDefaultTemplate(spec);
}

void perPage(benchmark::State& state, int pages)
{
    state.counters["pages"] = pages;
    state.counters["time_per_page"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void prepareReport(benchmark::State& state)
{
    const auto data = lines();
    report::Report r;
    r.setTemplate(listTemplate());
    r.setDataSet(QStringLiteral("主表"), data.get());
    int pages = 0;
    for (auto _ : state) {
        const report::PrepareResult result = r.prepare();
        if (!result.ok()) {
            state.SkipWithError(result.error.toStdString().c_str());
            return;
        }
        pages = result.report->pageCount();
    }
    perPage(state, pages);
}

void prepareAndExportPdf(benchmark::State& state)
{
    const auto data = lines();
    report::Report r;
    r.setTemplate(listTemplate());
    r.setDataSet(QStringLiteral("主表"), data.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const report::PrepareResult result = r.prepare();
        const report::ExportResult exported = result.ok() ? report::exportReport(*result.report, report::ExportFormat::Pdf, path) : report::ExportResult{};
        if (!exported.ok()) {
            state.SkipWithError((result.error + exported.message).toStdString().c_str());
            return;
        }
        pages = result.report->pageCount();
    }
    perPage(state, pages);
}

BENCHMARK(prepareReport)->Unit(benchmark::kMillisecond);
BENCHMARK(prepareAndExportPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Text layout needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
