// The spreadsheet exports: the report's texts on a grid, written as an Excel 97-2003 workbook
// or as an XML spreadsheet.

#include "platform/report/ExportWriters.h"
#include "platform/report/Values.h"
#include "platform/xls/WorkbookWriter.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

namespace report::exporting {
namespace {

constexpr double Tolerance = 1.0;  // mm within which edges count as one
// Grid rows run on through the whole report; dividing by this gives the sheet, the remainder the
// row within it.
constexpr int RowsPerSheet = xls::Sheet::MaxRows;

// Sorted representative positions of clusters of values lying within Tolerance of each other.
std::vector<double> clusters(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    // Each value is measured from the start of its cluster and not from its neighbour, so a run of
    // close values cannot stretch one cluster on and on: 10, 10.8 and 11.5 give the starts 10 and
    // 11.5.
    for (double v : values)
        if (out.empty() || v - out.back() > Tolerance)
            out.push_back(v);
    return out;
}

int clusterOf(const std::vector<double>& starts, double v)
{
    const auto it = std::upper_bound(starts.begin(), starts.end(), v + Tolerance);
    return std::max(0, int(it - starts.begin()) - 1);
}

// Counts the digits shown after the point, trailing zeros included: "12.50" gives 2. It stops at
// 4, the highest of the number styles that writeXmlSpreadsheet defines.
int decimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < text.size() && text[i].isDigit(); ++i)
        ++n;
    return std::min(n, 4);
}

// A number or date when the text shows one, so that the sheet can compute with it.
void typedValue(const PageItem& item, SheetCell& cell)
{
    const QString shown = item.text.trimmed();
    if (isNumber(item.value)) {
        // The number is read back from the text, so the cell holds what the page shows and not the
        // value behind it: 12.345 printed as 12.35 goes in as 12.35. Text that does not parse
        // leaves the cell as text.
        if (const auto parsed = Currency::parse(shown)) {
            cell.value = *parsed;
            cell.decimals = decimalsOf(shown);
        }
    } else if (const auto* d = std::get_if<QDate>(&item.value)) {
        // A date goes in as a date only when the page shows exactly this form; in another form it
        // stays text, so the sheet keeps the printed look.
        if (shown == d->toString(QStringLiteral("yyyy-MM-dd")))
            cell.value = *d;
    } else if (const auto* dt = std::get_if<QDateTime>(&item.value)) {
        if (shown == dt->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            cell.value = *dt;
    }
}

} // namespace

SheetGrid sheetGrid(const PreparedReport& report)
{
    SheetGrid grid;
    std::vector<double> lefts;
    for (const PreparedPage& page : report.pages)
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text && !item.text.trimmed().isEmpty())
                lefts.push_back(item.rect.left());
    // Columns come from the whole report, so that a table running over several pages keeps the
    // same columns; rows are worked out page by page below.
    const std::vector<double> columns = clusters(lefts);
    grid.columnWidths.assign(columns.size(), 0);
    // A column reaches to the next one's left edge: starts at 10, 40 and 90 mm give widths 30 and
    // 50. The last has no neighbour and takes its widest text further down.
    for (size_t c = 0; c + 1 < columns.size(); ++c)
        grid.columnWidths[c] = columns[c + 1] - columns[c];

    // The map sorts by row, then column. Both writers rely on that order, since they walk the
    // cells once and open sheets and rows as the numbers grow.
    std::map<std::pair<int, int>, SheetCell> cells;
    int rowBase = 0;
    for (const PreparedPage& page : report.pages) {
        std::vector<double> tops;
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text && !item.text.trimmed().isEmpty())
                tops.push_back(item.rect.top());
        const std::vector<double> rows = clusters(tops);
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Text || item.text.trimmed().isEmpty())
                continue;
            const int row = rowBase + clusterOf(rows, item.rect.top());
            const int column = clusterOf(columns, item.rect.left());
            if (size_t(column) + 1 == columns.size())
                grid.columnWidths[size_t(column)] = std::max(grid.columnWidths[size_t(column)], item.rect.width());
            SheetCell& cell = cells[{row, column}];
            if (cell.text.isEmpty()) {
                cell.row = row;
                cell.column = column;
                cell.text = item.text;
                typedValue(item, cell);
            } else {
                // Two texts in one cell: keep both, as text.
                cell.text += u' ' + item.text;
                cell.value = FieldNull{};
            }
        }
        // The next page continues below this one; a page without texts adds no rows.
        rowBase += int(rows.size());
    }
    grid.rowCount = rowBase;
    for (auto& [key, cell] : cells)
        grid.cells.push_back(std::move(cell));
    return grid;
}

void writeXls(const PreparedReport& report, const QString& path)
{
    const SheetGrid grid = sheetGrid(report);
    // Too many columns are refused before the workbook is begun.
    if (grid.columnWidths.size() > size_t(xls::Sheet::MaxColumns))
        throw ExportFailure{QStringLiteral("报表需要%1列，一张工作表最多%2列").arg(grid.columnWidths.size()).arg(xls::Sheet::MaxColumns)};
    try {
        xls::WorkbookWriter book;
        xls::Sheet* sheet = nullptr;
        int sheetIndex = -1;
        // Starts a new sheet when the row falls outside the current one. It cannot go back to an
        // earlier sheet, so rows must come in ascending order. Each sheet gets the column widths
        // again.
        auto sheetFor = [&](int row) -> xls::Sheet& {
            if (row / RowsPerSheet != sheetIndex) {
                sheetIndex = row / RowsPerSheet;
                sheet = &book.addSheet(QStringLiteral("Sheet%1").arg(sheetIndex + 1));
                for (size_t c = 0; c < grid.columnWidths.size(); ++c)
                    sheet->setColumnWidth(int(c), std::clamp(grid.columnWidths[c] / 1.9, 1.0, 255.0));
            }
            return *sheet;
        };
        // Makes the first sheet even when the report has no texts.
        sheetFor(0);
        for (const SheetCell& cell : grid.cells) {
            xls::Sheet& s = sheetFor(cell.row);
            const int row = cell.row % RowsPerSheet;
            if (const auto* c = std::get_if<Currency>(&cell.value))
                s.writeCurrency(row, cell.column, *c, cell.decimals);
            else if (const auto* d = std::get_if<QDate>(&cell.value))
                s.writeDate(row, cell.column, *d);
            else if (const auto* dt = std::get_if<QDateTime>(&cell.value))
                s.writeDateTime(row, cell.column, *dt);
            else
                s.writeText(row, cell.column, cell.text);
        }
        book.save(path);
    } catch (const xls::Error& e) {
        throw ExportFailure{e.message()};
    }
}

void writeXmlSpreadsheet(const PreparedReport& report, const QString& path)
{
    const SheetGrid grid = sheetGrid(report);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    // Elements in the default namespace, attributes with the "ss:" prefix, as Excel writes it.
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(ss);
    xml.writeNamespace(ss, QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Styles"));
    // Makes one cell style. Attributes go to the element opened last, so the format lands on
    // NumberFormat; an empty element needs no end call, and the one here closes Style.
    auto style = [&](const QString& id, const QString& format) {
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(ss, QStringLiteral("ID"), id);
        xml.writeEmptyElement(QStringLiteral("NumberFormat"));
        xml.writeAttribute(ss, QStringLiteral("Format"), format);
        xml.writeEndElement();
    };
    // n0 to n4 match the range of decimalsOf, and cells pick theirs by number: 2 decimals use n2
    // with the format 0.00.
    for (int d = 0; d <= 4; ++d)
        style(QStringLiteral("n%1").arg(d), d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, u'0'));
    style(QStringLiteral("d"), QStringLiteral("yyyy\\-mm\\-dd"));
    style(QStringLiteral("dt"), QStringLiteral("yyyy\\-mm\\-dd\\ hh:mm:ss"));
    xml.writeEndElement();  // Styles

    // Shared by all sheets: each takes the cells up to its last row and the next goes on from
    // there.
    size_t next = 0;
    // Rounds up, with at least one sheet for a report without texts. If a sheet held 100 rows, 250
    // rows would give 349 / 100 = 3.
    const int sheets = std::max(1, (grid.rowCount + RowsPerSheet - 1) / RowsPerSheet);
    for (int s = 0; s < sheets; ++s) {
        xml.writeStartElement(QStringLiteral("Worksheet"));
        xml.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Sheet%1").arg(s + 1));
        xml.writeStartElement(QStringLiteral("Table"));
        for (double width : grid.columnWidths) {
            xml.writeEmptyElement(QStringLiteral("Column"));
            // Widths are in points here, with 5 mm as the least: 30 mm gives 85.0.
            xml.writeAttribute(ss, QStringLiteral("Width"), QString::number(std::max(width, 5.0) * 72 / 25.4, 'f', 1));
        }
        int openRow = -1;
        for (; next < grid.cells.size() && grid.cells[next].row / RowsPerSheet == s; ++next) {
            const SheetCell& cell = grid.cells[next];
            if (cell.row != openRow) {
                if (openRow >= 0)
                    xml.writeEndElement();
                openRow = cell.row;
                xml.writeStartElement(QStringLiteral("Row"));
                // The index counts from 1 and starts over on each sheet; giving it lets rows
                // without cells be left out.
                xml.writeAttribute(ss, QStringLiteral("Index"), QString::number(cell.row % RowsPerSheet + 1));
            }
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeAttribute(ss, QStringLiteral("Index"), QString::number(cell.column + 1));
            QString type = QStringLiteral("String"), data = cell.text;
            if (const auto* c = std::get_if<Currency>(&cell.value)) {
                // Attributes of Cell must be written before Data is opened.
                xml.writeAttribute(ss, QStringLiteral("StyleID"), QStringLiteral("n%1").arg(cell.decimals));
                type = QStringLiteral("Number");
                data = c->toSqlText();
            } else if (const auto* d = std::get_if<QDate>(&cell.value)) {
                xml.writeAttribute(ss, QStringLiteral("StyleID"), QStringLiteral("d"));
                type = QStringLiteral("DateTime");
                // DateTime data carries a time as well, so a plain date gets midnight.
                data = d->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000");
            } else if (const auto* dt = std::get_if<QDateTime>(&cell.value)) {
                xml.writeAttribute(ss, QStringLiteral("StyleID"), QStringLiteral("dt"));
                type = QStringLiteral("DateTime");
                data = dt->toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
            }
            xml.writeStartElement(QStringLiteral("Data"));
            xml.writeAttribute(ss, QStringLiteral("Type"), type);
            xml.writeCharacters(data);
            xml.writeEndElement();  // Data
            xml.writeEndElement();  // Cell
        }
        if (openRow >= 0)
            xml.writeEndElement();  // Row
        xml.writeEndElement();      // Table
        xml.writeEndElement();      // Worksheet
    }
    xml.writeEndElement();  // Workbook
    xml.writeEndDocument();
    saveText(path, out);
}

} // namespace report::exporting
