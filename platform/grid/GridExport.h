#pragma once
// Export of grid columns over a data set as an Excel 97-2003 workbook: a header row of the
// columns' titles, then one row per visible row of the data set, the columns in the order
// given. Values keep their types: text as text, amounts and other numbers as numbers shown
// with the column's decimals, dates and date-times as dates; check box columns give their
// key "1" or "0". A table longer than one worksheet continues on further sheets.

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

namespace ds {
class DataSet;
}

namespace grid {

// Throws xls::Error when the sheet name is not acceptable or the file cannot be written; the
// file appears whole or not at all. A null data set writes the header row alone.
void exportToXls(const ds::DataSet* set, const QList<GridColumn>& columns, const QString& path,
                 const QString& sheetName);

// Digits after the decimal point of a number picture ("#,##0.00" gives 2), or -1 when the
// picture has no point or is empty.
int pictureDecimals(const QString& picture);

} // namespace grid
