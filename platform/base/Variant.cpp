/*
 * Holds one dynamically typed value, converts it on request and carries it to and from CBOR bytes.
 * A type mark tells how to read m_value: the integer types share int64_t, and Double and DateTime
 * share double. Conversions throw VariantError where a type or text has no reading as the target.
 * toCbor walks the value recursively through the append helpers, while fromCbor runs a CborReader
 * that checks its limits as it goes. Arrays are shared between copies and duplicated only when one
 * of them is about to change.
 */
#include "platform/base/Variant.h"

#include <QLocale>
#include <QStringDecoder>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// These types are tagged in the encoding, because plain CBOR integers and floats read back as
// Int64 and Double. The numbers are part of the data format: after a change, bytes written earlier
// fail to decode or decode as another type.
constexpr uint64_t TagUInt8 = 55801;
constexpr uint64_t TagInt32 = 55802;
constexpr uint64_t TagUInt32 = 55803;
constexpr uint64_t TagDateTime = 55804;

constexpr qint64 MsecsPerDay = 86400000;

// Day 0 of the DateTime count, so 1.5 is 1899-12-31 12:00.
QDate dayZero() { return QDate(1899, 12, 30); }

// Days since 1899-12-30 as a local date and time. The fraction is the time of day whatever the
// sign of the whole part (-1.25 is 1899-12-29 06:00).
QDateTime daysToDateTime(double days)
{
    // The bound also keeps the casts and day arithmetic below within range; NaN and infinities
    // have no integer value to cast to.
    if (!std::isfinite(days) || std::fabs(days) > 1.0e8)
        throw VariantError("日期时间超出范围 (date/time out of range)");
    // trunc rather than floor: -1.25 splits into day -1 and 0.25, where floor would give day -2
    // and 0.75.
    double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * MsecsPerDay);
    QDate date = dayZero().addDays(static_cast<qint64>(whole));
    // Rounding can reach a whole day: a fraction of 0.999999999999 gives 86400000 ms, which QTime
    // cannot hold, so it is carried into the date.
    if (msecs >= MsecsPerDay) {
        date = date.addDays(1);
        msecs -= MsecsPerDay;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

// Inverse of daysToDateTime, taken in local time. An invalid value gives 0, the same number as
// 1899-12-30 00:00.
double dateTimeToDays(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const QDateTime local = value.toLocalTime();
    const double days = static_cast<double>(dayZero().daysTo(local.date()));
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / MsecsPerDay;
    // Before day zero the fraction is subtracted: 1899-12-29 06:00 is -1 - 0.25 = -1.25. Adding
    // would give -0.75, which reads back as 1899-12-30 18:00.
    return days < 0 ? days - fraction : days + fraction;
}

// Midnight is written as a date alone, other times to the second with milliseconds dropped.
// Variant::toDateTime reads both forms.
QString formatDays(double days)
{
    const QDateTime dt = daysToDateTime(days);
    if (dt.time().msecsSinceStartOfDay() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::optional<double> parseDouble(const QString& text)
{
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's settings are.
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<int64_t> roundToInt64(double d)
{
    // Nearest integer, halves to even, as variants round.
    if (!std::isfinite(d))
        return std::nullopt;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    // 2^63 is exact as a double but the largest int64_t is not, so the upper test excludes 2^63
    // itself, while -2^63 fits and passes.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(r);
}

// ---- writing ----

void appendHead(QByteArray& out, uint8_t major, uint64_t argument)
{
    // The top three bits hold the major type, the low five either the argument or a code from 24
    // to 27 for 1, 2, 4 or 8 argument bytes that follow, high byte first. The shortest form is
    // used: 500 under major 0 becomes 19 01 F4.
    const char m = static_cast<char>(major << 5);
    if (argument < 24) {
        out.append(static_cast<char>(m | static_cast<char>(argument)));
    } else if (argument <= 0xFF) {
        out.append(static_cast<char>(m | 24));
        out.append(static_cast<char>(argument));
    } else if (argument <= 0xFFFF) {
        out.append(static_cast<char>(m | 25));
        char buf[2];
        qToBigEndian(static_cast<quint16>(argument), buf);
        out.append(buf, 2);
    } else if (argument <= 0xFFFFFFFFULL) {
        out.append(static_cast<char>(m | 26));
        char buf[4];
        qToBigEndian(static_cast<quint32>(argument), buf);
        out.append(buf, 4);
    } else {
        out.append(static_cast<char>(m | 27));
        char buf[8];
        qToBigEndian(static_cast<quint64>(argument), buf);
        out.append(buf, 8);
    }
}

// CBOR keeps a negative number n as -1 - n under major 1, so -500 is written as 499. Complementing
// the unsigned value cannot overflow, even for the smallest int64_t.
void appendInteger(QByteArray& out, int64_t value)
{
    if (value >= 0)
        appendHead(out, 0, static_cast<uint64_t>(value));
    else
        appendHead(out, 1, ~static_cast<uint64_t>(value));  // -1 - value
}

void appendDouble(QByteArray& out, double value)
{
    // Major 7 with code 27: a float of eight bytes. The shorter float forms are read but not
    // written.
    out.append(static_cast<char>(0xFB));
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToBigEndian(bits, buf);
    out.append(buf, 8);
}

// ---- reading ----

class CborReader {
public:
    // Keeps a pointer into the caller's bytes and a reference to the limits, so both must outlive
    // the reader.
    CborReader(const QByteArray& bytes, const VariantLimits& limits)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size()), m_limits(limits)
    {
    }

    // A document is exactly one value. The size is tested before anything is decoded, and bytes
    // left after the value are an error.
    Variant readDocument()
    {
        if (m_size > m_limits.maxBytes)
            fail("数据过大 (encoding larger than allowed)");
        Variant v = readValue(0);
        if (m_pos != m_size)
            fail("数据末尾有多余字节 (trailing bytes)");
        return v;
    }

private:
    struct Head {
        uint8_t major;
        uint8_t info;
        // The number itself, a length, a tag or the bits of a float, depending on major and info.
        uint64_t argument;
    };

    // The position reported is where reading stands, so it lies after a head already taken, not at
    // its start.
    [[noreturn]] void fail(const char* what) const
    {
        throw VariantError(QStringLiteral("无法解码变体数据: %1, 位置 %2").arg(QString::fromUtf8(what)).arg(m_pos).toStdString());
    }

    qsizetype remaining() const { return m_size - m_pos; }

    uint64_t readBigEndian(int n)
    {
        if (remaining() < n)
            fail("数据被截断 (truncated)");
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | m_data[m_pos++];
        return v;
    }

    // Codes 24 to 27 announce 1 << (info - 24) argument bytes, so 26 reads four.
    Head readHead()
    {
        const uint8_t initial = static_cast<uint8_t>(readBigEndian(1));
        Head h{static_cast<uint8_t>(initial >> 5), static_cast<uint8_t>(initial & 31), 0};
        if (h.info < 24)
            h.argument = h.info;
        else if (h.info <= 27)
            h.argument = readBigEndian(1 << (h.info - 24));
        else if (h.info == 31)
            fail("不支持不定长度 (indefinite length not supported)");
        else
            fail("保留的附加信息 (reserved additional information)");
        return h;
    }

    // Called once per value, for an array as well as for each of its elements. A tag and its
    // content count as one, since readTagged reads the content's head directly.
    void countElement()
    {
        if (++m_elements > m_limits.maxElements)
            fail("元素过多 (too many elements)");
    }

    QByteArray readPayload(uint64_t length)
    {
        // Compared as unsigned and before the cast and the copy, so an enormous claimed length
        // fails without any memory being reserved.
        if (length > static_cast<uint64_t>(remaining()))
            fail("数据被截断 (truncated)");
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(length));
        m_pos += static_cast<qsizetype>(length);
        return out;
    }

    // depth is the number of arrays around this value, 0 for the document itself.
    Variant readValue(int depth)
    {
        countElement();
        const Head h = readHead();
        switch (h.major) {
        case 0:
        case 1:
            return Variant::fromInt64(integerValue(h));
        case 2:
            return Variant::fromBytes(readPayload(h.argument));
        case 3: {
            const QByteArray utf8 = readPayload(h.argument);
            // The flag keeps a leading byte order mark as a character of the text instead of
            // dropping it. hasError can be asked only after the conversion has run.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            QString text = decoder(utf8);
            if (decoder.hasError())
                fail("文本不是有效的 UTF-8 (invalid UTF-8 text)");
            return Variant::fromString(text);
        }
        case 4:
            return readArray(h.argument, depth + 1);
        case 5:
            fail("不支持映射 (maps not supported)");
        case 6:
            return readTagged(h.argument);
        default:
            return readSimple(h);
        }
    }

    int64_t integerValue(const Head& h)
    {
        // One limit serves both signs: the largest argument, 2^63 - 1, gives -2^63 under major 1,
        // so -1 - v cannot overflow.
        if (h.argument > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail("整数超出范围 (integer out of range)");
        const auto v = static_cast<int64_t>(h.argument);
        return h.major == 0 ? v : -1 - v;
    }

    Variant readArray(uint64_t length, int depth)
    {
        // The outermost array has depth 1, so a maxDepth of 1 allows no array inside another. This
        // also bounds the recursion between readValue and readArray.
        if (depth > m_limits.maxDepth)
            fail("嵌套过深 (nesting too deep)");
        // Every element takes at least one byte, so a length beyond the remaining bytes is a lie.
        if (length > static_cast<uint64_t>(remaining()))
            fail("数据被截断 (truncated)");
        // The cast cannot overflow because length has just been held against the remaining bytes.
        // m_elements already includes this array, and an array too long for the limit fails before
        // its first element is read.
        if (static_cast<qsizetype>(length) > m_limits.maxElements - m_elements)
            fail("元素过多 (too many elements)");
        Variant result = Variant::array(0);
        for (uint64_t i = 0; i < length; ++i)
            result.append(readValue(depth));
        return result;
    }

    // Reads the content as a bare head, not through readValue, so text, an array or a second tag
    // after a tag is refused.
    Variant readTagged(uint64_t tag)
    {
        const Head h = readHead();
        if (tag == TagDateTime) {
            if (h.major != 7 || h.info < 25 || h.info > 27)
                fail("日期时间标记后应为浮点数 (date/time tag needs a float)");
            return Variant::fromDateTime(floatValue(h));
        }
        if (h.major != 0 && h.major != 1)
            fail("整数标记后应为整数 (integer tag needs an integer)");
        const int64_t v = integerValue(h);
        switch (tag) {
        case TagUInt8:
            // The range is tested before narrowing; the cast alone would turn 256 into 0.
            if (v < 0 || v > 0xFF)
                fail("UInt8 超出范围 (UInt8 out of range)");
            return Variant::fromUInt8(static_cast<uint8_t>(v));
        case TagInt32:
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                fail("Int32 超出范围 (Int32 out of range)");
            return Variant::fromInt32(static_cast<int32_t>(v));
        case TagUInt32:
            if (v < 0 || v > 0xFFFFFFFFLL)
                fail("UInt32 超出范围 (UInt32 out of range)");
            return Variant::fromUInt32(static_cast<uint32_t>(v));
        default:
            fail("未知的标记 (unknown tag)");
        }
    }

    double floatValue(const Head& h)
    {
        if (h.info == 25) {
            // Half precision: sign, 5-bit exponent, 10-bit fraction.
            const int exponent = static_cast<int>((h.argument >> 10) & 0x1F);
            const double fraction = static_cast<double>(h.argument & 0x3FF);
            double magnitude;
            // Exponent 0 has no implied leading 1, and 31 marks infinity or NaN. Otherwise 1024
            // restores the leading 1: 0x3E00 has exponent 15 and fraction 512, giving 1536 * 2^-10
            // = 1.5.
            if (exponent == 0)
                magnitude = std::ldexp(fraction, -24);
            else if (exponent == 31)
                magnitude = fraction == 0 ? std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::quiet_NaN();
            else
                magnitude = std::ldexp(fraction + 1024, exponent - 25);
            return (h.argument & 0x8000) ? -magnitude : magnitude;
        }
        if (h.info == 26) {
            const auto bits = static_cast<quint32>(h.argument);
            float f;
            std::memcpy(&f, &bits, sizeof bits);
            return static_cast<double>(f);
        }
        double d;
        std::memcpy(&d, &h.argument, sizeof d);
        return d;
    }

    Variant readSimple(const Head& h)
    {
        // Null and undefined stay apart: 22 is Null, 23 is Empty, matching the bytes F6 and F7
        // that appendCbor writes.
        switch (h.info) {
        case 20: return Variant::fromBool(false);
        case 21: return Variant::fromBool(true);
        case 22: return Variant::null();
        case 23: return Variant();
        case 25:
        case 26:
        case 27: return Variant::fromDouble(floatValue(h));
        default: fail("不支持的简单值 (unsupported simple value)");
        }
    }

    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    qsizetype m_elements = 0;
    const VariantLimits& m_limits;
};

}  // namespace

Variant::Variant() = default;

Variant::Variant(const QString& text) : m_type(Type::String), m_value(text) {}

Variant::Variant(const char* utf8) : m_type(Type::String), m_value(QString::fromUtf8(utf8)) {}

Variant Variant::null() { return Variant(Type::Null); }

Variant Variant::fromBool(bool value)
{
    Variant v(Type::Bool);
    v.m_value = value;
    return v;
}

Variant Variant::fromUInt8(uint8_t value)
{
    Variant v(Type::UInt8);
    // Every integer type is widened to the int64_t alternative, so readers use a single std::get
    // and only m_type remembers the width.
    v.m_value = int64_t{value};
    return v;
}

Variant Variant::fromInt32(int32_t value)
{
    Variant v(Type::Int32);
    v.m_value = int64_t{value};
    return v;
}

Variant Variant::fromUInt32(uint32_t value)
{
    Variant v(Type::UInt32);
    v.m_value = int64_t{value};
    return v;
}

Variant Variant::fromInt64(int64_t value)
{
    Variant v(Type::Int64);
    v.m_value = value;
    return v;
}

Variant Variant::fromDouble(double value)
{
    Variant v(Type::Double);
    v.m_value = value;
    return v;
}

Variant Variant::fromDateTime(double daysSince18991230)
{
    Variant v(Type::DateTime);
    // Stored like a Double; only m_type marks it as a date.
    v.m_value = daysSince18991230;
    return v;
}

Variant Variant::fromDateTime(const QDateTime& value) { return fromDateTime(dateTimeToDays(value)); }

Variant Variant::fromString(const QString& value) { return Variant(value); }

Variant Variant::fromBytes(const QByteArray& value)
{
    Variant v(Type::Bytes);
    v.m_value = value;
    return v;
}

Variant Variant::array(qsizetype n)
{
    // A negative n would become a huge size_t in the cast below.
    if (n < 0)
        throw VariantError("数组长度不能为负 (negative array length)");
    Variant v(Type::Array);
    v.m_value = std::make_shared<Items>(static_cast<size_t>(n));
    return v;
}

Variant Variant::arrayOf(std::initializer_list<Variant> items)
{
    Variant v(Type::Array);
    v.m_value = std::make_shared<Items>(items);
    return v;
}

const char* Variant::typeName(Type type)
{
    switch (type) {
    case Type::Empty: return "Empty";
    case Type::Null: return "Null";
    case Type::Bool: return "Bool";
    case Type::UInt8: return "UInt8";
    case Type::Int32: return "Int32";
    case Type::UInt32: return "UInt32";
    case Type::Int64: return "Int64";
    case Type::Double: return "Double";
    case Type::DateTime: return "DateTime";
    case Type::String: return "String";
    case Type::Bytes: return "Bytes";
    case Type::Array: return "Array";
    }
    return "?";
}

// Always throws, so the switches below call it where a value would be returned and do not run on
// into the next case.
void Variant::cannotConvert(const char* target) const
{
    throw VariantError(std::string("无法把类型 (") + typeName(m_type) + ") 的变体转换为类型 (" + target + ")");
}

// Null, Bytes and Array throw, whereas Empty gives empty text. Fifteen significant digits hide
// binary noise: 0.1 + 0.2 prints as 0.3.
QString Variant::toString() const
{
    switch (m_type) {
    case Type::Empty: return QString();
    case Type::Bool: return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::UInt8:
    case Type::Int32:
    case Type::UInt32:
    case Type::Int64: return QString::number(std::get<int64_t>(m_value));
    case Type::Double: return QString::number(std::get<double>(m_value), 'g', 15);
    case Type::DateTime: return formatDays(std::get<double>(m_value));
    case Type::String: return std::get<QString>(m_value);
    default: cannotConvert("String");
    }
}

int64_t Variant::toInt64() const
{
    switch (m_type) {
    case Type::Empty: return 0;
    case Type::Bool: return std::get<bool>(m_value) ? -1 : 0;
    case Type::UInt8:
    case Type::Int32:
    case Type::UInt32:
    case Type::Int64: return std::get<int64_t>(m_value);
    case Type::Double:
    case Type::DateTime:
        if (const auto r = roundToInt64(std::get<double>(m_value)))
            return *r;
        cannotConvert("Int64");
    case Type::String: {
        const QString text = std::get<QString>(m_value).trimmed();
        bool ok = false;
        // Whole numbers are tried as integers first, because a double would lose digits beyond
        // 2^53. Other numeric text is rounded: "2.5" gives 2 and "1e3" gives 1000.
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
        if (const auto d = parseDouble(text))
            if (const auto r = roundToInt64(*d))
                return *r;
        cannotConvert("Int64");
    }
    default: cannotConvert("Int64");
    }
}

// Shares every rule of toInt64 and adds the range test, so 3000000000 throws instead of wrapping.
int32_t Variant::toInt() const
{
    const int64_t n = toInt64();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        cannotConvert("Int32");
    return static_cast<int32_t>(n);
}

bool Variant::toBool() const
{
    switch (m_type) {
    case Type::Empty: return false;
    case Type::Bool: return std::get<bool>(m_value);
    case Type::UInt8:
    case Type::Int32:
    case Type::UInt32:
    case Type::Int64: return std::get<int64_t>(m_value) != 0;
    case Type::Double:
    case Type::DateTime: return std::get<double>(m_value) != 0;
    // Accepts the words that toString writes, in either case, and otherwise any number: "0" is
    // false, "-1" is true.
    case Type::String: {
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (const auto d = parseDouble(text))
            return *d != 0;
        cannotConvert("Boolean");
    }
    default: cannotConvert("Boolean");
    }
}

double Variant::toDouble() const
{
    switch (m_type) {
    case Type::Empty: return 0;
    case Type::Bool: return std::get<bool>(m_value) ? -1 : 0;
    case Type::UInt8:
    case Type::Int32:
    case Type::UInt32:
    case Type::Int64: return static_cast<double>(std::get<int64_t>(m_value));
    case Type::Double:
    case Type::DateTime: return std::get<double>(m_value);
    case Type::String:
        if (const auto d = parseDouble(std::get<QString>(m_value)))
            return *d;
        cannotConvert("Double");
    default: cannotConvert("Double");
    }
}

// Numbers count as days since 1899-12-30, so Empty gives that day at midnight. Bool is not taken
// as a number here and throws.
QDateTime Variant::toDateTime() const
{
    switch (m_type) {
    case Type::Empty:
    case Type::UInt8:
    case Type::Int32:
    case Type::UInt32:
    case Type::Int64:
    case Type::Double:
    case Type::DateTime: return daysToDateTime(toDouble());
    case Type::String: {
        const QString text = std::get<QString>(m_value).trimmed();
        // The formats are tried in turn and the first valid result wins; text with a date alone
        // gives midnight.
        for (const char* format : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss",
                                   "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
            if (dt.isValid())
                return dt;
        }
        cannotConvert("Date");
    }
    default: cannotConvert("Date");
    }
}

QByteArray Variant::toBytes() const
{
    // Text is not encoded implicitly: a String throws here.
    switch (m_type) {
    case Type::Empty: return QByteArray();
    case Type::Bytes: return std::get<QByteArray>(m_value);
    default: cannotConvert("Bytes");
    }
}

qsizetype Variant::size() const
{
    // Anything but an array has size 0, so at and operator[] reject every index on it before they
    // touch the array pointer.
    if (m_type != Type::Array)
        return 0;
    return static_cast<qsizetype>(std::get<std::shared_ptr<Items>>(m_value)->size());
}

const Variant& Variant::at(qsizetype i) const
{
    if (i < 0 || i >= size())
        throw VariantError(QStringLiteral("数组下标越界: %1 (大小 %2)").arg(i).arg(size()).toStdString());
    return (*std::get<std::shared_ptr<Items>>(m_value))[static_cast<size_t>(i)];
}

// Gives this value its own copy of the elements if another Variant shares them. Every change to an
// array must pass through here, or it would show in the copies too. Nested arrays stay shared
// until they are changed themselves.
Variant::Items& Variant::detachedItems()
{
    auto& items = std::get<std::shared_ptr<Items>>(m_value);
    if (items.use_count() != 1)
        items = std::make_shared<Items>(*items);
    return *items;
}

// Detaches even if the caller only reads; at reads without copying. A reference kept from here
// bypasses the detaching if the Variant is copied before it is written through.
Variant& Variant::operator[](qsizetype i)
{
    if (i < 0 || i >= size())
        throw VariantError(QStringLiteral("数组下标越界: %1 (大小 %2)").arg(i).arg(size()).toStdString());
    return detachedItems()[static_cast<size_t>(i)];
}

// Because item is taken by value, appending an array to itself leaves two owners: detachedItems
// then copies the elements, and the array does not come to contain itself.
void Variant::append(Variant item)
{
    if (m_type != Type::Array)
        cannotConvert("Array");
    detachedItems().push_back(std::move(item));
}

// The types must match, so an Int32 of 5 differs from an Int64 of 5.
bool Variant::operator==(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Double:
    case Type::DateTime: {
        const double a = std::get<double>(m_value);
        const double b = std::get<double>(other.m_value);
        // NaN equals NaN here, so a value holding one still equals its copy.
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Type::Array: {
        const auto& a = std::get<std::shared_ptr<Items>>(m_value);
        const auto& b = std::get<std::shared_ptr<Items>>(other.m_value);
        // Copies that still share their elements are equal without a walk; otherwise elements are
        // compared by this same operator.
        return a == b || *a == *b;
    }
    default: return m_value == other.m_value;
    }
}

namespace {
void appendCbor(QByteArray& out, const Variant& v);
}

QByteArray Variant::toCbor() const
{
    QByteArray out;
    appendCbor(out, *this);
    return out;
}

namespace {
// Writes one value and calls itself for array elements. The accessors used do not throw, as each
// is called only for its own type. A UInt8 of 5 becomes D9 D9 F9 05: the tag head, 55801 in two
// bytes, then the number.
void appendCbor(QByteArray& out, const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty: out.append(static_cast<char>(0xF7)); break;
    case Variant::Type::Null: out.append(static_cast<char>(0xF6)); break;
    case Variant::Type::Bool: out.append(static_cast<char>(v.toBool() ? 0xF5 : 0xF4)); break;
    case Variant::Type::UInt8:
        appendHead(out, 6, TagUInt8);
        appendInteger(out, v.toInt64());
        break;
    case Variant::Type::Int32:
        appendHead(out, 6, TagInt32);
        appendInteger(out, v.toInt64());
        break;
    case Variant::Type::UInt32:
        appendHead(out, 6, TagUInt32);
        appendInteger(out, v.toInt64());
        break;
    case Variant::Type::Int64: appendInteger(out, v.toInt64()); break;
    case Variant::Type::Double: appendDouble(out, v.toDouble()); break;
    case Variant::Type::DateTime:
        appendHead(out, 6, TagDateTime);
        appendDouble(out, v.toDouble());
        break;
    case Variant::Type::String: {
        const QByteArray utf8 = v.toString().toUtf8();
        // The length counts UTF-8 bytes, not characters, as the reader takes that many bytes.
        appendHead(out, 3, static_cast<uint64_t>(utf8.size()));
        out.append(utf8);
        break;
    }
    case Variant::Type::Bytes: {
        const QByteArray bytes = v.toBytes();
        appendHead(out, 2, static_cast<uint64_t>(bytes.size()));
        out.append(bytes);
        break;
    }
    case Variant::Type::Array:
        appendHead(out, 4, static_cast<uint64_t>(v.size()));
        for (qsizetype i = 0; i < v.size(); ++i)
            appendCbor(out, v.at(i));
        break;
    }
}
}  // namespace

// Gives a complete value or throws VariantError; a partly read array is never returned. The
// temporary reader refers to both arguments only during this call.
Variant Variant::fromCbor(const QByteArray& bytes, const VariantLimits& limits)
{
    return CborReader(bytes, limits).readDocument();
}
