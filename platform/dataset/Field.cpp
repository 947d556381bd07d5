/*
 * Converts values to the type a field holds, checks that a value already fits its field, and
 * renders values for display. convertValue settles NULL first and then hands over to a helper for
 * the target type; these helpers return nullopt for what they cannot convert, which keeps a
 * failure apart from a legitimate NULL. Display goes through the field's picture when it has one
 * and the value is a number, date or time, and through plainText otherwise.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/ValueText.h"

#include <cmath>
#include <limits>

namespace ds {
namespace {

// Nothing is rounded to make it fit: 12.00 becomes 12, but 12.50 is refused. A source not listed
// here, such as a bool or a date, leaves i empty and is refused as well.
std::optional<FieldValue> toInteger(const FieldValue& v, int size)
{
    std::optional<int64_t> i;
    if (const auto* p = std::get_if<int64_t>(&v)) {
        i = *p;
    } else if (const auto* c = std::get_if<Currency>(&v)) {
        if (c->raw() % Currency::Factor == 0)
            i = c->raw() / Currency::Factor;
    } else if (const auto* d = std::get_if<double>(&v)) {
        // 2^63 is the first double beyond int64.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9223372036854775808.0)
            i = int64_t(*d);
    } else if (const auto* s = std::get_if<QString>(&v)) {
        i = parseStrictInteger(*s);
    }
    // The size limit applies to every source, including a value that is already an int64.
    if (!i || !fitsIntegerSize(*i, size))
        return std::nullopt;
    return FieldValue(*i);
}

std::optional<FieldValue> toFixed(const FieldValue& v)
{
    // The largest whole number whose scaled raw value still fits in int64. Both numeric branches
    // test against it before scaling, since the multiplication could overflow.
    constexpr int64_t maxUnits = std::numeric_limits<int64_t>::max() / Currency::Factor;
    if (std::holds_alternative<Currency>(v))
        return v;
    if (const auto* i = std::get_if<int64_t>(&v)) {
        if (*i > maxUnits || *i < -maxUnits)
            return std::nullopt;
        return FieldValue(Currency::fromInt(*i));
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // NaN compares false with any bound, so the finiteness test is what keeps it out.
        if (!std::isfinite(*d) || std::fabs(*d) >= double(maxUnits))
            return std::nullopt;
        return FieldValue(Currency::fromDouble(*d));
    }
    if (const auto* s = std::get_if<QString>(&v)) {
        if (auto c = parseStrictDecimal(*s))
            return FieldValue(*c);
    }
    return std::nullopt;
}

std::optional<FieldValue> toFloat(const FieldValue& v)
{
    if (std::holds_alternative<double>(v))
        return v;
    // Whole numbers beyond 2^53 may land on the nearest double; this is not treated as a failure.
    if (const auto* i = std::get_if<int64_t>(&v))
        return FieldValue(double(*i));
    if (const auto* c = std::get_if<Currency>(&v))
        return FieldValue(c->toDouble());
    if (const auto* s = std::get_if<QString>(&v)) {
        if (auto d = parseStrictFloat(*s))
            return FieldValue(*d);
    }
    return std::nullopt;
}

std::optional<FieldValue> toDate(const FieldValue& v)
{
    if (std::holds_alternative<QDate>(v))
        return v;
    // The time of day is dropped without being checked for midnight.
    if (const auto* dt = std::get_if<QDateTime>(&v))
        return FieldValue(dt->date());
    if (const auto* s = std::get_if<QString>(&v)) {
        // A day that does not exist, such as 30 February, parses as an invalid date and is
        // refused.
        const QDate d = QDate::fromString(*s, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return FieldValue(d);
    }
    return std::nullopt;
}

QTime timeFromText(const QString& s)
{
    // The form with milliseconds is tried first. When neither form matches the result is an
    // invalid time, which the callers must test for.
    const QTime t = QTime::fromString(s, QStringLiteral("hh:mm:ss.zzz"));
    return t.isValid() ? t : QTime::fromString(s, QStringLiteral("hh:mm:ss"));
}

std::optional<FieldValue> toTime(const FieldValue& v)
{
    if (std::holds_alternative<QTime>(v))
        return v;
    if (const auto* dt = std::get_if<QDateTime>(&v))
        return FieldValue(dt->time());
    if (const auto* s = std::get_if<QString>(&v)) {
        const QTime t = timeFromText(*s);
        if (t.isValid())
            return FieldValue(t);
    }
    return std::nullopt;
}

std::optional<FieldValue> toDateTime(const FieldValue& v)
{
    if (std::holds_alternative<QDateTime>(v))
        return v;
    if (const auto* d = std::get_if<QDate>(&v))
        return FieldValue(QDateTime(*d, QTime(0, 0)));
    if (const auto* s = std::get_if<QString>(&v)) {
        // The first blank separates date and time. Without one the time is midnight; with a blank
        // but nothing after it the time text is empty, hence invalid, and the whole value is
        // refused.
        const qsizetype blank = s->indexOf(u' ');
        const QDate d = QDate::fromString(blank < 0 ? *s : s->left(blank), QStringLiteral("yyyy-MM-dd"));
        const QTime t = blank < 0 ? QTime(0, 0) : timeFromText(s->mid(blank + 1));
        if (d.isValid() && t.isValid())
            return FieldValue(QDateTime(d, t));
    }
    return std::nullopt;
}

std::optional<FieldValue> toBoolean(const FieldValue& v)
{
    if (std::holds_alternative<bool>(v))
        return v;
    if (const auto* i = std::get_if<int64_t>(&v)) {
        // Other integers are refused and not taken as true.
        if (*i == 0 || *i == 1)
            return FieldValue(*i == 1);
    }
    if (const auto* s = std::get_if<QString>(&v)) {
        // Letter case is ignored but blanks are not trimmed, so " true" does not convert.
        if (s->compare(u"true", Qt::CaseInsensitive) == 0 || *s == u"1")
            return FieldValue(true);
        if (s->compare(u"false", Qt::CaseInsensitive) == 0 || *s == u"0")
            return FieldValue(false);
    }
    return std::nullopt;
}

// An invalid date or time carries no value; it is stored as NULL.
bool isInvalidTemporal(const FieldValue& v)
{
    if (const auto* d = std::get_if<QDate>(&v))
        return !d->isValid();
    if (const auto* t = std::get_if<QTime>(&v))
        return !t->isValid();
    if (const auto* dt = std::get_if<QDateTime>(&v))
        return !dt->isValid();
    return false;
}

} // namespace

QString Field::displayText(const FieldValue& value) const
{
    if (isNull(value))
        return {};
    const bool pictured = !displayFormat.isEmpty();
    if (pictured) {
        if (const auto* c = std::get_if<Currency>(&value))
            return formatNumber(*c, displayFormat);
        if (const auto* i = std::get_if<int64_t>(&value))
            return formatNumber(*i, displayFormat);
        if (const auto* d = std::get_if<double>(&value))
            return formatNumber(*d, displayFormat);
        // A plain date counts as midnight, so hour, minute and second letters in its picture show
        // zeros.
        if (const auto* d = std::get_if<QDate>(&value))
            return formatDateTime(*d, QTime(0, 0), displayFormat);
        // The date passed here is invalid, and its year, month and day read as 0 if the picture
        // asks for them.
        if (const auto* t = std::get_if<QTime>(&value))
            return formatDateTime(QDate(), *t, displayFormat);
        if (const auto* dt = std::get_if<QDateTime>(&value))
            return formatDateTime(dt->date(), dt->time(), displayFormat);
    }
    // Text, booleans and bytes end up here even when a display format is set.
    return plainText(value);
}

// Tests the exact alternative and converts nothing: an int64 in a Float field does not fit,
// although convertValue would accept it. NULL fits every type; whether a field is required plays
// no part.
bool holdsFieldType(const FieldValue& v, const Field& field)
{
    switch (field.type) {
    case FieldType::String:
    case FieldType::Text: return isNull(v) || std::holds_alternative<QString>(v);
    case FieldType::Integer:
        // The right alternative is not enough for integers; the number must also lie in the range
        // of the field's size.
        if (const auto* i = std::get_if<int64_t>(&v))
            return fitsIntegerSize(*i, field.size);
        return isNull(v);
    case FieldType::Fixed: return isNull(v) || std::holds_alternative<Currency>(v);
    case FieldType::Float: return isNull(v) || std::holds_alternative<double>(v);
    case FieldType::Date: return isNull(v) || std::holds_alternative<QDate>(v);
    case FieldType::Time: return isNull(v) || std::holds_alternative<QTime>(v);
    case FieldType::DateTime: return isNull(v) || std::holds_alternative<QDateTime>(v);
    case FieldType::Boolean: return isNull(v) || std::holds_alternative<bool>(v);
    case FieldType::Binary: return isNull(v) || std::holds_alternative<QByteArray>(v);
    }
    return false;
}

std::optional<FieldValue> convertValue(const FieldValue& value, const Field& field)
{
    // This comes before the switch, so an invalid date gives NULL for every target type, a text
    // field included, and counts as a successful conversion.
    if (isNull(value) || isInvalidTemporal(value))
        return FieldValue(FieldNull{});
    switch (field.type) {
    case FieldType::String:
    case FieldType::Text:
        if (std::holds_alternative<QString>(value))
            return value;
        // Bytes are not turned into text, while the Binary case below does accept text and stores
        // it as UTF-8.
        if (std::holds_alternative<QByteArray>(value))
            return std::nullopt;
        // The field's display format is not used here, so changing a picture does not change what
        // a conversion stores.
        return FieldValue(plainText(value));
    case FieldType::Integer: return toInteger(value, field.size);
    case FieldType::Fixed: return toFixed(value);
    case FieldType::Float: return toFloat(value);
    case FieldType::Date: return toDate(value);
    case FieldType::Time: return toTime(value);
    case FieldType::DateTime: return toDateTime(value);
    case FieldType::Boolean: return toBoolean(value);
    case FieldType::Binary:
        if (std::holds_alternative<QByteArray>(value))
            return value;
        if (const auto* s = std::get_if<QString>(&value))
            return FieldValue(s->toUtf8());
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ds
