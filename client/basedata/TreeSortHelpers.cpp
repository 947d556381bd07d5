/*
 * Walks category trees recursively and turns a column set's sort settings into key lists for the
 * grid and the data set. Both searches by ID share findInSubtree and differ only in the level they
 * start from. For sorting, ToggleTitleSort changes the settings, MarkSortTitles shows them and
 * ApplyClientSort carries them out; none of the three calls another, so a caller must run each
 * step it wants.
 */
#include "client/basedata/TreeSortHelpers.h"

#include "common/DlgBox.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Not the opposite of isDesc: an empty or unknown direction fails both tests.
bool isAsc(const QString& direction)
{
    return direction.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0;
}

bool isDesc(const QString& direction)
{
    return direction.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
}

bool carriesId(const QTreeWidgetItem* node, const QString& id)
{
    const auto data = TvDataOf(node);
    return data && data->ID == id;
}

// Pre-order search of node and its subtree.
QTreeWidgetItem* findInSubtree(QTreeWidgetItem* node, const QString& id)
{
    // Testing the node before its children means that, with duplicate IDs on one branch, the node
    // nearer the root is found.
    if (carriesId(node, id))
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem* found = findInSubtree(node->child(i), id))
            return found;
    }
    return nullptr;
}

// A parent is appended before its descendants, so reading the list backwards meets children first.
void collectInto(QTreeWidgetItem* node, TNodeArry_qv& nodes)
{
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collectInto(node->child(i), nodes);
}

// The sort as the grid's title marks: one key per sorted field.
QList<ds::SortKey> sortKeysOf(const TCols_qv& cols)
{
    QList<ds::SortKey> keys;
    if (cols.SortType == MuiltFieldSort) {
        for (qsizetype i = 0; i < cols.SortFields.size(); ++i)
            keys.append({cols.SortFields[i], !isAsc(cols.SortValues.value(i))});
    } else if (!cols.SortField.isEmpty()) {
        // An empty SortField adds no key, and the caller receives an empty list.
        keys.append({cols.SortField, !isAsc(cols.SortValue)});
    }
    return keys;
}

} // namespace

QTreeWidgetItem* FindNodeById(const QTreeWidget* tree, const QString& id)
{
    if (!tree)
        return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = findInSubtree(tree->topLevelItem(i), id))
            return found;
    }
    return nullptr;
}

QTreeWidgetItem* FindChildNodeById(const QTreeWidgetItem* node, const QString& id)
{
    if (!node)
        return nullptr;
    // Starting at the children keeps a match on the node's own ID out of the result.
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem* found = findInSubtree(node->child(i), id))
            return found;
    }
    return nullptr;
}

TNodeArry_qv CollectSubtree(QTreeWidgetItem* node)
{
    TNodeArry_qv nodes;
    if (node)
        collectInto(node, nodes);
    return nodes;
}

QString NodePath(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    // Built from the node upwards, each ancestor put in front: "B", then "A\B", then "(所有)\A\B".
    QString path = node->text(0);
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        path = up->text(0) + QLatin1Char('\\') + path;
    return path;
}

void MarkSortTitles(grid::DataGrid* grid, const TCols_qv& cols)
{
    if (!grid || grid->columnCount() == 0)
        return;
    // The grid keeps captions and marks apart and marks a column by the first key naming its
    // field, so re-marking replaces the old marks and a title never carries two.
    grid->setSortMarks(sortKeysOf(cols));
}

void ToggleTitleSort(const QString& field, TCols_qv& cols)
{
    cols.SetSort(field);
}

void ApplyClientSort(ds::DataSet& cds, const TCols_qv& cols)
{
    // The old index goes first, so the early return and the exception below both leave the rows
    // unsorted.
    cds.clearIndex();
    QList<ds::SortKey> keys;
    switch (cols.SortType) {
    case MuiltFieldSort:
        // value(i) gives an empty string past the end of SortValues, so a field without a
        // direction sorts ascending.
        for (qsizetype i = 0; i < cols.SortFields.size(); ++i)
            keys.append({cols.SortFields[i], isDesc(cols.SortValues.value(i))});
        break;
    case SingleFieldSort:
        if (!cols.SortField.isEmpty())
            keys.append({cols.SortField, !isAsc(cols.SortValue)});
        break;
    default:
        // A sort type read from a damaged layout file.
        ShowInfoBox(QStringLiteral("出现程序错误，请和厂商联系。错误号：201201111402"));
        return;
    }
    // Reached with no key when SortField is empty or SortFields has no entries.
    if (keys.isEmpty())
        throw ds::DataSetError(QStringLiteral("The sort names no field"));
    cds.setIndex(keys);
}
