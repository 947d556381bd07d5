/*
 * Sets the shared form up for other income; the base's ChuShiZhi runs first and Kind is applied
 * after it.
 */
#include "client/documents/SouRuDanXinXi.h"

namespace {

constexpr TSouZhiKind Kind{TDanJuKind::SouRuDan, "其他收入单信息", "本单审核后，应收增加。"};

}  // namespace

TFrmSouRuDanXinXi::TFrmSouRuDanXinXi(QWidget* owner) : TFrmSouZhiDanXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmSouRuDanXinXi"));
}

void TFrmSouRuDanXinXi::ChuShiZhi()
{
    TFrmSouZhiDanXinXiBase::ChuShiZhi();
    SetSouZhiKind(Kind);
}
