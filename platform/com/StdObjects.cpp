/*
 * Implements the standard font and picture objects as reference-counted objects of the runtime's
 * own module state. A font holds a QFont, applies each setter to it and then calls every
 * registered listener with the attribute's name. A picture only wraps a QImage. NewFont and
 * NewPicture create them, and FontOf and PictureOf get them back from a variant by asking its
 * object for the matching interface.
 */
#include "platform/com/StdObjects.h"

#include <map>
#include <vector>

namespace qv {

// These identities are the ones queryInterface below answers, and the ones FontOf and PictureOf
// ask a variant's object for.
const Guid IID_IFontObject = Guid::parse(u"{6B1C2A43-3F5E-4C8B-9A1D-2E7F0C4B5A61}");
const Guid IID_IPictureObject = Guid::parse(u"{6B1C2A44-3F5E-4C8B-9A1D-2E7F0C4B5A61}");

namespace {

// The runtime's own objects; nobody unloads the runtime, the count is kept for symmetry.
ModuleState& RuntimeModule() {
    static ModuleState state;
    return state;
}

class StdFont final : public ComObject<IFontObject> {
public:
    explicit StdFont(const QFont& font) : ComObject(RuntimeModule()), m_font(font) {}

    QFont font() const override { return m_font; }
    void setName(const QString& name) override {
        m_font.setFamily(name);
        notify(QStringLiteral("Name"));
    }
    void setSize(double points) override {
        // A size of zero or below is ignored, yet the listeners are still told that Size changed.
        if (points > 0) m_font.setPointSizeF(points);
        notify(QStringLiteral("Size"));
    }
    void setBold(bool on) override {
        m_font.setBold(on);
        notify(QStringLiteral("Bold"));
    }
    void setItalic(bool on) override {
        m_font.setItalic(on);
        notify(QStringLiteral("Italic"));
    }
    void setUnderline(bool on) override {
        m_font.setUnderline(on);
        notify(QStringLiteral("Underline"));
    }
    void setStrikethrough(bool on) override {
        m_font.setStrikeOut(on);
        notify(QStringLiteral("Strikethrough"));
    }
    int addChangeListener(std::function<void(const QString&)> listener) override {
        // Cookies count up from 1, so removing a listener does not free its number for a later
        // one.
        const int cookie = m_next++;
        m_listeners.emplace(cookie, std::move(listener));
        return cookie;
    }
    void removeChangeListener(int cookie) override { m_listeners.erase(cookie); }

protected:
    void* queryInterface(const Guid& iid) override {
        // Any other interface id gives null here.
        return iid == IID_IFontObject ? static_cast<IFontObject*>(this) : nullptr;
    }

private:
    void notify(const QString& attribute) {
        // A listener may remove itself (or others) while being told.
        std::vector<int> cookies;
        // The cookies are copied first and each one is looked up again, so a listener removed
        // during the round is skipped and one added during it is not called.
        for (const auto& entry : m_listeners) cookies.push_back(entry.first);
        for (const int cookie : cookies) {
            const auto it = m_listeners.find(cookie);
            if (it == m_listeners.end()) continue;
            // The listener is copied before the call, so it stays alive even if it erases its own
            // entry.
            const auto listener = it->second;
            listener(attribute);
        }
    }

    QFont m_font;
    std::map<int, std::function<void(const QString&)>> m_listeners;
    int m_next = 1;
};

class StdPicture final : public ComObject<IPictureObject> {
public:
    explicit StdPicture(const QImage& image) : ComObject(RuntimeModule()), m_image(image) {}

    QImage image() const override { return m_image; }
    int widthPixels() const override { return m_image.width(); }
    int heightPixels() const override { return m_image.height(); }

protected:
    void* queryInterface(const Guid& iid) override {
        return iid == IID_IPictureObject ? static_cast<IPictureObject*>(this) : nullptr;
    }

private:
    QImage m_image;
};

} // namespace

ComPtr<IFontObject> NewFont(const QFont& font) {
    return ComPtr<IFontObject>::attach(new StdFont(font));
}

ComPtr<IPictureObject> NewPicture(const QImage& image) {
    return ComPtr<IPictureObject>::attach(new StdPicture(image));
}

ComPtr<IFontObject> FontOf(const Variant& v) {
    // Goes through the variant's object and its interface query, so a font reached through another
    // automation object is found as well.
    return v.toObject().as<IFontObject>(IID_IFontObject);
}

ComPtr<IPictureObject> PictureOf(const Variant& v) {
    return v.toObject().as<IPictureObject>(IID_IPictureObject);
}

} // namespace qv
