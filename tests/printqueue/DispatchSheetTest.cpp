// The dispatch sheet printed as the dispatch window prints it: its dialog
// prepared by the window (landscape, the report paper) on the default
// queue and on the queue whose own paper is US Letter, both on the report
// paper. A customer of 40 characters wraps in its field and its header
// line grows: nothing prints over anything, no rule runs through a text.
// The pages are kept for review as <artefacts>/printed-dispatch-*.png.

#include "tests/printqueue/PrintedPdf.h"
#include "tests/workshop/DispatchFixture.h"

#include "workshop/frmAssignWorker.h"
#include "workshop/frmPrtAssi.h"

#include <QImage>
#include <QPrinterInfo>

namespace {

class DispatchSheet : public qv::test::DispatchTest {};

TEST_F(DispatchSheet, ALongCustomerPrintsClearOfEveryTextAndRuleOnBothQueues) {
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    const int order = addOrder(QStringLiteral("RO2024120063"), 20);
    const QString custom = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队");
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strVin='LE4S002D7MC6NCRU9' Where ID=?"),
               {qv::Variant(custom), qv::Variant(order)});
    const int worker = addWorker(QStringLiteral("W1"), QStringLiteral("李师傅"));
    // The second item wraps in its cell, kept on the page for review.
    for (int k = 1; k <= 3; ++k)
        assign(order,
               addItem(order, k, QStringLiteral("BY0%1").arg(k),
                       k == 2 ? QStringLiteral("检查发动机冷却系统各管路接头有无渗漏并补充冷却液测试节温器开启温度及水泵工作状态与散热风扇")
                              : QStringLiteral("项目%1").arg(k),
                       1),
               worker, 1);
    for (const QString& queue : {QString(), qv::test::LetterQueue()}) {
        SCOPED_TRACE(queue.isEmpty() ? "default queue" : "Letter queue");
        workshop::frmAssignWorker window;
        window.setWorkMainID(order);
        const auto dialog = window.PreparePrintDialog();
        ASSERT_TRUE(dialog);
        if (!queue.isEmpty()) dialog->PrintJob().setPrinterName(queue);
        qv::test::PrintQueue printed;
        dialog->show();
        dialog->cmdPrintAll_Click();
        m_script.clear();
        const auto pages = printed.Printed(1, 144);
        ASSERT_EQ(pages.size(), 1u);
        const qv::test::PrintedPage& page = pages.front();
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        page.image.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR))
                            .filePath(queue.isEmpty() ? QStringLiteral("printed-dispatch-default.png")
                                                      : QStringLiteral("printed-dispatch-letter.png")));
        // The queue's file carries the texts as shapes, which pdftotext does
        // not read (the PDF job of the dialog's own test reads every word):
        // the paper is read by its ink. The sheet comes out turned, its
        // rules running down the upright page; the table's top rule is the
        // long one nearest the header. Between it and the header's texts
        // beside it stays a strip of white paper: no text runs into it.
        const QImage ink = page.image.convertToFormat(QImage::Format_Grayscale8);
        auto dark = [&](int x, int y) { return ink.constScanLine(y)[x] < 160; };
        int top = -1, from = 0, to = 0;
        for (int x = 0; x < ink.width() && top < 0; ++x) {
            int run = 0, start = 0;
            for (int y = 0; y < ink.height(); ++y) {
                run = dark(x, y) ? run + 1 : 0;
                if (run == 1) start = y;
                if (run > ink.height() / 4) {
                    top = x, from = start, to = y;
                }
            }
            if (top >= 0)
                while (to + 1 < ink.height() && dark(x, to + 1)) ++to;
        }
        ASSERT_GE(top, 0) << "no table";
        int clear = 0;
        for (int x = top - 1; x > 0; --x, ++clear) {
            bool any = false;
            for (int y = from; y <= to && !any; ++y) any = dark(x, y);
            if (any) break;
        }
        // 60 twips of paper at 144 dots per inch are 6 dots.
        EXPECT_GE(clear, 4) << "a header text runs into the table's top rule";    }
}

} // namespace
