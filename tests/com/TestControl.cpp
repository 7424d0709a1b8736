// vkTestControl: a small control for the runtime's tests. Its stored
// properties, their defaults and its changed notices follow the rules
// every real control follows.

#include "platform/com/ComModule.h"
#include "platform/com/Control.h"
#include "platform/com/StdObjects.h"
#include "tests/com/TestComponents.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace {

using namespace qv;
using namespace qv::test;

// A widget that calls its stored callback when the left button is released while the pointer is
// still inside its own rectangle.
class Surface final : public QWidget {
public:
    Surface(QWidget* parent, std::function<void()> clicked) : QWidget(parent), m_clicked(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The event position is in the surface's own coordinates, so rect().contains() checks the
        // release point against the widget. A press that is dragged outside the widget before
        // release raises no click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// The test control. It keeps a caption, a back colour, an enabled flag and a font object, and
// loads and saves them through a property bag using defaults from the site. Each change made
// through Invoke is reported to the site, and Click is raised to the advised sinks.
class Gadget final : public ComObject<IControl, IDispatch, IEventSource> {
public:
    explicit Gadget(ModuleState& module) : ComObject(module) {}
    // Removes the font change listener, which captures this, before the control goes away.
    ~Gadget() override { unhookFont(); }

    // IControl
    void setClientSite(IControlSite* site) override { m_site = site; }
    QWidget* createSurface(QWidget* parent) override {
        // The surface is built only once, and later calls return the same widget whatever parent
        // they pass. Its click callback raises the same Click event as the access key.
        if (!m_surface) m_surface = new Surface(parent, [this] { m_events.raise(DISPID_Gadget_Click); });
        return m_surface;
    }
    QWidget* surface() const override { return m_surface; }
    // These are the defaults for a new control. Caption and font come from the site's ambient
    // values when a site is set.
    void initProperties() override {
        m_caption = defaultCaption();
        m_backColor = Gadget_DefaultBackColor;
        m_enabled = true;
        // setFontObject also hooks the change listener and pushes the font to any surface that
        // already exists.
        setFontObject(NewFont(defaultFont()));
    }
    void readProperties(const com::PropertyBag& bag) override {
        // Each read falls back to the same default that writeProperties passes. So a value equal
        // to its default comes back the same whether or not the bag stored it.
        m_caption = bag.read(QStringLiteral("Caption"), defaultCaption()).toText();
        // BackColor is kept in the bag as a signed 32-bit long, and the casts keep the bit
        // pattern. For example, 0xFFFFFFFF is stored as -1 and read back as 0xFFFFFFFF.
        m_backColor = static_cast<std::uint32_t>(
            bag.read(QStringLiteral("BackColor"), static_cast<std::int32_t>(Gadget_DefaultBackColor)).toLong());
        m_enabled = bag.read(QStringLiteral("Enabled"), true).toBool();
        setFontObject(NewFont(bag.readFont(QStringLiteral("Font"), defaultFont())));
    }
    void writeProperties(com::PropertyBag& bag) const override {
        bag.write(QStringLiteral("Caption"), m_caption, defaultCaption());
        bag.write(QStringLiteral("BackColor"), static_cast<std::int32_t>(m_backColor),
                  static_cast<std::int32_t>(Gadget_DefaultBackColor));
        bag.write(QStringLiteral("Enabled"), m_enabled, true);
        // This dereferences m_font, so initProperties or readProperties must have run first.
        bag.writeFont(QStringLiteral("Font"), m_font->font(), defaultFont());
    }

    // A single "&" marks the access key; pressing it clicks.
    QString accessKeys() const override {
        const qsizetype at = m_caption.indexOf(QLatin1Char('&'));
        // Only the first '&' counts, and the character after it is returned in lower case. For
        // example, "Sa&ve" gives "v", while a caption with a trailing '&' or no '&' gives an empty
        // string.
        return at >= 0 && at + 1 < m_caption.size() ? QString(m_caption.at(at + 1).toLower()) : QString();
    }
    void accessKeyPressed(QChar) override {
        // A disabled control ignores its access key.
        if (m_enabled) m_events.raise(DISPID_Gadget_Click);
    }

    // IDispatch
    HRESULT Invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo*) override {
        Variant ignored;
        // result may be null; out then writes to a local that is thrown away.
        Variant& out = result ? *result : ignored;
        // A get takes no arguments, while let and set take exactly one. Any other combination
        // reaches the break and returns DISP_E_MEMBERNOTFOUND.
        const bool get = (kind & DISPATCH_PROPERTYGET) && args.empty();
        const bool let = (kind & DISPATCH_PROPERTYPUT) && args.size() == 1;
        const bool set = (kind & DISPATCH_PROPERTYPUTREF) && args.size() == 1;
        switch (id) {
        case DISPID_Gadget_Caption:
            if (get) { out = m_caption; return S_OK; }
            if (let) { m_caption = args[0].toText(); changed(QStringLiteral("Caption")); return S_OK; }
            break;
        case DISPID_Gadget_BackColor:
            if (get) { out = static_cast<std::int32_t>(m_backColor); return S_OK; }
            if (let) {
                m_backColor = static_cast<std::uint32_t>(args[0].toLong());
                changed(QStringLiteral("BackColor"));
                return S_OK;
            }
            break;
        case DISPID_Gadget_Enabled:
            if (get) { out = m_enabled; return S_OK; }
            if (let) {
                m_enabled = args[0].toBool();
                // Enabled is the one property copied to the surface at once. The QPointer reads as
                // null once the widget has been deleted.
                if (m_surface) m_surface->setEnabled(m_enabled);
                changed(QStringLiteral("Enabled"));
                return S_OK;
            }
            break;
        case DISPID_Gadget_Font:
            // Hands out the control's own font object, so changes made through it reach the
            // listener and then the surface.
            if (get) { out = Variant(m_font.as<IUnknown>(IID_IUnknown)); return S_OK; }
            // Font can only be assigned by reference; a plain property put falls through to
            // DISP_E_MEMBERNOTFOUND.
            if (set) {
                const auto given = FontOf(args[0]);
                // When the argument is not a font object, the control's font stays as it was.
                if (!given) return DISP_E_TYPEMISMATCH;
                // Attribute by attribute, as a font object is copied; each
                // step notifies and the surface follows.
                const QFont f = given->font();
                m_font->setName(f.family());
                m_font->setSize(f.pointSizeF());
                m_font->setBold(f.bold());
                m_font->setItalic(f.italic());
                m_font->setUnderline(f.underline());
                m_font->setStrikethrough(f.strikeOut());
                // The site gets one notice for the whole assignment, sent after all six attributes
                // are set.
                changed(QStringLiteral("Font"));
                return S_OK;
            }
            break;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
        // Reached when the id is known but no kind and argument-count branch matched.
        return DISP_E_MEMBERNOTFOUND;
    }

    // IEventSource
    std::uint32_t Advise(IEventSink* sink) override { return m_events.advise(sink); }
    void Unadvise(std::uint32_t cookie) override { m_events.unadvise(cookie); }

protected:
    void* queryInterface(const Guid& iid) override {
        if (iid == IID_IControl) return static_cast<IControl*>(this);
        if (iid == IID_IDispatch) return static_cast<IDispatch*>(this);
        if (iid == IID_IEventSource) return static_cast<IEventSource*>(this);
        return nullptr;
    }

private:
    // Without a site, the caption default is an empty string and the font default is a default
    // QFont.
    QString defaultCaption() const { return m_site ? m_site->ambientDisplayName() : QString(); }
    QFont defaultFont() const { return m_site ? m_site->ambientFont() : QFont(); }
    void changed(const QString& name) {
        if (m_site) m_site->propertyChanged(name);
    }
    void unhookFont() {
        // Does nothing when no font object has been set yet.
        if (m_font) m_font->removeChangeListener(m_fontCookie);
    }
    void setFontObject(ComPtr<IFontObject> font) {
        unhookFont();
        m_font = std::move(font);
        // The listener ignores which attribute changed and reapplies the whole font. Each setter
        // call in the Font branch of Invoke runs it once.
        m_fontCookie = m_font->addChangeListener([this](const QString&) {
            if (m_surface) m_surface->setFont(m_font->font());
        });
        // Applies the new font at once, since swapping the object fires no change notice.
        if (m_surface) m_surface->setFont(m_font->font());
    }

    IControlSite* m_site = nullptr;
    QPointer<QWidget> m_surface;
    QString m_caption;
    std::uint32_t m_backColor = Gadget_DefaultBackColor;
    bool m_enabled = true;
    ComPtr<IFontObject> m_font;
    // The cookie from addChangeListener, which unhookFont needs to remove the listener.
    int m_fontCookie = 0;
    EventConnections m_events;
};

// The class table handed to the library macro: CLSID, ProgID, description, type library and a
// factory. The factory casts through IControl so that the IUnknown pointer comes from a single
// base.
const qv::com::ClassEntry kClasses[] = {
    {CLSID_Gadget, "vkTestControl.Gadget", "Test control", LIBID_TestControl,
     [](ModuleState& m) -> IUnknown* { return static_cast<IControl*>(new Gadget(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
