// The operating profit statement against the real server core: the ten lines of a period to the
// fen over documents saved and approved through the server, narrowed by partner and handler, in
// the procedure's order whatever sort the layout holds; the statement it sends, the check that
// stops a build, the filter controls and their pickers, the condition record, and how the form
// looks once filled.

#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/reports/YinYeLiLunTonJi.h"
#include "client/reports/tests/GouXiaoBaoBiaoFixture.h"

namespace {

const QStringList LiRunXiangMu{"销售收入", "  销售成本", "  销售毛利", "销售退货", "  销退成本",
                               "  毛利减少", "主营利润",   "其他收入",   "其他支出", "营业利润"};

// The ten lines with their amounts as shown.
QStringList liRun(std::initializer_list<const char*> amounts)
{
    QStringList rows;
    int i = 0;
    for (const char* amount : amounts)
        rows << LiRunXiangMu.at(i++) + u'|' + QString::fromLatin1(amount);
    return rows;
}

class YinYeLiLunTonJiTest : public GouXiaoBaoBiaoFixture {
protected:
    TFrmYinYeLiLunTonJi& march()
    {
        auto& form = openForm<TFrmYinYeLiLunTonJi>();
        setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, "2024-03-01", "2024-03-31");
        return form;
    }

    static QStringList lines(TFrmYinYeLiLunTonJi& form) { return shown(form.ClientDataSetZb, {"SZLX", "SZJE"}); }
};

TEST_F(YinYeLiLunTonJiTest, TheTenLinesOfAPeriodToTheFenForEveryPartnerAndHandlerOrOne)
{
    addDocuments();
    const struct {
        const char* name;
        const char* partner;  // nullptr: filter off
        const char* handler;
        const char* from;
        const char* to;
        QStringList lines;
    } cases[] = {
        // Sales 32.50 + 20.20 + 10.00 at average purchase prices G1 (40 + 27.50) / 15 = 4.5 and
        // G2 0.30, G3 its own price 2 (never bought): 18 + 6 + 5. The return of one G1 for 8 at
        // 4.50. The unapproved purchase of 100 G1 at 100 moves no average.
        {"everything of March", nullptr, nullptr, "2024-03-01", "2024-03-31",
         liRun({"62.70", "29.00", "33.70", "8.00", "4.50", "3.50", "30.20", "12.34", "7.01", "35.53"})},
        {"partner 甲公司", "甲公司", nullptr, "2024-03-01", "2024-03-31",
         liRun({"52.70", "24.00", "28.70", "8.00", "4.50", "3.50", "25.20", "12.34", "0.00", "37.54"})},
        {"handler 王五", nullptr, "王五", "2024-03-01", "2024-03-31",
         liRun({"10.00", "5.00", "5.00", "8.00", "4.50", "3.50", "1.50", "0.00", "7.01", "-5.51"})},
        {"甲公司 through 王五", "甲公司", "王五", "2024-03-01", "2024-03-31",
         liRun({"0.00", "0.00", "0.00", "8.00", "4.50", "3.50", "-3.50", "0.00", "0.00", "-3.50"})},
        // The April sale only; its cost counts the March purchases too.
        {"the day of the April sale", nullptr, nullptr, "2024-04-02", "2024-04-02",
         liRun({"16.00", "9.00", "7.00", "0.00", "0.00", "0.00", "7.00", "0.00", "0.00", "7.00"})},
        {"a ticked filter with an empty name", "", nullptr, "2024-03-01", "2024-03-31",
         liRun({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})},
        {"a month without documents", nullptr, nullptr, "2024-01-01", "2024-01-31",
         liRun({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})},
    };
    auto& form = march();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, c.from, c.to);
        form.ChkWangLaiDanWei->setChecked(c.partner != nullptr);
        form.EdtDanWeiMin->setText(QString::fromUtf8(c.partner ? c.partner : ""));
        form.ChkJinSouRen->setChecked(c.handler != nullptr);
        form.EdtYuanGonXinMin->setText(QString::fromUtf8(c.handler ? c.handler : ""));
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(queries(), 1);
        // The procedure's order, although the preset sorts by 收支类型 descending; no title
        // shows a sort.
        EXPECT_EQ(lines(form), c.lines);
        EXPECT_EQ(form.DbGrdEh1->headerText(0), QStringLiteral("收支类型"));
        // The condition record holds the period alone.
        ds::DataSet& record = form.CdsTonJiTiaoJian;
        ASSERT_EQ(record.recordCount(), 1);
        ASSERT_EQ(record.fieldCount(), 2);
        EXPECT_EQ(record.fieldByName(QStringLiteral("QiRi")).asDate(), QDate::fromString(QLatin1String(c.from), Qt::ISODate));
        EXPECT_EQ(record.fieldByName(QStringLiteral("ZhiRi")).asDate(), QDate::fromString(QLatin1String(c.to), Qt::ISODate));
    }
}

TEST_F(YinYeLiLunTonJiTest, TheStatementPassesEveryNameAsOneQuotedLiteral)
{
    auto& form = march();
    EXPECT_EQ(form.LiRunSelect(),
              QStringLiteral("select SZLX,SZJE from  YYLLBB('2024-3-1','2024-3-31','non2e','non2e')"));
    form.ChkWangLaiDanWei->setChecked(true);
    form.EdtDanWeiMin->setText(QStringLiteral("O'Brien"));
    form.ChkJinSouRen->setChecked(true);
    form.EdtYuanGonXinMin->setText(QStringLiteral("张三"));
    EXPECT_EQ(form.LiRunSelect(),
              QStringLiteral("select SZLX,SZJE from  YYLLBB('2024-3-1','2024-3-31','O''Brien','张三')"));
    // The server runs it: O'Brien has no documents.
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(lines(form), liRun({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(YinYeLiLunTonJiTest, AStartAfterTheEndStopsTheBuildAndKeepsTheLines)
{
    addDocuments();
    auto& form = march();
    make(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 10);
    setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, "2024-04-01", "2024-03-31");
    make(form);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|统计时间段中止日应该大于等于起日！")});
    EXPECT_EQ(queries(), 0);
    EXPECT_EQ(lines(form).first(), QStringLiteral("销售收入|62.70"));
}

TEST_F(YinYeLiLunTonJiTest, TheFiltersFollowTheirSwitchesAndThePickersFillTheNames)
{
    auto& form = march();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("营业利润统计"));
    EXPECT_EQ(form.pnl4->text(), QStringLiteral("营业利润统计"));
    EXPECT_EQ(form.pnl1->Cbb3->currentText(), QStringLiteral("前1月"));
    EXPECT_TRUE(form.lbl3->isHidden());
    EXPECT_TRUE(form.btn1->isHidden());  // no sorting here
    EXPECT_EQ(form.findChild<QFrame*>(QStringLiteral("pnlWangLaiDanWei")), form.pnlDanWei);
    EXPECT_EQ(form.findChild<QFrame*>(QStringLiteral("pnlJinSouRen")), form.pnlYuanGon);
    for (auto [check, edit, button] : {std::tuple{form.ChkWangLaiDanWei, form.EdtDanWeiMin, form.btnDanWeiMin},
                                       std::tuple{form.ChkJinSouRen, form.EdtYuanGonXinMin, form.btnYuanGonXinMin}}) {
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(button->isEnabled());
        check->click();
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(check->isEnabled());
    }

    DialogScript script;
    script.then<TFrmWangLaiDanWeiGuanLi>(chooseRecord("P3"));
    script.then<TFrmYuanGonZiLiaoGuanLi>(chooseRecord("E3"));
    script.then<TFrmWangLaiDanWeiGuanLi>([](TFrmWangLaiDanWeiGuanLi& list) { list.reject(); });
    script.failAfter();
    press(form.btnDanWeiMin);
    press(form.btnYuanGonXinMin);
    EXPECT_EQ(form.EdtDanWeiMin->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(form.EdtYuanGonXinMin->text(), QStringLiteral("王五"));
    press(form.btnDanWeiMin);  // closed without a choice: nothing changes
    EXPECT_EQ(form.EdtDanWeiMin->text(), QStringLiteral("O'Brien"));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();

    form.ChkWangLaiDanWei->click();
    EXPECT_FALSE(form.EdtDanWeiMin->isEnabled());
    EXPECT_FALSE(form.btnDanWeiMin->isEnabled());
}

TEST_F(YinYeLiLunTonJiTest, TheFilledFormAsAPersonSeesIt)
{
    addDocuments();
    auto& form = march();
    form.ChkWangLaiDanWei->setChecked(true);
    form.EdtDanWeiMin->setText(QStringLiteral("甲公司"));
    make(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 10);
    EXPECT_EQ(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("SZJE"))), QStringLiteral("收支金额"));
    EXPECT_TRUE(screenshot(form, QStringLiteral("YinYeLiLunTonJi")));
}

} // namespace
