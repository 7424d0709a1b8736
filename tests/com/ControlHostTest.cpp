// Hosting a control: creation, stored properties, the changed notice,
// ambient values, extender geometry in twips and events.

#include "platform/com/ControlHost.h"
#include "platform/com/Registry.h"
#include "platform/com/StdObjects.h"
#include "tests/com/TestComponents.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;
using namespace qv::test;
using qv::com::HostedControl;
using qv::com::PropertyBag;

class ComControlHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration must come before every HostedControl built in these tests, because creation
        // resolves the program id through the registration store.
        RegisterLibraries({QStringLiteral("vkTestControl")});
        // A fixed ambient font lets the first test compare the new control's font family with the
        // window's.
        window.setFont(QFont(QStringLiteral("Sans"), 9));
        window.resize(400, 300);
    }
    QWidget window;
};

TEST_F(ComControlHost, NewControlTakesItsDefaultsFromTheHost) {
    // The program id is spelled in a different case from ProgId_Gadget, so this also shows that
    // lookup ignores case. The control name "cmdSearch" becomes the default caption.
    HostedControl host(&window, QStringLiteral("VKTESTCONTROL.gadget"), QStringLiteral("cmdSearch"));
    ASSERT_TRUE(host.widget());
    EXPECT_EQ(host.widget()->parentWidget(), &window);
    EXPECT_EQ(host.get(DISPID_Gadget_Caption).toText(), QStringLiteral("cmdSearch"));
    const auto font = FontOf(host.get(DISPID_Gadget_Font));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->font().family(), window.font().family());
    // Everything at its default: nothing to store, nothing changed.
    EXPECT_TRUE(host.save().isEmpty());
    EXPECT_EQ(host.changeCount(), 0);
}

TEST_F(ComControlHost, StoredPropertiesRoundTripAndSetsGiveTheChangedNotice) {
    PropertyBag saved;
    {
        HostedControl host(&window, ProgId_Gadget, QStringLiteral("cmdOk"));
        // The spy records one propertyChangedNotice for each put or putRef below, in call order,
        // so index 0 is "Caption" and index 3 is "Font".
        QSignalSpy notices(&host, &HostedControl::propertyChangedNotice);
        host.put(DISPID_Gadget_Caption, Variant(QStringLiteral("确定(&O)")));
        host.put(DISPID_Gadget_BackColor, Variant(static_cast<std::int32_t>(0xFFD7B5)));
        host.put(DISPID_Gadget_Enabled, Variant(false));
        QFont bold(QStringLiteral("Serif"), 12);
        bold.setBold(true);
        // putRef hands over a font object rather than a plain value. The widget turning bold shows
        // that the host follows that object's own change notices, not just the put itself.
        host.putRef(DISPID_Gadget_Font, Variant(NewFont(bold).as<IUnknown>(IID_IUnknown)));
        EXPECT_EQ(host.widget()->font().bold(), true);   // the font's notices reached the surface
        // changeCount matches the four sets exactly: one each for caption, colour, enabled and
        // font.
        EXPECT_EQ(host.changeCount(), 4);
        ASSERT_EQ(notices.count(), 4);
        EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("Caption"));
        EXPECT_EQ(notices.at(3).at(0).toString(), QStringLiteral("Font"));
        // The bag is saved inside the block, so the first host is destroyed before the bag is
        // reused below; the bag outlives its control.
        saved = host.save();
    }
    // The lowercase key "caption" still finds the value, because the bag's keys ignore case.
    EXPECT_EQ(saved.read(QStringLiteral("caption"), Variant()).toText(), QStringLiteral("确定(&O)"));

    // The control is recreated by the class id's string instead of its program id, with the saved
    // bag, so the stored values replace the defaults.
    HostedControl again(&window, CLSID_Gadget.toString(), QStringLiteral("cmdOk"), &saved);
    EXPECT_EQ(again.get(DISPID_Gadget_Caption).toText(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(again.get(DISPID_Gadget_BackColor).toLong(), 0xFFD7B5);
    EXPECT_FALSE(again.get(DISPID_Gadget_Enabled).toBool());
    const QFont f = FontOf(again.get(DISPID_Gadget_Font))->font();
    EXPECT_EQ(f.family(), QStringLiteral("Serif"));
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(again.changeCount(), 0);   // reading is no change
    // Saving again gives the same keys, so loading and saving neither adds nor drops a stored
    // property.
    EXPECT_EQ(again.save().keys(), saved.keys());

    // A stored caption equal to another name's default stays the stored one.
    PropertyBag other;
    // The third argument is the default that write compares against. Since "重置" differs from
    // "cmdReset", the caption is stored even though it is another control's usual text.
    other.write(QStringLiteral("Caption"), Variant(QStringLiteral("重置")), Variant(QStringLiteral("cmdReset")));
    HostedControl reset(&window, ProgId_Gadget, QStringLiteral("cmdReset"), &other);
    EXPECT_EQ(reset.get(DISPID_Gadget_Caption).toText(), QStringLiteral("重置"));
}

TEST_F(ComControlHost, ExtenderWorksInTwips) {
    HostedControl host(&window, ProgId_Gadget, QStringLiteral("cmdOk"));
    // The arguments are left, top, width and height in twips. The expected pixel rectangle shows
    // 15 twips per pixel here: 150→10, 300→20, 1500→100 and 450→30.
    host.move(150, 300, 1500, 450);
    EXPECT_EQ(host.widget()->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(host.left(), 150);
    EXPECT_EQ(host.top(), 300);
    EXPECT_EQ(host.width(), 1500);
    EXPECT_EQ(host.height(), 450);
    // With two arguments only the position changes: 15 twips becomes 1 pixel, and the 100x30 size
    // set above stays.
    host.move(0, 15);   // size kept
    EXPECT_EQ(host.widget()->geometry(), QRect(0, 1, 100, 30));

    EXPECT_TRUE(host.visible());
    host.setVisible(false);
    EXPECT_FALSE(host.visible());
    host.setDefault(true);
    EXPECT_TRUE(host.isDefault());
}

TEST_F(ComControlHost, EventsReachTheHostAndTheControlGoesWithIt) {
    // The test library is opened directly as well, so that its DllCanUnloadNow export can report
    // whether any of its objects are still alive.
    void* lib = dlopen(QFile::encodeName(TestLibraryDir() + QStringLiteral("/vkTestControl.so")).constData(),
                       RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib);
    auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllCanUnloadNow"));

    auto host = std::make_unique<HostedControl>(&window, ProgId_Gadget, QStringLiteral("cmdOk"));
    host->move(0, 0, 1500, 450);
    // The window must be shown before QTest can deliver the synthetic click to the control's
    // widget.
    window.show();
    std::vector<DispId> events;
    QObject::connect(host.get(), &HostedControl::controlEvent, [&](DispId id, Args&) { events.push_back(id); });
    // The point (10, 10) lies inside the 100x30 pixel surface set by the move above.
    QTest::mouseClick(host->widget(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(events, std::vector<DispId>{DISPID_Gadget_Click});
    // While the host is alive, the library answers S_FALSE, because its control object is still
    // live.
    EXPECT_EQ(canUnload(), S_FALSE);

    // A QPointer becomes null when its widget is deleted, so it proves that destroying the host
    // also destroys the control's surface.
    QPointer<QWidget> surface = host->widget();
    host.reset();
    EXPECT_TRUE(surface.isNull());
    // Once the host is gone, no object of the library remains and it answers S_OK. dlclose only
    // drops the extra reference that this test opened.
    EXPECT_EQ(canUnload(), S_OK);
    dlclose(lib);
}

TEST_F(ComControlHost, AltWithAnAccessKeyReachesTheControl) {
    HostedControl ok(&window, ProgId_Gadget, QStringLiteral("cmdOk"));
    HostedControl cancel(&window, ProgId_Gadget, QStringLiteral("cmdCancel"));
    ok.put(DISPID_Gadget_Caption, Variant(QStringLiteral("确定(&O)")));
    cancel.put(DISPID_Gadget_Caption, Variant(QStringLiteral("取消(&C)")));
    // Keys are sent to this focused plain widget, not to the controls, so the test shows that
    // access keys reach controls in the same window from elsewhere.
    auto* edit = new QWidget(&window);
    edit->setFocusPolicy(Qt::StrongFocus);
    window.show();
    edit->setFocus();
    std::vector<QString> clicked;
    // Each connection captures its own host pointer, so the recorded names tell which control
    // answered each key.
    for (HostedControl* h : {&ok, &cancel})
        QObject::connect(h, &HostedControl::controlEvent, [&clicked, h](DispId, Args&) { clicked.push_back(h->name()); });

    QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);   // nobody's key
    QTest::keyClick(edit, Qt::Key_O);                     // no Alt
    // The order follows the key presses, C and then O. Alt+X matches no caption's &-marked letter,
    // and a plain O without Alt adds nothing.
    EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("cmdCancel"), QStringLiteral("cmdOk")}));

    // A hidden control and one in another window do not answer.
    ok.setVisible(false);
    QWidget other;
    auto* otherEdit = new QWidget(&other);
    other.show();
    // ok is hidden now, so Alt+O goes unanswered. Alt+C pressed in the other top-level window does
    // not reach cancel, so the count stays at 2.
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(otherEdit, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(ComControlHost, UnknownControlThrowsWithTheReason) {
    try {
        // This program id resolves to no class, so construction must throw before the FAIL line
        // runs.
        HostedControl host(&window, QStringLiteral("vkTestControl.Nothing"), QStringLiteral("x"));
        FAIL() << "created";
    } catch (const std::runtime_error& e) {
        // The exception text must name the program id that could not be created.
        EXPECT_NE(std::string(e.what()).find("vkTestControl.Nothing"), std::string::npos) << e.what();
    }
}

} // namespace
