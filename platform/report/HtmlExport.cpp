// The HTML export: one page of the report after the other, each a box of its paper size with
// its texts positioned in millimetres, lines and rectangles drawn in SVG, pictures inlined.

#include "platform/report/ExportWriters.h"
#include "platform/report/TextLayout.h"

#include <QBuffer>

namespace report::exporting {
namespace {

// Two decimals keep hundredths of a millimetre: 12.345678 becomes "12.35mm". QString::number
// ignores the locale, so the separator is the point that CSS and SVG need.
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }
QString num(double v) { return QString::number(v, 'f', 2); }
QString css(const QColor& c) { return c.name(QColor::HexRgb); }

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Gives one side's CSS rule, or nothing when the side is off or the width is not positive, so
// textStyle can join four results untested. A black left border of 0.2 mm gives
// "border-left:0.20mm solid #000000;".
QString border(const char* side, bool on, const Borders& b)
{
    if (!on || b.width <= 0)
        return {};
    return QStringLiteral("border-%1:%2 solid %3;").arg(QLatin1String(side), mm(b.width), css(b.color));
}

QString textStyle(const PageItem& item)
{
    const TextStyle& s = item.style;
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(item.rect.left()), mm(item.rect.top()), mm(item.rect.width()), mm(item.rect.height()));
    // The family stands in a single-quoted CSS string inside a double-quoted attribute: a quote in
    // the name would end the string, and the escaping covers the attribute.
    style += QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;").arg(QString(s.font.family).remove(u'\'').toHtmlEscaped(), num(s.font.size));
    if (s.font.bold)
        style += QStringLiteral("font-weight:bold;");
    if (s.font.italic)
        style += QStringLiteral("font-style:italic;");
    if (s.font.underline)
        style += QStringLiteral("text-decoration:underline;");
    if (s.color != Qt::black)
        style += QStringLiteral("color:%1;").arg(css(s.color));
    // These tables are indexed by the enum's numeric value, so their order has to follow HAlign,
    // and that of `align` below VAlign. Horizontal alignment is written twice: justify-content
    // places the span in the flex box, text-align sets the lines inside it.
    static const char* const justify[] = {"flex-start", "center", "flex-end"};
    static const char* const textAlign[] = {"left", "center", "right"};
    style += QStringLiteral("justify-content:%1;text-align:%2;").arg(QLatin1String(justify[int(s.hAlign)]), QLatin1String(textAlign[int(s.hAlign)]));
    static const char* const align[] = {"flex-start", "center", "flex-end"};
    style += QStringLiteral("align-items:%1;").arg(QLatin1String(align[int(s.vAlign)]));
    // Both values keep line breaks and runs of spaces; pre-wrap also breaks lines at the box
    // width.
    style += s.wordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    style += border("left", item.borders.left, item.borders) + border("top", item.borders.top, item.borders)
             + border("right", item.borders.right, item.borders) + border("bottom", item.borders.bottom, item.borders);
    if (item.fill.isValid())
        style += QStringLiteral("background:%1;").arg(css(item.fill));
    return style;
}

// Encodes the picture in memory, so the HTML needs no files beside it. Base64 makes it a third
// larger: 3000 bytes of PNG become 4000 characters.
QString pngDataUrl(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

// Builds the whole document in one string before saving it, so the memory needed grows with the
// pages and their inlined pictures.
void writeHtml(const PreparedReport& report, const QString& path)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n").arg(escaped(report.name));
    // With border-box sizing, padding and borders stay inside the item's rectangle instead of
    // adding to its width and height.
    html += QStringLiteral(
        "<style>\n"
        "body{background:#808080;margin:0;padding:5mm 0}\n"
        ".page{position:relative;background:#fff;margin:0 auto 5mm;overflow:hidden}\n"
        ".page svg{position:absolute;left:0;top:0}\n"
        ".t{position:absolute;box-sizing:border-box;overflow:hidden;display:flex;padding:%1 %2;line-height:1.45}\n"
        ".p{position:absolute;object-fit:contain}\n"
        "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n"
        "</style>\n</head>\n<body>\n").arg(mm(TextPaddingY), mm(TextPaddingX));
    for (const PreparedPage& page : report.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.size.width()), mm(page.size.height()));
        // A page's lines and rectangles are gathered into one SVG written ahead of the other
        // boxes, so they lie beneath texts and pictures whatever their order in `items`.
        QString shapes;
        for (const PageItem& item : page.items) {
            if (item.kind == ItemKind::Line && item.lineWidth > 0) {
                shapes += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                              .arg(num(item.rect.left()), num(item.rect.top()), num(item.rect.right()), num(item.rect.bottom()), css(item.lineColor), num(item.lineWidth));
            } else if (item.kind == ItemKind::Rectangle) {
                shapes += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
                              .arg(num(item.rect.left()), num(item.rect.top()), num(item.rect.width()), num(item.rect.height()),
                                   item.fill.isValid() ? css(item.fill) : QStringLiteral("none"),
                                   item.lineWidth > 0 ? css(item.lineColor) : QStringLiteral("none"), num(item.lineWidth));
            }
        }
        // The viewBox spans the page in millimetres, so shape coordinates go without a unit: on a
        // page 210 mm wide, x = 105.00 is the middle.
        if (!shapes.isEmpty())
            html += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
                        .arg(mm(page.size.width()), mm(page.size.height()), num(page.size.width()), num(page.size.height()), shapes);
        for (const PageItem& item : page.items) {
            if (item.kind == ItemKind::Text) {
                // An empty text is skipped unless it has borders or a fill, which still have to be
                // drawn as an empty box.
                if (item.text.isEmpty() && !item.borders.any() && !item.fill.isValid())
                    continue;
                html += QStringLiteral("<div class=\"t\" style=\"%1\"><span>%2</span></div>\n").arg(textStyle(item), escaped(item.text));
            } else if (item.kind == ItemKind::Picture && !item.image.isNull()) {
                html += QStringLiteral("<img class=\"p\" style=\"left:%1;top:%2;width:%3;height:%4;%5\" src=\"%6\">\n")
                            .arg(mm(item.rect.left()), mm(item.rect.top()), mm(item.rect.width()), mm(item.rect.height()),
                                 item.keepAspect ? QString() : QStringLiteral("object-fit:fill;"), pngDataUrl(item.image));
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    saveText(path, html.toUtf8());
}

} // namespace report::exporting
