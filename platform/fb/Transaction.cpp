/*
 * Ends Firebird transactions and creates the statements that run in them. A non-null m_transaction
 * is the only mark of an active transaction: moves hand it over and leave the source inactive,
 * commit() and rollback() clear it, and the destructor and move assignment end what is still open
 * through rollback().
 */
#include "platform/fb/Transaction.h"

#include "platform/fb/Engine.h"

using Firebird::ThrowStatusWrapper;

namespace fb {

Transaction::Transaction(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction)
    : m_attachment(attachment), m_transaction(transaction)
{
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_transaction(std::exchange(other.m_transaction, nullptr))
{
}

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        try { rollback(); } catch (const Error&) {}
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_transaction = std::exchange(other.m_transaction, nullptr);
    }
    return *this;
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (const Error&) {
    }
}

void Transaction::commit()
{
    if (!m_transaction)
        throw Error("The transaction is not active");
    // A failed commit leaves the transaction active, so that it can still be rolled back.
    detail::engineCall([&](ThrowStatusWrapper* st) { m_transaction->commit(st); });
    // A successful commit has already given up the interface, so the pointer is only cleared, not
    // released.
    m_transaction = nullptr;
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    // Cleared before the engine call, so that the object is inactive even when the rollback fails
    // and the destructor does not try again.
    Firebird::ITransaction* transaction = std::exchange(m_transaction, nullptr);
    try {
        detail::engineCall([&](ThrowStatusWrapper* st) { transaction->rollback(st); });
    } catch (const Error&) {
        // After a failed rollback the reference is still held here.
        transaction->release();
        throw;
    }
}

Statement Transaction::prepare(const QString& sql)
{
    return Statement(*this, sql);
}

int64_t Transaction::execute(const QString& sql, const std::vector<FieldValue>& params)
{
    Statement statement(*this, sql);
    statement.bindAll(params);
    return statement.execute();
}

} // namespace fb
