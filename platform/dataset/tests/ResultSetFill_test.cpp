// A select from a real embedded database into a data set, and on through both packet forms.
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Database.h"

#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace ds;

namespace {

const FieldValue Null = FieldNull{};

// Every test gets its own new database with the same contents: spzl with an ordinary row, a row of
// limits and empty values and a row of NULLs, and lb with a single row.
class ResultSetFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fb::ConnectParams params;
        params.database = dir.filePath(QStringLiteral("fill.fdb"));
        db = fb::Database::create(params);
        // Both tables are made before the transaction below starts, because Firebird lets rows go
        // into a table only once its creation is committed.
        db.execute(QStringLiteral(
            "create table spzl (id integer not null primary key, bh varchar(20), spmc varchar(60) not null,"
            " dj numeric(18,4), sl numeric(9,2), jb smallint, n bigint, zl double precision, rq date,"
            " sj time, xgsj timestamp, yx boolean, dw char(4), bz blob sub_type text,"
            " tp blob sub_type binary)"));
        db.execute(QStringLiteral("create table lb (id integer not null, mc varchar(20))"));
        fb::Transaction tr = db.startTransaction();
        // Fifteen values in the column order of spzl, as the insert names no columns. The types
        // have to suit the columns: int64_t for each integer width, Currency for both numerics.
        const std::vector<FieldValue> full = {
            int64_t(1), QStringLiteral("SP001"), QStringLiteral("苹果 & <梨>"), *Currency::parse(QStringLiteral("12.3456")),
            *Currency::parse(QStringLiteral("-3.5")), int64_t(-32768), std::numeric_limits<int64_t>::min(), 0.1,
            QDate(2024, 2, 29), QTime(23, 59, 59, 123), QDateTime(QDate(2024, 2, 29), QTime(8, 9, 10, 45)), true,
            QStringLiteral("箱"), QStringLiteral("说明\n第二行"), QByteArray("\x00\x01\xff", 3)};
        // Currency's raw maximum has 19 digits, more than numeric(18,4) declares, yet it fits the
        // 64-bit integer in which Firebird stores that type. 9999999.99 is the nine-digit limit of
        // sl.
        const std::vector<FieldValue> limits = {
            int64_t(2), QString(""), QStringLiteral("上限"), Currency::fromRaw(std::numeric_limits<int64_t>::max()),
            *Currency::parse(QStringLiteral("9999999.99")), int64_t(32767), std::numeric_limits<int64_t>::max(),
            -1e300, Null, Null, Null, false, QString(""), QString(""), QByteArray("")};
        // One NULL for each of the fifteen columns; id and spmc are declared not null, so
        // positions 0 and 2 get values.
        std::vector<FieldValue> nulls(15, Null);
        nulls[0] = int64_t(3);
        nulls[2] = QStringLiteral("空");
        // The cast gives all three pointers the same type; nulls is not const, and a braced list
        // in a range-for needs one common type.
        for (const std::vector<FieldValue>* row : {&full, &limits, static_cast<const std::vector<FieldValue>*>(&nulls)})
            tr.execute(QStringLiteral("insert into spzl values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), *row);
        // Matches the spzl row with id 1 alone, so an inner join gives one row and a left join
        // leaves NULLs for ids 2 and 3.
        tr.execute(QStringLiteral("insert into lb values (1, '水果')"));
        // The selects run in transactions of their own and see committed rows only.
        tr.commit();
    }

    // Every row of a select as a data set table.
    Table select(const QString& sql)
    {
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(sql);
        fb::ResultSet rs = st.openCursor();
        // The rows are read into the returned Table while cursor, statement and transaction are
        // still open; these end in reverse order on return, and the Table outlives them.
        return readResultSet(rs);
    }

    // Declared before db, so it is destroyed after it: the database is closed before its directory
    // is removed.
    QTemporaryDir dir;
    fb::Database db;
};

TEST_F(ResultSetFill, FieldsFollowTheColumnMetadata)
{
    const Table t = select(QStringLiteral("select * from spzl order by id"));
    struct Expected {
        const char* name;
        FieldType type;
        int size;
        int decimals;
        bool required;
    };
    // Names are in upper case because Firebird folds unquoted names. Size is the byte count for
    // integers, the digits for numerics and the characters for char and varchar, and 0 for the
    // rest. Just the two not null columns are required.
    const Expected expected[] = {
        {"ID", FieldType::Integer, 4, 0, true},   {"BH", FieldType::String, 20, 0, false},
        {"SPMC", FieldType::String, 60, 0, true}, {"DJ", FieldType::Fixed, 18, 4, false},
        {"SL", FieldType::Fixed, 9, 2, false},    {"JB", FieldType::Integer, 2, 0, false},
        {"N", FieldType::Integer, 8, 0, false},   {"ZL", FieldType::Float, 0, 0, false},
        {"RQ", FieldType::Date, 0, 0, false},     {"SJ", FieldType::Time, 0, 0, false},
        {"XGSJ", FieldType::DateTime, 0, 0, false}, {"YX", FieldType::Boolean, 0, 0, false},
        {"DW", FieldType::String, 4, 0, false},   {"BZ", FieldType::Text, 0, 0, false},
        {"TP", FieldType::Binary, 0, 0, false},
    };
    // The loop indexes expected by the field number, so a different count has to end the test
    // here.
    ASSERT_EQ(t.fields.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < t.fields.size(); ++i) {
        const Field& f = t.fields[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.name, QString::fromLatin1(e.name));
        EXPECT_EQ(f.type, e.type);
        EXPECT_EQ(f.size, e.size);
        EXPECT_EQ(f.decimals, e.decimals);
        EXPECT_EQ(f.required, e.required);
    }
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][12], FieldValue(QStringLiteral("箱   ")));  // CHAR keeps its padding
    EXPECT_EQ(t.rows[1][1], FieldValue(QString()));
    EXPECT_FALSE(isNull(t.rows[1][1]));  // empty, not NULL
    EXPECT_TRUE(isNull(t.rows[2][1]));
}

TEST_F(ResultSetFill, RepeatedColumnNamesBecomeUnique)
{
    // ID and MC each come up twice, and the later one gets the suffix _1. COUNT is the name
    // Firebird gives to an unnamed count(*).
    const Table t = select(QStringLiteral("select s.id, l.id, s.spmc as mc, l.mc, count(*) from spzl s join lb l on l.id = s.id"
                                          " group by 1, 2, 3, 4"));
    QStringList names;
    for (const Field& f : t.fields)
        names << f.name;
    EXPECT_EQ(names, (QStringList{"ID", "ID_1", "MC", "MC_1", "COUNT"}));
    DataSet set;
    set.load(t);
    // The lower-case name finds MC_1, so the lookup ignores case as well as reaching the second of
    // the two columns.
    EXPECT_EQ(set.fieldByName(QStringLiteral("mc_1")).asString(), QStringLiteral("水果"));
}

TEST_F(ResultSetFill, DatabaseRowsSurviveBothPacketForms)
{
    DataSet fetched;
    {
        // Cursor, statement and transaction end with this block, so everything after it works on
        // the data set alone.
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(QStringLiteral("select * from spzl order by id"));
        fb::ResultSet rs = st.openCursor();
        fillFromResultSet(rs, fetched);
    }
    ASSERT_EQ(fetched.recordCount(), 3);

    QString error;
    DataSet viaXml;
    ASSERT_TRUE(loadXmlPacket(viaXml, writeXmlPacket(fetched), &error)) << error.toStdString();
    DataSet viaCbor;
    ASSERT_TRUE(loadCborPacket(viaCbor, writeCborPacket(fetched), &error)) << error.toStdString();
    for (const DataSet* copy : {&viaXml, &viaCbor}) {
        EXPECT_EQ(copy->fields(), fetched.fields());
        EXPECT_EQ(copy->storedRows(), fetched.storedRows());
    }
    // The set stands on its first record after loading; 12.3456 at four decimals is the raw value
    // 123456.
    EXPECT_EQ(viaXml.fieldByName(QStringLiteral("dj")).asCurrency(), Currency::fromRaw(123456));
    // -3.50 + 9999999.99 = 9999996.49; the NULL in the third row adds nothing.
    EXPECT_EQ(std::get<Currency>(viaXml.sum(QStringLiteral("sl"))), *Currency::parse(QStringLiteral("9999996.49")));
    // Moves the current record to the second row, so the same field now gives the raw maximum.
    ASSERT_TRUE(viaXml.locate(QStringLiteral("spmc"), FieldValue(QStringLiteral("上限"))));
    EXPECT_EQ(viaXml.fieldByName(QStringLiteral("DJ")).asCurrency(), Currency::fromRaw(std::numeric_limits<int64_t>::max()));
}

// The server writes its answers row by row; the packet is the one made of the whole table, for
// every column type, NULLs and empty values, and for a select without rows.
TEST_F(ResultSetFill, PacketWrittenRowByRowIsThePacketOfTheTable)
{
    // The three selects cover all column types, a result with fields but no rows, and repeated
    // column names with NULLs from the left join.
    for (const QString& sql : {QStringLiteral("select * from spzl order by id"), QStringLiteral("select * from spzl where id < 0"),
                              QStringLiteral("select s.id, l.id, s.spmc as mc, l.mc from spzl s left join lb l on l.id = s.id order by 1")}) {
        SCOPED_TRACE(sql.toStdString());
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(sql);
        fb::ResultSet rs = st.openCursor();
        // This uses up the cursor, so the table to compare with comes from a second run of the
        // same select. Nothing writes in between, and the selects that give several rows have an
        // order by, so both runs see the same rows in the same order.
        const QString streamed = readResultSetAsXmlPacket(rs);
        const Table table = select(sql);
        EXPECT_EQ(streamed, writeXmlPacket(table.fields, table.rows));
    }
}

} // namespace
