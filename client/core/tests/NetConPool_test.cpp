// The pool of cloned connections: it grows only when every connection of the calling thread is
// in use, never hands one connection to two borrowers at once, and never lends a closed one.

#include "client/core/NetConPool.h"
#include "client/core/tests/ScriptedServer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

class NetConPoolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString logFile = dir.filePath(QStringLiteral("Log.txt"));
    ScriptedServer server;
    TNetConClass pool{server, TServerAddress{QStringLiteral("127.0.0.1"), 1687, QStringLiteral("pw")}, logFile};
};

TEST_F(NetConPoolTest, GrowsOnlyWhenEveryConnectionIsInUse)
{
    TNetCon* a = nullptr;
    TNetCon* b = nullptr;
    ASSERT_TRUE(pool.GetCon(a));
    ASSERT_TRUE(pool.GetCon(b));  // a is in use: a second one is opened
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->OnUse);
    EXPECT_EQ(pool.Count(), 2);

    a->OnUse = false;
    TNetCon* c = nullptr;
    ASSERT_TRUE(pool.GetCon(c));
    EXPECT_EQ(c, a);  // the first free one
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(server.connectCount(), 2);
    EXPECT_EQ(server.lastAddress().Password, QStringLiteral("pw"));  // clones have the source's settings
}

TEST_F(NetConPoolTest, AClosedConnectionIsDroppedAndReplaced)
{
    TNetCon* a = nullptr;
    TNetCon* b = nullptr;
    ASSERT_TRUE(pool.GetCon(a));
    ASSERT_TRUE(pool.GetCon(b));
    a->SqlCon->Abort();  // as a call that failed at the transport leaves it
    a->OnUse = false;
    b->SqlCon->Abort();  // closed, but still in use: its borrower gives it back first

    TNetCon* c = nullptr;
    ASSERT_TRUE(pool.GetCon(c));
    EXPECT_TRUE(c->SqlCon->IsOpen());
    EXPECT_EQ(pool.Count(), 2);  // b, and the new one in a's place
    EXPECT_EQ(server.connectCount(), 3);

    // The server away: no fresh one can be opened, so the closed one is lent, and its call
    // reports the loss.
    b->OnUse = false;
    c->SqlCon->Abort();
    c->OnUse = false;
    server.refuseConnects = true;
    TNetCon* d = nullptr;
    ASSERT_TRUE(pool.GetCon(d));
    EXPECT_FALSE(d->SqlCon->IsOpen());
    d->OnUse = false;

    // Back again: a fresh one, and the closed ones are gone.
    server.refuseConnects = false;
    TNetCon* e = nullptr;
    ASSERT_TRUE(pool.GetCon(e));
    EXPECT_TRUE(e->SqlCon->IsOpen());
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(NetConPoolTest, TwoThreadsNeverShareAConnection)
{
    std::mutex mutex;
    std::set<TNetCon*> held;                   // borrowed right now
    std::set<TNetCon*> usedBy[2];              // every connection each thread had
    int doubleLends = 0;
    const auto borrower = [&](int self) {
        for (int i = 0; i < 300; ++i) {
            TNetCon* outer = nullptr;
            TNetCon* inner = nullptr;
            ASSERT_TRUE(pool.GetCon(outer));
            if (i % 2 == 0) {
                ASSERT_TRUE(pool.GetCon(inner));  // two calls under way on one thread
            }
            {
                const std::lock_guard lock(mutex);
                for (TNetCon* con : {outer, inner}) {
                    if (!con)
                        continue;
                    if (!held.insert(con).second)
                        ++doubleLends;
                    usedBy[self].insert(con);
                }
            }
            std::this_thread::yield();
            {
                const std::lock_guard lock(mutex);
                held.erase(outer);
                held.erase(inner);
            }
            outer->OnUse = false;
            if (inner)
                inner->OnUse = false;
        }
    };
    std::thread first(borrower, 0);
    std::thread second(borrower, 1);
    first.join();
    second.join();

    EXPECT_EQ(doubleLends, 0);
    EXPECT_EQ(pool.Count(), 4);  // two per thread: the most that were under way at once
    for (TNetCon* con : usedBy[0])
        EXPECT_FALSE(usedBy[1].count(con)) << "a connection was used by both threads";
}

TEST_F(NetConPoolTest, AConnectionThatCannotBeOpenedIsLogged)
{
    server.refuseConnects = true;
    TNetCon* con = nullptr;
    EXPECT_FALSE(pool.GetCon(con));
    EXPECT_EQ(pool.Count(), 0);
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("错误号：201110061024")));
    EXPECT_TRUE(text.contains(QStringLiteral("无法连接服务器")));
}

}  // namespace
