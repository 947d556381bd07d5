#include "client/documents/CaiGouRuKuDanXinXi.h"

namespace {

constexpr TGouXiaoKind Kind{TDanJuKind::CaiGouRuKuDan, "采购入库单信息", "本单审核后，库存增加，应付增加。", "进价", "jj", "yfdjmxst", 1};

}  // namespace

TFrmCaiGouRuKuDanXinXi::TFrmCaiGouRuKuDanXinXi(QWidget* owner) : TFrmGouXiaoDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmCaiGouRuKuDanXinXi"));
}

void TFrmCaiGouRuKuDanXinXi::ChuShiZhi()
{
    TFrmGouXiaoDanJuXinXiBase::ChuShiZhi();
    SetGouXiaoKind(Kind);
}
