#pragma once
// TCangKuSangPinBiaoGe, the goods grid of the warehouse documents (other stock-out, other
// stock-in, stock count) and of the two grids of the assembly document: a string grid of goods
// lines with a quantity and a remark, its ">" "+" "-" buttons and its popup menu, and how the
// grid behaves while a line is typed: editing per cell, the quantity normalised when a cell is
// left, the goods picker behind the ellipsis of the name and model cells, the goods hint asked
// for after every character, Enter moving on or opening the picker, rows added and removed,
// the column dialog, loading lines and locking the grid for viewing.
//
// The entry form owns the grid object and places its Panel; it hands the grid's key presses to
// KeyPress from its key preview and asks HintWanted when the goods hint cycle runs. Cells are
// addressed by the captions of their columns.

#include "common/ColsQv.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class TFrmDanJuXinXiBase;
class TMyStringGrid2;
namespace ds {
class DataSet;
}

class TCangKuSangPinBiaoGe : public QObject {
    Q_OBJECT
public:
    // The object names of the grid's controls on its form.
    struct TMingZi {
        const char* StrGrd;       // "StrGrd1"
        const char* BtnLie;       // ">": column dialog ("btn10")
        const char* BtnJia;       // "+": one row more ("btn9")
        const char* BtnJian;      // "-": the last row less ("btn8")
        const char* Pm;           // popup menu ("pm1")
        const char* ShanChuHang;  // "删除当前行" ("N1")
        const char* ZhuiJiaHang;  // "追加一行" ("N2")
    };

    static constexpr int DefaultRowCount = 8;
    static const QString SpmcCaption;  // "商品名称"
    static const QString XhggCaption;  // "型号规格"
    static const QString BzCaption;    // "备注"

    // A grid of `form` on the column set `cols`, its controls made in `parent`.
    TCangKuSangPinBiaoGe(TFrmDanJuXinXiBase& form, TCols_qv& cols, const TMingZi& names, QWidget* parent);

    TFrmDanJuXinXiBase& Form;
    TCols_qv& Cols;
    QString SlCaption = QStringLiteral("数量");  // the quantity column; "损溢数量" in the stock count
    // "+", "-" and ">" in view mode: true tells "在查看单据时，不支持该操作！", false does nothing.
    bool TellsInView = true;

    QWidget* Panel;  // the buttons above the grid
    TMyStringGrid2* StrGrd;
    QToolButton* BtnLie;
    QToolButton* BtnJia;
    QToolButton* BtnJian;
    QMenu* Pm;
    QAction* ShanChuHang;
    QAction* ZhuiJiaHang;

    // The stored row count of the grid (caption row included): below 2 gives 8.
    static int RowCountSetting(int stored);
    // Columns from Cols and `rowCount` rows.
    void ChuShiHua(int rowCount);

    // Trims the cell (col, row) and normalises the quantity of `row`: the cell read as a
    // number (0 when it is none) at the quantity decimals, or empty when the row has no goods
    // name. JiSuanJinE() works on the current cell.
    void JiSuanJinE(int col, int row);
    void JiSuanJinE();

    // Whether `object` is the grid or inside it (its editors).
    bool Owns(const QObject* object) const;

    // A key pressed in the grid, seen by the form's key preview before the grid. A character
    // other than Enter asks for the goods hint; Enter while no hint shows moves to the next
    // cell, or opens the goods picker in an empty name or model cell. True when taken.
    bool KeyPress(QObject* watched, QKeyEvent* event);

    // Whether the goods hint should show for the current cell, for which text and where (in
    // the form's coordinates).
    bool HintWanted(QString& Str1, int& vLeft, int& vTop, int& vWidth);
    // The current row from the goods hint's current record; the hint is hidden and the
    // grid focused on the quantity cell.
    bool SangPinZiDonSangPin();
    // The goods list as a picker for `row`: the chosen goods fills the columns whose captions
    // the list's column set has; the cursor then goes to the quantity cell.
    void XuanZeSangPin(int row);

    // Rows 1.. from the visible rows of `lines` in their order, each cell the field of the
    // column of the same caption (decimal columns at their decimals).
    void FillLines(ds::DataSet& lines);
    // Grows the grid to lineCount + 1 rows when it has fewer data rows than lineCount.
    void GrowFor(int lineCount);
    // The rows 1.. whose goods name is not empty, in order.
    std::vector<int> GoodsRows() const;
    // The quantity of `row` as SQL text: the cell read as a number, 0 when it is none.
    QString SlSql(int row) const;

    // View mode: no edit styles, no cell handler, no ellipsis, no editing, no popup menu.
    void Lock();
    bool IsLocked() const { return m_locked; }
    // The user's column order and widths into Cols.
    void KeepLayout();

    // Buttons and menu.
    void BtnJiaClick();       // "+"
    void BtnJianClick();      // "-"
    void BtnLieClick();       // ">"
    void ShanChuHangClick();  // "删除当前行"
    void ZhuiJiaHangClick();  // "追加一行"
    // A right press at `pos` of the viewport: that cell becomes current, then the popup opens.
    void RightPress(const QPoint& pos);

signals:
    // A key reached the grid (the assembly form follows which grid the goods hint serves).
    void KeyReceived();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refusedInView();
    int slCol() const;
    static bool isGoodsCaption(const QString& caption);
    void cellSelected(int col, int previousCol, int previousRow);
    void leftGrid();
    void moveToSl(int row);

    int m_editTriggers;
    bool m_selectCellAttached = true;
    bool m_locked = false;
};
