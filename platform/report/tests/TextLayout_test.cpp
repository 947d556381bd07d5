// The heights the layouter gives are those of a full QTextLayout of the same text, font and
// width, whether it laid the text out or took the height from what it knows of the characters:
// short and long texts, digits, codes, amounts, Chinese, kerned Latin pairs, ligatures, marks,
// right-to-left text and tabs, in several fonts, at widths on both sides of where a text starts
// to wrap.

#include "platform/report/PreparedReport.h"
#include "platform/report/TextLayout.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace report;

namespace {

FontSpec font(const char* family, double size, bool bold = false, bool italic = false, bool underline = false)
{
    FontSpec f;
    f.family = QString::fromUtf8(family);
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

QTextOption optionFor(bool wrap)
{
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

// What a plain QTextLayout gives: the height of all lines, mm, padding included.
double laidOutHeight(const QString& text, const FontSpec& spec, bool wrap, double widthMm)
{
    QTextLayout layout(text, layoutFont(spec));
    layout.setTextOption(optionFor(wrap));
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max((widthMm - 2 * TextPaddingX) * UnitsPerMm, 1.0));
        height += line.height();
    }
    layout.endLayout();
    return height / UnitsPerMm + 2 * TextPaddingY;
}

// The text's width on one line, units.
double naturalWidth(const QString& text, const FontSpec& spec)
{
    QTextLayout layout(text, layoutFont(spec));
    layout.setTextOption(optionFor(false));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.horizontalAdvance();
}

const FontSpec fonts[] = {font("Noto Sans CJK SC", 9), font("Noto Sans CJK SC", 10.5, true), font("Noto Sans CJK SC", 9, false, true),
                          font("Noto Sans CJK SC", 12, false, false, true), font("DejaVu Sans", 9), font("DejaVu Sans", 8, false, true),
                          font("Noto Sans CJK SC", 5)};
const char* const texts[] = {"1", "20000", "SP10000", "1,234.56", "-0.01", "箱", "商品名称 123 号规格",
                             "商品名称 7 号规格 不锈钢十字盘头自攻螺丝 每盒一千只装", "（黑色）加厚耐高温阻燃型，20 米",
                             "AV Wa To Ty LT", "office affine ffi", "Hex bolt M8x40 grade 8.8 zinc plated", "  leading",
                             "trailing  ", "Ünïcödé façade", "ΑΒΓ Ωμέγα", "مرحبا بالعالم", "a\u0301e\u0300", "x\ty", "١٢٣ 456",
                             "日本語とカタカナ", "M6 六角螺母", "12 箱", "한국어 텍스트", "€ 12.50 ¥ 300", "😀 smile", "No\u00a0break\u00a0space", "Box 12", "No. 5 (M8)", "（3）号 A-1"};

TEST(TextLayouterTest, HeightsAreThoseOfAFullLayoutOnBothSidesOfTheWrap)
{
    // Widths around where each text stops fitting on one line, in units of the font's em.
    const double offsets[] = {-2, -1.01, -1, -0.99, -0.5, -0.01, 0, 0.01, 0.5, 0.99, 1, 1.01, 2};

    TextLayouter layouter;  // one for all fonts, as a preparation keeps one, so that none borrows another's figures
    for (const FontSpec& spec : fonts) {
        const double em = layoutFont(spec).pixelSize();
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            const double natural = naturalWidth(text, spec);
            for (double offset : offsets) {
                const double widthMm = (natural + offset * em) / UnitsPerMm + 2 * TextPaddingX;
                for (bool wrap : {true, false}) {
                    TextStyle style;
                    style.font = spec;
                    style.wordWrap = wrap;
                    EXPECT_EQ(layouter.height(text, style, widthMm), laidOutHeight(text, spec, wrap, widthMm))
                        << qPrintable(text) << " in " << qPrintable(spec.family) << ' ' << spec.size << (spec.bold ? " bold" : "")
                        << (spec.italic ? " italic" : "") << ", " << offset << " em beside its width" << (wrap ? ", wrapping" : "");
                }
            }
        }
    }
}

// What a plain QTextLayout draws of the text in the box (mm) on a painter in 1/100 mm, clipped to
// the box.
void drawLaidOut(QPainter& painter, const QString& text, const TextStyle& style, const QRectF& boxMm)
{
    const QRectF box(boxMm.topLeft() * UnitsPerMm, boxMm.size() * UnitsPerMm);
    const QRectF inner = box.adjusted(TextPaddingX * UnitsPerMm, TextPaddingY * UnitsPerMm, -TextPaddingX * UnitsPerMm, -TextPaddingY * UnitsPerMm);
    QTextLayout layout(text, layoutFont(style.font));
    QTextOption option(style.hAlign == HAlign::Right ? Qt::AlignRight : style.hAlign == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(inner.width(), 1.0));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    double top = inner.top();
    if (style.vAlign == VAlign::Center)
        top += (inner.height() - height) / 2;
    else if (style.vAlign == VAlign::Bottom)
        top += inner.height() - height;
    QPen pen = painter.pen();
    pen.setColor(style.color);
    painter.setPen(pen);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    layout.draw(&painter, QPointF(inner.left(), top));
    painter.restore();
}

// A page of 0.1 mm pixels with one box drawn on it by `draw`.
template<typename Draw>
QImage drawn(Draw&& draw)
{
    QImage image(1200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(0.1, 0.1);
    draw(painter);
    return image;
}

// Whether the layouter draws a line from what it learnt of its characters or lays it out, the
// pixels are those of a full QTextLayout in the same box: every alignment, boxes narrower and
// wider than the text, wrapping or not, in the same fonts and texts as above.
TEST(TextLayouterTest, TextsAreDrawnAsAFullLayoutDrawsThem)
{
    TextLayouter layouter;
    int compared = 0;
    for (const FontSpec& spec : fonts) {
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            const double naturalMm = naturalWidth(text, spec) / UnitsPerMm + 2 * TextPaddingX;
            for (const double widthMm : {naturalMm * 0.6, naturalMm + 0.3, naturalMm + 12.7}) {
                if (widthMm > 115)
                    continue;
                for (const HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right}) {
                    for (const bool wrap : {false, true}) {
                        TextStyle style;
                        style.font = spec;
                        style.hAlign = h;
                        style.vAlign = wrap ? VAlign::Top : VAlign::Center;
                        style.wordWrap = wrap;
                        style.color = QColor(20, 60, 160);
                        const QRectF box(1.3, 0.7, widthMm, 10.1);
                        const QImage mine = drawn([&](QPainter& p) { layouter.draw(p, text, style, box); });
                        const QImage theirs = drawn([&](QPainter& p) { drawLaidOut(p, text, style, box); });
                        EXPECT_TRUE(mine == theirs) << qPrintable(text) << " in " << qPrintable(spec.family) << ' ' << spec.size
                                                    << (spec.bold ? " bold" : "") << (spec.italic ? " italic" : "")
                                                    << (spec.underline ? " underlined" : "") << ", box " << widthMm
                                                    << " mm, alignment " << int(h) << (wrap ? ", wrapping" : "");
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

} // namespace
