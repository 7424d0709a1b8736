// The front desk's documents printed as the shop prints them: the repair
// order from the reception window and the estimate from the estimate
// window (its title dialog answered first), through the preview's print
// button and the print dialog to the default printer, a cups-pdf queue.
// They come out on the report paper the system parameters set, never on
// the bill paper set beside it, a short one on one page, nothing of them
// off the sheet; the repair order's 预交时间 prints whole. Each print from
// a preview goes to the printer that is the default when it prints.

#include "tests/gridforms/FormFixture.h"
#include "tests/printqueue/PrintedPdf.h"
#include "tests/workshop/ValueFixture.h"

#include "grid/forms/frmPrtValuDlg.h"
#include "records/clsWorkMain.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

using qv::test::A4;
using qv::test::ExpectOnPaper;
using qv::test::PrintFromPreview;
using qv::test::ReportPaper;

namespace {

class FrontDeskPrints : public qv::test::ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
        SetMain(QStringLiteral("strClieName='顺达汽修厂',strAddress='长安街8号'"));
    }
    // The papers the system parameters give the report documents and the
    // bills.
    void papersOf(int report, int bill) {
        SetMain(QStringLiteral("lngReportIndex=%1,lngBillIndex=%2").arg(report).arg(bill));
    }
};

// The report paper and the bill paper set, and the sheet the documents
// come out on: A4 beside the 254 × 70 mm bill form, the 10 × 11 in report
// form beside A5 bills.
const struct {
    int report;
    int bill;
    QSizeF sheet;
} papers[] = {{9, 258, A4}, {257, 11, ReportPaper}};

// A repair order of four lines, one with a fault text of many times its
// column's width, comes out upright on one sheet, the fault text wrapped
// whole in its grown row.
TEST_F(FrontDeskPrints, TheRepairOrderComesOutOnTheReportPaper) {
    const int order = addOrder(QStringLiteral("RO2026120002"), 10);
    addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1.5);
    const int fault = addItem(order, 2, QStringLiteral("BY02"), QStringLiteral("更换机滤"), 0.5);
    addItem(order, 3, QStringLiteral("BJ01"), QStringLiteral("钣金修复"), 3);
    addItem(order, 4, QStringLiteral("PQ01"), QStringLiteral("喷漆"), 2);
    s_db->exec(QStringLiteral("Update tb_Work_Item Set strAbort=? Where ID=?"),
               {qv::Variant(QStringLiteral("前保险杠撞击变形，左前大灯破裂").repeated(3) + QStringLiteral("需更换总成")),
                qv::Variant(fault)});
    for (const auto& p : papers) {
        SCOPED_TRACE(p.report);
        papersOf(p.report, p.bill);
        auto& w = open();
        picks.pick(QStringLiteral("RO2026120002"), order);
        w.cmdOpen_Click();
        m_script.clear();
        ExpectOnPaper(PrintFromPreview([&] { w.cmdPrint_Click(); }), p.sheet, 1,
                      QStringLiteral("printed-order-%1").arg(p.report), false);
        EXPECT_TRUE(m_script.calls().empty());
    }
}

// Ink of an upright page that another page lacks, in pixels, over the
// whole sheet: the foot's date and time of printing are today's as the
// fixture fixed it, the same on every print.
int InkNotIn(const QImage& page, const QImage& other) {
    const QImage a = page.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = other.convertToFormat(QImage::Format_Grayscale8);
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.constScanLine(y)[x] < 192 && b.constScanLine(y)[x] >= 192) ++count;
    return count;
}

// 预交时间 prints whole: the date the window saved, and an older order's
// date and time, never the time alone. Printed in turn with no hand-over
// time, the saved date, and the date and time, each page holds all the ink
// of the one before (the date stays where it was) and more.
TEST_F(FrontDeskPrints, TheRepairOrderPrintsItsWholeHandOverTime) {
    papersOf(9, 258);
    auto& w = newOrder();
    addLines();
    w.dtpOutDate->setValue(QDate(2026, 12, 5));
    w.cmdSave_Click();
    ASSERT_EQ(w.dtpOutDate->Value(), QStringLiteral("2026-12-05"));
    const int id = w.m_cWorkMain()->ID();
    const char* const stored[] = {"", nullptr, "2026-12-05 09:43:31"};   // nullptr: as the window saved it
    const QString saved = value(QStringLiteral("Select dtmFinish From tb_work_main Where ID=%1").arg(id)).toText();
    std::vector<QImage> pages;
    for (const char* text : stored) {
        SCOPED_TRACE(text ? text : "saved");
        s_db->exec(QStringLiteral("Update tb_work_main Set dtmFinish=? Where ID=?"),
                   {qv::Variant(text ? QString::fromLatin1(text) : saved), qv::Variant(id)});
        const auto printed = PrintFromPreview([&] { w.cmdPrint_Click(); }, 150);
        ASSERT_EQ(printed.pages.size(), 1u);
        pages.push_back(printed.pages[0].image);
    }
    for (std::size_t i = 1; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        // A pixel or two of a glyph's edge may fall either side of the grey.
        EXPECT_LE(InkNotIn(pages[i - 1], pages[i]), 10);
        EXPECT_GT(InkNotIn(pages[i], pages[i - 1]), 100);
    }
}

// A short estimate, of either title, stays on one page of the report paper
// set, upright, with nothing off the sheet.
TEST_F(FrontDeskPrints, AShortEstimateComesOutOnOnePageOfTheReportPaper) {
    const std::function<void()> fills[] = {
        [this] { item(1, 5, QStringLiteral("BY01")); },
        [this] {   // four lines: two of labour, a part and an other cost
            item(1, 5, QStringLiteral("BY01"));
            item(2, 5, QStringLiteral("BY02"));
            picks.pick(QStringLiteral("P100"), p100);
            part(1, 3, QStringLiteral("P100"));
            part(1, 8, QStringLiteral("3"));
            other(1, 3, QStringLiteral("QT01"));
        }};
    int n = 0;
    for (const auto& p : papers) {
        papersOf(p.report, p.bill);
        for (const auto& fill : fills) {
            SCOPED_TRACE(testing::Message() << p.report << " paper, estimate " << ++n);
            auto& w = newEstimate(QStringLiteral("京B5555%1").arg(n));
            fill();
            save();
            m_script.clear();
            ExpectOnPaper(PrintFromPreview([&] {
                              qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
                              w.cmdPrint_Click();
                          }),
                          p.sheet, 1, QStringLiteral("printed-estimate-%1").arg(n), false);
            EXPECT_TRUE(m_script.calls().empty());
        }
    }
}

// The estimate's preview opened, the default printer changed while it is
// open, then printed from it: the estimate comes out of the printer that is
// the default when it prints (whose own paper is US Letter), on the report
// paper set, never out of the one that was when the preview opened.
TEST_F(FrontDeskPrints, AnOpenPreviewPrintsToThePrinterThatIsTheDefaultThen) {
    const qv::test::DefaultPrinterKept printers;
    ASSERT_FALSE(printers.first.isEmpty()) << "the print server has no default printer";
    papersOf(9, 258);
    auto& w = newEstimate();
    item(1, 5, QStringLiteral("BY01"));
    save();
    m_script.clear();
    const int onFirst = qv::test::FinishedJobs(printers.first), onSecond = qv::test::FinishedJobs(printers.second);
    qv::test::PrintQueue queue;
    bool changed = false;
    {
        qv::test::PreviewPrinter user;
        user.BeforePrint([&] { changed = qv::test::MakeDefault(printers.second); });
        qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
        w.cmdPrint_Click();
    }
    ASSERT_TRUE(changed);
    const auto pages = queue.Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages.front().points.width(), A4.width(), 1.5);
    EXPECT_NEAR(pages.front().points.height(), A4.height(), 1.5);
    EXPECT_EQ(qv::test::FinishedJobs(printers.first), onFirst) << "printed on the printer that was the default when the preview opened";
    EXPECT_EQ(qv::test::FinishedJobs(printers.second), onSecond + 1);
    EXPECT_TRUE(m_script.calls().empty());
}

// The estimate printed to a file chosen in its preview's print dialog
// (打印到文件), then printed again: the second print goes to the default
// printer, not to that file, and asks no file name.
TEST_F(FrontDeskPrints, APrintToAFileLeavesTheNextPrintOnTheDefaultPrinter) {
    const QString printer = QPrinterInfo::defaultPrinterName();
    papersOf(9, 258);
    auto& w = newEstimate();
    item(1, 5, QStringLiteral("BY01"));
    save();
    m_script.clear();
    const auto print = [&w] {
        qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
        w.cmdPrint_Click();
    };
    QTemporaryDir folder;
    qv::test::PrinterChoice toFile{QString(), QSizeF(), QString(), folder.filePath(QStringLiteral("估价单.pdf"))};
    {
        qv::test::PreviewPrinter user(&toFile);
        print();
    }
    ASSERT_TRUE(qv::test::TakePrintedFile(toFile.file)) << "the estimate was not printed to its file";

    const int onPrinter = qv::test::FinishedJobs(printer);
    ExpectOnPaper(PrintFromPreview(print), A4, 1, QStringLiteral("printed-estimate-after-file"), false);
    EXPECT_EQ(qv::test::FinishedJobs(printer), onPrinter + 1);
    EXPECT_FALSE(QFile::exists(toFile.file)) << "the second print went to the first one's file";
    EXPECT_TRUE(m_script.calls().empty());
}

} // namespace
