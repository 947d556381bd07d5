#pragma once
// The line grid of the document entry forms: a string grid whose row 0 holds the column
// captions and whose column 0 holds the row numbers, addressed as Cells(col, row) with both
// included. Row 0 is shown as the frozen top header and column 0 as the frozen left header;
// the other cells scroll and can be edited in place, with a plain editor, an editor with an
// ellipsis button, or a pick list, as OnGetEditStyle chooses per cell.
//
// Columns are found by their caption (the exact row-0 text). A caption that no column has
// addresses no cell: reading gives empty text and writing changes nothing.
//
// Coordinates (GetColByCX, GetRowByCY, CellRect) are in the grid widget's own coordinates;
// mouse positions of the viewport map there with viewport()->mapTo(grid, pos).

#include "common/GridAlignment.h"
#include "platform/base/Currency.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

class QAbstractButton;

class TMyStringGrid2 : public QTableView {
    Q_OBJECT
public:
    enum TEditStyle { esSimple, esEllipsis, esPickList };

    using TOnGridEditButtonClick = std::function<void(TMyStringGrid2* Sender, int ACol, int ARow)>;
    using TOnGetEditStyle = std::function<void(int ACol, int ARow, TEditStyle& EditStyle)>;
    using TOnGetPickListItems = std::function<void(int ACol, int ARow, QStringList& Items)>;

    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;

    // Five columns and five rows, like a fresh string grid.
    explicit TMyStringGrid2(QWidget* parent = nullptr);
    ~TMyStringGrid2() override;

    // Counts include the caption row and the row-number column; neither goes below 1.
    int ColCount() const;
    void setColCount(int count);
    int RowCount() const;
    void setRowCount(int count);

    QString Cells(int ACol, int ARow) const;
    void setCells(int ACol, int ARow, const QString& text);
    // What a cell shows: column 0 shows the row number unless it holds non-blank text, and
    // cell (0, 0) shows XuHaoLieBiaoTi.
    QString DisplayText(int ACol, int ARow) const;

    int ColWidths(int ACol) const;
    void setColWidths(int ACol, int width);

    // Alignment of a column's cells. Reading outside the columns gives column 0's; writing
    // outside them is ignored. New columns are left-aligned.
    TAlignment ColAligns(int Index) const;
    void setColAligns(int Index, TAlignment value);

    // The current cell.
    int Col() const;
    int Row() const;
    void setCurrentCell(int ACol, int ARow);

    // The visible part of the cell; empty when the cell is hidden or scrolled out of view.
    QRect CellRect(int ACol, int ARow) const;

    QString XuHaoLieBiaoTi() const { return m_xuHaoLieBiaoTi; }
    void setXuHaoLieBiaoTi(const QString& caption);
    // Width of the ellipsis button; 0 leaves the editor's own width. Also applied to an open editor.
    int ButtonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width);
    // Rows a pick list shows at once (8 unless set). Also applied to an open editor.
    int DropDownRows() const { return m_dropDownRows; }
    void setDropDownRows(int rows);

    void setOnEditButtonClick(TOnGridEditButtonClick handler) { m_onEditButtonClick = std::move(handler); }
    void setOnGetPickListitems(TOnGetPickListItems handler) { m_onGetPickListItems = std::move(handler); }
    void setOnGetEditStyle(TOnGetEditStyle handler) { m_onGetEditStyle = std::move(handler); }

    void AppendRows(int appendRowCount);
    // Empties every cell of rows 1.. and columns 1.. (captions and row numbers stay).
    void DelContent();
    // Empties columns 1.. of one row; rows outside 1..RowCount-1 are ignored.
    void DelRowContent(int vRow);
    // Removes one row; the rows below move up. Rows outside 1..RowCount-1 are ignored.
    void DelRow(int vRow);
    // DelRow, except that the only data row is emptied instead, so that a line grid always
    // keeps a row to type in.
    void DelRowKeepingOne(int vRow);
    // Trims every cell of rows 1.. and columns 1...
    void TrimContent();

    // The first column whose visible row-0 cell holds AX (left edge included, right edge
    // excluded); the last column when none before it does.
    int GetColByCX(int AX) const;
    // The first row whose visible column-0 cell holds AY strictly inside (both edges
    // excluded); the last row when none before it does.
    int GetRowByCY(int AY) const;
    void GetCellByCoordinate(int AX, int AY, int& ACol, int& ARow) const;

    // The first row from 1 whose cells under all the given captions are blank; when every row
    // is taken, a row is appended and its index returned.
    int GetCanInputContentRow(const QStringList& EmptyField);

    // The column captioned Field (exact text of row 0), or -1.
    int ColOfCaption(const QString& Field) const;
    void SetCellValue(const QString& Field, int Row, const QString& Value);
    // The amount as its shortest exact text ("12.5").
    void SetCellValue(const QString& Field, int Row, Currency Value);
    QString GetCellValue(const QString& Field, int Row) const;
    // The cell as an amount; Default when the text is not a number.
    Currency GetCellValue(const QString& Field, int Row, Currency Default) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Model;
    class Delegate;
    friend class Delegate;

    void paintCorner();
    void editButtonClicked();
    void applyEditorSettings();

    Model* m_model;
    QAbstractButton* m_corner = nullptr;
    QPointer<QWidget> m_editor; // the open in-place editor, if any
    int m_col0Width = DefaultColWidth;
    QString m_xuHaoLieBiaoTi;
    int m_buttonWidth = 0;
    int m_dropDownRows = 8;
    TOnGridEditButtonClick m_onEditButtonClick;
    TOnGetPickListItems m_onGetPickListItems;
    TOnGetEditStyle m_onGetEditStyle;
};
