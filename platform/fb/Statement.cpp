/*
 * Prepares one SQL statement, keeps the values bound to its parameters and runs it. Binding only
 * stores a value; execute() and openCursor() each call buildInput(), which builds a fresh input
 * message whose field types mostly follow the bound values, leaving conversion to the parameter's
 * type to the engine. wireFor() picks those types before any data is encoded. The attachment and
 * transaction are borrowed pointers, so both must stay alive while the statement is in use.
 */
#include "platform/fb/Statement.h"

#include "platform/fb/Engine.h"
#include "platform/fb/Transaction.h"

#include <cstring>

using Firebird::IMessageMetadata;
using Firebird::IMetadataBuilder;
using Firebird::ThrowStatusWrapper;

namespace fb {

namespace {

constexpr unsigned CharsetUtf8 = 4;
// Together with the two-byte length prefix this makes 32767 bytes.
constexpr unsigned MaxVaryingBytes = 32765;
constexpr unsigned MaxSegmentBytes = 65535;

// How a bound value travels in the input message.
struct Wire {
    // 0 stands for NULL, in which case the other fields are ignored.
    unsigned type;
    unsigned length;
    int scale = 0;
    int subType = 0;
    unsigned charset = 0;
};

bool isInteger(SqlType t)
{
    return t == SqlType::Short || t == SqlType::Long || t == SqlType::Int64;
}

QByteArray bytesOf(const FieldValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return text->toUtf8();
    return std::get<QByteArray>(value);
}

// The value's type decides, not the parameter's, with two exceptions: a bool for an integer
// parameter goes as SMALLINT, and text or bytes for a blob parameter go as a blob. The index is
// zero-based and serves the error text, which counts from 1.
Wire wireFor(const FieldValue& value, const Column& param, int index)
{
    const bool toBlob = param.type == SqlType::Blob;
    return std::visit([&](const auto& v) -> Wire {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
            if (isInteger(param.type))
                return {SQL_SHORT, sizeof(ISC_SHORT)};
            return {SQL_BOOLEAN, sizeof(FB_BOOLEAN)};
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return {SQL_INT64, sizeof(ISC_INT64)};
        } else if constexpr (std::is_same_v<T, Currency>) {
            // Raw ten-thousandths with scale -4: 12.34 travels as 123400.
            return {SQL_INT64, sizeof(ISC_INT64), -Currency::Scale};
        } else if constexpr (std::is_same_v<T, double>) {
            return {SQL_DOUBLE, sizeof(double)};
        } else if constexpr (std::is_same_v<T, QDate>) {
            return {SQL_TYPE_DATE, sizeof(ISC_DATE)};
        } else if constexpr (std::is_same_v<T, QTime>) {
            return {SQL_TYPE_TIME, sizeof(ISC_TIME)};
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)};
        } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
            // Tested before the length limit, so blob values may be longer than 32765 bytes.
            // Subtype and character set are copied from the parameter.
            if (toBlob)
                return {SQL_BLOB, sizeof(ISC_QUAD), 0, param.subType, param.charset};
            // The limit and the field length count UTF-8 bytes, not characters: "é" needs 2. A
            // size of 32765 passes, 32766 throws.
            qsizetype size = 0;
            if constexpr (std::is_same_v<T, QString>)
                size = v.toUtf8().size();
            else
                size = v.size();
            if (size > qsizetype(MaxVaryingBytes))
                throw Error("Parameter " + std::to_string(index + 1) + " is longer than "
                            + std::to_string(MaxVaryingBytes) + " bytes");
            // A zero length is not a valid message field; the value's own length says 0.
            return {SQL_VARYING, std::max(1u, unsigned(size)), 0, 0,
                    std::is_same_v<T, QString> ? CharsetUtf8 : CharsetOctets};
        } else {
            static_assert(std::is_same_v<T, FieldNull>);
            return {0, 0};
        }
    }, value);
}

// The engine's dates run from year 1 to 9999 while QDate accepts others, so the year is checked
// before the unsigned casts.
ISC_DATE encodeDate(const QDate& d, int index)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw Error("Parameter " + std::to_string(index + 1) + " is not a valid date");
    return detail::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime& t, int index)
{
    if (!t.isValid())
        throw Error("Parameter " + std::to_string(index + 1) + " is not a valid time");
    // The engine's last argument is in ten-thousandths of a second, so 345 ms becomes 3450.
    return detail::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                      unsigned(t.second()), unsigned(t.msec()) * 10);
}

// Stores bytes as a new blob in the given transaction and returns its id, which is all that the
// message carries. 70000 bytes go as segments of 65535 and 4465; empty input skips the loop and
// yields an empty blob, which is not NULL.
ISC_QUAD writeBlob(ThrowStatusWrapper* st, Firebird::IAttachment* attachment,
                   Firebird::ITransaction* transaction, const QByteArray& bytes)
{
    ISC_QUAD id{};
    Firebird::IBlob* blob = attachment->createBlob(st, transaction, &id, 0, nullptr);
    try {
        for (qsizetype pos = 0; pos < bytes.size(); pos += MaxSegmentBytes) {
            const unsigned n = unsigned(std::min<qsizetype>(MaxSegmentBytes, bytes.size() - pos));
            blob->putSegment(st, n, bytes.constData() + pos);
        }
        blob->close(st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// The explicit T at each call fixes the number of bytes written; deduced from a literal such as -1
// it would be int and overrun a two-byte field.
template <typename T>
void put(unsigned char* data, const T& value)
{
    std::memcpy(data, &value, sizeof(T));
}

} // namespace

Statement::Statement(Transaction& transaction, const QString& sql)
    : m_attachment(transaction.m_attachment), m_transaction(transaction.m_transaction)
{
    if (!m_transaction)
        throw Error("The transaction is not active");
    try {
        detail::engineCall([&](ThrowStatusWrapper* st) {
            // A length of 0 tells the engine that the text ends at its null byte. The flag fetches
            // the metadata along with the prepare, for the two calls below.
            m_statement = m_attachment->prepare(st, m_transaction, 0, sql.toUtf8().constData(),
                                                SQL_DIALECT_V6,
                                                Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            m_input = m_statement->getInputMetadata(st);
            m_output = m_statement->getOutputMetadata(st);
        });
        m_params = detail::describe(m_input);
        m_columns = detail::describe(m_output);
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever was obtained so far
        // goes here.
        release();
        throw;
    }
    // Each parameter starts as NULL, and one never bound is sent that way.
    m_values.assign(m_params.size(), FieldNull{});
}

Statement::Statement(Statement&& other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_transaction(std::exchange(other.m_transaction, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_input(std::exchange(other.m_input, nullptr)),
      m_output(std::exchange(other.m_output, nullptr)),
      m_params(std::move(other.m_params)),
      m_values(std::move(other.m_values)),
      m_columns(std::move(other.m_columns))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // Has to come first, or the handles held so far would be overwritten and leak.
        release();
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_transaction = std::exchange(other.m_transaction, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_input = std::exchange(other.m_input, nullptr);
        m_output = std::exchange(other.m_output, nullptr);
        m_params = std::move(other.m_params);
        m_values = std::move(other.m_values);
        m_columns = std::move(other.m_columns);
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

// Each pointer is cleared as it is released, so a second call finds nothing to do. After a failed
// constructor any of the three may still be null.
void Statement::release() noexcept
{
    if (m_input)
        std::exchange(m_input, nullptr)->release();
    if (m_output)
        std::exchange(m_output, nullptr)->release();
    if (m_statement) {
        Firebird::IStatement* statement = std::exchange(m_statement, nullptr);
        bool freed = false;
        detail::quietCall([&](Firebird::CheckStatusWrapper* st) {
            statement->free(st);
            freed = !(st->getState() & Firebird::IStatus::STATE_ERRORS);
        });
        // A successful free() drops the reference itself; only a failed one leaves it to
        // release().
        if (!freed)
            statement->release();
    }
}

void Statement::checkParameter(int index) const
{
    if (index < 0 || index >= parameterCount())
        throw Error("Parameter index " + std::to_string(index) + " is out of range (the statement has "
                    + std::to_string(parameterCount()) + " parameters)");
}

// Nothing reaches the engine here. The value stays bound across executions until it is replaced.
void Statement::bind(int index, const FieldValue& value)
{
    checkParameter(index);
    m_values[size_t(index)] = value;
}

void Statement::bindAll(const std::vector<FieldValue>& values)
{
    // Too many values throw before any is copied: 3 values for 2 parameters check index 2. Too few
    // are accepted, and the remaining parameters keep what they held.
    if (values.size() > m_values.size())
        checkParameter(int(values.size()) - 1);
    std::copy(values.begin(), values.end(), m_values.begin());
}

// Returns the metadata of the message it writes into buffer; the caller must release it and keep
// buffer alive until the engine call is done. Without parameters it returns null and leaves buffer
// alone. An fb::Error thrown by the helpers is not an engine exception, so engineCall() lets it
// through unchanged.
IMessageMetadata* Statement::buildInput(std::vector<unsigned char>& buffer) const
{
    if (m_params.empty())
        return nullptr;
    return detail::engineCall([&](ThrowStatusWrapper* st) {
        std::vector<Wire> wires;
        wires.reserve(m_values.size());
        IMetadataBuilder* builder = m_input->getBuilder(st);
        IMessageMetadata* metadata = nullptr;
        try {
            // The first pass fixes types and lengths, since the offsets depend on them. Over-long
            // values throw here, before the second pass has created any blob.
            for (unsigned i = 0; i < m_values.size(); ++i) {
                wires.push_back(wireFor(m_values[i], m_params[i], int(i)));
                const Wire& w = wires.back();
                if (w.type == 0)
                    continue;  // NULL keeps the parameter's own type
                builder->setType(st, i, w.type);
                builder->setLength(st, i, w.length);
                builder->setScale(st, i, w.scale);
                builder->setSubType(st, i, w.subType);
                builder->setCharSet(st, i, w.charset);
            }
            metadata = builder->getMetadata(st);
            builder->release();
            // Cleared so that the catch block does not release it a second time.
            builder = nullptr;

            buffer.assign(metadata->getMessageLength(st), 0);
            for (unsigned i = 0; i < m_values.size(); ++i) {
                const FieldValue& value = m_values[i];
                const int index = int(i);
                // The indicator is -1 for NULL and 0 otherwise; the data bytes of a NULL stay zero
                // from assign().
                put<ISC_SHORT>(buffer.data() + metadata->getNullOffset(st, i), isNull(value) ? -1 : 0);
                unsigned char* data = buffer.data() + metadata->getOffset(st, i);
                switch (wires[i].type) {
                case 0:
                    break;
                case SQL_BOOLEAN:
                    put<FB_BOOLEAN>(data, std::get<bool>(value) ? FB_TRUE : FB_FALSE);
                    break;
                case SQL_SHORT:
                    put<ISC_SHORT>(data, std::get<bool>(value) ? 1 : 0);
                    break;
                case SQL_INT64:
                    // Two value types share SQL_INT64; the scale set in the first pass tells the
                    // engine how to read the integer.
                    put<ISC_INT64>(data, std::holds_alternative<Currency>(value)
                                             ? std::get<Currency>(value).raw()
                                             : std::get<int64_t>(value));
                    break;
                case SQL_DOUBLE:
                    put<double>(data, std::get<double>(value));
                    break;
                case SQL_TYPE_DATE:
                    put<ISC_DATE>(data, encodeDate(std::get<QDate>(value), index));
                    break;
                case SQL_TYPE_TIME:
                    put<ISC_TIME>(data, encodeTime(std::get<QTime>(value), index));
                    break;
                case SQL_TIMESTAMP: {
                    const QDateTime& dt = std::get<QDateTime>(value);
                    if (!dt.isValid())
                        throw Error("Parameter " + std::to_string(index + 1)
                                    + " is not a valid timestamp");
                    put<ISC_TIMESTAMP>(data, {encodeDate(dt.date(), index), encodeTime(dt.time(), index)});
                    break;
                }
                case SQL_VARYING: {
                    const QByteArray bytes = bytesOf(value);
                    put<ISC_USHORT>(data, ISC_USHORT(bytes.size()));
                    std::memcpy(data + sizeof(ISC_USHORT), bytes.constData(), size_t(bytes.size()));
                    break;
                }
                case SQL_BLOB:
                    put<ISC_QUAD>(data, writeBlob(st, m_attachment, m_transaction, bytesOf(value)));
                    break;
                }
            }
        } catch (...) {
            if (builder)
                builder->release();
            if (metadata)
                metadata->release();
            throw;
        }
        return metadata;
    });
}

int64_t Statement::execute()
{
    std::vector<unsigned char> buffer;
    IMessageMetadata* input = buildInput(buffer);
    // Gives the metadata back even when the execution throws.
    struct Releaser { IMessageMetadata* m; ~Releaser() { if (m) m->release(); } } releaser{input};
    return detail::engineCall([&](ThrowStatusWrapper* st) {
        m_statement->execute(st, m_transaction, input, input ? buffer.data() : nullptr, nullptr,
                             nullptr);
        return int64_t(m_statement->getAffectedRecords(st));
    });
}

ResultSet Statement::openCursor()
{
    std::vector<unsigned char> buffer;
    IMessageMetadata* input = buildInput(buffer);
    struct Releaser { IMessageMetadata* m; ~Releaser() { if (m) m->release(); } } releaser{input};
    Firebird::IResultSet* cursor = detail::engineCall([&](ThrowStatusWrapper* st) {
        return m_statement->openCursor(st, m_transaction, input, input ? buffer.data() : nullptr,
                                       m_output, 0);
    });
    // The result set takes over the cursor and adds its own reference to m_output, so the
    // statement still has its own to release.
    return ResultSet(m_attachment, m_transaction, cursor, m_output);
}

std::string Statement::plan() const
{
    // The text is copied into the returned string; a null from the engine becomes an empty one.
    const char* text = detail::engineCall([&](ThrowStatusWrapper* st) { return m_statement->getPlan(st, false); });
    return text ? std::string(text) : std::string();
}

} // namespace fb
