// The record buttons of the basic-data lists and the change notices that keep every open list
// in step, against the real server core: the entry form each button opens and the fields it
// gets, delete with its refusals, and the pages of two lists after one of them or somebody else
// added, changed or deleted a record.

#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/SangPinZiLiaoXinXi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/basedata/tests/BaseDataListFixture.h"
#include "common/ColsQv.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTableView>

namespace {

using coretest::Row;
using coretest::Text;

// What a list handed to the entry form it opened.
struct OpenedEntry {
    QString cls;
    int mode = 0;
    QString id;
    QString lbbh;
    QString path;
    uint32_t sender = 0;
    bool modal = false;
    bool operator==(const OpenedEntry&) const = default;
};

class JiLuTest : public BaseDataListFixture {
protected:
    // Runs `act` and records the entry form it opens, which is then cancelled.
    std::optional<OpenedEntry> entryOpenedBy(const std::function<void()>& act)
    {
        std::optional<OpenedEntry> opened;
        DialogScript script;
        script.then<TFrmJiBenZiLiaoXinXiBase>([&](TFrmJiBenZiLiaoXinXiBase& f) {
            opened = OpenedEntry{QString::fromLatin1(f.metaObject()->className()), f.DanJuXianShiFangShi, f.IDValue,
                                 f.CurentLbbh, f.CurentLbPath, f.CmdFormHwnd, f.fIsShowModal};
            f.btn2Click();
        });
        script.failAfter();
        act();
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
        return opened;
    }

    // The notice of a write by the list with window `sender` (0: somebody else).
    bool write(const QString& sql, int id, const QString& par2, const QString& changedId, uint32_t sender,
               TFrmJiBenZiLiaoGuanLiBase& list)
    {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = QStringLiteral("spzl");
        cmd.Par2 = par2;
        cmd.CtrlFormHandle = sender;
        const Variant followUp = changedId.isEmpty()
            ? Variant::array(0)
            : Variant::arrayOf({list.Lbzd.GetSql() + QStringLiteral(" from spzl where id = ") + QuotedStr(changedId)});
        QString reStr;
        const bool ok = dm->dmExcSql(Variant::arrayOf({sql}), followUp, reStr, cmd, 2);
        EXPECT_TRUE(ok) << reStr.toStdString();
        return ok;
    }
};

TEST_F(JiLuTest, EachButtonOpensTheEntryFormOfTheKindInItsMode)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    const uint32_t self = list.Handle();
    const QString cls = QStringLiteral("TFrmSangPinZiLiaoXinXi");
    setCurrent(list, "G3");
    select(list, "饮料");  // shows G2 and G1, the cursor on the first row
    ASSERT_EQ(currentValue(list, "ID"), QStringLiteral("G2"));

    const struct {
        const char* name;
        std::function<void()> act;
        OpenedEntry expected;
    } cases[] = {
        {"查看", [&] { click(list, "btn4"); }, {cls, 1, "G2", "", "", self, true}},
        {"查看记录", [&] { list.N15->trigger(); }, {cls, 1, "G2", "", "", self, true}},
        {"添加 in a category", [&] { click(list, "btn5"); }, {cls, 2, "", "C1", "(所有)\\饮料", self, true}},
        {"空白添加", [&] { list.N9->trigger(); }, {cls, 2, "", "C1", "(所有)\\饮料", self, true}},
        {"复制添加", [&] { list.N10->trigger(); }, {cls, 3, "G2", "C1", "(所有)\\饮料", self, true}},
        {"修改", [&] { click(list, "btn6"); }, {cls, 4, "G2", "", "", self, true}},
        {"修改记录", [&] { list.N11->trigger(); }, {cls, 4, "G2", "", "", self, true}},
        {"double click views", [&] {
             QTableView* view = list.DbGrdEh1->view();
             const QRect cell = view->visualRect(view->model()->index(0, list.DbGrdEh1->columnOf(QStringLiteral("XHGG"))));
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
         }, {cls, 1, "G2", "", "", self, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryOpenedBy(c.act), c.expected);
    }
    // With the top node a new record has no category.
    select(list, "(所有)");
    EXPECT_EQ(entryOpenedBy([&] { click(list, "btn5"); }), (OpenedEntry{cls, 2, "", "", "(所有)", self, true}));
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(JiLuTest, RecordButtonsRefuseWithoutRowsOrRightsInTheirOrder)
{
    loginProgramSession("李四", "pw2");  // goods add and change only
    auto& partners = open<TFrmWangLaiDanWeiGuanLi>();
    const struct {
        const char* name;
        std::function<void()> act;
        const char* box;
    } cases[] = {
        {"add needs the right", [&] { click(partners, "btn5"); }, "当前用户没有“往来单位添加”权限！"},
        {"copy-add asks the right first", [&] { partners.N10->trigger(); }, "当前用户没有“往来单位添加”权限！"},
        {"modify asks for rows first", [&] { click(partners, "btn6"); }, "当前没有记录供操作！"},
        {"delete asks for rows first", [&] { click(partners, "btn7"); }, "当前没有记录供操作！"},
        {"view without rows", [&] { click(partners, "btn4"); }, "当前没有记录供操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = {};
        EXPECT_EQ(entryOpenedBy(c.act), std::nullopt);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.box)});
    }

    run({"insert into wldwzl (id, dwmc) values ('W1', '甲公司')"});
    click(partners, "btn27");
    const struct {
        const char* name;
        std::function<void()> act;
        const char* box;
    } withRows[] = {
        {"modify needs the right", [&] { click(partners, "btn6"); }, "当前用户没有“往来单位修改”权限！"},
        {"delete needs the right", [&] { click(partners, "btn7"); }, "当前用户没有“往来单位删除”权限！"},
    };
    for (const auto& c : withRows) {
        SCOPED_TRACE(c.name);
        presenter = {};
        EXPECT_EQ(entryOpenedBy(c.act), std::nullopt);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.box)});
    }

    // Copying needs a row once the right is there.
    auto& goods = open<TFrmSangPinZiLiaoGuanLi>();
    presenter = {};
    EXPECT_EQ(entryOpenedBy([&] { goods.N10->trigger(); }), std::nullopt);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|当前没有记录供复制！"});
}

TEST_F(JiLuTest, DeleteAsksThenTellsTheOutcomeAndTheRowLeavesWithTheNotice)
{
    run({"insert into wldwzl (id, dwmc) values ('W1', '甲公司')", "insert into wldwzl (id, dwmc) values ('W2', '乙公司')",
         "insert into xsdzb (lsh, djbh, djlx, wldwid) values ('L1', 'XSD-1', 4, 'W2')"});
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    setCurrent(list, "W1");
    connector.clear();

    presenter.queueAnswer(MessageResult::No);
    click(list, "btn7");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|此操作将彻底删除本记录！"});
    EXPECT_EQ(connector.calls(), QStringList());

    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    list.N12->trigger();
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|删除成功！"));
    EXPECT_EQ(rows("select id from wldwzl"), std::vector<Row>{{Text("W2")}});
    EXPECT_EQ(column(list, "DWMC"), (QStringList{"甲公司", "乙公司"}));
    dispatchAll();
    EXPECT_EQ(column(list, "DWMC"), QStringList{"乙公司"});
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共1条. 50条/页.共1页第1页.当前页：1条"));

    // A partner that documents use stays.
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    click(list, "btn7");
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|此条记录已在使用中，如需删除，请先删除所有和本记录相关的单据！"));

    // So does an employee who is an operator.
    auto& employees = open<TFrmYuanGonZiLiaoGuanLi>();
    setCurrent(employees, "E1");
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    click(employees, "btn7");
    EXPECT_EQ(boxes().last(),
              QStringLiteral("友情提示：|此员工为操作员类型，不能被删除，如果需要删除，请先从操作员管理中删除该员工！"));
    EXPECT_EQ(rows("select count(*) from ygzl where id = 'E1'"), std::vector<Row>{{coretest::Int(1)}});
}

TEST_F(JiLuTest, ASavedNewRecordReachesEveryListAndOnlyTheSenderMovesToIt)
{
    addGoodsAndCategories();
    auto& sender = open<TFrmSangPinZiLiaoGuanLi>();
    auto& other = open<TFrmSangPinZiLiaoGuanLi>();
    auto& partners = open<TFrmWangLaiDanWeiGuanLi>();
    setCurrent(sender, "G3");
    setCurrent(other, "G3");

    // The sender adds through its entry form.
    DialogScript script;
    script.then<TFrmSangPinZiLiaoXinXi>([](TFrmSangPinZiLiaoXinXi& f) {
        ASSERT_TRUE(stocktest::waitUntil([&] { return !f.tmr1.isActive(); }));
        f.chkAfterSaveAdd->setChecked(false);
        f.edtSpmc->setText(QStringLiteral("e新品"));
        f.btn1Click();
    });
    script.failAfter();
    click(sender, "btn5");
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].endsWith(QStringLiteral("|保存成功！"))) << boxes()[0].toStdString();
    EXPECT_EQ(column(sender, "SPMC").size(), 4);

    dispatchAll();
    EXPECT_EQ(column(sender, "SPMC").last(), QStringLiteral("e新品"));
    EXPECT_EQ(currentValue(sender, "SPMC"), QStringLiteral("e新品"));
    EXPECT_EQ(column(other, "SPMC").last(), QStringLiteral("e新品"));
    EXPECT_EQ(currentValue(other, "ID"), QStringLiteral("G3"));
    // The page holds one row more, and so does the count beside it.
    EXPECT_EQ(other.REdt1->toPlainText(), QStringLiteral("共5条. 50条/页.共1页第1页.当前页：5条"));
    EXPECT_EQ(column(partners, "DWMC"), QStringList());
}

// Notices still queued when a list is opened describe rows the list has just read: each row
// shows once and the count stays the truth, whichever page holds the row.
TEST_F(JiLuTest, NoticesQueuedBeforeTheListWasReadNeverAddARowTwice)
{
    auto& before = open<TFrmSangPinZiLiaoGuanLi>();
    ASSERT_EQ(column(before, "SPMC"), QStringList());
    ASSERT_TRUE(write("insert into spzl (id, spmc) values ('G7', 'g新')", CmdId::RecordAdded, {}, "G7", 0, before));
    ASSERT_TRUE(write("insert into spzl (id, spmc) values ('G8', 'h新')", CmdId::RecordAdded, {}, "G8", 0, before));
    // A page of one row: one of the two is read onto page 2, which the list does not show.
    auto& after = open<TFrmSangPinZiLiaoGuanLi>();
    after.fRecordInAPage = 1;
    ASSERT_TRUE(after.DbGrd1Fill());
    const QStringList shown = column(after, "SPMC");
    ASSERT_EQ(shown.size(), 1);

    dispatchAll();
    EXPECT_EQ(column(after, "SPMC"), shown);
    EXPECT_EQ(after.REdt1->toPlainText(), QStringLiteral("共2条. 1条/页.共2页第1页.当前页：1条"));
    // The list open before both writes takes both rows, and counts them.
    EXPECT_EQ(column(before, "SPMC"), (QStringList{"g新", "h新"}));
    EXPECT_EQ(before.REdt1->toPlainText(), QStringLiteral("共2条. 50条/页.共1页第1页.当前页：2条"));

    // A notice for a row the page holds replaces that row.
    ASSERT_TRUE(write("update spzl set xhgg = '1L' where id = 'G7'", CmdId::RecordAdded, {}, "G7", 0, before));
    dispatchAll();
    EXPECT_EQ(column(before, "SPMC"), (QStringList{"g新", "h新"}));
    EXPECT_EQ(column(before, "XHGG"), (QStringList{"1L", ""}));
    EXPECT_EQ(before.REdt1->toPlainText(), QStringLiteral("共2条. 50条/页.共1页第1页.当前页：2条"));
}

TEST_F(JiLuTest, ChangesAndDeletesFollowTheirRowAndLeaveOtherCursorsWhereTheyWere)
{
    addGoodsAndCategories();
    auto& a = open<TFrmSangPinZiLiaoGuanLi>();
    auto& b = open<TFrmSangPinZiLiaoGuanLi>();
    setCurrent(a, "G4");
    setCurrent(b, "G3");

    // b changes G1: b moves to it, a stays.
    ASSERT_TRUE(write("update spzl set spmc = 'a可乐新', jj = 2.75 where id = 'G1'", CmdId::RecordChanged, {}, "G1",
                      b.Handle(), b));
    dispatchAll();
    for (auto* list : {&a, &b})
        EXPECT_EQ(column(*list, "SPMC"), (QStringList{"d无类", "c薯片", "b橙汁", "a可乐新"}));
    EXPECT_EQ(column(a, "JJ").last(), QStringLiteral("2.75"));
    EXPECT_EQ(currentValue(a, "ID"), QStringLiteral("G4"));
    EXPECT_EQ(currentValue(b, "ID"), QStringLiteral("G1"));

    // Somebody deletes b's current row: b's cursor stays where the delete left it.
    ASSERT_TRUE(write("delete from spzl where id = 'G1'", CmdId::RecordDeleted, QStringLiteral("G1"), {}, 0, a));
    dispatchAll();
    for (auto* list : {&a, &b})
        EXPECT_EQ(column(*list, "SPMC"), (QStringList{"d无类", "c薯片", "b橙汁"}));
    EXPECT_EQ(currentValue(a, "ID"), QStringLiteral("G4"));
    EXPECT_EQ(currentValue(b, "ID"), QStringLiteral("G2"));
    EXPECT_EQ(b.REdt1->toPlainText(), QStringLiteral("共3条. 50条/页.共1页第1页.当前页：3条"));

    // While b shows find results, a new record passes it by but a change still applies.
    find(b, "商品名称", "包含", "c");
    ASSERT_EQ(column(b, "SPMC"), QStringList{"c薯片"});
    ASSERT_TRUE(write("insert into spzl (id, spmc) values ('G5', 'c新')", CmdId::RecordAdded, {}, "G5", 0, a));
    ASSERT_TRUE(write("update spzl set xhgg = '80g' where id = 'G3'", CmdId::RecordChanged, {}, "G3", 0, a));
    // A record that is not on the page is left alone.
    ASSERT_TRUE(write("update spzl set xhgg = '2L' where id = 'G2'", CmdId::RecordChanged, {}, "G2", 0, a));
    dispatchAll();
    EXPECT_EQ(column(b, "SPMC"), QStringList{"c薯片"});
    EXPECT_EQ(column(b, "XHGG"), QStringList{"80g"});
    EXPECT_EQ(column(a, "SPMC"), (QStringList{"d无类", "c薯片", "b橙汁", "c新"}));
    EXPECT_EQ(column(a, "XHGG"), (QStringList{"", "80g", "2L", ""}));

    // A notice about another relation changes nothing.
    TCommandInfo partner;
    partner.MessageID = CmdId::RecordDeleted;
    partner.Par1 = QStringLiteral("wldwzl");
    partner.Par2 = QStringLiteral("G4");
    a.ExecuteCmd(partner);
    EXPECT_EQ(column(a, "SPMC").size(), 4);
}

TEST_F(JiLuTest, ChangedSettingsGiveNewDecimalsAndKeepTheUsersLayout)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    ASSERT_EQ(column(list, "JJ").first(), QStringLiteral("1.00"));
    // The user's choices: a hidden column and a multi-column sort.
    const int xhgg = list.Lbzd.IndexOfDbZdm(QStringLiteral("XHGG"));
    list.Lbzd.ColInfos[size_t(xhgg)].XSFS = lxsYinCang;
    list.Lbzd.SortType = MuiltFieldSort;
    list.Lbzd.SortFields = {QStringLiteral("DW")};
    list.Lbzd.SortValues = {QStringLiteral("asc")};

    ProgramSession.XtszInfo.DanJiaXiaoSu = 3;
    TCommandInfo settings;
    settings.MessageID = CmdId::SettingsChanged;
    list.ExecuteCmd(settings);
    EXPECT_EQ(column(list, "JJ").first(), QStringLiteral("1.000"));
    EXPECT_EQ(list.Lbzd.ColInfos[size_t(list.Lbzd.IndexOfDbZdm(QStringLiteral("JJ")))].XSWS, 3);
    EXPECT_EQ(list.Lbzd.ColInfos[size_t(list.Lbzd.IndexOfDbZdm(QStringLiteral("XHGG")))].XSFS, lxsYinCang);
    EXPECT_EQ(list.Lbzd.SortType, MuiltFieldSort);
    EXPECT_EQ(list.Lbzd.SortFields, QStringList{"DW"});
}

} // namespace
