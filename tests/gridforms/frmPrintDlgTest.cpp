// The print dialog: its options and page boxes, what it hands the grid
// wrapper's ToPrint, printing closing it and the preview, no printer.

#include "grid/forms/frmPageSetup.h"
#include "grid/forms/frmPrintDlg.h"
#include "grid/forms/frmSpdPreview.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/support/PrinterScript.h"

#include "controls/proxies/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>

namespace {

using qv::test::WhenModal;

// The dialog is declared after the grid and preview, so it is destroyed first and both outlive it;
// the preview is shown before the dialog is built on it.
class PrintDialog : public qv::test::FormTest {
protected:
    PrintDialog() : grid(30) {
        preview.setClsspdToPreview(&grid.spread);
        preview.show();
        dialog = std::make_unique<frmPrintDlg>(preview);
        dialog->show();
    }
    qv::test::PrintedGrid grid;
    frmSpdPreview preview;
    std::unique_ptr<frmPrintDlg> dialog;
};

TEST_F(PrintDialog, OpensOnAllPagesWithTheBoxesOff) {
    EXPECT_EQ(dialog->captionLabel()->text(), QStringLiteral("打印设置"));
    EXPECT_EQ(dialog->famArea->title(), QStringLiteral("打印区域"));
    const char* captions[] = {"全部", "选中部分", "当前页", "页:  从"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog->optPages[i]->Caption(), QString::fromUtf8(captions[i]));
        // Only 全部, index 0, starts checked.
        EXPECT_EQ(dialog->optPages[i]->Value(), i == 0);
    }
    // The range offers the pages there are: 1 to 3 of the 30 rows, 14 a page.
    ASSERT_EQ(grid.spread.PageCount(), 3);
    EXPECT_EQ(dialog->txtPage[0]->Text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->txtPage[1]->Text(), QStringLiteral("3"));
    // With 全部 chosen, neither page box takes input.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(dialog->txtPage[i]->Enabled());
    EXPECT_EQ(dialog->lblTo->text(), QStringLiteral("到"));
    EXPECT_EQ(dialog->cmdSetup->Caption(), QStringLiteral("打印"));
    EXPECT_EQ(dialog->cmdPrint->Caption(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(dialog->cmdSetupPrinter->Caption(), QStringLiteral("打印机设置..."));
    EXPECT_EQ(dialog->cmdCancel->Caption(), QStringLiteral("关闭(&C)"));
}

TEST_F(PrintDialog, OnlyThePageRangeEnablesTheBoxes) {
    // Going back to 3 between the other options checks that the boxes turn on and off again each
    // time.
    for (int option : {3, 1, 3, 2, 3, 0}) {
        SCOPED_TRACE(option);
        dialog->optPages[option]->setValue(true);
        // The tests set the option and then call its click handler, as a click would do both.
        dialog->optPages_Click(option);
        EXPECT_EQ(dialog->txtPage[0]->Enabled(), option == 3);
        EXPECT_EQ(dialog->txtPage[1]->Enabled(), option == 3);
    }
}

TEST_F(PrintDialog, APageBoxHoldsANumberOrNothing) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Text with a letter ends as 1, an empty box stays empty, and digits stay as typed, even after
    // a leading space.
    for (const Case& c : {Case{"a", "1"}, Case{"2x", "1"}, Case{"", ""}, Case{"12", "12"}, Case{" 3", " 3"}}) {
        SCOPED_TRACE(c.typed);
        dialog->txtPage[1]->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->txtPage[1]->Text(), QString::fromUtf8(c.kept));
    }
}

TEST_F(PrintDialog, EachOptionPrintsItsKind) {
    // Column 1, row 20: with 14 rows a page the active cell is on page 2, and the current-page
    // option prints just one page.
    grid.grid.SetActiveCell(1, 20);
    struct Case {
        int option;
        const char* from;
        const char* to;
        int kind, start, end, pages;
    };
    // A reversed range keeps its start and end as typed yet prints pages 2 to 3. 40000 is held at
    // 32767, which on a 3-page grid still prints the 2 pages from page 2.
    const std::vector<Case> cases = {
        {0, "", "", grid::PrintAll, 1, 1, 3},
        {1, "", "", grid::PrintBlock, 1, 1, 1},
        {2, "", "", grid::PrintCurrentPage, 1, 1, 1},
        {3, "2", "3", grid::PrintPageRange, 2, 3, 2},
        {3, "3", "2", grid::PrintPageRange, 3, 2, 2},   // backwards: pages 2 to 3
        {3, "", "2", grid::PrintPageRange, 1, 2, 2},    // an empty box counts as 1
        {3, "2", "40000", grid::PrintPageRange, 2, 32767, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.from << ".." << c.to);
        // Printing hides the preview, so each pass shows it again first.
        preview.show();
        frmPrintDlg print(preview);
        print.show();
        print.optPages[c.option]->setValue(true);
        print.optPages_Click(c.option);
        if (c.option == 3) {
            print.txtPage[0]->setText(QString::fromUtf8(c.from));
            print.txtPage[1]->setText(QString::fromUtf8(c.to));
        }
        // Removing the last PDF means printedPages counts only this print, or gives -1 if none was
        // written.
        QFile::remove(grid.file());
        print.cmdPrint_Click();
        EXPECT_EQ(grid.grid.PrintType(), c.kind);
        if (c.kind == grid::PrintPageRange) {
            EXPECT_EQ(grid.grid.PrintPageStart(), c.start);
            EXPECT_EQ(grid.grid.PrintPageEnd(), c.end);
        }
        EXPECT_EQ(grid.printedPages(), c.pages);
        // Printing closes the dialog and the preview.
        EXPECT_FALSE(print.isVisible());
        EXPECT_FALSE(preview.isVisible());
    }
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(PrintDialog, WithoutAPrinterItSaysSoAndStaysOpen) {
    // No printer and no PDF file for the job, so the print has nowhere to go.
    qv::test::PrinterScript none(false);
    grid.spread.PrintJob().setOutputFileName(QString());
    dialog->cmdPrint_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(preview.isVisible());
}

TEST_F(PrintDialog, ThePrinterDialogWorksOnTheGridsJob) {
    QPrinter* shown = nullptr;
    // Armed before the click, since the printer dialog blocks until the handler rejects it;
    // comparing pointers shows the dialog was given the grid's own job.
    WhenModal<QPrintDialog>([&](QPrintDialog& d) {
        shown = d.printer();
        d.reject();
    });
    dialog->cmdSetupPrinter_Click();
    EXPECT_EQ(shown, &grid.spread.PrintJob());
}

TEST_F(PrintDialog, TheSmallPrintButtonOpensPageSetUp) {
    bool opened = false;
    // Closing page set-up with nothing changed needs no answer, as the page set-up tests show.
    WhenModal<frmPageSetup>([&](frmPageSetup& d) {
        opened = true;
        d.cmdWork_Click(1);
    });
    dialog->cmdSetup_Click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintDialog, CloseDoesNotPrint) {
    QFile::remove(grid.file());
    // Close hides only the dialog; printedPages of -1 shows no PDF was written.
    dialog->cmdCancel->Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(grid.printedPages(), -1);
}

} // namespace
