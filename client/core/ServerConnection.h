#pragma once
// A connection to stockserver's remote methods, and the connector that opens one.
//
// A connection is used by the thread that opened it (it also frees it there); only Abort() may
// be called from another thread. The data module opens its main connection, the pool one per
// borrowing thread and the notice thread its own, all through one connector, so tests can put
// a scripted server in place of the real transport.

#include "platform/base/Variant.h"

#include <QString>

#include <memory>

// Where the server is and how to prove the connection password.
struct TServerAddress {
    QString HostName;
    quint16 Port = 0;
    QString Password;  // the connection password setting
};

class TServerConnection {
public:
    virtual ~TServerConnection() = default;

    // Runs one remote method. On success varOut holds the server's answer record and the
    // method's result is returned; any failure (transport, time-out, an error raised on the
    // server) throws and leaves varOut as it was.
    virtual Variant Call(const QString& method, const Variant& varIn, Variant& varOut) = 0;

    // Call, waiting at most timeoutMs for the answer when that is sooner than the connection's
    // own time-out; a connection that has no time-out of its own ignores the bound.
    virtual Variant CallWithin(int timeoutMs, const QString& method, const Variant& varIn, Variant& varOut)
    {
        (void)timeoutMs;
        return Call(method, varIn, varOut);
    }

    // False once a call failed at the transport or the server closed the connection: nothing
    // can be sent on it any more, and whoever holds it opens a new one.
    virtual bool IsOpen() const { return true; }

    // From any thread: makes a waiting call fail at once and closes the connection.
    virtual void Abort() = 0;
};

// A connection that looks at the calls of another: whether it is open and its abort are the
// other's; the calls it passes on itself.
class TForwardingConnection : public TServerConnection {
public:
    explicit TForwardingConnection(std::unique_ptr<TServerConnection> inner) : m_inner(std::move(inner)) {}

    bool IsOpen() const override { return m_inner->IsOpen(); }
    void Abort() override { m_inner->Abort(); }

protected:
    TServerConnection& inner() { return *m_inner; }

private:
    std::unique_ptr<TServerConnection> m_inner;
};

class TServerConnector {
public:
    virtual ~TServerConnector() = default;

    // Opens a new connection on the calling thread; throws with a text for the user when the
    // server cannot be reached or refuses the password.
    virtual std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) = 0;
};

// The real transport of platform/rpc. A connection opened on the user-interface thread keeps
// the window alive while its calls wait (CallPump).
class TRpcServerConnector : public TServerConnector {
public:
    static constexpr int DefaultConnectTimeoutMs = 10'000;
    static constexpr int DefaultCallTimeoutMs = 30'000;

    explicit TRpcServerConnector(int connectTimeoutMs = DefaultConnectTimeoutMs,
                                 int callTimeoutMs = DefaultCallTimeoutMs);

    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override;

private:
    int m_connectTimeoutMs;
    int m_callTimeoutMs;
};
