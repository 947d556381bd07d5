/*
 * Builds the table of right names once and answers lookups from it. Entries are appended strictly
 * in index order, so the position in the list is the right's number, and inserting or removing a
 * name renumbers the rights behind it. The same numbers pick characters in an operator's
 * permission string, so the order must stay as it is.
 */
#include "common/PermissionNames.h"

#include <QStringList>

namespace {

// Entry n names right n; entry 0 is unused.
QStringList buildTable()
{
    // The empty first entry shifts the list so that 起 lands on 1 and 清除所有数据 on 9.
    QStringList names{QString(), QStringLiteral("起"), QStringLiteral("无需"), QStringLiteral("系统设置"),
                      QStringLiteral("操作员管理"), QStringLiteral("编号规则设置"), QStringLiteral("数据备份"),
                      QStringLiteral("数据恢复"), QStringLiteral("打印模板管理"), QStringLiteral("清除所有数据")};

    // Rights 10 to 81: six per document kind, in this order of kinds and actions.
    const char* const kinds[] = {"其他收入单", "销售出库单", "销售退货单", "其他支出单", "采购入库单", "采购退货单",
                                 "其他出库单", "其他入库单", "仓库盘点单", "商品拆装单", "收款结算单", "付款结算单"};
    const char* const actions[] = {"添加", "修改", "删除", "审核", "反审", "打印"};
    // A right's number here is 10 + 6 * kind + action, both counted from 0: 审核 of 采购入库单 is 10 + 6
    // * 4 + 3 = 37.
    for (const char* kind : kinds)
        for (const char* action : actions)
            names << QString::fromUtf8(kind) + QString::fromUtf8(action);

    names << QStringLiteral("商品分类添加") << QStringLiteral("商品分类修改") << QStringLiteral("商品添加")
          << QStringLiteral("商品修改") << QStringLiteral("商品删除") << QStringLiteral("商品资料导出")
          << QStringLiteral("往来单位分类添加") << QStringLiteral("往来单位分类修改") << QStringLiteral("往来单位添加")
          << QStringLiteral("往来单位修改") << QStringLiteral("往来单位删除") << QStringLiteral("往来单位导出")
          << QStringLiteral("员工分类添加") << QStringLiteral("员工分类修改") << QStringLiteral("员工添加")
          << QStringLiteral("员工修改") << QStringLiteral("员工删除") << QStringLiteral("员工资料导出")
          << QStringLiteral("应收单据结算对账") << QStringLiteral("应付单据结算对账")
          << QStringLiteral("销售(退货)明细报表") << QStringLiteral("采购(退货)明细报表")
          << QStringLiteral("收款结算单据统计报表") << QStringLiteral("付款结算单据统计报表")
          << QStringLiteral("应收应付余额报表") << QStringLiteral("商品出入库明细报表")
          << QStringLiteral("收款情况统计") << QStringLiteral("付款情况统计") << QStringLiteral("销售情况统计")
          << QStringLiteral("采购情况统计") << QStringLiteral("商品销售情况统计")
          << QStringLiteral("商品采购情况统计") << QStringLiteral("营业利润统计") << QStringLiteral("止");
    // 10 entries at the start, 12 * 6 = 72 from the loops and 34 after them make 116, one more
    // than PermissionCount because of entry 0.
    Q_ASSERT(names.size() == PermissionCount + 1);
    return names;
}

}  // namespace

QString PermissionName(int index)
{
    static const QStringList table = buildTable();
    if (index < 1 || index > PermissionCount)
        return QString();
    return table.at(index);
}
