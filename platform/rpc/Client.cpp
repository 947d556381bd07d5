/*
 * Sends and receives whole frames over one QTcpSocket, on the thread that connected it. connect()
 * opens the socket, attaches the abort switch and runs the handshake under one deadline; call()
 * then sends a request and blocks until its answer is complete. Waits for frame data go through
 * waitSliced(), which can run a hook between slices. Errors that leave the stream in doubt go
 * through fail(), which closes the connection before it throws. abort() touches nothing but the
 * switch, which has its own mutex.
 */
#include "platform/rpc/Client.h"

#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Handshake.h"

#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace rpc {

namespace {

// Qt's waits take an int in which -1 means no limit, so that value passes through unchanged, while
// a longer remainder is clamped: 3,000,000,000 ms becomes 2,147,483,647.
int remainingMs(const QDeadlineTimer& deadline)
{
    const qint64 ms = deadline.remainingTime(); // -1 when forever
    return ms > INT_MAX ? INT_MAX : int(ms);
}

} // namespace

// ---- AbortSwitch ----

void Client::AbortSwitch::arm()
{
    std::lock_guard lock(m_mutex);
    // An abort() made before this point is forgotten and does not cancel the new attempt.
    m_tripped = false;
}

bool Client::AbortSwitch::attach(qintptr socketDescriptor)
{
    std::lock_guard lock(m_mutex);
    // trip() takes the same mutex, so an abort comes either before this test and is seen here, or
    // after the descriptor is stored and shuts it down; none falls in between.
    if (m_tripped)
        return false;
    m_descriptor = ::dup(int(socketDescriptor));
    return true;
}

void Client::AbortSwitch::detach()
{
    std::lock_guard lock(m_mutex);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

void Client::AbortSwitch::trip()
{
    std::lock_guard lock(m_mutex);
    // Set even without a descriptor, so that attach() or the failed connect finds an abort made
    // while the TCP connection was being opened.
    m_tripped = true;
    // Wakes a blocking wait on the socket: reads see the end of the stream, writes fail.
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
}

bool Client::AbortSwitch::tripped() const
{
    std::lock_guard lock(m_mutex);
    return m_tripped;
}

// ---- Client ----

Client::Client(const ClientOptions& options) : m_options(options) {}

Client::~Client()
{
    disconnect();
}

void Client::connect(const QString& host, quint16 port, const QString& password, int timeoutMs)
{
    disconnect();
    m_abort.arm();
    m_peer = QStringLiteral("%1:%2").arg(host).arg(port);
    // One deadline covers both the TCP connect and the handshake: of 5000 ms, a connect that took
    // 1200 leaves 3800 for the password check.
    const QDeadlineTimer deadline(timeoutMs);

    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(host, port);
    // Not sliced: a connect attempt whose wait times out is given up.
    if (!m_socket->waitForConnected(remainingMs(deadline))) {
        if (m_abort.tripped())
            fail(ErrorKind::Aborted, QStringLiteral("连接已中止"));
        if (m_socket->error() == QAbstractSocket::SocketTimeoutError)
            fail(ErrorKind::TimedOut, QStringLiteral("连接服务器 %1 超时").arg(m_peer));
        fail(ErrorKind::Refused,
             QStringLiteral("无法连接服务器 %1：%2").arg(m_peer, m_socket->errorString()));
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!m_abort.attach(m_socket->socketDescriptor()))
        fail(ErrorKind::Aborted, QStringLiteral("连接已中止"));
    handshake(password, deadline);
}

void Client::handshake(const QString& password, const QDeadlineTimer& deadline)
{
    const auto serverNonce = handshake::parseHello(receive(handshake::kMaxMessageBytes, deadline).payload);
    if (!serverNonce)
        fail(ErrorKind::Protocol, QStringLiteral("%1 不是本系统的服务器（握手消息不符）").arg(m_peer));

    const QByteArray clientNonce = handshake::randomNonce();
    send(handshake::proofMessage(
             {clientNonce, handshake::clientProof(password, *serverNonce, clientNonce)}),
         deadline);

    const auto verdict = handshake::parseVerdict(receive(handshake::kMaxMessageBytes, deadline).payload);
    if (!verdict)
        fail(ErrorKind::Protocol, QStringLiteral("服务器 %1 的握手应答格式错误").arg(m_peer));
    // A refusal carries no server proof, so it has to be dealt with before the comparison below.
    if (!verdict->accepted)
        fail(ErrorKind::AuthFailed, QStringLiteral("连接密码错误：服务器 %1 拒绝了连接").arg(m_peer));
    if (!handshake::sameProof(verdict->serverProof,
                              handshake::serverProof(password, *serverNonce, clientNonce)))
        fail(ErrorKind::AuthFailed,
             QStringLiteral("连接密码错误：服务器 %1 未能证明它持有相同的连接密码").arg(m_peer));
}

void Client::disconnect()
{
    // Closes the duplicate under the switch's mutex, so a later abort() finds no descriptor to
    // shut down.
    m_abort.detach();
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

bool Client::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool Client::isAlive() const
{
    if (!isConnected())
        return false;
    // Between calls the server sends nothing: a readable end of the stream means it closed.
    char byte = 0;
    // Peeking leaves a waiting byte in place for the next real read; MSG_DONTWAIT makes an open
    // but silent connection return EAGAIN at once.
    const ssize_t n = ::recv(int(m_socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0)
        return false;
    return n > 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

Variant Client::call(const QString& method, const Variant& varIn, Variant& varOut, int timeoutMs)
{
    if (!isConnected())
        throw Error(ErrorKind::NotConnected, QStringLiteral("尚未连接到服务器"));
    if (m_socket->thread() != QThread::currentThread())
        throw std::logic_error("rpc::Client called from a thread other than the one that connected it");

    const QByteArray request = encodeRequest({method, varIn, varOut});
    // Nothing has been written yet, so this throws directly instead of through fail(), and the
    // connection stays usable.
    if (request.size() > m_options.maxFrameBytes)
        throw Error(ErrorKind::TooLarge, QStringLiteral("调用 %1 的数据 %2 字节超过上限 %3 字节")
                                             .arg(method).arg(request.size()).arg(m_options.maxFrameBytes));

    const QDeadlineTimer deadline(timeoutMs);
    send(request, deadline);
    const Frame frame = receive(m_options.maxFrameBytes, deadline);
    CallAnswer answer;
    try {
        answer = decodeAnswer(frame.payload, {.maxBytes = m_options.maxFrameBytes});
    } catch (const VariantError& e) {
        fail(ErrorKind::Protocol, QStringLiteral("服务器 %1 的应答格式错误：%2").arg(m_peer, QString::fromUtf8(e.what())));
    }
    // The answer has been read in full, so the stream is ready for the next call and the
    // connection is kept. varOut is assigned only after this test.
    if (!answer.ok)
        throw Error(ErrorKind::Remote, answer.error);
    varOut = std::move(answer.varOut);
    return std::move(answer.result);
}

void Client::abort()
{
    m_abort.trip();
}

// The totals include the handshake's frames and run on across reconnects, since connect() and
// disconnect() do not reset them.
Traffic Client::traffic() const
{
    return m_traffic.snapshot();
}

void Client::send(const QByteArray& payload, const QDeadlineTimer& deadline)
{
    const EncodedFrame frame = encodeFrame(payload);
    m_traffic.countSent(frame);
    if (m_socket->write(frame.bytes) != frame.bytes.size())
        failWaiting(deadline);
    // write() may only fill the socket's buffer, so the loop waits until it is empty; a slice that
    // merely ran out also comes back here.
    while (m_socket->bytesToWrite() > 0) {
        if (!waitSliced([this](int ms) { return m_socket->waitForBytesWritten(ms); }, deadline))
            failWaiting(deadline);
    }
}

Frame Client::receive(qint64 limit, const QDeadlineTimer& deadline)
{
    for (;;) {
        Frame frame;
        QString error;
        // The buffer is looked at before waiting, because the whole frame may already be there and
        // no further data would come to end the wait.
        switch (takeFrame(*m_socket, limit, frame, error)) {
        case ReadStatus::Complete:
            m_traffic.countReceived(frame);
            return frame;
        case ReadStatus::Malformed:
            fail(ErrorKind::Protocol, QStringLiteral("服务器 %1 发送的数据格式错误：%2").arg(m_peer, error));
        case ReadStatus::Incomplete:
            break;
        }
        if (!waitSliced([this](int ms) { return m_socket->waitForReadyRead(ms); }, deadline))
            failWaiting(deadline);
    }
}

bool Client::waitSliced(const std::function<bool(int)>& wait, const QDeadlineTimer& deadline)
{
    if (!m_options.whileWaiting)
        return wait(remainingMs(deadline));
    const int remaining = remainingMs(deadline);
    // With 30 ms slices, 100 ms left waits 30, 12 ms left waits 12, and no limit (-1) waits 30.
    if (wait(remaining < 0 ? m_options.waitSliceMs : std::min(remaining, m_options.waitSliceMs)))
        return true;
    // Only a slice that ran out goes on waiting; a closed socket or an abort ends the wait.
    if (m_socket->error() != QAbstractSocket::SocketTimeoutError || deadline.hasExpired() || m_abort.tripped()
        || m_socket->state() == QAbstractSocket::UnconnectedState)
        return false;
    // The hook may let the socket's own notifications read what came meanwhile, so the caller
    // looks at the socket again before it waits for the next slice.
    m_options.whileWaiting();
    return true;
}

void Client::failWaiting(const QDeadlineTimer& deadline)
{
    // Tested first because trip() shuts the socket down, which would otherwise be reported as a
    // broken connection.
    if (m_abort.tripped())
        fail(ErrorKind::Aborted, QStringLiteral("调用已中止"));
    if (m_socket->error() == QAbstractSocket::SocketTimeoutError && deadline.hasExpired())
        fail(ErrorKind::TimedOut, QStringLiteral("等待服务器 %1 的应答超时").arg(m_peer));
    fail(ErrorKind::Broken,
         QStringLiteral("与服务器 %1 的连接已断开：%2").arg(m_peer, m_socket->errorString()));
}

void Client::fail(ErrorKind kind, const QString& text)
{
    // Closing keeps the rest of an unfinished answer from being taken for the reply to a later
    // call. The text is already built here, so it can quote the error of the socket being
    // destroyed.
    disconnect();
    throw Error(kind, text);
}

} // namespace rpc
