// The estimate's print title: the three results of the dialog.

#include "grid/forms/frmPrtValuDlg.h"
#include "tests/gridforms/FormFixture.h"

#include "controls/proxies/Controls.h"
#include "platform/ui/CloseButton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using qv::test::WhenModal;

// No state of its own: the libraries and the scripted message boxes from FormTest are enough.
class PrintTitle : public qv::test::FormTest {};

TEST_F(PrintTitle, OpensWithTheEstimateTitleChosen) {
    frmPrtValuDlg dialog;
    EXPECT_EQ(dialog.captionLabel()->text(), QStringLiteral("打印标题设置"));
    EXPECT_EQ(dialog.famStyle->title(), QStringLiteral("标题名称"));
    EXPECT_EQ(dialog.optStyle[0]->Caption(), QStringLiteral("估价单"));
    EXPECT_EQ(dialog.optStyle[1]->Caption(), QStringLiteral("结算单"));
    EXPECT_TRUE(dialog.optStyle[0]->Value());
    EXPECT_FALSE(dialog.optStyle[1]->Value());
    EXPECT_EQ(dialog.cmdPrint->Caption(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(dialog.cmdCancel->Caption(), QStringLiteral("取消(&C)"));
}

// Cases run in order on one static call. The fourth checks that a new opening chooses 估价单 again
// after the second picked 结算单. Printing gives 1 or 2 by title; cancel and the close button give 0.
TEST_F(PrintTitle, GetPrintStyleReturnsWhatTheUserDid) {
    struct Case {
        const char* name;
        std::function<void(frmPrtValuDlg&)> act;
        std::int32_t style;
    };
    const std::vector<Case> cases = {
        {"print at once", [](frmPrtValuDlg& d) { d.cmdPrint_Click(); }, 1},
        {"the settlement sheet",
         [](frmPrtValuDlg& d) {
             d.optStyle[1]->setValue(true);
             d.cmdPrint_Click();
         },
         2},
        {"cancel after a use that returned 2", [](frmPrtValuDlg& d) { d.cmdCancel_Click(); }, 0},
        {"opened afresh: the estimate title again", [](frmPrtValuDlg& d) { d.cmdPrint_Click(); }, 1},
        // Closed by its close button the estimate is not printed either.
        {"the close button", [](frmPrtValuDlg& d) { d.closeButton()->click(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Armed before GetPrintStyle, which shows the dialog modally; once act has run on it the
        // timer stops and deletes itself.
        WhenModal<frmPrtValuDlg>(c.act);
        EXPECT_EQ(frmPrtValuDlg::GetPrintStyle(), c.style);
    }
}

} // namespace
