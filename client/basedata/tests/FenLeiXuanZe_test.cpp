// The category picker against the real server core: the tree it reads, the preselection, the
// chosen keys, the add buttons with their refusals and the categories they add, and a failed
// read.

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/tests/ProgramSessionFixture.h"
#include "common/CmdIds.h"
#include "common/TvData.h"

#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

using coretest::Int;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// "(所有)[五金[螺丝,钉子],化工]": a tree as text, for comparing. Siblings are sorted: the
// tree is read by depth only, so the order of categories of one depth is the database's.
QString shape(const QTreeWidgetItem* node)
{
    // A node without children gives its bare name, with no brackets, so an empty tree compares as
    // just the top node's text.
    QString text = node->text(0);
    if (node->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < node->childCount(); ++i)
            children << shape(node->child(i));
        // The sort works on the finished child strings and compares code units, so expected
        // literals must list siblings in that order: 五金, 化工, 涂料 and not the order of insertion.
        children.sort();
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}

// The keys of a subtree list: the node's own first, then the others in any order.
QStringList keysOf(const QString& list)
{
    QStringList keys = list.split(QLatin1Char(','));
    // The first key stays in place so that a comparison still proves the node's own key leads the
    // list. split() returns at least one element, even for an empty list, so begin() + 1 is a
    // valid iterator.
    std::sort(keys.begin() + 1, keys.end());
    return keys;
}

QTreeWidgetItem* findText(QTreeWidget* tree, const char* text)
{
    // The match is recursive because the categories hang below the top node. A name that occurs
    // twice would give the first hit, so the seeded names are distinct.
    const auto found = tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class FenLeiXuanZeTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so without this check
        // the inserts would run on a half-built session.
        if (HasFatalFailure())
            return;
        // flbh holds the parent's key, null at the top level, and cc the depth. The rows form 五金
        // (A1) with 螺丝 (B1) and 钉子 (B2), 小钉 (D1) below 钉子, and 化工 (C1) alone: three levels, so the
        // tests can tell children from deeper descendants.
        run({QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('A1', '五金', null, 1)"),
             QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('C1', '化工', null, 1)"),
             QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('B1', '螺丝', 'A1', 2)"),
             QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('B2', '钉子', 'A1', 2)"),
             QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('D1', '小钉', 'B2', 3)")});
    }

    void TearDown() override
    {
        // The picker goes first, while the session that the base TearDown() takes down is still
        // there.
        picker.reset();
        ProgramSessionFixture::TearDown();
    }

    // The picker, shown and loaded (or closed).
    TfrmFenLeiXuanZe& open(const QString& table, const QString& selected = {}, uint8_t addRight = 0)
    {
        // Each call replaces the picker and destroys the one before, so a reference returned
        // earlier dangles. Tests that open a second one go on through `picker` or take the new
        // reference.
        picker = std::make_unique<TfrmFenLeiXuanZe>();
        picker->FlTb = table;
        picker->SelectedFenLei = selected;
        picker->FlTjQx = addRight;
        picker->show();
        TfrmFenLeiXuanZe* p = picker.get();
        // Two events end the wait: a chosen node, which means the tree is loaded, or a picker that
        // closed itself after a failed read. Callers that need a tree must therefore not take the
        // return as proof of one.
        EXPECT_TRUE(stocktest::waitUntil([p] { return p->SelectedNode() != nullptr || !p->isVisible(); }));
        return *picker;
    }

    QString tree() const { return shape(picker->tv1->topLevelItem(0)); }

    std::unique_ptr<TfrmFenLeiXuanZe> picker;
};

TEST_F(FenLeiXuanZeTest, TheTreeStandsUnderTheTopNodeWithThePreselectedCategoryChosen)
{
    // D1 lies at depth 3, so choosing it also shows that a nested node is found and that its
    // parent is opened to make it visible.
    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"), QStringLiteral("D1"));
    EXPECT_EQ(tree(), QStringLiteral("(所有)[五金[螺丝,钉子[小钉]],化工]"));
    EXPECT_EQ(p.SelectedNode()->text(0), QStringLiteral("小钉"));
    EXPECT_TRUE(p.SelectedNode()->parent()->isExpanded());
    EXPECT_FALSE(p.Panel1->isVisible());
    EXPECT_EQ(p.lbl1->text(), QStringLiteral("分类选择"));

    // A key that the tree does not hold falls back to the top node instead of leaving nothing
    // chosen.
    open(QStringLiteral("spfl"), QStringLiteral("no-such-key"));
    EXPECT_EQ(picker->SelectedNode(), picker->tv1->topLevelItem(0));

    // Another table, another tree.
    open(QStringLiteral("ygfl"));
    EXPECT_EQ(tree(), QStringLiteral("(所有)"));
}

TEST_F(FenLeiXuanZeTest, ChoosingGivesTheQuotedKeysOfTheNodeAndItsDescendants)
{
    // For 五金 the list takes in D1, which is a child of B2 and not of A1, so the walk must go
    // deeper than the direct children.
    const struct {
        const char* node;
        const char* keys;
    } cases[] = {
        {"螺丝", "'B1'"},
        {"五金", "'A1','B1','B2','D1'"},
        {"(所有)", "'','A1','B1','B2','C1','D1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"));
        p.tv1->setCurrentItem(findText(p.tv1, c.node));
        // Closing hides the picker but the fixture still owns it, so the result fields can be read
        // afterwards.
        p.btn1Click();
        EXPECT_TRUE(p.HadSelected);
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(keysOf(p.ChildFenLeiJi), keysOf(QString::fromUtf8(c.keys)));
        // The expected own key comes from the first list entry without its quotes:
        // "'A1','B1','B2','D1'" gives 'A1' and then A1.
        EXPECT_EQ(TvDataOf(p.SelectedNode())->ID, QString::fromUtf8(c.keys).section(u',', 0, 0).remove(u'\''));
    }

    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"));
    // A node is already chosen when open() returns, so HadSelected must depend on the button and
    // not on the tree's current item.
    p.btn2Click();
    EXPECT_FALSE(p.HadSelected);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(FenLeiXuanZeTest, TheAddButtonsShowOnlyWithAnAddRight)
{
    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"));
    EXPECT_FALSE(p.btn3->isVisible());
    EXPECT_FALSE(p.btn4->isVisible());
    // Visibility follows the number put into FlTjQx, not the rights of the logged-in user. The
    // default of open() is 0, which hides both buttons.
    open(QStringLiteral("spfl"), {}, 82);
    EXPECT_TRUE(picker->btn3->isVisible());
    EXPECT_TRUE(picker->btn4->isVisible());
}

TEST_F(FenLeiXuanZeTest, AddedCategoriesAreSavedAnnouncedAndPutIntoTheTreeAtOnce)
{
    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"), QStringLiteral("C1"), 82);

    // Beside a top-level category: another top-level one.
    presenter.queueInput(QStringLiteral(" 涂料 "));
    // The answer is queued before the click because the click runs the whole add, input box
    // included. The name is trimmed: " 涂料 " is stored as 涂料.
    p.btn3Click();
    QTreeWidgetItem* paint = p.SelectedNode();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->text(0), QStringLiteral("涂料"));
    // The key is made during the add, so the test can check its length but not its value. It is
    // kept to compare with the child's flbh and the second notice.
    const QString paintKey = TvDataOf(paint)->ID;
    EXPECT_EQ(paintKey.size(), 17);

    // Below it: depth 2, the new node chosen and its parent opened.
    presenter.queueInput(QStringLiteral("油漆"));
    // The first add left 涂料 chosen, so this one goes below it.
    p.btn4Click();
    EXPECT_EQ(p.SelectedNode()->text(0), QStringLiteral("油漆"));
    EXPECT_TRUE(paint->isExpanded());
    EXPECT_EQ(tree(), QStringLiteral("(所有)[五金[螺丝,钉子[小钉]],化工,涂料[油漆]]"));

    // Leaving out the five seeded keys isolates the new rows, and sorting by cc puts the parent
    // before its child.
    EXPECT_EQ(rows(QStringLiteral("select lbmc, flbh, cc from spfl where lbbh not in ('A1', 'B1', 'B2', 'C1', 'D1') order by cc")),
              (std::vector<Row>{{Text("涂料"), Null, Int(1)}, {Text("油漆"), FieldValue(paintKey), Int(2)}}));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("友情提示：|分类添加成功！"), QStringLiteral("友情提示：|分类添加成功！")}));
    ASSERT_EQ(presenter.inputs().size(), 2u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt, QStringLiteral("请输入分类名："));
    EXPECT_EQ(presenter.inputs()[0].request.maxLength, 10);

    // No notice has been dispatched here, yet the tree already shows both nodes: the picker does
    // not wait for its own notices.
    ASSERT_EQ(dm->CmdList().CmdCount(), 2);
    const TCommandInfo first = TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(0));
    const TCommandInfo second = TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(1));
    EXPECT_EQ(first.MessageID, CmdId::CategoryAdded);
    // Par1 carries the parent's key, empty for a top-level category. The second notice therefore
    // carries the key of 涂料.
    EXPECT_EQ(first.Par1.toString(), QString());
    EXPECT_EQ(first.Par2.toString(), QStringLiteral("spfl"));
    EXPECT_EQ(first.CtrlFormHandle, p.Handle());
    // Without this check the comparison above would also pass if both handles were 0, the value
    // that names no sender.
    EXPECT_NE(p.Handle(), 0u);
    EXPECT_TRUE(first.NeiRon.at(0).toString().contains(QStringLiteral("涂料")));  // the row, for the lists
    EXPECT_EQ(second.Par1.toString(), paintKey);
}

TEST_F(FenLeiXuanZeTest, RefusedAddsLeaveTreeAndTableAsTheyWere)
{
    const struct {
        const char* name;
        const char* selected;
        TFenLeiLevel level;
        std::optional<QString> input;
        QStringList boxes;
    } cases[] = {
        {"beside the top node", "(所有)", TFenLeiLevel::Same, std::nullopt, {"友情提示：|此为系统分类，不可添加同级分类！"}},
        {"a name of spaces", "五金", TFenLeiLevel::Sub, QStringLiteral("   "), {}},
        {"cancelled", "五金", TFenLeiLevel::Sub, std::nullopt, {}},
        {"a name beside it already", "螺丝", TFenLeiLevel::Same, QStringLiteral("钉子"), {"友情提示：|本级分类已存在相同的类别名称！"}},
        {"a name below it already", "五金", TFenLeiLevel::Sub, QStringLiteral("螺丝"), {"友情提示：|同级分类下已存在相同的类别名称！"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"), {}, 82);
        // The reset drops the previous case's boxes and also an input it never used: the top node
        // is refused before a name is asked for.
        presenter = {};
        connector.clear();
        presenter.queueInput(c.input);
        p.tv1->setCurrentItem(findText(p.tv1, c.selected));
        // Same goes beside the chosen node and Sub below it, so 钉子 is compared with the siblings
        // of 螺丝, but 螺丝 with the children of 五金.
        c.level == TFenLeiLevel::Same ? p.btn3Click() : p.btn4Click();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(tree(), QStringLiteral("(所有)[五金[螺丝,钉子[小钉]],化工]"));
        EXPECT_EQ(p.SelectedNode()->text(0), QString::fromUtf8(c.selected));
    }
    EXPECT_EQ(rows(QStringLiteral("select count(*) from spfl")), (std::vector<Row>{{Int(5)}}));
}

TEST_F(FenLeiXuanZeTest, AnOperatorWithoutTheAddRightSeesTheButtonsButTheServerRefuses)
{
    loginProgramSession("李四", "pw2");
    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"), {}, 82);
    ASSERT_TRUE(p.btn4->isVisible());
    presenter.queueInput(QStringLiteral("涂料"));
    p.btn4Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("友情提示：|添加分类失败！"))) << boxes()[0].toStdString();
    // The box must be longer than the fixed prefix, which shows that a reason follows it without
    // pinning the wording.
    EXPECT_GT(boxes()[0].size(), QStringLiteral("友情提示：|添加分类失败！").size());
    EXPECT_EQ(tree(), QStringLiteral("(所有)[五金[螺丝,钉子[小钉]],化工]"));
}

TEST_F(FenLeiXuanZeTest, ATreeThatCannotBeReadClosesThePickerWithoutAChoice)
{
    TfrmFenLeiXuanZe& p = open(QStringLiteral("no_such_table"));
    // open() also returns once a node is chosen, so this wait makes sure that the picker really
    // closed.
    EXPECT_TRUE(stocktest::waitUntil([&] { return !p.isVisible(); }));
    EXPECT_FALSE(p.HadSelected);
    EXPECT_EQ(boxes().size(), 1);  // the query call's own message
}

TEST_F(FenLeiXuanZeTest, Screenshot)
{
    TfrmFenLeiXuanZe& p = open(QStringLiteral("spfl"), QStringLiteral("D1"), 82);
    // QPixmap::save() does not create missing directories. The picture is written for people to
    // look at and is not compared with a reference.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(p.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/FenLeiXuanZe.png")));
}

} // namespace
