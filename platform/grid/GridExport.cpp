/*
 * Writes a data set into a worksheet through a table writer. exportToXls binds each column to its
 * field once, then walks the records and hands each bound value to writeValue, which picks the
 * cell type from the type the value holds. The workbook is built in full before it is saved.
 */
#include "platform/grid/GridExport.h"

#include "platform/dataset/ValueText.h"
#include "platform/grid/ColumnBinding.h"
#include "platform/xls/TableWriter.h"

#include <algorithm>
#include <cmath>

namespace grid {
namespace {

// Pixels of a grid column to characters of the worksheet's default font.
constexpr double PixelsPerCharacter = 7.0;

// The digits of the field's picture win; when the picture has no point (-1), the field's own
// decimals count. The clamp keeps either within 0 and Currency::Scale.
int exportDecimals(const ds::Field& field)
{
    const int fromPicture = pictureDecimals(field.displayFormat);
    return std::clamp(fromPicture >= 0 ? fromPicture : field.decimals, 0, Currency::Scale);
}

void writeValue(xls::TableWriter& table, int column, const GridColumn& gridColumn, const ds::Field& field,
                const FieldValue& value)
{
    if (isNull(value))
        return;
    // This test comes before the type dispatch, so a numeric 1 in a check box column goes out as
    // the text key. A value that is neither key leaves the cell empty.
    if (gridColumn.checkBox) {
        if (const std::optional<bool> checked = checkKey(value))
            table.writeText(column, checkKeyText(*checked));
        return;
    }
    if (const auto* c = std::get_if<Currency>(&value)) {
        table.writeCurrency(column, *c, exportDecimals(field));
    } else if (const auto* i = std::get_if<int64_t>(&value)) {
        table.writeNumber(column, double(*i));
    } else if (const auto* d = std::get_if<double>(&value)) {
        // A worksheet holds no infinities or NaN; those go as the text the grid shows.
        if (std::isfinite(*d))
            table.writeNumber(column, *d);
        else
            table.writeText(column, field.displayText(value));
    } else if (const auto* date = std::get_if<QDate>(&value)) {
        table.writeDate(column, *date);
    } else if (const auto* dateTime = std::get_if<QDateTime>(&value)) {
        table.writeDateTime(column, *dateTime);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        table.writeText(column, *text);
    } else if (!std::holds_alternative<QByteArray>(value)) {
        // Types without a branch of their own go as display text; byte arrays write nothing.
        table.writeText(column, field.displayText(value));
    }
}

} // namespace

// Only the part before the first semicolon counts, and counting stops at the first character other
// than 0 or #: "0.0#;0" gives 2, "0.00%" gives 2, and "0." gives 0, not -1.
int pictureDecimals(const QString& picture)
{
    const QString section = picture.section(u';', 0, 0);
    const qsizetype point = section.indexOf(u'.');
    if (point < 0)
        return -1;
    int digits = 0;
    for (qsizetype i = point + 1; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i)
        ++digits;
    return digits;
}

void exportToXls(const ds::DataSet* set, const QList<GridColumn>& columns, const QString& path,
                 const QString& sheetName)
{
    QStringList header;
    std::vector<ColumnBinding> bindings;
    for (const GridColumn& c : columns) {
        header << columnCaption(set, c);
        bindings.push_back(bindColumn(set, c));
    }
    xls::WorkbookWriter book;
    xls::TableWriter table(book, sheetName, header);
    // A default column of 64 pixels becomes about 9.1 characters; 255 is the widest column Excel
    // allows.
    for (int c = 0; c < columns.size(); ++c)
        table.setColumnWidth(c, std::min(255.0, columns[c].width / PixelsPerCharacter));
    const int rows = set ? set->recordCount() : 0;
    for (int r = 0; r < rows; ++r) {
        table.addRow();
        for (int c = 0; c < columns.size(); ++c) {
            // A column without a field keeps its title and leaves its cells empty.
            if (bindings[size_t(c)].field >= 0)
                writeValue(table, c, columns[c], bindings[size_t(c)].format,
                           set->valueAt(r, bindings[size_t(c)].field));
        }
    }
    // The path is first used here, so an exception while the table is being filled touches no
    // file.
    book.save(path);
}

} // namespace grid
