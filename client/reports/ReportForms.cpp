/*
 * Ties each report class to the text name it is opened by. The registry is passed in and filled in
 * one call, and nothing is kept here, so a report that has no line in this list cannot be opened
 * by name through these entries.
 */
#include "client/reports/ReportForms.h"

#include "client/core/FormOpener.h"
#include "client/reports/SangPinGouXiaoQingKuangTonJi.h"
#include "client/reports/SouKuanFuKuanQingKuangTonJi.h"
#include "client/reports/SouRuZhiChuQingKuangTonJi.h"
#include "client/reports/SangPinJinCunBaoBiao.h"
#include "client/reports/YinYeLiLunTonJi.h"
#include "client/reports/DanJuTonJiBase.h"
#include "client/reports/SangPinCuRuKuTonJi.h"
#include "client/reports/YinSouYinFuJieSuanDuiZangBase.h"
#include "client/reports/YinSouYinFuTonJiBaoBiao.h"

// The class and its name are written separately and the compiler does not compare them. A misspelt
// string still builds, but the form is then registered under a name that nobody asks for, so both
// have to be changed together when a class is renamed.
void RegisterReportForms(TFormRegistry& forms)
{
    // Each report of this folder adds its line here, under the class name the menu and the
    // launcher open it by.
    forms.RegisterClass<TFrmSangPinXiaoSouQingKuangTonJiAnShiJian>(QStringLiteral("TFrmSangPinXiaoSouQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmSangPinXiaoSouQingKuangTonJiAnSangPin>(QStringLiteral("TFrmSangPinXiaoSouQingKuangTonJiAnSangPin"));
    forms.RegisterClass<TFrmSangPinCaiGouQingKuangTonJiAnShiJian>(QStringLiteral("TFrmSangPinCaiGouQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmSangPinCaiGouQingKuangTonJiAnSangPin>(QStringLiteral("TFrmSangPinCaiGouQingKuangTonJiAnSangPin"));
    forms.RegisterClass<TFrmYinYeLiLunTonJi>(QStringLiteral("TFrmYinYeLiLunTonJi"));
    forms.RegisterClass<TFrmSangPinJinCunBaoBiao>(QStringLiteral("TFrmSangPinJinCunBaoBiao"));
    forms.RegisterClass<TFrmYinSouJieSuanDuiZang>(QStringLiteral("TFrmYinSouJieSuanDuiZang"));
    forms.RegisterClass<TFrmYinFuJieSuanDuiZang>(QStringLiteral("TFrmYinFuJieSuanDuiZang"));
    // These four share TFrmDanJuTonJiBase, which is not registered itself. Their print forms have
    // no entry either: each report hands over its own through BaoBiaoDaYinClass in ChuShiZhi.
    forms.RegisterClass<TFrmXiaoSouMinXiBaoBiao>(QStringLiteral("TFrmXiaoSouMinXiBaoBiao"));
    forms.RegisterClass<TFrmCaiGouMinXiBaoBiao>(QStringLiteral("TFrmCaiGouMinXiBaoBiao"));
    forms.RegisterClass<TFrmSouKuanDanJuBaoBiao>(QStringLiteral("TFrmSouKuanDanJuBaoBiao"));
    forms.RegisterClass<TFrmFuKuanDanJuBaoBiao>(QStringLiteral("TFrmFuKuanDanJuBaoBiao"));
    forms.RegisterClass<TFrmYinSouYinFuTonJiBaoBiao>(QStringLiteral("TFrmYinSouYinFuTonJiBaoBiao"));
    // Stands alone, as it derives directly from the general statistics base; its print form is
    // likewise set by the report.
    forms.RegisterClass<TFrmSangPinCuRuKuTonJi>(QStringLiteral("TFrmSangPinCuRuKuTonJi"));
    // From here on four groups of three follow, each with the endings AnShiJian, AnDanWei and
    // AnJinSouRen.
    forms.RegisterClass<TFrmSouKuanQingKuangTonJiAnShiJian>(QStringLiteral("TFrmSouKuanQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmSouKuanQingKuangTonJiAnDanWei>(QStringLiteral("TFrmSouKuanQingKuangTonJiAnDanWei"));
    forms.RegisterClass<TFrmSouKuanQingKuangTonJiAnJinSouRen>(QStringLiteral("TFrmSouKuanQingKuangTonJiAnJinSouRen"));
    forms.RegisterClass<TFrmFuKuanQingKuangTonJiAnShiJian>(QStringLiteral("TFrmFuKuanQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmFuKuanQingKuangTonJiAnDanWei>(QStringLiteral("TFrmFuKuanQingKuangTonJiAnDanWei"));
    forms.RegisterClass<TFrmFuKuanQingKuangTonJiAnJinSouRen>(QStringLiteral("TFrmFuKuanQingKuangTonJiAnJinSouRen"));
    forms.RegisterClass<TFrmSouRuQingKuangTonJiAnShiJian>(QStringLiteral("TFrmSouRuQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmSouRuQingKuangTonJiAnDanWei>(QStringLiteral("TFrmSouRuQingKuangTonJiAnDanWei"));
    forms.RegisterClass<TFrmSouRuQingKuangTonJiAnJinSouRen>(QStringLiteral("TFrmSouRuQingKuangTonJiAnJinSouRen"));
    forms.RegisterClass<TFrmZhiChuQingKuangTonJiAnShiJian>(QStringLiteral("TFrmZhiChuQingKuangTonJiAnShiJian"));
    forms.RegisterClass<TFrmZhiChuQingKuangTonJiAnDanWei>(QStringLiteral("TFrmZhiChuQingKuangTonJiAnDanWei"));
    forms.RegisterClass<TFrmZhiChuQingKuangTonJiAnJinSouRen>(QStringLiteral("TFrmZhiChuQingKuangTonJiAnJinSouRen"));
}
