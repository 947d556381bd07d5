/*
 * Keeps a category record in a tree item's data and reads it back.
 */
#include "common/TvData.h"

#include <QTreeWidgetItem>
#include <QVariant>

void SetTvData(QTreeWidgetItem* node, const TTvData_qv& data)
{
    node->setData(0, TvDataRole, QVariant::fromValue(data));
}

std::optional<TTvData_qv> TvDataOf(const QTreeWidgetItem* node)
{
    if (!node)
        return std::nullopt;
    const QVariant value = node->data(0, TvDataRole);
    // The exact type is compared because value() would turn missing data into a default record.
    if (value.metaType() != QMetaType::fromType<TTvData_qv>())
        return std::nullopt;
    return value.value<TTvData_qv>();
}
