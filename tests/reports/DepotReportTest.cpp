// The depot stock report and the monthly ledger report: opening through
// the dispatcher with the chosen depot, the stock filters and order, the
// count and totals, the period steppers and their bounds, the ledger's
// totals; the pages of the four stock reports as the preview lays them out.

#include "reports/frmRptIOS.h"
#include "reports/frmRptStock.h"
#include "reports/UpDown.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"
#include "tests/reports/ReportPages.h"
#include "tests/shell/AppFixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using reports::frmRptIOS;
using reports::frmRptStock;

// Each test starts with today fixed at 2005-01-31 and three fresh parts: depot 2 holds all three
// and is open at March 2004, depot 3 holds nothing, and depot 1 has no open month and one stock
// row of its own.
class DepotReport : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The depot without an open month is given this date's month, January 2005, in its test.
        modMiniTools::SetToday(QDate(2005, 1, 31));
        for (const char* table : {"tb_Part_StorStru", "tb_Part_IOS", "tb_dict_part"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        // Only rows past ID 1 go, so the first depot and part type stay and IDs 2 and 3 can be
        // inserted again in every test.
        s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID>1"));
        s_db->exec(QStringLiteral("Delete From tb_sys_PartType Where ID>1"));
        // Zero year and month leave depot 1 without an open month.
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=0, intCurrMont=0 Where ID=1"));
        // The type list then holds three entries, the all-types entry, type 1 and this type 2, so
        // entry 2 selects A002 alone.
        s_db->exec(QStringLiteral("Insert Into tb_sys_PartType (ID, strPartType) Values (2, '电器')"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_Depot (ID, strDepot, intCurrYear, intCurrMont) Values "
                                  "(2, '二号库', 2004, 3), (3, '空库', 2004, 3)"));
        // A001 and B003 are type 1 and their names share the first two characters, which the name
        // filter case finds; every code contains a 0.
        Part(1, "A001", "刹车片", 1);
        Part(2, "A002", "火花塞", 2);
        Part(3, "B003", "刹车盘", 1);
        // In depot 2 the quantities total 5.5 + 2 + 10.25 = 17.75; the shelves A-1, B-1, C-1 put
        // A002, B003, A001 in shelf order, and the quantities 2, 5.5, 10.25 give A002, A001, B003.
        Stock(1, 2, 5.5, "C-1");
        Stock(2, 2, 2, "A-1");
        Stock(3, 2, 10.25, "B-1");
        // Its 99 pieces must appear in none of depot 2's lists or totals.
        Stock(1, 1, 99, "X");   // another depot
    }
    void TearDown() override {
        // Today is cleared before the base teardown so no later test sees the fixed date.
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static void Part(int id, const char* code, const char* name, int type) {
        s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName, sys_partType_ID, strProducer) "
                                  "Values (?,?,?,?,'德国')"),
                   {qv::Variant(id), qv::Variant(QLatin1String(code)), qv::Variant(QString::fromUtf8(name)),
                    qv::Variant(type)});
    }
    // The stock lists show the rows as they stand, pieces in part and all,
    // with no ledger month behind them.
    static inline const QStringList StockBreaks = {QStringLiteral("库存数量不是整数"),
                                                   QStringLiteral("库存数量与当前月度帐不符")};
    // The ledger report shows each month's row as written, whatever bills
    // or neighbouring months would have made it, in a depot of any month.
    static inline const QStringList LedgerBreaks = {
        QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度帐期末数量不等于期初加入减出"),
        QStringLiteral("月度进销存报表期末不等于期初加入减出"), QStringLiteral("月度帐晚于仓库当前会计月"),
        QStringLiteral("仓库无当前会计月"), QStringLiteral("库存数量不是整数"), QStringLiteral("库存数量与当前月度帐不符")};

    static void Stock(int part, int depot, double quantity, const char* shelf) {
        s_db->execBreaking(StockBreaks, QStringLiteral("Insert Into tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, strShelf) "
                                  "Values (?,?,?,?)"),
                   {qv::Variant(part), qv::Variant(depot), qv::Variant(quantity), qv::Variant(QLatin1String(shelf))});
    }
    // Every row has opening 1, in 2, out 3, amounts in 10.10 and out 20.20 and issue cost 5.05;
    // only the closing quantity and cost vary with the arguments.
    static void Ledger(int part, int depot, int year, int month, double quantityLeft, const char* costLeft) {
        s_db->execBreaking(LedgerBreaks, QStringLiteral("Insert Into tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, "
                                  "dblQuanInit, dblQuanLeft, dblQuanIn, dblQuanOut, curAmouIn, curAmouOut, "
                                  "curAmouCostOut, intAmouCostLeft) Values (?,?,?,?,1,?,2,3,'10.10','20.20',"
                                  "'5.05',?)"),
                   {qv::Variant(part), qv::Variant(depot), qv::Variant(year), qv::Variant(month),
                    qv::Variant(quantityLeft), qv::Variant(QLatin1String(costLeft))});
    }

    // A depot window as the dispatcher leaves it: depot set, then shown.
    template <class W>
    static std::unique_ptr<W> Open(int depot, const QString& name) {
        auto w = std::make_unique<W>();
        w->setProperty("DepotId", depot);
        w->setProperty("DepotName", name);
        w->show();
        return w;
    }
    static QStringList Column(reports::frmReport& w, int col, int rows) {
        QStringList texts;
        // Rows are 1-based; passing the data-row count leaves out the totals row that follows
        // them.
        for (int row = 1; row <= rows; ++row) texts << w.m_spdResult->GetText(row, col);
        return texts;
    }
};

// ---- the depot stock ----

struct StockCase {
    const char* name;
    int type;             // entry of the type list
    const char* code;
    const char* partName;
    int order;            // entry of the order list
    QStringList codes;    // listed, in order
};

TEST_F(DepotReport, TheStockIsNarrowedAndOrderedByThePaneWithCountAndTotal) {
    // Filters narrow together: type entry 1 with code A leaves only A001 of the type-1 parts, and
    // code 0, which every code contains, with 盘 in the name leaves B003. Order entries 0 to 3 sort
    // by shelf, code, name and quantity.
    const std::vector<StockCase> cases = {
        {"every type by code", 0, "", "", 1, {"A001", "A002", "B003"}},
        {"by shelf", 0, "", "", 0, {"A002", "B003", "A001"}},
        {"by quantity", 0, "", "", 3, {"A002", "A001", "B003"}},
        {"by name", 0, "", "", 2, {"A001", "B003", "A002"}},
        {"one type", 2, "", "", 1, {"A002"}},
        {"type and code", 1, "A", "", 1, {"A001"}},
        {"a name anywhere", 0, "", "刹车", 1, {"A001", "B003"}},
        {"code and name", 0, "0", "盘", 1, {"B003"}},
        {"a quote finds nothing and breaks nothing", 0, "A'", "", 1, {}},
    };
    auto w = Open<frmRptStock>(2, QStringLiteral("二号库"));
    EXPECT_EQ(w->lblDepotName->text(), QStringLiteral("当前库房：二号库"));
    ASSERT_EQ(w->cboPartType->ListCount(), 3);
    EXPECT_EQ(w->cboPartType->List(0), QStringLiteral("..所有类型.."));
    EXPECT_EQ(w->cboPartType->List(2), QStringLiteral("电器"));
    // A new window orders by shelf until another entry is chosen.
    EXPECT_EQ(w->cboOrder->ListIndex(), 0);
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        w->cboPartType->setListIndex(c.type);
        w->txtPartCode->setText(QString::fromUtf8(c.code));
        w->txtPartname->setText(QString::fromUtf8(c.partName));
        w->cboOrder->setListIndex(c.order);
        const int n = static_cast<int>(c.codes.size());
        // QueryReport returns the count of listed parts; the grid holds one more row, the totals
        // row, even when nothing matches.
        EXPECT_EQ(w->QueryReport(), n);
        ASSERT_EQ(w->m_spdResult->MaxRows(), n + 1);
        EXPECT_EQ(Column(*w, 2, n), c.codes);
        EXPECT_EQ(w->m_spdResult->GetText(n + 1, 1), QStringLiteral("总计："));
        EXPECT_EQ(w->lblCount->text(), QString::number(n));
    }
    EXPECT_TRUE(m_script.calls().empty());

    // Every part of the depot: the quantities total in column 7, two decimals.
    w->cboPartType->setListIndex(0);
    w->txtPartCode->setText(QString());
    w->txtPartname->setText(QString());
    // The order stays on the last case's entry 1, by code, so row 1 is A001 with 5.5 and row 4 is
    // the totals row with 17.75.
    w->cmdSearch_Click();
    EXPECT_EQ(w->m_spdResult->GetText(4, 7), QStringLiteral("17.75"));
    EXPECT_EQ(w->m_spdResult->GetText(1, 7), QStringLiteral("5.50"));
    EXPECT_EQ(w->spdReport->ColsFrozen(), 2);
    // Preview is enabled once there are rows; the empty depot below leaves it disabled.
    EXPECT_TRUE(w->cmdPreview->isEnabled());
}

TEST_F(DepotReport, ASearchAfterResetListsEveryTypeAndTheCountWaitsForIt) {
    auto w = Open<frmRptStock>(2, QStringLiteral("二号库"));
    w->cboPartType->setListIndex(2);
    w->txtPartCode->setText(QStringLiteral("A"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->lblCount->text(), QStringLiteral("1"));
    // Reset clears both lists to no entry and the grid to one row, but the count label keeps the
    // last search's 1 until the next query.
    w->cmdReset_Click();
    EXPECT_EQ(w->cboPartType->ListIndex(), -1);
    EXPECT_EQ(w->cboOrder->ListIndex(), -1);
    EXPECT_EQ(w->txtPartCode->Text(), QString());
    EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblDepotName->text(), QStringLiteral("当前库房：二号库"));
    // With no type entry chosen the query lists every type, and the three parts come out in code
    // order.
    EXPECT_EQ(w->QueryReport(), 3);
    EXPECT_EQ(Column(*w, 2, 3), QStringList({"A001", "A002", "B003"}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("3"));
}

TEST_F(DepotReport, ADepotWithoutStockShowsTheTotalsRowAlone) {
    auto w = Open<frmRptStock>(3, QStringLiteral("空库"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->m_spdResult->GetText(1, 1), QStringLiteral("总计："));
    // With no rows the totals cell still reads as 0.
    EXPECT_EQ(w->m_spdResult->GetDouble(1, 7), 0.0);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->cmdPreview->isEnabled());
    // The count holds five digits between 合计: and 项, in its own font.
    const QLabel* unit = w->findChild<QLabel*>(QStringLiteral("lblCountUnit"));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->text(), QStringLiteral("项"));
    const int fiveDigits = QFontMetrics(w->lblCount->font()).horizontalAdvance(QStringLiteral("99999"));
    EXPECT_LE(fiveDigits, w->lblCount->width());
    EXPECT_LE(w->lblCount->geometry().left() + fiveDigits, unit->geometry().left());
}

// ---- the monthly ledger ----

TEST_F(DepotReport, TheSteppersKeepWithinTheOpenMonthAndEarlierYears) {
    // Depot 2 is open at March 2004, so both steppers start there.
    auto w = Open<frmRptIOS>(2, QStringLiteral("二号库"));
    EXPECT_EQ(w->lblDepotName->text(), QStringLiteral("二号库当前会计月份："));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 3 月"));
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2004"));
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("3"));

    // In the open year the month stops at the open month; the year at the open year.
    w->updMonth->Step(1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("3"));
    w->updYear->Step(1);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2004"));
    // The first step moves from the number shown.
    w->updMonth->Step(-1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("2"));
    // Five steps down from 2 stop at 1, the lower bound in any year.
    for (int i = 0; i < 5; ++i) w->updMonth->Step(-1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("1"));

    // An earlier year steps to 12.
    w->updYear->Step(-1);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2003"));
    // From 1, fifteen steps up pass 12 and stay there.
    for (int i = 0; i < 15; ++i) w->updMonth->Step(1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("12"));
    // Back in the open year the month label waits for its stepper, which brings it into bounds.
    w->updYear->Step(1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("12"));
    // The first month step in the open year clamps to the open month, 3, rather than stepping 12
    // to 11.
    w->updMonth->Step(-1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("3"));

    // Not below 1999.
    for (int i = 0; i < 10; ++i) w->updYear->Step(-1);
    // Ten steps down from 2004 would reach 1994; the year stops at 1999.
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("1999"));
    w->updYear->Step(-1);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("1999"));

    // The arrows and keys step as a click does: a click on an arrow or on
    // the year shown gives the keyboard to the year's stepper.
    w->show();
    // Key clicks reach only the focus widget of the active window, so the form is made active
    // first.
    QApplication::setActiveWindow(w.get());
    // Focus starts on another button so that the click itself must move it to the year's stepper.
    w->cmdReset->widget()->setFocus();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(w->updYear->findChild<QWidget*>(QStringLiteral("up"))),
                      Qt::LeftButton);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2000"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("1999"));
    w->cmdReset->widget()->setFocus();
    QTest::mouseClick(w->lblYear->widget(), Qt::LeftButton);
    // Two steps up from 1999 give 2001.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2001"));
}

TEST_F(DepotReport, ADepotWithoutAnOpenMonthIsGivenTodaysFirst) {
    auto w = Open<frmRptIOS>(1, QStringLiteral("主仓库"));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2005年 1 月"));
    // Opening writes that month back to depot 1 as its open month: 2005 × 100 + 1 = 200501.
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select intCurrYear*100+intCurrMont From tb_sys_Depot Where ID=1")).toLong(),
              200501);
    EXPECT_EQ(w->lblYear->Caption(), QStringLiteral("2005"));
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("1"));
    // The open month is January, so the month cannot step up.
    w->updMonth->Step(1);
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("1"));
}

TEST_F(DepotReport, TheLedgerOfTheMonthAndDepotEndsInItsTotals) {
    // Only these first two rows are depot 2, 2004, month 2; the other three each differ in one
    // key.
    Ledger(3, 2, 2004, 2, 4, "12.34");
    Ledger(1, 2, 2004, 2, 1.5, "7.5");
    Ledger(2, 2, 2004, 3, 9, "1");    // another month
    Ledger(2, 1, 2004, 2, 9, "1");    // another depot
    Ledger(2, 2, 2003, 2, 9, "1");    // another year
    auto w = Open<frmRptIOS>(2, QStringLiteral("二号库"));
    // One step down from the open month 3 selects February 2004.
    w->updMonth->Step(-1);
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_spdResult->MaxRows(), 3);
    // Rows come in code order whatever order they were written in, then the totals row.
    EXPECT_EQ(Column(*w, 1, 3), QStringList({"A001", "B003", "总计："}));
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    // Columns 6 to 14: opening, closing, in, out, amounts in and out, opening, issue and closing cost.
    const QStringList totals = {"2", "5.5", "4", "6", "20.2", "40.4", "0", "10.1", "19.84"};
    for (int col = 6; col <= 14; ++col) {
        SCOPED_TRACE(col);
        // Summing from row 3 to row 3 reads the totals cell alone as a number.
        EXPECT_EQ(w->m_spdResult->GetSumByCol(col, 3, 3).toText(), totals[col - 6]);
        EXPECT_FALSE(w->m_spdResult->GetText(3, col).isEmpty());
    }
    // A001's closing cost 7.5 shows with two decimals.
    EXPECT_EQ(w->m_spdResult->GetText(1, 14), QStringLiteral("7.50"));
    EXPECT_EQ(w->spdReport->ColsFrozen(), 2);

    // A month without rows: the totals row alone.
    w->updMonth->Step(-1);
    // January 2004 has no rows, so the query returns 0.
    EXPECT_EQ(w->QueryReport(), 0);
    ASSERT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->m_spdResult->GetDouble(1, 6), 0.0);
    // 复位 empties the grid and keeps the period.
    w->cmdReset_Click();
    // The reset grid keeps one empty row, with no totals label in it.
    EXPECT_EQ(w->m_spdResult->MaxRows(), 1);
    EXPECT_EQ(w->m_spdResult->GetText(1, 1), QString());
    EXPECT_EQ(w->lblMonth->Caption(), QStringLiteral("1"));
    EXPECT_EQ(w->lblFiscMonth->text(), QStringLiteral("2004年 3 月"));
}

// ---- opening, pages, drawing ----

TEST_F(DepotReport, TheDispatcherOpensEachWithTheChosenDepotLoadedOnce) {
    // Both windows open as sub-windows of this main window's workspace.
    auto main = std::make_unique<shell::frmMDI>();
    main->show();
    int asked = 0;
    // The chooser counts its calls and always picks depot 2.
    shell::frmCommon::SetDepotChooser([&](QString& depot) {
        ++asked;
        depot = QStringLiteral("二号库");
        return 2;
    });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptStock"));
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptIOS"));
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmRptIOS"));   // open: comes forward, no second
    // One ask per window opened: the third call brings the open ledger forward without asking.
    EXPECT_EQ(asked, 2);
    frmRptStock* stock = nullptr;
    frmRptIOS* ledger = nullptr;
    int windows = 0;
    for (QMdiSubWindow* sub : main->Workspace()->subWindowList()) {
        ++windows;
        if (auto* s = qobject_cast<frmRptStock*>(sub->widget())) stock = s;
        if (auto* l = qobject_cast<frmRptIOS*>(sub->widget())) ledger = l;
    }
    EXPECT_EQ(windows, 2);
    ASSERT_TRUE(stock && ledger);
    EXPECT_EQ(stock->lblDepotName->text(), QStringLiteral("当前库房：二号库"));
    EXPECT_EQ(stock->cboOrder->ListCount(), 4);   // filled once
    EXPECT_EQ(ledger->lblFiscMonth->text(), QStringLiteral("2004年 3 月"));
    EXPECT_EQ(stock->QueryReport(), 3);
    // The sub-windows are deleted and the chooser cleared before the test ends, since the chooser
    // captures asked by reference.
    for (QMdiSubWindow* sub : main->Workspace()->subWindowList()) delete sub;
    shell::frmCommon::SetDepotChooser({});
}

struct PageCase {
    const char* window;
    QPageLayout::Orientation orientation;
    const char* title;
};

TEST_F(DepotReport, ThePreviewLaysOutPageOneOfEachStockReport) {
    // The two count reports open with depot 2 set as the depot reports do; each case reads page
    // one of its grid.
    const std::vector<PageCase> cases = {
        {"frmRptCountIn", QPageLayout::Portrait, "配件入库统计报表"},
        {"frmRptCountOut", QPageLayout::Portrait, "配件出库统计报表"},
        {"frmRptStock", QPageLayout::Landscape, "配件库存报表"},
        {"frmRptIOS", QPageLayout::Landscape, "配件月度进销存报表"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(QLatin1String(c.window), nullptr));
        // Every window named here must be a frmReport, or the case stops.
        auto* w = dynamic_cast<reports::frmReport*>(window.get());
        ASSERT_TRUE(w);
        window->setProperty("DepotId", 2);
        window->show();
        qv::test::PdfJob(w->m_spdResult->PrintJob());
        EXPECT_TRUE(qv::test::PreviewShows(w->m_spdResult.get(), [&] { w->cmdPreview_Click(); }));
        grid::SpreadPages& pages = grid::SpreadPages::Of(*w->spdReport);
        // refresh lays the pages out again before their orientation and grid area are read.
        pages.refresh();
        EXPECT_EQ(pages.orientation(), c.orientation);
        EXPECT_NEAR(pages.sheetPages().gridArea().left(), 2 * 566.928, 1.0);
        const QString page = qv::test::PageText(pages);
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("打印人：系统管理员")));
        EXPECT_EQ(w->windowTitle(), w->member().caption);

        // Drawn offscreen: the pane keeps its colour beside the grid.
        const QImage image = window->grab().toImage();
        // The pixel read is three pixels right of and above the pane's bottom-left corner.
        const QPoint pane = w->picSearch->geometry().bottomLeft() + QPoint(3, -3);
        EXPECT_EQ(QColor(image.pixel(pane)), QColor(0xF1, 0xF0, 0xFE));
    }
}

} // namespace
