// The settlement sheet: the labels and detail records filled for one saved
// settlement, the remark file beside the program, the capitals of a
// negative amount, the pages laid out on the job the print prepares, the
// print job it is shown on, no preview without a printer, and the paper
// message of the preview.

#include "tests/support/PickListScript.h"
#include "tests/support/PrinterScript.h"
#include "tests/print/RecordingPrinter.h"
#include "tests/workshop/SettlementFixture.h"

#include "common/modAPI.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "platform/db/Recordset.h"
#include "workshop/frmSettlement.h"
#include "workshop/prtValuMain.h"
#include "workshop/prtWorkSett.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QStringEncoder>
#include <QTimer>
#include <algorithm>
#include <map>

using workshop::frmSettlement;

namespace {

class SettlementSheet : public qv::test::SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        SetMain(QStringLiteral("strClieName='Velmor汽修厂',strAddress='北京市朝阳区',strEmail='shop@velmor.cn',"
                               "strPost='100020',strTaxNum='110105',strPhone='010-8888',strBank='工商银行',"
                               "strFax='010-9999',strCountNum='6222'"));
        addSettType(QStringLiteral("普通结算"), 30, 0.1, 0.1, 1, 0.06, true, true);
        const int custType = addCustType(QStringLiteral("会员"), 0.1, 0.2);
        m_order = addOrder(QStringLiteral("RO2026120005"), 30, custType);
        addItem(m_order, "BY01", "更换机油", 1.5, 0.5);
        addItem(m_order, "BY02", "四轮定位", 1, 0);
        addOther(m_order, "Q1", "洗车", "20");
        m_window = std::make_unique<frmSettlement>();
        m_window->Form_Load();
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("RO2026120005"), m_order);
        m_window->cmdOpenWorkMain_Click();
        m_script.answer(6).answer(7);
        m_window->cmdSave_Click();
        m_script.clear();
    }
    void TearDown() override {
        frmSettlement::SetReportShow({});
        m_window.reset();
        SettlementTest::TearDown();
    }
    static QString RemarkPath() {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("结算单.txt"));
    }
    static void WriteRemark(const QByteArray& bytes) {
        QFile file(RemarkPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString caption(qrep::Report& report, const char* section, const char* label) {
        return report.Sections(QLatin1String(section)).Controls(QLatin1String(label)).Caption();
    }
    static std::vector<QStringList> detail(qrep::Report& report) {
        std::vector<QStringList> rows;
        const auto& rs = report.DataSource();
        if (!rs || rs->RecordCount() == 0) return rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs->FieldCount(); ++i) row << rs->Value(i).toTextOrEmpty();
            rows.push_back(row);
        }
        return rows;
    }

    int m_order = 0;
    std::unique_ptr<frmSettlement> m_window;
};

TEST_F(SettlementSheet, LabelsAndDetailRecordsOfOneSettlement) {
    qrep::Report& report = m_window->PrepareSheet();
    const QStringList head = {"lblName", "lblAddress", "lblEmail", "lblPost", "lblTaxNum", "lblPhone", "lblBank", "lblFax",
                              "lblCountNum", "lblWorkSettNum", "lblWorkMainNum", "lblSettTime", "lblClieType",
                              "lblClient", "lblBegiTime", "lblRepaType", "lblVin", "lblLicense", "lblEngine", "lblModel",
                              "lblMileage", "lblUser", "lblClieAddress", "lblCliePhon", "lblPerson"};
    QStringList shown;
    for (const QString& name : head) shown << caption(report, "Section4", name.toLatin1().constData());
    // The order names its customer type 会员 by ID: it holds that type's name.
    EXPECT_EQ(shown, (QStringList{"Velmor汽修厂", "北京市朝阳区", "shop@velmor.cn", "100020", "110105", "010-8888",
                                  "工商银行", "010-9999", "6222", "NO.JS2026120001", "RO2026120005", "2026-12-12",
                                  "会员", "张三", "2026-12-01 09:30:00", "一般维修", "LSVAB1234", "京A12345", "EA888",
                                  "大众帕萨特2020", "52000", "王接待", "北京市海淀区", "13800000000", "李四"}));
    // The fixed captions keep their blanks.
    EXPECT_EQ(caption(report, "Section4", "Label9"), QStringLiteral("税   号:"));
    EXPECT_EQ(caption(report, "Section4", "Label15"), QStringLiteral("传   真:"));
    EXPECT_EQ(caption(report, "Section4", "lblUserTitle"), QStringLiteral("操作员"));

    // Labour 90 (fee 9, discount 9), supplementary 3 hours x 1, other 20:
    // S = 113, tax 6.78, settled 119.78.
    QStringList foot;
    for (const char* name : {"lblTimeCost", "lblSuppCost", "lblPartCost", "lblDiscSum", "lblTax", "lblSum", "lblCnText"})
        foot << caption(report, "Section5", name);
    EXPECT_EQ(foot, (QStringList{"9.00", "3.00", "0.00", "9.00", "6.78", "119.78", "壹佰壹拾玖元柒角捌分整"}));

    // Three blocks, the parts block with nothing but its title, header and total.
    const std::vector<QStringList> expected = {
        {"[ --- 工时费用明细 --- ]", "", "", "", "", "", ""},
        {"序号", "操作代码", "项目名称", "", "工时单价", "工时", "小计"},
        {"1", "BY01", "更换机油", "", "30.00", "2.00", "60.00"},
        {"2", "BY02", "四轮定位", "", "30.00", "1.00", "30.00"},
        {"", "", "", "", "", "合计：", "90.00"},
        {"[ --- 配件领用明细 --- ]", "", "", "", "", "", ""},
        {"序号", "配件号", "配件名", "单位", "单价", "数量", "小计"},
        {"", "", "", "", "", "合计：", "0.00"},
        {"[ --- 其他费用明细 --- ]", "", "", "", "", "", ""},
        {"序号", "费用编号", "收费名称", "", "", "", "小计"},
        {"1", "Q1", "洗车", "", "", "", "20.00"},
        {"", "", "", "", "", "合计：", "20.00"},
    };
    EXPECT_EQ(detail(report), expected);
    const auto& rs = report.DataSource();
    QStringList fields;
    for (int i = 0; i < rs->FieldCount(); ++i) fields << rs->FieldName(i);
    EXPECT_EQ(fields, (QStringList{"col1", "col2", "col3", "col4", "col5", "col6", "col7"}));

    // A second print fills the same report anew.
    qrep::Report& again = m_window->PrepareSheet();
    EXPECT_EQ(&again, &report);
    EXPECT_EQ(detail(again).size(), expected.size());
}

// Parts issued at four-decimal prices: the sheet prints each unit price as
// kept, each line to the cent, and a 合计 that is the sum of the printed
// lines (5.01 + 5.01 + 363.45), as the window's parts total.
TEST_F(SettlementSheet, FourDecimalPricesPrintAsKeptAndTheLinesAddUpToTheirTotal) {
    const int order = addOrder(QStringLiteral("RO2026120006"), 30, 0);
    addPart(order, "P1", "垫片", 15, "5.0055");
    addPart(order, "P2", "卡子", 15, "5.0055");
    addPart(order, "P3", "刹车片", 4, "363.45");
    frmSettlement w;
    w.Form_Load();
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("RO2026120006"), order);
    w.cmdOpenWorkMain_Click();
    EXPECT_EQ(w.txtPartSum->Caption(), QStringLiteral("373.47"));
    const std::vector<QStringList> rows = detail(w.PrepareSheet());
    const auto first = std::find_if(rows.begin(), rows.end(), [](const QStringList& r) {
        return r.value(0) == QStringLiteral("[ --- 配件领用明细 --- ]");
    });
    ASSERT_GE(rows.end() - first, 6);
    const std::vector<QStringList> parts(first + 2, first + 6);
    const std::vector<QStringList> expected = {
        {"1", "P1", "垫片", "个", "0.3337", "15", "5.01"},
        {"2", "P2", "卡子", "个", "0.3337", "15", "5.01"},
        {"3", "P3", "刹车片", "个", "90.8625", "4", "363.45"},
        {"", "", "", "", "", "合计：", "373.47"},
    };
    EXPECT_EQ(parts, expected);
}

// The fees stand right-aligned in their boxes as the estimate's do, the
// capitals from the left; the 备注: caption stands inside the remark's box.
TEST_F(SettlementSheet, FeesAlignAsTheEstimatesAndTheRemarkCaptionIsInsideItsBox) {
    const qrep::ReportSection& foot = m_window->PrepareSheet().Sections(QStringLiteral("Section5"));
    for (const char* name : {"lblTimeCost", "lblSuppCost", "lblPartCost", "lblDiscSum", "lblTax", "lblSum", "lblCnText"}) {
        SCOPED_TRACE(name);
        const qrep::ReportControl& value = foot.Controls(QLatin1String(name));
        EXPECT_EQ(value.Alignment(), QLatin1String(name) == QLatin1String("lblCnText") ? qrep::Align::Left : qrep::Align::Right);
    }
    const qrep::ReportControl* caption = nullptr;
    const qrep::ReportControl* box = nullptr;
    for (const qrep::ReportControl& c : foot.AllControls()) {
        if (c.Kind() == qrep::ControlKind::Label && c.Caption() == QStringLiteral("备注:")) caption = &c;
        if (c.Kind() == qrep::ControlKind::Box && c.Left() > 4000) box = &c;
    }
    ASSERT_TRUE(caption && box);
    const QRect inside(box->Left(), box->Top(), box->Width(), box->Height());
    EXPECT_TRUE(inside.contains(QRect(caption->Left(), caption->Top(), caption->Width(), caption->Height())));
    const qrep::ReportControl& remark = foot.Controls(QStringLiteral("lblRemark"));
    EXPECT_TRUE(inside.contains(QRect(remark.Left(), remark.Top(), remark.Width(), remark.Height())));
    EXPECT_GE(remark.Top(), caption->Top() + caption->Height());
}

TEST_F(SettlementSheet, TheDiscountLineAddsLabourAndPartsDiscounts) {
    m_window->txtTimeDiscSum->setCaption(QStringLiteral("9.00"));
    m_window->txtPartDiscSum->setCaption(QStringLiteral("0.455"));
    qrep::Report& report = m_window->PrepareSheet();
    EXPECT_EQ(caption(report, "Section5", "lblDiscSum"), QStringLiteral("9.46"));
}

// Only this test writes the file, and it removes it again.
TEST_F(SettlementSheet, TheRemarkFileBesideTheProgram) {
    QFile::remove(RemarkPath());
    EXPECT_EQ(frmSettlement::ReadSheetRemark(), QString());
    const QString terms = QStringLiteral("本结算单一式两联。\n保修期：三个月");
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    WriteRemark(gbk.encode(terms));
    EXPECT_EQ(frmSettlement::ReadSheetRemark(), terms);
    WriteRemark(QByteArray("\xEF\xBB\xBF") + terms.toUtf8());
    EXPECT_EQ(frmSettlement::ReadSheetRemark(), terms);
    qrep::Report& report = m_window->PrepareSheet();
    EXPECT_EQ(caption(report, "Section5", "lblRemark"), terms);
    EXPECT_TRUE(m_script.calls().empty());
    QFile::remove(RemarkPath());
}

TEST_F(SettlementSheet, CapitalsOfANegativeAmount) {
    EXPECT_EQ(frmSettlement::SheetCapitals(qv::Currency::fromRaw(-125000)), QStringLiteral("负壹拾贰元伍角零分整"));
    EXPECT_EQ(frmSettlement::SheetCapitals(qv::Currency()), QStringLiteral("零分整"));
    // A correction below the sheet's amounts is printed as its capitals.
    m_window->txtSum->setCaption(QStringLiteral("-3.5"));
    qrep::Report& report = m_window->PrepareSheet();
    EXPECT_EQ(caption(report, "Section5", "lblCnText"), QStringLiteral("负叁元伍角零分整"));
}

// The sheet on the job the print prepares: the shipped report paper (A4)
// turned landscape, with the job's own margins. A short order prints on one
// page at its own size, one of eight lines on one page drawn smaller, never
// below reading size (its 9-point text at 8 points), the fees right below
// the lines in both; one of ten lines, which would print smaller than that
// on one page, and a long one go on at full size, the fee block whole at
// the top of a page.
TEST_F(SettlementSheet, FitsThePrintableAreaOfTheJobThePrintPrepares) {
    const QDir artefacts(QStringLiteral(QORVANE_ARTEFACT_DIR));
    ASSERT_TRUE(artefacts.mkpath(QStringLiteral(".")));
    struct Case {
        int lines;   // labour lines; no parts or other costs
        int pages;
        bool shrunk;
    };
    for (const Case& c : {Case{1, 1, false}, Case{4, 1, false}, Case{8, 1, true}, Case{10, 2, false}, Case{40, 3, false}}) {
        SCOPED_TRACE(c.lines);
        clsSpread& items = m_window->ItemSpread();
        items.setMaxRows(c.lines);
        for (int n = 1; n <= c.lines; ++n)
            for (int col = 1; col <= 5; ++col) items.SetText(n, col, QStringLiteral("%1-%2").arg(n).arg(col));
        m_window->OtherSpread().setMaxRows(0);

        QPageLayout layout;
        QRectF printable;   // twips, on the paper
        int pages = 0;
        double scale = 0;
        int footTop = -1, footPage = -1, lastRowBottom = 0;
        const QString pdf = artefacts.filePath(QStringLiteral("prtWorkSett-%1.pdf").arg(c.lines));
        frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) {
            layout = job.pageLayout();
            printable = QRectF(layout.paintRect(QPageLayout::Point).topLeft() * 20,
                               layout.paintRect(QPageLayout::Point).size() * 20);
            const qrep::ReportRun run(report, printable.size(), QDateTime::currentDateTime());
            scale = run.Scale();
            for (int page = 0; page < run.PageCount(); ++page) {
                if (run.BandTop(page, QStringLiteral("Section5")) >= 0) {
                    footPage = page;
                    footTop = run.BandTop(page, QStringLiteral("Section5"));
                }
            }
            const int rows = 9 + c.lines;
            lastRowBottom = run.BandTop(0, QStringLiteral("Section1")) + rows * 345;
            job.setOutputFormat(QPrinter::PdfFormat);
            job.setOutputFileName(pdf);
            pages = report.PrintOn(job);
        });
        m_window->cmdPrint_Click();
        EXPECT_TRUE(m_script.calls().empty());
        EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
        // The job keeps margins of its own: the sheet is not drawn on the paper's edge.
        EXPECT_GT(printable.top(), 0);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(scale < 1, c.shrunk);
        EXPECT_LE(scale, 1);   // a sheet that fits is drawn at its own size, not enlarged
        if (c.shrunk) {
            EXPECT_GE(9 * scale, 8 - 1e-9);
        }
        if (c.pages == 1) {
            EXPECT_EQ(footPage, 0);
            EXPECT_EQ(footTop, lastRowBottom);
        } else {
            // Whole, at the top of the last page.
            EXPECT_EQ(footPage, c.pages - 1);
            EXPECT_LE(footTop + 2535, printable.height());
        }
    }
}

// Lines that leave just the fees' designed height on the page, and terms
// of many lines, which grow the fees' band past it: the fees and the terms
// go whole to the next page (too tall to draw the sheet smaller on one),
// every term drawn there, none cut at the page's foot.
TEST_F(SettlementSheet, GrownTermsAfterLinesThatLeaveTheFeesDesignedHeightGoWholeToTheNextPage) {
    const int lines = 4;
    clsSpread& items = m_window->ItemSpread();
    items.setMaxRows(lines);
    for (int n = 1; n <= lines; ++n)
        for (int col = 1; col <= 5; ++col) items.SetText(n, col, QStringLiteral("%1-%2").arg(n).arg(col));
    m_window->OtherSpread().setMaxRows(0);
    qrep::Report& report = m_window->PrepareSheet();
    const int head = report.Sections(QStringLiteral("Section4")).Height();
    const int fees = report.Sections(QStringLiteral("Section5")).Height();
    const int rows = 9 + lines;
    // The page: the head, the rows and the fees exactly; the sheet's own width.
    const double height = head + rows * 345 + fees;
    qv::test::RecordingPrinter paper;
    paper.setFullPage(true);
    paper.setPageLayout(QPageLayout(QPageSize(QSizeF(842, height / 20), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    {
        const qrep::ReportRun run(report, QSizeF(842 * 20, height), QDateTime::currentDateTime());
        ASSERT_EQ(run.PageCount(), 1) << "the lines and the fees as designed fill one page";
    }
    QStringList terms;
    for (int n = 1; n <= 20; ++n) terms << QStringLiteral("%1. 本单据结算后七日内凭单据可复核，逾期不予受理。").arg(n);
    report.Sections(5).Controls(QStringLiteral("lblRemark")).SetCaption(terms.join(u'\n'));
    const qrep::ReportRun run(report, QSizeF(842 * 20, height), QDateTime::currentDateTime());
    ASSERT_EQ(run.PageCount(), 2);
    EXPECT_EQ(run.BandTop(0, QStringLiteral("Section5")), -1);
    EXPECT_GE(run.BandTop(1, QStringLiteral("Section5")), 0);
    ASSERT_EQ(report.PrintOn(paper), 2);
    QString drawn;
    for (const auto& t : paper.texts())
        if (t.text.contains(QStringLiteral("复核"))) {
            EXPECT_EQ(t.page, 2) << qPrintable(t.text);
            drawn += t.text;
        }
    EXPECT_EQ(drawn, terms.join(QString()));
    EXPECT_EQ(paper.faults(), QStringList());
}

// What is drawn stays inside the printable area: the page image of a six-
// line sheet, at 96 dpi (15 twips a pixel), has no ink in the job's margins
// nor left of the sheet's own 1000 twips, and ink in the fee block's last
// row at the foot of the sheet.
TEST_F(SettlementSheet, EveryBandInsideThePrintableArea) {
    clsSpread& items = m_window->ItemSpread();
    items.setMaxRows(6);
    for (int n = 1; n <= 6; ++n)
        for (int col = 1; col <= 5; ++col) items.SetText(n, col, QStringLiteral("项目%1").arg(n));
    QPageLayout layout;
    QImage page;
    int pages = 0;
    frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) {
        layout = job.pageLayout();
        pages = report.RenderPages(layout, 96, [&](int index, const QImage& image) {
            if (index == 0) page = image.copy();
        });
    });
    m_window->cmdPrint_Click();
    ASSERT_EQ(pages, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("prtWorkSett.png"))));
    const QRect inside = layout.paintRectPixels(96);
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    int outside = 0, lowest = -1, leftmost = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (dark(x, y)) {
                if (!inside.contains(x, y)) ++outside;
                lowest = std::max(lowest, y);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_EQ(outside, 0);
    EXPECT_GE(leftmost, inside.left() + 1000 * 0.85 / 15 - 1);
    // The sheet reaches down near the foot of the printable area: it was
    // shrunk to fit, not cut or moved.
    EXPECT_GT(lowest, inside.bottom() - 2 * 345 / 15);
}

TEST_F(SettlementSheet, PrintShowsTheSheetLandscapeOnTheReportPaper) {
    SetMain(QStringLiteral("lngReportIndex=257"));
    QString shown;
    QPageLayout layout;
    std::size_t rows = 0;
    frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) {
        shown = report.Caption();
        layout = job.pageLayout();
        rows = detail(report).size();
    });
    m_window->cmdPrint_Click();
    EXPECT_EQ(shown, QStringLiteral("结算单打印"));
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(layout.pageSize().isEquivalentTo(modAPI::ReportPaper()));
    EXPECT_EQ(rows, 12u);
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(SettlementSheet, WithoutAPrinterTheNoticeAndNoPreview) {
    qv::test::PrinterScript none(false);
    bool shown = false;
    frmSettlement::SetReportShow([&](qrep::Report&, QPrinter&) { shown = true; });
    m_window->cmdPrint_Click();
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
}

TEST_F(SettlementSheet, OnAPaperLowerThanItsHeadTheHeadGoesOnOverPagesAndDrawErrorsShowTheParameterMessage) {
    // The document paper, 70 mm high, is lower than the report header even
    // at reading size: the sheet is drawn no smaller than that (its 9-point
    // text at 8 points), the head goes on on the next page under the title
    // and number there, and the lines follow it; every page inside the paper.
    SetMain(QStringLiteral("lngReportIndex=258"));
    int pages = 0;
    QSize paper;
    int lowest = -1;
    double scale = 0;
    std::vector<int> headTops, titleTops, lineTops;
    frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) {
        job.setPageOrientation(report.FittingOrientation(job.pageLayout()));
        const QRectF printable = job.pageLayout().paintRect(QPageLayout::Point);
        const qrep::ReportRun run(report, printable.size() * 20, QDateTime::currentDateTime());
        scale = run.Scale();
        for (int page = 0; page < run.PageCount(); ++page) {
            headTops.push_back(run.BandTop(page, QStringLiteral("Section4")));
            titleTops.push_back(run.BandTop(page, QStringLiteral("Section2")));
            lineTops.push_back(run.BandTop(page, QStringLiteral("Section1")));
        }
        paper = job.pageLayout().fullRectPixels(96).size();
        pages = report.RenderPages(job.pageLayout(), 96, [&](int, const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) lowest = std::max(lowest, y);
        });
    });
    m_window->cmdPrint_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_GE(9 * scale, 8 - 1e-9);
    ASSERT_GE(headTops.size(), 2u);
    EXPECT_EQ(pages, int(headTops.size()));
    // Page 1 the head's top with the sheet's own title; page 2 the title
    // and number, the rest of the head under them, then the lines.
    EXPECT_EQ(headTops[0], 0);
    EXPECT_EQ(titleTops[0], -1);
    EXPECT_EQ(lineTops[0], -1);
    EXPECT_EQ(titleTops[1], 0);
    EXPECT_EQ(headTops[1], 480);
    EXPECT_GT(lineTops[1], headTops[1]);
    EXPECT_GT(lowest, 0);
    EXPECT_LT(lowest, paper.height());

    // The report's own error event: the preview's gets the message, a
    // print's none, and the run time shows nothing of its own.
    m_script.clear();
    qrep::Report& report = m_window->PrepareSheet();
    for (int job : {qrep::JobPreview, qrep::JobPrint}) {
        bool showError = true;
        emit report.Error(job, qrep::ReportError(482, QStringLiteral("打印机忙")), &showError);
        EXPECT_FALSE(showError);
    }
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("[系统参数设置]中报表打印纸机设置不正确。"));
    EXPECT_EQ(m_script.calls()[0].detail, QStringLiteral("打印机忙"));
}

// The figure columns of the settlement and the estimate sheet (单价, 工时
// or 数量, 小计 and its 合计) stand right-aligned, digit under digit: a short
// figure ends where the longest of its column does, and each ends inside
// its column.
TEST(SheetFigures, StandRightAlignedOnTheSettlementAndTheEstimate) {
    struct Line {
        const char* price;
        const char* hours;
        const char* amount;
    };
    // Every figure differs from the others, so that each is found by its text.
    const std::vector<Line> lines{{"64.00", "1.50", "96.00"},
                                  {"1234567.80", "120.00", "12345678.90"},
                                  {"12.3456", "3.00", "37.04"},
                                  {"", "", "12345812.94"}};   // the total row
    struct Sheet {
        const char* name;
        qrep::ReportLayout (*layout)();
    };
    for (const Sheet& sheet : {Sheet{"结算单", &workshop::prtWorkSett}, Sheet{"估价单", &workshop::prtValuMain}}) {
        SCOPED_TRACE(sheet.name);
        qrep::Report report(sheet.layout());
        auto rows = qdb::NewRecordset();
        for (const char* field : {"col1", "col2", "col3", "col4", "col5", "col6", "col7"})
            rows->AppendField(QString::fromLatin1(field), qdb::FieldType::Text);
        int n = 0;
        for (const Line& line : lines) {
            rows->AddNew();
            const QStringList values{QString::number(++n), QStringLiteral("BY0%1").arg(n), QStringLiteral("更换机油"),
                                     QString(), QString::fromLatin1(line.price), QString::fromLatin1(line.hours),
                                     QString::fromLatin1(line.amount)};
            for (int i = 0; i < int(values.size()); ++i) rows->SetValue(i, qv::Variant(values[i]));
            rows->Update();
        }
        report.SetDataSource(rows);
        QString failed;
        QObject::connect(&report, &qrep::Report::Error, [&failed](int, const qrep::ReportError& e, bool*) {
            failed = e.description();
        });
        qv::test::RecordingPrinter paper;
        paper.setPageOrientation(QPageLayout::Landscape);   // the sheet and its designed margins
        ASSERT_GE(report.PrintOn(paper), 1) << qPrintable(failed);
        std::map<QString, int> columnOf;
        for (const Line& line : lines) {
            columnOf[QString::fromLatin1(line.price)] = 5;
            columnOf[QString::fromLatin1(line.hours)] = 6;
            columnOf[QString::fromLatin1(line.amount)] = 7;
        }
        columnOf.erase(QString());
        std::map<int, std::vector<const qv::test::RecordingPrinter::Text*>> drawn;
        for (const auto& t : paper.texts()) {
            const auto at = columnOf.find(t.text.trimmed());
            if (at != columnOf.end()) drawn[at->second].push_back(&t);
        }
        for (const auto& [column, texts] : drawn) {
            SCOPED_TRACE(testing::Message() << "col" << column);
            ASSERT_GE(texts.size(), 2u);
            for (const auto* t : texts) {
                EXPECT_NEAR(t->box.right(), texts.front()->box.right(), 1.0)
                    << qPrintable(t->text) << " beside " << qPrintable(texts.front()->text);
                EXPECT_LE(t->box.right(), t->room.right() + 0.5) << qPrintable(t->text);
            }
        }
        EXPECT_EQ(drawn.size(), 3u);
    }
}

} // namespace
