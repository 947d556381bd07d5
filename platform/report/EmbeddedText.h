#pragma once
// A text with expressions in square brackets: "单号：[主表.单据编号]". "[[" stands for a literal
// "[". Each expression's value is written as text: by the object's display format when it
// has one and the value is a number or a date, else a bare field as its data set displays it,
// else the value's plain text.

#include "platform/report/Expression.h"

#include <QString>
#include <vector>

namespace report {

class EmbeddedText {
public:
    // Splits and parses the text; check error() afterwards. Error positions count in `text`.
    static EmbeddedText parse(const QString& text);

    bool bind(const NameResolver& resolver);
    // `single` receives the value when the text is exactly one expression, else NULL.
    QString evaluate(EvaluationContext& context, const QString& displayFormat, FieldValue* single = nullptr) const;

    const std::optional<ExpressionError>& error() const { return m_error; }
    bool hasExpressions() const;
    bool usesTotalPages() const;
    bool usesAggregates() const;

private:
    struct Part {
        QString literal;
        Expression expression;
        bool isExpression = false;
    };

    std::vector<Part> m_parts;
    std::optional<ExpressionError> m_error;
};

} // namespace report
