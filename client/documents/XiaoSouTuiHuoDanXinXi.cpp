/*
 * Binds the sales-return kind to the shared goods form, differing from sales out only in kind,
 * caption and effect text.
 */
#include "client/documents/XiaoSouTuiHuoDanXinXi.h"

namespace {

constexpr TGouXiaoKind Kind{TDanJuKind::XiaoSouTuiHuoDan, "销售退货单信息", "本单审核后，库存增加，应收减少。", "售价", "sj", "ysdjmxst", 4};

}  // namespace

TFrmXiaoSouTuiHuoDanXinXi::TFrmXiaoSouTuiHuoDanXinXi(QWidget* owner) : TFrmGouXiaoDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmXiaoSouTuiHuoDanXinXi"));
}

void TFrmXiaoSouTuiHuoDanXinXi::ChuShiZhi()
{
    TFrmGouXiaoDanJuXinXiBase::ChuShiZhi();
    SetGouXiaoKind(Kind);
}
