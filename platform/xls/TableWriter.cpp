/*
 * Spreads one table over as many worksheets as its rows need. addRow() moves m_row on and starts a
 * new sheet when the current one is full; the cell calls in the header go through cellSheet() to
 * that row. startSheet() puts m_row back to 0, the header row.
 */
#include "platform/xls/TableWriter.h"

namespace xls {

TableWriter::TableWriter(WorkbookWriter& book, const QString& sheetName, const QStringList& header)
    : m_book(book), m_baseName(sheetName), m_header(header)
{
    if (header.size() > Sheet::MaxColumns)
        throw Error(QStringLiteral("A worksheet holds at most %1 columns, the table has %2")
                        .arg(Sheet::MaxColumns).arg(header.size()));
    startSheet(sheetName);
}

void TableWriter::setColumnWidth(int column, double characters)
{
    m_sheet->setColumnWidth(column, characters);
    m_widths[column] = characters;
}

void TableWriter::addRow()
{
    // Rows run from 0 to MaxRows - 1. With the suffix " (2)" of 4 characters, the base name is cut
    // to 27 to keep within 31.
    if (m_row + 1 == Sheet::MaxRows) {
        const QString suffix = QStringLiteral(" (%1)").arg(m_sheetCount + 1);
        startSheet(m_baseName.left(31 - suffix.size()) + suffix);
    }
    ++m_row;
    ++m_rowCount;
}

void TableWriter::startSheet(const QString& name)
{
    m_sheet = &m_book.addSheet(name);
    ++m_sheetCount;
    for (const auto& [column, width] : m_widths)
        m_sheet->setColumnWidth(column, width);
    for (int column = 0; column < m_header.size(); ++column)
        m_sheet->writeText(0, column, m_header[column]);
    m_row = 0;
}

Sheet& TableWriter::cellSheet()
{
    if (m_row == 0)
        throw Error(QStringLiteral("TableWriter: addRow() must come before the row's cells"));
    return *m_sheet;
}

} // namespace xls
