#pragma once
// Text measuring and drawing shared by preparation and rendering. Text is laid out in a fixed
// unit of 1/100 mm with fonts sized in that unit, so that line breaks come out the same on the
// screen at any zoom, on a printer and in a PDF.

#include "platform/report/Template.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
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
        FontSpec font;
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

    const QFont& font(const FontSpec& spec);
    Laid layOut(const QString& text, const TextStyle& style, double width);

    std::vector<std::pair<FontSpec, QFont>> m_fonts;
    std::unordered_map<Key, double, KeyHash> m_heights;  // units
    std::unordered_map<Key, Laid, KeyHash> m_drawn;
};

} // namespace report
