#include "client/documents/CaiGouTuiHuoDanXinXi.h"

namespace {

constexpr TGouXiaoKind Kind{TDanJuKind::CaiGouTuiHuoDan, "采购退货单信息", "本单审核后，库存减少，应付减少。", "进价", "jj", "yfdjmxst", 1};

}  // namespace

TFrmCaiGouTuiHuoDanXinXi::TFrmCaiGouTuiHuoDanXinXi(QWidget* owner) : TFrmGouXiaoDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmCaiGouTuiHuoDanXinXi"));
}

void TFrmCaiGouTuiHuoDanXinXi::ChuShiZhi()
{
    TFrmGouXiaoDanJuXinXiBase::ChuShiZhi();
    SetGouXiaoKind(Kind);
}
