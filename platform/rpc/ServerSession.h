#pragma once
// Internals of Server: the method table, what every connection shares, and the thread and
// session object that serve one connection.

#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Server.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace rpc::detail {

class MethodTable {
public:
    void add(const QString& name, Handler handler);
    // The handler of `name`, or nullptr when none is registered.
    std::shared_ptr<const Handler> find(const QString& name) const;

private:
    mutable std::shared_mutex m_mutex;
    std::map<QString, std::shared_ptr<const Handler>> m_handlers;
};

// What a running server lends to each of its connections; outlives them all.
struct ServerCore {
    ServerOptions options;
    const MethodTable& methods;
    TrafficCounter& traffic;

    void log(const QString& line) const;
};

// Serves one connection on the thread it lives in: handshake, then call after call.
class ServerSession : public QObject {
    Q_OBJECT
public:
    ServerSession(QTcpSocket& socket, const ServerCore& core, quint64 connectionId,
                  const std::atomic<bool>& drainRequested);

    void begin(); // sends the hello and arms the handshake timer
    void drain(); // closes the connection unless a call is running; then after its answer

private:
    enum class Phase { AwaitingProof, Ready, Closing };

    void readFrames();
    void onDisconnected();
    void handleProof(const QByteArray& payload);
    void handleCall(const QByteArray& payload);
    CallAnswer dispatch(const CallRequest& request) const;
    void send(const QByteArray& payload);
    void closeGracefully();
    void fail(const QString& reason);
    QString peerText() const;

    QTcpSocket& m_socket;
    const ServerCore& m_core;
    const std::atomic<bool>& m_drainRequested;
    CallContext m_context;
    Phase m_phase = Phase::AwaitingProof;
    QByteArray m_serverNonce;
    QTimer m_handshakeTimer;
};

// The thread of one accepted connection. It owns a duplicate of the socket's descriptor, so that
// stop() can shut the connection down from outside while a handler keeps the thread busy.
class ConnectionThread : public QThread {
public:
    ConnectionThread(qintptr descriptor, const ServerCore& core, quint64 connectionId);
    ~ConnectionThread() override;

    void requestDrain();
    void forceClose();

protected:
    void run() override;

private:
    void closeControlDescriptor();

    const ServerCore& m_core;
    const quint64 m_connectionId;
    std::atomic<bool> m_drainRequested{false};
    std::mutex m_mutex; // guards the two below
    int m_controlDescriptor;
    ServerSession* m_session = nullptr;
};

} // namespace rpc::detail
