// The Excel import of a 2 000-row price list through the real server core in-process: from the
// click on "开始导入" to the summary, beside its floor, the same inserts written straight through
// TDm1::dmExcSql in the same calls; and, for reference, the same inserts one row a call.

#include "benchmarks/ClientBench.h"
#include "client/basedata/ExcelImport.h"
#include "client/core/DefaultColInfos.h"
#include "common/CmdIds.h"
#include "platform/xls/WorkbookWriter.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Each of the three samples empties the goods table, imports one generated sheet by pressing the
// form's button, then stores the same rows twice more by sending prebuilt inserts through the
// session's data module, first in batches and then singly. The sheet is written once and shared by
// the samples, while the insert texts are rebuilt from it for each straight run. Emptying has to
// come before each run, because the row counts checked afterwards are totals of the whole table.
// The medians of the three timing lists are printed at the end.
constexpr int Rows = 2000;
constexpr int Samples = 3;

// The session with what the benchmark reads of it.
class ImportSession : public bench::ClientSession {
public:
    using LoggedInFixture::boxes;
    using LoggedInFixture::database;
    using LoggedInFixture::dm;
    using LoggedInFixture::presenter;
};

// Goods 商品0000.. with numbers, texts with separators and currency signs, remarks and codes.
QString writePriceList(const QTemporaryDir& dir)
{
    xls::WorkbookWriter book;
    xls::Sheet& sheet = book.addSheet(QStringLiteral("价格表"));
    const QStringList titles{"商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"};
    for (int c = 0; c < titles.size(); ++c)
        sheet.writeText(0, c, titles[c]);
    for (int i = 0; i < Rows; ++i) {
        // The titles take row 0, so goods 0 goes to sheet row 1 and goods 1999 to row 2000.
        const int r = i + 1;
        sheet.writeText(r, 0, QStringLiteral("商品%1").arg(i, 4, 10, QLatin1Char('0')));
        sheet.writeText(r, 1, QStringLiteral("规格%1").arg(i % 37));
        sheet.writeText(r, 2, i % 2 ? QStringLiteral("个") : QStringLiteral("箱"));
        // Prices cycle through 997 values in steps of a quarter: i = 996 gives 1 + 996 * 0.25 =
        // 250, and i = 997 starts again at 1.
        sheet.writeNumber(r, 3, 1 + (i % 997) * 0.25);
        // Written as text, not as a number: i = 7 gives ¥1,007.50, and i = 1007 gives the same
        // text again.
        sheet.writeText(r, 4, QStringLiteral("¥1,%1.50").arg(i % 1000, 3, 10, QLatin1Char('0')));
        sheet.writeText(r, 5, QStringLiteral("备注%1").arg(i));
        sheet.writeText(r, 6, QStringLiteral("SP%1").arg(i));
    }
    // The file goes away with the temporary folder, so the returned path is good only while `dir`
    // exists.
    const QString path = dir.filePath(QStringLiteral("price_list.xls"));
    book.save(path);
    return path;
}

void emptyGoods(ImportSession& session)
{
    fb::Database db = session.database();
    db.execute(QStringLiteral("delete from spzl"));
}

int64_t goodsCount(ImportSession& session)
{
    fb::Database db = session.database();
    return coretest::countOf(db, QStringLiteral("spzl"));
}

// The inserts the import makes of the sheet, built by the same routines.
QStringList importInserts(const QString& path)
{
    TCols_qv cols;
    DefColsSpzl(cols);
    std::vector<YinSe> mapping;
    TExcelWorkbook book;
    book.Open(path);
    book.OpenTable(QStringLiteral("价格表"));
    std::vector<int> fields;
    for (const TColInfo_qv& col : cols.ColInfos) {
        // `mapping` and `fields` grow together, so index i means the same column in both; a column
        // without CanInport enters neither.
        if (col.CanInport) {
            mapping.push_back({col.DbZdm, col.CxXsm, col.Sjlx, col.XSWS});
            fields.push_back(book.FieldIndex(col.CxXsm));
        }
    }
    const QString head = ImportInsertHead(QStringLiteral("spzl"), mapping);
    // One start time is shared by all rows; the record number, counted from 1, is the only
    // argument that tells their ids apart.
    const QDateTime start = QDateTime::currentDateTime();
    QStringList inserts;
    for (int record = 0; record < book.RecordCount(); ++record) {
        // The quoted id opens the value list, so every column value can follow with a comma before
        // it, in the order of `mapping`.
        QString insert = head + QuotedStr(ImportRowId(start, record + 1));
        for (size_t i = 0; i < mapping.size(); ++i)
            insert += QLatin1Char(',') + ImportValueSql(mapping[i], book.Value(record, fields[i])).value_or(QString());
        inserts << insert + QLatin1Char(')');
    }
    return inserts;
}

// Milliseconds to send `inserts` through TDm1::dmExcSql, `perCall` statements a call.
double sendStraight(ImportSession& session, const QStringList& inserts, int perCall)
{
    TCommandInfo cmd;
    cmd.MessageID = CmdId::ExcelImported;
    cmd.Par1 = Variant::fromString(QStringLiteral("spzl"));
    QElapsedTimer timer;
    timer.start();
    for (qsizetype from = 0; from < inserts.size(); from += perCall) {
        // The last batch is cut to what is left: 2000 inserts at 300 a call would make six full
        // calls and a seventh of 200.
        Variant statements = Variant::array(std::min<qsizetype>(perCall, inserts.size() - from));
        for (qsizetype i = 0; i < statements.size(); ++i)
            statements[i] = Variant::fromString(inserts[from + i]);
        QString reStr;
        if (!session.dm->dmExcSql(statements, Variant::array(0), reStr, cmd, 84))
            bench::fail(QStringLiteral("a straight insert failed: ") + reStr);
    }
    // The span covers packing the batches into variants as well as the calls; dividing nanoseconds
    // keeps fractions of a millisecond.
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    ImportSession session;
    session.start([](fb::Database&) {});
    QTemporaryDir dir;
    const QString path = writePriceList(dir);
    const QString expected = QStringLiteral("友情提示：|Excel文件共有：%1 条数据，其中导入失败：0 条。").arg(Rows);

    std::vector<double> imports, floors, perRow;
    for (int sample = 0; sample < Samples; ++sample) {
        emptyGoods(session);
        // The box list is compared with exactly one entry below, so boxes of the previous sample
        // must not carry over.
        session.presenter = {};
        TFrmExcelImport form(nullptr, ProgramSession);
        // importInserts takes its columns from the same definitions, which keeps the two sides
        // comparable.
        DefColsSpzl(form.Lbzd);
        form.TbName = form.StName = QStringLiteral("spzl");
        form.ZlTjQx = 84;
        form.show();
        // Opened before the timer starts, so the time this call takes is not part of the figure.
        form.OpenExcelFile(path);
        QElapsedTimer timer;
        timer.start();
        bench::press(form.btn2);  // returns once the summary has been shown
        imports.push_back(timer.nsecsElapsed() / 1e6);
        if (session.boxes() != QStringList{expected} || goodsCount(session) != Rows)
            bench::fail(QStringLiteral("the import stored %1 rows: %2").arg(goodsCount(session)).arg(session.boxes().join(u'\n')));

        emptyGoods(session);
        // The insert list is an argument, so it is complete before sendStraight starts its timer.
        floors.push_back(sendStraight(session, importInserts(path), TFrmExcelImport::RowsPerCall));
        emptyGoods(session);
        perRow.push_back(sendStraight(session, importInserts(path), 1));
        if (goodsCount(session) != Rows)
            bench::fail(QStringLiteral("the straight inserts stored %1 rows").arg(goodsCount(session)));
    }

    std::printf("\nExcel import of a %d-row goods price list (7 columns; texts with separators and a currency sign)\n\n", Rows);
    std::printf("  %10s  %s\n", "ms", "(median of the samples)");
    std::printf("  %10.0f  import: from the click on 开始导入 to the summary\n", bench::median(imports));
    std::printf("  %10.0f  floor: the same inserts straight through TDm1::dmExcSql in the same calls\n",
                bench::median(floors));
    std::printf("  %10.0f  reference: the same inserts one row a call\n", bench::median(perRow));
    std::printf("  (%d rows a call; %d samples; the target is under 5 000 ms)\n\n", TFrmExcelImport::RowsPerCall, Samples);
    session.finish();
    return 0;
}
