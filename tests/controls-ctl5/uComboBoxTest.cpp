// The drop-down list and the input combo (one shared implementation):
// the contract of both, then the behaviours of each.

#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkTypeListBoxProxy.h"
#include "tests/controls-ctl5/ControlHostWindow.h"
#include "tests/support/DrawnTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <memory>

using namespace ctl5;
using qv::Variant;
using qv::ctl::uComboBoxProxy;
using qv::ctl::vkTypeListBoxProxy;
namespace Disp = vkDropList::Disp;

namespace {

// The fixture for both combo kinds. It owns the host window, the control under test and the two
// logs the signal handlers write to, so a test places a control, fills it, drives it and then
// compares the logs.
class ComboTest : public ::testing::Test {
protected:
    // Both libraries are registered for every test, so place() can build either kind whichever the
    // parameter picks.
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkPickList"), QStringLiteral("vkTypeList")}); }
    // The control goes first: its teardown may still raise events into the logs.
    void TearDown() override { combo.reset(); }

    // Each call replaces any control already held. A test can therefore reset the control and call
    // place() again with a saved bag to reload it. Passing show=false keeps the window hidden for
    // tests that only read members.
    uComboBoxProxy* place(bool typeList, const qv::com::PropertyBag* stored = nullptr, bool show = true) {
        if (typeList) combo = std::make_unique<vkTypeListBoxProxy>(&host.window, QStringLiteral("cboUser"), stored);
        else combo = std::make_unique<uComboBoxProxy>(&host.window, QStringLiteral("cboUser"), stored);
        combo->move(1500, 600, 2070, 330);
        // The Click line records ListIndex and Text at the moment the signal fires. The drop-down
        // test uses this to see that the caption had not yet followed the new selection.
        QObject::connect(combo.get(), &uComboBoxProxy::Click, [this] {
            log << QStringLiteral("Click %1 [%2]").arg(combo->ListIndex()).arg(combo->Text());
        });
        QObject::connect(combo.get(), &uComboBoxProxy::Change, [this] { log << QStringLiteral("Change"); });
        if (show) host.show();
        return combo.get();
    }
    // Each entry gets item data 100 plus the index it was added at, so entries filled at 0, 1 and
    // 2 carry 100, 101 and 102. The later ItemData checks rely on the data moving with its entry
    // when another entry is inserted before it.
    void fill(const QStringList& items) {
        for (const QString& item : items) {
            combo->AddItem(item);
            combo->SetItemData(combo->NewIndex(), 100 + combo->NewIndex());
        }
    }
    // The parts are found by object name ("combo", "face"), so these lookups return null if the
    // control names its inner widgets differently.
    QComboBox* inner() const { return combo->widget()->findChild<QComboBox*>(QStringLiteral("combo")); }
    QLabel* face() const { return combo->widget()->findChild<QLabel*>(QStringLiteral("face")); }
    // This overload takes no arguments. It grabs the whole control and reads the pixel at (1,1) as
    // an Ole value, standing for the background drawn.
    std::uint32_t fill() const { return Ole(combo->widget()->grab().toImage().pixelColor(1, 1)); }

    HostWindow host;
    std::unique_ptr<uComboBoxProxy> combo;
    QStringList log;
    QStringList focusLog;
};

// Each TEST_P runs twice: false places the drop-down list and true places the input combo, as the
// instantiation below names them.
class BothCombos : public ComboTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BothCombos, MembersAndStoredPropertiesFollowTheContract) {
    place(GetParam(), nullptr, false);
    // Each member name must map to exactly this dispatch id in both kinds.
    const std::pair<const char*, qv::DispId> ids[] = {
        {"Text", 0x68030000}, {"ItemData", 0x68030001}, {"NewIndex", 0x68030002}, {"ListIndex", 0x68030003},
        {"ListCount", 0x68030004}, {"List", 0x68030005}, {"Enable", 0x68030006}, {"BorderColor", 0x68030007},
        {"SetItemData", 0x60030008}, {"AddItem", 0x60030009}, {"RemoveItem", 0x6003000A}, {"Clear", 0x6003000B},
        {"GetRightStr", 0x60030011}};
    for (const auto& [name, id] : ids) EXPECT_EQ(combo->dispatch()->GetIDOfName(QString::fromLatin1(name)), id) << name;

    // A new control shows its own name and stores nothing.
    EXPECT_EQ(combo->Text(), QStringLiteral("cboUser"));
    EXPECT_EQ(face()->text(), QStringLiteral("cboUser"));
    EXPECT_TRUE(combo->Enable());
    EXPECT_EQ(combo->BorderColor(), 0x80000001u);
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->NewIndex(), -1);
    EXPECT_TRUE(combo->save().isEmpty());

    // For each stored property, value is set and read back, and keyDefault is the value that must
    // leave no key in the saved bag.
    struct Row { qv::DispId id; const char* key; Variant value; Variant keyDefault; };
    const Row rows[] = {
        {Disp::Text, "Text", "甲", "cboUser"},
        {Disp::Enable, "Enable", false, true},
        {Disp::BorderColor, "BorderColor", 0x0000FF, std::int32_t(0x80000001u)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // changeCount must grow on every put, so a put that skips the change notice fails here.
        const int notices = combo->changeCount();
        combo->put(r.id, r.value);
        EXPECT_EQ(combo->get(r.id), r.value);
        EXPECT_GT(combo->changeCount(), notices);
        EXPECT_EQ(combo->save().read(QString::fromLatin1(r.key), Variant()), r.value);
        combo->put(r.id, r.keyDefault);
        EXPECT_FALSE(combo->save().contains(QString::fromLatin1(r.key))) << "equal to its default: not stored";
        // The value is set again after the default check, so the bag saved below holds all three
        // values for the reload.
        combo->put(r.id, r.value);
    }
    const qv::com::PropertyBag bag = combo->save();
    combo.reset();
    place(GetParam(), &bag, false);
    for (const Row& r : rows) EXPECT_EQ(combo->get(r.id), r.value) << r.key;

    // Loaded without a stored text: the control's own name.
    combo.reset();
    // An empty bag is not the same path as nullptr. Both must still give the control's name as the
    // caption.
    const qv::com::PropertyBag empty;
    place(GetParam(), &empty, false);
    EXPECT_EQ(combo->Text(), QStringLiteral("cboUser"));
}

TEST_P(BothCombos, ListMembersKeepEntriesAndTheirNumbers) {
    place(GetParam());
    fill({"甲", "乙", "丙"});
    EXPECT_EQ(combo->ListCount(), 3);
    EXPECT_EQ(combo->ListIndex(), -1) << "adding selects nothing";
    EXPECT_EQ(combo->NewIndex(), 2);
    // Inserting 首 at 0 shifts the three entries up by one. Index 1 then holds 甲 with data 100, and
    // index 2 holds 乙 with data 101.
    combo->AddItem(QStringLiteral("首"), 0);
    EXPECT_EQ(combo->NewIndex(), 0);
    EXPECT_EQ(combo->List(0), QStringLiteral("首"));
    EXPECT_EQ(combo->ItemData(1), 100);
    EXPECT_EQ(combo->List(), QString()) << "no current entry";
    combo->setListIndex(2);
    EXPECT_EQ(combo->List(), QStringLiteral("乙"));
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 101);
    // A count of 5 is past the entry's length, so the whole current entry comes back. With no
    // entries after Clear, the result is empty.
    EXPECT_EQ(combo->GetRightStr(5), QStringLiteral("乙"));
    combo->setText(QStringLiteral("cboUser"));
    combo->Clear();
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->Text(), QStringLiteral("cboUser")) << "Clear leaves the caption";
    EXPECT_EQ(combo->GetRightStr(3), QString());

    // Out-of-range indexes fail with the invalid-argument error and change nothing.
    fill({"A", "B"});
    // Each action uses an index one past the end or a negative one. Every action must throw number
    // 5, and the ListCount check after the loop shows that none of them added or removed an entry.
    const std::pair<const char*, std::function<void()>> bad[] = {
        {"List", [&] { combo->List(2); }},
        {"ItemData", [&] { combo->ItemData(-1); }},
        {"SetItemData", [&] { combo->SetItemData(5, 1); }},
        {"RemoveItem", [&] { combo->RemoveItem(2); }},
        {"AddItem", [&] { combo->AddItem(QStringLiteral("C"), 3); }},
        {"ListIndex", [&] { combo->setListIndex(2); }},
        {"GetRightStr", [&] { combo->GetRightStr(-1); }},
    };
    for (const auto& [name, act] : bad) {
        try {
            act();
            ADD_FAILURE() << name << " accepted a bad index";
        } catch (const qv::DispatchError& e) {
            EXPECT_EQ(e.info().number, 5) << name;
        }
    }
    EXPECT_EQ(combo->ListCount(), 2);
}

TEST_P(BothCombos, HeightFollowsTheInnerComboAndDisabledShowsGrey) {
    place(GetParam());
    combo->move(0, 0, 3000, 1500);
    // A move to 1500 twips of height is overridden: the height must be the inner combo's size-hint
    // height, while the width is kept.
    EXPECT_EQ(combo->widget()->height(), inner()->sizeHint().height());
    EXPECT_EQ(inner()->width(), combo->widget()->width());
    EXPECT_EQ(fill(), 0xFFFFFFu);
    combo->setEnable(false);
    // A disabled control draws a different background and must refuse focus, so the face stays
    // shown.
    EXPECT_EQ(fill(), 0xE0E0E0u);
    EXPECT_EQ(Ole(face()->palette().color(QPalette::WindowText)), 0x800000u);
    combo->SetFocus();
    EXPECT_NE(HostWindow::focus(), inner());
    EXPECT_TRUE(face()->isVisible());
}

TEST_P(BothCombos, EnterAndShiftTabLeaveTheList) {
    place(GetParam());
    fill({"A", "B"});
    combo->SetFocus();
    inner()->hidePopup();
    ASSERT_EQ(HostWindow::focus(), inner());
    EXPECT_FALSE(face()->isVisible());
    // The popup is hidden first so the key goes to the inner combo and not its list view. Return
    // moves the focus on to host.after and brings the face back.
    QTest::keyClick(inner(), Qt::Key_Return);
    EXPECT_EQ(HostWindow::focus(), host.after);
    EXPECT_TRUE(face()->isVisible());

    combo->SetFocus();
    inner()->hidePopup();
    QTest::keyClick(inner(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(HostWindow::focus(), host.before);
    QTest::keyClick(host.before, Qt::Key_Tab);
    inner()->hidePopup();
    EXPECT_EQ(HostWindow::focus(), inner()) << "Tab enters the list again";
}

TEST_P(BothCombos, TheHostSeesTheFocusComeAndGoOnce) {
    place(GetParam());
    fill({"A", "B"});
    // The reference is to a fixture member, so the handlers do not write into a local that is gone
    // when the teardown moves the focus.
    QStringList& focus = focusLog;   // outlives the control: its teardown moves the focus too
    QObject::connect(combo.get(), &uComboBoxProxy::GotFocus, [&] { focus << QStringLiteral("GotFocus"); });
    QObject::connect(combo.get(), &uComboBoxProxy::LostFocus, [&] { focus << QStringLiteral("LostFocus"); });
    host.before->setFocus();
    combo->SetFocus();   // face to combo (and, for the input combo, its list) is one entry
    Settle();
    inner()->hidePopup();
    host.after->setFocus();
    // Exactly one GotFocus and one LostFocus must be seen, even though the focus passes through
    // inner widgets on the way in.
    EXPECT_EQ(focus, (QStringList{"GotFocus", "LostFocus"}));
}

INSTANTIATE_TEST_SUITE_P(Combos, BothCombos, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "vkTypeListBox" : "uComboBox"); });

// ---- the drop-down list -----------------------------------------------------------

TEST_F(ComboTest, TextLetSelectsQuietlyAndListIndexLetClicks) {
    place(false);
    // 乙 appears twice (indexes 1 and 2), and index 3 is an empty entry; their data are 100 to 103.
    fill({"甲", "乙", "乙", ""});
    combo->setText(QStringLiteral(" 乙 "));
    EXPECT_EQ(combo->ListIndex(), 1) << "the first equal entry, compared trimmed";
    EXPECT_EQ(combo->Text(), QStringLiteral(" 乙 ")) << "the caption keeps the spaces";
    combo->setText(QStringLiteral("丁"));
    EXPECT_EQ(combo->ListIndex(), 1) << "no equal entry: the selection stays";
    EXPECT_EQ(combo->List(), QStringLiteral("乙"));
    EXPECT_TRUE(log.isEmpty()) << "Text let never clicks";

    combo->setListIndex(2);
    EXPECT_EQ(combo->ListIndex(), 2) << "of two equal entries the one chosen stays";
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 102);
    EXPECT_EQ(combo->Text(), QStringLiteral("乙"));
    // The first Click shows 丁 because setListIndex(2) raised it before the caption changed from
    // the earlier setText. The second Click shows 乙 for the same reason.
    combo->setListIndex(0);
    // Click comes before the caption follows the selection.
    EXPECT_EQ(log, (QStringList{"Click 2 [丁]", "Click 0 [乙]"}));
    EXPECT_EQ(combo->Text(), QStringLiteral("甲"));
    // Index -1 empties the caption, and the empty caption then matches the empty entry, so
    // ListIndex reads 3.
    combo->setListIndex(-1);
    EXPECT_EQ(combo->Text(), QString());
    EXPECT_EQ(combo->ListIndex(), 3) << "the empty caption selects the empty entry";
}

TEST_F(ComboTest, TheUsersPickShowsOnTheFaceAfterLeaving) {
    place(false);
    fill({"甲", "乙", "丙"});
    combo->setListIndex(0);
    combo->setText(QStringLiteral("未列出"));   // matches nothing
    log.clear();
    combo->SetFocus();
    qv::test::SaveScreenshot(&host.window, QStringLiteral("uComboBox-focused"));
    // Down moves the selection from 0 to 1 and clicks at once, but the caption keeps its unmatched
    // text until the focus leaves.
    QTest::keyClick(inner(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 101);
    EXPECT_EQ(combo->Text(), QStringLiteral("未列出")) << "the caption waits for the focus exit";
    EXPECT_EQ(log, QStringList{"Click 1 [未列出]"});
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral("乙"));
    EXPECT_EQ(face()->text(), QStringLiteral("乙"));
    qv::test::SaveScreenshot(&host.window, QStringLiteral("uComboBox-unfocused"));

    // With nothing selected the focus exit empties the caption.
    combo->setListIndex(-1);
    combo->setText(QStringLiteral("未列出"));
    combo->SetFocus();
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QString());
}

// An entry longer than the box shows its start and "…", before the arrow
// (never under it), on the face and in the open combo alike; the whole
// entry is the tooltip where the mouse rests.
TEST_F(ComboTest, AnEntryLongerThanTheBoxEndsInAnEllipsisBeforeTheArrow) {
    const QString whole = QStringLiteral("空调系统清洗及保养加氟检漏");
    place(false);
    fill({QStringLiteral("保养"), whole});
    combo->setListIndex(1);
    QApplication::processEvents();
    QWidget* surface = combo->widget();
    const QWidget* arrow = surface->findChild<QLabel*>(QStringLiteral("arrow"));
    ASSERT_TRUE(arrow);
    // Joins every text run drawn on the widget and keeps the rightmost edge, so a test can check
    // both what was drawn and where it ends.
    auto drawn = [](QWidget* widget) {
        QString text;
        double right = 0;
        for (const qv::test::DrawnRun& run : qv::test::DrawnTexts(widget)) {
            text += run.text;
            right = std::max(right, run.box.right());
        }
        return std::make_pair(text, right);
    };
    qv::test::SaveScreenshot(&host.window, QStringLiteral("uComboBox-long-entry"));
    const auto [face, faceRight] = drawn(surface);
    EXPECT_TRUE(face.endsWith(QChar(0x2026))) << face.toStdString();
    // chopped(1) drops the trailing ellipsis, so what remains must be a leading part of the whole
    // entry.
    EXPECT_TRUE(whole.startsWith(face.chopped(1))) << face.toStdString();
    // The text must end at or before the arrow's left edge.
    EXPECT_LE(faceRight, arrow->x());
    EXPECT_EQ(surface->toolTip(), whole);

    // Taking the focus shows the inner combo in place of the face. Its drawn text and tooltip must
    // follow the same rule.
    combo->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(inner()->isVisible());
    const QString open = drawn(inner()).first;
    EXPECT_TRUE(open.endsWith(QChar(0x2026))) << open.toStdString();
    EXPECT_EQ(inner()->toolTip(), whole);

    // A short entry shows whole, and the tooltip goes with the cut.
    host.after->setFocus();
    combo->setListIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(drawn(surface).first, QStringLiteral("保养"));
    EXPECT_EQ(surface->toolTip(), QString());
}

TEST_F(ComboTest, APressOnTheArrowOpensTheList) {
    place(false);
    fill({"甲", "乙"});
    QWidget* arrow = combo->widget()->findChild<QWidget*>(QStringLiteral("arrow"));
    ASSERT_TRUE(arrow);
    // A press alone, with no release, must open the list. Once the popup is closed, the focus
    // rests on the inner combo.
    QTest::mousePress(arrow, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(inner()->view()->isVisible());
    inner()->hidePopup();
    EXPECT_EQ(HostWindow::focus(), inner());
}

// ---- the input combo ----------------------------------------------------------------

TEST_F(ComboTest, InputComboTakesTypedTextAndSelectsAnEqualEntry) {
    place(true);
    fill({"red", "white"});
    combo->SetFocus();
    Settle();
    EXPECT_TRUE(inner()->view()->isVisible()) << "entering drops the list";
    inner()->hidePopup();
    qv::test::SaveScreenshot(&host.window, QStringLiteral("vkTypeListBox-focused"));
    inner()->lineEdit()->clear();
    // Each typed character raises Change, so two characters log two Changes. No Click is logged,
    // because "ab" matches no entry and ListIndex stays -1.
    QTest::keyClicks(inner(), QStringLiteral("ab"));
    EXPECT_EQ(log, (QStringList{"Change", "Change"}));
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral("ab"));
    EXPECT_EQ(combo->ListIndex(), -1);
    qv::test::SaveScreenshot(&host.window, QStringLiteral("vkTypeListBox-unfocused"));

    log.clear();
    combo->SetFocus();
    inner()->hidePopup();
    inner()->lineEdit()->clear();
    // " white " matches entry 1 once trimmed, while the caption keeps the spaces. The filter drops
    // the Change lines that the typing also logged.
    QTest::keyClicks(inner(), QStringLiteral(" white "));
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral(" white "));
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Click")), QStringList{"Click 1 [ white ]"});

    // Its field is one line: a pasted line break and tab are the spaces it shows.
    combo->SetFocus();
    inner()->hidePopup();
    inner()->lineEdit()->clear();
    // One line break and one tab are pasted, and each must become a single space in the stored
    // text.
    QGuiApplication::clipboard()->setText(QStringLiteral("第一行\n第二行\t制表"));
    QTest::keyClick(inner()->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral("第一行 第二行 制表"));
}

TEST_F(ComboTest, InputComboClicksOnEverySelectionItMakes) {
    place(true);
    fill({"red", "white"});
    combo->setText(QStringLiteral("white"));
    // " white" trims to the entry already selected, and "grey" matches nothing, so only the first
    // setText logs a Click.
    combo->setText(QStringLiteral(" white"));   // the same entry: no new selection
    combo->setText(QStringLiteral("grey"));    // no entry: only the caption
    EXPECT_EQ(log, QStringList{"Click 1 [white]"});
    // A text set by the program survives a pass of the focus.
    combo->SetFocus();
    inner()->hidePopup();
    host.after->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral("grey"));
}

} // namespace
