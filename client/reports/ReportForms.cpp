#include "client/reports/ReportForms.h"

#include "client/core/FormOpener.h"

void RegisterReportForms(TFormRegistry& forms)
{
    // Each report of this folder adds its line here, under the class name the menu and the
    // launcher open it by.
    (void)forms;
}
