#pragma once
// Framing of the byte stream between client and server.
//
// A frame is a 5-byte header and a body: the body length as a 4-byte big-endian integer, then a
// flag byte (bit 0: compressed). A compressed body is the payload's length as a 4-byte
// big-endian integer followed by its zlib stream. Payloads over kCompressAbove bytes are sent
// compressed unless compression would not make them smaller.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace rpc {

inline constexpr qint64 kDefaultMaxFrameBytes = 256LL * 1024 * 1024;
inline constexpr qsizetype kCompressAbove = 1024;
inline constexpr qsizetype kFrameHeaderBytes = 5;
inline constexpr quint8 kCompressedFlag = 0x01;

// A frame as it goes out: header and body, ready to write.
struct EncodedFrame {
    QByteArray bytes;
    bool compressed = false;
};

// A frame as it came in: the payload after inflating.
struct Frame {
    QByteArray payload;
    bool compressed = false;
    qint64 wireBytes = 0; // header and body as they crossed the wire
};

EncodedFrame encodeFrame(const QByteArray& payload);

enum class ReadStatus { Incomplete, Complete, Malformed };

// Takes one frame from `device` once all of it has arrived; Incomplete leaves the device as it
// was. A header announcing a body over `maxPayloadBytes`, unknown flags, or a compressed body
// that is corrupt, declares a payload over the limit or does not inflate to exactly its
// declared length give Malformed with the reason in `error`. Inflating never writes past the
// declared length, so a small frame cannot expand into a large allocation.
ReadStatus takeFrame(QIODevice& device, qint64 maxPayloadBytes, Frame& frame, QString& error);

} // namespace rpc
