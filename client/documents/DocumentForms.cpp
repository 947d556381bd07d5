#include "client/documents/DocumentForms.h"

#include "client/core/FormOpener.h"
#include "client/documents/DanJuGuanLi.h"
#include "client/documents/DanJuDaYinBase.h"

void RegisterDocumentForms(TFormRegistry& forms)
{
    // Each form of this folder adds its line here, under the class name the menu, the launcher
    // and the lists open it by (the class names of the kinds table in DanJuKinds.h).
    RegisterDanJuGuanLiForms(forms);
    RegisterDanJuDaYinForms();  // the template chooser and the print forms behind the print hooks
}
