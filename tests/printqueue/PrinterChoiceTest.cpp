// The stock-take sheet printed as the store prints it, through the
// preview's print dialog, after choosing 打印机设置… and in it another
// printer of the server, whose own default paper is US Letter: the sheet
// comes out on the report paper the system parameters set, with the pages
// the preview showed, and the printer's properties show that paper. Each
// print goes to the printer that is the default when it prints.

#include "tests/gridforms/FormFixture.h"
#include "tests/printqueue/PrintedPdf.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"

#include "grid/forms/frmPrintDlg.h"
#include "grid/forms/frmSpdPreview.h"
#include "platform/print/vaSpreadPreview.h"
#include "stock/frmCheckRpt.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

using qv::test::WhenModal;

class PrinterChoice : public stocktest::StockTest {
public:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

protected:
    // Parts 1001..1000+n counted in the main depot's open month.
    void Parts(int n) {
        const QString numbers = QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i+1 From n Where i<%1) ").arg(n);
        exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strUnit) ") + numbers
             + QStringLiteral("Select 1000+i, 'C-' || i, '配件' || i, '个' From n"));
        // Three on hand of each, which the month opened with.
        execTogether({{QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,curPricCost,strShelf,strUnit,"
                                      "blnIsUse) ")
                       + numbers + QStringLiteral("Select 1000+i, 1, 3, 2, 'A' || i, '个', 1 From n")},
                      {QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,dblQuanLeft,"
                                      "dblQuanFact) ")
                       + numbers + QStringLiteral("Select 1000+i, 1, 2004, 5, 3, 3, 3 From n")}});
    }

    // The sheet of the main depot over ten parts, on A4.
    std::unique_ptr<stock::frmCheckRpt> TenPartsOnA4() {
        Parts(10);
        exec(QStringLiteral("Update tb_sys_Main Set lngReportIndex=9 Where ID=1"));
        auto w = std::make_unique<stock::frmCheckRpt>();
        w->setDepotId(1);
        w->setDepotName(QStringLiteral("主仓库"));
        return w;
    }

    // The draft printed from its preview's toolbar as the dialog stands;
    // `meanwhile` runs while the preview is open, before the print.
    static void PrintAsItStands(stock::frmCheckRpt& w, const std::function<void()>& meanwhile = {}) {
        WhenModal<frmSpdPreview>([meanwhile](frmSpdPreview& preview) {
            if (meanwhile) meanwhile();
            WhenModal<frmPrintDlg>([](frmPrintDlg& dialog) { dialog.cmdPrint_Click(); });
            preview.spdToolBar_ButtonClicked(8, 1, 1);   // 打印
        });
        w.cmdPrint_Click();
    }

    // The draft printed from its preview, the printer (or file) chosen in
    // 打印机设置… for it; the pages the preview showed.
    static int PrintChoosing(stock::frmCheckRpt& w, qv::test::PrinterChoice& choice) {
        int shown = 0;
        WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
            shown = preview.sppMain->PageCount();
            WhenModal<frmPrintDlg>([&](frmPrintDlg& dialog) {
                qv::test::ChoosePrinter(choice);
                dialog.cmdSetupPrinter_Click();
                dialog.cmdPrint_Click();
            });
            preview.spdToolBar_ButtonClicked(8, 1, 1);   // 打印
        });
        w.cmdPrint_Click();
        return shown;
    }
};

TEST_F(PrinterChoice, TheStockTakeSheetKeepsTheReportPaperOnAnotherPrinter) {
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    const QString letter = qv::test::LetterQueue();
    // More than a page on either paper.
    Parts(130);
    const struct {
        int code;
        QSizeF sheet;    // as it comes out, in points
        QSizeF shown;    // in the properties, in millimetres
    } cases[] = {{9, qv::test::A4, QSizeF(210, 297)}, {257, qv::test::ReportPaper, QSizeF(254, 279.4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        exec(QStringLiteral("Update tb_sys_Main Set lngReportIndex=%1 Where ID=1").arg(c.code));
        stock::frmCheckRpt w;
        w.setDepotId(1);
        w.setDepotName(QStringLiteral("主仓库"));
        qv::test::PrinterChoice choice{letter, QSizeF(), QString(), QString()};
        qv::test::PreviewPrint printed;
        qv::test::PrintQueue queue;
        printed.shown = PrintChoosing(w, choice);
        printed.pages = queue.Printed();
        EXPECT_GT(printed.shown, 1);
        qv::test::ExpectOnPaper(printed, c.sheet, printed.shown, QStringLiteral("printed-check-sheet-%1").arg(c.code),
                                false);
        EXPECT_NEAR(choice.propertiesPaper.width(), c.shown.width(), 0.5);
        EXPECT_NEAR(choice.propertiesPaper.height(), c.shown.height(), 0.5);
        EXPECT_EQ(choice.propertiesTurn, QStringLiteral("portrait"));
        EXPECT_TRUE(script.calls().empty());
    }
}

// The draft of the stock-take sheet (打印草稿) previewed, the default printer
// changed while the preview is open, then printed from it: the sheet goes
// to the printer that is the default when it prints, on the report paper.
TEST_F(PrinterChoice, AnOpenPreviewPrintsToThePrinterThatIsTheDefaultThen) {
    const qv::test::DefaultPrinterKept printers;
    const QString& first = printers.first;
    const QString& second = printers.second;
    ASSERT_FALSE(first.isEmpty()) << "the print server has no default printer";
    const auto sheet = TenPartsOnA4();
    stock::frmCheckRpt& w = *sheet;
    const int onFirst = qv::test::FinishedJobs(first), onSecond = qv::test::FinishedJobs(second);
    qv::test::PrintQueue queue;
    bool changed = false;
    PrintAsItStands(w, [&] { changed = qv::test::MakeDefault(second); });
    ASSERT_TRUE(changed);
    const auto pages = queue.Printed();
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages.front().points.width(), qv::test::A4.width(), 1.5);
    EXPECT_NEAR(pages.front().points.height(), qv::test::A4.height(), 1.5);
    EXPECT_EQ(qv::test::FinishedJobs(first), onFirst) << "printed on the printer that was the default when the preview opened";
    EXPECT_EQ(qv::test::FinishedJobs(second), onSecond + 1);
    EXPECT_TRUE(script.calls().empty());
}

// The draft printed to a file chosen in 打印机设置… (打印到文件), then
// again from the preview's toolbar without choosing: the second print goes
// to the default printer, not to that file.
TEST_F(PrinterChoice, APrintToAFileLeavesTheNextPrintOnTheDefaultPrinter) {
    const QString printer = QPrinterInfo::defaultPrinterName();
    ASSERT_FALSE(printer.isEmpty()) << "the print server has no default printer";
    const auto sheet = TenPartsOnA4();
    stock::frmCheckRpt& w = *sheet;
    QTemporaryDir folder;
    qv::test::PrinterChoice toFile{QString(), QSizeF(), QString(), folder.filePath(QStringLiteral("盘点校对表.pdf"))};
    PrintChoosing(w, toFile);
    ASSERT_TRUE(qv::test::TakePrintedFile(toFile.file)) << "the draft was not printed to its file";

    const int onPrinter = qv::test::FinishedJobs(printer);
    qv::test::PrintQueue queue;
    PrintAsItStands(w);
    EXPECT_EQ(queue.Printed().size(), 1u);
    EXPECT_EQ(qv::test::FinishedJobs(printer), onPrinter + 1);
    EXPECT_FALSE(QFile::exists(toFile.file)) << "the second print went to the first one's file";
    EXPECT_TRUE(script.calls().empty());
}

} // namespace
