#include "common/TimeKeys.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <mutex>

namespace {

std::mutex keyClockMutex;
// The last moment issued, as local wall-clock milliseconds counted like UTC ones, so that it
// stays ahead of earlier keys when the local clock is set back (as at the end of summer time).
qint64 lastKeyMs = 0;

QDateTime nextKeyMoment()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 wallMs = QDateTime(now.date(), now.time(), QTimeZone::utc()).toMSecsSinceEpoch();
    std::lock_guard lock(keyClockMutex);
    lastKeyMs = std::max(wallMs, lastKeyMs + 1);
    return QDateTime::fromMSecsSinceEpoch(lastKeyMs, QTimeZone::utc());
}

} // namespace

QString NewTimeKey17()
{
    return nextKeyMoment().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

QString NewTimeKey15()
{
    return nextKeyMoment().toString(QStringLiteral("yyMMddhhmmsszzz"));
}
