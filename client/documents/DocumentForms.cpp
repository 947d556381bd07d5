#include "client/documents/DocumentForms.h"

#include "client/core/FormOpener.h"
#include "client/documents/CangKuDanJuForms.h"
#include "client/documents/CaiGouRuKuDanXinXi.h"
#include "client/documents/CaiGouTuiHuoDanXinXi.h"
#include "client/documents/SouRuDanXinXi.h"
#include "client/documents/XiaoSouDanXinXi.h"
#include "client/documents/XiaoSouTuiHuoDanXinXi.h"
#include "client/documents/ZhiChuDanXinXi.h"
#include "client/documents/DanJuGuanLi.h"
#include "client/documents/FuKuanDanXinXi.h"
#include "client/documents/SouKuanDanXinXi.h"
#include "client/documents/DanJuDaYinBase.h"

void RegisterDocumentForms(TFormRegistry& forms)
{
    // Each form of this folder adds its line here, under the class name the menu, the launcher
    // and the lists open it by (the class names of the kinds table in DanJuKinds.h).
    const auto entryClass = [](TDanJuKind kind) { return QString::fromUtf8(DanJuKindInfo(kind).EntryClass); };
    forms.RegisterEntryClass<TFrmXiaoSouDanXinXi>(entryClass(TDanJuKind::XiaoSouDan));
    forms.RegisterEntryClass<TFrmXiaoSouTuiHuoDanXinXi>(entryClass(TDanJuKind::XiaoSouTuiHuoDan));
    forms.RegisterEntryClass<TFrmCaiGouRuKuDanXinXi>(entryClass(TDanJuKind::CaiGouRuKuDan));
    forms.RegisterEntryClass<TFrmCaiGouTuiHuoDanXinXi>(entryClass(TDanJuKind::CaiGouTuiHuoDan));
    forms.RegisterEntryClass<TFrmSouRuDanXinXi>(entryClass(TDanJuKind::SouRuDan));
    forms.RegisterEntryClass<TFrmZhiChuDanXinXi>(entryClass(TDanJuKind::ZhiChuDan));
    forms.RegisterEntryClass<TFrmSouKuanDanXinXi>(entryClass(TDanJuKind::SouKuanDan));
    forms.RegisterEntryClass<TFrmFuKuanDanXinXi>(entryClass(TDanJuKind::FuKuanDan));
    RegisterDanJuGuanLiForms(forms);
    RegisterCangKuDanJuForms(forms);
    RegisterDanJuDaYinForms();  // the template chooser and the print forms behind the print hooks
}
