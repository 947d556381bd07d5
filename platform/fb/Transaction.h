#pragma once
// A transaction of one attachment, rolled back when it goes out of scope still active.

#include "platform/base/FieldValue.h"
#include "platform/fb/Statement.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Firebird { class IAttachment; class ITransaction; }

namespace fb {

enum class Isolation {
    ReadCommitted,  // read committed, record version: reads the latest committed version
    Snapshot,       // one consistent view from the transaction's start
};

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    // Wait for a conflicting lock to go away (up to lockTimeoutSeconds, 0 = without limit),
    // or fail at once with a lock conflict.
    bool wait = true;
    int lockTimeoutSeconds = 0;
};

class Transaction {
public:
    Transaction() = default;  // not active
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Rolls back when still active; a failure to roll back is swallowed here.
    ~Transaction();

    bool isActive() const { return m_transaction != nullptr; }

    void commit();
    void rollback();

    // Prepares a statement with "?" parameters in this transaction.
    Statement prepare(const QString& sql);
    // Prepares, binds the values by position and executes a statement that returns no rows;
    // gives the number of rows inserted, updated or deleted.
    int64_t execute(const QString& sql, const std::vector<FieldValue>& params = {});

private:
    friend class Database;
    friend class Statement;
    Transaction(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);

    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
};

} // namespace fb
