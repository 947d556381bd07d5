#pragma once
// What the paged lists share: the basic-data lists and the record picker page through one
// relation with the same paging buttons, status line, find bar and sort and column dialogs.
// Each list keeps its own state and statements; these routines are the steps that are alike.

#include "common/ColsQv.h"
#include "common/QvClasses.h"

#include <QString>

#include <optional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTextEdit;
class QWidget;
namespace grid {
class DataGrid;
}
namespace ds {
class DataSet;
}

// Whether a load reads the count again. Moving through the pages of one condition, sorting it
// otherwise or reading it at another page size keeps its count.
enum class TRecount { Yes, No };

// The paging buttons: 上一页, 下一页, 到首页, 到尾页 and 到指定页.
enum class TPageMove { Previous, Next, First, Last, Chosen };

// The page a paging button moves to from page `current` of `pages`: nothing when the button
// refuses (the refusal told) or the user cancels the page input. With no pages at all a list
// counts as being on its last page.
std::optional<int> PageMoveTarget(TPageMove move, int current, int pages);

// "修改每页记录数": the page size the user types over `current`, the prompt followed by
// `advice`; nothing when cancelled or not a whole number above 0 (told).
std::optional<int> AskRecordsInAPage(int current, const QString& advice);

// The status line with its five numbers in bold.
void ShowStatusText(QTextEdit* edit, int records, int rowsPerPage, int pages, int page, int rowsOnPage);

// The find column list: the captions of every column not always hidden, in column order.
void FillFindColumns(QComboBox* columns, const TCols_qv& cols);
// Prepares the operator list and the value control for a column of data kind `kind`: the
// date picker for dates (with their display format), the value edit otherwise, disabled and
// grey for a logical column.
void PrepareFindControls(TSuJuLeiXin_qv kind, QComboBox* operators, QLineEdit* value, QDateTimeEdit* date);

// "查找": the condition " where ..." the find bar asks for on the column whose caption
// `columns` shows; a number is trimmed in its edit first. Nothing when no column is chosen or
// a number does not read as one (told).
std::optional<QString> FindBarCondition(const TCols_qv& cols, const QComboBox* columns, const QComboBox* operators,
                                        QLineEdit* value, const QDateTimeEdit* date);

// The sort button's caption: "多列排序" for a multi-column sort, else "单列排序".
QString SortTypeCaption(const TCols_qv& cols);

// The sort dialog on `cols`; true when it saved a new sort (the caller reloads).
bool RunSortDialog(QWidget* owner, TCols_qv& cols);

// "设置": the grid's order and widths into `cols`, then the column dialog in show mode; when
// it saved, the grid is rebuilt from `cols` and its titles re-marked. True when it saved.
bool RunColumnDialog(QWidget* owner, TCols_qv& cols, grid::DataGrid* grid);

// A record written elsewhere reaches the open lists as a notice whose first packet holds its
// row: that packet into `into`, on its first row. False, logged under `code`, when the notice
// carries none or it cannot be read.
bool LoadNoticeRow(const TCommandInfo& Cmd, ds::DataSet& into, qint64 code);

// The notice's row `from` written into `page`, field by field by name: appended as a new row, or
// over the current row. A value that does not fit its field stays empty. False, with the row
// left as it was and logged under `code`, when the page refuses it.
enum class TNoticeRowWrite { Append, Replace };
bool WriteNoticeRow(ds::DataSet& page, const ds::DataSet& from, TNoticeRowWrite how, qint64 code);

// The row `from` of an "added" notice `Cmd` taken into `page`, keyed by `keyField`:
// - a row of the same key already on the page is replaced (its notice was queued before the page
//   was read, or came twice), and the count stays;
// - a notice queued before the list's count was read (serial up to `countReadAfter`) whose row
//   is not on the page is ignored: the count holds it already, and another page the row;
// - any other is appended: the page and the count hold one row more.
// The cursor stands on the row taken. Failures are logged under `code`.
enum class TAddedRow { Appended, Replaced, Ignored };
TAddedRow TakeAddedRow(ds::DataSet& page, const ds::DataSet& from, const QString& keyField, const TCommandInfo& Cmd,
                       uint64_t countReadAfter, qint64 code);

// "保存Excel": asks for an .xls file (the extension added when missing, an existing file only
// after the overwrite question) and writes what `grid` shows into it; a failed write is told
// and logged under `failCode`. The current folder is the program's settings folder again after.
void SaveGridAsXls(QWidget* owner, const grid::DataGrid* grid, qint64 failCode);

// Result `i` of a query call as packet text; empty when the answer has no such text.
QString PacketAt(const Variant& data, qsizetype i);
