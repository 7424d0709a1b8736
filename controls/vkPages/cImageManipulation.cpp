/*
 * Cuts a block out of a picture, makes the mask-coloured pixels fully transparent and the rest
 * opaque, and paints the result. PaintTransparentPicture is MaskedBlock followed by a single
 * drawImage.
 */
#include "controls/vkPages/cImageManipulation.h"

#include "controls/vkPages/mXPHarlo.h"

#include <QPainter>

namespace vkPages {

QImage cImageManipulation::MaskedBlock(const QImage& picture, int width, int height, int xSrc, int ySrc,
                                       std::uint32_t clrMask) {
    if (picture.isNull() || width <= 0 || height <= 0) return {};
    // Stored colours are 0x00BBGGRR, so red is the low byte; OffsetColor also turns system colours
    // into plain RGB.
    const std::uint32_t mask = mXPHarlo::OffsetColor(clrMask, 0);
    const QColor maskColor(int(mask & 0xFF), int((mask >> 8) & 0xFF), int((mask >> 16) & 0xFF));
    // Lay the block on the mask colour, then key that colour out.
    QImage block(width, height, QImage::Format_ARGB32);
    // Parts of the source rectangle that lie outside the picture stay the mask colour, so they
    // come out transparent.
    block.fill(maskColor);
    {
        QPainter p(&block);
        p.drawImage(QPoint(0, 0), picture, QRect(xSrc, ySrc, width, height));
    }
    const QRgb key = maskColor.rgb();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(block.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The test ignores alpha. Kept pixels are forced opaque, so half-transparent ones keep
            // their blend with the mask colour.
            if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = 0;
            else line[x] |= 0xFF000000u;
        }
    }
    return block;
}

void cImageManipulation::PaintTransparentPicture(QPainter& dest, const QImage& picture, int xDest, int yDest,
                                                 int width, int height, int xSrc, int ySrc,
                                                 std::uint32_t clrMask) const {
    const QImage block = MaskedBlock(picture, width, height, xSrc, ySrc, clrMask);
    if (!block.isNull()) dest.drawImage(QPoint(xDest, yDest), block);
}

} // namespace vkPages
