// The tab strip as the windows use it: through its proxy, on an offscreen window.

#include "controls/proxies/xpHarloTabProxy.h"
#include "controls/vkPages/mXPHarlo.h"
#include "platform/com/Dispatch.h"
#include "platform/com/StdObjects.h"
#include "platform/ui/OleColor.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using qv::ctl::xpHarloTabProxy;
namespace d = vkPages::dispid;

namespace {

// Each test gets a fresh shown 500 by 300 host; strips are made with make(), whose event handlers
// write to log.
class TabStrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv::test::RegisterLibraries({QStringLiteral("vkPages")}); }

    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(500, 300);
        host->show();
    }

    // A strip of the given size in pixels with `tabs` tabs "Tab1".."TabN".
    std::unique_ptr<xpHarloTabProxy> make(int tabs, int width = 300, int height = 100,
                                          const qv::com::PropertyBag* bag = nullptr) {
        // The strip is sized with 15 per pixel; tabs are added only up to the requested count, so
        // with a bag and a count of 0 the bag alone decides how many tabs there are.
        auto strip = std::make_unique<xpHarloTabProxy>(host.get(), QStringLiteral("tab1"), bag);
        strip->move(0, 0, width * 15, height * 15);
        for (int i = strip->NumberOfTabs(); i < tabs; ++i) strip->AddTab();
        // The log is cleared and the handlers connected only after setup, so events raised while
        // building the strip are never logged.
        log.clear();
        // TabPressed passes the previous tab by reference; only its value is logged.
        QObject::connect(strip.get(), &xpHarloTabProxy::TabPressed, [this](int& previous) {
            log << QStringLiteral("TabPressed %1").arg(previous);
        });
        QObject::connect(strip.get(), &xpHarloTabProxy::MouseDown, [this](int b, int, float, float) {
            log << QStringLiteral("MouseDown %1").arg(b);
        });
        QObject::connect(strip.get(), &xpHarloTabProxy::MouseUp, [this](int b, int, float, float) {
            log << QStringLiteral("MouseUp %1").arg(b);
        });
        QObject::connect(strip.get(), &xpHarloTabProxy::TabDblClick, [this](int i) {
            log << QStringLiteral("TabDblClick %1").arg(i);
        });
        QObject::connect(strip.get(), &xpHarloTabProxy::DblClick, [this] { log << QStringLiteral("DblClick"); });
        return strip;
    }

    // Width of an automatic-width tab with this caption and no picture.
    int autoWidth(const QString& caption) const {
        // An automatic-width tab with no picture is the caption's measured right edge plus 10.
        return vkPages::mXPHarlo::MeasureCaption(host->font(), caption, {}).Right + 10;
    }
    // A point inside tab n of a top strip whose tabs all have automatic width.
    QPoint inTab(int n, int first = 1) const {
        // Tabs start at x 2 with a 2-pixel gap; the point is 5 pixels into tab n counted from tab
        // first, for example inTab(3) = 2 + (w(Tab1)+2) + (w(Tab2)+2) + 5, at y 10.
        int x = 2;
        for (int i = first; i < n; ++i) x += autoWidth(QStringLiteral("Tab%1").arg(i)) + 2;
        return QPoint(x + 5, 10);
    }
    // The whole widget is grabbed again on each call, so every read sees what is drawn at that
    // moment.
    static QColor pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }
    // Focus events are sent straight to the widget instead of moving the real focus.
    static void focus(QWidget* w, bool in) {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<QWidget> host;
    QStringList log;
};

} // namespace

TEST_F(TabStrip, NewInstanceHasOneSelectedTabTab1) {
    auto strip = make(1);
    // A new strip starts with a change count of 0 and one enabled, automatic-width tab named Tab1,
    // 60 wide, under a tab height of 22.
    EXPECT_EQ(strip->changeCount(), 0);
    EXPECT_EQ(strip->NumberOfTabs(), 1);
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("Tab1"));
    EXPECT_EQ(strip->SelectedTab(), 1);
    EXPECT_EQ(strip->TabHeight(), 22);
    EXPECT_EQ(strip->TabWidth(1), 60);
    EXPECT_TRUE(strip->TabEnabled(1));
    EXPECT_TRUE(strip->AutoSize(1));
    // Through dispatch the enabled flag reads as VariantTrue, not a plain 1.
    EXPECT_EQ(strip->get(d::TabEnabled, {std::int32_t(1)}).toInteger(), qv::VariantTrue);
    EXPECT_EQ(strip->color(d::ForeColorActive), 0x985038u);
    EXPECT_EQ(strip->color(d::MaskColor), 0xFF00FFu);
    EXPECT_EQ(strip->color(d::TabHotStripColor), 0x2890E8u);
    const std::uint32_t back = qv::ui::ToOleColor(qv::ui::TranslateColor(0x8000000Fu));
    EXPECT_EQ(strip->color(d::BackColor), back);
    // The frame and scroll arrow colours start as the back colour darkened by 40 and 60 through
    // OffsetColor.
    EXPECT_EQ(strip->color(d::FrameColor), vkPages::mXPHarlo::OffsetColor(back, -40));
    EXPECT_EQ(strip->color(d::ScrollArrowColor), vkPages::mXPHarlo::OffsetColor(back, -60));
}

// Each member by DISPID: the value read back, and the key it is stored under.
TEST_F(TabStrip, DispatchAndStoredPropertiesContract) {
    // set is the value put, got the value expected back: the system colour given for ForeColor
    // reads back already translated, and a TabHeight of 10 reads back as 22.
    struct Row { qv::DispId id; const char* key; std::int32_t set; std::int32_t got; };
    const Row rows[] = {
        {d::TabHotStripColor, "TabHotStripColor", 0x112233, 0x112233},
        {d::BackColorScroll, "BackColorScroll", 0x223344, 0x223344},
        {d::ForeColorHot, "ForeColorHot", 0x334455, 0x334455},
        {d::MaskColor, "MaskColor", 0x00FF00, 0x00FF00},
        {d::ScrollArrowColor, "ScrollArrowColor", 0x445566, 0x445566},
        {d::FrameColor, "FrameColor", 0x556677, 0x556677},
        {d::ForeColorDisabled, "ForeColorDisabled", 0x667788, 0x667788},
        {d::ForeColorActive, "ForeColorActive", 0x778899, 0x778899},
        {d::ForeColor, "ForeColor", std::int32_t(0x80000012u), std::int32_t(qv::ui::ToOleColor(qv::ui::TranslateColor(0x80000012u)))},
        {d::BackColor, "BackColor", 0xE0F0F0, 0xE0F0F0},
        {d::TabHeight, "TabHeight", 10, 22},   // below 22 is stored as 22
        {d::Alignment, "Alignment", vkPages::tBottom, vkPages::tBottom},
        {d::SelectedTab, "SelectedTab", 2, 2},
    };
    auto strip = make(3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const int before = strip->changeCount();
        strip->put(r.id, r.set);
        EXPECT_EQ(strip->get(r.id).toLong(), r.got);
        // Every put must raise the change count, even for a value the strip then alters.
        EXPECT_GT(strip->changeCount(), before);
    }
    const qv::com::PropertyBag bag = strip->save();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // The saved bag must hold the read-back value under each key, not the value put.
        EXPECT_EQ(bag.read(QLatin1String(r.key), qv::Variant()).toLong(), r.got);
    }
    // Written whatever the value, default or not; per tab under the name plus the number.
    for (const char* key : {"NumberOfTabs", "TabText1", "TabWidth3", "AutoSize2", "TabEnabled3"})
        EXPECT_TRUE(bag.contains(QLatin1String(key))) << key;
    // A tab with no picture stores no picture key at all.
    EXPECT_FALSE(bag.contains(QStringLiteral("TabPicture1")));   // no picture, nothing stored
    EXPECT_EQ(bag.read(QStringLiteral("TabText3"), qv::Variant()).toText(), QStringLiteral("Tab3"));

    // A count of 0 adds no tabs, so the 3 tabs come from the bag; loading must leave the change
    // count at 0.
    auto again = make(0, 300, 100, &bag);
    EXPECT_EQ(again->changeCount(), 0);
    for (const Row& r : rows) EXPECT_EQ(again->get(r.id).toLong(), r.got) << r.key;
    EXPECT_EQ(again->NumberOfTabs(), 3);
}

TEST_F(TabStrip, StoredTabsReadBackUnchangedWithTheirPictures) {
    auto strip = make(3);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    strip->setTabCaption(2, QStringLiteral("维修&P"));
    strip->setTabWidth(2, 90);
    strip->setAutoSize(2, false);
    strip->setTabEnabled(3, false);
    strip->setTabPicture(1, picture);
    QFont bold = host->font();
    bold.setBold(true);
    // The font is set by reference with a font object built from a bold copy of the host's font.
    strip->putRef(d::Font, qv::Variant(qv::ComPtr<qv::IUnknown>(qv::NewFont(bold).get())));
    const qv::com::PropertyBag bag = strip->save();

    auto again = make(0, 300, 100, &bag);
    EXPECT_EQ(again->NumberOfTabs(), 3);
    EXPECT_EQ(again->TabCaption(2), QStringLiteral("维修&P"));
    EXPECT_EQ(again->TabWidth(2), 90);
    EXPECT_FALSE(again->AutoSize(2));
    EXPECT_FALSE(again->TabEnabled(3));
    EXPECT_TRUE(again->TabEnabled(1));
    EXPECT_EQ(again->TabPicture(1).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_TRUE(again->TabPicture(2).isNull());
    // The saved caption "维修&P" must still give the access key "p" after loading.
    EXPECT_EQ(again->control()->accessKeys(), QStringLiteral("p"));
    EXPECT_TRUE(qv::FontOf(again->get(d::Font))->font().bold());

    // GetPictureSize writes the width and height back into arguments 1 and 2, so the Args must be
    // left open for it to fill.
    qv::Args size{again->get(d::TabPicture, {std::int32_t(1)}), std::int32_t(0), std::int32_t(0)};
    again->call(d::GetPictureSize, size);
    EXPECT_EQ(size[1].toLong(), 16);
    EXPECT_EQ(size[2].toLong(), 16);
}

TEST_F(TabStrip, AddAndDeleteTabs) {
    auto strip = make(3);
    // AddTab returns the new tab's number and gives it the caption Tab<number> and a width of 60.
    EXPECT_EQ(strip->AddTab(), 4);
    EXPECT_EQ(strip->TabCaption(4), QStringLiteral("Tab4"));
    EXPECT_EQ(strip->TabWidth(4), 60);

    // The generated caption is written back into the caller's argument.
    qv::Args args{std::int32_t(60), QString()};
    EXPECT_EQ(strip->call(d::AddTab, args).toLong(), 5);
    EXPECT_EQ(args[1].toText(), QStringLiteral("Tab5"));

    strip->setTabCaption(5, QStringLiteral("Old"));
    // DeleteTab drops the last tab from the count but keeps its record, so tab 5 can still be read
    // as "Old" until AddTab reuses the record and resets its caption to Tab5.
    strip->DeleteTab();
    EXPECT_EQ(strip->NumberOfTabs(), 4);
    EXPECT_EQ(strip->TabCaption(5), QStringLiteral("Old"));   // the record stays
    EXPECT_EQ(strip->AddTab(), 5);
    EXPECT_EQ(strip->TabCaption(5), QStringLiteral("Tab5"));  // and is reused

    auto single = make(1);
    // DeleteTab on a single tab leaves one tab.
    single->DeleteTab();
    EXPECT_EQ(single->NumberOfTabs(), 1);
}

TEST_F(TabStrip, SettingsOutOfRangeFailOrAreHeldIn) {
    auto strip = make(2, 300);
    // A width of 5000 on a 300-pixel strip is held to 280.
    strip->setTabWidth(1, 5000);
    EXPECT_EQ(strip->TabWidth(1), 280);
    try {
        // Reading a tab beyond the tab array must throw a DispatchError with number 9.
        strip->TabCaption(7);
        ADD_FAILURE() << "no error for a tab beyond the array";
    } catch (const qv::DispatchError& e) {
        EXPECT_EQ(e.info().number, 9);
    }
    // Too large for the previous-tab field: the event still came, then the overflow.
    try {
        // 40000 does not fit the previous-tab field: the test expects TabPressed to be raised
        // first and then a DispatchError with number 6.
        strip->setSelectedTab(40000);
        ADD_FAILURE() << "no overflow";
    } catch (const qv::DispatchError& e) {
        EXPECT_EQ(e.info().number, 6);
    }
    EXPECT_EQ(log, QStringList{QStringLiteral("TabPressed 0")});
}

TEST_F(TabStrip, EverySettingOfSelectedTabRaisesTabPressedWithThePreviousValue) {
    auto strip = make(3);
    // Each setting raises TabPressed, even setting the tab already selected; the first after
    // creation carries 0 and later ones the tab selected before, here 2, then 2 again.
    strip->setSelectedTab(2);
    strip->setSelectedTab(2);
    strip->setSelectedTab(3);
    EXPECT_EQ(log, (QStringList{QStringLiteral("TabPressed 0"), QStringLiteral("TabPressed 2"),
                                QStringLiteral("TabPressed 2")}));
}

TEST_F(TabStrip, ClickingATabRaisesMouseDownForEachTabPassedThenSelects) {
    auto strip = make(5, 480);
    // The expected log holds two MouseDown 1 entries before the TabPressed and one MouseUp after
    // it.
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(3));
    EXPECT_EQ(strip->SelectedTab(), 3);
    EXPECT_EQ(log, (QStringList{QStringLiteral("MouseDown 1"), QStringLiteral("MouseDown 1"),
                                QStringLiteral("TabPressed 0"), QStringLiteral("MouseUp 1")}));

    log.clear();
    // The log is cleared again after setTabEnabled so only the click's events are checked; a click
    // on the disabled tab must not select it or raise TabPressed.
    strip->setTabEnabled(2, false);
    log.clear();
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(2));
    EXPECT_EQ(strip->SelectedTab(), 3);
    EXPECT_FALSE(log.join(QLatin1Char(',')).contains(QStringLiteral("TabPressed")));

    log.clear();
    // A right click logs only MouseUp, with button 2, and leaves the selection alone.
    QTest::mouseClick(strip->widget(), Qt::RightButton, {}, inTab(1));
    EXPECT_EQ(log, QStringList{QStringLiteral("MouseUp 2")});
    EXPECT_EQ(strip->SelectedTab(), 3);
}

TEST_F(TabStrip, DoubleClickOnEnabledAndDisabledTabs) {
    auto strip = make(3, 400);
    strip->setTabEnabled(3, false);
    // The platform delivers press, release, double click, release.
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(2));
    QTest::mouseDClick(strip->widget(), Qt::LeftButton, {}, inTab(2));
    EXPECT_TRUE(log.contains(QStringLiteral("TabDblClick 2")));
    EXPECT_FALSE(log.contains(QStringLiteral("DblClick")));
    log.clear();
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(3));
    QTest::mouseDClick(strip->widget(), Qt::LeftButton, {}, inTab(3));
    EXPECT_TRUE(log.contains(QStringLiteral("DblClick")));
    EXPECT_FALSE(log.join(QLatin1Char(',')).contains(QStringLiteral("TabDblClick")));
}

TEST_F(TabStrip, ArrowKeysStepWithoutSkippingAndStopAtTheEnds) {
    auto strip = make(3);
    strip->setTabEnabled(2, false);
    strip->setSelectedTab(1);
    log.clear();
    // Left on tab 1 keeps tab 1 but still raises TabPressed; Right moves onto the disabled tab 2,
    // Down acts like Right and stops at the last tab, and Up acts like Left.
    QTest::keyClick(strip->widget(), Qt::Key_Left);
    EXPECT_EQ(strip->SelectedTab(), 1);
    EXPECT_EQ(log, QStringList{QStringLiteral("TabPressed 1")});
    QTest::keyClick(strip->widget(), Qt::Key_Right);
    EXPECT_EQ(strip->SelectedTab(), 2);   // disabled tabs are not skipped
    QTest::keyClick(strip->widget(), Qt::Key_Down);
    QTest::keyClick(strip->widget(), Qt::Key_Down);
    EXPECT_EQ(strip->SelectedTab(), 3);
    QTest::keyClick(strip->widget(), Qt::Key_Up);
    EXPECT_EQ(strip->SelectedTab(), 2);
}

TEST_F(TabStrip, AccessKeysSelectEnabledTabsOnly) {
    auto strip = make(3);
    strip->setTabCaption(2, QStringLiteral("&Print"));
    strip->setTabCaption(3, QStringLiteral("&Save"));
    strip->setTabEnabled(3, false);
    // Access keys are listed for every caption with a key, the disabled tab's included, in tab
    // order; GetTabAccessKey gives the tab number, or 0 for an unknown key.
    EXPECT_EQ(strip->control()->accessKeys(), QStringLiteral("ps"));
    EXPECT_EQ(strip->GetTabAccessKey('p'), 2);
    EXPECT_EQ(strip->GetTabAccessKey('x'), 0);
    log.clear();
    QTest::keyClick(strip->widget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(strip->SelectedTab(), 2);
    strip->setSelectedTab(1);
    log.clear();
    // accessKeyPressed matches without regard to case; the disabled tab's key and an unknown key
    // select nothing, so only one TabPressed is logged after the clear.
    strip->control()->accessKeyPressed(QLatin1Char('P'));
    EXPECT_EQ(strip->SelectedTab(), 2);
    strip->control()->accessKeyPressed(QLatin1Char('s'));
    strip->control()->accessKeyPressed(QLatin1Char('x'));
    EXPECT_EQ(strip->SelectedTab(), 2);
    EXPECT_EQ(log.size(), 1);
}

TEST_F(TabStrip, AutomaticWidthCountsThePictureHeight) {
    auto strip = make(2, 400);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    strip->setTabPicture(1, picture);
    // The picture adds its height, 16, to the automatic width: tab 1 spans 2 to 2 + w1, so 3
    // pixels past that lands in tab 2 and 1 pixel before it stays in tab 1.
    const int w1 = autoWidth(QStringLiteral("Tab1")) + 16;
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, QPoint(2 + w1 + 3, 10));
    EXPECT_EQ(strip->SelectedTab(), 2);
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, QPoint(2 + w1 - 1, 10));
    EXPECT_EQ(strip->SelectedTab(), 1);
}

TEST_F(TabStrip, FocusStripShowsOnlyWithTheFocus) {
    auto strip = make(2, 300);
    strip->setSelectedTab(1);
    const QColor frame = qv::ui::TranslateColor(strip->color(d::FrameColor));
    const QColor hot = qv::ui::TranslateColor(strip->color(d::TabHotStripColor));
    // The selected top tab's outline runs two pixels above the tab.
    EXPECT_EQ(pixel(strip->widget(), 10, 0), frame);
    focus(strip->widget(), true);
    EXPECT_EQ(pixel(strip->widget(), 10, 0), hot);
    focus(strip->widget(), false);
    EXPECT_EQ(pixel(strip->widget(), 10, 0), frame);
}

TEST_F(TabStrip, DisabledCaptionUsesTheDisabledColourEvenWhenSelected) {
    auto strip = make(1, 200);
    strip->setTabCaption(1, QStringLiteral("WWWW"));
    // 0x0000FF has red in the low byte, so the disabled caption must draw red pixels and no green
    // anywhere in the first 80 by 22 pixels, though the tab is selected.
    strip->setColor(d::ForeColorDisabled, 0x0000FF);
    strip->setColor(d::ForeColorActive, 0x00FF00);
    strip->setTabEnabled(1, false);
    const QImage img = strip->widget()->grab().toImage();
    bool red = false, green = false;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 80; ++x) {
            const QColor c = img.pixelColor(x, y);
            red |= c == QColor(Qt::red);
            green |= c == QColor(Qt::green);
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(green);
}

TEST_F(TabStrip, ScrollBoxesMoveTheFirstTabShown) {
    // Twelve tabs overflow 300 pixels: the cover stands at 260 with width 40 and the full 22-pixel
    // tab height, and the left box sits at 2,2 inside it, 18 by 18.
    auto strip = make(12, 300);
    QWidget* blank = strip->widget()->findChild<QWidget*>(QStringLiteral("picBlank"));
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isVisible());
    EXPECT_EQ(blank->geometry(), QRect(260, 0, 40, 22));
    QWidget* right = blank->findChild<QWidget*>(QStringLiteral("pRightDown"));
    QWidget* left = blank->findChild<QWidget*>(QStringLiteral("pLeftUp"));
    ASSERT_TRUE(right && left);
    EXPECT_EQ(left->geometry(), QRect(2, 2, 18, 18));

    // One click on the right box makes tab 2 the first tab shown, so inTab counts from 2 and a
    // click there selects tab 2.
    QTest::mouseClick(right, Qt::LeftButton);
    log.clear();
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(2, 2));
    EXPECT_EQ(strip->SelectedTab(), 2);   // tab 2 now stands first
    EXPECT_EQ(log.first(), QStringLiteral("TabPressed 0"));

    // PageDown also moves the first tab shown one further, to tab 3.
    QTest::keyClick(strip->widget(), Qt::Key_PageDown);
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(3, 3));
    EXPECT_EQ(strip->SelectedTab(), 3);

    // Two clicks on the left box return to tab 1 as the first shown.
    QTest::mouseClick(left, Qt::LeftButton);
    QTest::mouseClick(left, Qt::LeftButton);
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, inTab(1));
    EXPECT_EQ(strip->SelectedTab(), 1);

    // Widening to 900 pixels leaves room for all tabs, so the cover is hidden.
    strip->move(0, 0, 900 * 15, 100 * 15);   // room for all: no boxes
    EXPECT_FALSE(blank->isVisible());
}

TEST_F(TabStrip, HoldingTheScrollOnBoxRepeatsUntilTheLastTabsFit) {
    auto strip = make(12, 300);
    QWidget* right = strip->widget()->findChild<QWidget*>(QStringLiteral("pRightDown"));
    ASSERT_TRUE(right);
    // Holding for 900 ms goes past the half-second delay, so the box repeats several times and
    // must stop at the first tab from which all the rest fit.
    QTest::mousePress(right, Qt::LeftButton);
    QTest::qWait(900);   // past the half-second delay and a few repeats
    QTest::mouseRelease(right, Qt::LeftButton);
    // The first tab shown is the first from which all the rest fit before the cover at 260.
    int first = 12;
    // The expected first tab is found by working back from Tab12, adding each width plus its
    // 2-pixel gap while the sum stays within 260.
    int sum = autoWidth(QStringLiteral("Tab12")) + 2;
    while (first > 1 && sum + autoWidth(QStringLiteral("Tab%1").arg(first - 1)) + 2 <= 260) {
        --first;
        sum += autoWidth(QStringLiteral("Tab%1").arg(first)) + 2;
    }
    ASSERT_GT(first, 2);
    // A click at x 5 lands in the first tab shown, so the selection tells which tab stands first.
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(strip->SelectedTab(), first);
}

TEST_F(TabStrip, TruelenCountsAnsiBytes) {
    auto strip = make(1);
    EXPECT_EQ(strip->Truelen(QString()), 0);
    // The test expects 6 for two CJK characters and two ASCII letters, that is two bytes for each
    // CJK character and one for each letter.
    EXPECT_EQ(strip->Truelen(QStringLiteral("结算ab")), 6);
}

TEST_F(TabStrip, ScreenshotsOfTheFourAlignments) {
    const struct { int alignment; const char* name; int w; int h; } cases[] = {
        {vkPages::tTop, "xpHarloTab-top", 320, 120},
        {vkPages::tLeft, "xpHarloTab-left", 320, 160},
        {vkPages::tRight, "xpHarloTab-right", 320, 160},
        {vkPages::tBottom, "xpHarloTab-bottom", 320, 120},
    };
    QImage picture(16, 16, QImage::Format_RGB32);
    // The picture's background is the strip's starting mask colour, with a green square that
    // should show where the background is masked out.
    picture.fill(QColor(255, 0, 255));
    {
        QPainter p(&picture);
        p.fillRect(3, 3, 10, 10, Qt::darkGreen);
    }
    for (const auto& c : cases) {
        auto strip = make(4, c.w, c.h);
        strip->setAlignment(c.alignment);
        strip->setTabCaption(2, QStringLiteral("结算&S"));
        strip->setTabPicture(3, picture);
        strip->setTabEnabled(4, false);
        strip->setSelectedTab(2);
        // Focus is given so the hot strip is drawn in each picture; SaveScreenshot must return a
        // non-empty result.
        focus(strip->widget(), true);
        EXPECT_FALSE(qv::test::SaveScreenshot(strip->widget(), QLatin1String(c.name)).isEmpty());
    }
    // Nine tabs are drawn in 300 by 80 pixels for a picture of a crowded strip.
    auto crowded = make(9, 300, 80);
    qv::test::SaveScreenshot(crowded->widget(), QStringLiteral("xpHarloTab-scroll"));
}
