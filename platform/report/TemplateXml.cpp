/*
 * Converts a report template between its XML form and the in-memory Template tree. Reader pulls
 * tokens from one shared cursor and descends through pages, bands, sections, groups and objects,
 * checking each value as it goes; a problem is thrown as ReadFailure and readTemplate turns it
 * into an error text with a line number. Once parsing has succeeded, data band names are checked
 * for repeats. Writer walks the same tree in the other direction and leaves out many values that
 * equal the reader's fallbacks, so the two halves must change together. The file functions add
 * size limits and safe replacement around these two.
 */
#include "platform/report/TemplateXml.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace report {
namespace {

// Default upper limit in Attributes::number, whose default lower limit is 0, so negative positions
// and sizes are refused too.
constexpr double MaxLength = 5000;   // mm, any position or size
// Page-level sections start at depth 1, so depth 16 is accepted and 17 refused. This bounds the
// recursion of readSection, and with it that of checkBandNames on the finished tree.
constexpr int MaxSectionDepth = 16;  // nested detail sections
constexpr int MaxElements = 200000;
constexpr const char* RootName = "bandReport";

// Thrown by Reader::fail and checkBandNames and caught in readTemplate, which adds the line
// number. It must not leave this file, because callers are promised a result instead of an
// exception.
struct ReadFailure {
    QString message;
};

// One row ties an enumerator to its spelling in the file. Reader::choice searches the table by
// name and nameOf by value, so a new enumerator needs a row here to be both readable and writable.
template <typename E>
struct EnumName {
    E value;
    const char* name;
};

constexpr EnumName<HAlign> hAligns[] = {{HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}};
constexpr EnumName<VAlign> vAligns[] = {{VAlign::Top, "top"}, {VAlign::Center, "center"}, {VAlign::Bottom, "bottom"}};
constexpr EnumName<Stretch> stretches[] = {{Stretch::None, "none"}, {Stretch::Grow, "grow"}, {Stretch::Fill, "fill"}};
constexpr EnumName<Orientation> orientations[] = {{Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}};

// Recursive descent over a single cursor. Each method that reads an element expects the cursor on
// its start tag and returns with it on the matching end tag; nextChild relies on this to tell a
// child's end from the parent's.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_xml(data) {}

    Template read()
    {
        // Skips the XML declaration and comments up to the root element. atEnd() also becomes true
        // on a parse error, so the check after the loop has to tell an error from a document
        // without elements.
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            // A document type declaration can stand only before the root element, so testing for
            // it in this loop covers the whole document.
            if (token == QXmlStreamReader::DTD)
                fail(QStringLiteral("不是报表模板（不接受文档类型声明）"));
            if (token == QXmlStreamReader::StartElement)
                break;
        }
        if (m_xml.hasError() || !m_xml.isStartElement())
            fail(QStringLiteral("不是报表模板（%1）").arg(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("没有XML元素")));
        if (m_xml.name() != QLatin1String(RootName))
            fail(QStringLiteral("不是报表模板（根元素为<%1>）").arg(m_xml.name().toString()));
        Template t;
        {
            Attributes a(*this);
            const QString version = a.text("version");
            bool numeric = false;
            const int v = version.toInt(&numeric);
            // A missing version reads as an empty string, which toInt rejects, so a foreign file
            // that happens to share the root name is refused here too.
            if (!numeric)
                fail(QStringLiteral("不是报表模板（没有格式版本）"));
            if (v < 1 || v > TemplateFormatVersion)
                fail(QStringLiteral("不支持第%1版的模板格式（本程序读取第%2版）").arg(version).arg(TemplateFormatVersion));
            t.name = a.text("name");
            a.finish();
        }
        // When this loop ends the cursor is on the root's end tag, with every page read
        // completely.
        while (nextChild()) {
            if (m_xml.name() != QLatin1String("page"))
                unexpected();
            t.pages.append(readPage());
        }
        if (t.pages.isEmpty())
            fail(QStringLiteral("模板中没有页面"));
        // Reading on to the end makes the parser look at whatever follows the root. Without it,
        // trailing garbage or a cut-off tail would go unnoticed, since the page loop stops at the
        // root's end tag.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                fail(QStringLiteral("模板结束之后还有内容"));
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return t;
    }

    // Gives the line the cursor has reached when it is called, which for an element spanning
    // several lines can lie after the line where it starts.
    QString position() const { return QStringLiteral("第%1行").arg(m_xml.lineNumber()); }

private:
    // Attribute access that remembers what was read, so that an unknown attribute is refused.
    class Attributes {
    public:
        explicit Attributes(Reader& r) : m_reader(r), m_attrs(r.m_xml.attributes()) {}

        // Refuses any attribute that was not read.
        void finish()
        {
            // Call this after the last accessor and before the cursor moves, because the message
            // takes the element name from the cursor. An element read without this call would
            // accept misspelled attributes silently.
            for (const auto& attr : m_attrs)
                if (!m_used.contains(attr.name().toString()))
                    m_reader.fail(QStringLiteral("<%2>上有未知的属性“%1”").arg(attr.name().toString(), m_reader.m_xml.name().toString()));
        }

        bool has(const char* name) const { return m_attrs.hasAttribute(QLatin1String(name)); }

        // Records the name as known, which is what finish() compares against. The fallback applies
        // only when the attribute is absent; one that is present but empty gives an empty string.
        QString text(const char* name, const QString& fallback = {})
        {
            m_used.insert(QLatin1String(name));
            return has(name) ? m_attrs.value(QLatin1String(name)).toString() : fallback;
        }

        double number(const char* name, double fallback, double low = 0, double high = MaxLength)
        {
            if (!has(name)) {
                m_used.insert(QLatin1String(name));
                return fallback;
            }
            bool ok = false;
            const double v = text(name).toDouble(&ok);
            // Both limits are inclusive: a page width of 10 passes and 9.9 is refused. NaN
            // compares false with either limit, so isfinite is needed to catch it. The fallback is
            // returned earlier and is not range checked.
            if (!ok || !std::isfinite(v) || v < low || v > high)
                m_reader.fail(QStringLiteral("属性“%1”应为%2到%3之间的数字").arg(QLatin1String(name)).arg(low).arg(high));
            return v;
        }

        bool flag(const char* name, bool fallback)
        {
            if (!has(name)) {
                m_used.insert(QLatin1String(name));
                return fallback;
            }
            const QString v = text(name);
            // Matching is exact, so "True" or "yes" is refused. Writer::flagIf emits just the two
            // words, while 1 and 0 are accepted on input as well.
            if (v == QLatin1String("true") || v == QLatin1String("1"))
                return true;
            if (v == QLatin1String("false") || v == QLatin1String("0"))
                return false;
            m_reader.fail(QStringLiteral("属性“%1”应为true或false").arg(QLatin1String(name)));
        }

        // The fallback may be an invalid QColor, which callers use for "no fill". A value that is
        // present must parse to a valid colour, so an invalid result can come only from the
        // fallback.
        QColor color(const char* name, const QColor& fallback)
        {
            if (!has(name)) {
                m_used.insert(QLatin1String(name));
                return fallback;
            }
            const QColor c = QColor::fromString(text(name));
            if (!c.isValid())
                m_reader.fail(QStringLiteral("属性“%1”不是颜色").arg(QLatin1String(name)));
            return c;
        }

        // The table length N is deduced from the array, so rows can be added without touching this
        // method. The comparison is case-sensitive: "left" matches hAligns, "Left" is refused.
        template <typename E, size_t N>
        E choice(const char* name, E fallback, const EnumName<E> (&names)[N])
        {
            if (!has(name)) {
                m_used.insert(QLatin1String(name));
                return fallback;
            }
            const QString v = text(name);
            for (const auto& n : names)
                if (v == QLatin1String(n.name))
                    return n.value;
            m_reader.fail(QStringLiteral("属性“%1”的值“%2”无法识别").arg(QLatin1String(name), v));
        }

    private:
        Reader& m_reader;
        QXmlStreamAttributes m_attrs;
        QSet<QString> m_used;
    };

    // Being noreturn lets flag() and choice() end in a call to this without a return statement,
    // and lets callers continue as if the tested condition held.
    [[noreturn]] void fail(const QString& message) { throw ReadFailure{message}; }
    [[noreturn]] void unexpected() { fail(QStringLiteral("此处不应有元素<%1>").arg(m_xml.name().toString())); }

    // Advances to the next child element of the current element; false at its end.
    bool nextChild()
    {
        // The previous child must have been read through to its end tag before the next call;
        // otherwise that end tag would be taken for the end of the parent. Comments and whitespace
        // between elements are skipped, which is why the writer's indentation does no harm.
        for (;;) {
            const auto token = m_xml.readNext();
            if (m_xml.hasError())
                fail(m_xml.errorString());
            if (token == QXmlStreamReader::StartElement) {
                // The count runs over the whole document and not per parent. The 200000th child
                // element still passes and the next one is refused; the root is found by read()
                // and is not counted.
                if (++m_elements > MaxElements)
                    fail(QStringLiteral("模板中的元素过多"));
                return true;
            }
            if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
                return false;
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace())
                fail(QStringLiteral("此处不应有文字“%1”").arg(m_xml.text().trimmed().left(20)));
        }
    }

    PageTemplate readPage()
    {
        PageTemplate p;
        {
            Attributes a(*this);
            p.name = a.text("name");
            p.setup.paper = QSizeF(a.number("width", 210, 10), a.number("height", 297, 10));
            p.setup.orientation = a.choice("orientation", Orientation::Portrait, orientations);
            p.setup.marginLeft = a.number("marginLeft", 10);
            p.setup.marginTop = a.number("marginTop", 10);
            p.setup.marginRight = a.number("marginRight", 10);
            p.setup.marginBottom = a.number("marginBottom", 10);
            a.finish();
        }
        // Each margin passes its own range check up to 5000, so two margins of 150 are accepted
        // singly even on the default 210 wide page. Only the combination with paper and
        // orientation shows whether at least 1 mm is left each way.
        if (p.setup.printableWidth() < 1 || p.setup.printableHeight() < 1)
            fail(QStringLiteral("页边距过大，没有可打印的区域"));
        while (nextChild()) {
            // This is a view of the current token's name, so it has to be compared and put into
            // messages before a nested read moves the cursor on.
            const auto name = m_xml.name();
            // Fills a band that may occur once per page. The slot is tested before readBand runs,
            // so a repeat is refused instead of replacing the first. The <data> sections go into a
            // list and may repeat, and the elements may come in any order.
            auto single = [&](std::optional<Band>& slot, BandKind kind) {
                if (slot)
                    fail(QStringLiteral("<%1>出现了两次").arg(name.toString()));
                slot = readBand(kind);
            };
            if (name == QLatin1String("reportTitle"))
                single(p.reportTitle, BandKind::ReportTitle);
            else if (name == QLatin1String("pageHeader"))
                single(p.pageHeader, BandKind::PageHeader);
            else if (name == QLatin1String("pageFooter"))
                single(p.pageFooter, BandKind::PageFooter);
            else if (name == QLatin1String("reportSummary"))
                single(p.reportSummary, BandKind::ReportSummary);
            else if (name == QLatin1String("data"))
                p.sections.append(readSection(1));
            else
                unexpected();
        }
        return p;
    }

    // b.kind must be set before the call, since it decides which flags are read. A flag on the
    // wrong kind stays unread and is refused by finish(): printAtStart on a footer is an unknown
    // attribute. finish() is left to the caller because readSection has further attributes to
    // read.
    void readBandAttributes(Attributes& a, Band& b)
    {
        b.name = a.text("name");
        b.height = a.number("height", 10);
        b.visibleIf = a.text("visibleIf");
        if (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter) {
            b.printOnFirstPage = a.flag("printOnFirstPage", true);
            b.printOnLastPage = a.flag("printOnLastPage", true);
        }
        if (b.kind == BandKind::ColumnHeader)
            b.printAtStart = a.flag("printAtStart", true);
        if (b.kind == BandKind::ReportSummary || b.kind == BandKind::Footer)
            b.keepWithData = a.flag("keepWithData", false);
    }

    Band readBand(BandKind kind)
    {
        Band b;
        b.kind = kind;
        {
            Attributes a(*this);
            readBandAttributes(a, b);
            a.finish();
        }
        while (nextChild())
            b.objects.append(readObject());
        return b;
    }

    // Separates objects from the bands and sections that share a <data> element. A new object name
    // also needs its own branch in readObject, whose last else treats whatever else passes here as
    // a picture.
    bool isObjectElement() const
    {
        const auto n = m_xml.name();
        return n == QLatin1String("text") || n == QLatin1String("line") || n == QLatin1String("rect") || n == QLatin1String("picture");
    }

    DataSection readSection(int depth)
    {
        if (depth > MaxSectionDepth)
            fail(QStringLiteral("数据区嵌套过深"));
        DataSection s;
        s.data.kind = BandKind::Data;
        {
            Attributes a(*this);
            readBandAttributes(a, s.data);
            s.dataSet = a.text("dataSet");
            s.keepTogether = a.flag("keepTogether", false);
            const QString link = a.text("link");
            // The detail field stands left of the equals sign and the master field right. "a=b;
            // c=d" gives two links with the spaces trimmed, and a trailing semicolon is ignored as
            // an empty part. "a" and "a=b=c" split into one and three sides and are refused.
            for (const QString& pair : link.split(u';', Qt::SkipEmptyParts)) {
                const QStringList sides = pair.split(u'=');
                if (sides.size() != 2 || sides[0].trimmed().isEmpty() || sides[1].trimmed().isEmpty())
                    fail(QStringLiteral("关联应写作 明细字段=主字段"));
                s.links.append({sides[0].trimmed(), sides[1].trimmed()});
            }
            a.finish();
        }
        if (s.dataSet.isEmpty())
            fail(QStringLiteral("数据区需要指定数据集（dataSet）"));
        // A section directly on a page has no enclosing section whose fields a link could refer
        // to.
        if (depth == 1 && !s.links.isEmpty())
            fail(QStringLiteral("只有嵌套的数据区才能关联主数据区"));
        // Children may be mixed freely: objects collect in the data band itself, while groups and
        // nested sections go into their own lists. Order is kept within each list, but not between
        // the different kinds.
        while (nextChild()) {
            const auto name = m_xml.name();
            if (isObjectElement()) {
                s.data.objects.append(readObject());
            } else if (name == QLatin1String("columnHeader")) {
                if (s.columnHeader)
                    fail(QStringLiteral("<columnHeader>出现了两次"));
                s.columnHeader = readBand(BandKind::ColumnHeader);
            } else if (name == QLatin1String("footer")) {
                if (s.footer)
                    fail(QStringLiteral("<footer>出现了两次"));
                s.footer = readBand(BandKind::Footer);
            } else if (name == QLatin1String("group")) {
                s.groups.append(readGroup());
            } else if (name == QLatin1String("data")) {
                s.details.append(readSection(depth + 1));
            } else {
                unexpected();
            }
        }
        return s;
    }

    Group readGroup()
    {
        Group g;
        {
            Attributes a(*this);
            g.condition = a.text("condition");
            g.keepTogether = a.flag("keepTogether", false);
            a.finish();
        }
        // A condition of blanks counts as missing, but an accepted one is stored untrimmed.
        if (g.condition.trimmed().isEmpty())
            fail(QStringLiteral("分组需要条件"));
        while (nextChild()) {
            const auto name = m_xml.name();
            // A second header fails the !g.header test, matches no other branch and ends in
            // unexpected(), so each group holds at most one header and one footer.
            if (name == QLatin1String("groupHeader") && !g.header)
                g.header = readBand(BandKind::GroupHeader);
            else if (name == QLatin1String("groupFooter") && !g.footer)
                g.footer = readBand(BandKind::GroupFooter);
            else
                unexpected();
        }
        return g;
    }

    void readBox(Attributes& a, ReportObject& o)
    {
        o.rect = QRectF(a.number("left", 0), a.number("top", 0), a.number("width", 0), a.number("height", 0));
    }

    void readCommon(Attributes& a, ReportObject& o)
    {
        o.name = a.text("name");
        o.visibleIf = a.text("visibleIf");
        o.stretch = a.choice("stretch", Stretch::None, stretches);
    }

    void readFrame(Attributes& a, ReportObject& o)
    {
        const QString border = a.text("border");
        // Sides are separated by spaces, so "left bottom" sets two of them. Repeats, or "all"
        // beside a single side, merely set the same flags again. The flags are only switched on
        // here, never off.
        for (const QString& side : border.split(u' ', Qt::SkipEmptyParts)) {
            if (side == QLatin1String("all"))
                o.borders.left = o.borders.top = o.borders.right = o.borders.bottom = true;
            else if (side == QLatin1String("left"))
                o.borders.left = true;
            else if (side == QLatin1String("top"))
                o.borders.top = true;
            else if (side == QLatin1String("right"))
                o.borders.right = true;
            else if (side == QLatin1String("bottom"))
                o.borders.bottom = true;
            else
                fail(QStringLiteral("未知的边框“%1”").arg(side));
        }
        o.borders.width = a.number("borderWidth", 0.2, 0, 10);
        o.borders.color = a.color("borderColor", Qt::black);
        o.fill = a.color("fill", QColor());
    }

    ReportObject readObject()
    {
        // readBand passes every child here unchecked, so this test is what keeps sections and
        // other bands out of a plain band. readSection has already made the same test.
        if (!isObjectElement())
            unexpected();
        ReportObject o;
        const auto name = m_xml.name();
        if (name == QLatin1String("text")) {
            o.kind = ObjectKind::Text;
            {
                Attributes a(*this);
                readBox(a, o);
                readCommon(a, o);
                readFrame(a, o);
                o.font.family = a.text("font", o.font.family);
                o.font.size = a.number("size", o.font.size, 1, 500);
                o.font.bold = a.flag("bold", false);
                o.font.italic = a.flag("italic", false);
                o.font.underline = a.flag("underline", false);
                o.color = a.color("color", Qt::black);
                o.hAlign = a.choice("align", HAlign::Left, hAligns);
                o.vAlign = a.choice("valign", VAlign::Center, vAligns);
                o.wordWrap = a.flag("wordWrap", false);
                o.displayFormat = a.text("format");
                a.finish();
            }
            // The text is kept as written, including leading and trailing blanks. A child element
            // inside it puts the parser into its error state instead of throwing, which the
            // hasError() check at the end of this method picks up.
            o.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        } else if (name == QLatin1String("line")) {
            o.kind = ObjectKind::Line;
            {
                Attributes a(*this);
                readCommon(a, o);
                // The rectangle carries two end points and may have a negative size: x1=10 and
                // x2=4 give left 10, width -6 and right 4. Normalizing it would swap coordinates
                // and could flip the slope of a diagonal, and Writer relies on right() and
                // bottom() to recover x2 and y2.
                o.rect = QRectF(QPointF(a.number("x1", 0), a.number("y1", 0)), QPointF(a.number("x2", 0), a.number("y2", 0)));
                o.lineWidth = a.number("lineWidth", 0.2, 0, 10);
                o.lineColor = a.color("color", Qt::black);
                a.finish();
            }
            // The call is needed even though a line has no content, because it moves the cursor to
            // the line's end tag. Without it the caller's next nextChild() would stop there and
            // end the band early.
            if (nextChild())
                unexpected();
        } else if (name == QLatin1String("rect")) {
            o.kind = ObjectKind::Rectangle;
            {
                Attributes a(*this);
                readBox(a, o);
                readCommon(a, o);
                o.lineWidth = a.number("lineWidth", 0.2, 0, 10);
                o.lineColor = a.color("color", Qt::black);
                o.fill = a.color("fill", QColor());
                a.finish();
            }
            if (nextChild())
                unexpected();
        } else {
            o.kind = ObjectKind::Picture;
            {
                Attributes a(*this);
                readBox(a, o);
                readCommon(a, o);
                o.imageSource = a.text("source");
                o.keepAspect = a.flag("keepAspect", true);
                a.finish();
            }
            const QString data = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            // Decoding aborts at the first invalid character, and line breaks count as invalid, so
            // the data must be one unbroken run, as Writer produces it. Empty content decodes to
            // empty image data and is accepted, which suits a picture that has just a source.
            const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors | QByteArray::IgnoreBase64DecodingErrors);
            if (!decoded)
                fail(QStringLiteral("图片数据不是base64编码"));
            o.imageData = *decoded;
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return o;
    }

    QXmlStreamReader m_xml;
    int m_elements = 0;
};

// ---- writing ----

QString numberText(double v)
{
    // Fixed notation with three decimals always contains a point, so stripping zeros cannot eat
    // into the integer part: 210 becomes "210.000", then "210.", then "210". 0.25 gives "0.25". A
    // tiny negative such as -0.0001 rounds to "-0" and is written as "0". Anything finer than
    // 0.001 is lost on saving.
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

template <typename E, size_t N>
QString nameOf(E value, const EnumName<E> (&names)[N])
{
    for (const auto& n : names)
        if (n.value == value)
            return QLatin1String(n.name);
    return {};
}

// Opaque colours use six digits; others use eight with alpha first, so red with alpha 128 becomes
// "#ff0000" preceded by its alpha as "#80ff0000". QColor::fromString reads both forms.
QString colorText(const QColor& c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Counterpart of Reader. The fallback literals passed to numberIf, flagIf and colorIf repeat those
// in Reader: an omitted borderWidth means 0.2 on both sides. Changing one side alone would
// silently alter templates when they are saved and read again.
class Writer {
public:
    explicit Writer(QByteArray& out) : m_xml(&out) { m_xml.setAutoFormatting(true); m_xml.setAutoFormattingIndent(1); }

    // Writes the model as it stands, without the checks made on reading; a template with no pages
    // is written, although read() refuses one.
    void write(const Template& t)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QLatin1String(RootName));
        // Attributes must follow writeStartElement directly, before any child or text. The same
        // order holds in every method below.
        m_xml.writeAttribute(QStringLiteral("version"), QString::number(TemplateFormatVersion));
        text("name", t.name);
        for (const PageTemplate& p : t.pages)
            writePage(p);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void text(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            m_xml.writeAttribute(QLatin1String(name), value);
    }
    void number(const char* name, double value) { m_xml.writeAttribute(QLatin1String(name), numberText(value)); }
    void numberIf(const char* name, double value, double fallback)
    {
        // An exact comparison is enough here: a file value of "0.2" parses to the same double as
        // the literal 0.2, so an untouched default stays omitted.
        if (value != fallback)
            number(name, value);
    }
    void flagIf(const char* name, bool value, bool fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void colorIf(const char* name, const QColor& value, const QColor& fallback)
    {
        // An invalid colour is left out because it has no text form. With QColor() as the
        // fallback, as for fill, every valid colour is written.
        if (value.isValid() && value != fallback)
            m_xml.writeAttribute(QLatin1String(name), colorText(value));
    }

    void writePage(const PageTemplate& p)
    {
        m_xml.writeStartElement(QStringLiteral("page"));
        text("name", p.name);
        // Size and margins are written even when they equal the reader's fallbacks, so a saved
        // page does not depend on those fallbacks.
        number("width", p.setup.paper.width());
        number("height", p.setup.paper.height());
        if (p.setup.orientation != Orientation::Portrait)
            m_xml.writeAttribute(QStringLiteral("orientation"), nameOf(p.setup.orientation, orientations));
        number("marginLeft", p.setup.marginLeft);
        number("marginTop", p.setup.marginTop);
        number("marginRight", p.setup.marginRight);
        number("marginBottom", p.setup.marginBottom);
        if (p.reportTitle)
            writeBand("reportTitle", *p.reportTitle);
        if (p.pageHeader)
            writeBand("pageHeader", *p.pageHeader);
        for (const DataSection& s : p.sections)
            writeSection(s);
        if (p.pageFooter)
            writeBand("pageFooter", *p.pageFooter);
        if (p.reportSummary)
            writeBand("reportSummary", *p.reportSummary);
        m_xml.writeEndElement();
    }

    // The conditions on kind must match readBandAttributes. A flag written for a kind that does
    // not read it would make the saved file unreadable, since finish() refuses unknown attributes.
    void bandAttributes(const Band& b)
    {
        text("name", b.name);
        number("height", b.height);
        text("visibleIf", b.visibleIf);
        if (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter) {
            flagIf("printOnFirstPage", b.printOnFirstPage, true);
            flagIf("printOnLastPage", b.printOnLastPage, true);
        }
        if (b.kind == BandKind::ColumnHeader)
            flagIf("printAtStart", b.printAtStart, true);
        if (b.kind == BandKind::ReportSummary || b.kind == BandKind::Footer)
            flagIf("keepWithData", b.keepWithData, false);
    }

    void writeBand(const char* element, const Band& b)
    {
        m_xml.writeStartElement(QLatin1String(element));
        bandAttributes(b);
        for (const ReportObject& o : b.objects)
            writeObject(o);
        m_xml.writeEndElement();
    }

    // Children come out in a fixed order whatever their order in the file read: column header,
    // groups, objects, footer, nested sections. The reader sorts them by element name, so the
    // resulting model is the same.
    void writeSection(const DataSection& s)
    {
        m_xml.writeStartElement(QStringLiteral("data"));
        bandAttributes(s.data);
        text("dataSet", s.dataSet);
        flagIf("keepTogether", s.keepTogether, false);
        QStringList links;
        for (const LinkField& l : s.links)
            links << l.detailField + u'=' + l.masterField;
        // A section without links joins to an empty string, which text() omits. That matters for
        // sections on a page, where the reader refuses any link.
        text("link", links.join(u';'));
        if (s.columnHeader)
            writeBand("columnHeader", *s.columnHeader);
        for (const Group& g : s.groups) {
            m_xml.writeStartElement(QStringLiteral("group"));
            text("condition", g.condition);
            flagIf("keepTogether", g.keepTogether, false);
            if (g.header)
                writeBand("groupHeader", *g.header);
            if (g.footer)
                writeBand("groupFooter", *g.footer);
            m_xml.writeEndElement();
        }
        for (const ReportObject& o : s.data.objects)
            writeObject(o);
        if (s.footer)
            writeBand("footer", *s.footer);
        for (const DataSection& d : s.details)
            writeSection(d);
        m_xml.writeEndElement();
    }

    void box(const ReportObject& o)
    {
        number("left", o.rect.left());
        number("top", o.rect.top());
        number("width", o.rect.width());
        number("height", o.rect.height());
    }

    void common(const ReportObject& o)
    {
        text("name", o.name);
        text("visibleIf", o.visibleIf);
        if (o.stretch != Stretch::None)
            m_xml.writeAttribute(QStringLiteral("stretch"), nameOf(o.stretch, stretches));
    }

    void writeObject(const ReportObject& o)
    {
        switch (o.kind) {
        case ObjectKind::Text: {
            m_xml.writeStartElement(QStringLiteral("text"));
            box(o);
            common(o);
            const Borders& b = o.borders;
            // Four sides shorten to "all"; otherwise the set sides are listed, for example "left
            // bottom", the form readFrame splits at spaces. With no side set the attribute is
            // omitted.
            if (b.left && b.top && b.right && b.bottom) {
                m_xml.writeAttribute(QStringLiteral("border"), QStringLiteral("all"));
            } else if (b.any()) {
                QStringList sides;
                if (b.left) sides << QStringLiteral("left");
                if (b.top) sides << QStringLiteral("top");
                if (b.right) sides << QStringLiteral("right");
                if (b.bottom) sides << QStringLiteral("bottom");
                m_xml.writeAttribute(QStringLiteral("border"), sides.join(u' '));
            }
            numberIf("borderWidth", b.width, 0.2);
            colorIf("borderColor", b.color, Qt::black);
            colorIf("fill", o.fill, QColor());
            const FontSpec defaults;
            // Written directly instead of through text(), which would drop an empty family and so
            // turn it back into the default on reading.
            if (o.font.family != defaults.family)
                m_xml.writeAttribute(QStringLiteral("font"), o.font.family);
            numberIf("size", o.font.size, defaults.size);
            flagIf("bold", o.font.bold, false);
            flagIf("italic", o.font.italic, false);
            flagIf("underline", o.font.underline, false);
            colorIf("color", o.color, Qt::black);
            if (o.hAlign != HAlign::Left)
                m_xml.writeAttribute(QStringLiteral("align"), nameOf(o.hAlign, hAligns));
            if (o.vAlign != VAlign::Center)
                m_xml.writeAttribute(QStringLiteral("valign"), nameOf(o.vAlign, vAligns));
            flagIf("wordWrap", o.wordWrap, false);
            text("format", o.displayFormat);
            m_xml.writeCharacters(o.text);
            m_xml.writeEndElement();
            break;
        }
        case ObjectKind::Line:
            m_xml.writeStartElement(QStringLiteral("line"));
            common(o);
            number("x1", o.rect.left());
            number("y1", o.rect.top());
            // right() and bottom() are left plus width and top plus height, so they return the
            // original second point even when the size is negative.
            number("x2", o.rect.right());
            number("y2", o.rect.bottom());
            numberIf("lineWidth", o.lineWidth, 0.2);
            colorIf("color", o.lineColor, Qt::black);
            m_xml.writeEndElement();
            break;
        case ObjectKind::Rectangle:
            m_xml.writeStartElement(QStringLiteral("rect"));
            box(o);
            common(o);
            numberIf("lineWidth", o.lineWidth, 0.2);
            colorIf("color", o.lineColor, Qt::black);
            colorIf("fill", o.fill, QColor());
            m_xml.writeEndElement();
            break;
        case ObjectKind::Picture:
            m_xml.writeStartElement(QStringLiteral("picture"));
            box(o);
            common(o);
            text("source", o.imageSource);
            flagIf("keepAspect", o.keepAspect, true);
            m_xml.writeCharacters(QString::fromLatin1(o.imageData.toBase64()));
            m_xml.writeEndElement();
            break;
        }
    }

    QXmlStreamWriter m_xml;
};

// Data band names are what aggregates refer to, so they must not repeat.
void checkBandNames(const QList<DataSection>& sections, QSet<QString>& seen)
{
    for (const DataSection& s : sections) {
        if (!s.data.name.isEmpty()) {
            // Names are compared without regard to case, so "Lines" and "LINES" collide. Unnamed
            // sections are exempt and may occur any number of times.
            const QString key = s.data.name.toCaseFolded();
            if (seen.contains(key))
                throw ReadFailure{QStringLiteral("有两个数据区都名为“%1”").arg(s.data.name)};
            seen.insert(key);
        }
        // Nested sections share the same set, so a detail section may not reuse the name of a
        // section at any level, nor, as readTemplate passes one set for all pages, of one on
        // another page.
        checkBandNames(s.details, seen);
    }
}

} // namespace

TemplateReadResult readTemplate(const QByteArray& data)
{
    TemplateReadResult result;
    if (data.size() > MaxTemplateBytes) {
        result.error = QStringLiteral("不是报表模板（大于%1字节）").arg(MaxTemplateBytes);
        return result;
    }
    // Declared outside the try block so that the handler can still ask it for the position.
    Reader reader(data);
    try {
        Template t = reader.read();
        QSet<QString> names;
        for (const PageTemplate& p : t.pages)
            checkBandNames(p.sections, names);
        // Assigned only after the name check, so a failure at any stage leaves value empty and
        // ok() false.
        result.value = std::move(t);
    } catch (const ReadFailure& f) {
        // Both parts are filled in by one arg() call. Chained calls would treat a percent sign and
        // digit in the message, which can quote text from the document, as a further placeholder.
        result.error = QStringLiteral("%1（%2）").arg(f.message, reader.position());
    }
    return result;
}

TemplateReadResult readTemplateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateReadResult result;
        result.error = QStringLiteral("无法读取%1：%2").arg(path, file.errorString());
        return result;
    }
    // Tested before readAll() so that an oversized file is not loaded into memory. readTemplate
    // tests again, on the number of bytes actually read.
    if (file.size() > MaxTemplateBytes) {
        TemplateReadResult result;
        result.error = QStringLiteral("不是报表模板（大于%1字节）").arg(MaxTemplateBytes);
        return result;
    }
    return readTemplate(file.readAll());
}

QByteArray writeTemplate(const Template& tmpl)
{
    QByteArray out;
    Writer(out).write(tmpl);
    return out;
}

bool writeTemplateFile(const Template& tmpl, const QString& path, QString* error)
{
    QSaveFile file(path);
    // The steps stop at the first failure, and the target is replaced only by commit(). If opening
    // or writing fails, QSaveFile discards its temporary data and an existing file keeps its old
    // content. error may be null and is left untouched on success.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(tmpl)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入%1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
