/*
 * Implements the check box control: a surface widget holding the 16 x 16 box, the caption label
 * and a focus rectangle, all driven by the vkTick object through its property lets and the
 * surface's input. Mouse and key input on any part goes through vkTickSurface, which holds a
 * reference on the control for each call because an event handler may release it. Value picks the
 * strip's row and the state picks the look, so the box always shows cell 4 x value + look. A 10 ms
 * timer watches the pointer and, once it is outside the surface, restores the idle picture and
 * raises MouseOut.
 */
#include "controls/vkTick/vkTick.h"

#include "controls/vkTick/CheckStrip.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/FitText.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace sKEMCheckBox {

using qv::Variant;

namespace {

// Label colour while disabled, used whatever ForeColor says.
constexpr std::uint32_t DisabledText = 0x92A1A1;

Variant Bool(bool on) { return Variant(on ? qv::VariantTrue : qv::VariantFalse); }
// Colours travel as signed 32-bit longs; 0x8000000F becomes a negative long and ToColor casts it
// back to the same bits.
Variant Color(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ToColor(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }

// The caption label: an "&" marks the next letter as the access key and
// shows as its underline, as labels of the platform show it ("&&" is one
// "&"). The text keeps the "&" for the Caption property.
class CaptionLabel final : public QLabel {
public:
    explicit CaptionLabel(QWidget* parent) : QLabel(parent) { qv::ui::LeaveTextToLabel(this); }
    // Measured with TextShowMnemonic so the "&" takes no width: "&OK" sizes as "OK".
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        return fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text()) +
               QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // Minimum equals preferred, so a layout never squeezes the label below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A caption longer than the label shows its start and "…", its whole
    // (without the access key's mark) in the tooltip.
    void paintEvent(QPaintEvent*) override {
        // CutToWidth reports through `cut` whether it shortened the text; an empty string goes to
        // the tooltip when the caption fits.
        bool cut = false;
        const QString shown =
            qv::ui::CutToWidth(fontMetrics(), text(), contentsRect().width(), Qt::TextShowMnemonic, &cut);
        qv::ui::ShowWholeInTip(this, cut ? QString(text()).remove(QLatin1Char('&')) : QString());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         shown);
    }
};

} // namespace

// The control's window: box, label and focus rectangle sit on it; mouse
// input over any of them reaches the control. Handlers hold a reference to
// the control, which a handler of its events may release.
class vkTickSurface final : public QWidget {
public:
    // Mouse tracking delivers moves with no button held, which the hover look needs; focus goes to
    // the box, never to the surface.
    vkTickSurface(vkTick* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setMouseTracking(true);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }
    // A box that holds the keyboard gives it up while this is still the
    // surface: the base class would take it later, and the box's focus
    // handler would then reach a surface already gone.
    ~vkTickSurface() override {
        // With the owner cleared first, focus-out handlers reached through clearFocus find no
        // control to call.
        m_owner = nullptr;
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    }
    void detach() { m_owner = nullptr; }

    template <class F>
    void withOwner(F&& f) {
        if (!m_owner) return;
        // The reference keeps the control alive until f returns, even if an event handler inside f
        // releases every other reference.
        qv::ComPtr<vkTick> hold(m_owner);
        f(*m_owner);
    }

    // Mouse input of the surface or one of its parts, in that widget's own coordinates.
    bool mouse(QWidget* from, QMouseEvent* e) {
        // Coordinates belong to `from`, so a move over the label reports label-relative x and y.
        const QPointF pos = e->position();
        const float x = float(pos.x()), y = float(pos.y());
        const int shift = qv::ui::ShiftCode(e->modifiers());
        switch (e->type()) {
        case QEvent::MouseMove: {
            const int buttons = qv::ui::ButtonsCode(e->buttons());
            withOwner([&](vkTick& o) { o.pointerOver(buttons, shift, x, y); });
            return true;
        }
        case QEvent::MouseButtonPress: {
            const int button = qv::ui::ButtonCode(e->button());
            // The part and button of the press are remembered so the release can decide whether it
            // was a click.
            m_pressedIn = from;
            m_pressedButton = button;
            withOwner([&](vkTick& o) { o.buttonDown(button, shift, x, y); });
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is no new click.
            m_pressedIn = nullptr;
            return true;
        case QEvent::MouseButtonRelease: {
            const int button = qv::ui::ButtonCode(e->button());
            // A click needs press and release with the left button (code 1) in the same part, the
            // pointer still inside that part; pressing on the label and releasing on the box is no
            // click.
            const bool click = m_pressedIn == from && button == 1 && m_pressedButton == 1 &&
                               from->rect().contains(pos.toPoint());
            // Releasing some other button leaves a pending left press intact.
            if (button == m_pressedButton) m_pressedIn = nullptr;
            // A MouseUp handler may destroy the surface; `self` then turns null and clickStep is
            // skipped.
            QPointer<QWidget> self(this);
            withOwner([&](vkTick& o) {
                o.buttonUp(button, shift, x, y);
                if (click && self) o.clickStep();
            });
            return true;
        }
        default:
            return false;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the parts are filtered, the surface's own events reach its handlers below;
        // returning true keeps the part from handling the mouse event itself.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this) {
            switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                return mouse(w, static_cast<QMouseEvent*>(event));
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(this, e); }
    void mousePressEvent(QMouseEvent* e) override { mouse(this, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(this, e); }
    void resizeEvent(QResizeEvent*) override {
        withOwner([](vkTick& o) { o.layout(); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        // KeyAscii is zero for keys without a character, so only keys with one add KeyPress after
        // KeyDown.
        const int code = qv::ui::KeyCode(*e), shift = qv::ui::ShiftCode(e->modifiers()), ascii = qv::ui::KeyAscii(*e);
        withOwner([&](vkTick& o) {
            o.surfaceKey(EventIds::KeyDown, code, shift);
            if (ascii) o.surfaceKey(EventIds::KeyPress, ascii, 0);
        });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const int code = qv::ui::KeyCode(*e), shift = qv::ui::ShiftCode(e->modifiers());
        withOwner([&](vkTick& o) { o.surfaceKey(EventIds::KeyUp, code, shift); });
    }

private:
    vkTick* m_owner;
    QPointer<QWidget> m_pressedIn;
    int m_pressedButton = 0;
};

// The 16 x 16 box: shows one cell of the strip and takes the focus.
class vkTickBox final : public QWidget {
public:
    explicit vkTickBox(vkTickSurface* surface) : QWidget(surface), m_surface(surface) {
        setFixedSize(CellSize, CellSize);
        // StrongFocus lets both Tab and a click give the box the keyboard.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }
    void setCell(const QImage& image) {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The background is painted first; a null cell leaves just that background.
        p.fillRect(rect(), qv::ui::TranslateColor(qv::ui::WindowBackground));
        if (!m_image.isNull()) p.drawImage(0, 0, m_image);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Keys typed in the box stay with the box.
        const int ascii = qv::ui::KeyAscii(*e);
        m_surface->withOwner([&](vkTick& o) { o.boxKey(ascii); });
    }
    // Left empty so releases in the box don't propagate to the surface and raise KeyUp.
    void keyReleaseEvent(QKeyEvent*) override {}
    void focusInEvent(QFocusEvent*) override {
        m_surface->withOwner([](vkTick& o) { o.boxFocus(true); });
    }
    void focusOutEvent(QFocusEvent*) override {
        m_surface->withOwner([](vkTick& o) { o.boxFocus(false); });
    }

public:
    using QWidget::focusNextPrevChild;

private:
    vkTickSurface* m_surface;
    QImage m_image;
};

// The dotted rectangle round the label while the box has the focus.
class vkTickFocusRect final : public QWidget {
public:
    explicit vkTickFocusRect(QWidget* parent) : QWidget(parent) {
        // Clicks pass through to the label beneath, whose filter reports them to the surface.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Pen width 0 draws a one-pixel cosmetic line.
        p.setPen(QPen(qv::ui::TranslateColor(0x800000), 0, Qt::DotLine));
        // Shrunk by one so the right and bottom lines fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The variant is held by reference and must outlive the control.
vkTick::vkTick(qv::ModuleState& module, const TickVariant& variant) : ControlObject(module, qv::Guid::parse(variant.interfaceId)), m_variant(variant) {
    m_font = qv::NewFont(QApplication::font());
    m_hoverTimer.setInterval(10);
    QObject::connect(&m_hoverTimer, &QTimer::timeout, [this] {
        // Each tick holds a reference so a MouseOut handler that releases the control doesn't
        // destroy it mid-call.
        qv::ComPtr<vkTick> hold(this);
        hoverTick();
    });
}

vkTick::~vkTick() {
    m_hoverTimer.stop();
    // A surface that outlives the control stops calling back into it.
    if (m_surface) m_surface->detach();
}

QWidget* vkTick::createSurface(QWidget* parent) {
    // A second call returns the existing surface and ignores the new parent.
    if (m_surface) return m_surface;
    m_surface = new vkTickSurface(this, parent);
    m_box = new vkTickBox(m_surface);
    // The filters let the surface see the box's and label's mouse events before they do.
    m_box->installEventFilter(m_surface);
    m_label = new CaptionLabel(m_surface);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAutoFillBackground(false);
    m_label->setMouseTracking(true);
    m_label->installEventFilter(m_surface);
    // Both libraries' boxes take Tab, show where the keyboard is and answer
    // its keys: a clerk at the keyboard reaches and ticks every check box.
    m_focusRect = new vkTickFocusRect(m_surface);
    m_focusRect->hide();
    // The focus given to the control (SetFocus) is the box's.
    m_surface->setFocusProxy(m_box);
    // 1215 x 255 twips is 81 x 17 pixels where a pixel is 15 twips.
    m_surface->resize(qv::ui::TwipsSize(1215, 255));
    // Shows the unchecked idle cell until properties arrive; layout needs every part made above.
    showCell(0);
    layout();
    applyBackColor();
    m_hoverTimer.start();   // runs from the start; the first tick outside raises MouseOut
    return m_surface;
}

QWidget* vkTick::surface() const { return m_surface.data(); }

void vkTick::changed(const char* name) {
    // Nothing is reported without a site or while stored properties are being read.
    if (m_site && !m_reading) m_site->propertyChanged(QString::fromLatin1(name));
}

void vkTick::raise(qv::DispId id, qv::Args&& args) { m_events.raise(id, args); }

// Enabled lives only on the surface: without one the control reports enabled, and setEnabled has
// nowhere to keep the flag.
bool vkTick::isEnabled() const { return !m_surface || m_surface->isEnabled(); }

// ---- Stored properties ---------------------------------------------------

void vkTick::initProperties() {
    // A new control takes its caption from the site's display name, is unchecked, uses the ambient
    // font and has black text on the system colour 0x8000000F.
    setCaption(m_site ? m_site->ambientDisplayName() : QString());
    setEnabled(true);
    setValue(0);
    setFont(qv::NewFont(m_site ? m_site->ambientFont() : QApplication::font()));
    setBackColor(0x8000000Fu);
    setForeColor(0);
}

void vkTick::readProperties(const qv::com::PropertyBag& bag) {
    // Values read back through the lets are no changes to save.
    m_reading = true;
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    // Each read falls back to the same default its write names in writeProperties, so both sides
    // agree on an omitted value.
    setValue(bag.read(QStringLiteral("Value"), 0).toLong());
    setCaption(bag.read(QStringLiteral("Caption"), name).toText());
    setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    setFont(qv::NewFont(bag.readFont(QStringLiteral("Font"), ambient)));
    setBackColor(ToColor(bag.read(QStringLiteral("BackColor"), Color(0x8000000Fu))));
    setForeColor(ToColor(bag.read(QStringLiteral("ForeColor"), Color(0))));
    m_reading = false;
}

void vkTick::writeProperties(qv::com::PropertyBag& bag) const {
    const QString name = m_site ? m_site->ambientDisplayName() : QString();
    const QFont ambient = m_site ? m_site->ambientFont() : QApplication::font();
    // Falls back to the ambient font when no font object is set.
    bag.writeFont(QStringLiteral("Font"), m_font ? m_font->font() : ambient, ambient);
    bag.write(QStringLiteral("Value"), m_value, 0);
    bag.write(QStringLiteral("Caption"), m_label ? m_label->text() : QString(), name);
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    bag.write(QStringLiteral("BackColor"), Color(m_backColor), Color(0x8000000Fu));
    bag.write(QStringLiteral("ForeColor"), Color(m_foreColor), Color(0));
}

// ---- Dispatch ------------------------------------------------------------

qv::DispId vkTick::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"Enabled", DispIds::Enabled}, {"Value", DispIds::Value},         {"Caption", DispIds::Caption},
        {"Font", DispIds::Font},       {"BackColor", DispIds::BackColor}, {"ForeColor", DispIds::ForeColor},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT vkTick::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                           qv::ExcepInfo* error) {
    // Keeps the control alive until the member returns, whatever the code it calls back into does.
    qv::ComPtr<vkTick> hold(this);
    // invokeMember signals failure by throwing MemberResult, which GuardMember receives along with
    // the error info.
    return qv::com::GuardMember("vkTick", error, [&] {
        invokeMember(id, kind, args, result);
        return qv::S_OK;
    });
}

void vkTick::invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result) {
    const bool put = kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF);
    // A let or set takes its new value from the last argument, so one with no arguments cannot
    // proceed.
    if (put && args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
    const Variant value = put ? args.back() : Variant();
    Variant out;
    switch (id) {
    case DispIds::Enabled:
        if (put) setEnabled(value.toBool());
        else out = Bool(isEnabled());
        break;
    case DispIds::Value:
        if (put) setValue(value.toLong());
        else out = Variant(m_value);
        break;
    case DispIds::Caption:
        if (put) setCaption(value.toTextOrEmpty());
        else out = m_label ? m_label->text() : QString();
        break;
    case DispIds::Font:
        if (put) {
            const auto font = qv::FontOf(value);
            // Only a font object is accepted; anything else fails with a type mismatch.
            if (!font) throw qv::com::MemberResult{qv::DISP_E_TYPEMISMATCH};
            setFont(font);
        } else {
            // Returns the control's own font object through IUnknown.
            out = Variant(qv::ComPtr<qv::IUnknown>(m_font.get()));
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
    default:
        throw qv::com::MemberResult{qv::DISP_E_MEMBERNOTFOUND};
    }
    // A get with a null result pointer still runs and its value is dropped.
    if (result) *result = out;
}

// ---- Property lets -------------------------------------------------------

void vkTick::setEnabled(bool on) {
    if (m_surface) m_surface->setEnabled(on);
    // The enabled state decides the idle look (3 when off) and the label's grey, so both are
    // refreshed.
    boxStep();
    applyLabelColor();
}

void vkTick::setValue(std::int32_t value) {
    m_value = value;   // stored as given; a value outside 0..2 keeps the last picture
    // boxStep shows the idle look even while the pointer is over the box; the next move brings
    // back the hover look. Setting Value raises no Click.
    boxStep();
    changed("Value");
}

void vkTick::setCaption(const QString& caption) {
    if (m_label) {
        m_label->setText(caption);
        // adjustSize fits the label to the new text before layout centres it.
        m_label->adjustSize();
    }
    layout();
    changed("Caption");
}

void vkTick::setFont(const qv::ComPtr<qv::IFontObject>& font) {
    m_font = font;
    // font must not be null; every caller here passes NewFont's result or a FontOf result already
    // checked.
    if (m_surface) m_surface->setFont(font->font());
    if (m_label) {
        m_label->setFont(font->font());
        m_label->adjustSize();
    }
    layout();
    changed("Font");
}

void vkTick::setBackColor(std::uint32_t color) {
    m_backColor = color;
    changed("BackColor");
    applyBackColor();
}

void vkTick::applyBackColor() {
    if (!m_surface) return;
    QPalette palette = m_surface->palette();
    // TranslateColor resolves system colour values such as the default 0x8000000F.
    palette.setColor(QPalette::Window, qv::ui::TranslateColor(m_backColor));
    m_surface->setPalette(palette);
}

void vkTick::setForeColor(std::uint32_t color) {
    m_foreColor = color;
    changed("ForeColor");
    applyLabelColor();
}

void vkTick::applyLabelColor() {
    if (!m_label) return;
    const QColor c = qv::ui::TranslateColor(isEnabled() ? m_foreColor : DisabledText);
    QPalette palette = m_label->palette();
    // Set for all three groups so the colour holds whether the window is active or not and
    // replaces the style's own greyed text.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, c);
    m_label->setPalette(palette);
}

// ---- Behaviour -----------------------------------------------------------

void vkTick::showCell(int cell) {
    m_cell = cell;
    // m_cell is kept even before the box exists, so cell() stays current.
    if (m_box) m_box->setCell(CheckStripCell(cell));
}

void vkTick::boxStep() {
    // An out-of-range value leaves the previous picture: Value 5 after 1 keeps the checked cell.
    if (m_value < 0 || m_value > 2) return;
    // Idle look: Value 1 gives cell 4 when enabled and cell 7 when disabled.
    showCell(m_value * 4 + (isEnabled() ? 0 : 3));
}

void vkTick::layout() {
    if (!m_surface) return;
    using qv::ui::TwipsToPixels;
    const int heightTw = qv::ui::PixelsToTwips(m_surface->height());
    // The box's 240 twips are centred vertically: a 255-twip control puts it at (255 - 240) / 2 =
    // 7 twips.
    m_box->move(0, TwipsToPixels((heightTw - 240) / 2));
    const int labelH = qv::ui::PixelsToTwips(m_label->height());
    const int labelW = qv::ui::PixelsToTwips(m_label->width());
    const int labelTop = (heightTw - labelH) / 2;
    const int labelLeft = m_variant.labelLeftTwips;
    m_label->move(TwipsToPixels(labelLeft), TwipsToPixels(labelTop));
    if (m_focusRect) {
        // The focus rectangle extends 40 twips left and right of the label, 20 twips above it when
        // the label's top leaves more than 40, and covers the label height plus 40.
        const int top = labelTop > 40 ? labelTop - 20 : labelTop;
        m_focusRect->setGeometry(TwipsToPixels(labelLeft - 40), TwipsToPixels(top), TwipsToPixels(labelW + 80),
                                 TwipsToPixels(labelH + 40));
    }
}

void vkTick::pointerOver(int button, int shift, float x, float y) {
    // Every move restarts the hover timer, which hoverTick stops once the pointer is out.
    m_hoverTimer.start();
    if (!m_surface) return;
    // Positions beyond the surface's size raise nothing; with a button held, Qt keeps sending
    // moves after the pointer leaves.
    if (x < 0 || y < 0 || x > m_surface->width() || y > m_surface->height()) return;
    raise(EventIds::MouseMove, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
    // Look 2 (pressed) while the left button is held, else 1 (hover): Value 0 gives cell 2 or cell
    // 1.
    if (isEnabled() && m_value >= 0 && m_value <= 2) showCell(m_value * 4 + (button == 1 ? 2 : 1));
}

void vkTick::buttonDown(int button, int shift, float x, float y) {
    // Any button shows the pressed look, but only while enabled.
    if (isEnabled() && m_value >= 0 && m_value <= 2) showCell(m_value * 4 + 2);
    raise(EventIds::MouseDown, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void vkTick::buttonUp(int button, int shift, float x, float y) {
    // The picture is left to clickStep, the next move or hoverTick.
    raise(EventIds::MouseUp, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(x), Variant(y)});
}

void vkTick::clickStep() {
    auto flip = [this] {
        // A mixed box clicks to clear, never to checked; other values stay.
        switch (m_value) {
        case Checked: setValue(Unchecked); break;
        case Unchecked: setValue(Checked); break;
        case Mixed: setValue(Unchecked); break;
        default: break;
        }
    };
    // clickBeforeFlip picks the order: Click raised before the flip or after it.
    if (m_variant.clickBeforeFlip) {
        // The handler may set Value; the flip starts from what it left.
        raise(EventIds::Click);
        // If the Click handler set Value to 2, the flip clears it to 0.
        flip();
        // Replaces the pressed look left by buttonDown with the new value's idle cell.
        boxStep();
    } else {
        flip();
        boxStep();
        raise(EventIds::Click);
    }
}

// The letter the label underlines: a press of it is a click of the box.
QString vkTick::accessKeys() const {
    // With no underlined letter the control reports no access key.
    const QChar key = m_label ? qv::ui::CaptionAccessKey(m_label->text()) : QChar();
    return key.isNull() ? QString() : QString(key);
}

void vkTick::accessKeyPressed(QChar) {
    // A disabled box ignores its access key.
    if (isEnabled()) clickStep();
}

void vkTick::boxKey(int keyAscii) {
    // Space (32) clicks; Enter (13) moves the focus to the next control in tab order, as Tab
    // would.
    if (keyAscii == 32) clickStep();
    else if (keyAscii == 13 && m_box) m_box->focusNextPrevChild(true);
}

void vkTick::boxFocus(bool in) {
    if (!m_focusRect) return;
    m_focusRect->setVisible(in);
}

void vkTick::surfaceKey(qv::DispId event, int code, int shift) {
    // KeyPress carries only the character code; KeyDown and KeyUp add the shift state.
    if (event == EventIds::KeyPress) raise(event, {Variant(std::int16_t(code))});
    else raise(event, {Variant(std::int16_t(code)), Variant(std::int16_t(shift))});
}

void vkTick::hoverTick() {
    // The surface may be gone while the timer still runs, so the timer stops itself.
    if (!m_surface) {
        m_hoverTimer.stop();
        return;
    }
    const QPoint at = m_surface->mapFromGlobal(QCursor::pos());
    // Bounds are inclusive as in pointerOver, so a pointer one pixel past the right or bottom edge
    // still counts as inside.
    if (at.x() >= 0 && at.y() >= 0 && at.x() <= m_surface->width() && at.y() <= m_surface->height()) return;
    boxStep();
    // The timer stops before MouseOut is raised, so each exit raises it once; the next move over
    // the control restarts the timer.
    m_hoverTimer.stop();
    raise(EventIds::MouseOut);
}

} // namespace sKEMCheckBox
