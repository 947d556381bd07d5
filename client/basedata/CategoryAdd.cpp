/*
 * Builds a category tree from database rows and adds new categories to the database.
 * AddFenLeiTopNode has to run first, because its node is the fallback parent that AddFenLeiNodes
 * needs. AddFenLei checks the selected node, asks for a name, works out key, parent and depth, and
 * sends the insert through Dm1. It leaves the tree untouched and returns the saved category to its
 * caller.
 */
#include "client/basedata/CategoryAdd.h"

#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/TimeKeys.h"
#include "common/TvData.h"
#include "platform/dataset/DataSet.h"

#include <QHash>
#include <QTreeWidget>


QTreeWidgetItem* AddFenLeiTopNode(QTreeWidget* tree)
{
    auto* top = new QTreeWidgetItem(tree, {FenLeiTopText});
    SetTvData(top, {});
    return top;
}

void AddFenLeiNodes(QTreeWidgetItem* top, ds::DataSet& rows,
                    const std::function<void(QTreeWidgetItem* node, int done)>& eachRow)
{
    // Maps each key to the node made for it so far. The parent is looked up before the row's own
    // node goes in, so a row naming itself as parent lands under `top`, and so does a child that
    // arrives before its parent.
    QHash<QString, QTreeWidgetItem*> made;
    int done = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString lbbh = rows.fieldByName(QStringLiteral("lbbh")).asString();
        QTreeWidgetItem* parent = made.value(rows.fieldByName(QStringLiteral("flbh")).asString(), top);
        auto* node = new QTreeWidgetItem(parent, {rows.fieldByName(QStringLiteral("lbmc")).asString()});
        SetTvData(node, {.ID = lbbh});
        made.insert(lbbh, node);
        if (eachRow)
            eachRow(node, ++done);
    }
}

QString FenLeiKey(const QTreeWidgetItem* node)
{
    const std::optional<TTvData_qv> data = TvDataOf(node);
    return data ? data->ID : QString();
}

TCommandInfo FenLeiNotice(int32_t MessageID, const QString& Par1, const QString& Par2, uint32_t sender)
{
    TCommandInfo Cmd;
    Cmd.MessageID = MessageID;
    Cmd.Par1 = Par1;
    Cmd.Par2 = Par2;
    Cmd.CtrlFormHandle = sender;
    return Cmd;
}


// Counts the steps up to the root: a child of a top node gives 1, and null gives 0 just as a top
// node does.
int FenLeiDepth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        ++depth;
    return depth;
}

QString FenLeiAddRefusal(TFenLeiLevel level, const QTreeWidgetItem* selected)
{
    const bool topNode = FenLeiDepth(selected) == 0;
    if (level == TFenLeiLevel::Same && topNode)
        return QStringLiteral("此为系统分类，不可添加同级分类！");
    if (level == TFenLeiLevel::Sub && topNode && !TvDataOf(selected))
        return QStringLiteral("此为查找结果，不可添加下级分类！");
    return {};
}

// Must follow FenLeiAddRefusal, since Same reads the parent of `selected`, which a top node lacks.
// For a node at depth 2, Same gives its parent's key and depth 2, while Sub gives its own key and
// depth 3.
TFenLeiPlace FenLeiPlace(TFenLeiLevel level, const QTreeWidgetItem* selected)
{
    const int depth = FenLeiDepth(selected);
    if (level == TFenLeiLevel::Same) {
        // The parent's key; the top node "(所有)" carries an empty one.
        return {FenLeiKey(selected->parent()), depth};
    }
    return {FenLeiKey(selected), depth + 1};
}

QString FenLeiAddResultText(TFenLeiLevel level, bool saved, const QString& ReStr)
{
    if (saved)
        return QStringLiteral("分类添加成功！");
    // A breach of a unique key is told as a duplicate name; other server text is appended to the
    // general failure message.
    if (ReStr.contains(QLatin1String("UNIQUE KEY"), Qt::CaseInsensitive)) {
        return level == TFenLeiLevel::Same ? QStringLiteral("本级分类已存在相同的类别名称！")
                                           : QStringLiteral("同级分类下已存在相同的类别名称！");
    }
    return QStringLiteral("添加分类失败！") + ReStr;
}

std::optional<TNewFenLei> AddFenLei(TFenLeiLevel level, const QTreeWidgetItem* selected, const QString& FlTb,
                                    uint8_t FlTjQx, uint32_t senderHandle)
{
    if (!selected)
        return std::nullopt;
    const QString refusal = FenLeiAddRefusal(level, selected);
    if (!refusal.isEmpty()) {
        ShowInfoBox(refusal);
        return std::nullopt;
    }
    QString name;
    if (!InputTextBox(QStringLiteral("请输入分类名："), name, QChar(), FenLeiNameMaxLength))
        return std::nullopt;
    name = name.trimmed();
    if (name.isEmpty())
        return std::nullopt;

    TNewFenLei added{NewTimeKey17(), name, FenLeiPlace(level, selected)};
    const TCommandInfo Cmd = FenLeiNotice(CmdId::CategoryAdded, added.Place.Flbh, FlTb, senderHandle);
    QString ReStr;
    // Without a Dm1 object the call is skipped, ReStr stays empty and the user sees the bare
    // failure text.
    const bool saved = Dm1
        && Dm1->dmExcSql(Variant::arrayOf({CategoryInsertSql(FlTb, added.Lbbh, name, added.Place.Flbh, added.Place.Cc)}),
                         Variant::arrayOf({CategoryRowSql(FlTb, added.Lbbh)}), ReStr, Cmd, FlTjQx);
    ShowInfoBox(FenLeiAddResultText(level, saved, ReStr));
    if (!saved)
        return std::nullopt;
    return added;
}
