/*
 * Turns the engine's row messages into FieldValue rows. The constructor takes over an open cursor
 * and works out where each column sits in one shared buffer; next() fills that buffer with a row,
 * and decode() reads single columns out of it on demand. Values can therefore be read only after
 * next() has returned true, and the next call overwrites them. A blob column holds just an id
 * there, so reading it goes back to the attachment and transaction, which must still be alive.
 */
#include "platform/fb/Statement.h"

#include "platform/fb/Engine.h"

#include <cstring>

using Firebird::ThrowStatusWrapper;

namespace fb {

namespace {

// Copies the bytes instead of casting the pointer, so data needs no particular alignment; T must
// be trivially copyable.
template <typename T>
T get(const unsigned char* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Scale is a power of ten: 5 at scale 2 is 500, and 1234 at scale -2 is 12.34. The latter lacks 2
// of Currency's four decimals, so it is multiplied by 100 to raw 123400. The product can exceed 64
// bits, hence the checked arithmetic.
FieldValue scaledInteger(int64_t value, int scale)
{
    if (scale == 0)
        return value;
    if (scale == -Currency::Scale)  // NUMERIC(18,4): the stored integer is Currency's own
        return Currency::fromRaw(value);
    int64_t result = 0;
    if (scale > 0) {
        if (__builtin_mul_overflow(value, pow10(scale), &result))
            throw Error("An integer value is out of range");
        return result;
    }
    const int decimals = -scale;
    if (decimals > Currency::Scale)
        return Currency::fromScaled(value, decimals);
    if (__builtin_mul_overflow(value, pow10(Currency::Scale - decimals), &result))
        throw Error("A numeric value is out of range of four-decimal fixed point");
    return Currency::fromRaw(result);
}

// DATE counts days from 1858-11-17 in the proleptic Gregorian calendar, as QDate's Julian days do.
constexpr qint64 JulianDayOfDateZero = 2400001;

// Day 40587 becomes Julian day 2440588, which is 1970-01-01.
QDate decodeDate(ISC_DATE date)
{
    return QDate::fromJulianDay(JulianDayOfDateZero + date);
}

// TIME counts ten-thousandths of a second from midnight; milliseconds are kept.
QTime decodeTime(ISC_TIME time)
{
    // The last digit is cut, not rounded: 123459 gives 12345 ms, or 00:00:12.345.
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// A CHAR value in a multi-byte character set comes padded to its byte length; its SQL value is
// padded to the declared number of characters only.
QString fixedText(const unsigned char* data, const Column& c)
{
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(c.length));
    // Counts code points, not UTF-16 units: a surrogate pair takes two QChars, so its low half is
    // subtracted.
    qsizetype characters = text.size();
    for (QChar ch : text)
        characters -= ch.isLowSurrogate() ? 1 : 0;
    // Only surplus spaces go; padding up to the declared length stays. A CHAR(3) of 12 bytes
    // holding "ab" arrives as 12 characters, loses 9 and keeps "ab" plus one space.
    qsizetype end = text.size();
    while (characters > qsizetype(c.charLength) && end > 0 && text[end - 1] == u' ') {
        --end;
        --characters;
    }
    text.truncate(end);
    return text;
}

} // namespace

ResultSet::ResultSet(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                     Firebird::IResultSet* cursor, Firebird::IMessageMetadata* metadata)
    : m_attachment(attachment), m_transaction(transaction), m_cursor(cursor), m_metadata(metadata)
{
    // The caller keeps its own reference to the metadata, so this object needs one too; the
    // destructor gives it back.
    m_metadata->addRef();
    try {
        m_columns = detail::describe(m_metadata);
        detail::engineCall([&](ThrowStatusWrapper* st) {
            m_slots.reserve(m_columns.size());
            for (unsigned i = 0; i < m_columns.size(); ++i)
                m_slots.push_back({m_metadata->getOffset(st, i), m_metadata->getNullOffset(st, i)});
            m_buffer.assign(m_metadata->getMessageLength(st), 0);
        });
        m_texts.resize(m_columns.size());
    } catch (...) {
        // No destructor runs after a throwing constructor, so the cursor and the metadata
        // reference are given up here.
        close();
        m_metadata->release();
        throw;
    }
    // One status serves all fetches of this object, which spares next() a new one per row.
    m_fetchStatus = detail::master()->getStatus();
}

// Pointers are exchanged for null, which leaves other with no cursor, metadata or status to
// release in its destructor.
ResultSet::ResultSet(ResultSet&& other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_transaction(std::exchange(other.m_transaction, nullptr)),
      m_cursor(std::exchange(other.m_cursor, nullptr)),
      m_metadata(std::exchange(other.m_metadata, nullptr)),
      m_fetchStatus(std::exchange(other.m_fetchStatus, nullptr)),
      m_columns(std::move(other.m_columns)),
      m_slots(std::move(other.m_slots)),
      m_buffer(std::move(other.m_buffer)),
      m_onRow(std::exchange(other.m_onRow, false)),
      m_dateTimes(std::move(other.m_dateTimes)),
      m_texts(std::move(other.m_texts))
{
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept
{
    if (this != &other) {
        // The cursor, metadata and status held so far have to go before the members are
        // overwritten, or they would leak.
        close();
        if (m_metadata)
            m_metadata->release();
        if (m_fetchStatus)
            m_fetchStatus->dispose();
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_transaction = std::exchange(other.m_transaction, nullptr);
        m_cursor = std::exchange(other.m_cursor, nullptr);
        m_metadata = std::exchange(other.m_metadata, nullptr);
        m_fetchStatus = std::exchange(other.m_fetchStatus, nullptr);
        m_columns = std::move(other.m_columns);
        m_slots = std::move(other.m_slots);
        m_buffer = std::move(other.m_buffer);
        m_onRow = std::exchange(other.m_onRow, false);
        m_dateTimes = std::move(other.m_dateTimes);
        m_texts = std::move(other.m_texts);
    }
    return *this;
}

ResultSet::~ResultSet()
{
    close();
    if (m_metadata)
        m_metadata->release();
    if (m_fetchStatus)
        m_fetchStatus->dispose();
}

// Leaves the object off any row and without a cursor; a repeated call does nothing more. Engine
// failures are swallowed, as the destructor and the noexcept move assignment call this.
void ResultSet::close()
{
    m_onRow = false;
    if (!m_cursor)
        return;
    Firebird::IResultSet* cursor = std::exchange(m_cursor, nullptr);
    bool closed = false;
    detail::quietCall([&](Firebird::CheckStatusWrapper* st) {
        cursor->close(st);
        closed = !(st->getState() & Firebird::IStatus::STATE_ERRORS);
    });
    // A successful close() also gives up the cursor's reference; after a failed one it is still
    // held and must be released.
    if (!closed)
        cursor->release();
}

bool ResultSet::next()
{
    if (!m_cursor)
        return false;
    const int result = detail::engineCallWith(
        m_fetchStatus, [&](ThrowStatusWrapper* st) { return m_cursor->fetchNext(st, m_buffer.data()); });
    m_onRow = result == Firebird::IStatus::RESULT_OK;
    // The end of the data closes the cursor at once, and later calls return false without asking
    // the engine.
    if (!m_onRow)
        close();
    return m_onRow;
}

void ResultSet::checkColumn(int column) const
{
    if (column < 0 || column >= columnCount())
        throw Error("Column index " + std::to_string(column) + " is out of range (the result has "
                    + std::to_string(columnCount()) + " columns)");
}

void ResultSet::checkRow() const
{
    if (!m_onRow)
        throw Error("The result set is not on a row");
}

bool ResultSet::isNull(int column) const
{
    checkColumn(column);
    checkRow();
    return get<ISC_SHORT>(m_buffer.data() + m_slots[size_t(column)].nullOffset) != 0;
}

FieldValue ResultSet::value(int column) const
{
    checkColumn(column);
    checkRow();
    return decode(size_t(column));
}

void ResultSet::appendValues(std::vector<FieldValue>& row) const
{
    checkRow();
    row.reserve(row.size() + m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        row.push_back(decode(i));
}

// Starts with the row after the current one; on a fresh result set that is the whole result. The
// cursor is closed when this returns.
std::vector<std::vector<FieldValue>> ResultSet::remainingRows()
{
    std::vector<std::vector<FieldValue>> rows;
    while (next()) {
        rows.emplace_back();
        appendValues(rows.back());
    }
    return rows;
}

FieldValue ResultSet::decode(size_t column) const
{
    const Slot& slot = m_slots[column];
    // Tested first because a NULL column's data bytes carry no value.
    if (get<ISC_SHORT>(m_buffer.data() + slot.nullOffset) != 0)
        return FieldNull{};
    const Column& c = m_columns[column];
    const unsigned char* data = m_buffer.data() + slot.offset;
    switch (c.type) {
    case SqlType::Boolean:
        return get<FB_BOOLEAN>(data) != FB_FALSE;
    case SqlType::Short:
        return scaledInteger(get<ISC_SHORT>(data), c.scale);
    case SqlType::Long:
        return scaledInteger(get<ISC_LONG>(data), c.scale);
    case SqlType::Int64:
        return scaledInteger(get<ISC_INT64>(data), c.scale);
    case SqlType::Float:
        return double(get<float>(data));
    case SqlType::Double:
        return get<double>(data);
    case SqlType::Date:
        return decodeDate(get<ISC_DATE>(data));
    case SqlType::Time:
        return decodeTime(get<ISC_TIME>(data));
    case SqlType::Timestamp: {
        const auto ts = get<ISC_TIMESTAMP>(data);
        return m_dateTimes.make(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SqlType::Text:
        if (c.valueType == ValueType::Binary)
            return QByteArray(reinterpret_cast<const char*>(data), qsizetype(c.length));
        return fixedText(data, c);
    case SqlType::Varying: {
        // VARCHAR data is a two-byte length followed by that many bytes.
        const auto* text = reinterpret_cast<const char*>(data + sizeof(ISC_USHORT));
        const qsizetype length = get<ISC_USHORT>(data);
        if (c.valueType == ValueType::Binary)
            return QByteArray(text, length);
        return m_texts[column].make(text, length);
    }
    case SqlType::Blob: {
        QByteArray bytes = readBlob(data);
        if (c.valueType == ValueType::Text)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    case SqlType::Null:
        return FieldNull{};
    case SqlType::Array:
        break;
    }
    throw Error("Column " + c.alias.toStdString() + " has a type that is not supported ("
                + std::to_string(unsigned(c.type)) + ")");
}

QByteArray ResultSet::readBlob(const unsigned char* blobId) const
{
    auto id = get<ISC_QUAD>(blobId);
    return detail::engineCall([&](ThrowStatusWrapper* st) {
        Firebird::IBlob* blob = m_attachment->openBlob(st, m_transaction, &id, 0, nullptr);
        QByteArray bytes;
        try {
            // Reserve the whole length once, then read the segments in place.
            const unsigned char items[] = {isc_info_blob_total_length};
            unsigned char info[16] = {};
            blob->getInfo(st, sizeof items, items, sizeof info, info);
            // The reply is an item byte, a two-byte little-endian length n, then n bytes of value.
            // Without that item the reserve is skipped and the loop still reads everything.
            if (info[0] == isc_info_blob_total_length) {
                const short n = short(isc_vax_integer(reinterpret_cast<const char*>(info + 1), 2));
                bytes.reserve(qsizetype(isc_vax_integer(reinterpret_cast<const char*>(info + 3), n)));
            }
            constexpr unsigned Chunk = 65535;
            // Each pass grows the array by a full chunk and cuts it back to the bytes received. A
            // blob stored as segments of 65535 and 4465 bytes stands at 70000 after two passes;
            // the third gets no data and ends the loop.
            for (;;) {
                const qsizetype used = bytes.size();
                bytes.resize(used + Chunk);
                unsigned got = 0;
                const int result = blob->getSegment(st, Chunk, bytes.data() + used, &got);
                bytes.resize(used + qsizetype(got));
                if (result == Firebird::IStatus::RESULT_NO_DATA)
                    break;
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
        return bytes;
    });
}

} // namespace fb
