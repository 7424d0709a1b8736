/*
 * Implements the tab strip control: tab records numbered from 1, colour and font settings, and a
 * layout that ArrangeTabs fills from the surface size and each tab's width. DrawTab is the one
 * redraw path: it recomputes the layout, paints body, outlines, gradients, captions and pictures
 * into an off-screen canvas, positions the scroll boxes and asks the surface to repaint, and
 * TabSurface only copies that canvas to the screen. Mouse, key and focus events travel from
 * TabSurface and the two ScrollBox widgets into the control's handlers, which change the selection
 * or the first shown tab, raise events and redraw. Automation calls arrive through Invoke by
 * member number, and loading from a property bag reuses the same put path. The widgets hold a
 * plain pointer back to the control, which detach clears before the control deletes them.
 */
#include "controls/vkPages/xpHarloTab.h"

#include "controls/vkPages/cImageManipulation.h"
#include "controls/vkPages/mXPHarlo.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/ColorMath.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace vkPages {

using namespace mXPHarlo;
using qv::Args;
using qv::Variant;

namespace {

// The strip's own delay before a held scroll box repeats, and the rate
// it repeats at (the platform's timer cannot keep the 1 ms the strip was
// designed with).
constexpr int kRepeatDelayMs = 500;
// The press handlers start the timer with the delay above; scrollStep switches it to this interval
// on its first tick, so after half a second a held box moves the first shown tab once per tick.
constexpr int kRepeatIntervalMs = 15;

// Error 9 with its fixed message; thrown by record and by the two tab-outline methods for an index
// outside the stored arrays.
struct SubscriptOutOfRange : qv::ValueError {
    SubscriptOutOfRange() : qv::ValueError(9, QStringLiteral("下标越界")) {}
};

// Only code 1 (left) is acted on by mousePressed; buttons other than left, right and middle become
// 0.
int MouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Builds a bit mask from the held modifiers, for example Ctrl and Alt together give 2 | 4 = 6.
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Colours are stored with red in the low byte, so 0x123456 becomes red 0x56, green 0x34, blue
// 0x12. The high byte is dropped, which is why system colour values are translated by OffsetColor
// before reaching here.
QColor Plain(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// An image with no data becomes a variant holding an empty interface pointer rather than an empty
// picture object.
Variant PictureVariant(const QImage& image) {
    if (image.isNull()) return Variant(qv::ComPtr<qv::IUnknown>());
    const auto picture = qv::NewPicture(image);
    return Variant(qv::ComPtr<qv::IUnknown>(picture.get()));
}

// Anything that is not a picture object gives a null image, which later reads as size 0x0 and is
// skipped when drawing.
QImage PictureImage(const Variant& v) {
    const auto picture = qv::PictureOf(v);
    return picture ? picture->image() : QImage();
}

// Returns 0x0 for an image with no data, so callers can add its width and height to text measures
// without testing first.
QSize PictureSize(const QImage& image) { return image.isNull() ? QSize(0, 0) : image.size(); }

} // namespace

// A scroll box inside the cover: forwards press, release and hover.
class ScrollBox final : public QWidget {
public:
    // left chooses the up/left box; the object name records which one it is.
    ScrollBox(xpHarloTab* owner, bool left, QWidget* parent) : QWidget(parent), m_owner(owner), m_left(left) {
        setObjectName(left ? QStringLiteral("pLeftUp") : QStringLiteral("pRightDown"));
    }
    // After this every handler returns at once, so the widget can outlive the control while it is
    // being deleted.
    void detach() { m_owner = nullptr; }

protected:
    // The image is built afresh on each paint from the current layout and hot state.
    void paintEvent(QPaintEvent*) override {
        if (!m_owner) return;
        QPainter p(this);
        p.drawImage(QPoint(0, 0), m_owner->scrollBoxImage(m_left));
    }
    // The press moves one step at once; the control's repeat timer then keeps stepping until a
    // release.
    void mousePressEvent(QMouseEvent*) override {
        if (!m_owner) return;
        if (m_left) m_owner->pressLeftUp();
        else m_owner->pressRightDown();
    }
    // A release on either box clears both held flags.
    void mouseReleaseEvent(QMouseEvent*) override {
        if (m_owner) m_owner->releaseScrollBox();
    }
    // QWidget's default double-click handler calls the press handler; an empty override keeps the
    // second click of a fast double click from scrolling again.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    // Hover changes only the inner highlight outline, redrawn through setBoxHot.
    void enterEvent(QEnterEvent*) override {
        if (m_owner) m_owner->setBoxHot(m_left, true);
    }
    void leaveEvent(QEvent*) override {
        if (m_owner) m_owner->setBoxHot(m_left, false);
    }

private:
    xpHarloTab* m_owner;
    bool m_left;
};

// The control's surface: shows the canvas the layout painted and hands
// input to the control.
class TabSurface final : public QWidget {
public:
    // StrongFocus lets the surface receive the arrow and page keys; the opaque-paint attribute
    // holds because paintEvent always covers the whole widget.
    TabSurface(xpHarloTab* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The panel that carries both scroll boxes; it stays hidden until placeScrollButtons finds
        // the layout needs scrolling.
        blank = new QWidget(this);
        blank->setObjectName(QStringLiteral("picBlank"));
        blank->setAutoFillBackground(true);
        blank->hide();
        // The boxes are children of the panel, so hiding the panel hides them too.
        leftUp = new ScrollBox(owner, true, blank);
        rightDown = new ScrollBox(owner, false, blank);
        resize(200, 100);
    }
    // Tells the control its surface is gone, unless detach already cleared the pointer.
    ~TabSurface() override {
        if (m_owner) m_owner->surfaceGone();
    }
    // Clears the back pointer here and in both scroll boxes, so no handler reaches the control
    // once it starts deleting them.
    void detach() {
        m_owner = nullptr;
        leftUp->detach();
        rightDown->detach();
    }

    QWidget* blank;
    ScrollBox* leftUp;
    ScrollBox* rightDown;

protected:
    // Copies the canvas DrawTab painted; before the first DrawTab, or once detached, the widget is
    // filled with its palette's window colour, which setColor keeps in step with BackColor.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_owner && !m_owner->canvas().isNull()) p.drawImage(QPoint(0, 0), m_owner->canvas());
        else p.fillRect(rect(), palette().window());
    }
    // Each size change recomputes the layout and repaints the canvas at the new size.
    void resizeEvent(QResizeEvent*) override {
        if (m_owner) m_owner->DrawTab();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (m_owner)
            m_owner->mousePressed(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                                  e->position().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_owner)
            m_owner->mouseReleased(MouseButtonCode(e->button()), ShiftCode(e->modifiers()), e->position().x(),
                                   e->position().y());
    }
    // No coordinates are passed: doubleClicked uses the position stored by the last left press.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (m_owner) m_owner->doubleClicked();
    }
    // The auto-repeat flag is passed on so page keys can tell a held key from new presses.
    void keyPressEvent(QKeyEvent* e) override {
        if (m_owner) m_owner->keyPressed(e->key(), e->isAutoRepeat());
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (m_owner) m_owner->keyReleased(e->key(), e->isAutoRepeat());
    }
    // The focus state decides whether the selected tab's coloured strip is drawn, so both changes
    // redraw.
    void focusInEvent(QFocusEvent*) override {
        if (m_owner) m_owner->focusChanged(true);
    }
    void focusOutEvent(QFocusEvent*) override {
        if (m_owner) m_owner->focusChanged(false);
    }

private:
    xpHarloTab* m_owner;
};

// Starts with a font object built from the default QFont; no surface exists until createSurface is
// called.
xpHarloTab::xpHarloTab(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(QString::fromLatin1(kIid))) {
    m_font = qv::NewFont(QFont());
}

// The font listener is removed first so a shared font object cannot call back into a destroyed
// control; the surface is detached before deletion so its destructor and the boxes' handlers do
// nothing.
xpHarloTab::~xpHarloTab() {
    if (m_font && m_fontListener) m_font->removeChangeListener(m_fontListener);
    if (m_surface) {
        m_surface->detach();
        delete m_surface;
    }
}

// A non-null site replaces the font with a new object built from the site's ambient font.
void xpHarloTab::setClientSite(qv::IControlSite* site) {
    m_site = site;
    if (m_site) setFont(qv::NewFont(m_site->ambientFont()));
}

// Builds the surface once: the repeat timer is parented to it and dies with it, its timeout drives
// scrollStep, and a first DrawTab fills the canvas. Later calls return the same widget and ignore
// parent.
QWidget* xpHarloTab::createSurface(QWidget* parent) {
    if (!m_surface) {
        m_surface = new TabSurface(this, parent);
        m_repeat = new QTimer(m_surface);
        QObject::connect(m_repeat, &QTimer::timeout, m_surface, [this] { scrollStep(); });
        m_surface->setFont(font());
        DrawTab();
    }
    return m_surface;
}

QWidget* xpHarloTab::surface() const { return m_surface; }

// A default QFont is used when no font object is held.
QFont xpHarloTab::font() const { return m_font ? m_font->font() : QFont(); }

// A null font is ignored. The change listener moves from the old font object to the new one; any
// change to the font then refreshes the surface's font and redraws. This method does not redraw
// itself, so callers follow it with DrawTab.
void xpHarloTab::setFont(const qv::ComPtr<qv::IFontObject>& font) {
    if (!font) return;
    if (m_font && m_fontListener) m_font->removeChangeListener(m_fontListener);
    m_font = font;
    m_fontListener = m_font->addChangeListener([this](const QString&) {
        if (m_surface) m_surface->setFont(this->font());
        DrawTab();
    });
    if (m_surface) m_surface->setFont(this->font());
}

// Changes made while m_loading is set, during initProperties and readProperties, are not reported
// to the site.
void xpHarloTab::changed(const QString& name) {
    if (m_site && !m_loading) m_site->propertyChanged(name);
}

// Valid indexes are 0 up to one less than the number of stored records; any other index throws
// SubscriptOutOfRange.
cTabs& xpHarloTab::record(const Variant& index) {
    const std::int32_t i = index.toLong();
    if (i < 0 || i >= static_cast<std::int32_t>(m_tabs.size())) throw SubscriptOutOfRange();
    return m_tabs[static_cast<std::size_t>(i)];
}

// Concatenates each tab's key, an empty text adding nothing, so captions "&File", "Tab2", "E&dit"
// give "fd" and positions in the string need not match tab numbers.
void xpHarloTab::rebuildAccessKeys() {
    m_accessKeys.clear();
    for (int i = 1; i <= m_numberOfTabs && i < static_cast<int>(m_tabs.size()); ++i)
        m_accessKeys += GetAccessKey(m_tabs[i].TabCaption);
}

// ---- initial and stored properties ----

void xpHarloTab::initProperties() {
    // A new control's own settings are no designer's changes.
    m_loading = true;
    // Added while m_loading is set, so the first tab's change notices stay local; a null caption
    // makes AddTab name it "Tab" plus its number.
    AddTab(60, nullptr, true, true, QImage());
    m_loading = false;
    // Tab 1 is selected directly rather than through setSelectedTab, so no TabPressed event is
    // raised for the initial state.
    m_layout.FirstTab = 1;
    m_selectedTab = 1;
    // 22 is also the least height the TabHeight property accepts.
    m_tabHeight = 22;
    // OffsetColor with offset 0 resolves a system colour to plain RGB; without a site a system
    // colour value is used as the starting back colour.
    m_backColor = OffsetColor(m_site ? m_site->ambientBackColor() : 0x8000000Fu, 0);
    m_backColorScroll = m_backColor;
    m_foreColor = OffsetColor(0x80000012u, 0);
    m_foreColorActive = 0x985038;
    m_foreColorHot = 0xFF0000;
    // Derived colours subtract from each channel: a back colour 0xE0F0F0 gives a frame of 0xB8C8C8
    // (40 less each), and the scroll arrows then 0xA4B4B4 (20 less again).
    m_frameColor = OffsetColor(m_backColor, -40);
    m_foreColorDisabled = m_frameColor;
    m_scrollArrowColor = OffsetColor(m_frameColor, -20);
    m_maskColor = 0xFF00FF;
    m_tabHotStripColor = 0x2890E8;
    if (m_site) setFont(qv::NewFont(m_site->ambientFont()));
    DrawTab();
}

// m_loading stays set for the whole load and the Restore guard clears it on every exit, an
// exception included.
void xpHarloTab::readProperties(const qv::com::PropertyBag& bag) {
    m_loading = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_loading};

    // Values go through the property put path so loading gets the same clamping, palette updates
    // and redraws as a caller's put; the result and error information are discarded.
    auto let = [this](qv::DispId id, const Variant& value) {
        Args args{value};
        Variant result;
        qv::ExcepInfo info;
        Invoke(id, qv::DISPATCH_PROPERTYPUT, args, &result, &info);
    };
    setFont(qv::NewFont(bag.readFont(QStringLiteral("Font"), font())));
    DrawTab();
    // Alignment, BackColorScroll, ForeColorDisabled and ScrollArrowColor fall back to the
    // control's current values when their key is missing.
    let(dispid::Alignment, bag.read(QStringLiteral("Alignment"), m_alignment));
    let(dispid::TabHeight, bag.read(QStringLiteral("TabHeight"), 22));
    let(dispid::BackColor, bag.read(QStringLiteral("BackColor"), 0xE0F0F0));
    let(dispid::BackColorScroll, bag.read(QStringLiteral("BackColorScroll"), std::int32_t(m_backColorScroll)));
    let(dispid::ForeColor, bag.read(QStringLiteral("ForeColor"), std::int32_t(0x80000012u)));
    let(dispid::ForeColorActive, bag.read(QStringLiteral("ForeColorActive"), 0x985038));
    let(dispid::ForeColorHot, bag.read(QStringLiteral("ForeColorHot"), 0xFF0000));
    let(dispid::ForeColorDisabled, bag.read(QStringLiteral("ForeColorDisabled"), std::int32_t(m_foreColorDisabled)));
    let(dispid::FrameColor, bag.read(QStringLiteral("FrameColor"), 0xA0A098));
    let(dispid::ScrollArrowColor, bag.read(QStringLiteral("ScrollArrowColor"), std::int32_t(m_scrollArrowColor)));
    let(dispid::MaskColor, bag.read(QStringLiteral("MaskColor"), 0xFF00FF));
    let(dispid::TabHotStripColor, bag.read(QStringLiteral("TabHotStripColor"), 0x2890E8));
    try {
        setSelectedTab(bag.read(QStringLiteral("SelectedTab"), 1).toLong());
    } catch (const qv::ValueError&) {
        // A stored selection the previous-tab field cannot hold is kept as it is.
    }
    // A missing or unconvertible count leaves 1, and 450 raises anything below 1 to 1.
    int count = 1;
    try {
        count = bag.read(QStringLiteral("NumberOfTabs"), 1).toLong();
    } catch (const qv::ValueError&) {
    }
    m_numberOfTabs = count < 1 ? 1 : count;
    // Every record is replaced: slot 0 plus one default record per stored tab.
    m_tabs.assign(static_cast<std::size_t>(m_numberOfTabs) + 1, cTabs{});
    for (int i = 1; i <= m_numberOfTabs; ++i) {
        const QString n = QString::number(i);
        cTabs& t = m_tabs[i];
        // A field that fails to convert skips the remaining fields of that tab, which keep their
        // defaults; the picture is still read.
        try {
            t.TabAutoSize = bag.read(QStringLiteral("AutoSize") + n, false).toBool();
            t.TabWidth = bag.read(QStringLiteral("TabWidth") + n, 0).toLong();
            t.TabCaption = bag.read(QStringLiteral("TabText") + n, QString()).toTextOrEmpty();
            t.TabEn = bag.read(QStringLiteral("TabEnabled") + n, false).toBool();
        } catch (const qv::ValueError&) {
        }
        t.TabPicture = bag.readPicture(QStringLiteral("TabPicture") + n);
    }
    // The access keys and the final drawing are redone once all tabs are in place.
    rebuildAccessKeys();
    DrawTab();
}

void xpHarloTab::writeProperties(qv::com::PropertyBag& bag) const {
    // Every key is written whatever its value: reading falls back to the
    // current value for several of them, which a fresh control does not hold.
    const Variant always = Variant::null();
    // Colours are written as signed 32-bit integers, the form readProperties reads back through
    // the put path.
    auto colour = [](std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); };
    bag.write(QStringLiteral("Alignment"), std::int32_t(m_alignment), always);
    bag.write(QStringLiteral("TabHeight"), std::int32_t(m_tabHeight), always);
    bag.write(QStringLiteral("BackColor"), colour(m_backColor), always);
    bag.write(QStringLiteral("BackColorScroll"), colour(m_backColorScroll), always);
    bag.write(QStringLiteral("ForeColor"), colour(m_foreColor), always);
    bag.write(QStringLiteral("ForeColorActive"), colour(m_foreColorActive), always);
    bag.write(QStringLiteral("ForeColorHot"), colour(m_foreColorHot), always);
    bag.write(QStringLiteral("ForeColorDisabled"), colour(m_foreColorDisabled), always);
    bag.write(QStringLiteral("FrameColor"), colour(m_frameColor), always);
    bag.write(QStringLiteral("ScrollArrowColor"), colour(m_scrollArrowColor), always);
    bag.write(QStringLiteral("MaskColor"), colour(m_maskColor), always);
    bag.write(QStringLiteral("TabHotStripColor"), colour(m_tabHotStripColor), always);
    bag.write(QStringLiteral("SelectedTab"), std::int32_t(m_selectedTab), always);
    // The font is compared with the site's ambient font, or a default QFont without a site.
    bag.writeFont(QStringLiteral("Font"), font(), m_site ? m_site->ambientFont() : QFont());
    bag.write(QStringLiteral("NumberOfTabs"), std::int32_t(m_numberOfTabs), always);
    // Only tabs up to the current count are written, even if more records remain stored after
    // DeleteTab.
    for (int i = 1; i <= m_numberOfTabs && i < static_cast<int>(m_tabs.size()); ++i) {
        const QString n = QString::number(i);
        const cTabs& t = m_tabs[i];
        bag.writePicture(QStringLiteral("TabPicture") + n, t.TabPicture);
        bag.write(QStringLiteral("AutoSize") + n, t.TabAutoSize, always);
        bag.write(QStringLiteral("TabWidth") + n, std::int32_t(t.TabWidth), always);
        bag.write(QStringLiteral("TabText") + n, t.TabCaption, always);
        bag.write(QStringLiteral("TabEnabled") + n, t.TabEn, always);
    }
}

// ---- tabs and selection ----

int xpHarloTab::AddTab(int iTabWidth, QString* sTabText, bool bTabEn, bool bAutoSize, const QImage& pTabPicture) {
    // Storage grows only when too small, so a record left behind after DeleteTab is reused and its
    // fields overwritten here.
    ++m_numberOfTabs;
    if (static_cast<int>(m_tabs.size()) < m_numberOfTabs + 1) m_tabs.resize(static_cast<std::size_t>(m_numberOfTabs) + 1);
    cTabs& t = m_tabs[static_cast<std::size_t>(m_numberOfTabs)];
    t.TabWidth = iTabWidth;
    t.TabAutoSize = bAutoSize;
    t.TabEn = bTabEn;
    t.TabPicture = pTabPicture;
    // An empty or null caption becomes "Tab" plus the new number, for example "Tab3" for the third
    // tab, and is written back through the pointer so an automation caller sees it.
    QString caption = sTabText ? *sTabText : QString();
    if (caption.isEmpty()) {
        caption = QStringLiteral("Tab") + QString::number(m_numberOfTabs);
        if (sTabText) *sTabText = caption;
    }
    t.TabCaption = caption;
    changed(QStringLiteral("TabPicture"));
    changed(QStringLiteral("NumberOfTabs"));
    DrawTab();
    // The new count is also the new tab's number.
    return m_numberOfTabs;
}

// Only lowers the count, never below 1; the record itself stays stored.
void xpHarloTab::DeleteTab() {
    if (m_numberOfTabs > 1) --m_numberOfTabs;
    changed(QStringLiteral("NumberOfTabs"));
    DrawTab();
}

// The TabPressed event carries the selection recorded before this call. A value outside the 16-bit
// range throws OverflowError after the event, with m_selectedTab already changed and m_previousTab
// left as it was.
void xpHarloTab::setSelectedTab(int n) {
    m_selectedTab = n;
    Args args{Variant(m_previousTab)};
    raise(event::TabPressed, args);
    if (n < -32768 || n > 32767) throw qv::OverflowError();
    m_previousTab = static_cast<std::int16_t>(n);
    changed(QStringLiteral("SelectedTab"));
    DrawTab();
}

// Returns the first tab, counting from 1, whose key's first character equals iKey, enabled or not,
// or 0 when none matches. The comparison is exact, so callers pass a lower-case code.
int xpHarloTab::GetTabAccessKey(int iKey) const {
    for (int i = 1; i <= m_numberOfTabs && i < static_cast<int>(m_tabs.size()); ++i) {
        const QString key = GetAccessKey(m_tabs[i].TabCaption);
        if (!key.isEmpty() && key.at(0).unicode() == iKey) return i;
    }
    return 0;
}

// The key is lowered so "F" and "f" find the same tab, and only an enabled tab is selected.
void xpHarloTab::accessKeyPressed(QChar key) {
    const int n = GetTabAccessKey(key.toLower().unicode());
    if (n < static_cast<int>(m_tabs.size()) && m_tabs[n].TabEn) setSelectedTab(n);
}

// ---- input ----

void xpHarloTab::mousePressed(int button, int shift, double x, double y) {
    // Only the left button selects; its position is rounded to whole pixels and kept for
    // doubleClicked.
    if (button != 1) return;
    m_mouseX = static_cast<int>(std::nearbyint(x));
    m_mouseY = static_cast<int>(std::nearbyint(y));
    Args args{Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(float(x)), Variant(float(y))};
    const bool vertical = m_alignment == tLeft || m_alignment == tRight;
    for (int i = m_layout.FirstTab; i <= m_layout.LastTab && i < static_cast<int>(m_layout.TabRects.size()); ++i) {
        const Rect& r = m_layout.TabRects[i];
        if (r.contains(m_mouseX, m_mouseY)) {
            if (i < static_cast<int>(m_tabs.size()) && m_tabs[i].TabEn) {
                // With scroll boxes shown, a tab that reaches under the scroll panel counts as
                // hidden and advances the first shown tab by one; for example a tab ending at x
                // 210 with the panel starting at x 200.
                if (m_layout.BlankShown) {
                    const bool hidden = vertical ? m_layout.Blank.Top < r.Bottom : m_layout.Blank.Left < r.Right;
                    if (hidden) ++m_layout.FirstTab;
                }
                // An enabled hit tab is selected and ends the search; a disabled hit tab changes
                // nothing and the search goes on.
                setSelectedTab(i);
                return;
            }
        } else {
            raise(event::MouseDown, args);
        }
    }
}

// Every button reaches MouseUp, unlike presses.
void xpHarloTab::mouseReleased(int button, int shift, double x, double y) {
    Args args{Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(float(x)), Variant(float(y))};
    raise(event::MouseUp, args);
}

// Looks for the first shown tab containing the last press position: an enabled tab raises
// TabDblClick with its number, a disabled tab or a miss raises DblClick.
void xpHarloTab::doubleClicked() {
    for (int i = m_layout.FirstTab; i <= m_layout.LastTab && i < static_cast<int>(m_layout.TabRects.size()); ++i) {
        if (!m_layout.TabRects[i].contains(m_mouseX, m_mouseY)) continue;
        if (i < static_cast<int>(m_tabs.size()) && m_tabs[i].TabEn) {
            Args args{Variant(std::int32_t(i))};
            raise(event::TabDblClick, args);
            return;
        }
        break;
    }
    m_events.raise(event::DblClick);
}

// Left and Up step back, Right and Down step on, held at 1 and the tab count; at either end the
// same tab is selected again, which still raises TabPressed.
void xpHarloTab::keyPressed(int key, bool autoRepeat) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: setSelectedTab(m_selectedTab == 1 ? 1 : m_selectedTab - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: setSelectedTab(m_selectedTab == m_numberOfTabs ? m_numberOfTabs : m_selectedTab + 1); break;
    case Qt::Key_PageUp:
        // A held key is one held box, not a train of presses.
        if (m_layout.BlankShown && !autoRepeat) pressLeftUp();
        break;
    case Qt::Key_PageDown:
        if (m_layout.BlankShown && !autoRepeat) pressRightDown();
        break;
    default: break;
    }
}

// Auto-repeat releases are ignored so a held page key keeps its box held until the real release.
void xpHarloTab::keyReleased(int key, bool autoRepeat) {
    if (autoRepeat) return;
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) releaseScrollBox();
}

void xpHarloTab::focusChanged(bool in) {
    m_hasFocus = in;
    DrawTab();
}

// ---- scroll boxes ----

void xpHarloTab::pressLeftUp() {
    // The left box's held flag lives on the control, the right box's in the layout; the first step
    // is immediate and the timer repeats after kRepeatDelayMs.
    m_leftHeld = true;
    m_layout.FirstTab -= 1;
    DrawTab();
    m_repeatDirection = -1;
    if (m_repeat) m_repeat->start(kRepeatDelayMs);
}

void xpHarloTab::pressRightDown() {
    // Nothing happens when the layout reports the end reached. When the last tab is already shown
    // the box is marked held but neither moves nor starts the timer.
    if (m_layout.AtEnd) return;
    m_layout.RightHeld = true;
    if (m_layout.LastTab == m_numberOfTabs) return;
    m_layout.FirstTab = std::min(m_layout.FirstTab + 1, m_numberOfTabs);
    DrawTab();
    m_repeatDirection = 1;
    if (m_repeat) m_repeat->start(kRepeatDelayMs);
}

// Runs on each timer tick and stops the timer once the held flag for its direction is cleared by a
// release.
void xpHarloTab::scrollStep() {
    const bool held = m_repeatDirection < 0 ? m_leftHeld : m_layout.RightHeld;
    if (!held) {
        m_repeat->stop();
        return;
    }
    m_repeat->setInterval(kRepeatIntervalMs);
    if (m_repeatDirection < 0) m_layout.FirstTab -= 1;
    else m_layout.FirstTab = std::min(m_layout.FirstTab + 1, m_numberOfTabs);
    DrawTab();
    // RightHeld is read again after DrawTab, which passes m_layout to ArrangeTabs.
    if (m_repeatDirection > 0 && !m_layout.RightHeld) m_repeat->stop();
}

void xpHarloTab::releaseScrollBox() {
    m_leftHeld = false;
    m_layout.RightHeld = false;
    if (m_repeat) m_repeat->stop();
}

// Only the scroll boxes are re-placed and repainted; the canvas is not redrawn.
void xpHarloTab::setBoxHot(bool leftBox, bool hot) {
    (leftBox ? m_leftHot : m_rightHot) = hot;
    if (m_surface && m_layout.BlankShown) placeScrollButtons();
}

// ---- layout and painting ----

int xpHarloTab::GetAutoWidth(int i) const {
    // Measured from an empty rectangle, so Right is the caption's width; the picture's height and
    // 10 are added, so a 40-pixel caption with a 16-pixel-high picture gives 66.
    const cTabs& t = m_tabs[static_cast<std::size_t>(i)];
    const Rect m = MeasureCaption(font(), t.TabCaption, Rect{});
    return m.Right + PictureSize(t.TabPicture).height() + 10;
}

int xpHarloTab::tabWidthOf(int i) const {
    const cTabs& t = m_tabs[static_cast<std::size_t>(i)];
    return t.TabAutoSize ? GetAutoWidth(i) : t.TabWidth;
}

// Does nothing without a surface. count is held to the stored records, and widths leaves slot 0
// unused so it lines up with tab numbers.
void xpHarloTab::DrawTab() {
    if (!m_surface) return;
    const int W = m_surface->width();
    const int H = m_surface->height();
    const int count = std::min(m_numberOfTabs, static_cast<int>(m_tabs.size()) - 1);
    std::vector<int> widths(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 1; i <= count; ++i) widths[i] = tabWidthOf(i);
    ArrangeTabs(m_layout, W, H, m_alignment, m_tabHeight, widths);

    // Shown tabs record their position; top-aligned tabs store the tab height and bottom-aligned
    // ones the rectangle's bottom, while left and right leave TabHeight as it was.
    for (int i = m_layout.FirstTab; i <= m_layout.LastTab && i <= count; ++i) {
        const Rect& r = m_layout.TabRects[i];
        cTabs& t = m_tabs[i];
        t.TabLeft = r.Left;
        t.TabTop = r.Top;
        if (m_alignment == tTop) t.TabHeight = m_tabHeight;
        else if (m_alignment == tBottom) t.TabHeight = r.Bottom;
    }

    // At least 1x1, so a surface of zero size still gives a valid canvas.
    m_canvas = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    m_canvas.fill(Plain(m_backColor));
    {
        QPainter p(&m_canvas);
        p.setFont(font());
        // FillOrFrame writes the translated colour back into its argument, so it gets a copy and
        // m_frameColor stays as stored.
        std::uint32_t frame = m_frameColor;
        FillOrFrame(p, m_layout.BodyRect, frame, false);
        for (int i = m_layout.FirstTab; i <= m_layout.LastTab && i <= count; ++i) {
            // The selected tab gets no gradient; the others get a gradient and then an outline.
            if (i == m_selectedTab) {
                drawSelectedTab(p, i);
            } else {
                drawTabBackground(p, i);
                drawUnSelectedTab(p, i);
            }
        }
        // Captions and pictures go in a second pass, after every outline, so the selected tab's
        // wider outline cannot paint over a neighbour's text.
        for (int i = m_layout.FirstTab; i <= m_layout.LastTab && i <= count; ++i) drawTabContent(p, i);
    }
    // The scroll boxes are placed after the canvas is done, then the surface is asked to repaint.
    placeScrollButtons();
    m_surface->update();
}

// GradientFill consumes the rectangle, hence the copy; the left edge moves in one pixel, except
// for right-aligned tabs, to keep the outline column. A 22-pixel tab gives 20 bands, so 21
// one-pixel bands run from the back colour less 20 at the bottom to plus 20 at the top.
void xpHarloTab::drawTabBackground(QPainter& p, int i) const {
    Rect r = m_layout.TabRects[i];
    if (m_alignment != tRight) r.Left += 1;
    const int n = m_alignment == tBottom ? r.Bottom - r.Top - 3 : r.Bottom - r.Top - 2;
    GradientFill(p, OffsetColor(m_backColor, 20), OffsetColor(m_backColor, -20), r, n, 0);
}

// DrawLine leaves out its end point. For a top tab at L 10, T 0, R 70, B 22 the sides run down
// rows 2 to 21, the top row covers columns 12 to 68, and pixels at (11,1) and (69,1) round the
// corners; the right side sits on column R, one past the rectangle, and the side facing the body
// stays open.
void xpHarloTab::drawUnSelectedTab(QPainter& p, int i) const {
    const Rect& t = m_layout.TabRects[i];
    const int L = t.Left, T = t.Top, R = t.Right, B = t.Bottom;
    const std::uint32_t c = m_frameColor;
    switch (m_alignment) {
    case tTop:
        DrawLine(p, L, T + 2, L, B, c);
        DrawLine(p, L + 2, T, R - 1, T, c);
        DrawLine(p, R, T + 2, R, B, c);
        DrawPixel(p, L + 1, T + 1, c);
        DrawPixel(p, R - 1, T + 1, c);
        break;
    case tLeft:
        DrawLine(p, L, T + 2, L, B - 2, c);
        DrawLine(p, L + 2, T, R, T, c);
        DrawLine(p, L + 2, B - 1, R, B - 1, c);
        DrawPixel(p, L + 1, T + 1, c);
        DrawPixel(p, L + 1, B - 2, c);
        break;
    case tRight:
        DrawLine(p, R - 1, T + 2, R - 1, B - 2, c);
        DrawLine(p, L, T, R - 2, T, c);
        DrawLine(p, L, B - 1, R - 2, B - 1, c);
        DrawPixel(p, R - 2, T + 1, c);
        DrawPixel(p, R - 2, B - 2, c);
        break;
    case tBottom:
        DrawLine(p, L, T + 2, L, B - 2, c);
        DrawLine(p, L + 2, B - 1, R - 1, B - 1, c);
        DrawLine(p, R, T + 2, R, B - 2, c);
        DrawPixel(p, L + 1, B - 2, c);
        DrawPixel(p, R - 1, B - 2, c);
        break;
    default: break;
    }
}

// The selected tab's outline is pushed two pixels outward on three sides, a back-colour line over
// the side facing the body removes the body frame there, and with focus three lines in the strip
// colour, lightened by 20 and 40, cover the outer edge.
void xpHarloTab::drawSelectedTab(QPainter& p, int i) const {
    const Rect& t = m_layout.TabRects[i];
    const int L = t.Left, T = t.Top, R = t.Right, B = t.Bottom;
    const std::uint32_t c = m_frameColor;
    const std::uint32_t bg = m_backColor;
    const std::uint32_t s0 = m_tabHotStripColor;
    const std::uint32_t s1 = OffsetColor(m_tabHotStripColor, 20);
    const std::uint32_t s2 = OffsetColor(m_tabHotStripColor, 40);
    switch (m_alignment) {
    case tTop:
        DrawLine(p, L - 2, T, L - 2, B, c);
        DrawLine(p, L, T - 2, R + 1, T - 2, c);
        DrawLine(p, R + 2, T, R + 2, B, c);
        DrawPixel(p, L - 1, T - 1, c);
        DrawPixel(p, R + 1, T - 1, c);
        // Covers the body frame below the tab, from L-1 to R+1, joining the tab to the body.
        DrawLine(p, L - 1, B, R + 2, B, bg);
        if (m_hasFocus) {
            DrawLine(p, L, T - 2, R + 1, T - 2, s0);
            DrawLine(p, L, T - 1, R + 1, T - 1, s1);
            DrawLine(p, L - 1, T, R + 2, T, s2);
        }
        break;
    case tLeft:
        DrawLine(p, L - 2, T, L - 2, B, c);
        DrawLine(p, L, T - 2, R, T - 2, c);
        DrawLine(p, L, B + 1, R, B + 1, c);
        DrawPixel(p, L - 1, T - 1, c);
        DrawPixel(p, L - 1, B, c);
        DrawLine(p, R, T - 1, R, B + 1, bg);
        if (m_hasFocus) {
            DrawLine(p, L - 2, T, L - 2, B, s0);
            DrawLine(p, L - 1, T, L - 1, B, s1);
            DrawLine(p, L, T - 1, L, B + 1, s2);
        }
        break;
    case tRight:
        DrawLine(p, R + 1, T, R + 1, B, c);
        DrawLine(p, L, T - 2, R, T - 2, c);
        DrawLine(p, L, B + 1, R, B + 1, c);
        DrawPixel(p, R, T - 1, c);
        DrawPixel(p, R, B, c);
        DrawLine(p, L - 1, T - 1, L - 1, B + 1, bg);
        if (m_hasFocus) {
            DrawLine(p, R + 1, T, R + 1, B, s0);
            DrawLine(p, R, T, R, B, s1);
            DrawLine(p, R - 1, T - 1, R - 1, B + 1, s2);
        }
        break;
    case tBottom:
        DrawLine(p, L - 2, T + 2, L - 2, B, c);
        DrawLine(p, L, B + 1, R + 1, B + 1, c);
        DrawLine(p, R + 2, T + 2, R + 2, B, c);
        DrawPixel(p, L - 1, B, c);
        DrawPixel(p, R + 1, B, c);
        DrawLine(p, L - 1, T + 1, R + 2, T + 1, bg);
        if (m_hasFocus) {
            DrawLine(p, L, B + 1, R + 1, B + 1, s0);
            DrawLine(p, L, B, R + 1, B, s1);
            DrawLine(p, L - 1, B - 1, R + 2, B - 1, s2);
        }
        break;
    default: break;
    }
}

// The caption is measured in the tab's rectangle, so its left and top start at the tab's own.
void xpHarloTab::drawTabContent(QPainter& p, int i) const {
    const cTabs& tab = m_tabs[i];
    const Rect t = m_layout.TabRects[i];
    Rect c = t;
    const QSize pic = PictureSize(tab.TabPicture);
    const int picX = pic.width();
    const int picY = pic.height();
    // Halves round to even: a picture 15 high gives 8, a 22-pixel tab 11 and a 13-pixel caption 6,
    // so the caption sits 5 pixels below the tab's top.
    const int halfPic = picY > 1 ? qv::ui::RoundHalfEven(picY / 2.0) : 0;
    c = MeasureCaption(font(), tab.TabCaption, c);
    const int tabW = t.Right - t.Left;
    const int halfTab = qv::ui::RoundHalfEven((t.Bottom - t.Top) / 2.0);
    const int halfText = qv::ui::RoundHalfEven((c.Bottom - c.Top) / 2.0);
    const int need = (c.Right - c.Left) + picX + 4;
    int format = FormatCentre;
    // When text, picture and 4 pixels of padding do not fit, the caption switches to left/top
    // alignment with an ellipsis and its right edge is cut by the shortfall: a 60-pixel tab with
    // 50 of text and a 16-pixel picture needs 70, so 10 is cut.
    if (tabW < need) {
        format = FormatWordEllipsis;
        c.Right -= need - tabW;
    }
    const bool selected = i == m_selectedTab;
    // The selected tab's offsets follow its wider outline: top tabs move the text up 1, bottom
    // tabs down 2, and left and right tabs swap between 2 and 4 pixels of padding.
    int xPad = 4;
    int yAdj = 0;
    switch (m_alignment) {
    case tTop: yAdj = selected ? 1 : 0; break;
    case tLeft: xPad = selected ? 2 : 4; break;
    case tRight: xPad = selected ? 4 : 2; break;
    case tBottom: yAdj = selected ? -2 : 0; break;
    default: break;
    }
    // Disabled wins over selected, and selected over normal.
    const std::uint32_t colour = !tab.TabEn ? m_foreColorDisabled : (selected ? m_foreColorActive : m_foreColor);
    p.setPen(Plain(OffsetColor(colour, 0)));
    // The caption moves right past the picture and its padding and down so its middle meets the
    // tab's.
    MoveRect(c, picX + xPad, halfTab - halfText - yAdj);
    DrawCaption(p, tab.TabCaption, c, format);
    // The picture sits 2 pixels left of the text padding, centred the same way, with the mask
    // colour drawn transparent.
    if (!tab.TabPicture.isNull()) {
        const cImageManipulation painter;
        painter.PaintTransparentPicture(p, tab.TabPicture, t.Left + xPad - 2, t.Top + halfTab - halfPic - yAdj, picX,
                                        picY, 0, 0, m_maskColor);
    }
}

// The panel is hidden when the layout needs no scrolling; otherwise it takes the back colour, the
// panel takes its place from the layout, and the boxes are placed relative to the panel that holds
// them.
void xpHarloTab::placeScrollButtons() {
    if (!m_surface) return;
    QWidget* blank = m_surface->blank;
    if (!m_layout.BlankShown) {
        blank->hide();
        return;
    }
    QPalette pal = blank->palette();
    pal.setColor(QPalette::Window, Plain(m_backColor));
    blank->setPalette(pal);
    const Rect& b = m_layout.Blank;
    blank->setGeometry(b.Left, b.Top, b.width(), b.height());
    const Rect& l = m_layout.LeftUp;
    const Rect& r = m_layout.RightDown;
    m_surface->leftUp->setGeometry(l.Left, l.Top, l.width(), l.height());
    m_surface->rightDown->setGeometry(r.Left, r.Top, r.width(), r.height());
    blank->show();
    m_surface->leftUp->show();
    m_surface->rightDown->show();
    // The boxes are repainted so their images show the current hot state.
    m_surface->leftUp->update();
    m_surface->rightDown->update();
}

// The image is the box's size, at least 1x1: a gradient over its full height, a frame, and with
// hover a second outline one pixel in.
QImage xpHarloTab::scrollBoxImage(bool leftBox) const {
    const Rect& box = leftBox ? m_layout.LeftUp : m_layout.RightDown;
    QImage img(std::max(box.width(), 1), std::max(box.height(), 1), QImage::Format_RGB32);
    img.fill(Plain(m_backColor));
    QPainter p(&img);
    Rect r{0, 0, box.width(), box.height()};
    Rect g = r;
    GradientFill(p, OffsetColor(m_backColorScroll, 30), OffsetColor(m_backColorScroll, -30), g, r.height(), 0);
    std::uint32_t frame = m_frameColor;
    FillOrFrame(p, r, frame, false);
    if (leftBox ? m_leftHot : m_rightHot) {
        Rect inner = r;
        InflateRectBy(inner, -1, -1);
        std::uint32_t hot = m_tabHotStripColor;
        FillOrFrame(p, inner, hot, false);
    }
    const std::uint32_t a = m_scrollArrowColor;
    // Vertical strips draw up/down arrows centred from the layout's widest tab; horizontal strips
    // use one centre value for both coordinates, so a box 17 wide centres the arrow at (8, 8).
    if (m_alignment == tLeft || m_alignment == tRight) {
        const int c = qv::ui::RoundHalfEven(m_layout.MaxTabWidth / 2.0 - 2);
        if (leftBox) {
            for (int j = 0; j <= 2; ++j) {
                DrawLine(p, c - 4, 9 + j, c, 5 + j, a);
                DrawLine(p, c - 1, 6 + j, c + 3, 10 + j, a);
            }
            DrawPixel(p, c - 5, 10, a);
            DrawPixel(p, c + 3, 10, a);
        } else {
            for (int j = 0; j <= 2; ++j) {
                DrawLine(p, c - 4, 7 + j, c, 11 + j, a);
                DrawLine(p, c - 1, 10 + j, c + 3, 6 + j, a);
            }
            DrawPixel(p, c - 5, 8, a);
            DrawPixel(p, c + 3, 8, a);
        }
    } else {
        const int c = qv::ui::RoundHalfEven(box.width() / 2.0);
        if (leftBox) {
            for (int j = 1; j <= 3; ++j) {
                const int d = 4 - j;
                DrawLine(p, c - d, c, c + j, c - 4, a);
                DrawLine(p, c - d, c, c + j, c + 4, a);
            }
            // DrawLine leaves out each stroke's end, so these pixels fill the outer tips of the j
            // = 1 stroke.
            DrawPixel(p, c + 1, c - 4, a);
            DrawPixel(p, c + 1, c + 4, a);
        } else {
            for (int k = 1; k <= 3; ++k) {
                const int m = 4 - k;
                DrawLine(p, c + m, c, c - k, c - 4, a);
                DrawLine(p, c + m, c, c - k, c + 4, a);
            }
            DrawPixel(p, c - 1, c - 4, a);
            DrawPixel(p, c - 1, c + 4, a);
        }
    }
    return img;
}

// ---- automation ----

namespace {

// The name table GetIDOfName searches to turn member names into the numbers Invoke handles.
constexpr qv::com::MemberName kMembers[] = {
    {"TabHotStripColor", dispid::TabHotStripColor},
    {"BackColorScroll", dispid::BackColorScroll},
    {"SelectedTab", dispid::SelectedTab},
    {"ForeColorHot", dispid::ForeColorHot},
    {"Alignment", dispid::Alignment},
    {"NumberOfTabs", dispid::NumberOfTabs},
    {"MaskColor", dispid::MaskColor},
    {"Font", dispid::Font},
    {"TabPicture", dispid::TabPicture},
    {"TabCaption", dispid::TabCaption},
    {"TabEnabled", dispid::TabEnabled},
    {"AutoSize", dispid::AutoSize},
    {"TabWidth", dispid::TabWidth},
    {"ScrollArrowColor", dispid::ScrollArrowColor},
    {"FrameColor", dispid::FrameColor},
    {"ForeColorDisabled", dispid::ForeColorDisabled},
    {"ForeColorActive", dispid::ForeColorActive},
    {"ForeColor", dispid::ForeColor},
    {"BackColor", dispid::BackColor},
    {"TabHeight", dispid::TabHeight},
    {"pRightDown_MouseDown", dispid::pRightDown_MouseDown},
    {"DrawTab", dispid::DrawTab},
    {"AddTab", dispid::AddTab},
    {"DeleteTab", dispid::DeleteTab},
    {"GetPictureSize", dispid::GetPictureSize},
    {"GetTabAccessKey", dispid::GetTabAccessKey},
    {"DrawUnSelectedTab", dispid::DrawUnSelectedTab},
    {"DrawSelectedTab", dispid::DrawSelectedTab},
    {"Truelen", dispid::Truelen},
};

// Colours cross the interface as signed 32-bit values.
Variant ColorResult(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
// Booleans cross the interface as 16-bit -1 / 0.
Variant BoolResult(bool on) { return Variant(on ? qv::VariantTrue : qv::VariantFalse); }

} // namespace

qv::DispId xpHarloTab::GetIDOfName(const QString& name) {
    return qv::com::LookupMember(kMembers, name);
}

// Stores the colour translated to plain RGB. BackColor and ForeColor also set the surface
// palette's window and window text roles, which the surface uses before a canvas exists.
// ForeColorHot is set without a redraw.
void xpHarloTab::setColor(qv::DispId id, std::uint32_t& field, const Variant& value, const char* name, bool redraw) {
    field = OffsetColor(value, 0);
    if (id == dispid::BackColor && m_surface) {
        QPalette pal = m_surface->palette();
        pal.setColor(QPalette::Window, Plain(field));
        m_surface->setPalette(pal);
    } else if (id == dispid::ForeColor && m_surface) {
        QPalette pal = m_surface->palette();
        pal.setColor(QPalette::WindowText, Plain(field));
        m_surface->setPalette(pal);
    }
    changed(QLatin1String(name));
    if (redraw) DrawTab();
}

// A put is either property-put kind. value takes the last argument and index the first; a put on
// an indexed property needs both. arg treats a missing or empty argument as omitted and gives the
// fallback.
qv::HRESULT xpHarloTab::Invoke(qv::DispId id, std::uint16_t kind, Args& args, Variant* result, qv::ExcepInfo* error) {
    const bool put = (kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF)) != 0;
    Variant out;
    auto value = [&]() -> const Variant& {
        if (args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
        return args.back();
    };
    auto index = [&]() -> const Variant& {
        if (args.empty() || (put && args.size() < 2)) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
        return args.front();
    };
    auto arg = [&](std::size_t i, const Variant& fallback) -> Variant {
        return i < args.size() && !args[i].isEmpty() ? args[i] : fallback;
    };
    return qv::com::GuardMember("vkPages", error, [&]() -> qv::HRESULT {
        switch (id) {
// Each colour property: a put goes through setColor, a get returns the stored value as a signed
// integer.
#define QV_COLOR(NAME, FIELD, REDRAW)                                 \
    case dispid::NAME:                                                \
        if (put) setColor(id, FIELD, value(), #NAME, REDRAW);         \
        else out = ColorResult(FIELD);                                \
        break;
            QV_COLOR(TabHotStripColor, m_tabHotStripColor, true)
            QV_COLOR(BackColorScroll, m_backColorScroll, true)
            QV_COLOR(ForeColorHot, m_foreColorHot, false)
            QV_COLOR(MaskColor, m_maskColor, true)
            QV_COLOR(ScrollArrowColor, m_scrollArrowColor, true)
            QV_COLOR(FrameColor, m_frameColor, true)
            QV_COLOR(ForeColorDisabled, m_foreColorDisabled, true)
            QV_COLOR(ForeColorActive, m_foreColorActive, true)
            QV_COLOR(ForeColor, m_foreColor, true)
            QV_COLOR(BackColor, m_backColor, true)
#undef QV_COLOR
        case dispid::SelectedTab:
            // A put goes through setSelectedTab, so it raises TabPressed and may throw
            // OverflowError.
            if (put) setSelectedTab(value().toLong());
            else out = Variant(std::int32_t(m_selectedTab));
            break;
        case dispid::Alignment:
            if (put) {
                // Any integer is stored; values outside the four edges draw no tab outlines.
                m_alignment = value().toLong();
                changed(QStringLiteral("Alignment"));
                DrawTab();
            } else {
                out = Variant(std::int32_t(m_alignment));
            }
            break;
        case dispid::NumberOfTabs:
            // The count is read-only here; it changes only through AddTab and DeleteTab.
            if (put) return qv::DISP_E_MEMBERNOTFOUND;
            out = Variant(std::int32_t(m_numberOfTabs));
            break;
        case dispid::TabHeight:
            if (put) {
                const int h = value().toLong();
                // Heights below 22 are raised to 22, so a put of 15 stores 22.
                m_tabHeight = h < 22 ? 22 : h;
                changed(QStringLiteral("TabHeight"));
                DrawTab();
            } else {
                out = Variant(std::int32_t(m_tabHeight));
            }
            break;
        case dispid::Font:
            if (put) {
                // Only a font object is accepted; anything else gives a type mismatch.
                auto f = qv::FontOf(value());
                if (!f) return qv::DISP_E_TYPEMISMATCH;
                setFont(f);
                changed(QStringLiteral("Font"));
                DrawTab();
            } else {
                // Hands out the control's own font object, so changes made through it reach the
                // listener set in setFont.
                out = Variant(qv::ComPtr<qv::IUnknown>(m_font.get()));
            }
            break;
        case dispid::TabPicture:
            if (put) {
                record(index()).TabPicture = PictureImage(value());
                changed(QStringLiteral("TabPicture"));
                DrawTab();
            } else {
                out = PictureVariant(record(index()).TabPicture);
            }
            break;
        case dispid::TabCaption:
            if (put) {
                // A new caption can bring a new access key, so the key string is rebuilt.
                record(index()).TabCaption = value().toTextOrEmpty();
                changed(QStringLiteral("TabCaption"));
                rebuildAccessKeys();
                DrawTab();
            } else {
                out = Variant(record(index()).TabCaption);
            }
            break;
        case dispid::TabEnabled:
            if (put) {
                record(index()).TabEn = value().toBool();
                changed(QStringLiteral("TabEnabled"));
                DrawTab();
            } else {
                out = BoolResult(record(index()).TabEn);
            }
            break;
        case dispid::AutoSize:
            if (put) {
                record(index()).TabAutoSize = value().toBool();
                changed(QStringLiteral("AutoSize"));
                DrawTab();
            } else {
                out = BoolResult(record(index()).TabAutoSize);
            }
            break;
        case dispid::TabWidth:
            if (put) {
                cTabs& t = record(index());
                const int w = value().toLong();
                const int controlWidth = m_surface ? m_surface->width() : 0;
                // With a surface, a width at or past the surface's becomes its width less 20: 250
                // on a 200-pixel surface stores 180. Without a surface the value is stored as
                // given.
                t.TabWidth = (m_surface && w >= controlWidth) ? controlWidth - 20 : w;
                changed(QStringLiteral("TabWidth"));
                DrawTab();
            } else {
                out = Variant(std::int32_t(record(index()).TabWidth));
            }
            break;
        case dispid::pRightDown_MouseDown: pressRightDown(); break;
        case dispid::DrawTab: DrawTab(); break;
        case dispid::AddTab: {
            // Arguments in order: width (60), caption, enabled (true), auto size (true), picture;
            // each may be left out.
            QString text = arg(1, QString()).toTextOrEmpty();
            const int n = AddTab(arg(0, 60).toLong(), &text, arg(2, true).toBool(), arg(3, true).toBool(),
                                 PictureImage(arg(4, Variant())));
            // The caption, generated one included, is written back into the second argument for a
            // caller that passed it by reference.
            if (args.size() > 1) args[1] = Variant(text);
            out = Variant(std::int32_t(n));
            break;
        }
        case dispid::DeleteTab:
            DeleteTab();
            break;
        case dispid::GetPictureSize: {
            // Takes a picture and returns its width and height through the second and third
            // arguments.
            if (args.size() < 3) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
            const QSize s = PictureSize(PictureImage(args[0]));
            args[1] = Variant(std::int32_t(s.width()));
            args[2] = Variant(std::int32_t(s.height()));
            break;
        }
        case dispid::GetTabAccessKey:
            if (args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
            out = Variant(std::int32_t(GetTabAccessKey(args[0].toInteger())));
            break;
        case dispid::DrawUnSelectedTab:
        case dispid::DrawSelectedTab: {
            if (args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
            const std::int32_t i = args[0].toLong();
            // The index is checked against the layout's rectangles, and the outline is drawn over
            // the existing canvas without a new layout; the next DrawTab paints over it.
            if (i < 0 || i >= static_cast<std::int32_t>(m_layout.TabRects.size())) throw SubscriptOutOfRange();
            if (!m_canvas.isNull()) {
                QPainter p(&m_canvas);
                if (id == dispid::DrawSelectedTab) drawSelectedTab(p, i);
                else drawUnSelectedTab(p, i);
            }
            if (m_surface) m_surface->update();
            break;
        }
        case dispid::Truelen: {
            if (args.empty()) throw qv::com::MemberResult{qv::DISP_E_BADPARAMCOUNT};
            const QString text = args[0].toTextOrEmpty();
            // The text's ANSI length as a 16-bit value, 0 for an empty text.
            out = Variant(std::int16_t(text.isEmpty() ? 0 : qv::AnsiLength(text)));
            break;
        }
        default: return qv::DISP_E_MEMBERNOTFOUND;
        }
        // Members that return nothing leave out empty.
        if (result) *result = out;
        return qv::S_OK;
    });
}

} // namespace vkPages
