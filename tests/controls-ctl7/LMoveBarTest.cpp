// The busy bar through its proxy, on an offscreen window.

#include "controls/proxies/LMoveBarProxy.h"
#include "tests/support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using qv::ctl::LMoveBarProxy;

// Each row gives a left position, the bar width and the expected next left: an ordinary step adds
// 40, a picture standing exactly at the right edge (7440 of 7440) still steps once more to 7480,
// and only a picture already past the edge restarts at -4020 plus the same 40 step.
TEST(LMoveBarStep, PictureAdvancesAndComesBackFromTheLeft) {
    struct Case { int left; int width; int next; };
    const Case cases[] = {
        {0, 7440, 40},
        {7440, 7440, 7480},     // exactly at the right edge: one more step
        {7480, 7440, -4020 + 40},
        {-4020 + 40, 7440, -4020 + 80},
    };
    // The left position is streamed into the failure message so a failing row can be told apart
    // from the others.
    for (const Case& c : cases) EXPECT_EQ(vkDrag::NextImageLeft(c.left, vkDrag::kImageWidth, c.width), c.next) << c.left;
}

namespace {

class MoveBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv::test::RegisterLibraries({QStringLiteral("vkDrag")}); }
    // Each test gets a fresh shown host and a bar placed at 7440 by 1710 in the units move()
    // takes.
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(600, 200);
        host->show();
        bar = std::make_unique<LMoveBarProxy>(host.get(), QStringLiteral("bar1"));
        bar->move(0, 0, 7440, 1710);
    }
    // The findChild result is dereferenced unchecked, so the bar's widget must hold a child named
    // Image1.
    int imageX() const { return bar->widget()->findChild<QWidget*>(QStringLiteral("Image1"))->x(); }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<LMoveBarProxy> bar;
};

} // namespace

// The requested height is ignored: both 1710 and 3000 give a height of 180, while the width
// follows the request.
TEST_F(MoveBar, HeightSnapsBackToTheTrack) {
    EXPECT_EQ(bar->height(), 180);
    bar->move(0, 0, 6000, 3000);
    EXPECT_EQ(bar->height(), 180);
    EXPECT_EQ(bar->width(), 6000);
}

TEST_F(MoveBar, RunsBetweenBeginAndEnd) {
    bar->EndMove();   // stopped already: nothing changes
    QTest::qWait(40);
    EXPECT_EQ(imageX(), 0);
    // A second BeginMove while already running must not stop the motion; the wait then polls for
    // up to two seconds until the picture has moved right.
    bar->BeginMove();
    bar->BeginMove();
    EXPECT_TRUE(QTest::qWaitFor([&] { return imageX() > 0; }, 2000));
    bar->EndMove();
    const int stopped = imageX();
    // After EndMove the picture must hold still across a 40 ms wait, so no step may still be
    // pending.
    QTest::qWait(40);
    EXPECT_EQ(imageX(), stopped);
    bar->move(0, 0, 6000, 180);   // a resize puts the picture back at the left
    EXPECT_EQ(imageX(), 0);
    qv::test::SaveScreenshot(bar->widget(), QStringLiteral("LMoveBar"));
}
