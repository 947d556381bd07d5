#pragma once
// Text measuring and drawing shared by preparation and rendering. Text is laid out in a fixed
// unit of 1/100 mm with fonts sized in that unit, so that line breaks come out the same on the
// screen at any zoom, on a printer and in a PDF.

#include "platform/report/Template.h"

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;
class QTextLayout;

namespace report {

struct TextStyle;

constexpr double UnitsPerMm = 100;
// Space between a text and the edges of its box, mm.
constexpr double TextPaddingX = 0.8;
constexpr double TextPaddingY = 0.3;

QFont layoutFont(const FontSpec& spec);

// Measures and draws the texts of one preparation or one rendering. It keeps the fonts it made:
// Qt drops the glyph metrics of a font nobody holds, and reading them again from the font file
// was most of the cost of a cell. It remembers the heights it measured, since a column repeats
// the same unit, price or name down the report and a report that counts its pages is laid out
// twice, and the layouts it drew last. A layout depends only on the text, the font, the
// wrapping, the alignment and the width, so what it remembers is what would be made again.
//
// Most cells hold one short line (a number, a code, an amount) that is new to the report. Its
// height is that of one line, which follows from the fonts its characters are drawn in, and it
// is one line when it does not wrap or when it is clearly narrower than its box. Both are read
// from what the layouter learnt of each character and each pair of neighbours, laid out alone
// once, and such a line is drawn from the glyphs learnt with them; see quickLine() for when
// that holds and when a text is laid out in full instead.
class TextLayouter {
public:
    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    // Height (mm, padding included) that the text needs in a box `widthMm` wide.
    double height(const QString& text, const TextStyle& style, double widthMm);

    // Draws the text into `rectMm` on a painter whose unit is 1/100 mm, clipped to the box.
    void draw(QPainter& painter, const QString& text, const TextStyle& style, const QRectF& rectMm);

private:
    struct Key {
        QString text;
        int font;  // index into m_fonts
        HAlign hAlign;
        bool wordWrap;
        double width;  // units
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        double height = 0;  // units, all lines
    };

    // The glyph a character is drawn with: an index into the font's `raws` and into that font;
    // NoForm when it may not be drawn from what was learnt, Unknown while not learnt yet.
    struct Form {
        static constexpr int NoForm = -1, Unknown = -2;
        int raw = Unknown;
        quint32 index = 0;
    };
    // The script a line of simple characters is shaped in: that of its letters, Latin or Han, or
    // Common when it has none. Digits, punctuation and spaces take the script of the letters
    // around them, and a font may give them other glyphs in each.
    enum Script : uint8_t { Common, Latin, Han, ScriptCount };
    // A character laid out alone: its advance and its line's ascent, descent and height
    // (units); `simple` when it may be measured and drawn from these figures (see quickLine()).
    // Its glyph in a line of each script, learnt when first needed (a common character's form
    // in a Latin or Han line from a letter of that script before it).
    struct Glyph {
        double advance = 0, ascent = 0, descent = 0, lineHeight = 0;
        double overhang = 0;  // ink beyond the advance
        Script script = Common;
        std::array<Form, ScriptCount> forms;
        bool simple = false;
    };
    struct Font {
        FontSpec spec;
        QFont font;
        std::vector<QRawFont> raws;  // the font and the fallbacks its glyphs came from
        std::unordered_map<char16_t, Glyph> glyphs;
        // Two neighbours in a line of a script, drawn side by side as each alone.
        std::unordered_map<uint64_t, bool> pairs;
    };
    // A text that surely takes one line of simple glyphs side by side: its advance, its line's
    // ascent and height (units), and the script its glyphs are drawn in.
    struct QuickLine {
        double advance = 0, ascent = 0, height = 0;
        Script script = Common;
    };

    int fontIndex(const FontSpec& spec);
    Laid layOut(const QString& text, const QFont& font, const TextStyle& style, double width);
    std::optional<QuickLine> quickLine(const QString& text, Font& font, bool wordWrap, double width);
    void drawQuick(QPainter& painter, const QString& text, Font& font, const TextStyle& style, const QRectF& inner,
                   const QRectF& box, const QuickLine& line);
    int rawIndex(Font& font, const QRawFont& raw);
    Glyph& glyph(Font& font, char16_t c);
    const Form& form(Font& font, char16_t c, Script script);
    bool sideBySide(Font& font, char16_t a, char16_t b, Script script);

    std::vector<std::unique_ptr<Font>> m_fonts;
    std::unordered_map<Key, double, KeyHash> m_heights;  // units
    std::unordered_map<Key, Laid, KeyHash> m_drawn;
};

} // namespace report
