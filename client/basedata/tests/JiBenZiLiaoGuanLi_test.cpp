// The goods, partner and employee lists against the real server core: the first load with its
// tree and page, the category filter, paging and its refusals, find, title sort, the settings
// and layout kept per settings key, export, and a picture of the form in the build folder.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/ColInfoSet.h"
#include "client/basedata/ExcelImport.h"
#include "client/basedata/PaiXuSeZhi.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/basedata/tests/BaseDataListFixture.h"
#include "client/core/FormOpener.h"
#include "client/core/ZuCuangKou.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

namespace {

// Adds nothing to the shared fixture except a suite name of its own. The tests drive real forms
// through its helpers: boxes() gives the messages shown as "title|text", connector.calls() the
// requests sent to the server, and assigning {} to presenter forgets earlier messages and queued
// answers.
class JiBenZiLiaoGuanLiTest : public BaseDataListFixture {};

TEST_F(JiBenZiLiaoGuanLiTest, FirstLoadBuildsTheTreeAndShowsPageOneOfAllRecords)
{
    // As the assertions of this suite show, this gives four goods: a可乐 in 饮料, b橙汁 in its
    // sub-category 果汁, c薯片 in 零食 and d无类 in no category.
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();

    EXPECT_EQ(list.windowTitle(), QStringLiteral("商品资料管理"));
    EXPECT_EQ(list.sName, QStringLiteral("SpzlGlSname"));
    // In this notation the brackets after a node hold its children, and blanks separate siblings.
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[饮料[果汁] 零食]"));
    EXPECT_EQ(list.tv1->currentItem(), list.tv1->topLevelItem(0));
    EXPECT_TRUE(list.tv1->topLevelItem(0)->isExpanded());
    // The preset sorts by name, descending.
    EXPECT_EQ(column(list, "SPMC"), (QStringList{"d无类", "c薯片", "b橙汁", "a可乐"}));
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共4条. 50条/页.共1页第1页.当前页：4条"));
    EXPECT_EQ(boldParts(list), (QStringList{"4", "50", "1", "1", "4"}));
    // The arrows read the other way round from what one may expect: ↑ marks a descending column
    // and ↓ an ascending one.
    EXPECT_EQ(list.DbGrdEh1->headerText(list.DbGrdEh1->columnOf(QStringLiteral("SPMC"))), QStringLiteral("商品名称↑"));
    // Key and category columns load with the page but are neither shown nor offered to find.
    EXPECT_FALSE(list.DbGrdEh1->column(list.DbGrdEh1->columnOf(QStringLiteral("ID"))).visible);
    EXPECT_EQ(list.cbb1->findText(QStringLiteral("ID")), -1);
    EXPECT_EQ(list.cbb1->currentText(), QStringLiteral("商品名称"));
    // The log holds a single request once tree, total and page are all on screen, so a load that
    // splits into several round trips fails here.
    EXPECT_EQ(connector.calls(), QStringList{"smGetSj2"});
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(JiBenZiLiaoGuanLiTest, ACategoryWhoseParentIsMissingHangsUnderTheTopNode)
{
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // The packet is built by hand because it needs a parent key, 9, that no row carries. 甲 has a
    // null parent and 乙 names 甲 as its parent.
    ds::DataSet rows;
    rows.setFields({textField("lbbh"), textField("lbmc"), textField("flbh")});
    rows.load({rows.fields(),
               {{QStringLiteral("1"), QStringLiteral("甲"), FieldNull{}},
                {QStringLiteral("2"), QStringLiteral("乙"), QStringLiteral("1")},
                {QStringLiteral("3"), QStringLiteral("丙"), QStringLiteral("9")}}});
    // FillLeft2 builds the tree anew from the packet. 丙 is kept although its parent 9 is not
    // found; dropping it would make its records unreachable through the tree.
    EXPECT_TRUE(list.FillLeft2(ds::writeXmlPacket(rows)));
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[甲[乙] 丙]"));
    // A packet that cannot be read returns false, and the nodes of the previous call are gone by
    // then. Only the expanded top node remains, so there is still something to choose.
    EXPECT_FALSE(list.FillLeft2(QStringLiteral("<broken")));
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)"));
    EXPECT_TRUE(list.tv1->topLevelItem(0)->isExpanded());
}

TEST_F(JiBenZiLiaoGuanLiTest, ChoosingACategoryListsItsRecordsWithOrWithoutItsSubCategories)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // With the box ticked 饮料 also lists b橙汁 from 果汁; without it only its own a可乐 is left. The top
    // node ignores the box: it lists everything, even d无类, which belongs to no category.
    const struct {
        const char* node;
        bool withSub;
        QStringList names;
    } cases[] = {
        {"饮料", true, {"b橙汁", "a可乐"}},
        {"饮料", false, {"a可乐"}},
        {"果汁", true, {"b橙汁"}},
        {"零食", false, {"c薯片"}},
        {"(所有)", false, {"d无类", "c薯片", "b橙汁", "a可乐"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // The box is set before the node is chosen, since changing it reloads whichever category
        // is current. The check then sees the load made for the node of this case.
        list.ChkZiFenLei->setChecked(c.withSub);
        select(list, c.node);
        EXPECT_EQ(column(list, "SPMC"), c.names);
        EXPECT_EQ(list.fCurrentPage, 1);
    }
    // Switching the box reloads the chosen category at once.
    select(list, "饮料");
    list.ChkZiFenLei->setChecked(true);
    EXPECT_EQ(column(list, "SPMC"), (QStringList{"b橙汁", "a可乐"}));
    list.ChkZiFenLei->setChecked(false);
    EXPECT_EQ(column(list, "SPMC"), QStringList{"a可乐"});
}

TEST_F(JiBenZiLiaoGuanLiTest, PagingMovesThroughThePagesAndRefusesToLeaveThem)
{
    // The numbers are padded to three digits so that text order equals number order. With names
    // sorted descending, P101 opens page 1 and P001 is alone on page 3.
    QStringList statements;
    for (int i = 1; i <= 101; ++i)
        statements << QStringLiteral("insert into wldwzl (id, dwmc) values ('W%1', 'P%1')").arg(i, 3, 10, QLatin1Char('0'));
    run(statements);
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共101条. 50条/页.共3页第1页.当前页：50条"));
    EXPECT_EQ(column(list, "DWMC").first(), QStringLiteral("P101"));

    // The steps build on each other: each starts on the page where the one before ended. btn17 and
    // btn16 go to the first and last page, btn19 and btn20 one page back and forward, btn15 jumps
    // to a page typed in, btn18 sets the page size and btn27 reloads. An input of nullopt stands
    // for a cancelled prompt, which neither moves nor complains.
    const struct {
        const char* button;
        std::optional<QString> input;
        int page;
        QString box;
    } steps[] = {
        {"btn19", {}, 1, "友情提示：|当前已是第一页!"},
        {"btn17", {}, 1, "友情提示：|当前已是第一页!"},
        {"btn20", {}, 2, {}},
        {"btn16", {}, 3, {}},
        {"btn20", {}, 3, "友情提示：|当前已是最后一页!"},
        {"btn16", {}, 3, "友情提示：|当前已是最后一页!"},
        {"btn17", {}, 1, {}},
        {"btn15", QStringLiteral("4"), 1, "友情提示：|输入的值应该为1到总页数之间!"},
        {"btn15", QStringLiteral("0"), 1, "友情提示：|输入的值应该为1到总页数之间!"},
        {"btn15", QStringLiteral("二"), 1, "友情提示：|输入的值应该为1到总页数之间!"},
        {"btn15", std::nullopt, 1, {}},
        {"btn15", QStringLiteral("3"), 3, {}},
        {"btn19", {}, 2, {}},
        {"btn27", {}, 2, {}},
        {"btn18", QStringLiteral("0"), 2, "友情提示：|输入的值应该为大于0的整数!"},
        {"btn18", QStringLiteral("abc"), 2, "友情提示：|输入的值应该为大于0的整数!"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " " + s.input.value_or(QStringLiteral("-")).toStdString());
        // Forgets the message of the step before, so that boxes() holds only what this step shows.
        presenter = {};
        // Only these two buttons ask for a value; an answer queued for another button would stay
        // behind unused.
        if (std::string_view(s.button) == "btn15" || std::string_view(s.button) == "btn18")
            presenter.queueInput(s.input);
        click(list, s.button);
        EXPECT_EQ(list.fCurrentPage, s.page);
        EXPECT_EQ(boxes(), s.box.isEmpty() ? QStringList() : QStringList{s.box});
    }
    select(list, "(所有)");
    click(list, "btn16");
    EXPECT_EQ(column(list, "DWMC"), QStringList{"P001"});
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共101条. 50条/页.共3页第3页.当前页：1条"));
    // ID follows the sort column in the same direction. Without this tie-breaker, records with
    // equal names could change places between two requests, and one could show up on two pages or
    // on none.
    EXPECT_TRUE(lastPageSql(list).contains(QStringLiteral(" order by a.DWMC DESC,a.ID DESC rows 101 to 150) k"))) << lastPageSql(list).toStdString();
    // Paging keeps the count of the condition; 刷新 reads it again.
    run({QStringLiteral("insert into wldwzl (id, dwmc) values ('W999', 'P999')")});
    // The new record was inserted behind the list's back. Moving from page 3 to page 2 still works
    // with the stored total of 101, and only btn27 brings it to 102, without leaving page 2.
    click(list, "btn19");
    EXPECT_EQ(list.fRecordCount, 101);
    click(list, "btn27");
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共102条. 50条/页.共3页第2页.当前页：50条"));

    // A new page size starts again at page 1; with one page there is nowhere to jump to.
    presenter = {};
    presenter.queueInput(QStringLiteral("200"));
    click(list, "btn18");
    ASSERT_EQ(presenter.inputs().size(), 1u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt,
              QStringLiteral("请输入每页欲显示记录数。视网络状况，建议取值：局域网时300以下；互联网时50以下。此值不宜过大，以免造成载入缓慢。"));
    // The prompt opens with the page size in use.
    EXPECT_EQ(presenter.inputs()[0].value, QStringLiteral("50"));
    // All 102 records fit on one page of 200, so the page count drops from 3 to 1.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共102条. 200条/页.共1页第1页.当前页：102条"));
    // No answer is queued for this click: with a single page the jump is refused before it asks
    // for a number.
    click(list, "btn15");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|共计仅有一页!"});
}

TEST_F(JiBenZiLiaoGuanLiTest, AnEmptyListShowsNoPagesAndRefusesToMoveOrAct)
{
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    // No records means 0 pages, but the current page stays 1. Moving forward therefore has to be
    // refused by comparing with the page count, and moving back by comparing with 1.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共0条. 50条/页.共0页第1页.当前页：0条"));
    // Drops the requests of the first load, so that the check after the loop proves that none of
    // the buttons reached the server.
    connector.clear();
    const struct {
        const char* button;
        QString box;
    } cases[] = {
        {"btn20", "友情提示：|当前已是最后一页!"},
        {"btn16", "友情提示：|当前已是最后一页!"},
        {"btn19", "友情提示：|当前已是第一页!"},
        {"btn4", "友情提示：|当前没有记录供操作！"},
        {"btn6", "友情提示：|当前没有记录供操作！"},
        {"btn7", "友情提示：|当前没有记录供操作！"},
        {"SpeedButton1", "友情提示：|当前没有可供操作的记录！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        presenter = {};
        click(list, c.button);
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(list.fCurrentPage, 1);
    }
    EXPECT_EQ(connector.calls(), QStringList());
}

TEST_F(JiBenZiLiaoGuanLiTest, FindSearchesTheWholeRelationUnderOneResultsNodeUntilClosed)
{
    // Only W1 has a category. W2 and W3 have none, so they can turn up only when a search is not
    // limited to the chosen category.
    run({"insert into wldwfl (lbbh, lbmc, cc) values ('C1', '客户', 1)",
         "insert into wldwzl (id, dwmc, lbbh, ysye) values ('W1', 'O''Brien', 'C1', 12.5)",
         "insert into wldwzl (id, dwmc, ysye) values ('W2', 'Smith', 0)",
         "insert into wldwzl (id, dwmc, ysye) values ('W3', 'Bob', 3)"});
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    // A category is chosen before the search on purpose: the find below still returns Smith and
    // Bob, who are outside 客户.
    select(list, "客户");
    ASSERT_EQ(column(list, "DWMC"), QStringList{"O'Brien"});
    EXPECT_EQ(list.pnl3->width(), TFrmJiBenZiLiaoGuanLiBase::Pnl3Width);

    find(list, "单位名称", "不包含", "Brien");
    EXPECT_EQ(column(list, "DWMC"), (QStringList{"Smith", "Bob"}));
    // The find condition stands alone in the where clause, with no category condition beside it.
    // The doubled backslash is C++ spelling; the statement contains one.
    EXPECT_TRUE(lastPageSql(list).contains(QStringLiteral(" where (a.DWMC not like '%Brien%' escape '\\') order by")));
    find(list, "单位名称", "包含", "O'B");
    EXPECT_EQ(column(list, "DWMC"), QStringList{"O'Brien"});
    EXPECT_TRUE(lastPageSql(list).contains(QStringLiteral(" where (a.DWMC like '%O''B%' escape '\\') order by"))) << lastPageSql(list).toStdString();
    // One results node, last and chosen, however often one finds.
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[客户] (查找结果)"));
    EXPECT_EQ(list.tv1->currentItem()->text(0), QStringLiteral("(查找结果)"));
    // btn29, which closes the results, appears only while they are shown, and pnl3 grows to make
    // room for it.
    EXPECT_FALSE(list.btn29->isHidden());
    EXPECT_EQ(list.pnl3->width(), list.Pnl3WidthWithClose());
    EXPECT_GT(list.Pnl3WidthWithClose(), TFrmJiBenZiLiaoGuanLiBase::Pnl3Width);

    // While the results show, the sub-category box changes nothing.
    connector.clear();
    // Toggled rather than set, so the box is sure to change whatever its state was.
    list.ChkZiFenLei->setChecked(!list.ChkZiFenLei->isChecked());
    EXPECT_EQ(connector.calls(), QStringList());

    // A number is checked before anything is sent; a good one is sent trimmed.
    find(list, "应收余额", ">", "12a");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|请输入正确的“数字”"});
    EXPECT_EQ(connector.calls(), QStringList());
    // The trimmed text is also written back to the edit field. Of the balances 12.5, 0 and 3, two
    // are greater than 1, so Smith drops out.
    find(list, "应收余额", ">", " 1 ");
    EXPECT_EQ(list.Edt1->text(), QStringLiteral("1"));
    EXPECT_EQ(column(list, "DWMC"), (QStringList{"O'Brien", "Bob"}));

    // Closing the results returns to the full list and not to 客户, the category chosen before the
    // search.
    click(list, "btn29");
    EXPECT_EQ(column(list, "DWMC"), (QStringList{"Smith", "O'Brien", "Bob"}));
    EXPECT_EQ(treeText(list), QStringLiteral("(所有)[客户]"));
    EXPECT_TRUE(list.btn29->isHidden());
    EXPECT_EQ(list.pnl3->width(), TFrmJiBenZiLiaoGuanLiBase::Pnl3Width);
}

// "%" and "_" are characters of the text typed, not patterns; so are the escape character and
// a quote.
TEST_F(JiBenZiLiaoGuanLiTest, FindTakesTheTextAsTyped)
{
    // The names come in near pairs: A_1 and AB1 differ only where an unescaped "_" would match
    // either. The path holds a single backslash, doubled here for C++ only.
    run({"insert into wldwzl (id, dwmc) values ('W1', '满100减5%')",
         "insert into wldwzl (id, dwmc) values ('W2', 'A_1')",
         "insert into wldwzl (id, dwmc) values ('W3', 'AB1')",
         "insert into wldwzl (id, dwmc) values ('W4', 'O''Neil')",
         "insert into wldwzl (id, dwmc) values ('W5', '路径\\A')"});
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    // If "%" reached the server as a pattern, the first case would find all five names and 不包含
    // would find none. The backslash cases check that the escape character is itself escaped. 等于
    // compares without patterns, so its text needs no such treatment.
    const struct {
        const char* op;
        const char* text;
        QStringList found;
    } cases[] = {
        {"包含", "%", {"满100减5%"}},
        {"包含", "5%", {"满100减5%"}},
        {"包含", "_", {"A_1"}},
        {"包含", "A_", {"A_1"}},
        {"包含", "'", {"O'Neil"}},
        {"包含", "\\", {"路径\\A"}},
        {"包含", "\\A", {"路径\\A"}},
        {"不包含", "_", {"满100减5%", "AB1", "O'Neil", "路径\\A"}},
        {"不包含", "%", {"A_1", "AB1", "O'Neil", "路径\\A"}},
        {"等于", "A_1", {"A_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.text);
        find(list, "单位名称", c.op, c.text);
        EXPECT_EQ(boxes(), QStringList());
        // Both sides are sorted because the test is about which names are found; the order depends
        // on how the server sorts such mixed text.
        QStringList found = column(list, "DWMC");
        found.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

TEST_F(JiBenZiLiaoGuanLiTest, FindOffersOperatorsAndTheValueControlOfTheColumnKind)
{
    run({"insert into ygzl (id, ygxm, csrq) values ('E7', '赵六', '1990-05-06')"});
    auto& list = open<TFrmYuanGonZiLiaoGuanLi>();
    // Hidden operator columns are not offered.
    for (const char* hidden : {"可登录", "密码", "权限", "ID", "类别编号"})
        EXPECT_EQ(list.cbb1->findText(QString::fromUtf8(hidden)), -1) << hidden;

    // Choosing the column is enough to swap the controls: a date column hides the text field,
    // shows the date field and offers the operators for dates, with "=" chosen.
    list.cbb1->setCurrentText(QStringLiteral("出生日期"));
    EXPECT_TRUE(list.Edt1->isHidden());
    EXPECT_FALSE(list.dtp1->isHidden());
    // The column holds a date without a time, so the field shows no time part.
    EXPECT_EQ(list.dtp1->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(list.cbb2->currentText(), QStringLiteral("="));
    list.dtp1->setDate(QDate(1990, 5, 6));
    click(list, "btn12");
    EXPECT_EQ(column(list, "YGXM"), QStringList{"赵六"});

    // Going back to a text column has to undo all of it, the operator included, or the next search
    // would compare with a hidden date.
    list.cbb1->setCurrentText(QStringLiteral("员工姓名"));
    EXPECT_FALSE(list.Edt1->isHidden());
    EXPECT_TRUE(list.Edt1->isEnabled());
    EXPECT_TRUE(list.dtp1->isHidden());
    EXPECT_EQ(list.cbb2->currentText(), QStringLiteral("包含"));
}

TEST_F(JiBenZiLiaoGuanLiTest, ATitleClickTogglesTheSortAndReloadsThePage)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    const int spmc = list.DbGrdEh1->columnOf(QStringLiteral("SPMC"));
    const int dw = list.DbGrdEh1->columnOf(QStringLiteral("DW"));

    // The signal is emitted directly, as if the title had been clicked. The list is sorted by SPMC
    // descending, so a click on the same column turns it to ascending.
    emit list.DbGrdEh1->titleClicked(QStringLiteral("SPMC"));
    EXPECT_EQ(column(list, "SPMC"), (QStringList{"a可乐", "b橙汁", "c薯片", "d无类"}));
    EXPECT_EQ(list.DbGrdEh1->headerText(spmc), QStringLiteral("商品名称↓"));
    emit list.DbGrdEh1->titleClicked(QStringLiteral("DW"));
    // A column that was not the sort column starts ascending, and the ID tie-breaker follows its
    // direction. The arrow moves along, which leaves the old title bare.
    EXPECT_TRUE(lastPageSql(list).contains(QStringLiteral(" order by a.DW asc,a.ID asc rows 1 to 50")));
    EXPECT_EQ(list.DbGrdEh1->headerText(spmc), QStringLiteral("商品名称"));
    EXPECT_EQ(list.DbGrdEh1->headerText(dw), QStringLiteral("单位↓"));

    // In multi-column sort only a listed column reacts.
    list.Lbzd.SortType = MuiltFieldSort;
    list.Lbzd.SortFields = {QStringLiteral("SPMC")};
    list.Lbzd.SortValues = {QStringLiteral("asc")};
    connector.clear();
    // DW is not among SortFields, so the click must not even cause a request.
    emit list.DbGrdEh1->titleClicked(QStringLiteral("DW"));
    EXPECT_EQ(connector.calls(), QStringList());
    // SPMC is listed as asc, so the click turns it to descending. The reload also redraws the
    // titles, which removes the arrow left on DW.
    emit list.DbGrdEh1->titleClicked(QStringLiteral("SPMC"));
    EXPECT_EQ(column(list, "SPMC"), (QStringList{"d无类", "c薯片", "b橙汁", "a可乐"}));
    EXPECT_EQ(list.DbGrdEh1->headerText(spmc), QStringLiteral("商品名称↑"));
    EXPECT_EQ(list.DbGrdEh1->headerText(dw), QStringLiteral("单位"));
}

TEST_F(JiBenZiLiaoGuanLiTest, TheSortColumnAndImportDialogsWorkOnTheListsColumnSet)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // The handlers are queued before any click because each dialog runs inside the click that
    // opens it. They are used in this order, so the clicks below must follow the same one.
    DialogScript script;
    script
        .then<TFrmPaiXuSeZhi>([&](TFrmPaiXuSeZhi& d) {
            // The dialog gets the address of the list's own column set. What it accepts is
            // therefore already in the list when it closes, with no copying back.
            EXPECT_EQ(d.Lbzd, &list.Lbzd);
            d.findChild<QRadioButton*>(QStringLiteral("RBtn2"))->click();
            ASSERT_EQ(d.SortRowCount(), 1);  // the preset's name column, descending
            d.setSortRowValue(0, QStringLiteral("升"));
            d.btn1Click();
        })
        .then<TFrmColInfoSet>([&](TFrmColInfoSet& d) {
            EXPECT_EQ(d.Lbzd, &list.Lbzd);
            EXPECT_EQ(d.ShowType, Xs);
            // Row 1 of the grid is 商品名称, the first column on show. btn4 moves it below 型号规格, and
            // btn2 accepts the dialog.
            d.findChild<TMyStringGrid2*>()->setCurrentCell(1, 1);
            d.btn4Click();  // 商品名称 one down
            d.btn2Click();
        })
        .then<TFrmExcelImport>([&](TFrmExcelImport& d) {
            EXPECT_EQ(d.TbName, QStringLiteral("spzl"));
            EXPECT_EQ(d.StName, QStringLiteral("spzl"));
            EXPECT_EQ(d.CmdFormHwnd, list.Handle());
            EXPECT_EQ(d.ZlTjQx, 84);
            // The import dialog is compared by column count and not by address, unlike the two
            // dialogs before it.
            EXPECT_EQ(d.Lbzd.ColCount(), list.Lbzd.ColCount());
            // Leaves without importing, so the goods stay the four that the later checks expect.
            d.reject();
        });
    script.failAfter();

    click(list, "btn22");
    EXPECT_EQ(list.btn22->text(), QStringLiteral("多列排序"));
    // The order turned from descending to ascending, so accepting the dialog has also reloaded the
    // page.
    EXPECT_EQ(column(list, "SPMC"), (QStringList{"a可乐", "b橙汁", "c薯片", "d无类"}));
    EXPECT_EQ(list.DbGrdEh1->headerText(list.DbGrdEh1->columnOf(QStringLiteral("SPMC"))), QStringLiteral("商品名称↓"));
    click(list, "btn13");
    const QList<grid::GridColumn> shown = list.DbGrdEh1->columnsInVisualOrder();
    EXPECT_EQ(shown.at(0).field, QStringLiteral("XHGG"));
    EXPECT_EQ(shown.at(1).field, QStringLiteral("SPMC"));
    // Rearranging the columns must keep the sort arrow on its title, wherever that title now
    // stands.
    EXPECT_EQ(list.DbGrdEh1->headerText(list.DbGrdEh1->columnOf(QStringLiteral("SPMC"))), QStringLiteral("商品名称↓"));
    click(list, "btn9");
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();

    // The layout goes with the list when it closes and comes back with it.
    list.close();
    // A second form reads the layout afresh, so sort type, column order and row order can only
    // come from what the first one stored.
    auto& again = open<TFrmSangPinZiLiaoGuanLi>();
    EXPECT_EQ(again.Lbzd.SortType, MuiltFieldSort);
    EXPECT_EQ(again.DbGrdEh1->columnsInVisualOrder().at(0).field, QStringLiteral("XHGG"));
    EXPECT_EQ(column(again, "SPMC"), (QStringList{"a可乐", "b橙汁", "c薯片", "d无类"}));
}

TEST_F(JiBenZiLiaoGuanLiTest, AFailedFirstLoadClosesTheListALaterOneKeepsThePage)
{
    // Sixty records make two pages of 50, so there is a next page whose loading can fail.
    QStringList statements;
    for (int i = 1; i <= 60; ++i)
        statements << QStringLiteral("insert into wldwzl (id, dwmc) values ('W%1', 'P%1')").arg(i, 3, 10, QLatin1Char('0'));
    run(statements);
    auto& list = open<TFrmWangLaiDanWeiGuanLi>();
    const QStringList page = column(list, "DWMC");
    // Changed only after the first load, so the list already has a good page to fall back on when
    // the next request fails.
    list.ZlSt = QStringLiteral("nowhere");
    presenter = {};
    click(list, "btn20");
    EXPECT_EQ(boxes().size(), 1);  // the data module's report
    // Page number, rows and status line all still describe page 1. Moving the number before the
    // rows have arrived would leave them disagreeing after a failure.
    EXPECT_EQ(list.fCurrentPage, 1);
    EXPECT_EQ(column(list, "DWMC"), page);
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共60条. 50条/页.共2页第1页.当前页：50条"));
    // A new page size whose page cannot be read leaves the size of the page on screen.
    presenter.queueInput(QStringLiteral("20"));
    click(list, "btn18");
    // With 20 taken over, the 60 records would make 3 pages. Size and page count must both stay,
    // or paging would no longer fit the rows on screen.
    EXPECT_EQ(list.fRecordInAPage, 50);
    EXPECT_EQ(list.fPagesCount, 2);
    EXPECT_EQ(column(list, "DWMC"), page);

    // Built by hand instead of through open(), because ZlSt has to be changed after ChuShiZhi and
    // before show() for the very first load to fail.
    auto broken = std::make_unique<TFrmWangLaiDanWeiGuanLi>();
    broken->ChuShiZhi();
    broken->ZlSt = QStringLiteral("nowhere");
    presenter = {};
    broken->show();
    // The form takes itself off the screen, since it has no earlier page to show. The wait covers
    // a load that ends only some time after show().
    EXPECT_TRUE(stocktest::waitUntil([&] { return broken->isHidden(); }));
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(JiBenZiLiaoGuanLiTest, SettingsAreReadAtShowAndWrittenAtCloseUnderTheWindowOrPickerKey)
{
    addGoodsAndCategories();
    const QString ini = ProgramSession.ZtInfo.IniFile;
    // Two of the stored values are unusable: a page size of 0 and a column that does not exist.
    // They fall back to 50 and to the first column, while the box and the panel width are taken as
    // stored.
    IniWriteInteger("fRecordInAPage", "SpzlGlSname", 0, ini);
    IniWriteString("Cbb1Text", "SpzlGlSname", "不存在的列", ini);
    IniWriteBool("ChkZiFenLei", "SpzlGlSname", false, ini);
    IniWriteInteger("PnlLeftWidth", "SpzlGlSname", 300, ini);

    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    EXPECT_EQ(list.fRecordInAPage, 50);
    EXPECT_EQ(list.cbb1->currentIndex(), 0);
    EXPECT_FALSE(list.ChkZiFenLei->isChecked());
    EXPECT_EQ(list.pnlLeft->width(), 300);

    presenter.queueInput(QStringLiteral("20"));
    click(list, "btn18");
    list.cbb1->setCurrentText(QStringLiteral("型号规格"));
    list.ChkZiFenLei->setChecked(true);
    // Closing with the panel hidden must leave the stored 300 alone, or the panel would come back
    // without a usable width.
    click(list, "btn21");  // hides the panel: its width is not written
    EXPECT_TRUE(list.pnlLeft->isHidden());
    EXPECT_EQ(list.btn21->text(), QStringLiteral(">"));
    list.close();

    EXPECT_EQ(IniReadInteger("fRecordInAPage", "SpzlGlSname", ini, -1), 20);
    EXPECT_EQ(IniReadString("Cbb1Text", "SpzlGlSname", ini, {}), QStringLiteral("型号规格"));
    EXPECT_TRUE(IniReadBool("ChkZiFenLei", "SpzlGlSname", ini, false));
    EXPECT_EQ(IniReadInteger("PnlLeftWidth", "SpzlGlSname", ini, -1), 300);
    // The grid layout is kept in a file of its own, named after sName, next to the values in the
    // settings file.
    EXPECT_TRUE(QFileInfo::exists(ProgramSession.ZtInfo.Path + QStringLiteral("SpzlGlSname_db1.db")));

    // The picker of the same kind keeps its own keys and layout.
    auto& picker = open<TFrmSangPinZiLiaoGuanLi>(true);
    EXPECT_EQ(picker.sName, QStringLiteral("SpZlXzSname"));
    // The window has just stored 20 and 型号规格. The picker still starts with 50 and 商品名称 because it
    // reads under its own sName.
    EXPECT_EQ(picker.fRecordInAPage, 50);
    EXPECT_EQ(picker.cbb1->currentText(), QStringLiteral("商品名称"));
    picker.close();
    EXPECT_TRUE(QFileInfo::exists(ProgramSession.ZtInfo.Path + QStringLiteral("SpZlXzSname_db1.db")));
    // Checked after the picker has closed too: its writing must not have touched the value of the
    // window.
    EXPECT_EQ(IniReadInteger("fRecordInAPage", "SpzlGlSname", ini, -1), 20);
    EXPECT_EQ(IniReadInteger("fRecordInAPage", "SpZlXzSname", ini, -1), 50);

    // Reopened, the window comes back as it was left.
    auto& again = open<TFrmSangPinZiLiaoGuanLi>();
    EXPECT_EQ(again.fRecordInAPage, 20);
    EXPECT_EQ(again.cbb1->currentText(), QStringLiteral("型号规格"));
    EXPECT_EQ(again.REdt1->toPlainText(), QStringLiteral("共4条. 20条/页.共1页第1页.当前页：4条"));
}

TEST_F(JiBenZiLiaoGuanLiTest, ExportNeedsItsRightAndRowsAndAsksBeforeOverwriting)
{
    addGoodsAndCategories();
    // The right is checked although there are rows to export, so the refusal can only come from
    // the user logged in.
    loginProgramSession("李四", "pw2");  // no export right
    auto& refused = open<TFrmSangPinZiLiaoGuanLi>();
    click(refused, "SpeedButton1");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|当前用户没有“商品资料导出”权限！"});

    loginProgramSession("张三", "pw1");
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    // The name chosen ends in .txt but the file is expected as goods.xls: the export replaces the
    // extension.
    const QString target = dir.filePath(QStringLiteral("goods.txt"));
    const QString written = dir.filePath(QStringLiteral("goods.xls"));
    // QFileDialog declares accept() as protected, while it is public in QDialog. The cast makes
    // the call possible, and being virtual it still runs the file dialog's own version.
    const auto chooseFile = [&](QFileDialog& d) {
        d.selectFile(target);
        static_cast<QDialog&>(d).accept();
    };
    DialogScript script;
    // One handler for each of the two exports below; both choose the same name, so the second
    // meets the file written by the first.
    script.then<QFileDialog>(chooseFile).then<QFileDialog>(chooseFile);
    script.failAfter();
    presenter = {};
    click(list, "SpeedButton1");
    ASSERT_TRUE(QFileInfo::exists(written));
    const qint64 size = QFileInfo(written).size();
    EXPECT_GT(size, 0);
    EXPECT_EQ(boxes(), QStringList());

    // An existing file stays unless the user agrees.
    QFile::resize(written, 1);
    // The file was cut to a single byte as a mark. Had the export gone on after the No, the size
    // would no longer be 1.
    presenter.queueAnswer(MessageResult::No);
    click(list, "SpeedButton1");
    EXPECT_EQ(boxes(), QStringList{"友情提示：|目标文件已存在，确认覆盖目标文件吗？"});
    EXPECT_EQ(QFileInfo(written).size(), 1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

TEST_F(JiBenZiLiaoGuanLiTest, TheMenuOpensEachListByItsClassNameAsAWindowWithItsTab)
{
    addGoodsAndCategories();
    // Declared before the object that puts it into use, so it is destroyed after that one and
    // outlives every lookup made through it.
    TFormRegistry registry;
    RegisterBaseDataForms(registry);
    ScopedFormRegistry use(registry);
    // Saved before the main window is built, because building it replaces ProgramSession. Without
    // the copy the lists would open with no user logged in.
    const TClientSession loggedIn = ProgramSession;
    TFrmZuCuangKou window(dir.filePath(QStringLiteral("home")));
    ProgramSession = loggedIn;  // the window starts a program of its own; this one is logged in already
    window.resize(1100, 700);
    window.show();
    // Must follow show() at once, before the event loop runs again, so that the timer gets no
    // chance to fire.
    window.StartupTimer().stop();  // no start-up chain: the session is logged in already
    window.ChuShiHuaApp();  // the launcher as the first tab
    const struct {
        const char* cls;
        const char* caption;
        const char* sName;
    } cases[] = {
        {"TFrmSangPinZiLiaoGuanLi", "商品资料管理", "SpzlGlSname"},
        {"TFrmWangLaiDanWeiGuanLi", "往来单位管理", "WldwGlSname"},
        {"TFrmYuanGonZiLiaoGuanLi", "员工资料管理", "YgzlGlSname"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_TRUE(registry.Has(QString::fromLatin1(c.cls)));
        // The cast gives null both when no form opened and when it is of another kind, so the
        // assertion after it covers both.
        auto* list = qobject_cast<TFrmJiBenZiLiaoGuanLiBase*>(OpenMdiForm(QString::fromLatin1(c.cls), 2));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->sName, QString::fromLatin1(c.sName));
        EXPECT_TRUE(list->btn10->isHidden());
        // A list whose first load fails closes itself. Should it also be deleted, the guarded
        // pointer turns null and the wait ends instead of reading a dead object.
        QPointer<TFrmJiBenZiLiaoGuanLiBase> alive(list);
        // The rows arrive some time after the form opens. A dataset that has fields shows that the
        // answer is there, even if it holds no rows, as may be the case for partners here.
        EXPECT_TRUE(stocktest::waitUntil([&] { return !alive || list->ClientDataSetZb.fieldCount() > 0; }));
        EXPECT_EQ(window.RPgc1->tabText(window.RPgc1->currentIndex()), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(boxes(), QStringList());
}

// Only the saving of the pictures is checked, not what they show; they are meant to be looked at.
TEST_F(JiBenZiLiaoGuanLiTest, Picture)
{
    addGoodsAndCategories();
    auto& list = open<TFrmSangPinZiLiaoGuanLi>();
    list.resize(1100, 600);
    select(list, "饮料");
    list.tv1->expandAll();
    // Lets the pending resize, layout and paint events run, so that the picture shows the form at
    // its new size with the tree opened.
    QCoreApplication::processEvents();
    // Saving a picture does not create missing folders, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(list.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/JiBenZiLiaoGuanLi.png")));
    // The second picture shows the state after a find, with the results node and the wider button
    // panel.
    find(list, "商品名称", "包含", "可");
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/JiBenZiLiaoGuanLi_find.png")));
}

} // namespace
