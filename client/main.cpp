// The client program.

#include "client/core/ClientEntry.h"

int main(int argc, char* argv[])
{
    TStockClientApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockclient"));
    return RunStockClient(QApplication::arguments());
}
