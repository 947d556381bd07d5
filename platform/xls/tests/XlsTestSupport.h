#pragma once
// Helpers of the workbook tests: cell values as comparable text, and whole sheets read back.

#include "platform/xls/WorkbookReader.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <vector>

namespace xlstest {

// "empty", "int:5", "double:0.10000000000000001", "text:…", "date:2024-02-29",
// "datetime:2024-02-29 23:59:59", "time:12:00:00": exact, and readable in a failure.
inline QString describe(const xls::CellValue& value)
{
    struct Describe {
        QString operator()(std::monostate) const { return QStringLiteral("empty"); }
        QString operator()(qint64 v) const { return QStringLiteral("int:%1").arg(v); }
        QString operator()(double v) const { return QStringLiteral("double:") + QString::number(v, 'g', 17); }
        QString operator()(const QString& v) const { return QStringLiteral("text:") + v; }
        QString operator()(const QDate& v) const { return QStringLiteral("date:") + v.toString(Qt::ISODate); }
        QString operator()(const QDateTime& v) const
        {
            return QStringLiteral("datetime:") + v.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        QString operator()(const QTime& v) const { return QStringLiteral("time:") + v.toString(Qt::ISODate); }
    };
    return std::visit(Describe{}, value);
}

inline QString describeNumber(double v) { return describe(xls::CellValue(v)); }

// Every cell of the selected sheet, row by row.
inline std::vector<std::vector<xls::CellValue>> readCells(const xls::WorkbookReader& book)
{
    std::vector<std::vector<xls::CellValue>> rows(book.rowCount());
    for (int r = 0; r < book.rowCount(); ++r)
        for (int c = 0; c < book.columnCount(); ++c)
            rows[r].push_back(book.cell(r, c));
    return rows;
}

} // namespace xlstest
