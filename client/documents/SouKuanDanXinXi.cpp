/*
 * Describes the receipt as one constant record of captions, field names, document kinds and
 * messages, and hands it to the shared settlement form, which does the work.
 */
#include "client/documents/SouKuanDanXinXi.h"

#include "client/documents/YinSouDanJuXuanZe.h"

namespace {

// A plain function, so that its address can stand in NewXuanZe and the shared form can create the
// picker without knowing its class.
TFrmDanJuXuanZeBase* newYinSouDanJuXuanZe(QWidget* owner)
{
    return new TFrmYinSouDanJuXuanZe(owner);
}

}  // namespace

const TJieSuanKind& SouKuanDanKind()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TJieSuanKind kind{
        .Kind = TDanJuKind::SouKuanDan,
        .Caption = "收款结算单信息",
        .ZuoYong = "此单审核后，应收减少销账金额数。",
        .JinEEdt = "EdtShiSouJinE",
        .JinELabel = "实收金额",
        .JinEField = "SSJE",
        .DjLshField = "xsdlsh",
        .HangJinEField = "skje",
        .BenCi = "本次收款",
        .DanJuJinE = "应收金额",
        .YiJie = "已收金额",
        .YuE = "应收余额",
        .DanJuSt = "YSDJZBST",
        .NewXuanZe = &newYinSouDanJuXuanZe,
        .ShuaXin = "刷新应收列表",
        .ChaKan = "查看应收详情",
        .FenPei = "自动分配本次收款",
        .DanJuLeiXin = {{{"销售出库单", TDanJuKind::XiaoSouDan},
                         {"销售退货入库单", TDanJuKind::XiaoSouTuiHuoDan},
                         {"收入单", TDanJuKind::SouRuDan}}},
        .BuXiangFu = "行本次收款和应收余额不相符合！",
        .MeiYouJiLu = "至少有一条收款记录！",
        .FenPeiGuoDuo = "销账金额分配错误，应收单据本次收款总额已大于销账金额！",
        .JianCaShiBai = "在检查收款详情时失败！",
    };
    return kind;
}

void TFrmSouKuanDanXinXi::ChuShiZhi()
{
    SetJieSuanKind(SouKuanDanKind());
}
