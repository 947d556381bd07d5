/*
 * Tests the helpers that look up records in a tree of categories, and those that turn sort
 * settings into title arrows, flipped directions and a row order. The tree tests share one fixed
 * tree in which two nodes hold the same ID, so the search order shows in the result. The sort
 * tests all work on a TCols_qv: a title click changes its sort fields, MarkSortTitles draws them
 * in a grid and ApplyClientSort orders a data set by them. The mark and toggle tests run through
 * lists of cases, each with its start state and what must come out.
 */
#include "client/basedata/TreeSortHelpers.h"

#include "platform/dataset/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// (所有)
//   A [a]
//     A1 [a1]
//     A2 [dup]
//   B [b]
//     B1 [dup]
//   查找结果 (no record)
class CategoryTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Siblings are added in the order drawn above, since the expected pre-order results depend
        // on it.
        top = node(nullptr, "(所有)", "");
        a = node(top, "A", "a");
        a1 = node(a, "A1", "a1");
        a2 = node(a, "A2", "dup");
        b = node(top, "B", "b");
        b1 = node(b, "B1", "dup");
        // Made without node(), so it has no record at all. top is different: it holds a record
        // whose ID is empty.
        found = new QTreeWidgetItem(&tree, {QStringLiteral("(查找结果)")});
    }

    // With a null parent the item becomes a top-level item. Either way the tree owns it and
    // deletes it at the end, unless a test has deleted it before.
    QTreeWidgetItem* node(QTreeWidgetItem* parent, const char* text, const char* id)
    {
        auto* item = parent ? new QTreeWidgetItem(parent, {QString::fromUtf8(text)})
                            : new QTreeWidgetItem(&tree, {QString::fromUtf8(text)});
        SetTvData(item, {.ID = QString::fromUtf8(id)});
        return item;
    }

    QTreeWidget tree;
    // These pointers own nothing. Deleting one item leaves its own pointer and those of its
    // children dangling.
    QTreeWidgetItem *top, *a, *a1, *a2, *b, *b1, *found;
};

TEST_F(CategoryTree, FindsTheFirstNodeInPreOrder)
{
    EXPECT_EQ(FindNodeById(&tree, "a1"), a1);
    EXPECT_EQ(FindNodeById(&tree, "dup"), a2);  // A's subtree comes before B
    EXPECT_EQ(FindNodeById(&tree, ""), top);    // the top node's empty key
    EXPECT_EQ(FindNodeById(&tree, "A1"), nullptr);  // exact match only
    EXPECT_EQ(FindNodeById(&tree, "zz"), nullptr);
}

TEST_F(CategoryTree, NodesWithoutRecordNeverMatch)
{
    // Gives top another ID, so that no record holds the empty one. The search for it must then
    // find nothing, even though found has no ID to show.
    SetTvData(top, {.ID = QStringLiteral("x")});
    EXPECT_FALSE(TvDataOf(found).has_value());
    EXPECT_EQ(FindNodeById(&tree, ""), nullptr);
    EXPECT_EQ(TvDataOf(nullptr), std::nullopt);
}

TEST_F(CategoryTree, ChildSearchStaysBelowTheNode)
{
    // A search of the whole tree gives a2 for this ID; starting at b it gives b1.
    EXPECT_EQ(FindChildNodeById(b, "dup"), b1);
    EXPECT_EQ(FindChildNodeById(a, "a"), nullptr);  // the node itself is not searched
    EXPECT_EQ(FindChildNodeById(a, "b"), nullptr);
    // a1 lies two levels below top, so the search must go deeper than the direct children.
    EXPECT_EQ(FindChildNodeById(top, "a1"), a1);
}

TEST_F(CategoryTree, CollectsTheSubtreeInPreOrder)
{
    // found is a second top-level item and so does not belong to top's subtree.
    EXPECT_EQ(CollectSubtree(top), (TNodeArry_qv{top, a, a1, a2, b, b1}));
    EXPECT_EQ(CollectSubtree(a), (TNodeArry_qv{a, a1, a2}));
    EXPECT_EQ(CollectSubtree(b1), TNodeArry_qv{b1});
    EXPECT_TRUE(CollectSubtree(nullptr).isEmpty());
}

TEST_F(CategoryTree, PathRunsFromTheTopNode)
{
    EXPECT_EQ(NodePath(top), QStringLiteral("(所有)"));
    // The doubled backslash is a single one in the path. It stands between the names, not at
    // either end.
    EXPECT_EQ(NodePath(b1), QStringLiteral("(所有)\\B\\B1"));
}

TEST_F(CategoryTree, RecordGoesWithTheNode)
{
    // Replaces the record that SetUp stored for this node.
    SetTvData(a, {.ID = QStringLiteral("a"), .Code = QStringLiteral("c"), .BeiZu = QStringLiteral("n")});
    const auto data = TvDataOf(a);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Code, QStringLiteral("c"));
    EXPECT_EQ(data->BeiZu, QStringLiteral("n"));
    delete a;  // the records of A and its children go with it
    EXPECT_EQ(FindNodeById(&tree, "a1"), nullptr);
    // With a2 gone, the other holder of the ID becomes the first match.
    EXPECT_EQ(FindNodeById(&tree, "dup"), b1);
}

// The titles are the field names in upper case, so field spmc has the title SPMC and a test can
// tell the two apart.
TCols_qv threeColumns()
{
    TCols_qv cols;
    for (const char* f : {"spbh", "spmc", "dj"})
        cols.ColInfos.push_back({.DbZdm = QString::fromLatin1(f), .CxXsm = QString::fromLatin1(f).toUpper(), .Lk = 60});
    return cols;
}

QStringList titlesOf(const grid::DataGrid& grid)
{
    QStringList titles;
    for (int c = 0; c < grid.columnCount(); ++c)
        titles << grid.headerText(c);
    return titles;
}

// asc and ASC give ↓, DESC gives ↑, and an unset field leaves the titles bare. In the multi case
// dj is listed twice, first as desc and then as asc; the first entry decides, so DJ gets ↑.
// SortField still says spbh there, but SPBH stays bare because a multi sort goes by the lists.
TEST(SortTitles, MarksTheSortedColumnsOnce)
{
    struct Case {
        const char* name;
        TSortType type;
        QString field, value;
        QStringList fields, values;
        QStringList titles;
    };
    const QList<Case> cases = {
        {"single asc", SingleFieldSort, "spmc", "asc", {}, {}, {"SPBH", "SPMC↓", "DJ"}},
        {"single preset upper case", SingleFieldSort, "dj", "ASC", {}, {}, {"SPBH", "SPMC", "DJ↓"}},
        {"single other than asc", SingleFieldSort, "spbh", "DESC", {}, {}, {"SPBH↑", "SPMC", "DJ"}},
        {"single unset", SingleFieldSort, "", "", {}, {}, {"SPBH", "SPMC", "DJ"}},
        {"multi, first entry counts", MuiltFieldSort, "spbh", "asc", {"dj", "spmc", "dj"}, {"desc", "asc", "asc"},
         {"SPBH", "SPMC↓", "DJ↑"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCols_qv cols = threeColumns();
        grid::DataGrid grid;
        cols.FillDbgrdCol(&grid);
        cols.SortType = c.type;
        cols.SortField = c.field;
        cols.SortValue = c.value;
        cols.SortFields = c.fields;
        cols.SortValues = c.values;
        MarkSortTitles(&grid, cols);
        // The second call meets titles that already carry an arrow and must not add another: SPMC↓
        // may not become SPMC↓↓.
        MarkSortTitles(&grid, cols);
        EXPECT_EQ(titlesOf(grid), c.titles);
    }
}

TEST(SortTitles, ReMarkingMovesTheMark)
{
    TCols_qv cols = threeColumns();
    grid::DataGrid grid;
    cols.FillDbgrdCol(&grid);
    cols.SortField = QStringLiteral("spbh");
    cols.SortValue = QStringLiteral("asc");
    MarkSortTitles(&grid, cols);
    // dj was not the sort column, so the click starts it at asc: the arrow leaves SPBH, and DJ
    // gets ↓.
    ToggleTitleSort(QStringLiteral("dj"), cols);
    MarkSortTitles(&grid, cols);
    EXPECT_EQ(titlesOf(grid), (QStringList{"SPBH", "SPMC", "DJ↓"}));
    // A grid without columns is valid input; marking it must not add any.
    grid::DataGrid empty;
    MarkSortTitles(&empty, cols);
    EXPECT_EQ(empty.columnCount(), 0);
}

// In a single sort, a click on the current column turns asc into desc and another value, such as
// desc or x, into asc; a different column starts at asc. In a multi sort only the first entry of
// the clicked field flips: DESC, asc, desc for dj, spmc, dj becomes asc, asc, desc. A field that
// is not listed changes nothing. Names and directions are compared without regard to case, and a
// new direction is written in lower case.
TEST(SortToggle, TitleClicksChangeTheSort)
{
    struct Case {
        const char* name;
        TSortType type;
        QString field, value;
        QStringList fields, values;
        QString clicked;
        QString wantField, wantValue;
        QStringList wantFields, wantValues;
    };
    const QList<Case> cases = {
        {"same column ASC", SingleFieldSort, "spmc", "ASC", {}, {}, "SPMC", "spmc", "desc", {}, {}},
        {"same column desc", SingleFieldSort, "spmc", "desc", {}, {}, "spmc", "spmc", "asc", {}, {}},
        {"same column odd value", SingleFieldSort, "spmc", "x", {}, {}, "spmc", "spmc", "asc", {}, {}},
        {"other column", SingleFieldSort, "spmc", "desc", {}, {}, "dj", "dj", "asc", {}, {}},
        {"multi listed", MuiltFieldSort, "spbh", "asc", {"dj", "spmc", "dj"}, {"DESC", "asc", "desc"}, "DJ",
         "spbh", "asc", {"dj", "spmc", "dj"}, {"asc", "asc", "desc"}},
        {"multi not listed", MuiltFieldSort, "spbh", "asc", {"dj"}, {"asc"}, "spmc", "spbh", "asc", {"dj"},
         {"asc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCols_qv cols = threeColumns();
        cols.SortType = c.type;
        cols.SortField = c.field;
        cols.SortValue = c.value;
        cols.SortFields = c.fields;
        cols.SortValues = c.values;
        ToggleTitleSort(c.clicked, cols);
        // A click must not switch between single and multi sort.
        EXPECT_EQ(cols.SortType, c.type);
        EXPECT_EQ(cols.SortField, c.wantField);
        EXPECT_EQ(cols.SortValue, c.wantValue);
        EXPECT_EQ(cols.SortFields, c.wantFields);
        EXPECT_EQ(cols.SortValues, c.wantValues);
    }
}

// Holds four rows of two one-letter columns, lb and mc, loaded unsorted as 2b, 1a, 2a, 1c. rows()
// joins both columns of each row, so one string list shows the whole row order.
class ClientSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds::Table t;
        ds::Field lb, mc;
        lb.name = QStringLiteral("lb");
        mc.name = QStringLiteral("mc");
        t.fields = {lb, mc};
        for (const char* r : {"2b", "1a", "2a", "1c"})
            t.rows.push_back({QString(QChar::fromLatin1(r[0])), QString(QChar::fromLatin1(r[1]))});
        set.load(std::move(t));
    }

    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < set.recordCount(); ++i)
            out << set.displayTextAt(i, 0) + set.displayTextAt(i, 1);
        return out;
    }

    ds::DataSet set;
    TCols_qv cols;
};

TEST_F(ClientSort, OrdersTheRowsBySingleOrMultiSort)
{
    cols.SortField = QStringLiteral("mc");
    cols.SortValue = QStringLiteral("ASC");
    ApplyClientSort(set, cols);
    // mc alone leaves 1a and 2a tied, and they stand in their load order.
    EXPECT_EQ(rows(), (QStringList{"1a", "2a", "2b", "1c"}));

    cols.SortValue = QStringLiteral("anything");
    ApplyClientSort(set, cols);
    // A value other than asc sorts descending. The groups now run c, b, a, but the tied pair still
    // reads 1a, 2a and is not reversed.
    EXPECT_EQ(rows(), (QStringList{"1c", "2b", "1a", "2a"}));

    // lb descending puts the 2 rows first, then mc ascending orders the rows within each group.
    // SortField and SortValue stay set but no longer count.
    cols.SortType = MuiltFieldSort;
    cols.SortFields = {QStringLiteral("lb"), QStringLiteral("mc")};
    cols.SortValues = {QStringLiteral("DESC"), QStringLiteral("asc")};
    ApplyClientSort(set, cols);
    EXPECT_EQ(rows(), (QStringList{"2a", "2b", "1a", "1c"}));
}

TEST_F(ClientSort, AFieldListTheDataSetCannotUseThrows)
{
    cols.SortField = QStringLiteral("mc");
    // A sort that works comes first, so that there is an order to lose when the next one fails.
    ApplyClientSort(set, cols);
    cols.SortField = QStringLiteral("nosuch");
    EXPECT_THROW(ApplyClientSort(set, cols), ds::DataSetError);
    EXPECT_TRUE(set.index().isEmpty());  // the old order is gone, as the index was dropped first
    cols.SortField.clear();
    EXPECT_THROW(ApplyClientSort(set, cols), ds::DataSetError);
    // Both lists are still empty, so the multi sort has no field to use either.
    cols.SortType = MuiltFieldSort;
    EXPECT_THROW(ApplyClientSort(set, cols), ds::DataSetError);
}

TEST_F(ClientSort, AnUnknownSortTypeIsReported)
{
    // boxes is declared before use, so it outlives it: locals are destroyed in reverse order.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    cols.SortField = QStringLiteral("mc");
    ApplyClientSort(set, cols);
    // This is neither single nor multi sort. Unlike an unusable field it does not throw: it shows
    // one message, and the earlier order is dropped.
    cols.SortType = TSortType(5);
    ApplyClientSort(set, cols);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("出现程序错误，请和厂商联系。错误号：201201111402"));
    EXPECT_TRUE(set.index().isEmpty());
}

} // namespace
