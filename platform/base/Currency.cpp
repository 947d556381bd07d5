/*
 * Implements the arithmetic, parsing and printing of Currency on its raw count of ten-thousandths.
 * Products and scalings are formed in 128 bits and brought back by divRound, the one place where
 * quotients are rounded. fromDouble goes through text and parse, and toSqlText trims what toString
 * prints.
 */
#include "platform/base/Currency.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Fits int64_t up to n = 18.
constexpr int64_t pow10(int n)
{
    int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// a / b rounded half away from zero, for b > 0.
__int128 divRound(__int128 a, __int128 b)
{
    __int128 q = a / b;
    // The remainder takes the sign of a: -15 / 10 gives q = -1 and r = -5, and since 2 * 5 >= 10
    // the result is -2.
    __int128 r = a % b;
    if (r < 0)
        r = -r;
    if (2 * r >= b)
        q += (a < 0) ? -1 : 1;
    return q;
}

// Keeps the exponent Scale - d within 0..4 for pow10.
int clampDecimals(int d) { return d < 0 ? 0 : (d > Currency::Scale ? Currency::Scale : d); }

} // namespace

// Values beyond the int64 range saturate at its ends; callers that must refuse such values
// (the database layer) check with fitsScaled first.
static int64_t saturate(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

Currency Currency::fromScaled(int64_t value, int scale)
{
    // With scale 2, 12345 becomes raw 1234500. With scale 6, 1234550 is divided by 100 and rounds
    // to raw 12346.
    if (scale <= Scale)
        return fromRaw(saturate(__int128(value) * pow10(Scale - scale)));
    return fromRaw(int64_t(divRound(value, pow10(scale - Scale))));
}

bool Currency::fitsScaled(int64_t value, int scale)
{
    // Only the range is tested; from scale 4 on the raw value is never larger than the input.
    if (scale >= Scale)
        return true;
    const __int128 v = __int128(value) * pow10(Scale - scale);
    return v <= std::numeric_limits<int64_t>::max() && v >= std::numeric_limits<int64_t>::min();
}

Currency Currency::fromDouble(double value)
{
    // Infinities give zero as NaN does; they do not saturate.
    if (!std::isfinite(value))
        return Currency();
    // Beyond the range the type holds: saturate rather than wrap.
    if (value >= 922337203685477.0)
        return fromRaw(std::numeric_limits<int64_t>::max());
    if (value <= -922337203685477.0)
        return fromRaw(std::numeric_limits<int64_t>::min());
    // Round the shortest decimal text that reads back as the same double, so that 2.675
    // (stored as 2.67499999...) still counts as 2.675. A text cut to a fixed number of
    // decimals first would round twice: 1.23454999 would become 1.234550 and then 1.2346.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return parse(text).value_or(Currency());
}

std::optional<Currency> Currency::parse(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i] != u'.'; ++i) {
        const QChar c = text[i];
        // Commas are skipped anywhere after the first digit, without checking groups of three:
        // "1,2,3" reads as 123, ",5" is refused.
        if (c == u',' && wholeDigits > 0)
            continue;
        // isDigit also accepts digits of other scripts, which the second test keeps out of the
        // subtraction below.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - '0');
        ++wholeDigits;
        // Testing at each digit keeps whole small enough that neither the next step nor whole *
        // Factor overflows 128 bits.
        if (whole > std::numeric_limits<int64_t>::max())
            return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size()) {
        ++i; // the point
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
            const int d = c.unicode() - '0';
            if (fracDigits < Scale) {
                frac = frac * 10 + d;
            } else if (fracDigits == Scale) {
                // The fifth decimal alone decides: 0.00005 rounds up, 0.000049 does not.
                roundUp = d >= 5;
            }
            ++fracDigits;
        }
    }
    // Refuses "-" and "."; "5." and ".5" pass.
    if (wholeDigits == 0 && fracDigits == 0)
        return std::nullopt;
    // Pads to four decimals: "1.5" has frac 5, which becomes 5000.
    for (int k = fracDigits; k < Scale; ++k)
        frac *= 10;
    // Rounding precedes the sign, so negatives also round away from zero. "0.99995" carries to raw
    // 10000.
    __int128 raw = whole * Factor + frac + (roundUp ? 1 : 0);
    if (negative)
        raw = -raw;
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(int64_t(raw));
}

int64_t Currency::toScaled(int scale) const
{
    scale = clampDecimals(scale);
    return int64_t(divRound(m_raw, pow10(Scale - scale)));
}

Currency Currency::rounded(int decimals) const
{
    decimals = clampDecimals(decimals);
    // Rounding near either end can leave the range, hence the saturation.
    return fromRaw(saturate(__int128(toScaled(decimals)) * pow10(Scale - decimals)));
}

QString Currency::toString(int decimals, bool grouping) const
{
    decimals = clampDecimals(decimals);
    const int64_t scaled = toScaled(decimals);
    // The sign comes from the rounded value, so -0.0001 at two decimals prints "0.00".
    const bool negative = scaled < 0;
    // Magnitude in unsigned arithmetic so that the smallest int64 prints too.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t div = uint64_t(pow10(decimals));
    QString whole = QString::number(mag / div);
    if (grouping) {
        // Works from the right, so insertions do not shift positions still to come.
        for (int pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, u',');
    }
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        out += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return out;
}

QString Currency::toSqlText() const
{
    QString s = toString(Scale, false);
    // The point stops the trimming: "100.0000" becomes "100." and then "100".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

Currency Currency::operator*(Currency o) const
{
    // The raw product carries Factor twice: 2.5 * 1.1 is 25000 * 11000 / 10000 = 27500.
    return fromRaw(int64_t(divRound(__int128(m_raw) * o.m_raw, Factor)));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        return Currency();
    __int128 num = __int128(m_raw) * Factor;
    __int128 den = o.m_raw;
    // divRound needs a positive divisor.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return fromRaw(int64_t(divRound(num, den)));
}
