/*
 * Checks variants that arrive as packed records and hands out typed values or throws. Construction
 * settles the array's size, then each typed getter checks the kind of its element before
 * converting it. Failures run through wrongKind and fail into throwRecordError, which builds the
 * exception.
 */
#include "common/RecordReader.h"

#include <limits>

namespace {

[[noreturn]] void throwRecordError(const char* record, const QString& problem)
{
    // The message is stored as UTF-8, which nested() decodes again to put an inner record's
    // message inside the outer one. A TUser array of three elements reads 记录 TUser 格式错误：应有 4
    // 个元素，实际有 3 个.
    throw RecordError(QStringLiteral("记录 %1 格式错误：%2").arg(QLatin1String(record), problem).toStdString());
}

// Bool is no integer here, so a flag sent in place of a number is refused.
bool isInteger(Variant::Type type)
{
    using T = Variant::Type;
    return type == T::UInt8 || type == T::Int32 || type == T::UInt32 || type == T::Int64;
}

}  // namespace

// Keeps a reference to `packed` and the bare `record` pointer, so both must outlive the reader.
RecordReader::RecordReader(const Variant& packed, const char* record, qsizetype count)
    : m_packed(packed), m_record(record)
{
    if (!packed.isArray())
        throwRecordError(record, QStringLiteral("应为数组，实际为 %1").arg(QLatin1String(Variant::typeName(packed.type()))));
    if (packed.size() != count)
        throwRecordError(record, QStringLiteral("应有 %1 个元素，实际有 %2 个").arg(count).arg(packed.size()));
}

QString RecordReader::plainText(const Variant& packed, const char* record)
{
    if (packed.type() != Variant::Type::String)
        throwRecordError(record, QStringLiteral("应为字符串，实际为 %1").arg(QLatin1String(Variant::typeName(packed.type()))));
    return packed.toString();
}

void RecordReader::fail(qsizetype i, const char* field, const QString& problem) const
{
    throwRecordError(m_record, QStringLiteral("元素 %1 (%2)：%3").arg(i).arg(QLatin1String(field), problem));
}

void RecordReader::wrongKind(qsizetype i, const char* field, const char* expected) const
{
    fail(i, field, QStringLiteral("应为 %1，实际为 %2").arg(QLatin1String(expected), QLatin1String(Variant::typeName(value(i).type()))));
}

QString RecordReader::text(qsizetype i, const char* field) const
{
    if (value(i).type() != Variant::Type::String)
        wrongKind(i, field, "String");
    return value(i).toString();
}

bool RecordReader::boolean(qsizetype i, const char* field) const
{
    if (value(i).type() != Variant::Type::Bool)
        wrongKind(i, field, "Bool");
    return value(i).toBool();
}

double RecordReader::dateTime(qsizetype i, const char* field) const
{
    if (value(i).type() != Variant::Type::DateTime)
        wrongKind(i, field, "DateTime");
    return value(i).toDouble();
}

int64_t RecordReader::integer(qsizetype i, const char* field) const
{
    if (!isInteger(value(i).type()))
        wrongKind(i, field, "integer");
    return value(i).toInt64();
}

uint8_t RecordReader::lowByte(qsizetype i, const char* field) const
{
    // No range check, unlike int32 and uint32: 300 gives 44 and -1 gives 255.
    return static_cast<uint8_t>(integer(i, field) & 0xFF);
}

int32_t RecordReader::int32(qsizetype i, const char* field) const
{
    const int64_t n = integer(i, field);
    // A UInt32 of 3000000000 fits the 64-bit n and fails here instead of turning negative.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        fail(i, field, QStringLiteral("%1 超出 32 位整数范围").arg(n));
    return static_cast<int32_t>(n);
}

uint32_t RecordReader::uint32(qsizetype i, const char* field) const
{
    const int64_t n = integer(i, field);
    // A negative Int32 is refused rather than wrapped; -1 would otherwise become 4294967295.
    if (n < 0 || n > std::numeric_limits<uint32_t>::max())
        fail(i, field, QStringLiteral("%1 超出 32 位无符号整数范围").arg(n));
    return static_cast<uint32_t>(n);
}
