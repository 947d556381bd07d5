#include "common/NumberText.h"

#include "common/TextHelpers.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// A number as exact decimal digits.
struct Decimal {
    bool negative = false;
    QString whole;    // no leading zeros; empty for a whole part of 0
    QString fraction; // no trailing zeros

    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

Decimal normalized(Decimal d)
{
    qsizetype lead = 0;
    while (lead < d.whole.size() && d.whole[lead] == u'0')
        ++lead;
    d.whole.remove(0, lead);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    if (d.isZero())
        d.negative = false;
    return d;
}

Decimal decimalOf(Currency value)
{
    const int64_t raw = value.raw();
    // Magnitude in unsigned arithmetic so that the smallest int64 converts too.
    const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    Decimal d;
    d.negative = raw < 0;
    d.whole = QString::number(mag / uint64_t(Currency::Factor));
    d.fraction = QString::number(mag % uint64_t(Currency::Factor)).rightJustified(Currency::Scale, u'0');
    return normalized(d);
}

// The shortest decimal text that reads back as the same double; nothing for inf and nan.
std::optional<Decimal> decimalOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    Decimal d;
    if (text.startsWith(u'-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(u'.');
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    return normalized(d);
}

// Rounded half away from zero to `decimals` decimals (0 or more).
Decimal rounded(Decimal d, int decimals)
{
    if (d.fraction.size() <= decimals)
        return d;
    const bool up = d.fraction[decimals] >= u'5';
    d.fraction.truncate(decimals);
    if (up) {
        // One unit in the last kept place, carried leftwards.
        QString digits = d.whole + d.fraction.leftJustified(decimals, u'0');
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
        d.whole = digits.left(digits.size() - decimals);
        d.fraction = digits.right(decimals);
    }
    return normalized(d);
}

// "-12.5" style text with at least `minFraction` decimals, no grouping.
QString plainText(const Decimal& d, int minFraction)
{
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    const QString fraction = d.fraction.leftJustified(minFraction, u'0');
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out;
}

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

QString applyPicture(const Decimal& value, const QString& picture)
{
    const qsizetype point = picture.indexOf(u'.');
    const QString intPicture = point < 0 ? picture : picture.left(point);
    const QString fracPicture = point < 0 ? QString() : picture.mid(point + 1);

    // Integer part: every placeholder from the first "0" on is a digit always shown.
    int minWhole = 0;
    bool zeroSeen = false;
    bool grouping = false;
    for (const QChar c : intPicture) {
        zeroSeen = zeroSeen || c == u'0';
        if (zeroSeen && isDigitPlaceholder(c))
            ++minWhole;
        grouping = grouping || c == u',';
    }
    // Fraction: as many digits as placeholders, the trailing "#" ones shown when significant.
    int minFraction = 0;
    int maxFraction = 0;
    for (const QChar c : fracPicture) {
        if (!isDigitPlaceholder(c))
            continue;
        ++maxFraction;
        if (c == u'0')
            minFraction = maxFraction;
    }

    const Decimal r = rounded(value, maxFraction);
    QString whole = r.whole.rightJustified(minWhole, u'0');
    if (grouping) {
        for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, u',');
    }
    QString out = r.negative ? QStringLiteral("-") : QString();
    out += whole;
    const QString fraction = r.fraction.leftJustified(minFraction, u'0');
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out;
}

QString decimalsPicture(int decimals, const QString& intPattern, bool aboveOne)
{
    const QString intPart = (aboveOne && !intPattern.isEmpty()) ? intPattern : QStringLiteral("0");
    return intPart + u'.' + RepeatStr(QStringLiteral("0"), decimals);
}

constexpr char16_t kNumerals[] = u"零壹贰叁肆伍陆柒捌玖";

// The words for an amount given as its rounded count of fen in decimal digits (no leading
// zeros, empty for none). Written from the highest digit down: yuan digits in sections of
// four, each section closed by its unit (元, 万, 亿, 万) once a digit stands in it or above.
QString moneyWords(bool negative, const QString& fen)
{
    if (fen.isEmpty())
        return QStringLiteral(u"零元整");
    // Up to 16 yuan digits (sections 个, 万, 亿, 万亿) and jiao and fen.
    if (fen.size() > 18)
        return {};
    static const QString placeUnits[] = {QString(), QStringLiteral(u"拾"), QStringLiteral(u"佰"),
                                         QStringLiteral(u"仟")};
    QString out;
    bool zeroPending = false;      // zeros stand between the last digit written and the next
    bool sectionHasDigit = false;
    // k is the power of ten in yuan: 0 for the last yuan digit, -1 jiao, -2 fen.
    for (int k = int(fen.size()) - 3; k >= -2; --k) {
        const int d = fen[fen.size() - 3 - k].digitValue();
        if (d != 0) {
            if (zeroPending)
                out += u'零';
            zeroPending = false;
            out += QChar(kNumerals[d]);
            out += k >= 0 ? placeUnits[k % 4] : (k == -1 ? QStringLiteral(u"角") : QStringLiteral(u"分"));
            sectionHasDigit = true;
        } else if (!out.isEmpty()) {
            zeroPending = true;
        }
        if (k >= 0 && k % 4 == 0) {
            if (k == 0 && !out.isEmpty())
                out += u'元';
            else if (k == 8 && !out.isEmpty())
                out += u'亿';
            else if ((k == 4 || k == 12) && sectionHasDigit)
                out += u'万';
            sectionHasDigit = false;
        }
    }
    return (negative ? QStringLiteral(u"负") : QString()) + out + u'整';
}

QString moneyWords(const Decimal& amount)
{
    const Decimal r = rounded(amount, 2);
    QString fen = r.whole + r.fraction.leftJustified(2, u'0');
    qsizetype lead = 0;
    while (lead < fen.size() && fen[lead] == u'0')
        ++lead;
    fen.remove(0, lead);
    return moneyWords(r.negative, fen);
}

} // namespace

QString FormatDecimals(int Decimals, const QString& IntPattern, Currency Value)
{
    return applyPicture(decimalOf(Value), decimalsPicture(Decimals, IntPattern, Value > Currency::fromInt(1)));
}

QString FormatDecimals(int Decimals, const QString& IntPattern, double Value)
{
    const std::optional<Decimal> d = decimalOf(Value);
    if (!d)
        return QString::number(Value);
    return applyPicture(*d, decimalsPicture(Decimals, IntPattern, Value > 1));
}

QString MoneyToChineseCapitals(Currency Value)
{
    return moneyWords(decimalOf(Value));
}

QString MoneyToChineseCapitals(double Value)
{
    const std::optional<Decimal> d = decimalOf(Value);
    return d ? moneyWords(*d) : QString();
}

QString DigitToChineseCapital(int Digit)
{
    if (Digit < -9 || Digit > 9)
        return {};
    return QString(QChar(kNumerals[Digit < 0 ? -Digit : Digit]));
}

QString SqlNumber(Currency Value)
{
    return plainText(decimalOf(Value), 0);
}

QString SqlNumber(Currency Value, int Decimals)
{
    Decimals = Decimals < 0 ? 0 : Decimals;
    return plainText(rounded(decimalOf(Value), Decimals), Decimals);
}

QString SqlNumber(double Value)
{
    const std::optional<Decimal> d = decimalOf(Value);
    return d ? plainText(*d, 0) : QString::number(Value);
}

QString SqlNumber(double Value, int Decimals)
{
    Decimals = Decimals < 0 ? 0 : Decimals;
    const std::optional<Decimal> d = decimalOf(Value);
    return d ? plainText(rounded(*d, Decimals), Decimals) : QString::number(Value);
}
