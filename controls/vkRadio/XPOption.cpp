/*
 * Implements the option button control. XPOptionSurface is its Qt widget: it paints the owner's
 * image, draws the focus frame, and turns Qt mouse, key and resize events into calls on XPOption,
 * which raises the automation events. The owner keeps m_state from 0 to 7, the same numbering as
 * the built-in marks and the eight picture slots, and redraws only what a change needs: Refresh
 * lays out and redraws everything, captionStep redraws the caption and markStep the mark.
 * Selecting one button clears the other option buttons under the same parent widget, and stored
 * properties go through a property bag with the ambient values as defaults.
 */
#include "controls/vkRadio/XPOption.h"

#include "controls/vkRadio/OptionImages.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/ColorMath.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/OleColor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <atomic>

namespace vkRadio {

using qv::Variant;

namespace {

// Automation booleans travel as the VariantTrue and VariantFalse values, not as a C++ bool.
Variant Bool(bool on) { return Variant(on ? qv::VariantTrue : qv::VariantFalse); }
// Colours travel as signed 32-bit longs. The casts keep the bits, so 0x8000000F comes out negative
// here and ToColor gives back the same unsigned value.
Variant Color(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ToColor(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }
Variant Object(qv::IUnknown* object) { return Variant(qv::ComPtr<qv::IUnknown>(object)); }

// The free pixels between the caption and the dotted focus frame round it.
constexpr int FocusRoom = 2;

// Picture slots by state number, with their property names and DISPIDs.
// The eight pictures by state: their member names double as stored property names.
constexpr qv::com::MemberName Slots[8] = {
    {"Pic_FalseNormal", DispIds::Pic_FalseNormal},     {"Pic_TrueNormal", DispIds::Pic_TrueNormal},
    {"Pic_FalseDisabled", DispIds::Pic_FalseDisabled}, {"Pic_TrueDisabled", DispIds::Pic_TrueDisabled},
    {"Pic_FalseOver", DispIds::Pic_FalseOver},         {"Pic_TrueOver", DispIds::Pic_TrueOver},
    {"Pic_FalseDown", DispIds::Pic_FalseDown},         {"Pic_TrueDown", DispIds::Pic_TrueDown},
};
// The index found equals the state number, so slot i holds the picture for state i; -1 tells
// invokeMember that the id is not a picture member.
int SlotOf(qv::DispId id) {
    for (int i = 0; i < 8; ++i)
        if (Slots[i].id == id) return i;
    return -1;
}

// One counter serves every instance, and it is atomic so controls built at the same time still get
// different numbers. The first call returns 0x1004 and the next 0x1008; the value becomes m_hdc,
// which the hdc property reads and clearOthers uses to recognise this control.
std::int32_t NextSurfaceHandle() {
    static std::atomic<std::int32_t> next{0x1000};
    return next += 4;
}

// The grey of a colour: red, green and blue weighted 0.3, 0.59, 0.11.
int Grey(QRgb c) {
    // The red term is rounded on its own before the whole sum is rounded, and both roundings send
    // ties to even.
    return qv::ui::RoundHalfEven(qv::ui::RoundHalfEven(qRed(c) * 0.3) + qGreen(c) * 0.59 + qBlue(c) * 0.11);
}

} // namespace

// The control's window: shows the drawing and hands input to the control,
// holding a reference for the duration of each handler.
class XPOptionSurface final : public QWidget {
public:
    // Mouse tracking delivers moves while no button is held, which pointerMove needs for the
    // pointer-over look. The opaque-paint flag stops Qt from erasing first, because paintEvent
    // covers the whole widget itself.
    XPOptionSurface(XPOption* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Called by the owner's destructor. After it, paintEvent and withOwner do nothing, so events
    // that reach a surface outliving its owner never reach the owner.
    void detach() { m_owner = nullptr; }
    XPOption* owner() const { return m_owner; }

protected:
    // Does nothing once the surface is detached. The ComPtr keeps the owner alive even if an event
    // handler inside f drops every other reference.
    template <class F>
    void withOwner(F&& f) {
        if (!m_owner) return;
        qv::ComPtr<XPOption> hold(m_owner);
        f(*m_owner);
    }
    void paintEvent(QPaintEvent*) override {
        if (!m_owner) return;
        QPainter p(this);
        // Fills with the window colour first, because the opaque-paint flag means no erase and
        // m_image can be smaller than the widget, or null before the first Refresh.
        p.fillRect(rect(), palette().window());
        p.drawImage(0, 0, m_owner->image());
        // The keyboard is here: a dotted frame round the caption, so a clerk
        // sees where the next key goes (round the mark when it has none).
        if (hasFocus()) {
            QRect mark = m_owner->captionRect();
            // With no caption place, the frame goes round the 13 x 13 mark at the top left,
            // clipped to the widget. Otherwise the caption rectangle grows by FocusRoom on each
            // side, so (17, 3, 60, 14) becomes (15, 1, 64, 18), and is then clipped.
            mark = mark.isEmpty() ? QRect(0, 0, std::min(width(), 13), std::min(height(), 13))
                                  : mark.adjusted(-FocusRoom, -FocusRoom, FocusRoom, FocusRoom).intersected(rect());
            p.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::DotLine));
            // drawRect with this pen reaches one pixel past the right and bottom edges, so the
            // rectangle is shrunk by one to keep the frame inside.
            p.drawRect(mark.adjusted(0, 0, -1, -1));
        }
    }
    // Repaints on every gain or loss of focus, so the frame appears or disappears with it.
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }
    void resizeEvent(QResizeEvent*) override {
        withOwner([](XPOption& o) { o.resized(); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF pos = e->position();
        // ButtonsCode reports every button held during a move, while press and release use
        // ButtonCode for the one button that changed.
        const int b = qv::ui::ButtonsCode(e->buttons()), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](XPOption& o) { o.pointerMove(b, s, float(pos.x()), float(pos.y())); });
    }
    void leaveEvent(QEvent*) override {
        withOwner([](XPOption& o) { o.pointerLeft(); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPointF pos = e->position();
        const int b = qv::ui::ButtonCode(e->button()), s = qv::ui::ShiftCode(e->modifiers());
        // Records that a left press began on this widget, so that the release which follows can
        // count as a click.
        if (e->button() == Qt::LeftButton) m_leftPressed = true;
        withOwner([&](XPOption& o) { o.buttonDown(b, s, float(pos.x()), float(pos.y())); });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        m_leftPressed = false;   // the second press of a double click is no click
        withOwner([](XPOption& o) { o.doubleClick(); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPointF pos = e->position();
        const int b = qv::ui::ButtonCode(e->button()), s = qv::ui::ShiftCode(e->modifiers());
        // A click needs a left release after a left press here, with the pointer still inside, so
        // dragging off and letting go raises MouseUp but no Click. buttonUp runs first, so the
        // pressed look is already back to the pointer-over look when click sets the value.
        const bool click = e->button() == Qt::LeftButton && m_leftPressed && rect().contains(pos.toPoint());
        if (e->button() == Qt::LeftButton) m_leftPressed = false;
        withOwner([&](XPOption& o) {
            o.buttonUp(b, s, float(pos.x()), float(pos.y()));
            if (click) o.click();
        });
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int code = qv::ui::KeyCode(*e), s = qv::ui::ShiftCode(e->modifiers()), ascii = qv::ui::KeyAscii(*e);
        withOwner([&](XPOption& o) {
            o.key(EventIds::KeyDown, code, s);
            // KeyDown is raised for every key, but KeyPress only when KeyAscii reports a non-zero
            // character code.
            if (ascii) o.key(EventIds::KeyPress, ascii, 0);
        });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const int code = qv::ui::KeyCode(*e), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](XPOption& o) { o.key(EventIds::KeyUp, code, s); });
    }

private:
    XPOption* m_owner;
    bool m_leftPressed = false;
};

// Each control takes a fresh number from NextSurfaceHandle and keeps it for its lifetime.
XPOption::XPOption(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(InterfaceId)), m_hdc(NextSurfaceHandle()) {}

XPOption::~XPOption() {
    // The surface belongs to its Qt parent and can outlive this object, so it is cut loose here.
    if (m_surface) m_surface->detach();
}

QWidget* XPOption::createSurface(QWidget* parent) {
    // The surface is made only once; later calls return the same widget and ignore the new parent.
    // It stays 100 x 13 until Refresh lays it out.
    if (!m_surface) {
        m_surface = new XPOptionSurface(this, parent);
        m_surface->resize(100, 13);
    }
    return m_surface;
}

QWidget* XPOption::surface() const { return m_surface.data(); }

void XPOption::changed(const QString& name) {
    // Without a site, the notice is dropped.
    if (m_site) m_site->propertyChanged(name);
}

void XPOption::raise(qv::DispId id, qv::Args&& args) { m_events.raise(id, args); }

// The enabled flag lives only on the surface widget. With no surface the control reads as enabled,
// and letEnabled has nothing to change.
bool XPOption::isEnabled() const { return !m_surface || m_surface->isEnabled(); }

void XPOption::ambientChanged(const QString&) { Refresh(); }

// ---- Stored properties ---------------------------------------------------

void XPOption::initProperties() {
    // Defaults come from the site's ambient values, or from fixed colours and the application font
    // when there is no site.
    m_caption = m_site ? m_site->ambientDisplayName() : QString();
    letEnabled(true);
    m_value = false;
    // Set after letEnabled, which may have changed m_state, so initialisation always ends at state
    // 0.
    m_state = 0;
    setSurfaceFont(m_site ? m_site->ambientFont() : QApplication::font());
    m_backColor = m_site ? m_site->ambientBackColor() : 0x8000000Fu;
    m_foreColor = m_site ? m_site->ambientForeColor() : 0x80000012u;
    // With no pictures set, markStep draws the built-in marks.
    for (auto& picture : m_pictures) picture = nullptr;
    Refresh();
}

void XPOption::readProperties(const qv::com::PropertyBag& bag) {
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    const std::uint32_t parentBack = m_site ? m_site->ambientBackColor() : 0x8000000Fu;
    const std::uint32_t parentFore = m_site ? m_site->ambientForeColor() : 0x80000012u;
    // Straight into the field: loading never clears the neighbours.
    m_value = bag.read(QStringLiteral("Value"), false).toBool();
    // The default given to the bag for each name matches the default that writeProperties passes
    // for that name.
    m_caption = bag.read(QStringLiteral("Caption"), name).toText();
    letEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    setSurfaceFont(bag.readFont(QStringLiteral("Font"), ambient));
    m_backColor = ToColor(bag.read(QStringLiteral("BackColor"), Color(parentBack)));
    m_foreColor = ToColor(bag.read(QStringLiteral("ForeColor"), Color(parentFore)));
    setMouseIcon(bag.readPicture(QStringLiteral("MouseIcon")));
    m_mousePointer = bag.read(QStringLiteral("MousePointer"), std::int16_t(0)).toInteger();
    // Applied again here, because setMouseIcon above applied the icon with the pointer shape from
    // before the load.
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
    for (int i = 0; i < 8; ++i) {
        const QImage image = bag.readPicture(QString::fromLatin1(Slots[i].name));
        // An empty stored picture leaves the slot null, so markStep falls back to another picture
        // or to the built-in mark.
        m_pictures[std::size_t(i)] = image.isNull() ? nullptr : qv::NewPicture(image);
    }
    // The state is rebuilt from v(), with 2 added when the surface is disabled; whatever look the
    // control had before the load is dropped.
    m_state = v() + (isEnabled() ? 0 : 2);
    Refresh();
}

void XPOption::writeProperties(qv::com::PropertyBag& bag) const {
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    const std::uint32_t parentBack = m_site ? m_site->ambientBackColor() : 0x8000000Fu;
    const std::uint32_t parentFore = m_site ? m_site->ambientForeColor() : 0x80000012u;
    // The font lives only on the surface, so it is written from there, or written as the ambient
    // font when there is no surface.
    bag.writeFont(QStringLiteral("Font"), m_surface ? m_surface->font() : ambient, ambient);
    bag.write(QStringLiteral("Value"), m_value, false);
    bag.write(QStringLiteral("Caption"), m_caption, name);
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    bag.write(QStringLiteral("BackColor"), Color(m_backColor), Color(parentBack));
    bag.write(QStringLiteral("ForeColor"), Color(m_foreColor), Color(parentFore));
    bag.writePicture(QStringLiteral("MouseIcon"), m_mouseIcon);
    bag.write(QStringLiteral("MousePointer"), std::int16_t(m_mousePointer), std::int16_t(0));
    for (int i = 0; i < 8; ++i) {
        const auto& picture = m_pictures[std::size_t(i)];
        bag.writePicture(QString::fromLatin1(Slots[i].name), picture ? picture->image() : QImage());
    }
}

// ---- Dispatch ------------------------------------------------------------

qv::DispId XPOption::GetIDOfName(const QString& name) {
    // Picture slot names are not in this table; they are looked up in Slots when no name below
    // matches.
    static constexpr qv::com::MemberName members[] = {
        {"BackColor", DispIds::BackColor},       {"Caption", DispIds::Caption},
        {"Enabled", DispIds::Enabled},           {"ForeColor", DispIds::ForeColor},
        {"Value", DispIds::Value},               {"Font", DispIds::Font},
        {"FontUnderline", DispIds::FontUnderline}, {"FontStrikethru", DispIds::FontStrikethru},
        {"FontSize", DispIds::FontSize},         {"FontName", DispIds::FontName},
        {"FontItalic", DispIds::FontItalic},     {"FontBold", DispIds::FontBold},
        {"hdc", DispIds::hdc},                   {"hWnd", DispIds::hWnd},
        {"MouseIcon", DispIds::MouseIcon},       {"MousePointer", DispIds::MousePointer},
        {"Refresh", DispIds::Refresh},
    };
    const qv::DispId id = qv::com::LookupMember(members, name);
    return id != qv::DISPID_UNKNOWN ? id : qv::com::LookupMember(Slots, name);
}

qv::HRESULT XPOption::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                             qv::ExcepInfo* error) {
    // The reference keeps the control alive while a member runs, even if an event it raises leads
    // a handler to release it.
    qv::ComPtr<XPOption> hold(this);
    return qv::com::GuardMember("vkRadio", error, [&] {
        invokeMember(id, kind, args, result);
        return qv::S_OK;
    });
}

void XPOption::invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result) {
    // PROPERTYPUTREF also counts as a put, so a picture or a font can be assigned either way.
    const bool put = kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF);
    if (put && args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
    // A put takes its new value from the last argument; a get reads no value.
    const Variant value = put ? args.back() : Variant();
    // Read once, because it answers the font gets and is also the base that fontLet changes.
    const QFont font = m_surface ? m_surface->font() : QApplication::font();
    // The font shortcuts: change one attribute, then as a Font set.
    auto fontLet = [&](auto&& change) {
        // A copy of the current font is changed, so setting FontBold keeps the family, the size
        // and the other attributes.
        QFont f = font;
        change(f);
        setSurfaceFont(f);
        Refresh();
        changed(QStringLiteral("Font"));
    };
    Variant out;
    // The eight picture DISPIDs are handled by slot index before the switch.
    if (const int slot = SlotOf(id); slot >= 0) {
        if (put) setPicture(slot, qv::PictureOf(value));
        else out = Object(m_pictures[std::size_t(slot)].get());
        if (result) *result = out;
        return;
    }
    switch (id) {
    case DispIds::BackColor:
        if (put) {
            m_backColor = ToColor(value);
            changed(QStringLiteral("BackColor"));
            // A new back colour clears the surface; mark and caption are drawn again.
            m_image.fill(qv::ui::TranslateColor(m_backColor));
            markStep();
            captionStep();
        } else {
            out = Color(m_backColor);
        }
        break;
    case DispIds::Caption:
        if (put) {
            m_caption = value.toTextOrEmpty();
            changed(QStringLiteral("Caption"));
            Refresh();
        } else {
            out = m_caption;
        }
        break;
    case DispIds::Enabled:
        if (put) letEnabled(value.toBool());
        else out = Bool(isEnabled());
        break;
    case DispIds::ForeColor:
        if (put) {
            m_foreColor = ToColor(value);
            changed(QStringLiteral("ForeColor"));
            // Only the caption is drawn again, because the mark's colours do not depend on
            // ForeColor.
            captionStep();
        } else {
            out = Color(m_foreColor);
        }
        break;
    case DispIds::Value:
        if (put) letValue(value.toBool());
        else out = Bool(m_value);
        break;
    case DispIds::Font:
        if (put) {
            const auto f = qv::FontOf(value);
            // A value that is not a font object is refused with a type mismatch, and nothing
            // changes.
            if (!f) throw qv::com::MemberResult{qv::DISP_E_TYPEMISMATCH};
            setSurfaceFont(f->font());
            Refresh();
            changed(QStringLiteral("Font"));
        } else {
            out = Object(qv::NewFont(font).get());
        }
        break;
    case DispIds::FontUnderline:
        if (put) fontLet([&](QFont& f) { f.setUnderline(value.toBool()); });
        else out = Bool(font.underline());
        break;
    case DispIds::FontStrikethru:
        if (put) fontLet([&](QFont& f) { f.setStrikeOut(value.toBool()); });
        else out = Bool(font.strikeOut());
        break;
    case DispIds::FontSize:
        if (put) {
            const double size = value.toDouble();
            // Zero and negative sizes are refused before the font is touched.
            if (size <= 0) throw qv::com::MemberResult{qv::E_INVALIDARG};
            fontLet([&](QFont& f) { f.setPointSizeF(size); });
        } else {
            out = Variant(float(font.pointSizeF()));
        }
        break;
    case DispIds::FontName:
        if (put) fontLet([&](QFont& f) { f.setFamily(value.toTextOrEmpty()); });
        else out = font.family();
        break;
    case DispIds::FontItalic:
        if (put) fontLet([&](QFont& f) { f.setItalic(value.toBool()); });
        else out = Bool(font.italic());
        break;
    case DispIds::FontBold:
        if (put) fontLet([&](QFont& f) { f.setBold(value.toBool()); });
        else out = Bool(font.bold());
        break;
    case DispIds::hdc:
        // hdc and hWnd are read-only, so a put is answered as an unknown member.
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        out = Variant(m_hdc);
        break;
    case DispIds::hWnd:
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        // Reads 0 while the surface widget is missing or not yet created.
        out = Variant(static_cast<std::int32_t>(
            m_surface && m_surface->testAttribute(Qt::WA_WState_Created) ? m_surface->effectiveWinId() : 0));
        break;
    case DispIds::MouseIcon:
        if (put) {
            const auto picture = qv::PictureOf(value);
            setMouseIcon(picture ? picture->image() : QImage());
            changed(QStringLiteral("MouseIcon"));
        } else {
            // With no icon, the property reads as a null object.
            out = m_mouseIcon.isNull() ? Object(nullptr) : Object(qv::NewPicture(m_mouseIcon).get());
        }
        break;
    case DispIds::MousePointer:
        if (put) {
            m_mousePointer = value.toInteger();
            qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
            changed(QStringLiteral("MousePointer"));
        } else {
            out = Variant(static_cast<std::int16_t>(m_mousePointer));
        }
        break;
    case DispIds::Refresh:
        // Refresh is a method only, so a put is refused.
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        Refresh();
        break;
    default:
        // Any other DISPID is unknown to this control.
        throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
    }
    if (result) *result = out;
}

// ---- Lets ----------------------------------------------------------------

void XPOption::setSurfaceFont(const QFont& font) {
    // Without a surface, the font has nowhere to go and is dropped.
    if (m_surface) m_surface->setFont(font);
}

void XPOption::setMouseIcon(const QImage& icon) {
    m_mouseIcon = icon;
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
}

void XPOption::setPicture(int slot, const qv::ComPtr<qv::IPictureObject>& picture) {
    m_pictures[std::size_t(slot)] = picture;
    changed(QString::fromLatin1(Slots[slot].name));
    // Redraws only when the slot is the current state's own picture; the fallback slots that
    // markStep uses do not cause a redraw here.
    if (m_state == slot) markStep();
}

void XPOption::letValue(bool on) {
    // Setting the same value gives no notice, no redraw and no clearing of the other buttons.
    if (on == m_value) return;
    m_value = on;
    changed(QStringLiteral("Value"));
    // 2 * (m_state / 2) keeps the look and drops bit 0, so state 5 gives 4, to which v() is added.
    setState(2 * (m_state / 2) + v());
    // Only turning a button on clears the others; turning one off leaves its neighbours as they
    // are.
    if (on) clearOthers();
}

void XPOption::clearOthers() {
    // The other option buttons on the same container; each one's own
    // Value let redraws it and raises nothing.
    if (!m_surface || !m_surface->parentWidget()) return;
    const QObjectList siblings = m_surface->parentWidget()->children();
    for (QObject* child : siblings) {
        // The surface class has no meta-object of its own, so it is told by its C++ type.
        auto* other = dynamic_cast<XPOptionSurface*>(child);
        if (!other) continue;
        XPOption* owner = other->owner();
        // Skips surfaces whose owner is gone, and skips this control itself, whether found by
        // pointer or by its m_hdc number.
        if (!owner || owner == this || owner->m_hdc == m_hdc) continue;
        qv::ComPtr<XPOption> hold(owner);
        // letValue(false) never calls clearOthers, so the loop does not recurse; only buttons
        // under the same parent widget are reached.
        if (owner->value()) owner->letValue(false);
    }
}

void XPOption::letEnabled(bool on) {
    if (!m_surface || on == m_surface->isEnabled()) return;
    m_surface->setEnabled(on);
    // Keeps bit 0 and sets the look to normal or disabled. State 5 disabled gives 1 + 2 = 3, so a
    // pointer-over look is lost as well.
    m_state = (m_state % 2) + (on ? 0 : 2);
    captionStep();
    markStep();
}

void XPOption::setState(int state) {
    m_state = state;
    markStep();
}

// ---- Input ---------------------------------------------------------------

void XPOption::pointerMove(int button, int shift, float x, float y) {
    // MouseMove is raised for every move, inside the control or not, before the look changes.
    raise(EventIds::MouseMove, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
    if (!m_surface) return;
    // The bounds are inclusive, so a point at x equal to the width still counts as inside.
    const bool inside = x >= 0 && x <= m_surface->width() && y >= 0 && y <= m_surface->height();
    if (!inside) {
        pointerLeft();
        return;
    }
    m_tracking = true;
    // Changes the look only from states 0 to 3. Button code 1 gives the pressed look 6 and
    // anything else the over look 4, plus v(); with v() = 1 and no button the result is 5.
    if (m_state < 4) setState((button == 1 ? 6 : 4) + v());
}

void XPOption::pointerLeft() {
    // The platform tells when the pointer leaves, so no mouse capture is
    // needed to see it go; MouseOut comes once per visit.
    if (!m_tracking) return;
    m_tracking = false;
    // Returns to the normal look, with v() as bit 0.
    setState(v());
    raise(EventIds::MouseOut);
}

void XPOption::buttonDown(int button, int shift, float x, float y) {
    // A disabled control keeps its state, but still redraws and raises MouseDown.
    if (isEnabled()) m_state = 6 + v();
    markStep();
    raise(EventIds::MouseDown, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void XPOption::buttonUp(int button, int shift, float x, float y) {
    // Only a pressed look turns back into the pointer-over look; from any
    // other look the state stays, so it never leaves the eight marks.
    if (button == 1 && m_state >= 6) setState(m_state - 2);
    raise(EventIds::MouseUp, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void XPOption::click() {
    // Click is raised even when the button was already selected; the value changes only when it
    // was off.
    if (!m_value) letValue(true);
    raise(EventIds::Click);
}

QString XPOption::accessKeys() const {
    // Returns the caption's access key, or an empty string when the caption has none.
    const QChar key = qv::ui::CaptionAccessKey(m_caption);
    return key.isNull() ? QString() : QString(key);
}

void XPOption::accessKeyPressed(QChar) {
    // A disabled control ignores its access key.
    if (isEnabled()) click();
}

// Shows the pressed look. The surface has cleared its press flag, so the release that follows
// raises MouseUp and turns 6 or 7 back into 4 or 5, but raises no Click.
void XPOption::doubleClick() { setState(6 + v()); }

void XPOption::key(qv::DispId event, int code, int shift) {
    // KeyPress carries only the character code, while KeyDown and KeyUp carry the key code and the
    // shift state.
    if (event == EventIds::KeyPress) raise(event, {Variant(std::int16_t(code))});
    else raise(event, {Variant(std::int16_t(code)), Variant(std::int16_t(shift))});
}

void XPOption::resized() {
    // layoutStep resizes the surface, and a resize event that arrives while Refresh holds
    // m_inRefresh is not turned into another Refresh.
    if (!m_inRefresh) Refresh();
}

// ---- Drawing -------------------------------------------------------------

void XPOption::Refresh() {
    if (!m_surface || m_inRefresh) return;
    // The flag covers only layoutStep, the one step that resizes the surface.
    m_inRefresh = true;
    layoutStep();
    m_inRefresh = false;
    // The image is rebuilt only when the size has changed. It has no alpha channel, and the fill
    // below paints every pixel.
    if (m_image.size() != m_surface->size()) m_image = QImage(m_surface->size(), QImage::Format_RGB32);
    m_image.fill(qv::ui::TranslateColor(m_backColor));
    captionStep();
    markStep();
}

// The width is the caption's advance plus 17, the caption's left edge, which leaves 4 pixels after
// the 13-pixel mark, plus the frame room. A 60-pixel caption gives 79, and an empty caption gives
// 17.
void XPOption::layoutStep() {
    const QFontMetrics fm(m_surface->font());
    const int width = fm.horizontalAdvance(m_caption);
    // Beside the caption, and above and below it, room for the dotted
    // frame that shows the keyboard is here: drawn round the caption, never
    // over its characters.
    const int room = m_caption.isEmpty() ? 0 : FocusRoom;
    m_surface->resize(width + 17 + room, m_surface->height());
    const int w = m_surface->width();
    int h = 0;
    if (!m_caption.isEmpty())
        h = fm.boundingRect(QRect(17, 0, std::max(width, 1), std::max(m_surface->height(), 1)),
                            Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption)
                .height();
    if (h < 2) return;   // height, caption place and mark stay as they were
    // The height is the wrapped text height plus frame room above and below, but never less than
    // 13. A caption 15 high gives 19, which puts the caption at y = 2 and the mark top at 19 / 2 -
    // 6 = 3, so both are centred.
    m_surface->resize(w, std::max(h + 2 * room, 13));
    const int sh = m_surface->height();
    m_captionRect = QRect(17, (sh - h) / 2, std::max(w - 17 - room, 1), h);
    m_markTop = sh / 2 - 6;
}

void XPOption::captionStep() {
    if (!m_surface || m_image.isNull()) return;
    // A disabled control draws its caption in the system grey text colour instead of ForeColor.
    const QColor color = qv::ui::TranslateColor(isEnabled() ? m_foreColor : qv::ui::GrayText);
    QPainter p(&m_image);
    // Smoothed glyph edges would blend with an older caption below; the
    // caption's place is cleared before the text goes on again.
    p.fillRect(m_captionRect, qv::ui::TranslateColor(m_backColor));
    // A caption made only of spaces has its place cleared but is not drawn.
    if (!m_caption.trimmed().isEmpty()) {
        p.setFont(m_surface->font());
        p.setPen(color);
        p.drawText(m_captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption);
    }
    p.end();
    // The surface shows m_image, so it is asked to repaint after every change.
    m_surface->update();
}

void XPOption::markStep() {
    if (!m_surface || m_image.isNull()) return;
    const int s = m_state;
    // A state outside 0 to 7 draws nothing and leaves the old mark in place.
    if (s < 0 || s > 7) return;
    {
        QPainter p(&m_image);
        // The square is cleared first, so transparent pixels of a picture or of the built-in mark
        // show the back colour rather than the previous mark.
        p.fillRect(QRect(0, m_markTop, MarkSize, MarkSize), qv::ui::TranslateColor(m_backColor));
    }
    auto own = [this](int slot) -> QImage {
        const auto& picture = m_pictures[std::size_t(slot)];
        return picture ? picture->image() : QImage();
    };
    auto builtIn = [&] {
        QPainter p(&m_image);
        p.drawImage(0, m_markTop, BuiltInMark(s));
    };
    // The mark is chosen in this order: the state's own picture; for the disabled states 2 and 3,
    // the normal picture with the same bit 0, greyed; for states 4 to 7, that normal picture
    // unchanged; otherwise the built-in mark. State 3 with only Pic_TrueNormal set draws slot 1
    // greyed.
    const bool has = static_cast<bool>(m_pictures[std::size_t(s)]);
    const bool hasNormal = static_cast<bool>(m_pictures[std::size_t(s % 2)]);
    if (has) drawPicture(own(s), false);
    else if (s >= 2 && s <= 3 && hasNormal) drawPicture(own(s % 2), true);
    else if (s >= 4 && hasNormal) drawPicture(own(s % 2), false);
    else builtIn();
    m_surface->update();
}

// Pictures that are not greyed are scaled into the 13 x 13 square as they are.
void XPOption::drawPicture(const QImage& picture, bool greyed) {
    if (picture.isNull()) return;
    const QRect square(0, m_markTop, MarkSize, MarkSize);
    // A picture with an alpha channel is treated as an icon, and any other as a bitmap.
    const bool icon = picture.hasAlphaChannel();
    QPainter p(&m_image);
    if (!greyed) {
        p.drawImage(square, picture);
        return;
    }
    if (!icon) {
        // A bitmap is first scaled to 13 x 13, and then every pixel is replaced by its grey.
        QImage work = picture.convertToFormat(QImage::Format_RGB32).scaled(MarkSize, MarkSize);
        for (int y = 0; y < work.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
            for (int x = 0; x < work.width(); ++x) {
                const int g = Grey(line[x]);
                line[x] = qRgb(g, g, g);
            }
        }
        p.drawImage(square.topLeft(), work);
        return;
    }
    // An icon: the pixels it changes on the back colour become grey.
    const QImage before = m_image.copy(square);
    // The icon is drawn on a copy of the square's current pixels, which is the back colour
    // markStep has just filled in, so the pixels the icon leaves unchanged can be found.
    QImage after = before;
    {
        QPainter q(&after);
        q.drawImage(QRect(0, 0, MarkSize, MarkSize), picture);
    }
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = after.pixel(x, y);
            // The alpha byte is masked off before comparing, because m_image has no alpha channel.
            if ((a & 0xFFFFFFu) != (before.pixel(x, y) & 0xFFFFFFu)) {
                const int g = Grey(a);
                after.setPixel(x, y, qRgb(g, g, g));
            }
        }
    p.drawImage(square.topLeft(), after);
}

} // namespace vkRadio
