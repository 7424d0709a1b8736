#pragma once
// The standard font and picture objects that cross automation interfaces
// (a control's Font property, a button's Picture). Variants carry them as
// objects; the typed interfaces below give C++ code their contents.

#include "platform/com/ComObject.h"

#include <QFont>
#include <QImage>
#include <functional>

namespace qv {

extern const Guid IID_IFontObject;
extern const Guid IID_IPictureObject;

class IFontObject : public IUnknown {
public:
    virtual QFont font() const = 0;
    // Each attribute set notifies the listeners once (name, size, bold,
    // italic, underline, strikethrough are separate notifications).
    virtual void setName(const QString& name) = 0;
    virtual void setSize(double points) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    virtual void setStrikethrough(bool on) = 0;
    // Returns a cookie for removing the listener.
    virtual int addChangeListener(std::function<void(const QString& attribute)> listener) = 0;
    virtual void removeChangeListener(int cookie) = 0;
};

class IPictureObject : public IUnknown {
public:
    virtual QImage image() const = 0;
    virtual int widthPixels() const = 0;
    virtual int heightPixels() const = 0;
};

ComPtr<IFontObject> NewFont(const QFont& font);
ComPtr<IPictureObject> NewPicture(const QImage& image);
// Helpers for variants: null when the variant holds no such object.
ComPtr<IFontObject> FontOf(const Variant& v);
ComPtr<IPictureObject> PictureOf(const Variant& v);

} // namespace qv
