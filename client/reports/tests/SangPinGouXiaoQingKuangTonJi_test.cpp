// The goods sales and purchase statistics against the real server core: quantities, amounts and
// average prices per period and per goods record to the fen over documents saved and approved
// through the server, returns net negative, periods with and without zero rows, the document
// kinds of each side, the partner, handler and goods conditions with their categories and
// sub-categories as the database applies them and as the summary reads them, a group whose
// quantities cancel out, the checks that stop a run, the condition panel, the chart, and how the
// filled forms look.

#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/reports/SangPinGouXiaoQingKuangTonJi.h"
#include "client/reports/tests/GouXiaoBaoBiaoFixture.h"

#include <QGroupBox>
#include <QLineSeries>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using TXiaoSouAnShiJian = TFrmSangPinXiaoSouQingKuangTonJiAnShiJian;
using TCaiGouAnShiJian = TFrmSangPinCaiGouQingKuangTonJiAnShiJian;
using TXiaoSouAnSangPin = TFrmSangPinXiaoSouQingKuangTonJiAnSangPin;
using TCaiGouAnSangPin = TFrmSangPinCaiGouQingKuangTonJiAnSangPin;

// The order of these fields is the order of the "|"-separated parts in the expected rows: period
// or goods, quantity, average, amount. Changing it here means rewriting the row strings of the
// tests that read through it.
const QStringList ShiJianLie{"RQ", "ZSL", "PJJ", "ZJE"};
const QStringList SangPinLie{"SP", "ZSL", "PJJ", "ZJE"};

enum class ZhouQi { Ri, Yue, Nian };

// The tests share one course: save documents, open a form by period or by goods, set its
// conditions, run it with make(), then read message boxes, query count, rows and footers. The two
// openers set the dates of the range themselves, so no test depends on the preset a form opens
// with.
class SangPinGouXiaoTest : public GouXiaoBaoBiaoFixture {
protected:
    // The period kind first: choosing it sets its own preset's dates, which the test replaces.
    template <class Form>
    Form& byPeriod(ZhouQi kind, const char* from, const char* to)
    {
        auto& form = openForm<Form>();
        // Anything that is neither Ri nor Yue falls through to the year button, so a new period
        // kind needs its own branch here.
        QRadioButton* radio = kind == ZhouQi::Ri ? form.RBtnAnRi : kind == ZhouQi::Yue ? form.RBtnAnYue : form.RBtnAnNian;
        // click() sends the clicked signal as a person's press does, where setChecked() would send
        // only toggled.
        radio->click();
        setDates(form.dtpQ, form.dtpZ, from, to);
        return form;
    }

    template <class Form>
    Form& byGoods(const char* from, const char* to)
    {
        auto& form = openForm<Form>();
        setDates(form.dtpQ, form.dtpZ, from, to);
        return form;
    }

    // The column is looked up by field name, so the footer checks hold when grid columns are
    // moved.
    static QString footer(TFrmSouZhiTonJiBase& form, const char* field)
    {
        return form.DbGrdEh1->footerText(form.DbGrdEh1->columnOf(QString::fromLatin1(field)));
    }

    // By goods the outer statement has no order by, so the database may return the rows in any
    // order. Sorting a copy makes them comparable. The expected rows must then stand in code-unit
    // order themselves: 扳手, 胶带, 螺钉, 铁锤.
    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }
};

TEST_F(SangPinGouXiaoTest, ByPeriodTheQuantityAmountAndAverageOfEachPeriodToTheFen)
{
    addDocuments();
    // The average is total amount over total quantity, not a mean of line prices. Sales of March:
    // 32.50 + 20.20 + 10 = 62.70 over 4 + 20 + 2.5 = 26.50 gives 2.366, shown as 2.37. Purchases
    // of March net to 5 - 10 = -5 pieces and 27.50 - 3 = 24.50, so the average turns negative:
    // -4.90. A returns-only run divides two negatives and stays positive.
    const struct {
        const char* name;
        bool purchases;
        ZhouQi kind;
        const char* from;
        const char* to;
        bool zeroRows;
        bool clickForwardBox;  // sales: counts the returns instead; purchases: leaves them alone
        const char* kinds;     // the kind list of the condition
        QStringList rows;
        const char* sumQuantity;
        const char* sumAmount;
    } cases[] = {
        // March: G1 4 for 32.50, G2 20 for 20.20, G3 2.5 for 10; April G1 2 for 16.
        {"sales by month with zero rows", false, ZhouQi::Yue, "2024-01-01", "2024-04-30", true, false, "(4)",
         {"2024年01月|0.00|0.00|0.00", "2024年02月|0.00|0.00|0.00", "2024年03月|26.50|2.37|62.70", "2024年04月|2.00|8.00|16.00"},
         "28.50", "78.70"},
        // The return of one G1 for 8: negative quantity and amount, a positive average.
        {"sales returns by month", false, ZhouQi::Yue, "2024-03-01", "2024-03-31", false, true, "(5)",
         {"2024年03月|-1.00|8.00|-8.00"}, "-1.00", "-8.00"},
        {"sales by day", false, ZhouQi::Ri, "2024-03-01", "2024-03-31", false, false, "(4)",
         {"2024-03-10|24.00|2.20|52.70", "2024-03-20|2.50|4.00|10.00"}, "26.50", "62.70"},
        // Purchases and returns together are net: in March 5 G1 for 27.50 in, 10 G2 for 3 back.
        // The unapproved purchase of 100 G1 counts nowhere.
        {"purchases by month", true, ZhouQi::Yue, "2024-02-01", "2024-03-31", false, false, "(1,2)",
         {"2024年02月|110.00|0.64|70.00", "2024年03月|-5.00|-4.90|24.50"}, "105.00", "94.50"},
        {"purchase returns alone", true, ZhouQi::Yue, "2024-02-01", "2024-03-31", false, true, "(2)",
         {"2024年03月|-10.00|0.30|-3.00"}, "-10.00", "-3.00"},
        {"purchases by year with zero rows", true, ZhouQi::Nian, "2023-07-01", "2024-12-31", true, false, "(1,2)",
         {"2023年|0.00|0.00|0.00", "2024年|105.00|0.90|94.50"}, "105.00", "94.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches of the conditional need one common type. Casting the purchase form to the
        // shared base lets the sales form convert to it as well, and the checks below then serve
        // both sides.
        TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase& form =
            c.purchases ? static_cast<TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase&>(byPeriod<TCaiGouAnShiJian>(c.kind, c.from, c.to))
                        : byPeriod<TXiaoSouAnShiJian>(c.kind, c.from, c.to);
        form.ChkWeiLinJiLuXianShi->setChecked(c.zeroRows);
        if (c.clickForwardBox)
            form.LeiXin->ChkDan->click();
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        // One query is expected with zero rows too, so filling the gaps between periods costs no
        // second statement.
        EXPECT_EQ(queries(), 1);
        // Both ends of the range are included. The expected text is built from the dates the form
        // now holds, and the kind list comes last, after the dates.
        EXPECT_EQ(form.fSqlTiaoJian, QStringLiteral(" where ywrq >= ") + RiQiSql(form.dtpQ->date())
                                         + QStringLiteral(" and ywrq <=") + RiQiSql(form.dtpZ->date())
                                         + QStringLiteral(" and djlx in ") + QString::fromLatin1(c.kinds));
        // These rows are compared unsorted on purpose: the statement orders them by period, and
        // that order is part of what is tested.
        EXPECT_EQ(shown(form.ClientDataSetZb, ShiJianLie), c.rows);
        EXPECT_EQ(footer(form, "ZSL"), QString::fromLatin1(c.sumQuantity));
        EXPECT_EQ(footer(form, "ZJE"), QString::fromLatin1(c.sumAmount));
        EXPECT_EQ(footer(form, "PJJ"), QString());  // no sum under the average
        EXPECT_EQ(footer(form, "RQ"), QStringLiteral("合计"));
    }
}

// With zero rows on, the row index is the day of the month less one: index 9 is March 10, and
// index 10 is March 11, a day without sales. Such a filled-in period shows 0.00 as its average,
// unlike goods without lines, whose average stays empty.
TEST_F(SangPinGouXiaoTest, ByDayWithZeroRowsEveryDayOfTheRangeHasARowAndTheChartAPoint)
{
    addDocuments();
    auto& form = byPeriod<TXiaoSouAnShiJian>(ZhouQi::Ri, "2024-03-01", "2024-03-31");
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 31);
    EXPECT_EQ(shown(form.ClientDataSetZb, ShiJianLie).at(9), QStringLiteral("2024-03-10|24.00|2.20|52.70"));
    EXPECT_EQ(shown(form.ClientDataSetZb, ShiJianLie).at(10), QStringLiteral("2024-03-11|0.00|0.00|0.00"));
    EXPECT_EQ(footer(form, "ZSL"), QStringLiteral("26.50"));
    EXPECT_EQ(footer(form, "ZJE"), QStringLiteral("62.70"));

    // The three series follow the rows: quantity, average and amount per day.
    TDbLineChart* chart = form.DbChart1;
    // The chart takes one label and one point per series from each row, so the same index reads
    // both: index 19 is March 20, with 2.5 sold at 4 for 10.
    ASSERT_EQ(chart->Labels().size(), 31);
    EXPECT_EQ(chart->Labels().at(19), QStringLiteral("2024-03-20"));
    EXPECT_DOUBLE_EQ(chart->Values(form.LeiXin->lnsrsDanJuJinE).at(19), 2.5);
    EXPECT_DOUBLE_EQ(chart->Values(form.LeiXin->lnsrsJianMianJinE).at(19), 4);
    EXPECT_DOUBLE_EQ(chart->Values(form.LeiXin->lnsrsdiZangJinE).at(19), 10);
    EXPECT_DOUBLE_EQ(chart->Values(form.LeiXin->lnsrsdiZangJinE).at(0), 0);
    // The member names of the series do not tell what they plot here. lnsrsDanJuJinE carries the
    // quantity, lnsrsJianMianJinE the average and lnsrsdiZangJinE the amount; caption, colour and
    // values have to stay matched in that way.
    EXPECT_EQ(form.LeiXin->lnsrsDanJuJinE->name(), QStringLiteral("销售数量"));
    EXPECT_EQ(form.LeiXin->lnsrsJianMianJinE->name(), QStringLiteral("平均价"));
    EXPECT_EQ(form.LeiXin->lnsrsdiZangJinE->name(), QStringLiteral("销售金额"));
    EXPECT_EQ(form.LeiXin->lnsrsDanJuJinE->color(), QColor(68, 102, 163));
    EXPECT_EQ(form.LeiXin->lnsrsJianMianJinE->color(), QColor(243, 156, 53));
    EXPECT_EQ(form.LeiXin->lnsrsdiZangJinE->color(), QColor(241, 76, 20));
    // The period forms show the chart page after a run, whereas the form by goods shows the grid
    // page.
    EXPECT_EQ(form.pgc2->currentWidget(), form.tsZheXianTu);
    EXPECT_TRUE(screenshot(form, QStringLiteral("SangPinXiaoSouQingKuangTonJiAnShiJian")));
}

// Partner and handler conditions are passed as functions on the panel type both share, so one
// table can set either, both or none. The goods rows show which documents a condition let through:
// G3 was sold by 王五 alone, and to a partner filed under 杭州, so 胶带 drops out when 华东 is taken
// without what lies below it.
TEST_F(SangPinGouXiaoTest, ByGoodsTheGoodsWithLinesOrEveryGoodsRecordUnderThePartnerAndHandlerConditions)
{
    addDocuments();
    using Panel = TMinChenFenLeiPanel;
    const std::function<void(Panel&)> none = [](Panel&) {};
    // The returned function runs later, in the loop, so it captures by value; the captured
    // pointers refer to string literals, which stay valid. The category's own code and the list
    // with its sub-categories are both handed over in each case, which leaves the subtree box
    // alone to decide between them.
    const auto byCategory = [](const char* path, const char* code, const char* list, bool subtree) {
        return [=](Panel& p) {
            p.Chk->setChecked(true);
            p.RBtnFenLei->click();
            p.ChkHanZiLei->setChecked(subtree);
            p.SetFenLei(QString::fromUtf8(path), QString::fromLatin1(code), QString::fromLatin1(list));
        };
    };
    const auto byName = [](const char* name) {
        return [=](Panel& p) {
            p.Chk->setChecked(true);
            p.EdtMin->setText(QString::fromUtf8(name));
        };
    };
    // SP is name, backslash, model, so goods with an empty model keep the trailing backslash, as
    // 胶带 does. The averages follow from the totals: 32.50 / 4 = 8.125 is shown as 8.13, and the
    // return of 10 螺钉 for 3 gives -3 / -10 = 0.30. An empty part between two bars is a null
    // average, not a zero.
    const struct {
        const char* name;
        bool purchases;
        std::function<void(Panel&)> partner;
        std::function<void(Panel&)> handler;
        bool zeroRows;
        const char* summary;
        QStringList rows;  // sorted
    } cases[] = {
        {"sales of March", false, none, none, false, "“日期范围”在“2024/3/1至2024/3/31”",
         {"扳手\\10寸|4.00|8.13|32.50", "胶带\\|2.50|4.00|10.00", "螺钉\\M6|20.00|1.01|20.20"}},
        // Every goods record; those without lines have no average.
        {"sales with zero rows", false, none, none, true, "“日期范围”在“2024/3/1至2024/3/31”",
         {"扳手\\10寸|4.00|8.13|32.50", "胶带\\|2.50|4.00|10.00", "螺钉\\M6|20.00|1.01|20.20", "铁锤\\ab|0.00||0.00"}},
        // 华东 with 杭州 below it holds 甲公司 and 乙商行; 华东 alone only 甲公司.
        {"partners of 华东 and below", false, byCategory("(所有)\\华东", "F1", "'F1','F11'", true), none, false,
         "“日期范围”在“2024/3/1至2024/3/31” 且 “单位分类”包含于“(所有)\\华东”",
         {"扳手\\10寸|4.00|8.13|32.50", "胶带\\|2.50|4.00|10.00", "螺钉\\M6|20.00|1.01|20.20"}},
        {"partners of 华东 itself", false, byCategory("(所有)\\华东", "F1", "'F1','F11'", false), none, false,
         "“日期范围”在“2024/3/1至2024/3/31” 且 “单位分类”等于“(所有)\\华东”",
         {"扳手\\10寸|4.00|8.13|32.50", "螺钉\\M6|20.00|1.01|20.20"}},
        {"handler 王五", false, none, byName("王五"), false,
         "“日期范围”在“2024/3/1至2024/3/31” 且 “经手人”等于“王五”", {"胶带\\|2.50|4.00|10.00"}},
        // The zero rows list every goods record whatever the conditions.
        {"handler 王五 with zero rows", false, none, byName("王五"), true,
         "“日期范围”在“2024/3/1至2024/3/31” 且 “经手人”等于“王五”",
         {"扳手\\10寸|0.00||0.00", "胶带\\|2.50|4.00|10.00", "螺钉\\M6|0.00||0.00", "铁锤\\ab|0.00||0.00"}},
        {"purchases and returns of March", true, none, none, false, "“日期范围”在“2024/3/1至2024/3/31”",
         {"扳手\\10寸|5.00|5.50|27.50", "螺钉\\M6|-10.00|0.30|-3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase& form =
            c.purchases ? static_cast<TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase&>(byGoods<TCaiGouAnSangPin>("2024-03-01", "2024-03-31"))
                        : byGoods<TXiaoSouAnSangPin>("2024-03-01", "2024-03-31");
        c.partner(*form.pnlWangLaiDanWei);
        c.handler(*form.pnlJinSouRen);
        form.ChkWeiLinJiLuXianShi->setChecked(c.zeroRows);
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(queries(), 1);
        EXPECT_EQ(sorted(shown(form.ClientDataSetZb, SangPinLie)), c.rows);
        EXPECT_EQ(form.fCaXunTiaoJian, QString::fromUtf8(c.summary));  // no report type, no kinds
        // The condition record has to carry the same summary text as the form, so that the two
        // cannot drift apart.
        EXPECT_EQ(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("ZonTiaoJian")).asString(), form.fCaXunTiaoJian);
        EXPECT_EQ(footer(form, "SP"), QStringLiteral("合计"));
        EXPECT_EQ(footer(form, "PJJ"), QString());
    }
}

// Only the statement texts are compared here and nothing is run. SetSqlTiaoJian has to succeed
// first, because the select text contains the condition it builds. The comparison is exact, double
// spaces included.
TEST_F(SangPinGouXiaoTest, TheStatementsSendTheirConditionBetweenViewAndGrouping)
{
    auto& byMonth = byPeriod<TXiaoSouAnShiJian>(ZhouQi::Yue, "2024-03-01", "2024-03-31");
    ASSERT_TRUE(byMonth.SetSqlTiaoJian());
    // The month is padded by hand to two digits, so March reads 2024年03月. Grouping and ordering
    // use the extracted numbers rather than that label. nullif turns a quantity sum of 0 into
    // null, and dividing by null yields null instead of an error.
    EXPECT_EQ(*byMonth.ShiJianSelect(),
              QStringLiteral("select cast(extract(year from ywrq) as varchar(4)) || '年'|| iif(extract(month from ywrq) < 10, "
                             "'0' || cast(extract(month from ywrq) as varchar(2)), cast(extract(month from ywrq) as "
                             "varchar(2))) ||'月' rq, sum(bds) zsl, sum(je) zje, sum(je) / nullif(sum(bds), 0) pjj from  "
                             "SPXSQKST  where ywrq >= '2024-3-1' and ywrq <='2024-3-31' and djlx in (4) group by "
                             "extract(year from ywrq), extract(month from ywrq) order by extract(year from ywrq), "
                             "extract(month from ywrq) asc"));
    auto& byGoodsForm = byGoods<TCaiGouAnSangPin>("2024-03-01", "2024-03-31");
    ASSERT_TRUE(byGoodsForm.SetSqlTiaoJian());
    // This grouped select is the core of both forms of the goods statement; only what is joined
    // around it changes. Its order by sits inside a derived table and does not settle the order of
    // the final rows.
    const QString inner = QStringLiteral("select spid, sum(bds) zsl, sum(je) zje, sum(je) / nullif(sum(bds), 0) pjj from  "
                                         "SPCGQKST  where ywrq >= '2024-3-1' and ywrq <='2024-3-31' and djlx in (1,2) "
                                         "group by spid order by spid asc");
    // Without zero rows the totals lead the join, so only goods with lines in the range appear,
    // and spzl merely supplies name and model.
    EXPECT_EQ(byGoodsForm.SangPinSelect(), QStringLiteral("select a.spid, a.zsl, a.zje, a.pjj, b.spmc || '\\' || b.xhgg sp from (")
                                               + inner + QStringLiteral(")  a  left join spzl b on a.spid = b.id"));
    byGoodsForm.ChkWeiLinJiLuXianShi->setChecked(true);
    // With zero rows the goods records lead the join, so goods without lines appear as well.
    // Quantity and amount are turned from null into 0, but pjj is left null: there is no average
    // to show for goods that did not move. The conditions stay inside the inner select, which is
    // why they never shorten the list of goods.
    EXPECT_EQ(byGoodsForm.SangPinSelect(),
              QStringLiteral("select a.id, a.spmc || '\\' || a.xhgg sp, coalesce(b.zsl, 0) zsl, coalesce(b.zje, 0) zje, "
                             "b.pjj from spzl a  left join (")
                  + inner + QStringLiteral(") b on a.id = b.spid"));
}

// Purchases and returns that cancel out leave a group of quantity 0: its average stays empty
// instead of the database refusing the whole statement for a division by zero.
TEST_F(SangPinGouXiaoTest, AGroupWhoseQuantitiesCancelOutShowsNoAverage)
{
    // Each line holds goods, price and quantity. G3 is bought 2 at 2 for 4 and returned 2 at 2.5
    // for 5, leaving quantity 0 and amount -1. The differing prices matter: the group must still
    // show its amount although it has no average. G1 adds 1 at 4, so the whole month comes to 1
    // piece for 4 + 4 - 5 = 3.
    trade(1, "P1", "E1", "2024-5-5", {{"G3", "2", "2"}, {"G1", "4", "1"}});
    trade(2, "P1", "E1", "2024-5-6", {{"G3", "2.5", "2"}});
    auto& goods = byGoods<TCaiGouAnSangPin>("2024-05-01", "2024-05-31");
    make(goods);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(sorted(shown(goods.ClientDataSetZb, SangPinLie)),
              (QStringList{"扳手\\10寸|1.00|4.00|4.00", "胶带\\|0.00||-1.00"}));
    auto& month = byPeriod<TCaiGouAnShiJian>(ZhouQi::Yue, "2024-05-01", "2024-05-31");
    month.LeiXin->ChkDan->click();  // the return alone: quantity -2
    make(month);
    EXPECT_EQ(shown(month.ClientDataSetZb, ShiJianLie), QStringList{"2024年05月|-2.00|2.50|-5.00"});
    // A second click ticks the purchases again, so both kinds count in the next run: 3 pieces in,
    // 2 back.
    month.LeiXin->ChkDan->click();
    make(month);
    EXPECT_EQ(shown(month.ClientDataSetZb, ShiJianLie), QStringList{"2024年05月|1.00|3.00|3.00"});
}

TEST_F(SangPinGouXiaoTest, TheGoodsConditionNarrowsTheLinesAndReadsInTheSummary)
{
    addDocuments();
    using Form = TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase;
    // Without a model argument the model line stays unticked and its edit untouched, so the same
    // helper sets one condition or two.
    const auto byName = [](const char* relation, const char* name, const char* modelRelation = nullptr,
                           const char* model = nullptr) {
        return [=](Form& f) {
            f.ChkSangPinZiLiao->click();
            f.ChkPinMin->setChecked(true);
            f.CbbSangPinMinGx->setCurrentText(QString::fromUtf8(relation));
            f.EdtSangPinMin->setText(QString::fromUtf8(name));
            if (model) {
                f.ChkXinHao->setChecked(true);
                f.CbbSangPinXinHaoGx->setCurrentText(QString::fromUtf8(modelRelation));
                f.EdtSangPinXinHao->setText(QString::fromUtf8(model));
            }
        };
    };
    const auto byCategory = [](bool subtree) {
        return [=](Form& f) {
            f.ChkSangPinZiLiao->click();
            f.RBtnSangPinFenLei->click();
            // The box is set after the radio button because choosing 商品分类 leaves it ticked; set
            // earlier, a false would not last.
            f.ChkSangPinHanZiLei->setChecked(subtree);
            f.SetSangPinFenLei(QStringLiteral("(所有)\\五金"), QStringLiteral("C1"), QStringLiteral("'C1','C11'"));
        };
    };
    // The rows prove that the fragment selects the right lines. 五金 with its sub-categories takes 4
    // 扳手 and 20 螺钉: 32.50 + 20.20 = 52.70 over 24 gives 2.20. 五金 itself leaves just the 扳手, 4 for
    // 32.50. The box also changes the wording, from 等于 to 包含于.
    const struct {
        const char* name;
        std::function<void(Form&)> set;
        const char* fragment;
        const char* summary;  // between the period and the report type
        QStringList rows;
    } cases[] = {
        {"name contains", byName("包含", "螺"), " and spmc  like '%螺%' escape '\\'", " 且 “商品名称”包含“螺”",
         {"2024年03月|20.00|1.01|20.20"}},
        // A lower-case model is compared upper-cased, and shown so in the edit and the summary.
        {"name and model", byName("不包含", "扳", "等于", "m6"), " and spmc  not like '%扳%' escape '\\' and xhgg ='M6'",
         " 且 “商品名称”不包含“扳” 且 “型号规格”等于“M6”", {"2024年03月|20.00|1.01|20.20"}},
        // A name in the edit without 品名 or 型号 ticked is no condition.
        {"neither line ticked", [](Form& f) {
             f.ChkSangPinZiLiao->click();
             f.EdtSangPinMin->setText(QStringLiteral("螺钉"));
         },
         "", "", {"2024年03月|26.50|2.37|62.70"}},
        // 五金 holds 扳手 and 铁锤, 紧固件 below it 螺钉.
        {"category with sub-categories", byCategory(true), " and SPLBBH in ('C1','C11')",
         " 且 “商品分类”包含于“(所有)\\五金”", {"2024年03月|24.00|2.20|52.70"}},
        {"category itself", byCategory(false), " and SPLBBH = 'C1'", " 且 “商品分类”等于“(所有)\\五金”",
         {"2024年03月|4.00|8.13|32.50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setters click the goods switch, which toggles it, so they rely on a form where it is
        // still off.
        auto& form = byPeriod<TXiaoSouAnShiJian>(ZhouQi::Yue, "2024-03-01", "2024-03-31");
        c.set(form);
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        // The goods condition stands between the dates and the document kinds, and the statement
        // depends on each fragment bringing its own leading " and ".
        EXPECT_EQ(form.fSqlTiaoJian, QStringLiteral(" where ywrq >= '2024-3-1' and ywrq <='2024-3-31'")
                                         + QString::fromUtf8(c.fragment) + QStringLiteral(" and djlx in (4)"));
        // The report type is appended directly to the last condition, without the 且 that joins the
        // conditions to each other.
        EXPECT_EQ(form.fCaXunTiaoJian, QStringLiteral("“日期范围”在“2024/3/1至2024/3/31”") + QString::fromUtf8(c.summary)
                                           + QStringLiteral("“报表类型：月报表”"));
        EXPECT_EQ(shown(form.ClientDataSetZb, ShiJianLie), c.rows);
    }
}

// Each case must end with exactly one message, no query and a form that is not active. A check
// that let the run go on would show up in the query count even if its message were right.
TEST_F(SangPinGouXiaoTest, TheChecksStopARunBeforeAnyQuery)
{
    const struct {
        const char* name;
        std::function<void(TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase&)> set;
        const char* message;
    } cases[] = {
        // The name is needed under 商品 even for the model alone.
        {"a model without a name",
         [](auto& f) {
             f.ChkSangPinZiLiao->click();
             f.ChkXinHao->setChecked(true);
             f.EdtSangPinXinHao->setText(QStringLiteral("M6"));
         },
         "选择了按商品名统计，则商品名不能为空！"},
        {"a category not chosen",
         [](auto& f) {
             f.ChkSangPinZiLiao->click();
             f.RBtnSangPinFenLei->click();
         },
         "选择了按商品分类统计，则必须指定商品分类！"},
        {"no document kind", [](auto& f) { f.LeiXin->ChkDan->click(); f.LeiXin->ChkTuiHuoDan->click(); },
         "至少要统计一种单据类型！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The purchase form is used because its two kind boxes can both be unticked. On the sales
        // side unticking one ticks the other, so the state without a kind cannot be reached by
        // clicking.
        auto& form = byPeriod<TCaiGouAnShiJian>(ZhouQi::Yue, "2024-03-01", "2024-03-31");
        c.set(form);
        make(form);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.message)});
        EXPECT_EQ(queries(), 0);
        EXPECT_FALSE(form.IsActive());
    }
    // By goods: the kinds alone.
    auto& goods = byGoods<TCaiGouAnSangPin>("2024-03-01", "2024-03-31");
    goods.LeiXin->ChkDan->click();
    goods.LeiXin->ChkTuiHuoDan->click();
    make(goods);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|至少要统计一种单据类型！")});
    EXPECT_EQ(queries(), 0);
}

// On the sales side exactly one kind stays chosen after each click, in both directions, so sales
// and returns are not netted there. On the purchase side the boxes are independent, and the kind
// list holds whichever are ticked: (1,2) at first, (2) once purchases are left out.
TEST_F(SangPinGouXiaoTest, TheKindBoxesOfTheSalesSideExcludeEachOtherThoseOfThePurchaseSideDoNot)
{
    auto& sales = byPeriod<TXiaoSouAnShiJian>(ZhouQi::Yue, "2024-03-01", "2024-03-31");
    QCheckBox* chkDan = sales.LeiXin->ChkDan;
    QCheckBox* chkTuiHuo = sales.LeiXin->ChkTuiHuoDan;
    EXPECT_EQ(chkDan->objectName(), QStringLiteral("ChkXiaoSouDan"));
    EXPECT_EQ(chkDan->text(), QStringLiteral("统计销售单"));
    EXPECT_EQ(chkTuiHuo->text(), QStringLiteral("统计退货单"));
    EXPECT_TRUE(chkDan->isChecked());
    EXPECT_FALSE(chkTuiHuo->isChecked());
    chkDan->click();
    EXPECT_FALSE(chkDan->isChecked());
    EXPECT_TRUE(chkTuiHuo->isChecked());
    chkTuiHuo->click();
    EXPECT_TRUE(chkDan->isChecked());
    EXPECT_FALSE(chkTuiHuo->isChecked());
    EXPECT_EQ(sales.LeiXin->DjlxTiaoJian(), QStringLiteral(" and djlx in (4)"));

    auto& purchases = byGoods<TCaiGouAnSangPin>("2024-03-01", "2024-03-31");
    EXPECT_EQ(purchases.LeiXin->ChkDan->objectName(), QStringLiteral("ChkCaiGouDan"));
    EXPECT_EQ(purchases.LeiXin->ChkDan->text(), QStringLiteral("包含采购单"));
    EXPECT_EQ(purchases.LeiXin->ChkTuiHuoDan->text(), QStringLiteral("包含退货单"));
    EXPECT_EQ(purchases.LeiXin->DjlxTiaoJian(), QStringLiteral(" and djlx in (1,2)"));
    purchases.LeiXin->ChkDan->click();
    EXPECT_TRUE(purchases.LeiXin->ChkTuiHuoDan->isChecked());
    EXPECT_EQ(purchases.LeiXin->DjlxTiaoJian(), QStringLiteral(" and djlx in (2)"));
}

TEST_F(SangPinGouXiaoTest, TheGoodsPanelFollowsItsSwitchesAndItsPickersFillIt)
{
    auto& form = byPeriod<TXiaoSouAnShiJian>(ZhouQi::Yue, "2024-03-01", "2024-03-31");
    // The names come out in the order of this list, not of the layout, so the expected lists must
    // follow it. A widget whose parent is disabled counts as disabled too.
    const auto enabled = [&] {
        QStringList names;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form.ChkSangPinZiLiao, form.RBtnSangPinMin, form.RBtnSangPinFenLei, form.ChkPinMin, form.CbbSangPinMinGx,
                 form.EdtSangPinMin, form.ChkXinHao, form.CbbSangPinXinHaoGx, form.EdtSangPinXinHao, form.btnSangPinZiLiao,
                 form.CbbSangPinFenLeiGx, form.EdtSangPinFenLei, form.BtnSangPinFenLei, form.ChkSangPinHanZiLei})
            if (w->isEnabled())
                names << w->objectName();
        return names;
    };
    EXPECT_EQ(enabled(), QStringList{"ChkSangPinZiLiao"});
    form.ChkSangPinZiLiao->click();
    // The main switch frees the choice between name and category, the two line boxes and the goods
    // picker. Relation and text of a line stay locked until that line's own box is ticked.
    EXPECT_EQ(enabled(), (QStringList{"ChkSangPinZiLiao", "RBtnSangPinMin", "RBtnSangPinFenLei", "ChkPinMin", "ChkXinHao",
                                      "btnSangPinZiLiao"}));
    form.ChkPinMin->click();
    EXPECT_TRUE(form.EdtSangPinMin->isEnabled());
    EXPECT_FALSE(form.EdtSangPinXinHao->isEnabled());
    // 商品分类 takes its sub-categories in; the goods picker stays.
    form.RBtnSangPinFenLei->click();
    EXPECT_TRUE(form.ChkSangPinHanZiLei->isChecked());
    EXPECT_TRUE(form.BtnSangPinFenLei->isEnabled());
    EXPECT_TRUE(form.btnSangPinZiLiao->isEnabled());
    EXPECT_FALSE(form.ChkPinMin->isEnabled());
    // The relation of the category cannot be picked by hand; whether sub-categories count is
    // settled by ChkSangPinHanZiLei.
    EXPECT_FALSE(form.CbbSangPinFenLeiGx->isEnabled());
    EXPECT_EQ(form.CbbSangPinFenLeiGx->currentText(), QStringLiteral("等于"));

    // The category picker opens on the goods tree, refuses its root and keeps the earlier choice.
    const auto choose = [&](const char* node, QString* preselected = nullptr) {
        DialogScript script;
        // The steps are laid down before the click that opens the picker. An ASSERT in here leaves
        // only this function, not the test, which is why the script is asked afterwards whether it
        // finished.
        script.then<TfrmFenLeiXuanZe>([&](TfrmFenLeiXuanZe& picker) {
            EXPECT_EQ(picker.FlTb, QStringLiteral("spfl"));
            // The tree may still be empty when the picker appears, so the search has to wait for
            // its first node.
            ASSERT_TRUE(stocktest::waitUntil([&] { return picker.tv1->topLevelItemCount() > 0; }));
            if (preselected)
                *preselected = picker.SelectedFenLei;
            // The recursive flag is needed because the categories hang below the root (所有);
            // without it only top-level nodes would be searched.
            const QList<QTreeWidgetItem*> found =
                picker.tv1->findItems(QString::fromUtf8(node), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty()) << node;
            picker.tv1->setCurrentItem(found.first());
            person::click(picker.btn1);
        });
        script.failAfter();
        presenter = {};
        person::click(form.BtnSangPinFenLei);
        EXPECT_TRUE(script.finished());
    };
    // A valid choice fills three edits at once: the path for the summary, the code for the
    // category itself and the quoted list for it with its sub-categories.
    choose("五金");
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(form.EdtSangPinFenLei->text(), QStringLiteral("(所有)\\五金"));
    EXPECT_EQ(form.EdtSangPinLbbh->text(), QStringLiteral("C1"));
    EXPECT_EQ(form.EdtSangPinFenLeiQuan->text(), QStringLiteral("'C1','C11'"));
    QString preselected;
    // Reopened, the picker starts from the code chosen before. Confirming the root brings the
    // message, and the code edit must still hold C1 afterwards.
    choose("(所有)", &preselected);
    EXPECT_EQ(preselected, QStringLiteral("C1"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(
                           "友情提示：|所选择分类为：(所有) ，请选择一个有效的分类，在为所有分类时，则无须选择按分类查看！")});
    EXPECT_EQ(form.EdtSangPinLbbh->text(), QStringLiteral("C1"));

    // The goods picker fills name and model.
    DialogScript script;
    // The goods picker is used while 商品分类 is still the active choice, and it fills name and model
    // all the same.
    script.then<TFrmSangPinZiLiaoGuanLi>(chooseRecord("G2"));
    script.failAfter();
    person::click(form.btnSangPinZiLiao);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(form.EdtSangPinMin->text(), QStringLiteral("螺钉"));
    EXPECT_EQ(form.EdtSangPinXinHao->text(), QStringLiteral("M6"));

    // Switching the condition off locks the whole panel again, back to the state in which the form
    // opened.
    form.ChkSangPinZiLiao->click();
    EXPECT_EQ(enabled(), QStringList{"ChkSangPinZiLiao"});
}

TEST_F(SangPinGouXiaoTest, TheFilledFormsAsAPersonSeesThem)
{
    addDocuments();
    auto& purchases = byPeriod<TCaiGouAnShiJian>(ZhouQi::Yue, "2024-02-01", "2024-04-30");
    purchases.ChkWeiLinJiLuXianShi->setChecked(true);
    make(purchases);
    // April has no purchases, yet it gets its row and chart label because zero rows are on. The
    // same holds after the goods condition below: it narrows the quantities, not the number of
    // months.
    ASSERT_EQ(purchases.ClientDataSetZb.recordCount(), 3);
    EXPECT_EQ(purchases.DbChart1->Labels(), (QStringList{"2024年02月", "2024年03月", "2024年04月"}));
    EXPECT_TRUE(screenshot(purchases, QStringLiteral("SangPinCaiGouQingKuangTonJiAnShiJian")));
    // The goods panel in use, scrolled into view, with the grid page.
    purchases.ChkSangPinZiLiao->click();
    purchases.ChkPinMin->click();
    purchases.CbbSangPinMinGx->setCurrentText(QStringLiteral("包含"));
    purchases.EdtSangPinMin->setText(QStringLiteral("扳"));
    make(purchases);
    ASSERT_EQ(purchases.ClientDataSetZb.recordCount(), 3);
    purchases.pgc2->setCurrentWidget(purchases.tsBaoBiao);
    // The panel sits in a scroll area, so the category edit is scrolled into view before the
    // picture is taken.
    purchases.scrlbx1->ensureWidgetVisible(purchases.EdtSangPinFenLei);
    EXPECT_TRUE(screenshot(purchases, QStringLiteral("SangPinCaiGouQingKuangTonJiAnShiJianSangPin")));

    auto& sales = byGoods<TXiaoSouAnSangPin>("2024-03-01", "2024-03-31");
    sales.ChkWeiLinJiLuXianShi->setChecked(true);
    make(sales);
    // The fourth row is 铁锤, which was not sold in March and is listed through the zero rows alone.
    ASSERT_EQ(sales.ClientDataSetZb.recordCount(), 4);
    EXPECT_EQ(sales.pgc2->currentWidget(), sales.tsBaoBiao);
    EXPECT_EQ(sales.windowTitle(), QStringLiteral("按商品统计商品销售情况"));
    EXPECT_EQ(sales.pnl4->text(), QStringLiteral("按商品统计商品销售情况"));
    EXPECT_TRUE(screenshot(sales, QStringLiteral("SangPinXiaoSouQingKuangTonJiAnSangPin")));
    sales.pgc2->setCurrentWidget(sales.tsZheXianTu);
    EXPECT_TRUE(screenshot(sales, QStringLiteral("SangPinXiaoSouQingKuangTonJiAnSangPinZheXianTu")));

    auto& goodsPurchases = byGoods<TCaiGouAnSangPin>("2024-03-01", "2024-03-31");
    make(goodsPurchases);
    // Zero rows are left off here, so only the two goods with purchase or return lines in March
    // remain, 扳手 and 螺钉.
    ASSERT_EQ(goodsPurchases.ClientDataSetZb.recordCount(), 2);
    EXPECT_TRUE(screenshot(goodsPurchases, QStringLiteral("SangPinCaiGouQingKuangTonJiAnSangPin")));
}

} // namespace
