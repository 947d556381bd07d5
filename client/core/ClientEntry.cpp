#include "client/core/ClientEntry.h"

#include "client/core/ClientGlobals.h"
#include "client/core/ClientSettings.h"
#include "client/core/Dm1.h"
#include "client/core/ServerConnection.h"
#include "client/core/ZuCuangKou.h"
#include "common/DlgBox.h"
#include "common/ProcessSetup.h"

#include <QCommandLineParser>

#include <cstdio>
#include <exception>

namespace {

constexpr qint64 EscapedFailureCode = 201703161050;

void reportEscaped(const QString& what)
{
    ShowErrorBox(QStringLiteral("程序出现意外错误：") + what, what, AppInfo.LogFile, EscapedFailureCode);
}

} // namespace

TStockClientApplication::TStockClientApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TStockClientApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportEscaped(QString::fromUtf8(e.what()));
    } catch (...) {
        reportEscaped(QStringLiteral("未知错误"));
    }
    return false;
}

int RunStockClient(const QStringList& arguments)
{
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("home"), QStringLiteral("Folder holding set/, data/ and defzt/."), QStringLiteral("DIR")});
    if (!args.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(args.errorText()));
        return 1;
    }
    if (args.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(args.helpText()));
        return 0;
    }

    // The main window first, then the data module; the start-up chain runs from the window's
    // first timer tick, once the event loop runs and both exist.
    TFrmZuCuangKou window(ProgramHome(args.value(QStringLiteral("home"))));
    const TDm1Settings settings = ReadDm1Settings(AppInfo.IniFile);
    TRpcServerConnector connector(TRpcServerConnector::DefaultConnectTimeoutMs, settings.CallTimeoutSeconds * 1000);
    TDm1 dataModule(connector, window, settings);
    QObject::connect(&window, &TFrmZuCuangKou::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window.showMaximized();
    // SIGTERM and SIGINT end the program without the close question. While a modal dialog runs
    // (the start-up chain's, say) the window cannot close under it: quitting leaves every loop.
    CloseOnTerminate(&window, [&window] {
        NeedCloseConfirm = false;
        if (QApplication::activeModalWidget())
            QCoreApplication::quit();
        else
            window.CloseMainWindow();
    });
    return QApplication::exec();
}
