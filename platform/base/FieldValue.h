#pragma once
// One typed value of a database column or a data set cell. The database layer produces these,
// the data set stores them, the data packets write and read them.

#include "platform/base/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <variant>

struct FieldNull {
    bool operator==(const FieldNull&) const = default;
};

// NULL, BOOLEAN, integers (SMALLINT/INTEGER/BIGINT without scale), fixed point (scaled NUMERIC,
// money and quantities), DOUBLE, DATE, TIME, TIMESTAMP, text (VARCHAR/CHAR/text BLOB) and
// binary BLOB.
using FieldValue = std::variant<FieldNull, bool, int64_t, Currency, double, QDate, QTime, QDateTime,
                                QString, QByteArray>;

inline bool isNull(const FieldValue& v) { return std::holds_alternative<FieldNull>(v); }
