#pragma once
// The connection to the account-set list "main.mdb". The main window and the remote method that
// lists the account sets share it, so every use goes through Use(), under one lock.

#include "platform/fb/Database.h"

#include <QString>

#include <mutex>

class AccountSetList {
public:
    // (Re)opens the connection to the list database; the engine's failure propagates (fb::Error)
    // and leaves the list without a connection.
    void Connect(const fb::ConnectParams& params);
    void Disconnect();

    // Runs use(db) under the lock; db is not connected when Connect has not succeeded.
    template <typename F>
    auto Use(F&& use)
    {
        const std::lock_guard lock(m_lock);
        return use(m_db);
    }

private:
    std::mutex m_lock;
    fb::Database m_db;
};
