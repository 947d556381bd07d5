#pragma once
// The lists of the twelve document kinds. Each is the document list with its kind's
// configuration: the kind's row of the kinds table, its caption and the filter lines it hides
// (the settled state where the header view has no settled flag, the partner where the kind has
// no partner).
//
// The main window and the launcher open them by their class names (the kinds table's
// ListClass), which RegisterDanJuGuanLiForms makes known.

#include "client/documents/DanJuGuanLiBase.h"

class TFormRegistry;

// What sets one kind's list apart beyond the kinds table.
struct TDanJuGuanLiInfo {
    TDanJuKind Kind;
    const char* Caption;      // "销售出库单据管理"
    bool HideJieQing;         // hides the settled line pnl4
    bool HideWangLaiDanWei;   // hides the partner line pnlLeftTop
};

const TDanJuGuanLiInfo& DanJuGuanLiInfo(TDanJuKind kind);

// Gives `list` everything of its kind: the kinds table's fields, its caption, its filter lines.
void SetDanJuGuanLi(TFrmDanJuGuanLiBase& list, TDanJuKind kind);

// The list of one kind.
template <TDanJuKind Kind>
class TFrmDanJuGuanLi : public TFrmDanJuGuanLiBase {
public:
    using TFrmDanJuGuanLiBase::TFrmDanJuGuanLiBase;
    void ChuShiZhi() override { SetDanJuGuanLi(*this, Kind); }
};

using TFrmXiaoSouDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::XiaoSouDan>;
using TFrmXiaoSouTuiHuoDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::XiaoSouTuiHuoDan>;
using TFrmCaiGouDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::CaiGouRuKuDan>;
using TFrmCaiGouTuiHuoDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::CaiGouTuiHuoDan>;
using TFrmSouRuDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::SouRuDan>;
using TFrmZhiChuDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::ZhiChuDan>;
using TFrmSouKuanDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::SouKuanDan>;
using TFrmFuKuanDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::FuKuanDan>;
using TFrmSangPinCuKuDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::SangPinCuKuDan>;
using TFrmSangPinRuKuDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::SangPinRuKuDan>;
using TFrmCangKuPanDianDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::CangKuPanDianDan>;
using TFrmSangPinCaiZhuangDanGuanLi = TFrmDanJuGuanLi<TDanJuKind::SangPinCaiZhuangDan>;

// Registers the twelve lists under their class names.
void RegisterDanJuGuanLiForms(TFormRegistry& forms);
