/*
 * Evaluates operators on report values and converts those values to numbers, text and conditions.
 * applyOperator() joins text for an addition with a text operand, and otherwise sends the pair to
 * arithmetic() or compare(), which bring two numbers to the wider of their kinds before working on
 * them. NULL counts as zero beside a number and as false in a condition. Operators report bad
 * operands, division by zero and overflow by throwing ValueError, while the to... conversions
 * return an empty optional for a value they cannot convert. Nothing is kept between calls.
 */
#include "platform/report/Values.h"

#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/ValueText.h"

#include <cmath>
#include <limits>

namespace report {
namespace {

// Ordered from narrowest to widest: std::max over two kinds picks the one a mixed operation is
// done in, so the order of the enumerators matters.
enum class NumberKind { Integer, Fixed, Float };

// The case numbers are positions in the FieldValue variant; reordering its alternatives would
// change these names without a compile error.
QString kindName(const FieldValue& v)
{
    switch (v.index()) {
    case 0: return QStringLiteral("NULL");
    case 1: return QStringLiteral("逻辑值");
    case 2: case 3: case 4: return QStringLiteral("数字");
    case 5: case 7: return QStringLiteral("日期");
    case 6: return QStringLiteral("时间");
    case 8: return QStringLiteral("文字");
    default: return QStringLiteral("二进制数据");
    }
}

// The operands fill %2 and %3 and the verb fills %1, so a text minus a date reads 文字与日期不能相减.
[[noreturn]] void mismatch(const char* what, const FieldValue& a, const FieldValue& b)
{
    throw ValueError(QStringLiteral("%2与%3不能%1").arg(QString::fromUtf8(what), kindName(a), kindName(b)));
}

[[noreturn]] void outOfRange() { throw ValueError(QStringLiteral("数字超出范围")); }

// Anything that is neither double nor Currency lands on Integer, text and dates too, so callers
// check isNumberOrNull() first.
NumberKind kindOf(const FieldValue& v)
{
    if (std::holds_alternative<double>(v))
        return NumberKind::Float;
    if (std::holds_alternative<Currency>(v))
        return NumberKind::Fixed;
    return NumberKind::Integer;  // integers and NULL
}

// NULL becomes 0 here, which is how it takes part in sums and comparisons with numbers.
int64_t integerOf(const FieldValue& v)
{
    const auto* i = std::get_if<int64_t>(&v);
    return i ? *i : 0;
}

// Must not be given a double, which would fall through to integerOf() and come out as 0; callers
// get here only when neither operand is Float.
Currency fixedOf(const FieldValue& v)
{
    if (const auto* c = std::get_if<Currency>(&v))
        return *c;
    const int64_t i = integerOf(v);
    int64_t raw = 0;
    if (__builtin_mul_overflow(i, Currency::Factor, &raw))
        outOfRange();
    return Currency::fromRaw(raw);
}

// Integers beyond 2^53 may lose their last digits here, so a comparison or sum with a double is
// only as exact as a double.
double floatOf(const FieldValue& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toDouble();
    return double(integerOf(v));
}

// Booleans are left out, so true + 1 is a mismatch and not 2.
bool isNumberOrNull(const FieldValue& v) { return isNull(v) || isNumber(v); }

// Rounds a/b half away from zero; b is not zero.
__int128 divideRounded(__int128 a, __int128 b)
{
    // Moves the sign to the dividend, so that the test below can compare against a positive
    // divisor.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b;
    const __int128 r = a % b;
    // 7 / 2 gives q = 3 and r = 1, and 2 * 1 >= 2 moves it to 4; -7 / 2 goes from -3 to -4. The
    // direction comes from a, because q is 0 for -1 / 2 and has no sign left.
    if (2 * (r < 0 ? -r : r) >= b)
        q += a < 0 ? -1 : 1;
    return q;
}

// Products and quotients are worked out in 128 bits and checked only here, so an intermediate
// result may exceed 64 bits as long as the final one fits.
Currency fixedFrom(__int128 raw)
{
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        outOfRange();
    return Currency::fromRaw(int64_t(raw));
}

double checkedFloat(double d)
{
    if (!std::isfinite(d))
        outOfRange();
    return d;
}

FieldValue arithmetic(BinaryOperator op, const FieldValue& a, const FieldValue& b)
{
    if (!isNumberOrNull(a) || !isNumberOrNull(b))
        mismatch(op == BinaryOperator::Subtract ? "相减" : op == BinaryOperator::Multiply ? "相乘" : op == BinaryOperator::Divide ? "相除" : "相加", a, b);
    // NULL has the kind Integer, so NULL + NULL gives the integer 0, not NULL.
    NumberKind kind = std::max(kindOf(a), kindOf(b));
    if (op == BinaryOperator::Divide) {
        if (kind == NumberKind::Float) {
            if (floatOf(b) == 0)
                throw ValueError(QStringLiteral("除数为零"));
            return checkedFloat(floatOf(a) / floatOf(b));
        }
        // Two integers are also divided as Currency, so 7 / 2 is not cut to 3. A NULL divisor
        // becomes zero and is refused as one.
        const Currency x = fixedOf(a), y = fixedOf(b);
        if (y.isZero())
            throw ValueError(QStringLiteral("除数为零"));
        // Both raw values carry Factor, which would cancel out in the quotient; multiplying the
        // dividend by it first keeps the result scaled.
        return fixedFrom(divideRounded(__int128(x.raw()) * Currency::Factor, y.raw()));
    }
    switch (kind) {
    case NumberKind::Integer: {
        int64_t r = 0;
        const int64_t x = integerOf(a), y = integerOf(b);
        const bool overflow = op == BinaryOperator::Add        ? __builtin_add_overflow(x, y, &r)
                              : op == BinaryOperator::Subtract ? __builtin_sub_overflow(x, y, &r)
                                                               : __builtin_mul_overflow(x, y, &r);
        if (overflow)
            outOfRange();
        return r;
    }
    case NumberKind::Fixed: {
        const __int128 x = fixedOf(a).raw(), y = fixedOf(b).raw();
        if (op == BinaryOperator::Add)
            return fixedFrom(x + y);
        if (op == BinaryOperator::Subtract)
            return fixedFrom(x - y);
        // The product carries Factor twice, so one is divided out, with rounding.
        return fixedFrom(divideRounded(x * y, Currency::Factor));
    }
    case NumberKind::Float: {
        const double x = floatOf(a), y = floatOf(b);
        return checkedFloat(op == BinaryOperator::Add ? x + y : op == BinaryOperator::Subtract ? x - y : x * y);
    }
    }
    return FieldNull{};
}

bool isDateLike(const FieldValue& v)
{
    return std::holds_alternative<QDate>(v) || std::holds_alternative<QDateTime>(v);
}

// A plain date counts as midnight, so it equals a date-time at 00:00 of that day and comes before
// any later time in it. Other kinds make std::get throw; callers check isDateLike() first.
QDateTime dateTimeOf(const FieldValue& v)
{
    if (const auto* d = std::get_if<QDate>(&v))
        return QDateTime(*d, QTime(0, 0));
    return std::get<QDateTime>(v);
}

template <typename T>
int order(const T& x, const T& y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

bool isNumber(const FieldValue& v)
{
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<Currency>(v) || std::holds_alternative<double>(v);
}

QString valueText(const FieldValue& v) { return ds::plainText(v); }

// NULL, Booleans, text and binary data ignore the picture and come out as plain text.
QString formattedText(const FieldValue& v, const QString& picture)
{
    if (picture.isEmpty())
        return valueText(v);
    if (const auto* c = std::get_if<Currency>(&v))
        return ds::formatNumber(*c, picture);
    if (const auto* i = std::get_if<int64_t>(&v))
        return ds::formatNumber(*i, picture);
    if (const auto* d = std::get_if<double>(&v))
        return ds::formatNumber(*d, picture);
    if (const auto* d = std::get_if<QDate>(&v))
        return ds::formatDateTime(*d, QTime(0, 0), picture);
    if (const auto* t = std::get_if<QTime>(&v))
        return ds::formatDateTime(QDate(), *t, picture);
    if (const auto* dt = std::get_if<QDateTime>(&v))
        return ds::formatDateTime(dt->date(), dt->time(), picture);
    return valueText(v);
}

// Unlike fixedOf(), this reports an integer too large to scale as an empty result instead of
// throwing, and it also reads text.
std::optional<Currency> toCurrency(const FieldValue& v)
{
    if (isNull(v))
        return Currency();
    if (const auto* c = std::get_if<Currency>(&v))
        return *c;
    if (const auto* i = std::get_if<int64_t>(&v)) {
        int64_t raw = 0;
        if (__builtin_mul_overflow(*i, Currency::Factor, &raw))
            return std::nullopt;
        return Currency::fromRaw(raw);
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // Tested before the conversion, so that infinities, NaN and huge values never reach
        // fromDouble().
        if (!std::isfinite(*d) || std::fabs(*d) > 9.0e14)
            return std::nullopt;
        return Currency::fromDouble(*d);
    }
    if (const auto* s = std::get_if<QString>(&v))
        return ds::parseStrictDecimal(s->trimmed());
    return std::nullopt;
}

std::optional<double> toDouble(const FieldValue& v)
{
    if (isNull(v))
        return 0.0;
    if (isNumber(v))
        return floatOf(v);
    if (const auto* s = std::get_if<QString>(&v))
        return ds::parseStrictFloat(s->trimmed());
    return std::nullopt;
}

std::optional<int64_t> toInteger(const FieldValue& v)
{
    if (isNull(v))
        return 0;
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (const auto* c = std::get_if<Currency>(&v)) {
        // Only whole amounts convert: 2.00 gives 2, while 2.50 gives no result rather than a
        // rounded one.
        if (c->raw() % Currency::Factor != 0)
            return std::nullopt;
        return c->raw() / Currency::Factor;
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // The bound lies just below the int64_t maximum of about 9.22e18, which keeps the cast
        // below defined.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 9.0e18)
            return std::nullopt;
        return int64_t(*d);
    }
    if (const auto* s = std::get_if<QString>(&v))
        return ds::parseStrictInteger(s->trimmed());
    return std::nullopt;
}

// Text, dates, times and binary data throw, even an empty text.
bool truthOf(const FieldValue& v)
{
    if (isNull(v))
        return false;
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (isNumber(v))
        return floatOf(v) != 0;
    throw ValueError(QStringLiteral("%1不能作为条件").arg(kindName(v)));
}

// Returns -1, 0 or 1. The order of the tests decides what NULL means: zero beside a number, its
// plain text beside a text, and before everything else beside the remaining kinds.
int compare(const FieldValue& a, const FieldValue& b)
{
    if (isNull(a) && isNull(b))
        return 0;
    if (isNumberOrNull(a) && isNumberOrNull(b)) {
        switch (std::max(kindOf(a), kindOf(b))) {
        case NumberKind::Integer: return order(integerOf(a), integerOf(b));
        case NumberKind::Fixed: return order(fixedOf(a), fixedOf(b));
        case NumberKind::Float: return order(floatOf(a), floatOf(b));
        }
    }
    const bool textA = std::holds_alternative<QString>(a), textB = std::holds_alternative<QString>(b);
    // Texts are ordered by their UTF-16 code units, not by the rules of a language. A text and a
    // number do not meet here and end in the mismatch below.
    if ((textA || isNull(a)) && (textB || isNull(b)))
        return order(valueText(a), valueText(b));
    if (const auto* x = std::get_if<bool>(&a))
        if (const auto* y = std::get_if<bool>(&b))
            return order(*x, *y);
    if (isDateLike(a) && isDateLike(b))
        return order(dateTimeOf(a), dateTimeOf(b));
    if (const auto* x = std::get_if<QTime>(&a))
        if (const auto* y = std::get_if<QTime>(&b))
            return order(*x, *y);
    if ((isNull(a) && !isNull(b)) || (isNull(b) && !isNull(a)))
        return isNull(a) ? -1 : 1;  // NULL before any date, time or Boolean
    mismatch("比较", a, b);
}

FieldValue applyOperator(BinaryOperator op, const FieldValue& a, const FieldValue& b)
{
    switch (op) {
    case BinaryOperator::Add:
        // One text operand is enough to turn the addition into joining, whichever side it is on.
        if (std::holds_alternative<QString>(a) || std::holds_alternative<QString>(b))
            return valueText(a) + valueText(b);
        return arithmetic(op, a, b);
    case BinaryOperator::Subtract:
    case BinaryOperator::Multiply:
    case BinaryOperator::Divide:
        return arithmetic(op, a, b);
    case BinaryOperator::Equal: return compare(a, b) == 0;
    case BinaryOperator::NotEqual: return compare(a, b) != 0;
    case BinaryOperator::Less: return compare(a, b) < 0;
    case BinaryOperator::LessEqual: return compare(a, b) <= 0;
    case BinaryOperator::Greater: return compare(a, b) > 0;
    case BinaryOperator::GreaterEqual: return compare(a, b) >= 0;
    }
    return FieldNull{};
}

// Checks the operand itself so that the message names one value, not a pair. Subtracting from an
// integer zero keeps the operand's kind, turns NULL into 0 and throws for the smallest int64_t,
// which has no positive counterpart.
FieldValue negate(const FieldValue& v)
{
    if (!isNumberOrNull(v))
        throw ValueError(QStringLiteral("%1不能取负").arg(kindName(v)));
    return arithmetic(BinaryOperator::Subtract, int64_t(0), v);
}

} // namespace report
