/*
 * Opens and closes one Firebird attachment and runs work on it. Creating and attaching share a
 * helper that packs the connection parameters into a parameter block and returns the raw
 * attachment, which a Database then owns. That pointer is null when not connected, and moving or
 * closing empties it, so an attachment is not detached twice. The calls that run SQL directly
 * start a transaction, execute in it and commit at the end, so an exception on the way skips the
 * commit.
 */
#include "platform/fb/Database.h"

#include "platform/fb/Engine.h"

#include <QFile>

using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace fb {

namespace {

enum class Open { Create, Attach };

Firebird::IAttachment* connect(const ConnectParams& p, Open mode)
{
    const QString context = QStringLiteral("Database: ") + p.database;
    return detail::engineCall([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = detail::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        // Disposes the builder on every way out, including a throwing insert. It runs after the
        // return expression has been evaluated, so the buffer is still there while the engine call
        // reads it.
        struct Disposer { IXpbBuilder* b; ~Disposer() { b->dispose(); } } disposer{dpb};
        dpb->insertString(st, isc_dpb_user_name, p.user.toUtf8().constData());
        // An empty password or role is left out of the block rather than sent as an empty string.
        if (!p.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, p.password.toUtf8().constData());
        if (!p.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, p.charset.toUtf8().constData());
        dpb->insertInt(st, isc_dpb_sql_dialect, SQL_DIALECT_V6);
        // The embedded engine keeps one cache per database and ignores isc_dpb_num_buffers for
        // it; the database's configuration, given with the attachment, sizes it.
        if (p.cachePages > 0)
            dpb->insertString(st, isc_dpb_config,
                              QByteArray("DefaultDbCachePages = " + QByteArray::number(p.cachePages)).constData());
        if (mode == Open::Create) {
            dpb->insertString(st, isc_dpb_set_db_charset, p.charset.toUtf8().constData());
            if (p.pageSize > 0)
                dpb->insertInt(st, isc_dpb_page_size, p.pageSize);
        }
        // The path goes to the engine as the file system's bytes.
        const QByteArray path = QFile::encodeName(p.database);
        // Read after the last insert, because each insert changes the block's contents and length.
        const unsigned length = dpb->getBufferLength(st);
        const unsigned char* buffer = dpb->getBuffer(st);
        return mode == Open::Create
            ? detail::provider()->createDatabase(st, path.constData(), length, buffer)
            : detail::provider()->attachDatabase(st, path.constData(), length, buffer);
    }, context);
}

} // namespace

Database::Database(Firebird::IAttachment* attachment, const ConnectParams& params)
    : m_attachment(attachment), m_params(params)
{
}

Database Database::create(const ConnectParams& params)
{
    return Database(connect(params, Open::Create), params);
}

Database Database::attach(const ConnectParams& params)
{
    return Database(connect(params, Open::Attach), params);
}

Database::Database(Database&& other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)), m_params(std::move(other.m_params))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // The old attachment goes first, or it would be lost when the pointer is overwritten. The
        // function is noexcept, so an Error let through would end the process.
        try { close(); } catch (const Error&) {}
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_params = std::move(other.m_params);
    }
    return *this;
}

Database::~Database()
{
    try {
        close();
    } catch (const Error&) {
    }
}

void Database::close()
{
    if (!m_attachment)
        return;
    // Cleared before the detach, so the object counts as disconnected even when that fails, and a
    // second close() does nothing.
    Firebird::IAttachment* attachment = std::exchange(m_attachment, nullptr);
    try {
        // A successful detach releases the interface.
        detail::engineCall([&](ThrowStatusWrapper* st) { attachment->detach(st); });
    } catch (const Error&) {
        attachment->release();
        throw;
    }
}

Transaction Database::startTransaction(const TransactionOptions& options)
{
    if (!m_attachment)
        throw Error("The database is not connected");
    Firebird::ITransaction* transaction = detail::engineCall([&](ThrowStatusWrapper* st) {
        IXpbBuilder* tpb = detail::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        struct Disposer { IXpbBuilder* b; ~Disposer() { b->dispose(); } } disposer{tpb};
        if (options.isolation == Isolation::Snapshot) {
            tpb->insertTag(st, isc_tpb_concurrency);
        } else {
            // With rec_version a reader gets the latest committed version of a row that another
            // transaction is changing.
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, isc_tpb_rec_version);
        }
        tpb->insertTag(st, options.readOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(st, options.wait ? isc_tpb_wait : isc_tpb_nowait);
        // A timeout is sent only when waiting: with wait off, a value of 5 is ignored; with wait
        // on, 0 adds no timeout.
        if (options.wait && options.lockTimeoutSeconds > 0)
            tpb->insertInt(st, isc_tpb_lock_timeout, options.lockTimeoutSeconds);
        return m_attachment->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    });
    return Transaction(m_attachment, transaction);
}

void Database::execute(const QString& sql)
{
    Transaction transaction = startTransaction();
    transaction.execute(sql);
    transaction.commit();
}

void Database::executeScript(const QStringList& statements)
{
    Transaction transaction = startTransaction();
    for (const QString& sql : statements) {
        try {
            transaction.execute(sql);
        } catch (const Error& e) {
            // The codes are carried over so that callers can still tell errors apart. A failure in
            // the commit below lies outside this try and gets no statement text.
            throw Error(std::string(e.what()) + "\nStatement: " + sql.toStdString(), e.sqlCode(),
                        e.gdsCode());
        }
    }
    transaction.commit();
}

} // namespace fb
