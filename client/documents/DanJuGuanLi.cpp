/*
 * Holds what distinguishes the document lists beyond the kinds table and registers each list class
 * by name. A list's ChuShiZhi calls SetDanJuGuanLi, which copies the kinds-table fields and then
 * applies the caption and panel visibility from the kind's row in Lists.
 */
#include "client/documents/DanJuGuanLi.h"

#include "client/core/FormOpener.h"

#include <QFrame>

#include <array>

namespace {

using K = TDanJuKind;

// In the order of TDanJuKind.
constexpr std::array<TDanJuGuanLiInfo, DanJuKindCount> Lists{{
    {K::XiaoSouDan, "销售出库单据管理", false, false},
    {K::XiaoSouTuiHuoDan, "销售退货入库单据管理", false, false},
    {K::CaiGouRuKuDan, "采购入库单据管理", false, false},
    {K::CaiGouTuiHuoDan, "采购退货出库单据管理", false, false},
    {K::SouRuDan, "其他收入单据管理", false, false},
    {K::ZhiChuDan, "其他支出单据管理", false, false},
    {K::SouKuanDan, "收款结算单据管理", true, false},
    {K::FuKuanDan, "付款结算单据管理", true, false},
    {K::SangPinCuKuDan, "其他出库单据管理", true, true},
    {K::SangPinRuKuDan, "其他入库单据管理", true, true},
    {K::CangKuPanDianDan, "仓库盘点单据管理", true, true},
    {K::SangPinCaiZhuangDan, "商品拆装单据管理", true, true},
}};

template <K Kind>
void registerList(TFormRegistry& forms)
{
    forms.RegisterClass<TFrmDanJuGuanLi<Kind>>(QString::fromUtf8(DanJuKindInfo(Kind).ListClass));
}

}  // namespace

// The row is found by position and its Kind is not compared, so Lists must keep the enum's order.
// A value beyond the table makes at() throw std::out_of_range.
const TDanJuGuanLiInfo& DanJuGuanLiInfo(TDanJuKind kind)
{
    return Lists.at(size_t(kind));
}

void SetDanJuGuanLi(TFrmDanJuGuanLiBase& list, TDanJuKind kind)
{
    const TDanJuGuanLiInfo& info = DanJuGuanLiInfo(kind);
    list.SetDanJuKind(kind);
    list.setWindowTitle(QString::fromUtf8(info.Caption));
    // The flags say hide, hence the negation: SouKuanDan loses pnl4 but keeps pnlLeftTop, while
    // SangPinCuKuDan loses both.
    list.pnl4->setVisible(!info.HideJieQing);
    list.pnlLeftTop->setVisible(!info.HideWangLaiDanWei);
}

void RegisterDanJuGuanLiForms(TFormRegistry& forms)
{
    registerList<K::XiaoSouDan>(forms);
    registerList<K::XiaoSouTuiHuoDan>(forms);
    registerList<K::CaiGouRuKuDan>(forms);
    registerList<K::CaiGouTuiHuoDan>(forms);
    registerList<K::SouRuDan>(forms);
    registerList<K::ZhiChuDan>(forms);
    registerList<K::SouKuanDan>(forms);
    registerList<K::FuKuanDan>(forms);
    registerList<K::SangPinCuKuDan>(forms);
    registerList<K::SangPinRuKuDan>(forms);
    registerList<K::CangKuPanDianDan>(forms);
    registerList<K::SangPinCaiZhuangDan>(forms);
}
