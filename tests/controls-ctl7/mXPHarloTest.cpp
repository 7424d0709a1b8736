// The tab strip's drawing routines and layout, checked against worked figures.

#include "controls/vkPages/TabLayout.h"
#include "controls/vkPages/cImageManipulation.h"
#include "controls/vkPages/mCommonDialog.h"
#include "controls/vkPages/mXPHarlo.h"
#include "platform/ui/ColorMath.h"
#include "platform/ui/OleColor.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vkPages;
using namespace vkPages::mXPHarlo;

namespace {

// Blank white RGB32 canvas, so any pixel not white was painted by the code under test.
QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Pixels are read back as OLE colour values, so expected colours are written with red in the low
// byte, as in 0x0000C8 for red 200.
std::uint32_t At(const QImage& img, int x, int y) { return qv::ui::ToOleColor(img.pixelColor(x, y)); }

} // namespace

// The offset is added to each channel and clamped to 0..255: 0x2890E8 plus 40 gives E8+40=272
// clamped to FF, 90+40=B8, 28+40=50, that is 0x50B8FF; 0x101010 minus 40 clamps to 0.
TEST(mXPHarlo, OffsetColorClampsEachChannel) {
    struct Case { std::uint32_t in; int offset; std::uint32_t out; };
    const Case cases[] = {
        {0x2890E8, 40, 0x50B8FF},    // red clamped at 255
        {0xE0F0F0, -40, 0xB8C8C8},
        {0x101010, -40, 0x000000},
        {0x123456, 0, 0x123456},
        {0x40000000, 20, 0x141414},  // no colour: black, then the offset
    };
    for (const Case& c : cases) EXPECT_EQ(OffsetColor(c.in, c.offset), c.out) << std::hex << c.in;
    // A system colour is translated before the offset, also from a variant
    // holding it as a negative 32-bit number.
    const std::uint32_t face = qv::ui::ToOleColor(qv::ui::TranslateColor(0x8000000Fu));
    // A variant holding the value as a signed 32-bit number must give the same result as the
    // unsigned colour translated first.
    EXPECT_EQ(OffsetColor(qv::Variant(std::int32_t(0x8000000Fu)), -20), qv::ui::OffsetColor(face, -20));
    EXPECT_EQ(OffsetColor(qv::Variant(0x2890E8), 40), 0x50B8FFu);
}

// With size 20 and a 30-pixel-high rect the gradient fills 21 one-pixel bands from row 29 up to
// row 9, leaving row 8 white.
TEST(mXPHarlo, GradientPaintsSizePlusOneBandsUpFromTheBottom) {
    QImage img = White(4, 40);
    {
        QPainter p(&img);
        Rect r{0, 0, 4, 30};
        GradientFill(p, 0x0000C8 /* red 200 */, 0x000000, r, 20, 0);
    }
    // Two bands of the start colour, then 10 more red per band.
    EXPECT_EQ(At(img, 1, 29), 0x000000u);
    EXPECT_EQ(At(img, 1, 28), 0x000000u);
    EXPECT_EQ(At(img, 1, 27), 0x00000Au);
    EXPECT_EQ(At(img, 1, 9), 0x0000BEu);   // the 21st band, never quite the end colour
    EXPECT_EQ(At(img, 1, 8), 0xFFFFFFu);

    QImage tall = White(2, 700);
    {
        QPainter p(&tall);
        Rect r{0, 0, 2, 700};
        // With size 600 the bands are two pixels high: 301 bands cover 602 rows, from 699 up to
        // 98, so row 97 stays white and rows 98 and 99 share one band.
        GradientFill(p, 0xFFFFFF, 0x000000, r, 600, 0);   // step 2: 301 bands of 2 pixels
    }
    EXPECT_EQ(At(tall, 0, 699), 0x000000u);
    EXPECT_EQ(At(tall, 0, 698), 0x000000u);
    EXPECT_NE(At(tall, 0, 98), 0xFFFFFFu);
    EXPECT_EQ(At(tall, 0, 97), 0xFFFFFFu);
    EXPECT_EQ(At(tall, 0, 99), At(tall, 0, 98));
}

// Size 0 paints nothing and leaves the passed rect as it was.
TEST(mXPHarlo, GradientOfSizeZeroDrawsNothing) {
    QImage img = White(4, 4);
    Rect r{0, 0, 4, 4};
    {
        QPainter p(&img);
        GradientFill(p, 0, 0, r, 0, 0);
    }
    EXPECT_EQ(r, (Rect{0, 0, 4, 4}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(img, x, y), 0xFFFFFFu);
}

TEST(mXPHarlo, LinesLeaveOutTheirEndPointAndFramesStayInside) {
    QImage img = White(10, 10);
    {
        QPainter p(&img);
        // Lines stop one pixel short of their end point: the horizontal line paints x 4 but not 5,
        // the diagonal from 0,2 paints 2,4 but not 3,5.
        DrawLine(p, 0, 0, 5, 0, 0x0000FF);
        DrawLine(p, 0, 2, 3, 5, 0x00FF00);
        std::uint32_t c = 0xFF0000;
        // With false the rect is framed, not filled; right and bottom are exclusive, so 5,5 and
        // 8,7 are painted, 9,8 is not, and the inside point 6,6 stays white.
        FillOrFrame(p, Rect{5, 5, 9, 8}, c, false);
    }
    EXPECT_EQ(At(img, 4, 0), 0x0000FFu);
    EXPECT_EQ(At(img, 5, 0), 0xFFFFFFu);
    EXPECT_EQ(At(img, 2, 4), 0x00FF00u);
    EXPECT_EQ(At(img, 3, 5), 0xFFFFFFu);
    EXPECT_EQ(At(img, 5, 5), 0xFF0000u);
    EXPECT_EQ(At(img, 8, 7), 0xFF0000u);
    EXPECT_EQ(At(img, 6, 6), 0xFFFFFFu);
    EXPECT_EQ(At(img, 9, 8), 0xFFFFFFu);
}

// The key is the character after a single "&", lower-cased; "&&" is a literal ampersand and
// skipped, and a trailing "&" gives no key, including one right after a doubled pair.
TEST(mXPHarlo, AccessKeyOfACaption) {
    struct Case { const char16_t* caption; const char16_t* key; };
    const Case cases[] = {
        {u"", u""},
        {u"Tab", u""},
        {u"Tab&", u""},            // "&" last: no key
        {u"Save &Print", u"p"},    // lower case
        {u"A&&B", u""},            // only a doubled pair
        {u"A&&B&C", u"c"},         // the "&" after the pair marks the key
        {u"A&&B&", u""},
        {u"A&&B&&C", u""},
        {u"&结算", u"结"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAccessKey(QString::fromUtf16(c.caption)), QString::fromUtf16(c.key))
            << QString::fromUtf16(c.caption).toStdString();
}

TEST(mXPHarlo, CaptionMeasureSkipsTheAccessKeyMark) {
    const QFont font;
    const QFontMetrics fm(font);
    // The measured rect keeps the given left and top and measures the caption without its "&", so
    // its width equals the advance of "Tab1".
    const Rect r = MeasureCaption(font, QStringLiteral("&Tab1"), Rect{3, 4, 0, 0});
    EXPECT_EQ(r.Left, 3);
    EXPECT_EQ(r.Top, 4);
    EXPECT_EQ(r.width(), fm.horizontalAdvance(QStringLiteral("Tab1")));
    EXPECT_EQ(r.height(), fm.height());
}

// Source pixels equal to the mask colour 0xFF00FF are skipped; the picture is drawn at 1,1, so
// source pixel 1,1 (red) lands on 2,2 and 2,2 (blue) on 3,3, while mask pixels leave the green
// showing.
TEST(cImageManipulation, MaskColourPixelsAreNotPainted) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixelColor(1, 1, Qt::red);
    picture.setPixelColor(2, 2, Qt::blue);
    QImage dest(6, 6, QImage::Format_RGB32);
    dest.fill(Qt::green);
    {
        QPainter p(&dest);
        cImageManipulation().PaintTransparentPicture(p, picture, 1, 1, 4, 4, 0, 0, 0xFF00FF);
    }
    EXPECT_EQ(dest.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(dest.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(dest.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(dest.pixelColor(4, 4), QColor(Qt::green));
}

// MakeApiFilter turns each "|" into a NUL and ends with one more NUL; QtFilter writes "name
// (patterns)" with the ";" separators turned into spaces.
TEST(mCommonDialog, FilterTexts) {
    const QString filter = QStringLiteral("All Picture Files|*.bmp;*.ico;*.gif");
    EXPECT_EQ(mCommonDialog::MakeApiFilter(filter),
              QStringLiteral("All Picture Files") + QChar(0) + QStringLiteral("*.bmp;*.ico;*.gif") + QChar(0));
    EXPECT_EQ(mCommonDialog::QtFilter(filter), QStringLiteral("All Picture Files (*.bmp *.ico *.gif)"));
}

// ---- layout ----

TEST(TabLayout, TopTabsFollowEachOtherTwoPixelsApart) {
    // Index 0 of the width list is unused because tabs are numbered from 1; top tabs start at x 2
    // with a 2-pixel gap, so tab 1 spans 2..42, tab 2 44..94 and tab 3 96..126, all from y 2 to
    // the 22-pixel tab height.
    TabLayout l;
    ArrangeTabs(l, 400, 200, tTop, 22, {0, 40, 50, 30});
    EXPECT_FALSE(l.BlankShown);
    EXPECT_EQ(l.FirstTab, 1);
    EXPECT_EQ(l.LastTab, 3);
    EXPECT_EQ(l.TabRects[1], (Rect{2, 2, 42, 22}));
    EXPECT_EQ(l.TabRects[2], (Rect{44, 2, 94, 22}));
    EXPECT_EQ(l.TabRects[3], (Rect{96, 2, 126, 22}));
    EXPECT_EQ(l.BodyRect, (Rect{0, 22, 400, 200}));
}

TEST(TabLayout, OtherAlignments) {
    TabLayout bottom;
    // Bottom tabs run from 176 to 198 and the body ends at 200 - 22 = 178.
    ArrangeTabs(bottom, 400, 200, tBottom, 22, {0, 40, 50});
    EXPECT_EQ(bottom.BodyRect, (Rect{0, 0, 400, 178}));
    EXPECT_EQ(bottom.TabRects[2], (Rect{44, 176, 94, 198}));

    // Tabs narrower than 20 still get a 20-pixel column.
    TabLayout left;
    // Left tabs stack 22 high with a 1-pixel gap (2..24, then 25..47), and the column takes the
    // wider of the widest tab and 20.
    ArrangeTabs(left, 300, 200, tLeft, 22, {0, 10, 12});
    EXPECT_EQ(left.MaxTabWidth, 20);
    EXPECT_EQ(left.BodyRect, (Rect{20, 0, 300, 200}));
    EXPECT_EQ(left.TabRects[1], (Rect{2, 2, 20, 24}));
    EXPECT_EQ(left.TabRects[2], (Rect{2, 25, 20, 47}));

    TabLayout right;
    // On the right the body ends at 300 - 70 = 230, the widest tab, and the tabs run from there to
    // 298.
    ArrangeTabs(right, 300, 200, tRight, 22, {0, 60, 70});
    EXPECT_EQ(right.BodyRect, (Rect{0, 0, 230, 200}));
    EXPECT_EQ(right.TabRects[1], (Rect{230, 2, 298, 24}));
}

TEST(TabLayout, OverflowingTopStripPlacesTheScrollBoxes) {
    TabLayout l;
    // Five 80-pixel tabs need more than 300, so a 40-pixel cover from 260 holds the two 18-pixel
    // scroll boxes 2 pixels apart.
    ArrangeTabs(l, 300, 100, tTop, 22, {0, 80, 80, 80, 80, 80});
    ASSERT_TRUE(l.BlankShown);
    EXPECT_EQ(l.Blank, (Rect{260, 0, 300, 22}));
    EXPECT_EQ(l.LeftUp, (Rect{2, 2, 20, 20}));
    EXPECT_EQ(l.RightDown, (Rect{22, 2, 40, 20}));
    // The fourth tab reaches under the cover and is the last drawn.
    EXPECT_EQ(l.LastTab, 4);
    EXPECT_FALSE(l.AtEnd);
    EXPECT_TRUE(l.RightHeld);

    // Starting from tab 3 the tabs span 2..82, 84..164 and 166..246, all before 260, so the strip
    // is at its end and the right box is no longer held.
    l.FirstTab = 3;
    ArrangeTabs(l, 300, 100, tTop, 22, {0, 80, 80, 80, 80, 80});
    EXPECT_TRUE(l.AtEnd);
    EXPECT_FALSE(l.RightHeld);
    EXPECT_EQ(l.LastTab, 5);
    EXPECT_EQ(l.TabRects[3].Left, 2);
}

TEST(TabLayout, ScrollingPastAWideTabStillShowsTheLastTabs) {
    const std::vector<int> widths{0, 200, 100, 50, 50};
    TabLayout l;
    ArrangeTabs(l, 300, 100, tTop, 22, widths);
    // Tab 1 spans 2..202 and tab 2 starts at 204, already reaching the cover at 260, so tab 2 is
    // the last drawn.
    EXPECT_EQ(l.LastTab, 2);
    l.FirstTab = 2;   // tabs 2 to 4 now fit before the cover
    // From tab 2 the tabs span 2..102, 104..154 and 156..206, so all three fit and tab 4 is last.
    ArrangeTabs(l, 300, 100, tTop, 22, widths);
    EXPECT_TRUE(l.AtEnd);
    EXPECT_EQ(l.LastTab, 4);
}

TEST(TabLayout, ScrollPositionIsBoundedAndResetWhenAllFit) {
    TabLayout l;
    l.FirstTab = 9;
    // A first tab beyond the count is brought back to 5 here, the count of tabs.
    ArrangeTabs(l, 300, 100, tTop, 22, {0, 80, 80, 80, 80, 80});
    EXPECT_EQ(l.FirstTab, 5);
    l.FirstTab = 3;
    // When everything fits the first tab returns to 1 and the cover is hidden.
    ArrangeTabs(l, 900, 100, tTop, 22, {0, 80, 80, 80, 80, 80});
    EXPECT_EQ(l.FirstTab, 1);
    EXPECT_FALSE(l.BlankShown);
}

TEST(TabLayout, OverflowingLeftStripPlacesTheBoxesAtTheBottom) {
    TabLayout l;
    // On a left strip the cover sits at the bottom of the tab column, from 54 to 100, and the
    // boxes are stacked one above the other, each 20 high.
    ArrangeTabs(l, 300, 100, tLeft, 22, {0, 50, 50, 50, 50, 50});
    ASSERT_TRUE(l.BlankShown);
    EXPECT_EQ(l.Blank, (Rect{0, 54, 50, 100}));
    EXPECT_EQ(l.LeftUp, (Rect{2, 4, 48, 24}));
    EXPECT_EQ(l.RightDown, (Rect{2, 26, 48, 46}));
}
