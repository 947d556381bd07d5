#include "platform/report/TextLayout.h"

#include "platform/report/PreparedReport.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace report {
namespace {

QString layoutText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

Qt::Alignment horizontal(HAlign a)
{
    switch (a) {
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    case HAlign::Left: break;
    }
    return Qt::AlignLeft;
}

// Lays the text out in a box `width` units wide; returns the height of all lines.
double layOut(QTextLayout& layout, const TextStyle& style, double width)
{
    QTextOption option(horizontal(style.hAlign));
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

QFont layoutFont(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPixelSize(std::max(1, int(std::lround(spec.size * 25.4 / 72.0 * UnitsPerMm))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textHeight(const QString& text, const TextStyle& style, double widthMm)
{
    QTextLayout layout(layoutText(text), layoutFont(style.font));
    const double inner = (widthMm - 2 * TextPaddingX) * UnitsPerMm;
    return layOut(layout, style, inner) / UnitsPerMm + 2 * TextPaddingY;
}

void drawText(QPainter& painter, const QString& text, const TextStyle& style, const QRectF& rectMm)
{
    if (text.isEmpty())
        return;
    const QRectF box(rectMm.left() * UnitsPerMm, rectMm.top() * UnitsPerMm, rectMm.width() * UnitsPerMm, rectMm.height() * UnitsPerMm);
    const QRectF inner = box.adjusted(TextPaddingX * UnitsPerMm, TextPaddingY * UnitsPerMm, -TextPaddingX * UnitsPerMm, -TextPaddingY * UnitsPerMm);
    QTextLayout layout(layoutText(text), layoutFont(style.font));
    const double height = layOut(layout, style, inner.width());
    double top = inner.top();
    if (style.vAlign == VAlign::Center)
        top += (inner.height() - height) / 2;
    else if (style.vAlign == VAlign::Bottom)
        top += inner.height() - height;
    // Qt aligns a line too long for a box that does not wrap as if it fitted; the clip cuts it.
    const double left = inner.left();
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(style.color);
    layout.draw(&painter, QPointF(left, top));
    painter.restore();
}

} // namespace report
