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

// Waits until cond() holds or the deadline passes, processing events meanwhile.
// Tests wait on conditions, never on fixed sleeps.
inline bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 10000)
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
