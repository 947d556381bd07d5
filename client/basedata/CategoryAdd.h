#pragma once
// Adding a category from a category tree: "新建同级分类" and "新建下级分类" of the lists'
// category menu, and "新增同级分类" and "新增下级分类" of the category picker, which run the
// same checks, name input, statement, notice and result texts.
//
// Depth in a tree: the top nodes ("(所有)", and a list's "(查找结果)") are 0, their children 1,
// and so on; a category's depth is its cc.

#include <QString>

#include <cstdint>
#include <optional>

class QTreeWidgetItem;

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
