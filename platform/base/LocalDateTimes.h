#pragma once
// Local-time date-times as QDateTime(date, time) makes them, for readers that make many. Each
// such value costs a conversion through the C library's zone rules (mktime, which also looks at
// /etc/localtime again when TZ is unset); query results and packets repeat the same time stamps
// over many rows (a document's entry and approval times on each of its lines), so a reader keeps
// one of these for the values it makes and converts each distinct time stamp once.
//
// The values are the very QDateTime objects Qt makes, so they are the same as before in every
// respect, also around a daylight-saving change (a time in the gap stays invalid, as Qt makes it).
// A reader keeps its cache only while it reads: a cached value would not follow a change of the
// process's zone.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <array>
#include <memory>

class LocalDateTimes {
public:
    // QDateTime(date, time) for a valid date and time.
    QDateTime make(QDate date, QTime time);

private:
    static constexpr size_t Slots = 256;  // a power of two
    struct Entry {
        qint64 key = -1;  // wall-clock milliseconds from the Julian day's start; -1: empty
        QDateTime value;
    };
    std::unique_ptr<std::array<Entry, Slots>> m_entries;  // made at the first value
};
