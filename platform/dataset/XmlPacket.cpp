/*
 * Writes a table as an XML data packet and reads one back within given limits. On the way out the
 * writer puts the field descriptions first, then one ROW element per added row with its values as
 * attributes, and finally closes the packet and hands over the text. On the way in a reader pulls
 * tokens from an XmlScanner, builds the field list from the metadata and uses it to interpret the
 * attributes of each row. The append and parse helpers mirror each other and have to change
 * together. The first error ends the reading, and no partial table is returned.
 */
#include "platform/dataset/XmlPacket.h"

#include "platform/base/LocalDateTimes.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlScanner.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string_view>
#include <unordered_map>

namespace ds {
namespace {

// The attribute other writers give a ROW for its change state; it is no field.
constexpr char RowStateAttribute[] = "RowState";

// --- names -----------------------------------------------------------------------------------

// A field name usable as a ROW attribute: an XML name without a namespace colon, not reserved
// by XML ("xml...") and not the row state attribute.
bool isPlainAttributeName(const QString& name)
{
    // A field that is itself called RowState has to be renamed, or its values would be mixed up
    // with a row's change state.
    if (name.isEmpty() || name.startsWith(u"xml", Qt::CaseInsensitive) || name == QLatin1StringView(RowStateAttribute))
        return false;
    // Code points instead of UTF-16 units, so that a letter beyond the BMP is judged whole and not
    // as two surrogates.
    const QList<uint> codes = name.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (!(i == 0 ? isXmlNameStart(codes[i]) : isXmlNameChar(codes[i])))
            return false;
    }
    return true;
}

// The ROW attribute names of the fields: the field's own name where XML allows it, otherwise
// the name with its invalid characters replaced (made unique), and the field's name goes into
// the FIELD's fieldname attribute.
QStringList attributeNames(const QList<Field>& fields)
{
    QStringList names;
    QSet<QString> taken;
    // Plain names are reserved in a pass of their own. Otherwise a field "ORDER NO" that comes
    // before a field "ORDER_NO" would take the latter's name; this way it becomes "ORDER_NO_2".
    for (const Field& f : fields) {
        if (isPlainAttributeName(f.name))
            taken.insert(f.name);
    }
    for (const Field& f : fields) {
        if (isPlainAttributeName(f.name)) {
            names << f.name;
            continue;
        }
        QString base;
        const QList<uint> codes = f.name.toUcs4();
        for (qsizetype i = 0; i < codes.size(); ++i)
            base += isXmlNameChar(codes[i]) ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&codes[i]), 1) : QStringLiteral("_");
        // Replacing characters does not cure a bad beginning: "1ST" becomes "_1ST", "xmlId"
        // becomes "_xmlId", and an empty name becomes "_".
        if (!isPlainAttributeName(base))
            base.prepend(QStringLiteral("_"));
        QString candidate = base;
        for (int n = 2; taken.contains(candidate); ++n)
            candidate = base + u'_' + QString::number(n);
        taken.insert(candidate);
        names << candidate;
    }
    return names;
}

// --- writing ---------------------------------------------------------------------------------

void appendEscaped(QString& out, QStringView s)
{
    const QChar replacement(0xFFFD);
    // Text is copied in runs: plainFrom is the first unit not yet copied, and flush appends
    // everything from there up to the character that needs replacing.
    qsizetype plainFrom = 0;
    const auto flush = [&](qsizetype upTo) { out.append(s.mid(plainFrom, upTo - plainFrom)); };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c > u'>' && c < 0xD800)
            continue;  // the common case: nothing to escape
        const char16_t* entity = nullptr;
        bool replace = false;
        switch (c) {
        case u'&': entity = u"&amp;"; break;
        case u'<': entity = u"&lt;"; break;
        case u'>': entity = u"&gt;"; break;
        case u'"': entity = u"&quot;"; break;
        // Tabs and line breaks go out as references because an XML parser turns raw ones inside an
        // attribute value into blanks.
        case u'\t': entity = u"&#9;"; break;
        case u'\n': entity = u"&#10;"; break;
        case u'\r': entity = u"&#13;"; break;
        default:
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
                replace = true;  // not representable in XML 1.0, not even as a reference
            } else if (QChar::isHighSurrogate(c)) {
                // A half without its partner is replaced, since it would make the packet invalid
                // Unicode, which readXmlPacket refuses.
                if (i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
                    ++i;  // a valid pair stays as it is
                    continue;
                }
                replace = true;
            } else if (QChar::isLowSurrogate(c)) {
                replace = true;
            }
        }
        if (!entity && !replace)
            continue;
        flush(i);
        if (entity)
            out.append(QStringView(entity));
        else
            out.append(replacement);
        plainFrom = i + 1;
    }
    flush(s.size());
}

// Collects the digits from the lowest up and appends them in reverse. The buffer has room for the
// 20 digits of the largest uint64_t, and minWidth must not exceed its 24 places. The do loop makes
// sure that zero gives "0".
void appendDigits(QString& out, uint64_t v, int minWidth = 1)
{
    char16_t buf[24];
    int n = 0;
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    while (n < minWidth)
        buf[n++] = u'0';
    for (int i = n - 1; i >= 0; --i)
        out.append(QChar(buf[i]));
}

void appendInteger(QString& out, int64_t v)
{
    if (v < 0)
        out.append(u'-');
    // Negated as an unsigned number, because -v would overflow for the smallest int64; its
    // magnitude 9223372036854775808 fits into uint64_t.
    appendDigits(out, v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v));
}

// Splits the raw value at the decimal point and drops trailing zeros: raw 120500 gives the whole
// part 12 and the fraction 500, which shrinks to 5 with a width of 2, so the text is "12.05".
// Without the width the zero after the point would be lost.
void appendCurrency(QString& out, Currency c)
{
    const int64_t raw = c.raw();
    if (raw < 0)
        out.append(u'-');
    const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    appendDigits(out, mag / uint64_t(Currency::Factor));
    uint64_t frac = mag % uint64_t(Currency::Factor);
    if (frac == 0)
        return;
    int width = Currency::Scale;
    while (frac % 10 == 0) {
        frac /= 10;
        --width;
    }
    out.append(u'.');
    appendDigits(out, frac, width);
}

// Padded and without separators, 9 February 2024 gives "20240209"; parseDate insists on these
// eight characters.
void appendDate(QString& out, const QDate& d)
{
    appendDigits(out, uint64_t(d.year()), 4);
    appendDigits(out, uint64_t(d.month()), 2);
    appendDigits(out, uint64_t(d.day()), 2);
}

void appendTime(QString& out, const QTime& t)
{
    appendDigits(out, uint64_t(t.hour()), 2);
    out.append(u':');
    appendDigits(out, uint64_t(t.minute()), 2);
    out.append(u':');
    appendDigits(out, uint64_t(t.second()), 2);
    // The milliseconds follow the seconds without a point and are written even when zero: 09:05:07
    // and 30 ms give "09:05:07030".
    appendDigits(out, uint64_t(t.msec()), 3);
}

// The alternative held by the value picks the format; the field's type matters only for strings.
// Strings alone need escaping, since the other forms contain no character that is special in an
// attribute. NULL matches no branch and appends nothing.
void appendValue(QString& out, const FieldValue& v, const Field& field)
{
    if (const auto* s = std::get_if<QString>(&v)) {
        // Base64 of the UTF-8 bytes preserves control characters, which appendEscaped would have
        // to replace.
        if (field.type == FieldType::Text)
            out.append(QLatin1String(s->toUtf8().toBase64()));
        else
            appendEscaped(out, *s);
    } else if (const auto* i = std::get_if<int64_t>(&v)) {
        appendInteger(out, *i);
    } else if (const auto* c = std::get_if<Currency>(&v)) {
        appendCurrency(out, *c);
    } else if (const auto* d = std::get_if<double>(&v)) {
        out.append(floatText(*d));
    } else if (const auto* date = std::get_if<QDate>(&v)) {
        appendDate(out, *date);
    } else if (const auto* t = std::get_if<QTime>(&v)) {
        appendTime(out, *t);
    } else if (const auto* dt = std::get_if<QDateTime>(&v)) {
        appendDate(out, dt->date());
        out.append(u'T');
        appendTime(out, dt->time());
    } else if (const auto* b = std::get_if<bool>(&v)) {
        out.append(*b ? u"TRUE" : u"FALSE");
    } else if (const auto* bytes = std::get_if<QByteArray>(&v)) {
        out.append(QLatin1String(bytes->toBase64()));
    }
}

// Only the value is escaped; the name is written as it stands and must already be a valid XML
// name.
void appendAttribute(QString& out, QStringView name, QStringView value)
{
    out.append(u' ');
    out.append(name);
    out.append(u"=\"");
    appendEscaped(out, value);
    out.append(u'"');
}

// --- reading ---------------------------------------------------------------------------------

QString clipped(QStringView value)
{
    // A value can be millions of characters long, so messages quote just its first 40 UTF-16
    // units.
    return value.size() > 40 ? value.left(40).toString() + QStringLiteral("...") : value.toString();
}

// Reads two characters without a bounds check: the caller has to make sure that at + 1 lies inside
// the text.
std::optional<int> twoDigits(QStringView s, qsizetype at)
{
    const char16_t a = s[at].unicode(), b = s[at + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return std::nullopt;
    return (a - u'0') * 10 + (b - u'0');
}

// "yyyymmdd"
QDate parseDate(QStringView s)
{
    if (s.size() != 8)
        return {};
    // The year is read in two halves: "20240229" gives 20, 24, 2 and 29, hence the year 20 * 100 +
    // 24.
    const auto c = twoDigits(s, 0), y = twoDigits(s, 2), m = twoDigits(s, 4), d = twoDigits(s, 6);
    if (!c || !y || !m || !d)
        return {};
    // Ranges are left to QDate: "20240230" gives an invalid date, which parseScalar refuses
    // through isValid. parseTime leaves them to QTime in the same way.
    return QDate(*c * 100 + *y, *m, *d);
}

// "hh:mm:ss" followed by three digits of milliseconds (which may be left out)
QTime parseTime(QStringView s)
{
    // The length test has to come first, as it covers the accesses below. Only 8 or 11 characters
    // pass, so one or two digits of milliseconds are refused.
    if ((s.size() != 8 && s.size() != 11) || s[2] != u':' || s[5] != u':')
        return {};
    const auto h = twoDigits(s, 0), m = twoDigits(s, 3), sec = twoDigits(s, 6);
    if (!h || !m || !sec)
        return {};
    int ms = 0;
    if (s.size() == 11) {
        const auto hi = twoDigits(s, 8);
        const char16_t lo = s[10].unicode();
        if (!hi || lo < u'0' || lo > u'9')
            return {};
        // For "09:05:07030" hi is 3 and lo is '0', which makes 30 ms.
        ms = *hi * 10 + (lo - u'0');
    }
    return QTime(*h, *m, *sec, ms);
}

// Characters (UTF-16 code units) of well-formed UTF-8.
qsizetype utf16Length(QByteArrayView utf8)
{
    // Worked out on single characters: two bytes for "é" count as one, three for "€" as one, and
    // the four bytes of an emoji as two.
    qsizetype n = 0;
    for (const char c : utf8) {
        const auto b = uchar(c);
        n += (b & 0xC0) != 0x80;  // a lead byte or ASCII starts a character
        n += b >= 0xF0;           // beyond the BMP: a surrogate pair
    }
    return n;
}

// Text from UTF-8, a leading U+FEFF kept: QString::fromUtf8 takes it for a byte order mark and
// drops it.
QString textOf(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

std::optional<QByteArray> parseBase64(QByteArrayView s)
{
    // Any byte outside the base64 alphabet, non-ASCII ones included, aborts the decoding.
    auto decoded = QByteArray::fromBase64Encoding(s.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Numbers, dates, times and booleans from their ASCII text.
std::optional<FieldValue> parseScalar(QStringView s, const Field& field, LocalDateTimes& dateTimes)
{
    switch (field.type) {
    case FieldType::Integer:
        // A well-formed number that exceeds the column is refused too, such as 40000 in a 2-byte
        // field.
        if (auto i = parseStrictInteger(s); i && fitsIntegerSize(*i, field.size))
            return FieldValue(*i);
        return std::nullopt;
    case FieldType::Fixed:
        if (auto c = parseStrictDecimal(s))
            return FieldValue(*c);
        return std::nullopt;
    case FieldType::Float:
        if (auto d = parseStrictFloat(s))
            return FieldValue(*d);
        return std::nullopt;
    case FieldType::Date:
        if (QDate d = parseDate(s); d.isValid())
            return FieldValue(d);
        return std::nullopt;
    case FieldType::Time:
        if (QTime t = parseTime(s); t.isValid())
            return FieldValue(t);
        return std::nullopt;
    case FieldType::DateTime: {
        // "20240229T10:15:00" is split at index 8: eight characters of date, then the time from
        // index 9 on.
        if (s.size() < 9 || s[8] != u'T')
            return std::nullopt;
        const QDate d = parseDate(s.left(8));
        const QTime t = parseTime(s.mid(9));
        if (!d.isValid() || !t.isValid())
            return std::nullopt;
        return FieldValue(dateTimes.make(d, t));
    }
    case FieldType::Boolean:
        // appendValue writes capitals, but any mix of case is accepted here.
        if (s.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return FieldValue(true);
        if (s.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return FieldValue(false);
        return std::nullopt;
    // parseValue handles these types itself and does not pass them on; the cases complete the
    // switch over FieldType.
    case FieldType::String:
    case FieldType::Text:
    case FieldType::Binary:
        break;
    }
    return std::nullopt;
}

// A value from its text in the packet (UTF-8, references resolved) into `into`; false when the
// text is no value of the field. Scalars are widened into `wide`, reused from value to value.
bool parseValue(QByteArrayView text, const Field& field, std::u16string& wide, LocalDateTimes& dateTimes,
                FieldValue& into)
{
    // Strings and blobs are decoded from the bytes directly; the other types are widened to UTF-16
    // because the strict parsers take a QStringView. An empty attribute is therefore an empty
    // string in a String field but an error in an Integer field; in neither does it mean NULL.
    switch (field.type) {
    case FieldType::String: into = textOf(text); return true;
    case FieldType::Text:
        if (auto bytes = parseBase64(text)) {
            into = textOf(*bytes);
            return true;
        }
        return false;
    case FieldType::Binary:
        if (auto bytes = parseBase64(text)) {
            into = std::move(*bytes);
            return true;
        }
        return false;
    default: break;
    }
    // The buffer keeps its capacity from call to call, so a long run of numbers needs few
    // allocations.
    wide.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto b = uchar(text[i]);
        if (b >= 0x80)
            return false;  // no scalar has a character beyond ASCII
        wide[size_t(i)] = char16_t(b);
    }
    std::optional<FieldValue> v = parseScalar(QStringView(wide.data(), text.size()), field, dateTimes);
    if (!v)
        return false;
    into = std::move(*v);
    return true;
}

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Reads one packet by descending through its elements: each read function deals with one level and
// returns false at the first problem, while the message and its position stay with the scanner.
// read() moves the table out, so an instance serves a single packet.
class PacketReader {
public:
    using Token = XmlScanner::Token;

    PacketReader(QByteArrayView utf8, XmlScanner::DeclaredEncoding declaredEncoding, const PacketLimits& limits)
        : m_xml(utf8, declaredEncoding), m_limits(limits)
    {
    }

    std::optional<Table> read()
    {
        if (!readPacket())
            return std::nullopt;
        return std::move(m_table);
    }

    QString error() const
    {
        const auto [line, column] = m_xml.errorPosition();
        return QStringLiteral("Malformed data packet (line %1, column %2): %3").arg(line).arg(column).arg(m_xml.errorMessage());
    }

private:
    bool fail(const QString& message) { return m_xml.fail(message); }

    QString nameText() const { return clipped(QString::fromUtf8(m_xml.name())); }

    bool expectStart(const char* name)
    {
        if (m_xml.next() != Token::StartElement)
            return fail(QStringLiteral("expected <%1>").arg(QLatin1StringView(name)));
        if (m_xml.name() != name)
            return fail(QStringLiteral("expected <%1>, found <%2>").arg(QLatin1StringView(name), nameText()));
        return true;
    }

    // The end of the element `name` that was just started: it must be empty.
    bool expectEnd(const char* name)
    {
        if (m_xml.next() != Token::EndElement)
            return fail(QStringLiteral("<%1> may not contain <%2>").arg(QLatin1StringView(name), nameText()));
        return true;
    }

    // The order of elements is fixed: DATAPACKET, METADATA with FIELDS and an optional PARAMS,
    // then an optional ROWDATA. The fields have to be complete before readRows starts, because it
    // interprets the row attributes by them. A packet without ROWDATA gives a table without rows.
    bool readPacket()
    {
        if (!expectStart("DATAPACKET") || !expectStart("METADATA") || !expectStart("FIELDS"))
            return false;
        for (;;) {
            const Token t = m_xml.next();
            if (t == Token::EndElement)
                break;  // </FIELDS>
            if (t != Token::StartElement)
                return false;
            if (m_xml.name() != "FIELD")
                return fail(QStringLiteral("unexpected <%1> in FIELDS").arg(nameText()));
            if (!readField() || !expectEnd("FIELD"))
                return false;
        }
        Token t = m_xml.next();
        // PARAMS may be absent; when present it has to be empty, as XmlPacketWriter writes it.
        if (t == Token::StartElement && m_xml.name() == "PARAMS") {
            if (!expectEnd("PARAMS"))
                return false;
            t = m_xml.next();
        }
        if (t != Token::EndElement)
            return fail(QStringLiteral("unexpected <%1> in METADATA").arg(nameText()));
        t = m_xml.next();
        if (t == Token::StartElement) {
            if (m_xml.name() != "ROWDATA")
                return fail(QStringLiteral("expected <ROWDATA>, found <%1>").arg(nameText()));
            if (!readRows())
                return false;
            t = m_xml.next();
        }
        if (t != Token::EndElement)
            return fail(QStringLiteral("unexpected <%1> in DATAPACKET").arg(nameText()));
        return m_xml.finish();
    }

    bool readField()
    {
        if (m_table.fields.size() >= m_limits.maxFields)
            return fail(QStringLiteral("more than %1 fields").arg(m_limits.maxFields));
        if (!m_xml.readAttributes(m_attributes))
            return false;
        std::optional<QString> attrName, fieldName, type, subType, width, decimals, required, readOnly;
        const std::pair<const char*, std::optional<QString>*> known[] = {
            {"attrname", &attrName}, {"fieldname", &fieldName}, {"fieldtype", &type},       {"SUBTYPE", &subType},
            {"WIDTH", &width},       {"DECIMALS", &decimals},   {"required", &required}, {"readonly", &readOnly},
        };
        for (const XmlScanner::Attribute& a : m_attributes) {
            const QString value = textOf(XmlScanner::value(a, m_buffer));
            if (value.size() > m_limits.maxValueLength)
                return fail(QStringLiteral("attribute %1 of a FIELD is too long").arg(clipped(QString::fromUtf8(a.name))));
            // Attributes that are not in the table are ignored, so extras from other writers do
            // not make a packet fail.
            for (const auto& [name, slot] : known) {
                if (a.name == name)
                    *slot = value;
            }
        }
        const QString attr = attrName.value_or(QString());
        // fieldname is there when the real name could not serve as an attribute: attrname
        // "ORDER_NO" with fieldname "ORDER NO" describes the field "ORDER NO", whose values appear
        // in rows as ORDER_NO.
        const QString fieldNameOrAttr = fieldName.value_or(attr);
        if (attr.isEmpty() || fieldNameOrAttr.isEmpty())
            return fail(QStringLiteral("a FIELD without attrname"));
        // Two different rules: attribute names are compared exactly, as XML is case-sensitive,
        // while field names are compared case-folded, so "Id" and "ID" clash even under distinct
        // attribute names.
        if (m_byAttr.contains(attr) || m_byFolded.contains(fieldNameOrAttr.toCaseFolded()))
            return fail(QStringLiteral("field %1 appears twice").arg(fieldNameOrAttr));
        Field f;
        f.name = fieldNameOrAttr;
        if (!applyPacketType(type.value_or(QString()), subType.value_or(QString()), f))
            return fail(QStringLiteral("field %1 has the unknown type '%2'").arg(f.name, clipped(type.value_or(QString()))));
        // An absent attribute leaves the number at its default. The upper bound of 1,000,000,000
        // lies below the largest int, so the cast loses nothing.
        const auto number = [&](const std::optional<QString>& text, const char* attribute, int& into) {
            if (!text)
                return true;
            const auto v = parseStrictInteger(*text);
            if (!v || *v < 0 || *v > 1'000'000'000)
                return fail(QStringLiteral("field %1 has a bad %2").arg(f.name, QLatin1StringView(attribute)));
            into = int(*v);
            return true;
        };
        // The size of an integer comes from its type name, so WIDTH is not consulted: "i2" stays
        // at two bytes whatever WIDTH says.
        if (f.type != FieldType::Integer && !number(width, "WIDTH", f.size))
            return false;
        if (!number(decimals, "DECIMALS", f.decimals))
            return false;
        // Only the exact text "true" sets a flag; a missing attribute or another spelling leaves
        // it off.
        f.required = required == u"true";
        f.readOnly = readOnly == u"true";
        // Recorded only once the whole description has proved valid. m_attrNames and
        // m_table.fields grow together, so one index denotes the same field in both; readRows
        // depends on that.
        m_byAttr.insert(attr, int(m_table.fields.size()));
        m_byFolded.insert(f.name.toCaseFolded());
        m_attrNames << attr.toUtf8();
        m_table.fields << f;
        return true;
    }

    bool readRows()
    {
        const QList<Field>& fields = m_table.fields;
        const int fieldCount = int(fields.size());
        // ROW attribute names are matched as bytes: the next field's name first (values usually
        // come in field order), else through the hash.
        std::vector<QByteArrayView> names;
        // The keys, like the views in names, point into m_attrNames, which must not change while
        // rows are being read.
        std::unordered_map<std::string_view, int> byName;
        for (const QByteArray& name : std::as_const(m_attrNames)) {
            byName.emplace(std::string_view(name.data(), size_t(name.size())), int(names.size()));
            names.push_back(name);
        }
        // The row in which a field last had a value: a second value in the same row is refused.
        std::vector<qsizetype> filledInRow(size_t(fieldCount), -1);
        XmlScanner::Attribute a;
        for (;;) {
            const Token t = m_xml.next();
            if (t == Token::EndElement)
                return true;  // </ROWDATA>
            if (t != Token::StartElement)
                return false;
            if (m_xml.name() != "ROW")
                return fail(QStringLiteral("unexpected <%1> in ROWDATA").arg(nameText()));
            const qsizetype rowNumber = qsizetype(m_table.rows.size());
            if (rowNumber >= m_limits.maxRows)
                return fail(QStringLiteral("more than %1 rows").arg(m_limits.maxRows));
            // Each value starts as NULL, so a field without an attribute stays NULL; this is the
            // counterpart of addRow leaving NULLs out.
            Row row(size_t(fieldCount), FieldValue(FieldNull{}));
            int expected = 0;
            bool rowState = false;
            while (m_xml.nextAttribute(a)) {
                int f = -1;
                // With fields A, B, C and a row that has A and C, A matches at once and expected
                // becomes 1; C is not B, is found through the hash and sets expected to 3, where
                // the bounds check keeps names from being read past its end.
                if (expected < fieldCount && sameBytes(a.name, names[size_t(expected)])) {
                    f = expected;
                } else if (a.name == RowStateAttribute) {
                    if (rowState)
                        return fail(QStringLiteral("attribute RowState appears twice"));
                    rowState = true;
                    continue;
                } else if (const auto it = byName.find(std::string_view(a.name.data(), size_t(a.name.size())));
                           it != byName.end()) {
                    f = it->second;
                }
                if (f < 0)
                    return fail(QStringLiteral("ROW has the unknown attribute %1").arg(clipped(QString::fromUtf8(a.name))));
                // Comparing row numbers saves clearing the vector for every row; the initial -1
                // equals no row number.
                if (filledInRow[size_t(f)] == rowNumber)
                    return fail(QStringLiteral("attribute %1 appears twice").arg(QString::fromUtf8(a.name)));
                filledInRow[size_t(f)] = rowNumber;
                if (!readValue(a, fields[f], row[size_t(f)]))
                    return false;
                expected = f + 1;
            }
            // The loop also ends when the scanner hits an error, so a normal end of the attributes
            // has to be told apart here.
            if (m_xml.failed())
                return false;
            // The row is stored before its end is checked; if that check fails, the whole table is
            // discarded anyway.
            m_table.rows.push_back(std::move(row));
            if (!expectEnd("ROW"))
                return false;
        }
    }

    bool readValue(const XmlScanner::Attribute& a, const Field& field, FieldValue& into)
    {
        const QByteArrayView text = XmlScanner::value(a, m_buffer);
        // A character takes at least one byte: only a long text needs counting.
        if (text.size() > m_limits.maxValueLength && utf16Length(text) > m_limits.maxValueLength)
            return fail(QStringLiteral("the value of %1 is too long").arg(QString::fromUtf8(a.name)));
        if (!parseValue(text, field, m_wide, m_dateTimes, into))
            return fail(QStringLiteral("'%1' is not a value of field %2 (%3)")
                            .arg(clipped(textOf(text)), field.name, packetTypeOf(field).fieldType));
        return true;
    }

    XmlScanner m_xml;
    // Held by reference: the caller's limits have to outlive the reader.
    const PacketLimits& m_limits;
    Table m_table;
    QList<QByteArray> m_attrNames;  // UTF-8, in field order
    LocalDateTimes m_dateTimes;
    QHash<QString, int> m_byAttr;
    QSet<QString> m_byFolded;
    std::vector<XmlScanner::Attribute> m_attributes;
    std::string m_buffer;
    std::u16string m_wide;
};

std::optional<Table> readPacket(QByteArrayView utf8, XmlScanner::DeclaredEncoding declaredEncoding, QString* error,
                                const PacketLimits& limits)
{
    PacketReader reader(utf8, declaredEncoding, limits);
    std::optional<Table> table = reader.read();
    // A caller that does not want the message passes null; on success the string is left
    // untouched.
    if (!table && error)
        *error = reader.error();
    return table;
}

} // namespace

XmlPacketWriter::XmlPacketWriter(const QList<Field>& fields, size_t expectedRows)
    : m_fields(fields), m_names(attributeNames(fields))
{
    // An estimate that spares repeated growth, not a limit: 10 fields and 1000 rows reserve 256 +
    // 800 + 1000 * 156 = 157056 characters.
    m_out.reserve(qsizetype(256 + fields.size() * 80 + expectedRows * (16 + size_t(fields.size()) * 14)));
    m_out.append(u"<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const PacketType type = packetTypeOf(f);
        m_out.append(u"<FIELD");
        appendAttribute(m_out, u"attrname", m_names[i]);
        if (m_names[i] != f.name)
            appendAttribute(m_out, u"fieldname", f.name);
        appendAttribute(m_out, u"fieldtype", type.fieldType);
        // An integer's size is already part of its type name, so WIDTH is left to strings and
        // fixed-point numbers.
        if (f.type == FieldType::String || f.type == FieldType::Fixed)
            appendAttribute(m_out, u"WIDTH", QString::number(f.size));
        if (f.type == FieldType::Fixed)
            appendAttribute(m_out, u"DECIMALS", QString::number(f.decimals));
        if (!type.subType.isEmpty())
            appendAttribute(m_out, u"SUBTYPE", type.subType);
        if (f.required)
            appendAttribute(m_out, u"required", u"true");
        if (f.readOnly)
            appendAttribute(m_out, u"readonly", u"true");
        m_out.append(u"/>");
    }
    m_out.append(u"</FIELDS><PARAMS/></METADATA><ROWDATA>");
}

// Values are taken by position and have to be in the order of the constructor's fields. In a
// shorter row the missing fields at the end read back as NULL, and values beyond the last field
// are ignored. An empty string still gets its attribute, which keeps it distinct from NULL.
void XmlPacketWriter::addRow(const Row& row)
{
    m_out.append(u"<ROW");
    for (qsizetype i = 0; i < m_fields.size() && i < qsizetype(row.size()); ++i) {
        const FieldValue& v = row[size_t(i)];
        if (isNull(v))
            continue;
        m_out.append(u' ');
        m_out.append(m_names[i]);
        m_out.append(u"=\"");
        appendValue(m_out, v, m_fields[i]);
        m_out.append(u'"');
    }
    m_out.append(u"/>");
}

QString XmlPacketWriter::finish()
{
    // The text is moved out of the writer, so this has to be the last call and made only once.
    m_out.append(u"</ROWDATA></DATAPACKET>");
    return std::move(m_out);
}

QString writeXmlPacket(const QList<Field>& fields, const std::vector<Row>& rows)
{
    XmlPacketWriter writer(fields, rows.size());
    for (const Row& row : rows)
        writer.addRow(row);
    return writer.finish();
}

std::optional<Table> readXmlPacket(const QString& xml, QString* error, const PacketLimits& limits)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const QByteArray utf8 = toUtf8(xml);
    if (toUtf8.hasError()) {
        // An unpaired surrogate: the text is no Unicode at all.
        qsizetype at = 0;
        // Steps over valid pairs two units at a time and stops at the first lone half. Everything
        // before that index is valid, so its UTF-8 form can be used to work out the line and
        // column.
        while (at < xml.size()) {
            if (xml[at].isHighSurrogate() && at + 1 < xml.size() && xml[at + 1].isLowSurrogate())
                at += 2;
            else if (xml[at].isSurrogate())
                break;
            else
                ++at;
        }
        if (error) {
            const QByteArray before = xml.left(at).toUtf8();
            const auto [line, column] = XmlScanner::lineAndColumn(before, before.size());
            *error = QStringLiteral("Malformed data packet (line %1, column %2): an unpaired surrogate").arg(line).arg(column);
        }
        return std::nullopt;
    }
    // A QString is already decoded, so whatever encoding the XML declaration names no longer
    // applies to it.
    return readPacket(utf8, XmlScanner::DeclaredEncoding::Ignored, error, limits);
}

std::optional<Table> readXmlPacketUtf8(QByteArrayView utf8, QString* error, const PacketLimits& limits)
{
    // Here the bytes are taken as UTF-8 without conversion, so a declaration that names another
    // encoding would contradict how they are read.
    return readPacket(utf8, XmlScanner::DeclaredEncoding::MustBeUtf8, error, limits);
}

bool loadXmlPacket(DataSet& set, const QString& xml, QString* error, const PacketLimits& limits)
{
    // The packet is parsed completely before the data set is involved, so a malformed one leaves
    // the set untouched.
    std::optional<Table> table = readXmlPacket(xml, error, limits);
    if (!table)
        return false;
    // A table can be well-formed and still be rejected by the data set; that gives the same false
    // and message as a parse error. Exceptions of other types pass through.
    try {
        set.load(std::move(*table));
    } catch (const DataSetError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace ds
