/*
 * Implements a label component whose caption can flash red and black. uLabel keeps the property
 * values and owns the surface widget. LabelSurface paints the background and optional outline and
 * hands resizes back to layout. CaptionLabel shows the text, and left clicks on either widget call
 * clicked, which raises Click. Hosts reach the properties through GetIDOfName and Invoke; Alarn
 * starts a timer whose ticks alternate the caption colour, and StopAlarn restores it.
 * readProperties and writeProperties move the same six properties to and from a property bag.
 */
#include "controls/vkCaption/uLabel.h"

#include "platform/com/ComModule.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace vkCaption {

using qv::Variant;

namespace {

constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kBlack = 0x000000u;
constexpr int kFlashMilliseconds = 200;

// Colours are kept unsigned but cross as signed 32-bit Variants; the casts keep the bits, so
// 0x80000012 round-trips through Colour and ColourOf.
Variant Colour(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ColourOf(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }

// Styles 2 to 5 give dashed and dotted pens; every other value, including 1, draws solid. Style 0
// never reaches here because paintEvent returns first.
Qt::PenStyle OutlineStyle(int style) {
    switch (style) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

class CaptionLabel final : public QLabel {
public:
    CaptionLabel(uLabel* owner, QWidget* parent) : QLabel(parent), m_owner(owner) {
        setCursor(Qt::PointingHandCursor);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    // The caption's clicks are its own, not passed on to the control's surface.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // A click counts only when the left button is released inside the caption, so pressing and
    // dragging off before release raises nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_owner->clicked();
    }

private:
    uLabel* m_owner;
};

} // namespace

class LabelSurface final : public QWidget {
public:
    // Created without a parent; createSurface attaches it to the host's widget later.
    explicit LabelSurface(uLabel* owner) : QWidget(nullptr), m_owner(owner) {}

    QLabel* caption = nullptr;
    // These start at the same defaults readProperties uses for BackColor, BorderColor and
    // BorderStyle.
    std::uint32_t back = 0x8000000Fu;
    std::uint32_t outline = 0x000000u;
    int borderStyle = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The control's own background, and over it the rectangle when shown.
        p.fillRect(rect(), qv::ui::TranslateColor(back));
        if (borderStyle == 0) return;
        p.setPen(QPen(qv::ui::TranslateColor(outline), 1, OutlineStyle(borderStyle)));
        // Shrinking by one pixel keeps the pen's right and bottom edges inside the widget: a 100
        // by 50 widget gets a rectangle from 0,0 to 99,49.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_owner->clicked();
    }
    void resizeEvent(QResizeEvent*) override { m_owner->layout(); }

private:
    uLabel* m_owner;
};

uLabel::uLabel(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(kInterfaceId)) {
    using namespace qv::ui;
    m_surface = new LabelSurface(this);
    // The default size and the caption's starting place are given in twips and converted to
    // pixels.
    m_surface->resize(TwipsSize(3165, 1980));
    m_surface->caption = new CaptionLabel(this, m_surface);
    m_surface->caption->setObjectName(QStringLiteral("caption"));
    m_surface->caption->setGeometry(TwipsRect(75, 45, 540, 180));
    // Parented to the surface, the timer is deleted with it; each timeout calls tick.
    m_timer = new QTimer(m_surface);
    m_timer->setObjectName(QStringLiteral("flash"));
    m_timer->setInterval(kFlashMilliseconds);
    QObject::connect(m_timer, &QTimer::timeout, m_surface, [this] { tick(); });
    setCaptionColour(m_foreColor);
    layout();
}

uLabel::~uLabel() {
    if (m_font) m_font->removeChangeListener(m_fontListener);
    delete m_surface.data();
}

QWidget* uLabel::createSurface(QWidget* parent) {
    // Moves the surface made in the constructor into the host's widget and returns it; without a
    // surface, null is returned.
    if (m_surface) m_surface->setParent(parent);
    return m_surface.data();
}

QWidget* uLabel::surface() const { return m_surface.data(); }

void uLabel::layout() {
    if (!m_surface) return;
    using namespace qv::ui;
    const int w = PixelsToTwips(m_surface->width());
    const int h = PixelsToTwips(m_surface->height());
    QLabel* caption = m_surface->caption;
    // Sizes are worked in twips. With a border, the caption keeps its place and is 10 twips
    // narrower and shorter than the surface, so a 3165 by 1980 surface gives 3155 by 1970. Without
    // a border, it moves to 5 twips from the top and takes the full size.
    if (m_borderStyle != 0)
        caption->setGeometry(caption->x(), caption->y(), TwipsToPixels(w - 10), TwipsToPixels(h - 10));
    else
        caption->setGeometry(0, TwipsToPixels(5), TwipsToPixels(w), TwipsToPixels(h));
    m_surface->update();
}

void uLabel::clicked() { m_events.raise(Event::Click); }

// ---- properties -----------------------------------------------------------------

void uLabel::setBackColor(std::uint32_t color) {
    m_backColor = color;
    m_surface->back = color;
    QPalette pal = m_surface->caption->palette();
    pal.setColor(QPalette::Window, qv::ui::TranslateColor(color));
    m_surface->caption->setPalette(pal);
    m_surface->update();
}

void uLabel::setBorderColor(std::uint32_t color) {
    m_borderColor = color;
    m_surface->outline = color;
    m_surface->update();
}

void uLabel::setForeColor(std::uint32_t color) {
    m_foreColor = color;
    setCaptionColour(color);
}

// Sets only the colour shown. Flashing goes through here, so m_foreColor, which ForeColor reports
// and writeProperties stores, stays unchanged while the caption flashes.
void uLabel::setCaptionColour(std::uint32_t color) {
    m_captionColour = color;
    QPalette pal = m_surface->caption->palette();
    pal.setColor(QPalette::WindowText, qv::ui::TranslateColor(color));
    m_surface->caption->setPalette(pal);
}

void uLabel::setCaption(const QString& text) { m_surface->caption->setText(text); }

void uLabel::setBorderStyle(int style) {
    m_borderStyle = style;
    m_surface->borderStyle = style;
    layout();
}

void uLabel::setFont(const qv::ComPtr<qv::IFontObject>& font) {
    // The old font's listener is removed before the new font replaces it, so only the current font
    // updates the caption.
    if (m_font) m_font->removeChangeListener(m_fontListener);
    m_font = font;
    m_surface->caption->setFont(font->font());
    // Changing the font object's attributes changes the caption's font.
    QPointer<QLabel> caption = m_surface->caption;
    qv::IFontObject* object = font.get();
    // The listener holds the caption through a QPointer, so a font change after the caption is
    // gone does nothing.
    m_fontListener = font->addChangeListener([caption, object](const QString&) {
        if (caption) caption->setFont(object->font());
    });
}

// A new label takes the site's ambient font, or the application font when there is no site.
QFont uLabel::defaultFont() const { return m_site ? m_site->ambientFont() : QApplication::font(); }

// ---- flashing ---------------------------------------------------------------------

void uLabel::alarn() {
    // Called again while flashing, the colour to restore stays the one from
    // before the flashing, never the red or black of the moment.
    if (!m_timer->isActive()) m_savedColour = m_captionColour;
    // start restarts the 200 ms timer on each call; the first colour change comes one interval
    // later.
    m_timer->start();
}

void uLabel::stopAlarn() {
    m_timer->stop();
    // Puts back the colour saved when flashing began.
    setCaptionColour(m_savedColour);
}

void uLabel::tick() {
    // m_phase survives stopping, so a new flash continues the alternation: with m_phase false the
    // tick shows black, and the next one red.
    setCaptionColour(m_phase ? kRed : kBlack);
    m_phase = !m_phase;
}

// ---- members ----------------------------------------------------------------------

qv::DispId uLabel::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"ForeColor", Disp::ForeColor}, {"BackColor", Disp::BackColor},
        {"Caption", Disp::Caption}, {"Alarn", Disp::Alarn},
        {"StopAlarn", Disp::StopAlarn}, {"Font", Disp::Font},
        {"BorderColor", Disp::BorderColor}, {"BorderStyle", Disp::BorderStyle},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT uLabel::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result, qv::ExcepInfo* error) {
    return qv::com::GuardMember(kProgId, error, [&]() -> qv::HRESULT {
        // Once the surface is gone, every member fails with E_FAIL.
        if (!m_surface) return qv::E_FAIL;
        Variant ignored;
        // A caller that wants no result passes null; the value is then written to a local and
        // dropped.
        Variant& out = result ? *result : ignored;
        if (id == Disp::Alarn || id == Disp::StopAlarn) {
            // Alarn and StopAlarn are methods only and take no arguments; a property get or any
            // argument is refused.
            if (!(kind & qv::DISPATCH_METHOD)) return qv::DISP_E_MEMBERNOTFOUND;
            if (!args.empty()) return qv::DISP_E_BADPARAMCOUNT;
            if (id == Disp::Alarn) alarn();
            else stopAlarn();
            return qv::S_OK;
        }
        // A read is a property get or method call with no arguments; a write is a put or putref
        // with exactly one. Anything else, such as a put with two arguments, fails with
        // DISP_E_BADPARAMCOUNT.
        const bool get = (kind & (qv::DISPATCH_PROPERTYGET | qv::DISPATCH_METHOD)) && args.empty();
        const bool let = (kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF)) && args.size() == 1;
        if (!get && !let) return qv::DISP_E_BADPARAMCOUNT;
        // Only writes notify the site, by property name, after the new value is applied.
        const auto told = [&](const char* name) {
            if (m_site) m_site->propertyChanged(QString::fromLatin1(name));
        };
        switch (id) {
        case Disp::ForeColor:
            if (get) out = Colour(m_foreColor);
            else setForeColor(ColourOf(args[0])), told("ForeColor");
            return qv::S_OK;
        case Disp::BackColor:
            if (get) out = Colour(m_backColor);
            else setBackColor(ColourOf(args[0])), told("BackColor");
            return qv::S_OK;
        case Disp::Caption:
            if (get) out = m_surface->caption->text();
            else setCaption(args[0].toText()), told("Caption");
            return qv::S_OK;
        case Disp::Font:
            if (get) {
                // The first read of Font creates a font object from the caption's current font, so
                // the getter always has an object to return.
                if (!m_font) setFont(qv::NewFont(m_surface->caption->font()));
                out = Variant(qv::ComPtr<qv::IUnknown>(m_font.get()));
            } else {
                const auto font = qv::FontOf(args[0]);
                // A value that FontOf cannot read as a font object is refused with TypeMismatch,
                // leaving the current font in place.
                if (!font) throw qv::TypeMismatch();
                setFont(font);
                told("Font");
            }
            return qv::S_OK;
        case Disp::BorderColor:
            if (get) out = Colour(m_borderColor);
            else setBorderColor(ColourOf(args[0])), told("BorderColor");
            return qv::S_OK;
        case Disp::BorderStyle:
            if (get) out = static_cast<std::int32_t>(m_borderStyle);
            else setBorderStyle(args[0].toLong()), told("BorderStyle");
            return qv::S_OK;
        default:
            return qv::DISP_E_MEMBERNOTFOUND;
        }
    });
}

// ---- stored properties ------------------------------------------------------------

void uLabel::initProperties() {
    // Reading an empty bag gives every property its default, so a new label is set up by the same
    // code that loads a stored one.
    qv::com::PropertyBag none;
    readProperties(none);
}

void uLabel::readProperties(const qv::com::PropertyBag& bag) {
    setBackColor(ColourOf(bag.read(QStringLiteral("BackColor"), Colour(0x8000000Fu))));
    setBorderColor(ColourOf(bag.read(QStringLiteral("BorderColor"), Colour(0x000000u))));
    setForeColor(ColourOf(bag.read(QStringLiteral("ForeColor"), Colour(0x80000012u))));
    // The default caption is the site's ambient display name, or empty without a site.
    setCaption(bag.read(QStringLiteral("Caption"), m_site ? m_site->ambientDisplayName() : QString()).toText());
    setFont(qv::NewFont(bag.readFont(QStringLiteral("Font"), defaultFont())));
    // BorderStyle comes last; its setter runs layout, fitting the caption to the border.
    setBorderStyle(bag.read(QStringLiteral("BorderStyle"), 1).toLong());
}

void uLabel::writeProperties(qv::com::PropertyBag& bag) const {
    if (!m_surface) return;   // the host has taken the surface away
    // Each property is written against the same default that readProperties reads with.
    bag.write(QStringLiteral("BackColor"), Colour(m_backColor), Colour(0x8000000Fu));
    bag.write(QStringLiteral("BorderColor"), Colour(m_borderColor), Colour(0x000000u));
    bag.write(QStringLiteral("ForeColor"), Colour(m_foreColor), Colour(0x80000012u));
    bag.write(QStringLiteral("Caption"), m_surface->caption->text(),
              m_site ? m_site->ambientDisplayName() : QString());
    // Against the font a new label starts with, so that a chosen font is kept.
    bag.writeFont(QStringLiteral("Font"), m_surface->caption->font(), defaultFont());
    bag.write(QStringLiteral("BorderStyle"), static_cast<std::int32_t>(m_borderStyle), 1);
}

} // namespace vkCaption

namespace {

const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkCaption::kClassId), vkCaption::kProgId, "Flashing label", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkCaption::uLabel(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
