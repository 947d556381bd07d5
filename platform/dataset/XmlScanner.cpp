/*
 * Reads XML from UTF-8 bytes one token at a time without building a tree, refusing malformed input
 * at the first error. The constructor deals with a byte order mark and the XML declaration; next()
 * then delivers element starts and ends, the attributes of a start tag are read in between, and
 * finish() checks what follows the root. All of them advance one shared position, and a stack of
 * open element names pairs the tags. Names and raw values are views into the packet's bytes, so
 * those bytes must outlive the scanner and whatever it handed out. Once an error is recorded,
 * reading yields nothing more.
 */
#include "platform/dataset/XmlScanner.h"

#include <algorithm>
#include <cctype>

namespace ds {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Zero is outside these ranges, so a NUL byte and the reference &#0; are both refused. So are
// U+FFFE, U+FFFF and the surrogates.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Per-byte classes of ASCII; bytes from 0x80 on are in none and are decoded instead.
struct ByteClasses {
    // Tab, line feed and carriage return are left out because value() turns them into spaces; the
    // other control characters are left out so that the scan stops at them and refuses them.
    bool plainInValue[256] = {};  // needs no attention inside an attribute value
    bool nameStart[256] = {};     // XML names here include the namespace colon
    bool nameChar[256] = {};
};

// Evaluated at compile time for the constant below, so isXmlNameStart and isXmlNameChar must stay
// constexpr.
constexpr ByteClasses makeByteClasses()
{
    ByteClasses t;
    for (int b = 0x20; b < 0x80; ++b)
        t.plainInValue[b] = b != '"' && b != '\'' && b != '&' && b != '<';
    for (int b = 0; b < 0x80; ++b) {
        t.nameStart[b] = isXmlNameStart(char32_t(b)) || b == ':';
        t.nameChar[b] = isXmlNameChar(char32_t(b)) || b == ':';
    }
    return t;
}

constexpr ByteClasses Bytes = makeByteClasses();

// Length of the well-formed UTF-8 sequence at p, its code point in c; 0 for an overlong form,
// a surrogate, a code point beyond U+10FFFF, a stray or missing continuation byte.
inline int decodeUtf8(const char* p, const char* end, char32_t& c)
{
    const auto b0 = uchar(*p);
    int length = 0;
    // The smallest code point that needs this length; anything lower was encoded in too many
    // bytes. C0 and C1 could only start such forms and F5 upwards only values beyond U+10FFFF, so
    // the ranges below leave them out.
    char32_t least = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, c = b0 & 0x1F, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, c = b0 & 0x0F, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, c = b0 & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the
    // packet is invalid and not read past.
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto b = uchar(p[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// The reverse of decodeUtf8, without checks: c must already be a valid code point, as
// scanReference() ensures for references. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Pads to at least four digits: 1 gives U+0001, while 0x1F600 keeps its five as U+1F600.
QString codePoint(char32_t c) { return QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper(), 4, QChar(u'0')); }

// A piece of the packet for a message, cut to a readable length.
QString clip(QByteArrayView bytes)
{
    // The limit counts bytes, not characters, so a sequence split by the cut shows up as a
    // replacement character.
    const QString text = QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 40)));
    return bytes.size() > 40 ? text + QStringLiteral("...") : text;
}

bool startsWith(const char* p, const char* end, QByteArrayView prefix)
{
    return end - p >= prefix.size() && QByteArrayView(p, prefix.size()) == prefix;
}

// "<!--" and the like cut off by the end of the packet.
bool cutShort(const char* p, const char* end, QByteArrayView prefix)
{
    // True also when nothing is left at p. It lets "<!-" be reported as an unexpected end and not
    // as a forbidden declaration.
    return end - p < prefix.size() && prefix.startsWith(QByteArrayView(p, end - p));
}

// Folds A to Z only and ignores the locale, so the result is the same on every system.
bool equalsIgnoringAsciiCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

const QString EndOfPacket = QStringLiteral("unexpected end of the packet");

} // namespace

// m_mark is initialised from m_pos, so m_pos has to be declared before it in the class. An error
// in the declaration is only recorded here; the first call of next() or finish() then reports
// failure.
XmlScanner::XmlScanner(QByteArrayView utf8, DeclaredEncoding declaredEncoding)
    : m_pos(utf8.data()), m_begin(utf8.data()), m_end(utf8.data() + utf8.size()),
      m_declaredEncoding(declaredEncoding), m_mark(m_pos)
{
    if (startsWith(m_pos, m_end, "\xEF\xBB\xBF"))
        m_pos += 3;
    // The character after "<?xml" decides: "<?xml-stylesheet" is an ordinary processing
    // instruction and is left to next(). A packet that ends right after "<?xml" does go to
    // readDeclaration(), which reports the unexpected end.
    if (startsWith(m_pos, m_end, "<?xml") && (m_end - m_pos == 5 || isBlank(m_pos[5]) || m_pos[5] == '?'))
        readDeclaration();
}

// Reports at m_mark, the start of the markup or attribute being read; failAt() serves errors with
// a more exact place.
bool XmlScanner::fail(const QString& message) { return failAt(m_mark, message); }

// Only the first error is kept, so a caller further up may fail again without hiding the cause.
// The result is false in every case, which lets callers return it directly.
bool XmlScanner::failAt(const char* at, const QString& message)
{
    if (!m_failed) {
        m_failed = true;
        m_errorAt = at;
        m_error = message;
    }
    return false;
}

std::pair<qsizetype, qsizetype> XmlScanner::lineAndColumn(QByteArrayView utf8, qsizetype offset)
{
    qsizetype line = 1, column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const char c = utf8[i];
        // A carriage return followed by a line feed is passed over here; the line feed then counts
        // the break.
        if (c == '\n' || (c == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (uchar(c) & 0xC0) != 0x80) {
            ++column;  // continuation bytes belong to the character before
        }
    }
    return {line, column};
}

void XmlScanner::skipBlanks()
{
    while (m_pos < m_end && isBlank(*m_pos))
        ++m_pos;
}

// One character of a comment or processing instruction, checked; the position after it, or
// nullptr on an error.
const char* XmlScanner::checkedChar(const char* p)
{
    char32_t c = 0;
    const int length = decodeUtf8(p, m_end, c);
    if (length == 0) {
        failAt(p, QStringLiteral("invalid UTF-8"));
        return nullptr;
    }
    if (!isXmlChar(c)) {
        failAt(p, QStringLiteral("the character %1 is not allowed in XML").arg(codePoint(c)));
        return nullptr;
    }
    return p + length;
}

// The end of the XML name starting at p, or nullptr on an error. A colon may only separate a
// prefix from the local name.
const char* XmlScanner::scanName(const char* p)
{
    const char* const start = p;
    const char* colon = nullptr;
    while (p < m_end) {
        const auto b = uchar(*p);
        if (b == ':') {
            const bool localNameFollows = p + 1 < m_end && (Bytes.nameStart[uchar(p[1])] || uchar(p[1]) >= 0x80);
            // Accepts "a:b" but refuses ":a", "a:" and "a:b:c".
            if (p == start || colon || !localNameFollows) {
                failAt(p, QStringLiteral("a misplaced ':' in a name"));
                return nullptr;
            }
            colon = p++;
            continue;
        }
        if (b < 0x80) {
            if (!(p == start ? Bytes.nameStart[b] : Bytes.nameChar[b]))
                break;
            ++p;
            continue;
        }
        char32_t c = 0;
        const int length = decodeUtf8(p, m_end, c);
        if (length == 0) {
            failAt(p, QStringLiteral("invalid UTF-8"));
            return nullptr;
        }
        if (!(p == start ? isXmlNameStart(c) : isXmlNameChar(c)))
            break;
        p += length;
    }
    if (p == start) {
        failAt(p, p == m_end ? EndOfPacket : QStringLiteral("expected a name"));
        return nullptr;
    }
    return p;
}

// Runs once, from the constructor, with m_pos at "<?xml". m_pos moves only when the closing "?>"
// has been found.
bool XmlScanner::readDeclaration()
{
    // version, then optionally encoding, then optionally standalone
    enum Stage { Nothing, Version, Encoding, Standalone } stage = Nothing;
    const char* p = m_pos + 5;
    for (;;) {
        const char* const beforeBlanks = p;
        while (p < m_end && isBlank(*p))
            ++p;
        if (p == m_end)
            return failAt(p, EndOfPacket);
        if (*p == '?') {
            if (p + 1 == m_end)
                return failAt(p + 1, EndOfPacket);
            if (p[1] != '>')
                return failAt(p + 1, QStringLiteral("expected '?>' to end the XML declaration"));
            if (stage == Nothing)
                return failAt(p, QStringLiteral("the XML declaration has no version"));
            m_pos = p + 2;
            return true;
        }
        // At least one blank must precede each part, so version="1.0"encoding="UTF-8" is refused.
        // Before "?>" none is needed, which is why that test comes first.
        if (p == beforeBlanks)
            return failAt(p, QStringLiteral("expected a blank in the XML declaration"));
        const char* const nameBegin = p;
        while (p < m_end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
            ++p;
        const QByteArrayView name(nameBegin, p - nameBegin);
        while (p < m_end && isBlank(*p))
            ++p;
        if (p == m_end)
            return failAt(p, EndOfPacket);
        if (*p != '=')
            return failAt(p, QStringLiteral("expected '=' in the XML declaration"));
        ++p;
        while (p < m_end && isBlank(*p))
            ++p;
        if (p == m_end)
            return failAt(p, EndOfPacket);
        const char quote = *p;
        if (quote != '"' && quote != '\'')
            return failAt(p, QStringLiteral("expected a quote in the XML declaration"));
        const char* const valueBegin = ++p;
        while (p < m_end && *p != quote)
            ++p;
        if (p == m_end)
            return failAt(p, EndOfPacket);
        const QByteArrayView value(valueBegin, p - valueBegin);
        ++p;
        if (name == "version" && stage == Nothing) {
            if (value != "1.0")
                return failAt(valueBegin, QStringLiteral("unsupported XML version '%1'").arg(clip(value)));
            stage = Version;
        } else if (name == "encoding" && stage == Version) {
            // Checked even when the encoding itself does not matter, so a malformed name fails for
            // already decoded text too.
            const bool wellFormed = !value.isEmpty() && std::isalpha(uchar(value[0]))
                && std::all_of(value.begin(), value.end(), [](char c) {
                       return std::isalnum(uchar(c)) || c == '.' || c == '_' || c == '-';
                   });
            if (!wellFormed)
                return failAt(valueBegin, QStringLiteral("bad encoding name '%1'").arg(clip(value)));
            // With any other setting a well-formed name is accepted and has no effect, since the
            // bytes are read as UTF-8 regardless.
            if (m_declaredEncoding == DeclaredEncoding::MustBeUtf8 && !equalsIgnoringAsciiCase(value, "UTF-8")
                && !equalsIgnoringAsciiCase(value, "UTF8"))
                return failAt(valueBegin, QStringLiteral("the packet is declared as %1 but must be UTF-8").arg(clip(value)));
            stage = Encoding;
        } else if (name == "standalone" && (stage == Version || stage == Encoding)) {
            if (value != "yes" && value != "no")
                return failAt(valueBegin, QStringLiteral("standalone must be yes or no"));
            stage = Standalone;
        } else {
            return failAt(nameBegin, QStringLiteral("unexpected '%1' in the XML declaration").arg(clip(name)));
        }
    }
}

// Any attributes the caller left unread are skipped first, but still checked, so a broken tag
// cannot pass unnoticed.
XmlScanner::Token XmlScanner::next()
{
    if (m_failed || (m_inStartTag && !skipRestOfTag()))
        return Token::Invalid;
    // An element written as <a/> yields two tokens: StartElement from its tag, then this
    // EndElement without consuming input. Callers need not tell it from <a></a>.
    if (m_endPending) {
        m_endPending = false;
        m_name = m_open.back();
        m_open.pop_back();
        return Token::EndElement;
    }
    for (;;) {
        skipBlanks();
        // Set after the blanks, so that errors raised through fail() point at the markup itself.
        m_mark = m_pos;
        // The end of the packet is an error here even after the root was closed; the caller has to
        // switch to finish() once it has the root's EndElement.
        if (m_pos == m_end) {
            fail(EndOfPacket);
            return Token::Invalid;
        }
        if (*m_pos != '<') {
            fail(QStringLiteral("unexpected text"));
            return Token::Invalid;
        }
        // With '<' as the last byte this is zero, and readStartTag() then reports the unexpected
        // end through scanName().
        const char second = m_pos + 1 < m_end ? m_pos[1] : '\0';
        if (second == '?' || second == '!') {
            if (!readMarkup())
                return Token::Invalid;
            continue;
        }
        if (second == '/')
            return readEndTag() ? Token::EndElement : Token::Invalid;
        return readStartTag() ? Token::StartElement : Token::Invalid;
    }
}

// To be called after the root's EndElement. It allows blanks, comments and processing instructions
// up to the end, but does not itself look at whether elements are still open.
bool XmlScanner::finish()
{
    if (m_failed)
        return false;
    for (;;) {
        skipBlanks();
        m_mark = m_pos;
        if (m_pos == m_end)
            return true;
        const bool markup = *m_pos == '<' && m_pos + 1 < m_end && (m_pos[1] == '?' || m_pos[1] == '!');
        if (!markup)
            return fail(QStringLiteral("content after the packet"));
        if (!readMarkup())
            return false;
    }
}

// At "<?" or "<!": comments and processing instructions are read and dropped, CDATA and
// declarations refused.
bool XmlScanner::readMarkup()
{
    if (m_pos[1] == '?')
        return readProcessingInstruction();
    if (startsWith(m_pos, m_end, "<!--"))
        return readComment();
    // Must precede the last return, or a packet cut off within "<!--" or "<![CDATA[" would be
    // reported as a document type declaration.
    if (cutShort(m_pos, m_end, "<!--") || cutShort(m_pos, m_end, "<![CDATA["))
        return fail(EndOfPacket);
    // Gets the same message as bare text, because next() accepts no character data between tags.
    if (startsWith(m_pos, m_end, "<![CDATA["))
        return fail(QStringLiteral("unexpected text"));
    return fail(QStringLiteral("document type and entity declarations are not allowed"));
}

bool XmlScanner::readComment()
{
    const char* p = m_pos + 4;
    for (;;) {
        if (p == m_end)
            return failAt(p, EndOfPacket);
        // Two hyphens must be followed at once by '>', so a comment ending in "--->" is refused as
        // well. A single hyphen goes through checkedChar() like any other character.
        if (*p == '-' && p + 1 < m_end && p[1] == '-') {
            if (p + 2 == m_end)
                return failAt(p + 2, EndOfPacket);
            if (p[2] != '>')
                return failAt(p, QStringLiteral("'--' inside a comment"));
            m_pos = p + 3;
            return true;
        }
        if (!(p = checkedChar(p)))
            return false;
    }
}

bool XmlScanner::readProcessingInstruction()
{
    const char* const target = m_pos + 2;
    const char* p = scanName(target);
    if (!p)
        return false;
    const QByteArrayView name(target, p - target);
    // The name is reserved in any case, so "<?XML ...?>" fails too. A proper declaration never
    // gets here because the constructor has consumed it.
    if (equalsIgnoringAsciiCase(name, "xml"))
        return fail(QStringLiteral("XML declaration not at the start of the packet"));
    if (name.contains(':'))
        return fail(QStringLiteral("a ':' in a processing instruction's target"));
    // The target ends the instruction or a blank follows it.
    if (p < m_end && !isBlank(*p) && !startsWith(p, m_end, "?>"))
        return failAt(p, QStringLiteral("expected a blank after the processing instruction's target"));
    for (;;) {
        if (p == m_end)
            return failAt(p, EndOfPacket);
        if (*p == '?' && p + 1 < m_end && p[1] == '>') {
            m_pos = p + 2;
            return true;
        }
        if (!(p = checkedChar(p)))
            return false;
    }
}

// Reads only "<name". m_inStartTag then tells nextAttribute() and next() that the rest of the tag
// is still ahead.
bool XmlScanner::readStartTag()
{
    const char* const nameBegin = m_pos + 1;
    const char* const nameEnd = scanName(nameBegin);
    if (!nameEnd)
        return false;
    // An empty stack after a root was seen means this would be a second root element.
    if (m_open.empty() && m_rootSeen)
        return fail(QStringLiteral("content after the packet"));
    m_rootSeen = true;
    m_name = QByteArrayView(nameBegin, nameEnd - nameBegin);
    m_open.push_back(m_name);
    m_pos = nameEnd;
    m_inStartTag = true;
    return true;
}

bool XmlScanner::readEndTag()
{
    const char* const nameBegin = m_pos + 2;
    const char* p = scanName(nameBegin);
    if (!p)
        return false;
    const QByteArrayView name(nameBegin, p - nameBegin);
    while (p < m_end && isBlank(*p))
        ++p;
    if (p == m_end)
        return failAt(p, EndOfPacket);
    if (*p != '>')
        return failAt(p, QStringLiteral("expected '>' to end </%1>").arg(clip(name)));
    if (m_open.empty())
        return fail(QStringLiteral("</%1> closes no element").arg(clip(name)));
    // Names are compared byte for byte, prefix included, with the innermost open element.
    if (m_open.back() != name)
        return fail(QStringLiteral("</%1> does not close <%2>").arg(clip(name), clip(m_open.back())));
    m_open.pop_back();
    m_name = name;
    m_pos = p + 1;
    return true;
}

// False means either the end of the tag or an error, so the caller must check for failure
// afterwards. Repeated names are not noticed here; readAttributes() looks for them.
bool XmlScanner::nextAttribute(Attribute& attribute)
{
    if (m_failed || !m_inStartTag)
        return false;
    const char* p = m_pos;
    while (p < m_end && isBlank(*p))
        ++p;
    if (p == m_end)
        return failAt(p, EndOfPacket);
    if (*p == '>' || *p == '/') {
        if (*p == '/' && (p + 1 == m_end || p[1] != '>'))
            return failAt(p + 1, p + 1 == m_end ? EndOfPacket : QStringLiteral("expected '>' after '/'"));
        // For "/>" the element stays on the stack until next() delivers its EndElement.
        m_endPending = *p == '/';
        m_pos = p + (m_endPending ? 2 : 1);
        m_inStartTag = false;
        return false;
    }
    // No blank was skipped, so this attribute touches the element name or the previous value, as
    // in a="1"b="2".
    if (p == m_pos)
        return failAt(p, QStringLiteral("expected a blank, '>' or '/>' in <%1>").arg(clip(m_name)));
    m_mark = p;
    const char* const nameEnd = scanName(p);
    if (!nameEnd)
        return false;
    attribute.name = QByteArrayView(p, nameEnd - p);
    p = nameEnd;
    while (p < m_end && isBlank(*p))
        ++p;
    if (p == m_end)
        return failAt(p, EndOfPacket);
    if (*p != '=')
        return failAt(p, QStringLiteral("expected '=' after attribute %1").arg(clip(attribute.name)));
    ++p;
    while (p < m_end && isBlank(*p))
        ++p;
    if (p == m_end)
        return failAt(p, EndOfPacket);
    if (*p != '"' && *p != '\'')
        return failAt(p, QStringLiteral("the value of attribute %1 is not quoted").arg(clip(attribute.name)));
    m_pos = p + 1;
    return scanValue(*p, attribute);
}

// The value from m_pos to the closing quote, checked character by character; m_pos ends past
// the quote.
bool XmlScanner::scanValue(char quote, Attribute& attribute)
{
    const char* const begin = m_pos;
    const char* p = begin;
    bool plain = true;
    for (;;) {
        // The fast path: the table stops at both quotes, '&', '<', control characters and
        // everything beyond ASCII, so the rest of the loop sees only those.
        while (p < m_end && Bytes.plainInValue[uchar(*p)])
            ++p;
        if (p == m_end)
            return failAt(p, EndOfPacket);
        const char c = *p;
        if (c == quote)
            break;
        if (c == '"' || c == '\'') {
            ++p;  // the other quote
        } else if (c == '<') {
            return failAt(p, QStringLiteral("'<' in the value of attribute %1").arg(clip(attribute.name)));
        } else if (c == '&') {
            // scanReference() works on m_pos, so the local position is handed over and taken back.
            m_pos = p;
            if (!scanReference())
                return false;
            p = m_pos;
            plain = false;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            ++p;
            // Not an error, but value() has to replace the character with a space, so the raw
            // bytes cannot be used as they are.
            plain = false;
        } else {
            // Beyond ASCII (or a control character, which checkedChar refuses).
            char32_t code = 0;
            const int length = uchar(c) >= 0x80 ? decodeUtf8(p, m_end, code) : 0;
            // checkedChar() runs into the same bad character and records the error with its exact
            // position.
            if (length == 0 || !isXmlChar(code))
                return checkedChar(p) != nullptr;
            p += length;
        }
    }
    // Raw text without the quotes, references unresolved. The plain flag tells value() whether it
    // can return this as is.
    attribute.raw = QByteArrayView(begin, p - begin);
    attribute.plain = plain;
    m_pos = p + 1;
    return true;
}

// A character reference or one of the five predefined entities at m_pos ('&'); m_pos ends past
// the ';'.
bool XmlScanner::scanReference()
{
    const char* const amp = m_pos;
    const char* p = amp + 1;
    if (p < m_end && *p == '#') {
        // Only a lower-case x marks a hexadecimal reference; with "&#X41;" no digit is found and
        // the reference is refused.
        const bool hex = ++p < m_end && *p == 'x';
        if (hex)
            ++p;
        const char* const digits = p;
        char32_t c = 0;
        for (; p < m_end; ++p) {
            const char d = *p;
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0)
                break;
            // Capped at 0x110000, just past the last code point: longer digit strings stay at or
            // near an invalid value without wrapping round to a valid one. &#x41; gives 4, then 4
            // * 16 + 1 = 65.
            c = std::min<char32_t>(c * (hex ? 16 : 10) + char32_t(v), 0x110000);  // no overflow
        }
        if (p == m_end)
            return failAt(p, EndOfPacket);
        if (p == digits || *p != ';')
            return failAt(amp, QStringLiteral("bad character reference"));
        if (!isXmlChar(c))
            return failAt(amp, QStringLiteral("the character reference %1 names a character XML does not allow")
                                   .arg(clip(QByteArrayView(amp, p + 1 - amp))));
        m_pos = p + 1;
        return true;
    }
    if (p == m_end)
        return failAt(p, EndOfPacket);
    if (!Bytes.nameStart[uchar(*p)] && uchar(*p) < 0x80)
        return failAt(amp, QStringLiteral("'&' that starts no reference"));
    const char* const nameEnd = scanName(p);
    if (!nameEnd)
        return false;
    if (nameEnd == m_end)
        return failAt(nameEnd, EndOfPacket);
    if (*nameEnd != ';')
        return failAt(amp, QStringLiteral("a reference without ';'"));
    const QByteArrayView name(p, nameEnd - p);
    // With document type declarations refused, no other entity can have been defined.
    if (name != "lt" && name != "gt" && name != "amp" && name != "quot" && name != "apos")
        return failAt(amp, QStringLiteral("Entity '%1' not declared").arg(clip(name)));
    m_pos = nameEnd + 1;
    return true;
}

bool XmlScanner::skipRestOfTag()
{
    // The attributes are collected only to be checked, including for duplicates.
    std::vector<Attribute> ignored;
    return readAttributes(ignored);
}

// Reads from the current position to the end of the tag and replaces what the vector held.
// Attributes already taken with nextAttribute() are not included, nor compared for duplicates.
bool XmlScanner::readAttributes(std::vector<Attribute>& attributes)
{
    attributes.clear();
    Attribute a;
    while (nextAttribute(a))
        attributes.push_back(a);
    if (m_failed)
        return false;
    std::vector<QByteArrayView> names;
    names.reserve(attributes.size());
    for (const Attribute& each : attributes)
        names.push_back(each.name);
    // Sorting brings equal names together, which avoids comparing every pair in a tag with many
    // attributes. A separate list is sorted so that the attributes keep their order.
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end())
        return failAt(std::max(twice->data(), (twice + 1)->data()),
                      QStringLiteral("attribute %1 appears twice").arg(clip(*twice)));
    return true;
}

// The attribute must come from a successful scan. The result refers either to the packet or to
// buffer, so it holds only until buffer is next changed; use a separate buffer for each value
// kept.
QByteArrayView XmlScanner::value(const Attribute& attribute, std::string& buffer)
{
    if (attribute.plain)
        return attribute.raw;
    // The scan has checked the references, so they are resolved here without checks.
    buffer.clear();
    const char* p = attribute.raw.begin();
    const char* const end = attribute.raw.end();
    while (p < end) {
        const char c = *p;
        if (c == '&') {
            // Always found, because the scan accepted no '&' without its ';'.
            const char* const semicolon = std::find(p, end, ';');
            const QByteArrayView name(p + 1, semicolon - p - 1);
            if (name.startsWith('#')) {
                const bool hex = name.size() > 1 && name[1] == 'x';
                char32_t code = 0;
                // Needs no cap, since the scan has bounded the value. Setting bit 0x20 maps 'A' to
                // 'a', so both cases give 10 to 15.
                for (char d : name.sliced(hex ? 2 : 1))
                    code = code * (hex ? 16 : 10) + char32_t(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                // Appended as it is, so a line feed written as &#10; survives while a literal one
                // becomes a space.
                appendUtf8(buffer, code);
            } else {
                buffer += name == "lt" ? '<' : name == "gt" ? '>' : name == "amp" ? '&' : name == "quot" ? '"' : '\'';
            }
            p = semicolon + 1;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            buffer += ' ';  // a line break "\r\n" counts as one
            p += c == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else {
            // Everything up to the next special character is copied in one go; it was checked
            // during the scan, multi-byte sequences included.
            const char* const run = p;
            while (p < end && *p != '&' && *p != '\t' && *p != '\n' && *p != '\r')
                ++p;
            buffer.append(run, size_t(p - run));
        }
    }
    return QByteArrayView(buffer.data(), qsizetype(buffer.size()));
}

} // namespace ds
