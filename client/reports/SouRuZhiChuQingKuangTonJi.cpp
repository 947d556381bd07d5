/*
 * Supplies the configuration of the sales and purchase statistics forms to the shared summary
 * classes. peiZhi joins a table row with the settings of its side, receivable or payable,
 * including the document kinds the user can tick. The statistics constructors pass the result to
 * the by-period or by-group base, which does all the work. The print constructors repeat the
 * preset of their row, so the screen and print columns agree only while both places name the same
 * one.
 */
#include "client/reports/SouRuZhiChuQingKuangTonJi.h"

#include "client/core/DefaultColInfos.h"

namespace {

// Used as the index into rows, and split by peiZhi at SrAnJsr: values 0 to 2 are the receivable
// side, 3 to 5 the payable side. A new value needs its row at the same position.
enum Form { SrAnSj, SrAnDw, SrAnJsr, ZcAnSj, ZcAnDw, ZcAnJsr };

// The family table: caption, settings key, template kind, preset, print class and the caption
// of the zero-row option; the title reads the caption.
struct Row {
    // Serves as both the window title and the heading of the form.
    const char* caption;
    const char* sName;
    const char* muBan;
    // Also named by the print form's constructor, which does not read this table.
    TLbzdSetProcedure preset;
    TFrmBaoBiaoDaYinBaseClass daYin;
    const char* linJiLu;
};

// Must follow the order of Form, since the lookup has no key to compare and a swapped row would
// give a form another one's captions and settings.
const Row rows[] = {
    {"按时间统计销售情况", "SrQkTjAnSjSName", "SrQkTjAnSjMb", DefColsSrQkTjAnSj,
     &NewBaoBiaoDaYin<TFrmSouRuQingKuangTonJiAnShiJianDaYin>, "显示为0的记录"},
    {"按往来单位统计销售情况", "SrQkTjAnDwSName", "SrQkTjAnDwMb", DefColsSrQkTjAnDw,
     &NewBaoBiaoDaYin<TFrmSouRuQingKuangTonJiAnDanWeiDaYin>, "显示金额为0的记录"},
    {"按经手人统计销售情况", "SrQkTjAnJsrSName", "SrQkTjAnJsrMb", DefColsSrQkTjAnJsr,
     &NewBaoBiaoDaYin<TFrmSouRuQingKuangTonJiAnJinSouRenDaYin>, "显示金额为0的记录"},
    {"按时间统计采购情况", "ZcQkTjAnSjSName", "ZcQkTjAnSjMb", DefColsZcQkTjAnSj,
     &NewBaoBiaoDaYin<TFrmZhiChuQingKuangTonJiAnShiJianDaYin>, "显示为0的记录"},
    {"按往来单位统计采购情况", "ZcQkTjAnDwSName", "ZcQkTjAnDwMb", DefColsZcQkTjAnDw,
     &NewBaoBiaoDaYin<TFrmZhiChuQingKuangTonJiAnDanWeiDaYin>, "显示金额为0的记录"},
    {"按经手人统计采购情况", "ZcQkTjAnJsrSName", "ZcQkTjAnJsrMb", DefColsZcQkTjAnJsr,
     &NewBaoBiaoDaYin<TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin>, "显示金额为0的记录"},
};

// Builds the configuration by value for one form. The number in each LeiXin entry is matched with
// the view's djlx column, so a sales form with every box ticked filters by "djlx in (4,6,5)". Both
// sides name a box ChkTuiHuoDan, but with different codes, 5 and 2; a form gets the boxes of one
// side only.
TSouZhiHuiZongPeiZhi peiZhi(Form form)
{
    const Row& row = rows[form];
    const bool sr = form <= SrAnJsr;
    // The result name of the sum, not a view column: both views are summed over djje.
    const QString amount = sr ? QStringLiteral("srje") : QStringLiteral("zcje");
    TSouZhiHuiZongPeiZhi c;
    c.Caption = c.Title = QString::fromUtf8(row.caption);
    c.SName = QString::fromUtf8(row.sName);
    c.TonJiQx = sr ? 110 : 111;
    c.MuBan = QString::fromUtf8(row.muBan);
    c.Preset = row.preset;
    c.DaYin = row.daYin;
    c.LinJiLuCaption = QString::fromUtf8(row.linJiLu);
    c.View = sr ? QStringLiteral("YSDJZBST") : QStringLiteral("YFDJZBST");
    // Gives "sum(djje) srje" or "sum(djje) zcje" in the statement. The single chart line below
    // reads the same name.
    c.JinE = {{QStringLiteral("djje"), amount}};
    c.Xian = {{QStringLiteral("lnsrsDanJuJinE"), sr ? QStringLiteral("应收金额") : QStringLiteral("应付金额"),
               QColor(68, 102, 163), amount}};
    // Passed on to AddSeries for the form's only line.
    c.XianInLegend = false;
    if (sr)
        c.LeiXin = {{QStringLiteral("ChkXiaoSouDan"), QStringLiteral("包含销售单"), 4},
                    {QStringLiteral("ChkSouRuDan"), QStringLiteral("包含收入单"), 6},
                    {QStringLiteral("ChkTuiHuoDan"), QStringLiteral("包含退货单"), 5}};
    else
        c.LeiXin = {{QStringLiteral("ChkCaiGouDan"), QStringLiteral("包含采购单"), 1},
                    {QStringLiteral("ChkZhiChuDan"), QStringLiteral("包含支出单"), 3},
                    {QStringLiteral("ChkTuiHuoDan"), QStringLiteral("包含退货单"), 2}};
    return c;
}

} // namespace

TFrmSouRuQingKuangTonJiAnShiJian::TFrmSouRuQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSouZhiHuiZongAnShiJian(owner, peiZhi(SrAnSj))
{
}

// The grouping argument must match the row chosen by the Form value: partner with the AnDw values,
// handler with the AnJsr values.
TFrmSouRuQingKuangTonJiAnDanWei::TFrmSouRuQingKuangTonJiAnDanWei(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(SrAnDw), TSouZhiFenZu::WangLaiDanWei)
{
}

TFrmSouRuQingKuangTonJiAnJinSouRen::TFrmSouRuQingKuangTonJiAnJinSouRen(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(SrAnJsr), TSouZhiFenZu::JinSouRen)
{
}

TFrmZhiChuQingKuangTonJiAnShiJian::TFrmZhiChuQingKuangTonJiAnShiJian(QWidget* owner)
    : TFrmSouZhiHuiZongAnShiJian(owner, peiZhi(ZcAnSj))
{
}

TFrmZhiChuQingKuangTonJiAnDanWei::TFrmZhiChuQingKuangTonJiAnDanWei(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(ZcAnDw), TSouZhiFenZu::WangLaiDanWei)
{
}

TFrmZhiChuQingKuangTonJiAnJinSouRen::TFrmZhiChuQingKuangTonJiAnJinSouRen(QWidget* owner)
    : TFrmSouZhiHuiZongAnFenZu(owner, peiZhi(ZcAnJsr), TSouZhiFenZu::JinSouRen)
{
}

// Takes the preset of the SrAnSj row; the title is the print form's own and differs from the row's
// caption.
TFrmSouRuQingKuangTonJiAnShiJianDaYin::TFrmSouRuQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计应收情况报表打印"), DefColsSrQkTjAnSj)
{
}

TFrmSouRuQingKuangTonJiAnDanWeiDaYin::TFrmSouRuQingKuangTonJiAnDanWeiDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按往来单位统计应收情况报表打印"), DefColsSrQkTjAnDw)
{
}

TFrmSouRuQingKuangTonJiAnJinSouRenDaYin::TFrmSouRuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按经手人统计应收情况报表打印"), DefColsSrQkTjAnJsr)
{
}

TFrmZhiChuQingKuangTonJiAnShiJianDaYin::TFrmZhiChuQingKuangTonJiAnShiJianDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按时间统计应付情况报表打印"), DefColsZcQkTjAnSj)
{
}

TFrmZhiChuQingKuangTonJiAnDanWeiDaYin::TFrmZhiChuQingKuangTonJiAnDanWeiDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按往来单位统计应付情况报表打印"), DefColsZcQkTjAnDw)
{
}

TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin::TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner)
    : TFrmSouZhiTonJiDaYin(owner, QStringLiteral("按经手人统计应付情况报表打印"), DefColsZcQkTjAnJsr)
{
}
