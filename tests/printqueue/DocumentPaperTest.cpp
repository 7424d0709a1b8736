// Documents printed as a shop prints them: from the window's print button
// through the preview's print button and the print dialog to the default
// printer, a cups-pdf queue. What comes out is on the paper the shop set,
// turned as the preview showed it, with as many pages as the preview
// showed, and nothing of it runs off the sheet.

#include "tests/printqueue/PrintedPdf.h"
#include "tests/support/PickListScript.h"
#include "tests/workshop/SettlementFixture.h"

#include "controls/proxies/Controls.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"

#include <QDir>
#include <QPrinterInfo>

using workshop::frmPay;
using workshop::frmSettlement;

namespace {

// The sheet as it comes out of the printer, upright, in points.
constexpr QSizeF A4(595, 842);
constexpr QSizeF A5(420, 595);
constexpr QSizeF BillPaper(198, 720);   // 254 × 70 mm
constexpr QSizeF ReportPaper(720, 792);  // 10 × 11 in

class DocumentPaper : public qv::test::SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
        SetMain(QStringLiteral("strClieName='顺达汽修'"));
        addSettType(QStringLiteral("普通结算"), 30, 0, 0, 0, 0, false, true);
        s_db->exec(QStringLiteral("Delete From tb_Sys_SettWay"));
        s_db->exec(QStringLiteral("Insert Into tb_Sys_SettWay(strSettType,strIsDefault) Values('现金','是')"));
    }

    // The sheets printed, with the pages the preview showed.
    struct Printed {
        int shown = 0;
        std::vector<qv::test::PrintedPage> pages;
    };
    template <class Print> static Printed PrintFromPreview(Print print) {
        qv::test::PrintQueue queue;
        Printed out;
        {
            qv::test::PreviewPrinter user;
            print();
            out.shown = user.ShownPages();
        }
        out.pages = queue.Printed();
        return out;
    }

    // Every page on the paper and its ink inside the sheet, off every edge.
    // A landscape document whose table is wider than long comes out turned
    // on the upright sheet: its long rules run down the sheet (a longer
    // table's column rules are as long, and tell nothing). The pages are
    // kept for review as <artefacts>/<name>-<n>.png.
    static void ExpectOnPaper(const Printed& printed, QSizeF paper, int pages, const QString& name, bool wide = true) {
        EXPECT_EQ(printed.shown, pages);
        ASSERT_EQ(int(printed.pages.size()), pages);
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        int n = 0;
        for (const auto& page : printed.pages) {
            page.image.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("%1-%2.png").arg(name).arg(++n)));
            EXPECT_NEAR(page.points.width(), paper.width(), 1.5);
            EXPECT_NEAR(page.points.height(), paper.height(), 1.5);
            const QRect ink = qv::test::InkBounds(page.image);
            ASSERT_FALSE(ink.isEmpty()) << "a blank page";
            EXPECT_GT(ink.left(), 0);
            EXPECT_GT(ink.top(), 0);
            EXPECT_LT(ink.right(), page.image.width() - 1);
            EXPECT_LT(ink.bottom(), page.image.height() - 1);
            if (wide) {
                EXPECT_GT(qv::test::LongestRule(page.image, Qt::Vertical), qv::test::LongestRule(page.image, Qt::Horizontal))
                    << "the landscape page is not turned onto the sheet";
            }
        }
    }
};

// The receipt on each document paper, the 254 × 70 mm form included, which
// it is drawn smaller for.
TEST_F(DocumentPaper, TheReceiptComesOutOnTheDocumentPaper) {
    const int order = addOrder(QStringLiteral("RO2026120061"), 40);
    const int sett = addSett(order, QStringLiteral("JS2026120001"), QStringLiteral("一般结算"));
    s_db->exec(QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser,"
                              "strCustom) Values(?,'SK2026120001','2026-12-11',1200,'现金','王收款','张三')"),
               {qv::Variant(sett)});
    const int receipt = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_financy_pay")).toDouble());
    const struct {
        int code;
        QSizeF paper;
    } cases[] = {{258, BillPaper}, {11, A5}, {9, A4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SetMain(QStringLiteral("lngBillIndex=%1").arg(c.code));
        frmPay w;
        w.Form_Load();
        {
            qv::test::PickListScript picks;
            picks.pick(QStringLiteral("SK"), receipt);
            w.cmdOpenPay_Click();
        }
        m_script.clear();
        ExpectOnPaper(PrintFromPreview([&] { w.cmdPrint_Click(); }), c.paper, 1,
                      QStringLiteral("printed-receipt-%1").arg(c.code));
        EXPECT_TRUE(m_script.calls().empty());
    }
}

// A settlement of a few lines stays on one page; a long one prints the
// pages its preview shows, on the report paper set.
TEST_F(DocumentPaper, TheSettlementSheetPrintsThePagesItsPreviewShows) {
    const struct {
        int lines;
        int paper;
        QSizeF sheet;
        int pages;
    } cases[] = {{1, 9, A4, 1}, {4, 9, A4, 1}, {42, 257, ReportPaper, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SetMain(QStringLiteral("lngReportIndex=%1").arg(c.paper));
        const int order = addOrder(QStringLiteral("RO20261200%1").arg(c.lines, 2, 10, QLatin1Char('0')), 30);
        for (int n = 1; n <= c.lines; ++n)
            addItem(order, QStringLiteral("BY%1").arg(n), QStringLiteral("保养项目%1").arg(n), 1, 0);
        frmSettlement w;
        w.Form_Load();
        {
            qv::test::PickListScript picks;
            picks.pick(QStringLiteral("RO"), order);
            w.cmdOpenWorkMain_Click();
        }
        m_script.answer(6).answer(7);
        w.cmdSave_Click();
        m_script.clear();
        ExpectOnPaper(PrintFromPreview([&] { w.cmdPrint_Click(); }), c.sheet, c.pages,
                      QStringLiteral("printed-settlement-%1").arg(c.lines), c.lines < 10);
        EXPECT_TRUE(m_script.calls().empty());
    }
}

} // namespace
