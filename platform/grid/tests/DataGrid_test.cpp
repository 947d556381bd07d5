// The data grid on the offscreen platform, driven by mouse and keys as a person would.
#include "platform/grid/DataGrid.h"
#include "platform/dataset/ValueText.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"

#include "GridTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace gridtest;
using grid::FooterKind;

// Googletest builds a new fixture object for each test, so rows, column order and widths changed
// in one test do not reach the next. The grid starts hidden, single-select and read-only with
// whole rows selected; tests that need focus, an editor or real geometry call showGrid() first.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.load(goodsTable());
        grid.setColumns(goodsColumns());
        grid.setDataSet(&set);
        // Narrower than the visible columns together and shorter than 43 rows. The scrolling tests
        // need both: they expect a visible horizontal scroll bar and a page that ends before the
        // last row.
        grid.resize(500, 260);
    }

    // Keys and focus checks depend on an active window. The ASSERT leaves this helper alone, not
    // the calling test, so after a timeout the test is marked failed but runs on.
    void showGrid()
    {
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid, stocktest::WaitMs));
    }

    // Found by object name. This is the grid's own bar, apart from the horizontalScrollBar() of
    // the inner view, which follows it. The result is null if no child has that name.
    QScrollBar* scrollBar() const { return grid.findChild<QScrollBar*>("gridScrollBar"); }

    // The open cell editor, wherever it is; null when none is open.
    QLineEdit* editor() const
    {
        // The search goes through all descendants, so it finds an editor in the main view as well
        // as one in the frozen view. The visibility check matters because Qt hides a closed editor
        // and deletes it later, from the event loop.
        for (QLineEdit* e : grid.findChildren<QLineEdit*>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }
    // Gives the event loop time to close the editor. False means it was still visible when the
    // wait ended, so callers have to check the result.
    bool editorClosed() const
    {
        return stocktest::waitUntil([&] { return editor() == nullptr; });
    }

    // Reads the display role, that is the text the model gives before the delegate fits it to a
    // width. For the fitted text see CellText.
    QString shown(int row, const QString& field) const { return cell(grid, row, field).data().toString(); }
    Qt::Alignment alignment(int row, const QString& field) const
    {
        // Drops the vertical part, so a value such as AlignRight | AlignVCenter compares equal to
        // plain AlignRight.
        return cell(grid, row, field).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    }
    // Lists the texts in the order of the view's model, from the top row down, which makes a
    // change of sorting visible.
    QStringList column(const QString& field) const
    {
        QStringList texts;
        for (int r = 0; r < grid.view()->model()->rowCount(); ++r)
            texts << shown(r, field);
        return texts;
    }
    void clickTitle(const QString& field)
    {
        // Takes the title from the main view's header. Titles of frozen columns are covered by the
        // frozen view's header and have to be clicked there.
        QHeaderView* header = grid.view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titlePoint(header, grid.columnOf(field)));
    }

    // The grid holds a pointer to the set. Members are destroyed in reverse order, so with the set
    // declared first the grid goes before it.
    ds::DataSet set;
    grid::DataGrid grid;
};

TEST_F(GridTest, CellsShowValuesByTheirColumn)
{
    // Row numbers count the loaded order SP003, SP001, SP002. The amount in row 2 is stored as
    // 32.0001 and must come out as 32.00.
    struct Case {
        const char* field;
        int row;
        const char* text;
        Qt::Alignment alignment;
    } cases[] = {
        {"spmc", 0, "平垫圈", Qt::AlignLeft},
        {"sl", 2, "10", Qt::AlignRight},           // the column's "0.##" over the field's plain text
        {"dj", 1, "12.50", Qt::AlignRight},
        {"je", 2, "32.00", Qt::AlignRight},        // the column's picture wins over the field's
        {"rq", 1, "2024-03-01", Qt::AlignLeft},
        {"lrsj", 0, "2024-03-05 09:30:05", Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(shown(c.row, c.field), QString::fromUtf8(c.text));
        EXPECT_EQ(alignment(c.row, c.field), c.alignment);
    }

    QList<grid::GridColumn> columns = goodsColumns();
    // Index 3 is sl, a number that would stand on the right; 2 is spmc and 1 is spbh. With their
    // captions cleared, spbh falls back to the caption of its field, while spmc has none there and
    // ends up with its bare name.
    columns[3].alignment = Qt::AlignCenter;           // an explicit alignment beats "numbers right"
    columns[2].caption.clear();                       // no caption: the field's, then its name
    columns[1].caption.clear();
    columns << grid::GridColumn{.field = "bz", .caption = "备注"};  // a field the data set lacks
    grid.setColumns(columns);
    EXPECT_EQ(alignment(0, "sl"), Qt::AlignHCenter);
    EXPECT_EQ(grid.headerText(grid.columnOf("spbh")), "编号");
    EXPECT_EQ(grid.headerText(grid.columnOf("spmc")), "spmc");
    // A column without a matching field stays in the grid and gives empty text.
    EXPECT_EQ(shown(0, "bz"), "");
}

// The delegate's text of a cell, as it paints it in a cell of the given width.
struct CellText : grid::GridDelegate {
    // Runs initStyleOption() as painting would, but without a paint device, and returns the text
    // left in the option. The derived struct is there to reach that method, which is protected in
    // Qt's delegates.
    QString at(const QModelIndex& index, QWidget* view, int width) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        // Has to follow initFrom(), which sets the rectangle to that of the whole widget; the
        // width under test would be lost the other way round.
        option.rect = QRect(0, 0, width, 25);
        initStyleOption(&option, index);
        return option.text;
    }
};

// The column presets are 80 pixels wide: a date with its time shows its whole date there rather
// than a date cut off, and its time too where there is room. Other cells keep their text.
TEST_F(GridTest, ADateWithItsTimeTooWideForItsCellShowsTheWholeDate)
{
    const CellText delegate;
    // Both lrsj cases read the same cell, so the width alone makes the difference. The 40 and 10
    // pixel cases are too narrow for their texts and still expect them whole.
    const struct {
        const char* field;
        int width;
        const char* text;
    } cases[] = {
        {"lrsj", 80, "2024-03-05"},
        {"lrsj", 200, "2024-03-05 09:30:05"},
        {"rq", 40, "2024-03-05"},  // a date alone is never shortened here
        {"spmc", 10, "平垫圈"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(delegate.at(cell(grid, 0, QLatin1String(c.field)), grid.view(), c.width), QString::fromUtf8(c.text))
            << c.field << " " << c.width;
}

TEST_F(GridTest, CheckBoxesShowTheKeysOneAndZero)
{
    // A box is checked for the integer 1, the string "1" and true. Other text, even a word meaning
    // yes, counts as unchecked, and so does null.
    struct Case {
        FieldType type;
        FieldValue value;
        Qt::CheckState state;
    } cases[] = {
        {FieldType::Integer, int64_t(1), Qt::Checked},   {FieldType::Integer, int64_t(0), Qt::Unchecked},
        {FieldType::String, QString("1"), Qt::Checked},  {FieldType::String, QString("0"), Qt::Unchecked},
        {FieldType::String, QString("是"), Qt::Unchecked}, {FieldType::Boolean, true, Qt::Checked},
        {FieldType::Integer, FieldValue(FieldNull{}), Qt::Unchecked},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole table by one row with one field while the grid stays
        // attached; the columns follow so that they name the new field.
        set.load({{field("flag", c.type)}, {{c.value}}});
        grid.setColumns({{.field = "flag", .checkBox = true}});
        // The role's value is compared as a number: Qt::Checked is 2, not 1, so passing the stored
        // key straight through would fail here.
        EXPECT_EQ(cell(grid, 0, "flag").data(Qt::CheckStateRole).toInt(), c.state)
            << ds::plainText(c.value).toStdString();
    }
}

TEST_F(GridTest, FooterShowsSumsCountsAndCaptions)
{
    grid.setFooterVisible(true);
    grid.setColumnFooter(grid.columnOf("spbh"), FooterKind::Text, "合计", Qt::AlignCenter);
    grid.setColumnFooter(grid.columnOf("spmc"), FooterKind::Count);
    grid.setColumnFooter(grid.columnOf("sl"), FooterKind::Sum);
    grid.setColumnFooter(grid.columnOf("je"), FooterKind::Sum);
    grid.setColumnFooter(grid.columnOf("rq"), FooterKind::Sum);  // no total of dates
    EXPECT_TRUE(grid.isFooterVisible());
    // Looks the column up and asks for its text again on each call, so the checks below see the
    // footer as it is after each change.
    const auto footer = [&](const char* field) { return grid.footerText(grid.columnOf(field)); };
    EXPECT_EQ(footer("spbh"), "合计");
    EXPECT_EQ(footer("spmc"), "3");
    EXPECT_EQ(footer("sl"), "22");
    EXPECT_EQ(footer("je"), "96.00");  // 14 + 50 + 32.0001, shown in the column's picture
    EXPECT_EQ(footer("rq"), "");
    EXPECT_EQ(footer("dj"), "");

    // The totals follow the rows: a new row, an edited one, a filter.
    set.append();
    // The sum becomes 96.0001 + 1234.5 = 1330.5001, shown as 1,330.50. The field lsh is left unset
    // in this row, which the filter further down relies on.
    set.setValue("je", money("1234.5"));
    set.setValue("sl", money("0.25"));
    set.post();
    EXPECT_EQ(footer("je"), "1,330.50");
    EXPECT_EQ(footer("sl"), "22.25");
    EXPECT_EQ(footer("spmc"), "4");
    // The cursor is still on the appended row. Back on the first one, 14 gives way to 0.004:
    // 1330.5001 - 14 + 0.004 = 1316.5041, shown as 1,316.50.
    set.first();
    set.edit();
    set.setValue("je", money("0.004"));
    set.post();
    EXPECT_EQ(footer("je"), "1,316.50");
    // Hides the appended row, whose lsh is null. What is left adds up to 0.004 + 50 + 32.0001 =
    // 82.0041, and the count returns to 3. Footers cover the rows that pass the filter, not all
    // stored ones.
    set.setFilter([](const ds::RowView& r) { return !isNull(r.value("lsh")); });
    EXPECT_EQ(footer("je"), "82.00");
    EXPECT_EQ(footer("spmc"), "3");
}

TEST_F(GridTest, TitleClickReportsTheFieldAndLeavesTheOrderToTheOwner)
{
    showGrid();
    QSignalSpy clicked(&grid, &grid::DataGrid::titleClicked);
    clickTitle("spmc");
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "spmc");
    // Without local sorting a click is just a signal: the rows keep their loaded order and the
    // title gets no arrow.
    EXPECT_EQ(column("spbh"), QStringList({"SP003", "SP001", "SP002"}));
    EXPECT_EQ(grid.headerText(grid.columnOf("spmc")), "商品名称");

    // The owner sorts (say, by a new query) and marks the title.
    grid.setSortMarks({{"SPMC", true}});
    // The mark finds its column although the case of the name differs. True means descending and
    // draws an arrow up; false means ascending and draws an arrow down.
    EXPECT_EQ(grid.headerText(grid.columnOf("spmc")), "商品名称↑");
    // A new list replaces the earlier marks, so spmc loses its arrow, and several columns may
    // carry one at once.
    grid.setSortMarks({{"je", false}, {"spbh", true}});
    EXPECT_EQ(grid.headerText(grid.columnOf("spmc")), "商品名称");
    EXPECT_EQ(grid.headerText(grid.columnOf("je")), "金额↓");
    EXPECT_EQ(grid.headerText(grid.columnOf("spbh")), "商品编号↑");
    // The arrow is added when the header text is built. It must not get into the stored caption,
    // or it would come back with the column layout.
    EXPECT_EQ(grid.column(grid.columnOf("je")).caption, "金额");
}

TEST_F(GridTest, TitleClickSortsLocallyWhenAsked)
{
    showGrid();
    grid.setSortsLocally(true);
    QSignalSpy clicked(&grid, &grid::DataGrid::titleClicked);

    // The first click on a title sorts ascending and a second on the same title turns the order
    // round. A click on another title starts ascending again.
    clickTitle("spbh");
    EXPECT_EQ(column("spbh"), QStringList({"SP001", "SP002", "SP003"}));
    EXPECT_EQ(grid.headerText(grid.columnOf("spbh")), "商品编号↓");
    clickTitle("spbh");
    EXPECT_EQ(column("spbh"), QStringList({"SP003", "SP002", "SP001"}));
    EXPECT_EQ(grid.headerText(grid.columnOf("spbh")), "商品编号↑");
    clickTitle("je");
    EXPECT_EQ(column("je"), QStringList({"14.00", "32.00", "50.00"}));
    EXPECT_EQ(grid.headerText(grid.columnOf("je")), "金额↓");
    EXPECT_EQ(grid.headerText(grid.columnOf("spbh")), "商品编号");
    // The new key takes the place of the old one; spbh does not stay behind as a second sort key.
    EXPECT_EQ(set.index(), QList<ds::SortKey>({{"je", false}}));
    // Local sorting does not swallow the signal: three clicks, three reports.
    EXPECT_EQ(clicked.count(), 3);
}

TEST_F(GridTest, KeysMoveTheCurrentRowAndTheCursor)
{
    ds::Table many = goodsTable();
    // Repeats the three goods rows in turn: 3 + 40 = 43 rows, with indexes 0 to 42.
    for (int i = 0; i < 40; ++i)
        many.rows.push_back(many.rows[size_t(i % 3)]);
    set.load(many);  // 43 rows
    showGrid();
    grid.setFocus();
    // Home and End go to the first and last row with or without Ctrl, where a plain QTableView
    // would move along the row without it. Down on the last row stays there.
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {0, Qt::Key_Down, {}, 1},          {5, Qt::Key_Up, {}, 4},
        {5, Qt::Key_End, {}, 42},          {30, Qt::Key_Home, {}, 0},
        {30, Qt::Key_Home, Qt::ControlModifier, 0}, {3, Qt::Key_End, Qt::ControlModifier, 42},
        {42, Qt::Key_Down, {}, 42},
    };
    for (const Case& c : cases) {
        grid.setCurrentRow(c.from);
        QTest::keyClick(grid.view(), c.key, c.modifiers);
        EXPECT_EQ(grid.currentRow(), c.to) << "key " << c.key << " from " << c.from;
        // recNo() counts from 1 and currentRow() from 0, so row 42 is record 43.
        EXPECT_EQ(set.recNo(), c.to + 1);
    }
    grid.setCurrentRow(0);
    QTest::keyClick(grid.view(), Qt::Key_PageDown);
    const int pageEnd = grid.currentRow();
    // The page length depends on the row height of the style, so there are just bounds here; the
    // way back to row 0 is exact.
    EXPECT_GT(pageEnd, 3);
    EXPECT_LT(pageEnd, 42);
    QTest::keyClick(grid.view(), Qt::Key_PageUp);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(set.recNo(), 1);
}

TEST_F(GridTest, CurrentRowFollowsTheDataSetCursor)
{
    showGrid();
    EXPECT_EQ(grid.currentRow(), 0);
    QSignalSpy activated(&grid, &grid::DataGrid::rowActivated);

    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {},
                      grid.view()->visualRect(cell(grid, 2, "spmc")).center());
    EXPECT_EQ(set.recNo(), 3);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    const QPoint second = grid.view()->visualRect(cell(grid, 1, "spmc")).center();
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, second);
    // One activation comes from Return on row 2 and one from the double click on row 1. The single
    // clicks must add none.
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);

    // Here the set's cursor moves first and the grid is told to follow, the reverse of the clicks
    // above.
    ASSERT_TRUE(set.locate("spbh", QString("SP002")));
    grid.showCurrentRecord();
    EXPECT_EQ(grid.currentRow(), 2);
    // SP002 is the last of three rows. Without it SP003 and SP001 remain and the cursor lands on
    // SP001, so currentRow() is 1 and recNo() is 2.
    set.remove();  // the cursor stays at the same position, now past the end: the last row
    EXPECT_EQ(grid.currentRow(), set.recNo() - 1);
    // Sorting by spbh takes SP001 from row 1 to row 0. The grid must follow the record and not
    // stay at the row number.
    set.setIndex({{"spbh", false}});  // the cursor keeps its row, which moves
    EXPECT_EQ(shown(grid.currentRow(), "spbh"), "SP001");
    set.load(goodsTable());
    EXPECT_EQ(grid.currentRow(), 0);
    // Detaching the set leaves an empty model, and -1 stands for no current row.
    grid.setDataSet(nullptr);
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_EQ(grid.view()->model()->rowCount(), 0);
}

TEST_F(GridTest, MultiSelectionListsTheChosenRows)
{
    showGrid();
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, modifiers,
                          grid.view()->visualRect(cell(grid, row, "spmc")).center());
    };
    clickRow(0, {});
    clickRow(2, Qt::ControlModifier);
    // In single selection Ctrl does not add a row: the second click replaces the first choice.
    EXPECT_EQ(grid.selectedRows(), QList<int>({2}));

    grid.setMultiSelect(true);
    clickRow(0, {});
    clickRow(2, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRows(), QList<int>({0, 1, 2}));
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows(), QList<int>({0, 2}));
    // Ctrl took row 1 out of the selection but still made it the current one. The cursor follows
    // the current row, so record 2 need not be among the selected rows.
    EXPECT_EQ(set.recNo(), 2);
}

TEST_F(GridTest, SpaceAndClickToggleEditableCheckBoxes)
{
    showGrid();
    const QModelIndex approved = cell(grid, 0, "ysh");
    // Returns what the set has stored, not what the box shows. Column 8 of the table is ysh, and
    // std::get throws unless the toggle wrote an int64_t, so the key must keep its type.
    const auto toggleBySpace = [&] {
        grid.view()->setCurrentIndex(approved);
        QTest::keyClick(grid.view(), Qt::Key_Space);
        return std::get<int64_t>(set.storedRows()[0][8]);
    };
    // Read-only grid (the default): nothing changes.
    EXPECT_EQ(toggleBySpace(), 1);

    grid.setReadOnly(false);
    EXPECT_EQ(toggleBySpace(), 0);
    EXPECT_EQ(toggleBySpace(), 1);
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.view()->visualRect(approved).center());
    EXPECT_EQ(std::get<int64_t>(set.storedRows()[0][8]), 0);
    EXPECT_EQ(approved.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The rule is asked per cell and overrides the writable grid: the value stays at the 0 left by
    // the click. An empty function lifts it again.
    grid.setCellReadOnly([](int row, const QString& field) { return row == 0 && field == "ysh"; });
    EXPECT_EQ(toggleBySpace(), 0);
    grid.setCellReadOnly({});
    QList<grid::GridColumn> columns = goodsColumns();
    // The last column is ysh. This time the column itself forbids the change, with the grid
    // writable and no cell rule set.
    columns.last().readOnly = true;
    grid.setColumns(columns);
    EXPECT_EQ(toggleBySpace(), 0);
    // Each toggle is posted at once, so no edit is left open on the record.
    EXPECT_EQ(set.state(), ds::DataSet::State::Browse);
}

TEST_F(GridTest, TypedValuesGoIntoTheDataSet)
{
    showGrid();
    grid.setRowSelect(false);
    grid.setReadOnly(false);
    grid.setFrozenColumnCount(1);  // 商品编号
    QSignalSpy failed(&grid, &grid::DataGrid::editFailed);
    // Opens the editor with F2, replaces its whole text and commits with Return. False means that
    // no editor opened or that it did not close. The keys go to the main view even for a frozen
    // column.
    const auto type = [&](int row, const QString& field, const QString& text) {
        grid.view()->setCurrentIndex(cell(grid, row, field));
        QTest::keyClick(grid.view(), Qt::Key_F2);
        QLineEdit* edit = editor();
        if (!edit)
            return false;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        return editorClosed();
    };

    ASSERT_TRUE(type(1, "dj", "13.25"));
    EXPECT_EQ(set.storedRows()[1][4], FieldValue(money("13.25")));
    EXPECT_EQ(shown(1, "dj"), "13.25");
    ASSERT_TRUE(type(1, "rq", "2024-04-30"));
    EXPECT_EQ(set.storedRows()[1][6], FieldValue(QDate(2024, 4, 30)));

    grid.view()->setCurrentIndex(cell(grid, 1, "dj"));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    // Text that is no number closes the editor, reports one failure and leaves 13.25 stored. The
    // set must be back in Browse, without a half-finished edit.
    editor()->setText("十二");
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(editorClosed());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(set.storedRows()[1][4], FieldValue(money("13.25")));
    EXPECT_EQ(set.state(), ds::DataSet::State::Browse);

    // A frozen column edits in the frozen view, where its cell is visible.
    grid.view()->setCurrentIndex(cell(grid, 0, "spbh"));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->parentWidget(), grid.frozenView()->viewport());
    QTest::keyClick(editor(), Qt::Key_Escape);
    ASSERT_TRUE(editorClosed());
    ASSERT_TRUE(type(0, "spbh", "SP009"));
    EXPECT_EQ(set.storedRows()[0][1], FieldValue(QString("SP009")));
    // The editor was a child of the frozen view, yet the focus has to return to the main view,
    // which handles the keys for both.
    EXPECT_EQ(QApplication::focusWidget(), grid.view());

    // Read-only by column and by cell.
    grid.setCellReadOnly([](int row, const QString& field) { return row == 2 && field == "spmc"; });
    grid.view()->setCurrentIndex(cell(grid, 2, "spmc"));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(GridTest, EllipsisButtonReportsItsCell)
{
    showGrid();
    grid.setRowSelect(false);
    grid.setReadOnly(false);
    grid.setCellEditStyle([](int, const QString& field) {
        return field == "spmc" ? grid::EditStyle::Ellipsis : grid::EditStyle::Plain;
    });
    QSignalSpy clicked(&grid, &grid::DataGrid::editButtonClicked);

    grid.view()->setCurrentIndex(cell(grid, 1, "spbh"));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    QLineEdit* plain = editor();
    ASSERT_NE(plain, nullptr);
    // The ellipsis button is an action of the line edit, so a plain editor is known by having
    // none.
    EXPECT_TRUE(plain->actions().isEmpty());
    QTest::keyClick(plain, Qt::Key_Escape);
    ASSERT_TRUE(editorClosed());

    grid.view()->setCurrentIndex(cell(grid, 1, "spmc"));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    QLineEdit* edit = editor();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->actions().size(), 1);
    edit->setText("垫片");
    // Triggering the action stands for a click on the button. The checks below follow without
    // waiting: text and editor must be settled by the time trigger() returns.
    edit->actions().first()->trigger();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toString(), "spmc");
    // The text typed so far is kept, and the editor is gone before the form picks a value.
    EXPECT_EQ(shown(1, "spmc"), "垫片");
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(GridTest, FrozenColumnsStayWhileTheOthersScroll)
{
    grid.setFrozenColumnCount(2);  // 商品编号 and 商品名称; the hidden 流水号 before them goes along
    showGrid();
    QTableView* frozen = grid.frozenView();
    ASSERT_TRUE(frozen->isVisible());
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString field = grid.column(c).field;
        // Both views have the same model and thus the same column numbers; the frozen one hides
        // all but its own two. The hidden lsh does not count towards the 2 and stays hidden here
        // too.
        EXPECT_EQ(frozen->isColumnHidden(c), field != "spbh" && field != "spmc") << field.toStdString();
    }
    EXPECT_EQ(frozen->width(), 80 + 120);
    const QRect nameCell = frozen->visualRect(cell(grid, 0, "spmc"));

    // Scroll to the far right through the grid's scroll bar.
    QScrollBar* bar = scrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_GT(grid.view()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->visualRect(cell(grid, 0, "spmc")), nameCell);
    // The main view has its own copy of the frozen columns, which does scroll away. What stays in
    // place is the copy in the frozen view.
    EXPECT_LT(grid.view()->visualRect(cell(grid, 0, "spmc")).left(), 0);

    // Moving left from the last column never leaves the current cell under the frozen ones.
    grid.setRowSelect(false);
    grid.view()->setCurrentIndex(cell(grid, 0, "ysh"));
    grid.setFocus();
    for (const char* field : {"lrsj", "rq", "je", "dj", "sl"}) {
        QTest::keyClick(grid.view(), Qt::Key_Left);
        ASSERT_EQ(grid.view()->currentIndex(), cell(grid, 0, field));
        // The frozen view covers the left 200 pixels of the main one. A cell scrolled just to the
        // viewport's edge would lie hidden beneath it, so scrolling has to stop at the frozen
        // width.
        EXPECT_GE(grid.view()->visualRect(grid.view()->currentIndex()).left(), frozen->width()) << field;
    }
    QTest::keyClick(grid.view(), Qt::Key_Left);
    EXPECT_EQ(grid.view()->currentIndex(), cell(grid, 0, "spmc"));
    EXPECT_EQ(frozen->visualRect(cell(grid, 0, "spmc")), nameCell);

    // Columns cannot be moved into or out of the frozen ones; among the others they can.
    QHeaderView* header = grid.view()->horizontalHeader();
    // Visual places 0 to 2 hold lsh, spbh and spmc, so the boundary is 3. Moving je to 1 would
    // enter the frozen part and spmc to 6 would leave it; both are undone. Moving ysh to 3 lands
    // just after the boundary and stands.
    header->moveSection(grid.visualIndex(grid.columnOf("je")), 1);
    header->moveSection(grid.visualIndex(grid.columnOf("spmc")), 6);
    header->moveSection(grid.visualIndex(grid.columnOf("ysh")), 3);
    QStringList order;
    for (const grid::GridColumn& c : grid.columnsInVisualOrder())
        order << c.field;
    EXPECT_EQ(order, QStringList({"lsh", "spbh", "spmc", "ysh", "sl", "dj", "je", "rq", "lrsj"}));

    // Titles and cells of the frozen columns answer as the others do; keys stay with the grid.
    QSignalSpy clicked(&grid, &grid::DataGrid::titleClicked);
    QTest::mouseClick(frozen->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      titlePoint(frozen->horizontalHeader(), grid.columnOf("spmc")));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "spmc");
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(cell(grid, 2, "spbh")).center());
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(set.recNo(), 3);
    EXPECT_EQ(QApplication::focusWidget(), grid.view());

    // Resizing a frozen column moves the edge of the frozen ones.
    header->resizeSection(grid.columnOf("spbh"), 100);
    EXPECT_EQ(frozen->width(), 100 + 120);

    grid.setFrozenColumnCount(0);
    EXPECT_FALSE(frozen->isVisible());
}

TEST_F(GridTest, FooterCellsLineUpWithTheirColumns)
{
    grid.setFooterVisible(true);
    grid.setFrozenColumnCount(1);
    showGrid();
    // Compares left edges in the grid's coordinates, because views and footer each count from
    // their own origin. A frozen column is measured in the frozen view, since the main view's copy
    // scrolls away beneath it.
    const auto checkAligned = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.view()->isColumnHidden(c))
                continue;
            const bool frozen = !grid.frozenView()->isColumnHidden(c);
            const QTableView* shownIn = frozen ? grid.frozenView() : grid.view();
            const QRect inView = shownIn->visualRect(cell(grid, 0, grid.column(c).field));
            const QRect inFooter = grid.footer()->cellRect(c);
            EXPECT_EQ(shownIn->viewport()->mapTo(&grid, inView.topLeft()).x(),
                      grid.footer()->mapTo(&grid, inFooter.topLeft()).x())
                << grid.column(c).field.toStdString();
            EXPECT_EQ(shownIn->columnWidth(c), inFooter.width());
        }
    };
    checkAligned("at the start");
    QHeaderView* header = grid.view()->horizontalHeader();
    header->resizeSection(grid.columnOf("spmc"), 200);
    // With one frozen column the boundary is 2, after lsh and spbh, so je may go to place 2, the
    // first one that is free to change.
    header->moveSection(grid.visualIndex(grid.columnOf("je")), 2);
    checkAligned("after a resize and a move");
    scrollBar()->setValue(130);
    checkAligned("scrolled");
    // The loop above skips hidden columns; for them the footer must give an empty rectangle.
    EXPECT_TRUE(grid.footer()->cellRect(grid.columnOf("lsh")).isEmpty());
}

TEST_F(GridTest, ColumnLayoutReadsBackAsTheUserLeftIt)
{
    showGrid();
    QHeaderView* header = grid.view()->horizontalHeader();
    header->resizeSection(grid.columnOf("spmc"), 155);
    // Nothing is frozen here, so rq may go in front of spbh. The hidden lsh keeps place 0 and is
    // part of the list, which is why the target is 1 and spmc is found at index 3.
    header->moveSection(grid.visualIndex(grid.columnOf("rq")), 1);
    const QList<grid::GridColumn> layout = grid.columnsInVisualOrder();
    QStringList order;
    for (const grid::GridColumn& c : layout)
        order << c.field;
    EXPECT_EQ(order, QStringList({"lsh", "rq", "spbh", "spmc", "sl", "dj", "je", "lrsj", "ysh"}));
    EXPECT_EQ(layout[3].width, 155);
    EXPECT_EQ(layout[0].width, grid::GridColumn::DefaultWidth);  // hidden, keeps its width
    EXPECT_FALSE(layout[0].visible);

    // A new column set starts from its own order and widths.
    grid.setColumns(goodsColumns());
    // Moves and widths live in the header's sections, so setting columns has to put them back: rq
    // returns from place 1 to 6 and spmc from 155 to 120 pixels.
    EXPECT_EQ(grid.visualIndex(grid.columnOf("rq")), 6);
    EXPECT_EQ(grid.view()->columnWidth(grid.columnOf("spmc")), 120);
    EXPECT_TRUE(grid.view()->isColumnHidden(grid.columnOf("lsh")));
}

} // namespace
