#include "platform/dataset/XmlPacket.h"

#include "platform/dataset/ValueText.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace ds {
namespace {

const QString RowStateAttribute = QStringLiteral("RowState");

// --- names -----------------------------------------------------------------------------------

bool isNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A field name usable as a ROW attribute: an XML name without a namespace colon, not reserved
// by XML ("xml...") and not the row state attribute.
bool isPlainAttributeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u"xml", Qt::CaseInsensitive) || name == RowStateAttribute)
        return false;
    const QList<uint> codes = name.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (!(i == 0 ? isNameStart(codes[i]) : isNameChar(codes[i])))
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
            base += isNameChar(codes[i]) ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&codes[i]), 1) : QStringLiteral("_");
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
        case u'\t': entity = u"&#9;"; break;
        case u'\n': entity = u"&#10;"; break;
        case u'\r': entity = u"&#13;"; break;
        default:
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
                replace = true;  // not representable in XML 1.0, not even as a reference
            } else if (QChar::isHighSurrogate(c)) {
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
    appendDigits(out, v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v));
}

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
    appendDigits(out, uint64_t(t.msec()), 3);
}

void appendValue(QString& out, const FieldValue& v, const Field& field)
{
    if (const auto* s = std::get_if<QString>(&v)) {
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
    return value.size() > 40 ? value.left(40).toString() + QStringLiteral("...") : value.toString();
}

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
    const auto c = twoDigits(s, 0), y = twoDigits(s, 2), m = twoDigits(s, 4), d = twoDigits(s, 6);
    if (!c || !y || !m || !d)
        return {};
    return QDate(*c * 100 + *y, *m, *d);
}

// "hh:mm:ss" followed by three digits of milliseconds (which may be left out)
QTime parseTime(QStringView s)
{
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
        ms = *hi * 10 + (lo - u'0');
    }
    return QTime(*h, *m, *sec, ms);
}

std::optional<QByteArray> parseBase64(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<FieldValue> parseValue(QStringView s, const Field& field)
{
    switch (field.type) {
    case FieldType::String: return FieldValue(s.toString());
    case FieldType::Integer:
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
        if (s.size() < 9 || s[8] != u'T')
            return std::nullopt;
        const QDate d = parseDate(s.left(8));
        const QTime t = parseTime(s.mid(9));
        if (!d.isValid() || !t.isValid())
            return std::nullopt;
        return FieldValue(QDateTime(d, t));
    }
    case FieldType::Boolean:
        if (s.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return FieldValue(true);
        if (s.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return FieldValue(false);
        return std::nullopt;
    case FieldType::Text:
        if (auto bytes = parseBase64(s))
            return FieldValue(QString::fromUtf8(*bytes));
        return std::nullopt;
    case FieldType::Binary:
        if (auto bytes = parseBase64(s))
            return FieldValue(*bytes);
        return std::nullopt;
    }
    return std::nullopt;
}

class PacketReader {
public:
    PacketReader(const QString& xml, const PacketLimits& limits) : m_xml(xml), m_limits(limits)
    {
        m_xml.setNamespaceProcessing(false);
    }

    std::optional<Table> read()
    {
        if (!readPacket())
            return std::nullopt;
        return std::move(m_table);
    }

    QString error() const
    {
        return QStringLiteral("Malformed data packet (line %1, column %2): %3")
            .arg(m_xml.lineNumber()).arg(m_xml.columnNumber()).arg(m_error);
    }

private:
    bool fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }

    // The next start or end tag; text other than blanks, document type declarations and entity
    // references are refused.
    QXmlStreamReader::TokenType nextTag()
    {
        for (;;) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement: return QXmlStreamReader::StartElement;
            case QXmlStreamReader::EndElement: return QXmlStreamReader::EndElement;
            case QXmlStreamReader::Characters:
                if (m_xml.isWhitespace())
                    continue;
                fail(QStringLiteral("unexpected text"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("document type and entity declarations are not allowed"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("entity references are not allowed"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::EndDocument:
                fail(QStringLiteral("unexpected end of the packet"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::Invalid:
                fail(m_xml.errorString());
                return QXmlStreamReader::Invalid;
            default:
                continue;  // the XML declaration, comments, processing instructions
            }
        }
    }

    bool expectStart(QStringView name)
    {
        if (nextTag() != QXmlStreamReader::StartElement)
            return fail(QStringLiteral("expected <%1>").arg(name));
        if (m_xml.name() != name)
            return fail(QStringLiteral("expected <%1>, found <%2>").arg(name, m_xml.name()));
        return true;
    }

    // The end of the element `name` that was just started: it must be empty.
    bool expectEnd(QStringView name)
    {
        if (nextTag() != QXmlStreamReader::EndElement)
            return fail(QStringLiteral("<%1> may not contain <%2>").arg(name, m_xml.name()));
        return true;
    }

    bool readPacket()
    {
        if (!expectStart(u"DATAPACKET") || !expectStart(u"METADATA") || !expectStart(u"FIELDS"))
            return false;
        for (;;) {
            const auto t = nextTag();
            if (t == QXmlStreamReader::EndElement)
                break;  // </FIELDS>
            if (t != QXmlStreamReader::StartElement)
                return false;
            if (m_xml.name() != u"FIELD")
                return fail(QStringLiteral("unexpected <%1> in FIELDS").arg(m_xml.name()));
            if (!readField() || !expectEnd(u"FIELD"))
                return false;
        }
        auto t = nextTag();
        if (t == QXmlStreamReader::StartElement && m_xml.name() == u"PARAMS") {
            if (!expectEnd(u"PARAMS"))
                return false;
            t = nextTag();
        }
        if (t != QXmlStreamReader::EndElement)
            return m_error.isEmpty() ? fail(QStringLiteral("unexpected <%1> in METADATA").arg(m_xml.name())) : false;
        t = nextTag();
        if (t == QXmlStreamReader::StartElement) {
            if (m_xml.name() != u"ROWDATA")
                return fail(QStringLiteral("expected <ROWDATA>, found <%1>").arg(m_xml.name()));
            if (!readRows())
                return false;
            t = nextTag();
        }
        if (t != QXmlStreamReader::EndElement)
            return m_error.isEmpty() ? fail(QStringLiteral("unexpected <%1> in DATAPACKET").arg(m_xml.name())) : false;
        while (!m_xml.atEnd()) {
            const auto rest = m_xml.readNext();
            if (rest == QXmlStreamReader::Invalid)
                return fail(m_xml.errorString());
            if (rest == QXmlStreamReader::StartElement || (rest == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
                return fail(QStringLiteral("content after the packet"));
        }
        return true;
    }

    bool readField()
    {
        if (m_table.fields.size() >= m_limits.maxFields)
            return fail(QStringLiteral("more than %1 fields").arg(m_limits.maxFields));
        const QXmlStreamAttributes attrs = m_xml.attributes();
        for (const QXmlStreamAttribute& a : attrs) {
            if (a.value().size() > m_limits.maxValueLength)
                return fail(QStringLiteral("attribute %1 of a FIELD is too long").arg(a.name()));
        }
        const QString attrName = attrs.value(QLatin1String("attrname")).toString();
        const QString fieldName = attrs.hasAttribute(QLatin1String("fieldname")) ? attrs.value(QLatin1String("fieldname")).toString() : attrName;
        if (attrName.isEmpty() || fieldName.isEmpty())
            return fail(QStringLiteral("a FIELD without attrname"));
        if (m_byAttr.contains(attrName) || m_byFolded.contains(fieldName.toCaseFolded()))
            return fail(QStringLiteral("field %1 appears twice").arg(fieldName));
        Field f;
        f.name = fieldName;
        const QString type = attrs.value(QLatin1String("fieldtype")).toString();
        if (!applyPacketType(type, attrs.value(QLatin1String("SUBTYPE")).toString(), f))
            return fail(QStringLiteral("field %1 has the unknown type '%2'").arg(fieldName, clipped(type)));
        const auto number = [&](QLatin1String attribute, int& into) {
            if (!attrs.hasAttribute(attribute))
                return true;
            const auto v = parseStrictInteger(attrs.value(attribute));
            if (!v || *v < 0 || *v > 1'000'000'000)
                return fail(QStringLiteral("field %1 has a bad %2").arg(fieldName, attribute));
            into = int(*v);
            return true;
        };
        if (f.type != FieldType::Integer && !number(QLatin1String("WIDTH"), f.size))
            return false;
        if (!number(QLatin1String("DECIMALS"), f.decimals))
            return false;
        f.required = attrs.value(QLatin1String("required")) == u"true";
        f.readOnly = attrs.value(QLatin1String("readonly")) == u"true";
        m_byAttr.insert(attrName, int(m_table.fields.size()));
        m_byFolded.insert(fieldName.toCaseFolded());
        m_attrNames << attrName;
        m_table.fields << f;
        return true;
    }

    bool readRows()
    {
        const int fieldCount = int(m_table.fields.size());
        for (;;) {
            const auto t = nextTag();
            if (t == QXmlStreamReader::EndElement)
                return true;  // </ROWDATA>
            if (t != QXmlStreamReader::StartElement)
                return false;
            if (m_xml.name() != u"ROW")
                return fail(QStringLiteral("unexpected <%1> in ROWDATA").arg(m_xml.name()));
            if (qsizetype(m_table.rows.size()) >= m_limits.maxRows)
                return fail(QStringLiteral("more than %1 rows").arg(m_limits.maxRows));
            Row row(size_t(fieldCount), FieldValue(FieldNull{}));
            int expected = 0;  // values usually come in field order: try the next field first
            const QXmlStreamAttributes attrs = m_xml.attributes();
            for (const QXmlStreamAttribute& a : attrs) {
                const QStringView name = a.name();
                int f = -1;
                if (expected < fieldCount && m_attrNames[expected] == name)
                    f = expected;
                else if (name == RowStateAttribute)
                    continue;
                else
                    f = m_byAttr.value(name.toString(), -1);
                if (f < 0)
                    return fail(QStringLiteral("ROW has the unknown attribute %1").arg(name));
                const QStringView text = a.value();
                if (text.size() > m_limits.maxValueLength)
                    return fail(QStringLiteral("the value of %1 is too long").arg(name));
                std::optional<FieldValue> v = parseValue(text, m_table.fields[f]);
                if (!v)
                    return fail(QStringLiteral("'%1' is not a value of field %2 (%3)")
                                    .arg(clipped(text), m_table.fields[f].name, packetTypeOf(m_table.fields[f]).fieldType));
                row[size_t(f)] = std::move(*v);
                expected = f + 1;
            }
            m_table.rows.push_back(std::move(row));
            if (!expectEnd(u"ROW"))
                return false;
        }
    }

    QXmlStreamReader m_xml;
    const PacketLimits& m_limits;
    QString m_error;
    Table m_table;
    QStringList m_attrNames;
    QHash<QString, int> m_byAttr;
    QSet<QString> m_byFolded;
};

} // namespace

QString writeXmlPacket(const QList<Field>& fields, const std::vector<Row>& rows)
{
    const QStringList names = attributeNames(fields);
    QString out;
    out.reserve(qsizetype(256 + fields.size() * 80 + rows.size() * (16 + size_t(fields.size()) * 14)));
    out.append(u"<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const PacketType type = packetTypeOf(f);
        out.append(u"<FIELD");
        appendAttribute(out, u"attrname", names[i]);
        if (names[i] != f.name)
            appendAttribute(out, u"fieldname", f.name);
        appendAttribute(out, u"fieldtype", type.fieldType);
        if (f.type == FieldType::String || f.type == FieldType::Fixed)
            appendAttribute(out, u"WIDTH", QString::number(f.size));
        if (f.type == FieldType::Fixed)
            appendAttribute(out, u"DECIMALS", QString::number(f.decimals));
        if (!type.subType.isEmpty())
            appendAttribute(out, u"SUBTYPE", type.subType);
        if (f.required)
            appendAttribute(out, u"required", u"true");
        if (f.readOnly)
            appendAttribute(out, u"readonly", u"true");
        out.append(u"/>");
    }
    out.append(u"</FIELDS><PARAMS/></METADATA><ROWDATA>");
    for (const Row& row : rows) {
        out.append(u"<ROW");
        for (qsizetype i = 0; i < fields.size() && i < qsizetype(row.size()); ++i) {
            const FieldValue& v = row[size_t(i)];
            if (isNull(v))
                continue;
            out.append(u' ');
            out.append(names[i]);
            out.append(u"=\"");
            appendValue(out, v, fields[i]);
            out.append(u'"');
        }
        out.append(u"/>");
    }
    out.append(u"</ROWDATA></DATAPACKET>");
    return out;
}

std::optional<Table> readXmlPacket(const QString& xml, QString* error, const PacketLimits& limits)
{
    PacketReader reader(xml, limits);
    std::optional<Table> table = reader.read();
    if (!table && error)
        *error = reader.error();
    return table;
}

bool loadXmlPacket(DataSet& set, const QString& xml, QString* error, const PacketLimits& limits)
{
    std::optional<Table> table = readXmlPacket(xml, error, limits);
    if (!table)
        return false;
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
