// The category menu of the basic-data lists against the real server core: what each item
// writes, its refusals and result texts, the rights that enable it, and the trees of every open
// list on the same table following the notice, the sender's only then.

#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/basedata/tests/BaseDataListFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <functional>

namespace {

using coretest::Int;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// Writes go through the menu items of a real list, and their notices stay queued until
// dispatchAll() hands them to the open lists. A test can therefore look at the database and the
// trees between the two steps.
class FenLeiTest : public BaseDataListFixture {
protected:
    // A menu item as the user chooses it, with the input box answered by `name`.
    void choose(TFrmJiBenZiLiaoGuanLiBase& list, QAction* item, std::optional<QString> name = std::nullopt)
    {
        // The reset makes boxes(), the inputs and connector.calls() speak of this item alone. It
        // also drops whatever was queued on the presenter before the call, so a test that needs an
        // answer to a question box must drive the menu itself.
        presenter = {};
        connector.clear();
        // Without a name nothing is queued, and an input box that still appears counts as
        // cancelled.
        if (name)
            presenter.queueInput(name);
        // The items get their enabled state when the menu is about to show, so the signal is sent
        // by hand instead of opening a popup. trigger() does nothing on a disabled QAction, and
        // the assertion after this keeps that from passing as a silent refusal.
        emit list.pm1->aboutToShow();
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        item->trigger();
    }

    std::vector<Row> category(const char* name)
    {
        // The parent's key and the depth come back as a list of rows, so a name that was not saved
        // gives an empty list and one saved twice gives two rows.
        return rows(QStringLiteral("select flbh, cc from spfl where lbmc = ") + QuotedStr(QString::fromUtf8(name)));
    }
};

TEST_F(FenLeiTest, NewCategoriesGoBesideOrBelowTheChosenNodeAndShowWhenTheNoticeComes)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // The second list on the same table never sends anything, so what changes in it comes from the
    // notices alone.
    auto& other = open<TFrmSangPinZiLiaoGuanLi>();
    // The cases build on each other: each expected tree holds the categories added before it, so
    // they cannot be reordered or run singly. New nodes stand last among their siblings.
    const struct {
        const char* name;
        const char* selected;
        bool below;
        const char* newName;
        // Beside 果汁 means below its parent, so 汽水 is stored with C1 and depth 2, while a category
        // beside 饮料 has no parent and depth 1.
        Row stored;  // flbh, cc
        const char* tree;
    } cases[] = {
        {"below the top node: a top-level category", "(所有)", true, "新类", {Null, Int(1)},
         "(所有)[饮料[果汁] 零食 新类]"},
        {"beside a top-level category: top-level too", "饮料", false, "同级", {Null, Int(1)},
         "(所有)[饮料[果汁] 零食 新类 同级]"},
        {"below a category", "饮料", true, "  子类 ", {Text("C1"), Int(2)}, "(所有)[饮料[果汁 子类] 零食 新类 同级]"},
        {"beside a sub-category", "果汁", false, "汽水", {Text("C1"), Int(2)},
         "(所有)[饮料[果汁 子类 汽水] 零食 新类 同级]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(list, c.selected);
        const QString before = treeText(list);
        choose(list, c.below ? list.N2 : list.N1, QString::fromUtf8(c.newName));
        EXPECT_EQ(boxes(), QStringList{"友情提示：|分类添加成功！"});
        // The count is asserted before the first input is read, since indexing an empty list would
        // be undefined.
        ASSERT_EQ(presenter.inputs().size(), 1u);
        EXPECT_EQ(presenter.inputs()[0].request.prompt, QStringLiteral("请输入分类名："));
        EXPECT_EQ(presenter.inputs()[0].request.maxLength, 10);
        // "  子类 " is looked up as 子类, which shows that the spaces are cut before the name is
        // stored.
        const QString name = QString::fromUtf8(c.newName).trimmed();
        EXPECT_EQ(category(name.toUtf8().constData()), std::vector<Row>{c.stored});
        // Nothing changes before the notice, then both lists show the category.
        EXPECT_EQ(treeText(list), before);
        dispatchAll();
        EXPECT_EQ(treeText(list), QString::fromUtf8(c.tree));
        EXPECT_EQ(treeText(other), QString::fromUtf8(c.tree));
        // For a top-level category the parent is the top node itself, so this check holds for all
        // four cases.
        QTreeWidgetItem* parent = node(list, name.toUtf8().constData())->parent();
        EXPECT_TRUE(parent->isExpanded());
    }
    // Only the sender opens the parent of its new category.
    EXPECT_FALSE(node(other, "饮料")->isExpanded());
}

TEST_F(FenLeiTest, NamesThatAreEmptyCancelledOrTakenSaveNothing)
{
    addGoodsAndCategories();
    // 汽水 gives 果汁 a sibling, which the case that renames one to the other's name needs.
    run({"insert into spfl (lbbh, lbmc, flbh, cc) values ('C12', '汽水', 'C1', 2)"});
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    const struct {
        const char* name;
        const char* selected;
        // A pointer to member names the item without a list, and `list.*c.item` finds the action
        // when the case runs.
        QAction* TFrmJiBenZiLiaoGuanLiBase::*item;
        std::optional<QString> input;
        QStringList boxes;
        // The calls tell where a name is stopped. Blank, cancelled and unchanged names never reach
        // the server, while a taken name costs one smExCmd call and is refused by its result. "零食
        // " counts as unchanged because it is trimmed before it is compared.
        QStringList calls;
    } cases[] = {
        {"spaces only", "饮料", &TFrmJiBenZiLiaoGuanLiBase::N2, QStringLiteral("   "), {}, {}},
        {"cancelled", "饮料", &TFrmJiBenZiLiaoGuanLiBase::N2, std::nullopt, {}, {}},
        {"taken below", "饮料", &TFrmJiBenZiLiaoGuanLiBase::N2, QStringLiteral("果汁"),
         {"友情提示：|同级分类下已存在相同的类别名称！"}, {"smExCmd"}},
        {"taken beside", "果汁", &TFrmJiBenZiLiaoGuanLiBase::N1, QStringLiteral("果汁"),
         {"友情提示：|本级分类已存在相同的类别名称！"}, {"smExCmd"}},
        {"rename unchanged", "零食", &TFrmJiBenZiLiaoGuanLiBase::N4, QStringLiteral("零食 "), {}, {}},
        {"rename cancelled", "零食", &TFrmJiBenZiLiaoGuanLiBase::N4, std::nullopt, {}, {}},
        {"rename to a sibling's name", "汽水", &TFrmJiBenZiLiaoGuanLiBase::N4, QStringLiteral("果汁"),
         {"友情提示：|同级分类下已存在相同的类别名称！"}, {"smExCmd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(list, c.selected);
        choose(list, list.*c.item, c.input);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(connector.calls(), c.calls);
    }
    // Three categories come from addGoodsAndCategories() and 汽水 is the fourth.
    EXPECT_EQ(rows("select count(*) from spfl"), std::vector<Row>{{Int(4)}});
    // Dispatching after the refusals shows that none of them left a notice behind that would alter
    // the tree.
    dispatchAll();
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁 汽水] 零食]"));
}

TEST_F(FenLeiTest, TheTopNodeAndTheFindResultsRefuseEveryItem)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // A search puts the tree on the node (查找结果), which is no stored category and so has nothing to
    // add to, rename or delete.
    find(list, "商品名称", "包含", "可");
    ASSERT_EQ(list.tv1->currentItem()->text(0), QStringLiteral("(查找结果)"));
    const struct {
        QAction* TFrmJiBenZiLiaoGuanLiBase::*item;
        const char* onResults;
        // Null marks the item that is not refused there: adding below the top node is how a
        // top-level category is made.
        const char* onTop;
    } cases[] = {
        {&TFrmJiBenZiLiaoGuanLiBase::N1, "此为系统分类，不可添加同级分类！", "此为系统分类，不可添加同级分类！"},
        {&TFrmJiBenZiLiaoGuanLiBase::N2, "此为查找结果，不可添加下级分类！", nullptr},
        {&TFrmJiBenZiLiaoGuanLiBase::N4, "此为系统分类，不可修改！", "此为系统分类，不可修改！"},
        {&TFrmJiBenZiLiaoGuanLiBase::N5, "此为系统分类，不可删除！", "此为系统分类，不可删除！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onResults);
        choose(list, list.*c.item);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.onResults)});
        // The refusal is decided in the client, without a call to the server.
        EXPECT_EQ(connector.calls(), QStringList());
    }
    // The second loop needs the top node, and this button leaves the find results for it.
    click(list, "btn29");
    for (const auto& c : cases) {
        if (!c.onTop)
            continue;
        SCOPED_TRACE(c.onTop);
        choose(list, list.*c.item);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|") + QString::fromUtf8(c.onTop)});
        EXPECT_EQ(connector.calls(), QStringList());
    }
}

TEST_F(FenLeiTest, RenameSendsAChangedNameAndEveryTreeFollows)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    auto& other = open<TFrmSangPinZiLiaoGuanLi>();
    select(list, "零食");
    choose(list, list.N4, QStringLiteral("零食a"));
    ASSERT_EQ(presenter.inputs().size(), 1u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt, QStringLiteral("请输入新分类名："));
    // The box opens with the present name filled in, so confirming it untouched gives the
    // unchanged name that saves nothing.
    EXPECT_EQ(presenter.inputs()[0].value, QStringLiteral("零食"));
    EXPECT_EQ(presenter.inputs()[0].request.maxLength, 10);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|分类修改成功！"});
    // The name is already stored, but the trees keep the old one until the notice is dispatched.
    EXPECT_EQ(treeText(other), QStringLiteral("(所有)[饮料[果汁] 零食]"));
    dispatchAll();
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁] 零食a]"));
    EXPECT_EQ(treeText(other), QStringLiteral("(所有)[饮料[果汁] 零食a]"));
    // A change of letter case alone is a new name.
    choose(list, list.N4, QStringLiteral("零食A"));
    // The call proves that the comparison with the old name is case-sensitive: 零食a and 零食A differ.
    EXPECT_EQ(connector.calls(), QStringList{"smExCmd"});
    dispatchAll();
    EXPECT_EQ(treeText(other), QStringLiteral("(所有)[饮料[果汁] 零食A]"));

    // A partner category notice leaves the goods trees alone, whatever its key.
    TCommandInfo renamed;
    renamed.MessageID = CmdId::CategoryRenamed;
    // C1 is also the key of 饮料 in the goods tree, so a list that matched by key without looking at
    // the table in Par2 would rename it to 改名.
    renamed.Par1 = QStringLiteral("C1");
    renamed.Par2 = QStringLiteral("WLDWFL");
    renamed.NeiRon = Variant::arrayOf({categoryPacket("C1", "改名")});
    dm->CmdList().AddCommand(renamed);
    dispatchAll();
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁] 零食A]"));
}

TEST_F(FenLeiTest, DeleteAsksFirstAndTakesTheSubtreeWithItsRecords)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    auto& other = open<TFrmSangPinZiLiaoGuanLi>();
    select(list, "饮料");
    // The other list stands on 果汁, which is not deleted by itself but goes with its parent 饮料.
    select(other, "果汁");
    ASSERT_EQ(column(other, "SPMC"), QStringList{"b橙汁"});

    presenter.queueAnswer(MessageResult::No);
    choose(list, list.N5);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|执行此操作将删除所选中的分类、其子分类及对应分类下的所有资料，请谨慎操作！！！"});
    EXPECT_EQ(connector.calls(), QStringList());

    // The answer has to be queued after the reset, which choose() would do too late, so the signal
    // and the trigger are sent here directly.
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    emit list.pm1->aboutToShow();
    list.N5->trigger();
    // The question is the first box and the result the last.
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|分类删除成功！"));
    EXPECT_EQ(rows("select lbmc from spfl order by lbmc"), std::vector<Row>{{Text("零食")}});
    // Goods of 果汁 go as well as those directly in 饮料. Goods outside the two categories stay.
    EXPECT_EQ(rows("select spmc from spzl order by spmc"), (std::vector<Row>{{Text("c薯片")}, {Text("d无类")}}));
    dispatchAll();
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[零食]"));
    EXPECT_EQ(treeText(other), QStringLiteral("(所有)[零食]"));
    // The list whose chosen category went chose the deleted category's parent and reloaded.
    EXPECT_EQ(other.tv1->currentItem(), other.tv1->topLevelItem(0));
    // The page must show what the top node holds now, not the rows of the category that went.
    EXPECT_EQ(column(other, "SPMC"), (QStringList{"d无类", "c薯片"}));
}

// A category whose records documents use, or that holds an operator, is refused in words, and
// nothing of it goes.
TEST_F(FenLeiTest, ACategoryWhoseRecordsAreHeldIsRefusedInWordsAndStaysWhole)
{
    // The goods record lies in C11 while the test deletes C1, so the check has to look through the
    // whole subtree. P1 is held by the document S1, G1 by its line, and E2 is moved into Y1 to
    // give that category an operator.
    run({"insert into spfl (lbbh, lbmc, flbh, cc) values ('C1', '五金', null, 1)",
         "insert into spfl (lbbh, lbmc, flbh, cc) values ('C11', '工具', 'C1', 2)",
         "insert into spzl (id, spmc, lbbh) values ('G1', '扳手', 'C11')",
         "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('W1', '客户', null, 1)",
         "insert into wldwzl (id, dwmc, lbbh) values ('P1', '甲公司', 'W1')",
         "insert into ygfl (lbbh, lbmc, flbh, cc) values ('Y1', '仓库', null, 1)",
         "update ygzl set lbbh = 'Y1' where id = 'E2'",
         "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, yx) values ('S1', 'XSD-1', 4, 'P1', 'E3', 5, 1)",
         "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S1', 1, 'G1', 5, 1, 5)"});
    const QString inDocuments = QStringLiteral(
        "友情提示：|删除分类失败！此分类或其下级分类中的资料已在单据中使用，不能删除！如需删除，请先删除所有和这些资料相关的单据！");
    const struct {
        const char* what;
        // Each case opens another list class behind the common base. The lambdas spell out the
        // reference as return type because a deduced one would drop it and ask for a copy.
        std::function<TFrmJiBenZiLiaoGuanLiBase&()> open;
        const char* category;
        QString box;
        // The join counts a record only while its category is there too, so 1 means that neither
        // was deleted.
        const char* kept;  // the records of the category, still there
    } cases[] = {
        {"goods on a document line, below the category", [&]() -> TFrmJiBenZiLiaoGuanLiBase& {
             return open<TFrmSangPinZiLiaoGuanLi>(); }, "五金", inDocuments,
         "select count(*) from spzl s join spfl f on f.lbbh = s.lbbh"},
        {"a partner of a document", [&]() -> TFrmJiBenZiLiaoGuanLiBase& { return open<TFrmWangLaiDanWeiGuanLi>(); },
         "客户", inDocuments, "select count(*) from wldwzl w join wldwfl f on f.lbbh = w.lbbh"},
        {"an operator", [&]() -> TFrmJiBenZiLiaoGuanLiBase& { return open<TFrmYuanGonZiLiaoGuanLi>(); }, "仓库",
         QStringLiteral("友情提示：|删除分类失败！此分类或其下级分类中有操作员类型的员工，不能删除！如果需要删除，请先从操作员管理中删除这些员工！"),
         "select count(*) from ygzl y join ygfl f on f.lbbh = y.lbbh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFrmJiBenZiLiaoGuanLiBase& list = c.open();
        const QString tree = treeText(list);
        select(list, c.category);
        presenter = {};
        presenter.queueAnswer(MessageResult::Yes);
        emit list.pm1->aboutToShow();
        list.N5->trigger();
        // Box 0 is the question and box 1 the refusal. value() gives an empty string when there is
        // no second box, so the case fails in the comparison instead of reading past the end.
        EXPECT_EQ(boxes().value(1), c.box);
        EXPECT_EQ(rows(QString::fromLatin1(c.kept)), std::vector<Row>{{Int(1)}});
        dispatchAll();
        EXPECT_EQ(treeText(list), tree);
    }
    // Both C1 and C11 must be left: the refusal may not delete the empty-handed parent and keep
    // the child.
    EXPECT_EQ(rows("select count(*) from spfl"), std::vector<Row>{{Int(2)}});
}

TEST_F(FenLeiTest, TheMenuEnablesEachItemByItsRightAndTheServerChecksAgain)
{
    addGoodsAndCategories();
    // The login comes before the list is opened, so the list works with this operator's rights
    // from the start.
    loginProgramSession("李四", "pw2");  // goods add and change, no category rights
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    select(list, "饮料");
    emit list.pm1->aboutToShow();
    EXPECT_FALSE(list.N1->isEnabled());
    EXPECT_FALSE(list.N2->isEnabled());
    EXPECT_FALSE(list.N4->isEnabled());
    EXPECT_FALSE(list.N5->isEnabled());
    // The list itself stays usable.
    select(list, "零食");
    EXPECT_EQ(column(list, "SPMC"), QStringList{"c薯片"});


    // The server checks the right again: granted here but not there, the add is refused.
    ProgramSession.CurrentUser.QuanXian[82 - 1] = u'1';
    select(list, "饮料");
    // choose() sends aboutToShow again, which makes the menu read the right just granted.
    // Otherwise the item would still be disabled from the check above.
    choose(list, list.N2, QStringLiteral("偷加"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("友情提示：|添加分类失败！"))) << boxes()[0].toStdString();
    // A refused add must not announce anything, so the tree stays as it was even after a dispatch.
    dispatchAll();
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁] 零食]"));
}

TEST_F(FenLeiTest, NoticesTheTreeCannotPlaceChangeNothing)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    const QString log = ProgramSession.AppInfo.LogFile;
    // Par1 changes its meaning with the id: the parent's key for an added category, the category's
    // own key for a renamed or deleted one.
    const auto notice = [](int id, const char* par1, Variant neiRon) {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = QString::fromLatin1(par1);
        cmd.Par2 = QStringLiteral("spfl");
        cmd.NeiRon = std::move(neiRon);
        return cmd;
    };
    // A parent this tree does not hold, an unreadable packet, no packet, an empty key.
    list.ExecuteCmd(notice(CmdId::CategoryAdded, "C404", Variant::arrayOf({categoryPacket("C9", "甲")})));
    // Each notice is handed straight to the list, past the queue. Here the place would be valid, a
    // top-level category, so the unreadable packet alone stops it.
    list.ExecuteCmd(notice(CmdId::CategoryAdded, "", Variant::arrayOf({QStringLiteral("<no packet")})));
    // The key C1 is in the tree, so it is the content, a plain string instead of an array of
    // packets, that has to be turned down.
    list.ExecuteCmd(notice(CmdId::CategoryRenamed, "C1", Variant(QStringLiteral("x"))));
    list.ExecuteCmd(notice(CmdId::CategoryDeleted, "", Variant()));
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁] 零食]"));
    // Notices arrive without the user doing anything, so a bad one goes to the log and raises no
    // box.
    EXPECT_EQ(boxes(), QStringList());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("201010052128")));
}

} // namespace
