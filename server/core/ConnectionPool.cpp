/*
 * Lends database connections from a list that grows when no idle one matches the folder and
 * shrinks only when the pool is destroyed. GetCon searches and extends the list under fCmdLock and
 * marks the chosen entry used; the lease clears that mark without taking the lock. Leases hold raw
 * pointers into the pool, so the pool must outlive them.
 */
#include "server/core/ConnectionPool.h"

#include "common/ErrorLog.h"
#include "server/core/ServerLog.h"

namespace {

constexpr qint64 OpenFailedCode = 201101191445;

} // namespace

TDbCon::TDbCon(fb::Database connection, const QString& dbDir)
    : m_sqlCon(std::move(connection)), m_dbDir(dbDir.toLower())
{
}

DbConLease& DbConLease::operator=(DbConLease&& other) noexcept
{
    // Without this test a self-move would release the connection and leave the lease empty.
    if (this != &other) {
        release();
        m_con = std::exchange(other.m_con, nullptr);
    }
    return *this;
}

// The release store pairs with the acquire load in GetCon, so the next borrower sees all that this
// one did to the connection. Exchanging the pointer for null makes a second call do nothing.
void DbConLease::release()
{
    // The call does not touch the connection once it is marked free.
    if (TDbCon* con = std::exchange(m_con, nullptr))
        con->m_used.store(false, std::memory_order_release);
}

TDbCons::TDbCons(const QString& dataPath, const QString& dbPassword, const QString& logFile, int cachePages)
    : m_dataPath(dataPath), m_dbPassword(dbPassword), m_logFile(logFile), m_cachePages(cachePages)
{
}

TDbCons::~TDbCons()
{
    const std::lock_guard lock(fCmdLock);
    DbConArr.clear();
}

bool TDbCons::IsPlainFolderName(const QString& dbDir)
{
    return !dbDir.isEmpty() && !dbDir.contains(u'/') && !dbDir.contains(u'\\') && !dbDir.contains(u':')
        && !dbDir.contains(QStringLiteral(".."));
}

// The lock is held through the attach too, so other callers wait while a new database opens. A
// refused name and a failed open both come back as an empty lease, which callers must test before
// using db().
DbConLease TDbCons::GetCon(const QString& dbDir)
{
    if (!IsPlainFolderName(dbDir))
        return {};
    const QString dir = dbDir.toLower();
    const std::lock_guard lock(fCmdLock);
    for (const auto& con : DbConArr) {
        if (con->DbDir() == dir && !con->m_used.load(std::memory_order_acquire)) {
            // Relaxed is enough here because connections are claimed only under fCmdLock.
            con->m_used.store(true, std::memory_order_relaxed);
            return DbConLease(con.get());
        }
    }
    fb::ConnectParams params;
    params.database = m_dataPath + dir + QStringLiteral("/data.mdb");
    params.user = QStringLiteral("sysdba");
    params.password = m_dbPassword;
    params.charset = QStringLiteral("UTF8");
    params.cachePages = m_cachePages;
    try {
        auto con = std::make_unique<TDbCon>(fb::Database::attach(params), dir);
        con->m_used.store(true, std::memory_order_relaxed);
        DbConArr.push_back(std::move(con));
        // The pointer stays valid when the vector grows, since its elements are unique_ptrs and
        // the TDbCon objects do not move.
        return DbConLease(DbConArr.back().get());
    } catch (const std::exception& e) {
        WriteErrorLog(EngineMessage(e), m_logFile, OpenFailedCode);
        return {};
    }
}

int TDbCons::ConnectionCount() const
{
    const std::lock_guard lock(fCmdLock);
    return int(DbConArr.size());
}
