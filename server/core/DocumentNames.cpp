/*
 * Decides whether a name is one of a fixed set of document relations, so that callers can place it
 * in SQL text. A view is accepted exactly when the lookup finds its table, so those two checks
 * cannot disagree. Tables are checked against a list of their own: a new header table needs an
 * entry there besides its view.
 */
#include "server/core/DocumentNames.h"

#include <QStringList>

#include <utility>

namespace {

// Each header view with the header table it reads; several kinds share a table.
const std::pair<QString, QString> HeaderViews[] = {
    {QStringLiteral("xsdzbst"), QStringLiteral("xsdzb")},     {QStringLiteral("xsthdzbst"), QStringLiteral("xsdzb")},
    {QStringLiteral("srdzbst"), QStringLiteral("xsdzb")},     {QStringLiteral("cgdzbst"), QStringLiteral("cgdzb")},
    {QStringLiteral("cgthdzbst"), QStringLiteral("cgdzb")},   {QStringLiteral("zcdzbst"), QStringLiteral("cgdzb")},
    {QStringLiteral("skdzbst"), QStringLiteral("skdzb")},     {QStringLiteral("fkdzbst"), QStringLiteral("fkdzb")},
    {QStringLiteral("spckdzbst"), QStringLiteral("spckdzb")}, {QStringLiteral("sprkdzbst"), QStringLiteral("sprkdzb")},
    {QStringLiteral("ckpddzbst"), QStringLiteral("ckpddzb")}, {QStringLiteral("spczdzbst"), QStringLiteral("spczdzb")},
};

const QStringList HeaderTables = {
    QStringLiteral("xsdzb"),   QStringLiteral("cgdzb"),   QStringLiteral("skdzb"),
    QStringLiteral("fkdzb"),   QStringLiteral("spckdzb"), QStringLiteral("sprkdzb"),
    QStringLiteral("ckpddzb"), QStringLiteral("spczdzb"),
};

} // namespace

bool IsDocumentHeaderView(const QString& name)
{
    return !DocumentTableOfView(name).isEmpty();
}

QString DocumentTableOfView(const QString& name)
{
    // Returns the table in the list's own lower-case spelling, whatever case the caller used:
    // XSTHDZBST gives xsdzb.
    for (const auto& [view, table] : HeaderViews) {
        if (view.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

bool IsDocumentTable(const QString& name)
{
    return HeaderTables.contains(name, Qt::CaseInsensitive);
}
