#pragma once
// How one column of a data grid is configured: the data set field it shows and how it shows it.
// Columns bind to fields by name (ignoring case), so a grid can be configured before its data
// set is loaded and keeps its columns when the data set is reloaded; a column whose field the
// data set lacks shows empty cells.

#include <QString>
#include <Qt>

namespace grid {

// The in-place editor of a cell: a plain line, or a line with an ellipsis button whose click
// the grid reports (the form then picks a value, e.g. from a list).
enum class EditStyle { Plain, Ellipsis };

// What the footer row shows under a column.
enum class FooterKind {
    None,
    Sum,    // exact total of a numeric field over the shown rows, in the column's display format
    Count,  // number of shown rows
    Text,   // footerText as it stands ("合计")
};

struct GridColumn {
    static constexpr int DefaultWidth = 64;

    QString field = {};
    QString caption = {};  // title; the field's own caption when empty
    int width = DefaultWidth;
    bool visible = true;
    // Horizontal alignment of the cells; none: numbers right, everything else left.
    Qt::Alignment alignment = {};
    // Logical column: a check box, checked for the value "1", unchecked for "0"; toggling
    // writes "1" or "0" (converted to the field's type).
    bool checkBox = false;
    bool readOnly = false;
    // Picture for numbers and dates ("#,##0.00", "yyyy-mm-dd"); empty: the field's own.
    QString displayFormat = {};
    FooterKind footer = FooterKind::None;
    QString footerText = {};
    // Alignment of the footer cell; none: as the cells.
    Qt::Alignment footerAlignment = {};
};

} // namespace grid
