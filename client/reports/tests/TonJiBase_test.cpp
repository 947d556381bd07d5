// The statistics base against the real server core, through a small receivable report: a build
// over documents saved and approved through the server with its totals to the fen, the
// conditions as the database applies them, the right and the checks that stop a build before
// any query, a failed query, re-sorting with the last conditions, the column dialog, the
// drill-down, the Excel export and the layout file.

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/PaiXuSeZhi.h"
#include "client/reports/tests/CeShiBaoBiao.h"
#include "client/core/FormOpener.h"
#include "common/IniHelpers.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTableView>

namespace {

// Keeps the numbers of the three approved March documents, so that tests can compare the listed
// rows or move to a certain one.
class TonJiBaseTest : public BaoBiaoFixture {
protected:
    // The March documents: sales out 1234.56 (甲公司, 张三), a return of 20.05 (甲公司, 王五) and
    // other income of 0.01 (乙商行, 王五); beside them an unapproved sale in March, and approved
    // sales in February (O'Brien) and April (乙商行).
    void addDocuments()
    {
        // Two pieces at 617.28 make 1234.56. With the return counted negative, March totals
        // 1234.56 - 20.05 + 0.01 = 1214.52, the figure most tests build on.
        sale = trade(4, "P1", "E1", "2024-3-5", {{"G1", "617.28", "2"}});
        saleReturn = trade(5, "P1", "E3", "2024-3-10", {{"G1", "20.05", "1"}});
        // Kind 6 has no goods lines, so its amount is given directly and the line list stays
        // empty.
        income = trade(6, "P2", "E3", "2024-3-12", {}, "0.01");
        // Falls in March but is not approved; counted by mistake, it would raise the total by
        // 999.99.
        trade(4, "P1", "E1", "2024-3-15", {{"G1", "999.99", "1"}}, "0", false);
        trade(4, "P3", "E1", "2024-2-28", {{"G1", "100", "1"}});
        trade(4, "P2", "E1", "2024-4-1", {{"G1", "5", "1"}});
    }

    // Opens a new report with the dates set but not built, so a test can add its conditions first.
    TFrmCeShiBaoBiao& marchReport()
    {
        TFrmCeShiBaoBiao& form = openReport();
        setPeriod(form, "2024-03-01", "2024-03-31");
        return form;
    }

    // For lists whose order is not the point of the check. The values sort as text, which does no
    // harm as long as both sides go through here.
    static QStringList sorted(QStringList values)
    {
        values.sort();
        return values;
    }

    QString sale, saleReturn, income;
};

TEST_F(TonJiBaseTest, ABuildListsTheApprovedDocumentsOfThePeriodWithTotalsToTheFen)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);

    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    // The condition's full text is compared, fixed part included. Both ends of the period are
    // inclusive and the dates carry no leading zeros.
    EXPECT_EQ(form.fSqlTiaoJian, QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= '2024-3-1' and ywrq <='2024-3-31'"));
    EXPECT_EQ(sorted(column(form, "LSH")), sorted({sale, saleReturn, income}));
    // The return is listed with a negative amount, which is why the footer can be a plain sum of
    // the column.
    EXPECT_EQ(sorted(column(form, "DJJE")), sorted({"1234.56", "-20.05", "0.01"}));
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("1214.52"));
    EXPECT_EQ(footer(form, "YJJE"), QStringLiteral("0.00"));
    // 1214.52 - 0.00: nothing has been settled against these documents, so the whole amount is
    // still open.
    EXPECT_EQ(footer(form, "YJYE"), QStringLiteral("1214.52"));
    EXPECT_EQ(footer(form, "DJBH"), QStringLiteral("合计"));  // the first shown column that has no sum
    EXPECT_EQ(footer(form, "WLDW"), QString());
    EXPECT_TRUE(form.DbGrdEh1->isFooterVisible());
    // Goes up when the footers are set up. Other tests use it to see whether a build got that far.
    EXPECT_EQ(form.Footers, 1);
    // The preset's sort: number descending, marked in the title.
    QStringList numbers = column(form, "DJBH");
    // The numbers are compared with a sorted copy of themselves, so the test need not know how the
    // server numbers documents.
    QStringList descending = numbers;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(numbers, descending);
    // The arrow ↑ marks descending order; an ascending column carries ↓.
    EXPECT_TRUE(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("DJBH"))).endsWith(u'↑'));
    // The grid is attached again and the busy panel gone.
    EXPECT_EQ(form.DbGrdEh1->dataSet(), &form.ClientDataSetZb);
    EXPECT_TRUE(form.Panel1->isHidden());

    // The condition record of the build.
    ds::DataSet& record = form.CdsTonJiTiaoJian;
    ASSERT_EQ(record.recordCount(), 1);
    QStringList names;
    for (const ds::Field& f : record.fields())
        names << f.name;
    // Names and order of the fields are both fixed here. The record has fields for the partner and
    // none for the handler.
    EXPECT_EQ(names, (QStringList{"QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei"}));
    EXPECT_EQ(record.fieldByName(QStringLiteral("QiRi")).asDate(), QDate(2024, 3, 1));
    EXPECT_EQ(record.fieldByName(QStringLiteral("ZhiRi")).asDate(), QDate(2024, 3, 31));
    EXPECT_EQ(record.fieldByName(QStringLiteral("WangLaiDanWei")).asString(), QStringLiteral("不限"));
    EXPECT_EQ(record.fieldByName(QStringLiteral("WangLaiDanWeiFenLei")).asString(), QStringLiteral("不限"));
}

TEST_F(TonJiBaseTest, ConditionsNarrowTheRowsAsTheDatabaseAppliesTheirFragments)
{
    addDocuments();
    using Panel = TMinChenFenLeiPanel;
    // Leaves the panel's choice between name and category alone, so it relies on a new panel
    // standing on the name. The captured pointers refer to string literals and stay valid after
    // the helper returns.
    const auto byName = [](const char* relation, const char* name) {
        return [=](Panel& p) {
            p.Chk->setChecked(true);
            p.CbbMinGx->setCurrentText(QString::fromUtf8(relation));
            p.EdtMin->setText(QString::fromUtf8(name));
        };
    };
    // The path is the text shown, the code names the single category, and the list holds the
    // quoted codes of it and its subcategories. With the subtree the condition becomes in
    // ('F1','F11'), without it = 'F1'.
    const auto byCategory = [](const char* path, const char* code, const char* list, bool subtree) {
        return [=](Panel& p) {
            p.Chk->setChecked(true);
            p.RBtnFenLei->setChecked(true);
            p.ChkHanZiLei->setChecked(subtree);
            p.SetFenLei(QString::fromUtf8(path), QString::fromLatin1(code), QString::fromLatin1(list));
        };
    };
    // Leaves the panel unticked, which adds no condition for it.
    const std::function<void(Panel&)> none = [](Panel&) {};
    // Each case gives the settings of both panels and what must follow from them: the text added
    // to the condition, the total, the row count and the two partner fields of the record. For 甲公司
    // that is 1234.56 - 20.05 = 1214.51 in two rows, for the handler 王五 -20.05 + 0.01 = -20.04.
    const struct {
        const char* name;
        std::function<void(Panel&)> partner;
        std::function<void(Panel&)> handler;
        const char* fragment;  // appended to the period condition
        const char* total;     // of DJJE
        int rows;
        const char* recordPartner;  // WangLaiDanWei, WangLaiDanWeiFenLei of the record
        const char* recordCategory;
    } cases[] = {
        {"partner equal", byName("等于", "甲公司"), none, " and wldw ='甲公司'", "1214.51", 2, "甲公司", "不限"},
        {"partner contains", byName("包含", "商"), none, " and wldw  like '%商%' escape '\\'", "0.01", 1, "商", "不限"},
        {"partner not equal", byName("不等于", "甲公司"), none, " and wldw <>'甲公司'", "0.01", 1, "甲公司", "不限"},
        {"partner not contains", byName("不包含", "商"), none, " and wldw  not like '%商%' escape '\\'", "1214.51", 2, "商", "不限"},
        {"category with subtree", byCategory("(所有)\\华东", "F1", "'F1','F11'", true), none,
         " and WLDWLBBH in ('F1','F11')", "1214.52", 3, "不限", "(所有)\\华东"},
        {"category alone", byCategory("(所有)\\华东", "F1", "'F1','F11'", false), none, " and WLDWLBBH = 'F1'",
         "1214.51", 2, "不限", "(所有)\\华东"},
        {"handler equal", none, byName("等于", "王五"), " and jsr ='王五'", "-20.04", 2, "不限", "不限"},
        {"handler category", none, byCategory("(所有)\\销售部", "Y1", "'Y1'", false), " and JSRLBBH = 'Y1'", "-20.04",
         2, "不限", "不限"},
        {"partner then handler", byName("等于", "甲公司"), byName("等于", "王五"), " and wldw ='甲公司' and jsr ='王五'",
         "-20.05", 1, "甲公司", "不限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for every case, so no ticked box or category carries over from the case
        // before.
        TFrmCeShiBaoBiao& form = marchReport();
        c.partner(*form.pnlWangLaiDanWei);
        c.handler(*form.pnlJinSouRen);
        build(form);
        EXPECT_EQ(boxes(), QStringList());
        // Fixes the order of the parts as well: the period first, then the partner, then the
        // handler.
        EXPECT_EQ(form.fSqlTiaoJian,
                  QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= '2024-3-1' and ywrq <='2024-3-31'")
                      + QString::fromUtf8(c.fragment));
        EXPECT_EQ(form.ClientDataSetZb.recordCount(), c.rows);
        EXPECT_EQ(footer(form, "DJJE"), QString::fromLatin1(c.total));
        form.CdsTonJiTiaoJian.first();
        // A category condition leaves the partner name at 不限 and the other way round. Handler
        // conditions leave no trace in this record.
        EXPECT_EQ(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("WangLaiDanWei")).asString(), QString::fromUtf8(c.recordPartner));
        EXPECT_EQ(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("WangLaiDanWeiFenLei")).asString(),
                  QString::fromUtf8(c.recordCategory));
    }

    // A name with a quote reaches the server as one literal.
    TFrmCeShiBaoBiao& form = openReport();
    // February, because the one sale of O'Brien is dated the 28th of that month.
    setPeriod(form, "2024-02-01", "2024-02-29");
    byName("等于", "O'Brien")(*form.pnlWangLaiDanWei);
    build(form);
    EXPECT_EQ(boxes(), QStringList());
    // The quote is doubled, which is how SQL writes a quote inside a literal.
    EXPECT_TRUE(form.fSqlTiaoJian.endsWith(QStringLiteral(" and wldw ='O''Brien'")));
    EXPECT_EQ(column(form, "WLDW"), QStringList{QStringLiteral("O'Brien")});
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("100.00"));
}

TEST_F(TonJiBaseTest, AnOperatorWithoutTheReportsRightIsRefusedBeforeAnyCheckOrQuery)
{
    // Logged in before the report opens; the form still opens, and it is the build that is
    // refused.
    loginProgramSession("李四", "pw2");
    TFrmCeShiBaoBiao& form = marchReport();
    form.pnlWangLaiDanWei->Chk->setChecked(true);  // a check that would fail
    build(form);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|当前用户没有“应收单据结算对账”的权限")});
    // The ticked box without a name would have produced its own message. Zero checks and a single
    // message show that the right is asked first.
    EXPECT_EQ(form.Checks, 0);
    EXPECT_EQ(queries(), 0);
    EXPECT_FALSE(form.IsActive());
    // The refusal must also leave the form usable, with the grid attached and the busy panel
    // hidden.
    EXPECT_EQ(form.DbGrdEh1->dataSet(), &form.ClientDataSetZb);
    EXPECT_TRUE(form.Panel1->isHidden());
}

// The expected order is the dates, the partner panel, then the handler panel. The first two cases
// carry a second problem on purpose, and just the first one may be reported.
TEST_F(TonJiBaseTest, ChecksStopTheBuildWithTheFirstProblemInTheirOrder)
{
    const struct {
        const char* name;
        std::function<void(TFrmCeShiBaoBiao&)> set;
        const char* message;
    } cases[] = {
        {"dates reversed, before everything",
         [](TFrmCeShiBaoBiao& f) {
             setPeriod(f, "2024-03-02", "2024-03-01");
             // Ticked without a name, this would be refused on its own account, but the dates come
             // before it.
             f.pnlWangLaiDanWei->Chk->setChecked(true);
         },
         "统计时间段中止日应该大于等于起日！"},
        {"partner name of blanks",
         [](TFrmCeShiBaoBiao& f) {
             f.pnlWangLaiDanWei->Chk->setChecked(true);
             f.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("   "));
             // The handler's name is empty as well; its message must not appear, since the partner
             // is checked first.
             f.pnlJinSouRen->Chk->setChecked(true);
         },
         "选择了按往来单位名统计，则单位名称不能为空！"},
        {"partner category not chosen",
         [](TFrmCeShiBaoBiao& f) {
             f.pnlWangLaiDanWei->Chk->setChecked(true);
             f.pnlWangLaiDanWei->RBtnFenLei->setChecked(true);
         },
         "选择了按往来单位分类统计，则必须指定往来单位分类！"},
        {"handler name empty",
         [](TFrmCeShiBaoBiao& f) { f.pnlJinSouRen->Chk->setChecked(true); },
         "选择了按经手人名统计，则经手人姓名不能为空！"},
        {"handler category not chosen",
         [](TFrmCeShiBaoBiao& f) {
             f.pnlJinSouRen->Chk->setChecked(true);
             f.pnlJinSouRen->RBtnFenLei->setChecked(true);
             f.pnlJinSouRen->EdtFenLei->setText(QStringLiteral("(所有)\\销售部"));  // a path without its code
         },
         "选择了按经手人分类统计，则必须指定经手人分类！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened afresh with the valid March period, so what goes wrong comes from the case's own
        // settings.
        TFrmCeShiBaoBiao& form = marchReport();
        c.set(form);
        build(form);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.message)});
        EXPECT_EQ(queries(), 0);
        // Two different counters: the connector saw no call, and the form did not reach its query
        // step either.
        EXPECT_EQ(form.Queries, 0);
        EXPECT_FALSE(form.IsActive());
    }
}

TEST_F(TonJiBaseTest, AFailedQueryKeepsTheRowsShownBefore)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 3);
    // A view the database does not know makes the server reject the statement, so the failure
    // arises in a real query.
    form.View = QStringLiteral("NO_SUCH_VIEW");
    build(form);
    ASSERT_EQ(boxes().size(), 1);
    // The start alone is compared, as the rest of the message depends on the failure.
    EXPECT_TRUE(boxes().at(0).startsWith(QStringLiteral("软件出错：|数据查询失败！"))) << boxes().at(0).toStdString();
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 3);
    // Unchanged, so the footers were not set up again for the failed build and still belong to the
    // rows on show.
    EXPECT_EQ(form.Footers, 1);
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("1214.52"));
    EXPECT_EQ(form.DbGrdEh1->dataSet(), &form.ClientDataSetZb);
    EXPECT_TRUE(form.Panel1->isHidden());

    // A step that raises is reported; the grid is attached again all the same.
    form.View = QStringLiteral("YSDJZBST");
    form.ThrowInOpenDb = true;
    build(form);
    // One message again and not two, so the list covers the latest build alone.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).startsWith(QStringLiteral("软件出错：|生成报表时出错！"))) << boxes().at(0).toStdString();
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 3);
    EXPECT_EQ(form.DbGrdEh1->dataSet(), &form.ClientDataSetZb);
    EXPECT_TRUE(form.Panel1->isHidden());
}

TEST_F(TonJiBaseTest, ResortingRunsTheQueryAgainWithTheConditionsOfTheLastBuild)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);
    // If the re-sort read the date fields, it would bring the single February row of 100.00 in
    // place of the three March rows.
    setPeriod(form, "2024-02-01", "2024-02-29");  // changed, not built

    connector.clear();
    form.DbGrdEh1TitleBtnClick(QStringLiteral("DJJE"));
    // Unlike the charted statistics, this report sorts by asking the server again, one query for
    // each click.
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(column(form, "DJJE"), (QStringList{"-20.05", "0.01", "1234.56"}));
    EXPECT_TRUE(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("DJJE"))).endsWith(u'↓'));
    form.DbGrdEh1TitleBtnClick(QStringLiteral("DJJE"));
    EXPECT_EQ(column(form, "DJJE"), (QStringList{"1234.56", "0.01", "-20.05"}));
    EXPECT_EQ(queries(), 2);

    // The sort dialog: a multi-column sort on the approval flag, then the amount descending.
    DialogScript script;
    script.then<TFrmPaiXuSeZhi>([](TFrmPaiXuSeZhi& dialog) {
        // Switches the dialog to sorting by several columns.
        dialog.findChild<QRadioButton*>(QStringLiteral("RBtn2"))->click();
        // The limit of 20 ends the loop should a click fail to remove a row; the ASSERT behind it
        // then reports the rows left over.
        for (int guard = 0; dialog.SortRowCount() > 0 && guard < 20; ++guard)
            dialog.btn4Click();  // the list starts from the current sort
        ASSERT_EQ(dialog.SortRowCount(), 0);
        auto* columns = dialog.findChild<QListWidget*>(QStringLiteral("lst1"));
        // The order of adding is the order of precedence. All three rows are approved and so tie
        // on the first column, which leaves the amount to decide.
        for (const char* caption : {"已审核", "单据金额"}) {
            const QList<QListWidgetItem*> found = columns->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << caption;
            columns->setCurrentItem(found.first());
            dialog.btn3Click();
        }
        // Rows count from 0, so row 1 is the amount added second. Left ascending, the list would
        // begin with -20.05.
        dialog.setSortRowValue(1, QStringLiteral("降"));
        dialog.btn1Click();
    });
    script.failAfter();
    connector.clear();
    form.btn1Click();
    EXPECT_TRUE(script.finished());
    // Both columns are sorted in one query.
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(form.btn1->text(), QStringLiteral("多列排序"));
    EXPECT_EQ(column(form, "DJJE"), (QStringList{"1234.56", "0.01", "-20.05"}));
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 3);  // still March
}

TEST_F(TonJiBaseTest, BeforeTheFirstBuildNothingIsPrintedExportedViewedOrQueried)
{
    TFrmCeShiBaoBiao& form = marchReport();
    DialogScript script;  // no dialog is expected
    script.failAfter();
    for (QToolButton* button : {form.btn3, form.btn4, form.btn9}) {
        // Emptied for each button, so one message is expected every time and does not add up over
        // the loop.
        presenter = {};
        press(button);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|当前没有可供操作的记录！")}) << button->text().toStdString();
    }
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();

    // The sort dialog saves its sort, but no query runs yet.
    script.then<TFrmPaiXuSeZhi>([](TFrmPaiXuSeZhi& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("RBtn2"))->click();
        auto* columns = dialog.findChild<QListWidget*>(QStringLiteral("lst1"));
        columns->setCurrentRow(0);
        dialog.btn3Click();
        dialog.btn1Click();
    });
    connector.clear();
    form.btn1Click();
    EXPECT_TRUE(script.finished());
    // The choice is kept although there is nothing to sort yet, and the button's caption already
    // follows it.
    EXPECT_EQ(form.Zbzd.SortType, MuiltFieldSort);
    EXPECT_EQ(form.btn1->text(), QStringLiteral("多列排序"));
    EXPECT_EQ(queries(), 0);
    // A title click is bound by the same rule: without a first build there are no conditions to
    // query with.
    form.DbGrdEh1TitleBtnClick(QStringLiteral("DJJE"));
    EXPECT_EQ(queries(), 0);
}

TEST_F(TonJiBaseTest, TheColumnDialogRebuildsTheColumnsWithTheirFooters)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);
    DialogScript script;
    script.then<TFrmColInfoSet>([](TFrmColInfoSet& dialog) {
        auto* grid = dialog.findChild<TMyStringGrid2*>();
        ASSERT_NE(grid, nullptr);
        // The first row (单据编号) is hidden.
        grid->setCurrentCell(1, 1);
        dialog.btn5Click();
        dialog.btn2Click();
    });
    script.failAfter();
    press(form.btn2);
    EXPECT_TRUE(script.finished());
    // Hidden and not removed: the column can still be found by its field name, which the footer
    // check below relies on.
    EXPECT_FALSE(form.DbGrdEh1->column(form.DbGrdEh1->columnOf(QStringLiteral("DJBH"))).visible);
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("1214.52"));
    EXPECT_EQ(footer(form, "DJBH"), QString());
    EXPECT_EQ(footer(form, "DDH"), QStringLiteral("合计"));  // now the first shown column without a sum
    // Once for the build and once for the rebuilt columns. Without the second time the totals and
    // the label 合计 would not match the new columns.
    EXPECT_EQ(form.Footers, 2);
}

TEST_F(TonJiBaseTest, ViewingADocumentOpensItsEntryFormViewOnlyAndKeepsItsSetting)
{
    TFormRegistry forms;
    // The test's own registry is in force while this object lives, so the report can open the one
    // entry form registered here.
    ScopedFormRegistry useForms(forms);
    forms.RegisterEntryClass<TFrmCeShiXiaoSouDan>(QStringLiteral("TFrmCeShiXiaoSouDan"));
    addDocuments();
    // Starts as false, the opposite of what viewing needs. The form must open modally all the same
    // and the stored value must be false again at the end.
    IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), false, ZtInfo.IniFile);
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);

    // Viewing works on the current row, so the sale has to be made current before the button is
    // pressed.
    ASSERT_TRUE(form.ClientDataSetZb.locate(QStringLiteral("LSH"), FieldValue(sale)));
    uint8_t mode = 0;
    QString lsh;
    uint32_t hwnd = 0;
    bool modal = false;
    QString shownPartner;
    DialogScript script;
    // The script expects the base type; the cast is valid because the class registered above is
    // the one opened.
    script.then<TFrmDanJuXinXiBase>([&](TFrmDanJuXinXiBase& base) {
        auto& entry = static_cast<TFrmCeShiXiaoSouDan&>(base);
        mode = entry.DanJuXianShiFangShi;
        lsh = entry.fLSH;
        hwnd = entry.CmdFormHwnd;
        modal = entry.fIsShowModal;
        // The document's fields may be filled after the form shows, so the partner is read once it
        // has arrived.
        ASSERT_TRUE(stocktest::waitUntil([&] { return !entry.EdtWldw->text().isEmpty(); }));
        shownPartner = entry.EdtWldw->text();
        // The entry form's own choice of how it opens next time.
        IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), true, ZtInfo.IniFile);
        entry.reject();
    });
    script.failAfter();
    press(form.btn9);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(lsh, sale);
    EXPECT_EQ(hwnd, form.Handle());
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownPartner, QStringLiteral("甲公司"));
    // The default passed is true, so a setting that was deleted and not restored would fail as
    // well.
    EXPECT_FALSE(IniReadBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), ZtInfo.IniFile, true));

    // A row whose kind has no entry form in the report's table opens nothing and says nothing.
    ASSERT_TRUE(form.ClientDataSetZb.locate(QStringLiteral("LSH"), FieldValue(income)));
    presenter = {};
    press(form.btn9);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

TEST_F(TonJiBaseTest, TheExcelExportWritesAnXlsFileAndAsksBeforeOverwriting)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    build(form);
    const QString chosen = dir.path() + QStringLiteral("/报表.txt");
    const QString target = dir.path() + QStringLiteral("/报表.xls");
    // Runs one export through the file dialog. It takes the script with it, so every call expects
    // exactly one dialog.
    const auto exportTo = [&](const QString& name) {
        DialogScript script;
        script.then<QFileDialog>([name](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("DlgSave1"));
            EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Excel文件(*.xls)")});
            dialog.selectFile(name);
            // QFileDialog keeps accept() protected, so it is called through QDialog, where it is
            // public; the virtual call still reaches the file dialog's version.
            static_cast<QDialog&>(dialog).accept();
        });
        script.failAfter();
        // The working directory is moved away first. The check after the press can then show that
        // the export sets it back to the program's path.
        QDir::setCurrent(dir.path());
        press(form.btn4);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(QDir::current().absolutePath(), QDir(AppInfo.SetPath).absolutePath());
    };

    presenter = {};
    exportTo(chosen);
    EXPECT_EQ(boxes(), QStringList());
    // The suffix .txt is replaced by .xls and not added to, so no file may appear under the chosen
    // name.
    EXPECT_FALSE(QFileInfo::exists(chosen));
    ASSERT_TRUE(QFileInfo::exists(target));
    const qint64 size = QFileInfo(target).size();
    EXPECT_GT(size, 0);

    // An existing file: No keeps it untouched, Yes writes it again.
    QFile::resize(target, 5);
    presenter = {};
    // The answer is queued beforehand, because the question comes up while the button press is
    // still running.
    presenter.queueAnswer(MessageResult::No);
    exportTo(target);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|目标文件已存在，确认覆盖目标文件吗？")});
    EXPECT_EQ(QFileInfo(target).size(), 5);
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    exportTo(target);
    // The same rows give the same size as the first export, so the file was replaced as a whole.
    EXPECT_EQ(QFileInfo(target).size(), size);
}

TEST_F(TonJiBaseTest, TheLayoutIsKeptInTheReportsOwnFile)
{
    TFrmCeShiBaoBiao& form = openReport();
    const int col = form.DbGrdEh1->columnOf(QStringLiteral("WLDW"));
    form.DbGrdEh1->view()->setColumnWidth(col, 211);
    // The layout is written on closing; the file's name is the form's sName followed by _db1.db.
    form.close();
    const QString file = ZtInfo.Path + QStringLiteral("CeShiBbSName_db1.db");
    ASSERT_TRUE(QFileInfo::exists(file));

    TFrmCeShiBaoBiao& again = openReport();
    EXPECT_EQ(again.DbGrdEh1->column(again.DbGrdEh1->columnOf(QStringLiteral("WLDW"))).width, 211);

    // Built by hand and not through openReport(), because sName has to be changed after
    // ChuShiZhi() and before show(). Having no file under its new name, it must come up with the
    // preset width and not with 211.
    auto other = std::make_unique<TFrmCeShiBaoBiao>();
    other->ChuShiZhi();
    other->sName = QStringLiteral("QiTaBbSName");
    other->show();
    TCols_qv preset;
    DefColsYsJsdz(preset);
    EXPECT_EQ(other->DbGrdEh1->column(other->DbGrdEh1->columnOf(QStringLiteral("WLDW"))).width,
              preset.ColInfos[size_t(preset.IndexOfDbZdm(QStringLiteral("WLDW")))].Lk);
}

TEST_F(TonJiBaseTest, TheFormOpensOnThePreviousMonthAndItsConditionPageFolds)
{
    TFrmCeShiBaoBiao& form = openReport();
    // The first of this month less one month; in January that gives 1 December of the year before.
    const QDate start = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    EXPECT_EQ(form.pnl1->Cbb3->currentText(), QStringLiteral("前1月"));
    EXPECT_EQ(form.pnl1->QiRi(), start);
    // The last day is the first plus the length of the month minus one, so for February 2024 it is
    // the 1st + 28 = the 29th.
    EXPECT_EQ(form.pnl1->ZhiRi(), start.addDays(start.daysInMonth() - 1));
    EXPECT_EQ(form.btn1->text(), QStringLiteral("单列排序"));
    EXPECT_EQ(form.minimumSize(), QSize(1024, 600));

    // The button folds and unfolds the page, and its caption shows the present state: > while
    // folded, < while open.
    press(form.btn12);
    EXPECT_TRUE(form.pgc1->isHidden());
    EXPECT_EQ(form.btn12->text(), QStringLiteral(">"));
    press(form.btn12);
    EXPECT_FALSE(form.pgc1->isHidden());
    EXPECT_EQ(form.btn12->text(), QStringLiteral("<"));
}

TEST_F(TonJiBaseTest, Screenshot)
{
    addDocuments();
    TFrmCeShiBaoBiao& form = marchReport();
    form.BindBandedRows();
    form.resize(1100, 640);
    // The box is ticked to enter a name and then cleared. The text remains for the picture but is
    // no condition, so the build still lists all three rows needed below.
    form.pnlWangLaiDanWei->Chk->setChecked(true);
    form.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("甲公司"));
    form.pnlWangLaiDanWei->Chk->setChecked(false);
    build(form);
    // Lets pending layout and paint events run before the grid is captured.
    QCoreApplication::processEvents();
    // Banded rows: odd record numbers white, even ones F9F9F9 (the current row is highlighted).
    QTableView* view = form.DbGrdEh1->view();
    const QImage image = view->viewport()->grab().toImage();
    // This column is blank in the listed documents, so the middle of a cell shows the background
    // and not a letter.
    const int empty = form.DbGrdEh1->columnOf(QStringLiteral("DDH"));
    const auto background = [&](int row) {
        return image.pixelColor(view->visualRect(view->model()->index(row, empty)).center());
    };
    // Model rows count from 0 and records from 1, so row 1 is record 2 and takes the grey band,
    // and row 2 is record 3 and stays white. Row 0 is current and highlighted, so it is left out.
    EXPECT_EQ(background(1), QColor(0xF9, 0xF9, 0xF9));
    EXPECT_EQ(background(2), QColor(Qt::white));
    EXPECT_TRUE(screenshot(form, QStringLiteral("TonJiBase")));
}

} // namespace
