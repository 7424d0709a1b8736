// Documents printed as a shop prints them: from the window's print button
// through the preview's print button and the print dialog to the default
// printer, a cups-pdf queue. What comes out is on the paper the shop set,
// turned as the preview showed it, with as many pages as the preview
// showed, and nothing of it runs off the sheet.

#include "tests/printqueue/PrintedPdf.h"
#include "tests/support/PickListScript.h"
#include "tests/workshop/SettlementFixture.h"

#include "controls/proxies/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "tests/report/TextRecorder.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"

#include <QPainter>
#include <cstdio>
#include <utility>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>

using workshop::frmPay;
using workshop::frmSettlement;
using qv::test::A4;
using qv::test::A5;
using qv::test::BillPaper;
using qv::test::ExpectOnPaper;
using qv::test::PrintFromPreview;
using qv::test::ReportPaper;

namespace {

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
};

// The receipt on each document paper: across A5, upright on A4, and on the
// 254 × 70 mm form filling it along its length, its blank margins given up
// before it is drawn only a little smaller; the print dialog's properties
// show the job turned so.
TEST_F(DocumentPaper, TheReceiptComesOutOnTheDocumentPaper) {
    const int order = addOrder(QStringLiteral("RO2026120061"), 40);
    const int sett = addSett(order, QStringLiteral("JS2026120001"), QStringLiteral("一般结算"));
    // The file takes no receipt beyond its settlement's amount.
    s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblSettSum=1200 Where ID=?"), {qv::Variant(sett)});
    // A receipt for the paper alone, beside its settlement's figures as
    // addSett wrote them: the settlement's paid and owed do not follow it.
    s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")},
               QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser,"
                              "strCustom) Values(?,'SK2026120001','2026-12-11',1200,'现金','王收款','张三')"),
               {qv::Variant(sett)});
    const int receipt = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_financy_pay")).toDouble());
    const struct {
        int code;
        QSizeF paper;
        const char* turn;   // as the properties show it
    } cases[] = {{258, BillPaper, "landscape"}, {11, A5, "landscape"}, {9, A4, "portrait"}};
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
        qv::test::PrinterChoice choice{QString(), QSizeF(), QString(), QString()};
        const auto printed = PrintFromPreview([&] { w.cmdPrint_Click(); }, 36, &choice);
        ExpectOnPaper(printed, c.paper, 1, QStringLiteral("printed-receipt-%1").arg(c.code), c.code != 9);
        EXPECT_EQ(choice.propertiesTurn, QLatin1String(c.turn));
        if (c.code == 258 && !printed.pages.empty()) {
            // The receipt's 9000 twips of 14400 along the form, at a scale near 1.
            const QRect ink = qv::test::InkBounds(printed.pages[0].image);
            EXPECT_GT(ink.height(), printed.pages[0].image.height() * 0.55);
        }
        EXPECT_TRUE(m_script.calls().empty());
    }
}

// The lines of text inside a page's framed box, read from its ink: the
// height in pixels of each band of rows holding glyphs, rules left out (the
// frame's sides and the underlines of the fields).
std::vector<int> TextBandsInBox(const QImage& sheet) {
    // A document across its sheet is read turned back.
    const QImage page = sheet.height() > sheet.width() ? sheet.transformed(QTransform().rotate(90)) : sheet;
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    std::vector<int> run(std::size_t(page.height()), 0);   // the longest dark run of each row
    int widest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int length = 0;
        for (int x = 0; x < page.width(); ++x) {
            length = dark(x, y) ? length + 1 : 0;
            run[std::size_t(y)] = std::max(run[std::size_t(y)], length);
        }
        widest = std::max(widest, run[std::size_t(y)]);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        if (run[std::size_t(y)] >= widest * 0.95) (top < 0 ? top : bottom) = y;
    std::vector<int> bands;
    if (top < 0 || bottom <= top) return bands;
    // The frame's sides: the columns dark on most of its rows.
    std::vector<bool> side(std::size_t(page.width()), false);
    for (int x = 0; x < page.width(); ++x) {
        int count = 0;
        for (int y = top; y <= bottom; ++y) count += dark(x, y);
        side[std::size_t(x)] = count > (bottom - top) * 0.8;
    }
    int band = 0;
    for (int y = top + 3; y <= bottom - 3; ++y) {
        bool ink = false;
        if (run[std::size_t(y)] < widest * 0.2)
            for (int x = 0; x < page.width() && !ink; ++x) ink = dark(x, y) && !side[std::size_t(x)];
        if (ink) ++band;
        else if (band > 0) bands.push_back(std::exchange(band, 0));
    }
    return bands;
}

// A receipt of a payer of 40 characters and an amount of eight digits, on
// A5 and on the 254 × 70 mm form: the payer's name comes out whole on one
// line of the sheet, in smaller type, rather than wrapped under its
// underline and cut; read from the sheet at 200 dots per inch.
TEST_F(DocumentPaper, AReceiptNamesItsPayerWhole) {
    const QString payer = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修管理部调度中心前轮盘式制动器摩擦片总成");
    ASSERT_EQ(payer.size(), 40);
    const int order = addOrder(QStringLiteral("RO2026120062"), 40);
    const int sett = addSett(order, QStringLiteral("JS2026120002"), QStringLiteral("一般结算"));
    s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblSettSum=12345678.9 Where ID=?"), {qv::Variant(sett)});
    s_db->execBreaking({QStringLiteral("已付金额不等于付款单合计"), QStringLiteral("欠款多于结算金额减已收款")},
               QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,strUser,"
                              "strCustom) Values(?,'SK2026120002','2026-12-11',12345678.9,'现金','王收款',?)"),
               {qv::Variant(sett), qv::Variant(payer)});
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=? Where ID=?"), {qv::Variant(payer), qv::Variant(order)});
    s_db->exec(QStringLiteral("Update tb_Financy_Sett Set strCustom=? Where ID=?"), {qv::Variant(payer), qv::Variant(sett)});
    const int receipt = int(s_db->scalar(QStringLiteral("Select max(ID) From tb_financy_pay")).toDouble());
    for (const auto& [code, paper] : {std::pair{11, A5}, std::pair{258, BillPaper}}) {
        SCOPED_TRACE(code);
        SetMain(QStringLiteral("lngBillIndex=%1").arg(code));
        frmPay w;
        w.Form_Load();
        {
            qv::test::PickListScript picks;
            picks.pick(QStringLiteral("SK"), receipt);
            w.cmdOpenPay_Click();
        }
        ASSERT_EQ(w.txtCustom->Text(), payer);
        m_script.clear();
        const auto printed = PrintFromPreview([&] { w.cmdPrint_Click(); }, 200);
        ExpectOnPaper(printed, paper, 1, QStringLiteral("printed-receipt-payer-%1").arg(code), true);
        ASSERT_FALSE(printed.pages.empty());
        // Five lines of text in the frame (兹收到 and the payer; 交来 and the
        // amount; the capitals; the payee; 收款人 and 交款人), each of whole
        // glyphs: a payer wrapped under its underline would add a sixth,
        // cut to a part of its height.
        const std::vector<int> bands = TextBandsInBox(printed.pages[0].image);
        ASSERT_EQ(bands.size(), 5u) << ::testing::PrintToString(bands);
        const int tallest = *std::max_element(bands.begin(), bands.end());
        for (int band : bands) EXPECT_GE(band, tallest * 0.6) << ::testing::PrintToString(bands);
        std::printf("receipt on paper %d at 200 dpi: lines of text %s px tall\n", code,
                    ::testing::PrintToString(bands).c_str());
    }
}

// The texts of each page of a report as it is laid out on a job.
std::vector<QStringList> PageTexts(qrep::Report& report, QPrinter& job) {
    QPageLayout page = job.pageLayout();
    page.setMode(QPageLayout::StandardMode);
    const QSizeF printable = page.paintRect(QPageLayout::Point).size() * 20.0;
    const qrep::ReportRun run(report, printable, QDateTime::currentDateTime());
    std::vector<QStringList> texts;
    for (int i = 0; i < run.PageCount(); ++i) {
        qrep::test::TextRecorder recorder(qRound(printable.width()), qRound(printable.height()), 1440);
        QPainter painter(&recorder);
        run.DrawPage(painter, i);
        painter.end();
        texts.push_back(recorder.Texts());
    }
    return texts;
}

// A settlement of a few lines stays on one page, upright; a long one prints
// the pages its preview shows, on the report paper set, the fee summary
// with its last lines, and its page 2, going on with the labour lines,
// under their title and column headings. So on another printer chosen in
// the print dialog, whose own paper is US Letter, whose properties show
// the paper set. On the 254 × 70 mm form, lower than the sheet's head, the
// head goes on on page 2, and the labour lines follow it there.
TEST_F(DocumentPaper, TheSettlementSheetPrintsThePagesItsPreviewShows) {
    const QString letter = qv::test::LetterQueue();
    const struct {
        int lines;
        int paper;
        QSizeF sheet;
        int pages;
        bool otherPrinter;
        QSizeF shown;   // the paper in the printer's properties, in millimetres
    } cases[] = {{1, 9, A4, 1, false, {}},
                 {4, 9, A4, 1, true, QSizeF(210, 297)},
                 {42, 257, ReportPaper, 2, false, {}},
                 {42, 257, ReportPaper, 2, true, QSizeF(254, 279.4)},
                 {2, 258, BillPaper, 4, false, {}}};
    std::vector<QStringList> laidOut;
    workshop::frmSettlement::SetReportShow([&laidOut](qrep::Report& report, QPrinter& job) {
        report.Show(job);
        laidOut = PageTexts(report, job);
    });
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << (c.otherPrinter ? " lines, another printer" : " lines"));
        SetMain(QStringLiteral("lngReportIndex=%1").arg(c.paper));
        const int order = addOrder(QStringLiteral("RO2026120%1").arg(++made, 3, 10, QLatin1Char('0')), 30);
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
        qv::test::PrinterChoice choice{letter, QSizeF(), QString(), QString()};
        ExpectOnPaper(PrintFromPreview([&] { w.cmdPrint_Click(); }, 36, c.otherPrinter ? &choice : nullptr), c.sheet,
                      c.pages, QStringLiteral("printed-settlement-%1-%2").arg(c.lines).arg(made), false);
        EXPECT_TRUE(m_script.calls().empty());
        ASSERT_EQ(int(laidOut.size()), c.pages);
        if (c.pages > 1) {
            for (const char* heading : {"[ --- 工时费用明细 --- ]", "操作代码", "项目名称", "工时单价"})
                EXPECT_TRUE(laidOut[1].contains(QString::fromUtf8(heading))) << heading;
        }
        if (c.otherPrinter) {
            EXPECT_NEAR(choice.propertiesPaper.width(), c.shown.width(), 0.5);
            EXPECT_NEAR(choice.propertiesPaper.height(), c.shown.height(), 0.5);
            EXPECT_EQ(choice.propertiesTurn, QStringLiteral("portrait"));
        }
    }
    workshop::frmSettlement::SetReportShow(nullptr);
}

} // namespace
