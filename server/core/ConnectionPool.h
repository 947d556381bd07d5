#pragma once
// The pool of open connections to the account-set databases. Every remote call borrows one for
// the account set it names and gives it back when it ends; a connection is lent to one call at a
// time. Connections are opened on demand, one per concurrent call and account set, and kept
// until the pool is destroyed (when the service stops).

#include "platform/fb/Database.h"

#include <QString>

#include <atomic>
#include <utility>
#include <memory>
#include <mutex>
#include <vector>

class TDbCons;

// One pooled connection.
class TDbCon {
public:
    explicit TDbCon(fb::Database connection, const QString& dbDir);

    fb::Database& SqlCon() { return m_sqlCon; }
    const QString& DbDir() const { return m_dbDir; }  // lower case

private:
    friend class TDbCons;
    friend class DbConLease;

    fb::Database m_sqlCon;
    QString m_dbDir;
    std::atomic<bool> m_used{false};
};

// A connection lent to one call. Giving it back happens exactly once: when the lease ends or
// on release(), whichever comes first.
class DbConLease {
public:
    DbConLease() = default;
    DbConLease(DbConLease&& other) noexcept : m_con(std::exchange(other.m_con, nullptr)) {}
    DbConLease& operator=(DbConLease&& other) noexcept;
    DbConLease(const DbConLease&) = delete;
    DbConLease& operator=(const DbConLease&) = delete;
    ~DbConLease() { release(); }

    explicit operator bool() const { return m_con != nullptr; }
    fb::Database& db() const { return m_con->SqlCon(); }
    const QString& DbDir() const { return m_con->DbDir(); }
    // The pooled connection itself, to tell two leases apart.
    const TDbCon* connection() const { return m_con; }

    void release();

private:
    friend class TDbCons;
    explicit DbConLease(TDbCon* con) : m_con(con) {}

    TDbCon* m_con = nullptr;
};

class TDbCons {
public:
    // dataPath: the folder holding one folder per account set (ends with "/"); the database
    // administrator password opens them; open failures are logged to logFile. cachePages: the
    // page cache of each account set's database (fb::ConnectParams::cachePages).
    TDbCons(const QString& dataPath, const QString& dbPassword, const QString& logFile, int cachePages = 0);
    // Every lease must have ended.
    ~TDbCons();
    TDbCons(const TDbCons&) = delete;
    TDbCons& operator=(const TDbCons&) = delete;

    // Lends a free connection to dataPath + dbDir + "/data.mdb" (folder names compare without
    // case), opening a new one when all are lent. An empty lease when the database cannot be
    // opened (logged with 201101191445) or when dbDir is not a plain folder name (not logged).
    DbConLease GetCon(const QString& dbDir);

    // Whether dbDir names a folder directly under the data folder: not empty, and without a path
    // separator, a drive colon or "..".
    static bool IsPlainFolderName(const QString& dbDir);

    // Open connections, lent or not.
    int ConnectionCount() const;

private:
    const QString m_dataPath;
    const QString m_dbPassword;
    const QString m_logFile;
    const int m_cachePages;
    mutable std::mutex fCmdLock;  // guards the search and the growth of DbConArr
    std::vector<std::unique_ptr<TDbCon>> DbConArr;
};
