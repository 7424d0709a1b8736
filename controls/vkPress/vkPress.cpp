/*
 * Implements the vkPress command button as a control object whose state lives in member fields,
 * with vkPressSurface as its window. The surface forwards mouse, key, focus and resize input and
 * only blits the cached image `m_image`. Property lets, from Invoke or the property bag, set
 * fields, tell the site through `changed` and call `Refresh` or `resized`. Input and the 10 ms
 * hover timer flip the pressed, hovering and focused flags, raise the control's events and
 * repaint. `Refresh` redraws the whole image each time in a fixed order: background, face,
 * picture, focus rectangle, caption. Geometry comes from CalcLayout and sounds from PlayWave.
 */
#include "controls/vkPress/vkPress.h"

#include "controls/vkPress/PlayWave.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/ColorMath.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>
#include <QUrl>
#include <QWidget>

namespace sKEMCommandButton {

using qv::Variant;
using qv::ui::ShiftColor;
using qv::ui::TranslateColor;

namespace {

// Relative paths written with backslashes. SoundFilePath reads the backslashes as separators and
// resolves the path against the library directory, so these defaults work on any platform.
const QString DefaultSoundOver = QStringLiteral(".\\resources\\over.wav");
const QString DefaultSoundClick = QStringLiteral(".\\resources\\click.wav");
constexpr std::uint32_t XPFocusDefault = 0xE6AA8C;   // RGB(140, 170, 230)
constexpr std::uint32_t XPHoverDefault = 0x4799E1;   // RGB(225, 153, 71)

// Resolves a stored colour, which may be a system colour, into the plain colour it shows now.
// Shading functions such as ShiftColor can then work on real channel values.
std::uint32_t Plain(std::uint32_t color) { return qv::ui::ToOleColor(TranslateColor(color)); }
// Only the low 24 bits are translated, so a value already made plain never carries a flag byte
// into TranslateColor.
QColor ColorOf(std::uint32_t plain) { return TranslateColor(plain & 0xFFFFFFu); }

Variant Bool(bool on) { return Variant(on ? qv::VariantTrue : qv::VariantFalse); }
// Colours travel as signed 32-bit Variants. A system colour such as 0x8000000F becomes a negative
// number, and ToColor casts it back to the same bits.
Variant Color(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ToColor(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }
Variant Object(qv::IUnknown* object) { return Variant(qv::ComPtr<qv::IUnknown>(object)); }

// The hand pointer: a white hand with a black outline and the index finger
// raised, hot spot at the top left corner (the finger tip's column).
QImage HandPointer() {
    // A 32x32 image drawn with antialiasing off, so each outline pixel is solid black or white,
    // with no blended edge in the pointer.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath hand;
    hand.moveTo(1, 0);
    hand.lineTo(4, 0);
    hand.lineTo(5, 1);
    hand.lineTo(5, 8);
    hand.lineTo(11, 9);
    hand.lineTo(14, 11);
    hand.lineTo(14, 19);
    hand.lineTo(11, 24);
    hand.lineTo(4, 24);
    hand.lineTo(0, 16);
    hand.lineTo(0, 12);
    hand.lineTo(1, 11);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.drawLine(8, 9, 8, 13);
    p.drawLine(11, 10, 11, 13);
    return image;
}

} // namespace

// The control's window: shows the persistent drawing and hands input to
// the control. The control may be released while an event runs (a window
// closing on Click), so every handler holds a reference for its duration.
class vkPressSurface final : public QWidget {
public:
    // Strong focus lets both Tab and a click focus the button. Mouse tracking delivers moves with
    // no button held, which is how mouseMove starts a hover. The opaque-paint flag is set because
    // paintEvent covers the widget with the control's image.
    vkPressSurface(vkPress* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Called from the control's destructor, because the widget belongs to its parent and can
    // outlive the control. After this call every handler does nothing.
    void detach() { m_owner = nullptr; }

protected:
    template <class F>
    void withOwner(F&& f) {
        if (!m_owner) return;
        qv::ComPtr<vkPress> hold(m_owner);
        f(*m_owner);
    }
    void paintEvent(QPaintEvent*) override {
        // Painting only reads the image, so it takes no reference, unlike the other handlers.
        if (!m_owner) return;
        QPainter p(this);
        p.drawImage(0, 0, m_owner->image());
    }
    void resizeEvent(QResizeEvent*) override {
        withOwner([](vkPress& o) { o.resized(); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The box the press took the focus from refused its value: the
        // press, and its release however soon it follows, click nothing.
        if (qv::ui::PressRefused(this)) m_pressRefused = true;
        // Once set, the flag also swallows later presses until every mouse button is up again (see
        // mouseReleaseEvent).
        if (m_pressRefused) return;
        const QPointF pos = e->position();
        const int b = qv::ui::ButtonCode(e->button()), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](vkPress& o) { o.mousePress(b, s, float(pos.x()), float(pos.y())); });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (m_pressRefused) return;
        withOwner([](vkPress& o) { o.doubleClick(); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF pos = e->position();
        const int b = qv::ui::ButtonsCode(e->buttons()), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](vkPress& o) { o.mouseMove(b, s, float(pos.x()), float(pos.y())); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_pressRefused) {
            // With several buttons held, releasing one of them keeps the refusal. Only the release
            // that leaves no button down clears it, and even that release clicks nothing.
            m_pressRefused = e->buttons() != Qt::NoButton;
            return;
        }
        const QPointF pos = e->position();
        const int b = qv::ui::ButtonCode(e->button()), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](vkPress& o) { o.mouseRelease(b, s, float(pos.x()), float(pos.y())); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        // KeyDown is raised for every key; KeyPress follows only when the key produces a character
        // code other than zero.
        const int code = qv::ui::KeyCode(*e), s = qv::ui::ShiftCode(e->modifiers()), ascii = qv::ui::KeyAscii(*e);
        withOwner([&](vkPress& o) {
            o.keyDown(code, s);
            if (ascii) o.keyPress(ascii);
        });
        // Esc is the window's, to close it, with the focus on a button too.
        if (e->key() == Qt::Key_Escape) e->ignore();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // A held key repeats its key-down only; the release comes once.
        if (e->isAutoRepeat()) return;
        // The release carries the same key and shift codes the press used, so keyUp can match the
        // space bar (code 32).
        const int code = qv::ui::KeyCode(*e), s = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](vkPress& o) { o.keyUp(code, s); });
    }
    void focusInEvent(QFocusEvent*) override {
        withOwner([](vkPress& o) { o.focusChanged(true); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        // A refused press that never reached the button (hidden or disabled
        // meanwhile) is forgotten as the focus moves on from it, so that the
        // next press clicks; a box or list over the window takes nothing.
        if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) qv::ui::PressRefused(this);
        withOwner([](vkPress& o) { o.focusChanged(false); });
    }

private:
    vkPress* m_owner;
    bool m_pressRefused = false;
};

// The timer polls every 10 ms while a hover lasts. Its lambda holds a reference, because the
// MouseOut event raised in overTimerTick may release the control. The font object is created here,
// so that `m_font` exists before any property is loaded or any surface is made.
vkPress::vkPress(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(InterfaceId)) {
    m_overTimer.setInterval(10);
    QObject::connect(&m_overTimer, &QTimer::timeout, [this] {
        qv::ComPtr<vkPress> hold(this);
        overTimerTick();
    });
    adoptFont(QApplication::font());
    m_soundOver = DefaultSoundOver;
    m_soundClick = DefaultSoundClick;
}

// The timer is stopped and the font listener removed first, because both capture `this`. The
// surface is then detached, because it may outlive the control.
vkPress::~vkPress() {
    m_overTimer.stop();
    if (m_font) m_font->removeChangeListener(m_fontListener);
    if (m_surface) m_surface->detach();
}

// Creates the widget once; later calls return the same widget whatever parent they pass. The
// surface starts at 75x23 pixels and takes the current font object's font.
QWidget* vkPress::createSurface(QWidget* parent) {
    if (!m_surface) {
        m_surface = new vkPressSurface(this, parent);
        m_surface->setFont(m_font->font());
        m_surface->resize(75, 23);
    }
    return m_surface;
}

QWidget* vkPress::surface() const { return m_surface.data(); }

// Without a site, a property change is reported to no one.
void vkPress::changed(const char* name) {
    if (m_site) m_site->propertyChanged(QString::fromLatin1(name));
}

void vkPress::raise(qv::DispId id, qv::Args&& args) { m_events.raise(id, args); }

// Before a surface exists the button counts as enabled. The enabled state is held only by the
// surface widget.
bool vkPress::isEnabled() const { return !m_surface || m_surface->isEnabled(); }

// Without a site, the control behaves as in run mode, so paintFace draws the interactive looks.
bool vkPress::userMode() const { return !m_site || m_site->ambientUserMode(); }

// ---- Stored properties ---------------------------------------------------

void vkPress::initProperties() {
    // Both colours are stored as system colour values and translated only when drawn, so they
    // follow the system's colours.
    m_backColor = 0x8000000Fu;
    m_foreColor = 0x80000012u;
    m_showFocusRect = true;
    adoptFont(m_site ? m_site->ambientFont() : QApplication::font());
    m_caption = m_site ? m_site->ambientDisplayName() : QString();
    m_picturePosition = gbLEFT;
    m_buttonStyle = gbOfficeXP;
    m_pictureWidth = 32;
    m_pictureHeight = 32;
    m_pictureSize = size32x32;
    // The normal and hover pictures start as empty picture objects, while the current picture is
    // null, so calcLayout treats the button as having no picture.
    m_normalPicture = qv::NewPicture(QImage());
    m_hoverPicture = qv::NewPicture(QImage());
    m_currentPicture = nullptr;
    m_url.clear();
    m_xpColorPressed = 0x80000014u;
    m_xpColorHover = 0x80000016u;
    m_xpDefaultColors = true;
    m_soundOver = DefaultSoundOver;
    m_soundClick = DefaultSoundClick;
    m_defCurHand = true;
    m_xpShowBorderAlways = false;
    m_maskColor = 0;
    m_transparentBG = false;
    m_bevel = 1;
    m_bevelDepth = 8;
    // The access key must follow the new caption. `resized` repaints only when a surface already
    // exists.
    setAccessKey();
    resized();
}

void vkPress::readProperties(const qv::com::PropertyBag& bag) {
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    // A missing or unreadable picture loads as a null pointer, not as an empty picture object.
    // After a load, the hover picture may therefore be null, whereas after initProperties it is an
    // empty object; hoverStart handles both.
    auto picture = [&](const char* key) -> PicturePtr {
        const QImage image = bag.readPicture(QString::fromLatin1(key));
        return image.isNull() ? PicturePtr() : qv::NewPicture(image);
    };
    m_backColor = ToColor(bag.read(QStringLiteral("BackColor"), Color(0x8000000Fu)));
    // The surface colours start equal to the stored ones. clearSurface later overwrites the
    // surface back colour with the hover or pressed colour.
    m_surfaceBackColor = m_backColor;
    m_foreColor = ToColor(bag.read(QStringLiteral("ForeColor"), Color(0x80000012u)));
    m_surfaceForeColor = m_foreColor;
    m_showFocusRect = bag.read(QStringLiteral("ShowFocusRect"), true).toBool();
    m_caption = bag.read(QStringLiteral("Caption"), name).toText();
    m_picturePosition = bag.read(QStringLiteral("PicturePosition"), 1).toLong();
    m_buttonStyle = bag.read(QStringLiteral("ButtonStyle"), 2).toLong();
    m_currentPicture = picture("Picture");
    m_pictureWidth = bag.read(QStringLiteral("PictureWidth"), 32).toLong();
    m_pictureHeight = bag.read(QStringLiteral("PictureHeight"), 32).toLong();
    m_pictureSize = bag.read(QStringLiteral("PictureSize"), 1).toLong();
    m_originalPicSizeW = bag.read(QStringLiteral("OriginalPicSizeW"), 32).toLong();
    m_originalPicSizeH = bag.read(QStringLiteral("OriginalPicSizeH"), 32).toLong();
    adoptFont(bag.readFont(QStringLiteral("Font"), ambient));
    m_hoverPicture = picture("PictureHover");
    // The loaded picture is also the one the button returns to when a hover ends (overTimerTick).
    m_normalPicture = m_currentPicture;
    // The icon is stored first, so that the pointer applied below uses it.
    setMouseIcon(bag.readPicture(QStringLiteral("MouseIcon")));
    // Enabled is applied only when a surface exists; with none, the stored value is not kept.
    if (m_surface) m_surface->setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    m_mousePointer = bag.read(QStringLiteral("MousePointer"), std::int16_t(0)).toInteger();
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
    m_url = bag.read(QStringLiteral("URL"), QString()).toText();
    m_xpColorPressed = ToColor(bag.read(QStringLiteral("XPColor_Pressed"), Color(0x80000014u)));
    m_xpColorHover = ToColor(bag.read(QStringLiteral("XPColor_Hover"), Color(0x80000016u)));
    m_xpDefaultColors = bag.read(QStringLiteral("XPDefaultColors"), true).toBool();
    m_soundOver = bag.read(QStringLiteral("SoundOver"), DefaultSoundOver).toText();
    m_soundClick = bag.read(QStringLiteral("SoundClick"), DefaultSoundClick).toText();
    m_defCurHand = bag.read(QStringLiteral("DefCurHand"), true).toBool();
    m_xpShowBorderAlways = bag.read(QStringLiteral("XPShowBorderAlways"), false).toBool();
    m_maskColor = ToColor(bag.read(QStringLiteral("MaskColor"), Color(0)));
    m_transparentBG = bag.read(QStringLiteral("TransparentBG"), false).toBool();
    m_bevel = bag.read(QStringLiteral("BEVEL"), std::int16_t(1)).toInteger();
    m_bevelDepth = bag.read(QStringLiteral("BEVELDEPTH"), std::int16_t(8)).toInteger();
    setAccessKey();
    resized();
}

// Each value is written with the same default that readProperties uses for it, so a saved control
// reads back with the same values.
void vkPress::writeProperties(qv::com::PropertyBag& bag) const {
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    auto image = [](const PicturePtr& p) { return p ? p->image() : QImage(); };
    bag.write(QStringLiteral("Caption"), m_caption, name);
    bag.write(QStringLiteral("PicturePosition"), m_picturePosition, 1);
    bag.write(QStringLiteral("ButtonStyle"), m_buttonStyle, 2);
    bag.writePicture(QStringLiteral("Picture"), image(m_currentPicture));
    bag.write(QStringLiteral("PictureWidth"), m_pictureWidth, 32);
    bag.write(QStringLiteral("PictureHeight"), m_pictureHeight, 32);
    bag.write(QStringLiteral("PictureSize"), m_pictureSize, 1);
    bag.write(QStringLiteral("OriginalPicSizeW"), m_originalPicSizeW, 32);
    bag.write(QStringLiteral("OriginalPicSizeH"), m_originalPicSizeH, 32);
    bag.writePicture(QStringLiteral("PictureHover"), image(m_hoverPicture));
    // isEnabled reports true without a surface, so a control saved before it had a window stores
    // Enabled as true.
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    // The surface font follows the font object through its change listener, so both give the same
    // attributes here.
    bag.writeFont(QStringLiteral("Font"), m_surface ? m_surface->font() : m_font->font(), ambient);
    bag.writePicture(QStringLiteral("MouseIcon"), m_mouseIcon);
    bag.write(QStringLiteral("MousePointer"), std::int16_t(m_mousePointer), std::int16_t(0));
    bag.write(QStringLiteral("ShowFocusRect"), m_showFocusRect, true);
    bag.write(QStringLiteral("URL"), m_url, QString());
    bag.write(QStringLiteral("XPColor_Pressed"), Color(m_xpColorPressed), Color(0x80000014u));
    bag.write(QStringLiteral("XPColor_Hover"), Color(m_xpColorHover), Color(0x80000016u));
    bag.write(QStringLiteral("XPDefaultColors"), m_xpDefaultColors, true);
    bag.write(QStringLiteral("BackColor"), Color(m_backColor), Color(0x8000000Fu));
    bag.write(QStringLiteral("ForeColor"), Color(m_foreColor), Color(0x80000012u));
    bag.write(QStringLiteral("SoundOver"), m_soundOver, DefaultSoundOver);
    bag.write(QStringLiteral("SoundClick"), m_soundClick, DefaultSoundClick);
    bag.write(QStringLiteral("DefCurHand"), m_defCurHand, true);
    bag.write(QStringLiteral("XPShowBorderAlways"), m_xpShowBorderAlways, false);
    bag.write(QStringLiteral("MaskColor"), Color(m_maskColor), Color(0));
    bag.write(QStringLiteral("TransparentBG"), m_transparentBG, false);
    bag.write(QStringLiteral("BEVEL"), std::int16_t(m_bevel), std::int16_t(1));
    bag.write(QStringLiteral("BEVELDEPTH"), std::int16_t(m_bevelDepth), std::int16_t(8));
}

// Any ambient change only repaints; the ambient font is not adopted again.
void vkPress::ambientChanged(const QString&) { Refresh(); }

// ---- Dispatch ------------------------------------------------------------

namespace {
// GetIDOfName looks names up in this table, so a member missing from it can still be invoked by
// its DispId but cannot be found by name.
constexpr qv::com::MemberName Members[] = {
    {"Refresh", DispIds::Refresh}, {"Enabled", DispIds::Enabled}, {"Font", DispIds::Font},
    {"hwnd", DispIds::hwnd}, {"MousePointer", DispIds::MousePointer}, {"MouseIcon", DispIds::MouseIcon},
    {"ShowFocusRect", DispIds::ShowFocusRect}, {"GoToURL", DispIds::GoToURL}, {"URL", DispIds::URL},
    {"Caption", DispIds::Caption}, {"ButtonStyle", DispIds::ButtonStyle},
    {"PicturePosition", DispIds::PicturePosition}, {"Picture", DispIds::Picture},
    {"PictureWidth", DispIds::PictureWidth}, {"PictureHeight", DispIds::PictureHeight},
    {"PictureSize", DispIds::PictureSize}, {"PictureHover", DispIds::PictureHover},
    {"XPColor_Pressed", DispIds::XPColor_Pressed}, {"XPColor_Hover", DispIds::XPColor_Hover},
    {"XPDefaultColors", DispIds::XPDefaultColors}, {"BackColor", DispIds::BackColor},
    {"ForeColor", DispIds::ForeColor}, {"SoundOver", DispIds::SoundOver}, {"SoundClick", DispIds::SoundClick},
    {"version", DispIds::version}, {"DefCurHand", DispIds::DefCurHand},
    {"XPShowBorderAlways", DispIds::XPShowBorderAlways}, {"MaskColor", DispIds::MaskColor},
    {"TransparentBG", DispIds::TransparentBG}, {"BEVEL", DispIds::BEVEL}, {"BEVELDEPTH", DispIds::BEVELDEPTH},
    {"Truelen", DispIds::Truelen},
};
} // namespace

qv::DispId vkPress::GetIDOfName(const QString& name) {
    return qv::com::LookupMember(Members, name);
}

qv::HRESULT vkPress::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                             qv::ExcepInfo* error) {
    // A property let or an event handler run inside invokeMember may drop the last outside
    // reference, so the control holds itself for the whole call. invokeMember reports failures by
    // throwing MemberResult codes, which are left to GuardMember.
    qv::ComPtr<vkPress> hold(this);
    return qv::com::GuardMember("vkPress", error, [&] {
        invokeMember(id, kind, args, result);
        return qv::S_OK;
    });
}

void vkPress::invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result) {
    // A put and a put-by-reference are handled alike. A let with no argument fails before any
    // member is touched.
    const bool put = kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF);
    if (put && args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
    const Variant value = put ? args.back() : Variant();
    Variant out;
    switch (id) {
    case DispIds::Refresh:
        // Refresh, GoToURL and Truelen are methods, so a let on any of them is reported as an
        // unknown member.
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        Refresh();
        break;
    case DispIds::GoToURL:
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        // GoToURL also returns true for an empty URL and for a link it refuses to open. Only a
        // failed opening of an allowed link raises E_FAIL.
        if (!GoToURL()) throw qv::com::MemberResult{qv::E_FAIL};
        break;
    case DispIds::Truelen:
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        // Truelen takes exactly one argument, and its result is narrowed to a 16-bit integer.
        if (args.size() != 1) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
        out = Variant(static_cast<std::int16_t>(Truelen(args[0].toTextOrEmpty())));
        break;
    case DispIds::Enabled:
        if (put) setEnabled(value.toBool());
        else out = Bool(isEnabled());
        break;
    case DispIds::Font:
        if (put) {
            // A value that is not a font is a type mismatch. A font's attributes are copied into
            // the existing font object rather than replacing it, so font objects handed out
            // earlier keep showing the control's font.
            const auto font = qv::FontOf(value);
            if (!font) throw qv::com::MemberResult{qv::DISP_E_TYPEMISMATCH};
            setFontFrom(font->font());
        } else {
            // The getter hands out the live font object, so changes made through it reach the
            // surface through the listener adoptFont installed.
            out = Object(m_font.get());
        }
        break;
    case DispIds::hwnd:
        if (put) throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
        // Returns 0 until the native window has been created. The window id is narrowed to 32
        // bits.
        out = Variant(static_cast<std::int32_t>(
            m_surface && m_surface->testAttribute(Qt::WA_WState_Created) ? m_surface->effectiveWinId() : 0));
        break;
    case DispIds::MousePointer:
        if (put) setMousePointer(value.toInteger());
        else out = Variant(static_cast<std::int16_t>(m_mousePointer));
        break;
    case DispIds::MouseIcon:
        if (put) {
            const auto picture = qv::PictureOf(value);
            setMouseIcon(picture ? picture->image() : QImage());
            changed("MouseIcon");
        } else {
            // Each get wraps the stored image in a new picture object, so two gets return distinct
            // objects.
            out = m_mouseIcon.isNull() ? Object(nullptr) : Object(qv::NewPicture(m_mouseIcon).get());
        }
        break;
    case DispIds::ShowFocusRect:
        if (put) {
            m_showFocusRect = value.toBool();
            changed("ShowFocusRect");
            Refresh();
        } else {
            out = Bool(m_showFocusRect);
        }
        break;
    case DispIds::URL:
        if (put) {
            m_url = value.toTextOrEmpty();
            changed("URL");
        } else {
            out = m_url;
        }
        break;
    case DispIds::Caption:
        if (put) setCaption(value.toTextOrEmpty());
        else out = m_caption;
        break;
    case DispIds::ButtonStyle:
        if (put) setButtonStyle(value.toLong());
        else out = Variant(static_cast<std::int32_t>(m_buttonStyle));
        break;
    case DispIds::PicturePosition:
        if (put) {
            // The position is not range-checked; an unknown code keeps the previous picture
            // rectangle in CalcLayout.
            m_picturePosition = value.toLong();
            changed("PicturePosition");
            Refresh();
        } else {
            out = Variant(static_cast<std::int32_t>(m_picturePosition));
        }
        break;
    case DispIds::Picture:
        // A value that is not a picture reaches setPicture as null, which removes the picture.
        if (put) setPicture(qv::PictureOf(value));
        else out = Object(m_currentPicture.get());
        break;
    case DispIds::PictureWidth:
    case DispIds::PictureHeight:
        if (put) {
            // A direct width or height holds only until PictureSize is set again, or until
            // setPicture runs while PictureSize is the default size.
            const bool width = id == DispIds::PictureWidth;
            (width ? m_pictureWidth : m_pictureHeight) = value.toLong();
            changed(width ? "PictureWidth" : "PictureHeight");
            Refresh();
        } else {
            out = Variant(static_cast<std::int32_t>(id == DispIds::PictureWidth ? m_pictureWidth : m_pictureHeight));
        }
        break;
    case DispIds::PictureSize:
        if (put) setPictureSize(value.toLong());
        else out = Variant(static_cast<std::int32_t>(m_pictureSize));
        break;
    case DispIds::PictureHover:
        if (put) {
            // No repaint happens here; the new hover picture is used at the next hover start.
            m_hoverPicture = qv::PictureOf(value);
            changed("PictureHover");
        } else {
            out = Object(m_hoverPicture.get());
        }
        break;
    case DispIds::XPColor_Pressed:
        if (put) {
            // The XP colours are only stored; they show at the next Refresh.
            m_xpColorPressed = ToColor(value);
            changed("XPColor_Pressed");
        } else {
            out = Color(m_xpColorPressed);
        }
        break;
    case DispIds::XPColor_Hover:
        if (put) {
            m_xpColorHover = ToColor(value);
            changed("XPColor_Hover");
        } else {
            out = Color(m_xpColorHover);
        }
        break;
    case DispIds::XPDefaultColors:
        if (put) {
            m_xpDefaultColors = value.toBool();
            changed("XPDefaultColors");
        } else {
            out = Bool(m_xpDefaultColors);
        }
        break;
    case DispIds::BackColor:
        if (put) setBackColor(ToColor(value));
        else out = Color(m_backColor);
        break;
    case DispIds::ForeColor:
        if (put) setForeColor(ToColor(value));
        else out = Color(m_foreColor);
        break;
    case DispIds::SoundOver:
        if (put) {
            // The sounds are read each time they play, so a change applies to the next hover or
            // click.
            m_soundOver = value.toTextOrEmpty();
            changed("SoundOver");
        } else {
            out = m_soundOver;
        }
        break;
    case DispIds::SoundClick:
        if (put) {
            m_soundClick = value.toTextOrEmpty();
            changed("SoundClick");
        } else {
            out = m_soundClick;
        }
        break;
    case DispIds::version:
        // The surface's tag, which nothing sets; a let is accepted and ignored.
        if (!put) out = QString();
        break;
    case DispIds::DefCurHand:
        if (put) setDefCurHand(value.toBool());
        else out = Bool(m_defCurHand);
        break;
    case DispIds::XPShowBorderAlways:
        if (put) {
            m_xpShowBorderAlways = value.toBool();
            changed("XPShowBorderAlways");
        } else {
            out = Bool(m_xpShowBorderAlways);
        }
        break;
    case DispIds::MaskColor:
        if (put) {
            m_maskColor = ToColor(value);
            changed("MaskColor");
            Refresh();
        } else {
            out = Color(m_maskColor);
        }
        break;
    case DispIds::TransparentBG:
        if (put) setTransparentBG(value.toBool());
        else out = Bool(m_transparentBG);
        break;
    case DispIds::BEVEL:
    case DispIds::BEVELDEPTH:
        if (put) {
            const bool bevel = id == DispIds::BEVEL;
            (bevel ? m_bevel : m_bevelDepth) = value.toInteger();
            changed(bevel ? "BEVEL" : "BEVELDEPTH");
            Refresh();
        } else {
            out = Variant(static_cast<std::int16_t>(id == DispIds::BEVEL ? m_bevel : m_bevelDepth));
        }
        break;
    default:
        // Unknown DispIds, including all event ids, are reported as unknown members.
        throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
    }
    // Lets leave `out` as an empty Variant; nothing is written when the caller passed no result
    // slot.
    if (result) *result = out;
}

// ---- Property lets -------------------------------------------------------

void vkPress::setEnabled(bool on) {
    // Without a surface, the state is not stored and isEnabled keeps reporting true.
    if (m_surface) m_surface->setEnabled(on);
    changed("Enabled");
    Refresh();
}

// The listener is removed from the old font object, so that object no longer repaints this
// control. The new object's listener mirrors each later attribute change onto the surface and
// repaints.
void vkPress::adoptFont(const QFont& font) {
    if (m_font) m_font->removeChangeListener(m_fontListener);
    m_font = qv::NewFont(font);
    m_fontListener = m_font->addChangeListener([this](const QString&) {
        if (m_surface) m_surface->setFont(m_font->font());
        Refresh();
    });
    // Creating the new object fires no change notice, so the surface takes the font directly here.
    if (m_surface) m_surface->setFont(font);
}

void vkPress::setFontFrom(const QFont& font) {
    // One attribute at a time; each one repaints through the listener.
    m_font->setName(font.family());
    m_font->setSize(font.pointSizeF());
    m_font->setBold(font.bold());
    m_font->setItalic(font.italic());
    m_font->setUnderline(font.underline());
    m_font->setStrikethrough(font.strikeOut());
    changed("Font");
}

// The shape is stored and then applied together with the current icon, so the pointer stays the
// same across a surface that does not yet exist.
void vkPress::setMousePointer(int shape) {
    m_mousePointer = shape;
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
    changed("MousePointer");
}

void vkPress::setMouseIcon(const QImage& icon) {
    m_mouseIcon = icon;
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
}

void vkPress::setCaption(const QString& caption) {
    m_caption = caption;
    changed("Caption");
    setAccessKey();
    Refresh();
}

// Switching to gbWinXP turns the transparent background off. `resized` is called instead of
// Refresh so that the WinXP corner mask is rebuilt.
void vkPress::setButtonStyle(int style) {
    m_buttonStyle = style;
    changed("ButtonStyle");
    if (style == gbWinXP) setTransparentBG(false);
    resized();
}

void vkPress::setTransparentBG(bool on) {
    m_transparentBG = on;
    changed("TransparentBG");
    Refresh();
}

// Both the current and the normal picture change, so a hover in progress is replaced too. A null
// picture sets the original size to 32x32. Example: with the default size, a 48x48 picture is
// drawn at 48x48; with size16x16 it is drawn at 16x16, and its original size stays 48.
void vkPress::setPicture(const PicturePtr& picture) {
    m_currentPicture = picture;
    m_normalPicture = picture;
    if (!picture) {
        m_originalPicSizeW = 32;
        m_originalPicSizeH = 32;
    } else {
        m_originalPicSizeW = picture->widthPixels();
        m_originalPicSizeH = picture->heightPixels();
    }
    changed("Picture");
    if (m_pictureSize == sizeDefault) {
        m_pictureWidth = m_originalPicSizeW;
        m_pictureHeight = m_originalPicSizeH;
    }
    Refresh();
}

void vkPress::setPictureSize(int size) {
    m_pictureSize = size;
    changed("PictureSize");
    switch (size) {
    case size16x16:
        m_pictureWidth = m_pictureHeight = 16;
        break;
    case size32x32:
        m_pictureWidth = m_pictureHeight = 32;
        break;
    case sizeDefault:
        // With the default size and no picture, the drawn size falls back to 32x32.
        m_pictureWidth = m_currentPicture ? m_originalPicSizeW : 32;
        m_pictureHeight = m_currentPicture ? m_originalPicSizeH : 32;
        break;
    // Any other code keeps the current width and height.
    default:
        break;
    }
    Refresh();
}

void vkPress::setBackColor(std::uint32_t color) {
    m_backColor = color;
    changed("BackColor");
    m_surfaceBackColor = color;
    Refresh();
}

void vkPress::setForeColor(std::uint32_t color) {
    m_foreColor = color;
    changed("ForeColor");
    m_surfaceForeColor = color;
    Refresh();
}

void vkPress::setDefCurHand(bool on) {
    m_defCurHand = on;
    changed("DefCurHand");
    // The hand image is built once and shared, and it forces the custom pointer shape. Turning the
    // hand off clears the icon but keeps the pointer shape as it is.
    if (on) {
        static const QImage hand = HandPointer();
        m_mouseIcon = hand;
        m_mousePointer = qv::ui::PointerCustom;
    } else {
        m_mouseIcon = QImage();
    }
    qv::ui::ApplyMousePointer(m_surface, m_mousePointer, m_mouseIcon);
}

// ---- Access key, link, Truelen -------------------------------------------

int vkPress::Truelen(const QString& text) { return qv::AnsiLength(text); }

// Finds the character after the first single '&' as the lower-cased access key. Example: "&Save"
// gives 's'. In "Fish && &Chips" the '&' at 5 is doubled, so the search restarts at 7 and finds
// 'C', giving 'c'. Captions shorter than two characters, or ending in '&', give no key. After a
// doubled pair, only the next '&' is tried.
void vkPress::setAccessKey() {
    m_accessKey = QChar();
    const QString& c = m_caption;
    if (c.size() < 2) return;
    const qsizetype p = c.indexOf(QLatin1Char('&'));   // 0-based
    // The byte length is compared with a character position, as the
    // captions were always measured; for Chinese captions it only widens the test.
    if (p < 0 || p + 1 >= Truelen(c)) return;
    const QChar next = p + 1 < c.size() ? c.at(p + 1) : QChar();
    if (next != QLatin1Char('&')) {
        if (!next.isNull()) m_accessKey = next.toLower();
        return;
    }
    const qsizetype q = c.indexOf(QLatin1Char('&'), p + 2);
    if (q < 0) return;
    const QChar after = q + 1 < c.size() ? c.at(q + 1) : QChar();
    if (!after.isNull() && after != QLatin1Char('&')) m_accessKey = after.toLower();
}

// An empty string means the button has no access key.
QString vkPress::accessKeys() const { return m_accessKey.isNull() ? QString() : QString(m_accessKey); }

// A disabled button ignores its key. An enabled one raises Click and follows the link, with no
// click sound and no pressed drawing.
void vkPress::accessKeyPressed(QChar) {
    if (!isEnabled()) return;
    raise(EventIds::Click);
    GoToURL();
}

// Returns true when there is nothing to open, so callers only stop on a failed opening. The URL is
// parsed strictly, and an unparsable one is refused. A URL with no scheme, such as a bare host
// name, has an empty scheme and is not opened. A web link also needs a host.
bool vkPress::GoToURL() {
    if (m_url.isEmpty()) return true;
    // Only web and mail links leave the program; anything else (files,
    // programs, other schemes) is ignored rather than handed to the desktop.
    const QUrl url(m_url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool mail = m_url.startsWith(QLatin1String("mailto:")) || scheme == QLatin1String("mailto");
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (!url.isValid() || (!mail && !web)) {
        qWarning("vkPress: link not followed, only http, https and mailto links are opened");
        return true;
    }
    return QDesktopServices::openUrl(url);
}

// ---- Input ---------------------------------------------------------------

void vkPress::mousePress(int button, int shift, float x, float y) {
    // The last press is recorded for doubleClick. Button code 2 does not draw the face pressed,
    // but it still raises MouseDown.
    m_lastButton = button;
    m_lastShift = shift;
    m_lastX = x;
    m_lastY = y;
    if (button != 2) {
        m_isPressed = 1;
        Refresh();
    }
    raise(EventIds::MouseDown, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void vkPress::mouseMove(int button, int shift, float x, float y) {
    // A hover starts on the first move inside the surface while no hover is active. It ends only
    // through the timer, never here.
    if (x >= 0 && x < m_surfaceWidth && y >= 0 && y < m_surfaceHeight && m_isHovering == 0) hoverStart(shift);
    raise(EventIds::MouseMove, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void vkPress::mouseRelease(int button, int shift, float x, float y) {
    // Any release clears the pressed flag, even one outside the surface.
    m_isPressed = 0;
    if (button != 2) {
        Refresh();
        if (x >= 0 && x < m_surfaceWidth && y >= 0 && y < m_surfaceHeight) {
            // The click sound starts before Click is raised. Click and the link follow only for a
            // release inside the surface with a button code other than 2.
            PlayWave(m_soundClick);
            raise(EventIds::Click);
            // A refused link ends the handling here, as a failing step would.
            if (!GoToURL()) return;
        }
    }
    raise(EventIds::MouseUp, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void vkPress::doubleClick() {
    // The second press of a double click arrives as a double click; it is a
    // press. The platform keeps delivering to the surface until the release.
    mousePress(m_lastButton, m_lastShift, m_lastX, m_lastY);
}

void vkPress::keyDown(int keyCode, int shift) {
    // `m_keyHeld` makes held keys act once. Auto-repeated presses raise only KeyDown. A space
    // pressed while another key is already down does not press the face.
    if (m_keyHeld == 0) {
        if (keyCode == 32) {
            m_isPressed = 1;
            m_isHovering = 1;
            Refresh();
        }
        m_keyHeld = 1;
    }
    raise(EventIds::KeyDown, {Variant(std::int16_t(keyCode)), Variant(std::int16_t(shift))});
}

void vkPress::keyPress(int keyAscii) { raise(EventIds::KeyPress, {Variant(std::int16_t(keyAscii))}); }

void vkPress::keyUp(int keyCode, int shift) {
    // Any release of key 32 clears the pressed and hover flags. It then runs mouseRelease at
    // (0,0), which lies inside the surface, so the click sound, Click, the link and MouseUp all
    // come before KeyUp.
    if (keyCode == 32) {
        m_isPressed = 0;
        m_isHovering = 0;
        Refresh();
        mouseRelease(1, shift, 0, 0);
    }
    // Any release ends the held state, not only the release of the key that set it.
    m_keyHeld = 0;
    raise(EventIds::KeyUp, {Variant(std::int16_t(keyCode)), Variant(std::int16_t(shift))});
}

void vkPress::focusChanged(bool in) {
    m_isFocused = in ? 1 : 0;
    // Losing focus drops a press, so a button that loses focus mid-press no longer draws pressed.
    if (!in) m_isPressed = 0;
    Refresh();
}

void vkPress::resized() {
    if (!m_surface) return;
    // Never smaller than 10 pixels either way.
    const int w = std::max(m_surface->width(), 10);
    const int h = std::max(m_surface->height(), 10);
    if (w != m_surface->width() || h != m_surface->height()) m_surface->resize(w, h);
    m_surfaceWidth = m_surface->width();
    m_surfaceHeight = m_surface->height();
    m_focusRect = Rect{4, 4, m_surfaceWidth - 4, m_surfaceHeight - 4};
    // Only the WinXP style rebuilds the corner mask here.
    if (m_buttonStyle == gbWinXP) makeXPRegion();
    Refresh();
}

// ---- Hover ---------------------------------------------------------------

void vkPress::hoverStart(int shift) {
    // The timer starts polling for the end of the hover. MouseIn is raised before the repaint, and
    // the hover sound starts last.
    m_overTimer.start();
    m_isHovering = 1;
    // A new control's hover picture is an empty picture object; swapping to
    // it would hide the button's own picture while hovered, so only a hover
    // picture with an image replaces it.
    if (m_hoverPicture && !m_hoverPicture->image().isNull()) m_currentPicture = m_hoverPicture;
    raise(EventIds::MouseIn, {Variant(std::int16_t(shift))});
    Refresh();
    PlayWave(m_soundOver);
}

void vkPress::overTimerTick() {
    // widgetAt returns the topmost widget under the pointer, so another window over the button
    // counts as leaving it.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // Input goes past disabled and hidden windows, so a button disabled
    // during a hover ends it here as well.
    if (m_surface && under == m_surface && m_surface->isEnabled() && m_surface->isVisible()) return;
    // Ending the hover restores the normal picture. MouseOut carries the shift state recorded by
    // the last mousePress.
    m_overTimer.stop();
    m_isHovering = 0;
    m_currentPicture = m_normalPicture;
    raise(EventIds::MouseOut, {Variant(std::int16_t(m_lastShift))});
    Refresh();
    if (m_isPressed == 1) {
        // Held and away: show it released until the pointer comes back.
        m_isPressed = 0;
        Refresh();
        // Only the picture is released. The flag is set again without a repaint, so the next
        // Refresh, for example when a new hover starts, draws the face pressed again.
        m_isPressed = 1;
    }
}

// ---- Drawing -------------------------------------------------------------

void vkPress::clearSurface(QPainter& p, std::uint32_t color) {
    // The colour is also kept as the surface back colour. The bevel frames shade from it, and the
    // next Refresh pre-fills the image with it.
    m_surfaceBackColor = color;
    p.fillRect(m_image.rect(), TranslateColor(color));
}

void vkPress::Refresh() {
    if (!m_surface) return;
    // The image is reallocated only when the size changes, and it is at least 1x1.
    const QSize size(std::max(m_surfaceWidth, 1), std::max(m_surfaceHeight, 1));
    if (m_image.size() != size) m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(TranslateColor(m_surfaceBackColor));
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing, false);
        paintBackground(p);
        if (m_buttonStyle != gbNoBorder) paintFace(p);
        // The layout is computed after the face and before the picture, because drawPicture and
        // drawButtonCaption read `m_layout`.
        calcLayout();
        drawPicture(p);
    }
    // The first painter ends before the focus rectangle, because drawFocusRect changes the image
    // pixel by pixel. WinXP shows focus with its own face lines instead.
    if (m_isFocused == 1 && m_showFocusRect && m_buttonStyle != gbWinXP) drawFocusRect();
    {
        QPainter p(&m_image);
        // The caption is drawn last, over the focus rectangle, so it is never inverted.
        drawButtonCaption(p);
    }
    m_surface->update();
}

namespace {
// Draws a one-pixel line in a plain colour. Horizontal and vertical lines stop one pixel short of
// the end point. Example: (0,5) to (10,5) paints x from 0 to 9; (3,5) to (3,5) paints nothing.
void SolidLine(QPainter& p, int x1, int y1, int x2, int y2, std::uint32_t plain) {
    // The end point is not drawn.
    p.setPen(QPen(ColorOf(plain), 0));
    if (y1 == y2) {
        if (x2 == x1) return;
        p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y1);
    } else if (x1 == x2) {
        p.drawLine(x1, y1, x1, y2 > y1 ? y2 - 1 : y2 + 1);
    } else {
        p.drawLine(x1, y1, x2, y2);
    }
}

// A rectangle in a stored colour: filled, or its one-pixel frame inside.
void Box(QPainter& p, int x1, int y1, int x2, int y2, std::uint32_t color, bool fill) {
    const QColor c = TranslateColor(color);
    // Edges are exclusive, so Box(0,0,75,23) frames x 0..74 and y 0..22, and an empty or inverted
    // rectangle draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    if (fill) {
        p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), c);
        return;
    }
    p.fillRect(QRect(x1, y1, x2 - x1, 1), c);
    p.fillRect(QRect(x1, y2 - 1, x2 - x1, 1), c);
    p.fillRect(QRect(x1, y1, 1, y2 - y1), c);
    p.fillRect(QRect(x2 - 1, y1, 1, y2 - y1), c);
}
} // namespace

void vkPress::paintBackground(QPainter& p) {
    // WinXP draws its whole face in drawXPFace, so it gets no separate background.
    if (m_buttonStyle == gbWinXP) return;
    if (m_buttonStyle == gbOfficeXP) {
        // OfficeXP paints its back colour unless it is transparent and not pressed. A hover or
        // press colour is then painted over that.
        if (m_isPressed == 1 || !m_transparentBG) clearSurface(p, m_backColor);
        else copyParentBackground(p);
        const qv::ui::RgbParts hl = qv::ui::SplitRGB(Plain(qv::ui::Highlight));
        // The default hover and press colours are derived from the system highlight colour. Custom
        // colours replace them when XPDefaultColors is off.
        const std::uint32_t base = qv::ui::ComposeRGB(int(hl.red), int(hl.green), int(hl.blue));
        if (m_isHovering == 1 && m_isPressed == 0)
            clearSurface(p, m_xpDefaultColors ? qv::ui::OffsetRGB(base, 171, 154, 108) : m_xpColorHover);
        if (m_isPressed == 1)
            clearSurface(p, m_xpDefaultColors ? qv::ui::OffsetRGB(base, 156, 139, 108) : m_xpColorPressed);
        return;
    }
    // Other opaque styles keep the fill Refresh already made.
    if (m_transparentBG) copyParentBackground(p);
}

void vkPress::copyParentBackground(QPainter& p) {
    // The container's background picture, taken as lying at its top left
    // corner at natural size; without one the cleared surface stays.
    if (!m_surface || !m_surface->parentWidget()) return;
    const QBrush brush = m_surface->parentWidget()->palette().brush(QPalette::Window);
    const QImage picture = brush.textureImage();
    if (picture.isNull()) return;
    // The source rectangle is the surface's geometry in parent coordinates, so the button shows
    // the part of the picture behind it.
    p.drawImage(QPoint(0, 0), picture, QRect(m_surface->x(), m_surface->y(), m_surfaceWidth, m_surfaceHeight));
}

void vkPress::paintFace(QPainter& p) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    // In design mode a fixed face is drawn for each style, with no hover, press or default frame.
    if (!userMode()) {
        if (m_buttonStyle == gbWinXP) drawXPFace(p, 0, false);
        else if (m_buttonStyle == gbOfficeXP) paintBackground(p);
        else drawRaisedBorder(p);
        return;
    }
    if (m_buttonStyle == gbOfficeXP) {
        // In run mode OfficeXP draws only a one-pixel frame in the fore colour, while hovered or
        // when XPShowBorderAlways is set.
        if (m_isHovering == 1 || m_xpShowBorderAlways) Box(p, 0, 0, w, h, m_foreColor, false);
        return;
    }
    if (m_buttonStyle == gbWinXP) {
        if (m_isPressed == 1) drawXPFace(p, 2, false);
        else drawXPFace(p, 0, m_isHovering == 1);
        return;
    }
    if (m_isPressed == 1) drawSunkenBorder(p);
    if (m_isHovering == 1 && m_isPressed == 0) drawRaisedBorder(p);
    // Styles other than gbStandard stay flat until hovered or pressed.
    if (m_isHovering == 0 && m_isPressed == 0 && m_buttonStyle == gbStandard) drawRaisedBorder(p);
    const bool isDefault = m_site && m_site->extenderDefault();
    // The default frame is drawn when the site marks the button as default, or when a gbStandard
    // button has focus and is not pressed.
    if (isDefault || (m_isFocused == 1 && m_buttonStyle == gbStandard && m_isPressed == 0))
        drawDefaultFrame(p, Plain(m_surfaceBackColor), m_bevel, m_bevelDepth);
}

void vkPress::drawRaisedBorder(QPainter& p) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    if (m_bevel > 1) {
        drawBevelRaised(p, Plain(m_surfaceBackColor), m_bevel, m_bevelDepth);
        return;
    }
    Box(p, 0, 0, w, h, qv::ui::ButtonShadow, false);
    // The highlight box extends one pixel past the image, so only its top and left edges show,
    // overwriting the shadow's. The result is a highlight top-left and a shadow bottom-right;
    // drawSunkenBorder swaps the two colours.
    Box(p, 0, 0, w + 1, h + 1, qv::ui::ButtonHighlight, false);
}

void vkPress::drawSunkenBorder(QPainter& p) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    if (m_bevel > 1) {
        drawBevelSunken(p, Plain(m_surfaceBackColor), m_bevel, m_bevelDepth);
        return;
    }
    Box(p, 0, 0, w, h, qv::ui::ButtonHighlight, false);
    Box(p, 0, 0, w + 1, h + 1, qv::ui::ButtonShadow, false);
}

void vkPress::drawBevelRaised(QPainter& p, std::uint32_t c, int n, int s) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    std::uint32_t k = c;
    // Draws n+1 frames from inset n out to the edge, each darkened by s from the one before, so
    // the outer frame is darkest. The lightened top and left lines then overwrite half of each
    // frame.
    for (int i = n; i >= 0; --i) {
        k = qv::ui::DarkenColor(k, s);
        Box(p, i, i, w - i, h - i, k, false);
    }
    k = c;
    for (int i = n; i >= 0; --i) {
        k = qv::ui::LightenColor(k, s);
        SolidLine(p, i, i, w - i - 1, i, k);
        SolidLine(p, i, i, i, h - i - 1, k);
    }
}

void vkPress::drawBevelSunken(QPainter& p, std::uint32_t c, int n, int s) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    std::uint32_t k = c;
    for (int i = n; i >= 0; --i) {
        k = qv::ui::LightenColor(k, s);
        Box(p, i, i, w - i, h - i, k, false);
    }
    k = c;
    for (int i = n; i >= 0; --i) {
        k = qv::ui::DarkenColor(k, s);
        SolidLine(p, i, i, w - i - 1, i, k);
        SolidLine(p, i, i, i, h - i - 1, k);
    }
}

void vkPress::drawDefaultFrame(QPainter& p, std::uint32_t c, int n, int s) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    if (n > 1) {
        // A bevelled default frame uses a step three larger than the plain raised bevel, so it
        // stands out.
        drawBevelRaised(p, c, n, s + 3);
        return;
    }
    // The shadow box is one pixel narrower and shorter, so its right and bottom lines sit one
    // pixel inside the edge.
    Box(p, 0, 0, w - 1, h - 1, qv::ui::ButtonShadow, false);
    Box(p, 0, 0, w + 1, h + 1, qv::ui::ButtonHighlight, false);
}

void vkPress::drawXPFace(QPainter& p, int state, bool hovered) {
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    const std::uint32_t dark = Plain(qv::ui::ButtonDarkShadow);
    // Marks the pixel diagonally inside each corner. makeXPRegion keeps these pixels while cutting
    // the three outer corner pixels.
    auto corners = [&](std::uint32_t c) {
        const QColor q = ColorOf(c);
        p.fillRect(1, 1, 1, 1, q);
        p.fillRect(1, h - 2, 1, 1, q);
        p.fillRect(w - 2, 1, 1, 1, q);
        p.fillRect(w - 2, h - 2, 1, 1, q);
    };
    Box(p, 0, 0, w, h, m_backColor, true);
    // A disabled button gets the same flat face in every state and skips the pressed and hover
    // drawing.
    if (!isEnabled()) {
        const std::uint32_t base = ShiftColor(Plain(m_backColor), 48);
        Box(p, 0, 0, w, h, ShiftColor(base, -24), true);
        Box(p, 0, 0, w, h, ShiftColor(base, -84), false);
        corners(ShiftColor(base, -72));
        return;
    }
    if (state == 0) {
        const std::uint32_t u = ShiftColor(Plain(m_backColor), 48);
        for (int i = 1; i <= h; ++i)
            SolidLine(p, 0, i, w, i, ShiftColor(u, qv::ui::RoundHalfEven(-(25.0 / h) * i)));
        Box(p, 0, 0, w, h, dark, false);
        corners(dark);
        if (m_isFocused == 1) {
            // The focus lines are drawn only in state 0, so a pressed WinXP button shows no focus.
            const std::uint32_t focus = m_xpDefaultColors ? XPFocusDefault : m_xpColorPressed;
            const std::uint32_t f = Plain(focus);
            Box(p, 1, 2, w - 1, h - 2, focus, false);
            SolidLine(p, 2, h - 2, w - 2, h - 2, ShiftColor(f, -33));
            SolidLine(p, 2, 1, w - 2, 1, ShiftColor(f, 65));
            SolidLine(p, 1, 2, w - 1, 2, ShiftColor(f, 50));
            SolidLine(p, 2, 3, 2, h - 3, ShiftColor(f, 31));
            SolidLine(p, w - 3, 3, w - 3, h - 3, ShiftColor(f, 31));
        } else {
            SolidLine(p, 2, h - 2, w - 2, h - 2, ShiftColor(u, -48));
            SolidLine(p, 1, h - 3, w - 2, h - 3, ShiftColor(u, -32));
            SolidLine(p, w - 2, 2, w - 2, h - 2, ShiftColor(u, -36));
            SolidLine(p, w - 3, 3, w - 3, h - 3, ShiftColor(u, -24));
            SolidLine(p, 2, 1, w - 2, 1, ShiftColor(u, 16));
            SolidLine(p, 1, 2, w - 2, 2, ShiftColor(u, 10));
            SolidLine(p, 1, 2, 1, h - 2, ShiftColor(u, -5));
            SolidLine(p, 2, 3, 2, h - 3, ShiftColor(u, -10));
        }
        if (hovered) {
            // A hover colour stored as a system colour is translated before
            // it is shaded, so the lines are shades of the colour shown.
            const std::uint32_t hover = m_xpDefaultColors ? XPHoverDefault : m_xpColorHover;
            const std::uint32_t o = Plain(hover);
            Box(p, 1, 2, w - 1, h - 2, hover, false);
            SolidLine(p, 2, h - 2, w - 2, h - 2, ShiftColor(o, -40));
            SolidLine(p, 2, 1, w - 2, 1, ShiftColor(o, 90));
            SolidLine(p, 1, 2, w - 1, 2, ShiftColor(o, 35));
            SolidLine(p, 2, 3, 2, h - 3, ShiftColor(o, 20));
            SolidLine(p, w - 3, 3, w - 3, h - 3, ShiftColor(o, 20));
        }
        return;
    }
    if (state == 2) {
        // The pressed face starts 32 darker, and its gradient runs from the bottom up, with the
        // highlight lines moved to the bottom and right.
        const std::uint32_t u = ShiftColor(ShiftColor(Plain(m_backColor), 48), -32);
        for (int i = 1; i <= h; ++i)
            SolidLine(p, 0, h - i, w, h - i, ShiftColor(u, qv::ui::RoundHalfEven(-(15.0 / h) * i)));
        Box(p, 0, 0, w, h, dark, false);
        corners(dark);
        SolidLine(p, 2, h - 2, w - 2, h - 2, ShiftColor(u, 16));
        SolidLine(p, 1, h - 3, w - 2, h - 3, ShiftColor(u, 10));
        SolidLine(p, w - 2, 2, w - 2, h - 2, ShiftColor(u, 5));
        SolidLine(p, w - 3, 3, w - 3, h - 3, u);
        SolidLine(p, 2, 1, w - 2, 1, ShiftColor(u, -32));
        SolidLine(p, 1, 2, w - 2, 2, ShiftColor(u, -24));
        SolidLine(p, 1, 2, 1, h - 2, ShiftColor(u, -32));
        SolidLine(p, 2, 2, 2, h - 2, ShiftColor(u, -22));
    }
}

// Removes three pixels at each corner, for example (0,0), (1,0) and (0,1), so the widget's shape
// has rounded corners. The mask is rebuilt on every resize while the style is WinXP.
void vkPress::makeXPRegion() {
    if (!m_surface) return;
    const int w = m_surfaceWidth, h = m_surfaceHeight;
    QRegion region(0, 0, w, h);
    const QPoint cut[] = {{0, 0}, {1, 0}, {0, 1}, {w - 2, 0}, {w - 1, 0}, {w - 1, 1},
                          {0, h - 1}, {1, h - 1}, {0, h - 2}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
    for (const QPoint& pt : cut) region -= QRegion(pt.x(), pt.y(), 1, 1);
    m_surface->setMask(region);
}

void vkPress::calcLayout() {
    const bool hasPicture = static_cast<bool>(m_currentPicture);
    const bool hasCaption = !m_caption.isEmpty();
    int tw = 0, th = 0;
    // The caption is measured only when it will be placed: whenever there is no picture (an empty
    // caption measures 0x0 and is centred), or when it has text.
    if (!hasPicture || hasCaption) {
        const Rect inner{4, 4, m_surfaceWidth - 4, m_surfaceHeight - 4};
        const QFontMetrics fm(m_surface ? m_surface->font() : m_font->font());
        // The caption is measured word-wrapped within the inner width, with '&' shown as a
        // mnemonic, so a doubled "&&" counts as one character.
        const QRect measured =
            fm.boundingRect(QRect(0, 0, std::max(inner.width(), 1), std::max(inner.height(), 1)),
                            Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption);
        tw = measured.width();
        th = measured.height();
    }
    // The previous layout is passed in, so rectangles the rules do not set keep their last place.
    m_layout = CalcLayout(m_surfaceWidth, m_surfaceHeight, hasPicture, hasCaption, tw, th, m_pictureWidth,
                          m_pictureHeight, m_picturePosition, m_layout);
}

void vkPress::drawButtonCaption(QPainter& p) {
    if (m_caption.isEmpty()) return;
    p.setFont(m_surface ? m_surface->font() : m_font->font());
    Rect r = m_layout.caption;
    // A pressed button, in any style but OfficeXP, shifts the caption one pixel down and right.
    if (m_isPressed == 1 && m_buttonStyle != gbOfficeXP) r = Rect{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    auto draw = [&](const Rect& at, const QColor& color) {
        p.setPen(color);
        p.drawText(QRect(at.left, at.top, at.width(), at.height()), flags, m_caption);
    };
    if (isEnabled()) {
        draw(r, TranslateColor(m_foreColor));
    } else {
        // A disabled caption is embossed: first in the highlight colour one pixel down and right,
        // then in the shadow colour at the real place.
        draw(Rect{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, TranslateColor(qv::ui::ButtonHighlight));
        draw(r, TranslateColor(qv::ui::ButtonShadow));
    }
}

namespace {
// Pictures with an alpha channel draw as icons (their own transparency);
// others as bitmaps whose mask colour is left transparent.
bool IsIcon(const QImage& image) { return image.hasAlphaChannel(); }

QImage Stretched(const QImage& image, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    if (image.width() == w && image.height() == h) return image;
    // Nearest-pixel scaling creates no blended colours, so pixels of the mask colour still match
    // exactly after stretching.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The masked copy: pixels of the mask colour stay transparent.
QImage Masked(const QImage& image, QRgb mask) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == (mask & 0xFFFFFFu)) line[x] = 0;
    }
    return out;
}

// One colour over the pixels `shape` marks, clear elsewhere.
QImage Silhouette(const QImage& shape, const QColor& color) {
    QImage out(shape.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb c = color.rgb();
    for (int y = 0; y < shape.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            if (qAlpha(in[x]) >= 128) line[x] = c;
    }
    return out;
}

// The state drawing of a picture: a grey silhouette, or the embossed
// disabled look (the shape in the 3-D highlight one pixel down and right,
// then in the button shadow).
void DrawState(QPainter& p, const QImage& shape, QPoint at, bool grey) {
    if (grey) {
        p.drawImage(at, Silhouette(shape, QColor(146, 146, 146)));
        return;
    }
    p.drawImage(at + QPoint(1, 1), Silhouette(shape, TranslateColor(qv::ui::ButtonHighlight)));
    p.drawImage(at, Silhouette(shape, TranslateColor(qv::ui::ButtonShadow)));
}
} // namespace

void vkPress::drawPicture(QPainter& p) {
    if (!m_currentPicture) return;
    const Rect saved = m_layout.picture;
    int d = 0;
    // A hovered OfficeXP picture is lifted 3 pixels up and left over a grey shadow at its real
    // place. A pressed picture in other styles sinks 1 pixel. Example: a picture at (7,4) draws
    // its shadow at (7,4) and itself at (4,1).
    if (m_isHovering == 1 && m_isPressed == 0 && m_buttonStyle == gbOfficeXP) d = -3;
    else if (m_isPressed == 1 && m_buttonStyle != gbOfficeXP) d = 1;
    const Rect moved{saved.left + d, saved.top + d, saved.right + d, saved.bottom + d};
    const QImage picture = m_currentPicture->image();
    if (picture.isNull()) return;   // an empty picture keeps its place only
    auto draw = [&](bool normal, const Rect& place, bool grey) {
        if (IsIcon(picture)) drawIconPicture(p, picture, normal, place, grey);
        else drawBitmapPicture(p, picture, normal, place, grey);
    };
    if (isEnabled()) {
        if (d == -3) draw(false, saved, true);
        draw(true, moved, false);
    } else {
        // A disabled picture is drawn only in the embossed state look.
        draw(false, moved, false);
    }
}

void vkPress::drawBitmapPicture(QPainter& p, const QImage& picture, bool normal, const Rect& place, bool grey) {
    const QRgb mask = TranslateColor(m_maskColor).rgb();
    const QPoint at(place.left, place.top);
    // The picture is first brought to its original size and then to the drawn size, so both
    // drawing paths start from the same image.
    const QImage natural = Stretched(picture.convertToFormat(QImage::Format_RGB32), m_originalPicSizeW, m_originalPicSizeH);
    if (normal) {
        p.drawImage(at, Masked(Stretched(natural, m_pictureWidth, m_pictureHeight), mask));
        return;
    }
    // Masked pixels become white, and white is what the state drawing leaves out.
    QImage white(natural.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    {
        QPainter w(&white);
        w.drawImage(0, 0, Masked(natural, mask));
    }
    // Painting the masked picture over white turns masked pixels white. Masking out white then
    // drops both those pixels and the picture's own white pixels from the silhouette.
    const QImage shape = Masked(Stretched(white, m_pictureWidth, m_pictureHeight), qRgb(255, 255, 255));
    DrawState(p, shape, at, grey);
}

void vkPress::drawIconPicture(QPainter& p, const QImage& picture, bool normal, const Rect& place, bool grey) {
    const QPoint at(place.left, place.top);
    if (normal) {
        // The icon is scaled straight into the placed rectangle, which has the drawn picture size.
        p.drawImage(QRect(at, QSize(place.width(), place.height())), picture);
        return;
    }
    const QImage natural = Stretched(picture, m_originalPicSizeW, m_originalPicSizeH);
    DrawState(p, Stretched(natural, place.width(), place.height()), at, grey);
}

void vkPress::drawFocusRect() {
    // The dotted focus rectangle inverts every other pixel of its frame.
    const Rect& r = m_focusRect;
    if (r.width() <= 0 || r.height() <= 0) return;
    auto invert = [&](int x, int y) {
        // Only pixels whose x+y is even are inverted, which gives the dotted look. XOR with
        // 0xFFFFFF flips the colour channels and leaves alpha alone.
        if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height() || ((x + y) & 1)) return;
        m_image.setPixel(x, y, m_image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        // The top and bottom rows include the corners and the side columns skip them. With a
        // one-pixel-tall or one-pixel-wide rectangle, the second edge is skipped, so no pixel is
        // inverted twice and restored.
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
}

} // namespace sKEMCommandButton
