/*
 * Builds the inputs a report test needs and reads back what was prepared. An Invoice generates its
 * rows in the constructor, adds them up into the header and keeps ownership of its four sets.
 * offerTo then registers those sets with a report under the Chinese names that templateSpec binds
 * to, so the two must change together. capitalsFunction is tied to the same spec by its function
 * name. text and band put layouts together by hand, while texts and findText pick the text items
 * out of a prepared page.
 */
#pragma once
// Small builders for the report engine's tests: data sets from rows of values, the sales
// invoice data most tests print, and a capitals function standing in for the program's.

#include "platform/dataset/DataSet.h"
#include "platform/report/DefaultTemplate.h"
#include "platform/report/Report.h"
#include "platform/report/Values.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace reporttest {

inline ds::Field field(const QString& name, ds::FieldType type, int size = 0, int decimals = 0)
{
    ds::Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

// Rows give their values by position, in the order of `fields`. Leaving out `rows` makes a set
// with columns but no records.
inline std::unique_ptr<ds::DataSet> dataSet(QList<ds::Field> fields, std::vector<ds::Row> rows = {})
{
    auto set = std::make_unique<ds::DataSet>();
    set->load(ds::Table{std::move(fields), std::move(rows)});
    return set;
}

// The parse result is dereferenced unchecked, so `text` must be something Currency::parse accepts.
inline Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// A sales-out document: the company row, one header row and `lines` line rows.
struct Invoice {
    std::unique_ptr<ds::DataSet> company;
    std::unique_ptr<ds::DataSet> header;
    std::unique_ptr<ds::DataSet> lines;
    // Numbered filler rows that carry on after the real lines, up to the minimum given to the
    // constructor.
    std::unique_ptr<ds::DataSet> blank;

    explicit Invoice(int lineCount, int minimumLines = 0)
    {
        using ds::FieldType;
        company = dataSet({field("gsm", FieldType::String, 50), field("DH", FieldType::String, 20), field("GSDZ", FieldType::String, 50)},
                          {{QStringLiteral("朔风商贸有限公司"), QStringLiteral("0571-88886666"), QStringLiteral("杭州市西湖区文三路 100 号")}});
        // je starts out null because the total is known only once the lines have been generated;
        // the edit further down fills it in.
        header = dataSet({field("lsh", FieldType::String, 17), field("djbh", FieldType::String, 20), field("rq", FieldType::Date),
                          field("wldw", FieldType::String, 50), field("jsr", FieldType::String, 20), field("je", FieldType::Fixed, 18, 4)},
                         {{QStringLiteral("20240301093000123"), QStringLiteral("XS-20240301-007"), QDate(2024, 3, 1),
                           QStringLiteral("杭州百味食品批发部"), QStringLiteral("王小明"), FieldValue(FieldNull{})}});
        std::vector<ds::Row> rows;
        Currency total;
        static const char* const names[] = {"农夫山泉 550ml", "康师傅红烧牛肉面", "金龙鱼调和油 5L", "青岛啤酒 500ml×12", "旺旺雪饼 400g"};
        for (int i = 0; i < lineCount; ++i) {
            // Quantity and price depend on i alone, so a given line count makes the same document
            // on every run. Quantities stay within 1 to 23: i = 0, 1, 2 give 1, 8, 15.
            const Currency quantity = Currency::fromInt(1 + (i * 7) % 23);
            // The remainder is taken before the multiplication, so raw prices run from 25000 to
            // 225000 in steps of 12500; i = 1 gives 25000 + 13 * 12500 = 187500.
            const Currency price = Currency::fromRaw(25000 + (i * 13) % 17 * 12500);
            const Currency amount = quantity * price;
            total += amount;
            // The first value repeats the header's lsh, so a detail section linked on lsh finds
            // these lines. Item codes count up from SP1001.
            rows.push_back({QStringLiteral("20240301093000123"), int64_t(i + 1), QStringLiteral("SP%1").arg(1001 + i, 4, 10, QLatin1Char('0')),
                            QString::fromUtf8(names[i % 5]), QStringLiteral("箱"), quantity, price, amount});
        }
        lines = dataSet({field("lsh", FieldType::String, 17), field("xh", FieldType::Integer, 4), field("spbh", FieldType::String, 20),
                         field("pm", FieldType::String, 60), field("dw", FieldType::String, 8), field("sl", FieldType::Fixed, 18, 4),
                         field("dj", FieldType::Fixed, 18, 4), field("je", FieldType::Fixed, 18, 4)},
                        std::move(rows));
        header->edit();
        header->setValue("je", total);
        header->post();
        std::vector<ds::Row> blankRows;
        // 3 lines with a minimum of 5 give rows 4 and 5; a minimum at or below the line count
        // gives none.
        for (int i = lineCount + 1; i <= minimumLines; ++i)
            blankRows.push_back({int64_t(i)});
        blank = dataSet({field("xh", FieldType::Integer, 4)}, std::move(blankRows));
    }

    // The report gets plain pointers while the Invoice goes on owning the sets, so keep the
    // Invoice alive as long as the report uses them. The pairs map a field to the name expressions
    // may use for it, as in [系统设置.公司名称].
    void offerTo(report::Report& r) const
    {
        r.setDataSet(QStringLiteral("系统设置"), company.get(), {{"gsm", "公司名称"}, {"DH", "电话"}, {"GSDZ", "公司地址"}});
        r.setDataSet(QStringLiteral("主表"), header.get(),
                     {{"djbh", "单据编号"}, {"rq", "日期"}, {"wldw", "往来单位"}, {"jsr", "经手人"}, {"je", "金额"}});
        r.setDataSet(QStringLiteral("从表"), lines.get(),
                     {{"spbh", "商品编号"}, {"pm", "品名"}, {"dw", "单位"}, {"sl", "数量"}, {"dj", "单价"}, {"je", "金额"}});
        r.setDataSet(QStringLiteral("空行"), blank.get(), {{"xh", "序号"}});
    }

    // Static, so a test can make the template without generating any data.
    static report::DefaultTemplateSpec templateSpec()
    {
        using report::HAlign;
        report::DefaultTemplateSpec spec;
        spec.name = QStringLiteral("销售出库单");
        spec.title = QStringLiteral("销售出库单");
        spec.companyName = QStringLiteral("[系统设置.公司名称]");
        spec.headerDataSet = QStringLiteral("主表");
        spec.headerFields = {{"djbh", "单据编号", 120}, {"rq", "日期", 90}, {"wldw", "往来单位", 160}, {"jsr", "经手人", 80}};
        spec.lineDataSet = QStringLiteral("从表");
        spec.lineColumns = {{"spbh", "商品编号", 80}, {"pm", "品名", 200}, {"dw", "单位", 40, HAlign::Center},
                            {"sl", "数量", 60, HAlign::Right, 2, true}, {"dj", "单价", 70, HAlign::Right, 2},
                            {"je", "金额", 90, HAlign::Right, 2, true}};
        spec.lineNumberCaption = QStringLiteral("序号");
        spec.blankRowDataSet = QStringLiteral("空行");
        spec.blankRowNumberField = QStringLiteral("xh");
        spec.amountInWordsFunction = QStringLiteral("f数字转大写金额");
        spec.amountField = QStringLiteral("je");
        return spec;
    }
};

// Stands in for the program's capitals function: enough to see it called with the total.
inline report::ReportFunction capitalsFunction()
{
    report::ReportFunction f;
    f.name = QStringLiteral("f数字转大写金额");
    f.declaration = QStringLiteral("function f数字转大写金额(xx: extended): string;");
    f.description = QStringLiteral("数字到大写金额");
    f.category = QStringLiteral("测试函数");
    f.call = [](const QList<FieldValue>& args) -> FieldValue {
        // QList::value gives a default FieldValue when the call came without arguments, so that
        // case does not index out of range. A value that is no amount shows up as 大写(?).
        const auto v = report::toCurrency(args.value(0));
        return QStringLiteral("大写(%1)").arg(v ? v->toString(2) : QStringLiteral("?"));
    };
    return f;
}

// Folder where tests leave the images they render, to be looked at.
inline QString outputDir()
{
    const QString dir = QStringLiteral(STOCK_BINARY_DIR "/test-output/report");
    QDir().mkpath(dir);
    return dir;
}

} // namespace reporttest

namespace reporttest {

// The texts of a page's text items, in the order they were placed.
inline QStringList texts(const report::PreparedPage& page)
{
    QStringList out;
    for (const report::PageItem& item : page.items)
        if (item.kind == report::ItemKind::Text)
            out << item.text;
    return out;
}

// The first text item showing exactly `text`, or nullptr.
inline const report::PageItem* findText(const report::PreparedPage& page, const QString& text)
{
    // The result points into `page.items`: it is valid only while the page lives and its items
    // stay unchanged, so don't pass a temporary page and keep the pointer.
    for (const report::PageItem& item : page.items)
        if (item.kind == report::ItemKind::Text && item.text == text)
            return &item;
    return nullptr;
}

inline report::ReportObject text(const QString& content, QRectF rect = QRectF(0, 0, 40, 6))
{
    report::ReportObject o;
    o.kind = report::ObjectKind::Text;
    o.text = content;
    o.rect = rect;
    return o;
}

inline report::Band band(report::BandKind kind, double height, QList<report::ReportObject> objects = {}, const QString& name = {})
{
    report::Band b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    b.name = name;
    return b;
}

} // namespace reporttest
