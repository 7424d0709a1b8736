// The keys that close a window, on a real display, for every kind of window
// the workspace holds: Ctrl+F4 closes the child the keyboard is in, Esc
// closes a list or dialog that has a 关闭 or 取消, whatever control of it
// has the focus.

#include "tests/xdisplay/LoggedInWorkspace.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

namespace x = qv::test::x;

class ChildKeys : public qv::test::LoggedInWorkspace {
protected:
    // The child the dispatcher opened, with the keyboard in it.
    QMdiSubWindow* Opened(const std::function<void()>& open) {
        open();
        x::Settle(200);
        QMdiSubWindow* sub = m_main->Workspace()->activeSubWindow();
        if (!sub) return nullptr;
        x::WaitUntil([sub] { return sub->isAncestorOf(QApplication::focusWidget()); });
        return sub;
    }

};

struct Child {
    const char* what;
    std::function<void()> open;
};

const Child Children[] = {
    {"客户回访", [] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRevisit")); }},
    {"配件档案", [] { shell::gfrmCommon()->ActiveDict(4); }},
    {"客户档案", [] { shell::gfrmCommon()->ActiveDict(7); }},
    {"配件入库", [] { shell::gfrmCommon()->ActiveBillForm(QStringLiteral("frmBillIn")); }},
    {"接车报表", [] { shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptAccept")); }},
};

TEST_F(ChildKeys, CtrlF4ClosesTheChildTheKeyboardIsIn) {
    for (const Child& c : Children) {
        QPointer<QMdiSubWindow> sub = Opened(c.open);
        ASSERT_TRUE(sub) << c.what;
        x::Key(QStringLiteral("ctrl+F4"));
        EXPECT_TRUE(x::WaitUntil([&] { return !sub || !sub->isVisible(); })) << c.what;
        if (sub) delete sub.data();
    }
}

TEST_F(ChildKeys, EscClosesAListWithAClosingButton) {
    // The lists with 关闭 (or 取消): the dictionary, set-up and bill lists.
    for (const Child& c : Children) {
        if (QByteArray(c.what) == "客户回访" || QByteArray(c.what) == "接车报表") continue;
        QPointer<QMdiSubWindow> sub = Opened(c.open);
        ASSERT_TRUE(sub) << c.what;
        x::Key(QStringLiteral("Escape"));
        EXPECT_TRUE(x::WaitUntil([&] { return !sub || !sub->isVisible(); })) << c.what;
        if (sub) delete sub.data();
    }
}

// The dialogs shown over the workspace: Esc closes them whichever control
// has the keyboard. A dialog still open after a while is closed by the test
// and counts as not closed.
TEST_F(ChildKeys, EscClosesTheDialogsOverTheWorkspace) {
    const Child dialogs[] = {
        {"颜色设置", [] { shell::gfrmCommon()->ActiveSetup(QStringLiteral("frmSetupColor")); }},
        {"配件库存报警", [this] { m_main->lblAlarn_Click(); }},
    };
    for (const Child& c : dialogs) {
        bool stayed = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stayed] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                stayed = true;
                modal->close();
            }
        });
        guard.start(6000);
        x::KeyInNextModal(QStringLiteral("Escape"));
        c.open();
        EXPECT_FALSE(stayed) << c.what;
    }
}

} // namespace
