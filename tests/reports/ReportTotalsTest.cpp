// Every report with a totals row, over one small workshop whose figures
// round differently one by one and in sum (halves of a cent): the totals
// row is the sum of the cells shown above it, and the issue statistics'
// cost is the ledger's, line by line rounded once to the cent.

#include "reports/frmReport.h"
#include "reports/frmRptIOS.h"
#include "reports/frmRptStock.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "stock/modCircSQL.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>

namespace {

using reports::frmReport;
using qv::Currency;

class ReportTotals : public qv::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        modMiniTools::SetToday(QDate(2005, 1, 31));
        // The last test's bills go with their lines, as one write.
        s_db->together([] {
            for (const char* table : {"tb_Financy_Sett", "tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out",
                                      "tb_Part_StorStru", "tb_Part_IOS", "tb_dict_part"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        });
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2005, intCurrMont=1 Where ID=1"));
        // Half cents on purpose: stock in part-pieces with no ledger month,
        // debts of half a cent on settlements of no order, and bills that
        // carry only the lines the reports read (no audit marks, prices or
        // header sums).
        const QStringList stockBreaks = {QStringLiteral("库存数量不是整数"), QStringLiteral("库存数量与当前月度帐不符")};
        const QStringList debtBreaks = {QStringLiteral("金额超过两位小数 tb_Financy_Sett.dblWillPay"),
                                        QStringLiteral("委托书有多张结算单")};
        const char* codes[] = {"P001", "P002", "P003"};
        for (int part = 1; part <= 3; ++part) {
            s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName, sys_partType_ID, strProducer) "
                                      "Values (?,?,'配件',1,'德国')"),
                       {qv::Variant(part), qv::Variant(QLatin1String(codes[part - 1]))});
            // Half a cent of stock and of debt on each: three cells of 0.01, where the sum 0.015 shows 0.02.
            s_db->execBreaking(stockBreaks,
                               QStringLiteral("Insert Into tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft) Values (?,1,0.005)"),
                       {qv::Variant(part)});
            s_db->execBreaking(debtBreaks, QStringLiteral("Insert Into tb_Financy_Sett (strSettNumb, strSettType, dblSettSum, dblPayed, "
                                      "dblWillPay, dtmSettTime, strCustom) Values (?,'普通结算',1,0,0.005,"
                                      "'2005-01-10 10:00:00','客户')"),
                       {qv::Variant(QStringLiteral("JS%1").arg(part))});
        }
        // A receipt: each part's line half a cent of amount and tax.
        const qv::Variant in = Bill(QStringLiteral("In"));
        for (int part = 1; part <= 3; ++part) Line(QStringLiteral("In"), in, part, codes[part - 1], 0.125, "0");
        // An issue: P001 three lines at 10.3855 (72.6985, 10.3855, 20.771: 72.70 + 10.39 + 20.77 = 103.86), P002
        // one at half a cent, P003 three at 0.3333 (0.33 each: 0.99, where their sum 0.9999 is 1.00).
        const qv::Variant out = Bill(QStringLiteral("Out"));
        for (double quantity : {7, 1, 2}) Line(QStringLiteral("Out"), out, 1, "P001", quantity, "10.3855");
        Line(QStringLiteral("Out"), out, 2, "P002", 1, "0.005");
        for (int i = 0; i < 3; ++i) Line(QStringLiteral("Out"), out, 3, "P003", 1, "0.3333");
        // The ledger of January, posted from the issue's lines as an audit posts them.
        auto lines = records::OpenSet({QString(), QStringLiteral("Select * From tb_Bill_OutList"), {}});
        ASSERT_TRUE(lines);
        // Posted from the fixture's unaudited issue over its half-piece stock,
        // the ledger has no audited bill behind it and goes below nothing in
        // value: those rows are the fixture's.
        bool posted = false;
        s_db->guard().Write(s_db->path(), [&] { posted = modCircSQL::UpdateIOS(1, 2005, 1, 2, lines.get()); },
                            {QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("成本或库存金额为负")});
        ASSERT_TRUE(posted);
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static inline const QStringList BillBreaks = {
        QStringLiteral("单据审核标记不符"), QStringLiteral("已审核单据无明细"), QStringLiteral("单据明细金额不等于数量乘单价"),
        QStringLiteral("单据金额合计与明细不符"), QStringLiteral("月度帐与已审核单据不符")};

    static qv::Variant Bill(const QString& kind) {
        s_db->execBreaking(BillBreaks, QStringLiteral("Insert Into tb_Bill_%1 (intState, dtmBillDate, lngDepotId, strSelfName) "
                                                       "Values (2,'2005-01-10',1,'主仓库')").arg(kind));
        return s_db->scalar(QStringLiteral("Select Max(ID) From tb_Bill_%1").arg(kind));
    }
    static void Line(const QString& kind, const qv::Variant& bill, int part, const char* code, double quantity,
                     const char* cost) {
        ASSERT_EQ(s_db->execBreaking(BillBreaks, QStringLiteral("Insert Into tb_Bill_%1List (lngBillId, lngPartId, strPartCode, strPartName, "
                                            "strProdPlac, strMake, strModel, dblAmount, curSum, curPrice, curTaxSum, "
                                            "curCostPric) Values (?,?,?,'配件','德国','大众','捷达',?,0.005,1,0.005,?)")
                                 .arg(kind),
                             {bill, qv::Variant(part), qv::Variant(QLatin1String(code)), qv::Variant(quantity),
                              qv::Variant(QLatin1String(cost))}),
                  1);
    }

    static std::unique_ptr<frmReport> Open(const QString& name) {
        std::unique_ptr<frmReport> w;
        if (name == QLatin1String("frmRptStock")) w = std::make_unique<reports::frmRptStock>();
        else if (name == QLatin1String("frmRptIOS")) w = std::make_unique<reports::frmRptIOS>();
        if (w) {
            w->setProperty("DepotId", 1);
            w->setProperty("DepotName", QStringLiteral("主仓库"));
            w->show();
            return w;
        }
        w = std::make_unique<frmReport>(*reports::FindReportMember(name));
        w->Form_Load();
        w->dtpBegin->setValue(QStringLiteral("2005-01-01"));
        w->dtpEnd->setValue(QStringLiteral("2005-01-31"));
        return w;
    }
    // The part codes of the rows and a column's cells beside them.
    static std::map<QString, QString> ByPart(frmReport& w, int col) {
        std::map<QString, QString> cells;
        for (int row = 1; row < w.m_spdResult->MaxRows(); ++row)
            cells[w.m_spdResult->GetText(row, 1)] = w.m_spdResult->GetText(row, col);
        return cells;
    }
};

struct TotalsCase {
    const char* member;
    int first;               // the totals row's first and last column
    QStringList totals;      // as shown, first to last
};

TEST_F(ReportTotals, EveryTotalsRowIsTheSumOfTheCellsShownAboveIt) {
    const std::vector<TotalsCase> cases = {
        {"frmRptWill", 6, {"0.03"}},
        // Receipt quantities are plain cells: their total keeps the decimals they show.
        {"frmRptCountIn", 6, {"0.375", "0.03", "0.03"}},
        {"frmRptCountOut", 6, {"14.00", "0.05", "104.86", "0.05"}},
        {"frmRptStock", 7, {"0.03"}},
        // Opening and closing, in and out, the amounts, then opening, issue and closing cost.
        {"frmRptIOS", 6, {"0.00", "-14.00", "0.00", "14.00", "0.00", "0.05", "0.00", "104.86", "-104.86"}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.member);
        auto w = Open(QLatin1String(c.member));
        if (QLatin1String(c.member) == QLatin1String("frmRptWill")) w->optCondition[1]->setValue(true);
        w->cmdSearch_Click();
        qv::test::IdleUntil([&] { return w->ReadComplete(); });
        clsSpread& grid = *w->m_spdResult;
        const int total = grid.MaxRows();
        ASSERT_EQ(total, 4);
        ASSERT_EQ(grid.GetText(total, 1), QStringLiteral("总计："));
        for (int i = 0; i < c.totals.size(); ++i) {
            const int col = c.first + i;
            SCOPED_TRACE(col);
            Currency shown;
            for (int row = 1; row < total; ++row) shown += qv::ValToCurrency(grid.GetText(row, col));
            EXPECT_EQ(grid.GetText(total, col), c.totals[i]);
            EXPECT_EQ(qv::ValToCurrency(grid.GetText(total, col)), shown);
        }
    }
}

// The issue statistics and the ledger of the same month agree part by part.
TEST_F(ReportTotals, TheIssueCostIsTheLedgersLineByLine) {
    auto issues = Open(QStringLiteral("frmRptCountOut"));
    issues->cmdSearch_Click();
    auto ledger = Open(QStringLiteral("frmRptIOS"));
    ledger->cmdSearch_Click();
    const std::map<QString, QString> expected = {{"P001", "103.86"}, {"P002", "0.01"}, {"P003", "0.99"}};
    EXPECT_EQ(ByPart(*issues, 8), expected);
    EXPECT_EQ(ByPart(*ledger, 13), expected);
}

} // namespace
