// Round trip of a small remote call on loopback against its floor, a plain blocking-socket echo
// of the same bytes (POSIX sockets, a thread that sends back what it reads), and the throughput
// of a 10 MB payload.
#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Client.h"
#include "platform/rpc/Server.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmup = 500;
constexpr int kSamples = 5000;
// Handed to both the server's options and the client's connect, so the two ends hold the same
// value.
const QString kPassword = QString::fromLatin1(rpc::kDefaultConnectionPassword);

// Sorts its own copy, so the caller's order stays as it was. An even count gives the upper of the
// two middle values: 5000 samples yield index 2500. It needs at least one sample, and it converts
// no units, so the result is in whatever unit came in.
double medianMicros(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Both the remote call and the plain echo go through here, so their figures rest on the same
// warm-up, sample count and median.
template <typename RoundTrip>
double measure(RoundTrip&& roundTrip)
{
    // These rounds are thrown away, which keeps the costs of the first exchanges on a new
    // connection out of the median.
    for (int i = 0; i < kWarmup; ++i)
        roundTrip();
    std::vector<double> samples;
    samples.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const auto start = Clock::now();
        roundTrip();
        // The clock is read while the argument is evaluated, so storing the sample falls outside
        // the time it records.
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return medianMicros(std::move(samples));
}

void sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // send may accept only part of the bytes, hence the loop over the rest. MSG_NOSIGNAL makes
        // a closed peer show up as an error return instead of a SIGPIPE signal.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            std::abort();
        data += n;
        size -= size_t(n);
    }
}

// False when the peer closed before `size` bytes came.
bool receiveAll(int fd, char* data, size_t size)
{
    while (size > 0) {
        // A stream keeps no message borders: one recv may bring a piece of a message, so the loop
        // gathers pieces until `size` is reached. Zero means the peer closed and a negative value
        // an error; both return false.
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Turns off Nagle's algorithm, which can hold back a small segment while an earlier one is
// unacknowledged and would add that wait to the round trip.
void noDelay(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A blocking echo of messages of `messageBytes` bytes on loopback: a thread reads each message
// whole and sends it back.
double plainEchoMicros(size_t messageBytes)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so bind picks a free one and getsockname writes it back into
    // `address` for the connect below. Listening starts before the client connects, so the
    // connection is queued even if the thread has not reached accept yet.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    // Captures the listener and the size by reference, which holds because the thread is joined
    // before this function returns.
    std::thread echo([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        noDelay(fd);
        std::vector<char> message(messageBytes);
        while (receiveAll(fd, message.data(), message.size()))
            sendAll(fd, message.data(), message.size());
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        std::abort();
    noDelay(fd);
    std::vector<char> message(messageBytes, 'm');
    const double median = measure([&] {
        sendAll(fd, message.data(), message.size());
        if (!receiveAll(fd, message.data(), message.size()))
            std::abort();
    });
    ::close(fd);
    // The client's end has to be closed first: that makes receiveAll return false in the thread
    // and ends its loop. Joining before the close would wait forever.
    echo.join();
    ::close(listener);
    return median;
}

QByteArray tenMegabytesOfRows()
{
    QByteArray rows;
    // The loop stops at the first row that reaches 10 MB, so the last row may run past it; the
    // extra 64 bytes cover that overrun.
    rows.reserve(10 * 1024 * 1024 + 64);
    // Row 100, for example, gets spbh 100 and sl 3.5, since 100 % 97 is 3.
    for (int row = 0; rows.size() < 10 * 1024 * 1024; ++row)
        rows += QStringLiteral("<ROW spbh=\"%1\" spmc=\"商品%1\" sl=\"%2.5\"/>").arg(row).arg(row % 97).toUtf8();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    rpc::Server server;
    // Returns its input as the result, so the payload crosses the connection in both directions.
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
    // The floor echoes as many bytes as the encoded request frame of this same call takes, so both
    // figures move messages of like size.
    const qsizetype frameBytes =
        rpc::encodeFrame(rpc::encodeRequest({QStringLiteral("echo"), small, Variant()})).bytes.size();
    const double rpcMicros = measure([&] {
        Variant varOut;
        client.call(QStringLiteral("echo"), small, varOut, 10000);
    });
    const double floorMicros = plainEchoMicros(size_t(frameBytes));

    const Variant big = Variant::fromBytes(tenMegabytesOfRows());
    constexpr int bigRounds = 5;
    std::vector<double> bigSeconds;
    for (int i = 0; i < bigRounds; ++i) {
        const auto start = Clock::now();
        Variant varOut;
        client.call(QStringLiteral("echo"), big, varOut, 120000);
        bigSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // The samples are in seconds here, and so is the result, whatever the function's name says; of
    // five rounds it is the third fastest.
    const double bigMedian = medianMicros(bigSeconds);
    const double megabytes = double(big.toBytes().size()) / (1024.0 * 1024.0);
    const rpc::Traffic traffic = client.traffic();

    std::printf("small call round trip (median of %d):       %8.1f us\n", kSamples, rpcMicros);
    std::printf("blocking-socket echo of %lld bytes (floor):   %8.1f us\n", static_cast<long long>(frameBytes), floorMicros);
    std::printf("ratio call / floor:                         %8.2f x (aim <= 1.5)\n", rpcMicros / floorMicros);
    // The rate counts the payload once over the time of the whole round trip: 10 MB back after 0.1
    // s prints as 100 MB/s, although 20 MB moved.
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
