// Reports printed as a clerk prints them: 打印 in the report window,
// maximised in a main window 1280 pixels wide, then every page printed
// from the preview, to the default queue on A4. The page is read
// at arm's length: its body no smaller than 8 points, its tallest glyph
// measured on the paper against the 9.75-point footer's; a long customer
// or part name wraps in its column rather than the page shrink.
// The pages are kept for review as <artefacts>/printed-report-*.png.

#include "tests/gridforms/FormFixture.h"
#include "tests/printqueue/PrintedPdf.h"
#include "tests/shell/AppFixture.h"

#include "common/modMiniTools.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "controls/proxies/Controls.h"
#include "reports/ReportMembers.h"
#include "reports/frmReport.h"

#include <QDate>
#include <QDir>
#include <QPrinterInfo>
#include <cstdio>
#include <functional>

namespace {

using reports::frmReport;

class ReportType : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
        modMiniTools::SetToday(QDate(2026, 12, 14));
        // A4 reports.
        SetMain(QStringLiteral("lngReportIndex=9"));
        for (const char* table : {"tb_Work_Main", "tb_Financy_Sett", "tb_Bill_In", "tb_Bill_InList"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    // Settlements still owed since 2015, a few of a customer of 40 characters.
    static void OwedSettlements() {
        const QString longName = QStringLiteral("华东汽车运输集团有限公司").repeated(4).left(40);
        // Settlements alone, as the debt report reads them: no order or
        // payments behind them.
        const QStringList breaks = {QStringLiteral("委托书有多张结算单"), QStringLiteral("已付金额不等于付款单合计")};
        gobjDataAccess->StartTrans();
        for (int i = 0; i < 240; ++i) {
            const QDate day = QDate(2015, 1, 3).addDays(i * 15);
            s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Financy_Sett (strSettNumb, strSettType, dtmSettTime, strCustom, "
                                      "dblSettSum, dblPayed, dblWillPay) Values (?, '普通结算', ?, ?, 12345.67, 345.67, "
                                      "12000)"),
                       {qv::Variant(QStringLiteral("JS%1%2").arg(day.toString(QStringLiteral("yyyyMM"))).arg(i, 4, 10,
                                                                                                            QLatin1Char('0'))),
                        qv::Variant(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 19:06:41")),
                        qv::Variant(i % 7 == 0 ? longName : QStringLiteral("张三"))});
        }
        gobjDataAccess->ExecuteTrans();
    }

    // Received parts of all years, a few of a name and a model of 40 characters.
    static void ReceivedParts() {
        const QString name = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器及安装附件全套原厂正品配件");
        const QString model = QStringLiteral("奇骏二点五升无级变速四驱至尊版七座豪华型天窗导航倒车影像全景款式二零二四年款式样");
        // The lines the statistics read alone: no prices, header sums,
        // audit marks or ledger.
        const QStringList breaks = {QStringLiteral("单据审核标记不符"), QStringLiteral("已审核单据无明细"),
                                    QStringLiteral("单据明细金额不等于数量乘单价"), QStringLiteral("单据金额合计与明细不符"),
                                    QStringLiteral("月度帐与已审核单据不符")};
        s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Bill_In (intState, dtmBillDate) Values (2, '2015-01-10')"));
        const qv::Variant bill = s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_In"));
        gobjDataAccess->StartTrans();
        for (int i = 1; i <= 150; ++i)
            s_db->execBreaking(breaks, QStringLiteral("Insert Into tb_Bill_InList (lngBillId, strPartCode, strPartName, strProdPlac, "
                                      "strMake, strModel, dblAmount, curSum, curTaxSum) Values (?,?,?,'广州','东风日产',?,"
                                      "12,33199.45,4315.93)"),
                       {bill, qv::Variant(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))),
                        qv::Variant(i % 9 == 0 ? name : QStringLiteral("刹车片")),
                        qv::Variant(i % 9 == 0 ? model : QStringLiteral("捷达"))});
        gobjDataAccess->ExecuteTrans();
    }
};

TEST_F(ReportType, AReportPrintsItsBodyAtEightPointsOrMore) {
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* from;
    } reportCases[] = {
        {"frmRptWill", OwedSettlements, "2015-01-01"},
        {"frmRptCountIn", ReceivedParts, "2000-01-01"},
    };
    for (const auto& c : reportCases) {
        SCOPED_TRACE(c.name);
        c.fill();
        const reports::ReportMember* member = reports::FindReportMember(QLatin1String(c.name));
        ASSERT_TRUE(member);
        frmReport w(*member);
        w.Form_Load();
        w.resize(1270, 900);   // maximised in a main window 1280 pixels wide
        w.show();
        w.dtpBegin->setValue(QString::fromLatin1(c.from));
        w.dtpEnd->setValue(QStringLiteral("2026-12-14"));
        ASSERT_GT(w.QueryReport(), 0);
        // The preview prints every page, as its print dialog does by default.
        qv::test::PrintQueue queue;
        qv::test::WhenModal<frmSpdPreview>([](frmSpdPreview& preview) {
            preview.m_clsSpdToPreview->ToPrint(true, false, false, 1, 1, true);
            preview.reject();
        });
        w.cmdPreview_Click();
        const std::vector<qv::test::PrintedPage> pages = queue.Printed(1, 200);
        ASSERT_FALSE(pages.empty());
        const qv::test::PrintedPage& page = pages.front();
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        page.image.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR))
                            .filePath(QStringLiteral("printed-report-%1.png").arg(QLatin1String(c.name))));
        EXPECT_NEAR(page.points.width(), qv::test::A4.width(), 1.5);
        EXPECT_NEAR(page.points.height(), qv::test::A4.height(), 1.5);
        const qv::test::TypeHeights type = qv::test::MeasureType(page.image);
        ASSERT_GT(type.footer, 10) << "no footer";
        std::printf("%s on A4 at 200 dpi: body glyphs %d px, footer glyphs %d px (%.1f pt), at most %d lines a cell\n",
                    c.name, type.body, type.footer, 9.75 * type.body / type.footer, type.lines);
        // One pixel of 200 dots per inch is allowed for the edge of a glyph.
        EXPECT_GE(type.body + 1, type.footer * 8 / 9.75)
            << "the body's glyphs " << type.body << " px tall, the footer's " << type.footer;
        // Over as many lines as the page's width leaves it before the
        // report's type goes smaller.
        EXPECT_GE(type.lines, 2) << "the long name wraps in its column";
        EXPECT_LE(type.lines, 6);
        m_script.clear();
    }
}

} // namespace
