/*
 * Binds the forms of this folder to the string keys under which the registry opens them. Plain
 * windows, entry forms and the one dialog with its own factory each go through a different
 * registration call.
 */
#include "client/basedata/BaseDataForms.h"

#include "client/basedata/BianHaoGuiZe.h"
#include "client/basedata/CaoZuoYuanGuanLi.h"
#include "client/basedata/LianXiWoMen.h"
#include "client/basedata/SangPinZiLiaoXinXi.h"
#include "client/basedata/WangLaiDanWeiXinXi.h"
#include "client/basedata/XiTonSeZhi.h"
#include "client/basedata/YuanGonZiLiaoXinXi.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/FormOpener.h"

void RegisterBaseDataForms(TFormRegistry& forms)
{
    // Each form of this folder adds its line here, under the class name the menu and the
    // launcher open it by.
    (void)forms;
    // The key is a plain string that the compiler does not compare with the class, so renaming a
    // class means changing its key and the places that open it too.
    forms.RegisterClass<TFrmXiTonSeZhi>(QStringLiteral("TFrmXiTonSeZhi"));
    forms.RegisterClass<TFrmLianXiWoMen>(QStringLiteral("TFrmLianXiWoMen"));
    // This dialog needs a title and a rule key from the form arguments, which its constructor does
    // not take, so its Create function is registered instead.
    forms.Register(QStringLiteral("TFrmBianHaoBuiZe"), &TFrmBianHaoBuiZe::Create);
    forms.RegisterEntryClass<TFrmSangPinZiLiaoXinXi>(QStringLiteral("TFrmSangPinZiLiaoXinXi"));
    forms.RegisterEntryClass<TFrmWangLaiDanWeiXinXi>(QStringLiteral("TFrmWangLaiDanWeiXinXi"));
    forms.RegisterEntryClass<TFrmYuanGonZiLiaoXinXi>(QStringLiteral("TFrmYuanGonZiLiaoXinXi"));
    forms.RegisterClass<TFrmCaoZuoYuanGuanLi>(QStringLiteral("TFrmCaoZuoYuanGuanLi"));
    forms.RegisterClass<TFrmSangPinZiLiaoGuanLi>(QStringLiteral("TFrmSangPinZiLiaoGuanLi"));
    forms.RegisterClass<TFrmWangLaiDanWeiGuanLi>(QStringLiteral("TFrmWangLaiDanWeiGuanLi"));
    forms.RegisterClass<TFrmYuanGonZiLiaoGuanLi>(QStringLiteral("TFrmYuanGonZiLiaoGuanLi"));
}
