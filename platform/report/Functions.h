#pragma once
// Functions that the program offers to report templates. Each carries the declaration,
// description and category under which a designer lists it; a template calls it by name, and
// names are compared without regard to case.

#include "platform/base/FieldValue.h"

#include <QList>
#include <QString>
#include <functional>

namespace report {

struct ReportFunction {
    QString name;         // the name templates call, e.g. "f数字转大写金额"
    QString declaration;  // e.g. "function f数字转大写金额(xx: extended): string;"
    QString description;
    QString category;
    // Receives the evaluated arguments as the template passed them. An exception it throws
    // fails the preparation with its message; it never reaches the caller of prepare().
    std::function<FieldValue(const QList<FieldValue>& arguments)> call;
};

class FunctionRegistry {
public:
    // Adds a function, replacing one of the same name (ignoring case).
    void add(ReportFunction function);
    bool remove(const QString& name);
    void clear() { m_functions.clear(); }

    // The function of that name (ignoring case), or nullptr.
    const ReportFunction* find(const QString& name) const;
    const QList<ReportFunction>& functions() const { return m_functions; }

private:
    QList<ReportFunction> m_functions;
};

} // namespace report
