#include "platform/report/TextLayout.h"

#include "platform/report/PreparedReport.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Heights remembered at most (some 30 MB); a longer report measures the rest afresh.
constexpr size_t MaxHeights = 250000;
// Layouts kept for drawing; then that memory starts afresh. A page repeats its texts within
// itself and on the next few pages.
constexpr size_t MaxDrawn = 1024;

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
double layOutLines(QTextLayout& layout, const TextStyle& style, double width)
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

size_t TextLayouter::KeyHash::operator()(const Key& key) const
{
    return qHashMulti(0, key.text, key.font.family, key.font.size, key.font.bold, key.font.italic, key.font.underline,
                      int(key.hAlign), key.wordWrap, key.width);
}

TextLayouter::TextLayouter() = default;
TextLayouter::~TextLayouter() = default;

const QFont& TextLayouter::font(const FontSpec& spec)
{
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f.first == spec; });
    if (known != m_fonts.end())
        return known->second;
    return m_fonts.emplace_back(spec, layoutFont(spec)).second;
}

TextLayouter::Laid TextLayouter::layOut(const QString& text, const TextStyle& style, double width)
{
    Laid laid;
    laid.layout = std::make_unique<QTextLayout>(layoutText(text), font(style.font));
    laid.height = layOutLines(*laid.layout, style, width);
    return laid;
}

double TextLayouter::height(const QString& text, const TextStyle& style, double widthMm)
{
    const double inner = (widthMm - 2 * TextPaddingX) * UnitsPerMm;
    Key key{text, style.font, style.hAlign, style.wordWrap, inner};
    double height = 0;
    if (const auto known = m_heights.find(key); known != m_heights.end()) {
        height = known->second;
    } else {
        height = layOut(text, style, inner).height;
        if (m_heights.size() < MaxHeights)
            m_heights.emplace(std::move(key), height);
    }
    return height / UnitsPerMm + 2 * TextPaddingY;
}

void TextLayouter::draw(QPainter& painter, const QString& text, const TextStyle& style, const QRectF& rectMm)
{
    if (text.isEmpty())
        return;
    const QRectF box(rectMm.left() * UnitsPerMm, rectMm.top() * UnitsPerMm, rectMm.width() * UnitsPerMm, rectMm.height() * UnitsPerMm);
    const QRectF inner = box.adjusted(TextPaddingX * UnitsPerMm, TextPaddingY * UnitsPerMm, -TextPaddingX * UnitsPerMm, -TextPaddingY * UnitsPerMm);
    Key key{text, style.font, style.hAlign, style.wordWrap, inner.width()};
    auto known = m_drawn.find(key);
    if (known == m_drawn.end()) {
        if (m_drawn.size() >= MaxDrawn)
            m_drawn.clear();
        known = m_drawn.emplace(std::move(key), layOut(text, style, inner.width())).first;
    }
    const Laid& laid = known->second;
    double top = inner.top();
    if (style.vAlign == VAlign::Center)
        top += (inner.height() - laid.height) / 2;
    else if (style.vAlign == VAlign::Bottom)
        top += inner.height() - laid.height;
    const QPointF at(inner.left(), top);
    painter.setPen(style.color);
    // Qt aligns a line too long for a box that does not wrap as if it fitted, and a box may be
    // lower than its lines; the clip cuts such a text. A text inside its box is drawn as it is,
    // which spares the painter a saved and restored state per cell (in a PDF, most of its cost).
    if (box.contains(laid.layout->boundingRect().translated(at))) {
        laid.layout->draw(&painter, at);
        return;
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    laid.layout->draw(&painter, at);
    painter.restore();
}

} // namespace report
