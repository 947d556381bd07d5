#pragma once
// Values as report expressions compute with them: FieldValue, with amounts kept fixed-point.
// Numbers rank integer < Currency < double: an operation takes the higher kind of its operands,
// so amounts and quantities stay exact unless a double is involved. NULL acts as 0 in
// arithmetic and as an empty text in a concatenation.

#include "platform/base/FieldValue.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace report {

// A value that does not fit an operation (a text times a number, a date compared with a
// number, an integer overflow, a division by zero).
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

enum class BinaryOperator { Add, Subtract, Multiply, Divide, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

bool isNumber(const FieldValue& v);
// The plain text of a value (see ds::plainText): "12.5", "2024-03-01", empty for NULL.
QString valueText(const FieldValue& v);
// The value by a display picture: numbers by a number picture, dates and times by a date
// picture; any other value, or an empty picture, as its plain text.
QString formattedText(const FieldValue& v, const QString& picture);

// Conversions for program functions reading their arguments: numbers convert among each
// other, a text is parsed strictly, NULL gives 0. nullopt when the value does not convert.
std::optional<Currency> toCurrency(const FieldValue& v);
std::optional<double> toDouble(const FieldValue& v);
// Whole numbers only (a Currency or double with a fraction does not convert).
std::optional<int64_t> toInteger(const FieldValue& v);

// Truth of a condition: a Boolean, a number other than zero; NULL is false. Throws ValueError
// for texts and dates.
bool truthOf(const FieldValue& v);

// Applies an arithmetic or comparison operator; throws ValueError when the operands do not fit.
// "+" with a text on either side concatenates. "/" of integers or amounts gives an amount
// rounded to four decimals.
FieldValue applyOperator(BinaryOperator op, const FieldValue& a, const FieldValue& b);
FieldValue negate(const FieldValue& v);

// Orders two values for MIN and MAX and the comparison operators: numbers of any kind by value,
// texts by character codes, dates and date-times by time. Throws ValueError for values that
// cannot be ordered against each other. NULL counts as 0 against a number, as "" against a text.
int compare(const FieldValue& a, const FieldValue& b);

} // namespace report
