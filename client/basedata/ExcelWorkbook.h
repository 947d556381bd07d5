#pragma once
// An Excel 97-2003 workbook read as the import reads it: every worksheet is a table whose first
// row names the columns and whose further rows are its records, and a cell is read as the kind
// of the table column it fills.

#include "platform/base/Currency.h"
#include "platform/xls/WorkbookReader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class TExcelWorkbook {
public:
    // Closes any workbook open before. Throws xls::Error when the file cannot be read as a workbook.
    void Open(const QString& file);
    void Close();
    bool Connected() const { return m_book.isOpen(); }
    QStringList SheetNames() const { return m_book.sheetNames(); }

    // Makes `sheet` the table that FieldNames, RecordCount and Value read. Throws xls::Error
    // when the workbook has no such sheet.
    void OpenTable(const QString& sheet);
    // The texts of the first row, in order; a blank one is named "F" + its 1-based column number.
    const QStringList& FieldNames() const { return m_fieldNames; }
    // The first field of that name, ignoring case; -1 for none.
    int FieldIndex(const QString& name) const;
    // Rows of the used range after the first.
    int RecordCount() const;
    // Record `record` (0-based) of field `field`.
    xls::CellValue Value(int record, int field) const;

private:
    xls::WorkbookReader m_book;
    QStringList m_fieldNames;
};

// A cell as one kind of value. An empty cell, or one holding only blanks, reads as 0, as the
// empty text and as false; nullopt means the cell holds something that is not of that kind.
// Whole numbers and numeric texts are integers, fractions rounded half away from zero. A text may
// carry thousands separators and a currency sign before it ("¥1,234").
std::optional<qint64> CellAsInteger(const xls::CellValue& cell);
// Numbers and numeric texts ("1,234.50", "¥5.00"), at four decimals.
std::optional<Currency> CellAsCurrency(const xls::CellValue& cell);
// Numbers as their shortest exact text, dates as "yyyy-MM-dd", times as "hh:mm:ss".
QString CellAsText(const xls::CellValue& cell);
// True for numbers other than 0 and the text "true", false for 0 and "false" (letter case
// ignored).
std::optional<bool> CellAsBoolean(const xls::CellValue& cell);

// A date or date and time cell, or a text such as "2024-3-15", "2024/3/15" or
// "2024-3-15 08:30:00". An empty cell holds no date, which is not an error.
struct TCellDateTime {
    bool Empty = false;
    QDateTime Value;  // valid unless Empty
};
std::optional<TCellDateTime> CellAsDateTime(const xls::CellValue& cell);
