#pragma once
// The result of preparing a report: its pages with every object placed, its texts evaluated.
// The renderer paints these pages on any QPainter device, and the exporters read them.
// Lengths are millimetres from the page's top left corner.

#include "platform/base/FieldValue.h"
#include "platform/report/Template.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

namespace report {

enum class ItemKind { Text, Line, Rectangle, Picture };

struct TextStyle {
    FontSpec font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = false;
};

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;        // a line runs from topLeft to bottomRight
    QString text;
    TextStyle style;
    Borders borders;
    QColor fill;        // invalid: none
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;
    QImage image;
    bool keepAspect = true;
    // The value behind a text that is exactly one expression, so that spreadsheet exports
    // can write numbers and dates as such; NULL otherwise.
    FieldValue value;
};

struct PreparedPage {
    QSizeF size;  // mm
    std::vector<PageItem> items;
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
    int pageCount() const { return int(pages.size()); }
};

} // namespace report
