/*
 * Converts a table to one CBOR map and back: field descriptions first, then the rows as arrays of
 * cells. writeCborPacket() streams the map into a byte array, with writeValue() adding one item
 * per cell. In the other direction PackedReader walks the stream once, front to back; the fields
 * it has read decide how readValue() interprets the cells, so the fields have to precede the rows.
 * Its helpers hand failure back to their caller, and fail() keeps the first reason given.
 * loadCborPacket() passes the finished table to DataSet::load(), which checks it once more before
 * taking it.
 */
#include "platform/dataset/CborPacket.h"

#include "platform/dataset/ValueText.h"
#include "platform/base/LocalDateTimes.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QSet>

namespace ds {
namespace {

constexpr int64_t MsecsPerDay = 86'400'000;
constexpr qsizetype MaxKeyLength = 64;
constexpr qsizetype MaxFieldTextLength = 1024;  // a field's name, type or subtype

// Adds exactly one CBOR item for the value. The row array is opened with a fixed count, so an
// alternative of FieldValue without a branch here would leave that array short. The qint64 casts
// pick one append() overload, as int64_t is long on some platforms where qint64 is long long.
// Date-times go out as their own date and clock time, with no zone or offset: noon on 2000-01-01,
// Julian day 2451545, becomes 2451545 x 86 400 000 + 43 200 000 = 211 813 531 200 000.
void writeValue(QCborStreamWriter& w, const FieldValue& v)
{
    if (isNull(v))
        w.appendNull();
    else if (const auto* s = std::get_if<QString>(&v))
        w.append(*s);
    else if (const auto* i = std::get_if<int64_t>(&v))
        w.append(qint64(*i));
    else if (const auto* c = std::get_if<Currency>(&v))
        w.append(qint64(c->raw()));
    else if (const auto* d = std::get_if<double>(&v))
        w.append(*d);
    else if (const auto* date = std::get_if<QDate>(&v))
        w.append(qint64(date->toJulianDay()));
    else if (const auto* t = std::get_if<QTime>(&v))
        w.append(qint64(t->msecsSinceStartOfDay()));
    else if (const auto* dt = std::get_if<QDateTime>(&v))
        w.append(qint64(dt->date().toJulianDay() * MsecsPerDay + dt->time().msecsSinceStartOfDay()));
    else if (const auto* b = std::get_if<bool>(&v))
        w.append(*b);
    else if (const auto* bytes = std::get_if<QByteArray>(&v))
        w.append(*bytes);
}

// Reads one packet in a single pass and is then spent, as read() moves the table out. The limits
// are held by reference and have to outlive the reader; readCborPacket() keeps the reader within
// one call, so even a default argument lives long enough.
class PackedReader {
public:
    PackedReader(const QByteArray& packet, const PacketLimits& limits)
        : m_cbor(packet), m_size(packet.size()), m_limits(limits)
    {
    }

    std::optional<Table> read()
    {
        if (!readPacket())
            return std::nullopt;
        return std::move(m_table);
    }

    QString error() const { return QStringLiteral("Malformed packed data packet: %1").arg(m_error); }

private:
    bool fail(const QString& message)
    {
        // The first reason is kept, because callers further out add vaguer ones: a text cell that
        // is too long fails in readText(), and the later "bad value" message from readRows() is
        // dropped. If the CBOR reader reports an error itself, its text is used instead of the
        // message, which is why fail({}) is enough after a stream error.
        if (m_error.isEmpty())
            m_error = m_cbor.lastError() != QCborError::NoError ? m_cbor.lastError().toString() : message;
        return false;
    }

    std::optional<QString> readText(const char* what, qsizetype maxLength)
    {
        if (!m_cbor.isString()) {
            fail(QStringLiteral("%1 is not a text").arg(QLatin1String(what)));
            return std::nullopt;
        }
        // The declared length counts UTF-8 bytes while maxLength counts UTF-16 units, and one unit
        // takes at most 3 bytes. For a key of at most 64 units, a declared 193 bytes is refused
        // before anything is read; 192 bytes or fewer may still be too long, which the loop below
        // finds.
        if (m_cbor.isLengthKnown() && m_cbor.length() > quint64(maxLength) * 3) {
            fail(QStringLiteral("%1 is too long").arg(QLatin1String(what)));
            return std::nullopt;
        }
        QString text;
        // readString() returns a chunk per call until it reports the end or an error. A text of
        // unknown length had no earlier check, so the limit is tested after each chunk.
        for (auto chunk = m_cbor.readString(); chunk.status == QCborStreamReader::Ok; chunk = m_cbor.readString()) {
            text += chunk.data;
            if (text.size() > maxLength) {
                fail(QStringLiteral("%1 is too long").arg(QLatin1String(what)));
                return std::nullopt;
            }
        }
        // The loop also stops on an error, and the part read so far must not pass for the whole
        // text.
        if (m_cbor.lastError() != QCborError::NoError) {
            fail({});
            return std::nullopt;
        }
        return text;
    }

    std::optional<QByteArray> readBytes()
    {
        // Length and limit are both in bytes here, so unlike in readText() they compare without a
        // factor.
        if (m_cbor.isLengthKnown() && m_cbor.length() > quint64(m_limits.maxValueLength)) {
            fail(QStringLiteral("a byte string is too long"));
            return std::nullopt;
        }
        QByteArray bytes;
        for (auto chunk = m_cbor.readByteArray(); chunk.status == QCborStreamReader::Ok; chunk = m_cbor.readByteArray()) {
            bytes += chunk.data;
            if (bytes.size() > m_limits.maxValueLength) {
                fail(QStringLiteral("a byte string is too long"));
                return std::nullopt;
            }
        }
        if (m_cbor.lastError() != QCborError::NoError) {
            fail({});
            return std::nullopt;
        }
        return bytes;
    }

    // An integer within int64, consumed.
    std::optional<int64_t> readInteger()
    {
        std::optional<int64_t> v;
        if (m_cbor.isUnsignedInteger()) {
            const quint64 u = m_cbor.toUnsignedInteger();
            // Above 2^63 - 1 the result stays empty and the item is not consumed; the callers then
            // refuse the packet.
            if (u <= quint64(std::numeric_limits<int64_t>::max()))
                v = int64_t(u);
        } else if (m_cbor.isNegativeInteger()) {
            // The reader gives the magnitude; 0 stands for 2^64.
            const quint64 mag = quint64(m_cbor.toNegativeInteger());
            // Magnitude 1 gives -1 and 2^63 gives the smallest int64. Subtracting in unsigned
            // arithmetic avoids negating a signed value that has no positive counterpart.
            if (mag >= 1 && mag <= quint64(1) << 63)
                v = int64_t(uint64_t(0) - mag);
        }
        if (v)
            m_cbor.next();
        return v;
    }

    // Opens an array whose declared length is within maxLength. An array of unknown length gets
    // through, so the callers also count entries while they read them.
    bool enterArray(const char* what, quint64 maxLength)
    {
        if (!m_cbor.isArray())
            return fail(QStringLiteral("%1 is not an array").arg(QLatin1String(what)));
        if (m_cbor.isLengthKnown() && m_cbor.length() > maxLength)
            return fail(QStringLiteral("%1 has more than %2 entries").arg(QLatin1String(what)).arg(maxLength));
        return m_cbor.enterContainer();
    }

    bool readPacket()
    {
        if (!m_cbor.isMap() || !m_cbor.enterContainer())
            return fail(QStringLiteral("the packet is not a map"));
        bool haveFields = false;
        bool haveRows = false;
        // A second "fields", a second "rows", or "rows" ahead of "fields" falls through to the
        // unexpected-key branch. A packet without "rows" is accepted and gives a table with fields
        // and no rows.
        while (m_cbor.hasNext()) {
            const std::optional<QString> key = readText("a key", MaxKeyLength);
            if (!key)
                return false;
            if (*key == u"fields" && !haveFields) {
                if (!readFields())
                    return false;
                haveFields = true;
            } else if (*key == u"rows" && haveFields && !haveRows) {
                if (!readRows())
                    return false;
                haveRows = true;
            } else {
                return fail(QStringLiteral("unexpected key '%1'").arg(key->left(40)));
            }
        }
        if (!haveFields)
            return fail(QStringLiteral("no fields"));
        if (!m_cbor.leaveContainer())
            return fail(QStringLiteral("the packet map is not closed"));
        // The map has to fill the byte array exactly; even one byte behind it is refused.
        if (m_cbor.currentOffset() != m_size)
            return fail(QStringLiteral("content after the packet"));
        return true;
    }

    bool readFields()
    {
        if (!enterArray("fields", quint64(m_limits.maxFields)))
            return false;
        // Holds case-folded names, the form in which DataSet looks fields up, so "City" and "CITY"
        // count as the same field.
        QSet<QString> names;
        while (m_cbor.hasNext()) {
            if (m_table.fields.size() >= m_limits.maxFields)
                return fail(QStringLiteral("more than %1 fields").arg(m_limits.maxFields));
            if (!m_cbor.isMap() || !m_cbor.enterContainer())
                return fail(QStringLiteral("a field is not a map"));
            // Attributes are accepted in whatever order they come, so the type texts are gathered
            // first and applied once the field's map has ended.
            Field f;
            QString type;
            QString subType;
            while (m_cbor.hasNext()) {
                const std::optional<QString> key = readText("a key", MaxKeyLength);
                if (!key)
                    return false;
                if (*key == u"name" || *key == u"type" || *key == u"subtype") {
                    const std::optional<QString> text = readText("a field attribute", MaxFieldTextLength);
                    if (!text)
                        return false;
                    (*key == u"name" ? f.name : *key == u"type" ? type : subType) = *text;
                } else if (*key == u"size" || *key == u"decimals") {
                    const std::optional<int64_t> n = readInteger();
                    // The upper bound keeps the conversion to int below within range.
                    if (!n || *n < 0 || *n > 1'000'000'000)
                        return fail(QStringLiteral("a field has a bad %1").arg(*key));
                    (*key == u"size" ? f.size : f.decimals) = int(*n);
                } else if (*key == u"required" || *key == u"readOnly") {
                    if (!m_cbor.isBool())
                        return fail(QStringLiteral("a field has a bad %1").arg(*key));
                    (*key == u"required" ? f.required : f.readOnly) = m_cbor.toBool();
                    m_cbor.next();
                } else {
                    return fail(QStringLiteral("a field has the unexpected key '%1'").arg(key->left(40)));
                }
            }
            m_cbor.leaveContainer();
            if (f.name.isEmpty())
                return fail(QStringLiteral("a field has no name"));
            if (names.contains(f.name.toCaseFolded()))
                return fail(QStringLiteral("field %1 appears twice").arg(f.name));
            // applyPacketType() receives f by reference and may change its size. The size given in
            // the packet is kept beforehand, so that an integer field whose size contradicts its
            // type can be refused.
            const int size = f.size;
            if (!applyPacketType(type, subType, f))
                return fail(QStringLiteral("field %1 has the unknown type '%2'").arg(f.name, type.left(40)));
            if (f.type == FieldType::Integer && size != f.size)
                return fail(QStringLiteral("field %1 has a size that does not match its type").arg(f.name));
            names.insert(f.name.toCaseFolded());
            m_table.fields << f;
        }
        return m_cbor.leaveContainer() || fail(QStringLiteral("the fields are not closed"));
    }

    bool readRows()
    {
        if (!enterArray("rows", quint64(m_limits.maxRows)))
            return false;
        const size_t fieldCount = size_t(m_table.fields.size());
        while (m_cbor.hasNext()) {
            if (qsizetype(m_table.rows.size()) >= m_limits.maxRows)
                return fail(QStringLiteral("more than %1 rows").arg(m_limits.maxRows));
            if (!enterArray("a row", fieldCount))
                return false;
            Row row;
            row.reserve(fieldCount);
            while (m_cbor.hasNext()) {
                // row.size() is also the number of the field the next cell belongs to, so this
                // test has to come before the lookup in m_table.fields.
                if (row.size() >= fieldCount)
                    return fail(QStringLiteral("row %1 has more values than fields").arg(m_table.rows.size() + 1));
                std::optional<FieldValue> v = readValue(m_table.fields[qsizetype(row.size())]);
                if (!v)
                    return fail(QStringLiteral("row %1 has a bad value for field %2")
                                    .arg(m_table.rows.size() + 1).arg(m_table.fields[qsizetype(row.size())].name));
                row.push_back(std::move(*v));
            }
            // enterArray() refuses rows declared too long, not those too short; 2 values for 3
            // fields are caught here.
            if (row.size() != fieldCount)
                return fail(QStringLiteral("row %1 has %2 values for %3 fields").arg(m_table.rows.size() + 1).arg(row.size()).arg(fieldCount));
            if (!m_cbor.leaveContainer())
                return fail(QStringLiteral("a row is not closed"));
            m_table.rows.push_back(std::move(row));
        }
        return m_cbor.leaveContainer() || fail(QStringLiteral("the rows are not closed"));
    }

    // One cell, consumed; nullopt when it does not match the field.
    std::optional<FieldValue> readValue(const Field& field)
    {
        // NULL fits every field type, so it is settled before the type is looked at.
        if (m_cbor.isNull()) {
            m_cbor.next();
            return FieldValue(FieldNull{});
        }
        // This switch takes the types that have a CBOR kind of their own. Integer, Fixed, Date,
        // Time and DateTime leave through default and share readInteger() below.
        switch (field.type) {
        case FieldType::String:
        case FieldType::Text:
            if (!m_cbor.isString())
                return std::nullopt;
            if (auto s = readText("a value", m_limits.maxValueLength))
                return FieldValue(*s);
            return std::nullopt;
        case FieldType::Binary:
            if (!m_cbor.isByteArray())
                return std::nullopt;
            if (auto b = readBytes())
                return FieldValue(*b);
            return std::nullopt;
        case FieldType::Float:
            // Integers and shorter floats are not converted; writeValue() stores a double in full.
            if (m_cbor.isDouble()) {
                const double d = m_cbor.toDouble();
                m_cbor.next();
                return FieldValue(d);
            }
            return std::nullopt;
        case FieldType::Boolean:
            if (m_cbor.isBool()) {
                const bool b = m_cbor.toBool();
                m_cbor.next();
                return FieldValue(b);
            }
            return std::nullopt;
        default:
            break;
        }
        const std::optional<int64_t> n = readInteger();
        if (!n)
            return std::nullopt;
        switch (field.type) {
        case FieldType::Integer:
            if (fitsIntegerSize(*n, field.size))
                return FieldValue(*n);
            return std::nullopt;
        case FieldType::Fixed: return FieldValue(Currency::fromRaw(*n));
        case FieldType::Date:
            if (const QDate d = QDate::fromJulianDay(*n); d.isValid())
                return FieldValue(d);
            return std::nullopt;
        case FieldType::Time:
            // Midnight is 0 and 86 399 999 is the last value accepted; one more would belong to
            // the next day.
            if (*n >= 0 && *n < MsecsPerDay)
                return FieldValue(QTime::fromMSecsSinceStartOfDay(int(*n)));
            return std::nullopt;
        case FieldType::DateTime: {
            int64_t day = *n / MsecsPerDay;
            int64_t ms = *n % MsecsPerDay;
            // Division rounds toward zero, so a count before day 0 has to be moved to the day it
            // falls in: -1 first gives day 0 and -1 ms, then day -1 and 86 399 999 ms.
            if (ms < 0) {
                ms += MsecsPerDay;
                --day;
            }
            const QDate d = QDate::fromJulianDay(day);
            if (!d.isValid())
                return std::nullopt;
            return FieldValue(m_dateTimes.make(d, QTime::fromMSecsSinceStartOfDay(int(ms))));
        }
        default: return std::nullopt;
        }
    }

    QCborStreamReader m_cbor;
    qint64 m_size;
    const PacketLimits& m_limits;
    QString m_error;
    Table m_table;
    LocalDateTimes m_dateTimes;
};

} // namespace

QByteArray writeCborPacket(const QList<Field>& fields, const std::vector<Row>& rows)
{
    QByteArray out;
    // A rough guess that saves repeated growth, not a limit: 10 fields and 1000 rows reserve 64 +
    // 480 + 1000 x 82 = 82 544 bytes.
    out.reserve(qsizetype(64 + fields.size() * 48 + rows.size() * (2 + size_t(fields.size()) * 8)));
    QCborStreamWriter w(&out);
    w.startMap(2);
    w.append(QLatin1String("fields"));
    w.startArray(quint64(fields.size()));
    for (const Field& f : fields) {
        const PacketType type = packetTypeOf(f);
        // Opened without a count, because an empty subtype is left out. The outer map and the
        // arrays state their counts and must receive exactly that many entries.
        w.startMap();
        w.append(QLatin1String("name"));
        w.append(f.name);
        w.append(QLatin1String("type"));
        w.append(type.fieldType);
        if (!type.subType.isEmpty()) {
            w.append(QLatin1String("subtype"));
            w.append(type.subType);
        }
        w.append(QLatin1String("size"));
        // Integer sizes other than 2 and 4 go out as 8, since readFields() refuses an integer
        // field whose size does not match its type.
        w.append(qint64(f.type == FieldType::Integer && f.size != 2 && f.size != 4 ? 8 : f.size));
        w.append(QLatin1String("decimals"));
        w.append(qint64(f.decimals));
        w.append(QLatin1String("required"));
        w.append(f.required);
        w.append(QLatin1String("readOnly"));
        w.append(f.readOnly);
        w.endMap();
    }
    w.endArray();
    w.append(QLatin1String("rows"));
    w.startArray(quint64(rows.size()));
    for (const Row& row : rows) {
        w.startArray(quint64(fields.size()));
        // Writes one item per field: a short row is filled up with NULL and surplus values are
        // dropped. readRows() would refuse a row of another length.
        for (qsizetype i = 0; i < fields.size(); ++i)
            writeValue(w, i < qsizetype(row.size()) ? row[size_t(i)] : FieldValue(FieldNull{}));
        w.endArray();
    }
    w.endArray();
    w.endMap();
    return out;
}

// *error is written on failure only and otherwise keeps what the caller had in it; error may be
// null.
std::optional<Table> readCborPacket(const QByteArray& packet, QString* error, const PacketLimits& limits)
{
    PackedReader reader(packet, limits);
    std::optional<Table> table = reader.read();
    if (!table && error)
        *error = reader.error();
    return table;
}

bool loadCborPacket(DataSet& set, const QByteArray& packet, QString* error, const PacketLimits& limits)
{
    std::optional<Table> table = readCborPacket(packet, error, limits);
    if (!table)
        return false;
    // load() reports a bad table by throwing, and it finishes its checks before it changes the
    // set. Turning the exception into false makes both kinds of failure look alike to the caller.
    try {
        set.load(std::move(*table));
    } catch (const DataSetError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace ds
