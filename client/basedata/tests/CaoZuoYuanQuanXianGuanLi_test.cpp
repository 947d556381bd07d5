// The operator permission editor: where each right of the string stands in the grids and boxes,
// the load and the save against the real server core, the notice that carries the new rights
// to the operator's running clients, and the refusals.

#include "client/basedata/CaoZuoYuanQuanXianGuanLi.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/CmdIds.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using servertest::RightsOf;

// The rights a string grants, by index.
QList<int> granted(const QString& qx)
{
    QList<int> list;
    // Rights count from 1 and characters from 0, hence the i + 1: "0011" gives 3 and 4.
    for (int i = 0; i < qx.size(); ++i)
        if (qx[i] == u'1')
            list << i + 1;
    return list;
}

// One cell of a grid's dataset by row index and field name. std::get throws unless the cell holds
// a bool, so an unset cell fails the test instead of passing for "not granted".
bool cell(ds::DataSet& cds, int row, const char* field)
{
    const FieldValue& v = cds.valueAt(row, cds.requireField(QString::fromUtf8(field)));
    return std::get<bool>(v);
}

// Every granted cell of a grid, as "row kind/right".
QStringList grantedCells(ds::DataSet& cds)
{
    QStringList list;
    for (int row = 0; row < cds.recordCount(); ++row)
        for (int f = 1; f < cds.fieldCount(); ++f)
            if (std::get<bool>(cds.valueAt(row, f)))
                list << cds.displayTextAt(row, 0) + u'/' + cds.field(f).name;
    return list;
}

// The names follow the order in which Qt finds the boxes, not the order of the rights. The caller
// compares at most one name, so this does not matter there.
QStringList checkedBoxes(const TFrmCaoZuoYuanQuanXianGuanLi& editor)
{
    QStringList list;
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        if (box->isChecked())
            list << box->objectName();
    return list;
}

// Needs no server: the editor is never shown, and ShowQuanXian and CollectQuanXian are called
// directly as the two halves of a round trip.
TEST(QuanXianLayout, EachRightHasItsOneCellOrBoxAndComesBackFromIt)
{
    TClientSession session;
    session.CurrentUser.Name = QStringLiteral("张三");
    TFrmCaoZuoYuanQuanXianGuanLi editor(nullptr, session);
    // Different from the name in the session, so this is the editor of someone else's rights. An
    // operator who edits the own rights gets box 4 checked again on saving.
    editor.CtrlMemberName = QStringLiteral("李四");

    // Exactly one of the three places is filled in for each index. The document rights start at 10
    // and run six to a row in the first two rows: 21 is eleven after 10, so it is the last cell of
    // the second row. The master data grid takes over at 82, and the boxes hold rights on either
    // side of the grids.
    const struct {
        int index;
        const char* documentCell;
        const char* masterDataCell;
        const char* box;
    } cases[] = {
        {10, "其他收入单/添加", nullptr, nullptr},
        {21, "销售出库单/打印", nullptr, nullptr},
        {32, "其他支出单/反审", nullptr, nullptr},
        {64, "商品拆装单/添加", nullptr, nullptr},
        {81, "付款结算单/打印", nullptr, nullptr},
        {82, nullptr, "商品资料/分类添加", nullptr},
        {90, nullptr, "往来单位/资料添加", nullptr},
        {99, nullptr, "员工资料/资料导出", nullptr},
        {3, nullptr, nullptr, "ChkXiTonSeZhi"},
        {4, nullptr, nullptr, "chkCaoZuoYuanGuanLi"},
        {9, nullptr, nullptr, "ChkQinChuSuJu"},
        {100, nullptr, nullptr, "ChkYinSouDanJuJieSuanDuiZang"},
        {104, nullptr, nullptr, "ChkSouKuanDanJuTonJiBaoBiao"},
        {109, nullptr, nullptr, "ChkFuKuangQinKuangTonJi"},
        {114, nullptr, nullptr, "chkYylltj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The same editor serves all cases, so showing a string must also clear what the case
        // before had set. A leftover would appear as a second name in one of the lists, or as a
        // second index in the collected string.
        editor.ShowQuanXian(RightsOf({c.index}));
        EXPECT_EQ(grantedCells(editor.CdsDanJuQuanxian),
                  c.documentCell ? QStringList{QString::fromUtf8(c.documentCell)} : QStringList());
        EXPECT_EQ(grantedCells(editor.CdsZiLiaoQuanXian),
                  c.masterDataCell ? QStringList{QString::fromUtf8(c.masterDataCell)} : QStringList());
        EXPECT_EQ(checkedBoxes(editor), c.box ? QStringList{QString::fromLatin1(c.box)} : QStringList());
        EXPECT_EQ(granted(editor.CollectQuanXian()), QList<int>{c.index});
    }
}

// Whatever length was stored, the collected string has 115 characters. Indexes 1, 2 and 115 come
// back as not granted even if they were set, because no cell or box holds them.
TEST(QuanXianLayout, TheStringIsAlways115LongWithItsMarkersWithdrawn)
{
    TClientSession session;
    session.CurrentUser.Name = QStringLiteral("张三");
    TFrmCaoZuoYuanQuanXianGuanLi editor(nullptr, session);
    editor.CtrlMemberName = QStringLiteral("李四");

    const QString everything(115, u'1');
    QList<int> owned;  // every index but 1, 2 and 115
    for (int i = 3; i <= 114; ++i)
        owned << i;
    // A string that is too short grants nothing past its end: 99 ones give 3 to 99, the first 97
    // entries of the owned rights. One that is too long counts up to 114, so 268 ones save the
    // same as 115.
    const struct {
        const char* name;
        QString stored;
        QList<int> saved;
    } cases[] = {
        {"empty", QString(), {}},
        {"99 characters", QString(99, u'1'), owned.mid(0, 97)},  // 3 .. 99
        {"markers set", RightsOf({1, 2, 50, 115}), {50}},
        {"all 115", everything, owned},
        {"268 characters", QString(268, u'1'), owned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.ShowQuanXian(c.stored);
        const QString saved = editor.CollectQuanXian();
        EXPECT_EQ(saved.size(), 115);
        EXPECT_EQ(granted(saved), c.saved);
    }
}

TEST(QuanXianLayout, PopupCommandsChangeARowOrTheWholePageOnly)
{
    TClientSession session;
    TFrmCaoZuoYuanQuanXianGuanLi editor(nullptr, session);
    editor.CtrlMemberName = QStringLiteral("李四");
    // One right in a box and one in the master data grid, both outside the document grid. They
    // must survive the commands given on that grid.
    editor.ShowQuanXian(RightsOf({3, 84}));

    // Finds a popup command by the caption the user reads, among the actions attached to the grid.
    auto command = [&editor](grid::DataGrid* g, const char* caption) {
        for (QAction* a : g->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        ADD_FAILURE() << caption;
        return static_cast<QAction*>(nullptr);
    };
    ds::DataSet& documents = editor.CdsDanJuQuanxian;
    // Record numbers count from 1, so this is the second row, the rights 16 to 21. The row
    // commands act on the current row.
    documents.setRecNo(2);  // 销售出库单
    command(editor.DbGrdEhDanJuQuanXian, "本行置为已选")->trigger();
    EXPECT_EQ(granted(editor.CollectQuanXian()), (QList<int>{3, 16, 17, 18, 19, 20, 21, 84}));
    command(editor.DbGrdEhDanJuQuanXian, "本行置为未选")->trigger();
    EXPECT_EQ(granted(editor.CollectQuanXian()), (QList<int>{3, 84}));

    command(editor.DbGrdEhDanJuQuanXian, "全部置为已选")->trigger();
    // The command for the whole page changes each row but has to leave the cursor on the row where
    // the user had it.
    EXPECT_EQ(documents.recNo(), 2);
    QList<int> expected{3};
    // The document grid covers 10 to 81, which is 72 rights. Right 3 before it and 84 after it
    // were there from the start.
    for (int i = 10; i <= 81; ++i)
        expected << i;
    expected << 84;
    EXPECT_EQ(granted(editor.CollectQuanXian()), expected);

    command(editor.DbGrdEhZiLiaoQuanXian, "全部置为未选")->trigger();
    // The last entry is 84, the one right granted in the master data grid. Clearing that page
    // takes it away and leaves the document grid as it is.
    expected.removeLast();
    EXPECT_EQ(granted(editor.CollectQuanXian()), expected);
    EXPECT_FALSE(cell(editor.CdsZiLiaoQuanXian, 0, "资料添加"));

    // The grids never edit a cell themselves.
    EXPECT_TRUE(editor.DbGrdEhDanJuQuanXian->isReadOnly());
    EXPECT_TRUE(editor.DbGrdEhZiLiaoQuanXian->isReadOnly());
}

// ---- against the server ----

class QuanXianEditorTest : public LoggedInFixture {
protected:
    // The rights as they stand in the database, not as the client sees them. A value that is not
    // text, such as null, reads as an empty string.
    QString storedRights(const char* name)
    {
        fb::Database db = database();
        const FieldValue v = coretest::selectOne(
            db, QStringLiteral("select qx from ygzl where ygxm = ") + QuotedStr(QString::fromUtf8(name)));
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    }
    // Writes directly to the database, so no notice goes out and a running session keeps the
    // rights it had. A test that changes the logged-in operator this way has to log in again.
    void storeRights(const char* name, const QString& qx)
    {
        fb::Database db = database();
        db.execute(QStringLiteral("update ygzl set qx = %1 where ygxm = %2")
                       .arg(QuotedStr(qx), QuotedStr(QString::fromUtf8(name))));
    }

    // Hands every queued notice to the session and the open forms.
    void dispatchAll()
    {
        while (dm->CmdList().CmdCount() > 0)
            dm->tmr1Timer();
    }

    // The editor of `name`, shown and loaded.
    std::unique_ptr<TFrmCaoZuoYuanQuanXianGuanLi> open(const char* name)
    {
        auto editor = std::make_unique<TFrmCaoZuoYuanQuanXianGuanLi>(nullptr, session);
        // The name has to be set before show(), because showing the editor starts the load for
        // that operator.
        editor->CtrlMemberName = QString::fromUtf8(name);
        editor->show();
        EXPECT_TRUE(stocktest::waitUntil([&] { return !editor->lbl1->text().isEmpty(); }));
        return editor;
    }

    // Notices the other session was given, oldest first.
    static std::vector<TCommandInfo> noticesOf(servertest::Client& other)
    {
        std::vector<TCommandInfo> list;
        // Login notices are not filtered out here, so a test that counts has to empty the queue
        // after its logins and before its action.
        for (TCommandInfo cmd = other.poll(); cmd.MessageID != CmdId::Nothing; cmd = other.poll())
            list.push_back(cmd);
        return list;
    }
};

TEST_F(QuanXianEditorTest, SavedRightsHoldOnTheServerAndReachTheOperatorsOtherClient)
{
    servertest::Client other(*server);
    ASSERT_TRUE(other.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    TsmGetSj_Out answer;
    // The same query is refused now and has to succeed after right 3 was saved. The other client
    // does not log in again in between, so the server must apply the new rights to a session that
    // is already running.
    ASSERT_FALSE(other.query({QStringLiteral("select * from xtsz")}, 3, answer));
    noticesOf(other);  // whatever the logins left

    auto editor = open("李四");
    EXPECT_EQ(editor->lbl1->text(), QStringLiteral("李四"));
    EXPECT_EQ(editor->pgc1->currentIndex(), 0);
    EXPECT_EQ(grantedCells(editor->CdsZiLiaoQuanXian), (QStringList{"商品资料/资料添加", "商品资料/资料修改"}));
    // The only change made by hand. Rights 84 and 85 were loaded from the stored string and have
    // to be in the saved one too.
    editor->Chk(3)->setChecked(true);
    // Forgets the calls of the load, so that the save is seen to consist of a single command.
    connector.clear();
    person::click(editor->btn1);

    EXPECT_EQ(boxes(), QStringList{"友情提示：|权限修改成功！"});
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(connector.calls(), QStringList{"smExCmd"});
    const QString expected = RightsOf({3, 84, 85});
    EXPECT_EQ(storedRights("李四"), expected);
    EXPECT_TRUE(other.query({QStringLiteral("select * from xtsz")}, 3, answer)) << answer.ReStr.toStdString();

    const std::vector<TCommandInfo> notices = noticesOf(other);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].MessageID, CmdId::PermissionsChanged);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("李四"));
    // The notice carries the complete new string, so the operator's client can take it over
    // without asking again.
    EXPECT_EQ(notices[0].Par2.toString(), expected);
    // This client is someone else: its own rights stay.
    dispatchAll();
    EXPECT_EQ(session.CurrentUser.QuanXian, QString(115, u'1'));
}

TEST_F(QuanXianEditorTest, OwnRightsKeepOperatorManagementAndChangeInTheRunningClient)
{
    storeRights("张三", RightsOf({4, 16, 19}));
    // The rights were changed in the database only. The new login makes the session start from the
    // same string that the editor will load.
    login("张三", "pw1");
    auto editor = open("张三");
    EXPECT_EQ(grantedCells(editor->CdsDanJuQuanxian), (QStringList{"销售出库单/添加", "销售出库单/审核"}));
    // Unchecked on purpose: the save has to put right 4 back, so that operators cannot lock
    // themselves out of this dialog's own function.
    editor->chkCaoZuoYuanGuanLi->setChecked(false);
    editor->CdsDanJuQuanxian.setRecNo(1);  // 其他收入单
    // The cell is set through the dataset because the grids are read-only. The first row begins
    // with 10, and the print column is its sixth, so this grants right 15.
    editor->CdsDanJuQuanxian.edit();
    editor->CdsDanJuQuanxian.setValue(QStringLiteral("打印"), true);
    editor->CdsDanJuQuanxian.post();
    person::click(editor->btn1);

    const QString expected = RightsOf({4, 15, 16, 19});
    EXPECT_TRUE(editor->chkCaoZuoYuanGuanLi->isChecked());
    EXPECT_EQ(storedRights("张三"), expected);
    // Saving alone does not change the running session. It still has the old string until the
    // notice is dispatched.
    EXPECT_EQ(session.CurrentUser.QuanXian, RightsOf({4, 16, 19}));
    dispatchAll();  // the own notice comes back through the dispatcher
    EXPECT_EQ(session.CurrentUser.QuanXian, expected);
    EXPECT_TRUE(session.CurrentUser.GetQuanXian(15));
}

TEST_F(QuanXianEditorTest, HiddenBackupBoxesKeepTheirStoredValues)
{
    // Right 6 is set and nothing is clicked but save. A save that skipped hidden boxes, or took
    // them as unchecked, would lose it.
    storeRights("李四", RightsOf({6, 84}));
    auto editor = open("李四");
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false for a
    // box on a tab page that is not in front.
    EXPECT_TRUE(editor->ChkSuJuBeiFen->isHidden());
    EXPECT_TRUE(editor->ChkSuJuHuiFu->isHidden());
    EXPECT_FALSE(editor->Chk(8)->isHidden());
    person::click(editor->btn1);
    EXPECT_EQ(storedRights("李四"), RightsOf({6, 84}));
}

TEST_F(QuanXianEditorTest, CancelWritesNothing)
{
    auto editor = open("李四");
    // Leaves an unsaved change in the editor, so that cancelling has something to discard.
    editor->Chk(3)->setChecked(true);
    connector.clear();
    person::click(editor->btn2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(connector.calls(), QStringList());
    EXPECT_EQ(storedRights("李四"), RightsOf({84, 85}));
}

TEST_F(QuanXianEditorTest, WithoutOperatorManagementTheServerRefusesAndTheDialogStays)
{
    // This operator has the rights 84 and 85 but not 4. That is enough to open the editor and load
    // the rights of another operator, so the refusal comes only with the save.
    login("李四", "pw2");
    auto editor = open("王五");
    EXPECT_EQ(granted(editor->CollectQuanXian()).size(), 112);  // 3 .. 114
    // A real change, so that the unchanged string in the database at the end shows that the write
    // was refused.
    editor->Chk(3)->setChecked(false);
    person::click(editor->btn1);

    EXPECT_EQ(boxes(), QStringList{"友情提示：|修改权限出错！该操作需要：操作员管理 权限"});
    // After a refusal the editor stays open with the changes made in it, unlike after a successful
    // save.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(storedRights("王五"), QString(115, u'1'));
}

TEST_F(QuanXianEditorTest, AnOperatorThatIsGoneIsToldAndTheDialogCloses)
{
    // No employee has this name. open() still waits for the label to get its text, so the label is
    // filled in for a missing operator as well.
    auto editor = open("赵六");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|此操作员不存在！"});
    // The editor closes by itself, and no button is clicked here. The wait allows for the close
    // coming after open() has returned.
    EXPECT_TRUE(stocktest::waitUntil([&] { return !editor->isVisible(); }));
    EXPECT_EQ(grantedCells(editor->CdsDanJuQuanxian), QStringList());
}

TEST_F(QuanXianEditorTest, Picture)
{
    storeRights("李四", RightsOf({3, 4, 10, 11, 16, 17, 18, 19, 20, 21, 84, 85, 102}));
    auto editor = open("李四");
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    // A grab shows the page in front only, so each tab page is brought forward and saved as its
    // own picture, numbered from 1.
    for (int page = 0; page < editor->pgc1->count(); ++page) {
        editor->pgc1->setCurrentIndex(page);
        EXPECT_TRUE(editor->grab().save(
            QStringLiteral(STOCK_BINARY_DIR "/screenshots/CaoZuoYuanQuanXianGuanLi%1.png").arg(page + 1)));
    }
}

}  // namespace
