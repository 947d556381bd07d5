#pragma once
// Approval and un-approval of documents with everything an approval posts: stock on hand of each
// goods line with its row in the stock movement log SPCRKJL, the partners' receivable and payable
// balances, and the settled amounts of the documents that a receipt or payment settles.
// Un-approval posts the exact reverse. Every step runs in the caller's transaction, so a refusal
// or failure leaves nothing behind once the caller rolls back.

#include "platform/fb/Database.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

// What an approval step came to. A refusal or failure carries the text for the user; a failure
// caused by a concurrent transaction's update of the same rows is marked, since running the whole
// transaction again may succeed.
struct PostingResult {
    bool ok = true;
    bool conflict = false;
    // The document already was in the requested state: nothing was written.
    bool unchanged = false;
    QString message;
};

struct ApprovalRequest {
    QString tbname;      // the document's header table ("xsdzb", ...), letter case ignored
    QString lsh;         // the document's serial
    bool approve = true; // false un-approves
    QString operatorId;  // the verified operator, written as approver
};

// How many times RunApproval runs a transaction that an update conflict broke off.
inline constexpr int MaxApprovalAttempts = 5;

// Whether an engine failure is a conflict with a concurrent transaction (update conflict,
// deadlock, lock conflict) rather than a fault of the statement.
bool IsUpdateConflict(const fb::Error& error);

// Approves or un-approves one document in tr: reads its state, writes the approval fields and
// posts (or reverses) what it moves. A document already in the requested state is left as it
// is (result ok and unchanged). A header table other than the eight document tables is refused
// as a missing document before any statement runs. Failures of the engine are logged.
PostingResult SetApprovalState(fb::Transaction& tr, const ApprovalRequest& request, const QString& logFile);

// SetApprovalState in a transaction of its own on db, committed when it succeeds and rolled back
// otherwise; a transaction broken off by an update conflict runs again, up to
// MaxApprovalAttempts times in all. Callers serialise approvals of one account set with
// DocumentLocks, so conflicts only come from other writers.
PostingResult RunApproval(fb::Database& db, const ApprovalRequest& request, const QString& logFile);

// One lock per account set (folder name, letter case ignored), held by every write that reads a
// document's approval state and acts on it (approve, un-approve, modify, delete) until its
// commit, so two of them never interleave on the same goods, partners or documents.
class DocumentLocks {
public:
    std::unique_lock<std::mutex> Lock(const QString& dbDir);

private:
    std::mutex m_registryLock;
    std::map<QString, std::unique_ptr<std::mutex>> m_locks;
};
