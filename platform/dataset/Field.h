#pragma once
// The description of one data set column and the rules that tie a FieldValue to it.

#include "platform/base/FieldValue.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace ds {

// Misuse of a data set (unknown field, edit outside an edit, a value that does not fit its
// field, a missing required value). The message is meant for the log and the user.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

enum class FieldType {
    String,    // QString, size = width in characters
    Integer,   // int64_t, size = bytes of the column: 2, 4 or 8
    Fixed,     // Currency, size = total digits, decimals = digits after the point
    Float,     // double
    Date,      // QDate
    Time,      // QTime
    DateTime,  // QDateTime (local time)
    Boolean,   // bool
    Text,      // QString of a text BLOB
    Binary,    // QByteArray of a binary BLOB
};

struct Field {
    QString name;
    QString displayName;  // caption in grids; the name when empty
    FieldType type = FieldType::String;
    int size = 0;
    int decimals = 0;
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    // Picture for display: numbers "0.00", "#,##0.00", "0.##"; dates "yyyy-mm-dd",
    // "yyyy-mm-dd hh:nn:ss". Empty shows the value's plain text.
    QString displayFormat;

    QString caption() const { return displayName.isEmpty() ? name : displayName; }
    bool isNumeric() const
    {
        return type == FieldType::Integer || type == FieldType::Fixed || type == FieldType::Float;
    }
    // The text a grid shows for a value of this field (empty for NULL).
    QString displayText(const FieldValue& value) const;

    bool operator==(const Field&) const = default;
};

// The value converted to the alternative that a field of this type stores, or nullopt when it
// cannot be: numbers convert among the numeric types (integers must fit the field's size),
// a date and a date-time into each other, text parses strictly into numbers, dates
// ("yyyy-mm-dd"), times and date-times ("yyyy-mm-dd hh:mm:ss"), and any value but bytes gives
// its text for a text field. NULL stays NULL.
std::optional<FieldValue> convertValue(const FieldValue& value, const Field& field);

// Whether v is held in the alternative that fields of this type store (NULL always fits).
bool holdsFieldType(const FieldValue& v, const Field& field);

} // namespace ds
