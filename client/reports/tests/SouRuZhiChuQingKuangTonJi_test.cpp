// The sales and purchase statistics against the server core: net totals of the checked
// document kinds by month, day, partner and handler, the kinds' refusal, the zero rows, the
// condition texts and the single line of the chart.

#include "client/documents/tests/PrintTestSupport.h"
#include "client/reports/SouRuZhiChuQingKuangTonJi.h"
#include "client/reports/tests/SouZhiTonJiFixture.h"

#include <QLegendMarker>

namespace {

// Checks the sales and purchase statistics against totals worked out by hand from a few posted
// documents. SetUp posts both sides together, so each form must also leave out the documents of
// the other side. A test opens a form, sets the period, ticks document kinds through kinds() or
// adds panel conditions, and calls make(); the rows, footer, chart and condition text are then
// compared. Later builds of a form keep the switches set earlier in the same test.
class SouRuZhiChuTest : public SouZhiTonJiFixture {
protected:
    void SetUp() override
    {
        SouZhiTonJiFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The first argument is the document kind: 4, 6 and 5 are read by the sales forms, 1, 3
        // and 2 by the purchase forms.
        trade(4, "P1", "E1", "2024-3-5", "617.28");
        trade(6, "P2", "E3", "2024-3-10", "30.01");
        // Kind 5 is a sales return: the amount is posted as a positive number and the statistics
        // subtract it, as they do for kind 2 among the purchases.
        trade(5, "P1", "E3", "2024-3-12", "20.05");
        trade(4, "P3", "E1", "2024-2-28", "100");
        // Unapproved, so its 999 must appear in no total.
        trade(4, "P2", "E1", "2024-3-15", "999", false);
        trade(1, "P4", "E3", "2024-3-3", "500.5");
        trade(3, "P4", "E1", "2024-3-4", "12.34");
        trade(2, "P4", "E1", "2024-3-6", "0.5");
    }

    // Sets the kind boxes in the order of LeiXinBoxes. Boxes beyond the given values keep their
    // state, and there must not be more values than boxes.
    template <class Form>
    static void kinds(Form& form, std::initializer_list<bool> on)
    {
        int i = 0;
        for (const bool checked : on)
            form.LeiXinBoxes.at(i++)->setChecked(checked);
    }

    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    const QStringList sales{QStringLiteral("rq"), QStringLiteral("srje")};
};

TEST_F(SouRuZhiChuTest, SalesByMonthAreNetOfReturnsForTheCheckedKindsWithEveryMonthOnRequest)
{
    auto& form = open<TFrmSouRuQingKuangTonJiAnShiJian>();
    EXPECT_EQ(form.pgc2->currentWidget(), form.tsBaoBiao);
    // Records name, caption and tick together, in list order. That order matters because kinds()
    // and the kind list in the condition both follow it.
    QStringList boxesShown;
    for (QCheckBox* box : form.LeiXinBoxes)
        boxesShown << box->objectName() + u'=' + box->text() + (box->isChecked() ? u'+' : u'-');
    EXPECT_EQ(boxesShown, (QStringList{"ChkXiaoSouDan=包含销售单+", "ChkSouRuDan=包含收入单+", "ChkTuiHuoDan=包含退货单+"}));

    period(form, "2024-01-01", "2024-03-31");
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    // March is 617.28 + 30.01 - 20.05 = 627.24. January has no documents and appears only because
    // the zero-row option is on.
    EXPECT_EQ(rowsOf(form, sales), (QStringList{"2024年01月=0.00", "2024年02月=100.00", "2024年03月=627.24"}));
    EXPECT_EQ(footerOf(form, "SRJE"), QStringLiteral("727.24"));
    EXPECT_EQ(footerOf(form, "RQ"), QStringLiteral("合计"));
    EXPECT_TRUE(form.fSqlTiaoJian.endsWith(QStringLiteral(" and djlx in (4,6,5)"))) << form.fSqlTiaoJian.toStdString();
    EXPECT_EQ(record(form, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2024/1/1至2024/3/31”“报表类型：月报表”"));

    kinds(form, {false, false, true});
    make(form);
    // With returns alone a month turns negative, and February falls to zero because its only
    // document is a sale.
    EXPECT_EQ(rowsOf(form, sales), (QStringList{"2024年01月=0.00", "2024年02月=0.00", "2024年03月=-20.05"}));
    EXPECT_TRUE(form.fSqlTiaoJian.endsWith(QStringLiteral(" and djlx in (5)")));

    kinds(form, {true, false, true});
    make(form);
    // Sales less returns without the income document: 617.28 - 20.05 = 597.23.
    EXPECT_EQ(rowsOf(form, sales).last(), QStringLiteral("2024年03月=597.23"));

    kinds(form, {false, false, false});
    make(form);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|至少要统计一种单据类型！"});
    // The refusal comes before the data call is made, and the form is left inactive although the
    // earlier builds had filled it.
    EXPECT_EQ(int(connector.calls().count(QStringLiteral("smGetSj2"))), 0);
    EXPECT_FALSE(form.IsActive());
}

TEST_F(SouRuZhiChuTest, SalesByPartnerAndByHandlerSumEachGroupAndListEveryoneOnRequest)
{
    auto& byPartner = open<TFrmSouRuQingKuangTonJiAnDanWei>();
    period(byPartner, "2024-03-01", "2024-03-31");
    make(byPartner);
    const QStringList partner{QStringLiteral("dwm"), QStringLiteral("srje")};
    // The return was handled by another employee but belongs to the same partner, so it lowers
    // 甲公司: 617.28 - 20.05 = 597.23.
    EXPECT_EQ(rowsOf(byPartner, partner), (QStringList{"乙商行=30.01", "甲公司=597.23"}));
    byPartner.ChkWeiLinJiLuXianShi->setChecked(true);
    make(byPartner);
    EXPECT_EQ(sorted(rowsOf(byPartner, partner)),
              (QStringList{"O'Brien=0.00", "abc商行=0.00", "乙商行=30.01", "甲公司=597.23"}));
    EXPECT_EQ(footerOf(byPartner, "SRJE"), QStringLiteral("627.24"));

    // An exact category: its partners only, and the summary says so.
    byPartner.ChkWangLaiDanWei()->setChecked(true);
    byPartner.pnlWangLaiDanWei->ChkHanZiLei->setChecked(false);
    // The key list still names F11, but with ChkHanZiLei off only F1 itself counts. 乙商行, which
    // appears when the lower categories are included, must therefore be missing here.
    byPartner.pnlWangLaiDanWei->SetFenLei(QStringLiteral("华东"), QStringLiteral("F1"), QStringLiteral("'F1','F11'"));
    // January has no documents, so the partner can come only from the zero-row option, which is
    // still ticked.
    period(byPartner, "2024-01-01", "2024-01-31");
    make(byPartner);
    EXPECT_EQ(rowsOf(byPartner, partner), QStringList{"甲公司=0.00"});
    EXPECT_EQ(record(byPartner, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2024/1/1至2024/1/31” 且 “单位分类”等于“华东”"));

    auto& byHandler = open<TFrmSouRuQingKuangTonJiAnJinSouRen>();
    period(byHandler, "2024-03-01", "2024-03-31");
    byHandler.ChkWeiLinJiLuXianShi->setChecked(true);
    make(byHandler);
    const QStringList handler{QStringLiteral("jsr"), QStringLiteral("srje")};
    // 王五 has one income document and one return: 30.01 - 20.05 = 9.96. The purchases he handled do
    // not count.
    EXPECT_EQ(sorted(rowsOf(byHandler, handler)), (QStringList{"张三=617.28", "李四=0.00", "王五=9.96", "默认员工=0.00"}));
    // Employees with a zero row get a label on the chart too.
    EXPECT_EQ(byHandler.DbChart1->Labels().size(), 4);
}

TEST_F(SouRuZhiChuTest, PurchasesByDayWithAHandlerNameAndTheirOwnKinds)
{
    auto& form = open<TFrmZhiChuQingKuangTonJiAnShiJian>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("按时间统计采购情况"));
    EXPECT_EQ(form.pnl4->text(), QStringLiteral("按时间统计采购情况"));
    QStringList captions;
    for (QCheckBox* box : form.LeiXinBoxes)
        captions << box->objectName() + u'=' + box->text();
    EXPECT_EQ(captions, (QStringList{"ChkCaiGouDan=包含采购单", "ChkZhiChuDan=包含支出单", "ChkTuiHuoDan=包含退货单"}));

    press(form.RBtnAnRi);
    period(form, "2024-03-01", "2024-03-31");
    make(form);
    const QStringList fields{QStringLiteral("rq"), QStringLiteral("zcje")};
    // A day with only a return shows a negative amount, and days without documents are missing
    // because the zero-row option is off. The total is 500.50 + 12.34 - 0.50 = 512.34.
    EXPECT_EQ(rowsOf(form, fields), (QStringList{"2024-03-03=500.50", "2024-03-04=12.34", "2024-03-06=-0.50"}));
    EXPECT_EQ(footerOf(form, "ZCJE"), QStringLiteral("512.34"));
    EXPECT_TRUE(form.fSqlTiaoJian.endsWith(QStringLiteral(" and djlx in (1,3,2)")));

    // The one line is left out of the legend.
    QLineSeries* line = series(form, "lnsrsDanJuJinE");
    // A missing series must end the test here, because the following lines use the pointer.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color(), QColor(68, 102, 163));
    EXPECT_FALSE(form.DbChart1->chart()->legend()->markers(line).first()->isVisible());
    // The points follow the table rows in order, and the negative day is drawn as it is.
    EXPECT_EQ(form.DbChart1->Values(line), (QList<double>{500.5, 12.34, -0.5}));

    form.pnlJinSouRen->Chk->setChecked(true);
    form.pnlJinSouRen->CbbMinGx->setCurrentText(QStringLiteral("等于"));
    form.pnlJinSouRen->EdtMin->setText(QStringLiteral("张三"));
    // Switches off the second box, kind 3. Of 张三's two documents that removes the 12.34 and leaves
    // the return of 0.50; the 500.50 belongs to another handler.
    kinds(form, {true, false, true});
    make(form);
    EXPECT_EQ(rowsOf(form, fields), QStringList{"2024-03-06=-0.50"});
    EXPECT_EQ(record(form, "ZonTiaoJian"),
              QStringLiteral("“日期范围”在“2024/3/1至2024/3/31” 且 “经手人”等于“张三”“报表类型：日报表”"));
    EXPECT_EQ(record(form, "JinSouRenMin"), QStringLiteral("张三"));
    EXPECT_EQ(record(form, "JinSouRenMinGx"), QStringLiteral("等于"));

    auto& byPartner = open<TFrmZhiChuQingKuangTonJiAnDanWei>();
    period(byPartner, "2024-03-01", "2024-03-31");
    make(byPartner);
    // All three purchase documents are from one partner, so the daily amounts meet in one row:
    // 500.5 + 12.34 - 0.5 = 512.34.
    EXPECT_EQ(rowsOf(byPartner, {QStringLiteral("dwm"), QStringLiteral("zcje")}), QStringList{"abc商行=512.34"});
}

TEST_F(SouRuZhiChuTest, Screenshot)
{
    // Posted on top of the common documents, before the build, so that 乙商行 reaches 30.01 + 250 =
    // 280.01 and stands out on the chart beside 597.23.
    trade(4, "P2", "E3", "2024-3-18", "250");
    auto& form = open<TFrmSouRuQingKuangTonJiAnDanWei>();
    form.resize(1100, 640);
    period(form, "2024-03-01", "2024-03-31");
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    // The sales forms start on the table page, so the chart page has to be brought to the front
    // before the picture is taken.
    form.pgc2->setCurrentWidget(form.tsZheXianTu);
    EXPECT_TRUE(screenshot(form, QStringLiteral("SouRuQingKuangAnDanWei")));
}

} // namespace
