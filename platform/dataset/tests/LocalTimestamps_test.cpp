// Time stamps read from the database and from both packet forms are the local-time values
// QDateTime(date, time) makes, in a zone with daylight saving: before 1970, at midnight, with
// milliseconds, at both changes of 2024 (the hour that does not exist and the one that comes
// twice), each read twice in one result so that the readers' caches answer the second time.
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ctime>

using namespace ds;

namespace {

struct Stamp {
    QDate date;
    QTime time;
};

const Stamp Stamps[] = {
    {QDate(1, 1, 1), QTime(0, 0)},
    {QDate(1893, 3, 31), QTime(23, 59, 59, 999)},  // local mean time until the next minute
    {QDate(1945, 5, 24), QTime(2, 30)},            // double summer time
    {QDate(1969, 12, 31), QTime(23, 59, 59, 999)},
    {QDate(1970, 1, 1), QTime(0, 0)},
    {QDate(2024, 1, 15), QTime(0, 0)},
    {QDate(2024, 6, 1), QTime(12, 34, 56, 789)},
    {QDate(2024, 3, 31), QTime(1, 59, 59, 999)},  // the last moment before the spring change
    {QDate(2024, 3, 31), QTime(2, 0)},            // 02:00-03:00 does not exist that night
    {QDate(2024, 3, 31), QTime(2, 30, 0, 500)},
    {QDate(2024, 3, 31), QTime(3, 0)},
    {QDate(2024, 10, 27), QTime(1, 59, 59, 999)},
    {QDate(2024, 10, 27), QTime(2, 30)},          // 02:00-03:00 comes twice that night
    {QDate(2024, 10, 27), QTime(3, 0)},
    {QDate(2038, 1, 19), QTime(3, 14, 8)},        // beyond a 32-bit time_t
    {QDate(9999, 12, 31), QTime(23, 59, 59, 999)},
};

// The process runs in a zone with daylight saving for these tests, and in its own zone after.
class LocalTimestamps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_savedTz = qgetenv("TZ");
        s_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    static void TearDownTestSuite()
    {
        if (s_hadTz)
            qputenv("TZ", s_savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(),
                  QDateTime(QDate(2024, 6, 1), QTime(12, 0)).offsetFromUtc())
            << "the test zone has no daylight saving here";
        fb::ConnectParams params;
        params.database = dir.filePath(QStringLiteral("stamps.fdb"));
        db = fb::Database::create(params);
        db.execute(QStringLiteral("create table stamps (n integer not null, ts timestamp)"));
        fb::Transaction tr = db.startTransaction();
        int n = 0;
        for (int round = 0; round < 2; ++round) {
            for (const Stamp& s : Stamps) {
                tr.execute(QStringLiteral("insert into stamps values (%1, timestamp '%2 %3')")
                               .arg(n++)
                               .arg(s.date.toString(Qt::ISODate), s.time.toString(QStringLiteral("HH:mm:ss.zzz"))));
            }
        }
        tr.commit();
    }

    Table select()
    {
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(QStringLiteral("select n, ts from stamps order by n"));
        fb::ResultSet rs = st.openCursor();
        return readResultSet(rs);
    }

    // Every row's time stamp is QDateTime(date, time) of its stamp in every respect.
    static void expectStamps(const Table& table, const char* reader)
    {
        constexpr size_t Count = std::size(Stamps);
        ASSERT_EQ(table.rows.size(), 2 * Count) << reader;
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const Stamp& s = Stamps[i % Count];
            const QDateTime expected(s.date, s.time);
            SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(QLatin1String(reader), s.date.toString(Qt::ISODate),
                                                          s.time.toString(Qt::ISODateWithMs)).toStdString());
            const auto* actual = std::get_if<QDateTime>(&table.rows[i][1]);
            ASSERT_NE(actual, nullptr);
            EXPECT_EQ(actual->isValid(), expected.isValid());
            EXPECT_EQ(actual->timeSpec(), expected.timeSpec());
            EXPECT_EQ(actual->date(), expected.date());
            EXPECT_EQ(actual->time(), expected.time());
            EXPECT_TRUE(*actual == expected);
            if (expected.isValid()) {
                EXPECT_EQ(actual->offsetFromUtc(), expected.offsetFromUtc());
                EXPECT_EQ(actual->isDaylightTime(), expected.isDaylightTime());
                EXPECT_EQ(actual->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
                EXPECT_EQ(actual->toString(Qt::ISODateWithMs), expected.toString(Qt::ISODateWithMs));
            }
        }
    }

    QTemporaryDir dir;
    fb::Database db;

private:
    static inline QByteArray s_savedTz;
    static inline bool s_hadTz = false;
};

TEST_F(LocalTimestamps, AreTheValuesQtMakesFromTheDatabaseAndBothPacketForms)
{
    const Table fetched = select();
    expectStamps(fetched, "database");

    QString error;
    const std::optional<Table> xml = readXmlPacket(writeXmlPacket(fetched.fields, fetched.rows), &error);
    ASSERT_TRUE(xml) << error.toStdString();
    expectStamps(*xml, "XML packet");

    const std::optional<Table> packed = readCborPacket(writeCborPacket(fetched.fields, fetched.rows), &error);
    ASSERT_TRUE(packed) << error.toStdString();
    expectStamps(*packed, "packed packet");
}

// Each read converts anew: after a change of zone no value of the old zone is handed out (the
// hour that Berlin skips exists in Shanghai).
TEST_F(LocalTimestamps, FollowAChangeOfZoneBetweenReads)
{
    constexpr size_t Gap = 8;  // 2024-03-31 02:00
    const Table berlin = select();
    EXPECT_FALSE(std::get<QDateTime>(berlin.rows[Gap][1]).isValid());
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    const Table shanghai = select();
    const QDateTime inShanghai = std::get<QDateTime>(shanghai.rows[Gap][1]);
    const int offset = inShanghai.offsetFromUtc();
    qputenv("TZ", "Europe/Berlin");
    tzset();
    EXPECT_TRUE(inShanghai.isValid());
    EXPECT_EQ(offset, 8 * 3600);
}

} // namespace
