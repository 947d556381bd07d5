// Client and server end to end over loopback.
#include "RpcTestSupport.h"

#include <QTcpServer>
#include <QThread>

#include <atomic>
#include <set>
#include <vector>

namespace {

using rpc::ErrorKind;
using namespace rpctest;

class Calls : public ServerFixture {};

TEST_F(Calls, EchoCarriesEveryKindOfValueBothWays)
{
    startServer();
    rpc::Client client;
    connectClient(client);

    const Variant values[] = {
        Variant(),
        Variant::null(),
        Variant::fromBool(false),
        Variant::fromUInt8(255),
        Variant::fromInt32(-2147483647 - 1),
        Variant::fromUInt32(4294967295u),
        Variant::fromInt64(201203120946),
        Variant::fromDouble(-0.125),
        Variant::fromDateTime(40909.5),
        Variant::fromString(QStringLiteral("朔岚棠进销存 ||L|S|H||")),
        Variant::fromBytes(QByteArray("\0\xff\x01", 3)),
        Variant::arrayOf({Variant::fromString(QStringLiteral("a")),
                          Variant::arrayOf({Variant::null(), Variant::array(2)})}),
    };
    for (const Variant& value : values) {
        Variant varOut = Variant::fromString(QStringLiteral("pre-filled"));
        const Variant result = client.call(QStringLiteral("echo"), value, varOut, kTimeoutMs);
        EXPECT_EQ(result, value) << Variant::typeName(value.type());
        EXPECT_EQ(varOut, Variant::arrayOf({Variant::fromString(QStringLiteral("pre-filled")), value}))
            << Variant::typeName(value.type());
    }
}

TEST_F(Calls, TenMegabytesTravelCompressedAndArriveIntact)
{
    startServer();
    rpc::Client client;
    connectClient(client);

    QByteArray big;
    big.reserve(10 * 1024 * 1024);
    for (int row = 0; big.size() < 10 * 1024 * 1024; ++row)
        big += QStringLiteral("<ROW spbh=\"%1\" spmc=\"商品%1\" sl=\"%2.5\"/>").arg(row).arg(row % 97).toUtf8();
    const Variant payload = Variant::fromBytes(big);

    Variant varOut;
    const Variant result = client.call(QStringLiteral("echo"), payload, varOut, 60000);
    EXPECT_TRUE(result == payload);
    ASSERT_EQ(varOut.size(), 2);
    EXPECT_TRUE(varOut.at(1) == payload);

    const rpc::Traffic sent = client.traffic();
    EXPECT_GE(sent.compressedFramesSent, 1u);
    EXPECT_GE(sent.compressedFramesReceived, 1u);
    EXPECT_LT(sent.wireBytesSent, quint64(big.size() / 4));
    EXPECT_LT(sent.wireBytesReceived, quint64(big.size() / 2)); // result and VarOut both carry it
    EXPECT_GE(server.traffic().compressedFramesReceived, 1u);
}

TEST_F(Calls, FailuresOfACallAnswerAsErrorsAndTheConnectionStays)
{
    server.registerMethod(QStringLiteral("throwsStd"), [](const Variant&, Variant&, const rpc::CallContext&) -> Variant {
        throw std::runtime_error("数据库已损坏");
    });
    server.registerMethod(QStringLiteral("throwsOther"), [](const Variant&, Variant&, const rpc::CallContext&) -> Variant {
        throw 42;
    });
    startServer();
    rpc::Client client;
    connectClient(client);

    struct Case {
        const char* method;
        const char* textFragment;
    };
    const Case cases[] = {
        {"throwsStd", "数据库已损坏"},
        {"throwsOther", "未知错误"},
        {"noSuchMethod", "noSuchMethod"},
    };
    for (const Case& c : cases) {
        Variant varOut = Variant::fromString(QStringLiteral("unchanged"));
        QString text;
        const auto kind = errorKindOf(
            [&] { client.call(QString::fromUtf8(c.method), Variant::fromInt32(1), varOut, kTimeoutMs); }, &text);
        EXPECT_EQ(kind, ErrorKind::Remote) << c.method;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.textFragment))) << c.method << " " << text.toStdString();
        EXPECT_EQ(varOut, Variant::fromString(QStringLiteral("unchanged"))) << c.method;
        EXPECT_EQ(echoThrough(client, Variant::fromInt32(5)), Variant::fromInt32(5)) << c.method;
    }
}

TEST_F(Calls, OversizedRequestsAndAnswersFailCleanly)
{
    server.registerMethod(QStringLiteral("big"), [](const Variant& varIn, Variant&, const rpc::CallContext&) {
        return Variant::fromBytes(rpc::handshake::randomNonce().repeated(varIn.toInt()));
    });
    rpc::ServerOptions o = options();
    o.maxFrameBytes = 64 * 1024;
    startServer(o);

    // The client refuses to send what is over its own limit and stays connected.
    rpc::ClientOptions smallFrames;
    smallFrames.maxFrameBytes = 4096;
    rpc::Client small(smallFrames);
    connectClient(small);
    EXPECT_EQ(errorKindOf([&] { echoThrough(small, Variant::fromBytes(QByteArray(8192, 'x'))); }), ErrorKind::TooLarge);
    EXPECT_EQ(echoThrough(small, Variant::fromInt32(1)), Variant::fromInt32(1));

    // The server answers an answer over its limit with an error instead.
    rpc::Client client;
    connectClient(client);
    Variant varOut;
    EXPECT_EQ(errorKindOf([&] { client.call(QStringLiteral("big"), Variant::fromInt32(4096), varOut, kTimeoutMs); }),
              ErrorKind::Remote);
    EXPECT_EQ(echoThrough(client, Variant::fromInt32(2)), Variant::fromInt32(2));

    // An answer over the client's limit is a protocol failure that closes the connection.
    EXPECT_EQ(errorKindOf([&] { small.call(QStringLiteral("big"), Variant::fromInt32(512), varOut, kTimeoutMs); }),
              ErrorKind::Protocol);
    EXPECT_FALSE(small.isConnected());
}

TEST_F(Calls, WrongPasswordIsRefusedBeforeAnyHandlerRuns)
{
    std::atomic<int> handled{0};
    server.registerMethod(QStringLiteral("count"), [&](const Variant&, Variant&, const rpc::CallContext&) {
        ++handled;
        return Variant();
    });
    startServer();

    const QString wrong[] = {QString(), QStringLiteral("135792468025"), kPassword + QLatin1Char('0'),
                             kPassword.left(11), QStringLiteral("864253980462")};
    for (const QString& password : wrong) {
        rpc::Client client;
        QString text;
        EXPECT_EQ(errorKindOf([&] { connectClient(client, password); }, &text), ErrorKind::AuthFailed)
            << password.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("连接密码错误"))) << text.toStdString();
        EXPECT_FALSE(client.isConnected());
        Variant varOut;
        EXPECT_EQ(errorKindOf([&] { client.call(QStringLiteral("count"), Variant(), varOut, kTimeoutMs); }),
                  ErrorKind::NotConnected);
    }
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(stocktest::waitUntil([&] { return log.contains(QStringLiteral("连接密码错误")); }));

    rpc::Client client;
    connectClient(client);
    Variant varOut;
    client.call(QStringLiteral("count"), Variant(), varOut, kTimeoutMs);
    EXPECT_EQ(handled, 1);
}

TEST_F(Calls, ClientRefusesAServerThatCannotProveThePassword)
{
    // A listener that sends a hello and accepts any proof without knowing the password.
    QTcpServer impostor;
    ASSERT_TRUE(impostor.listen(QHostAddress::LocalHost, 0));
    std::atomic<bool> done{false};
    QThread* clientThread = QThread::create([&] {
        rpc::Client client;
        EXPECT_EQ(errorKindOf([&] { client.connect(QStringLiteral("127.0.0.1"), impostor.serverPort(), kPassword, kTimeoutMs); }),
                  ErrorKind::AuthFailed);
        done = true;
    });
    clientThread->start();
    ASSERT_TRUE(impostor.waitForNewConnection(kTimeoutMs));
    QTcpSocket* peer = impostor.nextPendingConnection();
    peer->write(rpc::encodeFrame(rpc::handshake::helloMessage(rpc::handshake::randomNonce())).bytes);
    ASSERT_TRUE(stocktest::waitUntil([&] { return peer->bytesAvailable() > 0; }));
    peer->write(rpc::encodeFrame(rpc::handshake::verdictMessage({true, QByteArray(32, 'x')})).bytes);
    EXPECT_TRUE(stocktest::waitUntil([&] { return done.load(); }));
    clientThread->wait();
    delete clientThread;
}

TEST_F(Calls, FiftyClientsOnFiftyThreadsGetTheirOwnAnswers)
{
    std::mutex idsMutex;
    std::set<quint64> connectionIds;
    server.registerMethod(QStringLiteral("whoami"), [&](const Variant& varIn, Variant&, const rpc::CallContext& context) {
        {
            std::lock_guard lock(idsMutex);
            connectionIds.insert(context.connectionId);
        }
        return Variant::arrayOf({varIn, Variant::fromString(context.peerAddress.toString())});
    });
    startServer();

    constexpr int clients = 50;
    constexpr int callsEach = 20;
    Gate start; // all threads connect, then call at the same moment
    std::atomic<int> connected{0};
    std::atomic<int> correct{0};
    std::vector<QThread*> threads;
    const quint16 port = server.port();
    for (int t = 0; t < clients; ++t) {
        threads.push_back(QThread::create([&, t] {
            rpc::Client client;
            try {
                client.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs);
                ++connected;
            } catch (const rpc::Error&) {
            }
            start.enterAndWait();
            try {
                for (int i = 0; i < callsEach; ++i) {
                    const Variant mine = Variant::fromString(QStringLiteral("客户%1-调用%2").arg(t).arg(i));
                    Variant varOut;
                    const Variant result = client.call(QStringLiteral("whoami"), mine, varOut, kTimeoutMs);
                    if (result == Variant::arrayOf({mine, Variant::fromString(QStringLiteral("127.0.0.1"))}))
                        ++correct;
                }
            } catch (const rpc::Error&) {
            }
        }));
        threads.back()->start();
    }
    ASSERT_TRUE(start.waitEntered(clients));
    start.open();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(connected, clients);
    EXPECT_EQ(correct, clients * callsEach);
    EXPECT_EQ(connectionIds.size(), size_t(clients));
    EXPECT_EQ(connectionIds.count(0), 0u);
}

class Lifecycle : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        server.registerMethod(QStringLiteral("slow"), [this](const Variant& varIn, Variant&, const rpc::CallContext&) {
            gate.enterAndWait();
            return varIn;
        });
    }

    // Runs `body` on its own thread; join() waits for it.
    struct Background {
        explicit Background(std::function<void()> body) : thread(QThread::create(std::move(body))) { thread->start(); }
        ~Background() { join(); }
        void join()
        {
            if (thread) {
                thread->wait();
                delete thread;
                thread = nullptr;
            }
        }
        QThread* thread;
    };

    void TearDown() override
    {
        gate.open(); // handlers must not outlive the gate they wait on
        server.stop();
    }

    Gate gate;
};

TEST_F(Lifecycle, StopRefusesNewConnectionsButLetsARunningCallFinish)
{
    startServer();
    const quint16 port = server.port();
    RawConnection idle(port);
    ASSERT_TRUE(idle.connected());
    ASSERT_TRUE(idle.authenticate(kPassword));

    std::optional<Variant> answer;
    Background caller([&] {
        rpc::Client client;
        client.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs);
        Variant varOut;
        answer = client.call(QStringLiteral("slow"), Variant::fromString(QStringLiteral("done")), varOut, kTimeoutMs);
    });
    ASSERT_TRUE(gate.waitEntered());

    std::atomic<bool> stopped{false};
    Background stopper([&] {
        server.stop();
        stopped = true;
    });
    // The idle connection is closed at once and nobody new gets in.
    EXPECT_TRUE(idle.closedByServer());
    EXPECT_TRUE(stocktest::waitUntil([&] {
        rpc::Client late;
        return errorKindOf([&] { late.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs); })
            == ErrorKind::Refused;
    }));
    EXPECT_FALSE(stopped);

    gate.open();
    caller.join();
    stopper.join();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, Variant::fromString(QStringLiteral("done")));
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(server.port(), 0);

    // The same server starts again on another port.
    startServer();
    EXPECT_NE(server.port(), port);
    rpc::Client again;
    connectClient(again);
    EXPECT_EQ(echoThrough(again, Variant::fromInt32(9)), Variant::fromInt32(9));
}

TEST_F(Lifecycle, StopClosesACallThatOutlastsTheGrace)
{
    rpc::ServerOptions o = options();
    o.stopGraceMs = 50;
    startServer(o);
    const quint16 port = server.port();

    std::optional<ErrorKind> failure;
    std::atomic<bool> callEnded{false};
    Background caller([&] {
        rpc::Client client;
        client.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs);
        failure = errorKindOf([&] {
            Variant varOut;
            client.call(QStringLiteral("slow"), Variant(), varOut, kTimeoutMs);
        });
        callEnded = true;
    });
    ASSERT_TRUE(gate.waitEntered());
    Background stopper([&] { server.stop(); });

    // The caller learns that the connection is gone while its handler still waits.
    EXPECT_TRUE(stocktest::waitUntil([&] { return callEnded.load(); }));
    gate.open();
    stopper.join();
    caller.join();
    EXPECT_EQ(failure, ErrorKind::Broken);
    EXPECT_TRUE(log.contains(QStringLiteral("强制关闭")));
}

TEST_F(Lifecycle, CallsToAStoppedServerFail)
{
    startServer();
    const quint16 port = server.port();
    rpc::Client client;
    connectClient(client);
    server.stop();

    Variant varOut;
    EXPECT_EQ(errorKindOf([&] { client.call(QStringLiteral("echo"), Variant(), varOut, kTimeoutMs); }), ErrorKind::Broken);
    EXPECT_EQ(errorKindOf([&] { client.call(QStringLiteral("echo"), Variant(), varOut, kTimeoutMs); }), ErrorKind::NotConnected);
    EXPECT_EQ(errorKindOf([&] { client.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs); }), ErrorKind::Refused);
}

TEST_F(Lifecycle, ASlowAnswerTimesOutAndTheClientConnectsAgain)
{
    startServer();
    rpc::Client client;
    connectClient(client);
    Variant varOut;
    EXPECT_EQ(errorKindOf([&] { client.call(QStringLiteral("slow"), Variant(), varOut, 100); }), ErrorKind::TimedOut);
    EXPECT_FALSE(client.isConnected());
    gate.open();

    connectClient(client);
    EXPECT_EQ(echoThrough(client, Variant::fromInt32(3)), Variant::fromInt32(3));
}

TEST_F(Lifecycle, AbortFromAnotherThreadUnblocksAWaitingCall)
{
    startServer();
    const quint16 port = server.port();
    rpc::Client client;
    std::atomic<bool> connected{false};
    std::optional<ErrorKind> failure;
    Background caller([&] {
        client.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs);
        connected = true;
        failure = errorKindOf([&] {
            Variant varOut;
            client.call(QStringLiteral("slow"), Variant(), varOut, -1); // no time limit
        });
    });
    ASSERT_TRUE(gate.waitEntered());
    client.abort();
    caller.join();
    EXPECT_EQ(failure, ErrorKind::Aborted);
    gate.open();

    connectClient(client); // usable again on this thread after a fresh connect
    EXPECT_EQ(echoThrough(client, Variant::fromInt32(4)), Variant::fromInt32(4));
}

TEST_F(Lifecycle, StartFailsOnAPortInUse)
{
    startServer();
    rpc::Server second;
    rpc::ServerOptions o = options();
    o.port = server.port();
    EXPECT_FALSE(second.start(o));
    EXPECT_TRUE(second.errorString().contains(QString::number(o.port)));
    EXPECT_FALSE(second.isRunning());
}

} // namespace
