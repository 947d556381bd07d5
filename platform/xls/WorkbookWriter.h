#pragma once
// Writer of Excel 97-2003 workbooks (.xls, BIFF8 in a compound file).
//
//   xls::WorkbookWriter book;
//   xls::Sheet& sheet = book.addSheet("商品");
//   sheet.setColumnWidth(0, 20);
//   sheet.writeText(0, 0, "名称");
//   sheet.writeCurrency(1, 0, price, 2);
//   book.save(path);                       // throws xls::Error
//
// Cells are encoded as they are written, so memory grows with the encoded file (about 10 to 18
// bytes per cell plus each distinct text once), never with a cell object per cell. Cells hold
// values only, never formulas. A worksheet holds at most Sheet::MaxRows rows and
// Sheet::MaxColumns columns; TableWriter continues a long table on further sheets.

#include "platform/base/Currency.h"
#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QIODevice;

namespace xls {

namespace detail {
class SharedStrings;
}

// One worksheet of a workbook being written. Rows and columns count from 0. Cells may come in
// any order (row by row, left to right is cheapest); a cell written twice keeps the last value.
// A cell outside the worksheet's limits throws xls::Error and writes nothing.
class Sheet {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // Longest text a cell holds; longer texts are cut to it.
    static constexpr int MaxTextLength = 32767;

    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet();

    const QString& name() const { return m_name; }

    // Width in characters of the default font (0 to 255).
    void setColumnWidth(int column, double characters);

    // An empty text leaves the cell empty.
    void writeText(int row, int column, const QString& text);
    // Throws xls::Error for infinities and NaN, which a worksheet cannot hold.
    void writeNumber(int row, int column, double value);
    // The amount as a number shown with `decimals` decimals (0 to 4; others are clamped).
    void writeCurrency(int row, int column, Currency value, int decimals);
    // Shown as "yyyy-mm-dd". An invalid date leaves the cell empty; a date a worksheet cannot
    // hold as a date (before 1900-01-01 or after 9999-12-31) is written as that text.
    void writeDate(int row, int column, const QDate& date);
    // Shown as "yyyy-mm-dd hh:mm:ss", the wall-clock date and time as the value holds them.
    // Invalid and out-of-range values as for writeDate.
    void writeDateTime(int row, int column, const QDateTime& dateTime);

    bool isEmpty() const { return m_cells.isEmpty(); }

private:
    friend class WorkbookWriter;
    Sheet(const QString& name, detail::SharedStrings& strings);

    static void checkCell(int row, int column);
    void writeBlank(int row, int column);
    void writeRk(int row, int column, quint16 style, double value);
    void appendCell(quint16 type, int row, int column, quint16 style, const char* value,
                    int valueSize);
    // Sorts the cells by row and column and drops overwritten ones, when writes came unordered.
    void putInOrder();
    QByteArray leadingRecords() const;
    QByteArray trailingRecords(bool active) const;
    qint64 streamSize(bool active) const;
    bool writeTo(QIODevice& out, bool active) const;
    quint32 textCellCount() const { return m_textCells; }

    QString m_name;
    detail::SharedStrings& m_strings;
    QByteArray m_cells;              // encoded cell records
    std::map<int, quint16> m_widths; // column -> width in 1/256 characters
    bool m_inOrder = true;
    int m_lastKey = -1;
    int m_firstRow = MaxRows, m_lastRow = -1, m_firstColumn = MaxColumns, m_lastColumn = -1;
    quint32 m_textCells = 0;
};

class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A new worksheet after the existing ones. Throws xls::Error for a name Excel refuses:
    // empty, longer than 31 characters, holding one of : \ / ? * [ ], starting or ending with
    // an apostrophe, or equal (ignoring case) to the name of another sheet of the workbook.
    Sheet& addSheet(const QString& name);
    int sheetCount() const { return int(m_sheets.size()); }
    Sheet& sheet(int index) { return *m_sheets.at(index); }

    // Writes the workbook to `path` atomically: the file appears whole or not at all.
    // Throws xls::Error when the workbook has no sheet or the file cannot be written.
    // The workbook stays usable; it may be extended and saved again.
    void save(const QString& path);

private:
    QByteArray globalRecords(std::vector<qsizetype>& sheetOffsetPositions) const;

    std::unique_ptr<detail::SharedStrings> m_strings;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

} // namespace xls
