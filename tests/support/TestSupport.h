#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <ostream>

// Readable failure output for Qt strings in GoogleTest assertions.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes(" << b.toHex().toStdString() << ')'; }
QT_END_NAMESPACE

namespace stocktest {

// How long a test waits for something that should happen at once. The whole suite runs in
// parallel on a shared machine, where a step of a few milliseconds can take many seconds; a
// long deadline costs nothing when the condition comes true and only ends a test gone wrong,
// still well inside the time CTest allows a test.
constexpr int WaitMs = 60000;

// Waits until cond() holds or the deadline passes, processing events meanwhile.
// Tests wait on conditions, never on fixed sleeps.
inline bool waitUntil(const std::function<bool()>& cond, int timeoutMs = WaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace stocktest
