// Engine failures: their texts, and that a failed write leaves nothing behind.

#include "platform/fb/tests/FbTestDatabase.h"

namespace {

// Runs in order, since the foreign key of child needs parent to exist. The names are unquoted, so
// the engine stores them in upper case and pk_parent shows up in messages as PK_PARENT. The single
// row (1, 'A') is what the duplicates in the tests collide with.
const QStringList kSchema = {
    "create table parent (id integer not null, code varchar(10), constraint pk_parent primary key (id),"
    " constraint UNQ1_PARENT unique (code))",
    "create table child (id integer not null primary key, parent_id integer,"
    " constraint FK_CHILD_PARENT foreign key (parent_id) references parent (id))",
    "insert into parent (id, code) values (1, 'A')",
};

class FbErrors : public ::testing::Test {
protected:
    fbtest::TempDatabases dbs;
};

struct Violation {
    const char* name;
    const char* sql;
    int sqlCode;
    std::vector<std::string> fragments;
};

TEST_F(FbErrors, ConstraintViolationsNameTheConstraintAndTable)
{
    // Each statement breaks exactly one constraint: (2, 'A') repeats only the code, (1, 'B') only
    // the id, and 99 is no parent's id. Because each insert fails, the rows stay as they were and
    // one database serves all the cases.
    const Violation cases[] = {
        {"unique", "insert into parent (id, code) values (2, 'A')", -803,
         {"PRIMARY or UNIQUE KEY", "UNQ1_PARENT", "PARENT"}},
        {"primary_key", "insert into parent (id, code) values (1, 'B')", -803,
         {"PRIMARY or UNIQUE KEY", "PK_PARENT"}},
        {"foreign_key_insert", "insert into child (id, parent_id) values (1, 99)", -530,
         {"FOREIGN KEY", "FK_CHILD_PARENT", "PARENT"}},
    };
    fb::Database db = dbs.create(kSchema);
    for (const Violation& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db.execute(QString::fromUtf8(c.sql));
            // Not fatal, so the remaining cases still run; FAIL() would leave the test here.
            ADD_FAILURE() << "no error";
        } catch (const fb::Error& e) {
            const std::string text = e.what();
            for (const std::string& fragment : c.fragments)
                EXPECT_NE(text.find(fragment), std::string::npos) << fragment << " missing in: " << text;
            EXPECT_EQ(e.sqlCode(), c.sqlCode) << text;
            EXPECT_NE(text.find("SQLCODE: " + std::to_string(c.sqlCode)), std::string::npos) << text;
            EXPECT_NE(e.gdsCode(), 0);
        }
    }
}

TEST_F(FbErrors, DeletingAReferencedRowNamesTheForeignKey)
{
    fb::Database db = dbs.create(kSchema);
    // Parent 1 now has a child, which is what makes the engine refuse the delete.
    db.execute("insert into child (id, parent_id) values (1, 1)");
    try {
        db.execute("delete from parent where id = 1");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("FOREIGN KEY"), std::string::npos) << text;
        EXPECT_NE(text.find("CHILD"), std::string::npos) << text;
    }
}

TEST_F(FbErrors, SyntaxAndUnknownObjectsRaise)
{
    fb::Database db = dbs.create(kSchema);
    // One transaction serves both attempts: a failed prepare leaves it active, so the second error
    // comes from the unknown table and not from an ended transaction.
    fb::Transaction tr = db.startTransaction();
    EXPECT_THROW(tr.prepare("selec 1 from rdb$database"), fb::Error);
    try {
        tr.prepare("select * from no_such_table");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
}

TEST_F(FbErrors, FailedStatementLeavesNothingWritten)
{
    fb::Database db = dbs.create(kSchema);
    {
        fb::Transaction tr = db.startTransaction();
        tr.execute("insert into parent (id, code) values (2, 'B')");
        // Code 'A' is taken by the schema's row. The error undoes only this statement; the
        // transaction stays active with row 2 still uncommitted.
        EXPECT_THROW(tr.execute("insert into parent (id, code) values (3, 'A')"), fb::Error);
        // Going out of scope without commit rolls the first insert back.
    }
    // Only the schema's row is left; a count of 2 would mean that the uncommitted insert had
    // survived.
    EXPECT_EQ(fbtest::selectOne(db, "select count(*) from parent"), FieldValue(int64_t(1)));

    try {
        // The first two statements are valid and only the third fails, as there is no parent 42. A
        // script that kept its earlier steps would show up below as a row 2 or as code 'Z'.
        db.executeScript({"insert into parent (id, code) values (2, 'B')",
                          "update parent set code = 'Z' where id = 1",
                          "insert into child (id, parent_id) values (1, 42)"});
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("insert into child (id, parent_id) values (1, 42)"),
                  std::string::npos) << "the failing statement is named: " << e.what();
    }
    EXPECT_EQ(fbtest::selectAll(db, "select id, code from parent"),
              std::vector<fbtest::Row>({{int64_t(1), QStringLiteral("A")}}));
}

TEST_F(FbErrors, RollbackAndCommitEndTheTransaction)
{
    fb::Database db = dbs.create(kSchema);
    fb::Transaction tr = db.startTransaction();
    tr.execute("insert into parent (id, code) values (2, 'B')");
    tr.rollback();
    EXPECT_FALSE(tr.isActive());
    // Thrown by commit() itself, which finds no transaction to commit; rollback() in the same
    // state would return quietly.
    EXPECT_THROW(tr.commit(), fb::Error);
    EXPECT_THROW(tr.prepare("select 1 from rdb$database"), fb::Error);

    // Move assignment into the ended object: its own rollback() has nothing to do, and the object
    // becomes active again.
    tr = db.startTransaction();
    tr.execute("insert into parent (id, code) values (3, 'C')");
    tr.commit();
    // Id 2 was rolled back and id 3 committed, which leaves 1 and 3.
    EXPECT_EQ(fbtest::selectOne(db, "select list(id) from parent"), FieldValue(QStringLiteral("1,3")));
}

TEST_F(FbErrors, IsolationAndLockConflicts)
{
    fb::Database db = dbs.create(kSchema);
    // A second attachment to the same file, so that the changes come from outside the transactions
    // of db.
    fb::Database other = fb::Database::attach(dbs.params());

    fb::Transaction snapshot = db.startTransaction({fb::Isolation::Snapshot, true});
    fb::Transaction readCommitted = db.startTransaction({fb::Isolation::ReadCommitted, true});
    auto count = [](fb::Transaction& tr) {
        fb::Statement st = tr.prepare("select count(*) from parent");
        fb::ResultSet rs = st.openCursor();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // one.
        EXPECT_TRUE(rs.next());
        return std::get<int64_t>(rs.value(0));
    };
    EXPECT_EQ(count(snapshot), 1);
    other.execute("insert into parent (id, code) values (2, 'B')");
    EXPECT_EQ(count(snapshot), 1) << "a snapshot keeps its view";
    EXPECT_EQ(count(readCommitted), 2) << "read committed sees the new commit";

    // Never committed, so its new version of row 1 stays pending to the end of the test. Both
    // contender and waiter run into it.
    fb::Transaction holder = other.startTransaction();
    holder.execute("update parent set code = 'X' where id = 1");
    fb::TransactionOptions noWait;
    noWait.wait = false;
    fb::Transaction contender = db.startTransaction(noWait);
    try {
        contender.execute("update parent set code = 'Y' where id = 1");
        FAIL() << "no conflict";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("update conflicts with concurrent update"), std::string::npos) << e.what();
    }

    fb::TransactionOptions shortWait;
    // wait keeps its default of true, so this transaction waits for one second and then fails,
    // where contender failed at once.
    shortWait.lockTimeoutSeconds = 1;
    fb::Transaction waiter = db.startTransaction(shortWait);
    // Without the time-out this would wait for the holder for ever.
    EXPECT_THROW(waiter.execute("update parent set code = 'Y' where id = 1"), fb::Error);

    // Id 9 and code 'R' are both free and row 1 is not touched, so only the read-only mode can
    // make this insert fail.
    fb::Transaction readOnly = db.startTransaction({fb::Isolation::ReadCommitted, true});
    EXPECT_THROW(readOnly.execute("insert into parent (id, code) values (9, 'R')"), fb::Error);
}

TEST_F(FbErrors, OpeningAMissingDatabaseFails)
{
    EXPECT_THROW(fb::Database::attach(dbs.params("missing.fdb")), fb::Error);
    fb::Database db = dbs.create();
    // Closed first, so that the create() below fails because of the file and not because of an
    // open attachment.
    db.close();
    EXPECT_FALSE(db.isConnected());
    EXPECT_THROW(db.startTransaction(), fb::Error);
    EXPECT_THROW(fb::Database::create(dbs.params()), fb::Error) << "the file exists";
}

} // namespace
