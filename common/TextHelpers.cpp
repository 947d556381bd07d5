/*
 * Splits and repeats text, tests dotted addresses and quotes text for SQL. IsIPv4Text depends on
 * the splitting rules of SplitStr, and LikeContains passes its escaped pattern on to QuotedStr.
 */
#include "common/TextHelpers.h"

TStrArr_qv SplitStr(const QString& Text, const QString& Separator)
{
    if (Text.isEmpty())
        return {};
    if (Separator.isEmpty())
        return {Text};
    TStrArr_qv parts;
    QString rest = Text;
    // For "a,b," the rest is empty once "b," has been cut off, so the loop ends without adding an
    // element.
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(Separator);
        if (at < 0) {
            parts.append(rest);
            break;
        }
        parts.append(rest.left(at));
        rest = rest.mid(at + Separator.size());
    }
    return parts;
}

QString RepeatStr(const QString& S, int Count)
{
    return Count > 0 ? S.repeated(Count) : QString();
}

namespace {

// An optional sign and at least one ASCII digit, within the range of int.
bool isDecimalInteger(const QString& part)
{
    qsizetype i = (part.startsWith(u'+') || part.startsWith(u'-')) ? 1 : 0;
    // Refuses an empty part and a lone sign.
    if (i == part.size())
        return false;
    // The characters are tested one by one because toInt would also accept spaces around the
    // number.
    for (; i < part.size(); ++i) {
        if (part[i] < u'0' || part[i] > u'9')
            return false;
    }
    // Only the range is still open here: "99999999999" is all digits but fails.
    bool ok = false;
    part.toInt(&ok, 10);
    return ok;
}

} // namespace

bool IsIPv4Text(const QString& Text)
{
    const TStrArr_qv parts = SplitStr(Text, QStringLiteral("."));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (!isDecimalInteger(part))
            return false;
    }
    return true;
}

QString QuotedStr(const QString& S)
{
    QString inner = S;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString LikeContains(const QString& S)
{
    QString escaped;
    escaped.reserve(S.size() + 2);
    // A single pass, so an added backslash is not escaped again: 5% becomes 5\% and the whole
    // pattern %5\%%.
    for (const QChar c : S) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return QuotedStr(QLatin1Char('%') + escaped + QLatin1Char('%')) + QStringLiteral(" escape '\\'");
}
