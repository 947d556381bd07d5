/*
 * Converts values to and from strict text that does not depend on a locale. The number parsers
 * share one scheme: step over an optional minus and runs of digits to find where a number would
 * end, and refuse text that has no digit or has characters left over. Only after that check is a
 * value computed. The functions that produce text are the counterpart and use the same spellings,
 * such as INF and NAN for doubles.
 */
#include "platform/dataset/ValueText.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace ds {
namespace {

// QChar::isDigit would also take digits of other scripts, which the subtraction of '0' in the
// parsers would turn into wrong numbers.
bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Index after a run of ASCII digits starting at i.
qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    return i;
}

QString timeText(const QTime& t)
{
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

} // namespace

std::optional<int64_t> parseStrictInteger(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    if (i >= text.size() || skipDigits(text, i) != text.size())
        return std::nullopt;
    // Accumulate negatively so that the smallest int64 parses too.
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i].unicode() - '0';
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (!negative) {
        // "9223372036854775808" without a minus ends up here: it was accumulated as the smallest
        // int64, which has no positive counterpart to negate to.
        if (value == std::numeric_limits<int64_t>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<Currency> parseStrictDecimal(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    const qsizetype wholeEnd = skipDigits(text, i);
    qsizetype end = wholeEnd;
    if (end < text.size() && text[end] == u'.')
        end = skipDigits(text, end + 1);
    // Digits on one side of the point are enough: ".5" and "5." parse, "." and "-" do not.
    const bool hasDigits = wholeEnd > i || end > wholeEnd + 1;
    if (!hasDigits || end != text.size())
        return std::nullopt;
    // The magnitude in ten-thousandths, rounded half away from zero at the fifth decimal.
    __int128 raw = 0;
    for (qsizetype k = i; k < wholeEnd; ++k) {
        raw = raw * 10 + (text[k].unicode() - '0');
        // Checking after each digit keeps the whole part within 63 bits however long the text is,
        // so the later factor of 10,000 fits easily into 128 bits.
        if (raw > std::numeric_limits<int64_t>::max())
            return std::nullopt;
    }
    int decimals = 0;
    bool roundUp = false;
    for (qsizetype k = wholeEnd + 1; k < end; ++k) {
        const int digit = text[k].unicode() - '0';
        if (decimals < Currency::Scale)
            raw = raw * 10 + digit;
        else if (decimals == Currency::Scale)
            roundUp = digit >= 5;
        ++decimals;
    }
    // Pads a short fraction: "12.5" stands at 125 after one decimal and becomes 125000.
    for (; decimals < Currency::Scale; ++decimals)
        raw *= 10;
    if (roundUp)
        ++raw;
    // The sign comes after rounding, which makes it symmetric: "-0.00005" gives raw -1.
    if (negative)
        raw = -raw;
    // Tested on the signed value, because the negative side reaches one further than the positive
    // one.
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Currency::fromRaw(int64_t(raw));
}

std::optional<double> parseStrictFloat(QStringView text)
{
    if (text == u"INF")
        return std::numeric_limits<double>::infinity();
    if (text == u"-INF")
        return -std::numeric_limits<double>::infinity();
    if (text == u"NAN")
        return std::numeric_limits<double>::quiet_NaN();
    qsizetype i = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    const qsizetype wholeEnd = skipDigits(text, i);
    qsizetype end = wholeEnd;
    if (end < text.size() && text[end] == u'.')
        end = skipDigits(text, end + 1);
    if (!(wholeEnd > i || end > wholeEnd + 1))
        return std::nullopt;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype e = end + 1;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-'))
            ++e;
        const qsizetype expEnd = skipDigits(text, e);
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (expEnd == e)
            return std::nullopt;
        end = expEnd;
    }
    if (end != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString floatText(double value)
{
    // NaN and the infinities are handled first, as QString::number would spell them in lower case,
    // which parseStrictFloat refuses.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool fitsIntegerSize(int64_t value, int size)
{
    if (size == 2)
        return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
    if (size == 4)
        return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    return true;
}

QString plainText(const FieldValue& value)
{
    struct Visitor {
        QString operator()(FieldNull) const { return {}; }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(int64_t i) const { return QString::number(i); }
        QString operator()(Currency c) const { return c.toSqlText(); }
        QString operator()(double d) const { return floatText(d); }
        QString operator()(const QDate& d) const { return d.toString(Qt::ISODate); }
        QString operator()(const QTime& t) const { return timeText(t); }
        QString operator()(const QDateTime& dt) const
        {
            return dt.date().toString(Qt::ISODate) + u' ' + timeText(dt.time());
        }
        QString operator()(const QString& s) const { return s; }
        QString operator()(const QByteArray&) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace ds
