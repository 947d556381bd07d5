/*
 * Defines the four concrete statistics forms, sales and purchases each by period and by goods, as
 * data for two shared base forms. Two side descriptions give view, document kinds and series
 * titles; four form descriptions add names, right, column preset and print class and refer to
 * their side. Each constructor passes its description to the base, which does all the work.
 */
#include "client/reports/SangPinGouXiaoQingKuangTonJi.h"

namespace {

// The coupling reacts to clicks alone, so the start values must already be opposite: sales
// checked, returns not. A run thus counts either kind 4 or kind 5, not both together.
const TSangPinGouXiaoCe XiaoSou{
    .View = "SPXSQKST",
    .Dan = {"ChkXiaoSouDan", "统计销售单", 4, true},
    .TuiHuo = {"ChkTuiHuoDan", "统计退货单", 5, false},
    .HuChi = true,
    .SlTitle = "销售数量",
    .JeTitle = "销售金额",
};

// The boxes are independent and both start checked, so the first run uses " and djlx in (1,2)" and
// its totals are net of returns.
const TSangPinGouXiaoCe CaiGou{
    .View = "SPCGQKST",
    .Dan = {"ChkCaiGouDan", "包含采购单", 1, true},
    .TuiHuo = {"ChkTuiHuoDan", "包含退货单", 2, true},
    .HuChi = false,
    .SlTitle = "采购数量",
    .JeTitle = "采购金额",
};

// The values follow the member order of the struct. The base forms keep references to these
// objects, so they need static storage as here, not that of a local variable.
const TSangPinGouXiaoPeiZhi XiaoSouAnShiJian{"按时间统计商品销售情况", "SpXsQkTjAnSjSName", 112, "SpXsQkTjAnSjMb",
                                             DefColsSpXsQkTjAnSj,
                                             &NewBaoBiaoDaYin<TFrmSangPinXiaoSouQingKuangTonJiAnShiJianDaYin>, XiaoSou};
const TSangPinGouXiaoPeiZhi XiaoSouAnSangPin{"按商品统计商品销售情况", "SpXsQkTjAnSpSName", 112, "SpXsQkTjAnSpMb",
                                             DefColsSpXsQkTjAnSp,
                                             &NewBaoBiaoDaYin<TFrmSangPinXiaoSouQingKuangTonJiAnSangPinDaYin>, XiaoSou};
// Both purchase forms share right 113, as both sales forms share 112, while the settings name and
// template name differ for every form.
const TSangPinGouXiaoPeiZhi CaiGouAnShiJian{"按时间统计商品采购情况", "SpCgQkTjAnSjSName", 113, "SpCgQkTjAnSjMb",
                                            DefColsSpCgQkTjAnSj,
                                            &NewBaoBiaoDaYin<TFrmSangPinCaiGouQingKuangTonJiAnShiJianDaYin>, CaiGou};
const TSangPinGouXiaoPeiZhi CaiGouAnSangPin{"按商品统计商品采购情况", "SpCgQkTjAnSpSName", 113, "SpCgQkTjAnSpMb",
                                            DefColsSpCgQkTjAnSp,
                                            &NewBaoBiaoDaYin<TFrmSangPinCaiGouQingKuangTonJiAnSangPinDaYin>, CaiGou};

} // namespace

// The base constructor sets a general object name; the name set in the body replaces it, as in the
// three forms below.
TFrmSangPinXiaoSouQingKuangTonJiAnShiJian::TFrmSangPinXiaoSouQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase(owner, XiaoSouAnShiJian)
{
    setObjectName(QStringLiteral("FrmSangPinXiaoSouQingKuangTonJiAnShiJian"));
}

TFrmSangPinXiaoSouQingKuangTonJiAnSangPin::TFrmSangPinXiaoSouQingKuangTonJiAnSangPin(QWidget* owner)
    : TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase(owner, XiaoSouAnSangPin)
{
    setObjectName(QStringLiteral("FrmSangPinXiaoSouQingKuangTonJiAnSangPin"));
}

TFrmSangPinCaiGouQingKuangTonJiAnShiJian::TFrmSangPinCaiGouQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase(owner, CaiGouAnShiJian)
{
    setObjectName(QStringLiteral("FrmSangPinCaiGouQingKuangTonJiAnShiJian"));
}

TFrmSangPinCaiGouQingKuangTonJiAnSangPin::TFrmSangPinCaiGouQingKuangTonJiAnSangPin(QWidget* owner)
    : TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase(owner, CaiGouAnSangPin)
{
    setObjectName(QStringLiteral("FrmSangPinCaiGouQingKuangTonJiAnSangPin"));
}

// The column preset here is the one in the form's description above; if one changes, the other
// must follow so that print and grid start from the same columns. The same holds for the three
// print classes below.
TFrmSangPinXiaoSouQingKuangTonJiAnShiJianDaYin::TFrmSangPinXiaoSouQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计商品销售情况报表打印"), DefColsSpXsQkTjAnSj)
{
}

TFrmSangPinXiaoSouQingKuangTonJiAnSangPinDaYin::TFrmSangPinXiaoSouQingKuangTonJiAnSangPinDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按商品统计商品销售情况报表打印"), DefColsSpXsQkTjAnSp)
{
}

TFrmSangPinCaiGouQingKuangTonJiAnShiJianDaYin::TFrmSangPinCaiGouQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计商品采购情况报表打印"), DefColsSpCgQkTjAnSj)
{
}

TFrmSangPinCaiGouQingKuangTonJiAnSangPinDaYin::TFrmSangPinCaiGouQingKuangTonJiAnSangPinDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按商品统计商品采购情况报表打印"), DefColsSpCgQkTjAnSp)
{
}
