#pragma once
// An attachment to a Firebird database through libfbclient's own interface.
//
// Threads: one attachment (and everything made from it: transactions, statements, result sets)
// is used by one thread at a time. Several attachments to the same database in one process,
// each used by its own thread, are fine; embedded attachments of one process share one engine.

#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

#include <QString>
#include <QStringList>

namespace Firebird { class IAttachment; }

namespace fb {

// The default of the database administrator password setting. Callers pass the setting's value.
inline constexpr const char* DefaultPassword = "masterkey";

struct ConnectParams {
    // A file path for the embedded engine; "host:path" or "host/port:path" for a server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password = QString::fromLatin1(DefaultPassword);
    QString role;
    // Connection character set; also the default character set of a database made by create().
    QString charset = QStringLiteral("UTF8");
    // Page size in bytes for create() (4096, 8192, 16384); 0 leaves the engine's default.
    int pageSize = 0;
    // Pages the embedded engine caches of this database, shared by the process's attachments to
    // it and fixed by the first of them; 0 leaves the engine's default (2 048). Each cached page
    // takes page-size bytes of memory once it is used.
    int cachePages = 0;
};

class Database {
public:
    // A new database file (fails when it exists), attached.
    static Database create(const ConnectParams& params);
    static Database attach(const ConnectParams& params);

    Database() = default;  // not connected
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Detaches; a failure to detach is swallowed here (call close() to see it).
    ~Database();

    bool isConnected() const { return m_attachment != nullptr; }
    const ConnectParams& params() const { return m_params; }

    // Detaches. Every transaction of this attachment must have ended. Harmless when not connected.
    void close();

    // Starts a transaction on this attachment; it must end before the attachment closes.
    Transaction startTransaction(const TransactionOptions& options = {});

    // Runs one statement without parameters in its own read-committed transaction and commits.
    void execute(const QString& sql);
    // Runs the statements in order in one transaction: all are committed or, when one fails,
    // none (the failing statement's text follows the engine's message in the error).
    void executeScript(const QStringList& statements);

private:
    Database(Firebird::IAttachment* attachment, const ConnectParams& params);

    Firebird::IAttachment* m_attachment = nullptr;
    ConnectParams m_params;
};

} // namespace fb
