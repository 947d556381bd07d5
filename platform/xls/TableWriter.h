#pragma once
// Writes a table of any length into a workbook: a header row, then the data rows, continuing on
// a new worksheet with the header repeated whenever one is full (an Excel 97-2003 worksheet
// holds Sheet::MaxRows rows, header included). Continuation sheets are named after the first:
// "商品 (2)", "商品 (3)", ...
//
//   xls::TableWriter table(book, "商品", {"编号", "名称", "单价"});
//   for (const Goods& g : goods) {
//       table.addRow();
//       table.writeText(0, g.code);
//       table.writeCurrency(2, g.price, 2);
//   }

#include "platform/xls/WorkbookWriter.h"

#include <QStringList>
#include <map>

namespace xls {

class TableWriter {
public:
    // Adds the first sheet to `book` (see WorkbookWriter::addSheet for the errors).
    TableWriter(WorkbookWriter& book, const QString& sheetName, const QStringList& header);

    // Column width on every sheet of the table, the ones still to come included.
    void setColumnWidth(int column, double characters);

    // Starts the next data row; the write calls below fill it.
    void addRow();
    void writeText(int column, const QString& text) { cellSheet().writeText(m_row, column, text); }
    void writeNumber(int column, double value) { cellSheet().writeNumber(m_row, column, value); }
    void writeCurrency(int column, Currency value, int decimals)
    {
        cellSheet().writeCurrency(m_row, column, value, decimals);
    }
    void writeDate(int column, const QDate& date) { cellSheet().writeDate(m_row, column, date); }
    void writeDateTime(int column, const QDateTime& dateTime)
    {
        cellSheet().writeDateTime(m_row, column, dateTime);
    }

    int sheetCount() const { return m_sheetCount; }
    qint64 rowCount() const { return m_rowCount; }

private:
    void startSheet(const QString& name);
    // The sheet of the current row; throws xls::Error before the first addRow().
    Sheet& cellSheet();

    WorkbookWriter& m_book;
    QString m_baseName;
    QStringList m_header;
    std::map<int, double> m_widths;
    Sheet* m_sheet = nullptr;
    int m_sheetCount = 0;
    int m_row = 0;
    qint64 m_rowCount = 0;
};

} // namespace xls
