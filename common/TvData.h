#pragma once
// The payload of a category tree node and the array of nodes the tree helpers return.
//
// A category tree is a QTreeWidget. Each node that stands for a category carries its
// TTvData_qv by value in the item's data at column 0, role TvDataRole, set with SetTvData;
// the item owns the copy, so deleting the item (or clearing the tree) frees it and nothing
// else has to. The top node "(所有)" carries a record with an empty ID; a node that carries
// no record at all (a list's "(查找结果)") is never found by key.
//
//   auto* node = new QTreeWidgetItem(parentNode, {lbmc});
//   SetTvData(node, {.ID = lbbh});
//   if (const auto data = TvDataOf(node)) use(data->ID);

#include <QList>
#include <QMetaType>
#include <QString>
#include <Qt>

#include <optional>

class QTreeWidgetItem;

struct TTvData_qv {
    QString ID = {};  // the category key lbbh
    QString Code = {};
    QString BeiZu = {};
};
Q_DECLARE_METATYPE(TTvData_qv)

// Tree nodes in the order a routine collected them.
using TNodeArry_qv = QList<QTreeWidgetItem*>;

// The item data role under which a node carries its TTvData_qv (column 0).
constexpr int TvDataRole = Qt::UserRole + 101;

// Attaches a copy of `data` to the node, replacing any record it had.
void SetTvData(QTreeWidgetItem* node, const TTvData_qv& data);
// The node's record; nothing for a null node or a node without one.
std::optional<TTvData_qv> TvDataOf(const QTreeWidgetItem* node);
