#pragma once
// Fixtures shared by the transport tests: a server on a free loopback port that records its log,
// a gate a handler waits on until the test opens it, and a raw socket that speaks the handshake
// by hand so a test can send whatever bytes it likes afterwards.

#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Client.h"
#include "platform/rpc/Handshake.h"
#include "platform/rpc/Server.h"

#include "tests/support/TestSupport.h"

#include <QStringList>
#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace rpc {
inline void PrintTo(ErrorKind kind, std::ostream* os)
{
    static const char* const names[] = {"Refused", "TimedOut", "Broken", "AuthFailed", "Remote",
                                        "Aborted", "Protocol", "NotConnected", "TooLarge"};
    *os << names[int(kind)];
}
} // namespace rpc

namespace rpctest {

inline const QString kPassword = QStringLiteral("135792468024");
constexpr int kTimeoutMs = stocktest::WaitMs;

class LogLines {
public:
    void add(const QString& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines << line;
    }
    // Whether one line holds `fragment` and, when given, `alsoFragment` too.
    bool contains(const QString& fragment, const QString& alsoFragment = {}) const
    {
        std::lock_guard lock(m_mutex);
        for (const QString& line : m_lines)
            if (line.contains(fragment) && line.contains(alsoFragment))
                return true;
        return false;
    }
    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// A one-shot condition: handlers report that they started and wait until the test opens it.
class Gate {
public:
    void enterAndWait()
    {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool waitEntered(int count = 1)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kTimeoutMs),
                                  [&] { return m_entered >= count; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_entered = 0;
    bool m_open = false;
};

// A server on 127.0.0.1 with "echo" (result = VarIn, VarOut = [VarOut, VarIn]) registered.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override { server.registerMethod(QStringLiteral("echo"), echo); }
    void TearDown() override { server.stop(); }

    static Variant echo(const Variant& varIn, Variant& varOut, const rpc::CallContext&)
    {
        varOut = Variant::arrayOf({varOut, varIn});
        return varIn;
    }

    rpc::ServerOptions options()
    {
        rpc::ServerOptions o;
        o.address = QHostAddress::LocalHost;
        o.port = 0;
        o.password = kPassword;
        o.log = [this](const QString& line) { log.add(line); };
        return o;
    }

    void startServer(const rpc::ServerOptions& o)
    {
        ASSERT_TRUE(server.start(o)) << server.errorString().toStdString();
    }
    void startServer() { startServer(options()); }

    void connectClient(rpc::Client& client, const QString& password = kPassword)
    {
        client.connect(QStringLiteral("127.0.0.1"), server.port(), password, kTimeoutMs);
    }

    Variant echoThrough(rpc::Client& client, const Variant& value)
    {
        Variant varOut;
        return client.call(QStringLiteral("echo"), value, varOut, kTimeoutMs);
    }

    LogLines log;
    rpc::Server server;
};

// Kind of the Error that `body` throws; fails the test when it throws none.
template <typename Body>
std::optional<rpc::ErrorKind> errorKindOf(Body&& body, QString* text = nullptr)
{
    try {
        body();
    } catch (const rpc::Error& e) {
        if (text)
            *text = e.text();
        return e.kind();
    }
    return std::nullopt;
}

inline QByteArray frameHeader(quint32 bodyLength, quint8 flags)
{
    QByteArray header(5, '\0');
    qToBigEndian(bodyLength, header.data());
    header[4] = char(flags);
    return header;
}

// A blocking socket on the test's thread that passes the handshake by hand.
class RawConnection {
public:
    explicit RawConnection(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }

    bool connected() { return socket.waitForConnected(kTimeoutMs); }

    QByteArray readFrame()
    {
        rpc::Frame frame;
        QString error;
        while (rpc::takeFrame(socket, rpc::kDefaultMaxFrameBytes, frame, error) != rpc::ReadStatus::Complete) {
            if (!socket.waitForReadyRead(kTimeoutMs))
                return {};
        }
        return frame.payload;
    }

    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(kTimeoutMs);
    }

    bool authenticate(const QString& password)
    {
        const auto serverNonce = rpc::handshake::parseHello(readFrame());
        if (!serverNonce)
            return false;
        const QByteArray clientNonce = rpc::handshake::randomNonce();
        write(rpc::encodeFrame(rpc::handshake::proofMessage(
                                   {clientNonce, rpc::handshake::clientProof(password, *serverNonce, clientNonce)}))
                  .bytes);
        const auto verdict = rpc::handshake::parseVerdict(readFrame());
        return verdict && verdict->accepted;
    }

    bool closedByServer()
    {
        return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(kTimeoutMs);
    }

    QTcpSocket socket;
};

} // namespace rpctest
