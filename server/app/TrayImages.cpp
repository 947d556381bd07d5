/*
 * Draws the two frames of the blinking tray icon in code, the bright one first; they differ only
 * in the shade of the lamp.
 */
#include "server/app/TrayImages.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A server cabinet with a status lamp; `lit` is the bright frame of the blink.
QIcon frame(const QColor& lamp, bool lit)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2b, 0x3a, 0x4a), 1.5));
    p.setBrush(QColor(0x5b, 0x6f, 0x85));
    p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
    p.setBrush(QColor(0xd9, 0xe2, 0xec));
    // Three drive slots, with their tops at y = 6, 12 and 18, above the lamp centred at y = 25.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(9, 6 + i * 6, 14, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? lamp.lighter(130) : lamp.darker(140));
    p.drawEllipse(QPointF(16, 25), 3.2, 3.2);
    return QIcon(pixmap);
}

} // namespace

std::vector<QIcon> TrayImages(bool running)
{
    const QColor lamp = running ? QColor(0x20, 0xc0, 0x30) : QColor(0xe0, 0x30, 0x30);
    return {frame(lamp, true), frame(lamp, false)};
}
