/*
 * Replaces or drops the shared connection under the lock that Use() takes, so no running use sees
 * it change.
 */
#include "server/core/AccountSetList.h"

void AccountSetList::Connect(const fb::ConnectParams& params)
{
    const std::lock_guard lock(m_lock);
    // Dropped before attaching, so a throwing attach leaves the empty handle and not the old
    // connection.
    m_db = fb::Database();
    m_db = fb::Database::attach(params);
}

void AccountSetList::Disconnect()
{
    const std::lock_guard lock(m_lock);
    m_db = fb::Database();
}
