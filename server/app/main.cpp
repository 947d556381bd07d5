// The server program: one per home folder. A second start asks the running one to show its
// window and ends.

#include "common/ProcessSetup.h"
#include "platform/ui/ChineseDesktop.h"
#include "server/app/SingleInstance.h"
#include "server/app/ZuCuangKou.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>


int main(int argc, char* argv[])
{
    UseCachedLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockserver"));
    QApplication::setApplicationDisplayName(QStringLiteral("朔岚棠简易进销存系统_服务端"));
    PrepareChineseDesktop();

    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("home"), QStringLiteral("Folder holding set/ and data/."), QStringLiteral("DIR")});
    args.process(app);

    const QString home = ProgramHome(args.value(QStringLiteral("home")));
    const QString setPath = QDir(home).filePath(QStringLiteral("set"));
    if (!QDir().mkpath(setPath)) {
        qCritical("cannot make the folder %s", qPrintable(setPath));
        return 1;
    }
    TSingleInstance instance(setPath);
    if (!instance.start())
        return instance.askFirstToShow() ? 0 : 1;

    TFrmZck_JxcS_201312071006 window(home);
    QObject::connect(&instance, &TSingleInstance::showRequested, &window,
                     &TFrmZck_JxcS_201312071006::ShiXianShi);
    window.show();
    // SIGTERM and SIGINT end the program as a close would, without the question.
    CloseOnTerminate(&window, [&window] { window.CloseWithoutAsking(); });
    return app.exec();
}
