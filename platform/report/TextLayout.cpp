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

// A short text laid out on one line of unbounded width, with the glyphs it was drawn with.
struct OneLine {
    std::vector<std::pair<QRawFont, quint32>> glyphs;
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
        for (const quint32 index : run.glyphIndexes())
            one.glyphs.emplace_back(run.rawFont(), index);
    one.advance = line.horizontalAdvance();
    one.ascent = line.ascent();
    one.descent = line.descent();
    one.height = line.height();
    return one;
}

// Text positions as QTextLayout keeps them, in 1/64 of a unit, cut towards zero as it cuts them.
qint64 toFixed(double units)
{
    return qint64(units * 64);
}

// The top of lines `height` high in the box, as the style aligns them.
double alignedTop(const QRectF& inner, VAlign align, double height)
{
    if (align == VAlign::Center)
        return inner.top() + (inner.height() - height) / 2;
    if (align == VAlign::Bottom)
        return inner.top() + inner.height() - height;
    return inner.top();
}

// Text is filled with the pen's colour only; keeping the pen's width when the colour is the
// same as the borders' leaves the painter's state as it is, which a PDF writes out at every
// change.
void setTextPen(QPainter& painter, const TextStyle& style)
{
    QPen pen = painter.pen();
    pen.setColor(style.color);
    painter.setPen(pen);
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

TextLayouter::Glyph& TextLayouter::glyph(Font& font, char16_t c)
{
    if (const auto known = font.glyphs.find(c); known != font.glyphs.end())
        return known->second;
    Glyph g;
    const QChar ch(c);
    // Characters whose width never depends on joining: Latin and Han letters, and digits,
    // spaces and punctuation that the font itself holds (a shared character the font lacks is
    // taken from a fallback font chosen by the script of the text around it). Marks, controls,
    // other spaces and right-to-left text are laid out in full.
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
        if (alone.glyphs.size() == 1) {
            g.advance = alone.advance;
            g.ascent = alone.ascent;
            g.descent = alone.descent;
            g.lineHeight = alone.height;
            g.overhang = std::max(0.0, alone.glyphs[0].first.boundingRect(alone.glyphs[0].second).right() - alone.advance);
            g.script = script == QChar::Script_Latin ? Latin : script == QChar::Script_Han ? Han : Common;
            g.forms[g.script] = Form{rawIndex(font, alone.glyphs[0].first), alone.glyphs[0].second};
            g.simple = true;
        }
    }
    return font.glyphs.emplace(c, g).first->second;
}

int TextLayouter::rawIndex(Font& font, const QRawFont& raw)
{
    for (size_t i = 0; i < font.raws.size(); ++i)
        if (font.raws[i] == raw)
            return int(i);
    font.raws.push_back(raw);
    return int(font.raws.size() - 1);
}

namespace {

// A letter that puts the character after it into a Latin or a Han line.
QChar letter(bool latin)
{
    return latin ? QChar(u'a') : QChar(u'\u4e00');
}

} // namespace

// A common character's glyph in a line of the script, from a letter of that script before it;
// none when it is wider or narrower there than alone, or joins the letter.
const TextLayouter::Form& TextLayouter::form(Font& font, char16_t c, Script script)
{
    Glyph& g = glyph(font, c);
    if (g.forms[script].raw == Form::Unknown) {
        g.forms[script].raw = Form::NoForm;
        const QChar text[] = {letter(script == Latin), QChar(c)};
        const OneLine both = layOutAlone(QString(text, 2), font.font);
        const Glyph& lead = glyph(font, text[0].unicode());
        if (both.glyphs.size() == 2 && lead.simple && both.advance == lead.advance + g.advance)
            g.forms[script] = Form{rawIndex(font, both.glyphs[1].first), both.glyphs[1].second};
    }
    return g.forms[script];
}

// Whether two neighbours in a line of the script stand side by side as each does alone: no
// kerning, no ligature, no other glyph for either. Two common characters are tried after a
// letter of the script.
bool TextLayouter::sideBySide(Font& font, char16_t a, char16_t b, Script script)
{
    const uint64_t key = uint64_t(a) << 32 | uint64_t(b) << 16 | script;
    if (const auto known = font.pairs.find(key); known != font.pairs.end())
        return known->second;
    const Glyph& ga = glyph(font, a);
    const Glyph& gb = glyph(font, b);
    QString text;
    double advance = 0;
    if (script != Common && ga.script == Common && gb.script == Common) {
        text += letter(script == Latin);
        advance += glyph(font, text[0].unicode()).advance;
    }
    const qsizetype first = text.size();
    text += QChar(a);
    text += QChar(b);
    advance += ga.advance + gb.advance;
    const OneLine laid = layOutAlone(text, font.font);
    const auto drawnAs = [&](qsizetype i, char16_t c) {
        const Form& f = form(font, c, script);
        return f.raw >= 0 && laid.glyphs[size_t(i)].second == f.index && laid.glyphs[size_t(i)].first == font.raws[size_t(f.raw)];
    };
    const bool same = laid.glyphs.size() == size_t(first + 2) && laid.advance == advance && drawnAs(first, a) && drawnAs(first + 1, b);
    if (font.pairs.size() < MaxPairs)
        font.pairs.emplace(key, same);
    return same;
}

// A text of simple characters that surely takes one line, measured without laying it out.
// One line is as high as the largest ascent plus the largest descent of the fonts it is drawn
// in, so a text whose characters all share one character's ascent and descent is as high as
// that character alone. Its script is that of its letters (a text of Latin and Han letters is
// laid out in full), and with every character as wide in it as alone and no pair of neighbours
// kerned, joined or drawn otherwise, its glyphs stand side by side. A text that does not wrap
// takes one line; one that wraps does so when it fits its box, ink included. Anything else is
// laid out in full.
std::optional<TextLayouter::QuickLine> TextLayouter::quickLine(const QString& text, Font& font, bool wordWrap, double width)
{
    constexpr qsizetype MaxQuickLength = 256;
    const qsizetype n = text.size();
    if (n == 0 || n > MaxQuickLength)
        return std::nullopt;
    const Glyph& first = glyph(font, text[0].unicode());
    if (!first.simple)
        return std::nullopt;
    QuickLine line{0, first.ascent, first.lineHeight, Common};
    double overhang = 0;
    for (const QChar c : text) {
        const Glyph& g = glyph(font, c.unicode());
        if (!g.simple || g.ascent != first.ascent || g.descent != first.descent)
            return std::nullopt;
        if (g.script != Common) {
            if (line.script != Common && line.script != g.script)
                return std::nullopt;
            line.script = g.script;
        }
        line.advance += g.advance;
        overhang = std::max(overhang, g.overhang);
    }
    // A line breaks where its text and the ink of its last glyph beyond the advance pass the
    // box; the widest such ink of any glyph and a margin for rounding keep this on the safe side.
    constexpr double RoundingMargin = 2;
    if (wordWrap && line.advance + overhang + RoundingMargin > std::max(width, 1.0))
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i) {
        if (form(font, text[i].unicode(), line.script).raw < 0
            || (i > 0 && !sideBySide(font, text[i - 1].unicode(), text[i].unicode(), line.script)))
            return std::nullopt;
    }
    return line;
}

double TextLayouter::height(const QString& text, const TextStyle& style, double widthMm)
{
    const double inner = (widthMm - 2 * TextPaddingX) * UnitsPerMm;
    const int index = fontIndex(style.font);
    Font& font = *m_fonts[size_t(index)];
    if (const std::optional<QuickLine> quick = quickLine(text, font, style.wordWrap, inner))
        return quick->height / UnitsPerMm + 2 * TextPaddingY;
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
    Font& font = *m_fonts[size_t(index)];
    if (!font.font.underline() && !font.font.strikeOut() && !font.font.overline())
        if (const std::optional<QuickLine> quick = quickLine(text, font, style.wordWrap, inner.width()))
            return drawQuick(painter, text, font, style, inner, box, *quick);
    Key key{text, index, style.hAlign, style.wordWrap, inner.width()};
    auto known = m_drawn.find(key);
    if (known == m_drawn.end()) {
        if (m_drawn.size() >= MaxDrawn)
            m_drawn.clear();
        known = m_drawn.emplace(std::move(key), layOut(text, font.font, style, inner.width())).first;
    }
    const Laid& laid = known->second;
    const QPointF at(inner.left(), alignedTop(inner, style.vAlign, laid.height));
    setTextPen(painter, style);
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

// Draws a quick line's glyphs where QTextLayout would put them (its positions are in 1/64 of a
// unit, halves cut towards zero), without shaping the text again: shaping a text of this size
// reads every glyph's advance from the font file.
void TextLayouter::drawQuick(QPainter& painter, const QString& text, Font& font, const TextStyle& style, const QRectF& inner,
                             const QRectF& box, const QuickLine& line)
{
    const double top = alignedTop(inner, style.vAlign, line.height);
    const qint64 slack = toFixed(std::max(inner.width(), 1.0)) - toFixed(line.advance);
    qint64 x = toFixed(inner.left());
    if (style.hAlign == HAlign::Right)
        x += slack;
    else if (style.hAlign == HAlign::Center)
        x += slack / 2;
    const qint64 baseline = toFixed(top) + toFixed(line.ascent);
    setTextPen(painter, style);
    // The same test as for a laid out line, whose bounds span the box or the text if wider.
    const QRectF bounds(inner.left(), top, std::max({inner.width(), 1.0, line.advance}), line.height);
    const bool clip = !box.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    // One run per stretch of glyphs from the same font.
    QList<quint32> indexes;
    QList<QPointF> positions;
    int raw = -1;
    const auto flush = [&] {
        if (indexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(font.raws[size_t(raw)]);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        indexes.clear();
        positions.clear();
    };
    for (const QChar c : text) {
        const Glyph& g = font.glyphs.find(c.unicode())->second;
        const Form& f = g.forms[line.script];
        if (f.raw != raw) {
            flush();
            raw = f.raw;
        }
        indexes.push_back(f.index);
        positions.push_back(QPointF(double(x) / 64, double(baseline) / 64));
        x += toFixed(g.advance);
    }
    flush();
    if (clip)
        painter.restore();
}

} // namespace report
