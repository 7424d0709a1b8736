/*
 * Tests a control that shows three pictures through its proxy: two end pieces at their own size
 * and a stretched middle. It checks the member ids, the AlignType values the control accepts,
 * saving and reloading the stored properties, and where the child pieces land after moves and
 * picture changes. The fixture registers the library before each test. place() builds the control
 * inside the shown host window from an optional bag, and piece() and pixel() read its child
 * widgets and its grabbed image.
 */
#include "controls/proxies/vkImageProxy.h"
#include "platform/com/StdObjects.h"
#include "tests/controls-ctl5/ControlHostWindow.h"

#include <memory>

using namespace ctl5;
using qv::Variant;
using qv::ctl::vkImageProxy;
namespace Disp = QoraPicture::Disp;

namespace {

QImage Block(int w, int h, Qt::GlobalColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class ThreePartPicture : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkImage")}); }
    // The control goes first: its teardown may still raise events into the logs.
    void TearDown() override { image.reset(); }

    vkImageProxy* place(const qv::com::PropertyBag* stored = nullptr) {
        image = std::make_unique<vkImageProxy>(&host.window, QStringLiteral("imgBar"), stored);
        host.show();
        return image.get();
    }
    // Finds a child of the control's widget by its object name; the tests ask for "left", "mid" or
    // "right".
    QWidget* piece(const char* name) const { return image->widget()->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Grabs the whole widget on each call, so the pixel shows how the pieces are stacked at that
    // moment.
    QRgb pixel(int x, int y) const { return image->widget()->grab().toImage().pixel(x, y); }

    HostWindow host;
    std::unique_ptr<vkImageProxy> image;
};

TEST_F(ThreePartPicture, MembersAndStoredPropertiesFollowTheContract) {
    place();
    EXPECT_EQ(image->dispatch()->GetIDOfName(QStringLiteral("AlignType")), 0x68030003);
    EXPECT_EQ(image->dispatch()->GetIDOfName(QStringLiteral("PicLeft")), 0x68030002);
    EXPECT_EQ(image->dispatch()->GetIDOfName(QStringLiteral("PicMid")), 0x68030001);
    EXPECT_EQ(image->dispatch()->GetIDOfName(QStringLiteral("PicRight")), 0x68030000);

    EXPECT_EQ(image->AlignType(), 0);
    EXPECT_TRUE(image->PicLeft().isNull());
    EXPECT_EQ(image->save().keys(), QStringList{"AlignType"}) << "AlignType has no default; no pictures yet";
    // Each pair is the value set and the value read back: any nonzero value such as 2 or -1 reads
    // back as 1, and only 0 reads as 0.
    const std::pair<int, int> aligns[] = {{2, 1}, {-1, 1}, {0, 0}, {1, 1}};
    for (auto [set, read] : aligns) {
        image->setAlignType(set);
        EXPECT_EQ(image->AlignType(), read) << set;
    }
    image->setPicLeft(Block(20, 30, Qt::red));
    image->setPicMid(Block(4, 30, Qt::green));
    image->setPicRight(Block(10, 30, Qt::blue));
    EXPECT_EQ(image->PicLeft().size(), QSize(20, 30));
    // put goes through the dispatch path, which refuses a text for a picture property with error
    // number 13; returning normally fails the test.
    try {
        image->put(Disp::PicMid, "not a picture");
        ADD_FAILURE() << "a text taken as a picture";
    } catch (const qv::DispatchError& e) {
        EXPECT_EQ(e.info().number, 13);
    }

    const qv::com::PropertyBag bag = image->save();
    QStringList keys = bag.keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"AlignType", "PicLeft", "PicMid", "PicRight"}));
    // Destroying the control first lets the reload reuse the name imgBar in the same host window.
    image.reset();
    place(&bag);
    EXPECT_EQ(image->AlignType(), 1);
    EXPECT_EQ(image->PicRight().size(), QSize(10, 30));
    // AlignType was last set to 1, so the reloaded control stacks its pieces and the right piece
    // starts at column 0.
    EXPECT_EQ(piece("right")->x(), 0) << "arranged top to bottom";
}

TEST_F(ThreePartPicture, EndPiecesKeepTheirSizeAndTheMiddleStretches) {
    qv::com::PropertyBag bag;
    bag.writePicture(QStringLiteral("PicLeft"), Block(20, 30, Qt::red));
    bag.writePicture(QStringLiteral("PicMid"), Block(4, 30, Qt::green));
    place(&bag);
    // The move takes host units at 15 per pixel: 3000 / 15 = 200 wide and 450 / 15 = 30 high.
    image->move(0, 0, 3000, 450);   // 200 x 30 pixels
    // With no right picture yet, the middle spans the full 200 pixels, while the left piece keeps
    // its 20 x 30 size at the origin.
    EXPECT_EQ(piece("mid")->geometry(), QRect(0, 0, 200, 30));
    EXPECT_EQ(piece("left")->geometry(), QRect(0, 0, 20, 30));
    // PicRight placed at once at the far edge; PicLeft and PicMid rearrange nothing.
    image->setPicRight(Block(10, 30, Qt::blue));
    // The right piece's x is the control width less its own width: 200 - 10 = 190.
    EXPECT_EQ(piece("right")->geometry(), QRect(190, 0, 10, 30));
    image->setPicLeft(Block(25, 30, Qt::red));
    EXPECT_EQ(piece("right")->x(), 190);
    // Column 100 lies only in the stretched middle, so it is green; column 195 falls inside the
    // right piece, which covers 190 to 199.
    EXPECT_EQ(pixel(100, 15), QColor(Qt::green).rgb());
    EXPECT_EQ(pixel(195, 15), QColor(Qt::blue).rgb());
    qv::test::SaveScreenshot(image->widget(), QStringLiteral("vkImage-wide"));

    // Narrower than its two ends: the right piece goes under the left one.
    image->move(0, 0, 450, 450);
    // At 450 units the control is 30 pixels wide, so the right piece sits at 30 - 10 = 20. That is
    // inside the 25-wide left piece, and pixel 22 reads red because the left piece is drawn above
    // it.
    EXPECT_EQ(piece("right")->x(), 20);
    EXPECT_EQ(pixel(22, 15), QColor(Qt::red).rgb());
    qv::test::SaveScreenshot(image->widget(), QStringLiteral("vkImage-narrow"));
}

TEST_F(ThreePartPicture, TopToBottomPinsTheBottomPiece) {
    qv::com::PropertyBag bag;
    bag.writePicture(QStringLiteral("PicRight"), Block(30, 8, Qt::blue));
    bag.write(QStringLiteral("AlignType"), std::int16_t(1), Variant::null());
    place(&bag);
    image->move(0, 0, 450, 1500);   // 30 x 100 pixels
    // With AlignType 1 the height takes the part of the width: 1500 / 15 = 100 pixels, and the
    // bottom piece sits at 100 - 8 = 92.
    EXPECT_EQ(piece("right")->geometry(), QRect(0, 92, 30, 8));
    // The middle fills the whole 30 x 100 area even though no PicMid was stored.
    EXPECT_EQ(piece("mid")->size(), QSize(30, 100));
}

} // namespace
