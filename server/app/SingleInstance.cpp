/*
 * Lets one process per folder and user hold a lock file, while later ones pass it a one-line
 * request over a local socket. The constructor only derives the names. start() takes the lock and
 * then listens; a process that got false from it calls askFirstToShow() instead. Both sides build
 * the message with requestLine(), and a matching line comes out as the showRequested signal.
 */
#include "server/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

constexpr char kLockFileName[] = "stockserver.lock";

// Gives "1143" and a newline. The newline marks the end of the request, so the receiver can wait
// for a whole line even if the bytes arrive in pieces.
QString requestLine()
{
    return QString::number(wmShowServerWindow) + QLatin1Char('\n');
}

} // namespace

TSingleInstance::TSingleInstance(const QString& lockFolder, QObject* parent)
    : QObject(parent), m_lock(QDir(lockFolder).filePath(QLatin1String(kLockFileName)))
{
    // Only a lock whose process has ended is stale; a server runs for months.
    m_lock.setStaleLockTime(0);
    // Resolves links and relative parts, so that two spellings of one folder give the same socket
    // name. The result is empty for a folder that does not exist.
    const QString canonical = QFileInfo(lockFolder).canonicalFilePath();
    // Sixteen hex digits keep the name short however long the path is; the system limits the
    // length of a socket's path.
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_socketName = QStringLiteral("stockserver-%1-%2").arg(::getuid()).arg(QLatin1String(digest));
}

TSingleInstance::~TSingleInstance()
{
    if (m_server)
        m_server->close();
}

bool TSingleInstance::start()
{
    // A wait of 0 returns at once, so a later start learns immediately that it is not the first.
    if (!m_lock.tryLock(0))
        return false;
    m_server = std::make_unique<QLocalServer>();
    // Has to be set before listen(), which creates the socket with this access.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock says no live process listens under this name: a socket file left behind by one
    // that crashed goes.
    QLocalServer::removeServer(m_socketName);
    // A failed listen is only logged: the lock is held, so this process still counts as the first.
    if (!m_server->listen(m_socketName))
        qWarning("single instance: cannot listen on %s: %s", qPrintable(m_socketName),
                 qPrintable(m_server->errorString()));
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    if (QString::fromLatin1(socket->readLine()) == requestLine())
                        emit showRequested();
                }
            });
        }
    });
    return true;
}

bool TSingleInstance::askFirstToShow(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // The first process may hold the lock a moment before it listens.
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        // The floor of 1 ms gives the attempt a short wait even when the deadline has just passed.
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(requestLine().toLatin1());
            // True means that the bytes left this process, not that the window was shown.
            const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}
