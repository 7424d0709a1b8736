// The preview view: current page, pages per screen, the view types and
// the zoom toggle, over a sheet's pages.

#include "platform/print/SheetPages.h"
#include "platform/print/vaSpreadPreview.h"
#include "tests/print/FixtureSheet.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using namespace qv::print;

class Preview : public ::testing::Test {
protected:
    Preview() : sheet(13, 5, 2000, 1000) {
        qv::test::PdfJob(job);
        setup.topMargin = setup.bottomMargin = setup.leftMargin = setup.rightMargin = 1440;
        pages = std::make_unique<SheetPages>(sheet, setup, job);
        // Both scroll bars are off, so the viewport keeps its full size and the
        // ViewTypesScaleThePage expectations, which are computed from that size, include no bar.
        view.resize(800, 600);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        view.setSource(pages.get());
    }
    qv::test::FixtureSheet sheet;
    PageSetup setup;
    QPrinter job;
    // pages is declared before view, so view is destroyed first and never outlives the SheetPages
    // it was given through setSource.
    std::unique_ptr<SheetPages> pages;
    vaSpreadPreview view;
};

TEST_F(Preview, TheCurrentPageStaysWithinThePages) {
    // The fixture sheet lays out to four pages. setPageCurrent clamps out-of-range values: 9
    // becomes 4 and 0 becomes 1.
    ASSERT_EQ(view.PageCount(), 4);
    EXPECT_EQ(view.PageCurrent(), 1);
    view.setPageCurrent(3);
    EXPECT_EQ(view.PageCurrent(), 3);
    view.setPageCurrent(9);
    EXPECT_EQ(view.PageCurrent(), 4);
    view.setPageCurrent(0);
    EXPECT_EQ(view.PageCurrent(), 1);

    // Linking again lays the pages out anew: fewer pages pull the current page back.
    view.setPageCurrent(4);
    // Changing the setup alone leaves the count at 4. Only the setSource call relays the pages to
    // 2, and that call clamps the current page from 4 to 2.
    setup.orientation = 2;
    EXPECT_EQ(view.PageCount(), 4);
    view.setSource(pages.get());
    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_EQ(view.PageCurrent(), 2);
}

TEST_F(Preview, ViewTypesScaleThePage) {
    const QSizeF paper = pages->paperSize();
    const QSize room = view.viewport()->size();
    struct Case {
        int type, percentage, across, down, perScreen;
        double width;   // of one page on screen, pixels
    };
    const double gap = 12;
    // This is the on-screen width of a page whose height fills the viewport less a 12-pixel gap
    // above and below, at the paper's aspect ratio.
    const double fitHeight = (room.height() - 2 * gap) / paper.height() * paper.width();
    // At 100 percent one paper unit is 1/15 pixel. For example, 10 percent gives width/150, and
    // 500 percent is capped at 200, giving width*2/15. ViewMultiple splits the room among across
    // by down pages with a gap on every side, so 3x2 gives each page (width-4*12)/3, limited by
    // (height-3*12)/2.
    const std::vector<Case> cases = {
        {vaSpreadPreview::ViewPageHeight, 100, 1, 1, 1, fitHeight},
        {vaSpreadPreview::ViewPageWidth, 100, 1, 1, 1, room.width() - 2 * gap},
        {vaSpreadPreview::ViewWholePage, 100, 1, 1, 1, std::min(fitHeight, room.width() - 2 * gap)},
        {vaSpreadPreview::ViewPercentage, 100, 1, 1, 1, paper.width() / 15},
        {vaSpreadPreview::ViewPercentage, 10, 1, 1, 1, paper.width() / 150},
        {vaSpreadPreview::ViewPercentage, 500, 1, 1, 1, paper.width() / 15 * 2},   // at most 200
        {vaSpreadPreview::ViewMultiple, 100, 2, 1, 2,
         std::min((room.width() - 3 * gap) / 2, (room.height() - 2 * gap) / paper.height() * paper.width())},
        {vaSpreadPreview::ViewMultiple, 100, 3, 2, 6,
         std::min((room.width() - 4 * gap) / 3, (room.height() - 3 * gap) / 2 / paper.height() * paper.width())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.across << "x" << c.down);
        view.setPageViewPercentage(c.percentage);
        view.setPageMultiCntH(c.across);
        view.setPageMultiCntV(c.down);
        view.setViewType(c.type);
        EXPECT_EQ(view.PagesPerScreen(), c.perScreen);
        // The width may differ from the expected value by one pixel to allow for rounding.
        EXPECT_NEAR(view.pageRect(0).width(), c.width, 1.0);
    }
    // An unknown view type changes nothing.
    view.setViewType(1);
    EXPECT_EQ(view.ViewType(), vaSpreadPreview::ViewMultiple);
}

TEST_F(Preview, TheZoomToggleShowsThePageAtItsOwnSizeAndBack) {
    view.setPageMultiCntH(2);
    view.setViewType(vaSpreadPreview::ViewMultiple);
    const double before = view.scale();
    // The first toggle shows the page at 100 percent, with one page per screen. The second toggle
    // restores the scale and page count that came before.
    view.setZoomState(3);
    EXPECT_EQ(view.ZoomState(), 1);
    EXPECT_DOUBLE_EQ(view.scale(), 1 / 15.0);
    EXPECT_EQ(view.PagesPerScreen(), 1);
    view.setZoomState(3);
    EXPECT_DOUBLE_EQ(view.scale(), before);
    EXPECT_EQ(view.PagesPerScreen(), 2);
}

TEST_F(Preview, ShowsThePagesOnScreen) {
    view.setPageMultiCntH(2);
    view.setViewType(vaSpreadPreview::ViewMultiple);
    // Two places per screen starting at page 4, the last page, leave the second place unfilled.
    // The probes sit 3 pixels inside each place, clear of any edge.
    view.setPageCurrent(4);   // the last page: the second place stays empty
    const QImage shot = view.viewport()->grab().toImage();
    const QRectF first = view.pageRect(0);
    const QRectF second = view.pageRect(1);
    EXPECT_EQ(shot.pixelColor(first.topLeft().toPoint() + QPoint(3, 3)), Qt::white);
    EXPECT_NE(shot.pixelColor(second.topLeft().toPoint() + QPoint(3, 3)), Qt::white);
    // The frame of page 4's grid: one inch in, one row of header down.
    const double s = view.scale();
    // The point lies one 1440-unit margin in from the left and down past the top margin plus a
    // 1500-unit header row, all scaled to screen pixels.
    const QPoint frame = (first.topLeft() + QPointF(1440 * s, (1440 + 1500) * s)).toPoint();
    bool ink = false;
    // Any pixel with a gray value below 100 within 2 pixels horizontally counts as the grid's
    // frame line.
    for (int dx = -2; dx <= 2; ++dx) ink = ink || qGray(shot.pixel(frame + QPoint(dx, 0))) < 100;
    EXPECT_TRUE(ink);
}

} // namespace
