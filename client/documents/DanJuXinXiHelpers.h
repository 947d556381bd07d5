#pragma once
// Small pieces the trading and the money entry forms share: their edits and picker buttons,
// the handler picker, the header select of a document by serial or by number, and reading a
// field of a loaded row.

#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QDate>
#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;

// A field of the current row as text; empty when the rows have no such field.
QString FieldText(ds::DataSet& rows, const QString& field);

QLineEdit* NewDanJuEdit(const char* name, QWidget* parent, int maxLength = 0);
// A ">>" button that never takes the focus from the edit it serves.
QToolButton* NewPickerButton(const char* name, QWidget* parent);

// The employee list as a picker: the chosen employee's name and key into the two edits; true
// when one was chosen.
bool PickJinSouRen(QWidget* owner, QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenID);

// The header select of one document: the select list of `Zbzd` from the header view, by serial,
// or by number when the serial is empty.
QString DanJuHeaderSql(const TCols_qv& Zbzd, const QString& zStName, const QString& Lsh, const QString& Djbh);

// A business date as the statements write it: quoted "yyyy-m-d".
QString DanJuDateSql(const QDate& date);
