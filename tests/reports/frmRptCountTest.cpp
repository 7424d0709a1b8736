// The parts receipt and issue statistics: audited documents of the range
// summed per part, the totals row, the frozen columns, an empty range and
// the issue statistics' own failure box.

#include "reports/frmReport.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/print/PageSource.h"
#include "platform/print/SheetPages.h"
#include "platform/ui/Twips.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/reports/ReportPages.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PdfWords.h"
#include "tests/shell/AppFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using reports::frmReport;

class CountReport : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(QDate(2005, 1, 31));
        // The documents a test left are taken away, lines and headers together.
        s_db->together([] {
            for (const char* table : {"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        });
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static std::unique_ptr<frmReport> Open(const reports::ReportMember& member) {
        auto window = std::make_unique<frmReport>(member);
        window->Form_Load();
        window->dtpBegin->setValue(QStringLiteral("2005-01-01"));
        window->dtpEnd->setValue(QStringLiteral("2005-01-31"));
        return window;
    }
    static const reports::ReportMember& Member(const char* name) {
        return *reports::FindReportMember(QLatin1String(name));
    }

    // The statistics read the lines of the documents alone: the documents
    // are written as they read them, without the prices, header sums and
    // audit marks the bill window and the audit would add, and with no
    // ledger posted from them.
    static inline const QStringList DocumentsBreak = {
        QStringLiteral("单据审核标记不符"), QStringLiteral("单据明细金额不等于数量乘单价"),
        QStringLiteral("单据金额合计与明细不符"), QStringLiteral("已审核单据无明细"),
        QStringLiteral("月度帐与已审核单据不符")};

    // A document header of the receipts ("In") or issues ("Out"); its id.
    static qv::Variant Bill(const QString& kind, int state, const QString& date) {
        s_db->execBreaking(DocumentsBreak, QStringLiteral("Insert Into tb_Bill_%1 (intState, dtmBillDate) Values (?,?)").arg(kind),
                   {qv::Variant(state), qv::Variant(date)});
        return s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_%1").arg(kind));
    }
    struct Line {
        const char* place;
        const char* make;
        double amount;
        const char* sum;
        const char* tax;
        const char* cost;
    };
    static void AddLine(const QString& kind, const qv::Variant& bill, const Line& l) {
        // A whole line in one write: an audited document's lines take no change.
        const bool issue = kind == QLatin1String("Out");
        ASSERT_EQ(s_db->execBreaking(DocumentsBreak, QStringLiteral("Insert Into tb_Bill_%1List (lngBillId, strPartCode, strPartName, "
                                            "strProdPlac, strMake, strModel, dblAmount, curSum, curTaxSum%2) "
                                            "Values (?,'P1','刹车片',?,?,'捷达',?,?,?%3)")
                                 .arg(kind, issue ? QStringLiteral(", curCostPric") : QString(),
                                      issue ? QStringLiteral(",?") : QString()),
                             issue ? vkStore::Params{bill, qv::Variant(QString::fromUtf8(l.place)), qv::Variant(QString::fromUtf8(l.make)),
                                                     qv::Variant(l.amount), qv::Variant(QString::fromLatin1(l.sum)),
                                                     qv::Variant(QString::fromLatin1(l.tax)), qv::Variant(QString::fromLatin1(l.cost))}
                                   : vkStore::Params{bill, qv::Variant(QString::fromUtf8(l.place)), qv::Variant(QString::fromUtf8(l.make)),
                                                     qv::Variant(l.amount), qv::Variant(QString::fromLatin1(l.sum)),
                                                     qv::Variant(QString::fromLatin1(l.tax))}),
                  1);
    }
    // The money a cell holds, as the totals read it.
    static QString Money(frmReport& w, int row, int col) {
        return w.m_spdResult->GetSumByCol(col, row, row).toText();
    }
};

// The same documents counted as receipts and as issues.
TEST_F(CountReport, AuditedLinesOfTheRangeAreSummedPerPartWithTheirTotals) {
    for (const char* name : {"In", "Out"}) {
        const QString kind = QLatin1String(name);
        SCOPED_TRACE(kind.toStdString());
        const bool issues = kind == QLatin1String("Out");
        const qv::Variant a = Bill(kind, 2, QStringLiteral("2005-01-01"));
        AddLine(kind, a, {"德国", "大众", 2, "100.10", "17.02", "40.05"});
        // The end day counts whole.
        const qv::Variant b = Bill(kind, 2, QStringLiteral("2005-01-31 18:00:00"));
        AddLine(kind, b, {"德国", "大众", 1.5, "50.05", "8.51", "40.10"});
        AddLine(kind, b, {"日本", "大众", 1, "10", "1", "5"});     // another origin
        AddLine(kind, b, {"德国", "丰田", 0.2534, "3", "0.5", "2"}); // another make
        AddLine(kind, Bill(kind, 1, QStringLiteral("2005-01-15")), {"德国", "大众", 100, "1", "1", "1"});
        AddLine(kind, Bill(kind, 2, QStringLiteral("2005-02-01")), {"德国", "大众", 100, "1", "1", "1"});
        AddLine(kind, Bill(kind, 2, QStringLiteral("2004-12-31 23:59:59")), {"德国", "大众", 100, "1", "1", "1"});

        auto w = Open(Member(issues ? "frmRptCountOut" : "frmRptCountIn"));
        w->cmdSearch_Click();
        EXPECT_EQ(w->QueryReport(), 3);
        EXPECT_TRUE(w->cmdPreview->isEnabled());
        ASSERT_EQ(w->m_spdResult->MaxRows(), 4);
        std::map<QString, int> rows;   // origin and make → row
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(w->m_spdResult->GetText(row, 1), QStringLiteral("P1"));
            EXPECT_EQ(w->m_spdResult->GetText(row, 5), QStringLiteral("捷达"));
            rows[w->m_spdResult->GetText(row, 3) + w->m_spdResult->GetText(row, 4)] = row;
        }
        ASSERT_EQ(rows.size(), 3u);
        const int merged = rows[QStringLiteral("德国大众")];
        ASSERT_GT(merged, 0);
        EXPECT_DOUBLE_EQ(w->m_spdResult->GetDouble(merged, 6), 3.5);
        EXPECT_EQ(Money(*w, merged, 7), QStringLiteral("150.15"));
        // Issues: the cost of each line (cost × quantity), then the tax.
        const int taxCol = issues ? 9 : 8;
        EXPECT_EQ(Money(*w, merged, taxCol), QStringLiteral("25.53"));
        if (issues) {
            EXPECT_EQ(Money(*w, merged, 8), QStringLiteral("140.25"));   // 2 × 40.05 + 1.5 × 40.10
        }

        EXPECT_EQ(w->m_spdResult->GetText(4, 1), QStringLiteral("总计："));
        // Quantities of the receipts are plain cells and total to four decimals;
        // the issues' are number cells of two.
        EXPECT_EQ(Money(*w, 4, 6), issues ? QStringLiteral("4.75") : QStringLiteral("4.7534"));
        EXPECT_EQ(Money(*w, 4, 7), QStringLiteral("163.15"));
        EXPECT_EQ(Money(*w, 4, taxCol), QStringLiteral("27.03"));
        if (issues) {
            EXPECT_EQ(Money(*w, 4, 8), QStringLiteral("145.76"));   // 0.2534 × 2 = 0.5068
        }
        EXPECT_EQ(w->m_spdResult->GetText(4, issues ? 10 : 9), QString());
        // Amounts show two decimals; the first two columns stay in place.
        EXPECT_EQ(w->m_spdResult->GetText(rows[QStringLiteral("日本大众")], 7), QStringLiteral("10.00"));
        EXPECT_EQ(w->spdReport->ColsFrozen(), 2);
        EXPECT_EQ(w->spdReport->RowsFrozen(), 0);
        EXPECT_TRUE(m_script.calls().empty());
    }
}

// One part of a 40-character name and model among 120 keeps the figures
// with their rows. On screen, in a report as wide as a 1280-pixel main
// window, every column stays inside the grid, the long texts showing their
// start and their whole in the cell's tooltip. On A4 the long row wraps its
// texts in a taller row and each row's name prints on its amount's page.
TEST_F(CountReport, ALongNameKeepsTheFiguresWithTheirRows) {
    const QString name = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器及安装附件全套原厂正品配件");
    const QString model = QStringLiteral("奇骏二点五升无级变速四驱至尊版七座豪华型天窗导航倒车影像全景款式二零二四年款式样");
    ASSERT_EQ(name.size(), 40);
    ASSERT_EQ(model.size(), 40);
    const qv::Variant bill = Bill(QStringLiteral("In"), 2, QStringLiteral("2005-01-10"));
    for (int i = 1; i <= 120; ++i)
        s_db->execBreaking(DocumentsBreak, QStringLiteral("Insert Into tb_Bill_InList (lngBillId, strPartCode, strPartName, strProdPlac, "
                                  "strMake, strModel, dblAmount, curSum, curTaxSum) Values (?,?,?,'广州','东风日产',?,1,"
                                  "12.5,1.25)"),
                   {bill, qv::Variant(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))),
                    qv::Variant(i == 7 ? name : QStringLiteral("刹车片")),
                    qv::Variant(i == 7 ? model : QStringLiteral("捷达"))});

    auto w = Open(Member("frmRptCountIn"));
    w->resize(1270, 900);   // maximised in a main window 1280 pixels wide
    w->show();
    ASSERT_EQ(w->QueryReport(), 100);
    w->ReadAll();
    vaSpread& grid = *w->spdReport;
    ASSERT_EQ(grid.MaxRows(), 121);
    int longRow = 0;
    for (int row = 1; row <= 120; ++row)
        if (w->m_spdResult->GetText(row, 2) == name) longRow = row;
    ASSERT_GT(longRow, 0);
    EXPECT_LE(grid.ColumnsWidth(), grid.width());
    EXPECT_EQ(grid.CellToolTip(longRow, 2), name);
    EXPECT_EQ(grid.CellToolTip(longRow, 5), model);
    for (int col : {1, 3, 4, 6, 7, 8}) EXPECT_EQ(grid.CellToolTip(longRow, col), QString()) << col;
    EXPECT_EQ(grid.CellToolTip(longRow + (longRow > 1 ? -1 : 1), 2), QString());

    qv::test::PdfJob(w->m_spdResult->PrintJob());
    ASSERT_TRUE(qv::test::PreviewShows(w->m_spdResult.get(), [&] { w->cmdPreview_Click(); }));
    grid::SpreadPages& pages = grid::SpreadPages::Of(grid);
    pages.refresh();
    const qv::print::SheetPages& paper = pages.sheetPages();
    EXPECT_GT(pages.pageCount(), 1);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        EXPECT_EQ(paper.pageOfCell(2, row), paper.pageOfCell(7, row)) << row;
        EXPECT_EQ(paper.pageOfCell(5, row), paper.pageOfCell(8, row)) << row;
    }
    EXPECT_EQ(paper.pageCols(pages.pageCount()), paper.pageCols(1));
    EXPECT_GT(paper.rowHeight(longRow), paper.rowHeight(longRow == 1 ? 2 : 1));
}

// A total one digit longer than any row (132797.82 over rows of 33199.45,
// 17263.74 over 4315.93) shows whole on screen, in a report as wide as a
// 1280-pixel main window, and prints whole on A4: no rule through a figure.
TEST_F(CountReport, ATotalLongerThanItsRowsShowsAndPrintsWhole) {
    const qv::Variant b = Bill(QStringLiteral("In"), 2, QStringLiteral("2005-01-10"));
    const char* const makes[] = {"大众", "丰田", "本田", "日产"};
    for (int i = 0; i < 4; ++i)
        AddLine(QStringLiteral("In"), b, {"德国", makes[i], 1, i < 2 ? "33199.45" : "33199.46", i % 2 ? "4315.94" : "4315.93", "0"});
    // A name and model of 40 characters: the page narrows their columns.
    s_db->exec(QStringLiteral("Update tb_Bill_InList Set strPartName=?, strModel=? Where strMake='大众'"),
               {qv::Variant(QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器及安装附件全套原厂正品配件")),
                qv::Variant(QStringLiteral("奇骏二点五升无级变速四驱至尊版七座豪华型天窗导航倒车影像全景款式二零二四年款式样"))});
    auto w = Open(Member("frmRptCountIn"));
    w->resize(1270, 900);
    w->show();
    ASSERT_EQ(w->QueryReport(), 4);
    clsSpread& grid = *w->m_spdResult;
    ASSERT_EQ(grid.MaxRows(), 5);
    EXPECT_EQ(grid.GetText(5, 7), QStringLiteral("132797.82"));
    EXPECT_EQ(grid.GetText(5, 8), QStringLiteral("17263.74"));
    const QFontMetricsF metrics(w->spdReport->font());
    for (int col : {6, 7, 8})
        for (int row = 1; row <= 5; ++row) {
            const QString text = grid.GetText(row, col);
            EXPECT_LE(metrics.horizontalAdvance(text) + 4,
                      qv::ui::TwipsToPixelsF(vaSpread::ColWidthToTwips(grid.GetColWidth(col))))
                << text.toStdString();
        }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("totals.pdf"));
    qv::test::PdfJob(grid.PrintJob(), pdf);
    ASSERT_TRUE(qv::test::PreviewShows(&grid, [&] { w->cmdPreview_Click(); }));
    grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdReport);
    pages.refresh();
    qv::print::PrintPages(pages, grid.PrintJob(), 1, pages.pageCount());
    EXPECT_EQ(qv::test::FiguresCutInPdf(pdf), QStringList());
}

// The totals add the rows as they show: 73.93 + 977.60 + 1.34 = 1052.87,
// not the 1052.86 of the values read (73.927 + 977.6 + 1.336).
TEST_F(CountReport, TotalsAddTheRowsAsTheyShowThem) {
    const qv::Variant b = Bill(QStringLiteral("Out"), 2, QStringLiteral("2005-01-10"));
    AddLine(QStringLiteral("Out"), b, {"德国", "大众", 1, "80.004", "0", "73.927"});
    AddLine(QStringLiteral("Out"), b, {"德国", "丰田", 1, "1000.003", "0", "977.6"});
    AddLine(QStringLiteral("Out"), b, {"德国", "本田", 1, "2.003", "0", "1.336"});
    auto w = Open(Member("frmRptCountOut"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_spdResult->MaxRows(), 4);
    QStringList costs;
    for (int row = 1; row <= 3; ++row) costs << w->m_spdResult->GetText(row, 8);
    costs.sort();
    EXPECT_EQ(costs, (QStringList{"1.34", "73.93", "977.60"}));
    EXPECT_EQ(w->m_spdResult->GetText(4, 8), QStringLiteral("1052.87"));
    EXPECT_EQ(w->m_spdResult->GetText(4, 7), QStringLiteral("1082.00"));   // 80.00 + 1000.00 + 2.00, not 1082.01
}

// A range that ends before it begins is refused with the analyses' box,
// and the earlier result stays as it was, totals and all.
TEST_F(CountReport, AReversedRangeIsRefusedAndKeepsTheEarlierResult) {
    AddLine(QStringLiteral("Out"), Bill(QStringLiteral("Out"), 2, QStringLiteral("2005-01-10")),
            {"德国", "大众", 1, "10", "1", "5"});
    auto w = Open(Member("frmRptCountOut"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_spdResult->MaxRows(), 2);
    w->dtpBegin->setValue(QStringLiteral("2105-01-13"));
    w->cmdSearch_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("结束日期不能小于开始日期，请重新选择日期范围。"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("错误"));
    ASSERT_EQ(w->m_spdResult->MaxRows(), 2);
    EXPECT_EQ(w->m_spdResult->GetText(1, 7), QStringLiteral("10.00"));
    EXPECT_EQ(w->m_spdResult->GetText(2, 7), QStringLiteral("10.00"));
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    // The same day at both ends is a range.
    w->dtpBegin->setValue(QStringLiteral("2005-01-31"));
    w->cmdSearch_Click();
    EXPECT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
}

TEST_F(CountReport, ARangeWithoutDocumentsGivesTheTotalsRowAloneAndLeavesPrintOff) {
    AddLine(QStringLiteral("Out"), Bill(QStringLiteral("Out"), 2, QStringLiteral("2004-06-01")),
            {"德国", "大众", 1, "1", "1", "1"});
    for (const char* name : {"frmRptCountIn", "frmRptCountOut"}) {
        SCOPED_TRACE(name);
        auto w = Open(Member(name));
        w->cmdSearch_Click();
        ASSERT_EQ(w->m_spdResult->MaxRows(), 1);
        EXPECT_EQ(w->m_spdResult->GetText(1, 1), QStringLiteral("总计："));
        EXPECT_EQ(Money(*w, 1, 7), QStringLiteral("0"));
        EXPECT_FALSE(w->m_spdResult->GetText(1, 7).isEmpty());
        EXPECT_FALSE(w->cmdPreview->isEnabled());
    }
}

TEST_F(CountReport, TheIssueStatisticsShowThePlainBoxWithItsIconOnAFailureAndKeepTheGrid) {
    reports::ReportMember broken = Member("frmRptCountOut");
    broken.fixedSql = QStringLiteral("Select x1.strPartCode from tb_no_such_list x1,tb_bill_Out x2 Where x2.intState=2");
    auto w = Open(broken);
    w->m_spdResult->SetText(1, 1, QStringLiteral("before"));
    // The plain message itself, not the recorder the fixture puts in its
    // place: it comes in the program's own box, OK alone with its icon.
    records::SetPlainMessageHandler({});
    EXPECT_EQ(w->QueryReport(), -1);
    // The data object reported the statement first.
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(m_script.calls()[1].message, QStringLiteral("执行查询出错，可能为输入非法字符。"));
    EXPECT_EQ(m_script.calls()[1].style, 64);
    EXPECT_EQ(w->m_spdResult->GetText(1, 1), QStringLiteral("before"));
    EXPECT_FALSE(w->cmdPreview->isEnabled());

    // The receipt statistics keep the frame's way: no box of their own
    // beside the data object's.
    reports::ReportMember brokenIn = Member("frmRptCountIn");
    brokenIn.fixedSql = broken.fixedSql;
    auto in = Open(brokenIn);
    EXPECT_EQ(in->QueryReport(), 0);
    EXPECT_EQ(m_script.calls().size(), 3u);
    EXPECT_EQ(m_script.calls().back().style, 48);
}

TEST_F(CountReport, ThePaneHoldsTheDateFrameAloneAndResetClearsIt) {
    for (const char* name : {"frmRptCountIn", "frmRptCountOut"}) {
        SCOPED_TRACE(name);
        auto w = Open(Member(name));
        w->show();
        EXPECT_FALSE(w->optCondition[0]->visible());
        EXPECT_FALSE(w->optCondition[1]->visible());
        EXPECT_TRUE(w->famCondition[0]->isVisible());
        EXPECT_FALSE(w->famCondition[1]->isVisible());
        auto* caption = w->famCondition[0]->findChild<QLabel*>(QStringLiteral("famCaption"));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), Member(name).dateCaption);
        // The issue statistics keep 复位 in the button bar.
        const bool inBar = w->Frame3->isAncestorOf(qv::ctl::TabStop(w->cmdReset).widget());
        EXPECT_EQ(inBar, std::string(name) == "frmRptCountOut");
        w->cmdSearch_Click();
        w->cmdReset_Click();
        EXPECT_EQ(w->dtpBegin->Value(), QStringLiteral("2005-01-31"));
        EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
        EXPECT_EQ(w->m_spdResult->GetText(1, 1), QString());
    }
}

} // namespace
