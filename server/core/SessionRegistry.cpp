/*
 * Keeps the sessions in one vector and passes change notices between them. A write's notice goes
 * through AddCmd into the queues of the other sessions on the same account set, and GetCmd hands
 * them out one per poll. One mutex guards the vector and is held for the whole of a call, so a
 * session cannot vanish while its queue is in use. Ids and folders are compared in lower case, so
 * callers may pass either case.
 */
#include "server/core/SessionRegistry.h"

#include "common/CmdIds.h"
#include "common/TimeKeys.h"

#include <algorithm>

TServerClass::TServerClass(const QString& id, const QString& dbDir, int lastUseTime)
    : LastUseTime(lastUseTime), m_id(id.toLower()), m_dbDir(dbDir.toLower())
{
}

// Takes no lock itself: the caller must hold fCmdLock, which is not recursive, and pass an id
// already in lower case.
TServerClasses::Sessions::iterator TServerClasses::find(const QString& lowerId)
{
    return std::find_if(Sces.begin(), Sces.end(), [&](const auto& s) { return s->ID() == lowerId; });
}

bool TServerClasses::AddSc(QString& id, const QString& dbDir)
{
    const std::lock_guard lock(fCmdLock);
    const QString dir = dbDir.toLower();
    QString key = id.toLower();
    if (!key.isEmpty()) {
        const auto known = find(key);
        if (known != Sces.end()) {
            if ((*known)->DbDir() == dir)
                return true;
            Sces.erase(known);
            // An empty key sends the call into the branch below, which makes a new identifier.
            key.clear();
        }
    }
    if (key.isEmpty()) {
        // The new key is tested against the live sessions with the lock still held, so two
        // simultaneous logins cannot receive the same one.
        do
            key = NewTimeKey15();
        while (find(key) != Sces.end());
        id = key;
    }
    Sces.push_back(std::make_unique<TServerClass>(key, dir, m_minuteCounter.load()));
    return true;
}

bool TServerClasses::AddCmd(const QString& noAddId, const QString& dbDir, const TCommandInfo& cmd)
{
    if (cmd.MessageID == CmdId::Nothing || cmd.MessageID == CmdId::ExcelImported)
        return true;
    const QString sender = noAddId.toLower();
    const QString dir = dbDir.toLower();
    const std::lock_guard lock(fCmdLock);
    for (const auto& session : Sces) {
        if (session->ID() == sender || session->DbDir() != dir)
            continue;
        TCommandList& queue = session->CmdList();
        // The test comes before the append, so a queue of 30 still grows to 31; from then on one
        // goes for each one added.
        if (queue.CmdCount() > QueueLimit)
            queue.DelFirstCommand();
        queue.AddCommand(cmd);
    }
    return true;
}

TCommandInfo TServerClasses::GetCmd(const QString& id)
{
    const QString caller = id.toLower();
    const std::lock_guard lock(fCmdLock);
    const int now = m_minuteCounter.load();
    TCommandInfo taken;
    for (auto it = Sces.begin(); it != Sces.end();) {
        TServerClass& session = **it;
        if (session.ID() != caller) {
            // With a limit of 10, a session last stamped at 5 survives a poll at 15 and goes at
            // 16. The caller's own session is exempt, however long it was silent.
            if (session.LastUseTime + SessionIdleLimit < now) {
                // erase returns the element after the removed one, so the loop must skip its own
                // increment.
                it = Sces.erase(it);
                continue;
            }
        } else {
            session.LastUseTime = now;
            if (const std::optional<TCommandInfo> oldest = session.CmdList().FirstCommand()) {
                taken = *oldest;
                session.CmdList().DelFirstCommand();
            }
        }
        ++it;
    }
    return taken;
}

bool TServerClasses::FreeSc(const QString& id)
{
    const std::lock_guard lock(fCmdLock);
    const auto session = find(id.toLower());
    if (session != Sces.end())
        Sces.erase(session);
    return true;
}

int TServerClasses::SessionCount() const
{
    const std::lock_guard lock(fCmdLock);
    return int(Sces.size());
}

bool TServerClasses::HasSession(const QString& id) const
{
    const std::lock_guard lock(fCmdLock);
    const QString key = id.toLower();
    return std::any_of(Sces.begin(), Sces.end(), [&](const auto& s) { return s->ID() == key; });
}
