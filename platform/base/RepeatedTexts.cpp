/*
 * Converts UTF-8 to QString through a small table with one entry per slot, where a newcomer
 * replaces the old text. Lookups and hits are counted, and a low hit rate ends the caching for
 * good.
 */
#include "platform/base/RepeatedTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

QString RepeatedTexts::make(const char* utf8, qsizetype size)
{
    if (m_off || size <= 0 || size > MaxBytes)
        return QString::fromUtf8(utf8, size);
    if (!m_entries)
        m_entries = std::make_unique<std::array<Entry, Slots>>();
    // The first and the last (up to) eight bytes and the length choose the slot.
    const size_t part = size_t(std::min<qsizetype>(size, 8));
    uint64_t head = 0, tail = 0;
    std::memcpy(&head, utf8, part);
    std::memcpy(&tail, utf8 + size - qsizetype(part), part);
    const uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ uint64_t(size);
    Entry& entry = (*m_entries)[size_t(mixed >> (64 - SlotBits))];
    ++m_looked;
    if (entry.size == size && std::memcmp(entry.bytes, utf8, size_t(size)) == 0) {
        ++m_found;
        return entry.value;
    }
    QString text = QString::fromUtf8(utf8, size);
    // Tested on misses only, from the 512th lookup on, when fewer than 128 hits turn it off.
    // Returning here matters: reset frees the table that entry refers to.
    if (m_looked >= Trial && m_found < m_looked / 4) {  // few repeats: stop looking
        m_off = true;
        m_entries.reset();
        return text;
    }
    entry.size = size;
    std::memcpy(entry.bytes, utf8, size_t(size));
    entry.value = text;
    return text;
}
