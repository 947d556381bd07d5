#pragma once
// The expression language of report templates. What stands between "[" and "]" in a text is
// one expression:
//
//   主表.单据编号                  field of a named data set, by field name or alias (any case);
//   从表."单价(元)"                a name that is no identifier goes in quotes
//   12  3.25  '文本'  "文本"  true  false  null
//   a + b  a - b  a * b  a / b  -a           amounts stay fixed-point; "+" joins texts
//   =  <>  !=  <  <=  >  >=  and  or  not
//   IIF(条件, 是, 否)                        evaluates only the branch it takes
//   FORMATNUMBER(x, '#,##0.00')  FORMATDATE(d, 'yyyy-mm-dd')
//   SUM(x, 带名)  MIN(x, 带名)  MAX(x, 带名)  COUNT(带名)   over the rows of a data band; the
//                                            band may be left out where the expression's own
//                                            band implies it
//   PAGE  TOTALPAGES  LINE  DATE  TIME       page number, page count, row number within the
//                                            band, date and time of the preparation
//   f(x, ...)                                a function the program registered; an unknown
//                                            name answers 0
//
// There are no variables, assignments or loops: a template is data that any holder of the
// design right can change and every client runs, so an expression is bounded in length,
// nesting and size, and its evaluation always ends.

#include "platform/base/FieldValue.h"
#include "platform/report/Functions.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace report {

struct ExpressionError {
    QString message;
    int position = 0;  // offset of the fault in the text that was parsed
};

// A failure while evaluating (a type mismatch, an overflow, a function that threw).
class EvaluationFailure : public std::runtime_error {
public:
    explicit EvaluationFailure(ExpressionError error)
        : std::runtime_error(error.message.toStdString()), m_error(std::move(error)) {}
    const ExpressionError& error() const { return m_error; }

private:
    ExpressionError m_error;
};

enum class Builtin { Page, TotalPages, Line, Date, Time };

struct FieldSlot {
    int dataSet = -1;
    int field = -1;
    bool operator==(const FieldSlot&) const = default;
};

// Resolves the names of an expression when it is bound to a report.
class NameResolver {
public:
    virtual ~NameResolver() = default;
    // The slot of dataSet.field, or nullopt with `error` telling why.
    virtual std::optional<FieldSlot> resolveField(const QString& dataSet, const QString& field, QString& error) const = 0;
    // The data band an aggregate runs over: the band of that name, or for an empty name the
    // band implied by where the expression stands; nullopt when there is none.
    virtual std::optional<int> resolveBand(const QString& name) const = 0;
    virtual const ReportFunction* resolveFunction(const QString& name) const = 0;
};

// What an expression reads while it is evaluated.
class EvaluationContext {
public:
    virtual ~EvaluationContext() = default;
    virtual FieldValue fieldValue(const FieldSlot& slot) const = 0;
    virtual FieldValue builtin(Builtin which) const = 0;
    // Makes each row of the band's aggregate scope current in turn and calls visit; the rows
    // current before are current again afterwards.
    virtual void forEachRow(int band, const std::function<void()>& visit) = 0;
    // The text of a field's value as its data set shows it (the field's display format).
    virtual QString fieldText(const FieldSlot& slot, const FieldValue& value) const;
};

class Expression {
public:
    static constexpr int MaxLength = 4000;
    static constexpr int MaxDepth = 64;
    static constexpr int MaxNodes = 2000;

    struct Node;

    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Parses one expression. Positions in errors count from `offset`, so that an expression
    // taken out of a longer text reports where it stands there. Check error() afterwards.
    static Expression parse(QStringView text, int offset = 0);

    // Resolves fields, bands and functions; false (and error() set) when a name is unknown.
    bool bind(const NameResolver& resolver);

    // Evaluates a parsed and bound expression; throws EvaluationFailure.
    FieldValue evaluate(EvaluationContext& context) const;

    const std::optional<ExpressionError>& error() const { return m_error; }
    bool isValid() const { return !m_error && m_root; }
    // Whether the value depends on the page count (which takes a second pass to know).
    bool usesTotalPages() const;
    // Whether it sums, counts or compares over the rows of a band.
    bool usesAggregates() const;
    // The field when the whole expression is a single field reference (after bind).
    std::optional<FieldSlot> bareField() const;

private:
    std::unique_ptr<Node> m_root;
    std::optional<ExpressionError> m_error;
};

} // namespace report
