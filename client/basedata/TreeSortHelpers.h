#pragma once
// Helpers the category trees and the sortable grids share.
//
// Tree routines work on a QTreeWidget whose category nodes carry a TTvData_qv (common/TvData.h:
// SetTvData / TvDataOf). Sort routines read and write the sort settings of a column set:
// SortType, SortField/SortValue (single-column sort) and SortFields/SortValues (multi-column
// sort). Every direction they write is "asc" or "desc" in lower case; directions read are
// compared ignoring case, so the presets' "ASC"/"DESC" work as well.

#include "common/ColsQv.h"
#include "common/TvData.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace ds {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The first node in pre-order (a node, then each child's subtree in turn) whose record's ID
// equals `id` exactly; nullptr when none does. Nodes without a record never match.
QTreeWidgetItem* FindNodeById(const QTreeWidget* tree, const QString& id);
// The same search among the descendants of `node` (the node itself excluded).
QTreeWidgetItem* FindChildNodeById(const QTreeWidgetItem* node, const QString& id);

// The node followed by all its descendants, in pre-order; empty for a null node.
TNodeArry_qv CollectSubtree(QTreeWidgetItem* node);

// The texts from the top node down to `node`, joined with "\": "(所有)\A\B".
QString NodePath(const QTreeWidgetItem* node);

// Marks the grid's titles from the column set's sort: "↓" ascending, "↑" descending (any
// direction but "asc"). Single-column sort marks the SortField column; multi-column sort marks
// each column listed in SortFields by its first entry. A grid without columns is left alone.
void MarkSortTitles(grid::DataGrid* grid, const TCols_qv& cols);

// A click on the title of the column showing `field`. Single-column sort: another column
// becomes the sort column with "asc", the same one toggles. Multi-column sort: only a listed
// column toggles its first entry; the list and the sort type never change. Nothing is reloaded.
void ToggleTitleSort(const QString& field, TCols_qv& cols);

// Orders the data set's rows on the client by the column set's sort: single-column on
// SortField (descending unless SortValue is "asc"), multi-column on all SortFields in order
// (descending where the SortValues entry is "desc"). Throws ds::DataSetError when the sort
// names a field the data set lacks or names no field at all; the data set is then unsorted.
// A sort type that is neither shows "出现程序错误，请和厂商联系。错误号：201201111402" and leaves
// the data set unsorted.
void ApplyClientSort(ds::DataSet& cds, const TCols_qv& cols);
