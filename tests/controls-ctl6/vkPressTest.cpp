/*
 * Tests a vkPressProxy command button inside a HostWindow. The VkPress fixture builds the button,
 * and each of its mouse, key and Click signals adds one text line to a shared log. Tests then
 * compare that log, the stored property bag or pixels grabbed from the drawn surface with expected
 * values. LinkCatcher takes over the desktop URL handlers, so a followed link is recorded rather
 * than launched. place() must run before surface() or clickAt(), because until then the button
 * pointer is null.
 */
#include "controls/proxies/vkPressProxy.h"
#include "platform/ui/ColorMath.h"
#include "platform/ui/OleColor.h"
#include "tests/controls-ctl6/Ctl6Support.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWindow>
#include <memory>

using namespace ctl6;
using qv::Variant;
using qv::ctl::vkPressProxy;
using namespace sKEMCommandButton;

namespace {

// Collects the links the desktop would have opened.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object's "open" slot for every listed scheme. The list includes schemes the
    // button must refuse, so opening any of those would show up in opened instead of reaching the
    // desktop.
    LinkCatcher() {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "smb"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unsets the same schemes again, so QDesktopServices does not keep a handler pointing at a
    // catcher that has gone out of scope.
    ~LinkCatcher() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "smb"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Holds each URL string in the order it was received. Tests clear it before each case and
    // count its entries.
    QStringList opened;
public slots:
    // The slot name must match the "open" string passed to setUrlHandler, or the desktop service
    // cannot invoke it.
    void open(const QUrl& url) { opened << url.toString(); }
};

// Each test gets a fresh host window, button and log, because the fixture is rebuilt for every
// TEST_F.
class VkPress : public ::testing::Test {
protected:
    // Registers the vkPress library before any test body runs, so place() can construct a proxy.
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkPress")}); }

    // Builds a new cmdOK button, optionally from a stored property bag, and replaces any earlier
    // one. The bag is null for a new control. move() is given 15 units per pixel, so the default
    // 90 x 26 becomes 1350 x 390 and the 300 offsets become 20 pixels.
    vkPressProxy* place(const qv::com::PropertyBag* stored = nullptr, int w = 90, int h = 26) {
        button = std::make_unique<vkPressProxy>(&host.window, QStringLiteral("cmdOK"), stored);
        button->move(300, 300, w * 15, h * 15);
        auto* b = button.get();
        // Every signal adds a fixed-format line, and tests compare exact sequences. For example, a
        // left press at (10, 10) logs "MouseDown 1 10,10".
        QObject::connect(b, &vkPressProxy::Click, [this] { log << QStringLiteral("Click"); });
        QObject::connect(b, &vkPressProxy::MouseIn, [this](int) { log << QStringLiteral("MouseIn"); });
        QObject::connect(b, &vkPressProxy::MouseOut, [this](int) { log << QStringLiteral("MouseOut"); });
        QObject::connect(b, &vkPressProxy::MouseDown, [this](int button, int, float x, float y) {
            log << QStringLiteral("MouseDown %1 %2,%3").arg(button).arg(x).arg(y);
        });
        QObject::connect(b, &vkPressProxy::MouseUp, [this](int button, int, float x, float y) {
            log << QStringLiteral("MouseUp %1 %2,%3").arg(button).arg(x).arg(y);
        });
        QObject::connect(b, &vkPressProxy::KeyDown, [this](int code, int) { log << QStringLiteral("KeyDown %1").arg(code); });
        QObject::connect(b, &vkPressProxy::KeyUp, [this](int code, int) { log << QStringLiteral("KeyUp %1").arg(code); });
        // Shows the host only after all connections exist, so no event raised during showing is
        // missed.
        host.show();
        return b;
    }
    // The widget the proxy draws on. Tests send input to it and grab its pixels.
    QWidget* surface() const { return button->widget(); }
    // Presses and releases at one point, given in surface coordinates, with no modifiers.
    void clickAt(Qt::MouseButton which, QPoint at) { QTest::mouseClick(surface(), which, {}, at); }

    // Declared before button, so it is destroyed after the button that uses host.window as its
    // parent.
    HostWindow host;
    std::unique_ptr<vkPressProxy> button;
    QStringList log;
};

// A solid square of one colour. Tests tell pictures apart by comparing the pixel at (0, 0).
QImage Square(int size, QColor color) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

// ---- contract ------------------------------------------------------------

TEST_F(VkPress, MembersAndStoredPropertiesFollowTheContract) {
    // The contract row table follows, so the first button must exist first.
    place();
    // Automation-style True and False variants, used for the boolean columns.
    const Variant T(qv::VariantTrue), F(qv::VariantFalse);
    const ContractRow rows[] = {
        {"Enabled", DispIds::Enabled, T, F, "Enabled"},
        {"MousePointer", DispIds::MousePointer, std::int16_t(0), std::int16_t(11), "MousePointer"},
        {"ShowFocusRect", DispIds::ShowFocusRect, T, F, "ShowFocusRect"},
        {"URL", DispIds::URL, "", "https://example.org/", "URL"},
        {"Caption", DispIds::Caption, "cmdOK", "确定(&O)", "Caption"},
        {"ButtonStyle", DispIds::ButtonStyle, std::int32_t(gbOfficeXP), std::int32_t(gbFlat), "ButtonStyle"},
        {"PicturePosition", DispIds::PicturePosition, std::int32_t(gbLEFT), std::int32_t(gbTOP), "PicturePosition"},
        {"PictureWidth", DispIds::PictureWidth, 32, 20, "PictureWidth"},
        {"PictureHeight", DispIds::PictureHeight, 32, 24, "PictureHeight"},
        {"PictureSize", DispIds::PictureSize, std::int32_t(size32x32), std::int32_t(sizeCustom), "PictureSize"},
        {"XPColor_Pressed", DispIds::XPColor_Pressed, std::int32_t(0x80000014u), 0x123456, "XPColor_Pressed"},
        {"XPColor_Hover", DispIds::XPColor_Hover, std::int32_t(0x80000016u), 0x654321, "XPColor_Hover"},
        {"XPDefaultColors", DispIds::XPDefaultColors, T, F, "XPDefaultColors"},
        {"BackColor", DispIds::BackColor, std::int32_t(0x8000000Fu), 0xFFD7B5, "BackColor"},
        {"ForeColor", DispIds::ForeColor, std::int32_t(0x80000012u), 0x0000FF, "ForeColor"},
        {"SoundOver", DispIds::SoundOver, ".\\resources\\over.wav", "", "SoundOver"},
        {"SoundClick", DispIds::SoundClick, ".\\resources\\click.wav", "x.wav", "SoundClick"},
        {"XPShowBorderAlways", DispIds::XPShowBorderAlways, F, T, "XPShowBorderAlways"},
        {"MaskColor", DispIds::MaskColor, 0, 0xFF00FF, "MaskColor"},
        {"TransparentBG", DispIds::TransparentBG, F, T, "TransparentBG"},
        {"BEVEL", DispIds::BEVEL, std::int16_t(1), std::int16_t(2), "BEVEL"},
        {"BEVELDEPTH", DispIds::BEVELDEPTH, std::int16_t(8), std::int16_t(4), "BEVELDEPTH"},
    };
    // Owns whichever proxy the factory built last. Each new call destroys the previous one, so an
    // older returned pointer must not be kept.
    std::unique_ptr<vkPressProxy> loaded;
    CheckContract(*button, rows, std::size(rows), [&](const qv::com::PropertyBag* bag) {
        loaded = std::make_unique<vkPressProxy>(&host.window, QStringLiteral("cmdOK"), bag);
        return loaded.get();
    });

    // DefCurHand: the field round-trips; True also sets the hand pointer
    // (shape 99), which is then stored with the pointer.
    EXPECT_TRUE(button->get(DispIds::DefCurHand) == T);
    // After False is put, DefCurHand appears in the saved bag. After True is put, it does not,
    // matching the True read just above.
    button->put(DispIds::DefCurHand, false);
    EXPECT_TRUE(button->save().contains(QStringLiteral("DefCurHand")));
    button->put(DispIds::DefCurHand, true);
    EXPECT_FALSE(button->save().contains(QStringLiteral("DefCurHand")));
    // Putting True also sets MousePointer to shape 99 and stores a MouseIcon.
    EXPECT_TRUE(button->get(DispIds::MousePointer) == Variant(std::int16_t(99)));
    EXPECT_TRUE(button->save().contains(QStringLiteral("MouseIcon")));

    // version reads empty whatever is let; Truelen counts ANSI bytes.
    button->put(DispIds::version, "5.0");
    // The let is accepted, but the get still returns empty text.
    EXPECT_EQ(button->get(DispIds::version).toText(), QString());
    // Each of the two CJK characters counts two bytes, giving 4. "&Save" counts its ampersand,
    // giving 5.
    EXPECT_EQ(button->Truelen(QStringLiteral("确定")), 4);
    EXPECT_EQ(button->Truelen(QStringLiteral("&Save")), 5);
    EXPECT_EQ(button->Truelen(QString()), 0);
    // Read through dispatch without its text argument, Truelen raises DispatchError rather than
    // returning a value.
    EXPECT_THROW(button->get(DispIds::Truelen), qv::DispatchError) << "Truelen needs its text";
}

TEST_F(VkPress, PicturesAndTheirSizes) {
    place();
    // A new control: no current picture; stored nothing.
    EXPECT_TRUE(button->Picture().isNull());
    // With no picture, the default size gives a 32-pixel width.
    button->setPictureSize(sizeDefault);
    EXPECT_EQ(button->PictureWidth(), 32);
    // A picture sets width and height to its own 20 x 20, whatever the size setting.
    button->setPicture(Square(20, Qt::red));
    EXPECT_EQ(button->PictureWidth(), 20);
    EXPECT_EQ(button->PictureHeight(), 20);
    // The saved bag holds the picture itself and OriginalPicSizeW 20. The 32 passed to read is
    // only the fallback when the key is missing.
    qv::com::PropertyBag saved = button->save();
    EXPECT_FALSE(saved.readPicture(QStringLiteral("Picture")).isNull());
    EXPECT_EQ(saved.read(QStringLiteral("OriginalPicSizeW"), 32).toLong(), 20);
    // Back to none with the default size: a 32 x 32 place.
    button->setPicture(QImage());
    EXPECT_EQ(button->PictureWidth(), 32);
    EXPECT_EQ(button->PictureHeight(), 32);
    // Choosing size16x16 sets the width to 16 directly.
    button->setPictureSize(size16x16);
    EXPECT_EQ(button->PictureWidth(), 16);

    // Reading stored properties applies no let side effects.
    qv::com::PropertyBag bag;
    // Loading a bag with PictureSize 16x16 and PictureWidth 40 must keep 40. If loading applied
    // the PictureSize let, the width would become 16.
    bag.write(QStringLiteral("PictureSize"), std::int32_t(size16x16), 1);
    bag.write(QStringLiteral("PictureWidth"), 40, 32);
    place(&bag);
    EXPECT_EQ(button->PictureWidth(), 40);
    EXPECT_EQ(button->PictureSize(), size16x16);
}

TEST_F(VkPress, FontSetCopiesTheAttributes) {
    // The font is changed in three attributes before it is set, so every one of them can be
    // checked after the set.
    place();
    QFont font = button->Font();
    font.setBold(true);
    font.setPointSizeF(15);
    font.setUnderline(true);
    // changeCount is read before the set, so the check below proves the set marked the control as
    // changed.
    const int before = button->changeCount();
    button->setFont(font);
    EXPECT_TRUE(button->Font().bold());
    EXPECT_TRUE(button->Font().underline());
    EXPECT_DOUBLE_EQ(button->Font().pointSizeF(), 15);
    // The surface widget's own font follows the set as well, not only the proxy's Font property.
    EXPECT_TRUE(surface()->font().bold());
    EXPECT_GT(button->changeCount(), before);
    EXPECT_TRUE(button->save().contains(QStringLiteral("Font")));
}

TEST_F(VkPress, WinXPStyleTurnsTheTransparentBackgroundOff) {
    place();
    // TransparentBG is turned on first, so the style change is seen to turn it off.
    button->put(DispIds::TransparentBG, true);
    button->setButtonStyle(gbWinXP);
    EXPECT_FALSE(button->get(DispIds::TransparentBG).toBool());
    // The window region cuts three pixels at each corner.
    const QRegion mask = surface()->mask();
    // On the 90 x 26 surface, (0, 0) and (1, 0) are cut at the top-left corner and (1, 1) is kept.
    // The bottom-right pixel (89, 25) is cut as well.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(1, 0)));
    EXPECT_TRUE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(89, 25)));
    // After the style change, TransparentBG can be let True again and reads back True.
    button->put(DispIds::TransparentBG, true);   // accepted, ignored by the look
    EXPECT_TRUE(button->get(DispIds::TransparentBG).toBool());
}

TEST_F(VkPress, SurfaceIsNeverSmallerThanTenPixels) {
    // A 4-pixel width (60 units) is raised to 10 pixels. The 30-pixel height is left as it is.
    place(nullptr, 4, 30);
    EXPECT_EQ(surface()->width(), 10);
    EXPECT_EQ(surface()->height(), 30);
}

// ---- click and key behaviour ----------------------------------------------

TEST_F(VkPress, MouseClicksWithLeftOrMiddleButtonInside) {
    // Click comes between MouseDown and MouseUp. MouseIn is removed because its timing depends on
    // the hover watch.
    place();
    clickAt(Qt::LeftButton, QPoint(10, 10));
    log.removeAll(QStringLiteral("MouseIn"));
    EXPECT_EQ(log, (QStringList{"MouseDown 1 10,10", "Click", "MouseUp 1 10,10"}));
    log.clear();
    clickAt(Qt::MiddleButton, QPoint(5, 5));
    EXPECT_TRUE(log.contains(QStringLiteral("Click")));
    log.clear();
    // The right button raises MouseUp with button code 2 but never Click.
    clickAt(Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
    EXPECT_TRUE(log.contains(QStringLiteral("MouseUp 2 5,5")));
}

TEST_F(VkPress, ReleaseOutsideDoesNotClick) {
    // The release at x 200 lies beyond the 90-pixel width. MouseUp still reports those outside
    // coordinates, but no Click follows.
    place();
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
    EXPECT_TRUE(log.contains(QStringLiteral("MouseUp 1 200,10")));
}

TEST_F(VkPress, HeldButtonLooksReleasedWhileThePointerIsAway) {
    place(nullptr, 75, 23);
    // The caption is emptied, so no text covers the sampled pixel at (20, 10).
    button->setCaption(QString());
    const QRgb hl = qv::ui::TranslateColor(qv::ui::Highlight).rgb();
    // The pressed colour is the Highlight colour offset by 156, 139, 108, the same offsets as the
    // OfficeXP pressed state.
    const std::uint32_t pressed = qv::ui::OffsetRGB(qv::ui::ComposeRGB(qRed(hl), qGreen(hl), qBlue(hl)), 156, 139, 108);
    const std::uint32_t face = qv::ui::ToOleColor(qv::ui::TranslateColor(qv::ui::ButtonFace));
    PointAt(surface(), QPoint(20, 10));
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(OleAt(Shot(surface()), 20, 10), pressed);
    // Moves the real pointer away while the button is held. MouseOut comes from a timer, so QTRY
    // waits up to 1000 ms.
    QCursor::setPos(host.window.mapToGlobal(QPoint(390, 250)));
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("MouseOut")), 1000);
    EXPECT_EQ(OleAt(Shot(surface()), 20, 10), face);
    // Coming back while still held shows the pressed colour again, and the release there gives
    // exactly one Click.
    PointAt(surface(), QPoint(22, 10));
    EXPECT_EQ(OleAt(Shot(surface()), 20, 10), pressed);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(22, 10));
    EXPECT_EQ(log.count(QStringLiteral("Click")), 1);
}

TEST_F(VkPress, DoubleClickClicksTwice) {
    place();
    // The double click is sent through the native window handle at the surface point mapped into
    // host coordinates. Both halves must then produce a full Down, Click, Up sequence.
    QWindow* win = host.window.windowHandle();
    const QPoint at = surface()->mapTo(&host.window, QPoint(10, 10));
    QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    // Hover notices come from the pointer watch's own timer, whenever a
    // busy machine lets it run: they are not what this test is about.
    log.removeAll(QStringLiteral("MouseIn"));
    log.removeAll(QStringLiteral("MouseOut"));
    const QStringList once{"MouseDown 1 10,10", "Click", "MouseUp 1 10,10"};
    EXPECT_EQ(log, once + once);
}

TEST_F(VkPress, SpaceClicksOnceOnRelease) {
    place();
    // Focus must settle on the surface first, or the key events go elsewhere.
    surface()->setFocus();
    Settle();
    QTest::keyPress(surface(), Qt::Key_Space);
    // An auto-repeat press of Space: holding the key must not click, however many presses repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(surface(), &repeat);
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
    QTest::keyRelease(surface(), Qt::Key_Space);
    EXPECT_EQ(log.count(QStringLiteral("Click")), 1);
    // The sequence from Click onward is Click, then a synthesised MouseUp of button 1 at (0, 0),
    // then KeyUp 32.
    const qsizetype click = log.indexOf(QStringLiteral("Click"));
    EXPECT_EQ(log.mid(click), (QStringList{"Click", "MouseUp 1 0,0", "KeyUp 32"}));
    // Other keys never click; a space key-up alone still does.
    log.clear();
    // Return neither presses nor clicks. A Space release alone, without a prior press, still gives
    // one Click.
    QTest::keyClick(surface(), Qt::Key_Return);
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
    QTest::keyRelease(surface(), Qt::Key_Space);
    EXPECT_EQ(log.count(QStringLiteral("Click")), 1);
}

TEST_F(VkPress, DisabledButtonGetsNoInput) {
    place();
    // A disabled button raises nothing at all, neither mouse signals nor a Click from its access
    // key.
    button->setEnabled(false);
    clickAt(Qt::LeftButton, QPoint(10, 10));
    EXPECT_TRUE(log.isEmpty());
    button->control()->accessKeyPressed(QLatin1Char('o'));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(VkPress, AccessKeyFromTheCaption) {
    place();
    struct Case {
        const char* caption;
        const char* key;
    };
    // The key is the letter after a single "&", in lower case. "&&" is a literal ampersand, and a
    // trailing "&" has no letter. So "A&&B &Next" gives "n" and "&&A&&B" gives none.
    const Case cases[] = {
        {"&Save", "s"}, {"确定(&O)", "o"}, {"确定", ""}, {"Save&", ""}, {"&&Both", ""}, {"A&&B &Next", "n"},
        {"&&A&&B", ""}, {"&", ""},
    };
    for (const Case& c : cases) {
        button->setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(button->control()->accessKeys(), QString::fromLatin1(c.key)) << c.caption;
    }
    button->setCaption(QStringLiteral("&Save"));
    log.clear();
    // Alt+S is sent to the host window and reaches the button through its access key. Only Click
    // lines are compared, because hover lines may appear too.
    QTest::keyClick(&host.window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{QStringLiteral("Click")});
    log.clear();
    QTest::keyClick(&host.window, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(log.filter(QStringLiteral("Click")).isEmpty());
}

// ---- links ---------------------------------------------------------------

TEST_F(VkPress, FollowsOnlyWebAndMailLinks) {
    // Created before place(), so the handlers are in place before any link can be followed.
    LinkCatcher links;
    place();
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", true}, {"http://example.org", true}, {"mailto:desk@example.org", true},
        {"MAILTO:desk@example.org", true},   {"file:///etc/passwd", false}, {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},      {"ftp://example.org", false},  {"smb://host/share", false},
        {"http://", false},                  {"", false},
    };
    for (const Case& c : cases) {
        links.opened.clear();
        button->setURL(QString::fromUtf8(c.url));
        button->GoToURL();
        EXPECT_EQ(links.opened.size(), c.opened ? 1 : 0) << c.url;
    }
    // A click follows the link once, after Click.
    button->setURL(QStringLiteral("https://example.org/"));
    // Clearing opened first lets the Click handler below check that no link has been followed yet
    // when Click is raised.
    links.opened.clear();
    // Runs during Click, so it proves the link is opened only after Click.
    QObject::connect(button.get(), &vkPressProxy::Click, [&] { EXPECT_TRUE(links.opened.isEmpty()); });
    clickAt(Qt::LeftButton, QPoint(10, 10));
    // The link is opened exactly once, with the URL exactly as it was set.
    EXPECT_EQ(links.opened, QStringList{QStringLiteral("https://example.org/")});
}

// ---- hover ---------------------------------------------------------------

TEST_F(VkPress, HoverRaisesMouseInOnceAndMouseOutWhenThePointerLeaves) {
    // The pointer is parked away first and the log cleared, so the entry counted is the one caused
    // by moving in.
    place();
    const QImage normal = Square(16, Qt::red), hover = Square(16, Qt::blue);
    button->setPicture(normal);
    button->setPictureHover(hover);
    PointAt(&host.window, QPoint(390, 250));
    QTest::qWait(30);
    log.clear();
    // Two moves inside must give a single MouseIn.
    PointAt(surface(), QPoint(10, 10));
    PointAt(surface(), QPoint(12, 11));
    EXPECT_EQ(log.count(QStringLiteral("MouseIn")), 1);
    // While hovered, Picture returns the hover image, and saving stores that image as well.
    EXPECT_EQ(button->Picture().pixel(0, 0), hover.pixel(0, 0));
    // The hover picture is what gets stored while hovering.
    EXPECT_EQ(button->save().readPicture(QStringLiteral("Picture")).pixel(0, 0), hover.pixel(0, 0));
    PointAt(&host.window, QPoint(390, 250));
    // Leaving restores the normal picture. Waiting a further 30 ms and recounting shows that
    // MouseOut does not repeat.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("MouseOut")), 1, 1000);
    EXPECT_EQ(button->Picture().pixel(0, 0), normal.pixel(0, 0));
    QTest::qWait(30);
    EXPECT_EQ(log.count(QStringLiteral("MouseOut")), 1);
}

// ---- drawing -------------------------------------------------------------

TEST_F(VkPress, WinXPFaceShadesFromTheBackColour) {
    // A 75 x 23 surface. The shading formula divides by the height, 23.
    place(nullptr, 75, 23);
    button->setButtonStyle(gbWinXP);
    button->setBackColor(0xD8E9EC);
    surface()->clearFocus();
    Settle();
    const QImage shot = Shot(surface());
    // u clamps to white; row i is ShiftColor(u, n(-(25/23) * i)).
    EXPECT_EQ(OleAt(shot, 30, 12), qv::ui::ShiftColor(0xFFFFFF, qv::ui::RoundHalfEven(-(25.0 / 23) * 12)));
    // For row 12, -(25/23) * 12 is about -13.04, which rounds to -13. The corner pixel (1, 1) and
    // the left-edge pixel (0, 10) are ButtonDarkShadow.
    EXPECT_EQ(OleAt(shot, 1, 1), qv::ui::ToOleColor(qv::ui::TranslateColor(qv::ui::ButtonDarkShadow)));
    EXPECT_EQ(OleAt(shot, 0, 10), qv::ui::ToOleColor(qv::ui::TranslateColor(qv::ui::ButtonDarkShadow)));
}

TEST_F(VkPress, StandardBevelRings) {
    place(nullptr, 75, 23);
    // The style, colour and bevel are set before focus is cleared and the surface settles, so the
    // shot shows the bevel unfocused.
    button->setButtonStyle(gbStandard);
    button->setBackColor(0xC0C0C0);
    button->put(DispIds::BEVEL, std::int16_t(2));
    button->put(DispIds::BEVELDEPTH, std::int16_t(8));
    surface()->clearFocus();
    Settle();
    const QImage shot = Shot(surface());
    const int w = 75, h = 23;
    // Right edges of rings 2, 1, 0 carry the darkened frames; top edges the lightened lines.
    EXPECT_EQ(OleAt(shot, w - 3, h / 2), 0xB8B8B8u);
    // The top rows of the rings step by 8 per channel from C0C0C0: row 2 is C8C8C8, row 1 D0D0D0
    // and the outermost row 0 D8D8D8. The right edges, at x 72 to 74, darken outward.
    EXPECT_EQ(OleAt(shot, w - 2, h / 2), 0xB1B0B0u);
    EXPECT_EQ(OleAt(shot, w - 1, h / 2), 0xAAA8A8u);
    EXPECT_EQ(OleAt(shot, 30, 2), 0xC8C8C8u);
    EXPECT_EQ(OleAt(shot, 30, 1), 0xD0D0D0u);
    EXPECT_EQ(OleAt(shot, 30, 0), 0xD8D8D8u);
}

TEST_F(VkPress, DottedFocusRectangleWhileFocused) {
    place(nullptr, 75, 23);
    button->setButtonStyle(gbStandard);
    button->setCaption(QString());
    button->setBackColor(0xC0C0C0);
    surface()->setFocus();
    QTRY_VERIFY(surface()->hasFocus());
    QImage shot = Shot(surface());
    // Every other pixel of the frame at (4, 4, W - 4, H - 4) is inverted.
    EXPECT_EQ(OleAt(shot, 4, 4), 0x3F3F3Fu);
    // On a C0C0C0 face, an inverted pixel reads 3F3F3F. Along row 4, x 4 and x 6 are inverted
    // while x 5 keeps the face colour. (4, 18) is on the frame's bottom row.
    EXPECT_EQ(OleAt(shot, 5, 4), 0xC0C0C0u);
    EXPECT_EQ(OleAt(shot, 6, 4), 0x3F3F3Fu);
    EXPECT_EQ(OleAt(shot, 4, 18), 0x3F3F3Fu);
    // Turning ShowFocusRect off removes the dots even while the surface keeps focus.
    button->put(DispIds::ShowFocusRect, false);
    shot = Shot(surface());
    EXPECT_EQ(OleAt(shot, 4, 4), 0xC0C0C0u);
}

TEST_F(VkPress, OfficeXPHoverAndPressedBackgrounds) {
    // Uses the default OfficeXP style, as the contract table's first value shows.
    place(nullptr, 75, 23);
    button->setCaption(QString());
    const QRgb hl = qv::ui::TranslateColor(qv::ui::Highlight).rgb();
    const std::uint32_t base = qv::ui::ComposeRGB(qRed(hl), qGreen(hl), qBlue(hl));
    // Parking the pointer outside, then moving it in, produces a fresh hover state.
    PointAt(&host.window, QPoint(390, 250));
    PointAt(surface(), QPoint(20, 10));
    QImage shot = Shot(surface());
    // The hover background is Highlight offset by 171, 154, 108, and the border at x 0 is
    // ButtonText.
    EXPECT_EQ(OleAt(shot, 20, 10), qv::ui::OffsetRGB(base, 171, 154, 108));
    EXPECT_EQ(OleAt(shot, 0, 10), qv::ui::ToOleColor(qv::ui::TranslateColor(qv::ui::ButtonText))) << "the border";
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(20, 10));
    shot = Shot(surface());
    // Pressing changes the offsets to 156, 139, 108. The release afterwards leaves no button held.
    EXPECT_EQ(OleAt(shot, 20, 10), qv::ui::OffsetRGB(base, 156, 139, 108));
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(20, 10));
}

TEST_F(VkPress, ScreenshotsOfEachStyleAndState) {
    // A 100 x 30 surface, centre (50, 15), used for every hover and press below.
    place(nullptr, 100, 30);
    button->setCaption(QStringLiteral("确定(&O)"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int i = 2; i < 14; ++i)
        for (int j = 2; j < 14; ++j) picture.setPixel(i, j, (i + j) % 4 ? qRgb(40, 120, 200) : qRgb(250, 200, 40));
    // The picture has a black 2-pixel border. Inside it, pixels where (i + j) % 4 is not 0 are
    // blue (40, 120, 200) and the rest are yellow.
    button->setPictureSize(size16x16);
    button->setPicture(picture);
    const char* styles[] = {"Standard", "Flat", "OfficeXP", "WinXP", "NoBorder"};
    // styles[] is indexed by the style value itself, so its order must follow the style numbering
    // from gbStandard to gbNoBorder.
    for (int style = gbStandard; style <= gbNoBorder; ++style) {
        button->setButtonStyle(style);
        // Each pass re-enables the button and parks the pointer, because the previous pass left it
        // disabled.
        button->setEnabled(true);
        PointAt(&host.window, QPoint(390, 250));
        QTest::qWait(20);
        surface()->clearFocus();
        Settle();
        const QString name = QStringLiteral("vkPress-%1").arg(QLatin1String(styles[style]));
        qv::test::SaveScreenshot(surface(), name + QStringLiteral("-normal"));
        const QImage normal = Shot(surface());
        PointAt(surface(), QPoint(50, 15));
        qv::test::SaveScreenshot(surface(), name + QStringLiteral("-hover"));
        QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(50, 15));
        qv::test::SaveScreenshot(surface(), name + QStringLiteral("-pressed"));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(50, 15));
        surface()->setFocus();
        Settle();
        qv::test::SaveScreenshot(surface(), name + QStringLiteral("-focused"));
        button->setEnabled(false);
        qv::test::SaveScreenshot(surface(), name + QStringLiteral("-disabled"));
        // Every style draws the whole button, and draws the disabled one differently.
        EXPECT_EQ(normal.size(), QSize(100, 30)) << styles[style];
        // The disabled drawing must differ from the normal shot taken earlier in the same pass.
        EXPECT_NE(Shot(surface()), normal) << styles[style];
    }
    // The picture stands where its position says: found by its own blue.
    const QRgb blue = qRgb(40, 120, 200);
    // For each picture position, the bounding box of the exact blue pixels is found and its centre
    // compared with the middle of the shot.
    for (int position = gbTOP; position <= gbBOTTOM; ++position) {
        button->setEnabled(true);
        button->setButtonStyle(gbWinXP);
        button->setPicturePosition(position);
        qv::test::SaveScreenshot(surface(), QStringLiteral("vkPress-picture-%1").arg(position));
        const QImage shot = Shot(surface());
        QRect found;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == blue) found |= QRect(x, y, 1, 1);
        // With no blue found there is no centre to compare, so the test stops here.
        ASSERT_FALSE(found.isEmpty()) << "position " << position;
        const QPoint centre = found.center();
        switch (position) {
        case gbTOP: EXPECT_LT(centre.y(), shot.height() / 2); break;
        case gbBOTTOM: EXPECT_GT(centre.y(), shot.height() / 2); break;
        case gbLEFT: EXPECT_LT(centre.x(), shot.width() / 2); break;
        case gbRIGHT: EXPECT_GT(centre.x(), shot.width() / 2); break;
        }
    }
}

#include "vkPressTest.moc"
