/*
 * Binds the sales-out kind to the shared goods form; the base's ChuShiZhi runs first, then
 * SetGouXiaoKind applies Kind.
 */
#include "client/documents/XiaoSouDanXinXi.h"

namespace {

constexpr TGouXiaoKind Kind{TDanJuKind::XiaoSouDan, "销售出库单信息", "本单审核后，库存减少，应收增加。", "售价", "sj", "ysdjmxst", 4};

}  // namespace

TFrmXiaoSouDanXinXi::TFrmXiaoSouDanXinXi(QWidget* owner) : TFrmGouXiaoDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmXiaoSouDanXinXi"));
}

void TFrmXiaoSouDanXinXi::ChuShiZhi()
{
    TFrmGouXiaoDanJuXinXiBase::ChuShiZhi();
    SetGouXiaoKind(Kind);
}
