// Round trips through both packet forms: every field type, NULL against empty values, Chinese
// text, the limits of the numeric types.
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/XmlPacket.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ds;

namespace {

const FieldValue Null = FieldNull{};

// The meaning of size depends on the type: characters for a String, bytes for an Integer (2, 4 or
// 8), total digits for a Fixed, so 18 with 4 decimals is NUMERIC(18,4). Flags are left at their
// defaults.
Field makeField(const QString& name, FieldType type, int size = 0, int decimals = 0)
{
    Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

Row nullRow(size_t width) { return Row(width, Null); }

// Thirteen fields and six rows: ordinary values, all NULL, lower limits with empty texts, upper
// limits with awkward characters, and two rows that are NULL but for s and je. The tests below
// rely on these positions and counts, so a new row or field belongs at the end and the counts in
// PacketLoad change with it.
Table everyType()
{
    Table t;
    t.fields = {
        makeField(QStringLiteral("s"), FieldType::String, 20),
        makeField(QStringLiteral("i2"), FieldType::Integer, 2),
        makeField(QStringLiteral("i4"), FieldType::Integer, 4),
        makeField(QStringLiteral("i8"), FieldType::Integer, 8),
        makeField(QStringLiteral("je"), FieldType::Fixed, 18, 4),
        makeField(QStringLiteral("r8"), FieldType::Float),
        makeField(QStringLiteral("rq"), FieldType::Date),
        makeField(QStringLiteral("sj"), FieldType::Time),
        makeField(QStringLiteral("rqsj"), FieldType::DateTime),
        makeField(QStringLiteral("b"), FieldType::Boolean),
        makeField(QStringLiteral("memo"), FieldType::Text),
        makeField(QStringLiteral("mb"), FieldType::Binary),
        makeField(QStringLiteral("单价 (元)"), FieldType::String, 10),  // no XML name as it stands
    };
    t.fields[0].required = true;
    t.fields[3].readOnly = true;
    // Every byte value once, so the binary field also carries NUL, quotes and bytes that are no
    // valid UTF-8.
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    const int64_t i64min = std::numeric_limits<int64_t>::min();
    const int64_t i64max = std::numeric_limits<int64_t>::max();
    // Values stand in the order of the fields. Integers are int64_t whatever the field's size, and
    // the three-byte array needs its explicit length because its first byte is NUL.
    t.rows = {
        Row{QStringLiteral("苹果 Apple"), int64_t(1), int64_t(2), int64_t(3), *Currency::parse(QStringLiteral("12.3456")),
            0.1, QDate(2024, 2, 29), QTime(23, 59, 59, 999), QDateTime(QDate(2024, 2, 29), QTime(8, 9, 10, 45)), true,
            QStringLiteral("备注\n第二行"), QByteArray("\x00\x01\xff", 3), QStringLiteral("x")},
        nullRow(t.fields.size()),
        Row{QString(""), int64_t(-32768), int64_t(std::numeric_limits<int32_t>::min()), i64min, Currency::fromRaw(i64min),
            -1e300, QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), false,
            QString(""), QByteArray(""), QString("")},
        Row{QStringLiteral("<&>\"'\t\r\n]]> end"), int64_t(32767), int64_t(std::numeric_limits<int32_t>::max()), i64max,
            Currency::fromRaw(i64max), 5e-324, QDate(9999, 12, 31), QTime(12, 0, 0, 1),
            QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8)), true, QStringLiteral("tab\there & <b>\r\n"), allBytes,
            QStringLiteral("中文")},
        nullRow(t.fields.size()),
        nullRow(t.fields.size()),
    };
    // NUMERIC(18,4) at both ends of its range.
    t.rows[4][4] = *Currency::parse(QStringLiteral("99999999999999.9999"));
    // The int64 limits above lie outside this range: 9223372036854775807 has 19 digits, the
    // largest NUMERIC(18,4) has 18.
    t.rows[5][4] = *Currency::parse(QStringLiteral("-99999999999999.9999"));
    t.rows[4][0] = QStringLiteral("max");
    t.rows[5][0] = QStringLiteral("min");
    return t;
}

// One packet form: roundTrip writes fields and rows and reads them back, setting the error text if
// reading fails. The name becomes part of the test name, so it may hold just letters, digits and
// underscores.
struct Format {
    const char* name;
    std::function<std::optional<Table>(const QList<Field>&, const std::vector<Row>&, QString*)> roundTrip;
};

// Every PacketRoundTrip test runs once for each entry, so a further packet form needs no more than
// an entry here.
const Format formats[] = {
    {"xml",
     [](const QList<Field>& f, const std::vector<Row>& r, QString* error) {
         return readXmlPacket(writeXmlPacket(f, r), error);
     }},
    {"cbor",
     [](const QList<Field>& f, const std::vector<Row>& r, QString* error) {
         return readCborPacket(writeCborPacket(f, r), error);
     }},
};

class PacketRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(PacketRoundTrip, KeepsEveryTypeNullsAndEmptyValuesApart)
{
    const Table original = everyType();
    QString error;
    const std::optional<Table> back = GetParam().roundTrip(original.fields, original.rows, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->fields, original.fields);
    // Has to stop the test on a mismatch, as the loop indexes the rows read back by the original's
    // row numbers.
    ASSERT_EQ(back->rows.size(), original.rows.size());
    for (size_t r = 0; r < original.rows.size(); ++r) {
        for (size_t f = 0; f < original.rows[r].size(); ++f) {
            SCOPED_TRACE(QStringLiteral("row %1 field %2").arg(r).arg(original.fields[qsizetype(f)].name).toStdString());
            EXPECT_EQ(back->rows[r][f], original.rows[r][f]);
        }
    }
    // An empty text stays an empty text, NULL stays NULL.
    EXPECT_TRUE(isNull(back->rows[1][0]));
    // QString compares null and empty as equal, so this shows that the value is a text and has no
    // characters; a NULL field would hold FieldNull instead and differ.
    EXPECT_EQ(back->rows[2][0], FieldValue(QString()));
    EXPECT_EQ(back->rows[2][11], FieldValue(QByteArray()));
}

TEST_P(PacketRoundTrip, ZeroRowsKeepTheFields)
{
    const Table original = everyType();
    QString error;
    const std::optional<Table> back = GetParam().roundTrip(original.fields, {}, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->fields, original.fields);
    EXPECT_TRUE(back->rows.empty());
}

// The index on s would reorder the rows, and the filter hides the three whose i2 is NULL (1, 4 and
// 5). storedRows has to ignore both and still give all six as they were loaded.
TEST_P(PacketRoundTrip, DataSetWritesAllRowsInStorageOrder)
{
    DataSet set;
    set.load(everyType());
    set.setIndex({{QStringLiteral("s"), true}});
    set.setFilter([](const RowView& r) { return !isNull(r.value(1)); });
    QString error;
    const std::optional<Table> back = GetParam().roundTrip(set.fields(), set.storedRows(), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->rows, everyType().rows);
}

INSTANTIATE_TEST_SUITE_P(BothForms, PacketRoundTrip, ::testing::ValuesIn(formats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacketLoad, FailureLeavesTheDataSetAsItWas)
{
    DataSet set;
    set.load(everyType());
    QString error;
    EXPECT_FALSE(loadXmlPacket(set, QStringLiteral("<DATAPACKET>"), &error));
    // 0xa1 opens a CBOR map of one pair that never follows, just as the XML above lacks its end
    // tag. Both loads have to fail before they touch the six rows.
    EXPECT_FALSE(loadCborPacket(set, QByteArray("\xa1", 1), &error));
    EXPECT_EQ(set.recordCount(), 6);
    // The packet is written from the set's fields before the load begins. A good packet without
    // rows then replaces the six rows and keeps the thirteen fields.
    EXPECT_TRUE(loadXmlPacket(set, writeXmlPacket(set.fields(), {}), &error)) << error.toStdString();
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_EQ(set.fieldCount(), 13);
}

} // namespace
