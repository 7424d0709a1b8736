// Page set-up: what it shows of the grid and the preview, what "确定(&O)"
// writes, and "关闭(&C)" changing nothing.

#include "grid/forms/frmPageSetup.h"
#include "grid/forms/frmSpdPreview.h"
#include "tests/gridforms/FormFixture.h"

#include "common/modVar.h"
#include "controls/proxies/Controls.h"
#include "platform/print/vaSpreadPreview.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each test gets a 30-row grid, which prints as three pages, and a shown preview attached to its
// spread; every frmPageSetup here is built on that preview.
class PageSetUp : public qv::test::FormTest {
protected:
    PageSetUp() : grid(30) {
        preview.setClsspdToPreview(&grid.spread);
        preview.show();
    }
    // Gathers the texts of the four margin boxes in their array order. The confirm test types them
    // as left, right, top, bottom, so tests can compare a whole four-item list at once.
    QStringList margins(frmPageSetup& d) {
        QStringList texts;
        for (QLineEdit* box : d.txtPageMargin) texts << box->text();
        return texts;
    }
    qv::test::PrintedGrid grid;
    frmSpdPreview preview;
};

TEST_F(PageSetUp, ShowsTheGridsSettingsAndThePreviewsZoom) {
    // Orientation 2 on the spread shows up as the second option, 横向, being checked.
    grid.spread.SetPageOrientation(2);
    frmPageSetup setup(preview);
    EXPECT_EQ(setup.captionLabel()->text(), QStringLiteral("打印页面设置"));
    EXPECT_EQ(setup.famOrientation->title(), QStringLiteral("方向"));
    EXPECT_EQ(setup.famMargin->title(), QStringLiteral("页边距(厘米)"));
    EXPECT_EQ(setup.famZoom->title(), QStringLiteral("预览缩放"));
    // In a Qt input mask each 9 needs a digit and _ fills blanks, so a margin is one digit, a
    // point and two digits, at most 9.99.
    EXPECT_EQ(setup.txtPageMargin[0]->inputMask(), QStringLiteral("9.99;_"));
    EXPECT_EQ(margins(setup), QStringList({"2.00", "2.00", "2.00", "2.00"}));
    EXPECT_TRUE(setup.optPorientation[1]->Value());
    EXPECT_EQ(setup.optPorientation[1]->Caption(), QStringLiteral("横向"));
    // ASSERT rather than EXPECT, so List(13) below is never read past a shorter list.
    ASSERT_EQ(setup.cboZoom->ListCount(), 14);
    EXPECT_EQ(setup.cboZoom->List(0), QStringLiteral("200%"));
    EXPECT_EQ(setup.cboZoom->List(13), QStringLiteral("六页"));
    // The upright sheet opened as wide as the window.
    EXPECT_EQ(setup.cboZoom->ListIndex(), 7);
    EXPECT_EQ(setup.cboZoom->List(), QStringLiteral("页宽"));
    EXPECT_EQ(setup.cmdWork[0]->Caption(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(setup.cmdWork[1]->Caption(), QStringLiteral("关闭(&C)"));
}

TEST_F(PageSetUp, TheJobsLandscapeShowsAndStays) {
    // A grid without an orientation of its own on a landscape job.
    grid.spread.PrintJob().setPageOrientation(QPageLayout::Landscape);
    frmPageSetup setup(preview);
    EXPECT_TRUE(setup.optPorientation[1]->Value());
    // Index 0 of cmdWork is 确定; confirming writes the shown landscape back, so the spread then
    // reports 2.
    setup.cmdWork_Click(0);
    EXPECT_EQ(grid.spread.PageOrientation(), 2);
}

TEST_F(PageSetUp, ConfirmWritesMarginsOrientationAndZoom) {
    {
        // The inner block destroys the dialog before the checks, so they see only what 确定 wrote.
        frmPageSetup setup(preview);
        setup.show();
        // 9.99 is the largest value the mask lets a box hold.
        const char* typed[] = {"1.50", "2.50", "0.50", "9.99"};   // left, right, top, bottom
        for (int i = 0; i < 4; ++i) setup.txtPageMargin[i]->setText(QString::fromUtf8(typed[i]));
        setup.optPorientation[1]->setValue(true);
        // Index 10 is 两页, which later shows as two pages per screen and as 10 in gintPreviewZoom.
        setup.cboZoom->setListIndex(10);
        setup.cmdWork_Click(0);
        EXPECT_FALSE(setup.isVisible());
        // Confirming changed entries writes them without a prompt.
        EXPECT_TRUE(m_script.calls().empty());
    }
    EXPECT_DOUBLE_EQ(grid.spread.LeftMarginCm(), 1.5);
    EXPECT_DOUBLE_EQ(grid.spread.RightMarginCm(), 2.5);
    EXPECT_DOUBLE_EQ(grid.spread.TopMarginCm(), 0.5);
    EXPECT_DOUBLE_EQ(grid.spread.BottomMarginCm(), 9.99);
    EXPECT_EQ(grid.spread.PageOrientation(), 2);
    EXPECT_EQ(preview.sppMain->PagesPerScreen(), 2);
    EXPECT_EQ(gintPreviewZoom, 10);

    // The next opening shows what was written, to the hundredth.
    frmPageSetup again(preview);
    EXPECT_EQ(margins(again), QStringList({"1.50", "2.50", "0.50", "9.99"}));
    EXPECT_TRUE(again.optPorientation[1]->Value());
    EXPECT_EQ(again.cboZoom->List(), QStringLiteral("两页"));

    // A new preview starts on "页高" again.
    frmSpdPreview fresh;
    fresh.setClsspdToPreview(&grid.spread);
    frmPageSetup first(fresh);
    EXPECT_EQ(first.cboZoom->List(), QStringLiteral("页高"));
}

// Closing with entries changed asks first: 否 leaves everything as it was,
// 是 writes them as 确定 does, 取消 keeps the dialog open.
TEST_F(PageSetUp, CloseAsksAndItsAnswersDoWhatTheySay) {
    // Answers 7, 2 and 6 are 否, 取消 and 是, in the order of the comment above. Only 6 writes the
    // 3.00 margins, landscape and zoom 0, and only 2 leaves the dialog open.
    const struct {
        int answer;
        bool open;
        double top;
        int orientation;
        int zoom;
    } cases[] = {{7, false, 1.5, 1, 8}, {2, true, 1.5, 1, 8}, {6, false, 3, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each pass restores top 1.5, other margins 2, upright and zoom 8, since the 是 pass writes
        // over them.
        grid.spread.SetPageMargin(1.5f, 2, 2, 2);
        grid.spread.SetPageOrientation(1);
        gintPreviewZoom = 8;
        // The view type before editing, for checking that 否 and 取消 leave the preview's view alone.
        const int view = preview.sppMain->ViewType();
        frmPageSetup setup(preview);
        setup.show();
        for (QLineEdit* box : setup.txtPageMargin) box->setText(QStringLiteral("3.00"));
        setup.optPorientation[1]->setValue(true);
        setup.cboZoom->setListIndex(0);
        // Clearing before the answer means the single recorded call can only be the close prompt.
        m_script.clear();
        m_script.answer(c.answer);
        setup.cmdWork_Click(1);
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
        EXPECT_EQ(setup.isVisible(), c.open);
        EXPECT_DOUBLE_EQ(grid.spread.TopMarginCm(), c.top);
        // Left was reset to 2, so it reads 3 only when the pass wrote the typed 3.00.
        EXPECT_DOUBLE_EQ(grid.spread.LeftMarginCm(), c.top == 3 ? 3 : 2);
        EXPECT_EQ(grid.spread.PageOrientation(), c.orientation);
        EXPECT_EQ(gintPreviewZoom, c.zoom);
        if (c.zoom == 8) {
            EXPECT_EQ(preview.sppMain->ViewType(), view);
        }
        setup.hide();
    }
    // Nothing changed: closes without a word.
    frmPageSetup setup(preview);
    setup.show();
    m_script.clear();
    setup.cmdWork_Click(1);
    EXPECT_FALSE(setup.isVisible());
    EXPECT_TRUE(m_script.calls().empty());
}

} // namespace
