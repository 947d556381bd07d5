/*
 * Prepares process-wide state: the time zone, the termination signals and the home folder. A
 * signal travels from the handler through a socket pair to a notifier in the event loop, which
 * runs the close callback as ordinary code, outside the signal context.
 */
#include "common/ProcessSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtGlobal>

#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalSockets[0], &byte, 1);
}

} // namespace

void UseCachedLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

void CloseOnTerminate(QObject* context, std::function<void()> close)
{
    // Without a socket pair the signals keep the handling they had.
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [close = std::move(close)] {
        char byte;
        // Takes the byte out, or the notifier would fire again at once for the same signal.
        [[maybe_unused]] const auto n = ::read(signalSockets[1], &byte, 1);
        close();
    });
    // The handlers go in last, when the socket pair and its reader exist.
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QString ProgramHome(const QString& option)
{
    // A relative option is resolved against the current directory.
    if (!option.isEmpty())
        return QDir(option).absolutePath();
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable())
        return own;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
