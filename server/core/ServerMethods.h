#pragma once
// TServerMethods1, the remote interface of the server: every method a client calls, bound to the
// transport by BindServerMethods. One instance serves the calls of all connection threads at
// once and keeps no per-call state: each call works on its own records, its own lent connection
// and its own transaction.
//
// Checked calls (queries, writes, templates) pass the gate CheckUserRight first: it lends a
// connection of the account set, verifies the operator against the set's database and tests
// the right the call names. Writes then go through ExecuteWrite: their statements in one
// transaction and, once it has committed, the change notice filled by BroadcastCmd for the other
// sessions of the account set.
//
// A malformed request record raises RecordError, which the transport returns as a failed call;
// database failures never escape a method: they become the answer's text and a log entry.

#include "common/QvClasses.h"
#include "platform/base/FieldValue.h"
#include "platform/base/Variant.h"
#include "server/core/AccountSetList.h"
#include "server/core/ConnectionPool.h"
#include "server/core/Numbering.h"
#include "server/core/SessionRegistry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace rpc { class Server; }

// What the methods use of the running server.
struct ServerMethodsEnvironment {
    TAppInfo_qv App;                        // folders and log file
    TServerClasses* Sessions = nullptr;     // lives as long as the program
    TDbCons* Pool = nullptr;                // lives as long as the service runs
    AccountSetList* AccountSets = nullptr;  // the main window's list connection; may be null
};

// A statement of a write that the engine refused.
class StatementFailure : public std::runtime_error {
public:
    StatementFailure(const QString& message, const QString& statement);
    QString Message;    // the engine's message
    QString Statement;  // the statement as run
};

// The notice a write relays after its commit: the caller's session gets none of it.
struct WriteNotice {
    QString CallerId;
    TCommandInfo& Cmd;
    const Variant& OpenSql;  // the follow-up selects that fill the notice
};

struct WriteResult {
    bool Committed = false;
    bool Relayed = false;   // committed, and the notice was filled and queued
    QString EngineMessage;  // not committed after an engine failure; empty after a refusal
    QString Statement;      // the statement that failed; empty when begin or commit failed
};

class TServerMethods1 {
public:
    explicit TServerMethods1(const ServerMethodsEnvironment& env);

    QString EchoString(const QString& value) const;
    QString ReverseString(const QString& value) const;
    bool smGetZtLst(Variant& varOut);
    bool smGetCmd(const Variant& varIn, Variant& varOut);
    bool smGetYhLb(const Variant& varIn, Variant& varOut);
    bool smDlYz(const Variant& varIn, Variant& varOut);
    bool smGetSj1(const Variant& varIn, Variant& varOut);
    bool smGetSj2(const Variant& varIn, Variant& varOut);
    bool smExCmd(const Variant& varIn, Variant& varOut);
    bool smGetNewBianHao(const Variant& varIn, Variant& varOut);
    bool smMbXg(const Variant& varIn, Variant& varOut);
    bool smMbJr(const Variant& varIn, Variant& varOut);
    bool smExit(const Variant& varIn);
    bool smDbCheck(const Variant& varIn, Variant& varOut);
    int64_t smGetV() const;
    // The bytes of "app2.tmp" in the server's settings folder; raises when it cannot be read.
    QByteArray smGetFileStream() const;

    // --- the steps the checked methods share ---

    // The gate: a lent connection of dbDir when the operator verifies and holds right needQx
    // (1 to 115); user then is the verified record (ID and rights from the database). Otherwise
    // an empty lease, the connection given back, and the refusal in reStr.
    DbConLease CheckUserRight(const QString& dbDir, int needQx, TUser& user, QString& reStr);

    // Work of a write inside its transaction: true to commit, false (after setting its own
    // refusal text) to roll back. It runs its statements with ExecuteStatement.
    using WriteWork = std::function<bool(fb::Transaction&)>;

    // Begins a transaction on the lent connection, runs `work`, commits; then, when a notice is
    // given, relays it with BroadcastCmd. Any engine failure before the commit rolls everything
    // back. Once committed, the result says so whatever the relay does.
    WriteResult ExecuteWrite(const DbConLease& con, const WriteWork& work, const WriteNotice* notice = nullptr);

    // Runs one statement of a write; an engine failure raises StatementFailure.
    static void ExecuteStatement(fb::Transaction& tr, const QString& sql, const std::vector<FieldValue>& params = {});

    // Fills cmd.NeiRon with the XML data packet of each non-empty follow-up select (trimmed) at
    // its index and queues cmd for every other session of the account set; openSql that is not
    // an array queues cmd as it is. A failing select is logged, sets cmd.MessageID to -1 and
    // queues nothing. Other failures raise.
    void BroadcastCmd(const QString& callerId, TCommandInfo& cmd, fb::Database& db, const QString& dbDir,
                      const Variant& openSql);

    // Held by a document save from making its number until its commit.
    NumberingLocks& NumberingLock() { return m_numberingLocks; }

    const QString& LogFile() const { return m_env.App.LogFile; }

private:
    bool runQueries(const Variant& varIn, Variant& varOut, bool packed);

    ServerMethodsEnvironment m_env;
    NumberingLocks m_numberingLocks;
};

// Registers every method with the transport under its own name.
void BindServerMethods(rpc::Server& server, TServerMethods1& methods);
