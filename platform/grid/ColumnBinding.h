#pragma once
// How a grid column meets its data set: the field it resolves to and the presentation the
// column gives it. The grid's cells, its footer and its export all go through these, so that
// they show a value the same way.

#include "platform/dataset/DataSet.h"
#include "platform/grid/GridColumn.h"

#include <optional>

namespace grid {

struct ColumnBinding {
    int field = -1;     // index in the data set; -1 when the data set has no such field
    ds::Field format;   // that field, with the column's display format when it has one
};

ColumnBinding bindColumn(const ds::DataSet* set, const GridColumn& column);

// The title: the column's caption, else the field's caption, else the field name.
QString columnCaption(const ds::DataSet* set, const GridColumn& column);

// The state of a check box column's cell: "1" checked, "0" unchecked (a Boolean as itself);
// nullopt for any other value, NULL included.
std::optional<bool> checkKey(const FieldValue& value);

inline QString checkKeyText(bool checked) { return checked ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace grid
