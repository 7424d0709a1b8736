// The toolbar button through its proxy, on an offscreen window.

#include "controls/proxies/QoraToolbarProxy.h"
#include "platform/ui/Twips.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using qv::ctl::QoraToolbarProxy;
namespace d = vkStrip::dispid;

namespace {

// Each test starts from a fresh shown host of 400 by 200; buttons made by make() write their event
// names into log, so tests compare both which events came and their order.
class Toolbar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv::test::RegisterLibraries({QStringLiteral("vkStrip")}); }

    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        host->show();
    }

    // When bag is given it goes to the proxy's constructor, which is how the tests reload saved
    // state; every button lands at 150,150 with 1965 by 600 in move's units.
    std::unique_ptr<QoraToolbarProxy> make(const qv::com::PropertyBag* bag = nullptr) {
        auto button = std::make_unique<QoraToolbarProxy>(host.get(), QStringLiteral("tool1"), bag);
        button->move(150, 150, 1965, 600);
        QObject::connect(button.get(), &QoraToolbarProxy::Click, [this] { log << QStringLiteral("Click"); });
        QObject::connect(button.get(), &QoraToolbarProxy::MouseOut, [this] { log << QStringLiteral("MouseOut"); });
        // The mouse event arguments are dropped, so only the event name and its order reach the
        // log.
        QObject::connect(button.get(), &QoraToolbarProxy::MouseDown, [this](int, int, float, float) { log << QStringLiteral("MouseDown"); });
        QObject::connect(button.get(), &QoraToolbarProxy::MouseMove, [this](int, int, float, float) { log << QStringLiteral("MouseMove"); });
        QObject::connect(button.get(), &QoraToolbarProxy::MouseUp, [this](int, int, float, float) { log << QStringLiteral("MouseUp"); });
        return button;
    }
    // The move is sent straight to the widget with no button held, giving hover without moving the
    // real cursor; leaving therefore has to be tested with QCursor instead.
    static void moveOver(QWidget* w, QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QLabel* part(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name)); }
    // Reads the caption colour from Label1's palette, so the expected colours are palette colours,
    // not drawn pixels.
    static QColor captionColour(QWidget* w) { return part(w, "Label1")->palette().color(QPalette::WindowText); }

    std::unique_ptr<QWidget> host;
    QStringList log;
};

} // namespace

// For each row put() then get() must round-trip the value, and propertyChangedNotice must carry
// the notice name, which for the caption is lower case while its stored key is not.
TEST_F(Toolbar, DispatchAndStoredPropertiesContract) {
    struct Row { qv::DispId id; const char* key; const char* notice; qv::Variant set; };
    const Row rows[] = {
        {d::Caption, "Caption", "caption", QStringLiteral("打印")},
        {d::imgwidth, "imgwidth", "imgwidth", std::int16_t(600)},
        {d::imgheight, "imgheight", "imgheight", std::int16_t(300)},
        {d::Color, "Color", "Color", std::int32_t(0x00FF00)},
    };
    auto button = make();
    QStringList notices;
    QObject::connect(button.get(), &QoraToolbarProxy::propertyChangedNotice, [&](const QString& n) { notices << n; });
    for (const Row& r : rows) {
        button->put(r.id, r.set);
        EXPECT_EQ(button->get(r.id), r.set) << r.key;
        EXPECT_EQ(notices.last(), QLatin1String(r.notice));
    }
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Setting either picture raises its own notice; only the normal picture is checked below to
    // resize the image box.
    button->setPictureHover(picture);
    EXPECT_EQ(notices.last(), QStringLiteral("PictureHover"));
    button->setPictureNormal(picture);
    EXPECT_EQ(notices.last(), QStringLiteral("PictureNormal"));
    // The 20 by 10 picture gives 300 by 150, fifteen per pixel, replacing the 600 and 300 set
    // through put() above.
    EXPECT_EQ(button->imgwidth(), 300);   // the box took the picture's size
    EXPECT_EQ(button->imgheight(), 150);

    const qv::com::PropertyBag bag = button->save();
    // A button loaded from a saved bag must start with a change count of 0, so loading is not
    // counted as a change, and must restore the caption, colour, size and both pictures.
    auto again = make(&bag);
    EXPECT_EQ(again->changeCount(), 0);
    EXPECT_EQ(again->Caption(), QStringLiteral("打印"));
    EXPECT_EQ(again->Color(), 0x00FF00u);
    EXPECT_EQ(again->imgwidth(), 300);
    EXPECT_EQ(again->PictureNormal().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(again->PictureHover().size(), QSize(20, 10));

    // Written whatever the value; a missing caption reads as "name".
    auto fresh = make();
    qv::com::PropertyBag stored = fresh->save();
    // save() writes all four keys even when a freshly made button still holds its starting values.
    for (const char* key : {"Caption", "imgwidth", "imgheight", "Color"}) EXPECT_TRUE(stored.contains(QLatin1String(key))) << key;
    EXPECT_EQ(fresh->Caption(), QStringLiteral("Label1"));
    auto white = make(&stored);
    // The saved starting colour reloads as 0xFFFFFF.
    EXPECT_EQ(white->Color(), 0xFFFFFFu);
    qv::com::PropertyBag empty;
    // A fresh button shows Label1 as its caption, but a button loaded from an empty bag reads
    // "name" and an image width of 480.
    EXPECT_EQ(make(&empty)->Caption(), QStringLiteral("name"));
    EXPECT_EQ(make(&empty)->imgwidth(), 480);
}

// With no caption the width is 480 plus 150 twips; a caption adds its label's width converted to
// twips, and the label stands at 480 + 60 + 120 twips, to the right of the picture box.
TEST_F(Toolbar, WidthFollowsPictureAndCaption) {
    auto button = make();
    button->setCaption(QString());
    EXPECT_EQ(button->widget()->width(), qv::ui::TwipsToPixels(480 + 150));
    button->setCaption(QStringLiteral("打印单据"));
    const int label = part(button->widget(), "Label1")->width();
    EXPECT_EQ(button->widget()->width(), qv::ui::TwipsToPixels(480 + 150 + qv::ui::PixelsToTwips(label)));
    EXPECT_EQ(part(button->widget(), "Label1")->x(), qv::ui::TwipsToPixels(480 + 60 + 120));
}

TEST_F(Toolbar, HoverPressReleaseAndLeave) {
    auto button = make();
    QWidget* w = button->widget();
    moveOver(w, QPoint(5, 5));
    // Two moves inside the button must log only one MouseMove, so the event is raised when the
    // hover starts, not on every move.
    moveOver(w, QPoint(6, 6));   // one MouseMove per hover
    EXPECT_TRUE(part(w, "Image2")->isVisibleTo(w));
    EXPECT_FALSE(part(w, "Image1")->isVisibleTo(w));
    EXPECT_EQ(captionColour(w), QColor(Qt::red));

    // Pressing swaps back to Image1 and greys the caption to C0C0C0; releasing restores the hover
    // look.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(part(w, "Image1")->isVisibleTo(w));
    EXPECT_EQ(captionColour(w), QColor(0xC0, 0xC0, 0xC0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(part(w, "Image2")->isVisibleTo(w));   // shown, empty, until the pointer leaves
    EXPECT_EQ(captionColour(w), QColor(Qt::red));
    // Click is expected before MouseUp, not after it.
    EXPECT_EQ(log, (QStringList{QStringLiteral("MouseMove"), QStringLiteral("MouseDown"), QStringLiteral("Click"),
                                QStringLiteral("MouseUp")}));

    // Only the real cursor is moved and no leave event is sent, so MouseOut must come from the
    // button noticing the pointer has gone; the wait allows two seconds for it.
    QCursor::setPos(w->mapToGlobal(QPoint(-200, -200)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("MouseOut")); }, 2000));
    EXPECT_TRUE(part(w, "Image1")->isVisibleTo(w));
    EXPECT_EQ(captionColour(w), QColor(Qt::black));
}

TEST_F(Toolbar, DisabledButtonIgnoresThePointer) {
    auto button = make();
    // A disabled widget must ignore the synthetic move: no event is logged and the normal picture
    // stays shown.
    button->widget()->setEnabled(false);
    moveOver(button->widget(), QPoint(5, 5));
    QTest::qWait(30);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(part(button->widget(), "Image1")->isVisibleTo(button->widget()));
}

TEST_F(Toolbar, Screenshot) {
    auto button = make();
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(70, 130, 180));
    button->setPictureNormal(picture);
    button->setCaption(QStringLiteral("打印"));
    qv::test::SaveScreenshot(button->widget(), QStringLiteral("QoraToolbar"));
    // Both grabs are converted to RGB32 so the two images can be compared pixel for pixel with
    // operator==.
    const QImage normal = button->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    moveOver(button->widget(), QPoint(5, 5));
    qv::test::SaveScreenshot(button->widget(), QStringLiteral("QoraToolbar-hover"));
    const QImage hover = button->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is drawn where its part stands, the caption to its right,
    // and the pointer over the button changes what is drawn.
    const QRect place = part(button->widget(), "Image1")->geometry();
    // The centre of Image1's geometry must show the fill colour of the picture, and the caption
    // must start right of the image's right edge.
    EXPECT_EQ(normal.pixelColor(place.center()), QColor(70, 130, 180));
    EXPECT_GT(part(button->widget(), "Label1")->x(), place.right());
    EXPECT_NE(hover, normal);
}
