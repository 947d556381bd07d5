#include "platform/rpc/Frame.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray header(quint32 bodyLength, quint8 flags)
{
    QByteArray h(5, '\0');
    qToBigEndian(bodyLength, h.data());
    h[4] = char(flags);
    return h;
}

QByteArray lengthPrefix(quint32 n)
{
    QByteArray b(4, '\0');
    qToBigEndian(n, b.data());
    return b;
}

QByteArray deflated(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), Z_BEST_COMPRESSION);
    out.truncate(qsizetype(size));
    return out;
}

// A compressed frame whose body declares `declared` bytes and carries the zlib stream of `data`.
QByteArray compressedFrame(quint32 declared, const QByteArray& stream)
{
    const QByteArray body = lengthPrefix(declared) + stream;
    return header(quint32(body.size()), rpc::kCompressedFlag) + body;
}

QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

rpc::ReadStatus take(const QByteArray& wire, rpc::Frame& frame, QString& error,
                     qint64 limit = rpc::kDefaultMaxFrameBytes)
{
    QBuffer buffer;
    buffer.setData(wire);
    buffer.open(QIODevice::ReadOnly);
    return rpc::takeFrame(buffer, limit, frame, error);
}

TEST(Frame, RoundTripsAndCompressesOnlyWhereItHelps)
{
    struct Case {
        const char* name;
        QByteArray payload;
        bool compressed;
    };
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"small", QByteArray("hello"), false},
        {"at the threshold", QByteArray(rpc::kCompressAbove, 'a'), false},
        {"just over", QByteArray(rpc::kCompressAbove + 1, 'a'), true},
        {"large text", QByteArray("<ROW a=\"1\"/>").repeated(100000), true},
        {"incompressible", randomBytes(4096), false},
    };
    for (const Case& c : cases) {
        const rpc::EncodedFrame encoded = rpc::encodeFrame(c.payload);
        EXPECT_EQ(encoded.compressed, c.compressed) << c.name;
        rpc::Frame frame;
        QString error;
        ASSERT_EQ(take(encoded.bytes, frame, error), rpc::ReadStatus::Complete) << c.name << error.toStdString();
        EXPECT_EQ(frame.payload, c.payload) << c.name;
        EXPECT_EQ(frame.compressed, c.compressed) << c.name;
        EXPECT_EQ(frame.wireBytes, encoded.bytes.size()) << c.name;
    }
}

TEST(Frame, WaitsForTheWholeFrameWithoutConsumingIt)
{
    const QByteArray first = rpc::encodeFrame(QByteArray(5000, 'x')).bytes;
    const QByteArray second = rpc::encodeFrame("second").bytes;
    const QByteArray wire = first + second;

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    rpc::Frame frame;
    QString error;
    for (qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(5), first.size() - 1}) {
        buffer.buffer() = wire.left(cut);
        buffer.seek(0);
        EXPECT_EQ(rpc::takeFrame(buffer, rpc::kDefaultMaxFrameBytes, frame, error), rpc::ReadStatus::Incomplete) << cut;
        EXPECT_EQ(buffer.pos(), 0) << cut;
    }
    buffer.buffer() = wire;
    buffer.seek(0);
    ASSERT_EQ(rpc::takeFrame(buffer, rpc::kDefaultMaxFrameBytes, frame, error), rpc::ReadStatus::Complete);
    EXPECT_EQ(frame.payload, QByteArray(5000, 'x'));
    ASSERT_EQ(rpc::takeFrame(buffer, rpc::kDefaultMaxFrameBytes, frame, error), rpc::ReadStatus::Complete);
    EXPECT_EQ(frame.payload, QByteArray("second"));
}

TEST(Frame, RejectsMalformedAndOversizedFrames)
{
    constexpr qint64 limit = 64 * 1024;
    const QByteArray text = QByteArray("abcdefgh").repeated(1000);
    const QByteArray bomb(limit * 16, '\0'); // deflates to a few hundred bytes
    const QByteArray stream = deflated(text);
    struct Case {
        const char* name;
        QByteArray wire;
    };
    const Case cases[] = {
        {"unknown flag", header(3, 0x02) + "abc"},
        {"body over the limit", header(limit + 1, 0)},
        {"declared size over the limit", compressedFrame(quint32(limit + 1), stream)},
        {"inflates past its declared size", compressedFrame(quint32(limit), deflated(bomb))},
        {"inflates short of its declared size", compressedFrame(quint32(text.size() + 1), stream)},
        {"truncated stream", compressedFrame(quint32(text.size()), stream.left(stream.size() / 2))},
        {"bytes after the stream", compressedFrame(quint32(text.size()), stream + "junk")},
        {"not zlib at all", compressedFrame(100, QByteArray(50, 'z'))},
        {"compressed body without its length", header(2, rpc::kCompressedFlag) + "ab"},
    };
    for (const Case& c : cases) {
        rpc::Frame frame;
        QString error;
        EXPECT_EQ(take(c.wire, frame, error, limit), rpc::ReadStatus::Malformed) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_LE(frame.payload.size(), limit) << c.name;
    }
}

} // namespace
