/*
 * Checks the writer and the reader of XML data packets. The writer is held to an exact string,
 * then its output is sent back through the reader, and the remaining tests feed hand-written XML
 * to the reader alone. A refused packet gives a result that tests as false and leaves the reason
 * in the caller's error string, which the tests print when a read goes wrong. Most hand-written
 * packets are assembled from a shared opening, field elements and row elements, so that a case
 * shows just the part it is about.
 */
#include "platform/dataset/XmlPacket.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

// The size means different things by type: for an Integer it picks the XML type (4 gives i4, 2
// gives i2), for String and Fixed it becomes WIDTH.
Field makeField(const char* name, FieldType type, int size = 0, int decimals = 0)
{
    Field f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

// Ends with METADATA and FIELDS still open, so whatever is appended must supply the fields and the
// closing tags; the case with mismatched tags leaves FIELDS unclosed on purpose.
const QString Head = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");

// A packet with the given FIELD elements and ROW elements.
QString packet(const QString& fields, const QString& rows)
{
    // Both arguments go in unescaped, so callers can pass markup that is invalid on purpose.
    return Head + fields + QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>") + rows
        + QStringLiteral("</ROWDATA></DATAPACKET>");
}

const QString IdField = QStringLiteral("<FIELD attrname=\"id\" fieldtype=\"i4\"/>");

TEST(XmlPacket, WritesTheClassicLayout)
{
    const QList<Field> fields = {makeField("id", FieldType::Integer, 4), makeField("mc", FieldType::String, 10),
                                 makeField("je", FieldType::Fixed, 18, 4), makeField("rq", FieldType::DateTime),
                                 makeField("ok", FieldType::Boolean), makeField("mb", FieldType::Text),
                                 makeField("a b", FieldType::Integer, 2)};
    // Values stand in field order. The second row sets null against empty: the empty string is
    // written as mc="", while FieldNull leaves its attribute out altogether.
    const std::vector<Row> rows = {
        Row{int64_t(1), QStringLiteral("a&b<\"c\">"), *Currency::parse(QStringLiteral("-1.50")),
            QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 12)), true, QStringLiteral("文"), int64_t(-1)},
        Row{FieldNull{}, QString(""), FieldNull{}, FieldNull{}, false, FieldNull{}, FieldNull{}},
    };
    // The whole text is compared, so attribute order and spacing count too. The amount -1.50 loses
    // its trailing zero, the 12 milliseconds follow the seconds as three digits without a
    // separator, and mb is base64 of UTF-8: 文 is E6 96 87, which gives 5paH. A name with a space
    // cannot be an XML attribute, so "a b" travels as a_b and keeps its real name in fieldname.
    EXPECT_EQ(writeXmlPacket(fields, rows),
              Head
                  + QStringLiteral("<FIELD attrname=\"id\" fieldtype=\"i4\"/>"
                                   "<FIELD attrname=\"mc\" fieldtype=\"string\" WIDTH=\"10\"/>"
                                   "<FIELD attrname=\"je\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"4\"/>"
                                   "<FIELD attrname=\"rq\" fieldtype=\"dateTime\"/>"
                                   "<FIELD attrname=\"ok\" fieldtype=\"boolean\"/>"
                                   "<FIELD attrname=\"mb\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                                   "<FIELD attrname=\"a_b\" fieldname=\"a b\" fieldtype=\"i2\"/>"
                                   "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                                   "<ROW id=\"1\" mc=\"a&amp;b&lt;&quot;c&quot;&gt;\" je=\"-1.5\" rq=\"20240301T09:05:07012\""
                                   " ok=\"TRUE\" mb=\"5paH\" a_b=\"-1\"/>"
                                   "<ROW mc=\"\" ok=\"FALSE\"/>"
                                   "</ROWDATA></DATAPACKET>"));
}

TEST(XmlPacket, ControlCharactersKeepThePacketReadable)
{
    const QList<Field> fields = {makeField("s", FieldType::String, 10)};
    // 0xD800 is a high surrogate with no low surrogate after it, so it stands for no character.
    // Values travel as attributes, where an XML parser turns a raw tab or line break into a space;
    // they survive only if the writer emits character references.
    const QString text = QStringLiteral("a\tb\nc\rd") + QChar(0x01) + QChar(0xD800) + QStringLiteral("e");
    QString error;
    const auto back = readXmlPacket(writeXmlPacket(fields, {Row{text}}), &error);
    ASSERT_TRUE(back) << error.toStdString();
    // Tab and line breaks survive; characters XML 1.0 cannot carry at all become U+FFFD.
    EXPECT_EQ(back->rows[0][0], FieldValue(QStringLiteral("a\tb\nc\rd\uFFFD\uFFFDe")));
}

TEST(XmlPacket, AcceptsLayoutVariationsOfOtherWriters)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<!-- made elsewhere -->\r\n"
        "<DATAPACKET Version=\"2.0\">\r\n <METADATA>\r\n  <FIELDS>\r\n"
        "   <FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>\r\n"
        "   <FIELD attrname=\"MC\" fieldtype=\"string\" WIDTH=\"30\"></FIELD>\r\n"
        "   <FIELD attrname=\"SJ\" fieldtype=\"time\"/>\r\n"
        "  </FIELDS>\r\n  <PARAMS LCID=\"2052\"/>\r\n </METADATA>\r\n <ROWDATA>\r\n"
        "  <ROW RowState=\"4\" MC=\"乙\" ID=\"2\" SJ=\"10:11:12\"/>\r\n"
        " </ROWDATA>\r\n</DATAPACKET>\r\n");
    QString error;
    const auto t = readXmlPacket(xml, &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->fields.size(), 3);
    EXPECT_TRUE(t->fields[0].required);
    EXPECT_EQ(t->fields[1].size, 30);
    ASSERT_EQ(t->rows.size(), 1u);
    // Attributes are matched by name, not position: the row gives MC before ID, yet the values
    // come back in field order. RowState is accepted without being a field and adds no value, and
    // a time may lack its milliseconds.
    EXPECT_EQ(t->rows[0], (Row{int64_t(2), QStringLiteral("乙"), QTime(10, 11, 12)}));
}

TEST(XmlPacket, RefusesMalformedPacketsWithAClearError)
{
    // errorPart needs only to occur somewhere in the message; label identifies the case in a
    // failure report.
    struct Case {
        const char* label;
        QString xml;
        const char* errorPart;
    };
    const QString row = QStringLiteral("<ROW id=\"1\"/>");
    // Several inputs sit just past a boundary. left(120) stops after the "<" of </FIELDS>, as the
    // opening is 82 characters and the id field 37. i2 ends at 32767, i8 one below
    // 9223372036854775808, and 922337203685478 is just over 2^63 / 10000. The fields id and ID
    // collide, so names are compared without regard to case. In the entity declaration case, mid()
    // drops the packet's own XML declaration, since one may stand only at the very start of a
    // document.
    const Case cases[] = {
        {"not xml", QStringLiteral("hello"), "Malformed data packet"},
        {"empty", QString(), "Malformed data packet"},
        {"wrong root", QStringLiteral("<DATA/>"), "found <DATA>"},
        {"cut short", packet(IdField, row).left(120), "Malformed data packet"},
        {"mismatched tags", Head + IdField + QStringLiteral("</METADATA>"), "Malformed data packet"},
        {"unknown element in FIELDS", packet(IdField + QStringLiteral("<COLUMN/>"), row), "unexpected <COLUMN>"},
        {"child in FIELD", packet(QStringLiteral("<FIELD attrname=\"id\" fieldtype=\"i4\"><X/></FIELD>"), row), "may not contain"},
        {"child in ROW", packet(IdField, QStringLiteral("<ROW id=\"1\"><ROW/></ROW>")), "may not contain"},
        {"text in ROWDATA", packet(IdField, QStringLiteral("1,2,3")), "unexpected text"},
        {"ROW outside ROWDATA", Head + IdField + QStringLiteral("</FIELDS></METADATA><ROW id=\"1\"/></DATAPACKET>"), "found <ROW>"},
        {"second root", packet(IdField, row) + QStringLiteral("<DATAPACKET/>"), "Malformed data packet"},
        {"unknown field type", packet(QStringLiteral("<FIELD attrname=\"id\" fieldtype=\"money\"/>"), {}), "unknown type 'money'"},
        {"blob without subtype", packet(QStringLiteral("<FIELD attrname=\"b\" fieldtype=\"bin.hex\"/>"), {}), "unknown type"},
        {"field without name", packet(QStringLiteral("<FIELD fieldtype=\"i4\"/>"), {}), "without attrname"},
        {"duplicate field", packet(IdField + QStringLiteral("<FIELD attrname=\"ID\" fieldtype=\"i4\"/>"), {}), "appears twice"},
        {"bad width", packet(QStringLiteral("<FIELD attrname=\"s\" fieldtype=\"string\" WIDTH=\"-3\"/>"), {}), "bad WIDTH"},
        {"unknown attribute", packet(IdField, QStringLiteral("<ROW id=\"1\" other=\"2\"/>")), "unknown attribute other"},
        {"integer with letters", packet(IdField, QStringLiteral("<ROW id=\"12x\"/>")), "'12x' is not a value of field id (i4)"},
        {"empty integer", packet(IdField, QStringLiteral("<ROW id=\"\"/>")), "is not a value"},
        {"integer with blank", packet(IdField, QStringLiteral("<ROW id=\" 1\"/>")), "is not a value"},
        {"i2 beyond range", packet(QStringLiteral("<FIELD attrname=\"n\" fieldtype=\"i2\"/>"), QStringLiteral("<ROW n=\"40000\"/>")), "is not a value"},
        {"i8 beyond range", packet(QStringLiteral("<FIELD attrname=\"n\" fieldtype=\"i8\"/>"), QStringLiteral("<ROW n=\"9223372036854775808\"/>")), "is not a value"},
        {"grouped fixed", packet(QStringLiteral("<FIELD attrname=\"je\" fieldtype=\"fixed\"/>"), QStringLiteral("<ROW je=\"1,5\"/>")), "is not a value"},
        {"fixed beyond range", packet(QStringLiteral("<FIELD attrname=\"je\" fieldtype=\"fixed\"/>"), QStringLiteral("<ROW je=\"922337203685478\"/>")), "is not a value"},
        {"bad float", packet(QStringLiteral("<FIELD attrname=\"f\" fieldtype=\"r8\"/>"), QStringLiteral("<ROW f=\"1e\"/>")), "is not a value"},
        {"no such day", packet(QStringLiteral("<FIELD attrname=\"d\" fieldtype=\"date\"/>"), QStringLiteral("<ROW d=\"20230229\"/>")), "is not a value"},
        {"iso date", packet(QStringLiteral("<FIELD attrname=\"d\" fieldtype=\"date\"/>"), QStringLiteral("<ROW d=\"2023-02-28\"/>")), "is not a value"},
        {"bad hour", packet(QStringLiteral("<FIELD attrname=\"t\" fieldtype=\"time\"/>"), QStringLiteral("<ROW t=\"25:00:00000\"/>")), "is not a value"},
        {"datetime without T", packet(QStringLiteral("<FIELD attrname=\"t\" fieldtype=\"dateTime\"/>"), QStringLiteral("<ROW t=\"20240101 10:00:00000\"/>")), "is not a value"},
        {"bad boolean", packet(QStringLiteral("<FIELD attrname=\"b\" fieldtype=\"boolean\"/>"), QStringLiteral("<ROW b=\"yes\"/>")), "is not a value"},
        {"bad base64", packet(QStringLiteral("<FIELD attrname=\"b\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"), QStringLiteral("<ROW b=\"!!!\"/>")), "is not a value"},
        {"entity declaration",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY e \"1\">]>") + packet(IdField, QStringLiteral("<ROW id=\"&e;\"/>")).mid(Head.indexOf(u"<DATAPACKET")),
         "entity declarations are not allowed"},
        {"nested entities",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><DATAPACKET>&c;</DATAPACKET>"),
         "entity declarations are not allowed"},
        {"external entity",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE d SYSTEM \"file:///etc/passwd\"><DATAPACKET/>"),
         "entity declarations are not allowed"},
        {"undeclared entity", packet(IdField, QStringLiteral("<ROW id=\"&x;\"/>")), "Entity 'x' not declared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        // Expectations instead of assertions let the remaining cases run after one fails. The
        // error string is new for each case, so a message cannot carry over from the one before.
        EXPECT_FALSE(readXmlPacket(c.xml, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
    }
}

TEST(XmlPacket, EnforcesItsLimits)
{
    PacketLimits limits;
    limits.maxValueLength = 16;
    limits.maxRows = 2;
    limits.maxFields = 2;
    // WIDTH 20 is above both lengths tried below, 16 and 17, so it is maxValueLength that decides.
    const QString text = QStringLiteral("<FIELD attrname=\"s\" fieldtype=\"string\" WIDTH=\"20\"/>");
    // Turns the outcome into one string: empty for an accepted packet, otherwise the reader's
    // message.
    const auto readWith = [&](const QString& xml) {
        QString error;
        const bool ok = readXmlPacket(xml, &error, limits).has_value();
        return ok ? QString() : error;
    };
    // Exactly 16 is still allowed. Each 字 takes three bytes in UTF-8, 48 in all, so the limit
    // counts characters, not encoded bytes.
    EXPECT_EQ(readWith(packet(text, QStringLiteral("<ROW s=\"%1\"/>").arg(QString(16, u'字')))), QString());
    EXPECT_TRUE(readWith(packet(text, QStringLiteral("<ROW s=\"%1\"/>").arg(QString(17, u'字')))).contains(u"too long"));
    EXPECT_TRUE(readWith(packet(text, QStringLiteral("<ROW/><ROW/><ROW/>"))).contains(u"more than 2 rows"));
    EXPECT_TRUE(readWith(packet(IdField + text + QStringLiteral("<FIELD attrname=\"t\" fieldtype=\"i4\"/>"), {}))
                    .contains(u"more than 2 fields"));
}

} // namespace
