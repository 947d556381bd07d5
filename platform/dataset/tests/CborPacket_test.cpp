/*
 * Checks how readCborPacket() turns CBOR bytes into a typed table and what it refuses. The packets
 * are built with Qt's own CBOR classes: fieldMap() describes a field, rowsOf() collects rows, and
 * packet() encodes both, fields ahead of rows. One test compares decoded cells, one runs broken
 * packets against a part of the expected message, and one tightens the limits and tries values on
 * both sides of them.
 */
#include "platform/dataset/CborPacket.h"

#include "tests/support/TestSupport.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <gtest/gtest.h>

using namespace ds;

namespace {

QCborMap fieldMap(const char* name, const char* type, int size = 0)
{
    QCborMap m;
    m[QLatin1String("name")] = QString::fromLatin1(name);
    m[QLatin1String("type")] = QString::fromLatin1(type);
    // With size 0 the key is left out altogether, so the reader meets a field without a size, not
    // one of size 0.
    if (size)
        m[QLatin1String("size")] = size;
    return m;
}

// An array of rows (a braced list of one array would copy that array instead).
QCborArray rowsOf(std::initializer_list<QCborArray> rows)
{
    QCborArray all;
    for (const QCborArray& r : rows)
        all.append(r);
    return all;
}

// A packet with fields id (i4) and mc (string) and the given rows.
QByteArray packet(const QCborArray& rows, QCborArray fields = {fieldMap("id", "i4", 4), fieldMap("mc", "string", 10)})
{
    QCborMap m;
    // The order of these two assignments is the order in the encoding, and the reader refuses rows
    // that come before the fields.
    m[QLatin1String("fields")] = fields;
    m[QLatin1String("rows")] = rows;
    return QCborValue(m).toCbor();
}

TEST(CborPacket, ReadsPacketsOfOtherWritersWithTheSameShape)
{
    QString error;
    const auto t = readCborPacket(packet(rowsOf({QCborArray{7, QStringLiteral("甲")}, QCborArray{QCborValue(nullptr), QString("")}})), &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->rows.size(), 2u);
    EXPECT_EQ(t->rows[0], (Row{int64_t(7), QStringLiteral("甲")}));
    // The null becomes a NULL field, while the empty text in the same row stays a text value.
    EXPECT_TRUE(isNull(t->rows[1][0]));
    EXPECT_EQ(t->rows[1][1], FieldValue(QString()));
}

TEST(CborPacket, RefusesMalformedPacketsWithAClearError)
{
    const QByteArray good = packet(rowsOf({QCborArray{1, QStringLiteral("a")}}));
    QCborMap rowsFirst;
    rowsFirst[QLatin1String("rows")] = QCborArray{};
    rowsFirst[QLatin1String("fields")] = QCborArray{fieldMap("id", "i4", 4)};
    // 2^63 as an unsigned integer, which QCborValue cannot hold: patched into the encoding.
    QByteArray beyondInt64 = packet(rowsOf({QCborArray{qint64(0x1122334455667788)}}), {fieldMap("n", "i8", 8)});
    // Both byte strings are nine bytes long, so the swap leaves the structure around the number
    // intact.
    beyondInt64.replace(QByteArray::fromHex("1b1122334455667788"), QByteArray::fromHex("1b8000000000000000"));
    struct Case {
        const char* label;
        QByteArray bytes;
        const char* errorPart;
    };
    // Cases about the field list pass no rows, which leaves the fields as the cause of the error.
    // Time values count milliseconds: 86'400'000 is 24 * 60 * 60 * 1000, one more than the last
    // millisecond of a day. 'ID' repeats 'id' because field names are compared without case.
    const Case cases[] = {
        {"empty", QByteArray(), "Malformed packed data packet"},
        {"not a map", QCborValue(QCborArray{1, 2}).toCbor(), "not a map"},
        {"no fields", QCborValue(QCborMap{}).toCbor(), "no fields"},
        {"rows before fields", QCborValue(rowsFirst).toCbor(), "unexpected key 'rows'"},
        {"unknown type", packet({}, {fieldMap("x", "money")}), "unknown type 'money'"},
        {"integer size against its type", packet({}, {fieldMap("x", "i2", 4)}), "size that does not match"},
        {"field without name", packet({}, {fieldMap("", "i4", 4)}), "no name"},
        {"duplicate field", packet({}, {fieldMap("id", "i4", 4), fieldMap("ID", "i4", 4)}), "appears twice"},
        {"short row", packet(rowsOf({QCborArray{1}})), "1 values for 2 fields"},
        {"long row", packet(rowsOf({QCborArray{1, QStringLiteral("a"), 3}})), "more than 2 entries"},
        {"text for an integer", packet(rowsOf({QCborArray{QStringLiteral("1"), QStringLiteral("a")}})), "bad value for field id"},
        {"i4 beyond range", packet(rowsOf({QCborArray{qint64(1) << 32, QStringLiteral("a")}})), "bad value for field id"},
        {"number for a text", packet(rowsOf({QCborArray{1, 2}})), "bad value for field mc"},
        {"time past midnight", packet(rowsOf({QCborArray{86'400'000}}), {fieldMap("t", "time")}), "bad value for field t"},
        {"integer beyond int64", beyondInt64, "bad value"},
        {"cut short", good.left(good.size() - 3), "Malformed packed data packet"},
        {"content after the packet", good + good, "content after the packet"},
        {"row count beyond reason", QByteArray::fromHex("a2" "66" "6669656c6473" "80" "64" "726f7773" "9b0000010000000000"), "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh string for each case, so that a message left by an earlier one cannot satisfy
        // the check.
        QString error;
        EXPECT_FALSE(readCborPacket(c.bytes, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
    }
}

TEST(CborPacket, EnforcesItsLimits)
{
    PacketLimits limits;
    // Four is the longest length that passes: 'abcd' is read and 'abcde' refused.
    limits.maxValueLength = 4;
    limits.maxRows = 1;
    QString error;
    EXPECT_TRUE(readCborPacket(packet(rowsOf({QCborArray{1, QStringLiteral("abcd")}})), &error, limits)) << error.toStdString();
    EXPECT_FALSE(readCborPacket(packet(rowsOf({QCborArray{1, QStringLiteral("abcde")}})), &error, limits));
    EXPECT_TRUE(error.contains(u"too long")) << error.toStdString();
    // Both texts are short, so the refusal has to come from the second row.
    EXPECT_FALSE(readCborPacket(packet(rowsOf({QCborArray{1, QStringLiteral("a")}, QCborArray{2, QStringLiteral("b")}})), &error, limits));
    EXPECT_TRUE(error.contains(u"more than 1 entries") || error.contains(u"more than 1 rows")) << error.toStdString();
    // The lambda adds the subtype, for which fieldMap() has no parameter. As error last held the
    // row message, 'too long' below must come from this call.
    EXPECT_FALSE(readCborPacket(packet(rowsOf({QCborArray{1, QByteArray("12345")}}), {fieldMap("id", "i4", 4), [] {
                                            QCborMap m = fieldMap("b", "bin.hex");
                                            m[QLatin1String("subtype")] = QStringLiteral("Binary");
                                            return m;
                                        }()}),
                                &error, limits));
    EXPECT_TRUE(error.contains(u"too long")) << error.toStdString();
}

} // namespace
