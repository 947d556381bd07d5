/*
 * Packs payloads into length-prefixed frames and takes them out of a device again. encodeFrame()
 * compresses a large payload and falls back to the plain one when that gains nothing. takeFrame()
 * only peeks at the header until the whole frame is there, so a caller can repeat the call as data
 * arrives. The size limit is applied twice, to the body on the wire and to the length a compressed
 * body declares.
 */
#include "platform/rpc/Frame.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace rpc {

namespace {

// Fast compression: the payloads are mostly XML text, which even level 1 shrinks well, and a
// round trip must not wait on the compressor.
constexpr int kCompressionLevel = Z_BEST_SPEED;
// The width of both length fields: the body length in the header and the original length in front
// of a zlib stream.
constexpr qsizetype kLengthBytes = 4;

void putLength(char* out, quint32 value) { qToBigEndian(value, out); }
quint32 getLength(const char* in) { return qFromBigEndian<quint32>(in); }

// The compressed body, or an empty array when compression does not make the payload smaller.
QByteArray compressedBody(const QByteArray& payload)
{
    uLongf bound = compressBound(uLong(payload.size()));
    QByteArray body(kLengthBytes + qsizetype(bound), Qt::Uninitialized);
    putLength(body.data(), quint32(payload.size()));
    const int rc = compress2(reinterpret_cast<Bytef*>(body.data() + kLengthBytes), &bound,
                             reinterpret_cast<const Bytef*>(payload.constData()),
                             uLong(payload.size()), kCompressionLevel);
    // The length prefix counts as part of the cost: 2000 bytes that deflate to 1996 make a body of
    // 2000, no gain, so the payload goes out plain.
    if (rc != Z_OK || kLengthBytes + qsizetype(bound) >= payload.size())
        return {};
    body.truncate(kLengthBytes + qsizetype(bound));
    return body;
}

bool inflateBody(const QByteArray& body, qint64 maxPayloadBytes, QByteArray& payload,
                 QString& error)
{
    if (body.size() < kLengthBytes) {
        error = QStringLiteral("压缩帧缺少原始长度");
        return false;
    }
    const quint32 declared = getLength(body.constData());
    // Tested before the allocation below, which takes its size from this number sent by the peer.
    if (declared > maxPayloadBytes) {
        error = QStringLiteral("压缩帧声明的原始长度 %1 字节超过上限 %2 字节")
                    .arg(declared).arg(maxPayloadBytes);
        return false;
    }
    payload = QByteArray(qsizetype(declared), Qt::Uninitialized);
    uLongf produced = declared;
    uLong consumed = uLong(body.size() - kLengthBytes);
    // uncompress2 stops at the end of the output buffer, so it never writes past `declared`.
    const int rc = uncompress2(reinterpret_cast<Bytef*>(payload.data()), &produced,
                               reinterpret_cast<const Bytef*>(body.constData() + kLengthBytes),
                               &consumed);
    // Requiring all input to be consumed also refuses a body with extra bytes after its zlib
    // stream.
    if (rc != Z_OK || produced != declared || consumed != uLong(body.size() - kLengthBytes)) {
        error = QStringLiteral("压缩数据损坏或与声明的长度 %1 字节不符").arg(declared);
        payload.clear();
        return false;
    }
    return true;
}

} // namespace

EncodedFrame encodeFrame(const QByteArray& payload)
{
    EncodedFrame frame;
    // A payload of exactly 1024 bytes is still sent plain. An empty body stands for "not
    // compressed"; a compressed one is never empty, as it starts with its length prefix.
    QByteArray body = payload.size() > kCompressAbove ? compressedBody(payload) : QByteArray();
    frame.compressed = !body.isEmpty();
    const QByteArray& sent = frame.compressed ? body : payload;

    frame.bytes.reserve(kFrameHeaderBytes + sent.size());
    frame.bytes.resize(kFrameHeaderBytes);
    // The header counts the body as sent, not the original payload: 300 plain bytes give 00 00 01
    // 2C, flag 00, and a frame of 305 bytes.
    putLength(frame.bytes.data(), quint32(sent.size()));
    frame.bytes[4] = char(frame.compressed ? kCompressedFlag : 0);
    frame.bytes.append(sent);
    return frame;
}

ReadStatus takeFrame(QIODevice& device, qint64 maxPayloadBytes, Frame& frame, QString& error)
{
    if (device.bytesAvailable() < kFrameHeaderBytes)
        return ReadStatus::Incomplete;
    char header[kFrameHeaderBytes];
    if (device.peek(header, kFrameHeaderBytes) != kFrameHeaderBytes)
        return ReadStatus::Incomplete;

    const quint32 bodyLength = getLength(header);
    const auto flags = quint8(header[4]);
    // Flags and length are judged from the header alone, so a bad frame is reported without
    // waiting for its body.
    if (flags & ~kCompressedFlag) {
        error = QStringLiteral("未知的帧标志 0x%1").arg(flags, 2, 16, QLatin1Char('0'));
        return ReadStatus::Malformed;
    }
    if (bodyLength > maxPayloadBytes) {
        error = QStringLiteral("帧长度 %1 字节超过上限 %2 字节").arg(bodyLength).arg(maxPayloadBytes);
        return ReadStatus::Malformed;
    }
    if (device.bytesAvailable() < kFrameHeaderBytes + qint64(bodyLength))
        return ReadStatus::Incomplete;

    // From here on the frame is consumed, even if inflating it then fails; the earlier returns
    // leave the device untouched.
    device.skip(kFrameHeaderBytes);
    QByteArray body = device.read(bodyLength);
    frame.wireBytes = kFrameHeaderBytes + qint64(bodyLength);
    frame.compressed = (flags & kCompressedFlag) != 0;
    if (!frame.compressed) {
        frame.payload = std::move(body);
        return ReadStatus::Complete;
    }
    return inflateBody(body, maxPayloadBytes, frame.payload, error) ? ReadStatus::Complete
                                                                     : ReadStatus::Malformed;
}

} // namespace rpc
