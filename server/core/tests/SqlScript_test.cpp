// Splitting the schema scripts into statements.

#include "server/core/SqlScript.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the statements are listed in script order, without their terminators or
// the whitespace around them.
struct SplitCase {
    const char* name;
    const char* script;
    QStringList statements;
};

TEST(SqlScript, SplitsAtTheTerminatorOutsideQuotesAndComments)
{
    // In the "set term" row the terminator is ^ between the two SET TERM lines, so the semicolons
    // inside both bodies stay in the text. Neither SET TERM line comes out as a statement, which
    // leaves four.
    const SplitCase cases[] = {
        {"plain", "create table a (x integer);\ninsert into a values (1);\n",
         {"create table a (x integer)", "insert into a values (1)"}},
        {"no final terminator", "select 1 from rdb$database", {"select 1 from rdb$database"}},
        {"terminator in a string", "insert into a values ('x;y', 'it''s;');",
         {"insert into a values ('x;y', 'it''s;')"}},
        {"terminator in a quoted name", "create table \"a;b\" (x integer);",
         {"create table \"a;b\" (x integer)"}},
        {"comments between statements are dropped",
         "-- it's a comment; with a terminator\n/* block; 'quote */\ncreate table a (x integer);\n-- end\n",
         {"create table a (x integer)"}},
        {"comments inside a statement stay",
         "create table a (\n  x integer -- the key; really\n);",
         {"create table a (\n  x integer -- the key; really\n)"}},
        {"set term for a body",
         "create table a (x integer);\nSET TERM ^ ;\ncreate procedure p as begin\n  x = 1;\nend^\n"
         "create trigger t for a before insert as begin new.x = 2; end^\nSET TERM ; ^\n"
         "insert into a values (3);",
         {"create table a (x integer)", "create procedure p as begin\n  x = 1;\nend",
          "create trigger t for a before insert as begin new.x = 2; end", "insert into a values (3)"}},
        {"empty statements vanish", ";;\n  ;select 1 from rdb$database;;", {"select 1 from rdb$database"}},
    };
    for (const SplitCase& c : cases) {
        // A failed EXPECT_EQ doesn't end the loop, so the trace tells which row a message belongs
        // to.
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so an extra empty statement or a changed order fails as well.
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(c.script)), c.statements);
    }
}

TEST(SqlScript, CompiledScriptsAreFoundAndAMissingOneRaises)
{
    // The ":/" prefix reads from Qt's compiled-in resources, so this binary must have the scripts
    // linked in.
    EXPECT_FALSE(LoadSqlScript(QStringLiteral(":/server/sql/template.sql")).isEmpty());
    // Returning an empty result for an unknown path would fail here; a type derived from
    // std::runtime_error would pass.
    EXPECT_THROW(LoadSqlScript(QStringLiteral(":/server/sql/no_such.sql")), std::runtime_error);
}

} // namespace
