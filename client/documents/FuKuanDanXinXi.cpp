/*
 * Supplies the payment side of the settlement form as one table of captions, field names and the
 * picker factory. ChuShiZhi hands that table to the base, which carries the behaviour.
 */
#include "client/documents/FuKuanDanXinXi.h"

#include "client/documents/YinFuDanJuXuanZe.h"

namespace {

// A plain function, because the kind table keeps the picker's creation as a function pointer.
TFrmDanJuXuanZeBase* newYinFuDanJuXuanZe(QWidget* owner)
{
    return new TFrmYinFuDanJuXuanZe(owner);
}

}  // namespace

const TJieSuanKind& FuKuanDanKind()
{
    // Built once on the first call; being static, it outlives every form holding the returned
    // reference.
    static const TJieSuanKind kind{
        .Kind = TDanJuKind::FuKuanDan,
        .Caption = "付款结算单信息",
        .ZuoYong = "此单审核后，应付减少销账金额数。",
        .JinEEdt = "EdtShiFuJinE",
        .JinELabel = "实付金额",
        .JinEField = "SFJE",
        .DjLshField = "cgdlsh",
        .HangJinEField = "fkje",
        .BenCi = "本次付款",
        .DanJuJinE = "应付金额",
        .YiJie = "已付金额",
        .YuE = "应付余额",
        .DanJuSt = "YFDJZBST",
        .NewXuanZe = &newYinFuDanJuXuanZe,
        .ShuaXin = "刷新应付列表",
        .ChaKan = "查看应付详情",
        .FenPei = "自动分配本次付款",
        .DanJuLeiXin = {{{"采购入库单", TDanJuKind::CaiGouRuKuDan},
                         {"采购退货出库单", TDanJuKind::CaiGouTuiHuoDan},
                         {"支出单", TDanJuKind::ZhiChuDan}}},
        .BuXiangFu = "行本次付款和应付余额不相符合！",
        .MeiYouJiLu = "至少有一条付款记录！",
        // The payment's text names the receivable side as well.
        .FenPeiGuoDuo = "销账金额分配错误，应收单据本次付款总额已大于销账金额！",
        .JianCaShiBai = "在检查付款详情时失败！",
    };
    return kind;
}

void TFrmFuKuanDanXinXi::ChuShiZhi()
{
    SetJieSuanKind(FuKuanDanKind());
}
