#include "client/basedata/BaseDataForms.h"

#include "client/basedata/CaoZuoYuanGuanLi.h"
#include "client/core/FormOpener.h"

void RegisterBaseDataForms(TFormRegistry& forms)
{
    // Each form of this folder adds its line here, under the class name the menu and the
    // launcher open it by.
    (void)forms;
    forms.RegisterClass<TFrmCaoZuoYuanGuanLi>(QStringLiteral("TFrmCaoZuoYuanGuanLi"));
}
