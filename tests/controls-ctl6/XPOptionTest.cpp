/*
 * Tests an option-button control through its proxy. It checks the member ids and stored
 * properties, and how a click, code or an access key selects one option and clears the others of
 * the same container. It also checks how the size follows the caption, and which mark is drawn for
 * the pointer, button, focus and enabled states. The fixture registers the library. place() builds
 * each option inside a given container, lowers it by the top argument, logs its Click and MouseOut
 * signals as "name Event" text, and keeps it alive in options until the test ends.
 */
#include "controls/proxies/XPOptionProxy.h"
#include "controls/vkRadio/OptionImages.h"
#include "platform/ui/OleColor.h"
#include "tests/controls-ctl6/Ctl6Support.h"

#include <QPainter>
#include <memory>
#include <vector>

using namespace ctl6;
using qv::Variant;
using qv::ctl::XPOptionProxy;
using namespace vkRadio;

namespace {

class XPOptionTest : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkRadio")}); }

    XPOptionProxy* place(QWidget* container, const QString& name, int top = 0,
                         const qv::com::PropertyBag* stored = nullptr) {
        auto option = std::make_unique<XPOptionProxy>(container, name, stored);
        option->move(150, 150 + top * 15);
        XPOptionProxy* p = option.get();
        // The name is captured by value, so each log entry names the option that raised it and
        // tests can filter the log by option.
        QObject::connect(p, &XPOptionProxy::Click, [this, name] { log << name + QStringLiteral(" Click"); });
        QObject::connect(p, &XPOptionProxy::MouseOut, [this, name] { log << name + QStringLiteral(" MouseOut"); });
        // The vector owns every option, so the raw pointer returned stays valid for the whole
        // test.
        options.push_back(std::move(option));
        return p;
    }
    // Clicks at (3, 5) in widget coordinates, the same point the looks test hovers and presses.
    static void click(XPOptionProxy* o) { QTest::mouseClick(o->widget(), Qt::LeftButton, {}, QPoint(3, 5)); }

    HostWindow host;
    std::vector<std::unique_ptr<XPOptionProxy>> options;
    QStringList log;
};

} // namespace

TEST_F(XPOptionTest, MembersAndStoredPropertiesFollowTheContract) {
    XPOptionProxy* o = place(&host.window, QStringLiteral("optA"));
    host.show();
    const Variant T(qv::VariantTrue), F(qv::VariantFalse);
    // Enabled is the only row whose let does not count as a change to save; in every row the value
    // differs from the initial answer, so the round trip can be seen.
    const ContractRow rows[] = {
        {"Value", DispIds::Value, F, T, "Value"},
        {"Caption", DispIds::Caption, "optA", "按单据", "Caption"},
        {"Enabled", DispIds::Enabled, T, F, "Enabled", false},
        // The colour defaults are the container's: equal colours are not stored.
        {"BackColor", DispIds::BackColor, std::int32_t(0x8000000Fu), 0xFFD7B5, "BackColor"},
        {"ForeColor", DispIds::ForeColor, std::int32_t(0x80000012u), 0x0000FF, "ForeColor"},
        {"MousePointer", DispIds::MousePointer, std::int16_t(0), std::int16_t(2), "MousePointer"},
    };
    // Each load replaces the previously loaded control, so at most one extra option named optA
    // exists next to the one under test.
    std::unique_ptr<XPOptionProxy> loaded;
    CheckContract(*o, rows, std::size(rows), [&](const qv::com::PropertyBag* bag) {
        loaded = std::make_unique<XPOptionProxy>(&host.window, QStringLiteral("optA"), bag);
        return loaded.get();
    });

    // The picture slots: each stored under its own name.
    const std::pair<const char*, qv::DispId> pictures[] = {
        {"Pic_FalseNormal", DispIds::Pic_FalseNormal},     {"Pic_TrueNormal", DispIds::Pic_TrueNormal},
        {"Pic_FalseDisabled", DispIds::Pic_FalseDisabled}, {"Pic_TrueDisabled", DispIds::Pic_TrueDisabled},
        {"Pic_FalseOver", DispIds::Pic_FalseOver},         {"Pic_TrueOver", DispIds::Pic_TrueOver},
        {"Pic_FalseDown", DispIds::Pic_FalseDown},         {"Pic_TrueDown", DispIds::Pic_TrueDown},
    };
    QImage red(13, 13, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Each slot starts unset and is cleared again with an empty image, so its key is stored only
    // while a picture is set, and the next slot starts without the previous key.
    for (const auto& [name, id] : pictures) {
        EXPECT_EQ(o->dispatch()->GetIDOfName(QString::fromLatin1(name)), id);
        EXPECT_FALSE(o->save().contains(QString::fromLatin1(name)));
        o->setStatePicture(id, red);
        EXPECT_TRUE(o->save().contains(QString::fromLatin1(name))) << name;
        o->setStatePicture(id, QImage());
    }
    // The font shortcuts change the font and re-lay out the control.
    const int width = o->widget()->width();
    // FontSize is put as a float; a larger font widens the control because its width follows the
    // caption, and the changed font is stored under Font.
    o->put(DispIds::FontSize, 20.0f);
    EXPECT_FLOAT_EQ(o->get(DispIds::FontSize).toSingle(), 20.0f);
    EXPECT_GT(o->widget()->width(), width);
    EXPECT_TRUE(o->save().contains(QStringLiteral("Font")));
    o->put(DispIds::FontBold, true);
    EXPECT_TRUE(o->get(DispIds::FontBold).toBool());
    EXPECT_NE(o->get(DispIds::hdc).toLong(), 0);
}

TEST_F(XPOptionTest, ClickSelectsAndClearsTheOthersOfTheSameContainer) {
    // The frame is a second container, so optFrame is grouped apart from optA, optB and optC.
    auto* frame = new QWidget(&host.window);
    frame->setGeometry(200, 0, 200, 200);
    XPOptionProxy* a = place(&host.window, QStringLiteral("optA"), 0);
    XPOptionProxy* b = place(&host.window, QStringLiteral("optB"), 20);
    XPOptionProxy* c = place(&host.window, QStringLiteral("optC"), 40);
    XPOptionProxy* inFrame = place(frame, QStringLiteral("optFrame"), 0);
    host.show();
    // Setting Value from code changes the selection but logs no Click.
    a->setValue(true);
    inFrame->setValue(true);
    EXPECT_TRUE(log.isEmpty()) << "setting Value raises no Click";

    // A click on optB clears both other options of the host window but leaves optFrame selected.
    click(b);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_FALSE(c->Value());
    EXPECT_TRUE(inFrame->Value()) << "another container is left alone";
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{QStringLiteral("optB Click")});

    // Clicking the selected one clicks again and changes nothing.
    log.clear();
    // A click on the already selected option still raises Click, and the option stays selected.
    click(b);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{QStringLiteral("optB Click")});

    // Code: True clears the others; False leaves none selected.
    c->setValue(true);
    // Setting True from code cleared optB, as a click would have.
    EXPECT_FALSE(b->Value());
    // Setting False leaves the whole group with nothing selected.
    c->setValue(false);
    EXPECT_FALSE(a->Value() || b->Value() || c->Value());
}

TEST_F(XPOptionTest, LoadingTwoSelectedKeepsBoth) {
    qv::com::PropertyBag selected;
    // Both options load from the same bag with Value true, and loading one does not clear the
    // other, so two are selected at once.
    selected.write(QStringLiteral("Value"), true, false);
    XPOptionProxy* a = place(&host.window, QStringLiteral("optA"), 0, &selected);
    XPOptionProxy* b = place(&host.window, QStringLiteral("optB"), 20, &selected);
    host.show();
    EXPECT_TRUE(a->Value());
    EXPECT_TRUE(b->Value());
}

// Alt with the caption's letter selects the option as a click does; a
// disabled option or a caption without a key takes no key.
TEST_F(XPOptionTest, AccessKeyOfTheCaptionSelectsAsAClick) {
    XPOptionProxy* a = place(&host.window, QStringLiteral("optA"), 0);
    XPOptionProxy* b = place(&host.window, QStringLiteral("optB"), 20);
    host.show();
    // "&Y" makes Y the access key, reported in lower case, while "&&" is a literal ampersand and
    // gives no key.
    a->setCaption(QStringLiteral("是(&Y)"));
    b->setCaption(QStringLiteral("A&&B"));
    EXPECT_EQ(a->control()->accessKeys(), QStringLiteral("y"));
    EXPECT_EQ(b->control()->accessKeys(), QString());
    b->setValue(true);
    // optA is disabled, so Alt+Y does nothing: optB stays selected and no Click is logged.
    a->setEnabled(false);
    QTest::keyClick(&host.window, Qt::Key_Y, Qt::AltModifier);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(log.filter(QStringLiteral("Click")).isEmpty());
    a->setEnabled(true);
    // Once optA is enabled, Alt+Y acts like a click: optA is selected, optB is cleared and one
    // Click is logged.
    QTest::keyClick(&host.window, Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(a->Value());
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{QStringLiteral("optA Click")});
    log.clear();
    // No option has B as its key, so Alt+B changes nothing even though optB's caption contains the
    // letter.
    QTest::keyClick(&host.window, Qt::Key_B, Qt::AltModifier);
    EXPECT_FALSE(b->Value());
    EXPECT_TRUE(log.filter(QStringLiteral("Click")).isEmpty());
}

TEST_F(XPOptionTest, SizeFollowsTheCaption) {
    XPOptionProxy* o = place(&host.window, QStringLiteral("optA"));
    host.show();
    o->setCaption(QStringLiteral("按月"));
    const QFontMetrics fm(o->widget()->font());
    // The mark, the caption and two pixels for the focus frame beside it.
    EXPECT_EQ(o->widget()->width(), fm.horizontalAdvance(QStringLiteral("按月")) + 17 + 2);
    EXPECT_GE(o->widget()->height(), 13);
    // A resize by the host is undone.
    o->move(150, 150, 3000, 900);
    EXPECT_EQ(o->widget()->width(), fm.horizontalAdvance(QStringLiteral("按月")) + 17 + 2);
    // An empty caption keeps the height it had.
    const int height = o->widget()->height();
    o->setCaption(QString());
    EXPECT_EQ(o->widget()->height(), height);
    // With no caption the width falls to the 17-pixel mark area alone, without the two focus-frame
    // pixels.
    EXPECT_EQ(o->widget()->width(), 17);
}

// Where the keyboard is shows: a dotted frame round the caption while the
// option has the focus, none once it has gone on; the mark is untouched.
TEST_F(XPOptionTest, TheOptionHoldingTheKeyboardShowsIt) {
    XPOptionProxy* a = place(&host.window, QStringLiteral("optA"), 0);
    XPOptionProxy* b = place(&host.window, QStringLiteral("optB"), 20);
    a->setCaption(QStringLiteral("结算时间范围"));
    b->setCaption(QStringLiteral("其他查询条件"));
    host.show();
    // optB takes the focus first, so before shows optA unfocused after a real focus change.
    b->widget()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage before = Shot(a->widget());
    a->widget()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(a->widget()->hasFocus());
    const QImage focused = Shot(a->widget());
    EXPECT_NE(focused, before) << "nothing shows the focus";
    // Columns 0 to 12 hold the mark, which must look the same whether focused or not.
    EXPECT_EQ(focused.copy(0, 0, 13, focused.height()), before.copy(0, 0, 13, before.height())) << "the mark changed";
    // The frame goes round the caption, two pixels clear of its characters.
    const QFontMetrics fm(a->widget()->font());
    // The caption starts at x 17 and is inset 2 pixels at top and bottom; equality inside this
    // rectangle shows the frame is drawn outside the characters.
    const QRect caption(17, 2, fm.horizontalAdvance(QStringLiteral("结算时间范围")), a->widget()->height() - 4);
    EXPECT_EQ(focused.copy(caption), before.copy(caption)) << "the frame runs over the caption";
    qv::test::SaveScreenshot(&host.window, QStringLiteral("XPOption-focused"));
    // Tab moves the focus on, and the frame must vanish completely, leaving the image equal to
    // before.
    QTest::keyClick(a->widget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(a->widget()->hasFocus());
    EXPECT_EQ(Shot(a->widget()), before);
}

TEST_F(XPOptionTest, LooksFollowPointerButtonsAndEnabled) {
    XPOptionProxy* o = place(&host.window, QStringLiteral("optA"));
    host.show();
    auto mark = [&] {
        const QImage shot = Shot(o->widget());
        // The mark is centred vertically: its top is half the widget height less 6.
        const int top = o->widget()->height() / 2 - 6;
        return shot.copy(0, top, MarkSize, MarkSize);
    };
    auto builtIn = [&](int state) {
        QImage expected(MarkSize, MarkSize, QImage::Format_RGB32);
        // Draws the built-in mark for a state over a square filled with the button-face colour,
        // the form the shot is compared in.
        expected.fill(qv::ui::TranslateColor(qv::ui::ButtonFace));
        QPainter(&expected).drawImage(0, 0, BuiltInMark(state));
        return expected;
    };
    // The state numbers follow the sequence: 0 unselected, 4 with the pointer over, 6 pressed, 5
    // selected with the pointer over, 1 selected after the pointer left, 3 selected and disabled.
    EXPECT_EQ(mark(), builtIn(0));
    PointAt(o->widget(), QPoint(3, 5));
    EXPECT_EQ(mark(), builtIn(4));
    QTest::mousePress(o->widget(), Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_EQ(mark(), builtIn(6));
    QTest::mouseRelease(o->widget(), Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_EQ(mark(), builtIn(5)) << "selected, pointer over";
    // Moving the cursor away is followed by an explicit Leave event, and MouseOut must be logged
    // exactly once for the two.
    PointAt(&host.window, QPoint(390, 250));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(o->widget(), &leave);
    EXPECT_EQ(mark(), builtIn(1));
    EXPECT_EQ(log.count(QStringLiteral("optA MouseOut")), 1);
    o->setEnabled(false);
    EXPECT_EQ(mark(), builtIn(3));
    qv::test::SaveScreenshot(o->widget(), QStringLiteral("XPOption-selected-disabled"));
    o->setEnabled(true);
    EXPECT_EQ(mark(), builtIn(1));

    // Own normal pictures serve the other looks, greyed when disabled.
    QImage blue(13, 13, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    // Only the selected-normal picture is set; the option has been selected since the earlier
    // click, so the mark shows its blue.
    o->setStatePicture(DispIds::Pic_TrueNormal, blue);
    EXPECT_EQ(mark().pixel(6, 6), qRgb(0, 0, 255));
    o->setEnabled(false);
    const int g = 28;   // round(0 * 0.3) + 0 * 0.59 + 255 * 0.11 = 28.05
    // When disabled, the control greys that same picture instead of drawing the built-in mark.
    EXPECT_EQ(mark().pixel(6, 6), qRgb(g, g, g));
}

TEST_F(XPOptionTest, Screenshots) {
    XPOptionProxy* a = place(&host.window, QStringLiteral("optA"), 0);
    XPOptionProxy* b = place(&host.window, QStringLiteral("optB"), 20);
    a->setCaption(QStringLiteral("按日期"));
    b->setCaption(QStringLiteral("按月份"));
    host.show();
    b->setValue(true);
    // Moving the pointer away keeps either option from showing a hover look in the screenshot.
    PointAt(&host.window, QPoint(390, 250));
    qv::test::SaveScreenshot(&host.window, QStringLiteral("XPOption-group"));
    // Each of the eight built-in marks is saved enlarged to 65 x 65 for inspection.
    for (int state = 0; state < 8; ++state) {
        QImage big = BuiltInMark(state).scaled(65, 65);
        big.save(QStringLiteral(QORVANE_ARTEFACT_DIR "/XPOption-mark-%1.png").arg(state));
    }
    // What the group picture shows: the unselected mark beside A, the
    // selected one beside B, each centred on its caption's height.
    const auto mark = [](XPOptionProxy* o) {
        const QImage shot = Shot(o->widget());
        return shot.copy(0, o->widget()->height() / 2 - 6, MarkSize, MarkSize);
    };
    const auto builtIn = [](int state) {
        QImage expected(MarkSize, MarkSize, QImage::Format_RGB32);
        expected.fill(qv::ui::TranslateColor(qv::ui::ButtonFace));
        QPainter(&expected).drawImage(0, 0, BuiltInMark(state));
        return expected;
    };
    // optA shows the unselected mark 0 and optB the selected mark 1; the two marks must differ for
    // this check to mean anything.
    EXPECT_EQ(mark(a), builtIn(0));
    EXPECT_EQ(mark(b), builtIn(1));
    EXPECT_NE(builtIn(0), builtIn(1));
}
