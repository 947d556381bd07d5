// Round trip of a small remote call on loopback against the floor of a plain TCP echo of the
// same size over the same sockets, and the throughput of a 10 MB payload.
#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Client.h"
#include "platform/rpc/Server.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmup = 500;
constexpr int kSamples = 5000;
const QString kPassword = QString::fromLatin1(rpc::kDefaultConnectionPassword);

double medianMicros(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename RoundTrip>
double measure(RoundTrip&& roundTrip)
{
    for (int i = 0; i < kWarmup; ++i)
        roundTrip();
    std::vector<double> samples;
    samples.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const auto start = Clock::now();
        roundTrip();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return medianMicros(std::move(samples));
}

// Echoes every byte back, on its own thread with its own event loop, as the server's
// connections run.
class EchoThread : public QThread {
public:
    quint16 start()
    {
        auto port = m_port.get_future();
        QThread::start();
        return port.get();
    }

protected:
    void run() override
    {
        QTcpServer listener;
        listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&listener] {
            QTcpSocket* socket = listener.nextPendingConnection();
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->write(socket->readAll());
                socket->flush();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [] { QThread::currentThread()->quit(); });
        });
        m_port.set_value(listener.serverPort());
        exec();
    }

private:
    std::promise<quint16> m_port;
};

double plainEchoMicros(qsizetype messageBytes)
{
    EchoThread echo;
    const quint16 port = echo.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected();
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray message(messageBytes, 'm');
    const double median = measure([&] {
        socket.write(message);
        socket.waitForBytesWritten();
        qsizetype received = 0;
        while (received < messageBytes) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(10000))
                std::abort();
            received += socket.read(messageBytes - received).size();
        }
    });
    socket.disconnectFromHost();
    echo.wait();
    return median;
}

QByteArray tenMegabytesOfRows()
{
    QByteArray rows;
    rows.reserve(10 * 1024 * 1024 + 64);
    for (int row = 0; rows.size() < 10 * 1024 * 1024; ++row)
        rows += QStringLiteral("<ROW spbh=\"%1\" spmc=\"商品%1\" sl=\"%2.5\"/>").arg(row).arg(row % 97).toUtf8();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    rpc::Server server;
    server.registerMethod(QStringLiteral("echo"),
                          [](const Variant& varIn, Variant&, const rpc::CallContext&) { return varIn; });
    rpc::ServerOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    options.password = kPassword;
    if (!server.start(options)) {
        std::fprintf(stderr, "%s\n", qPrintable(server.errorString()));
        return 1;
    }
    rpc::Client client;
    client.connect(QStringLiteral("127.0.0.1"), server.port(), kPassword, 10000);

    const Variant small = Variant::fromString(QStringLiteral("smGetCmd 20240101120000123"));
    const qsizetype frameBytes =
        rpc::encodeFrame(rpc::encodeRequest({QStringLiteral("echo"), small, Variant()})).bytes.size();
    const double rpcMicros = measure([&] {
        Variant varOut;
        client.call(QStringLiteral("echo"), small, varOut, 10000);
    });
    const double floorMicros = plainEchoMicros(frameBytes);

    const Variant big = Variant::fromBytes(tenMegabytesOfRows());
    constexpr int bigRounds = 5;
    std::vector<double> bigSeconds;
    for (int i = 0; i < bigRounds; ++i) {
        const auto start = Clock::now();
        Variant varOut;
        client.call(QStringLiteral("echo"), big, varOut, 120000);
        bigSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double bigMedian = medianMicros(bigSeconds);
    const double megabytes = double(big.toBytes().size()) / (1024.0 * 1024.0);
    const rpc::Traffic traffic = client.traffic();

    std::printf("small call round trip (median of %d): %8.1f us\n", kSamples, rpcMicros);
    std::printf("plain TCP echo of %lld bytes (floor):  %8.1f us\n", static_cast<long long>(frameBytes), floorMicros);
    std::printf("ratio call / floor:                   %8.2f x (aim <= 1.5)\n", rpcMicros / floorMicros);
    std::printf("%.1f MB payload round trip (median of %d): %.3f s, %.1f MB/s each way\n", megabytes,
                bigRounds, bigMedian, megabytes / bigMedian);
    std::printf("wire bytes sent %llu, received %llu; compressed frames sent %llu, received %llu\n",
                static_cast<unsigned long long>(traffic.wireBytesSent),
                static_cast<unsigned long long>(traffic.wireBytesReceived),
                static_cast<unsigned long long>(traffic.compressedFramesSent),
                static_cast<unsigned long long>(traffic.compressedFramesReceived));
    client.disconnect();
    server.stop();
    return 0;
}
