#pragma once
// The client end of a remote-method connection: connect, prove the connection password, then
// make synchronous calls.
//
// A Client is used by one thread at a time, the thread that connected it (which also
// disconnects or destroys it); a program that calls from several threads gives each thread its
// own Client. Only abort() may be called from any thread. After a failure of kind Remote or TooLarge the connection stays usable; after any
// other failure it is closed and connect() opens it again.

#include "platform/base/Variant.h"
#include "platform/rpc/Error.h"
#include "platform/rpc/Frame.h"
#include "platform/rpc/Traffic.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace rpc {

struct ClientOptions {
    qint64 maxFrameBytes = kDefaultMaxFrameBytes;
    // Called again and again while a connect or call waits for the server, about every
    // waitSliceMs, on the waiting thread: a user-interface thread keeps its window alive there.
    // The hook must not use this Client.
    std::function<void()> whileWaiting;
    int waitSliceMs = 30;
};

class Client {
public:
    explicit Client(const ClientOptions& options = {});
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Opens the connection and passes the password check within timeoutMs (negative: no limit).
    // Closes any earlier connection first. Throws Error: Refused, TimedOut, AuthFailed,
    // Protocol, Broken or Aborted.
    void connect(const QString& host, quint16 port, const QString& password, int timeoutMs);
    void disconnect();
    // Whether the connection is open as far as this side has seen; a close by the server shows
    // at the next call.
    bool isConnected() const;
    // Whether the connection is open and the server has not closed its end meanwhile (a server
    // that was stopped or restarted): a look at the socket without waiting.
    bool isAlive() const;

    // Calls `method` and waits up to timeoutMs (negative: no limit) for its answer. On success
    // varOut holds the server's VarOut and the result is returned; otherwise throws Error and
    // leaves varOut as it was.
    Variant call(const QString& method, const Variant& varIn, Variant& varOut, int timeoutMs);

    // From any thread: makes a waiting connect or call fail with Aborted (a connect only once
    // its TCP connection is open) and closes the connection.
    void abort();

    Traffic traffic() const;

private:
    void handshake(const QString& password, const QDeadlineTimer& deadline);
    void send(const QByteArray& payload, const QDeadlineTimer& deadline);
    Frame receive(qint64 limit, const QDeadlineTimer& deadline);
    // Runs `wait` (a socket wait with a time-out in ms) until the deadline, or for one slice and
    // then the whileWaiting hook when one is set; false when the wait failed or the deadline
    // passed, true when the caller is to look at the socket again.
    bool waitSliced(const std::function<bool(int)>& wait, const QDeadlineTimer& deadline);
    [[noreturn]] void failWaiting(const QDeadlineTimer& deadline);
    [[noreturn]] void fail(ErrorKind kind, const QString& text);

    // Lets abort() shut the connection down from another thread: it owns a duplicate of the
    // socket's descriptor, which only it closes, so shutting down never hits a reused descriptor.
    class AbortSwitch {
    public:
        void arm();                    // a new connection attempt: not aborted
        bool attach(qintptr socketDescriptor); // false when aborted meanwhile
        void detach();
        void trip();
        bool tripped() const;

    private:
        mutable std::mutex m_mutex;
        int m_descriptor = -1;
        bool m_tripped = false;
    };

    ClientOptions m_options;
    std::unique_ptr<QTcpSocket> m_socket;
    QString m_peer; // "host:port", for messages
    AbortSwitch m_abort;
    TrafficCounter m_traffic;
};

} // namespace rpc
