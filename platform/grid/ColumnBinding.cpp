/*
 * Resolves a column's field name in the data set and falls back when there is no set or no such
 * field, so callers get a binding with field -1 or a plain caption.
 */
#include "platform/grid/ColumnBinding.h"

#include "platform/dataset/ValueText.h"

namespace grid {

ColumnBinding bindColumn(const ds::DataSet* set, const GridColumn& column)
{
    ColumnBinding binding;
    if (!set)
        return binding;
    binding.field = set->fieldIndex(column.field);
    if (binding.field < 0)
        return binding;
    binding.format = set->field(binding.field);
    if (!column.displayFormat.isEmpty())
        binding.format.displayFormat = column.displayFormat;
    return binding;
}

QString columnCaption(const ds::DataSet* set, const GridColumn& column)
{
    if (!column.caption.isEmpty())
        return column.caption;
    const int field = set ? set->fieldIndex(column.field) : -1;
    return field < 0 ? column.field : set->field(field).caption();
}

std::optional<bool> checkKey(const FieldValue& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    // Other types are compared by their plain text, so the number 1 and the string "1" need no
    // separate cases.
    const QString text = ds::plainText(value);
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    return std::nullopt;
}

} // namespace grid
