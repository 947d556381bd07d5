// The server program: one per home folder. A second start asks the running one to show its
// window and ends.

#include "common/ProcessSetup.h"
#include "server/app/SingleInstance.h"
#include "server/app/ZuCuangKou.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the program as a close would, without the question: the handler only
// writes to a socket pair, and the window closes when the event loop reads from it. The
// database engine, loaded by the window's first show, sets handlers of its own that shut the
// engine down at once, under the window's open connections; installed after it, ours replace them.
int signalSockets[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalSockets[0], &byte, 1);
}

void closeOnTerminate(QApplication& app, TFrmZck_JxcS_201312071006& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte;
        [[maybe_unused]] const auto n = ::read(signalSockets[1], &byte, 1);
        window.CloseWithoutAsking();
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// --home DIR, else the program's own folder when it can be written, else the user's data folder.
QString homeFolder(const QCommandLineParser& args)
{
    if (args.isSet(QStringLiteral("home")))
        return QDir(args.value(QStringLiteral("home"))).absolutePath();
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable())
        return own;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

int main(int argc, char* argv[])
{
    UseCachedLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockserver"));
    QApplication::setApplicationDisplayName(QStringLiteral("朔岚棠简易进销存系统_服务端"));

    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("home"), QStringLiteral("Folder holding set/ and data/."), QStringLiteral("DIR")});
    args.process(app);

    const QString home = homeFolder(args);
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
    closeOnTerminate(app, window);
    return app.exec();
}
