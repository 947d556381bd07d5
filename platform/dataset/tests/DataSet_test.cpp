/*
 * Checks the DataSet's cursor, search, order, filter, sums and editing, and the conversion of
 * values. The fixture loads the same five rows before each of its tests, so expected ids can be
 * read off goods(). Edits go through a pending row: edit(), append() or insert() opens it,
 * setValue() fills it, post() stores it and cancel() drops it. Positions given to valueAt() and
 * carried by the signals count from 0, while recNo() counts from 1. Misuse is expected as a
 * DataSetError, a failed search as false and a refused conversion as an empty optional.
 */
#include "platform/dataset/DataSet.h"

#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ds;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
const FieldValue Null = FieldNull{};

Field makeField(const char* name, FieldType type, int size = 0, int decimals = 0)
{
    Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

// Five goods rows with ties, NULLs, mixed case and Chinese names.
Table goods()
{
    // The expected orders rest on these rows: ids 1 and 3 share a price, ids 1 and 5 a date, and
    // ids 2, 3 and 4 have a NULL, each in a different column.
    Table t;
    t.fields = {makeField("id", FieldType::Integer, 4), makeField("spmc", FieldType::String, 40),
                makeField("dj", FieldType::Fixed, 18, 4), makeField("sl", FieldType::Fixed, 18, 4),
                makeField("rq", FieldType::Date), makeField("lx", FieldType::Integer, 2)};
    const auto row = [](int64_t id, const QString& name, FieldValue dj, FieldValue sl, FieldValue rq, int64_t lx) {
        return Row{id, name, dj, sl, rq, lx};
    };
    t.rows = {
        row(1, QStringLiteral("苹果"), money("3.5"), money("10"), QDate(2024, 1, 5), 1),
        row(2, QStringLiteral("香蕉"), money("2.25"), Null, QDate(2024, 1, 3), 2),
        row(3, QStringLiteral("apple"), money("3.5"), money("5.5"), Null, 1),
        row(4, QStringLiteral("Apple pie"), Null, money("1"), QDate(2024, 1, 4), 2),
        row(5, QStringLiteral("橙子"), money("1"), money("2"), QDate(2024, 1, 5), 1),
    };
    return t;
}

// The ids of the visible rows, in visible order.
std::vector<int64_t> visibleIds(const DataSet& set)
{
    std::vector<int64_t> ids;
    for (int pos = 0; pos < set.recordCount(); ++pos)
        ids.push_back(std::get<int64_t>(set.valueAt(pos, 0)));
    return ids;
}

int64_t currentId(DataSet& set) { return set.fieldByName(QStringLiteral("id")).asInteger(); }

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override { set.load(goods()); }
    DataSet set;
};

TEST_F(DataSetTest, CursorWalksForwardAndBackwardWithEofAndBof)
{
    std::vector<int64_t> forward;
    // eof() turns true when next() is called on the last row, not on reaching that row; otherwise
    // id 5 would be missing from the list. bof() mirrors this for prior() on the first row.
    for (set.first(); !set.eof(); set.next())
        forward.push_back(currentId(set));
    EXPECT_EQ(forward, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(set.recNo(), 5);  // next() on the last row keeps it current

    std::vector<int64_t> backward;
    for (set.last(); !set.bof(); set.prior())
        backward.push_back(currentId(set));
    EXPECT_EQ(backward, (std::vector<int64_t>{5, 4, 3, 2, 1}));

    // The loop above ended with bof() true; moving to a record clears it.
    set.setRecNo(3);
    EXPECT_EQ(currentId(set), 3);
    EXPECT_FALSE(set.eof() || set.bof());

    // Without rows both ends are reached at once, and there is no current row to read.
    DataSet empty;
    empty.setFields(goods().fields);
    empty.first();
    EXPECT_TRUE(empty.eof() && empty.bof());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_THROW(empty.value(0), DataSetError);
}

TEST_F(DataSetTest, LocateMatchesConvertedValuesWithOptions)
{
    struct Case {
        const char* fields;
        QList<FieldValue> values;
        LocateOptions options;
        int64_t expectedId;  // 0: not found
    };
    // The first match in visible order wins: price 3.5 with lx 1 fits ids 1 and 3 and finds 1.
    // PartialKey accepts the beginning of a text but still minds case, so 'app' finds 'apple', and
    // 'apple P' needs CaseInsensitive as well to reach 'Apple pie'. Values of other types are
    // matched by what they convert to, such as the double 3.5 or a datetime at midnight. One that
    // cannot be converted, like 'abc' for an id, is just not found.
    const Case cases[] = {
        {"id", {int64_t(3)}, {}, 3},
        {"ID", {QStringLiteral("4")}, {}, 4},  // names ignore case; text converts to the field's type
        {"spmc", {QStringLiteral("APPLE")}, {}, 0},
        {"spmc", {QStringLiteral("APPLE")}, LocateOption::CaseInsensitive, 3},
        {"spmc", {QStringLiteral("app")}, LocateOption::PartialKey, 3},
        {"spmc", {QStringLiteral("apple P")}, LocateOption::PartialKey | LocateOption::CaseInsensitive, 4},
        {"spmc", {QStringLiteral("香")}, LocateOption::PartialKey, 2},
        {"spmc", {QStringLiteral("香")}, {}, 0},
        {"dj;lx", {money("3.5"), int64_t(1)}, {}, 1},
        {"lx; dj", {int64_t(1), QStringLiteral("1")}, {}, 5},
        {"dj", {3.5}, {}, 1},
        {"sl", {Null}, {}, 2},
        {"rq", {QDate(2024, 1, 4)}, {}, 4},
        {"rq", {QDateTime(QDate(2024, 1, 3), QTime(0, 0))}, {}, 2},
        {"id", {QStringLiteral("abc")}, {}, 0},
        {"dj;lx", {money("3.5"), int64_t(2)}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Starting on the last row shows that the search also covers rows before the cursor, and
        // gives a known place to check when nothing is found.
        set.setRecNo(5);
        const bool found = set.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        EXPECT_EQ(currentId(set), c.expectedId ? c.expectedId : 5);  // not found: the cursor stays
    }
    // Requests that cannot be carried out throw instead of returning false: an unknown field, two
    // fields with one value, and no field at all.
    EXPECT_THROW(set.locate(QStringLiteral("nosuch"), FieldValue(int64_t(1))), DataSetError);
    EXPECT_THROW(set.locate(QStringLiteral("id;lx"), QList<FieldValue>{int64_t(1)}), DataSetError);
    EXPECT_THROW(set.locate(QString(), QList<FieldValue>{}), DataSetError);
}

TEST_F(DataSetTest, IndexOrdersStablyByFieldsAndDirections)
{
    struct Case {
        QList<SortKey> keys;
        std::vector<int64_t> order;
    };
    // For lx and then rq descending, lx 1 gives ids 1 and 5 (both January 5) and then 3, since a
    // NULL goes last in descending order; lx 2 gives 4 (January 4) before 2 (January 3).
    // Descending order does not reverse ties: ids 1 and 3 share a price and keep their storage
    // order both ways. An empty key list restores storage order.
    const Case cases[] = {
        {{{QStringLiteral("dj")}}, {4, 5, 2, 1, 3}},  // NULL first, equal prices keep storage order
        {{{QStringLiteral("DJ"), true}}, {1, 3, 2, 5, 4}},
        {{{QStringLiteral("lx")}, {QStringLiteral("rq"), true}}, {1, 5, 3, 4, 2}},
        {{{QStringLiteral("spmc")}}, {4, 3, 5, 1, 2}},  // by character codes
        {{}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        set.setIndex(c.keys);
        EXPECT_EQ(visibleIds(set), c.order);
    }
    set.setIndex({{QStringLiteral("dj"), true}});
    // Id 2 stands third by descending price but second by id, so the cursor must change its
    // position to stay on the row.
    set.locate(QStringLiteral("id"), FieldValue(int64_t(2)));
    set.setIndex({{QStringLiteral("id"), false}});
    EXPECT_EQ(currentId(set), 2);  // the cursor stays on its row when the order changes
    EXPECT_THROW(set.setIndex({{QStringLiteral("nosuch")}}), DataSetError);
}

TEST_F(DataSetTest, FilterHidesRowsAndSumsCoverVisibleRowsOnly)
{
    EXPECT_EQ(std::get<Currency>(set.sum(QStringLiteral("sl"))), money("18.5"));  // NULL skipped
    EXPECT_EQ(std::get<int64_t>(set.sum(QStringLiteral("id"))), 15);

    set.setFilter([](const RowView& r) { return r.value(QStringLiteral("LX")) == FieldValue(int64_t(1)); });
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(set.recordCount(), 3);
    // The prices of ids 1, 3 and 5 add up: 3.5 + 3.5 + 1 = 8.
    EXPECT_EQ(std::get<Currency>(set.sum(QStringLiteral("dj"))), money("8"));
    EXPECT_EQ(std::get<Currency>(set.sum(QStringLiteral("sl"))), money("17.5"));
    EXPECT_FALSE(set.locate(QStringLiteral("id"), FieldValue(int64_t(2))));  // hidden rows are not found

    // Index and filter work together: the visible sl values are 2, 5.5 and 10. Clearing the filter
    // below keeps the index, so id 2 with its NULL comes to the front.
    set.setIndex({{QStringLiteral("sl")}});
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{5, 3, 1}));
    set.clearFilter();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{2, 4, 5, 3, 1}));
    EXPECT_THROW(set.sum(QStringLiteral("spmc")), DataSetError);
}

TEST(DataSetSums, OverflowIsAnErrorNotAWrongTotal)
{
    DataSet set;
    Table t;
    t.fields = {makeField("je", FieldType::Fixed, 18, 4), makeField("n", FieldType::Integer, 8)};
    // One below the largest value, so adding 2 ends one past the int64_t range. The currency
    // column holds the same raw numbers and must fail alike.
    const int64_t big = std::numeric_limits<int64_t>::max() - 1;
    t.rows = {Row{Currency::fromRaw(big), big}, Row{Currency::fromRaw(2), int64_t(2)}};
    set.load(t);
    EXPECT_THROW(set.sum(QStringLiteral("je")), DataSetError);
    EXPECT_THROW(set.sum(QStringLiteral("n")), DataSetError);
}

TEST_F(DataSetTest, EditPostAndCancelChangeOnlyWhatWasPosted)
{
    QSignalSpy changed(&set, &DataSet::rowChanged);
    set.setRecNo(2);
    set.edit();
    set.setValue(QStringLiteral("dj"), QStringLiteral("9.125"));
    EXPECT_EQ(set.fieldByName(QStringLiteral("dj")).asCurrency(), money("9.125"));  // pending value
    EXPECT_EQ(std::get<Currency>(set.valueAt(1, 2)), money("2.25"));               // not stored yet
    set.post();
    EXPECT_EQ(std::get<Currency>(set.valueAt(1, 2)), money("9.125"));
    // Edit and post together send one signal, with the position of the row as its argument: record
    // 2 is position 1.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    set.edit();
    set.setValue(QStringLiteral("spmc"), QStringLiteral("改了"));
    set.cancel();
    EXPECT_EQ(set.fieldByName(QStringLiteral("spmc")).asString(), QStringLiteral("香蕉"));
    EXPECT_EQ(set.state(), DataSet::State::Browse);
}

TEST_F(DataSetTest, AppendAndInsertPlaceNewRows)
{
    QSignalSpy inserted(&set, &DataSet::rowInserted);
    set.append();
    set.setValue(0, int64_t(6));
    EXPECT_EQ(set.recordCount(), 5);  // a pending row is not a row yet
    set.post();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(currentId(set), 6);

    set.first();
    set.insert();
    set.setValue(0, int64_t(0));
    set.post();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(set.recNo(), 1);
    ASSERT_EQ(inserted.count(), 2);
    // insert() places the row before the current one, here the first, so the signal carries
    // position 0.
    EXPECT_EQ(inserted.at(1).at(0).toInt(), 0);

    // With an index a posted row takes its place in the order and the cursor follows it.
    set.setIndex({{QStringLiteral("id"), true}});
    set.append();
    set.setValue(0, int64_t(3));
    set.post();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{6, 5, 4, 3, 3, 2, 1, 0}));
    EXPECT_EQ(set.recNo(), 5);  // after the older 3: storage order breaks the tie
    set.clearIndex();
    // In storage the appended row is the last one, wherever the index showed it.
    EXPECT_EQ(visibleIds(set).back(), 3);
}

TEST_F(DataSetTest, PostedRowMovesOrLeavesTheViewByIndexAndFilter)
{
    set.setIndex({{QStringLiteral("id")}});
    set.setFilter([](const RowView& r) { return std::get<int64_t>(r.value(0)) < 100; });
    // The spies are made after the index and the filter are set, so they count what the posts
    // send.
    QSignalSpy removed(&set, &DataSet::rowRemoved);
    QSignalSpy inserted(&set, &DataSet::rowInserted);

    set.setRecNo(1);
    set.edit();
    set.setValue(0, int64_t(50));
    set.post();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{2, 3, 4, 5, 50}));
    EXPECT_EQ(set.recNo(), 5);
    // A row that changes its place is reported as a removal and an insertion: id 1 leaves position
    // 0 and comes back as 50 behind id 5.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);

    set.setRecNo(2);
    set.edit();
    set.setValue(0, int64_t(500));  // now hidden by the filter
    set.post();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{2, 4, 5, 50}));
    // The hidden row counts as removed, with no new place in the view, and the cursor goes to the
    // row that followed it.
    EXPECT_EQ(currentId(set), 4);
    EXPECT_EQ(removed.count(), 2);
    set.clearFilter();
    // Row 500 was hidden, not deleted, so it counts again.
    EXPECT_EQ(set.recordCount(), 5);
}

TEST_F(DataSetTest, RemoveKeepsTheCursorOnTheNextRow)
{
    set.setRecNo(2);
    set.remove();
    EXPECT_EQ(visibleIds(set), (std::vector<int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(currentId(set), 3);
    set.last();
    set.remove();
    // No row follows the deleted last one, so the cursor falls back to the one before.
    EXPECT_EQ(currentId(set), 4);
    while (!set.isEmpty())
        set.remove();
    EXPECT_TRUE(set.eof() && set.bof());
    EXPECT_THROW(set.remove(), DataSetError);
}

TEST_F(DataSetTest, MisuseIsRefusedWithAClearError)
{
    EXPECT_THROW(set.setValue(0, int64_t(1)), DataSetError);  // not editing
    // A try block, because the message is checked as well; FAIL() covers the case that nothing is
    // thrown.
    try {
        set.fieldByName(QStringLiteral("nosuch"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'nosuch' not found"));
    }
    set.edit();
    EXPECT_THROW(set.next(), DataSetError);  // post or cancel first
    // Field lx has size 2, so the largest value it takes is 32767.
    EXPECT_THROW(set.setValue(QStringLiteral("lx"), int64_t(70000)), DataSetError);  // beyond SMALLINT
    EXPECT_THROW(set.setValue(QStringLiteral("rq"), QStringLiteral("2024-02-30")), DataSetError);
    set.cancel();

    set.setReadOnly(QStringLiteral("spmc"), true);
    set.edit();
    // The edit is open here, so the refusal comes from the read-only mark.
    EXPECT_THROW(set.setValue(QStringLiteral("spmc"), QStringLiteral("x")), DataSetError);
    set.cancel();

    Table t = goods();
    t.fields[0].required = true;
    set.load(t);
    set.append();
    // The new row has no id yet, and a required field may not be posted as NULL.
    EXPECT_THROW(set.post(), DataSetError);
    EXPECT_EQ(set.state(), DataSet::State::Insert);  // the edit stays open to be completed
    set.setValue(0, int64_t(9));
    set.post();
    EXPECT_EQ(set.recordCount(), 6);

    Table duplicate = goods();
    // Field names ignore case, so 'ID' clashes with the 'id' of the first field.
    duplicate.fields[1].name = QStringLiteral("ID");
    EXPECT_THROW(set.load(duplicate), DataSetError);
    Table wrongType = goods();
    // load() does not convert as setValue() does: the text '1' is refused in an integer column, so
    // rows must arrive with the types of their fields.
    wrongType.rows[0][0] = QStringLiteral("1");
    EXPECT_THROW(set.load(wrongType), DataSetError);
}

TEST_F(DataSetTest, FieldAccessorsConvertAndTreatNullAsEmpty)
{
    set.setRecNo(3);  // apple: rq is NULL
    FieldRef rq = set.fieldByName(QStringLiteral("RQ"));
    EXPECT_TRUE(rq.isNull());
    EXPECT_EQ(rq.asString(), QString());
    EXPECT_FALSE(rq.asDate().isValid());
    EXPECT_EQ(set.fieldByName(QStringLiteral("sl")).asString(), QStringLiteral("5.5"));
    EXPECT_EQ(set.fieldByName(QStringLiteral("sl")).asFloat(), 5.5);
    EXPECT_THROW(set.fieldByName(QStringLiteral("sl")).asInteger(), DataSetError);  // 5.5 is no integer
    EXPECT_THROW(set.fieldByName(QStringLiteral("spmc")).asCurrency(), DataSetError);
    set.setRecNo(2);
    // Row 2 has a NULL in sl, which reads as a default Currency and raises no error.
    EXPECT_EQ(set.fieldByName(QStringLiteral("sl")).asCurrency(), Currency());
}

TEST(ConvertValue, ConvertsOnlyWhatKeepsTheValue)
{
    struct Case {
        const char* label;
        FieldValue input;
        Field field;
        std::optional<FieldValue> expected;
    };
    // An empty optional means refused, which differs from NULL: an invalid date converts
    // successfully, to FieldNull. Integers are tried just past the edge, 32768 for size 2 and 2^31
    // for size 4. Rounding a double is the one inexact conversion accepted here: 2.00005 becomes
    // 2.0001, keeping four decimals although the field's own count is 0.
    const Case cases[] = {
        {"int to i2", int64_t(-32768), makeField("f", FieldType::Integer, 2), FieldValue(int64_t(-32768))},
        {"int beyond i2", int64_t(32768), makeField("f", FieldType::Integer, 2), std::nullopt},
        {"int beyond i4", int64_t(1) << 31, makeField("f", FieldType::Integer, 4), std::nullopt},
        {"whole currency to int", money("3"), makeField("f", FieldType::Integer, 8), FieldValue(int64_t(3))},
        {"fractional currency to int", money("2.5"), makeField("f", FieldType::Integer, 8), std::nullopt},
        {"int to fixed", int64_t(7), makeField("f", FieldType::Fixed), FieldValue(money("7"))},
        {"double to fixed rounds half away", 2.00005, makeField("f", FieldType::Fixed), FieldValue(money("2.0001"))},
        {"grouped text to fixed", QStringLiteral("1,234"), makeField("f", FieldType::Fixed), std::nullopt},
        {"text to fixed", QStringLiteral("-0.0001"), makeField("f", FieldType::Fixed), FieldValue(money("-0.0001"))},
        {"date to datetime", QDate(2024, 2, 29), makeField("f", FieldType::DateTime),
         FieldValue(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))},
        {"text to datetime", QStringLiteral("2024-02-29 13:14:15"), makeField("f", FieldType::DateTime),
         FieldValue(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)))},
        {"bad date text", QStringLiteral("2023-02-29"), makeField("f", FieldType::Date), std::nullopt},
        {"number to text", money("12.50"), makeField("f", FieldType::String), FieldValue(QStringLiteral("12.5"))},
        {"bytes to text", QByteArray("x"), makeField("f", FieldType::String), std::nullopt},
        {"invalid date is NULL", QDate(), makeField("f", FieldType::Date), FieldValue(FieldNull{})},
        {"text to boolean", QStringLiteral("TRUE"), makeField("f", FieldType::Boolean), FieldValue(true)},
        {"2 to boolean", int64_t(2), makeField("f", FieldType::Boolean), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(convertValue(c.input, c.field), c.expected);
    }
}

} // namespace
