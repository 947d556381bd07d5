/*
 * Turns numbers, dates and times into text by following a picture string. A finite number is first
 * split into sign, whole digits and fraction digits; applyPicture then parses the picture, rounds
 * the digits and assembles the result, so rounding works on decimal text and not on binary
 * fractions. Dates and times take a separate path that scans the picture once and writes each run
 * of letters as it meets it. Both paths read quoted text through readQuoted, and nothing is kept
 * between calls.
 */
#include "platform/dataset/DisplayFormat.h"

#include <algorithm>
#include <cmath>

namespace ds {
namespace {

// A decimal number as text digits: sign, integer digits and fraction digits.
struct Decimal {
    bool negative = false;
    QString whole;     // no sign; may be "0"
    QString fraction;  // digits after the point, possibly empty
};

Decimal decimalOf(Currency value)
{
    const int64_t raw = value.raw();
    Decimal d;
    d.negative = raw < 0;
    // Negating as unsigned gives the right magnitude even for the smallest int64, whose signed
    // negation would overflow.
    const uint64_t mag = d.negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.whole = QString::number(mag / uint64_t(Currency::Factor));
    // The remainder loses its leading zeros as a number, so it is padded back to Scale digits;
    // otherwise the fraction would read too large.
    d.fraction = QString::number(mag % uint64_t(Currency::Factor)).rightJustified(Currency::Scale, u'0');
    return d;
}

Decimal decimalOf(int64_t value)
{
    Decimal d;
    d.negative = value < 0;
    const uint64_t mag = d.negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.whole = QString::number(mag);
    return d;
}

Decimal decimalOf(double value)
{
    // The shortest text that reads back as the same double, so that 2.675 rounds as 2.675.
    QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    Decimal d;
    // signbit is also true for -0.0; applyPicture drops the sign again when all digits are zero.
    d.negative = std::signbit(value);
    const qsizetype point = text.indexOf(u'.');
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    return d;
}

// Rounds half away from zero to `decimals` fraction digits (the magnitude rounds up on 5).
void roundTo(Decimal& d, int decimals)
{
    // A fraction that is short enough stays as it is; applyPicture pads it later.
    if (d.fraction.size() <= decimals)
        return;
    const bool up = d.fraction[decimals].unicode() >= '5';
    d.fraction.truncate(decimals);
    if (!up)
        return;
    // The carry runs over whole and fraction digits as one string. 9.996 at 2 decimals drops the
    // 6, "999" becomes "000", the leading 1 makes "1000", and the split gives "10" and "00".
    QString digits = d.whole + d.fraction;
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(u'1');
    // The split counts from the right because the carry may have added a whole digit.
    d.whole = digits.left(digits.size() - decimals);
    d.fraction = digits.right(decimals);
}

struct NumberPicture {
    QString prefix;
    QString suffix;
    int minWhole = 0;       // '0's before the point
    int minFraction = 0;    // '0's after the point
    int maxFraction = 0;    // '0's and '#'s after the point
    bool grouping = false;
};

bool isPictureChar(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// Reads quoted text ('..' or "..") starting at i, appending it to out; returns the index after it.
qsizetype readQuoted(QStringView picture, qsizetype i, QString& out)
{
    // A quote without a partner runs to the end of the picture.
    const QChar quote = picture[i];
    qsizetype j = i + 1;
    while (j < picture.size() && picture[j] != quote)
        out += picture[j++];
    return j < picture.size() ? j + 1 : j;
}

NumberPicture parseNumberPicture(QStringView picture)
{
    const qsizetype section = picture.indexOf(u';');
    if (section >= 0)
        picture = picture.left(section);
    NumberPicture p;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == u'\'' || c == u'"') {
            i = readQuoted(picture, i, (inNumber || afterNumber) ? p.suffix : p.prefix);
            if (inNumber) {
                inNumber = false;
                afterNumber = true;
            }
            continue;
        }
        // Only the first run of picture characters describes the number. Once other text has ended
        // it, a later "0" or "," is plain suffix text.
        if (isPictureChar(c) && !afterNumber) {
            inNumber = true;
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                if (!afterPoint)
                    p.grouping = true;
            } else if (afterPoint) {
                ++p.maxFraction;
                // The minimum reaches to the last "0", so "0.0#" asks for one to two decimals and
                // "0.#0" for exactly two.
                if (c == u'0')
                    p.minFraction = p.maxFraction;
            } else if (c == u'0') {
                ++p.minWhole;
            }
        } else {
            if (inNumber) {
                inNumber = false;
                afterNumber = true;
            }
            (afterNumber ? p.suffix : p.prefix) += c;
        }
        ++i;
    }
    return p;
}

// For example, -1234.5 with "#,##0.00" has its fraction padded to "50" and its whole part grouped
// to "1,234", giving "-1,234.50".
QString applyPicture(Decimal d, QStringView picture)
{
    const NumberPicture p = parseNumberPicture(picture);
    roundTo(d, p.maxFraction);
    // Optional zeros are cut down to the minimum: with "0.##", 2.50 shows as "2.5" and 2.00 as
    // "2".
    while (d.fraction.size() > p.minFraction && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    while (d.fraction.size() < p.minFraction)
        d.fraction += u'0';

    // All leading zeros go before the padding to minWhole, so 0.5 shows as ".50" with "#.00" but
    // as "0.50" with "0.00".
    QString whole = d.whole;
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0')
        ++lead;
    whole.remove(0, lead);
    while (whole.size() < p.minWhole)
        whole.prepend(u'0');
    if (p.grouping) {
        // Works from the right so that positions further left stay valid. Padding zeros are
        // grouped too: 5 with "0,000" gives "0,005".
        for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, u',');
    }

    const auto nonZero = [](const QString& digits) {
        return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    };
    // Tested after rounding, so -0.004 with "0.00" shows as "0.00" without a sign.
    const bool allZero = !nonZero(d.whole) && !nonZero(d.fraction);
    QString out = p.prefix;
    if (d.negative && !allZero)
        out += u'-';
    out += whole;
    if (!d.fraction.isEmpty())
        out += u'.' + d.fraction;
    out += p.suffix;
    return out;
}

} // namespace

QString formatNumber(Currency value, QStringView picture) { return applyPicture(decimalOf(value), picture); }
QString formatNumber(int64_t value, QStringView picture) { return applyPicture(decimalOf(value), picture); }

QString formatNumber(double value, QStringView picture)
{
    // Infinity and NaN have no digits to split, so the picture is ignored for them.
    if (!std::isfinite(value))
        return QString::number(value);
    return applyPicture(decimalOf(value), picture);
}

QString formatDateTime(const QDate& date, const QTime& time, QStringView picture)
{
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == u'\'' || c == u'"') {
            i = readQuoted(picture, i, out);
            continue;
        }
        const QChar lower = c.toLower();
        // Literals, quoted ones included, leave lastWasHour alone; that is how the "mm" in "hh:mm"
        // is still read as minutes across the colon.
        if (!QStringView(u"ymdhnsz").contains(lower)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run].toLower() == lower)
            ++run;
        i += run;
        // Pads but never cuts: 12 at width 1 is still written as "12".
        const auto number = [&](int v, int width) { out += QString::number(v).rightJustified(width, u'0'); };
        const int width = run >= 2 ? 2 : 1;
        switch (lower.unicode()) {
        case 'y':
            if (run <= 2)
                number(date.year() % 100, 2);
            else
                number(date.year(), 4);
            break;
        case 'm':
            // Only the first letter run after the hour counts as following it, so in "hh:nn mm"
            // the last run is the month.
            if (lastWasHour)
                number(time.minute(), width);
            else
                number(date.month(), width);
            break;
        case 'd': number(date.day(), width); break;
        case 'h': number(time.hour(), width); break;
        case 'n': number(time.minute(), width); break;
        case 's': number(time.second(), width); break;
        // 7 milliseconds show as "007" with "zzz" but as "7" with one or two letters.
        case 'z': number(time.msec(), run >= 3 ? 3 : 1); break;
        }
        lastWasHour = lower == u'h';
    }
    return out;
}

} // namespace ds
