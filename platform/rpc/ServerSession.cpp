#include "platform/rpc/ServerSession.h"

#include "platform/rpc/Error.h"
#include "platform/rpc/Handshake.h"

#include <QTcpSocket>
#include <QtDebug>

#include <sys/socket.h>
#include <unistd.h>

namespace rpc::detail {

void MethodTable::add(const QString& name, Handler handler)
{
    std::unique_lock lock(m_mutex);
    m_handlers[name] = std::make_shared<const Handler>(std::move(handler));
}

std::shared_ptr<const Handler> MethodTable::find(const QString& name) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_handlers.find(name);
    return it == m_handlers.end() ? nullptr : it->second;
}

void ServerCore::log(const QString& line) const
{
    if (options.log)
        options.log(line);
    else
        qWarning().noquote() << line;
}

// ---- ServerSession ----

ServerSession::ServerSession(QTcpSocket& socket, const ServerCore& core, quint64 connectionId,
                             const std::atomic<bool>& drainRequested)
    : m_socket(socket), m_core(core), m_drainRequested(drainRequested)
{
    m_context.peerAddress = socket.peerAddress();
    m_context.peerPort = socket.peerPort();
    m_context.connectionId = connectionId;

    m_handshakeTimer.setSingleShot(true);
    connect(&m_handshakeTimer, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("未在 %1 毫秒内通过连接密码验证").arg(m_core.options.handshakeTimeoutMs)); });
    connect(&m_socket, &QTcpSocket::readyRead, this, &ServerSession::readFrames);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ServerSession::onDisconnected);
}

void ServerSession::begin()
{
    if (m_drainRequested) {
        fail(QStringLiteral("服务正在停止"));
        return;
    }
    try {
        m_serverNonce = handshake::randomNonce();
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    send(handshake::helloMessage(m_serverNonce));
    m_handshakeTimer.start(m_core.options.handshakeTimeoutMs);
    readFrames(); // bytes may have come with the connection
}

void ServerSession::drain()
{
    if (m_phase == Phase::Ready)
        closeGracefully();
    else if (m_phase == Phase::AwaitingProof)
        fail(QStringLiteral("服务正在停止"));
}

void ServerSession::readFrames()
{
    while (m_phase != Phase::Closing) {
        if (m_drainRequested) {
            drain();
            return;
        }
        const qint64 limit = m_phase == Phase::AwaitingProof ? handshake::kMaxMessageBytes
                                                              : m_core.options.maxFrameBytes;
        Frame frame;
        QString error;
        switch (takeFrame(m_socket, limit, frame, error)) {
        case ReadStatus::Incomplete:
            return;
        case ReadStatus::Malformed:
            fail(error);
            return;
        case ReadStatus::Complete:
            break;
        }
        m_core.traffic.countReceived(frame);
        if (m_phase == Phase::AwaitingProof)
            handleProof(frame.payload);
        else
            handleCall(frame.payload);
    }
}

void ServerSession::onDisconnected()
{
    if (m_phase != Phase::Closing && m_socket.bytesAvailable() > 0)
        m_core.log(QStringLiteral("%1：对方在帧中途断开（未处理 %2 字节）")
                       .arg(peerText()).arg(m_socket.bytesAvailable()));
    m_phase = Phase::Closing;
    QThread::currentThread()->quit();
}

void ServerSession::handleProof(const QByteArray& payload)
{
    const auto proof = handshake::parseProof(payload);
    if (!proof) {
        fail(QStringLiteral("握手消息格式错误"));
        return;
    }
    m_handshakeTimer.stop();
    const QString& password = m_core.options.password;
    const QByteArray expected = handshake::clientProof(password, m_serverNonce, proof->clientNonce);
    if (!handshake::sameProof(proof->proof, expected)) {
        m_core.log(QStringLiteral("%1：连接密码错误，连接已关闭").arg(peerText()));
        send(handshake::verdictMessage({}));
        closeGracefully();
        return;
    }
    m_phase = Phase::Ready;
    send(handshake::verdictMessage(
        {true, handshake::serverProof(password, m_serverNonce, proof->clientNonce)}));
}

void ServerSession::handleCall(const QByteArray& payload)
{
    CallAnswer answer;
    try {
        answer = dispatch(decodeRequest(payload, {.maxBytes = m_core.options.maxFrameBytes}));
    } catch (const VariantError& e) {
        // The frame was whole, so the stream is still in step: answer and go on.
        answer.error = QStringLiteral("调用数据格式错误：%1").arg(QString::fromUtf8(e.what()));
        m_core.log(QStringLiteral("%1：%2").arg(peerText(), answer.error));
    }
    QByteArray bytes = encodeAnswer(answer);
    if (bytes.size() > m_core.options.maxFrameBytes) {
        const QString error = QStringLiteral("应答数据 %1 字节超过上限 %2 字节")
                                  .arg(bytes.size()).arg(m_core.options.maxFrameBytes);
        m_core.log(QStringLiteral("%1：%2").arg(peerText(), error));
        bytes = encodeAnswer({false, error, {}, {}});
    }
    send(bytes);
}

CallAnswer ServerSession::dispatch(const CallRequest& request) const
{
    const auto handler = m_core.methods.find(request.method);
    if (!handler)
        return {false, QStringLiteral("未知的远程方法：%1").arg(request.method), {}, {}};

    QString error;
    try {
        Variant varOut = request.varOut;
        Variant result = (*handler)(request.varIn, varOut, m_context);
        return {true, {}, std::move(result), std::move(varOut)};
    } catch (const Error& e) {
        error = e.text();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("未知错误");
    }
    m_core.log(QStringLiteral("%1：远程方法 %2 失败：%3").arg(peerText(), request.method, error));
    return {false, error, {}, {}};
}

void ServerSession::send(const QByteArray& payload)
{
    const EncodedFrame frame = encodeFrame(payload);
    m_core.traffic.countSent(frame);
    m_socket.write(frame.bytes);
    m_socket.flush();
}

void ServerSession::closeGracefully()
{
    // Pending answer bytes are still written before the socket closes.
    m_phase = Phase::Closing;
    m_handshakeTimer.stop();
    m_socket.disconnectFromHost();
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        QThread::currentThread()->quit();
}

void ServerSession::fail(const QString& reason)
{
    m_core.log(QStringLiteral("%1：%2，连接已关闭").arg(peerText(), reason));
    m_phase = Phase::Closing;
    m_handshakeTimer.stop();
    m_socket.abort();
    QThread::currentThread()->quit();
}

QString ServerSession::peerText() const
{
    return QStringLiteral("连接 %1（%2:%3）")
        .arg(m_context.connectionId)
        .arg(m_context.peerAddress.toString())
        .arg(m_context.peerPort);
}

// ---- ConnectionThread ----

ConnectionThread::ConnectionThread(qintptr descriptor, const ServerCore& core, quint64 connectionId)
    : m_core(core), m_connectionId(connectionId), m_controlDescriptor(int(descriptor))
{
}

ConnectionThread::~ConnectionThread()
{
    closeControlDescriptor(); // when the thread never ran
}

void ConnectionThread::requestDrain()
{
    m_drainRequested = true;
    std::lock_guard lock(m_mutex);
    if (m_session)
        QMetaObject::invokeMethod(m_session, &ServerSession::drain, Qt::QueuedConnection);
}

void ConnectionThread::forceClose()
{
    std::lock_guard lock(m_mutex);
    if (m_controlDescriptor >= 0)
        ::shutdown(m_controlDescriptor, SHUT_RDWR);
}

void ConnectionThread::closeControlDescriptor()
{
    std::lock_guard lock(m_mutex);
    if (m_controlDescriptor >= 0)
        ::close(m_controlDescriptor);
    m_controlDescriptor = -1;
}

void ConnectionThread::run()
{
    {
        QTcpSocket socket;
        const int socketDescriptor = ::dup(m_controlDescriptor);
        if (socketDescriptor < 0 || !socket.setSocketDescriptor(socketDescriptor)) {
            if (socketDescriptor >= 0)
                ::close(socketDescriptor);
            m_core.log(QStringLiteral("连接 %1 无法接管套接字：%2").arg(m_connectionId).arg(socket.errorString()));
        } else {
            socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            ServerSession session(socket, m_core, m_connectionId, m_drainRequested);
            {
                std::lock_guard lock(m_mutex);
                m_session = &session;
            }
            QMetaObject::invokeMethod(&session, &ServerSession::begin, Qt::QueuedConnection);
            exec();
            std::lock_guard lock(m_mutex);
            m_session = nullptr;
        }
    }
    closeControlDescriptor();
}

} // namespace rpc::detail
