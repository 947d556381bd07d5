#include "server/core/DocumentNames.h"

#include <QStringList>

namespace {

const QStringList HeaderViews = {
    QStringLiteral("xsdzbst"),   QStringLiteral("xsthdzbst"), QStringLiteral("cgdzbst"),
    QStringLiteral("cgthdzbst"), QStringLiteral("srdzbst"),   QStringLiteral("zcdzbst"),
    QStringLiteral("skdzbst"),   QStringLiteral("fkdzbst"),   QStringLiteral("spckdzbst"),
    QStringLiteral("sprkdzbst"), QStringLiteral("ckpddzbst"), QStringLiteral("spczdzbst"),
};

const QStringList HeaderTables = {
    QStringLiteral("xsdzb"),   QStringLiteral("cgdzb"),   QStringLiteral("skdzb"),
    QStringLiteral("fkdzb"),   QStringLiteral("spckdzb"), QStringLiteral("sprkdzb"),
    QStringLiteral("ckpddzb"), QStringLiteral("spczdzb"),
};

} // namespace

bool IsDocumentHeaderView(const QString& name)
{
    return HeaderViews.contains(name, Qt::CaseInsensitive);
}

bool IsDocumentTable(const QString& name)
{
    return HeaderTables.contains(name, Qt::CaseInsensitive);
}
