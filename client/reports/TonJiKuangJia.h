#pragma once
// What the two statistics bases share (TFrmTonJiBase and the charted TFrmSouZhiTonJiBase): the
// frame of the form (a tool bar over the condition pages, the splitter with its button and the
// result pages, the title in the tool bar's band), folding the condition pages, the layout kept
// on closing, and "打印报表" and "保存Excel" over the result.

#include <QString>

#include <functional>

class QHBoxLayout;
class QFrame;
class QIcon;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TCols_qv;
class TFrmBaoBiaoDaYinBase;
class TPanelSplitter;
namespace ds {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The class of a report's print form: makes a new one owned by `owner`.
using TFrmBaoBiaoDaYinBaseClass = TFrmBaoBiaoDaYinBase* (*)(QWidget* owner);

// The frame of a statistics form, its parts named as the forms name them.
struct TTonJiKuangJia {
    QFrame* tlb1;           // the tool bar; the form adds its buttons to `bar`
    QHBoxLayout* bar;
    QTabWidget* pgc1;       // the condition pages, of a fixed width, with the page ts1 "查询条件"
    QWidget* ts1;
    QScrollArea* scroll;    // fills ts1; the form stacks its conditions in `page` from the top
    QWidget* pageWidget;
    QVBoxLayout* page;
    TPanelSplitter* spl4;   // cannot be dragged; carries btn12 "<"
    QPushButton* btn12;
    QTabWidget* pgc2;       // the result pages, the rest of the window; the form adds them
    QLabel* pnl4;           // the title, bold, 16 pixels high
};

// Lays the frame out on `form`: the tool bar on top, below it pgc1 (`pgc1Width` wide), spl4 and
// pgc2. The scroll area is named `scrollName`.
TTonJiKuangJia BuildTonJiKuangJia(QWidget* form, int pgc1Width, const QString& scrollName);

// A flat tool button of the tool bar `bar`, its glyph above its caption.
QToolButton* NewToolButton(QWidget* bar, const QString& name, const QString& caption, const QIcon& glyph);
// The title pnl4 centred over the result pages, in the tool bar's band.
void PlaceTitle(QLabel* pnl4, const QWidget* pgc2, const QWidget* tlb1);
// btn12: hides or shows the condition pages, "<" while they show and ">" while hidden.
void ToggleConditionPages(QWidget* pgc1, QPushButton* btn12);
// On closing: the user's column order and widths read back and the layout saved, sort included;
// a file that cannot be written is logged.
void SaveLayout(TCols_qv& cols, const grid::DataGrid* grid, const QString& file);

// "保存Excel": without rows "当前没有可供操作的记录！"; otherwise the save dialog DlgSave1, the
// chosen name with the extension ".xls", the question before an existing file is replaced, then
// every row of the grid as an Excel sheet. The current directory is the settings folder again
// afterwards, on every path.
void BaoCunExcel(QWidget* owner, const grid::DataGrid* grid, bool hasRows);

// "打印报表": without rows "当前没有可供操作的记录！"; otherwise the template dialog for the
// template kind `DanJuMuBanName`, and unless it was cancelled the print form of `daYinClass` with
// the template chosen, `rows` as "主表" and `tiaoJian` as "统计条件"; `prepare` (may be empty) runs
// on it before its SetOtherCds; then the preview or the print at once, as the dialog answered.
void DaYinBaoBiao(QWidget* owner, const QString& DanJuMuBanName, TFrmBaoBiaoDaYinBaseClass daYinClass,
                  const ds::DataSet& rows, const ds::DataSet& tiaoJian, bool hasRows,
                  const std::function<void(TFrmBaoBiaoDaYinBase&)>& prepare = {});
