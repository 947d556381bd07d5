#pragma once
// Reading the shared records back from their variant form. Whatever arrives from the other
// program is checked here: the array's size and the kind of every element. A mismatch is a
// RecordError that names the record and the element, which the caller turns into a failed call.

#include "platform/base/Variant.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordReader {
public:
    // `packed` must be an array of exactly `count` elements.
    RecordReader(const Variant& packed, const char* record, qsizetype count);

    // A record that travels as one string variant.
    static QString plainText(const Variant& packed, const char* record);

    QString text(qsizetype i, const char* field) const;       // String
    bool boolean(qsizetype i, const char* field) const;       // Bool
    double dateTime(qsizetype i, const char* field) const;    // DateTime, as days since 1899-12-30
    uint8_t lowByte(qsizetype i, const char* field) const;    // any integer kind; its low eight bits
    int32_t int32(qsizetype i, const char* field) const;      // any integer kind within the range
    uint32_t uint32(qsizetype i, const char* field) const;    // any integer kind within the range
    const Variant& value(qsizetype i) const { return m_packed.at(i); }  // as it is

    // Unpacks element i with `unpack`, naming this record and the element in its error.
    template <typename F>
    auto nested(qsizetype i, const char* field, F&& unpack) const
    {
        try {
            return unpack(value(i));
        } catch (const RecordError& e) {
            fail(i, field, QString::fromUtf8(e.what()));
        }
    }

private:
    [[noreturn]] void fail(qsizetype i, const char* field, const QString& problem) const;
    [[noreturn]] void wrongKind(qsizetype i, const char* field, const char* expected) const;
    int64_t integer(qsizetype i, const char* field) const;

    const Variant& m_packed;
    const char* m_record;
};
