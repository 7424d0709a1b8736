#pragma once
// Fonts and pictures cross the dispatch interface as font and picture
// objects; the proxies hand the windows plain QFont and QImage.

#include "platform/com/StdObjects.h"
#include "platform/value/Variant.h"

#include <QFont>
#include <QImage>

namespace qv::ctl {

// The font of a font object; the default font when there is none.
inline QFont FontValue(const Variant& v) {
    const auto font = FontOf(v);
    return font ? font->font() : QFont();
}

// A new font object holding font.
inline Variant FontObject(const QFont& font) { return Variant(ComPtr<IUnknown>(NewFont(font).get())); }

// The image of a picture object; a null image when there is none.
inline QImage PictureValue(const Variant& v) {
    const auto picture = PictureOf(v);
    return picture ? picture->image() : QImage();
}

// A new picture object holding image; a null image is no object (Nothing).
inline Variant PictureObject(const QImage& image) {
    if (image.isNull()) return Variant(ComPtr<IUnknown>());
    return Variant(ComPtr<IUnknown>(NewPicture(image).get()));
}

} // namespace qv::ctl
