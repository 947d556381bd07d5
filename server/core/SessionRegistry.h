#pragma once
// The sessions of logged-in clients, each with the queue of change notices that other clients'
// writes produced for the same account set. Clients take one notice per poll.
//
// Ageing is lazy and follows the server's minute counter, the only clock here: a session that
// has not polled for more than SessionIdleLimit counter steps is removed when another session
// polls.

#include "common/QvClasses.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// One session. Identifier and account-set folder are kept in lower case.
class TServerClass {
public:
    TServerClass(const QString& id, const QString& dbDir, int lastUseTime);

    const QString& ID() const { return m_id; }
    const QString& DbDir() const { return m_dbDir; }
    TCommandList& CmdList() { return m_cmdList; }

    int LastUseTime;  // minute counter when the session was made or last polled

private:
    QString m_id;
    QString m_dbDir;
    TCommandList m_cmdList;
};

class TServerClasses {
public:
    // A queue holding more than this many notices loses its oldest before the next is added.
    static constexpr int QueueLimit = 30;
    // Counter steps without a poll after which another session's poll removes a session.
    static constexpr int SessionIdleLimit = 10;

    TServerClasses() = default;
    TServerClasses(const TServerClasses&) = delete;
    TServerClasses& operator=(const TServerClasses&) = delete;

    // At login. A known id of the same account set keeps its session and queue. An empty id gets
    // a new identifier (yyMMddhhmmsszzz, unique among the sessions); an unknown one is registered
    // as it is. A known id of another account set gets a new session under a new identifier,
    // and its old session, with the other set's notices, goes. The identifier comes back in id.
    bool AddSc(QString& id, const QString& dbDir);

    // Appends the notice to the queue of every session of the account set but noAddId's.
    // Notices of nothing (-1) and of Excel imports are never queued.
    bool AddCmd(const QString& noAddId, const QString& dbDir, const TCommandInfo& cmd);

    // A poll: restamps the caller's session and takes its oldest notice (MessageID -1 when there
    // is none or the id names no session); removes the sessions of others that aged out.
    TCommandInfo GetCmd(const QString& id);

    // Logout: removes the session, if there is one. Always true.
    bool FreeSc(const QString& id);

    // The minute counter: 0 at start, advanced by the main window's one-minute timer.
    void AdvanceMinuteCounter() { m_minuteCounter.fetch_add(1); }
    int MinuteCounter() const { return m_minuteCounter.load(); }

    // How many sessions exist, and whether one with this id does.
    int SessionCount() const;
    bool HasSession(const QString& id) const;

private:
    using Sessions = std::vector<std::unique_ptr<TServerClass>>;
    Sessions::iterator find(const QString& lowerId);

    mutable std::mutex fCmdLock;  // taken before any session's queue lock
    Sessions Sces;
    std::atomic<int> m_minuteCounter{0};
};
