#pragma once
// Counters of what crossed the wire, so callers and tests can see frames and compression.

#include "platform/rpc/Frame.h"

#include <atomic>

namespace rpc {

struct Traffic {
    quint64 framesSent = 0;
    quint64 framesReceived = 0;
    quint64 compressedFramesSent = 0;
    quint64 compressedFramesReceived = 0;
    quint64 wireBytesSent = 0;
    quint64 wireBytesReceived = 0;
};

// Thread-safe totals; one instance may be fed by many connections.
class TrafficCounter {
public:
    void countSent(const EncodedFrame& frame)
    {
        m_framesSent.fetch_add(1, std::memory_order_relaxed);
        m_compressedSent.fetch_add(frame.compressed ? 1 : 0, std::memory_order_relaxed);
        m_bytesSent.fetch_add(quint64(frame.bytes.size()), std::memory_order_relaxed);
    }
    void countReceived(const Frame& frame)
    {
        m_framesReceived.fetch_add(1, std::memory_order_relaxed);
        m_compressedReceived.fetch_add(frame.compressed ? 1 : 0, std::memory_order_relaxed);
        m_bytesReceived.fetch_add(quint64(frame.wireBytes), std::memory_order_relaxed);
    }
    Traffic snapshot() const
    {
        return {m_framesSent.load(), m_framesReceived.load(), m_compressedSent.load(),
                m_compressedReceived.load(), m_bytesSent.load(), m_bytesReceived.load()};
    }

private:
    std::atomic<quint64> m_framesSent{0};
    std::atomic<quint64> m_framesReceived{0};
    std::atomic<quint64> m_compressedSent{0};
    std::atomic<quint64> m_compressedReceived{0};
    std::atomic<quint64> m_bytesSent{0};
    std::atomic<quint64> m_bytesReceived{0};
};

} // namespace rpc
