#pragma once
// What the reports over documents share about their rows: the entry form that shows the
// document behind a row, chosen by the row's kind code (djlx) among the kinds a report lists,
// and the opening row some reports put in front of their rows.

#include "client/documents/DanJuXinXiBase.h"
#include "platform/base/FieldValue.h"
#include "platform/dataset/DataSet.h"

#include <QList>
#include <QPair>
#include <QString>

// The entry form class and its settings key of a document of kind `djlx`, taken from the
// kinds table; false when `djlx` is not one of `codes`, the kinds the report opens (an opening
// row's 0 among them).
bool DanJuXinXiOfDjlx(int djlx, const QList<int>& codes, TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname);

// Puts a row with `values` (field name, value) in front of the first row of `rows` and posts
// it; the other fields stay empty.
void InsertQiQianHang(ds::DataSet& rows, const QList<QPair<QString, FieldValue>>& values);

// Loads result packet `xml` into `set`; false after the box "结果集转换失败！" and a log entry.
bool LoadTempResult(ds::DataSet& set, const QString& xml);
