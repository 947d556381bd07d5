#pragma once
// The TCP server of remote methods. Every accepted connection is served on its own thread: it
// first passes the connection password check, then each call frame is dispatched by method
// name to a registered handler and answered on the same connection.

#include "platform/base/Variant.h"
#include "platform/rpc/Frame.h"
#include "platform/rpc/Traffic.h"

#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

namespace rpc {

inline constexpr quint16 kDefaultPort = 1687;
inline constexpr char kDefaultConnectionPassword[] = "864253980462";

// Who is calling: handlers use it for logs and per-connection state.
struct CallContext {
    QHostAddress peerAddress;
    quint16 peerPort = 0;
    quint64 connectionId = 0; // unique within the server's run, never 0
};

// Runs one call on its connection's thread, so it must be safe to run on many threads at once.
// It may throw: the exception's text goes back as the call's error and the connection stays.
using Handler = std::function<Variant(const Variant& varIn, Variant& varOut, const CallContext&)>;

// Receives one log line; called from any connection thread.
using LogFunction = std::function<void(const QString& line)>;

struct ServerOptions {
    QHostAddress address = QHostAddress::Any;
    quint16 port = kDefaultPort; // 0 picks a free port; port() tells which
    QString password = QString::fromLatin1(kDefaultConnectionPassword);
    qint64 maxFrameBytes = kDefaultMaxFrameBytes;
    int handshakeTimeoutMs = 5000; // a connection that has not proved the password by then is dropped
    int stopGraceMs = 10000;       // how long stop() lets calls in progress finish
    LogFunction log;               // qWarning when empty
};

class Server {
public:
    Server();
    ~Server(); // stops first
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Thread-safe; a later registration under the same name replaces the earlier one.
    void registerMethod(const QString& name, Handler handler);

    // start, stop, isRunning and port belong to one controlling thread.
    // Listens with the given options; false with errorString() when the port cannot be bound.
    bool start(const ServerOptions& options);
    // Refuses new connections, closes idle ones, lets calls in progress finish and answer for up
    // to stopGraceMs, then closes the remaining connections and waits for their handlers to return.
    void stop();
    bool isRunning() const;
    quint16 port() const; // the port listened on, 0 when stopped
    QString errorString() const;

    Traffic traffic() const; // totals over all connections since construction

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace rpc
