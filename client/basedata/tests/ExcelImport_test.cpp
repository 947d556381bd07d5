// The Excel import: the statements it builds from cells, and the dialog against the real server
// core with workbooks written in a temporary folder.

#include "client/basedata/ExcelImport.h"
#include "client/core/DefaultColInfos.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/CmdIds.h"
#include "common/MyStringGrid2.h"
#include "platform/xls/WorkbookWriter.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// ---- statements from cells ----

TEST(ExcelImportSql, RowIdsLoseTheLeadingHourZero)
{
    // An id is the date followed by the time as the number hhmmsszzz plus the row. For
    // 09:05:07.123 and row 1 that is 90507123 + 1, giving 90507124 after the date. For
    // 23:59:59.999 and row 2 the sum is 235960001, which carries past the last second.
    const QDate day(2024, 3, 15);
    const struct {
        QTime time;
        int row;
        const char* id;
    } cases[] = {
        {QTime(9, 5, 7, 123), 1, "2024031590507124"},      // 16 digits before ten o'clock
        {QTime(0, 0, 0, 5), 3, "202403158"},                // just after midnight only the milliseconds are left
        {QTime(10, 0, 0, 0), 1, "20240315100000001"},       // 17 digits from ten o'clock on
        {QTime(23, 59, 59, 999), 2, "20240315235960001"},   // the sum need not be a time of day
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportRowId(QDateTime(day, c.time), c.row), QLatin1String(c.id)) << c.id;
}

TEST(ExcelImportSql, ColumnListNamesEveryMappingOnce)
{
    // The id column comes first without being mapped, and the field names keep the case of the
    // mapping. The statement is left open after the bracket for the values to follow.
    EXPECT_EQ(ImportInsertHead(QStringLiteral("spzl"), {{"SPMC", "名称", sjlxWb, -1}, {"JJ", "进价", sjlxXs, 2}}),
              QStringLiteral("insert into spzl(id,SPMC,JJ) values ("));
    // Without mappings the id stands alone, with no trailing comma.
    EXPECT_EQ(ImportInsertHead(QStringLiteral("spzl"), {}), QStringLiteral("insert into spzl(id) values ("));
}

// Cells of every kind: a cell that does not read as the kind of its column gives no value, so
// that its row is not stored; the reason names the worksheet column and the cell.
TEST(ExcelImportSql, CellsBecomeValuesAndUnreadableOnesNone)
{
    // The last member is the number of decimals. With 2, the value 12.345 becomes 12.35 and an
    // empty cell 0.00; with -1 the number keeps the decimals it has, so 1,234.50 becomes 1234.5.
    const YinSe zs{"A", "数量", sjlxZs, -1}, xs2{"B", "进价", sjlxXs, 2}, xs{"C", "c", sjlxXs, -1},
        wb{"D", "d", sjlxWb, -1}, rq{"E", "生日", sjlxRq, -1}, rqsj{"F", "f", sjlxRqsj, -1}, lj{"G", "可用", sjlxLj, -1};
    // An empty cell is not an unreadable one: it gives 0 for a number, an empty string for text
    // and null for a date. Text is trimmed and its quotes doubled. A currency sign is accepted
    // before the number with a minus on either side of it, but a unit after the number makes the
    // cell unreadable.
    const struct {
        // A reference, so the mappings above have to outlive this table.
        const YinSe& mapping;
        xls::CellValue cell;
        const char* sql;  // null: no value
        // Set just for the cases without a value; the loop reads it in that branch alone.
        const char* reason = nullptr;
    } cases[] = {
        {zs, qint64(12), "12"},
        {zs, 7.5, "8"},
        {zs, QStringLiteral(" 42 "), "42"},
        {zs, QStringLiteral("1,234"), "1234"},
        {zs, QStringLiteral("¥12"), "12"},
        {zs, std::monostate{}, "0"},
        {zs, QStringLiteral("abc"), nullptr, "数量“abc”不是数字"},
        {zs, QStringLiteral("1,,2"), nullptr, "数量“1,,2”不是数字"},
        {xs2, 12.345, "12.35"},
        {xs2, std::monostate{}, "0.00"},
        {xs, QStringLiteral("1,234.50"), "1234.5"},
        {xs, QStringLiteral("¥5.00"), "5"},
        {xs, QStringLiteral("￥ 1,500"), "1500"},
        {xs, QStringLiteral("$9.9"), "9.9"},
        {xs, QStringLiteral("-¥3"), "-3"},
        {xs, QStringLiteral("¥-3"), "-3"},
        {xs2, QStringLiteral("oops"), nullptr, "进价“oops”不是数字"},
        {xs2, QStringLiteral("12元"), nullptr, "进价“12元”不是数字"},
        {xs2, QStringLiteral("¥"), nullptr, "进价“¥”不是数字"},
        {xs2, QStringLiteral("--5"), nullptr, "进价“--5”不是数字"},
        {xs2, QDate(2024, 1, 1), nullptr, "进价“2024-01-01”不是数字"},
        {wb, QStringLiteral("  O'Brien  "), "'O''Brien'"},
        {wb, 13800138000.0, "'13800138000'"},
        {wb, qint64(5), "'5'"},
        {wb, std::monostate{}, "''"},
        {rq, QDate(2024, 3, 5), "'2024-3-5'"},
        {rq, QStringLiteral("1990/12/01"), "'1990-12-1'"},
        {rq, std::monostate{}, "null"},
        {rq, QStringLiteral("  "), "null"},
        {rq, QStringLiteral("2024-2-30"), nullptr, "生日“2024-2-30”不是日期"},
        {rq, QStringLiteral("不是日期"), nullptr, "生日“不是日期”不是日期"},
        {rqsj, QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)), "'2024-3-5 08:09:10'"},
        {rqsj, QStringLiteral("2023-11-20 7:30"), "'2023-11-20 07:30:00'"},
        {rqsj, QTime(8, 0), nullptr, "f“08:00:00”不是日期"},
        {lj, QStringLiteral("TRUE"), "1"},
        {lj, qint64(0), "0"},
        {lj, 2.0, "1"},
        {lj, QStringLiteral("maybe"), nullptr, "可用“maybe”不是真或假"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The cases have no names, so a failure is reported with its index in the table, counted
        // from 0.
        SCOPED_TRACE(n++);
        const std::optional<QString> sql = ImportValueSql(c.mapping, c.cell);
        if (c.sql) {
            EXPECT_EQ(sql, std::optional<QString>(QString::fromUtf8(c.sql)));
        } else {
            EXPECT_EQ(sql, std::nullopt);
            // The reason is asked for separately, after the conversion has given no value. It
            // quotes the cell as text, so a date shows up as 2024-01-01 and a time as 08:00:00.
            EXPECT_EQ(ImportCellFailure(c.mapping, c.cell), QString::fromUtf8(c.reason));
        }
    }
}

TEST(ExcelImportSql, TheSummaryNamesTheFirstTwentyFailedRowsAndCountsTheRest)
{
    // The members are the rows in the sheet, the rows processed, whether the import was cancelled,
    // and the failures.
    TImportOutcome outcome{30, 30, false, {}};
    EXPECT_EQ(ImportSummary(outcome), QStringLiteral("Excel文件共有：30 条数据，其中导入失败：0 条。"));
    // Rows 2 to 24 make 23 failures, three more than the summary lists one by one.
    for (int row = 2; row < 25; ++row)
        outcome.Failures.push_back({row, QStringLiteral("名称重复，已有同名的资料")});
    const QStringList lines = ImportSummary(outcome).split(u'\n');
    // One line of totals, twenty failures and one line for the remaining three.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], QStringLiteral("Excel文件共有：30 条数据，其中导入失败：23 条。"));
    EXPECT_EQ(lines[1], QStringLiteral("第2行：名称重复，已有同名的资料"));
    EXPECT_EQ(lines[20], QStringLiteral("第21行：名称重复，已有同名的资料"));
    EXPECT_EQ(lines[21], QStringLiteral("……另有 3 条失败的记录未列出。"));

    // Ten of 30 rows were processed and one of them failed, so 9 count as imported and 30 - 10 =
    // 20 as not imported.
    const TImportOutcome cancelled{30, 10, true, {{4, QStringLiteral("内容过长")}}};
    EXPECT_EQ(ImportSummary(cancelled),
              QStringLiteral("导入已取消。Excel文件共有：30 条数据，已导入：9 条，导入失败：1 条，未导入：20 条。\n第4行：内容过长"));
}

TEST(ExcelImportSql, ServerRefusalsInTheClerksWords)
{
    // Database errors arrive with a number in front and are recognised by their wording. The two
    // arithmetic exceptions begin with the same sentence, which mentions both overflow and
    // truncation, so only the end of the text tells too long a text from too large a number. A
    // message that is already plain, such as a missing right, passes through unchanged.
    const struct {
        const char* reStr;
        const char* reason;
    } cases[] = {
        {"201101261431violation of PRIMARY or UNIQUE KEY constraint \"UNQ_SPZL_SPMC_XHGG\" on table \"SPZL\"",
         "名称重复，已有同名的资料"},
        {"201101261431arithmetic exception, numeric overflow, or string truncation string right truncation", "内容过长"},
        {"201101261431arithmetic exception, numeric overflow, or string truncation numeric value is out of range",
         "数字超出范围"},
        {"201101261431violation of FOREIGN KEY constraint \"FK_SPZL_LBBH_SPFL\"", "所属分类不存在"},
        {"该操作需要：商品添加 权限", "该操作需要：商品添加 权限"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportRefusalReason(QString::fromUtf8(c.reStr)), QString::fromUtf8(c.reason)) << c.reStr;
}

// ---- the dialog ----

// One cell of a worksheet written by a test.
struct Cell {
    // A default cell is an empty one. The other constructors are deliberately implicit, so that a
    // row can be written as a braced list mixing texts, numbers and dates.
    Cell() = default;
    Cell(const char* utf8) : value(QString::fromUtf8(utf8)) {}
    Cell(double number) : value(number) {}
    Cell(const QDate& date) : value(date) {}
    Cell(const QDateTime& dateTime) : value(dateTime) {}
    std::variant<std::monostate, QString, double, QDate, QDateTime> value;
};
// The rows include the title row, so rows[0] is worksheet row 1 and the first record is row 2 in
// the messages.
struct SheetSpec {
    const char* name;
    std::vector<std::vector<Cell>> rows;
};

// Adds to the logged-in session what an import needs: workbooks written to the test's folder, a
// dialog set up for one table, and readers that turn grid columns and combo boxes into lists to
// compare.
class ExcelImportTest : public LoggedInFixture {
protected:
    // A workbook in the test's folder.
    QString writeBook(const char* fileName, std::initializer_list<SheetSpec> sheets)
    {
        xls::WorkbookWriter book;
        for (const SheetSpec& spec : sheets) {
            xls::Sheet& sheet = book.addSheet(QString::fromUtf8(spec.name));
            for (size_t r = 0; r < spec.rows.size(); ++r) {
                for (size_t c = 0; c < spec.rows[r].size(); ++c) {
                    const auto& v = spec.rows[r][c].value;
                    const int row = int(r), col = int(c);
                    // A cell without a value matches none of these branches and is not written at
                    // all, which is how a sheet gets real gaps. An empty text, by contrast, is
                    // written as a text.
                    if (const QString* text = std::get_if<QString>(&v))
                        sheet.writeText(row, col, *text);
                    else if (const double* number = std::get_if<double>(&v))
                        sheet.writeNumber(row, col, *number);
                    else if (const QDate* date = std::get_if<QDate>(&v))
                        sheet.writeDate(row, col, *date);
                    else if (const QDateTime* dateTime = std::get_if<QDateTime>(&v))
                        sheet.writeDateTime(row, col, *dateTime);
                }
            }
        }
        const QString path = dir.filePath(QString::fromUtf8(fileName));
        book.save(path);
        return path;
    }

    // The dialog as a goods, partner or employee list opens it, shown.
    std::unique_ptr<TFrmExcelImport> openDialog(TLbzdSetProcedure preset, const char* table, uint8_t addRight)
    {
        auto form = std::make_unique<TFrmExcelImport>(nullptr, session);
        // The preset fills the dialog's own column list, from which the mapping grid gets its
        // rows. That, the table and the right are all set before the dialog is shown.
        preset(form->Lbzd);
        form->TbName = QString::fromLatin1(table);
        form->StName = QString::fromLatin1(table);
        // Serves as a marker: the goods test expects the same number as the sender in the notices
        // the import queues.
        form->CmdFormHwnd = 4711;
        form->ZlTjQx = addRight;
        form->show();
        return form;
    }

    // The header in row 0 is included, so callers interested in the mappings alone skip it with
    // mid(1).
    static QStringList column(const TMyStringGrid2& grid, int col)
    {
        QStringList cells;
        for (int row = 0; row < grid.RowCount(); ++row)
            cells << grid.Cells(col, row);
        return cells;
    }

    static QStringList items(const QComboBox& box)
    {
        QStringList list;
        for (int i = 0; i < box.count(); ++i)
            list << box.itemText(i);
        return list;
    }
};

// In the order of the captions in the goods mapping. The dialog proposes worksheet columns by
// position, so a sheet with these titles needs no manual mapping.
const std::vector<Cell> GoodsTitles = {"商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"};

TEST_F(ExcelImportTest, GoodsRowsGoInAndRefusedOnesAreCounted)
{
    // The records are worksheet rows 2 to 5. Row 4 repeats the name and model of row 2 and is
    // refused by the server, while row 5 has a price that cannot be read and fails in the client.
    const QString path = writeBook("goods.xls", {{"商品",
                                                  {GoodsTitles,
                                                   {"螺丝", "M3", "个", 0.5, 1.255, " 常用 ", "LS"},
                                                   {"O'Neil 扳手", Cell(), "把", 12.0, "15.5", Cell(), "BS"},
                                                   {"螺丝", "M3", "盒", 1.0, 2.0, Cell(), "LS2"},  // the same goods again
                                                   {"垫片", Cell(), Cell(), "abc", 0.1, Cell(), Cell()}}}});
    auto form = openDialog(DefColsSpzl, "spzl", 84);
    EXPECT_EQ(column(*form->StrGrd1, 1), (QStringList{"软件字段", "商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"}));

    // The file dialog is modal and blocks the click on btn1, so the steps that answer it are
    // queued beforehand.
    DialogScript script;
    script.then<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("请选择相应的Excel文件"));
        EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("Excel(*.xls)")});
        d.selectFile(path);
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's version.
        static_cast<QDialog&>(d).accept();
    });
    script.failAfter();
    person::click(form->btn1);
    EXPECT_TRUE(script.finished()) << script.unexpected().join(u',').toStdString();
    EXPECT_EQ(form->EdtWenJianMin->text(), path);
    EXPECT_EQ(items(*form->CbbTable), QStringList{QStringLiteral("商品")});
    EXPECT_EQ(column(*form->StrGrd1, 2).mid(1), (QStringList{"商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"}));

    // Empties the queue of earlier notices, so that the count further down covers this import
    // alone.
    while (dm->CmdList().CmdCount() > 0)
        dm->CmdList().DelFirstCommand();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    person::click(form->btn2);
    // Each recorded box is the caption and the text joined by a bar. The single entry shows that
    // failures are gathered into one summary and not reported row by row.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|Excel文件共有：4 条数据，其中导入失败：2 条。\n"
                                                  "第4行：名称重复，已有同名的资料\n第5行：进价“abc”不是数字")});
    EXPECT_TRUE(form->btn2->isEnabled() && form->StrGrd1->isEnabled());
    EXPECT_TRUE(form->pnl1->isHidden() && form->pb1->isHidden() && form->btnCancel->isHidden());
    // The progress bar counts records without the title row, and includes those that fail.
    EXPECT_EQ(form->pb1->maximum(), 4);

    fb::Database db = database();
    // Prices at the two decimals of the settings; a price that is no number keeps its row out.
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select spmc, xhgg, dw, jj, sj, bz, jm, lbbh from spzl order by jm")),
              (std::vector<Row>{{Text("O'Neil 扳手"), Text(""), Text("把"), Money("12"), Money("15.5"), Text(""), Text("BS"), Null},
                                {Text("螺丝"), Text("M3"), Text("个"), Money("0.5"), Money("1.26"), Text("常用"), Text("LS"), Null}}));
    // A set, so two rows given the same id would show up as a size below 2.
    QSet<QString> ids;
    for (const Row& row : coretest::selectAll(db, QStringLiteral("select id from spzl"))) {
        const QString id = std::get<QString>(row[0]);
        // Today, then the time "hhmmsszzz" plus the row as a number: before 10 o'clock it has
        // lost its leading hour zero, before 1 o'clock the whole hour.
        const QString number = id.mid(today.size());
        bool isNumber = false;
        number.toLongLong(&isNumber);
        EXPECT_TRUE(id.startsWith(today) && isNumber && !number.startsWith(u'0') && number.size() <= 9)
            << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2);

    // The refused call was sent again row by row: each stored row queued its notice for the
    // lists of this client, with the list as sender.
    ASSERT_EQ(dm->CmdList().CmdCount(), 2);
    // A copy of the first notice. Its parameter names the table, so that a list can tell whether
    // the import concerns it.
    const TCommandInfo cmd = *dm->CmdList().FirstCommand();
    EXPECT_EQ(cmd.MessageID, CmdId::ExcelImported);
    EXPECT_EQ(cmd.Par1.toString(), QStringLiteral("spzl"));
    EXPECT_EQ(cmd.CtrlFormHandle, 4711u);
}

// A price list written by another program (data/make_price_list.py, with python3-xlwt): a row
// goes in with what its cells say or not at all, and the summary names each row left out.
TEST_F(ExcelImportTest, APriceListFromAnotherProgramStoresOnlyWhatTheSheetSays)
{
    auto form = openDialog(DefColsSpzl, "spzl", 84);
    // Opens the file directly, without going through the file dialog.
    form->OpenExcelFile(QStringLiteral(STOCK_TEST_DATA "/price_list.xls"));
    ASSERT_EQ(items(*form->CbbTable), QStringList{QStringLiteral("价格表")});
    person::click(form->btn2);
    // Four of the eight records are refused, each for its own cell or key, and the four between
    // them are still stored. One bad row must not take its neighbours with it.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|Excel文件共有：8 条数据，其中导入失败：4 条。\n"
                                                  "第3行：进价“abc”不是数字\n"
                                                  "第5行：名称重复，已有同名的资料\n"
                                                  "第7行：内容过长\n"
                                                  "第9行：进价“12元”不是数字")});
    fb::Database db = database();
    // Thousands separators and a currency sign before the number are read; a number cell shown
    // with separators is a number.
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select spmc, xhgg, dw, jj, sj, bz from spzl order by jm")),
              (std::vector<Row>{{Text("扳手"), Text("10寸"), Text("把"), Money("1234.5"), Money("1500"), Text("")},
                                {Text("锤子"), Text(""), Text("个"), Money("1234.5"), Money("9.9"), Text("")},
                                {Text("卷尺"), Text("5米"), Text("个"), Money("20"), Money("28.8"), Text("")},
                                {Text("螺丝刀"), Text("6寸"), Text("把"), Money("12.5"), Money("15"), Text("常用")}}));
}

// A long import shows how far it got and stops between two calls when it is cancelled or the
// dialog is closed: every row sent is stored whole, the rest not at all.
TEST_F(ExcelImportTest, ALongImportShowsItsProgressAndStopsBetweenCallsWhenCancelled)
{
    // Has to be well above two calls' worth of rows, or the import would be finished before it
    // could be stopped.
    constexpr int Rows = 300;
    std::vector<std::vector<Cell>> rows{GoodsTitles};
    std::vector<QByteArray> names;
    // The names run from 货品000 to 货品299. They must differ, as the unique key on name and model
    // would otherwise refuse rows and spoil the counts.
    for (int i = 0; i < Rows; ++i)
        names.push_back(QStringLiteral("货品%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
    for (const QByteArray& name : names)
        rows.push_back({name.constData(), "", "个", 1.0, 2.0});
    const QString path = writeBook("many.xls", {{"商品", rows}});

    // Both ways have to end alike. Rejecting the dialog during an import cancels the import and
    // leaves the dialog open.
    const struct {
        const char* how;
        std::function<void(TFrmExcelImport&)> stop;
    } cases[] = {
        {"the cancel button", [](TFrmExcelImport& f) { person::click(f.btnCancel); }},
        {"closing the dialog", [](TFrmExcelImport& f) { f.reject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        {
            // Both rounds import the same names, so rows left from the first would be refused as
            // duplicates in the second. The block closes this connection before the import starts.
            fb::Database db = database();
            coretest::runAll(db, {QStringLiteral("delete from spzl")});
        }
        // Drops the boxes of the previous round, so that boxes() below holds just one summary.
        presenter = {};
        auto form = openDialog(DefColsSpzl, "spzl", 84);
        form->OpenExcelFile(path);
        TFrmExcelImport& f = *form;
        QString progressShown;
        bool inputsLocked = false;
        // A std::function and not auto, because the lambda hands itself to the timer again. Its
        // captures are references to locals, which stay alive because the import runs inside the
        // click below.
        std::function<void()> watch = [&] {
            // Once two calls went through, stop.
            if (f.pb1->value() < 2 * TFrmExcelImport::RowsPerCall) {
                QTimer::singleShot(0, &f, watch);
                return;
            }
            // Noted before stopping, since the panel, the cancel button and the locked inputs all
            // go back to their idle state when the import ends.
            progressShown = f.pnl1->text();
            inputsLocked = !f.btn2->isEnabled() && !f.StrGrd1->isEnabled() && f.btnCancel->isVisible();
            QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
            f.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/ExcelImportRunning.png"));
            c.stop(f);
        };
        // Armed before the click, which does not return until the import is over.
        QTimer::singleShot(0, &f, watch);
        person::click(f.btn2);
        EXPECT_TRUE(inputsLocked);
        // Compares the text seen at the moment of stopping with the bar's final value. They agree
        // only if no further call went through after the cancel.
        EXPECT_EQ(progressShown, QStringLiteral("正在导入记录，共需要导入：%1条记录。已完成：%2条。").arg(Rows).arg(f.pb1->value()));
        fb::Database db = database();
        const int stored = coretest::countOf(db, QStringLiteral("spzl"));
        // The rows of one call are stored together, so a stop between calls leaves a multiple of
        // RowsPerCall.
        EXPECT_EQ(stored % TFrmExcelImport::RowsPerCall, 0);
        EXPECT_GE(stored, 2 * TFrmExcelImport::RowsPerCall);
        EXPECT_LT(stored, Rows);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|导入已取消。Excel文件共有：%1 条数据，已导入：%2 条，导入失败：0 条，未导入：%3 条。")
                                           .arg(Rows)
                                           .arg(stored)
                                           .arg(Rows - stored)});
        // The dialog is still open and usable, also when it was told to close.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.btn2->isEnabled() && f.btnCancel->isHidden());
    }
}

TEST_F(ExcelImportTest, MappingFollowsTheSheetAndEveryRowMustNameOneOfItsColumns)
{
    auto form = openDialog(DefColsYgzl, "ygzl", 96);
    // Nothing open yet.
    person::click(form->btn2);
    EXPECT_TRUE(form->JianCaYinSe() == false);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("友情提示：|请选择一个文件！"), QStringLiteral("友情提示：|请打开一个Excel文件！")}));

    // The first sheet has nine columns, the eighth without a title, and no records. The second has
    // three columns, fewer than the mapping has rows.
    const QString path = writeBook(
        "staff.xls", {{"员工", {{"姓名", "性别", "生日", "入职", "身份证", "手机", "邮件", Cell(), "简码"}}},
                      {"短表", {{"姓名", "性别", "生日"}, {"甲", "男", QDate(1990, 1, 1)}}}});
    form->OpenExcelFile(path);
    EXPECT_EQ(items(*form->CbbTable), (QStringList{"员工", "短表"}));
    // A column without a title is named by its position.
    const QStringList staffColumns{"姓名", "性别", "生日", "入职", "身份证", "手机", "邮件", "F8", "简码"};
    EXPECT_EQ(items(*form->CbbExcelFields), staffColumns);
    EXPECT_EQ(column(*form->StrGrd1, 2).mid(1), staffColumns);

    // Only the worksheet column is edited, with the sheet's column names to pick from.
    TMyStringGrid2& grid = *form->StrGrd1;
    // Column 1 holds the captions of the software and is read-only; column 2 holds the worksheet
    // column. The grid switches its edit triggers as the current cell moves.
    grid.setCurrentCell(1, 2);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.setCurrentCell(2, 2);
    ASSERT_NE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.edit(grid.currentIndex());
    // The editor is created as a child of the viewport when editing starts, so it can only be
    // found after edit().
    auto* picker = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(items(*picker), staffColumns);
    // The text is typed but not committed. The click on btn2 has to take it over before checking,
    // or the old mapping would be used.
    picker->setEditText(QStringLiteral("不存在"));
    person::click(form->btn2);  // the choice counts without leaving the cell first
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("不存在"));
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("第2个映射字段在Excel文件中不存在！"));
    // Row 7 already maps 邮件, so this makes the duplicate.
    grid.setCells(2, 2, QStringLiteral("邮件"));
    EXPECT_TRUE(form->JianCaYinSe());  // a column may fill two table columns

    // The cases build on each other, as a mapping set here stays in the grid. The accepted f8 in
    // row 4 is still there when the sheet is changed below. An empty mapping is refused just like
    // an unknown name.
    const struct {
        int row;
        const char* mapping;
        const char* message;
    } refusals[] = {
        {4, "f8", nullptr},  // names compare without regard to case
        {9, "不存在", "第9个映射字段在Excel文件中不存在！"},
        {9, "", "第9个映射字段在Excel文件中不存在！"},
    };
    for (const auto& r : refusals) {
        grid.setCells(2, r.row, QString::fromUtf8(r.mapping));
        // Taken before the check, to show that a refusal adds exactly one box.
        const size_t before = presenter.messages().size();
        EXPECT_EQ(form->JianCaYinSe(), r.message == nullptr) << r.mapping;
        if (r.message) {
            ASSERT_EQ(presenter.messages().size(), before + 1);
            EXPECT_EQ(presenter.messages().back().text, QString::fromUtf8(r.message));
        }
    }

    // Another sheet proposes its own columns as far as it has them; later rows keep theirs,
    // which that sheet does not have.
    form->CbbTable->setCurrentIndex(1);
    EXPECT_EQ(items(*form->CbbExcelFields), (QStringList{"姓名", "性别", "生日"}));
    // The short sheet replaces rows 1 to 3. Row 4 keeps the f8 entered above, and is therefore the
    // first row the check complains about.
    EXPECT_EQ(column(grid, 2).mid(1, 4), (QStringList{"姓名", "性别", "生日", "f8"}));
    EXPECT_FALSE(form->JianCaYinSe());
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("第4个映射字段在Excel文件中不存在！"));

    // A file that is no workbook closes the connection and empties the mapping.
    const QString fake = dir.filePath(QStringLiteral("fake.xls"));
    QFile text(fake);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("名称,价格\n");
    text.close();
    form->OpenExcelFile(fake);
    EXPECT_EQ(presenter.messages().back().text,
              QStringLiteral("打开Excel文件时失败，请检查文件是否存在，或者是否是加密文件！错误号为：201202061010"));
    EXPECT_EQ(form->CbbTable->count(), 0);
    // The nine mapping rows remain, each with an empty worksheet column.
    EXPECT_EQ(column(grid, 2).mid(1), QStringList(9, QString()));
    // The number shown to the user is also written to the log, where the failure can be looked up.
    QFile log(session.AppInfo.LogFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("错误号：201202061010")));
    // The failed file does not stay selected: the import asks for a file again, as it did at the
    // start.
    person::click(form->btn2);
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("请选择一个文件！"));
}

TEST_F(ExcelImportTest, EmployeeDatesAndAColumnMappedTwice)
{
    // The same kinds of value appear in several forms: birthdays as a date cell and as text, a
    // phone number as a number cell, and gaps. The sheet has eight columns for nine mapping rows,
    // so the mnemonic gets no proposal.
    const QString path = writeBook(
        "staff.xls",
        {{"员工",
          {{"姓名", "性别", "生日", "入职", "身份证", "手机", "邮件", "备注"},
           {"甲", "男", QDate(1990, 5, 6), QDateTime(QDate(2020, 1, 2), QTime(9, 30)), "110", 13800138000.0, "a@b.c", "x"},
           {"乙", "女", "1991/7/8", Cell(), Cell(), Cell(), Cell(), Cell()},
           {"丙", "男", "坏日期", "2021-3-4", Cell(), Cell(), Cell(), Cell()}}}});
    auto form = openDialog(DefColsYgzl, "ygzl", 96);
    form->OpenExcelFile(path);
    // Row 9 is the mnemonic. Without this the check would refuse the whole import for its empty
    // mapping.
    form->StrGrd1->setCells(2, 9, QStringLiteral("姓名"));  // the mnemonic from the name as well
    person::click(form->btn2);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|Excel文件共有：3 条数据，其中导入失败：1 条。\n"
                                                  "第4行：生日“坏日期”不是日期")});

    // An empty date stays empty; a row with one that is no date is not stored.
    fb::Database db = database();
    // Limited to the three names, so other employees in the table do not matter. The row with the
    // bad birthday is missing from the result. The hire date loses its time of day, and the phone
    // number arrives as plain digits.
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select ygxm, xb, csrq, rqrq, sfzh, sjhm, jm, kdl from ygzl "
                                                     "where ygxm in ('甲', '乙', '丙') order by jm")),
              (std::vector<Row>{{Text("乙"), Text("女"), QDate(1991, 7, 8), Null, Text(""), Text(""), Text("乙"), Int(0)},
                                {Text("甲"), Text("男"), QDate(1990, 5, 6), QDate(2020, 1, 2), Text("110"),
                                 Text("13800138000"), Text("甲"), Int(0)}}));
}

TEST_F(ExcelImportTest, EmptySheetAndMissingAddRight)
{
    const std::vector<Cell> titles = {"单位名称", "开户行", "账号", "税号", "联系人", "联系电话", "联系地址", "电子邮箱",
                                      "备注", "助记码", "传真"};
    // The first sheet has titles and no records; the second has two records that fill just the
    // name.
    const QString path = writeBook("partners.xls", {{"空", {titles}}, {"客户", {titles, {"甲公司"}, {"乙公司"}}}});
    auto form = openDialog(DefColsWldwzl, "wldwzl", 90);
    form->OpenExcelFile(path);
    // A sheet without records is no error: the import runs through and reports zero rows.
    person::click(form->btn2);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|Excel文件共有：0 条数据，其中导入失败：0 条。"));

    // 李四 may add goods only: every partner row is refused, and only counted.
    login("李四", "pw2");
    form->CbbTable->setCurrentIndex(1);
    person::click(form->btn2);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|Excel文件共有：2 条数据，其中导入失败：2 条。\n"
                                             "第2行：该操作需要：往来单位添加 权限\n第3行：该操作需要：往来单位添加 权限"));
    // One box for each of the two imports, although two rows were refused in the second.
    EXPECT_EQ(presenter.messages().size(), 2u);
    fb::Database db = database();
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("wldwzl")), 0);
}

TEST_F(ExcelImportTest, Screenshot)
{
    const QString path = writeBook("goods.xls", {{"商品", {GoodsTitles}}, {"Sheet2", {}}});
    auto form = openDialog(DefColsSpzl, "spzl", 84);
    form->OpenExcelFile(path);
    // Puts the current cell into the worksheet column, the one that can be edited, so the picture
    // shows the grid in that state.
    form->StrGrd1->setCurrentCell(2, 1);
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/ExcelImport.png")));
}

}  // namespace
