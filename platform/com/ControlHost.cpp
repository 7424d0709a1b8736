/*
 * Implements the host of one placed control. The constructor creates the object through the
 * registration store and queries its control, dispatch and event interfaces. It then connects a
 * sink that re-emits events as controlEvent, creates and shows the surface, and reads or
 * initialises the properties. release undoes these steps; both the destructor and a constructor
 * that fails partway run it. Extender geometry converts between twips and the surface's pixels,
 * and an application-wide event filter routes Alt+access-key presses to the control.
 */
#include "platform/com/ControlHost.h"

#include "platform/com/ComObject.h"
#include "platform/com/Registry.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <stdexcept>

namespace qv::com {

namespace {

// Module state for the host's own sink objects, separate from any control library's state.
ModuleState& HostModule() {
    static ModuleState state;
    return state;
}

} // namespace

// Receives the control's events and hands them on as controlEvent. It may
// outlive the host (the control holds a reference), so the host cuts it
// loose when it goes.
class HostedControl::Sink final : public ComObject<IEventSink> {
public:
    explicit Sink(HostedControl* host) : ComObject(HostModule()), m_host(host) {}
    void OnEvent(DispId id, Args& args) override {
        // After detach, events still arriving from the control are dropped.
        if (m_host) emit m_host->controlEvent(id, args);
    }
    void detach() { m_host = nullptr; }

protected:
    void* queryInterface(const Guid& iid) override {
        return iid == IID_IEventSink ? static_cast<IEventSink*>(this) : nullptr;
    }

private:
    HostedControl* m_host;
};

HostedControl::HostedControl(QWidget* container, const QString& progId, const QString& name,
                             const PropertyBag* stored)
    : QObject(container), m_name(name), m_font(container ? container->font() : QApplication::font()) {
    ComPtr<IUnknown> object;
    HRESULT hr;
    // If the parsed id is null, the text is looked up as a program id instead.
    const Guid clsid = progId.startsWith(QLatin1Char('{')) ? Guid::parse(progId) : Guid();
    if (!clsid.isNull()) hr = CreateInstance(clsid, IID_IUnknown, object.putVoid());
    else hr = CreateInstance(progId, IID_IUnknown, object.putVoid());
    if (Failed(hr) || !object) {
        // The registration store's last error text is preferred; a generic message naming progId
        // is the fallback.
        const QString why = LastCreateError();
        throw std::runtime_error(
            (why.isEmpty() ? QStringLiteral("cannot create control %1").arg(progId) : why).toStdString());
    }
    // Only IControl is required. Dispatch and events stay empty when the object lacks them, and
    // late-bound calls then throw from the dispatch helpers' null check.
    m_control = object.as<IControl>(IID_IControl);
    if (!m_control) throw std::runtime_error(QStringLiteral("%1 is no control").arg(progId).toStdString());
    m_dispatch = object.as<IDispatch>(IID_IDispatch);
    m_events = object.as<IEventSource>(IID_IEventSource);

    // From here on the control holds pointers to this host, and a constructor that throws never
    // runs the destructor, so release must undo them before rethrowing.
    try {
        // The site is set before properties are read or initialised, so ambient values can already
        // be answered during those calls.
        m_control->setClientSite(this);
        if (m_events) {
            m_sink = ComPtr<IEventSink>::attach(new Sink(this));
            m_cookie = m_events->Advise(m_sink.get());
        }
        m_surface = m_control->createSurface(container);
        if (m_surface) m_surface->show();
        // A filter on the application sees key presses for every widget; eventFilter narrows them
        // to the surface's window.
        if (qApp) qApp->installEventFilter(this);
        if (stored) m_control->readProperties(*stored);
        else m_control->initProperties();
    } catch (...) {
        release();
        throw;
    }
}

HostedControl::~HostedControl() {
    release();
}

void HostedControl::release() {
    if (qApp) qApp->removeEventFilter(this);
    // A cookie of 0 means Advise refused or never ran, so there is nothing to unadvise. Detaching
    // afterwards covers a control that still holds the sink.
    if (m_events && m_cookie) m_events->Unadvise(m_cookie);
    m_cookie = 0;
    if (m_sink) static_cast<Sink*>(m_sink.get())->detach();
    m_sink.reset();
    if (m_control) m_control->setClientSite(nullptr);
    // The surface goes with its control; the control must not outlive it
    // with a surface that talks to a released object, nor the other way round.
    delete m_surface.data();
    m_events.reset();
    m_dispatch.reset();
    m_control.reset();
}

QWidget* HostedControl::widget() const {
    return m_surface.data();
}

Variant HostedControl::get(DispId id, Args index) const {
    return DispGet(m_dispatch.get(), id, std::move(index));
}

void HostedControl::put(DispId id, const Variant& value, Args index) {
    DispPut(m_dispatch.get(), id, value, std::move(index));
}

void HostedControl::putRef(DispId id, const Variant& value) {
    DispPutRef(m_dispatch.get(), id, value);
}

Variant HostedControl::call(DispId id, Args& args) {
    return DispCall(m_dispatch.get(), id, args);
}

Variant HostedControl::call(DispId id, Args&& args) {
    return DispCall(m_dispatch.get(), id, args);
}

int HostedControl::left() const {
    return m_surface ? ui::PixelsToTwips(m_surface->x()) : 0;
}

int HostedControl::top() const {
    return m_surface ? ui::PixelsToTwips(m_surface->y()) : 0;
}

int HostedControl::width() const {
    return m_surface ? ui::PixelsToTwips(m_surface->width()) : 0;
}

int HostedControl::height() const {
    return m_surface ? ui::PixelsToTwips(m_surface->height()) : 0;
}

void HostedControl::move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    if (!m_surface) return;
    // A negative width or height keeps the current pixel size, so move with only left and top just
    // repositions.
    const int w = widthTwips < 0 ? m_surface->width() : ui::TwipsToPixels(widthTwips);
    const int h = heightTwips < 0 ? m_surface->height() : ui::TwipsToPixels(heightTwips);
    m_surface->setGeometry(ui::TwipsToPixels(leftTwips), ui::TwipsToPixels(topTwips), w, h);
}

bool HostedControl::visible() const {
    // isHidden reports the surface's own hidden flag, so a control not explicitly hidden counts as
    // visible even while its window is not shown.
    return m_surface && !m_surface->isHidden();
}

void HostedControl::setVisible(bool on) {
    if (m_surface) m_surface->setVisible(on);
}

void HostedControl::setDefault(bool on) {
    // Only a real change notifies the control; setAmbientUserMode does the same, while
    // setAmbientFont always notifies.
    if (m_default == on) return;
    m_default = on;
    if (m_control) m_control->ambientChanged(QStringLiteral("DisplayAsDefault"));
}

void HostedControl::setAmbientFont(const QFont& font) {
    m_font = font;
    if (m_control) m_control->ambientChanged(QStringLiteral("Font"));
}

void HostedControl::setAmbientUserMode(bool on) {
    if (m_userMode == on) return;
    m_userMode = on;
    if (m_control) m_control->ambientChanged(QStringLiteral("UserMode"));
}

bool HostedControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_control || !m_surface || !m_surface->isVisible()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift and keypad are masked out, so Alt+Shift+S still counts; Ctrl+Alt+S leaves Ctrl|Alt,
    // which is not Alt alone and passes through.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier || key->isAutoRepeat()) return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    // Presses aimed at another top-level window are left alone.
    if (!target || target->window() != m_surface->window()) return false;

    QChar ch;
    // Letters and digits map from the key code to lowercase, so Alt+Shift+S gives 's'; other keys
    // use the lowercased first character of their text, and keys without text are ignored.
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ch = QChar(u'a' + (key->key() - Qt::Key_A));
    else if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) ch = QChar(u'0' + (key->key() - Qt::Key_0));
    else if (!key->text().isEmpty()) ch = key->text().at(0).toLower();
    else return false;
    if (!m_control->accessKeys().contains(ch, Qt::CaseInsensitive)) return false;
    m_control->accessKeyPressed(ch);
    // Returning true consumes the press, so the widget it was aimed at never receives it.
    return true;
}

PropertyBag HostedControl::save() const {
    PropertyBag bag;
    if (m_control) m_control->writeProperties(bag);
    return bag;
}

void HostedControl::propertyChanged(const QString& name) {
    // Every notice counts, repeated names included, and changeCount reports this total as the
    // dirty state.
    ++m_changes;
    emit propertyChangedNotice(name);
}

} // namespace qv::com
