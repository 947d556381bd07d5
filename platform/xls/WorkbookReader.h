#pragma once
// Reader of Excel 97-2003 workbooks (.xls) on FreeXL: sheet names, then one sheet's cells.
//
//   xls::WorkbookReader book;
//   book.open(path);                          // throws xls::Error
//   book.selectSheet(0);
//   for (int r = 0; r < book.rowCount(); ++r)
//       xls::CellValue v = book.cell(r, 0);
//
// The whole workbook is parsed on open and held in memory until close().

#include "platform/xls/XlsError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <variant>

namespace xls {

// One cell as the file holds it. Numbers shown with a date or time format come as dates and
// times (a date and time in local wall-clock time, rounded to the second; an invalid QDate for the
// 29 February 1900 that the 1900 date system counts); whole numbers stored in the compact form
// come as integers, other numbers as doubles; an empty cell is std::monostate.
using CellValue = std::variant<std::monostate, qint64, double, QString, QDate, QDateTime, QTime>;

class WorkbookReader {
public:
    WorkbookReader() = default;
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Closes any workbook open before. Throws xls::Error when the file is missing or unreadable,
    // is no Excel 97-2003 workbook, is damaged or is password-protected.
    void open(const QString& path);
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    QStringList sheetNames() const { return m_sheetNames; }

    // Makes a sheet (0-based) the one that rowCount(), columnCount() and cell() read; opening
    // selects sheet 0 when there is one. Throws xls::Error for an index out of range.
    void selectSheet(int index);
    int selectedSheet() const { return m_selected; }

    // The used range of the selected sheet, from row and column 0; 0 without a selected sheet.
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    // Throws xls::Error outside the used range or without a selected sheet.
    CellValue cell(int row, int column) const;

private:
    const void* m_handle = nullptr;
    QString m_path;
    QStringList m_sheetNames;
    int m_selected = -1;
    int m_rows = 0;
    int m_columns = 0;
    bool m_dates1904 = false;
};

} // namespace xls
