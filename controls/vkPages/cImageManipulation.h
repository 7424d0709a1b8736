#pragma once
// Paints a picture with one colour left out (the tab pictures' mask
// colour), so the tab's shading shows through.

#include <QImage>
#include <cstdint>

class QPainter;

namespace vkPages {

class cImageManipulation {
public:
    // The width x height block at (xSrc, ySrc) of the source copied to
    // (xDest, yDest); source pixels of colour clrMask are not painted.
    // Pixels the picture itself leaves transparent are laid on the mask
    // colour first, as an icon is, and so are left out as well.
    void PaintTransparentPicture(QPainter& dest, const QImage& picture, int xDest, int yDest, int width, int height,
                                 int xSrc, int ySrc, std::uint32_t clrMask) const;

    // The block as it is painted: opaque where kept, fully transparent where masked.
    static QImage MaskedBlock(const QImage& picture, int width, int height, int xSrc, int ySrc, std::uint32_t clrMask);
};

} // namespace vkPages
