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

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// ---- statements from cells ----

TEST(ExcelImportSql, RowIdsLoseTheLeadingHourZero)
{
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
    EXPECT_EQ(ImportInsertHead(QStringLiteral("spzl"), {{"SPMC", "名称", sjlxWb, -1}, {"JJ", "进价", sjlxXs, 2}}),
              QStringLiteral("insert into spzl(id,SPMC,JJ) values ("));
    EXPECT_EQ(ImportInsertHead(QStringLiteral("spzl"), {}), QStringLiteral("insert into spzl(id) values ("));
}

// One run over cells of every kind: a cell that does not read as its kind repeats the last
// value of that kind, from whichever column it came.
TEST(ExcelImportSql, CellsBecomeValuesAndUnreadableOnesRepeatTheLastOfTheirKind)
{
    TImportLastValues last(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    const YinSe zs{"A", "a", sjlxZs, -1}, xs2{"B", "b", sjlxXs, 2}, xs{"C", "c", sjlxXs, -1}, wb{"D", "d", sjlxWb, -1},
        rq{"E", "e", sjlxRq, -1}, rqsj{"F", "f", sjlxRqsj, -1}, lj{"G", "g", sjlxLj, -1};
    const struct {
        const YinSe& mapping;
        xls::CellValue cell;
        const char* sql;
    } steps[] = {
        {zs, QStringLiteral("abc"), "0"},  // nothing read yet
        {zs, qint64(12), "12"},
        {zs, QStringLiteral("x"), "12"},
        {zs, 7.5, "8"},
        {zs, QStringLiteral(" 42 "), "42"},
        {zs, std::monostate{}, "0"},
        {xs2, 12.345, "12.35"},
        {xs, QStringLiteral("oops"), "12.345"},  // the decimal of the other column
        {xs2, std::monostate{}, "0.00"},
        {xs, QStringLiteral("1,234.5"), "1234.5"},
        {xs, QDate(2024, 1, 1), "1234.5"},
        {wb, QStringLiteral("  O'Brien  "), "'O''Brien'"},
        {wb, 13800138000.0, "'13800138000'"},
        {wb, qint64(5), "'5'"},
        {wb, std::monostate{}, "''"},
        {rq, QStringLiteral("不是日期"), "'2024-1-2'"},  // the start of the run
        {rq, QDate(2024, 3, 5), "'2024-3-5'"},
        {rq, QStringLiteral("2024-2-30"), "'2024-3-5'"},
        {rq, QStringLiteral("1990/12/01"), "'1990-12-1'"},
        {rq, std::monostate{}, "null"},
        {rq, QStringLiteral("  "), "null"},
        {rqsj, QStringLiteral("bad"), "'2024-1-2 03:04:05'"},
        {rqsj, QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)), "'2024-3-5 08:09:10'"},
        {rqsj, QStringLiteral("2023-11-20 7:30"), "'2023-11-20 07:30:00'"},
        {rqsj, QTime(8, 0), "'2023-11-20 07:30:00'"},
        {lj, QStringLiteral("TRUE"), "1"},
        {lj, QStringLiteral("maybe"), "1"},
        {lj, qint64(0), "0"},
        {lj, 2.0, "1"},
    };
    int n = 0;
    for (const auto& step : steps)
        EXPECT_EQ(ImportValueSql(step.mapping, step.cell, last), QString::fromUtf8(step.sql)) << "step " << n++;
}

// ---- the dialog ----

// One cell of a worksheet written by a test.
struct Cell {
    Cell() = default;
    Cell(const char* utf8) : value(QString::fromUtf8(utf8)) {}
    Cell(double number) : value(number) {}
    Cell(const QDate& date) : value(date) {}
    Cell(const QDateTime& dateTime) : value(dateTime) {}
    std::variant<std::monostate, QString, double, QDate, QDateTime> value;
};
struct SheetSpec {
    const char* name;
    std::vector<std::vector<Cell>> rows;
};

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
        preset(form->Lbzd);
        form->TbName = QString::fromLatin1(table);
        form->StName = QString::fromLatin1(table);
        form->CmdFormHwnd = 4711;
        form->ZlTjQx = addRight;
        form->show();
        return form;
    }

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

const std::vector<Cell> GoodsTitles = {"商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"};

TEST_F(ExcelImportTest, GoodsRowsGoInAndRefusedOnesAreCounted)
{
    const QString path = writeBook("goods.xls", {{"商品",
                                                  {GoodsTitles,
                                                   {"螺丝", "M3", "个", 0.5, 1.255, " 常用 ", "LS"},
                                                   {"O'Neil 扳手", Cell(), "把", 12.0, "15.5", Cell(), "BS"},
                                                   {"螺丝", "M3", "盒", 1.0, 2.0, Cell(), "LS2"},  // the same goods again
                                                   {"垫片", Cell(), Cell(), "abc", 0.1, Cell(), Cell()}}}});
    auto form = openDialog(DefColsSpzl, "spzl", 84);
    EXPECT_EQ(column(*form->StrGrd1, 1), (QStringList{"软件字段", "商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"}));

    DialogScript script;
    script.then<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("请选择相应的Excel文件"));
        EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("Excel(*.xls)")});
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();
    });
    script.failAfter();
    person::click(form->btn1);
    EXPECT_TRUE(script.finished()) << script.unexpected().join(u',').toStdString();
    EXPECT_EQ(form->EdtWenJianMin->text(), path);
    EXPECT_EQ(items(*form->CbbTable), QStringList{QStringLiteral("商品")});
    EXPECT_EQ(column(*form->StrGrd1, 2).mid(1), (QStringList{"商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"}));

    while (dm->CmdList().CmdCount() > 0)
        dm->CmdList().DelFirstCommand();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    person::click(form->btn2);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|Excel文件共有：4 条数据，其中导入失败：1 条。")});
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->pnl1->isHidden() && form->pb1->isHidden());
    EXPECT_EQ(form->pb1->maximum(), 4);

    fb::Database db = database();
    // Prices at the two decimals of the settings; the decimal that "abc" could not give is the
    // last one read, the sale price of the row before.
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select spmc, xhgg, dw, jj, sj, bz, jm, lbbh from spzl order by jm")),
              (std::vector<Row>{{Text("垫片"), Text(""), Text(""), Money("2"), Money("0.1"), Text(""), Text(""), Null},
                                {Text("O'Neil 扳手"), Text(""), Text("把"), Money("12"), Money("15.5"), Text(""), Text("BS"), Null},
                                {Text("螺丝"), Text("M3"), Text("个"), Money("0.5"), Money("1.26"), Text("常用"), Text("LS"), Null}}));
    QSet<QString> ids;
    for (const Row& row : coretest::selectAll(db, QStringLiteral("select id from spzl"))) {
        const QString id = std::get<QString>(row[0]);
        EXPECT_TRUE(id.startsWith(today) && (id.size() == 16 || id.size() == 17)) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 3);

    // Each stored row queued its notice for the lists of this client, with the list as sender.
    ASSERT_EQ(dm->CmdList().CmdCount(), 3);
    const TCommandInfo cmd = *dm->CmdList().FirstCommand();
    EXPECT_EQ(cmd.MessageID, CmdId::ExcelImported);
    EXPECT_EQ(cmd.Par1.toString(), QStringLiteral("spzl"));
    EXPECT_EQ(cmd.CtrlFormHandle, 4711u);
}

TEST_F(ExcelImportTest, MappingFollowsTheSheetAndEveryRowMustNameOneOfItsColumns)
{
    auto form = openDialog(DefColsYgzl, "ygzl", 96);
    // Nothing open yet.
    person::click(form->btn2);
    EXPECT_TRUE(form->JianCaYinSe() == false);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("友情提示：|请选择一个文件！"), QStringLiteral("友情提示：|请打开一个Excel文件！")}));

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
    grid.setCurrentCell(1, 2);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.setCurrentCell(2, 2);
    ASSERT_NE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.edit(grid.currentIndex());
    auto* picker = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(items(*picker), staffColumns);
    picker->setEditText(QStringLiteral("不存在"));
    person::click(form->btn2);  // the choice counts without leaving the cell first
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("不存在"));
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("第2个映射字段在Excel文件中不存在！"));
    grid.setCells(2, 2, QStringLiteral("邮件"));
    EXPECT_TRUE(form->JianCaYinSe());  // a column may fill two table columns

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
    EXPECT_EQ(column(grid, 2).mid(1), QStringList(9, QString()));
    QFile log(session.AppInfo.LogFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("错误号：201202061010")));
    person::click(form->btn2);
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("请选择一个文件！"));
}

TEST_F(ExcelImportTest, EmployeeDatesAndAColumnMappedTwice)
{
    const QString path = writeBook(
        "staff.xls",
        {{"员工",
          {{"姓名", "性别", "生日", "入职", "身份证", "手机", "邮件", "备注"},
           {"甲", "男", QDate(1990, 5, 6), QDateTime(QDate(2020, 1, 2), QTime(9, 30)), "110", 13800138000.0, "a@b.c", "x"},
           {"乙", "女", "1991/7/8", Cell(), Cell(), Cell(), Cell(), Cell()},
           {"丙", "男", "坏日期", "2021-3-4", Cell(), Cell(), Cell(), Cell()}}}});
    auto form = openDialog(DefColsYgzl, "ygzl", 96);
    form->OpenExcelFile(path);
    form->StrGrd1->setCells(2, 9, QStringLiteral("姓名"));  // the mnemonic from the name as well
    person::click(form->btn2);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|Excel文件共有：3 条数据，其中导入失败：0 条。")});

    // An empty date stays empty; one that is no date repeats the last date read in the run, the
    // birth date of the row before.
    fb::Database db = database();
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select ygxm, xb, csrq, rqrq, sfzh, sjhm, jm, kdl from ygzl "
                                                     "where ygxm in ('甲', '乙', '丙') order by jm")),
              (std::vector<Row>{{Text("丙"), Text("男"), QDate(1991, 7, 8), QDate(2021, 3, 4), Text(""), Text(""), Text("丙"), Int(0)},
                                {Text("乙"), Text("女"), QDate(1991, 7, 8), Null, Text(""), Text(""), Text("乙"), Int(0)},
                                {Text("甲"), Text("男"), QDate(1990, 5, 6), QDate(2020, 1, 2), Text("110"),
                                 Text("13800138000"), Text("甲"), Int(0)}}));
}

TEST_F(ExcelImportTest, EmptySheetAndMissingAddRight)
{
    const std::vector<Cell> titles = {"单位名称", "开户行", "账号", "税号", "联系人", "联系电话", "联系地址", "电子邮箱",
                                      "备注", "助记码", "传真"};
    const QString path = writeBook("partners.xls", {{"空", {titles}}, {"客户", {titles, {"甲公司"}, {"乙公司"}}}});
    auto form = openDialog(DefColsWldwzl, "wldwzl", 90);
    form->OpenExcelFile(path);
    person::click(form->btn2);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|Excel文件共有：0 条数据，其中导入失败：0 条。"));

    // 李四 may add goods only: every partner row is refused, and only counted.
    login("李四", "pw2");
    form->CbbTable->setCurrentIndex(1);
    person::click(form->btn2);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|Excel文件共有：2 条数据，其中导入失败：2 条。"));
    EXPECT_EQ(presenter.messages().size(), 2u);
    fb::Database db = database();
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("wldwzl")), 0);
}

TEST_F(ExcelImportTest, Screenshot)
{
    const QString path = writeBook("goods.xls", {{"商品", {GoodsTitles}}, {"Sheet2", {}}});
    auto form = openDialog(DefColsSpzl, "spzl", 84);
    form->OpenExcelFile(path);
    form->StrGrd1->setCurrentCell(2, 1);
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/ExcelImport.png")));
}

}  // namespace
