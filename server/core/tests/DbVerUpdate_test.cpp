// The schema version check: its outcomes, its log entries, and two checks arriving at once.

#include "server/core/DbVerUpdate.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QFile>
#include <latch>
#include <thread>

namespace {

using namespace coretest;

// Looks at the version scripts as lists of statements, then runs CheckDbVersion on copies of the
// template brought to different starting states. A copy starts at version 0 with no version table;
// setup statements shape it, and a test then compares results such as the return value, the
// message, the log file and the system tables. Script 1 makes its views before the version table,
// so the views left behind show how far a failed run came. The constant below must match the
// script to the character, spaces included, because it is compared with a statement and searched
// for in the log.
const QString kCreateVersionTable =
    QStringLiteral("CREATE TABLE VERSION_NUMBER (VER_NO    INTEGER, APP_NAME  VARCHAR(30))");

// Gives empty text for a missing log too, so "nothing logged" holds whether or not the file was
// made.
QString readLog(const QString& logFile)
{
    QFile file(logFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only views have a view source, so a table of the same name counts as 0.
int64_t viewCount(fb::Database& db, const char* name)
{
    return countOf(db, "rdb$relations",
                   QStringLiteral("rdb$relation_name = '%1' and rdb$view_source is not null").arg(QLatin1String(name)));
}

TEST(DbVersionScripts, VersionOneMakesTheSixViewsThenTheVersionRow)
{
    // The first number is the version already reached and the second the one wanted, so (0, 1)
    // gives only script 1 and (1, 1) gives nothing.
    const QStringList statements = CollectVersionScripts(0, 1);
    ASSERT_EQ(statements.size(), 8);
    const char* const views[] = {"SRDZBST", "ZCDZBST", "CGDZBST", "CGTHDZBST", "XSDZBST", "XSTHDZBST"};
    // The blank after the name keeps a longer view name from passing.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(statements[i].startsWith(QStringLiteral("CREATE OR ALTER VIEW ") + QLatin1String(views[i]) + u' '))
            << statements[i].left(40).toStdString();
    EXPECT_EQ(statements[6], kCreateVersionTable);
    EXPECT_EQ(statements[7], "insert into VERSION_NUMBER(VER_NO, APP_NAME) VALUES (1, 'qvjyjxc')");
    EXPECT_TRUE(CollectVersionScripts(1, 1).isEmpty());
    EXPECT_THROW(CollectVersionScripts(0, CurrentDbVersion + 1), std::out_of_range);
    // Each later script ends by writing its number.
    for (int version = 2; version <= CurrentDbVersion; ++version)
        EXPECT_EQ(CollectVersionScripts(version - 1, version).last(),
                  QStringLiteral("update VERSION_NUMBER set VER_NO = %1").arg(version));
}

// The indexes of a table whose names start with "IDX_": one row a column, with the index's name
// and its direction (1: descending), in the order of the names and of the columns.
std::vector<Row> indexesOf(fb::Database& db, const char* table)
{
    // System names are padded with blanks, hence the trims; an index with a null type counts as
    // ascending, 0.
    return selectAll(db, QStringLiteral("select trim(i.rdb$index_name), coalesce(i.rdb$index_type, 0), "
                                        "trim(s.rdb$field_name) from rdb$indices i join rdb$index_segments s "
                                        "on s.rdb$index_name = i.rdb$index_name "
                                        "where i.rdb$relation_name = '%1' and i.rdb$index_name starting with 'IDX_' "
                                        "order by 1, s.rdb$field_position")
                                    .arg(QLatin1String(table)));
}

// Both directions of (column, ID) for each column, named IDX_<table>_<column>_ID[_DESC].
std::vector<Row> sortIndexes(const char* table, std::initializer_list<const char*> columns)
{
    std::vector<Row> rows;
    // The columns must be given in alphabetical order, because indexesOf sorts by index name. For
    // SPZL, "BZ" gives IDX_SPZL_BZ_ID with direction 0 and IDX_SPZL_BZ_ID_DESC with 1, each as a
    // row for BZ and a row for ID: four rows a column.
    for (const char* column : columns) {
        const QString name = QStringLiteral("IDX_%1_%2_ID").arg(QLatin1String(table), QLatin1String(column));
        for (const auto& [suffix, descending] : {std::pair{"", 0}, std::pair{"_DESC", 1}}) {
            rows.push_back({name + QLatin1String(suffix), Int(descending), QString::fromLatin1(column)});
            rows.push_back({name + QLatin1String(suffix), Int(descending), QStringLiteral("ID")});
        }
    }
    return rows;
}

TEST(DbVersionCheck, AVersionOneDatabaseGetsAnIndexForEachSortOfTheBasicDataListsBothWays)
{
    AccountSet set;
    runAll(set.db, CollectVersionScripts(0, 1));
    // Two goods share a name, so the indexes are built over rows whose first key column repeats.
    runAll(set.db, {"insert into spzl (id, spmc) values ('G1', '苹果')",
                    "insert into spzl (id, spmc, xhgg) values ('G2', '苹果', '大')"});
    QString message;
    ASSERT_TRUE(CheckDbVersion(message, set.db, "zt1", set.logFile())) << message.toStdString();
    EXPECT_EQ(message, "");
    // A literal 2, not CurrentDbVersion: a further version script changes the number expected
    // here.
    EXPECT_EQ(selectAll(set.db, "select ver_no from VERSION_NUMBER"), (std::vector<Row>{{Int(2)}}));
    EXPECT_EQ(indexesOf(set.db, "SPZL"), sortIndexes("SPZL", {"BZ", "DW", "JJ", "JM", "KCS", "SJ", "SPMC", "XHGG"}));
    EXPECT_EQ(indexesOf(set.db, "WLDWZL"), sortIndexes("WLDWZL", {"DWMC"}));
    EXPECT_EQ(indexesOf(set.db, "YGZL"), sortIndexes("YGZL", {"YGXM"}));
}

TEST(DbVersionScripts, VersionTwoIndexesTheKindsOfTheSharedHeaderTablesThenCountsItself)
{
    const QStringList statements = CollectVersionScripts(1, 2);
    // An expression index serves only conditions written with the same expression, so the "+ 0"
    // matters as much as the column.
    EXPECT_TRUE(statements.contains("CREATE INDEX IDX_XSDZB_DJLX ON XSDZB COMPUTED BY (DJLX + 0)"));
    EXPECT_TRUE(statements.contains("CREATE INDEX IDX_CGDZB_DJLX ON CGDZB COMPUTED BY (DJLX + 0)"));
    EXPECT_EQ(statements.last(), "update VERSION_NUMBER set VER_NO = 2");
}

struct Outcome {
    const char* name;
    QStringList setup;
    bool ok;
    const char* message;
    qint64 logCode;  // 0: nothing logged
};

TEST(DbVersionCheck, OutcomesAndTheirTexts)
{
    // A database without the version table counts as version 0 and gets every script. The marker
    // is compared with regard to letter case, so the one in capitals is taken for another
    // application's.
    const Outcome cases[] = {
        {"current version", CollectVersionScripts(0, CurrentDbVersion), true, "", 0},
        {"version one", CollectVersionScripts(0, 1), true, "", 0},
        {"no version table yet", {}, true, "", 0},
        {"marker in capitals", {kCreateVersionTable, "insert into VERSION_NUMBER values (1, 'QVJYJXC')"}, false,
         "此数据库不是本软件所使用的数据库！", 0},
        {"another application", {kCreateVersionTable, "insert into VERSION_NUMBER values (1, 'other')"}, false,
         "此数据库不是本软件所使用的数据库！", 0},
        {"newer version",
         {kCreateVersionTable,
          QStringLiteral("insert into VERSION_NUMBER values (%1, 'qvjyjxc')").arg(CurrentDbVersion + 1)},
         false,
         "所选择的账套其数据库版本号高于当前所使用的软件版本号，请下载最新版本的软件使用！", 0},
        {"empty version table", {kCreateVersionTable}, false, "此数据库有被人为更改的可能，请联系厂家检修！", 0},
        {"two version rows",
         {kCreateVersionTable, "insert into VERSION_NUMBER values (1, 'qvjyjxc')",
          "insert into VERSION_NUMBER values (1, 'qvjyjxc')"},
         false, "此数据库有被人为更改的可能，请联系厂家检修！", 0},
        {"version table without VER_NO", {"CREATE TABLE VERSION_NUMBER (APP_NAME VARCHAR(30))"}, false,
         "检查数据库版本时失败2！", DbVersionReadErrorCode},
        // A view of that name is not the table: the script runs and its CREATE TABLE fails.
        {"view named VERSION_NUMBER",
         {"CREATE VIEW VERSION_NUMBER (VER_NO, APP_NAME) AS SELECT 1, 'qvjyjxc' FROM RDB$DATABASE"}, false,
         "在执行数据库检查的过程中出错，请联系厂家！", DbVersionScriptErrorCode},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSet set;
        runAll(set.db, c.setup);
        // Old text in the message shows that a successful check clears it.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(CheckDbVersion(message, set.db, "zt1", set.logFile()), c.ok);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        const QString log = readLog(set.logFile());
        if (c.logCode == 0)
            EXPECT_EQ(log, "");
        else
            EXPECT_TRUE(log.contains(QString::number(c.logCode))) << log.toStdString();
        // Whatever version it started from, a successful check ends in the same state: one version
        // row, the views and both kind indexes.
        if (c.ok) {
            EXPECT_EQ(selectAll(set.db, "select ver_no, app_name from VERSION_NUMBER"),
                      (std::vector<Row>{{Int(CurrentDbVersion), Text("qvjyjxc")}}));
            EXPECT_EQ(viewCount(set.db, "XSTHDZBST"), 1);
            EXPECT_EQ(countOf(set.db, "rdb$indices", "rdb$index_name in ('IDX_XSDZB_DJLX', 'IDX_CGDZB_DJLX')"), 2);
        }
    }
}

TEST(DbVersionCheck, AFailingStatementIsLoggedAndTheOnesBeforeItStay)
{
    AccountSet set;
    // The check looks for a table and finds none, so it starts from script 1, whose seventh
    // statement, CREATE TABLE, meets the name already taken.
    set.db.execute("CREATE VIEW VERSION_NUMBER (VER_NO, APP_NAME) AS SELECT 1, 'qvjyjxc' FROM RDB$DATABASE");
    QString message;
    EXPECT_FALSE(CheckDbVersion(message, set.db, "zt1", set.logFile()));
    const QString log = readLog(set.logFile());
    EXPECT_TRUE(log.contains(QStringLiteral(" sql:") + kCreateVersionTable)) << log.toStdString();
    EXPECT_TRUE(log.contains("VERSION_NUMBER")) << log.toStdString();
    // The six statements before the failing one are not rolled back with it. They are CREATE OR
    // ALTER, so a later run can repeat them.
    for (const char* view : {"SRDZBST", "ZCDZBST", "CGDZBST", "CGTHDZBST", "XSDZBST", "XSTHDZBST"})
        EXPECT_EQ(viewCount(set.db, view), 1) << view;
}

TEST(DbVersionCheck, AnUnusableConnectionFailsTheFirstStep)
{
    AccountSet set;
    // Never attached; the account set here only lends its log file path.
    fb::Database detached;
    QString message;
    EXPECT_FALSE(CheckDbVersion(message, detached, "zt1", set.logFile()));
    EXPECT_EQ(message, "检查数据库版本时失败1！");
    EXPECT_TRUE(readLog(set.logFile()).contains(QString::number(DbVersionReadErrorCode)));
}

TEST(DbVersionCheck, ASecondCheckRunsNothing)
{
    AccountSet set;
    QString message;
    ASSERT_TRUE(CheckDbVersion(message, set.db, "zt1", set.logFile())) << message.toStdString();
    // Were the script run again, it would put this view back.
    set.db.execute("DROP VIEW XSDZBST");
    EXPECT_TRUE(CheckDbVersion(message, set.db, "zt1", set.logFile()));
    EXPECT_EQ(message, "");
    EXPECT_EQ(viewCount(set.db, "XSDZBST"), 0);
}

TEST(DbVersionCheck, TwoChecksAtOnceRunTheScriptOnceAndBothSucceed)
{
    AccountSet set;
    // Leaves the two checkers' attachments as the only ones.
    set.db.close();
    constexpr int kCheckers = 2;
    // The two clients name the account set in different letter case; it is the same set.
    const QString names[kCheckers] = {"zt1", "ZT1"};
    bool results[kCheckers] = {};
    QString messages[kCheckers];
    // An exception leaving a thread function would end the program, so each thread stores its text
    // here for the main thread to compare.
    std::string failures[kCheckers];
    std::latch start(kCheckers);

    auto check = [&](int i) {
        try {
            fb::Database db = fb::Database::attach(set.params());
            start.arrive_and_wait();  // both attached, then both check at once
            // Each thread writes only its own elements, so the arrays need no lock; they are read
            // after both joins.
            results[i] = CheckDbVersion(messages[i], db, names[i], set.logFile());
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    };
    std::thread first(check, 0);
    std::thread second(check, 1);
    first.join();
    second.join();

    for (int i = 0; i < kCheckers; ++i) {
        EXPECT_EQ(failures[i], "") << i;
        EXPECT_TRUE(results[i]) << i << ": " << messages[i].toStdString();
    }
    fb::Database db = fb::Database::attach(set.params());
    // Had both run the script, the second CREATE TABLE would have failed or a second version row
    // been added; the empty log shows that neither check met an error.
    EXPECT_EQ(countOf(db, "VERSION_NUMBER"), 1);
    EXPECT_EQ(readLog(set.logFile()), "");
}

} // namespace
