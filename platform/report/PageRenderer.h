#pragma once
// Paints prepared pages through QPainter, so that the screen, a printer, a PDF and images all
// receive the same drawing.

#include "platform/report/PreparedReport.h"
#include "platform/report/TextLayout.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>

class QPainter;

namespace report {

// Paints `page` scaled into `target` (the painter's coordinates). With `background` the page
// is first filled white; printers leave it out.
void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target, bool background = true);
// The same with the layouter of a whole run of pages, which keeps fonts and texts they share.
void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target, TextLayouter& text, bool background = true);

// A page layout of the page's size and orientation without margins (the prepared page holds
// its own margins), for printers and PDF writers.
QPageLayout pageLayoutFor(const PreparedPage& page);

// The page as an image at `dpi` dots per inch.
QImage renderPageImage(const PreparedPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace report
