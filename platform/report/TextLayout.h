#pragma once
// Text measuring and drawing shared by preparation and rendering. Text is laid out in a fixed
// unit of 1/100 mm with fonts sized in that unit, so that line breaks come out the same on the
// screen at any zoom, on a printer and in a PDF.

#include "platform/report/Template.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace report {

struct TextStyle;

constexpr double UnitsPerMm = 100;
// Space between a text and the edges of its box, mm.
constexpr double TextPaddingX = 0.8;
constexpr double TextPaddingY = 0.3;

QFont layoutFont(const FontSpec& spec);

// Height (mm, padding included) that the text needs in a box `widthMm` wide.
double textHeight(const QString& text, const TextStyle& style, double widthMm);

// Draws the text into `rectMm` on a painter whose unit is 1/100 mm, clipped to the box.
void drawText(QPainter& painter, const QString& text, const TextStyle& style, const QRectF& rectMm);

} // namespace report
