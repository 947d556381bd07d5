#pragma once
// Prepared statements with "?" parameters and the result sets of selects.
//
// A Statement must not outlive its Transaction, and a ResultSet must not outlive its Statement.

#include "platform/base/FieldValue.h"
#include "platform/base/LocalDateTimes.h"
#include "platform/base/RepeatedTexts.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace Firebird { class IAttachment; class IMessageMetadata; class IResultSet; class IStatement;
                     class IStatus; class ITransaction; }

namespace fb {

class Transaction;

// Firebird's SQL type codes (without the nullable bit).
enum class SqlType : unsigned {
    Varying = 448, Text = 452, Double = 480, Float = 482, Long = 496, Short = 500,
    Timestamp = 510, Blob = 520, Array = 540, Time = 560, Date = 570, Int64 = 580,
    Boolean = 32764, Null = 32766,
};

// Which alternative of FieldValue a column's non-NULL values take.
enum class ValueType {
    Boolean,    // bool
    Integer,    // int64_t: SMALLINT, INTEGER, BIGINT without scale
    Fixed,      // Currency: SMALLINT, INTEGER, BIGINT with a scale (NUMERIC, DECIMAL)
    Double,     // double: FLOAT, DOUBLE PRECISION
    Date,       // QDate
    Time,       // QTime
    Timestamp,  // QDateTime (local time)
    Text,       // QString: CHAR, VARCHAR, text BLOB
    Binary,     // QByteArray: binary BLOB, CHAR/VARCHAR in character set OCTETS
};

// Firebird's number of the OCTETS character set (binary strings).
inline constexpr unsigned CharsetOctets = 1;

struct Column {
    QString name;      // the field's name, empty for an expression
    QString alias;     // the name the select gives the column (the field's name without AS)
    QString relation;  // the table or view the field comes from, empty for an expression
    SqlType type = SqlType::Null;
    int subType = 0;   // BLOB: 1 text, 0 binary
    unsigned length = 0;  // bytes in the row buffer (CHAR/VARCHAR: characters x bytes per character)
    unsigned charLength = 0;  // CHAR/VARCHAR: declared characters; 0 for other types
    int scale = 0;     // 0, or the negative number of decimals of NUMERIC/DECIMAL
    bool nullable = true;
    unsigned charset = 0;  // Firebird's character set number (4 = UTF8, 1 = OCTETS)
    ValueType valueType = ValueType::Text;
};

class ResultSet {
public:
    ResultSet() = default;
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;
    ~ResultSet();

    const std::vector<Column>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }

    // Fetches the next row into the row buffer; false after the last row (the cursor is closed).
    bool next();

    bool isNull(int column) const;
    // The current row's value of a column, decoded from the row buffer:
    // - CHAR keeps its blank padding up to the declared length, VARCHAR is as stored;
    // - integers with a scale become exact Currency; a scale beyond four decimals is rounded
    //   half away from zero to four; a value beyond Currency's range raises fb::Error;
    // - TIME and TIMESTAMP keep milliseconds (the engine's ten-thousandths are cut to them);
    //   TIMESTAMP becomes a local-time QDateTime;
    // - BLOBs are read whole: text BLOBs as UTF-8 text, others as bytes.
    FieldValue value(int column) const;
    // Appends the current row's values, column by column, as value() gives them.
    void appendValues(std::vector<FieldValue>& row) const;
    // Fetches every row left, each as appendValues() gives it; the cursor is closed afterwards.
    std::vector<std::vector<FieldValue>> remainingRows();
    // Closes the cursor before the last row; harmless when closed.
    void close();

private:
    friend class Statement;
    ResultSet(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
              Firebird::IResultSet* cursor, Firebird::IMessageMetadata* metadata);

    struct Slot { unsigned offset; unsigned nullOffset; };

    void checkColumn(int column) const;
    void checkRow() const;
    // The value of a column on the current row, without checks.
    FieldValue decode(size_t column) const;
    QByteArray readBlob(const unsigned char* blobId) const;

    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
    Firebird::IResultSet* m_cursor = nullptr;
    Firebird::IMessageMetadata* m_metadata = nullptr;
    Firebird::IStatus* m_fetchStatus = nullptr;  // one status for every fetch, not one per row
    std::vector<Column> m_columns;
    std::vector<Slot> m_slots;
    std::vector<unsigned char> m_buffer;
    bool m_onRow = false;
    mutable LocalDateTimes m_dateTimes;  // the TIMESTAMP values made so far
    mutable std::vector<RepeatedTexts> m_texts;  // the VARCHAR values made so far, by column
};

class Statement {
public:
    // Prepares sql in the transaction; it must not end while the statement is in use.
    Statement(Transaction& transaction, const QString& sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    int parameterCount() const { return int(m_params.size()); }
    // Output columns; empty for a statement that returns no rows.
    const std::vector<Column>& columns() const { return m_columns; }

    // Sets parameter index (0-based) for the following executions; every parameter starts NULL.
    // The value is sent as its own type and the engine converts it to the parameter's:
    // text as VARCHAR (so any text that the engine can convert works), Currency as an exact
    // NUMERIC with four decimals, text and bytes into BLOB parameters as BLOBs, bool into an
    // integer parameter as 1/0.
    void bind(int index, const FieldValue& value);
    // Binds values[0..] to parameters 0.. (fewer values leave the rest as they were).
    void bindAll(const std::vector<FieldValue>& values);

    // Executes a statement that returns no rows; gives the number of rows inserted, updated or
    // deleted.
    int64_t execute();
    // Executes a select and opens its cursor.
    ResultSet openCursor();
    // The access plan the engine chose, as the engine writes it ("PLAN ...").
    std::string plan() const;

private:
    void checkParameter(int index) const;
    // The input message for the bound values: its metadata (nullptr without parameters, else
    // to be released by the caller) and its buffer.
    Firebird::IMessageMetadata* buildInput(std::vector<unsigned char>& buffer) const;
    void release() noexcept;

    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
    Firebird::IStatement* m_statement = nullptr;
    Firebird::IMessageMetadata* m_input = nullptr;
    Firebird::IMessageMetadata* m_output = nullptr;
    std::vector<Column> m_params;   // described parameter types
    std::vector<FieldValue> m_values;
    std::vector<Column> m_columns;
};

} // namespace fb
