// The RTF export: each page of the report becomes a section of its paper size. Texts are
// frames at their page positions, lines and rectangles are drawing shapes behind them,
// pictures are PNG frames.

#include "platform/report/ExportWriters.h"
#include "platform/report/TextLayout.h"

#include <QBuffer>
#include <QHash>
#include <cmath>

namespace report::exporting {
namespace {

// RTF measures in twips, 1440 to the inch: a width of 210 mm becomes 11906.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }
// Shape line widths are in EMU, 36000 to the millimetre, so 0.2 mm gives 7200.
long emu(double mm) { return std::lround(mm * 36000.0); }

QByteArray escapedText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return out;
}

// Builds one document. The font and colour tables fill up while the pages are written, so an
// instance serves a single write call; a second would carry the first one's entries over.
class RtfWriter {
public:
    QByteArray write(const PreparedReport& report)
    {
        // The body comes first because textFrame registers fonts and colours as it goes, while the
        // file needs both tables ahead of the text.
        QByteArray body;
        for (size_t p = 0; p < report.pages.size(); ++p) {
            const PreparedPage& page = report.pages[p];
            // \sect ends the section before it, so the first page goes without.
            body += p == 0 ? "\\sectd" : "\\sect\\sectd";
            body += sectionSize(page) + "\n";
            body += shapes(page);
            for (const PageItem& item : page.items) {
                if (item.kind == ItemKind::Text)
                    body += textFrame(item);
                else if (item.kind == ItemKind::Picture && !item.image.isNull())
                    body += pictureFrame(item);
            }
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 " + escapedText(m_fonts[i]) + ";}";
        // The lone semicolon makes entry 0, so the first colour in m_colors answers to the number
        // 1 that color() gave it.
        out += "}\n{\\colortbl;";
        for (const QColor& c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\n";
        if (!report.pages.empty()) {
            const QSizeF size = report.pages.front().size;
            out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" + QByteArray::number(twips(size.height()))
                   + "\\margl0\\margr0\\margt0\\margb0\\viewkind1\n";
        }
        out += body;
        out += "}\n";
        return out;
    }

private:
    int font(const QString& family)
    {
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            m_fonts.append(family);
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }

    int color(const QColor& c)
    {
        // The key leaves out alpha, so colours that differ only in transparency share an entry.
        const QRgb key = c.rgb();
        if (!m_colorIndex.contains(key)) {
            m_colors.append(c);
            m_colorIndex.insert(key, int(m_colors.size()));  // 0 is the automatic colour
        }
        return m_colorIndex.value(key);
    }

    static QByteArray sectionSize(const PreparedPage& page)
    {
        QByteArray s = "\\pgwsxn" + QByteArray::number(twips(page.size.width())) + "\\pghsxn" + QByteArray::number(twips(page.size.height()))
                       + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
        if (page.size.width() > page.size.height())
            s += "\\lndscpsxn";
        return s;
    }

    static QByteArray property(const char* name, const QByteArray& value)
    {
        return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
    }

    // Shape properties hold a colour as one number with red in the low byte: red 255, green 128,
    // blue 0 gives 33023. They bypass the colour table.
    static QByteArray bgr(const QColor& c) { return QByteArray::number(c.red() + c.green() * 256 + c.blue() * 65536); }

    // All lines and rectangles of a page, anchored in one tiny paragraph.
    QByteArray shapes(const PreparedPage& page)
    {
        QByteArray out = "{\\pard\\plain\\fs2";
        int z = 0;
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Line && item.kind != ItemKind::Rectangle)
                continue;
            // The shape wants an upright box, but this loses which way a line slants; the sign
            // test on the original rectangle below brings it back.
            const QRectF r = item.rect.normalized();
            out += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(r.left())) + "\\shptop" + QByteArray::number(twips(r.top()))
                   + "\\shpright" + QByteArray::number(twips(r.right())) + "\\shpbottom" + QByteArray::number(twips(r.bottom()))
                   + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" + QByteArray::number(z++);
            if (item.kind == ItemKind::Line) {
                out += property("shapeType", "20");
                // Width and height of opposite sign mean a line that rises to the right, the other
                // diagonal of the box.
                if (item.rect.width() * item.rect.height() < 0)
                    out += property("fFlipV", "1");
                out += property("fFilled", "0");
            } else {
                out += property("shapeType", "1");
                out += property("fFilled", item.fill.isValid() ? "1" : "0");
                if (item.fill.isValid())
                    out += property("fillColor", bgr(item.fill));
            }
            out += property("fLine", item.lineWidth > 0 ? "1" : "0");
            out += property("lineColor", bgr(item.lineColor));
            out += property("lineWidth", QByteArray::number(qlonglong(emu(item.lineWidth))));
            out += "}}";
        }
        out += "\\par}\n";
        return out;
    }

    static QByteArray frame(const QRectF& r)
    {
        // The minus sign makes the height exact; a positive one would be a minimum. Both sizes
        // stay at 1 or more, since 0 means automatic.
        return "\\pvpg\\phpg\\posx" + QByteArray::number(twips(r.left())) + "\\posy" + QByteArray::number(twips(r.top()))
               + "\\absw" + QByteArray::number(std::max(1, twips(r.width()))) + "\\absh-" + QByteArray::number(std::max(1, twips(r.height())));
    }

    QByteArray textFrame(const PageItem& item)
    {
        if (item.text.isEmpty() && !item.borders.any() && !item.fill.isValid())
            return {};
        const TextStyle& s = item.style;
        QByteArray out = "{\\pard\\plain" + frame(item.rect);
        out += s.hAlign == HAlign::Center ? "\\qc" : s.hAlign == HAlign::Right ? "\\qr" : "\\ql";
        // Frames have no vertical alignment; space before the text stands in for it.
        if (s.vAlign != VAlign::Top && !item.text.isEmpty()) {
            // With 4 mm of text in a 10 mm frame, 6 mm are free: centred text gets 170 twips
            // before it, bottom text 340. Text taller than its frame gets none and starts at the
            // top.
            const double free = item.rect.height() - m_text.height(item.text, s, item.rect.width());
            const double before = s.vAlign == VAlign::Center ? free / 2 : free;
            if (before > 0)
                out += "\\sb" + QByteArray::number(twips(before));
        }
        const Borders& b = item.borders;
        if (b.any() && b.width > 0) {
            // RTF allows border widths up to 75 twips; 0.2 mm comes to 11.
            const QByteArray line = "\\brdrs\\brdrw" + QByteArray::number(std::clamp(twips(b.width), 1, 75)) + "\\brdrcf" + QByteArray::number(color(b.color));
            if (b.top) out += "\\brdrt" + line;
            if (b.left) out += "\\brdrl" + line;
            if (b.bottom) out += "\\brdrb" + line;
            if (b.right) out += "\\brdrr" + line;
        }
        // At full shading the pattern colour covers the whole background, so it carries the fill.
        if (item.fill.isValid())
            out += "\\cfpat" + QByteArray::number(color(item.fill)) + "\\shading10000";
        // \fs counts half points: 9 points become 18, and 10.5 become 21.
        out += "\\f" + QByteArray::number(font(s.font.family)) + "\\fs" + QByteArray::number(std::max(1, int(std::lround(s.font.size * 2))));
        if (s.font.bold) out += "\\b";
        if (s.font.italic) out += "\\i";
        if (s.font.underline) out += "\\ul";
        // The space ends the control word and is not printed; without it a text starting with a
        // digit would run into the colour number.
        out += "\\cf" + QByteArray::number(color(s.color)) + ' ';
        out += escapedText(item.text);
        out += "\\par}\n";
        return out;
    }

    QByteArray pictureFrame(const PageItem& item)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
        QSizeF shown = item.rect.size();
        // A picture of 400 by 200 pixels in a 40 mm square frame is shown 40 by 20 mm, which is
        // 2268 by 1134 twips.
        if (item.keepAspect)
            shown = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        QByteArray out = "{\\pard\\plain" + frame(item.rect) + "\\qc{\\pict\\pngblip\\picw" + QByteArray::number(item.image.width())
                         + "\\pich" + QByteArray::number(item.image.height()) + "\\picwgoal" + QByteArray::number(twips(shown.width()))
                         + "\\pichgoal" + QByteArray::number(twips(shown.height())) + "\n";
        const QByteArray hex = png.toHex();
        // Readers skip line breaks in the hex data; they only keep the lines short.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}\\par}\n";
        return out;
    }

    QStringList m_fonts;
    QList<QColor> m_colors;
    TextLayouter m_text;
    QHash<QRgb, int> m_colorIndex;
};

} // namespace

void writeRtf(const PreparedReport& report, const QString& path) { saveText(path, RtfWriter().write(report)); }

} // namespace report::exporting
