/*
 * Turns one enum value into a complete configuration for the shared summary forms. peiZhi takes
 * the captions, keys, preset and print class from a fixed table row and derives the view, amounts,
 * right and chart lines from the side, receipt or payment. Each statistics constructor hands the
 * result to its by-period or by-group base and adds nothing of its own. The print constructors do
 * not read the table: they name their title and column preset directly, so a preset changed in a
 * row must be changed in the matching print form too.
 */
#include "client/reports/SouKuanFuKuanQingKuangTonJi.h"

#include "client/core/DefaultColInfos.h"

namespace {

// The values index rows directly, so both must keep the same order. The receipt forms must also
// stay in front, because peiZhi tells the sides apart by comparing with SkAnJsr.
enum Form { SkAnSj, SkAnDw, SkAnJsr, FkAnSj, FkAnDw, FkAnJsr };

// The receipt side reads skdzbst and sums ssje, the payment side fkdzbst and sfje.
QList<TSouZhiJinE> jinE(const QString& paid)
{
    // Each pair is the view column to sum and the name of the sum in the result. For receipts the
    // first pair becomes "sum(ssje) ssje1" in the statement.
    return {{paid, paid + QLatin1Char('1')}, {QStringLiteral("dzje"), QStringLiteral("dzje1")},
            {QStringLiteral("jmje"), QStringLiteral("jmje1")}};
}

// Chart lines are bound to result fields, so the last value of each entry must be one of the sum
// names given by jinE, not a view column.
QList<TSouZhiXian> xian(const QString& paidTitle, const QString& paid)
{
    // The order here differs from jinE, which does no harm, as lines find their amounts by field
    // name and not by position.
    return {
        {QStringLiteral("lnsrsDanJuJinE"), paidTitle, QColor(68, 102, 163), paid + QLatin1Char('1')},
        {QStringLiteral("lnsrsJianMianJinE"), QStringLiteral("优惠金额"), QColor(243, 156, 53), QStringLiteral("jmje1")},
        {QStringLiteral("lnsrsdiZangJinE"), QStringLiteral("销账金额"), QColor(241, 76, 20), QStringLiteral("dzje1")},
    };
}

// The family table: caption, title, settings key, template kind, preset, print class and the
// caption of the zero-row option.
struct Row {
    const char* caption;
    // Shown in the form's heading panel, while caption goes to the window title; the two differ in
    // the first row only.
    const char* title;
    const char* sName;
    const char* muBan;
    // The matching print form's constructor passes this same preset again.
    TLbzdSetProcedure preset;
    TFrmBaoBiaoDaYinBaseClass daYin;
    const char* linJiLu;
};

// The texts are plain UTF-8 literals and become QStrings only in peiZhi. There is one row for each
// Form value, in the order of the enum.
const Row rows[] = {
    {"按时间统计收款结算情况", "按时间统计收款情况", "SkQkTjAnSjSName", "SkQkTjAnSjMb", DefColsSkQkTjAnSj,
     &NewBaoBiaoDaYin<TFrmSouKuanQingKuangTonJiAnShiJianDaYin>, "显示金额为0的记录"},
    {"按往来单位统计收款结算情况", "按往来单位统计收款结算情况", "SkQkTjAnDwSName", "SkQkTjAnDwMb", DefColsSkQkTjAnDw,
     &NewBaoBiaoDaYin<TFrmSouKuanQingKuangTonJiAnDanWeiDaYin>, "显示金额为0的记录"},
    {"按经手人统计收款结算情况", "按经手人统计收款结算情况", "SkQkTjAnJsrSName", "SkQkTjAnJsrMb", DefColsSkQkTjAnJsr,
     &NewBaoBiaoDaYin<TFrmSouKuanQingKuangTonJiAnJinSouRenDaYin>, "显示金额为0的记录"},
    {"按时间统计付款结算情况", "按时间统计付款结算情况", "FkQkTjAnSjSName", "FkQkTjAnSjMb", DefColsFkQkTjAnSj,
     &NewBaoBiaoDaYin<TFrmFuKuanQingKuangTonJiAnShiJianDaYin>, "显示为0的记录"},
    {"按往来单位统计付款结算情况", "按往来单位统计付款结算情况", "FkQkTjAnDwSName", "FkQkTjAnDwMb", DefColsFkQkTjAnDw,
     &NewBaoBiaoDaYin<TFrmFuKuanQingKuangTonJiAnDanWeiDaYin>, "显示金额为0的记录"},
    {"按经手人统计付款结算情况", "按经手人统计付款结算情况", "FkQkTjAnJsrSName", "FkQkTjAnJsrMb", DefColsFkQkTjAnJsr,
     &NewBaoBiaoDaYin<TFrmFuKuanQingKuangTonJiAnJinSouRenDaYin>, "显示金额为0的记录"},
};

// Combines what differs per form, read from the row, with what differs per side. FkAnDw, for
// example, has the value 4, so it takes the fifth row, right 109, view fkdzbst and the amount
// sfje.
TSouZhiHuiZongPeiZhi peiZhi(Form form)
{
    const Row& row = rows[form];
    const bool sk = form <= SkAnJsr;
    const QString paid = sk ? QStringLiteral("ssje") : QStringLiteral("sfje");
    TSouZhiHuiZongPeiZhi c;
    c.Caption = QString::fromUtf8(row.caption);
    c.Title = QString::fromUtf8(row.title);
    c.SName = QString::fromUtf8(row.sName);
    c.TonJiQx = sk ? 108 : 109;
    c.MuBan = QString::fromUtf8(row.muBan);
    c.Preset = row.preset;
    c.DaYin = row.daYin;
    // True for the three receipt forms and false for the payment forms; the shared constructor
    // passes it to ShowZheXianTuFirst.
    c.ZheXianTuFirst = sk;
    c.LinJiLuCaption = QString::fromUtf8(row.linJiLu);
    c.View = sk ? QStringLiteral("skdzbst") : QStringLiteral("fkdzbst");
    // The same paid column goes to jinE and xian, which keeps the summed field and the plotted
    // field in step.
    c.JinE = jinE(paid);
    c.Xian = xian(sk ? QStringLiteral("实收金额") : QStringLiteral("实付金额"), paid);
    return c;
}

} // namespace

TFrmSouKuanQingKuangTonJiAnShiJian::TFrmSouKuanQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSouZhiHuiZongAnShiJian(owner, peiZhi(SkAnSj))
{
}

// The by-group base needs the grouping besides the configuration; it must agree with the Form
// value, as nothing checks one against the other.
TFrmSouKuanQingKuangTonJiAnDanWei::TFrmSouKuanQingKuangTonJiAnDanWei(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(SkAnDw), TSouZhiFenZu::WangLaiDanWei)
{
}

TFrmSouKuanQingKuangTonJiAnJinSouRen::TFrmSouKuanQingKuangTonJiAnJinSouRen(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(SkAnJsr), TSouZhiFenZu::JinSouRen)
{
}

TFrmFuKuanQingKuangTonJiAnShiJian::TFrmFuKuanQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSouZhiHuiZongAnShiJian(owner, peiZhi(FkAnSj))
{
}

TFrmFuKuanQingKuangTonJiAnDanWei::TFrmFuKuanQingKuangTonJiAnDanWei(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(FkAnDw), TSouZhiFenZu::WangLaiDanWei)
{
}

TFrmFuKuanQingKuangTonJiAnJinSouRen::TFrmFuKuanQingKuangTonJiAnJinSouRen(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(FkAnJsr), TSouZhiFenZu::JinSouRen)
{
}

TFrmSouKuanQingKuangTonJiAnShiJianDaYin::TFrmSouKuanQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计收款情况报表打印"), DefColsSkQkTjAnSj)
{
}

TFrmSouKuanQingKuangTonJiAnDanWeiDaYin::TFrmSouKuanQingKuangTonJiAnDanWeiDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按往来单位统计收款情况报表打印"), DefColsSkQkTjAnDw)
{
}

TFrmSouKuanQingKuangTonJiAnJinSouRenDaYin::TFrmSouKuanQingKuangTonJiAnJinSouRenDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按经手人统计收款情况报表打印"), DefColsSkQkTjAnJsr)
{
}

TFrmFuKuanQingKuangTonJiAnShiJianDaYin::TFrmFuKuanQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计付款情况报表打印"), DefColsFkQkTjAnSj)
{
}

TFrmFuKuanQingKuangTonJiAnDanWeiDaYin::TFrmFuKuanQingKuangTonJiAnDanWeiDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按往来单位统计付款情况报表打印"), DefColsFkQkTjAnDw)
{
}

TFrmFuKuanQingKuangTonJiAnJinSouRenDaYin::TFrmFuKuanQingKuangTonJiAnJinSouRenDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按经手人统计付款情况报表打印"), DefColsFkQkTjAnJsr)
{
}
