/*
 * Splits a text into literal and bracketed expression parts, binds the expressions to data and
 * joins the results into one string. Parsing comes first, then binding, then evaluation, all
 * working on the same list of parts. The first failure in parsing or binding is kept as the error
 * and makes later binding return false.
 */
#include "platform/report/EmbeddedText.h"

#include "platform/report/Values.h"

#include <algorithm>

namespace report {
namespace {

// Index of the "]" that closes the "[" at `open`, skipping quoted texts and nested brackets;
// -1 when there is none.
int closingBracket(const QString& text, int open)
{
    // The character at `open` raises the depth to 1, so the result is the "]" that brings it back
    // to 0. In [a + ']'] the first "]" is inside quotes and is passed over. A quote left open
    // hides the rest of the text and gives -1.
    int depth = 0;
    QChar quote;
    for (int i = open; i < int(text.size()); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

EmbeddedText EmbeddedText::parse(const QString& text)
{
    EmbeddedText result;
    QString literal;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text[i] != u'[') {
            literal += text[i++];
            continue;
        }
        // Tested only outside an expression: "[[x]" becomes the literal "[x]", as a lone "]" is
        // plain text.
        if (i + 1 < n && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        const int close = closingBracket(text, i);
        if (close < 0) {
            result.m_error = ExpressionError{QStringLiteral("“[”缺少对应的“]”"), i};
            // Parts go with the error, so a failed text evaluates to an empty string.
            result.m_parts.clear();
            return result;
        }
        if (!literal.isEmpty()) {
            result.m_parts.push_back(Part{literal, {}, false});
            literal.clear();
        }
        Part part;
        part.isExpression = true;
        // The offset i + 1 makes error positions count in the whole text. In "单号：[主表.单据编号]", i is
        // 3 and close is 11, so 7 characters are parsed from position 4.
        part.expression = Expression::parse(QStringView(text).mid(i + 1, close - i - 1), i + 1);
        if (part.expression.error()) {
            result.m_error = part.expression.error();
            result.m_parts.clear();
            return result;
        }
        result.m_parts.push_back(std::move(part));
        i = close + 1;
    }
    if (!literal.isEmpty())
        result.m_parts.push_back(Part{literal, {}, false});
    return result;
}

bool EmbeddedText::bind(const NameResolver& resolver)
{
    if (m_error)
        return false;
    for (Part& part : m_parts) {
        if (part.isExpression && !part.expression.bind(resolver)) {
            m_error = part.expression.error();
            return false;
        }
    }
    return true;
}

QString EmbeddedText::evaluate(EvaluationContext& context, const QString& displayFormat, FieldValue* single) const
{
    if (single)
        *single = FieldNull{};
    QString out;
    for (const Part& part : m_parts) {
        if (!part.isExpression) {
            out += part.literal;
            continue;
        }
        const FieldValue value = part.expression.evaluate(context);
        // A display format applies only to numbers, dates and times; a string value ignores it and
        // falls through to the field or plain text.
        const bool pictured = !displayFormat.isEmpty()
                              && (isNumber(value) || std::holds_alternative<QDate>(value)
                                  || std::holds_alternative<QDateTime>(value) || std::holds_alternative<QTime>(value));
        if (pictured)
            out += formattedText(value, displayFormat);
        else if (const auto slot = part.expression.bareField())
            out += context.fieldText(*slot, value);
        else
            out += valueText(value);
        // "[a]" has one part and hands its value out; "[a] " has two, so `single` stays NULL.
        if (single && m_parts.size() == 1)
            *single = value;
    }
    return out;
}

bool EmbeddedText::hasExpressions() const
{
    for (const Part& part : m_parts)
        if (part.isExpression)
            return true;
    return false;
}

bool EmbeddedText::usesTotalPages() const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.isExpression && p.expression.usesTotalPages(); });
}

bool EmbeddedText::usesAggregates() const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.isExpression && p.expression.usesAggregates(); });
}

} // namespace report
