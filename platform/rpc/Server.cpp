/*
 * Accepts connections on a listener thread and gives each one its own ConnectionThread. start()
 * builds the shared core, starts the listener and blocks until it knows whether listening
 * succeeded. stop() works in the reverse order: it ends the listener so that no connection is
 * added, drains the connections within a grace period, forces the rest closed, and frees the core
 * only when all their threads have ended. The connection list is shared between the listener
 * thread and stop(), under a mutex.
 */
#include "platform/rpc/Server.h"

#include "platform/rpc/ServerSession.h"

#include <QDeadlineTimer>
#include <QTcpServer>

#include <future>
#include <vector>


namespace rpc {

namespace {

// Hands every accepted descriptor to a callback instead of queueing a QTcpSocket, so the
// connection's socket can be made on the connection's own thread.
class Listener : public QTcpServer {
public:
    explicit Listener(std::function<void(qintptr)> accept) : m_accept(std::move(accept)) {}

protected:
    void incomingConnection(qintptr descriptor) override { m_accept(descriptor); }

private:
    std::function<void(qintptr)> m_accept;
};

// Runs the listening socket in its own event loop, so that accepting never depends on the
// event loop of the thread that started the server.
class ListenerThread : public QThread {
public:
    struct Outcome {
        quint16 port = 0;
        QString error; // empty when listening
    };

    ListenerThread(QHostAddress address, quint16 port, std::function<void(qintptr)> accept)
        : m_address(std::move(address)), m_port(port), m_accept(std::move(accept))
    {
    }

    // May be called once per thread object, since a promise hands out its future a single time.
    std::future<Outcome> outcome() { return m_outcome.get_future(); }

protected:
    void run() override
    {
        // Created inside run() so that it belongs to this thread and its events are handled by
        // exec() below. It is destroyed when run() returns, which closes the port.
        Listener listener(m_accept);
        if (!listener.listen(m_address, m_port)) {
            m_outcome.set_value({0, listener.errorString()});
            return;
        }
        // Reports the port really bound, which differs from the requested one when that was 0 and
        // the system chose.
        m_outcome.set_value({listener.serverPort(), {}});
        exec();
    }

private:
    QHostAddress m_address;
    quint16 m_port;
    std::function<void(qintptr)> m_accept;
    std::promise<Outcome> m_outcome;
};

} // namespace

struct Server::Private {
    // Methods and traffic sit beside the core, not in it, so stop() does not drop them and they
    // are there for the next start().
    detail::MethodTable methods;
    TrafficCounter traffic;
    std::unique_ptr<detail::ServerCore> core;
    std::unique_ptr<ListenerThread> listener;
    quint16 port = 0;
    QString errorString;

    std::mutex connectionsMutex; // guards the two below
    std::vector<std::unique_ptr<detail::ConnectionThread>> connections;
    quint64 lastConnectionId = 0;

    // On the listener thread.
    void accept(qintptr descriptor)
    {
        std::lock_guard lock(connectionsMutex);
        // Drops connections whose threads have ended; a wait of 0 ms only tests for that. Ended
        // threads thus stay in the list until the next connection arrives or stop() runs.
        std::erase_if(connections, [](const auto& connection) {
            return connection->wait(QDeadlineTimer(0));
        });
        auto& connection = connections.emplace_back(
            std::make_unique<detail::ConnectionThread>(descriptor, *core, ++lastConnectionId));
        connection->start();
    }
};

Server::Server() : d(std::make_unique<Private>()) {}

Server::~Server()
{
    stop();
}

void Server::registerMethod(const QString& name, Handler handler)
{
    d->methods.add(name, std::move(handler));
}

bool Server::start(const ServerOptions& options)
{
    if (isRunning()) {
        d->errorString = QStringLiteral("服务已在端口 %1 上运行").arg(d->port);
        return false;
    }
    // The core must exist before the listener starts, because accept() dereferences it for the
    // first connection.
    d->core = std::make_unique<detail::ServerCore>(detail::ServerCore{options, d->methods, d->traffic});
    d->listener = std::make_unique<ListenerThread>(options.address, options.port,
                                                   [this](qintptr fd) { d->accept(fd); });
    auto outcome = d->listener->outcome();
    d->listener->start();
    // Blocks until run() has reported, so the port or the error is known when start() returns.
    const ListenerThread::Outcome result = outcome.get();
    if (!result.error.isEmpty()) {
        d->listener->wait();
        d->listener.reset();
        d->core.reset();
        d->errorString = QStringLiteral("无法在端口 %1 上启动服务：%2").arg(options.port).arg(result.error);
        return false;
    }
    d->port = result.port;
    d->errorString.clear();
    return true;
}

void Server::stop()
{
    if (!isRunning())
        return;
    // No accept runs once the listener's loop has ended.
    d->listener->quit();
    d->listener->wait();
    d->listener.reset();

    std::vector<std::unique_ptr<detail::ConnectionThread>> connections;
    {
        // The list is moved out so that the long waits below run without holding the mutex.
        std::lock_guard lock(d->connectionsMutex);
        connections.swap(d->connections);
    }
    for (auto& connection : connections)
        connection->requestDrain();

    // One deadline for all connections together: of 5000 ms, if the first takes 3000, the others
    // have 2000 left. Once it has passed, each remaining wait only tests whether the thread has
    // ended.
    const QDeadlineTimer grace(d->core->options.stopGraceMs);
    int busy = 0;
    for (auto& connection : connections)
        busy += connection->wait(grace) ? 0 : 1;
    if (busy > 0) {
        d->core->log(QStringLiteral("停止服务：%1 个连接的调用未在 %2 毫秒内结束，强制关闭")
                         .arg(busy).arg(d->core->options.stopGraceMs));
        for (auto& connection : connections)
            connection->forceClose();
        // A handler cannot be cancelled; the core it uses must outlive it.
        for (auto& connection : connections)
            connection->wait();
    }
    connections.clear();
    d->core.reset();
    d->port = 0;
}

bool Server::isRunning() const
{
    // The listener exists only between a successful start() and stop(); a failed start() resets
    // it.
    return d->listener != nullptr;
}

quint16 Server::port() const
{
    return d->port;
}

QString Server::errorString() const
{
    return d->errorString;
}

Traffic Server::traffic() const
{
    return d->traffic.snapshot();
}

} // namespace rpc
