/*
 * Keeps the functions in one list that is searched from the front, and a name added again moves to
 * the end.
 */
#include "platform/report/Functions.h"

namespace report {

void FunctionRegistry::add(ReportFunction function)
{
    remove(function.name);
    m_functions.append(std::move(function));
}

bool FunctionRegistry::remove(const QString& name)
{
    return m_functions.removeIf([&](const ReportFunction& f) {
        return f.name.compare(name, Qt::CaseInsensitive) == 0;
    }) > 0;
}

const ReportFunction* FunctionRegistry::find(const QString& name) const
{
    // The result points into the list, so it holds until the next add, remove or clear.
    for (const ReportFunction& f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace report
