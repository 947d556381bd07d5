#include "client/documents/CangKuDanJuForms.h"

#include "client/core/FormOpener.h"
#include "client/documents/CangKuPanDianDanXinXi.h"
#include "client/documents/SangPinCaiZhuangDanXinXi.h"
#include "client/documents/SangPinCuKuDanXinXi.h"
#include "client/documents/SangPinRuKuDanXinXi.h"

namespace {

template <class T>
void registerEntry(TFormRegistry& forms, TDanJuKind kind)
{
    forms.RegisterEntryClass<T>(QString::fromUtf8(DanJuKindInfo(kind).EntryClass));
}

}  // namespace

void RegisterCangKuDanJuForms(TFormRegistry& forms)
{
    registerEntry<TFrmSangPinCuKuDanXinXi>(forms, TDanJuKind::SangPinCuKuDan);
    registerEntry<TFrmSangPinRuKuDanXinXi>(forms, TDanJuKind::SangPinRuKuDan);
    registerEntry<TFrmCangKuPanDianDanXinXi>(forms, TDanJuKind::CangKuPanDianDan);
    registerEntry<TFrmSangPinCaiZhuangDanXinXi>(forms, TDanJuKind::SangPinCaiZhuangDan);
}
