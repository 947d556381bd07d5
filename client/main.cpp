// The client program.

#include "client/basedata/BaseDataForms.h"
#include "client/core/ClientEntry.h"
#include "client/core/FormOpener.h"
#include "client/documents/DocumentForms.h"
#include "client/reports/ReportForms.h"
#include "common/ProcessSetup.h"
#include "platform/ui/ChineseDesktop.h"

// The application object must exist before its arguments are read and any form is created. The
// three registrations fill the same current registry and come before RunStockClient, which runs
// the client on them.
int main(int argc, char* argv[])
{
    UseCachedLocalTimeZone();
    TStockClientApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockclient"));
    PrepareChineseDesktop();
    RegisterBaseDataForms(TFormRegistry::Current());
    RegisterDocumentForms(TFormRegistry::Current());
    RegisterReportForms(TFormRegistry::Current());
    return RunStockClient(QApplication::arguments());
}
