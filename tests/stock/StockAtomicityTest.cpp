// Each write of the audit, the carry-over and the bill delete forced to fail
// by a trigger: nothing of the unit of work stays, and its report is shown
// once the bracket has let go of the file (another program writes while
// the box stands).

#include "stock/TransBracket.h"
#include "stock/clsBillTran.h"
#include "stock/modCircSQL.h"
#include "tests/stock/StockFixture.h"

namespace {

using stocktest::Line;
using stocktest::StockTest;

// One audit write made to fail. The trigger clause names the refused statement, and the other
// three fields are passed to bill() to build the bill under test.
struct Failure {
    const char* name;
    const char* trigger;   // the statement the trigger refuses
    int tranType, category, budd;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

const Failure Failures[] = {
    {"PostingPeriod", "BEFORE UPDATE OF intNowYear ON tb_Bill_Out", 2, 2, 9},
    {"StockRow", "BEFORE UPDATE ON tb_Part_StorStru", 2, 2, 9},
    {"LedgerRow", "BEFORE INSERT ON tb_Part_IOS", 2, 2, 9},
    // The bill depot's leg fails after the receiving depot's leg, whose
    // unset period was set inside the bracket.
    {"ReceivingLeg", "BEFORE UPDATE ON tb_Part_StorStru WHEN OLD.lngDepoID = 1", 6, 5, 2},
    {"WorkOrderParts", "BEFORE INSERT ON tb_work_part", 3, 3, 50},
    {"Settlement", "BEFORE INSERT ON tb_financy_Sett", 2, 2, 9},
    {"AuditedStamp", "BEFORE UPDATE OF intState ON tb_Bill_Out", 2, 2, 9},
    {"AuditedStampOfATransfer", "BEFORE UPDATE OF intState ON tb_Bill_Move", 6, 5, 2},
};

// Runs the audit with one trigger in place and compares all stock state before and after it.
class AuditFailure : public StockTest, public ::testing::WithParamInterface<Failure> {
public:
    // Snapshot of stock rows, ledger rows, work order parts, settlements and each depot's current
    // year and month, so any write that stayed shows up as a difference.
    QStringList everything() {
        QStringList all = stockRows() + ledgerRows() + workParts() + settlements();
        all << rows(QStringLiteral("Select ID,intCurrYear,intCurrMont From tb_sys_Depot Order By ID"), [](qdb::Recordset& r) {
            return QStringLiteral("depot %1 %2-%3").arg(r.Value(0).toLong()).arg(r.Value(1).toLong()).arg(r.Value(2).toLong());
        });
        return all;
    }
};

TEST_P(AuditFailure, LeavesNothingOfTheBill) {
    const Failure& f = GetParam();
    stock(101, 1, 8, 4, 4.8, 5.4);
    // Depot 2 gets no current period, so the transfer's receiving leg sets it inside the bracket.
    // That write must also vanish when a later step fails.
    exec("Update tb_sys_Depot Set intCurrYear=0,intCurrMont=0 Where ID=2");
    const int id = bill(f.tranType, f.category, 1, f.budd, QStringLiteral("对方"), {{101, 3, 5, 15, 4}},
                        QStringLiteral("2004-05-18"), 15, 0);
    // The trigger's body fails, so the statement it is attached to errors partway through the
    // audit.
    exec(QStringLiteral("CREATE TRIGGER fail_step ") + QLatin1String(f.trigger)
         + QStringLiteral(" BEGIN SELECT CDate('refused'); END"));
    const QStringList before = everything();
    const QString headBefore = header(f.category, id);

    script.clear();
    // The question is answered with 6 so the audit goes on to its writes.
    script.answer(6);
    int boxes = 0;
    // While each box stands, another program writes to the database and the box is counted. The
    // write only works once the bracket has let go of the file.
    stocktest::AnotherProgramWritesUnderEveryBox(script, &boxes);
    stock::clsBillTran record;
    record.setBillType(f.category);
    EXPECT_EQ(record.Audit(id), -1);

    // Every snapshot value and the header match their state before the audit, and no bracket is
    // left open.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(header(f.category, id), headBefore);
    EXPECT_FALSE(stock::TransBracket::IsOpen());
    // The failed statement was reported, after the question.
    ASSERT_GE(script.calls().size(), 2u);
    EXPECT_TRUE(script.calls()[1].message.startsWith(QStringLiteral("执行命令时出错。"))) << script.calls()[1].message.toStdString();
    // Every box went through the counting hook, so each was shown after the bracket had let go.
    EXPECT_EQ(boxes, static_cast<int>(script.calls().size()));
}

INSTANTIATE_TEST_SUITE_P(Steps, AuditFailure, ::testing::ValuesIn(Failures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// The same bill without the trigger is audited, so each failure above is the trigger's.
TEST_F(StockTest, TheFailingBillsAuditWithoutTheTrigger) {
    stockOnLedger(101, 1, 8, 4, 4.8, 5.4);
    // Each case's bill, with one unit instead of three, audits to 1, so the -1 above comes from
    // the trigger alone.
    for (const Failure& f : Failures) {
        const int id = bill(f.tranType, f.category, 1, f.budd, QStringLiteral("对方"), {{101, 1, 5, 5, 4}},
                            QStringLiteral("2004-05-18"), 5, 0);
        script.answer(6);
        stock::clsBillTran record;
        record.setBillType(f.category);
        EXPECT_EQ(record.Audit(id), 1) << f.name;
    }
}

// Carries depot 1 over from 2004-05 to 2004-06 with the depot update refused. The ledger rows and
// month 5 stay, and one error box follows the release.
TEST_F(StockTest, FailedCarryOverLeavesLedgerAndMonth) {
    ledger(101, 1, 2004, 5, 0, 0, 5);
    exec("CREATE TRIGGER fail_step BEFORE UPDATE ON tb_sys_Depot BEGIN SELECT CDate('refused'); END");
    const QStringList before = ledgerRows();
    script.clear();
    int boxes = 0;
    stocktest::AnotherProgramWritesUnderEveryBox(script, &boxes);
    EXPECT_FALSE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    EXPECT_EQ(ledgerRows(), before);
    EXPECT_EQ(scalar(QStringLiteral("Select intCurrMont From tb_sys_Depot Where ID=1")).toLong(), 5);
    EXPECT_FALSE(stock::TransBracket::IsOpen());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_TRUE(script.calls()[0].message.startsWith(QStringLiteral("执行命令时出错。")));
    EXPECT_EQ(boxes, 1);
}

TEST_F(StockTest, FailedLineDeleteKeepsHeaderAndLines) {
    const int id = bill(2, 2, 1, 9, QStringLiteral("客户甲"), {{101, 1, 5, 5}, {102, 1, 90, 90}});
    exec("CREATE TRIGGER fail_step BEFORE DELETE ON tb_Bill_OutList BEGIN SELECT CDate('refused'); END");
    script.clear();
    script.answer(6);
    int boxes = 0;
    stocktest::AnotherProgramWritesUnderEveryBox(script, &boxes);
    stock::clsBillTran record;
    record.setBillType(2);
    // The question was answered before the line delete failed. The call returns -1, and the header
    // and both lines remain.
    EXPECT_EQ(record.DelBill(id), -1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Out")).toLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_OutList")).toLong(), 2);
    // The question before the bracket, the failed statement's report after it.
    ASSERT_GE(script.calls().size(), 2u);
    EXPECT_TRUE(script.calls()[1].message.startsWith(QStringLiteral("执行命令时出错。")));
    EXPECT_EQ(boxes, static_cast<int>(script.calls().size()));
}

// Only one bracket may be open: a second one throws ValueError and leaves the first open. An
// exception leaving the scope cancels the first, so depot 1's month goes back from 9 to 5.
TEST_F(StockTest, ASecondBracketIsRefusedAndAnExceptionCancelsTheFirst) {
    try {
        stock::TransBracket outer;
        exec("Update tb_sys_Depot Set intCurrMont=9 Where ID=1");
        EXPECT_THROW(stock::TransBracket inner, qv::ValueError);
        EXPECT_TRUE(stock::TransBracket::IsOpen());
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(stock::TransBracket::IsOpen());
    EXPECT_EQ(scalar(QStringLiteral("Select intCurrMont From tb_sys_Depot Where ID=1")).toLong(), 5);
}

} // namespace
