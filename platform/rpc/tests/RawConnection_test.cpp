// Peers that do not follow the protocol: each is dropped on its own, with a log line, while a
// proper client of the same server keeps working.
#include "RpcTestSupport.h"

#include <zlib.h>

namespace {

using namespace rpctest;

QByteArray deflated(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), Z_BEST_COMPRESSION);
    out.truncate(qsizetype(size));
    return out;
}

QByteArray compressedFrame(quint32 declared, const QByteArray& stream)
{
    QByteArray body(4, '\0');
    qToBigEndian(declared, body.data());
    body += stream;
    return frameHeader(quint32(body.size()), rpc::kCompressedFlag) + body;
}

class Misbehaving : public ServerFixture {
protected:
    static constexpr qint64 kLimit = 1024 * 1024;

    void SetUp() override
    {
        ServerFixture::SetUp();
        rpc::ServerOptions o = options();
        o.maxFrameBytes = kLimit;
        // Short, so that the silent peer is dropped soon, yet time enough for the good clients
        // to prove the password on a loaded machine.
        o.handshakeTimeoutMs = 3000;
        startServer(o);
        connectClient(good);
        ASSERT_EQ(echoThrough(good, Variant::fromInt32(1)), Variant::fromInt32(1));
    }

    void expectGoodClientStillServed()
    {
        EXPECT_EQ(echoThrough(good, Variant::fromInt32(2)), Variant::fromInt32(2));
        rpc::Client fresh;
        connectClient(fresh);
        EXPECT_EQ(echoThrough(fresh, Variant::fromInt32(3)), Variant::fromInt32(3));
    }

    rpc::Client good;
};

TEST_F(Misbehaving, BadFramesCloseOnlyTheirOwnConnection)
{
    const QByteArray validCall = rpc::encodeRequest({QStringLiteral("echo"), Variant(), Variant()});
    const QByteArray text = QByteArray("<ROW/>").repeated(2000);
    struct Case {
        const char* name;
        bool authenticate;
        QByteArray bytes;
        const char* logFragment;
    };
    const Case cases[] = {
        {"not our protocol", false, "GET / HTTP/1.1\r\nHost: x\r\n\r\n", "帧标志"},
        {"call before the password check", false, rpc::encodeFrame(validCall).bytes, "握手"},
        {"handshake frame too large", false, frameHeader(4096, 0) + QByteArray(4096, 'a'), "帧长度"},
        {"oversized frame", true, frameHeader(quint32(kLimit + 1), 0), "帧长度"},
        {"unknown flags", true, frameHeader(1, 0x80) + "x", "帧标志"},
        {"declares more than the limit", true, compressedFrame(quint32(kLimit + 1), deflated(text)), "上限"},
        {"zip bomb", true, compressedFrame(quint32(text.size()), deflated(QByteArray(kLimit * 64, 'a'))), "压缩数据"},
        {"truncated stream", true, compressedFrame(quint32(text.size()), deflated(text).left(20)), "压缩数据"},
        {"garbage stream", true, compressedFrame(quint32(text.size()), QByteArray(300, '\x5a')), "压缩数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection raw(server.port());
        ASSERT_TRUE(raw.connected());
        if (c.authenticate) {
            ASSERT_TRUE(raw.authenticate(kPassword));
        }
        const QString peer = QStringLiteral("127.0.0.1:%1").arg(raw.socket.localPort());
        raw.write(c.bytes);
        EXPECT_TRUE(raw.closedByServer());
        EXPECT_TRUE(stocktest::waitUntil([&] { return log.contains(QString::fromUtf8(c.logFragment), peer); }))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        expectGoodClientStillServed();
    }
}

TEST_F(Misbehaving, SilentAndHalfwayPeersAreDropped)
{
    // Says nothing after connecting: dropped when the handshake time is up.
    RawConnection silent(server.port());
    ASSERT_TRUE(silent.connected());
    const QString silentPeer = QStringLiteral("127.0.0.1:%1").arg(silent.socket.localPort());
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_TRUE(stocktest::waitUntil([&] { return log.contains(QStringLiteral("连接密码验证"), silentPeer); }));

    // Goes away in the middle of a frame.
    RawConnection halfway(server.port());
    ASSERT_TRUE(halfway.connected());
    ASSERT_TRUE(halfway.authenticate(kPassword));
    halfway.write(frameHeader(1000, 0) + QByteArray(10, 'a'));
    halfway.socket.disconnectFromHost();
    EXPECT_TRUE(stocktest::waitUntil([&] { return log.contains(QStringLiteral("帧中途")); }))
        << log.lines().join(QLatin1Char('\n')).toStdString();
    expectGoodClientStillServed();
}

TEST_F(Misbehaving, AWellFramedRecordThatIsNotACallGetsAnErrorAnswer)
{
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.connected());
    ASSERT_TRUE(raw.authenticate(kPassword));

    const QByteArray notCalls[] = {
        QByteArray("\xff\x00\x01", 3),
        Variant::fromString(QStringLiteral("echo")).toCbor(),
        Variant::arrayOf({Variant::fromInt32(1), Variant(), Variant()}).toCbor(),
    };
    for (const QByteArray& payload : notCalls) {
        raw.write(rpc::encodeFrame(payload).bytes);
        const rpc::CallAnswer answer = rpc::decodeAnswer(raw.readFrame(), {});
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.error.contains(QStringLiteral("调用数据格式错误"))) << answer.error.toStdString();
    }
    // The stream is still in step: a proper call on the same connection works.
    raw.write(rpc::encodeFrame(rpc::encodeRequest({QStringLiteral("echo"), Variant::fromInt32(8), Variant()})).bytes);
    const rpc::CallAnswer answer = rpc::decodeAnswer(raw.readFrame(), {});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.result, Variant::fromInt32(8));
}

} // namespace
