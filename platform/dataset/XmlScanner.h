#pragma once
// A strict pull reader over UTF-8 bytes for the part of XML that data packets use: an optional
// byte order mark and XML declaration, elements with attributes in single or double quotes, and
// blanks, comments and processing instructions between elements. Text content, CDATA, document
// type and entity declarations, and references other than the five predefined entities and
// character references are refused. Every byte is checked on the way: the UTF-8 must be well
// formed and every character one that XML 1.0 allows.
//
// The first error stops the reader; later calls only report failure. Duplicate attributes are
// refused by readAttributes(); a caller taking attributes one by one with nextAttribute() checks
// duplicates itself.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace ds {

// XML name characters, the namespace colon left out.
constexpr bool isXmlNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isXmlNameChar(char32_t c)
{
    return isXmlNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Invalid };
    // What to make of an encoding named in the XML declaration: bytes that came as UTF-8 must
    // say so (or say nothing); text converted to UTF-8 by the caller keeps whatever it says.
    enum class DeclaredEncoding { MustBeUtf8, Ignored };

    struct Attribute {
        QByteArrayView name;
        QByteArrayView raw;  // between the quotes, references unresolved
        bool plain = true;   // raw is the value: no references and no blanks to normalise
    };

    XmlScanner(QByteArrayView utf8, DeclaredEncoding declaredEncoding);

    // The next start or end tag. An element written as <X/> gives its start and then its end.
    // Attributes of a start tag not taken before the call are checked and skipped.
    Token next();
    // The name of the element of the last start or end tag.
    QByteArrayView name() const { return m_name; }

    // The next attribute of the start tag just read; false after the last one or on an error.
    bool nextAttribute(Attribute& attribute);
    // All (remaining) attributes of the start tag just read, refusing a name given twice.
    bool readAttributes(std::vector<Attribute>& attributes);

    // After the root element has ended: only blanks, comments and processing instructions may
    // follow.
    bool finish();

    // The value of an attribute as UTF-8: references resolved, tabs and line breaks as blanks.
    // A value that needs rewriting is put into buffer, which the view then points into.
    static QByteArrayView value(const Attribute& attribute, std::string& buffer);

    // Records an error at the current tag or attribute (the first error counts).
    bool fail(const QString& message);
    bool failed() const { return m_failed; }
    QString errorMessage() const { return m_error; }
    // Line and column of the error.
    std::pair<qsizetype, qsizetype> errorPosition() const
    {
        return lineAndColumn(QByteArrayView(m_begin, m_end), m_failed ? m_errorAt - m_begin : 0);
    }

    // Line and column (from 1, in characters) of the byte at offset in UTF-8 text.
    static std::pair<qsizetype, qsizetype> lineAndColumn(QByteArrayView utf8, qsizetype offset);

private:
    bool failAt(const char* at, const QString& message);
    bool readDeclaration();
    bool readMarkup();
    bool readComment();
    bool readProcessingInstruction();
    bool readEndTag();
    bool readStartTag();
    bool skipRestOfTag();
    bool scanValue(char quote, Attribute& attribute);
    bool scanReference();
    const char* scanName(const char* p);
    const char* checkedChar(const char* p);
    void skipBlanks();

    const char* m_pos;
    const char* const m_begin;
    const char* const m_end;
    const DeclaredEncoding m_declaredEncoding;
    std::vector<QByteArrayView> m_open;  // names of the open elements, outermost first
    QByteArrayView m_name;
    const char* m_mark;  // start of the current tag or attribute, for error positions
    bool m_rootSeen = false;
    bool m_inStartTag = false;
    bool m_endPending = false;  // the start tag just read was <X/>
    bool m_failed = false;
    const char* m_errorAt = nullptr;
    QString m_error;
};

} // namespace ds
