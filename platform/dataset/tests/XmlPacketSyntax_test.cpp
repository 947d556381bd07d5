// The XML reader's own syntax: quotes, references, blanks, byte order mark and declaration,
// UTF-8 and XML character checks, error positions, cut-off and randomly damaged packets.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/XmlPacket.h"

#include "tests/support/TestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace ds;

namespace {

// Everything up to the rows: a text field s as column 0 and an i4 field n as column 1. Tests that
// look at a value by its index rely on this order, and Tail has to close what is opened here.
const QByteArray Head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                        "<FIELD attrname=\"s\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"n\" fieldtype=\"i4\"/>"
                        "</FIELDS><PARAMS/></METADATA><ROWDATA>";
const QByteArray Tail = "</ROWDATA></DATAPACKET>";

// The rows go in unescaped, so a test can place broken syntax or bytes there while the rest of the
// packet stays well-formed. An empty argument gives a valid packet without rows.
QByteArray withRows(const QByteArray& rows) { return Head + rows + Tail; }

// The error, or an empty text when the packet was read.
QString errorOf(const QByteArray& utf8, const PacketLimits& limits = {})
{
    QString error;
    return readXmlPacketUtf8(utf8, &error, limits) ? QString() : error;
}

TEST(XmlPacketSyntax, DecodesQuotesReferencesAndBlanksInValues)
{
    struct Case {
        const char* label;
        QByteArray attribute;  // the ROW's attribute s as written
        QString value;
    };
    // A literal CR LF counts as one line end and becomes one space, so tab, LF, CR LF and CR give
    // four spaces between five letters. Written as references, the same characters stay as they
    // are, and CR LF stays two. U+1F600 lies beyond 16 bits and becomes a surrogate pair in the
    // QString.
    const Case cases[] = {
        {"double quotes around a single one", "s=\"a'b\"", QStringLiteral("a'b")},
        {"single quotes around a double one", "s='a\"b'", QStringLiteral("a\"b")},
        {"the five entities", "s=\"&lt;&gt;&amp;&quot;&apos;\"", QStringLiteral("<>&\"'")},
        {"character references", "s=\"&#65;&#x4E2D;&#x4e2d;&#0065;&#x1F600;\"", QStringLiteral("A中中A") + QString::fromUcs4(U"\U0001F600", 1)},
        {"literal blanks become spaces", "s=\"a\tb\nc\r\nd\re\"", QStringLiteral("a b c d e")},
        {"referenced blanks stay", "s=\"&#9;&#10;&#13;&#13;&#10;\"", QStringLiteral("\t\n\r\r\n")},
        {"a greater-than sign as it is", "s=\"a>b\"", QStringLiteral("a>b")},
        {"an empty value", "s=\"\"", QString("")},
        {"Chinese text", "s=\"苹果 Apple\"", QStringLiteral("苹果 Apple")},
        {"a leading U+FEFF is kept", "s=\"\xEF\xBB\xBFx\"", QStringLiteral("\uFEFFx")},
        {"a referenced leading U+FEFF too", "s=\"&#xFEFF;&#xFEFF;x\"", QStringLiteral("\uFEFF\uFEFFx")},
        {"blanks around the equals sign", "s \t=\r\n 'x'", QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        // The attribute is the one part that differs from case to case, so a refusal or a wrong
        // value comes from its own text.
        const auto t = readXmlPacketUtf8(withRows("<ROW " + c.attribute + "/>"), &error);
        ASSERT_TRUE(t) << error.toStdString();
        ASSERT_EQ(t->rows.size(), 1u);
        EXPECT_EQ(t->rows[0][0], FieldValue(c.value));
    }
}

TEST(XmlPacketSyntax, TextsStartingWithU_FEFFSurviveTheRoundTrip)
{
    // UTF-8 decoding must not take a leading U+FEFF for a byte order mark, in plain text or in
    // a text blob.
    Field s, memo;
    // The type of s is left at its default and memo is made a Text field, so the round trip covers
    // both ways of holding text. The memo starts with two U+FEFF, so dropping just one would show.
    s.name = QStringLiteral("s");
    s.size = 10;
    memo.name = QStringLiteral("memo");
    memo.type = FieldType::Text;
    const Row row{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF\uFEFFb")};
    QString error;
    const auto t = readXmlPacket(writeXmlPacket({s, memo}, {row}), &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->rows[0], row);
}

TEST(XmlPacketSyntax, AcceptsByteOrderMarkDeclarationCommentsAndBlanks)
{
    const QByteArray row = "<ROW n=\"7\"/>";
    // All five packets hold the same single row and differ in what surrounds it: a byte order
    // mark, a declaration in either kind of quotes, comments and instructions before and after the
    // root, blanks inside tags, and separate end tags. The last one cuts off Head's root tag with
    // mid and puts in its place one that has a namespace and a prefixed attribute, which the
    // reader has to pass over.
    const QByteArray cases[] = {
        "\xEF\xBB\xBF" + withRows(row),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + withRows(row),
        "<?xml version='1.0' encoding='utf-8' ?>\n<!--a-->\n<?app some data?>" + withRows(row) + "\n<!--b--><?app?>\r\n",
        "<DATAPACKET\tVersion = '2.0' >\n <METADATA>\n  <FIELDS>\n   <FIELD attrname=\"s\" fieldtype=\"string\"\n"
        "    WIDTH=\"20\"  >\n   </FIELD >\n   <FIELD attrname=\"n\" fieldtype=\"i4\"/>\n  </FIELDS>\n </METADATA>\n"
        " <ROWDATA>\n  <!-- one row -->\n  <ROW\r\n n=\"7\" ></ROW\t>\n </ROWDATA>\n</DATAPACKET>",
        "<DATAPACKET xmlns:x=\"urn:x\" x:note=\"ignored\">" + withRows(row).mid(Head.indexOf("<METADATA>")),
    };
    for (const QByteArray& xml : cases) {
        // These cases have no label, so the trace shows the packet itself.
        SCOPED_TRACE(xml.toStdString());
        QString error;
        const auto t = readXmlPacketUtf8(xml, &error);
        ASSERT_TRUE(t) << error.toStdString();
        ASSERT_EQ(t->rows.size(), 1u);
        // The row has no attribute s, and a missing attribute reads as NULL, not as an empty text.
        EXPECT_EQ(t->rows[0], (Row{FieldNull{}, int64_t(7)}));
    }
}

TEST(XmlPacketSyntax, RefusesWhatXmlForbidsWithAClearError)
{
    struct Case {
        const char* label;
        QByteArray xml;
        const char* errorPart;
    };
    // Puts raw bytes between the quotes of s, for the cases where just the value is wrong.
    const auto value = [](const QByteArray& raw) { return withRows("<ROW s=\"" + raw + "\"/>"); };
    // Each packet breaks one rule, and errorPart is the piece of the message that tells this rule
    // from the others. C0 AF is a two-byte form of '/', ED A0 80 encodes U+D800 and F4 90 80 80
    // encodes U+110000, none of which UTF-8 allows. E4 B8 are two bytes of a three-byte character,
    // so the quote stands where the third belongs. The reference of 23 digits exceeds 64 bits and
    // has to be refused as out of range, not wrapped to some valid character. Arrays that hold a
    // NUL need their explicit length.
    const Case cases[] = {
        {"stray continuation byte", value("a\x80"), "invalid UTF-8"},
        {"overlong form", value("\xC0\xAF"), "invalid UTF-8"},
        {"encoded surrogate", value("\xED\xA0\x80"), "invalid UTF-8"},
        {"beyond U+10FFFF", value("\xF4\x90\x80\x80"), "invalid UTF-8"},
        {"sequence cut by the quote", value("\xE4\xB8"), "invalid UTF-8"},
        {"invalid UTF-8 in a name", withRows("<ROW \xE4\xB8=\"1\"/>"), "invalid UTF-8"},
        {"control character", value("a\x01"), "U+0001 is not allowed"},
        {"NUL", value(QByteArray("a\0b", 3)), "U+0000 is not allowed"},
        {"U+FFFE", value("\xEF\xBF\xBE"), "U+FFFE is not allowed"},
        {"control character in a comment", "<!--\x02-->" + withRows({}), "U+0002 is not allowed"},
        {"control character in a name", withRows("<ROW s\x01=\"1\"/>"), "Malformed data packet"},
        {"reference to NUL", value("&#0;"), "XML does not allow"},
        {"reference to a control character", value("&#1;"), "XML does not allow"},
        {"reference to a surrogate", value("&#xD800;"), "XML does not allow"},
        {"reference to U+FFFF", value("&#xFFFF;"), "XML does not allow"},
        {"reference beyond Unicode", value("&#x110000;"), "XML does not allow"},
        {"reference with too many digits", value("&#99999999999999999999999;"), "XML does not allow"},
        {"upper-case X", value("&#X41;"), "bad character reference"},
        {"reference without digits", value("&#;"), "bad character reference"},
        {"reference without semicolon", value("&#65"), "bad character reference"},
        {"bare ampersand", value("a & b"), "'&' that starts no reference"},
        {"undeclared entity", value("&nbsp;"), "Entity 'nbsp' not declared"},
        {"entity without semicolon", value("&amp"), "without ';'"},
        {"less-than sign", value("a<b"), "'<' in the value of attribute s"},
        {"unquoted value", withRows("<ROW n=7/>"), "not quoted"},
        {"no equals sign", withRows("<ROW n/>"), "expected '='"},
        {"no blank between attributes", withRows("<ROW n=\"1\"s=\"x\"/>"), "expected a blank"},
        {"slash without >", withRows("<ROW n=\"1\"/ >"), "expected '>' after '/'"},
        {"value twice", withRows("<ROW n=\"1\" s=\"x\" n=\"2\"/>"), "attribute n appears twice"},
        {"RowState twice", withRows("<ROW RowState=\"1\" RowState=\"1\"/>"), "attribute RowState appears twice"},
        {"FIELD attribute twice",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" attrname=\"b\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
         "attribute attrname appears twice"},
        {"ignored attribute twice", "<DATAPACKET v=\"1\" v=\"1\"><METADATA><FIELDS/></METADATA></DATAPACKET>", "attribute v appears twice"},
        {"leading colon", withRows("<ROW :n=\"1\"/>"), "misplaced ':'"},
        {"two colons", withRows("<ROW a:b:c=\"1\"/>"), "misplaced ':'"},
        {"blank after <", withRows("< ROW/>"), "expected a name"},
        {"end tag with attribute", withRows("<ROW></ROW n=\"1\">"), "expected '>' to end </ROW>"},
        {"end tag closing the wrong element", withRows("<ROW></ROWDATA>"), "</ROWDATA> does not close <ROW>"},
        {"end tag first", "</DATAPACKET>", "closes no element"},
        {"text between rows", withRows("<ROW/>x<ROW/>"), "unexpected text"},
        {"reference between rows", withRows("&#32;"), "unexpected text"},
        {"CDATA", withRows("<![CDATA[ ]]>"), "unexpected text"},
        {"'--' in a comment", "<!-- a -- b -->" + withRows({}), "'--' inside a comment"},
        {"comment ending in --->", "<!-- a --->" + withRows({}), "'--' inside a comment"},
        {"unclosed comment", "<!-- a" + withRows({}), "unexpected end of the packet"},
        {"document type after the root", withRows({}) + "<!DOCTYPE x>", "document type and entity declarations"},
        {"entity declaration", "<!ENTITY e \"1\">" + withRows({}), "document type and entity declarations"},
        {"text after the root", withRows({}) + "x", "content after the packet"},
        {"second root", withRows({}) + withRows({}), "content after the packet"},
        {"declaration after a blank", " <?xml version=\"1.0\"?>" + withRows({}), "XML declaration not at the start"},
        {"declaration after a comment", "<!--c--><?xml version=\"1.0\"?>" + withRows({}), "XML declaration not at the start"},
        {"declaration in upper case", "<?XML version=\"1.0\"?>" + withRows({}), "XML declaration not at the start"},
        {"instruction target joined to its data", "<?app=1?>" + withRows({}), "expected a blank after"},
        {"colon in an instruction target", "<?a:b?>" + withRows({}), "':' in a processing instruction's target"},
        {"declaration without version", "<?xml encoding=\"UTF-8\"?>" + withRows({}), "unexpected 'encoding'"},
        {"declaration without anything", "<?xml?>" + withRows({}), "has no version"},
        {"version 1.1", "<?xml version=\"1.1\"?>" + withRows({}), "unsupported XML version '1.1'"},
        {"standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?>" + withRows({}), "standalone must be yes or no"},
        {"standalone before encoding", "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>" + withRows({}), "unexpected 'encoding'"},
        {"bytes declared as another encoding", "<?xml version=\"1.0\" encoding=\"GBK\"?>" + withRows({}), "declared as GBK but must be UTF-8"},
        {"non-ASCII in base64",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"b\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW b=\"QQ中=\"/></ROWDATA></DATAPACKET>",
         "'QQ中=' is not a value of field b"},
        {"UTF-16 bytes", QByteArray("\xFF\xFE<\0D\0", 6), "unexpected text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString error = errorOf(c.xml);
        // An accepted packet gives an empty error and fails here too. The start of the message is
        // checked apart from the rule's own words, so each refusal has to tell its position as
        // well as its reason.
        EXPECT_TRUE(error.startsWith(u"Malformed data packet (line ")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
    }
}

// readXmlPacket takes a QString and readXmlPacketUtf8 takes bytes. The GBK declaration that is
// refused for bytes in the test above is accepted here, and the value still reads as 中.
TEST(XmlPacketSyntax, TextKeepsItsDeclaredEncodingButMayNotHoldUnpairedSurrogates)
{
    // Text is decoded already: the declaration's encoding says nothing about it any more.
    const QString declaredGbk = QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>") + QString::fromUtf8(withRows("<ROW s=\"中\"/>"));
    QString error;
    const auto t = readXmlPacket(declaredGbk, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->rows[0][0], FieldValue(QStringLiteral("中")));

    // A lone surrogate has no valid UTF-8 form, so it is added as a QChar to text that is already
    // decoded.
    const QString lone = QString::fromUtf8(withRows("<ROW s=\"a")) + QChar(0xD800) + QStringLiteral("\"/>") + QString::fromUtf8(Tail);
    EXPECT_FALSE(readXmlPacket(QStringLiteral("\n") + lone, &error));
    EXPECT_TRUE(error.startsWith(u"Malformed data packet (line 2, column ")) << error.toStdString();
    EXPECT_TRUE(error.contains(u"unpaired surrogate")) << error.toStdString();
}

TEST(XmlPacketSyntax, ErrorsTellLineAndColumnInCharacters)
{
    const QByteArray xml = "<DATAPACKET>\r\n<METADATA>\n<FIELDS><FIELD attrname=\"名称\" fieldtype=\"i4\"/>\r"
                           "</FIELDS></METADATA><ROWDATA>\n <ROW 名称=\"x\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(errorOf(xml), QStringLiteral("Malformed data packet (line 5, column 7): 'x' is not a value of field 名称 (i4)"));
}

TEST(XmlPacketSyntax, CountsValueLengthsInCharacters)
{
    PacketLimits limits;
    // The limit counts UTF-16 code units of the decoded value, not bytes or characters of the
    // source. Four smileys are 16 bytes but 8 units, eight Chinese characters are 24 bytes, and
    // eight references take 40 characters to write; all three fit exactly.
    limits.maxValueLength = 8;
    const QByteArray smileys = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80";  // 8 UTF-16 code units
    const auto row = [](const QByteArray& value) { return withRows("<ROW s=\"" + value + "\"/>"); };
    EXPECT_EQ(errorOf(row(smileys), limits), QString());
    EXPECT_EQ(errorOf(row("中文中文中文中文"), limits), QString());
    EXPECT_EQ(errorOf(row("&#65;&#66;&#67;&#68;&#65;&#66;&#67;&#68;"), limits), QString());
    // One more character makes nine units and has to be refused, for values with surrogate pairs
    // as for plain ones.
    EXPECT_TRUE(errorOf(row(smileys + "a"), limits).contains(u"the value of s is too long"));
    EXPECT_TRUE(errorOf(row("中文中文中文中文字"), limits).contains(u"the value of s is too long"));
}

// A small packet with a byte order mark, a declaration, a comment, references and Chinese text.
QByteArray smallPacket()
{
    // The text ends with the last '>' and nothing after it, so every shorter piece is incomplete;
    // a trailing blank or comment would leave a valid packet when cut off and break the cut test.
    // The two rows use both kinds of quotes and both ways to close an element, which gives the
    // damage test more syntax to hit.
    return "\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?><!-- c -->\r\n"
           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"s\" fieldtype=\"string\" WIDTH=\"20\"/>"
           "<FIELD attrname=\"n\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
           "<ROW s='苹&amp;果&#x1F600;' n=\"1\"/><ROW n=\"-2\"></ROW></ROWDATA></DATAPACKET>";
}

TEST(XmlPacketSyntax, RefusesThePacketCutAtAnyByte)
{
    const QByteArray whole = smallPacket();
    QString error;
    // The whole packet has to be readable first, or the refusals below would prove nothing about
    // the cuts.
    ASSERT_TRUE(readXmlPacketUtf8(whole, &error)) << error.toStdString();
    // Starts with the empty packet and stops one byte short of the whole, so the cuts also fall
    // inside the byte order mark, the references and the multi-byte characters.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(errorOf(whole.left(n)).startsWith(u"Malformed data packet (line "));
    }
}

TEST(XmlPacketSyntax, SurvivesRandomDamage)
{
    // Damaged packets are refused with a clear error or read into a table a data set takes.
    const QByteArray whole = smallPacket();
    // Pieces that mean something to the reader: markup, starts of references, single bytes of
    // multi-byte characters, and characters that XML forbids.
    const QByteArray pieces[] = {"<", ">", "/", "&", ";", "\"", "'", "=", "#", "x", " ", "\r\n", "--", "<!", "<?",
                                 "]]>", "\xE4", "\xB8", "\xEF\xBF\xBE", "\x01", "中", "&#", "ROW", ":", "0"};
    // The fixed seed gives the same 20000 packets on each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray xml = whole;
        // bounded(3) gives 0 to 2, so each packet gets one to three edits. The starting value is
        // drawn once, before the first edit.
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            // The position may equal the size, so that insertions can also append at the end.
            const int at = random.bounded(int(xml.size()) + 1);
            switch (random.bounded(4)) {
            case 0: xml.remove(at, 1 + random.bounded(6)); break;
            case 1: xml.insert(at, pieces[random.bounded(int(std::size(pieces)))]); break;
            // Copies 1 to 16 bytes from elsewhere in the packet, which can repeat attributes or
            // tags. The packet cannot be empty here, as bounded needs a size above zero: three
            // edits remove at most 18 bytes, far fewer than it has.
            case 2: xml.insert(at, xml.mid(random.bounded(int(xml.size())), 1 + random.bounded(16))); break;
            default:
                // At the very end there is no byte to replace, and the edit then changes nothing.
                if (at < xml.size())
                    xml[at] = char(random.bounded(256));
            }
        }
        QString error;
        // Not const, because an accepted table is moved into the data set below.
        std::optional<Table> t = readXmlPacketUtf8(xml, &error);
        if (!t) {
            ASSERT_TRUE(error.startsWith(u"Malformed data packet (line ")) << error.toStdString();
            continue;
        }
        ++read;
        DataSet set;
        // The reader has to refuse whatever a data set would not take; a table that it accepts and
        // load then throws on would be a failure. The packet is printed because its bytes are the
        // one way to tell which damage caused it.
        ASSERT_NO_THROW(set.load(std::move(*t))) << xml.toStdString();
    }
    // Without an accepted packet the loop would never have reached load, and that half of the test
    // would pass without checking anything.
    EXPECT_GT(read, 0);  // some damage leaves a valid packet, e.g. a changed value
}

} // namespace
