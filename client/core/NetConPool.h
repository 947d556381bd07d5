#pragma once
// The pool of cloned connections that the query, login, operator-list and check calls borrow,
// so that a call never waits for the main proxy.
//
// A borrower takes a connection with GetCon and gives it back by clearing OnUse, also after a
// failure (TNetConLease does both). The pool grows to the largest number of calls that were
// under way at one time; it drops only connections that can no longer carry a call.
//
// A connection may only be used by the thread that opened it, so the pool hands a thread only
// connections it opened itself, and opens a new one when none of them is free.

#include "client/core/ServerConnection.h"
#include "client/core/ServerMethodsClient.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TNetCon {
public:
    // Opens a clone of the source connection (same address) and its proxy on the calling thread.
    TNetCon(TServerConnector& connector, const TServerAddress& address);
    TNetCon(const TNetCon&) = delete;
    TNetCon& operator=(const TNetCon&) = delete;

    std::unique_ptr<TServerConnection> SqlCon;
    TServerMethods1Client SM;
    std::atomic<bool> OnUse{false};
    const std::thread::id Owner = std::this_thread::get_id();
};

class TNetConClass {
public:
    // An empty pool of clones of the connection at `address`. Failures to open a clone are
    // logged to logFile.
    TNetConClass(TServerConnector& connector, const TServerAddress& address, const QString& logFile);
    TNetConClass(const TNetConClass&) = delete;
    TNetConClass& operator=(const TNetConClass&) = delete;
    ~TNetConClass();

    // Hands out the first free and open connection of the calling thread, or a new one appended
    // to the pool (which then drops the closed ones), marked in use. When no new one can be
    // opened a closed one is handed out, whose call then fails like any call on a lost
    // connection; without one the result is false (and logged).
    bool GetCon(TNetCon*& NetCon);

    int Count() const;

private:
    TServerConnector& m_connector;
    TServerAddress m_address;
    QString m_logFile;
    mutable std::mutex fLock;
    std::vector<std::unique_ptr<TNetCon>> NetCons;
};

// A borrowed pool connection, given back when the lease ends.
class TNetConLease {
public:
    // No pool (not connected) lends nothing.
    explicit TNetConLease(TNetConClass* pool)
    {
        if (pool && !pool->GetCon(m_con))
            m_con = nullptr;
    }
    ~TNetConLease() { Release(); }
    TNetConLease(const TNetConLease&) = delete;
    TNetConLease& operator=(const TNetConLease&) = delete;

    explicit operator bool() const { return m_con != nullptr; }
    TServerMethods1Client& SM() const { return m_con->SM; }

    void Release()
    {
        if (m_con)
            m_con->OnUse = false;
        m_con = nullptr;
    }

private:
    TNetCon* m_con = nullptr;
};
