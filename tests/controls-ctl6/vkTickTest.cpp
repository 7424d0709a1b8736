#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkTickProxy.h"
#include "controls/vkTick/CheckStrip.h"
#include "platform/ui/OleColor.h"
#include "tests/controls-ctl6/Ctl6Support.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <memory>

using namespace ctl6;
using qv::Variant;
using qv::ctl::vkFlagProxy;
using qv::ctl::vkTickProxy;
using namespace sKEMCheckBox;

namespace {

// Both libraries, one fixture: the parameter says which.
class CheckBox : public ::testing::TestWithParam<bool> {
protected:
    bool flag() const { return GetParam(); }
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkTick"), QStringLiteral("vkFlag")}); }

    vkTickProxy* place(const qv::com::PropertyBag* stored = nullptr) {
        const QString name = QStringLiteral("chkMatch");
        if (flag()) box = std::make_unique<vkFlagProxy>(&host.window, name, stored);
        else box = std::make_unique<vkTickProxy>(&host.window, name, stored);
        box->move(300, 300, 1500, 300);
        QObject::connect(box.get(), &vkTickProxy::Click,
                         [this] { log << QStringLiteral("Click %1").arg(box->Value()); });
        QObject::connect(box.get(), &vkTickProxy::MouseOut, [this] { log << QStringLiteral("MouseOut"); });
        after = new QLineEdit(&host.window);
        after->setGeometry(10, 200, 80, 22);
        host.show();
        return box.get();
    }
    QWidget* boxPart() const {
        for (QWidget* w : box->widget()->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(w)) return w;
        return nullptr;
    }
    QLabel* label() const { return box->widget()->findChild<QLabel*>(); }
    QImage boxImage() const { return Shot(boxPart()); }
    static QImage Cell(int n) { return CheckStripCell(n).convertToFormat(QImage::Format_RGB32); }
    void clickLabel() { QTest::mouseClick(label(), Qt::LeftButton, {}, QPoint(2, 2)); }

    HostWindow host;
    std::unique_ptr<vkTickProxy> box;
    QLineEdit* after = nullptr;
    QStringList log;
};

} // namespace

TEST_P(CheckBox, MembersAndStoredPropertiesFollowTheContract) {
    place();
    const Variant T(qv::VariantTrue), F(qv::VariantFalse);
    const ContractRow rows[] = {
        {"Value", DispIds::Value, 0, 1, "Value"},
        {"Caption", DispIds::Caption, "chkMatch", "模糊查询", "Caption"},
        {"Enabled", DispIds::Enabled, T, F, "Enabled", false},
        {"BackColor", DispIds::BackColor, std::int32_t(0x8000000Fu), 0xFFFFFF, "BackColor"},
        {"ForeColor", DispIds::ForeColor, 0, 0x800000, "ForeColor"},
    };
    std::unique_ptr<vkTickProxy> loaded;
    CheckContract(*box, rows, std::size(rows), [&](const qv::com::PropertyBag* bag) {
        if (flag()) loaded = std::make_unique<vkFlagProxy>(&host.window, QStringLiteral("chkMatch"), bag);
        else loaded = std::make_unique<vkTickProxy>(&host.window, QStringLiteral("chkMatch"), bag);
        return loaded.get();
    });
    QFont font = box->Font();
    font.setBold(!font.bold());
    box->setFont(font);
    EXPECT_TRUE(box->save().contains(QStringLiteral("Font")));
    EXPECT_EQ(label()->font().bold(), font.bold());

    // A stored value comes back through the let; out of range is kept.
    qv::com::PropertyBag stored;
    stored.write(QStringLiteral("Value"), 2, 0);
    place(&stored);
    EXPECT_EQ(box->Value(), Mixed);
    EXPECT_EQ(boxImage(), Cell(8));
}

TEST_P(CheckBox, ClickFlipsAndTheTwoLibrariesOrderClickDifferently) {
    place();
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{3, 3}}) {
        box->setValue(c.from);
        log.clear();
        clickLabel();
        EXPECT_EQ(box->Value(), c.to) << c.from;
        // vkTick's handler sees the old value, vkFlag's the new one.
        EXPECT_EQ(log, QStringList{QStringLiteral("Click %1").arg(flag() ? c.to : c.from)}) << c.from;
    }
    // Code sets raise nothing.
    log.clear();
    box->setValue(1);
    EXPECT_TRUE(log.filter(QStringLiteral("Click")).isEmpty());
}

TEST_P(CheckBox, ClickHandlerThatClearsTheValue) {
    place();
    QObject::connect(box.get(), &vkTickProxy::Click, [this] { box->setValue(0); });
    box->setValue(1);
    QTest::mouseClick(boxPart(), Qt::LeftButton, {}, QPoint(5, 5));
    // vkTick: the flip starts from the handler's 0, so the box stays checked.
    // vkFlag: the handler runs after the flip and has the last word.
    EXPECT_EQ(box->Value(), flag() ? 0 : 1);
}

// A clerk at the keyboard reaches the box of either library by Tab, sees
// where the keyboard is, ticks it with Space and goes on with Enter.
TEST_P(CheckBox, TabReachesTheBoxAndItsKeysTickIt) {
    place();
    after->setFocus();
    Settle();
    QTest::keyClick(after, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), boxPart());
    QTest::keyClick(boxPart(), Qt::Key_Space);
    EXPECT_EQ(box->Value(), 1);
    // The pointer is nowhere near: the hover watch may say MouseOut meanwhile.
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{QStringLiteral("Click %1").arg(flag() ? 1 : 0)});
    QWidget* focusRect = nullptr;
    for (QWidget* w : box->widget()->findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) focusRect = w;
    ASSERT_NE(focusRect, nullptr);
    EXPECT_TRUE(focusRect->isVisible());
    EXPECT_LT(focusRect->geometry().left(), label()->geometry().left());
    EXPECT_GT(focusRect->geometry().right(), label()->geometry().right());
    qv::test::SaveScreenshot(box->widget(), QStringLiteral("%1-focused").arg(flag() ? "vkFlag" : "vkTick"));
    QTest::keyClick(boxPart(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(focusRect->isVisible());
}

TEST_P(CheckBox, CellsFollowValueEnabledAndPointer) {
    place();
    EXPECT_EQ(boxImage(), Cell(0));
    box->setValue(1);
    EXPECT_EQ(boxImage(), Cell(4));
    QTest::mouseMove(label(), QPoint(2, 2));
    EXPECT_EQ(boxImage(), Cell(5));
    QTest::mousePress(label(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(boxImage(), Cell(6));
    QTest::mouseRelease(label(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(box->Value(), 0);
    EXPECT_EQ(boxImage(), Cell(0));
    // The pointer leaving: the normal cell and one MouseOut.
    QTest::mouseMove(label(), QPoint(2, 2));
    log.clear();
    PointAt(&host.window, QPoint(5, 5));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("MouseOut")), 1, 1000);
    QTest::qWait(30);
    EXPECT_EQ(log.count(QStringLiteral("MouseOut")), 1);
    EXPECT_EQ(boxImage(), Cell(0));
    // Disabled: the disabled cell and grey caption, whatever the fore colour.
    box->setValue(2);
    box->setEnabled(false);
    EXPECT_EQ(boxImage(), Cell(11));
    box->setForeColor(0x0000FF);
    EXPECT_EQ(label()->palette().color(QPalette::WindowText), qv::ui::TranslateColor(0x92A1A1));
    box->setEnabled(true);
    EXPECT_EQ(label()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(boxImage(), Cell(8));
}

TEST_P(CheckBox, LayoutCentresBoxAndLabel) {
    place();
    box->setCaption(QStringLiteral("自动登录系统"));
    box->move(300, 300, 2400, 600);   // 160 x 40 pixels
    Settle();
    EXPECT_EQ(boxPart()->geometry(), QRect(0, 12, 16, 16));
    EXPECT_EQ(label()->x(), flag() ? 32 : 24);
    EXPECT_NEAR(label()->y() + label()->height() / 2.0, 20.0, 1.0);
    const char* lib = flag() ? "vkFlag" : "vkTick";
    for (int value : {0, 1, 2}) {
        box->setValue(value);
        qv::test::SaveScreenshot(box->widget(), QStringLiteral("%1-value%2").arg(QLatin1String(lib)).arg(value));
    }
    box->setEnabled(false);
    qv::test::SaveScreenshot(box->widget(), QStringLiteral("%1-disabled").arg(QLatin1String(lib)));
    CheckStrip().scaled(64, 768).save(QStringLiteral(QORVANE_ARTEFACT_DIR "/vkTick-strip.png"));
}

// "&P" underlines P as the access key: the label takes the width of the
// caption without the "&", a line is drawn under P, and Caption reads back
// as it was set.
TEST_P(CheckBox, AnAmpersandUnderlinesTheNextLetter) {
    place();
    box->setCaption(QStringLiteral("打印样式(&P)"));
    box->move(300, 300, 2400, 600);
    Settle();
    EXPECT_EQ(box->Caption(), QStringLiteral("打印样式(&P)"));
    const QFontMetrics fm(label()->font());
    EXPECT_EQ(label()->width(), fm.horizontalAdvance(QStringLiteral("打印样式(P)")));
    const QImage image = label()->grab().toImage();
    const int left = fm.horizontalAdvance(QStringLiteral("打印样式(")), right = left + fm.horizontalAdvance(QLatin1Char('P'));
    // Below the baseline, a row dark right across the P.
    bool underlined = false;
    for (int y = fm.ascent(); y < image.height() && !underlined; ++y) {
        int dark = 0;
        for (int x = left; x < right; ++x) dark += qGray(image.pixel(x, y)) < 128;
        underlined = dark >= right - left - 1;
    }
    EXPECT_TRUE(underlined);
}

// Alt with the underlined letter is a click of the box: the same flip and
// the same Click, in each library's order, as a click of the label; a
// disabled box or a caption without a key takes no key.
TEST_P(CheckBox, TheUnderlinedLetterClicksTheBox) {
    place();
    box->setCaption(QStringLiteral("打印样式(&P)"));
    EXPECT_EQ(box->control()->accessKeys(), QStringLiteral("p"));
    for (int from : {0, 1, 2}) {
        SCOPED_TRACE(from);
        box->setValue(from);
        log.clear();
        clickLabel();
        const int byMouse = box->Value();
        const QStringList mouseClicks = log.filter(QStringLiteral("Click"));
        ASSERT_EQ(mouseClicks.size(), 1);
        box->setValue(from);
        log.clear();
        QTest::keyClick(&host.window, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(box->Value(), byMouse);
        EXPECT_EQ(log.filter(QStringLiteral("Click")), mouseClicks);
    }

    box->setValue(0);
    box->setEnabled(false);
    log.clear();
    QTest::keyClick(&host.window, Qt::Key_P, Qt::AltModifier);
    box->setEnabled(true);
    box->setCaption(QStringLiteral("A&&P"));
    EXPECT_EQ(box->control()->accessKeys(), QString());
    QTest::keyClick(&host.window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(box->Value(), 0);
    EXPECT_TRUE(log.filter(QStringLiteral("Click")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Libraries, CheckBox, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "vkFlag" : "vkTick");
                         });
