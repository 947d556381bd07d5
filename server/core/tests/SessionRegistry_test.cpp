// The session registry: fan-out of notices, the queue limit, ageing by the minute counter, and
// the identifiers it issues.
#include "server/core/SessionRegistry.h"

#include "common/CmdIds.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

TCommandInfo notice(int32_t id, int tag)
{
    TCommandInfo cmd;
    cmd.MessageID = id;
    cmd.Par1 = Variant::fromString(QStringLiteral("xsdzbst"));
    cmd.Par2 = Variant::fromInt32(tag);
    return cmd;
}

// Every notice the session has queued, oldest first, by their Par2 tags.
std::vector<int> drain(TServerClasses& registry, const QString& id)
{
    std::vector<int> tags;
    for (TCommandInfo cmd = registry.GetCmd(id); cmd.MessageID != CmdId::Nothing; cmd = registry.GetCmd(id))
        tags.push_back(cmd.Par2.toInt());
    return tags;
}

QString login(TServerClasses& registry, const QString& dbDir, QString id = {})
{
    registry.AddSc(id, dbDir);
    return id;
}

TEST(SessionRegistry, ANoticeReachesTheOtherSessionsOfItsAccountSetOnly)
{
    TServerClasses registry;
    const QString a = login(registry, QStringLiteral("zt01"));
    const QString b = login(registry, QStringLiteral("ZT01"));  // folder names ignore case
    const QString c = login(registry, QStringLiteral("zt01"));
    const QString other = login(registry, QStringLiteral("zt02"));

    registry.AddCmd(a.toUpper(), QStringLiteral("Zt01"), notice(CmdId::RecordAdded, 7));

    EXPECT_EQ(drain(registry, a), std::vector<int>{});
    EXPECT_EQ(drain(registry, b), std::vector<int>{7});
    EXPECT_EQ(drain(registry, c), std::vector<int>{7});
    EXPECT_EQ(drain(registry, other), std::vector<int>{});
}

TEST(SessionRegistry, AQueueKeepsTheNewest31NoticesInOrder)
{
    TServerClasses registry;
    const QString sender = login(registry, QStringLiteral("zt01"));
    const QString idle = login(registry, QStringLiteral("zt01"));
    for (int tag = 1; tag <= 40; ++tag)
        registry.AddCmd(sender, QStringLiteral("zt01"), notice(CmdId::RecordChanged, tag));

    std::vector<int> expected;
    for (int tag = 10; tag <= 40; ++tag)
        expected.push_back(tag);
    EXPECT_EQ(drain(registry, idle), expected);
}

TEST(SessionRegistry, NoticesOfNothingAndOfExcelImportsAreNeverQueued)
{
    for (const int32_t id : {CmdId::Nothing, CmdId::ExcelImported}) {
        TServerClasses registry;
        const QString sender = login(registry, QStringLiteral("zt01"));
        const QString receiver = login(registry, QStringLiteral("zt01"));
        registry.AddCmd(sender, QStringLiteral("zt01"), notice(id, 1));
        registry.AddCmd(sender, QStringLiteral("zt01"), notice(CmdId::RecordDeleted, 2));
        EXPECT_EQ(drain(registry, receiver), std::vector<int>{2}) << id;
    }
}

TEST(SessionRegistry, ASessionThatStopsPollingIsRemovedByAnotherPollAfterTenSteps)
{
    TServerClasses registry;
    const QString poller = login(registry, QStringLiteral("zt01"));
    for (int i = 0; i < 5; ++i)
        registry.AdvanceMinuteCounter();
    const QString idle = login(registry, QStringLiteral("zt01"));  // stamped at 5
    registry.AddCmd(poller, QStringLiteral("zt01"), notice(CmdId::RecordAdded, 1));

    struct Step { int counter; bool idleSurvives; };
    for (const Step step : {Step{15, true}, Step{16, false}}) {
        while (registry.MinuteCounter() < step.counter)
            registry.AdvanceMinuteCounter();
        registry.GetCmd(poller);
        EXPECT_EQ(registry.HasSession(idle), step.idleSurvives) << "poll at " << step.counter;
    }
    // The poller itself was last stamped long before; its own poll keeps it.
    EXPECT_TRUE(registry.HasSession(poller));
}

TEST(SessionRegistry, LoginsKeepReplaceOrRegisterSessions)
{
    TServerClasses registry;
    const QString sender = login(registry, QStringLiteral("zt01"));
    const QString first = login(registry, QStringLiteral("zt01"));
    registry.AddCmd(sender, QStringLiteral("zt01"), notice(CmdId::RecordAdded, 1));

    // The same identifier on the same account set keeps the session and its queue.
    EXPECT_EQ(login(registry, QStringLiteral("zt01"), first), first);
    EXPECT_EQ(registry.SessionCount(), 2);
    EXPECT_EQ(drain(registry, first), std::vector<int>{1});

    // On another account set it gets a new session; the old one, with the other set's queue, goes.
    registry.AddCmd(sender, QStringLiteral("zt01"), notice(CmdId::RecordAdded, 2));
    const QString moved = login(registry, QStringLiteral("zt02"), first);
    EXPECT_NE(moved, first);
    EXPECT_FALSE(registry.HasSession(first));
    EXPECT_EQ(drain(registry, moved), std::vector<int>{});

    // An identifier the registry does not know (the server restarted) is registered as it is.
    EXPECT_EQ(login(registry, QStringLiteral("zt01"), QStringLiteral("240101120000000")),
              QStringLiteral("240101120000000"));
    EXPECT_TRUE(registry.HasSession(QStringLiteral("240101120000000")));

    // Logging out removes the session; polling with an unknown identifier makes none.
    registry.FreeSc(moved);
    EXPECT_FALSE(registry.HasSession(moved));
    EXPECT_EQ(registry.GetCmd(moved).MessageID, CmdId::Nothing);
    EXPECT_FALSE(registry.HasSession(moved));
}

TEST(SessionRegistry, IssuedIdentifiersAreUniqueAcrossThreads)
{
    TServerClasses registry;
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::vector<QString>> issued(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                issued[size_t(t)].push_back(login(registry, QStringLiteral("zt01")));
        });
    }
    for (std::thread& w : workers)
        w.join();

    std::set<QString> distinct;
    for (const auto& ids : issued) {
        for (const QString& id : ids) {
            EXPECT_EQ(id.size(), 15) << id.toStdString();
            distinct.insert(id);
        }
    }
    EXPECT_EQ(distinct.size(), size_t(threads * perThread));
    EXPECT_EQ(registry.SessionCount(), threads * perThread);
}

} // namespace
