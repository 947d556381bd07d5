// The report engine on a goods sales list printed with the default template (numbered rows whose
// cells wrap and grow, column titles on every page, "第 n 页 / 共 m 页" under each page, which
// the engine writes in once it knows the count): 2 000 rows prepared, 20 000 rows prepared, and
// 2 000 rows prepared and written as a PDF file. Each figure is printed beside its floor, measured in the
// same run and interleaved with it: the same work done by the shortest means, without the
// engine's templates, bands and expressions.
// - Preparing: every cell's text formatted and measured in its column's font and width by the
//   shortest exact means there is, the engine's TextLayouter on its own (a short line from its
//   characters' advances, any other text once with a QTextLayout), the rows stacked into pages
//   of the same printable height.
// - The PDF: after that preparation, the same texts drawn by that layouter (which keeps the
//   layouts it drew last; a QPainter::drawText per cell lays every text out afresh) and their
//   cell borders with QPainter::drawRect, on as many pages of a QPdfWriter.
// Each figure is the median of several runs. Run by hand, in a Release build: ./report_bench
// ("./report_bench engine 20000 [pdf [file]]" runs the engine alone once, for a profiler).

#include "platform/dataset/DataSet.h"
#include "platform/report/DefaultTemplate.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TextLayout.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString LinesSet = QStringLiteral("主表");

struct Line {
    QString code, name, unit;
    Currency quantity, price, amount;
};

std::vector<Line> makeLines(int rows)
{
    std::vector<Line> lines;
    lines.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const Currency quantity = Currency::fromInt(1 + i % 37), price = Currency::fromRaw(12500 + i % 101 * 2500);
        // Every seventh name is long enough to wrap onto a second line.
        const QString name = i % 7 == 3 ? QStringLiteral("商品名称 %1 号规格 不锈钢十字盘头自攻螺丝 每盒一千只装").arg(i)
                                        : QStringLiteral("商品名称 %1 号规格").arg(i);
        lines.push_back({QStringLiteral("SP%1").arg(10000 + i), name, QStringLiteral("箱"), quantity, price, quantity * price});
    }
    return lines;
}

std::unique_ptr<ds::DataSet> dataSetOf(const std::vector<Line>& lines)
{
    using ds::FieldType;
    auto field = [](const char* name, FieldType type) {
        ds::Field f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = type == FieldType::Fixed ? 18 : 80;
        f.decimals = type == FieldType::Fixed ? 4 : 0;
        return f;
    };
    ds::Table table;
    table.fields = {field("spbh", FieldType::String), field("pm", FieldType::String), field("dw", FieldType::String),
                    field("sl", FieldType::Fixed), field("dj", FieldType::Fixed), field("je", FieldType::Fixed)};
    for (const Line& l : lines)
        table.rows.push_back({l.code, l.name, l.unit, l.quantity, l.price, l.amount});
    auto set = std::make_unique<ds::DataSet>();
    set->load(std::move(table));
    return set;
}

report::Template listTemplate()
{
    report::DefaultTemplateSpec spec;
    spec.title = QStringLiteral("商品销售明细表");
    spec.lineDataSet = LinesSet;
    spec.lineNumberCaption = QStringLiteral("序号");
    spec.lineColumns = {{"spbh", "商品编号", 80}, {"pm", "品名", 200}, {"dw", "单位", 40, report::HAlign::Center},
                        {"sl", "数量", 60, report::HAlign::Right, 2, true}, {"dj", "单价", 70, report::HAlign::Right, 2},
                        {"je", "金额", 90, report::HAlign::Right, 2, true}};
    spec.signatures.clear();
    return report::makeDefaultTemplate(spec);
}

// ---- the floor: the same list without the engine -------------------------------------------

struct FloorCell {
    QRectF rect;  // mm, on the page
    report::TextStyle style;
    QString text;
    bool border;
};

struct FloorPages {
    std::vector<std::vector<FloorCell>> pages;
};

report::TextStyle styleOf(const report::ReportObject& o) { return {o.font, o.color, o.hAlign, o.vAlign, o.wordWrap}; }

// What the floor takes from the template: the table's columns with their fonts, the texts above
// the table on every page (title, column titles) and the page number under it.
struct FloorLayout {
    struct Column {
        double left, width;
        report::TextStyle style;
    };
    std::vector<Column> columns;
    std::vector<FloorCell> heading;
    FloorCell pageNumber;
    double rowHeight = 0, top = 0, bottom = 0, marginLeft = 0;
    QSizeF paper;

    explicit FloorLayout(const report::Template& t)
    {
        const report::PageTemplate& page = t.pages.front();
        const report::Band& row = page.sections.front().data;
        for (const report::ReportObject& o : row.objects)
            columns.push_back({o.rect.left(), o.rect.width(), styleOf(o)});
        rowHeight = row.height;
        marginLeft = page.setup.marginLeft;
        double y = page.setup.marginTop;
        for (const report::Band* band : {&*page.pageHeader, &*page.sections.front().columnHeader}) {
            for (const report::ReportObject& o : band->objects)
                if (o.kind == report::ObjectKind::Text)
                    heading.push_back({o.rect.translated(marginLeft, y), styleOf(o),
                                       QString(o.text).replace(QLatin1String("[["), QLatin1String("[")), o.borders.any()});
            y += band->height;
        }
        top = y;
        bottom = page.setup.size().height() - page.setup.marginBottom - page.pageFooter->height;
        const report::ReportObject& number = page.pageFooter->objects.front();
        pageNumber = {number.rect.translated(marginLeft, bottom), styleOf(number), QStringLiteral("第 %1 页 / 共 %2 页"), false};
        paper = page.setup.size();
    }
};

FloorPages floorPrepare(const std::vector<Line>& lines, const FloorLayout& layout)
{
    report::TextLayouter measurer;
    auto height = [&](int column, const QString& text) {
        const FloorLayout::Column& c = layout.columns[size_t(column)];
        return measurer.height(text, c.style, c.width);
    };
    FloorPages out;
    out.pages.emplace_back();
    double y = layout.top;
    int number = 0;
    for (const Line& l : lines) {
        const QString texts[] = {QString::number(++number), l.code, l.name, l.unit,
                                 l.quantity.toString(2, true), l.price.toString(2, true), l.amount.toString(2, true)};
        double rowHeight = layout.rowHeight;
        for (int c = 0; c < 7; ++c)
            rowHeight = std::max(rowHeight, height(c, texts[c]));
        if (y + rowHeight > layout.bottom) {
            out.pages.emplace_back();
            y = layout.top;
        }
        for (int c = 0; c < 7; ++c) {
            const FloorLayout::Column& col = layout.columns[size_t(c)];
            out.pages.back().push_back({QRectF(layout.marginLeft + col.left, y, col.width, rowHeight), col.style, texts[c], true});
        }
        y += rowHeight;
    }
    return out;
}

void floorPdf(const FloorPages& pages, const FloorLayout& layout, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(layout.paper, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double scale = writer.resolution() / 25.4 / report::UnitsPerMm;
    report::TextLayouter text;
    auto draw = [&](const FloorCell& cell) {
        if (cell.border)
            painter.drawRect(QRectF(cell.rect.topLeft() * report::UnitsPerMm, cell.rect.size() * report::UnitsPerMm));
        text.draw(painter, cell.text, cell.style, cell.rect);
    };
    const int total = int(pages.pages.size());
    for (int p = 0; p < total; ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.setPen(QPen(Qt::black, 0.2 * report::UnitsPerMm));
        for (const FloorCell& cell : layout.heading)
            draw(cell);
        for (const FloorCell& cell : pages.pages[size_t(p)])
            draw(cell);
        FloorCell number = layout.pageNumber;
        number.text = number.text.arg(p + 1).arg(total);
        draw(number);
        painter.restore();
    }
}

// ---- measuring ---------------------------------------------------------------------------

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Measured {
    double figure = 0, floor = 0;
    double ratio = 0, floorRatio = 0;  // with the PDF: the whole run over its preparation, median of the runs
    int pages = 0, floorPages = 0;
};

// The engine's preparation and the floor's over `rows` lines, `runs` times each, taking turns;
// `withPdf` adds writing the PDF to both, and each run's ratio of the whole to its own
// preparation (so that a busy moment of the machine weighs on both sides of one ratio).
Measured measure(int rows, int runs, const report::Template& tmpl, bool withPdf)
{
    const std::vector<Line> lines = makeLines(rows);
    const auto data = dataSetOf(lines);
    const FloorLayout layout(tmpl);
    report::Report r;
    r.setTemplate(tmpl);
    r.setDataSet(LinesSet, data.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("engine.pdf")), floorPath = dir.filePath(QStringLiteral("floor.pdf"));
    std::vector<double> figure, floor, ratio, floorRatio;
    Measured m;
    for (int i = 0; i < runs; ++i) {
        double prepared = 0, floorPrepared = 0;
        QElapsedTimer clock;
        figure.push_back(seconds([&] {
            clock.start();
            const report::PrepareResult result = r.prepare();
            prepared = clock.nsecsElapsed() / 1e9;
            QString failure = result.ok() ? QString() : result.error;
            if (failure.isEmpty() && withPdf) {
                const report::ExportResult exported =
                    report::exportReport(*result.report, report::ExportFormat::Pdf, path);
                if (!exported.ok())
                    failure = exported.message;
            }
            if (!failure.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(failure));
                std::exit(1);
            }
            m.pages = result.report->pageCount();
        }));
        floor.push_back(seconds([&] {
            clock.start();
            const FloorPages pages = floorPrepare(lines, layout);
            floorPrepared = clock.nsecsElapsed() / 1e9;
            if (withPdf)
                floorPdf(pages, layout, floorPath);
            m.floorPages = int(pages.pages.size());
        }));
        ratio.push_back(figure.back() / prepared);
        floorRatio.push_back(floor.back() / floorPrepared);
    }
    m.figure = median(figure);
    m.floor = median(floor);
    m.ratio = median(ratio);
    m.floorRatio = median(floorRatio);
    return m;
}

void print(const char* what, const Measured& m, double goal)
{
    std::printf("%-34s %8.3f s  (goal %5.2f s)   floor %8.3f s   %5.2f× the floor   pages %d / floor %d\n", what, m.figure, goal,
                m.floor, m.figure / m.floor, m.pages, m.floorPages);
}

} // namespace

int main(int argc, char** argv)
{
    // Text layout needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const report::Template tmpl = listTemplate();

    // "report_bench engine N [pdf [file]]" runs only the engine on N rows, for a profiler.
    if (argc >= 3 && qstrcmp(argv[1], "engine") == 0) {
        const int rows = QByteArray(argv[2]).toInt();
        const bool withPdf = argc >= 4 && qstrcmp(argv[3], "pdf") == 0;
        const auto data = dataSetOf(makeLines(rows));
        report::Report r;
        r.setTemplate(tmpl);
        r.setDataSet(LinesSet, data.get());
        QTemporaryDir dir;
        const double s = seconds([&] {
            const report::PrepareResult result = r.prepare();
            if (withPdf)
                report::exportReport(*result.report, report::ExportFormat::Pdf,
                                     argc >= 5 ? QString::fromLocal8Bit(argv[4]) : dir.filePath(QStringLiteral("engine.pdf")));
        });
        std::printf("engine, %d rows%s: %.3f s\n", rows, withPdf ? " and PDF" : "", s);
        return 0;
    }

    // A first preparation loads the fonts, as the first print of a session does.
    measure(200, 1, tmpl, false);
    const Measured small = measure(2000, 7, tmpl, false);
    const Measured large = measure(20000, 3, tmpl, false);
    const Measured pdf = measure(2000, 7, tmpl, true);

    std::printf("report engine, goods sales list on the default template (median of runs, floor measured alongside)\n");
    print("prepare 2 000 rows", small, 0.15);
    print("prepare 20 000 rows", large, 1.5);
    print("prepare 2 000 rows and write PDF", pdf, 2 * small.figure);
    std::printf("%-34s %8.2f×  (goal 2×)            floor %7.2f×\n", "  PDF run / its preparation", pdf.ratio, pdf.floorRatio);
    return 0;
}
