/*
 * Tests the flashing label control: its dispatch ids and stored properties, the Alarn and
 * StopAlarn flash, and its clicks and outline. The fixture places the control on a host window and
 * counts its Click signals. tick() sends one timer event straight to the timer named "flash", so
 * each test steps the flash phase one exact step at a time instead of waiting for it. Colours are
 * compared as Ole values, read from the caption's WindowText palette or from a grab of the
 * surface.
 */
#include "controls/proxies/uLabelProxy.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "tests/controls-ctl5/ControlHostWindow.h"

#include <QLabel>
#include <QTimer>
#include <QTimerEvent>
#include <memory>

using namespace ctl5;
using qv::Variant;
using qv::ctl::uLabelProxy;
namespace Disp = vkCaption::Disp;

namespace {

class FlashingLabel : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkCaption")}); }
    // The control goes first: its teardown may still raise events into the logs.
    void TearDown() override { label.reset(); }

    uLabelProxy* place(const qv::com::PropertyBag* stored = nullptr, bool show = true) {
        label = std::make_unique<uLabelProxy>(&host.window, QStringLiteral("lblAlarm"), stored);
        label->move(1500, 600, 3165, 600);
        QObject::connect(label.get(), &uLabelProxy::Click, [this] { ++clicks; });
        if (show) host.show();
        return label.get();
    }
    QLabel* caption() const { return label->widget()->findChild<QLabel*>(QStringLiteral("caption")); }
    std::uint32_t shown() const { return Ole(caption()->palette().color(QPalette::WindowText)); }
    // One tick of the flash timer, without waiting for it.
    void tick() const {
        auto* timer = label->widget()->findChild<QTimer*>(QStringLiteral("flash"));
        ASSERT_TRUE(timer && timer->isActive());
        EXPECT_EQ(timer->interval(), 200);
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
    bool flashing() const { return label->widget()->findChild<QTimer*>(QStringLiteral("flash"))->isActive(); }

    HostWindow host;
    std::unique_ptr<uLabelProxy> label;
    int clicks = 0;
};

TEST_F(FlashingLabel, MembersAndStoredPropertiesFollowTheContract) {
    place(nullptr, false);
    struct Row { const char* name; qv::DispId id; Variant initial; Variant value; };
    // Each row holds the name, the expected dispatch id, the value a new label reports, and a
    // different value. Putting the initial value back must drop the key from the bag.
    const Row rows[] = {
        {"BackColor", 0x68030001, std::int32_t(0x8000000Fu), 0x00FFFF},
        {"BorderColor", 0x68030007, 0, 0xFF0000},
        {"ForeColor", 0x68030000, std::int32_t(0x80000012u), 0x008000},
        {"Caption", 0x68030002, "lblAlarm", "库存报警"},
        {"BorderStyle", 0x68030008, 1, 0},
    };
    EXPECT_EQ(label->dispatch()->GetIDOfName(QStringLiteral("Alarn")), 0x60030004);
    EXPECT_EQ(label->dispatch()->GetIDOfName(QStringLiteral("StopAlarn")), 0x60030005);
    EXPECT_EQ(label->dispatch()->GetIDOfName(QStringLiteral("Font")), 0x68030006);
    EXPECT_TRUE(label->save().isEmpty()) << "a new label stores nothing";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(label->dispatch()->GetIDOfName(QString::fromLatin1(r.name)), r.id);
        EXPECT_EQ(label->get(r.id), r.initial);
        const int notices = label->changeCount();
        label->put(r.id, r.value);
        EXPECT_EQ(label->get(r.id), r.value);
        EXPECT_GT(label->changeCount(), notices);
        EXPECT_EQ(label->save().read(QString::fromLatin1(r.name), Variant()), r.value);
        label->put(r.id, r.initial);
        EXPECT_FALSE(label->save().contains(QString::fromLatin1(r.name))) << "equal to its default: not stored";
        label->put(r.id, r.value);
    }
    // A changed font must be stored, and on reload its bold weight and 15 points must reach the
    // caption.
    QFont font = label->Font();
    font.setBold(true);
    font.setPointSizeF(15);
    label->setFont(font);
    const qv::com::PropertyBag bag = label->save();
    EXPECT_TRUE(bag.contains(QStringLiteral("Font"))) << "a chosen font is kept";

    label.reset();
    place(&bag, false);
    for (const Row& r : rows) EXPECT_EQ(label->get(r.id), r.value) << r.name;
    EXPECT_TRUE(label->Font().bold());
    EXPECT_EQ(caption()->font().pointSizeF(), 15);
}

TEST_F(FlashingLabel, AlarnFlashesBlackAndRedAndStopAlarnRestores) {
    place();
    label->setForeColor(0x008000);
    label->setCaption(QStringLiteral("库存报警"));
    label->Alarn();
    EXPECT_TRUE(flashing());
    tick();
    // The two shown values alternate on every tick, while ForeColor keeps reporting the colour
    // that was set.
    EXPECT_EQ(shown(), 0x000000u) << "the first tick after creation paints black";
    tick();
    EXPECT_EQ(shown(), 0x0000FFu);
    qv::test::SaveScreenshot(&host.window, QStringLiteral("uLabel-flashing"));
    EXPECT_EQ(label->ForeColor(), 0x008000u) << "the remembered colour, not the one on screen";

    // Alarn again while flashing keeps the colour to restore.
    label->Alarn();
    // The phase carries on, so the third tick shows black again.
    tick();
    EXPECT_EQ(shown(), 0x000000u);
    label->StopAlarn();
    EXPECT_FALSE(flashing());
    EXPECT_EQ(shown(), 0x008000u);
    qv::test::SaveScreenshot(&host.window, QStringLiteral("uLabel-idle"));

    // The phase goes on from where it stopped.
    label->Alarn();
    tick();
    EXPECT_EQ(shown(), 0x0000FFu);
    // A ForeColor set while flashing shows only until the next tick.
    label->setForeColor(0x800080);
    EXPECT_EQ(shown(), 0x800080u);
    tick();
    // The tick overwrites 0x800080, and StopAlarn restores 0x008000, captured when the flash
    // began, not the colour set during it.
    EXPECT_EQ(shown(), 0x000000u);
    label->StopAlarn();
    EXPECT_EQ(shown(), 0x008000u) << "the colour from before this alarm";
}

TEST_F(FlashingLabel, StopAlarnWithoutAlarnShowsBlack) {
    place();
    label->setForeColor(0x008000);
    label->StopAlarn();
    // With no earlier Alarn, StopAlarn shows black instead of the colour that was set.
    EXPECT_EQ(shown(), 0x000000u);
}

TEST_F(FlashingLabel, ClicksOnCaptionAndSurfaceAndTheOutline) {
    place();
    label->setBackColor(0x00FFFF);
    QTest::mouseClick(caption(), Qt::LeftButton);
    // A click at (2,2) on the surface, away from the caption, counts as a Click too.
    QTest::mouseClick(label->widget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(caption()->cursor().shape(), Qt::PointingHandCursor);

    const auto corner = [this] { return Ole(label->widget()->grab().toImage().pixelColor(0, 0)); };
    EXPECT_EQ(corner(), 0x000000u) << "the rectangle's outline";
    const QRect framed = caption()->geometry();
    // Style 0 removes the outline, so the corner shows the back colour and the caption fills the
    // whole widget.
    label->setBorderStyle(0);
    EXPECT_EQ(corner(), 0x00FFFFu) << "no rectangle: the control's own background";
    EXPECT_EQ(caption()->geometry(), QRect(0, 0, label->widget()->width(), label->widget()->height()));
    EXPECT_NE(caption()->geometry(), framed);
}

} // namespace
