// Backup and restore through the embedded service manager.

#include "platform/fb/tests/FbTestDatabase.h"

#include <QFile>

namespace {

using fbtest::Row;

// The values are ones a careless copy would damage: text outside ASCII, a blob that starts with a
// zero byte, the smallest negative step of four decimals, milliseconds, and NULLs.
const QStringList kSchema = {
    "create table goods (id integer not null primary key, name varchar(30), price numeric(18,4),"
    " photo blob sub_type binary, made timestamp)",
    "insert into goods values (1, '苹果', 12.3456, x'00FF10', '2024-01-02 03:04:05.678')",
    "insert into goods values (2, 'pear', -0.0001, null, null)",
};

// The order by makes the row lists comparable with ==.
const QString kContents = QStringLiteral("select id, name, price, photo, made from goods order by id");

class FbServices : public ::testing::Test {
protected:
    std::vector<Row> contentsOf(const QString& file)
    {
        // Attaches anew on each call, so the rows are read from the named file itself.
        fb::Database db = fb::Database::attach(dbs.params(file));
        return fbtest::selectAll(db, kContents);
    }

    fbtest::TempDatabases dbs;
    fb::ServiceParams service;
};

TEST_F(FbServices, BackupThenRestoreGivesTheSameContents)
{
    fb::Database source = dbs.create(kSchema, "source.fdb");
    const std::vector<Row> expected = fbtest::selectAll(source, kContents);
    // Guards the comparisons below, which two empty results would also pass.
    ASSERT_EQ(expected.size(), 2u);

    // The source stays attached during the backup, as on a running server.
    const QString backup = dbs.path("source.fbk");
    fb::backupDatabase(service, dbs.path("source.fdb"), backup);
    ASSERT_GT(QFile(backup).size(), 0);

    // Without replace the target must not exist yet, and copy.fdb does not.
    fb::restoreDatabase(service, backup, dbs.path("copy.fdb"), false);
    EXPECT_EQ(contentsOf("copy.fdb"), expected);

    // Replace an existing database that holds other data.
    dbs.create({"create table other (x integer)"}, "target.fdb").close();
    fb::restoreDatabase(service, backup, dbs.path("target.fdb"), true, 16384);
    // The old target had no goods table, so this select works only if the contents were really
    // replaced.
    EXPECT_EQ(contentsOf("target.fdb"), expected);
}

TEST_F(FbServices, FailuresRaise)
{
    EXPECT_THROW(fb::backupDatabase(service, dbs.path("missing.fdb"), dbs.path("missing.fbk")), fb::Error);
    EXPECT_THROW(fb::restoreDatabase(service, dbs.path("missing.fbk"), dbs.path("new.fdb"), false), fb::Error);

    dbs.create(kSchema, "source.fdb").close();
    const QString backup = dbs.path("source.fbk");
    fb::backupDatabase(service, dbs.path("source.fdb"), backup);
    // The backup is valid, which leaves the existing target as the only reason for the restore to
    // fail.
    dbs.create({}, "existing.fdb").close();
    EXPECT_THROW(fb::restoreDatabase(service, backup, dbs.path("existing.fdb"), false), fb::Error)
        << "without replace an existing file is kept";
    EXPECT_TRUE(contentsOf("source.fdb").size() == 2u);
}

} // namespace
