#pragma once
// What the category trees of the lists and of the category picker share: building the tree
// from the category rows, the key and depth of a node, and adding a category ("新建同级分类"
// and "新建下级分类" of the lists' category menu, "新增同级分类" and "新增下级分类" of the
// picker, which run the same checks, name input, statement, notice and result texts).
//
// Depth in a tree: the top nodes ("(所有)", and a list's "(查找结果)") are 0, their children 1,
// and so on; a category's depth is its cc.

#include "common/QvClasses.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
namespace ds {
class DataSet;
}

// The text of a tree's top node, which stands for all categories.
inline const QString FenLeiTopText = QStringLiteral("(所有)");
// The longest category name the input takes.
constexpr int FenLeiNameMaxLength = 10;

// Adds the top node "(所有)", with a record whose ID is empty, to the tree.
QTreeWidgetItem* AddFenLeiTopNode(QTreeWidget* tree);
// One node per category row of `rows` (lbbh, lbmc, flbh), in the order received: under the node
// made for its flbh, or under `top` when none was made for it (top-level categories, and any
// whose parent is missing). The rows come ordered by depth, so parents come first. `eachRow`
// runs after each node with the node and the number of rows done. Throws ds::DataSetError for
// rows that lack these fields.
void AddFenLeiNodes(QTreeWidgetItem* top, ds::DataSet& rows,
                    const std::function<void(QTreeWidgetItem* node, int done)>& eachRow = {});

// The key a node carries; empty for the top node and for a node without a record.
QString FenLeiKey(const QTreeWidgetItem* node);

// The notice of a category write, sent by window `sender`.
TCommandInfo FenLeiNotice(int32_t MessageID, const QString& Par1, const QString& Par2, uint32_t sender);

enum class TFenLeiLevel {
    Same,  // beside the selected category
    Sub,   // below the selected node
};

// Where a new category goes.
struct TFenLeiPlace {
    QString Flbh;  // the parent's key; empty for a top-level category
    int Cc = 0;    // its depth
    bool operator==(const TFenLeiPlace&) const = default;
};

// A category that has been saved.
struct TNewFenLei {
    QString Lbbh;
    QString Lbmc;
    TFenLeiPlace Place;
};

int FenLeiDepth(const QTreeWidgetItem* node);

// The text that refuses an add at `selected`, or empty when it may go ahead: nothing can be
// added beside a top node, nor below the list's "(查找结果)" (a top node without a record).
QString FenLeiAddRefusal(TFenLeiLevel level, const QTreeWidgetItem* selected);

// The parent and depth of a category added at `selected`.
TFenLeiPlace FenLeiPlace(TFenLeiLevel level, const QTreeWidgetItem* selected);

// The message for the outcome of an add: ReStr is the server's text of a refused add.
QString FenLeiAddResultText(TFenLeiLevel level, bool saved, const QString& ReStr);

// One add at `selected` of category table FlTb: the refusal, the name (at most 10 characters,
// trimmed; empty or cancelled adds nothing), the insert with its follow-up select under
// permission FlTjQx with notice 1131 (Par1 the parent key, Par2 FlTb, CtrlFormHandle
// senderHandle), and the result told to the user. The saved category, or nothing.
std::optional<TNewFenLei> AddFenLei(TFenLeiLevel level, const QTreeWidgetItem* selected, const QString& FlTb,
                                    uint8_t FlTjQx, uint32_t senderHandle);
