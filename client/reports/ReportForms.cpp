#include "client/reports/ReportForms.h"

#include "client/core/FormOpener.h"
#include "client/reports/SangPinJinCunBaoBiao.h"
#include "client/reports/YinYeLiLunTonJi.h"
#include "client/reports/DanJuTonJiBase.h"
#include "client/reports/SangPinCuRuKuTonJi.h"
#include "client/reports/YinSouYinFuJieSuanDuiZangBase.h"
#include "client/reports/YinSouYinFuTonJiBaoBiao.h"

void RegisterReportForms(TFormRegistry& forms)
{
    // Each report of this folder adds its line here, under the class name the menu and the
    // launcher open it by.
    forms.RegisterClass<TFrmYinYeLiLunTonJi>(QStringLiteral("TFrmYinYeLiLunTonJi"));
    forms.RegisterClass<TFrmSangPinJinCunBaoBiao>(QStringLiteral("TFrmSangPinJinCunBaoBiao"));
    forms.RegisterClass<TFrmYinSouJieSuanDuiZang>(QStringLiteral("TFrmYinSouJieSuanDuiZang"));
    forms.RegisterClass<TFrmYinFuJieSuanDuiZang>(QStringLiteral("TFrmYinFuJieSuanDuiZang"));
    forms.RegisterClass<TFrmXiaoSouMinXiBaoBiao>(QStringLiteral("TFrmXiaoSouMinXiBaoBiao"));
    forms.RegisterClass<TFrmCaiGouMinXiBaoBiao>(QStringLiteral("TFrmCaiGouMinXiBaoBiao"));
    forms.RegisterClass<TFrmSouKuanDanJuBaoBiao>(QStringLiteral("TFrmSouKuanDanJuBaoBiao"));
    forms.RegisterClass<TFrmFuKuanDanJuBaoBiao>(QStringLiteral("TFrmFuKuanDanJuBaoBiao"));
    forms.RegisterClass<TFrmYinSouYinFuTonJiBaoBiao>(QStringLiteral("TFrmYinSouYinFuTonJiBaoBiao"));
    forms.RegisterClass<TFrmSangPinCuRuKuTonJi>(QStringLiteral("TFrmSangPinCuRuKuTonJi"));
}
