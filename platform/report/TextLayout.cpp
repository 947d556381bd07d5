#include "platform/report/TextLayout.h"

#include "platform/report/PreparedReport.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Heights remembered at most (some 30 MB); a longer report measures the rest afresh.
constexpr size_t MaxHeights = 250000;
// Pairs of neighbouring characters remembered at most per font (some 40 MB); the rest are laid
// out each time they are asked about.
constexpr size_t MaxPairs = size_t(1) << 20;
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

// A short text laid out on one line of unbounded width.
struct OneLine {
    qsizetype glyphs = 0;
    double advance = 0, ascent = 0, descent = 0, height = 0;  // units
};

OneLine layOutAlone(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    OneLine one;
    if (!line.isValid() || layout.lineCount() != 1)
        return one;
    for (const QGlyphRun& run : layout.glyphRuns())
        one.glyphs += run.glyphIndexes().size();
    one.advance = line.horizontalAdvance();
    one.ascent = line.ascent();
    one.descent = line.descent();
    one.height = line.height();
    return one;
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
    return qHashMulti(0, key.text, key.font, int(key.hAlign), key.wordWrap, key.width);
}

TextLayouter::TextLayouter() = default;
TextLayouter::~TextLayouter() = default;

int TextLayouter::fontIndex(const FontSpec& spec)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i]->spec == spec)
            return int(i);
    auto font = std::make_unique<Font>();
    font->spec = spec;
    font->font = layoutFont(spec);
    m_fonts.push_back(std::move(font));
    return int(m_fonts.size() - 1);
}

TextLayouter::Laid TextLayouter::layOut(const QString& text, const QFont& font, const TextStyle& style, double width)
{
    Laid laid;
    laid.layout = std::make_unique<QTextLayout>(layoutText(text), font);
    laid.height = layOutLines(*laid.layout, style, width);
    return laid;
}

const TextLayouter::Glyph& TextLayouter::glyph(Font& font, char16_t c)
{
    if (const auto known = font.glyphs.find(c); known != font.glyphs.end())
        return known->second;
    Glyph g;
    const QChar ch(c);
    // Characters whose shape and width never depend on their neighbours' script or on joining:
    // Latin and Han letters, and digits, spaces and punctuation that the font itself holds (a
    // shared character the font lacks is taken from a fallback font chosen by the script of the
    // text around it). Marks, controls, other spaces and right-to-left text are laid out in full.
    const QChar::Script script = ch.script();
    const QChar::Category category = ch.category();
    const bool plainCategory = (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other)
                               || (category >= QChar::Letter_Uppercase && category <= QChar::Symbol_Other)
                               || c == u' ';
    const QChar::Direction direction = ch.direction();
    const bool leftToRight = direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirES
                             || direction == QChar::DirET || direction == QChar::DirCS || direction == QChar::DirON
                             || direction == QChar::DirWS;
    const bool ownScript = script == QChar::Script_Latin || script == QChar::Script_Han
                           || (script == QChar::Script_Common && QFontMetricsF(font.font).inFont(ch));
    if (!ch.isSurrogate() && plainCategory && leftToRight && ownScript) {
        const OneLine alone = layOutAlone(QString(ch), font.font);
        if (alone.glyphs == 1)
            g = Glyph{alone.advance, alone.ascent, alone.descent, alone.height, true};
    }
    return font.glyphs.emplace(c, g).first->second;
}

bool TextLayouter::additive(Font& font, char16_t a, char16_t b)
{
    const uint32_t key = uint32_t(a) << 16 | b;
    if (const auto known = font.pairs.find(key); known != font.pairs.end())
        return known->second;
    const QChar pair[] = {QChar(a), QChar(b)};
    const OneLine both = layOutAlone(QString(pair, 2), font.font);
    // Kerning or a ligature makes the pair narrower or wider than its two characters.
    const bool same = both.glyphs == 2 && both.advance == glyph(font, a).advance + glyph(font, b).advance;
    if (font.pairs.size() < MaxPairs)
        font.pairs.emplace(key, same);
    return same;
}

// The height of a text of simple characters that surely takes one line, without laying it out.
// One line is as high as the largest ascent plus the largest descent of the fonts it is drawn
// in, so a text whose characters all share one character's ascent and descent is as high as
// that character alone. A text that does not wrap takes one line; one that wraps does so when
// its width, the sum of its characters' advances with no pair of neighbours kerned or joined,
// stays a whole em inside the box, which leaves room for the overhang of a last italic glyph.
// Anything else is laid out in full.
std::optional<double> TextLayouter::quickHeight(const QString& text, Font& font, bool wordWrap, double width)
{
    constexpr qsizetype MaxQuickLength = 256;
    const qsizetype n = text.size();
    if (n == 0 || n > MaxQuickLength)
        return std::nullopt;
    const Glyph& first = glyph(font, text[0].unicode());
    if (!first.simple)
        return std::nullopt;
    double advance = first.advance;
    for (qsizetype i = 1; i < n; ++i) {
        const Glyph& g = glyph(font, text[i].unicode());
        if (!g.simple || g.ascent != first.ascent || g.descent != first.descent
            || !additive(font, text[i - 1].unicode(), text[i].unicode()))
            return std::nullopt;
        advance += g.advance;
    }
    if (wordWrap && advance + font.font.pixelSize() > std::max(width, 1.0))
        return std::nullopt;
    return first.lineHeight;
}

double TextLayouter::height(const QString& text, const TextStyle& style, double widthMm)
{
    const double inner = (widthMm - 2 * TextPaddingX) * UnitsPerMm;
    const int index = fontIndex(style.font);
    Font& font = *m_fonts[size_t(index)];
    if (const std::optional<double> quick = quickHeight(text, font, style.wordWrap, inner))
        return *quick / UnitsPerMm + 2 * TextPaddingY;
    Key key{text, index, style.hAlign, style.wordWrap, inner};
    double height = 0;
    if (const auto known = m_heights.find(key); known != m_heights.end()) {
        height = known->second;
    } else {
        height = layOut(text, font.font, style, inner).height;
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
    const int index = fontIndex(style.font);
    Key key{text, index, style.hAlign, style.wordWrap, inner.width()};
    auto known = m_drawn.find(key);
    if (known == m_drawn.end()) {
        if (m_drawn.size() >= MaxDrawn)
            m_drawn.clear();
        known = m_drawn.emplace(std::move(key), layOut(text, m_fonts[size_t(index)]->font, style, inner.width())).first;
    }
    const Laid& laid = known->second;
    double top = inner.top();
    if (style.vAlign == VAlign::Center)
        top += (inner.height() - laid.height) / 2;
    else if (style.vAlign == VAlign::Bottom)
        top += inner.height() - laid.height;
    const QPointF at(inner.left(), top);
    // Text is filled with the pen's colour only; keeping the pen's width when the colour is
    // the same as the borders' leaves the painter's state as it is, which a PDF writes out
    // at every change.
    QPen pen = painter.pen();
    pen.setColor(style.color);
    painter.setPen(pen);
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
