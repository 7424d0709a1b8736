/*
 * Draws the program's pictures with QPainter into fresh QImages, one function per picture kind.
 * Bar pieces and home pages are opaque RGB32 images painted edge to edge. The icons and about
 * pictures start fully transparent and are antialiased. The shared drawCar helper scales one
 * side-view outline into any box, which is how the icons, home page and about pictures all show
 * the same car at different sizes and colours.
 */
#include "common/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace common::Pictures {

namespace {
const QColor Navy(0x1F, 0x3A, 0x6E);
const QColor Sky(0xD8, 0xE4, 0xF6);
const QColor Steel(0x9C, 0xB2, 0xD6);
} // namespace

QImage BarPiece(int piece, bool vertical) {
    // Pieces are 64 pixels across the bar; the control stretches them.
    const int across = 64;
    // Only the stretched middle piece (1) is long, 32 pixels; either end piece is 6.
    const int along = piece == 1 ? 32 : 6;
    // For a vertical bar the 64 pixels run along x, so BarPiece(1, true) is 64×32 and BarPiece(0,
    // false) is 6×64.
    const QSize size = vertical ? QSize(across, along) : QSize(along, across);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // The gradient runs across the bar, lighter at one edge and darker at the other, so every
    // piece shades the same way when laid end to end.
    QLinearGradient g(0, 0, vertical ? size.width() : 0, vertical ? 0 : size.height());
    const QColor base = piece == 1 ? Sky : Steel;
    g.setColorAt(0.0, base.lighter(106));
    g.setColorAt(0.6, base);
    g.setColorAt(1.0, base.darker(112));
    p.fillRect(image.rect(), g);
    return image;
}

// A small car seen from the side.
static void drawCar(QPainter& p, const QRectF& box, const QColor& body) {
    // Every point is a fraction of the box, so the outline keeps its shape at any size; the body
    // spans 5%–95% of the width and 22%–70% of the height.
    const qreal w = box.width(), h = box.height();
    QPainterPath path;
    path.moveTo(box.left() + 0.05 * w, box.top() + 0.70 * h);
    path.lineTo(box.left() + 0.05 * w, box.top() + 0.50 * h);
    path.lineTo(box.left() + 0.25 * w, box.top() + 0.45 * h);
    path.lineTo(box.left() + 0.38 * w, box.top() + 0.22 * h);
    path.lineTo(box.left() + 0.70 * w, box.top() + 0.22 * h);
    path.lineTo(box.left() + 0.85 * w, box.top() + 0.45 * h);
    path.lineTo(box.left() + 0.95 * w, box.top() + 0.52 * h);
    path.lineTo(box.left() + 0.95 * w, box.top() + 0.70 * h);
    path.closeSubpath();
    // The outline pen thins with the box but never below 1 pixel; for a 32-wide box, 32/40 = 0.8
    // becomes 1.
    p.setPen(QPen(body.darker(150), qMax(1.0, w / 40)));
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(box.left() + 0.42 * w, box.top() + 0.28 * h, 0.24 * w, 0.15 * h));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    // Wheel radius is 22% of the height, centred at 72%, so the wheels reach 94% of the box; in a
    // 24-high box that is about 5.3 pixels.
    const qreal wheel = 0.22 * h;
    p.drawEllipse(QPointF(box.left() + 0.27 * w, box.top() + 0.72 * h), wheel, wheel);
    p.drawEllipse(QPointF(box.left() + 0.75 * w, box.top() + 0.72 * h), wheel, wheel);
}

QImage ProgramIcon() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A 24-high box starting at y 4 centres the car vertically in the 32-pixel square.
    drawCar(p, QRectF(0, 4, 32, 24), Navy);
    return image;
}

QImage ToolIcon(int position) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colors[] = {QColor(0x2E, 0x7D, 0x32), QColor(0x15, 0x65, 0xC0), QColor(0xEF, 0x6C, 0x00),
                                    QColor(0x6A, 0x1B, 0x9A), QColor(0xC6, 0x28, 0x28), QColor(0x00, 0x83, 0x8F),
                                    QColor(0x45, 0x5A, 0x64), QColor(0x8D, 0x6E, 0x63)};
    // The double modulo keeps a negative position inside 0..7, for example -1 becomes 7. The
    // switch still uses the raw position, so any value outside 0..5 draws the default box.
    const QColor c = colors[(position % 8 + 8) % 8];
    p.setPen(QPen(c.darker(140), 1.2));
    p.setBrush(c);
    switch (position) {
    case 0:   // estimate: a sheet with lines
    case 3:   // settlement
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 12, 16));
        p.setPen(QPen(c, 1.5));
        // Draws three lines, at y 6, 10 and 14.
        for (int y = 6; y <= 14; y += 4) p.drawLine(QPointF(6, y), QPointF(14, y));
        break;
    case 1:   // reception: a car
        drawCar(p, QRectF(0, 3, 20, 15), c);
        break;
    case 2:   // labour: a clock
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 16, 16));
        p.drawLine(QPointF(10, 10), QPointF(10, 5));
        p.drawLine(QPointF(10, 10), QPointF(14, 10));
        break;
    case 4:   // payment: a coin
        p.drawEllipse(QRectF(3, 3, 14, 14));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(10, 6), QPointF(10, 14));
        break;
    default:  // stock documents: a box with an arrow
        p.drawRect(QRectF(3, 8, 14, 10));
        p.setPen(QPen(c.darker(160), 2));
        if (position == 5)
            p.drawLine(QPointF(10, 1), QPointF(10, 7));
        else
            p.drawLine(QPointF(10, 7), QPointF(10, 1));
        break;
    }
    return image;
}

QImage HomePage(int index) {
    // Index 1 gives 760×480; any other index gives 1000×640.
    const QSize size = index == 1 ? QSize(760, 480) : QSize(1000, 640);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Sky);
    const qreal w = size.width() * 0.42;
    // The car is 42% of the width and half as tall, centred horizontally; on 1000×640 that is
    // 420×210 at x 290, y 192.
    drawCar(p, QRectF((size.width() - w) / 2, size.height() * 0.30, w, w * 0.5), Steel);
    QFont title(QStringLiteral("黑体"));
    title.setPixelSize(index == 1 ? 26 : 34);
    p.setFont(title);
    p.setPen(Navy);
    // The title band starts at 62% of the height, 396 pixels on the larger picture, just below the
    // car's box.
    p.drawText(QRect(0, int(size.height() * 0.62), size.width(), 60), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Velmor汽车维修单机管理系统"));
    return image;
}

QImage AboutPicture(int index) {
    // Index 1 is a 64×64 badge; any other index is a 96×48 car alone.
    QImage image(index == 1 ? QSize(64, 64) : QSize(96, 48), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 1) {
        // A radial gradient centred on the badge with radius 32 shades from its centre to its rim.
        QRadialGradient g(32, 32, 32);
        g.setColorAt(0, Sky);
        g.setColorAt(1, Steel);
        p.setBrush(g);
        p.setPen(Navy);
        p.drawEllipse(QRectF(2, 2, 60, 60));
        drawCar(p, QRectF(10, 18, 44, 28), Navy);
    } else {
        drawCar(p, QRectF(0, 4, 96, 44), Steel);
    }
    return image;
}

} // namespace common::Pictures
