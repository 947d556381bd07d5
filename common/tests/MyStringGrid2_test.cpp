/*
 * Checks the grid in two settings. Without a window, the tests fill it from text rows, call one
 * operation and compare the stored cells, captions, alignments and header texts. With a shown
 * window, they compare cell rectangles and coordinate lookups with the view's own layout, and
 * drive the three kinds of cell editor by keyboard and mouse. Grid coordinates include the caption
 * row 0 and the number column 0, which the model behind the view leaves out, so grid cell (col,
 * row) is model index (row - 1, col - 1).
 */
#include "common/MyStringGrid2.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A grid from rows written "col0|col1|col2"; row 0 holds the captions.
void fill(TMyStringGrid2& grid, const QStringList& rows)
{
    grid.setRowCount(int(rows.size()));
    // The caption row decides the number of columns, so it needs as many cells as the longest row.
    // value(0) also copes with an empty list, which then gives one column.
    grid.setColCount(int(rows.value(0).split('|').size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows[row].split('|');
        for (int col = 0; col < cells.size(); ++col)
            grid.setCells(col, row, cells[col]);
    }
}

// The reverse of fill. It reads the stored cells and not the displayed ones, so a row that shows
// its number in column 0 still starts with an empty text here.
QStringList rowsOf(const TMyStringGrid2& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.ColCount(); ++col)
            cells << grid.Cells(col, row);
        rows << cells.join('|');
    }
    return rows;
}

// Rows 2 and 3 carry text in column 0, which reveals whether an operation touches that column. Row
// 3 has blanks for the trim case.
const QStringList Lines = {"|名称|数量", "|a|1", "x|b|2", " y |  c |3 "};

TEST(MyStringGrid2, RowOperationsKeepCaptionsAndRowNumbers)
{
    struct Case {
        const char* name;
        QStringList before;
        std::function<void(TMyStringGrid2&)> act;
        QStringList after;
    };
    // Deleting a row moves the later rows up, with their column 0. Emptying and trimming start at
    // column 1 and spare the caption row: row 2 becomes "x||", and " y " keeps its blanks. Row
    // numbers outside the data rows change nothing.
    const Case cases[] = {
        {"delete the only data row", {"|名称|数量", "|a|1"}, [](auto& g) { g.DelRow(1); }, {"|名称|数量"}},
        {"delete a middle row", Lines, [](auto& g) { g.DelRow(1); }, {"|名称|数量", "x|b|2", " y |  c |3 "}},
        {"delete the last row", Lines, [](auto& g) { g.DelRow(3); }, {"|名称|数量", "|a|1", "x|b|2"}},
        {"delete the caption row: ignored", Lines, [](auto& g) { g.DelRow(0); }, Lines},
        {"delete past the end: ignored", Lines, [](auto& g) { g.DelRow(4); }, Lines},
        {"delete a negative row: ignored", Lines, [](auto& g) { g.DelRow(-1); }, Lines},
        {"empty row 0: ignored", Lines, [](auto& g) { g.DelRowContent(0); }, Lines},
        {"empty past the end: ignored", Lines, [](auto& g) { g.DelRowContent(4); }, Lines},
        {"empty one row", Lines, [](auto& g) { g.DelRowContent(2); }, {"|名称|数量", "|a|1", "x||", " y |  c |3 "}},
        {"empty all rows", Lines, [](auto& g) { g.DelContent(); }, {"|名称|数量", "||", "x||", " y ||"}},
        {"trim all rows", Lines, [](auto& g) { g.TrimContent(); }, {"|名称|数量", "|a|1", "x|b|2", " y |c|3"}},
        {"append rows", {"|名称|数量", "|a|1"}, [](auto& g) { g.AppendRows(2); }, {"|名称|数量", "|a|1", "||", "||"}},
    };
    for (const Case& c : cases) {
        TMyStringGrid2 grid;
        fill(grid, c.before);
        c.act(grid);
        EXPECT_EQ(rowsOf(grid), c.after) << c.name;
    }
}

TEST(MyStringGrid2, RowRemovedThenAppendedComesBackEmpty)
{
    TMyStringGrid2 grid;
    fill(grid, Lines);
    grid.DelRow(3);
    grid.AppendRows(1);
    // Three empty cells: the text of the deleted row 3 must not turn up again when the grid grows
    // back to that size.
    EXPECT_EQ(rowsOf(grid).last(), "||");
}

TEST(MyStringGrid2, FindsTheFirstRowThatIsBlankUnderTheGivenCaptions)
{
    struct Case {
        const char* name;
        QStringList rows;
        QStringList captions;
        int row;
        int rowCount;
    };
    // In the first case row 2 has blanks under both captions and wins over the fully empty row 3,
    // although its third column holds "x". Where no row qualifies, one is appended and its number
    // returned: three rows become four, and the new one is row 3.
    const Case cases[] = {
        {"blanks count as empty, other columns do not matter",
         {"|名称|数量|备注", "|a|1|", "| |  |x", "||"}, {"名称", "数量"}, 2, 4},
        {"every row taken: one is appended", {"|名称|数量", "|a|", "|b|"}, {"名称"}, 3, 4},
        {"no data row yet", {"|名称|数量"}, {"名称"}, 1, 2},
    };
    for (const Case& c : cases) {
        TMyStringGrid2 grid;
        fill(grid, c.rows);
        // Must run before the row count is read, because this call may append a row.
        EXPECT_EQ(grid.GetCanInputContentRow(c.captions), c.row) << c.name;
        EXPECT_EQ(grid.RowCount(), c.rowCount) << c.name;
    }
}

TEST(MyStringGrid2, CellsAreAddressedByTheirExactCaption)
{
    TMyStringGrid2 grid;
    fill(grid, {"|名称|Qty", "|a|12.5", "|b|abc"});

    grid.SetCellValue("名称", 2, QStringLiteral("螺丝"));
    EXPECT_EQ(grid.Cells(1, 2), "螺丝");
    // A raw Currency unit is one ten-thousandth, so -1 reads as "-0.0001", and 12.5 further down
    // corresponds to 125000.
    grid.SetCellValue("Qty", 2, Currency::fromRaw(-1));
    EXPECT_EQ(grid.GetCellValue("Qty", 2), "-0.0001");
    grid.SetCellValue("Qty", 2, Currency::fromInt(3));
    // A whole amount is written without decimals.
    EXPECT_EQ(grid.GetCellValue("Qty", 2), "3");

    // The third argument selects the numeric reading and is returned if the text is no number, as
    // "abc" shows below with two different fallbacks.
    EXPECT_EQ(grid.GetCellValue("Qty", 1, Currency()), Currency::fromRaw(125000));
    grid.setCells(2, 2, "abc");
    EXPECT_EQ(grid.GetCellValue("Qty", 2, Currency()), Currency());
    EXPECT_EQ(grid.GetCellValue("Qty", 2, Currency::fromInt(7)), Currency::fromInt(7));

    // Case, blanks and unknown captions find no column: nothing is read or written.
    for (const char* missing : {"qty", "名称 ", "单价"}) {
        EXPECT_EQ(grid.ColOfCaption(missing), -1) << missing;
        grid.SetCellValue(missing, 1, QStringLiteral("x"));
        EXPECT_EQ(grid.GetCellValue(missing, 1), "") << missing;
    }
    // Compares the whole grid, so a write under an unknown caption would show up in whichever cell
    // it landed.
    EXPECT_EQ(rowsOf(grid), QStringList({"|名称|Qty", "|a|12.5", "|螺丝|abc"}));
}

TEST(MyStringGrid2, ShowsRowNumbersUnlessColumnZeroHoldsText)
{
    TMyStringGrid2 grid;
    // Row 2 has just blanks in column 0, which counts as no text, so its number is shown. Row 3
    // shows its own text in place of the number 3.
    fill(grid, {"|名称", "|a", "  |b", "合计|c"});
    grid.setXuHaoLieBiaoTi("序号");

    EXPECT_EQ(grid.DisplayText(0, 0), "序号");
    EXPECT_EQ(grid.DisplayText(0, 1), "1");
    EXPECT_EQ(grid.DisplayText(0, 2), "2");
    EXPECT_EQ(grid.DisplayText(0, 3), "合计");
    EXPECT_EQ(grid.DisplayText(1, 0), "名称");
    EXPECT_EQ(grid.DisplayText(1, 3), "c");
    // The frozen headers show the same texts.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), "2");
    EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical).toString(), "合计");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "名称");
}

TEST(MyStringGrid2, ColumnAlignmentsFollowTheColumnCount)
{
    TMyStringGrid2 grid;
    fill(grid, {"|a|b", "|1|2"});
    grid.setColAligns(0, taCenter);
    // Column 0 gets an alignment other than the default, so that the fallback for columns outside
    // the grid can be told from a plain default below.
    grid.setColAligns(2, taRightJustify);
    grid.setColAligns(3, taRightJustify); // outside: ignored
    grid.setColAligns(-1, taRightJustify);

    EXPECT_EQ(grid.ColAligns(1), taLeftJustify);
    EXPECT_EQ(grid.ColAligns(2), taRightJustify);
    EXPECT_EQ(grid.ColAligns(3), taCenter); // outside: column 0's
    EXPECT_EQ(grid.ColAligns(-1), taCenter);
    // Model index (0, 1) is grid row 1, column 2, the column set to the right above.
    const auto shown = grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(shown, Qt::AlignRight | Qt::AlignVCenter);

    grid.setColCount(5);
    EXPECT_EQ(grid.ColAligns(3), taLeftJustify);
    EXPECT_EQ(grid.ColAligns(4), taLeftJustify);
    // Shrinking to two columns drops column 2 along with its right alignment; without that, the
    // old setting would return when the column is added again.
    grid.setColCount(2);
    grid.setColCount(3);
    EXPECT_EQ(grid.ColAligns(2), taLeftJustify); // a column dropped and added again starts afresh
}

// Shows a grid that is too large for its window. The columns take 51 + 7 * 80 = 611 pixels against
// a width of 400, and 20 rows do not fit into 200, so there are cells outside the visible area in
// both directions.
class ShownGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 200);
        grid.setColCount(8);
        grid.setRowCount(20);
        // Differs from the other widths, so a mix-up with column 0 shows.
        grid.setColWidths(0, 51);
        for (int col = 1; col < grid.ColCount(); ++col)
            grid.setColWidths(col, 80);
        grid.show();
        // Rectangles and editors depend on the finished layout. If the window does not appear in
        // time, the test body is skipped.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, stocktest::WaitMs));
    }

    // Where the view itself puts a data cell, in the grid's coordinates, with the grid line
    // at its right and bottom that the view leaves out.
    QRect viewCell(int col, int row)
    {
        // visualRect answers in viewport coordinates, hence the shift by the viewport's position
        // in the next line.
        const QRect item = grid.visualRect(grid.model()->index(row - 1, col - 1));
        return item.adjusted(0, 0, 1, 1).translated(grid.viewport()->pos());
    }

    // Enter closes the editor (and so writes the cell) once the event loop runs.
    static bool closed(QWidget* editor)
    {
        // QPointer turns null when the editor is deleted, so the polling below does not touch a
        // dead widget. An editor that is merely hidden counts as closed too.
        QPointer<QWidget> open(editor);
        return stocktest::waitUntil([&] { return open.isNull() || !open->isVisible(); });
    }

    TMyStringGrid2 grid;
};

TEST_F(ShownGrid, CellRectanglesMatchTheView)
{
    EXPECT_EQ(grid.CellRect(2, 3), viewCell(2, 3));
    // Frozen cells have no model index to ask the view about. They are checked through a data cell
    // that shares their row or column.
    EXPECT_EQ(grid.CellRect(0, 3).top(), viewCell(2, 3).top());
    EXPECT_EQ(grid.CellRect(0, 3).width(), 51);
    EXPECT_EQ(grid.CellRect(2, 0).left(), viewCell(2, 3).left());
    // QRect::bottom is the last pixel inside, so one more is the first pixel of the next row.
    EXPECT_EQ(grid.CellRect(0, 0).bottom() + 1, grid.CellRect(0, 1).top());
    EXPECT_TRUE(grid.CellRect(2, 19).isEmpty()); // below the visible rows
    EXPECT_TRUE(grid.CellRect(8, 1).isEmpty());  // no such column
}

TEST_F(ShownGrid, CoordinatesFindCellsWithTheirEdgeRules)
{
    // The cases are placed relative to this cell, and so hold for any font or row height.
    const QRect cell = grid.CellRect(2, 3);
    const int lastCol = grid.ColCount() - 1;
    const int lastRow = grid.RowCount() - 1;
    struct Case {
        const char* name;
        int x, y;
        int col, row;
    };
    // Columns and rows treat their first pixel differently. At cell.left() the column is already 2
    // and one pixel before it still 1, but at cell.top() no row matches. A point without a match
    // gives the last column or row, here 7 and 19, and not -1.
    const Case cases[] = {
        {"inside", cell.left() + 5, cell.top() + 5, 2, 3},
        {"left edge belongs to the column", cell.left(), cell.top() + 1, 2, 3},
        {"the pixel before it to the previous one", cell.left() - 1, cell.top() + 1, 1, 3},
        {"top edge belongs to no row", cell.left() + 1, cell.top(), 2, lastRow},
        {"caption row", cell.left() + 1, grid.CellRect(2, 0).center().y(), 2, 0},
        {"row number column", grid.CellRect(0, 3).center().x(), cell.top() + 1, 0, 3},
        {"beyond everything", 10000, 10000, lastCol, lastRow},
    };
    for (const Case& c : cases) {
        // Starts at values no case expects, so an output left unset is noticed.
        int col = -1, row = -1;
        grid.GetCellByCoordinate(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(grid.GetColByCX(c.x), c.col) << c.name;
        EXPECT_EQ(grid.GetRowByCY(c.y), c.row) << c.name;
    }
}

TEST_F(ShownGrid, ScrolledOutColumnsAreNotFound)
{
    // Taken before scrolling, while column 1 is still visible at this place.
    const int x = grid.CellRect(1, 0).left() + 5;
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // An empty rectangle tells that column 1 has left the view; the lookup is checked after that.
    ASSERT_TRUE(stocktest::waitUntil([&] { return grid.CellRect(1, 0).isEmpty(); }));
    EXPECT_NE(grid.GetColByCX(x), 1);
    EXPECT_EQ(grid.GetColByCX(grid.CellRect(0, 0).center().x()), 0); // the frozen column stays
}

TEST_F(ShownGrid, SimpleEditorWritesTheTypedText)
{
    std::vector<std::pair<int, int>> asked;
    // Leaves the style untouched, which gives the plain line edit, and records the cells it was
    // asked about. One edit must ask exactly once, for column 3 and row 2.
    grid.setOnGetEditStyle([&](int col, int row, TMyStringGrid2::TEditStyle&) { asked.emplace_back(col, row); });
    grid.setCurrentCell(3, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    // Cell editors are children of the viewport, so that is where the tests look for them.
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(closed(editor));
    EXPECT_EQ(grid.Cells(3, 2), "abc");
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST_F(ShownGrid, EllipsisButtonReportsTheCurrentCellAndItsHandlerMayFillTheCell)
{
    grid.setCells(2, 0, "商品名称");
    // Only column 2 changes the style; other columns keep what was passed in.
    grid.setOnGetEditStyle([](int col, int, TMyStringGrid2::TEditStyle& style) {
        if (col == 2)
            style = TMyStringGrid2::esEllipsis;
    });
    TMyStringGrid2* sender = nullptr;
    int clickedCol = -1, clickedRow = -1;
    grid.setOnEditButtonClick([&](TMyStringGrid2* s, int col, int row) {
        sender = s;
        clickedCol = col;
        clickedRow = row;
        // Writes to the cell by its caption, not to the editor. The name matches because the
        // caption of column 2 was set at the start of the test.
        s->SetCellValue("商品名称", row, QStringLiteral("螺丝钉"));
    });
    grid.setCurrentCell(2, 4);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* button = grid.viewport()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    grid.setButtonWidth(33); // reaches the open editor
    EXPECT_EQ(button->width(), 33);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(sender, &grid);
    EXPECT_EQ(clickedCol, 2);
    EXPECT_EQ(clickedRow, 4);
    // The editor is still open after the click. It must have taken over the handler's text, since
    // Enter below writes the editor's text to the cell and would otherwise undo the change.
    auto* edit = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "螺丝钉"); // the open editor shows what the handler wrote
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(closed(edit));
    EXPECT_EQ(grid.Cells(2, 4), "螺丝钉");
}

TEST_F(ShownGrid, PickListOffersTheItemsOfTheCell)
{
    grid.setOnGetEditStyle([](int, int, TMyStringGrid2::TEditStyle& style) { style = TMyStringGrid2::esPickList; });
    int askedCol = -1, askedRow = -1;
    // The handler fills the list passed to it and notes the cell, which must be the one being
    // edited.
    grid.setOnGetPickListitems([&](int col, int row, QStringList& items) {
        askedCol = col;
        askedRow = row;
        items << "个" << "箱" << "千克";
    });
    grid.setCells(1, 5, "箱");
    grid.setCurrentCell(1, 5);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(askedCol, 1);
    EXPECT_EQ(askedRow, 5);
    EXPECT_EQ(combo->count(), 3);
    // The cell's present text is preselected, although it is the second item.
    EXPECT_EQ(combo->currentText(), "箱");
    // 8 is the row limit before any is set; the new limit of 5 has to reach the combo box that is
    // already open.
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    grid.setDropDownRows(5);
    EXPECT_EQ(combo->maxVisibleItems(), 5);

    // Index 2 is "千克". The cell itself is read after the current cell has moved.
    combo->setCurrentIndex(2);
    grid.setCurrentCell(2, 5); // moving on commits the editor
    EXPECT_EQ(grid.Cells(1, 5), "千克");
}

// A cell typed into and then left by clicking another control, as a user types a goods name
// and clicks "保存": the clicked control's handler already reads the typed text, whatever
// editor the cell has.
TEST(MyStringGrid2Focus, LeavingAnOpenEditorHandsItsTextToTheCell)
{
    // One round per editor style, each with its own window, because each kind of editor has its
    // own way to lose the focus.
    const struct {
        const char* name;
        TMyStringGrid2::TEditStyle style;
    } cases[] = {{"plain", TMyStringGrid2::esSimple},
                 {"ellipsis", TMyStringGrid2::esEllipsis},
                 {"pick list", TMyStringGrid2::esPickList}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* grid = new TMyStringGrid2(&window);
        auto* save = new QPushButton(QStringLiteral("保存"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(save);
        grid->setColCount(3);
        grid->setRowCount(4);
        grid->setCells(1, 0, QStringLiteral("商品名称"));
        grid->setOnGetEditStyle([&](int, int, TMyStringGrid2::TEditStyle& style) { style = c.style; });
        QString seenBySave;
        // Reads the cell while the click is being handled, which is earlier than the check after
        // the click and is the moment that matters to a save handler.
        QObject::connect(save, &QPushButton::clicked, [&] { seenBySave = grid->Cells(1, 2); });
        window.show();
        window.activateWindow();
        // Keyboard focus goes to widgets of the active window, so the focus steps below need this
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, stocktest::WaitMs));

        grid->setFocus();
        grid->setCurrentCell(1, 2);
        QTest::keyClick(grid, Qt::Key_F2);
        // Accepts the editor itself or a widget inside it, since the ellipsis and pick list
        // editors may pass the focus on to an inner line edit.
        ASSERT_TRUE(stocktest::waitUntil([&] { return grid->viewport()->isAncestorOf(QApplication::focusWidget()); }));
        // Types into whatever holds the focus, so the same step serves all three styles. No pick
        // list items are supplied, so the third round enters a text that is not on the list.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("M6x20"));

        // Pressing the button moves the focus and the click is reported on release, so the editor
        // has to hand over its text in between.
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(seenBySave, QStringLiteral("M6x20"));
        EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("M6x20"));
    }
}

} // namespace
