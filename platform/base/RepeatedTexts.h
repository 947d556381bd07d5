#pragma once
// Texts as QString::fromUtf8 makes them, for a reader of many values of one column. Query
// results repeat short texts over many rows (a unit, a category, a partner's name on each of a
// document's lines); a repeated one shares the QString made a moment ago instead of taking a
// new allocation and a new conversion. A column whose values seldom repeat stops looking after
// a trial, so that it costs nothing more than before.
//
// The values are equal in every respect to the ones QString::fromUtf8 makes; only their storage
// is shared, as copies of a QString share it.

#include <QString>

#include <array>
#include <memory>

class RepeatedTexts {
public:
    // QString::fromUtf8(utf8, size).
    QString make(const char* utf8, qsizetype size);

private:
    static constexpr int SlotBits = 6;
    static constexpr size_t Slots = size_t(1) << SlotBits;
    static constexpr qsizetype MaxBytes = 24;   // longer texts repeat rarely
    static constexpr int Trial = 512;            // values looked up before deciding
    struct Entry {
        qsizetype size = -1;  // -1: empty
        char bytes[MaxBytes];
        QString value;
    };
    std::unique_ptr<std::array<Entry, Slots>> m_entries;  // made at the first value
    int m_looked = 0;
    int m_found = 0;
    bool m_off = false;
};
