// The connection pool on real embedded databases: reuse by folder name, one call per attachment,
// refused folder names and databases that cannot be opened.
#include "server/core/ConnectionPool.h"

#include "common/IniHelpers.h"
#include "platform/fb/Firebird.h"
#include "server/core/ServerSettings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs TDbCons against database files in a temporary folder that the fixture makes anew for each
// test, with data/zt01/data.mdb holding one empty table. A test builds its own pool over that data
// folder and takes leases with GetCon; a lease that tests false means no connection was given.
// Identity is judged by the address from connection(), growth by ConnectionCount(). A lease gives
// its connection back when it goes out of scope, so the inner blocks decide what is free at the
// next call.
class ConnectionPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data/zt01")));
        fb::ConnectParams params;
        params.database = dataPath() + QStringLiteral("zt01/data.mdb");
        fb::Database::create(params).execute(QStringLiteral("create table t (n integer)"));
    }

    QString dataPath() const { return home.path() + QStringLiteral("/data/"); }
    QString logFile() const { return home.path() + QStringLiteral("/Log.txt"); }
    QString log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir home;
};

TEST_F(ConnectionPool, AFreeConnectionIsReusedWhateverTheLetterCaseOfTheFolder)
{
    TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile());
    // Kept only to compare addresses; it is not dereferenced after the lease has ended.
    const TDbCon* first = nullptr;
    {
        const DbConLease lease = pool.GetCon(QStringLiteral("ZT01"));
        ASSERT_TRUE(lease);
        EXPECT_EQ(lease.DbDir(), QStringLiteral("zt01"));
        first = lease.connection();
    }
    const DbConLease again = pool.GetCon(QStringLiteral("zt01"));
    EXPECT_EQ(again.connection(), first);
    EXPECT_EQ(pool.ConnectionCount(), 1);
}

// The server's setting DbCachePages, as the service starts its pool with it.
TEST_F(ConnectionPool, TheCacheSettingSizesTheCacheOfTheAccountSetsDatabases)
{
    const QString ini = home.path() + QStringLiteral("/Set.Ini");
    const std::pair<const char*, int> cases[] = {
        {"", DefaultDbCachePages}, {"3000", 3000}, {"0", DefaultDbCachePages}, {"-5", DefaultDbCachePages},
        {"many", DefaultDbCachePages},
    };
    for (const auto& [text, pages] : cases) {
        SCOPED_TRACE(text);
        // Each round starts without the file, so no earlier key remains. For the empty text
        // nothing is written, and the settings come from a file that does not exist.
        QFile::remove(ini);
        if (*text)
            IniWriteString(QStringLiteral("DbCachePages"), QString::fromLatin1(ServerSettingsSection),
                           QString::fromLatin1(text), ini);
        const ServerSettings settings = ReadServerSettings(ini);
        EXPECT_EQ(settings.DbCachePages, pages);
        TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile(), settings.DbCachePages);
        const DbConLease lease = pool.GetCon(QStringLiteral("zt01"));
        ASSERT_TRUE(lease);
        fb::Transaction tr = lease.db().startTransaction({fb::Isolation::ReadCommitted, true});
        // Asks the engine for the page count it really uses, which covers the whole way from the
        // ini text to the attachment: "3000" must come back as 3000, "-5" as the default.
        fb::Statement st = tr.prepare(QStringLiteral("select mon$page_buffers from mon$database"));
        fb::ResultSet rs = st.openCursor();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(std::get<int64_t>(rs.value(0)), pages);
    }
}

TEST_F(ConnectionPool, CallsAtTheSameTimeGetTheirOwnAttachments)
{
    TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile());
    {
        DbConLease a = pool.GetCon(QStringLiteral("zt01"));
        // The first lease is still held, so the same folder in other letters must bring a second
        // attachment.
        DbConLease b = pool.GetCon(QStringLiteral("Zt01"));
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.connection(), b.connection());
        EXPECT_NE(&a.db(), &b.db());
        EXPECT_TRUE(a.db().isConnected() && b.db().isConnected());
    }
    EXPECT_EQ(pool.ConnectionCount(), 2);
    // Later calls reuse either entry.
    DbConLease c = pool.GetCon(QStringLiteral("zt01"));
    DbConLease d = pool.GetCon(QStringLiteral("zt01"));
    EXPECT_TRUE(c && d);
    EXPECT_EQ(pool.ConnectionCount(), 2);
}

TEST_F(ConnectionPool, NoAttachmentIsLentToTwoThreadsAtOnce)
{
    TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile());
    std::mutex holdersLock;
    // Current number of leases per connection, guarded by holdersLock; a count of 2 means two
    // threads hold the same one.
    std::map<const TDbCon*, int> holders;
    std::atomic<int> shared{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                DbConLease lease = pool.GetCon(QStringLiteral("zt01"));
                if (!lease) {
                    ADD_FAILURE() << "no connection";
                    return;
                }
                {
                    const std::lock_guard lock(holdersLock);
                    if (++holders[lease.connection()] > 1)
                        ++shared;
                }
                fb::Transaction tr = lease.db().startTransaction({fb::Isolation::ReadCommitted, true});
                tr.commit();
                {
                    // The count goes down before the lease ends at the close of the round. The
                    // other way round, another thread could be lent the connection and count
                    // itself in first, which would look like sharing.
                    const std::lock_guard lock(holdersLock);
                    --holders[lease.connection()];
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared.load(), 0);
    // Four threads hold at most one lease each, so more than four entries would mean a free one
    // was passed over. Fewer are fine when calls do not overlap.
    EXPECT_LE(pool.ConnectionCount(), 4);
}

TEST_F(ConnectionPool, FolderNamesThatLeaveTheDataFolderAreRefusedUnlogged)
{
    // The template beside the folders must never be opened through an empty name.
    QFile::copy(dataPath() + QStringLiteral("zt01/data.mdb"), dataPath() + QStringLiteral("data.mdb"));
    TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile());
    // "zt01/" and "../data/zt01" lead to a database that exists, so the refusal must come from the
    // name and not from a failed open. "x..y" is refused as well, though it would stay inside the
    // folder.
    for (const char* name : {"", "zt01/", "../data/zt01", "zt01\\..", "..", "c:zt01", "x..y"}) {
        EXPECT_FALSE(pool.GetCon(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(pool.ConnectionCount(), 0);
    EXPECT_FALSE(QFile::exists(logFile()));
}

TEST_F(ConnectionPool, AMissingDatabaseIsLoggedAndLeavesThePoolAsItWas)
{
    TDbCons pool(dataPath(), QStringLiteral("wrenfolio"), logFile());
    // Holding a lease puts one entry in the pool, so the failed call below must neither add to the
    // count nor take this entry away.
    const DbConLease held = pool.GetCon(QStringLiteral("zt01"));
    EXPECT_FALSE(pool.GetCon(QStringLiteral("zt99")));
    EXPECT_EQ(pool.ConnectionCount(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("201101191445"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("zt99"))) << log().toStdString();
}

} // namespace
