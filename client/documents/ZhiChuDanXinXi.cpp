/*
 * Binds the other-expense kind to the shared money form; base setup runs before SetSouZhiKind
 * applies Kind.
 */
#include "client/documents/ZhiChuDanXinXi.h"

namespace {

constexpr TSouZhiKind Kind{TDanJuKind::ZhiChuDan, "其他支出单信息", "本单审核后，应付增加。"};

}  // namespace

TFrmZhiChuDanXinXi::TFrmZhiChuDanXinXi(QWidget* owner) : TFrmSouZhiDanXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmZhiChuDanXinXi"));
}

void TFrmZhiChuDanXinXi::ChuShiZhi()
{
    TFrmSouZhiDanXinXiBase::ChuShiZhi();
    SetSouZhiKind(Kind);
}
