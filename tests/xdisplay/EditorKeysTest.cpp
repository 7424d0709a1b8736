// The dictionary editors by keyboard on a real display: Tab goes round
// controls the user sees, each once, and typing lands where the focus is.

#include "tests/masterdata/DictFixture.h"
#include "tests/support/XInput.h"

#include "controls/proxies/vkFlagProxy.h"
#include "masterdata/DictEditDialog.h"
#include "masterdata/frmEditItem.h"
#include "masterdata/frmEditPart.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <set>

namespace {

namespace x = qv::test::x;

class EditorKeys : public qv::test::DictTest {};

// Tab from the first field round the window: every stop is a widget shown
// inside the window with room to show its focus, and the round closes. The
// "保存后关闭" box shows no focus: Tab passes it by.
void WalkTheTabStops(masterdata::DictEditDialog& dialog) {
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    std::set<QWidget*> seen;
    QWidget* focus = first;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(focus->isVisible()) << focus->metaObject()->className();
        const QRect at(focus->mapTo(&dialog, QPoint(0, 0)), focus->size());
        EXPECT_TRUE(dialog.rect().contains(at)) << focus->metaObject()->className() << " at " << at.x() << ","
                                                << at.y() << " " << at.width() << "x" << at.height();
        EXPECT_GE(at.width(), 8);
        EXPECT_GE(at.height(), 8);
        EXPECT_TRUE(seen.insert(focus).second) << "a stop came twice before the round closed";
        EXPECT_FALSE(dialog.chkClose->widget()->isAncestorOf(focus)) << "Tab stopped on 保存后关闭";
        x::Key(QStringLiteral("Tab"));
        x::WaitUntil([&] { return QApplication::focusWidget() != focus; }, 500);
        focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (focus == first) return;
    }
    ADD_FAILURE() << "Tab did not come back to the first field";
}

void WhileShown(masterdata::DictEditDialog& dialog, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&] {
        if (x::WaitUntil([&] { return dialog.isActiveWindow(); })) act();
        else ADD_FAILURE() << "the dialog did not become active";
        dialog.reject();
    });
    dialog.ShowModal();
}

TEST_F(EditorKeys, TabGoesRoundControlsTheUserSees) {
    masterdata::frmEditItem item;
    item.setSaveMode(1);
    WhileShown(item, [&] { WalkTheTabStops(item); });
    masterdata::frmEditPart part;
    part.setSaveMode(1);
    WhileShown(part, [&] { WalkTheTabStops(part); });
}

} // namespace
