#include "common/TimeKeys.h"

#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Local wall-clock time as milliseconds counted like UTC ones.
qint64 wallMs(const QDateTime& local)
{
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).toMSecsSinceEpoch();
}

qint64 keyMs(const QString& key17)
{
    const QDateTime t = QDateTime::fromString(key17, "yyyyMMddhhmmsszzz");
    EXPECT_TRUE(t.isValid()) << key17.toStdString();
    return wallMs(t);
}

TEST(TimeKeys, KeysFromSeveralThreadsAreDistinctDigitStrings)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<QStringList> keys(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&keys, t] {
            for (int i = 0; i < kPerThread; ++i)
                keys[t].append(i % 2 ? NewTimeKey15() : NewTimeKey17());
        });
    }
    for (auto& th : threads)
        th.join();

    const QRegularExpression digits15("^\\d{15}$");
    const QRegularExpression digits17("^\\d{17}$");
    QSet<QString> moments; // every key as its 15-digit moment, so the two kinds are compared too
    for (const QStringList& list : keys) {
        for (int i = 0; i < list.size(); ++i) {
            const QString& key = list[i];
            ASSERT_TRUE((i % 2 ? digits15 : digits17).match(key).hasMatch()) << key.toStdString();
            moments.insert(key.right(15));
            if (i >= 2) { // each thread's keys of one kind rise
                EXPECT_LT(list[i - 2], key);
            }
        }
    }
    EXPECT_EQ(moments.size(), kThreads * kPerThread);
}

TEST(TimeKeys, KeysFollowTheLocalClock)
{
    const qint64 before = wallMs(QDateTime::currentDateTime());
    const QString first = NewTimeKey17();
    constexpr int kCount = 500;
    QStringList keys;
    for (int i = 0; i < kCount; ++i)
        keys.append(NewTimeKey17());
    const qint64 after = wallMs(QDateTime::currentDateTime());

    // A key is never earlier than the clock when it was asked for, and runs ahead of the clock
    // only by the keys issued within the same milliseconds.
    EXPECT_GE(keyMs(first), before);
    for (const QString& key : keys) {
        EXPECT_GT(keyMs(key), keyMs(first));
        EXPECT_LE(keyMs(key), std::max(keyMs(first), after) + kCount);
    }

    const QString short15 = NewTimeKey15();
    const QString long17 = NewTimeKey17();
    EXPECT_LT(keys.last().right(15), short15);
    EXPECT_LT(short15, long17.right(15));
    EXPECT_EQ(long17.left(2), QString::number(QDate::currentDate().year() / 100));
}

} // namespace
