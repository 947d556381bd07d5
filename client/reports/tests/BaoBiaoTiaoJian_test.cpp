// The report conditions: the period presets, the relation fragments, the enabling rules of the
// partner, handler and goods panels, the goods checks and fragments, the order in which a report
// appends the fragments and the texts of the condition record; the category and name pickers
// against the real server core.

#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/reports/tests/CeShiBaoBiao.h"

#include <QTreeWidget>

namespace {

// A report showing all four panels, for what needs no server.
class TFrmSiGeMianBan : public TFrmCeShiBaoBiao {
public:
    // The base constructor has already added the period, partner and handler panels, so the goods
    // panel comes last.
    TFrmSiGeMianBan() { AddSangPinZiLiao(); }
};

class BaoBiaoTiaoJianTest : public BaoBiaoFixture {};

TEST(QiZhiRiQiTest, EachPresetGivesItsPeriodSeenFromToday)
{
    TQiZhiRiQiPanel panel;
    // The panel starts on the previous month; a caller that changes nothing gets that period.
    EXPECT_EQ(panel.Cbb3->currentText(), QStringLiteral("前1月"));
    EXPECT_EQ(panel.Cbb3->count(), 15);
    // Weeks run from Sunday to Saturday. Current periods end today, while past ones are whole:
    // seen from Wednesday 2024-05-15 the current week began on 05-12, and three weeks earlier is
    // 04-21 to 04-27. The month cases start from a 31st to show that a shorter target month, 29 or
    // 28 days in February, ends on its own last day.
    const struct {
        const char* item;
        QDate today;
        QDate start;
        QDate end;
    } cases[] = {
        {"今天", {2024, 5, 15}, {2024, 5, 15}, {2024, 5, 15}},
        {"昨天", {2024, 3, 1}, {2024, 2, 29}, {2024, 2, 29}},
        {"前天", {2024, 1, 1}, {2023, 12, 30}, {2023, 12, 30}},
        {"本周", {2024, 5, 19}, {2024, 5, 19}, {2024, 5, 19}},  // a Sunday
        {"本周", {2024, 5, 18}, {2024, 5, 12}, {2024, 5, 18}},  // a Saturday
        {"前1周", {2024, 5, 19}, {2024, 5, 12}, {2024, 5, 18}},
        {"前3周", {2024, 5, 15}, {2024, 4, 21}, {2024, 4, 27}},
        {"本月", {2024, 5, 15}, {2024, 5, 1}, {2024, 5, 15}},
        {"前1月", {2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}},
        {"前1月", {2023, 3, 31}, {2023, 2, 1}, {2023, 2, 28}},
        {"前3月", {2024, 1, 31}, {2023, 10, 1}, {2023, 10, 31}},
        {"今年", {2024, 1, 1}, {2024, 1, 1}, {2024, 1, 1}},
        {"前1年", {2024, 2, 29}, {2023, 1, 1}, {2023, 12, 31}},
        {"前3年", {2024, 6, 1}, {2021, 1, 1}, {2021, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.today.toString(Qt::ISODate).toStdString());
        // With its signals blocked the box changes without running a handler, so the period
        // checked comes from ApplyPreset and the given day, not from the real date.
        panel.Cbb3->blockSignals(true);
        panel.Cbb3->setCurrentText(QString::fromUtf8(c.item));
        panel.Cbb3->blockSignals(false);
        panel.ApplyPreset(c.today);
        EXPECT_EQ(panel.QiRi(), c.start);
        EXPECT_EQ(panel.ZhiRi(), c.end);
    }
}

TEST(GuanXiTest, EachRelationQuotesTheTextAsOneLiteral)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter use(presenter);
    // The user's text must stay inside one SQL literal: each apostrophe is doubled, so O'Brien
    // becomes 'O''Brien' and the text with a drop statement remains plain data. The contains
    // relations add % on both sides and name the escape character. Empty text still yields a
    // comparison, ='', and does not drop the condition.
    const struct {
        const char* relation;
        const char* text;
        const char* fragment;
    } cases[] = {
        {"等于", "甲公司", "='甲公司'"},
        {"包含", "ab", " like '%ab%' escape '\\'"},
        {"不等于", "O'Brien", "<>'O''Brien'"},
        {"不包含", "a'; drop table spzl; --", " not like '%a''; drop table spzl; --%' escape '\\'"},
        {"等于", "", "=''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        EXPECT_EQ(GuanXiPianDuan(QString::fromUtf8(c.relation), QString::fromUtf8(c.text)), QString::fromUtf8(c.fragment));
    }
    // None of the known relations may raise a box; this also makes the count of one below belong
    // to the unknown relation alone.
    EXPECT_TRUE(presenter.messages().empty());
    // An unknown relation gives no fragment at all, so the caller can tell it from an empty one
    // and stop building the query.
    EXPECT_EQ(GuanXiPianDuan(QStringLiteral("大于"), QStringLiteral("x")), std::nullopt);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages().at(0).text, QStringLiteral("关系错误！"));
    EXPECT_EQ(GuanXiItems(), (QStringList{"包含", "不包含", "等于", "不等于"}));
    // The SQL date is quoted and written without leading zeros, unlike the dates of the condition
    // record, which read 2024-03-05.
    EXPECT_EQ(RiQiSql(QDate(2024, 3, 5)), QStringLiteral("'2024-3-5'"));
}

TEST(MinChenFenLeiTest, TheSwitchAndTheChosenModeEnableTheirControls)
{
    TMinChenFenLeiPanel p(WangLaiDanWeiPeiZhi());
    EXPECT_EQ(p.objectName(), QStringLiteral("pnlWangLaiDanWei"));
    EXPECT_EQ(p.CbbMinGx->currentText(), QStringLiteral("等于"));
    EXPECT_EQ(p.CbbMinGx->toolTip(), QStringLiteral("查询条件"));
    EXPECT_TRUE(p.RBtnMin->isChecked());
    // The category box cannot be typed into; it is filled through SetFenLei. The code and the
    // quoted list of the subtree sit in the two hidden edits beside it.
    EXPECT_TRUE(p.EdtFenLei->isReadOnly());
    EXPECT_TRUE(p.EdtLbbh->isHidden());
    EXPECT_TRUE(p.EdtFenLeiQuan->isHidden());
    // The name controls need the switch on and the name mode, the category controls the switch on
    // and the category mode. All rows run on one panel, so each also tests the change from the row
    // before: the last one switches off while the category mode stays chosen.
    const struct {
        bool on;
        bool byName;
        bool nameControls;
        bool categoryControls;
    } cases[] = {
        {false, true, false, false},
        {true, true, true, false},
        {true, false, false, true},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.on) + std::to_string(c.byName));
        // Setting the mode works even while its radio button is disabled, since that only keeps
        // the user out. So a row with the switch off can still choose a mode.
        p.Chk->setChecked(c.on);
        (c.byName ? p.RBtnMin : p.RBtnFenLei)->setChecked(true);
        // The switch itself must stay usable, or a panel once switched off could not be switched
        // on again.
        EXPECT_TRUE(p.Chk->isEnabled());
        EXPECT_EQ(p.RBtnMin->isEnabled(), c.on);
        EXPECT_EQ(p.RBtnFenLei->isEnabled(), c.on);
        for (QWidget* w : std::initializer_list<QWidget*>{p.CbbMinGx, p.EdtMin, p.BtnMin})
            EXPECT_EQ(w->isEnabled(), c.nameControls) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{p.EdtFenLei, p.BtnFenLei, p.ChkHanZiLei})
            EXPECT_EQ(w->isEnabled(), c.categoryControls) << w->objectName().toStdString();
        // The relation box of the category stays disabled in every combination, even when the
        // category mode is active.
        EXPECT_FALSE(p.CbbFenLeiGx->isEnabled());
    }
}

TEST(SangPinTest, LinesFollowTheirBoxAndTheSwitchAndThePickerFollowsTheSwitchOnceChanged)
{
    TSangPinPanel p;
    // Before the first change the picker is enabled although the switch is off; the lines already
    // start disabled.
    EXPECT_TRUE(p.btnSangPinZiLiao->isEnabled());  // until the switch is first changed
    for (QWidget* w : std::initializer_list<QWidget*>{p.ChkPinMin, p.ChkXinHao, p.EdtSangPinMin, p.EdtSangPinXinHao})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    p.ChkSangPinZiLiao->setChecked(true);
    EXPECT_TRUE(p.ChkPinMin->isEnabled());
    EXPECT_TRUE(p.ChkXinHao->isEnabled());
    // The switch releases only the tick boxes; an edit also needs its own line ticked. That is why
    // ticking the model below leaves the name controls disabled.
    EXPECT_FALSE(p.EdtSangPinMin->isEnabled());
    p.ChkXinHao->setChecked(true);
    EXPECT_TRUE(p.CbbSangPinXinHaoGx->isEnabled());
    EXPECT_TRUE(p.EdtSangPinXinHao->isEnabled());
    EXPECT_FALSE(p.CbbSangPinMinGx->isEnabled());
    // The model line is still ticked here, so this shows that the switch outweighs the box, and
    // that the picker now follows the switch too.
    p.ChkSangPinZiLiao->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{p.btnSangPinZiLiao, p.ChkPinMin, p.ChkXinHao, p.EdtSangPinXinHao,
                                                      p.CbbSangPinXinHaoGx})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(SangPinTest, ChecksAndFragmentsOfTheGoodsLines)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter use(presenter);
    // With the switch off the ticked lines are ignored. With it on, at least one line is needed
    // and a ticked name must not be empty, whereas an empty model is accepted and searched for as
    // xhgg =''. A line not in use reads 不限 in the record; one in use shows its text, even when
    // that is empty.
    const struct {
        const char* name;
        bool on, byName, byModel;
        const char* goods;
        const char* model;
        const char* message;   // of the check; empty when it passes
        const char* fragment;
        const char* pinMin;
        const char* xinHao;
    } cases[] = {
        {"off", false, true, true, "扳手", "10寸", "", "", "不限", "不限"},
        {"neither line", true, false, false, "扳手", "", "选择了商品资料，则商品名和型号至少需要一个条件。", "", "不限", "不限"},
        {"empty name", true, true, false, "", "", "选择了按商品名统计，则商品名不能为空！", "", "", "不限"},
        {"empty model allowed", true, false, true, "扳手", "", "", " and xhgg =''", "不限", ""},
        {"name before model", true, true, true, "扳'手", "10寸", "", " and spmc ='扳''手' and xhgg ='10寸'", "扳'手", "10寸"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh recorder into the same object drops the previous case's boxes while
        // the scoped presenter keeps pointing at it.
        presenter = {};
        TSangPinPanel p;
        p.ChkSangPinZiLiao->setChecked(c.on);
        p.ChkPinMin->setChecked(c.byName);
        p.ChkXinHao->setChecked(c.byModel);
        p.EdtSangPinMin->setText(QString::fromUtf8(c.goods));
        p.EdtSangPinXinHao->setText(QString::fromUtf8(c.model));
        // An empty message starts with the terminating zero, so !*c.message is true exactly for
        // the rows in which the check should pass.
        EXPECT_EQ(p.Check(), !*c.message);
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        EXPECT_EQ(texts, *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // The fragment is compared only after a passing check, as a report builds its condition
        // only then. The fragment column of the failing rows is therefore not used.
        if (!*c.message) {
            EXPECT_EQ(p.SqlTiaoJian(), QString::fromUtf8(c.fragment));
        }
        EXPECT_EQ(p.PinMinText(), QString::fromUtf8(c.pinMin));
        EXPECT_EQ(p.XinHaoText(), QString::fromUtf8(c.xinHao));
    }
}

TEST_F(BaoBiaoTiaoJianTest, AReportAppendsPartnerHandlerAndGoodsInThatOrderAndFillsItsRecord)
{
    // The panels are filled as goods, handler, partner, the reverse of the expected order, so the
    // order of the result must come from AppendTiaoJian and not from the order of input.
    TFrmSiGeMianBan form;
    form.pnlSangPinZiLiao->ChkSangPinZiLiao->setChecked(true);
    form.pnlSangPinZiLiao->ChkXinHao->setChecked(true);
    form.pnlSangPinZiLiao->EdtSangPinXinHao->setText(QStringLiteral("M6"));
    form.pnlJinSouRen->Chk->setChecked(true);
    form.pnlJinSouRen->RBtnFenLei->setChecked(true);
    // Including the subcategories makes the fragment use the third value given to SetFenLei, the
    // quoted list, which goes into the in (...) as it stands. It must therefore arrive already
    // quoted.
    form.pnlJinSouRen->ChkHanZiLei->setChecked(true);
    form.pnlJinSouRen->SetFenLei(QStringLiteral("(所有)\\销售部"), QStringLiteral("Y1"), QStringLiteral("'Y1','Y11'"));
    form.pnlWangLaiDanWei->Chk->setChecked(true);
    form.pnlWangLaiDanWei->CbbMinGx->setCurrentText(QStringLiteral("包含"));
    // The blanks around the text are trimmed, both in the fragment ('%公司%') and later in the
    // record.
    form.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("  公司 "));
    ASSERT_TRUE(form.TiaoJianCheck());
    // Each fragment starts with " and", so the text it is appended to must already hold a where
    // with a condition.
    QString condition = QStringLiteral(" where 1 = 1");
    ASSERT_TRUE(form.AppendTiaoJian(condition));
    EXPECT_EQ(condition, QStringLiteral(" where 1 = 1 and wldw  like '%公司%' escape '\\' and JSRLBBH in ('Y1','Y11') and xhgg ='M6'"));

    // The record holds the fields the report defines, in the order it names them.
    setPeriod(form, "2024-03-01", "2024-03-31");
    // These names choose both the fields of the record and their order. ZhiRi and the partner
    // category are left out and so must not appear, although the period has been set.
    form.TiaoJianZiDuan = {QStringLiteral("XinHao"), QStringLiteral("PinMin"), QStringLiteral("JinSouRen"),
                           QStringLiteral("JinSouRenFenLei"), QStringLiteral("WangLaiDanWei"), QStringLiteral("QiRi"),
                           QStringLiteral("Jzrq")};
    form.SetTonJiTiaoJianCds();
    ds::DataSet& record = form.CdsTonJiTiaoJian;
    ASSERT_EQ(record.recordCount(), 1);
    QStringList values;
    // Field by field: the goods name is 不限 because its line is not ticked, and the handler name
    // because the handler is chosen by category, whose path stands in its own field. Jzrq is
    // empty, since this report has nothing that fills it.
    for (int f = 0; f < record.fieldCount(); ++f)
        values << record.field(f).name + u'=' + record.displayTextAt(0, f);
    EXPECT_EQ(values, (QStringList{"XinHao=M6", "PinMin=不限", "JinSouRen=不限", "JinSouRenFenLei=(所有)\\销售部",
                                   "WangLaiDanWei=公司", "QiRi=2024-03-01", "Jzrq="}));
    // The print form relies on these definitions: partner text gets room for 200, and the period
    // is a real date, not text.
    EXPECT_EQ(record.field(record.fieldIndex(QStringLiteral("WangLaiDanWei"))).size, 200);
    EXPECT_EQ(record.field(record.fieldIndex(QStringLiteral("QiRi"))).type, ds::FieldType::Date);

    // The aliases a print template addresses them by.
    QStringList aliases;
    // Templates refer to conditions by these aliases, so renaming one here breaks the templates
    // already using it.
    for (const TTiaoJianZiDuan& f : TonJiTiaoJianZiDuan())
        aliases << f.Name + u'=' + f.Alias;
    EXPECT_EQ(aliases, (QStringList{"QiRi=起日", "ZhiRi=止日", "WangLaiDanWei=往来单位", "WangLaiDanWeiFenLei=往来单位分类",
                                    "JinSouRen=经手人", "JinSouRenFenLei=经手人分类", "PinMin=商品名称", "XinHao=型号规格",
                                    "Jzrq=截止日期"}));
}

TEST_F(BaoBiaoTiaoJianTest, TheCategoryPickerSetsPathCodeAndSubtreeAndRefusesTheRoot)
{
    // Below the fixture's 华东 > 杭州 and 华北.
    run({"insert into wldwfl (lbbh, lbmc, flbh, cc) values ('F111', '西湖', 'F11', 3)",
         "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('F12', '宁波', 'F1', 2)"});
    TFrmCeShiBaoBiao& form = openReport();
    TMinChenFenLeiPanel& p = *form.pnlWangLaiDanWei;
    p.Chk->setChecked(true);
    p.RBtnFenLei->setChecked(true);

    // Opens the partner's category picker once and either selects node or cancels. The step is
    // queued before the click because the picker is operated while that click is still being
    // handled; finished() is asked straight after it.
    const auto choose = [&](const char* node, QString* preselected = nullptr, bool cancel = false) {
        DialogScript script;
        script.then<TfrmFenLeiXuanZe>([&](TfrmFenLeiXuanZe& picker) {
            EXPECT_EQ(picker.FlTb, QStringLiteral("wldwfl"));
            EXPECT_EQ(picker.FlTjQx, 0);
            // The tree may not be filled yet when the picker appears, so nothing is looked up
            // before its first item exists.
            ASSERT_TRUE(stocktest::waitUntil([&] { return picker.tv1->topLevelItemCount() > 0; }));
            // Read before anything is selected, so it shows what the picker opened on; no current
            // item gives an empty text.
            if (preselected)
                *preselected = picker.tv1->currentItem() ? picker.tv1->currentItem()->text(0) : QString();
            if (cancel) {
                person::click(picker.btn2);
                return;
            }
            // The search has to be recursive because nodes such as 西湖 lie several levels down. The
            // first match is taken, so the names in the test data need to be unique.
            const QList<QTreeWidgetItem*> found =
                picker.tv1->findItems(QString::fromUtf8(node), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty()) << node;
            picker.tv1->setCurrentItem(found.first());
            person::click(picker.btn1);
        });
        script.failAfter();
        // Cleared before the click, so the boxes compared after a pick come from that pick.
        presenter = {};
        person::click(p.BtnFenLei);
        EXPECT_TRUE(script.finished());
    };

    // F1 has 杭州 (F11) and 宁波 (F12) below it, and 西湖 (F111) below 杭州. The list holds the chosen
    // code itself and all three descendants, each quoted for use in an SQL in (...).
    choose("华东");
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(p.EdtFenLei->text(), QStringLiteral("(所有)\\华东"));
    EXPECT_EQ(p.EdtLbbh->text(), QStringLiteral("F1"));
    EXPECT_EQ(p.EdtFenLeiQuan->text(), QStringLiteral("'F1','F11','F111','F12'"));

    // The root is refused and the earlier choice stays; the picker opens on that choice.
    QString preselected;
    choose("(所有)", &preselected);
    EXPECT_EQ(preselected, QStringLiteral("华东"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(
                           "友情提示：|所选择分类为：(所有) ，请选择一个有效的分类，在为所有分类时，则无须选择按分类查看！")});
    // Code and list must both survive the refusal; if only one were kept, the panel would show one
    // category and query another.
    EXPECT_EQ(p.EdtLbbh->text(), QStringLiteral("F1"));
    EXPECT_EQ(p.EdtFenLeiQuan->text(), QStringLiteral("'F1','F11','F111','F12'"));

    // A leaf gives a list of just itself, and the path names every level from the root down.
    choose("西湖");
    EXPECT_EQ(p.EdtFenLei->text(), QStringLiteral("(所有)\\华东\\杭州\\西湖"));
    EXPECT_EQ(p.EdtFenLeiQuan->text(), QStringLiteral("'F111'"));
    choose("", nullptr, true);  // cancelled: nothing changes
    EXPECT_EQ(p.EdtLbbh->text(), QStringLiteral("F111"));

    // The handler panel has its own tree and its own earlier choice.
    TMinChenFenLeiPanel& h = *form.pnlJinSouRen;
    h.Chk->setChecked(true);
    h.RBtnFenLei->setChecked(true);
    // Only looks at how the handler's picker opens and then cancels; table and selection are
    // copied out because the picker is checked after it has closed.
    DialogScript script;
    QString table, selected;
    script.then<TfrmFenLeiXuanZe>([&](TfrmFenLeiXuanZe& picker) {
        table = picker.FlTb;
        selected = picker.SelectedFenLei;
        person::click(picker.btn2);
    });
    script.failAfter();
    person::click(h.BtnFenLei);
    EXPECT_EQ(table, QStringLiteral("ygfl"));
    // The partner panel still holds F111 at this point; an empty value shows that the choice is
    // not shared between panels.
    EXPECT_EQ(selected, QString());
}

TEST_F(BaoBiaoTiaoJianTest, TheNamePickersFillTheirEdits)
{
    TFrmSiGeMianBan form;
    // The same order as the fixture's open: the initial values are set before the form is shown.
    form.ChuShiZhi();
    form.show();
    // The steps are taken in order, so they must match the clicks below: partner, handler, goods,
    // then the partner list once more, closed without a choice.
    DialogScript script;
    script.then<TFrmWangLaiDanWeiGuanLi>(chooseRecord("P1"));
    script.then<TFrmYuanGonZiLiaoGuanLi>(chooseRecord("E3"));
    script.then<TFrmSangPinZiLiaoGuanLi>(chooseRecord("G1"));
    script.then<TFrmWangLaiDanWeiGuanLi>([](TFrmWangLaiDanWeiGuanLi& list) { list.reject(); });
    script.failAfter();
    // A name picker button is disabled until its switch is on, and a click on a disabled button
    // would open nothing. The panels start in name mode, so the switch is enough.
    form.pnlWangLaiDanWei->Chk->setChecked(true);
    form.pnlJinSouRen->Chk->setChecked(true);
    form.pnlSangPinZiLiao->ChkSangPinZiLiao->setChecked(true);
    person::click(form.pnlWangLaiDanWei->BtnMin);
    person::click(form.pnlJinSouRen->BtnMin);
    person::click(form.pnlSangPinZiLiao->btnSangPinZiLiao);
    EXPECT_EQ(form.pnlWangLaiDanWei->EdtMin->text(), QStringLiteral("甲公司"));
    EXPECT_EQ(form.pnlJinSouRen->EdtMin->text(), QStringLiteral("王五"));
    // The goods picker fills both lines, whichever are ticked.
    EXPECT_EQ(form.pnlSangPinZiLiao->EdtSangPinMin->text(), QStringLiteral("扳手"));
    // Neither goods line is ticked in this test, so both edits are filled while still disabled.
    EXPECT_EQ(form.pnlSangPinZiLiao->EdtSangPinXinHao->text(), QStringLiteral("10寸"));
    // A closed picker changes nothing.
    person::click(form.pnlWangLaiDanWei->BtnMin);
    EXPECT_EQ(form.pnlWangLaiDanWei->EdtMin->text(), QStringLiteral("甲公司"));
    // All four lists must have opened and no other dialog may have appeared.
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

} // namespace
