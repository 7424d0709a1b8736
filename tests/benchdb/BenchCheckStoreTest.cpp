// The checker on stores the program wrote itself: a new file from the
// creation library, and a small store whose bills a clerk entered and
// audited through the bill record (numbers, the month question, posting),
// in two depots open in different months. No rule is broken in either.

#include "tests/stock/StockFixture.h"

#include "grid/cTran.h"
#include "platform/db/Connection.h"
#include "grid/clsSpread.h"
#include "stock/clsBillTran.h"
#include "stock/frmCheckRpt.h"
#include "stock/modCircSQL.h"
#include "tests/shell/AppFixture.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/makedb/CreateDatabase.h"

#include <QTemporaryDir>

namespace {

using stocktest::Line;

class ClerkStore : public stocktest::StockTest {
public:
    void SetUp() override {
        StockTest::SetUp();
        // Only what a clerk enters: no repair order without its times, and
        // the supplier and customer the bills name.
        exec("Delete From tb_Work_Main");
        exec("Insert Into tb_dict_provide (ID, strCode, strProvide) Values (7, 'S7', '对方')");
        exec("Insert Into tb_client_owner (ID, strCode, strCustom) Values (9, 'C9', '对方')");
        modMiniTools::SetToday(QDate(2026, 12, 13));
    }

    // A bill of the type as the header dialog and the detail window store
    // it: the header through the record with its new number, the lines and
    // the header's sums. Dated today.
    int enter(int tranType, int depot, int budd, const std::vector<Line>& lines) {
        grid::cTran tran;
        tran.GetTranById(tranType);
        const QString today = qv::DateText(modMiniTools::Today());
        stock::clsBillTran bill;
        bill.setBillType(tran.TheType());
        bill.setTranType(tranType);
        bill.setLngDepotId(depot);
        bill.setLngBuddId(budd);
        bill.setStrSeqWater(modMiniTools::NewBillNumber(tranType, depot));
        bill.setDtmBillDate(today);
        bill.setDtmimpoDate(today);
        bill.setIntState(1);
        bill.setStrSelfName(QStringLiteral("主仓库"));
        bill.setStrBuddName(QStringLiteral("对方"));
        bill.setStrValue1(gstrUserName);
        const int id = bill.Save(1);
        EXPECT_GT(id, 0);
        const QString head = bill.HeadTable();
        double sum = 0, cost = 0;
        int serial = 0;
        // The detail window saves the lines with the header's sums.
        db->together([&] {
            for (const Line& l : lines) {
                exec(QStringLiteral("Insert Into ") + head
                         + QStringLiteral("List (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strUnit,strShelf,"
                                          "dblAmount,curPrice,curSum,curCostPric,curTaxSum) Values (?,?,?,?,?,'个','A1',?,?,?,?,0)"),
                     {qv::Variant(id), qv::Variant(l.part), qv::Variant(++serial),
                      qv::Variant(QStringLiteral("P-%1").arg(l.part)), qv::Variant(QStringLiteral("配件%1").arg(l.part)),
                      qv::Variant(l.amount), qv::Variant(l.price), qv::Variant(l.sum), qv::Variant(l.cost)});
                sum += l.sum;
                cost += l.amount * l.cost;
            }
            exec(QStringLiteral("Update ") + head + QStringLiteral(" Set curPaySum=?,curCostSum=?,curTaxSum=0 Where ID=?"),
                 {qv::Variant(sum), qv::Variant(cost), qv::Variant(id)});
        });
        return id;
    }
    // Audited with the answers given, in order.
    void audit(int tranType, int id, const std::vector<int>& answers) {
        grid::cTran tran;
        tran.GetTranById(tranType);
        for (int answer : answers) script.answer(answer);
        stock::clsBillTran bill;
        bill.setBillType(tran.TheType());
        ASSERT_EQ(bill.Audit(id), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    static QStringList Check() {
        auto file = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        return qbenchdb::BenchCheck::Check(*file);
    }
};

// Its depots have no month yet: each is open in its first month from its
// first bill on.
TEST(NewFile, BreaksNoRule) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvane.db"));
    qmakedb::CreateDatabase(path, QStringLiteral("Secret1"), 1000);
    auto file = qdb::Connection::Open(path, qdb::DatabaseKey());
    EXPECT_EQ(qbenchdb::BenchCheck::Check(*file).join(QLatin1Char('\n')).toStdString(), "");
}

// 主仓库 is open in 2027-02, 二号库 in 2026-12; every bill is dated
// 2026-12-13. Yes to the month question posts 主仓库's bills in 2027-02;
// the transfer's legs post each in its own depot's month; a stock-take's
// surplus and loss bear the same number in their two tables.
TEST_F(ClerkStore, BillsAuditedIntoTheirDepotsOpenMonthsBreakNoRule) {
    exec("Update tb_sys_Depot Set strDepot='主仓库',intCurrYear=2027,intCurrMont=2 Where ID=1");
    exec("Update tb_sys_Depot Set strDepot='二号库',intCurrYear=2026,intCurrMont=12 Where ID=2");
    const std::vector<int> otherMonth{6, 6}, sameMonth{6};

    const int receipt = enter(1, 1, 7, {{101, 10, 5, 50, 5}, {102, 4, 20, 80, 20}});
    audit(1, receipt, otherMonth);
    const int second = enter(1, 2, 7, {{102, 2, 21, 42, 21}});
    audit(1, second, sameMonth);
    const int move = enter(6, 1, 2, {{101, 3, 5, 15, 5}});
    audit(6, move, otherMonth);
    const int surplus = enter(4, 1, 0, {{102, 1, 20, 20, 20}});
    audit(4, surplus, otherMonth);
    const int loss = enter(5, 1, 0, {{101, 1, 5, 5, 5}});
    audit(5, loss, otherMonth);
    const int sale = enter(2, 1, 9, {{101, 2, 8, 16, 5}});
    audit(2, sale, otherMonth);
    enter(3, 1, 0, {});   // made, never audited

    EXPECT_EQ(rows(QStringLiteral("Select strSeqWater,intNowYear,intNowMont From tb_Bill_In Order By ID"),
                   [](qdb::Recordset& r) {
                       return r.Value(0).toText() + QLatin1Char(' ') + r.Value(1).toText() + QLatin1Char('-')
                              + r.Value(2).toText();
                   }),
              QStringList({"RK2027020001 2027-2", "RK2026120001 2026-12", "PD2027020001 2027-2"}));
    EXPECT_EQ(rows(QStringLiteral("Select strSeqWater From tb_Bill_Out Order By ID"),
                   [](qdb::Recordset& r) { return r.Value(0).toText(); }),
              QStringList({"PD2027020001", "CK2027020001", "CK2027020002"}));
    EXPECT_EQ(header(5, move), QStringLiteral("state=2 2026-12-13 库管员 2027-2"));
    const QStringList ledger = ledgerRows();
    EXPECT_TRUE(ledger.contains(QStringLiteral("101@1 2027-2 init=0 in=10/50 out=6/36/30 left=4 value=20")))
        << ledger.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ledger.contains(QStringLiteral("101@2 2026-12 init=0 in=3/15 out=0/0/0 left=3 value=15")))
        << ledger.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Check().join(QLatin1Char('\n')).toStdString(), "");
}

// A stock-take of a part whose average cost has four decimals: the sheet
// makes its loss line at that cost, the line's amount at four decimals,
// and the audit posts it. The check holds the line to the stock-take's
// rule and finds nothing.
TEST_F(ClerkStore, AStockTakeAtAnAverageCostOfFourDecimalsBreaksNoRule) {
    qv::test::RegisterShellControls();
    exec("Update tb_sys_Depot Set strDepot='主仓库',intCurrYear=2026,intCurrMont=12 Where ID=1");
    const std::vector<int> sameMonth{6};
    // 4 for 40.01: an average cost of 10.0025.
    audit(1, enter(1, 1, 7, {{101, 4, 10.0025, 40.01, 10.0025}}), sameMonth);
    int loss = 0;
    {
        stock::frmCheckRpt sheet;
        sheet.setDepotName(QStringLiteral("主仓库"));
        sheet.setDepotId(1);
        clsSpread& s = sheet.Spread();
        ASSERT_EQ(s.MaxRows(), 1);
        s.SetText(1, stock::frmCheckRpt::ColFact, QStringLiteral("3"));
        emit s.Change(stock::frmCheckRpt::ColFact, 1);
        ASSERT_TRUE(sheet.ExportBills()) << messages().join(QLatin1Char('|')).toStdString();
        loss = scalar(QStringLiteral("Select Max(ID) From tb_Bill_Out Where intTranType=5")).toLong();
    }
    EXPECT_EQ(rows(QStringLiteral("Select curPrice, curSum From tb_Bill_OutList Where lngBillId=") + QString::number(loss),
                   [](qdb::Recordset& r) { return r.Value(0).toText() + QLatin1Char(' ') + r.Value(1).toText(); }),
              QStringList{QStringLiteral("10.0025 10.0025")});
    audit(5, loss, sameMonth);
    EXPECT_EQ(Check().join(QLatin1Char('\n')).toStdString(), "");
}

// A part issued to a repair order and partly returned, priced as the bill
// window prices the return, breaks no rule; a return line whose cost is
// another (the audit refuses another price; another program may write one)
// breaks the return-price rule.
TEST_F(ClerkStore, ReturnAtTheCostItWentOutAtBreaksNoRule) {
    exec("Update tb_sys_Depot Set strDepot='主仓库',intCurrYear=2026,intCurrMont=12 Where ID=1");
    exec("Insert Into tb_Work_Main (ID,strWorkNumb,intStatus,dtmAccept,dtmFinish) "
         "Values (60,'RO2026120001',20,'2026-12-13 09:00:00','2026-12-14 09:00:00')");
    const std::vector<int> sameMonth{6};
    audit(1, enter(1, 1, 7, {{101, 10, 5.05, 50.5, 5.05}}), sameMonth);
    audit(3, enter(3, 1, 60, {{101, 3, 6.06, 18.18, 5.05}}), sameMonth);
    qv::Currency cost;
    ASSERT_TRUE(modCircSQL::IssueCost(60, 101, 1, cost));
    audit(7, enter(7, 1, 60, {{101, 1, cost.toDouble(), 5.05, cost.toDouble()}}), sameMonth);
    EXPECT_EQ(Check().join(QLatin1Char('\n')).toStdString(), "");

    const int typed = enter(7, 1, 60, {{101, 1, cost.toDouble(), 5.05, cost.toDouble()}});
    audit(7, typed, sameMonth);
    // Written by another program that kept no rule of the file: the line's
    // cost is not the one it went out at.
    db->together([&] {
        const auto program = qdb::ProgramConnection();
        std::optional<qdb::TriggersOff> off;
        if (program) off.emplace(program->handle());
        exec("Update tb_Bill_InList Set curCostPric=6.06 Where lngBillId=?", {qv::Variant(typed)});
        exec("Update tb_Bill_In Set curCostSum=6.06 Where ID=?", {qv::Variant(typed)});
    });
    const QStringList problems = Check();
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("维修退库价不等于领料成本: 1 ("))) << problems[0].toStdString();
}

} // namespace
