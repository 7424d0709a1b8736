/*
 * A toolbar-style button: a picture and a caption on a ToolbarSurface widget, which swaps to a
 * hover picture and shifts by one twip while the pointer is over it. The surface forwards resizes
 * and mouse input to QoraToolbar. QoraToolbar keeps all geometry in twips (two picture boxes and a
 * caption point) and converts it to pixels in place(). Entry is seen in mouseMoved, and exit by a
 * timer that polls the cursor. Nothing is shown until createSurface runs; setters called before
 * that only store their values.
 */
#include "controls/vkStrip/QoraToolbar.h"

#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/com/StdObjects.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace vkStrip {

using qv::Args;
using qv::Variant;
using qv::ui::PixelsToTwips;
using qv::ui::TwipsToPixels;

namespace {

// Period of the watch timer that each pointer move restarts; while the timer runs, hoverWatch
// checks every 10 ms whether the cursor has left.
constexpr int kWatchIntervalMs = 10;
// The caption is hot while hovered, idle at rest, and uses the third colour while a button is
// held; all three are OLE colours passed through TranslateColor.
constexpr std::uint32_t kCaptionHot = 0x0000FF;      // red
constexpr std::uint32_t kCaptionIdle = 0x000000;
constexpr std::uint32_t kCaptionPressed = 0xC0C0C0;

// Packs buttons into the event bit mask: left 1, right 2, middle 4, so left plus right gives 3.
// Moves pass all held buttons; presses and releases pass only the one that changed.
int ButtonCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
// Shift 1, Ctrl 2, Alt 4, so Ctrl+Alt gives 6.
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Yields a null image when the variant holds no picture; setPicture treats that as clearing the
// shown pixmap.
QImage PictureImage(const Variant& v) {
    const auto picture = qv::PictureOf(v);
    return picture ? picture->image() : QImage();
}

// An unset picture is returned as an empty object reference, not as an empty picture object.
Variant PictureVariant(const QImage& image) {
    if (image.isNull()) return Variant(qv::ComPtr<qv::IUnknown>());
    return Variant(qv::ComPtr<qv::IUnknown>(qv::NewPicture(image).get()));
}

// The labels ignore the mouse so that moves, presses and releases over the picture or caption
// reach ToolbarSurface, and through it the owner.
QLabel* Part(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// The widget the host shows. It holds the three labels and, as their parent, the watch timer, and
// it forwards input and resizes to its owner until detach clears the back pointer.
class ToolbarSurface final : public QWidget {
public:
    ToolbarSurface(QoraToolbar* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setMouseTracking(true);
        setAutoFillBackground(true);
        image1 = Part(this, "Image1");
        image2 = Part(this, "Image2");
        label1 = Part(this, "Label1");
        image2->hide();
        // Starting size in twips; Layout then replaces the width and keeps this height.
        resize(qv::ui::TwipsSize(1965, 1230));
    }
    ~ToolbarSurface() override {
        // Reports its own deletion to the owner while still attached. The owner's destructor
        // detaches first, so no call comes back during the owner's own teardown.
        if (m_owner) m_owner->surfaceGone();
    }
    void detach() { m_owner = nullptr; }

    QLabel* image1;
    QLabel* image2;
    QLabel* label1;

protected:
    // Layout resizes the surface, which re-enters this handler; m_inLayout stops that nested call
    // from running Layout a second time.
    void resizeEvent(QResizeEvent*) override {
        if (m_owner && !m_inLayout) {
            m_inLayout = true;
            m_owner->Layout();
            m_inLayout = false;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_owner) m_owner->mouseMoved(ButtonCode(e->buttons()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (m_owner) m_owner->mousePressed(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_owner) m_owner->mouseReleased(ButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(), e->position().y());
    }

private:
    // Raw back pointer, cleared by detach before the owner deletes this widget.
    QoraToolbar* m_owner;
    bool m_inLayout = false;
};

QoraToolbar::QoraToolbar(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(QString::fromLatin1(kIid))) {}

QoraToolbar::~QoraToolbar() {
    if (m_surface) {
        m_surface->detach();
        delete m_surface;
    }
}

// Builds the surface once; later calls return the same widget. Both boxes start 60 twips from the
// top, the caption at x 0, and the normal picture is shown. The stored colour is applied here
// because setColor skipped the palette while no surface existed.
QWidget* QoraToolbar::createSurface(QWidget* parent) {
    if (!m_surface) {
        m_surface = new ToolbarSurface(this, parent);
        m_timer = new QTimer(m_surface);
        m_timer->setInterval(kWatchIntervalMs);
        // The timer is a child of the surface, and the surface is the connection's context, so
        // both go away with the widget.
        QObject::connect(m_timer, &QTimer::timeout, m_surface, [this] { hoverWatch(); });
        m_label = QPoint(0, m_label.y());
        m_image1.moveTop(60);
        m_image2.moveTop(60);
        m_image1Shown = true;
        setColor(m_color);
        setCaptionColor(kCaptionIdle);
        Layout();
    }
    return m_surface;
}

QWidget* QoraToolbar::surface() const { return m_surface; }

// Reports a property change to the site, but not while readProperties is restoring stored values.
void QoraToolbar::changed(const QString& name) {
    if (m_site && !m_loading) m_site->propertyChanged(name);
}

// Sizes the surface to its contents. The width is box 1's width plus 150 twips, plus the caption's
// width when there is a caption: a 480-twip picture and a 600-twip caption give 1230. The pictures
// sit 60 twips from the left and the caption 120 twips past the picture.
void QoraToolbar::Layout() {
    if (!m_surface) return;
    m_surface->label1->setText(m_caption);
    m_surface->label1->adjustSize();
    const int labelW = PixelsToTwips(m_surface->label1->width());
    const int labelH = PixelsToTwips(m_surface->label1->height());
    const int height = PixelsToTwips(m_surface->height());
    int width = PixelsToTwips(m_surface->width());
    if (width < 60) width = 60;
    width = m_image1.width() + 150 + (m_caption.isEmpty() ? 0 : labelW);
    m_image1.moveLeft(60);
    m_image2.moveLeft(m_image1.left());
    // Centres the caption vertically; nearbyint rounds halves to even in the default mode, so
    // height 1230 and caption 195 give 517.5, which becomes 518.
    m_label.setY(static_cast<int>(std::nearbyint((height - labelH) / 2.0)));
    m_label.setX(m_image1.width() + m_image1.left() + 120);
    // Only the width changes; this resize re-enters resizeEvent, whose guard keeps it from
    // looping.
    m_surface->resize(TwipsToPixels(width), m_surface->height());
    place();
}

// Pushes the twip geometry to the labels in pixels and shows exactly one picture, the hover one
// when m_image1Shown is false.
void QoraToolbar::place() {
    if (!m_surface) return;
    auto px = [](const QRect& r) { return qv::ui::TwipsRect(r.left(), r.top(), r.width(), r.height()); };
    m_surface->image1->setGeometry(px(m_image1));
    m_surface->image2->setGeometry(px(m_image2));
    m_surface->label1->move(TwipsToPixels(m_label.x()), TwipsToPixels(m_label.y()));
    m_surface->image1->setVisible(m_image1Shown);
    m_surface->image2->setVisible(!m_image1Shown);
}

// Changes only the caption's text colour; without a surface it does nothing.
void QoraToolbar::setCaptionColor(std::uint32_t color) {
    if (!m_surface) return;
    QPalette pal = m_surface->label1->palette();
    pal.setColor(QPalette::WindowText, qv::ui::TranslateColor(color));
    m_surface->label1->setPalette(pal);
}

// Stores the colour even without a surface so that createSurface can apply it later.
void QoraToolbar::setColor(std::uint32_t color) {
    m_color = color;
    if (!m_surface) return;
    QPalette pal = m_surface->palette();
    pal.setColor(QPalette::Window, qv::ui::TranslateColor(color));
    m_surface->setPalette(pal);
}

void QoraToolbar::setPicture(bool hover, const QImage& picture) {
    (hover ? m_pictureHover : m_pictureNormal) = picture;
    // The normal picture uses box 1 and the hover picture box 2. A null picture clears the pixmap
    // but leaves the box at its old size.
    QRect& box = hover ? m_image2 : m_image1;
    // A box takes the size of the picture it is given.
    if (!picture.isNull()) box.setSize(QSize(PixelsToTwips(picture.width()), PixelsToTwips(picture.height())));
    if (m_surface) {
        QLabel* label = hover ? m_surface->image2 : m_surface->image1;
        label->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    }
}

// Only stores the text; Invoke runs Layout afterwards to show it and resize.
void QoraToolbar::setCaption(const QString& caption) { m_caption = caption; }

// Gives both boxes the same dimension, though setPicture can later resize one box on its own.
void QoraToolbar::setImageSize(bool width, int twips) {
    if (width) {
        m_image1.setWidth(twips);
        m_image2.setWidth(twips);
    } else {
        m_image1.setHeight(twips);
        m_image2.setHeight(twips);
    }
}

// Moves both pictures and the caption diagonally, by +1 on entry and -1 on exit, so a matched pair
// puts them back.
void QoraToolbar::nudge(int twips) {
    m_image1.translate(twips, twips);
    m_image2.translate(twips, twips);
    m_label += QPoint(twips, twips);
    place();
}

// Positions arrive in pixels and leave in twips; if a pixel is 15 twips, x = 10 is sent as 150.0.
void QoraToolbar::mouseEvent(qv::DispId id, int button, int shift, double x, double y) {
    Args args{Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(float(PixelsToTwips(1) * x)),
              Variant(float(PixelsToTwips(1) * y))};
    m_events.raise(id, args);
}

// Ignored while the surface is disabled. Each move restarts the timer, but only the first move
// inside since the last exit swaps pictures, nudges, turns the caption hot and raises MouseMove.
void QoraToolbar::mouseMoved(int button, int shift, double x, double y) {
    if (!m_surface || !m_surface->isEnabled()) return;
    m_timer->start();
    // Edges count as inside, so x equal to the width still passes, as it also does in hoverWatch.
    const bool inside = x >= 0 && y >= 0 && x <= m_surface->width() && y <= m_surface->height();
    if (!m_hovered && inside) {
        m_image1Shown = false;
        nudge(1);
        setCaptionColor(kCaptionHot);
        mouseEvent(event::MouseMove, button, shift, x, y);
    }
    m_hovered = true;
}

// Does nothing while the cursor stays inside. Once the cursor is outside, it stops the timer,
// restores the normal picture, undoes the nudge, resets the caption colour and raises MouseOut
// with no arguments.
void QoraToolbar::hoverWatch() {
    if (!m_surface) return;
    // The cursor is read globally and mapped into surface coordinates, so an exit is seen even
    // when no mouse event reaches the widget.
    const QPoint p = m_surface->mapFromGlobal(QCursor::pos());
    const bool outside = p.x() < 0 || p.y() < 0 || p.x() > m_surface->width() || p.y() > m_surface->height();
    if (!outside) return;
    m_timer->stop();
    m_hovered = false;
    m_image1Shown = true;
    nudge(-1);
    setCaptionColor(kCaptionIdle);
    m_events.raise(event::MouseOut);
}

// Shows the normal picture while a button is held, without undoing the hover nudge.
void QoraToolbar::mousePressed(int button, int shift, double x, double y) {
    m_image1Shown = true;
    place();
    setCaptionColor(kCaptionPressed);
    mouseEvent(event::MouseDown, button, shift, x, y);
}

// Raises Click before MouseUp on every release, then restores the hover picture and colour.
void QoraToolbar::mouseReleased(int button, int shift, double x, double y) {
    m_image1Shown = false;
    place();
    m_events.raise(event::Click);
    mouseEvent(event::MouseUp, button, shift, x, y);
    setCaptionColor(kCaptionHot);
}

// ---- stored properties ----

void QoraToolbar::readProperties(const qv::com::PropertyBag& bag) {
    // Stored values being read back are no designer's changes.
    m_loading = true;
    // Clears m_loading on every exit from this function, including a throw from a read or from
    // Invoke, so that later changes are reported again.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_loading};
    // A picture is applied only when one is stored, so a missing entry keeps the current picture.
    const QImage normal = bag.readPicture(QStringLiteral("PictureNormal"));
    if (!normal.isNull()) setPicture(false, normal);
    const QImage hover = bag.readPicture(QStringLiteral("PictureHover"));
    if (!hover.isNull()) setPicture(true, hover);
    // The other values go through Invoke as property puts, taking the same conversion and relayout
    // path that a script takes; the returned HRESULT is ignored.
    auto let = [this](qv::DispId id, const Variant& v) {
        Args args{v};
        Variant result;
        qv::ExcepInfo info;
        Invoke(id, qv::DISPATCH_PROPERTYPUT, args, &result, &info);
    };
    // Defaults are used when an entry is missing: colour 0xFFFFFF, the caption "name", and
    // 480-twip boxes.
    let(dispid::Color, bag.read(QStringLiteral("Color"), 0xFFFFFF));
    let(dispid::Caption, bag.read(QStringLiteral("Caption"), QStringLiteral("name")));
    // The sizes are applied after the pictures, so stored sizes override the boxes that the loaded
    // pictures set.
    let(dispid::imgwidth, bag.read(QStringLiteral("imgwidth"), std::int16_t(480)));
    let(dispid::imgheight, bag.read(QStringLiteral("imgheight"), std::int16_t(480)));
}

void QoraToolbar::writeProperties(qv::com::PropertyBag& bag) const {
    // All six are written whatever their values.
    const Variant always = Variant::null();
    bag.writePicture(QStringLiteral("PictureNormal"), m_pictureNormal);
    bag.writePicture(QStringLiteral("PictureHover"), m_pictureHover);
    bag.write(QStringLiteral("Caption"), m_caption, always);
    // Only box 1's size is stored; on load, setImageSize gives both boxes that size.
    bag.write(QStringLiteral("imgwidth"), std::int16_t(m_image1.width()), always);
    bag.write(QStringLiteral("imgheight"), std::int16_t(m_image1.height()), always);
    bag.write(QStringLiteral("Color"), static_cast<std::int32_t>(m_color), always);
}

// ---- automation ----

qv::DispId QoraToolbar::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"PictureHover", dispid::PictureHover}, {"PictureNormal", dispid::PictureNormal},
        {"imgheight", dispid::imgheight},       {"Color", dispid::Color},
        {"imgwidth", dispid::imgwidth},         {"Caption", dispid::Caption},
    };
    return qv::com::LookupMember(members, name);
}

// A put or put-by-reference must carry a value, which is taken from the last argument; with no
// arguments it returns DISP_E_BADPARAMCOUNT. Members run inside GuardMember, which is also given
// the caller's error info.
qv::HRESULT QoraToolbar::Invoke(qv::DispId id, std::uint16_t kind, Args& args, Variant* result, qv::ExcepInfo* error) {
    const bool put = (kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF)) != 0;
    if (put && args.empty()) return qv::DISP_E_BADPARAMCOUNT;
    Variant out;
    return qv::com::GuardMember("vkStrip", error, [&]() -> qv::HRESULT {
        switch (id) {
        case dispid::PictureHover:
        case dispid::PictureNormal: {
            const bool hover = id == dispid::PictureHover;
            if (put) {
                // A value that is not a picture clears the picture rather than failing, because
                // PictureImage yields a null image for it.
                setPicture(hover, PictureImage(args.back()));
                changed(hover ? QStringLiteral("PictureHover") : QStringLiteral("PictureNormal"));
                Layout();
            } else {
                out = PictureVariant(hover ? m_pictureHover : m_pictureNormal);
            }
            break;
        }
        case dispid::imgwidth:
        case dispid::imgheight: {
            const bool width = id == dispid::imgwidth;
            if (put) {
                setImageSize(width, args.back().toInteger());
                changed(width ? QStringLiteral("imgwidth") : QStringLiteral("imgheight"));
                Layout();
            } else {
                // Reads box 1 only. A box that a large picture made wider than 32767 twips throws
                // OverflowError rather than wrapping.
                const int v = width ? m_image1.width() : m_image1.height();
                if (v < -32768 || v > 32767) throw qv::OverflowError();
                out = Variant(std::int16_t(v));
            }
            break;
        }
        case dispid::Color:
            if (put) {
                // The colour is kept as its 32-bit pattern, so a negative long reads back with the
                // same bits.
                setColor(static_cast<std::uint32_t>(args.back().toLong()));
                changed(QStringLiteral("Color"));
            } else {
                out = Variant(static_cast<std::int32_t>(m_color));
            }
            break;
        case dispid::Caption:
            if (put) {
                setCaption(args.back().toTextOrEmpty());
                changed(QStringLiteral("caption"));
                Layout();
            } else {
                out = Variant(m_caption);
            }
            break;
        // Unknown ids leave result untouched.
        default: return qv::DISP_E_MEMBERNOTFOUND;
        }
        // Result is written only on success; a put writes an empty value.
        if (result) *result = out;
        return qv::S_OK;
    });
}

} // namespace vkStrip
