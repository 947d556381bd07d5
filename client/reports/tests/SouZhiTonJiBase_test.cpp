// The charted statistics base, through the receipt statistics by period (its fullest leaf) and
// by partner: the period presets and kinds, the run and its refusals, the zero rows of the
// periods, the condition text, the client sort, the chart, printing in screen order, Excel and
// the layout kept.

#include "client/basedata/PaiXuSeZhi.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "client/reports/SouKuanFuKuanQingKuangTonJi.h"
#include "client/reports/tests/SouZhiTonJiFixture.h"
#include "platform/report/ReportPreview.h"

#include <QFileDialog>
#include <QLegendMarker>

namespace {

// Qt::ISODate wants zero-padded yyyy-MM-dd, so 2024-1-5 would give an invalid date here. The
// unpadded dates passed to settlement() take another path and must not be copied into this helper.
QDate day(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// One row of the preset table: the item's text, the day taken as today, and the first and last day
// expected, both inclusive. The texts are UTF-8, so they are decoded with fromUtf8 before use.
struct PresetCase {
    const char* item;
    const char* today;
    const char* start;
    const char* end;
};

TEST(SouZhiRiQiDuan, EachPresetGivesItsPeriodSeenFromTheDay)
{
    // The days sit on edges. 前天 from 1 March 2024 is 28 February because that year has a 29th; 前3月
    // from January crosses into October of the year before. The 最近 items count the current year or
    // month as one of theirs: five years seen from 2024 start at 2024 - 4 = 2020, and twelve
    // months seen from May 2024 start in June 2023.
    const PresetCase cases[] = {
        {"今天", "2024-03-06", "2024-03-06", "2024-03-06"},
        {"前天", "2024-03-01", "2024-02-28", "2024-02-28"},
        // The whole-month presets always cover a full calendar month.
        {"前1月", "2024-03-31", "2024-02-01", "2024-02-29"},
        {"上月", "2023-03-31", "2023-02-01", "2023-02-28"},
        {"前3月", "2024-01-15", "2023-10-01", "2023-10-31"},
        {"本月", "2024-02-10", "2024-02-01", "2024-02-29"},
        // Weeks run from Sunday to Saturday; this week and this year run to their end.
        {"本周", "2024-03-03", "2024-03-03", "2024-03-09"},
        {"本周", "2024-03-09", "2024-03-03", "2024-03-09"},
        {"上周", "2024-03-06", "2024-02-25", "2024-03-02"},
        {"前2周", "2024-03-06", "2024-02-18", "2024-02-24"},
        {"今年", "2024-06-01", "2024-01-01", "2024-12-31"},
        {"去年", "2024-06-01", "2023-01-01", "2023-12-31"},
        {"前3年", "2024-02-29", "2021-01-01", "2021-12-31"},
        {"最近5年", "2024-06-01", "2020-01-01", "2024-12-31"},
        {"最近10年", "2024-06-01", "2015-01-01", "2024-12-31"},
        {"最近30年", "2024-06-01", "1995-01-01", "2024-12-31"},
        {"最近3个月", "2024-05-15", "2024-03-01", "2024-05-31"},
        {"最近12个月", "2024-05-15", "2023-06-01", "2024-05-31"},
        {"最近24个月", "2024-01-31", "2022-02-01", "2024-01-31"},
    };
    for (const PresetCase& c : cases) {
        // The day is passed in, so the table's results do not depend on the date of the test run.
        const auto period = SouZhiRiQiDuanDates(QString::fromUtf8(c.item), day(c.today));
        // Has to be an ASSERT, because the optional is dereferenced in the next lines.
        ASSERT_TRUE(period) << c.item;
        EXPECT_EQ(period->first, day(c.start)) << c.item << " on " << c.today;
        EXPECT_EQ(period->second, day(c.end)) << c.item << " on " << c.today;
    }
}

TEST(SouZhiRiQiDuan, EveryItemOfEveryKindHasAPeriodAndOtherTextsLeaveTheDates)
{
    // The presenter records messages in place of showing them, which lets the test tell a silent
    // refusal from a reported one.
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter use(presenter);
    for (const TTonJiZhouQi kind : {TTonJiZhouQi::None, TTonJiZhouQi::Nian, TTonJiZhouQi::Yue, TTonJiZhouQi::Ri})
        for (const QString& item : ZhouQiRiQiDuanItems(kind))
            EXPECT_TRUE(SouZhiRiQiDuanDates(item, day("2024-05-15"))) << item.toStdString();
    // Also the starting point for the count further down: nothing may be recorded before the bad
    // lengths are tried.
    EXPECT_TRUE(presenter.messages().empty());

    // A text that is no preset gives an empty result without a message, so a caller can leave its
    // dates as they are.
    EXPECT_FALSE(SouZhiRiQiDuanDates(QStringLiteral("某天"), day("2024-05-15")));
    EXPECT_TRUE(presenter.messages().empty());
    // A 最近… item of a length that holds no number is told, and gives no dates.
    for (const char* bad : {"最近年", "最近100年", "最近个月", "最近100个月"}) {
        // Two of the texts have no digits at all and two have three digits. All four must be
        // refused, for years as well as for months.
        EXPECT_FALSE(SouZhiRiQiDuanDates(QString::fromUtf8(bad), day("2024-05-15"))) << bad;
    }
    // One message for each of the four bad texts. The ASSERT also protects front() from an empty
    // list.
    ASSERT_EQ(presenter.messages().size(), 4);
    EXPECT_EQ(presenter.messages().front().text, QStringLiteral("自动时间段错误，不过不影响您的正常使用！"));

    // The default is an index into the item list of the same kind, so inserting or reordering
    // items without moving the index would select another preset. The three lines tie index and
    // text together.
    EXPECT_EQ(ZhouQiRiQiDuanItems(TTonJiZhouQi::Nian).at(ZhouQiRiQiDuanDefault(TTonJiZhouQi::Nian)), QStringLiteral("最近5年"));
    EXPECT_EQ(ZhouQiRiQiDuanItems(TTonJiZhouQi::Yue).at(ZhouQiRiQiDuanDefault(TTonJiZhouQi::Yue)), QStringLiteral("今年"));
    EXPECT_EQ(ZhouQiRiQiDuanItems(TTonJiZhouQi::Ri).at(ZhouQiRiQiDuanDefault(TTonJiZhouQi::Ri)), QStringLiteral("上月"));
}

// Receipts of January 2024: two on the 5th, one on the 20th and one on the 31st, another on
// 1 February, and an unapproved one on the 20th.
class SouZhiTonJiBaseTest : public SouZhiTonJiFixture {
protected:
    // Daily sums used by the tests, as paid/settled/discount: the 5th 100.11/100.16/0.05, the 20th
    // 1234.56/1250.00/15.44, the 31st 99.99/99.99/0.00. January makes 1434.66/1450.15/15.49, and
    // the receipt of 1 February adds 5.00 to the first two. Changing an amount here changes the
    // expected rows, footers, sort orders and printed lines below.
    void addReceipts()
    {
        settlement(true, "P1", "E1", "2024-1-5", "100.10", "100.15");
        settlement(true, "P2", "E3", "2024-1-5", "0.01", "0.01");
        settlement(true, "P1", "E3", "2024-1-20", "1234.56", "1250");
        settlement(true, "P3", "E1", "2024-1-31", "99.99", "99.99");
        settlement(true, "P1", "E1", "2024-2-1", "5", "5");
        // It shares its day with an approved receipt, so if it were counted the row of the 20th
        // would show 2011.56 paid and not just one row more.
        settlement(true, "P2", "E1", "2024-1-20", "777", "777", false);
    }

    // The kind is pressed before the dates are set, because choosing a kind selects its default
    // preset and overwrites both date fields. In the other order the run would cover last month.
    TFrmSouKuanQingKuangTonJiAnShiJian& daily(const char* from, const char* to)
    {
        auto& form = open<TFrmSouKuanQingKuangTonJiAnShiJian>();
        press(form.RBtnAnRi);
        period(form, from, to);
        return form;
    }

    // The label field has to come first: rowsOf() takes the first value off as the label and joins
    // the rest with slashes.
    const QStringList amounts{QStringLiteral("rq"), QStringLiteral("ssje1"), QStringLiteral("dzje1"),
                              QStringLiteral("jmje1")};
    // Print output goes to a PDF file in the test's directory, through a single printer with a
    // made-up name, so no real printer is needed.
    printtest::ScopedPrinters printers{std::make_unique<printtest::PdfPrinters>(
        QStringList{QStringLiteral("测试打印机")}, QStringLiteral("测试打印机"), dir.path() + QStringLiteral("/printed.pdf"))};
};

// The expected dates are worked out from the current date, since the form itself opens on the real
// day.
TEST_F(SouZhiTonJiBaseTest, TheFormOpensByMonthOnThisYearAndEachKindChoosesItsDefaultAtOnce)
{
    auto& form = open<TFrmSouKuanQingKuangTonJiAnShiJian>();
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(form.RBtnAnYue->isChecked());
    EXPECT_EQ(form.Cbb3->currentText(), QStringLiteral("今年"));
    EXPECT_EQ(form.Cbb3->count(), 15);
    // The preset covers the whole year, so the end lies at 31 December even when that is still to
    // come.
    EXPECT_EQ(form.dtpQ->date(), QDate(today.year(), 1, 1));
    EXPECT_EQ(form.dtpZ->date(), QDate(today.year(), 12, 31));

    press(form.RBtnAnRi);
    EXPECT_EQ(form.Cbb3->currentText(), QStringLiteral("上月"));
    EXPECT_EQ(form.dtpQ->date(), SouZhiRiQiDuanDates(QStringLiteral("上月"), today)->first);
    press(form.RBtnAnNian);
    EXPECT_EQ(form.Cbb3->currentText(), QStringLiteral("最近5年"));
    // The current year is one of the five, hence minus 4 and not minus 5.
    EXPECT_EQ(form.dtpQ->date(), QDate(today.year() - 4, 1, 1));
    // Choosing an item moves the dates at once, with no run in between.
    form.Cbb3->setCurrentText(QStringLiteral("最近2年"));
    EXPECT_EQ(form.dtpQ->date(), QDate(today.year() - 1, 1, 1));

    // The forms without period kinds open on the base's list at "前1月".
    auto& byPartner = open<TFrmSouKuanQingKuangTonJiAnDanWei>();
    EXPECT_EQ(byPartner.Cbb3->count(), 15);
    EXPECT_EQ(byPartner.Cbb3->currentText(), QStringLiteral("前1月"));
    EXPECT_EQ(byPartner.dtpQ->date(), SouZhiRiQiDuanDates(QStringLiteral("前1月"), today)->first);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("按时间统计收款结算情况"));
    EXPECT_EQ(form.pnl4->text(), QStringLiteral("按时间统计收款情况"));
    EXPECT_EQ(form.pgc2->currentWidget(), form.tsZheXianTu);
}

// Covers one run from the server's rows through grid and footers to the chart, with the filling of
// empty days switched on and then off.
TEST_F(SouZhiTonJiBaseTest, ADailyRunWithZeroRowsShowsEveryDayOfTheRangeAndTotalsToTheFen)
{
    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    // A single fetch serves the grid, the footers and the chart, including the 28 days that have
    // no receipt.
    EXPECT_EQ(int(connector.calls().count(QStringLiteral("smGetSj2"))), 1);

    const QStringList rows = rowsOf(form, amounts);
    // ASSERT, because the rows are then read by position. With all days present, the index is the
    // day of the month minus one, so index 4 is the 5th.
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(rows.at(0), QStringLiteral("2024-01-01=0.00/0.00/0.00"));
    EXPECT_EQ(rows.at(4), QStringLiteral("2024-01-05=100.11/100.16/0.05"));
    EXPECT_EQ(rows.at(19), QStringLiteral("2024-01-20=1234.56/1250.00/15.44"));  // the unapproved one left out
    EXPECT_EQ(rows.at(30), QStringLiteral("2024-01-31=99.99/99.99/0.00"));
    // 31 days less the three with receipts: the 5th, the 20th and the 31st.
    EXPECT_EQ(rows.filter(QStringLiteral("=0.00/0.00/0.00")).size(), 28);
    EXPECT_EQ(footerOf(form, "SSJE1"), QStringLiteral("1434.66"));
    EXPECT_EQ(footerOf(form, "DZJE1"), QStringLiteral("1450.15"));
    // The discount agrees both ways: 0.05 + 15.44 + 0.00 down the column, and 1450.15 - 1434.66
    // across the footer.
    EXPECT_EQ(footerOf(form, "JMJE1"), QStringLiteral("15.49"));
    EXPECT_EQ(footerOf(form, "RQ"), QStringLiteral("合计"));

    // The chart draws one point per row in row order, each line from its own field.
    EXPECT_EQ(form.DbChart1->Labels().size(), 31);
    // Labels and values share the row index, so index 19 must name the same day in the labels and
    // in all three lines.
    EXPECT_EQ(form.DbChart1->Labels().at(19), QStringLiteral("2024-01-20"));
    const QList<double> paid = form.DbChart1->Values(series(form, "lnsrsDanJuJinE"));
    ASSERT_EQ(paid.size(), 31);
    EXPECT_DOUBLE_EQ(paid.at(19), 1234.56);
    EXPECT_DOUBLE_EQ(form.DbChart1->Values(series(form, "lnsrsdiZangJinE")).at(19), 1250);
    EXPECT_DOUBLE_EQ(form.DbChart1->Values(series(form, "lnsrsJianMianJinE")).at(19), 15.44);

    // Without the option only the days with receipts.
    form.ChkWeiLinJiLuXianShi->setChecked(false);
    // The option takes effect with a run, so the rows have to be made again after the box is
    // cleared.
    make(form);
    EXPECT_EQ(rowsOf(form, amounts).size(), 3);
    EXPECT_EQ(form.DbChart1->Labels().size(), 3);
}

TEST_F(SouZhiTonJiBaseTest, ZeroRowsByMonthAndByYearCarryTheLabelsOfTheStatementOnceEach)
{
    addReceipts();
    auto& form = open<TFrmSouKuanQingKuangTonJiAnShiJian>();
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    // Both ends lie inside a month. November and February must still get their rows, while the
    // amounts stay limited to the chosen days; the receipt of 1 February falls before the 10th and
    // is counted.
    period(form, "2023-11-15", "2024-02-10");
    make(form);
    EXPECT_EQ(rowsOf(form, amounts), (QStringList{"2023年11月=0.00/0.00/0.00", "2023年12月=0.00/0.00/0.00",
                                                  "2024年01月=1434.66/1450.15/15.49", "2024年02月=5.00/5.00/0.00"}));
    // The text writes dates without leading zeros and ends with the kind of report.
    EXPECT_EQ(record(form, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2023/11/15至2024/2/10”“报表类型：月报表”"));

    // Again the kind first and the dates after it, since the kind sets its own default period.
    press(form.RBtnAnNian);
    period(form, "2022-07-01", "2024-03-31");
    make(form);
    // 2024 now takes in the February receipt: 1434.66 + 5.00 = 1439.66 paid and 1450.15 + 5.00 =
    // 1455.15 settled.
    EXPECT_EQ(rowsOf(form, amounts),
              (QStringList{"2022年=0.00/0.00/0.00", "2023年=0.00/0.00/0.00", "2024年=1439.66/1455.15/15.49"}));
    EXPECT_EQ(record(form, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2022/7/1至2024/3/31”“报表类型：年报表”"));
}

TEST_F(SouZhiTonJiBaseTest, RefusalsComeBeforeAnyQueryAndLeaveTheResultClosed)
{
    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    make(form);
    // Rows have to be on show first, otherwise the emptied result after the refusal would prove
    // nothing.
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 3);

    period(form, "2024-02-01", "2024-01-31");
    make(form);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|统计时间段中止日应该大于等于起日！"});
    // A refused run closes the earlier result too, so grid and chart cannot show old rows beside
    // the new dates.
    EXPECT_FALSE(form.IsActive());
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 0);
    EXPECT_TRUE(form.DbChart1->Labels().isEmpty());

    // The panel to switch on, which of its two modes to use (name or category), and the message
    // body without its heading.
    struct Case {
        TMinChenFenLeiPanel* panel;
        bool byName;
        const char* message;
    };
    const Case cases[] = {
        {form.pnlWangLaiDanWei, true, "选择了按客户名称统计，则客户名称不能为空！"},
        {form.pnlWangLaiDanWei, false, "选择了按客户分类统计，则必须指定客户分类！"},
        {form.pnlJinSouRen, true, "选择了按经手人名统计，则经手人姓名不能为空！"},
        {form.pnlJinSouRen, false, "选择了按经手人分类统计，则必须指定经手人分类！"},
    };
    // The dates are made valid again, so that the refusals below come from the panels.
    period(form, "2024-01-01", "2024-01-31");
    for (const Case& c : cases) {
        c.panel->Chk->setChecked(true);
        (c.byName ? c.panel->RBtnMin : c.panel->RBtnFenLei)->setChecked(true);
        // The blanks matter to the two name cases. The category cases are refused because no
        // category has been set on the panel.
        c.panel->EdtMin->setText(QStringLiteral("   "));  // trimmed away
        make(form);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.message)});
        // The first run of this test did fetch, so the count of 0 holds for the latest make() and
        // not for the whole test.
        EXPECT_EQ(int(connector.calls().count(QStringLiteral("smGetSj2"))), 0);
        // Switched off again, because the same form serves all cases and the next one must meet
        // its own problem alone.
        c.panel->Chk->setChecked(false);
    }

    // Without the report's right nothing is checked or fetched.
    loginProgramSession("李四", "pw2");
    make(form);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|当前用户没有“收款情况统计”的权限"});
    EXPECT_EQ(int(connector.calls().count(QStringLiteral("smGetSj2"))), 0);
}

// The stored name abc商行 is lower case while the typed text becomes ABC. A match therefore needs
// the stored side upper-cased in the comparison as well.
TEST_F(SouZhiTonJiBaseTest, ANameIsComparedUpperCasedAndReadBackInTheConditionText)
{
    settlement(true, "P4", "E1", "2024-1-8", "66.60", "66.60");
    // A second partner on the same day: without the name condition the row would read 76.60 and
    // not 66.60.
    settlement(true, "P1", "E1", "2024-1-8", "10", "10");
    auto& form = daily("2024-01-01", "2024-01-31");
    form.pnlWangLaiDanWei->Chk->setChecked(true);
    form.pnlWangLaiDanWei->CbbMinGx->setCurrentText(QStringLiteral("包含"));
    form.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("  abc "));
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    // The trimmed, upper-cased text is written back into the edit, so the user sees the value that
    // was compared.
    EXPECT_EQ(form.pnlWangLaiDanWei->EdtMin->text(), QStringLiteral("ABC"));
    EXPECT_EQ(rowsOf(form, amounts), QStringList{"2024-01-08=66.60/66.60/0.00"});
    EXPECT_EQ(record(form, "ZonTiaoJian"),
              QStringLiteral("“日期范围”在“2024/1/1至2024/1/31” 且 “往来单位”包含“ABC”“报表类型：日报表”"));
    EXPECT_EQ(record(form, "WangLaiDanWeiMinGx"), QStringLiteral("包含"));
    EXPECT_EQ(record(form, "WangLaiDanWeiMin"), QStringLiteral("ABC"));
    // Conditions left out are still filled in the record: 不限 for a name or category, 无 for the
    // relation. A template can then print them without blanks.
    EXPECT_EQ(record(form, "WangLaiDanWeiFenLei"), QStringLiteral("不限"));
    EXPECT_EQ(record(form, "JinSouRenMinGx"), QStringLiteral("无"));
    EXPECT_EQ(record(form, "JinSouRenMin"), QStringLiteral("不限"));

    // A quote in the name stays inside its literal.
    form.pnlWangLaiDanWei->CbbMinGx->setCurrentText(QStringLiteral("等于"));
    // Put into the statement with its quotes as they are, this text would end the literal early
    // and make the condition hold for other names. An open result with no rows shows that it was
    // compared as one whole name.
    form.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("x' or 'a'='a"));
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(form.IsActive());
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 0);
}

TEST_F(SouZhiTonJiBaseTest, TheSortWorksOnTheLoadedRowsAndTheChartFollowsIt)
{
    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    make(form);
    // Forgets the fetch of the run, so the zero expected below speaks for the two title clicks.
    connector.clear();
    form.DbGrdEh1->titleClicked(QStringLiteral("SSJE1"));  // ascending
    form.DbGrdEh1->titleClicked(QStringLiteral("SSJE1"));  // descending
    EXPECT_EQ(rowsOf(form, amounts), (QStringList{"2024-01-20=1234.56/1250.00/15.44", "2024-01-05=100.11/100.16/0.05",
                                                  "2024-01-31=99.99/99.99/0.00"}));
    EXPECT_EQ(form.DbChart1->Labels(), (QStringList{"2024-01-20", "2024-01-05", "2024-01-31"}));
    EXPECT_EQ(int(connector.calls().count(QStringLiteral("smGetSj2"))), 0);
    // In these grids the arrow ↑ stands for descending order.
    EXPECT_EQ(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("SSJE1"))), QStringLiteral("实收金额↑"));
    EXPECT_EQ(form.btnSort->text(), QStringLiteral("单列排序"));

    // The dialog's multi-column sort, on the same rows.
    DialogScript script;
    // The dialog's sort list is filled directly and the dialog then closed with reject(). The form
    // still has to take the sort, so HadSave decides and not the dialog's result.
    script.then<TFrmPaiXuSeZhi>([](TFrmPaiXuSeZhi& dialog) {
        dialog.Lbzd->SortType = MuiltFieldSort;
        // Fields and directions pair up by position: the discount ascending, then the date
        // descending for equal discounts.
        dialog.Lbzd->SortFields = QStringList{QStringLiteral("JMJE1"), QStringLiteral("RQ")};
        dialog.Lbzd->SortValues = QStringList{QStringLiteral("asc"), QStringLiteral("desc")};
        dialog.HadSave = true;
        dialog.reject();
    });
    script.failAfter();
    press(form.btnSort);
    EXPECT_TRUE(script.finished());
    // Discounts in ascending order are 0.00 on the 31st, 0.05 on the 5th and 15.44 on the 20th.
    EXPECT_EQ(form.DbChart1->Labels(), (QStringList{"2024-01-31", "2024-01-05", "2024-01-20"}));
    EXPECT_EQ(form.btnSort->text(), QStringLiteral("多列排序"));

    // A new run keeps the sort; the layout file keeps it for the next time.
    make(form);
    EXPECT_EQ(form.DbChart1->Labels(), (QStringList{"2024-01-31", "2024-01-05", "2024-01-20"}));
    // Closing the form writes its layout, so the file may be read from here on.
    form.close();
    TCols_qv saved;
    // The column definitions are loaded first and the file is then read over them, so a sort found
    // afterwards has come from the file.
    DefColsSkQkTjAnSj(saved);
    saved.SetFromFile(ZtInfo.Path + QStringLiteral("SkQkTjAnSjSName_db1.db"));
    EXPECT_EQ(saved.SortType, MuiltFieldSort);
    EXPECT_EQ(saved.SortFields, (QStringList{"JMJE1", "RQ"}));
}

TEST_F(SouZhiTonJiBaseTest, TheChartsLinesHaveTheirTitlesAndColoursAndThe3DViewADepthLine)
{
    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    make(form);
    QStringList lines;
    // Each line is flattened to object name, title and colour, which checks all three together
    // with the order of the lines.
    for (QLineSeries* s : form.DbChart1->Series())
        lines << s->objectName() + u':' + s->name() + u':' + s->color().name();
    EXPECT_EQ(lines, (QStringList{"lnsrsDanJuJinE:实收金额:#4466a3", "lnsrsJianMianJinE:优惠金额:#f39c35",
                                  "lnsrsdiZangJinE:销账金额:#f14c14"}));
    for (QLineSeries* s : form.DbChart1->Series()) {
        EXPECT_TRUE(s->pointsVisible());
        EXPECT_FALSE(s->pointLabelsVisible());
        EXPECT_TRUE(form.DbChart1->chart()->legend()->markers(s).first()->isVisible());
    }
    // Taken before the 3D box is pressed. The value 6 asserted below shows that the three depth
    // lines already exist in the flat view and are merely hidden.
    const int shownSeries = int(form.DbChart1->chart()->series().size());
    // Goes through the Qt chart's own series, which include the depth lines; Series() of the chart
    // control gives the three data lines alone. It counts anew on each call, because pressing the
    // box changes what is visible.
    auto depthLines = [&] {
        int visible = 0;
        for (QAbstractSeries* s : form.DbChart1->chart()->series())
            visible += s->isVisible() ? 1 : 0;
        return visible;
    };
    EXPECT_EQ(depthLines(), 3);
    press(form.Chk1);
    EXPECT_TRUE(form.DbChart1->Is3D());
    EXPECT_EQ(depthLines(), 6);
    EXPECT_EQ(shownSeries, 6);
    press(form.Chk1);
    EXPECT_EQ(depthLines(), 3);
}

TEST_F(SouZhiTonJiBaseTest, PrintAndExcelRefuseWithoutAResult)
{
    auto& form = open<TFrmSouKuanQingKuangTonJiAnShiJian>();
    DialogScript script;  // no dialog is expected
    script.failAfter();
    // Drops what was recorded before, so the list holds just the messages of the two presses.
    presenter = {};
    press(form.btn3);
    press(form.btn4);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    EXPECT_EQ(boxes(), (QStringList{"友情提示：|当前没有可供操作的记录！", "友情提示：|当前没有可供操作的记录！"}));
}

TEST_F(SouZhiTonJiBaseTest, TheExcelExportWritesTheGridsRows)
{
    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    make(form);
    // Chosen with the suffix .txt on purpose: the export must write 收款.xls, which is the file
    // looked for at the end.
    const QString name = dir.path() + QStringLiteral("/收款.txt");
    DialogScript script;
    script.then<QFileDialog>([name](QFileDialog& dialog) {
        dialog.selectFile(name);
        // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
        // compile, and being virtual it still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    script.failAfter();
    press(form.btn4);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/收款.xls")).size() > 0);
}

// A template that prints the condition text and the rows with their amounts.
const char* const ChartTemplate =
    "<bandReport version=\"1\" name=\"收款统计\">"
    "<page width=\"210\" height=\"297\" marginLeft=\"10\" marginTop=\"10\" marginRight=\"10\" marginBottom=\"10\">"
    "<reportTitle height=\"6\">"
    "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">条件:[统计条件.统计条件]</text>"
    "</reportTitle>"
    "<data name=\"Rows\" dataSet=\"主表\" height=\"6\">"
    "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">行:[主表.日期]|[主表.实收金额]</text>"
    "</data>"
    "</page></bandReport>";

TEST_F(SouZhiTonJiBaseTest, APreviewPrintsTheRowsInTheOrderShownWithTheConditionText)
{
    QString error;
    // The template database has to exist before the connection to it is opened in the next step.
    ASSERT_TRUE(EnsureDyMbDatabase(ZtInfo.Path, TDm1Settings{}.DbAdminPassword, &error)) << error.toStdString();
    ASSERT_TRUE(dm->ConToDyMbDb());
    const QString file = dir.path() + QStringLiteral("/chart.fr3");
    ASSERT_TRUE(printtest::writeTemplateText(file, QString::fromUtf8(ChartTemplate)));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    fb::Transaction tr = dm->SqlConXiangGuanSeZhi.startTransaction();
    // The third value is the template type under which this report's chooser looks. With another
    // one the chooser would stay empty and the preview could not start.
    tr.execute(QStringLiteral("insert into dymb (bh, xgsj, mblx, mbm, mb) values (?, ?, ?, ?, ?)"),
               {QStringLiteral("20240301000000009"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
                QStringLiteral("SkQkTjAnSjMb"), QStringLiteral("收款"), read.readAll()});
    // Committed before the report opens, since an uncommitted row would not be visible to other
    // transactions.
    tr.commit();

    addReceipts();
    auto& form = daily("2024-01-01", "2024-01-31");
    make(form);
    // One click sorts by the paid amount ascending, which differs from the order of the dates.
    // Printing in date order would therefore be noticed.
    form.DbGrdEh1->titleClicked(QStringLiteral("SSJE1"));

    QStringList texts;
    QString title;
    DialogScript script;
    script.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& chooser) {
        EXPECT_EQ(chooser.MuBanLeiXin, QStringLiteral("SkQkTjAnSjMb"));
        // The preview is clicked once the template is listed, as there is nothing to choose before
        // that.
        ASSERT_TRUE(stocktest::waitUntil([&] { return chooser.Cds1.recordCount() == 1 && chooser.Cbb1->count() > 0; }));
        chooser.findChild<QPushButton*>(QStringLiteral("btn3"))->click();  // 预览
    });
    script.then<TFrmBaoBiaoDaYinBase>([&](TFrmBaoBiaoDaYinBase& print) {
        title = print.windowTitle();
        // The prepared pages may come some time after the dialog. Their texts are copied out
        // before reject(), so the checks below do not depend on the closed dialog.
        ASSERT_TRUE(stocktest::waitUntil([&] { return print.FrxRpt1.prepared() != nullptr; }));
        texts = printtest::preparedTexts(print.FrxRpt1.prepared().get());
        print.reject();
    });
    script.failAfter();
    press(form.btn3);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(title, QStringLiteral("按时间统计收款情况报表打印"));
    // The prefix 行: in the template marks the row lines, so they can be picked out from the
    // condition line without losing their order.
    EXPECT_EQ(texts.filter(QStringLiteral("行:")),
              (QStringList{"行:2024-01-31|99.99", "行:2024-01-05|100.11", "行:2024-01-20|1234.56"}))
        << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("条件:“日期范围”在“2024/1/1至2024/1/31”“报表类型：日报表”")))
        << texts.join(u'\n').toStdString();
}

TEST_F(SouZhiTonJiBaseTest, Screenshot)
{
    addReceipts();
    // Two more days give the picture more points than the shared receipts alone, with a visible
    // gap between paid and settled amounts.
    settlement(true, "P2", "E1", "2024-1-12", "300", "320");
    settlement(true, "P3", "E3", "2024-1-25", "680.5", "700");
    auto& form = daily("2024-01-01", "2024-01-31");
    form.resize(1200, 700);
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    EXPECT_TRUE(screenshot(form, QStringLiteral("SouZhiTonJiChart")));
    // The form opens on the chart page, so the first picture shows the chart; the grid's page has
    // to be brought forward for the second.
    form.pgc2->setCurrentWidget(form.tsBaoBiao);
    EXPECT_TRUE(screenshot(form, QStringLiteral("SouZhiTonJiGrid")));
}

} // namespace
