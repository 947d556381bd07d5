// The category menu of the basic-data lists: add beside or below the selected node, rename,
// delete. Each is one statement call with its change notice; the tree changes only when that
// notice comes back (JiBenZiLiaoGuanLiJiLu.cpp), so a refused call leaves no trace.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/TvData.h"

#include <QAction>
#include <QTreeWidget>

void TFrmJiBenZiLiaoGuanLiBase::pm1Popup()
{
    N1->setEnabled(CurrentUser.GetQuanXian(FlTjQx));
    N2->setEnabled(CurrentUser.GetQuanXian(FlTjQx));
    N4->setEnabled(CurrentUser.GetQuanXian(FlXgQx));
    N5->setEnabled(CurrentUser.GetQuanXian(ZlScQx));
}

void TFrmJiBenZiLiaoGuanLiBase::N1Click()
{
    AddFenLei(TFenLeiLevel::Same, tv1->currentItem(), FlTb, FlTjQx, Handle());
}

void TFrmJiBenZiLiaoGuanLiBase::N2Click()
{
    AddFenLei(TFenLeiLevel::Sub, tv1->currentItem(), FlTb, FlTjQx, Handle());
}

void TFrmJiBenZiLiaoGuanLiBase::N4Click()
{
    QTreeWidgetItem* node = tv1->currentItem();
    if (!node)
        return;
    if (FenLeiDepth(node) == 0) {
        ShowInfoBox(QStringLiteral("此为系统分类，不可修改！"));
        return;
    }
    const QString old = node->text(0);
    QString name = old;
    if (!InputTextBox(QStringLiteral("请输入新分类名："), name, QChar(), FenLeiNameMaxLength))
        return;
    name = name.trimmed();
    if (name.isEmpty() || name == old)
        return;

    const QString key = FenLeiKey(node);
    const TCommandInfo Cmd = FenLeiNotice(CmdId::CategoryRenamed, key, FlTb, Handle());
    QString ReStr;
    if (Dm1 && Dm1->dmExcSql(Variant::arrayOf({CategoryRenameSql(FlTb, key, name)}),
                             Variant::arrayOf({CategoryRowSql(FlTb, key)}), ReStr, Cmd, FlXgQx)) {
        ShowInfoBox(QStringLiteral("分类修改成功！"));
    } else if (ReStr.contains(QLatin1String("UNIQUE KEY"), Qt::CaseInsensitive)) {
        ShowInfoBox(QStringLiteral("同级分类下已存在相同的类别名称！"));
    } else {
        ShowInfoBox(QStringLiteral("修改分类失败！") + ReStr);
    }
}

void TFrmJiBenZiLiaoGuanLiBase::N5Click()
{
    QTreeWidgetItem* node = tv1->currentItem();
    if (!node)
        return;
    if (FenLeiDepth(node) == 0) {
        ShowInfoBox(QStringLiteral("此为系统分类，不可删除！"));
        return;
    }
    if (AskYesNo(QStringLiteral("执行此操作将删除所选中的分类、其子分类及对应分类下的所有资料，请谨慎操作！！！")) != IDYES)
        return;

    // The schema removes the sub-categories and their records with the category, or refuses.
    const QString key = FenLeiKey(node);
    const TCommandInfo Cmd = FenLeiNotice(CmdId::CategoryDeleted, key, FlSt, Handle());
    QString ReStr;
    if (Dm1 && Dm1->dmExcSql(Variant::arrayOf({CategoryDeleteSql(FlTb, key)}), Variant::array(0), ReStr, Cmd, ZlScQx)) {
        ShowInfoBox(QStringLiteral("分类删除成功！"));
    } else {
        const QString held = DeleteRefusalText(ReStr, true);
        ShowInfoBox(QStringLiteral("删除分类失败！") + (held.isEmpty() ? ReStr : held));
    }
}
