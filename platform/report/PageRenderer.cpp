/*
 * Paints the items of a prepared page in their stored order, later ones over earlier ones. Item
 * rectangles are turned from millimetres into layout units of UnitsPerMm, and renderPage sets one
 * painter transform that maps those units onto the target, so the item code knows nothing of the
 * device. Image rendering goes through the same renderPage, with a target that covers the image.
 */
#include "platform/report/PageRenderer.h"

#include "platform/report/TextLayout.h"

#include <QPageSize>
#include <QPainter>
#include <cmath>

namespace report {
namespace {

QRectF scaled(const QRectF& mm)
{
    return QRectF(mm.left() * UnitsPerMm, mm.top() * UnitsPerMm, mm.width() * UnitsPerMm, mm.height() * UnitsPerMm);
}

QPen penOf(double widthMm, const QColor& color)
{
    QPen pen(color, widthMm * UnitsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawBorders(QPainter& p, const QRectF& box, const Borders& b)
{
    if (!b.any() || b.width <= 0)
        return;
    p.setPen(penOf(b.width, b.color));
    // A box with all four sides is one rectangle: its mitred corners cover what the square
    // caps of four lines do, and a PDF writes one operator instead of four paths.
    if (b.left && b.top && b.right && b.bottom && box.width() > 0 && box.height() > 0) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        return;
    }
    // Single sides, and boxes without a positive width and height, are drawn as separate lines;
    // the square caps fill the corners where two of them meet.
    QLineF sides[4];
    int count = 0;
    if (b.left)
        sides[count++] = QLineF(box.topLeft(), box.bottomLeft());
    if (b.top)
        sides[count++] = QLineF(box.topLeft(), box.topRight());
    if (b.right)
        sides[count++] = QLineF(box.topRight(), box.bottomRight());
    if (b.bottom)
        sides[count++] = QLineF(box.bottomLeft(), box.bottomRight());
    p.drawLines(sides, count);
}

void drawPicture(QPainter& p, const PageItem& item)
{
    if (item.image.isNull())
        return;
    QRectF box = scaled(item.rect);
    if (item.keepAspect) {
        // The picture is fitted inside its box and centred: 400 x 200 pixels in a box of 100 x 100
        // units become 100 x 50, with 25 units free above and below.
        const QSizeF fitted = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        box = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    p.drawImage(box, item.image);
}

void drawItem(QPainter& p, const PageItem& item, TextLayouter& text)
{
    switch (item.kind) {
    case ItemKind::Text: {
        const QRectF box = scaled(item.rect);
        // Fill, text, borders: in another order the fill would cover the text or the inner half of
        // the border lines. The layouter takes the rectangle in millimetres, not the scaled box.
        if (item.fill.isValid())
            p.fillRect(box, item.fill);
        text.draw(p, item.text, item.style, item.rect);
        drawBorders(p, box, item.borders);
        break;
    }
    case ItemKind::Line:
        if (item.lineWidth > 0) {
            p.setPen(penOf(item.lineWidth, item.lineColor));
            p.drawLine(scaled(item.rect).topLeft(), scaled(item.rect).bottomRight());
        }
        break;
    case ItemKind::Rectangle:
        p.setPen(item.lineWidth > 0 ? penOf(item.lineWidth, item.lineColor) : QPen(Qt::NoPen));
        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        p.drawRect(scaled(item.rect));
        // The painter is shared by all items of the page, so the fill must not stay set for the
        // next one.
        p.setBrush(Qt::NoBrush);
        break;
    case ItemKind::Picture:
        drawPicture(p, item);
        break;
    }
}

} // namespace

void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target, bool background)
{
    TextLayouter text;
    renderPage(painter, page, target, text, background);
}

void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target, TextLayouter& text, bool background)
{
    // An empty page size would make the scale below divide by zero.
    if (page.size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (background)
        painter.fillRect(target, Qt::white);
    // The clip is set before the transform because `target` is in the caller's coordinates;
    // intersecting respects a clip the caller has already set.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / (page.size.width() * UnitsPerMm), target.height() / (page.size.height() * UnitsPerMm));
    for (const PageItem& item : page.items)
        drawItem(painter, item, text);
    painter.restore();
}

QPageLayout pageLayoutFor(const PreparedPage& page)
{
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    // QPageSize is given in portrait form and the orientation turns it: a page of 297 x 210 mm
    // becomes size 210 x 297 with Landscape. A square page counts as portrait.
    const QPageSize pageSize(landscape ? size.transposed() : size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QImage renderPageImage(const PreparedPage& page, double dpi, QImage::Format format)
{
    // A page of a template's own size must not make an image of unbounded size.
    constexpr double MaxPixels = 64.0 * 1024 * 1024;
    // The limit equals 8192 x 8192 pixels. A page of 1000 x 1000 mm at 300 dpi would have about
    // 11811 pixels a side, so dpi drops to about 208 and the side to 8192. The square root is
    // needed because dpi acts on both sides.
    const double pixels = page.size.width() / 25.4 * dpi * page.size.height() / 25.4 * dpi;
    if (pixels > MaxPixels)
        dpi *= std::sqrt(MaxPixels / pixels);
    // A4 at 96 dpi gives 794 x 1123 pixels. At least one pixel is kept, since an image without
    // width or height is null and cannot be painted on.
    const int width = std::max(1, int(std::lround(page.size.width() / 25.4 * dpi)));
    const int height = std::max(1, int(std::lround(page.size.height() / 25.4 * dpi)));
    QImage image(width, height, format);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

} // namespace report
