#pragma once
// Small pieces the entry forms and their dialogs share: their edits and picker buttons, reading
// a field of a loaded row, a partner record from a row, the header select of a document by
// serial or by number, the date as the statements write it, one read of several selects into
// data sets, and the settings write that logs a failure instead of stopping the close.

#include "client/basedata/ColInfoSet.h"
#include "common/ColsQv.h"
#include "platform/base/Currency.h"
#include "platform/dataset/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;
class QWidget;
class TMyStringGrid2;

// A field of the current row as text; empty when the rows have no such field.
QString FieldText(ds::DataSet& rows, const QString& field);

// A typed amount; 0 when the text is no number.
Currency AmountOf(const QString& text);

// The partner of the current row (a partner list's or the partner hint's): "dwmc", "id",
// "lxdz", "lxdh" and "lxr".
TWldwInfo WldwFromRow(ds::DataSet& row);

QLineEdit* NewDanJuEdit(const char* name, QWidget* parent, int maxLength = 0);
// An amount edit, right-aligned, starting at zero written with the amount decimals of the
// settings ("0.00"), as the amounts computed into it later are.
QLineEdit* NewAmountEdit(const char* name, QWidget* parent);
// A ">>" button that never takes the focus from the edit it serves.
QToolButton* NewPickerButton(const char* name, QWidget* parent);

// The header select of one document: the select list of `Zbzd` from the header view, by serial,
// or by number when the serial is empty.
QString DanJuHeaderSql(const TCols_qv& Zbzd, const QString& zStName, const QString& Lsh, const QString& Djbh);

// A business date as the statements write it: quoted "yyyy-m-d".
QString DanJuDateSql(const QDate& date);

// Rows 1.. of `grid` from the visible rows of `lines` in their order, as far as the grid
// reaches: each cell the field of the column of `cols` captioned like the cell's column,
// decimal columns at that column's decimals, the others as text.
void FillGridLines(TMyStringGrid2* grid, const TCols_qv& cols, ds::DataSet& lines);

// The text of the current cell of `grid`, that of an editor open on it included.
QString CurrentCellText(const TMyStringGrid2* grid);
// The next cell: the one to the right, else the first of the next row; the last cell stays.
void MoveToNextCell(TMyStringGrid2* grid);

// One read of `selects` (dmGetSj2 with the permission NeedQx), answer i loaded into *rows[i].
// False when the read failed (the data module has told the user) or an answer would not load.
bool GetSjInto(const QStringList& selects, const std::vector<ds::DataSet*>& rows, uint8_t NeedQx = 2);

// Runs a settings write; a refused write is logged, the form goes on (and closes) all the same.
void WriteDanJuSetting(const std::function<void()>& write);
