// Values written through parameters and read back through result sets, for every column type.

#include "platform/fb/tests/FbTestDatabase.h"

#include <limits>
#include <sstream>

using fbtest::Row;

namespace {

// One column per type, and every column but id may be NULL, so a case can insert its id and a
// single column and leave the rest of the row empty. The digits in a numeric name are its
// precision and scale: n184 is numeric(18,4).
const QStringList kSchema = {
    "create table v ("
    " id integer not null primary key,"
    " b boolean, si smallint, i integer, bi bigint,"
    " n184 numeric(18,4), n152 numeric(15,2), n92 numeric(9,2), n42 numeric(4,2), d186 decimal(18,6),"
    " f float, dp double precision,"
    " dt date, tm time, ts timestamp,"
    " vc varchar(40), ch char(5), txt blob sub_type text, bin blob sub_type binary,"
    " oct varchar(8) character set octets)",
};

// A case keeps the value written and the value expected back apart, because a column may round,
// pad or convert what it is given.
struct RoundTrip {
    const char* name;
    const char* column;
    FieldValue in;
    FieldValue out;
};

QString longChinese()
{
    QString s;
    // The trailing digit cycles from 0 to 9, so neighbouring groups differ.
    for (int i = 0; i < 30000; ++i)
        s += QStringLiteral("进销存%1").arg(i % 10);  // about 360 KB of UTF-8, many segments
    return s;
}

QByteArray binaryBytes()
{
    QByteArray b(200000, '\0');
    // The cast keeps the low eight bits of i * 7. Since 7 is odd, each run of 256 positions holds
    // all 256 byte values, zero included, and 200000 bytes cannot fit in one blob segment, which
    // Firebird limits to 64 KB.
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 7);
    return b;
}

const QDateTime kStamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

// Currency raw values count ten-thousandths, and a column with fewer decimals rounds half away
// from zero: raw 1234567895 is 123456.7895, which numeric(15,2) keeps as 123456.79, raw
// 1234567900; raw -50 is -0.0050 and becomes -0.01, raw -100. CHAR pads with blanks by characters,
// not bytes, so two Chinese characters in char(5) come back with three spaces. The position in
// this table also decides the row's id, so the whole-row pass can match rows to cases.
const RoundTrip kCases[] = {
    {"bool_true", "b", true, true},
    {"bool_false", "b", false, false},
    {"smallint", "si", int64_t(-32768), int64_t(-32768)},
    {"integer", "i", int64_t(2147483647), int64_t(2147483647)},
    {"bigint_max", "bi", std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
    {"bigint_min", "bi", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
    {"numeric_max_raw", "n184", Currency::fromRaw(std::numeric_limits<int64_t>::max()),
     Currency::fromRaw(std::numeric_limits<int64_t>::max())},
    {"numeric_min_raw", "n184", Currency::fromRaw(std::numeric_limits<int64_t>::min()),
     Currency::fromRaw(std::numeric_limits<int64_t>::min())},
    {"numeric_fraction", "n184", Currency::fromRaw(-1), Currency::fromRaw(-1)},
    {"scale2_bigint", "n152", Currency::fromRaw(1234567895), Currency::fromRaw(1234567900)},
    {"scale2_bigint_negative", "n152", Currency::fromRaw(-50), Currency::fromRaw(-100)},
    {"scale2_integer", "n92", Currency::fromRaw(-99999990000), Currency::fromRaw(-99999990000)},
    {"scale2_smallint", "n42", Currency::fromRaw(12345), Currency::fromRaw(12300)},
    {"double", "dp", 0.1, 0.1},
    {"float", "f", 0.5, 0.5},
    {"date_first", "dt", QDate(1, 1, 1), QDate(1, 1, 1)},
    {"date_last", "dt", QDate(9999, 12, 31), QDate(9999, 12, 31)},
    {"time_ms", "tm", QTime(23, 59, 59, 999), QTime(23, 59, 59, 999)},
    {"timestamp_ms", "ts", kStamp, kStamp},
    {"varchar_chinese", "vc", QStringLiteral("朔岚棠简易进销存"), QStringLiteral("朔岚棠简易进销存")},
    {"varchar_empty", "vc", QString(""), QString("")},
    {"varchar_quotes", "vc", QStringLiteral("a'b\"c?"), QStringLiteral("a'b\"c?")},
    {"char_padded_to_declared_length", "ch", QStringLiteral("中文"), QStringLiteral("中文   ")},
    {"char_full", "ch", QStringLiteral("ab cd"), QStringLiteral("ab cd")},
    {"text_blob_long", "txt", longChinese(), longChinese()},
    {"text_blob_empty", "txt", QString(""), QString("")},
    {"binary_blob", "bin", binaryBytes(), binaryBytes()},
    {"octets", "oct", QByteArray("\x00\xff\x01", 3), QByteArray("\x00\xff\x01", 3)},
    // The engine converts a value of another type to the parameter's type.
    {"text_to_integer", "i", QStringLiteral("42"), int64_t(42)},
    {"text_to_numeric", "n184", QStringLiteral("-12.3456"), Currency::fromRaw(-123456)},
    {"text_to_date", "dt", QStringLiteral("2023-07-01"), QDate(2023, 7, 1)},
    {"integer_to_numeric", "n152", int64_t(-7), Currency::fromInt(-7)},
    {"integer_to_text", "vc", int64_t(123), QStringLiteral("123")},
    {"currency_to_text", "vc", Currency::fromRaw(15), QStringLiteral("0.0015")},
    {"bool_to_smallint", "si", true, int64_t(1)},
    {"date_to_timestamp", "ts", QDate(2020, 1, 2), QDateTime(QDate(2020, 1, 2), QTime(0, 0))},
    {"text_to_blob_as_text", "txt", QByteArray("raw"), QStringLiteral("raw")},
    {"null_boolean", "b", FieldNull{}, FieldNull{}},
    {"null_numeric", "n184", FieldNull{}, FieldNull{}},
    {"null_timestamp", "ts", FieldNull{}, FieldNull{}},
    {"null_text", "vc", FieldNull{}, FieldNull{}},
    {"null_blob", "bin", FieldNull{}, FieldNull{}},
};

// GoogleTest builds a new fixture object for each test, so tests share no databases through it.
// Handles declared in a test body are destroyed before this member is.
class FbValues : public ::testing::Test {
protected:
    fbtest::TempDatabases dbs;
};

// Each case is written in a committed transaction and read back alone; afterwards one cursor reads
// the whole table to compare the two ways of fetching a row.
TEST_F(FbValues, ParametersRoundTripThroughEveryColumnType)
{
    fb::Database db = dbs.create(kSchema);
    int id = 0;
    for (const RoundTrip& c : kCases) {
        SCOPED_TRACE(c.name);
        // Ids start at 1, so the case at index k is stored under id k + 1.
        ++id;
        {
            // The block ends the writing transaction before the read below, which goes through the
            // database rather than through tr and could not see an uncommitted row.
            fb::Transaction tr = db.startTransaction();
            // Column names cannot be SQL parameters, so the name is put into the text while the
            // values stay bound.
            const QString insert = QStringLiteral("insert into v (id, %1) values (?, ?)").arg(c.column);
            ASSERT_EQ(tr.execute(insert, {int64_t(id), c.in}), 1);
            tr.commit();
        }
        const QString select = QStringLiteral("select %1 from v where id = ?").arg(c.column);
        EXPECT_EQ(fbtest::selectOne(db, select, {int64_t(id)}), c.out);
    }

    // A whole row at once is the row of values column by column, NULLs included.
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
    // Ordering by id restores the order of kCases, which the index in the loop relies on.
    fb::Statement st = tr.prepare("select * from v order by id");
    fb::ResultSet rs = st.openCursor();
    int rows = 0;
    while (rs.next()) {
        // The increment counts the row as well as picking its case; one inserted row per case
        // keeps the index within the table.
        SCOPED_TRACE(kCases[rows++].name);
        Row byColumn;
        for (int i = 0; i < rs.columnCount(); ++i)
            byColumn.push_back(rs.value(i));
        // The row starts with a marker value to prove that appendValues adds behind existing
        // content instead of replacing it.
        Row whole = {FieldValue(QStringLiteral("kept"))};
        rs.appendValues(whole);
        // This has to be an assertion that stops the test, because the range built from begin() +
        // 1 needs at least one element.
        ASSERT_EQ(whole.size(), byColumn.size() + 1);
        EXPECT_EQ(whole.front(), FieldValue(QStringLiteral("kept")));
        EXPECT_EQ(Row(whole.begin() + 1, whole.end()), byColumn);
    }
    // Without this count, a cursor that returned no rows would pass the loop unnoticed.
    EXPECT_EQ(rows, int(std::size(kCases)));
}

// Dates across the whole DATE range (every leap rule, the calendar's first and last days) and
// times through a whole day are the days and times the engine itself extracts from them.
TEST_F(FbValues, DatesAndTimesAreTheOnesTheEngineExtracts)
{
    fb::Database db = dbs.create();
    struct Case {
        const char* name;
        const char* value;  // of the number n, 0 <= n < 1 000 000
        const char* rows;   // which numbers
        bool date;
    };
    // 3652058 is the distance in days from 0001-01-01 to 9999-12-31, and 3651 the distance from
    // 9990-01-01 to that same last day, with two leap years between. 86400000 is the number of
    // milliseconds in a day. The last case counts back from midnight and wraps to 23:59:59.999,
    // .998 and .997.
    const Case cases[] = {
        {"every 11th day", "dateadd(n * 11 day to date '0001-01-01')", "n * 11 <= 3652058", true},
        {"every day of the last years", "dateadd(n day to date '9990-01-01')", "n <= 3651", true},
        {"every 863 ms", "dateadd(n * 863 millisecond to time '00:00:00')", "n * 863 < 86400000", false},
        {"the last ms of the day", "dateadd(-n - 1 millisecond to time '00:00:00')", "n < 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // k recursively yields 0 to 999, and its cross join with itself yields each number from 0
        // to 999999 once: a.n = 12 and b.n = 345 give 12345. This keeps the recursion shallow, as
        // Firebird limits its depth. Column 0 is the value under test, and columns 1 to 3 are the
        // parts the engine extracts from it.
        const QString sql = QStringLiteral(
            "with recursive k as (select 0 n from rdb$database union all select n + 1 from k where n < 999),"
            " v as (select %1 x from (select a.n * 1000 + b.n n from k a cross join k b) g where %2)"
            " select x, extract(%3 from x), extract(%4 from x), extract(%5 from x) from v")
            .arg(QLatin1String(c.value), QLatin1String(c.rows), QLatin1String(c.date ? "year" : "hour"),
                 QLatin1String(c.date ? "month" : "minute"), QLatin1String(c.date ? "day" : "second"));
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(sql);
        fb::ResultSet rs = st.openCursor();
        int rows = 0, mismatches = 0;
        while (rs.next()) {
            ++rows;
            const int first = int(std::get<int64_t>(rs.value(1)));
            const int second = int(std::get<int64_t>(rs.value(2)));
            FieldValue expected;
            if (c.date) {
                expected = QDate(first, second, int(std::get<int64_t>(rs.value(3))));
            } else {
                // Seconds arrive with their fraction: 59.999 has raw value 599990, where / 10000
                // gives 59 seconds and % 10000 / 10 gives 999 milliseconds.
                const int64_t tenThousandths = std::get<Currency>(rs.value(3)).raw();  // seconds, four decimals
                expected = QTime(first, second, int(tenThousandths / 10000), int(tenThousandths % 10000 / 10));
            }
            const FieldValue value = rs.value(0);
            // The counter rises only on a mismatch. Five are printed per case and the rest only
            // counted, since a systematic decoding error would otherwise report hundreds of
            // thousands of rows.
            if (value != expected && ++mismatches <= 5) {
                std::ostringstream text;
                PrintTo(value, &text);
                text << " instead of ";
                PrintTo(expected, &text);
                ADD_FAILURE() << text.str();
            }
        }
        EXPECT_EQ(mismatches, 0);
        // The smallest case yields exactly three rows, so this catches a filter that selects too
        // little to test anything.
        EXPECT_GE(rows, 3);
    }
}

TEST_F(FbValues, ScalesBeyondFourDecimalsRoundHalfAwayFromZero)
{
    fb::Database db = dbs.create(kSchema);
    // The values are SQL literals because a Currency parameter holds only four decimals and could
    // not carry the digits being rounded.
    db.executeScript({"insert into v (id, d186) values (1, 1.234550)",
                      "insert into v (id, d186) values (2, -1.234550)",
                      "insert into v (id, d186) values (3, 1.234549)"});
    const std::vector<Row> rows = fbtest::selectAll(db, "select d186 from v order by id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], FieldValue(Currency::fromRaw(12346)));
    EXPECT_EQ(rows[1][0], FieldValue(Currency::fromRaw(-12346)));
    // 1.234549 must become 1.2345. Rounding in two steps, first to 1.23455 and then to 1.2346,
    // would fail here.
    EXPECT_EQ(rows[2][0], FieldValue(Currency::fromRaw(12345)));
}

TEST_F(FbValues, NumericBeyondFixedPointRangeRaisesInsteadOfWrapping)
{
    fb::Database db = dbs.create();
    // Going from two decimals to four multiplies the stored integer by 100: 92233720368547758
    // becomes 9223372036854775800, just under the int64_t maximum of 9223372036854775807. One
    // hundredth more, as in the next check, gives ...5900 and no longer fits.
    EXPECT_EQ(fbtest::selectOne(db, "select cast(922337203685477.58 as numeric(18,2)) from rdb$database"),
              FieldValue(Currency::fromRaw(9223372036854775800)));
    EXPECT_THROW(fbtest::selectOne(db, "select cast(922337203685477.59 as numeric(18,2)) from rdb$database"),
                 fb::Error);
    // The engine can store this value at scale 1, so the cast itself succeeds; it is the scaling
    // to four decimals that overflows, here on the negative side.
    EXPECT_THROW(fbtest::selectOne(db, "select cast(-92233720368547758 as numeric(18,1)) from rdb$database"),
                 fb::Error);
}

TEST_F(FbValues, ExpressionsAndLiteralsDecode)
{
    fb::Database db = dbs.create();
    const std::vector<Row> rows = fbtest::selectAll(
        db, "select cast(null as integer), 1.25, cast('中' as char(3)), cast(x'00FF' as varchar(2) character set octets),"
            " cast('12:34:56.7891' as time), true, cast(3 as bigint) * 2 from rdb$database");
    ASSERT_EQ(rows.size(), 1u);
    // 1.25 is raw 12500 at four decimals, the char(3) is padded to three characters, octets come
    // back as bytes rather than text, and the fourth decimal of the seconds is dropped, leaving
    // 789 ms.
    const Row expected = {FieldNull{}, Currency::fromRaw(12500), QStringLiteral("中  "),
                          QByteArray("\x00\xff", 2), QTime(12, 34, 56, 789), true, int64_t(6)};
    EXPECT_EQ(rows[0], expected);
}

TEST_F(FbValues, ColumnsDescribeTheResult)
{
    fb::Database db = dbs.create(kSchema);
    fb::Transaction tr = db.startTransaction();
    fb::Statement st = tr.prepare("select id, n152 as amount, ch, vc, txt, bin, ts, id + 1 from v");
    // The table is empty, so the descriptions checked here depend on the statement alone and not
    // on a fetched row.
    fb::ResultSet rs = st.openCursor();
    const auto& cols = rs.columns();
    ASSERT_EQ(cols.size(), 8u);

    // Unquoted identifiers are folded to upper case by the engine, hence ID, V and AMOUNT for
    // names written in lower case.
    EXPECT_EQ(cols[0].name, "ID");
    EXPECT_EQ(cols[0].relation, "V");
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_EQ(cols[0].valueType, fb::ValueType::Integer);

    EXPECT_EQ(cols[1].name, "N152");
    EXPECT_EQ(cols[1].alias, "AMOUNT");
    EXPECT_EQ(cols[1].type, fb::SqlType::Int64);
    // Firebird gives the scale as a power of ten: a stored 150 with scale -2 means 1.50.
    EXPECT_EQ(cols[1].scale, -2);
    EXPECT_TRUE(cols[1].nullable);
    EXPECT_EQ(cols[1].valueType, fb::ValueType::Fixed);

    EXPECT_EQ(cols[2].type, fb::SqlType::Text);
    // Lengths are in characters as declared, not in the bytes a multi-byte character set needs for
    // them.
    EXPECT_EQ(cols[2].charLength, 5u);
    EXPECT_EQ(cols[3].type, fb::SqlType::Varying);
    EXPECT_EQ(cols[3].charLength, 40u);
    EXPECT_EQ(cols[3].charset, 4u);
    EXPECT_EQ(cols[3].valueType, fb::ValueType::Text);

    // txt and bin are both blobs; the sub-type decides whether the value is text or binary.
    EXPECT_EQ(cols[4].type, fb::SqlType::Blob);
    EXPECT_EQ(cols[4].subType, 1);
    EXPECT_EQ(cols[4].valueType, fb::ValueType::Text);
    EXPECT_EQ(cols[5].valueType, fb::ValueType::Binary);
    EXPECT_EQ(cols[6].valueType, fb::ValueType::Timestamp);

    EXPECT_EQ(cols[7].relation, "") << "an expression comes from no table";
    EXPECT_FALSE(rs.next());
}

TEST_F(FbValues, StatementIsReusedWithNewBindings)
{
    fb::Database db = dbs.create(kSchema);
    fb::Transaction tr = db.startTransaction();
    fb::Statement insert = tr.prepare("insert into v (id, vc, n184) values (?, ?, ?)");
    ASSERT_EQ(insert.parameterCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        insert.bindAll({int64_t(i), QStringLiteral("行%1").arg(i), Currency::fromInt(i)});
        EXPECT_EQ(insert.execute(), 1);
    }
    insert.bind(0, int64_t(4));
    insert.bind(1, FieldNull{});  // the third parameter keeps its last value
    insert.execute();
    // Running in the same transaction, the update sees the uncommitted inserts and matches ids 2,
    // 3 and 4.
    EXPECT_EQ(tr.execute("update v set n184 = n184 * 2 where id > ?", {int64_t(1)}), 3);
    tr.commit();

    const std::vector<Row> rows = fbtest::selectAll(db, "select id, vc, n184 from v order by id");
    // Row 4 ends with 6 because it was inserted with the 3 left over from the loop and then
    // doubled; row 1 is outside the update's condition.
    const std::vector<Row> expected = {
        {int64_t(1), QStringLiteral("行1"), Currency::fromInt(1)},
        {int64_t(2), QStringLiteral("行2"), Currency::fromInt(4)},
        {int64_t(3), QStringLiteral("行3"), Currency::fromInt(6)},
        {int64_t(4), FieldNull{}, Currency::fromInt(6)},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(FbValues, MisuseRaisesErrors)
{
    fb::Database db = dbs.create(kSchema);
    fb::Transaction tr = db.startTransaction();
    fb::Statement st = tr.prepare("select vc from v where dt = ?");
    // The statement has one parameter, at index 0, so index 1 is out of range and two values are
    // one too many.
    EXPECT_THROW(st.bind(1, int64_t(1)), fb::Error);
    EXPECT_THROW(st.bindAll({int64_t(1), int64_t(2)}), fb::Error);
    // Binding an invalid date is accepted; the error comes when the statement runs.
    st.bind(0, QDate());
    EXPECT_THROW(st.openCursor(), fb::Error);

    // A valid binding makes the same statement usable again after the failed open.
    st.bind(0, QDate(2020, 1, 1));
    fb::ResultSet rs = st.openCursor();
    EXPECT_THROW(rs.value(0), fb::Error) << "not on a row before next()";
    EXPECT_FALSE(rs.next());
    // The query has a single column, so index 1 does not exist, and the cursor is past its end as
    // well.
    EXPECT_THROW(rs.value(1), fb::Error);

    EXPECT_THROW(tr.execute("insert into v (id, vc) values (1, ?)", {QString(40000, u'x')}), fb::Error);
}

} // namespace
