// The print preview: page information and the states of its two step
// buttons, steps by pages per screen, zoom entries, layout, Ctrl+P.

#include "grid/forms/frmSpdPreview.h"
#include "tests/gridforms/FormFixture.h"

#include "common/modVar.h"
#include "platform/print/vaSpreadPreview.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <QTimer>

namespace {

using View = qv::print::vaSpreadPreview;

class Preview : public qv::test::FormTest {
protected:
    // Shows the preview of a grid of `rows` rows (14 a page).
    void open(int rows) {
        m_grid = std::make_unique<qv::test::PrintedGrid>(rows);
        m_preview = std::make_unique<frmSpdPreview>();
        m_preview->setClsspdToPreview(&m_grid->spread);
        m_preview->show();
    }
    QString info() { return m_preview->toolBar()->GetText(1, 12); }
    // Whether "下一页" and "上一页" can be pressed.
    std::pair<bool, bool> steps() {
        const auto& model = m_preview->spdToolBar->model();
        return {!model.style(1, 2).locked, !model.style(1, 4).locked};
    }
    void press(int col) { emit m_preview->spdToolBar->ButtonClicked(col, 1, 0); }

    std::unique_ptr<qv::test::PrintedGrid> m_grid;
    std::unique_ptr<frmSpdPreview> m_preview;
};

// It opens maximised with the page's width in the window, on every paper:
// an upright A4 sheet readable rather than a thumbnail, a bill across the
// 254 × 70 mm form with its right-hand side (date, amounts, number) in view
// rather than off the screen at the page's height.
TEST_F(Preview, OpensMaximisedWithThePagesWidthInTheWindow) {
    const struct {
        const char* what;
        QPageSize paper;
        QPageLayout::Orientation turned;
    } cases[] = {
        {"A4 upright", QPageSize(QPageSize::A4), QPageLayout::Portrait},
        {"A5 across", QPageSize(QPageSize::A5), QPageLayout::Landscape},
        {"the form across", QPageSize(QSizeF(70, 254), QPageSize::Millimeter), QPageLayout::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gintPreviewZoom = 3;
        m_preview.reset();
        m_grid = std::make_unique<qv::test::PrintedGrid>(30);
        m_grid->spread.PrintJob().setPageSize(c.paper);
        m_grid->spread.PrintJob().setPageOrientation(c.turned);
        m_preview = std::make_unique<frmSpdPreview>();
        m_preview->setClsspdToPreview(&m_grid->spread);
        m_preview->show();
        QApplication::processEvents();
        EXPECT_TRUE(m_preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(gintPreviewZoom, 7);
        EXPECT_EQ(m_preview->sppMain->ViewType(), View::ViewPageWidth);
        const QRectF page = m_preview->sppMain->pageRect(0);
        const int view = m_preview->sppMain->viewport()->width();
        EXPECT_GE(page.width(), 0.9 * view) << page.width() << " of " << view;
        EXPECT_GE(page.left(), 0);
        EXPECT_LE(page.right(), view);
    }
    EXPECT_EQ(m_preview->windowTitle(), QStringLiteral("打印预览"));
    // The toolbar's buttons; every other cell of it is locked.
    const auto& model = m_preview->spdToolBar->model();
    for (const auto& [col, caption] : std::vector<std::pair<int, QString>>{
             {2, "下一页"}, {4, "上一页"}, {6, "缩放"}, {8, "打印"}, {10, "设置"}, {15, "关闭"}}) {
        EXPECT_EQ(model.style(1, col).cellType, grid::CellTypeButton) << col;
        EXPECT_EQ(model.style(1, col).buttonText, caption) << col;
        EXPECT_NE(model.style(1, col).buttonPicture, 0) << col;
    }
    EXPECT_TRUE(model.style(1, 12).locked);
    EXPECT_TRUE(model.style(2, 6).locked);
    EXPECT_FALSE(model.style(1, 15).locked);
}

TEST_F(Preview, OnePageDisablesBothSteps) {
    open(10);
    EXPECT_EQ(info(), QStringLiteral("第 1 页 共 1 页"));
    EXPECT_EQ(steps(), std::make_pair(false, false));
}

TEST_F(Preview, StepsThroughThePages) {
    open(30);
    struct Step {
        int press;   // 0: none
        const char* info;
        std::pair<bool, bool> steps;
    };
    const std::vector<Step> walk = {
        {0, "第 1 页 共 3 页", {true, false}},
        {4, "第 1 页 共 3 页", {true, false}},   // previous on page 1 does nothing
        {2, "第 2 页 共 3 页", {true, true}},
        {2, "第 3 页 共 3 页", {false, true}},
        {2, "第 3 页 共 3 页", {false, true}},   // next on the last page does nothing
        {12, "第 3 页 共 3 页", {false, true}},  // the page information is no button
        {3, "第 3 页 共 3 页", {false, true}},
        {4, "第 2 页 共 3 页", {true, true}},
    };
    for (const Step& s : walk) {
        SCOPED_TRACE(s.info);
        if (s.press) press(s.press);
        EXPECT_EQ(info(), QString::fromUtf8(s.info));
        EXPECT_EQ(steps(), s.steps);
        EXPECT_EQ(m_preview->sppMain->PageCurrent(), info().mid(2, 1).toInt());
    }
}

TEST_F(Preview, SeveralPagesStepByThePagesShown) {
    open(60);   // 5 pages
    m_preview->GetZoom(10);   // two across
    press(2);
    EXPECT_EQ(info(), QStringLiteral("第 3 页 共 5 页"));
    press(2);
    EXPECT_EQ(info(), QStringLiteral("第 5 页 共 5 页"));
    press(4);
    EXPECT_EQ(info(), QStringLiteral("第 3 页 共 5 页"));
    m_preview->GetZoom(13);   // three across, two down
    EXPECT_EQ(m_preview->sppMain->PagesPerScreen(), 6);
    press(4);
    EXPECT_EQ(info(), QStringLiteral("第 1 页 共 5 页"));
}

TEST_F(Preview, MorePagesAfterPageSetUpEnableTheNextStep) {
    open(14);
    EXPECT_EQ(steps(), std::make_pair(false, false));
    m_grid->spread.SetPageMargin(5, 5, 2, 2);   // as page set-up writes them
    m_preview->Form_Activate();
    EXPECT_EQ(info(), QStringLiteral("第 1 页 共 2 页"));
    EXPECT_EQ(steps(), std::make_pair(true, false));
}

TEST_F(Preview, ZoomEntries) {
    open(30);
    View& view = *m_preview->sppMain;
    struct Case {
        int index, type, percentage, across, down;
    };
    for (const Case& c : {Case{0, View::ViewPercentage, 200, 0, 0}, Case{3, View::ViewPercentage, 75, 0, 0},
                          Case{6, View::ViewPercentage, 10, 0, 0}, Case{7, View::ViewPageWidth, 0, 0, 0},
                          Case{9, View::ViewWholePage, 0, 0, 0}, Case{11, View::ViewMultiple, 0, 3, 1},
                          Case{12, View::ViewMultiple, 0, 2, 2}, Case{8, View::ViewPageHeight, 0, 0, 0}}) {
        SCOPED_TRACE(c.index);
        m_preview->GetZoom(c.index);
        EXPECT_EQ(view.ViewType(), c.type);
        if (c.percentage) {
            EXPECT_EQ(view.PageViewPercentage(), c.percentage);
        }
        if (c.across) {
            EXPECT_EQ(view.PagesPerScreen(), c.across * c.down);
        }
    }
    m_preview->GetZoom(14);
    m_preview->GetZoom(-1);
    EXPECT_EQ(view.ViewType(), View::ViewPageHeight);
    press(6);
    EXPECT_EQ(view.ZoomState(), 1);
    press(6);
    EXPECT_EQ(view.ZoomState(), 2);
}

TEST_F(Preview, TheViewFillsTheWindowBelowTheToolbar) {
    open(30);
    m_preview->showNormal();
    m_preview->resize(800, 600);
    const int bar = m_preview->spdToolBar->height();
    EXPECT_EQ(m_preview->spdToolBar->geometry(), QRect(0, 0, 800, bar));
    EXPECT_EQ(m_preview->sppMain->geometry(), QRect(0, bar, 800, 600 - bar));
    m_preview->resize(300, bar / 2);
    EXPECT_EQ(m_preview->sppMain->height(), 0);
}

TEST_F(Preview, CloseClosesTheWindow) {
    open(30);
    press(15);
    EXPECT_FALSE(m_preview->isVisible());
}

// Ctrl+P opens the print dialog as 打印 does, from the toolbar and the page view.
TEST_F(Preview, CtrlPPrintsFromThePreview) {
    open(30);
    QString opened;
    for (QWidget* focus : {static_cast<QWidget*>(m_preview->spdToolBar), static_cast<QWidget*>(m_preview->sppMain)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        QApplication::setActiveWindow(m_preview.get());
        focus->setFocus();
        opened.clear();
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(opened, QStringLiteral("frmPrintDlg"));
    }
}

// The toolbar is in the Tab order: Tab from the page view reaches it, Tab
// goes on from button to button, and Space on 打印 prints.
TEST_F(Preview, TabReachesTheToolbarAndSpacePressesItsButtons) {
    open(30);
    QApplication::setActiveWindow(m_preview.get());
    m_preview->sppMain->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_preview->sppMain);
    QTest::keyClick(m_preview->sppMain, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), m_preview->spdToolBar)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    for (int i = 0; i < 20 && m_preview->spdToolBar->ActiveCol() != 8; ++i) QTest::keyClick(m_preview->spdToolBar, Qt::Key_Tab);
    ASSERT_EQ(m_preview->spdToolBar->ActiveCol(), 8);
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::keyClick(m_preview->spdToolBar, Qt::Key_Space);
    EXPECT_EQ(opened, QStringLiteral("frmPrintDlg"));
}

} // namespace
