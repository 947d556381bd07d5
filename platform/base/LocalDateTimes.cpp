#include "platform/base/LocalDateTimes.h"

QDateTime LocalDateTimes::make(QDate date, QTime time)
{
    constexpr qint64 MsecsPerDay = 86400000;
    const qint64 key = date.toJulianDay() * MsecsPerDay + time.msecsSinceStartOfDay();
    if (key < 0)  // before the Julian epoch: not worth a slot
        return QDateTime(date, time);
    if (!m_entries)
        m_entries = std::make_unique<std::array<Entry, Slots>>();
    // Neighbouring time stamps (the seconds of one day) fall into different slots.
    const auto mixed = quint64(key) * 0x9E3779B97F4A7C15ull;
    Entry& entry = (*m_entries)[size_t(mixed >> 56) & (Slots - 1)];
    if (entry.key != key) {
        entry.value = QDateTime(date, time);
        entry.key = key;
    }
    return entry.value;
}
