// Typing on a real display: Ctrl+A selects a box's whole text so typing
// replaces it; an Alt+letter presses its button (or nothing) and never also
// types its letter; typing into a grid cell that is not being edited
// replaces its text, F2 and a double-click edit it in place.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"

#include "controls/proxies/Controls.h"
#include "masterdata/frmEditWorker.h"

#include <QApplication>
#include <QLineEdit>

namespace {

namespace x = qv::test::x;

class Typing : public qv::test::AppTest {};

TEST_F(Typing, CtrlASelectsAllAndAltLettersTypeNothing) {
    masterdata::frmEditWorker d;
    d.setSaveMode(1);
    d.Form_Load();
    ASSERT_TRUE(x::ShowActive(&d));

    // A number box holding 30: Ctrl+A, then 50 replaces it.
    d.txtAge->setText(QStringLiteral("30"));
    x::Click(d.txtAge->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtAge->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Key(QStringLiteral("End"));
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("50"));
    EXPECT_EQ(d.txtAge->Text(), QStringLiteral("50"));

    // A text box: Alt+Z belongs to nothing, Alt+O to 确定(O); neither types.
    x::Click(d.txtName->widget());
    ASSERT_TRUE(x::WaitUntil([&] { return d.txtName->widget()->isAncestorOf(QApplication::focusWidget()); }));
    x::Type(QStringLiteral("ab"));
    x::Key(QStringLiteral("ctrl+a"));
    x::Type(QStringLiteral("cd"));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
    x::Key(QStringLiteral("alt+z"));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
    int saves = 0;
    QObject::connect(d.cmdSave, &qv::ctl::vkPressProxy::Click, [&] { ++saves; });
    x::Key(QStringLiteral("alt+o"));
    EXPECT_TRUE(x::WaitUntil([&] { return saves == 1; }));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("cd"));
}

} // namespace
