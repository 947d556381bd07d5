#pragma once
// Strict text forms of values: what the data packets write and accept, and what conversions
// from text accept. "Strict" means no blanks, no grouping, no locale: a packet or a conversion
// either holds exactly the value or is refused.

#include "platform/base/FieldValue.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ds {

// "-12", "7": an optional minus and digits, within int64.
std::optional<int64_t> parseStrictInteger(QStringView text);
// "-12.5", "3", "0.0001": an optional minus, digits, optionally a point and digits, within
// Currency's range; more than four decimals round half away from zero.
std::optional<Currency> parseStrictDecimal(QStringView text);
// Decimal or exponent notation in the C locale ("1.5", "-2E+20"), or "INF", "-INF", "NAN".
std::optional<double> parseStrictFloat(QStringView text);
// Shortest text that reads back as the same double, or "INF", "-INF", "NAN".
QString floatText(double value);

// Whether an integer fits a column of `size` bytes (2 or 4; any other size is 64 bits).
bool fitsIntegerSize(int64_t value, int size);

// The plain text of a value: numbers in the C locale (fixed point shortest, "12.5"), dates
// "yyyy-MM-dd", times "hh:mm:ss" (".zzz" when there are milliseconds), date-times the date,
// a blank and the time, booleans "True"/"False", bytes and NULL empty.
QString plainText(const FieldValue& value);

} // namespace ds
