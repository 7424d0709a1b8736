// Bills of every type audited through the header record: stock rows,
// ledger rows, repair-order parts, settlements and header stamps after
// each, one row of the table per case.

#include "reports/ReportMembers.h"
#include "stock/clsBillTran.h"
#include "stock/modCircSQL.h"
#include "tests/stock/StockFixture.h"

#include <QTest>
#include <functional>

namespace {

using stocktest::Line;
using stocktest::StockTest;

const QString Irreversible = QStringLiteral("单据审核不可恢复，您确实要审核本单据吗？");
const QString MonthDiffers = QStringLiteral("单据日期月份与单据库房当前会计月份不相符，您确实要审核本单据吗？");
const QString Gone = QStringLiteral("单据禁止审核：单据的库房或委托书已不存在，请核实！");
const QString StockShort = QStringLiteral("单据禁止审核：因为库存不符，请打开单据明细核实！");
const QString Unaudited = QStringLiteral("state=1 - - 0-0");
const QString Audited = QStringLiteral("state=2 2004-05-20 库管员 2004-5");

// The refusal of a line holding a fraction of a piece, named by bill and line.
QString Fraction(const char* line) {
    return QStringLiteral("单据X0001禁止审核：") + QString::fromUtf8(line)
           + QStringLiteral("不是整数，配件只能按整件出入库，请核实！");
}

QString Short(int line, const QString& name) {
    return QStringLiteral("审核单据时出错，第%1行配件[ %2]出库数量大于现存数，请检查相应出库明细").arg(line).arg(name);
}

// The refusal of a write to the fixture's order, settled or handed over.
QString Fixed(const char* state) {
    return QStringLiteral("委托书RO2004050001") + QString::fromUtf8(state)
           + QStringLiteral("，不能再改动它的维修项目、派工、配件和其他费用")
           + (QString::fromUtf8(state) == QStringLiteral("已结算") ? QStringLiteral("，请先取消结算。") : QStringLiteral("。"));
}

struct AuditCase {
    const char* name;
    std::function<void(StockTest&)> arrange;
    int tranType, category, depot, budd;
    QString buddName;
    std::vector<Line> lines;
    double paySum, taxSum;
    std::vector<int> answers;
    int result;
    QStringList boxes;   // each message starts with the text
    QStringList stock, ledger, parts, setts;
    QString header;
    // What another copy of the program does once the bill is saved (the
    // file refuses a bill naming an entry it does not hold).
    std::function<void(StockTest&)> afterwards = {};
};

// Depot 9, open in depot 1's month, for a bill to name before it goes.
void NinthDepot(StockTest& t) {
    t.exec("Insert Into tb_sys_Depot (ID, strCode, strDepot, intCurrYear, intCurrMont) "
           "Select 9, '09', '九库', intCurrYear, intCurrMont From tb_sys_Depot Where ID = 1");
}
void NinthDepotGone(StockTest& t) { t.exec("Delete From tb_sys_Depot Where ID = 9"); }

void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

void Nothing(StockTest&) {}

// 7.5 of a part on the book, its month's receipts with it: a fraction an
// older file kept.
void BookOfAnOlderFile(StockTest& t) {
    t.stock(101, 1, 7, 10, 12, 13.5);
    t.ledger(101, 1, 2004, 5, 7.5, 75, 7.5, {QStringLiteral("库存数量不是整数")});
    t.execBreaking({QStringLiteral("库存数量不是整数")},
                   QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=7.5 Where lngPartID=101 And lngDepoID=1"));
}

const std::vector<AuditCase>& Cases() {
    static const std::vector<AuditCase> cases = {
        {"ReceiptOfANewPartCreatesItsStockRow", Nothing, 1, 1, 1, 7, "供应商甲", {{101, 10, 5, 50, 0, "A'1"}}, 50, 0,
         {6}, 1, {Irreversible},
         {"101@1 q=10 cost=5 in=5 out=6 sale=6.75 [A'1]"},
         {"101@1 2004-5 init=0 in=10/50 out=0/0/0 left=10 value=50"}, {}, {}, Audited},
        {"SecondReceiptAveragesTheMonthsReceiptsOnly",
         [](StockTest& t) {
             t.stock(101, 1, 14, 3, 3.6, 4.05);
             t.ledger(101, 1, 2004, 5, 10, 50, 14);
         },
         1, 1, 1, 7, "供应商甲", {{101, 10, 7, 70}}, 70, 0, {6}, 1, {Irreversible},
         {"101@1 q=24 cost=6 in=7 out=3.6 sale=4.05 [A1]"},
         {"101@1 2004-5 init=0 in=20/120 out=0/0/0 left=24 value=120"}, {}, {}, Audited},
        {"NewPriceSwitchRewritesOutAndSalePrice",
         [](StockTest& t) {
             t.exec("Update tb_sys_Main Set blnNewPrice=1 Where ID=1");
             t.stock(101, 1, 14, 3, 3.6, 4.05);
             t.ledger(101, 1, 2004, 5, 10, 50, 14);
         },
         1, 1, 1, 7, "供应商甲", {{101, 10, 7, 70}}, 70, 0, {6}, 1, {Irreversible},
         {"101@1 q=24 cost=6 in=7 out=7.2 sale=8.1 [A1]"},
         {"101@1 2004-5 init=0 in=20/120 out=0/0/0 left=24 value=120"}, {}, {}, Audited},
        {"TwoLinesOfOnePartSeeTheLedgerAsBeforeTheBill", Nothing, 1, 1, 1, 7, "供应商甲",
         {{101, 10, 5, 50}, {101, 10, 7, 70}}, 120, 0, {6}, 1, {Irreversible},
         {"101@1 q=20 cost=7 in=7 out=6 sale=6.75 [A1]"},
         {"101@1 2004-5 init=0 in=20/120 out=0/0/0 left=20 value=120"}, {}, {}, Audited},
        // Posting moves whole pieces: a fraction of one, written by another
        // program or kept by an older file, would move its money without it.
        {"AReceiptLineOfAFractionIsRefusedNamingTheBillAndLine", Nothing, 1, 1, 1, 7, "供应商甲",
         {{101, 2, 4, 8}, {102, 3.5, 10, 35}}, 43, 0, {}, -1, {Fraction("第2行配件[ P-102 刹车片 ]的数量3.5")}, {}, {},
         {}, {}, Unaudited},
        {"AStockTakeLossOfHalfAPieceIsRefused", [](StockTest& t) { t.stock(101, 1, 7, 10.0027, 12, 13.5); }, 5, 2, 1,
         1, "主仓库", {{101, 0.5, 10.0027, 5.0014, 10.0027}}, 5.0014, 0, {}, -1,
         {Fraction("第1行配件[ P-101 机油滤清器 ]的数量0.5")}, {"101@1 q=7 cost=10.0027 in=10.0027 out=12 sale=13.5 [S0]"},
         {}, {}, {}, Unaudited},
        // A stock-take counts a book an older file kept with a fraction
        // (7.5) back to whole pieces: that fraction posts, any other not.
        {"AStockTakeLossOfTheFractionAnOlderFileKeptPosts",
         BookOfAnOlderFile,
         5, 2, 1, 1, "主仓库", {{101, 0.5, 10, 5, 10}}, 5, 0, {6}, 1, {Irreversible},
         {"101@1 q=7 cost=10 in=10 out=12 sale=13.5 [A1]"},
         {"101@1 2004-5 init=0 in=7.5/75 out=0.5/5/5 left=7 value=70"}, {}, {}, Audited},
        {"AStockTakeSurplusMakingTheBookWholePosts",
         BookOfAnOlderFile,
         4, 1, 1, 1, "主仓库", {{101, 1.5, 10, 15, 10}}, 15, 0, {6}, 1, {Irreversible},
         {"101@1 q=9 cost=10 in=10 out=12 sale=13.5 [A1]"},
         {"101@1 2004-5 init=0 in=9/90 out=0/0/0 left=9 value=90"}, {}, {}, Audited},
        {"AStockTakeLossLeavingAFractionIsRefused",
         BookOfAnOlderFile,
         5, 2, 1, 1, "主仓库", {{101, 0.3, 10, 3, 10}}, 3, 0, {}, -1, {Fraction("第1行配件[ P-101 机油滤清器 ]的数量0.3")},
         {"101@1 q=7.5 cost=10 in=10 out=12 sale=13.5 [S0]"},
         {"101@1 2004-5 init=0 in=7.5/75 out=0/0/0 left=7.5 value=75"}, {}, {}, Unaudited},
        {"SalesIssuePostsAtCostAndMakesOneSettlement", [](StockTest& t) { t.stockOnLedger(101, 1, 5, 4, 4.8, 5.4); }, 2,
         2, 1, 9, "客户甲", {{101, 3, 100, 300, 4, "B2"}}, 300, 51, {6}, 1, {Irreversible},
         {"101@1 q=2 cost=4 in=4 out=4.8 sale=5.4 [B2]"},
         {"101@1 2004-5 init=0 in=5/20 out=3/300/12 left=2 value=8"}, {},
         {"JS2004050001 销售结算 客户甲 bill=1 库管员 part=300 sett=300 tax=51 paid=0 owed=0 2004-05-20"}, Audited},
        {"RepairIssueOfAFractionGivesTheOrderNothing",
         [](StockTest& t) { t.stock(101, 1, 5, 4, 4.8, 5.4); }, 3, 3, 1, 50, "RO2004050001", {{101, 2.5, 4.8, 12, 4}}, 12,
         0, {}, -1, {Fraction("第1行配件[ P-101 机油滤清器 ]的数量2.5")},
         {"101@1 q=5 cost=4 in=4 out=4.8 sale=5.4 [S0]"}, {}, {}, {}, Unaudited},
        // The order's row an older file kept with a fraction takes whole pieces on.
        {"SecondRepairIssueAddsToTheOrdersRow",
         [](StockTest& t) {
             t.stockOnLedger(101, 1, 5, 4, 4.8, 5.4);
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,1.5,7.2,'个')");
         },
         3, 3, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6, 4}}, 9.6, 0, {6}, 1, {Irreversible},
         {"101@1 q=3 cost=4 in=4 out=4.8 sale=5.4 [A1]"},
         {"101@1 2004-5 init=0 in=5/20 out=2/9.6/8 left=3 value=12"}, {"50:101 3.5 16.8 个"}, {}, Audited},
        // The order's row summed in binary floating point (0.1 thirty times)
        // is the 3 pieces returned.
        {"ReturnOfTheWholeIssuedAmountDeletesTheRowWhateverItsSumsLeft",
         [](StockTest& t) {
             t.stock(101, 1, 2, 4, 4.8, 5.4);
             double summed = 0;
             for (int i = 0; i < 30; ++i) summed += 0.1;
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,?,14.4,'个')",
                    {qv::Variant(summed)});
         },
         7, 4, 1, 50, "RO2004050001", {{101, 3, 4.8, 14.4}}, 14.4, 0, {6}, 1, {Irreversible},
         {"101@1 q=5 cost=4 in=4 out=4.8 sale=5.4 [A1]"},
         {"101@1 2004-5 init=0 in=3/14.4 out=0/0/0 left=3 value=14.4"}, {}, {}, Audited},
        {"PartialReturnLowersQuantityAndAmount",
         [](StockTest& t) {
             t.stock(101, 1, 0, 4, 4.8, 5.4);
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,5,24,'个')");
         },
         7, 4, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6}}, 9.6, 0, {6}, 1, {Irreversible},
         // 2 pieces worth 9.60: their cost is 4.80.
         {"101@1 q=2 cost=4.8 in=4 out=4.8 sale=5.4 [A1]"},
         {"101@1 2004-5 init=0 in=2/9.6 out=0/0/0 left=2 value=9.6"}, {"50:101 3 14.4 个"}, {}, Audited},
        {"ReturnOfAPartTheOrderNeverHadIsRefused", [](StockTest& t) { t.stock(101, 1, 0, 4); }, 7, 4, 1, 50,
         "RO2004050001", {{101, 2, 4.8, 9.6}}, 9.6, 0, {6}, -1,
         {Irreversible, "本工单无配件[机油滤清器]领用记录，请核实。"},
         {"101@1 q=0 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited},
        {"ReturnOfMoreThanIssuedIsRefused",
         [](StockTest& t) {
             t.stock(101, 1, 0, 4);
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,5,24,'个')");
         },
         7, 4, 1, 50, "RO2004050001", {{101, 6, 4.8, 28.8}}, 28.8, 0, {6}, -1,
         {Irreversible, "退库数量大于已经领料数量，请查看出库情况。"},
         {"101@1 q=0 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {"50:101 5 24 个"}, {}, Unaudited},
        {"TransferPostsIntoTheReceivingDepotsOwnMonthThenOut",
         [](StockTest& t) { t.stockOnLedger(101, 1, 8, 4, 4.8, 5.4); }, 6, 5, 1, 2, "二库", {{101, 5, 4, 20, 4, "C3"}}, 20,
         0, {6}, 1, {Irreversible},
         {"101@1 q=3 cost=4 in=4 out=4.8 sale=5.4 [C3]", "101@2 q=5 cost=4 in=4 out=4.4 sale=5.2 [C3]"},
         {"101@1 2004-5 init=0 in=8/32 out=5/20/20 left=3 value=12",
          "101@2 2004-4 init=0 in=5/20 out=0/0/0 left=5 value=20"},
         {}, {}, Audited},
        {"StockTakeLossGoesOutAtCost", [](StockTest& t) { t.stockOnLedger(102, 1, 10, 80, 96, 108); }, 5, 2, 1, 1,
         "主仓库", {{102, 1, 80, 80, 80}}, 80, 0, {6}, 1, {Irreversible},
         {"102@1 q=9 cost=80 in=80 out=96 sale=108 [A1]"},
         {"102@1 2004-5 init=0 in=10/800 out=1/80/80 left=9 value=720"}, {}, {}, Audited},
        {"StockTakeSurplusComesIn", [](StockTest& t) { t.stock(102, 1, 10, 80, 96, 108); }, 4, 1, 1, 1, "主仓库",
         {{102, 2, 80, 160, 80}}, 160, 0, {6}, 1, {Irreversible},
         {"102@1 q=12 cost=80 in=80 out=96 sale=108 [A1]"},
         {"102@1 2004-5 init=0 in=2/160 out=0/0/0 left=2 value=160"}, {}, {}, Audited},
        // Typed at another price than the part's cost, a surplus averages
        // in as a receipt: at the 123.46 the ledger takes in.
        {"StockTakeSurplusAtAnotherPriceAveragesOnTheCentsPosted",
         [](StockTest& t) { t.stock(102, 1, 10, 80, 96, 108); }, 4, 1, 1, 1, "主仓库",
         {{102, 1, 123.4567, 123.4567, 80}}, 123.4567, 0, {6}, 1, {Irreversible},
         {"102@1 q=11 cost=123.46 in=123.4567 out=96 sale=108 [A1]"},
         {"102@1 2004-5 init=0 in=1/123.46 out=0/0/0 left=1 value=123.46"}, {}, {}, Audited},
        // A half fen of a stock-take amount goes in half away from zero.
        {"StockTakeSurplusOfAHalfFenTakesInTheCentAbove", [](StockTest& t) { t.stock(102, 1, 10, 0.125); }, 4, 1, 1, 1,
         "主仓库", {{102, 1, 0.125, 0.125, 0.125}}, 0.125, 0, {6}, 1, {Irreversible},
         {"102@1 q=11 cost=0.125 in=0.125 out=0 sale=0 [A1]"},
         {"102@1 2004-5 init=0 in=1/0.13 out=0/0/0 left=1 value=0.13"}, {}, {}, Audited},
        // A quantity summed in binary floating point is the whole number it counts.
        {"AQuantityWithinRoundingOfThreeIsThreePieces", Nothing, 1, 1, 1, 7, "供应商甲",
         {{101, 3.0000000000000004, 5, 15}}, 15, 0, {6}, 1, {Irreversible},
         {"101@1 q=3 cost=5 in=5 out=6 sale=6.75 [A1]"},
         {"101@1 2004-5 init=0 in=3/15 out=0/0/0 left=3 value=15"}, {}, {}, Audited},
        // A fraction on hand only an earlier file keeps.
        {"IssueBeyondStockIsRefusedByTheStockCheck",
         [](StockTest& t) {
             t.stock(101, 1, 2, 4);
             t.execBreaking({QStringLiteral("库存数量不是整数")},
                            QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=2.4 Where lngPartID=101 And lngDepoID=1"));
         },
         2, 2, 1, 9, "客户甲",
         {{101, 3, 5, 15, 4}}, 15, 0, {6}, -1, {Irreversible, Short(1, "机油滤清器"), StockShort},
         {"101@1 q=2.4 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited},
        // A fraction on hand only an earlier file keeps: the loss it rounds
        // to takes the row below zero.
        {"StockCheckRoundsOnHandHalfToEven",
         [](StockTest& t) {
             t.stock(101, 1, 3, 4);
             t.execBreaking({QStringLiteral("库存数量不是整数")},
                            QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=2.6 Where lngPartID=101 And lngDepoID=1"));
             // What the loss leaves on hand.
             t.db->guard().NotAsked(QStringLiteral("库存数量为负"));
             // The 3 issued from the 2.6 on hand, whatever month's value
             // they leave, take it below nothing with the pieces.
             t.db->guard().NotAsked(QStringLiteral("成本或库存金额为负"));
         },
         5, 2, 1, 1, "主仓库",
         {{101, 3, 4, 12, 4}}, 12, 0, {6}, 1, {Irreversible},
         {"101@1 q=-0.4 cost=4 in=4 out=0 sale=0 [A1]"},
         {"101@1 2004-5 init=0 in=0/0 out=3/12/12 left=-3 value=-12"}, {}, {}, Audited},
        {"TwoLinesOfOnePartCannotOverdrawTogether", [](StockTest& t) { t.stock(101, 1, 5, 4); }, 2, 2, 1, 9, "客户甲",
         {{101, 3, 5, 15, 4}, {101, 3, 5, 15, 4}}, 30, 0, {6}, -1, {Irreversible, Short(2, "机油滤清器"), StockShort},
         {"101@1 q=5 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited},
        {"IssueOfAPartWithoutStockRowIsRefused", Nothing, 3, 3, 1, 50, "RO2004050001", {{102, 1, 90, 90, 80}}, 90, 0,
         {6}, -1, {Irreversible, Short(1, "刹车片"), StockShort}, {}, {}, {}, {}, Unaudited},
        // A bill of a depot deleted since it was written.
        {"ReceiptIntoADepotThatIsGoneIsRefused",
         [](StockTest& t) {
             t.db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Bill_In.lngDepotId → tb_sys_Depot"));
             NinthDepot(t);
         },
         1, 1, 9, 7, "供应商甲", {{101, 10, 5, 50}}, 50, 0, {6, 6}, -1,
         {MonthDiffers, Irreversible, Gone}, {}, {}, {}, {}, Unaudited, NinthDepotGone},
        {"TransferToADepotThatIsGoneIsRefused",
         [](StockTest& t) {
             t.stock(101, 1, 8, 4);
             t.db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Bill_Move.lngBuddId → tb_sys_Depot"));
             NinthDepot(t);
         },
         6, 5, 1, 9, "九库",
         {{101, 5, 4, 20, 4}}, 20, 0, {6}, -1, {Irreversible, Gone},
         {"101@1 q=8 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited, NinthDepotGone},
        {"RepairIssueToAnOrderThatIsGoneIsRefused", [](StockTest& t) { t.stock(101, 1, 8, 4); }, 3, 3, 1, 77,
         "RO2004050099", {{101, 1, 4.8, 4.8, 4}}, 4.8, 0, {6}, -1, {Irreversible, Gone},
         {"101@1 q=8 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited},
        // A part deleted since its line was saved: named before any question,
        // and no line of the bill is posted.
        {"ReceiptOfAPartDeletedSinceItsLineWasSavedIsRefusedNamingIt",
         [](StockTest& t) {
             t.db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Bill_InList.lngPartId → tb_dict_part"));
         },
         1, 1, 1, 7, "供应商甲",
         {{102, 1, 80, 80}, {101, 10, 5, 50}}, 130, 0, {}, -1,
         {QStringLiteral("单据禁止审核：第2行配件[ P-101 机油滤清器 ]已被删除，请核实！")}, {}, {}, {}, {}, Unaudited,
         [](StockTest& t) { t.exec("Delete From tb_dict_part Where ID=101"); }},
        {"RepairIssueOfAPartDeletedSinceIsRefusedBeforeTheStockCheck",
         [](StockTest& t) {
             t.stock(101, 1, 8, 4);
             // The bill's line names the part deleted after it too.
             t.db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Bill_OutList.lngPartId → tb_dict_part"));
         },
         3, 3, 1, 50, "RO2004050001", {{101, 1, 4.8, 4.8, 4}}, 4.8, 0, {}, -1,
         {QStringLiteral("单据禁止审核：第1行配件[ P-101 机油滤清器 ]已被删除，请核实！")},
         {"101@1 q=8 cost=4 in=4 out=0 sale=0 [S0]"}, {}, {}, {}, Unaudited,
         [](StockTest& t) {
             t.execBreaking({QStringLiteral("记录所指的条目不存在 tb_Part_StorStru.lngPartID → tb_dict_part")},
                            QStringLiteral("Delete From tb_dict_part Where ID=101"));
         }},
        // A settled or handed-over order's parts never move: refused naming
        // the order, nothing posted.
        {"RepairIssueToASettledOrderIsRefusedNamingIt",
         [](StockTest& t) {
             t.stock(101, 1, 5, 4, 4.8, 5.4);
             t.markOrder(40);
         },
         3, 3, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6, 4}}, 9.6, 0, {6}, -1, {Irreversible, Fixed("已结算")},
         {"101@1 q=5 cost=4 in=4 out=4.8 sale=5.4 [S0]"}, {}, {}, {}, Unaudited},
        {"RepairIssueToAHandedOverOrderIsRefusedNamingIt",
         [](StockTest& t) {
             t.stock(101, 1, 5, 4, 4.8, 5.4);
             t.markOrder(60);
         },
         3, 3, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6, 4}}, 9.6, 0, {6}, -1, {Irreversible, Fixed("已交车")},
         {"101@1 q=5 cost=4 in=4 out=4.8 sale=5.4 [S0]"}, {}, {}, {}, Unaudited},
        {"ReturnFromASettledOrderIsRefusedNamingIt",
         [](StockTest& t) {
             t.stock(101, 1, 0, 4, 4.8, 5.4);
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,5,24,'个')");
             t.markOrder(40);
         },
         7, 4, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6}}, 9.6, 0, {6}, -1, {Irreversible, Fixed("已结算")},
         {"101@1 q=0 cost=4 in=4 out=4.8 sale=5.4 [S0]"}, {}, {"50:101 5 24 个"}, {}, Unaudited},
        {"ReturnFromAHandedOverOrderIsRefusedNamingIt",
         [](StockTest& t) {
             t.stock(101, 1, 0, 4, 4.8, 5.4);
             t.exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) Values (50,101,5,24,'个')");
             t.markOrder(60);
         },
         7, 4, 1, 50, "RO2004050001", {{101, 2, 4.8, 9.6}}, 9.6, 0, {6}, -1, {Irreversible, Fixed("已交车")},
         {"101@1 q=0 cost=4 in=4 out=4.8 sale=5.4 [S0]"}, {}, {"50:101 5 24 个"}, {}, Unaudited},
        // A reversal of the month's only receipt leaves no receipt to
        // average: it goes back out at its own price.
        {"ReversalOfTheMonthsOnlyReceiptTakesItBackAtItsPrice",
         [](StockTest& t) {
             t.stock(101, 1, 10, 5, 6, 6.75);
             t.ledger(101, 1, 2004, 5, 10, 50, 10);
         },
         8, 1, 1, 7, "供应商甲", {{101, -10, 5, -50}}, -50, 0, {6}, 1, {Irreversible},
         {"101@1 q=0 cost=5 in=5 out=6 sale=6.75 [A1]"},
         {"101@1 2004-5 init=0 in=0/0 out=0/0/0 left=0 value=0"}, {}, {}, Audited},
        {"ReceiptOfQuantityZeroWithoutLedgerRowFailsPosting", Nothing, 1, 1, 1, 7, "供应商甲", {{101, 0, 5, 0}},
         0, 0, {6}, -1,
         {Irreversible, QStringLiteral("错误号:11\r\n错误描述:除数为零\r\n位置: mCircSql.UpdateStruStore\r\nSQL: ")},
         {}, {}, {}, {}, Unaudited},
    };
    return cases;
}

class AuditTable : public StockTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(AuditTable, Audit) {
    // The previous case's refusal ends with its action.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    const AuditCase& c = GetParam();
    c.arrange(*this);
    const int id = bill(c.tranType, c.category, c.depot, c.budd, c.buddName, c.lines, QStringLiteral("2004-05-18"),
                        c.paySum, c.taxSum);
    if (c.afterwards) c.afterwards(*this);
    script.clear();
    for (int answer : c.answers) script.answer(answer);
    // While a box stands (a refusal, a failure of the posting), the file
    // is free for other programs: the bracket has rolled back first.
    stocktest::AnotherProgramWritesUnderEveryBox(script);

    stock::clsBillTran record;
    record.setBillType(c.category);
    EXPECT_EQ(record.Audit(id), c.result);

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), c.boxes.size()) << shown.join(QStringLiteral(" | ")).toStdString();
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].startsWith(c.boxes[i])) << i << ": " << shown[i].toStdString();
    EXPECT_EQ(stockRows(), c.stock);
    EXPECT_EQ(ledgerRows(), c.ledger);
    EXPECT_EQ(workParts(), c.parts);
    EXPECT_EQ(settlements(), c.setts);
    EXPECT_EQ(header(c.category, id), c.header);
}

// A part issued to a repair order and returned unused comes back at the
// cost it went out at, priced as the bill window prices the return line: 3
// pieces on hand at cost 10.3854 (out price 12.4625, the out and sale prices
// following every receipt), valued 31.15 in the month's ledger. After n
// issued and k returned, the prices are as they were, the ledger value is
// what the n - k pieces took off and the cost is that value over the
// pieces left (31.15 over 3 is 10.3833), the order keeps its share of
// what it was charged; a receipt later in the month averages its own price
// alone. A return line holding another price (100, typed before the price
// was the cost's alone) is refused at audit, naming the line and both
// prices, and leaves everything as after the issue.
TEST_F(StockTest, IssueAndItsReturnLeaveCostAndValueAsTheyWere) {
    struct Case {
        int issued, returned;
        QString stock, ledger;
        QStringList parts;
        double price = 0;   // the return line's, if not the issue cost
        QString refusal = {};
        bool priceless = false;   // the return line stored with no price (by another program)
    };
    const Case cases[] = {
        {1, 1, "101@1 q=3 cost=10.3833 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=1/10.39 out=1/12.46/10.39 left=3 value=31.15", {}},
        // All 3 out take the 31.15 left (10.3833 each), and come back at it.
        {3, 3, "101@1 q=3 cost=10.3833 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=3/31.15 out=3/37.39/31.15 left=3 value=31.15", {}},
        // 31.15 - 31.15 + 10.38; the order keeps 37.39 - 12.46 (a third of it).
        {3, 1, "101@1 q=1 cost=10.38 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=1/10.38 out=3/37.39/31.15 left=1 value=10.38", {"50:101 2 24.93 个"}},
        {2, 1, "101@1 q=2 cost=10.385 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=1/10.39 out=2/24.93/20.77 left=2 value=20.77", {"50:101 1 12.46 个"}},
        {1, 1, "101@1 q=2 cost=10.38 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=0/0 out=1/12.46/10.39 left=2 value=20.76", {"50:101 1 12.46 个"}, 100,
         "单据禁止审核：第1行配件[ 机油滤清器]退料价100.0000不等于领料成本10.3854，请核实！"},
        {1, 1, "101@1 q=2 cost=10.38 in=10.3854 out=12.4625 sale=14.0203 [A1]",
         "101@1 2004-5 init=3 in=0/0 out=1/12.46/10.39 left=2 value=20.76", {"50:101 1 12.46 个"}, 0,
         "单据禁止审核：第1行配件[ 机油滤清器]退料价不等于领料成本10.3854，请核实！", true},
    };
    exec("Update tb_sys_Main Set blnNewPrice=1 Where ID=1");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.issued << " issued, " << c.returned << " returned");
        clear({"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out", "tb_work_part", "tb_Part_IOS",
               "tb_Part_StorStru"});
        stock(101, 1, 3, 10.3854, 12.4625, 14.0203, QStringLiteral("A1"));
        // The month opened with the 3 pieces and their value, which no bill
        // nor month before of the file brought in.
        execBreaking({QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度进销存报表期末不等于期初加入减出")},
                     QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,dblQuanLeft,"
                                    "dblQuanFact,intAmouCostLeft) Values (101,1,2004,5,3,3,3,31.15)"));
        const auto audit = [&](int category, int id, const QString& refusal = QString()) {
            script.clear();
            script.answer(6);
            // While the refusal stands, the file is free for other programs.
            stocktest::AnotherProgramWritesUnderEveryBox(script);
            stock::clsBillTran record;
            record.setBillType(category);
            ASSERT_EQ(record.Audit(id), refusal.isEmpty() ? 1 : -1) << messages().join(QLatin1Char('|')).toStdString();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(messages().join(QLatin1Char('|')), Irreversible + QLatin1Char('|') + refusal);
            }
        };
        const auto cents = [](double v) { return qv::ValToCurrency(qv::FormatMoney(v)).toDouble(); };

        audit(3, bill(3, 3, 1, 50, "RO2004050001", {{101, double(c.issued), 12.4625, cents(c.issued * 12.4625), 10.3854}}));
        qv::Currency cost;
        ASSERT_TRUE(modCircSQL::IssueCost(50, 101, 1, cost));
        EXPECT_EQ(cost, qv::Currency::fromDouble(c.issued == 3 ? 10.3833 : 10.3854));
        const double price = c.price ? c.price : cost.toDouble();
        const int back = bill(7, 4, 1, 50, "RO2004050001", {{101, double(c.returned), price, cents(c.returned * price), cost.toDouble()}});
        if (c.priceless) exec("Update tb_Bill_InList Set curPrice=Null");
        audit(4, back, c.refusal);
        EXPECT_EQ(stockRows(), QStringList{c.stock});
        EXPECT_EQ(ledgerRows(), QStringList{c.ledger});
        EXPECT_EQ(workParts(), c.parts);

        audit(1, bill(1, 1, 1, 7, "供应商甲", {{101, 10, 11, 110, 0}}));
        EXPECT_EQ(scalar(QStringLiteral("Select curPricCost From tb_Part_StorStru")).toDouble(), 11.0);
    }
}

// A line made a fraction of a piece by another program while the audit's
// question stood is looked at again with the write lock held: nothing posts.
TEST_F(StockTest, ALineMadeAFractionWhileTheQuestionStandsPostsNothing) {
    stock(101, 1, 7, 10.0027, 12, 13.5);
    const int id = bill(5, 2, 1, 1, QStringLiteral("主仓库"), {{101, 1, 10.0027, 10.0027, 10.0027}});
    script.clear();
    script.answer(6);
    script.whileShown([this](const qv::test::MessageBoxCall&) {
        // Another program changes the line alone.
        execBreaking({QStringLiteral("单据金额合计与明细不符")},
                     QStringLiteral("Update tb_Bill_OutList Set dblAmount=0.5,curSum=5.0014"));
    });
    stock::clsBillTran record;
    record.setBillType(2);
    EXPECT_EQ(record.Audit(id), -1);
    EXPECT_EQ(messages(), QStringList({Irreversible, Fraction("第1行配件[ P-101 机油滤清器 ]的数量0.5")}));
    EXPECT_EQ(stockRows(), QStringList{"101@1 q=7 cost=10.0027 in=10.0027 out=12 sale=13.5 [S0]"});
    EXPECT_TRUE(ledgerRows().isEmpty());
    EXPECT_EQ(header(2, id), Unaudited);
}

// Audits a bill answering yes to every question; the boxes shown.
QStringList AuditYes(StockTest& t, int category, int id) {
    t.script.clear();
    for (int i = 0; i < 4; ++i) t.script.answer(6);
    stock::clsBillTran record;
    record.setBillType(category);
    EXPECT_EQ(record.Audit(id), 1) << t.messages().join(QLatin1Char('|')).toStdString();
    return t.messages();
}

// 30 pieces received at 0.3333 (the line 10.00), 3 moved to the other
// depot, a loss of one the next month and a surplus of one the month after,
// both at the part's cost: the surplus leaves the cost of the 27 pieces as
// it was, and the 27 moved out at it leave the depot nothing: no value
// without pieces on the monthly report.
TEST_F(StockTest, ASurplusAtCostLeavesTheCostAndTheLastPiecesLeaveNoValue) {
    exec("Update tb_sys_Main Set blnNewPrice=1 Where ID=1");
    const auto cost = [this] { return scalar(QStringLiteral("Select curPricCost From tb_Part_StorStru Where lngDepoID=1")).toDouble(); };
    AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 30, 0.3333, 10.00}}));
    AuditYes(*this, 5, bill(6, 5, 1, 2, QStringLiteral("二库"), {{101, 3, 0.3333, 1.00, cost()}}));
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    AuditYes(*this, 2, bill(5, 2, 1, 1, QStringLiteral("主仓库"), {{101, 1, cost(), cost(), cost()}}, "2004-06-18"));
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 6, 2004, 7));
    AuditYes(*this, 1, bill(4, 1, 1, 1, QStringLiteral("主仓库"), {{101, 1, cost(), cost(), cost()}}, "2004-07-18"));
    EXPECT_EQ(stockRows().first().toStdString(), "101@1 q=27 cost=0.3333 in=0.3333 out=0.4 sale=0.45 [A1]");
    const double c = cost();
    AuditYes(*this, 5, bill(6, 5, 1, 2, QStringLiteral("二库"), {{101, 27, c, 9.00, c}}, "2004-07-18"));
    EXPECT_EQ(rows(QStringLiteral("Select * From View_PartIOS Where lngDepoId=1 Order By intCurrYear,intCurrMonth"),
                   [](qdb::Recordset& r) {
                       return QStringLiteral("%1-%2 left=%3 value=%4")
                           .arg(r.Value(QStringLiteral("intCurrYear")).toLong())
                           .arg(r.Value(QStringLiteral("intCurrMonth")).toLong())
                           .arg(stocktest::Num(r.Value(QStringLiteral("dblQuanLeft"))),
                                stocktest::Num(r.Value(QStringLiteral("intAmouCostLeft"))));
                   }).join(QStringLiteral(" | ")).toStdString(),
              "2004-5 left=27 value=9 | 2004-6 left=26 value=8.67 | 2004-7 left=0 value=0");
}

// 3 pieces received for 10.00 (cost 3.3333), two taken out one by one at
// 3.33 each: the last piece, by whichever bill takes it, takes the 3.34
// left, and its line and its bill's cost say so. Transferred, the three
// arrive at the value they left at, 10.00: the receiving depot's cost is
// 3.3333, not the 3.33 of the last line's count times its cost.
TEST_F(StockTest, TheLastPiecesOutTakeTheValueLeftByEveryBill) {
    struct Case {
        const char* name;
        int tranType, category, budd;
        QString lineTable, headTable;
        std::string received;   // the receiving depot's stock row, if any
    };
    const Case cases[] = {
        {"sale", 2, 2, 9, "tb_Bill_OutList", "tb_Bill_Out", ""},
        {"repair issue", 3, 3, 50, "tb_Bill_OutList", "tb_Bill_Out", ""},
        {"loss", 5, 2, 1, "tb_Bill_OutList", "tb_Bill_Out", ""},
        // Its rates (1.1, 1.3) priced the first piece in, at 3.33.
        {"transfer", 6, 5, 2, "tb_Bill_MoveList", "tb_Bill_Move", "101@2 q=3 cost=3.3333 in=3.3333 out=3.663 sale=4.329 [A1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear({"tb_Part_StorStru", "tb_Part_IOS", "tb_work_part", "tb_financy_Sett", "tb_Bill_InList", "tb_Bill_In",
               "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"});
        AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 3, 3.3333, 10.00}}));
        // Every bill's line is 3.33 at the cent, the loss's too, which the
        // bill window would have kept at four decimals.
        const QStringList lineBreaks = c.tranType == 5 ? QStringList{QStringLiteral("单据明细金额不等于数量乘单价")} : QStringList{};
        const auto take = [&] {
            return bill(c.tranType, c.category, 1, c.budd, QStringLiteral("乙"), {{101, 1, 3.3333, 3.33, 3.3333}},
                        QStringLiteral("2004-05-18"), std::nullopt, 0, lineBreaks);
        };
        for (int i = 0; i < 2; ++i) AuditYes(*this, c.category, take());
        const int last = take();
        exec(QStringLiteral("Update ") + c.headTable + QStringLiteral(" Set curCostSum=3.33 Where ID=?"), {qv::Variant(last)});
        AuditYes(*this, c.category, last);
        EXPECT_EQ(ledgerRows().first().toStdString(), "101@1 2004-5 init=0 in=3/10 out=3/9.99/10 left=0 value=0");
        EXPECT_EQ(scalar(QStringLiteral("Select curCostPric From ") + c.lineTable + QStringLiteral(" Where lngBillId=%1").arg(last)).toDouble(), 3.34);
        EXPECT_EQ(scalar(QStringLiteral("Select curCostSum From ") + c.headTable + QStringLiteral(" Where ID=%1").arg(last)).toDouble(), 3.34);
        if (!c.received.empty()) {
            EXPECT_EQ(stockRows().last().toStdString(), c.received);
        }
    }
}

// 1,234 pieces received for 1,000.00 (cost 0.8104) and taken out at once:
// no four-decimal cost gives 1,000.00 for them (0.8104 × 1,234 is
// 1,000.03), so the line keeps the value it took, and the ledger, the line,
// the bill's cost total, the issue report, the depot a transfer brings them
// to and the file's rules all read 1,000.00.
TEST_F(StockTest, AllOfALargeLineTakesTheValueLeftToTheCent) {
    struct Case {
        const char* name;
        int tranType, category, budd;
        QString lineTable, headTable;
        std::string received;   // the receiving depot's ledger, if any
    };
    const Case cases[] = {
        {"sale", 2, 2, 9, "tb_Bill_OutList", "tb_Bill_Out", ""},
        {"transfer", 6, 5, 2, "tb_Bill_MoveList", "tb_Bill_Move",
         " | 101@2 2004-4 init=0 in=1234/1000 out=0/0/0 left=1234 value=1000"},
    };
    const reports::ReportMember* report = reports::FindReportMember(QStringLiteral("frmRptCountOut"));
    ASSERT_TRUE(report);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear({"tb_Part_StorStru", "tb_Part_IOS", "tb_work_part", "tb_financy_Sett", "tb_Bill_InList", "tb_Bill_In",
               "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"});
        AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 1000, 0.8, 800.00}}));
        AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 234, 0.8547, 200.00}}));
        ASSERT_EQ(stockRows().first().toStdString(), "101@1 q=1234 cost=0.8104 in=0.8547 out=0.96 sale=1.08 [A1]");
        const int id = bill(c.tranType, c.category, 1, c.budd, QStringLiteral("乙"), {{101, 1234, 0.8104, 1000.03, 0.8104}});
        AuditYes(*this, c.category, id);
        EXPECT_EQ(ledgerRows().join(QStringLiteral(" | ")).toStdString(),
                  "101@1 2004-5 init=0 in=1234/1000 out=1234/1000.03/1000 left=0 value=0" + c.received);
        EXPECT_EQ(stockRows().first().toStdString(), "101@1 q=0 cost=0.8104 in=0.8547 out=0.96 sale=1.08 [A1]");
        EXPECT_EQ(scalar(QStringLiteral("Select curCostSum From ") + c.lineTable + QStringLiteral(" Where lngBillId=%1").arg(id))
                      .toDouble(),
                  1000.0);
        EXPECT_EQ(scalar(QStringLiteral("Select curCostSum From ") + c.headTable + QStringLiteral(" Where ID=%1").arg(id))
                      .toDouble(),
                  1000.0);
        if (c.category == 2) {
            // 配件出库统计报表: 数量, 出库金额, 出库成本.
            EXPECT_EQ(rows(report->fixedSql + report->orderBy,
                           [](qdb::Recordset& r) {
                               return QStringLiteral("%1 %2 %3")
                                   .arg(stocktest::Num(r.Value(5)), stocktest::Num(r.Value(6)), stocktest::Num(r.Value(7)));
                           }),
                      QStringList{QStringLiteral("1234 1000.03 1000")});
        }
    }
}

// What a depot holds of part 101: its pieces, their value in the open
// month's ledger and the cost of its stock row, "q=10 value=1000 cost=100".
QString Held(StockTest& t, int depot) {
    const QString where = QStringLiteral(" Where lngPartID=101 And lngDepoID=%1").arg(depot);
    return QStringLiteral("q=%1 value=%2 cost=%3")
        .arg(stocktest::Num(t.scalar(QStringLiteral("Select dblQuanLeft From tb_Part_StorStru") + where)),
             stocktest::Num(t.scalar(QStringLiteral("Select i.intAmouCostLeft From tb_Part_IOS i Join tb_sys_Depot d "
                                                    "On d.ID=i.lngDepoId And d.intCurrYear=i.intCurrYear And "
                                                    "d.intCurrMont=i.intCurrMonth Where i.lngPartID=101 And i.lngDepoId=%1")
                                         .arg(depot))),
             stocktest::Num(t.scalar(QStringLiteral("Select curPricCost From tb_Part_StorStru") + where)));
}

// Reversals, returns, transfers and sales each leave the cost of a part at
// its value on hand over its pieces on hand. The depot opened the month
// with 10 pieces worth 1000.00 and received 6 at 80 (the month's cost 80:
// 16 pieces worth 1480.00); a second depot holds 4 worth 200.00. A
// reversal is refused only beyond what the depot holds, naming it.
TEST_F(StockTest, TheValueGoesWithThePieces) {
    struct Step {
        int tranType, category, budd;
        Line line;
    };
    struct Case {
        const char* name;
        bool opening;   // the 10 and 6 pieces above; else none
        std::vector<Step> steps;
        QString refusal;   // of the last step
        QString held, other;
    };
    const Step received{1, 1, 7, {101, 6, 80, 480}};
    // 1234 pieces worth 1000.00 at a cost of 0.8104 (which gives 1000.03).
    const Step large1{1, 1, 7, {101, 1000, 0.8, 800}}, large2{1, 1, 7, {101, 234, 0.8547, 200}};
    const Step issuedAll{3, 3, 50, {101, 1234, 0.9725, 1200.07, 0.8104}};
    const Case cases[] = {
        {"the month's receipt reversed", true, {received, {8, 1, 7, {101, -6, 80, -480}}}, {},
         "q=10 value=1000 cost=100", {}},
        {"December's delivery reversed", true, {received, {8, 1, 7, {101, -5, 100, -500}}}, {},
         "q=11 value=980 cost=89.0909", {}},
        {"a reversal to no value", true, {received, {8, 1, 7, {101, -8, 185, -1480}}}, {}, "q=8 value=0 cost=0", {}},
        {"a reversal of more pieces than held", true, {received, {8, 1, 7, {101, -17, 80, -1360}}},
         "单据禁止审核：第1行配件[ 机油滤清器]冲红后超出库房现有的16件、价值1480.00元，请核实冲红的数量或金额！",
         "q=16 value=1480 cost=80", {}},
        {"a reversal of more value than held", true, {received, {8, 1, 7, {101, -2, 800, -1600}}},
         "单据禁止审核：第1行配件[ 机油滤清器]冲红后超出库房现有的16件、价值1480.00元，请核实冲红的数量或金额！",
         "q=16 value=1480 cost=80", {}},
        {"a sale", true, {received, {2, 2, 9, {101, 9, 100, 900, 80}}}, {}, "q=7 value=760 cost=108.5714", {}},
        {"a loss", true, {received, {5, 2, 1, {101, 6, 80, 480, 80}}}, {}, "q=10 value=1000 cost=100", {}},
        {"a transfer", true, {received, {6, 5, 2, {101, 6, 80, 480, 80}}}, {}, "q=10 value=1000 cost=100",
         "q=10 value=680 cost=68"},
        {"all that went out comes back", false, {large1, large2, issuedAll, {7, 4, 50, {101, 1234, 0.8104, 1000.03, 0.8104}}},
         {}, "q=1234 value=1000 cost=0.8104", {}},
        {"half of it comes back", false, {large1, large2, issuedAll, {7, 4, 50, {101, 617, 0.8104, 500.02, 0.8104}}}, {},
         "q=617 value=500 cost=0.8104", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear({"tb_Part_StorStru", "tb_Part_IOS", "tb_work_part", "tb_financy_Sett", "tb_Bill_InList", "tb_Bill_In",
               "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"});
        // The second depot's 4 pieces, carried into its open month.
        stock(101, 2, 4, 50);
        execBreaking({QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度进销存报表期末不等于期初加入减出")},
                     QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,dblQuanLeft,"
                                    "dblQuanFact,intAmouCostLeft) Values (101,2,2004,4,4,4,4,200)"));
        if (c.opening) {
            stock(101, 1, 10, 100);
            execBreaking({QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度进销存报表期末不等于期初加入减出")},
                         QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,"
                                        "dblQuanLeft,dblQuanFact,intAmouCostLeft) Values (101,1,2004,5,10,10,10,1000)"));
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const int id = bill(step.tranType, step.category, 1, step.budd, QStringLiteral("乙"), {step.line});
            if (i + 1 < c.steps.size() || c.refusal.isEmpty()) {
                AuditYes(*this, step.category, id);
                continue;
            }
            script.clear();
            script.answer(6);
            stock::clsBillTran record;
            record.setBillType(step.category);
            EXPECT_EQ(record.Audit(id), -1);
            EXPECT_EQ(messages(), QStringList({Irreversible, c.refusal}));
            EXPECT_EQ(header(step.category, id), Unaudited);
        }
        EXPECT_EQ(Held(*this, 1), c.held);
        EXPECT_EQ(Held(*this, 2), c.other.isEmpty() ? QStringLiteral("q=4 value=200 cost=50") : c.other);
    }
}

// An audited bill is history: whichever program writes, its header and its
// lines are neither changed nor deleted.
TEST_F(StockTest, AnAuditedBillIsNeverChangedNorDeleted) {
    struct Kind {
        const char* name;
        int tranType, category, budd;
        Line line;
    };
    const Kind kinds[] = {
        {"receipt", 1, 1, 7, {101, 10, 5, 50}},
        {"repair issue", 3, 3, 50, {101, 2, 6, 12, 5}},
        {"transfer", 6, 5, 2, {101, 3, 5, 15, 5}},
    };
    struct Change {
        const char* name;
        const char* sql;   // %1 the header table, %2 the line table, ? the bill
    };
    const Change changes[] = {
        {"reopened", "Update %1 Set intState=1 Where ID=?"},
        {"header corrected", "Update %1 Set lngDepotId=2,strSelfName='二库' Where ID=?"},
        {"its number in another letter case", "Update %1 Set strSeqWater=lower(strSeqWater) Where ID=?"},
        {"deleted", "Delete From %1 Where ID=?"},
        {"a line's quantity", "Update %2 Set dblAmount=dblAmount+1 Where lngBillId=?"},
        {"its lines deleted", "Delete From %2 Where lngBillId=?"},
    };
    AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 20, 5, 100}}));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const int id = bill(kind.tranType, kind.category, 1, kind.budd, QStringLiteral("乙"), {kind.line});
        AuditYes(*this, kind.category, id);
        const QString head = HeadTable(kind.category), lines = head + QStringLiteral("List");
        const QStringList stockBefore = stockRows(), ledgerBefore = ledgerRows();
        const QString lineCount = QStringLiteral("Select Count(*) From %1 Where lngBillId=%2").arg(lines).arg(id);
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            // Another program, writing straight into the file.
            const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            QString refusal;
            try {
                other->Execute(QString::fromLatin1(change.sql).replace(QStringLiteral("%1"), head).replace(QStringLiteral("%2"), lines),
                               {qv::Variant(id)});
            } catch (const qdb::DbError& e) {
                refusal = e.description();
            }
            EXPECT_TRUE(refusal.contains(QStringLiteral("单据X0001已经审核"))) << refusal.toStdString();
        }
        EXPECT_EQ(header(kind.category, id), Audited);
        EXPECT_EQ(scalar(lineCount).toLong(), 1);
        EXPECT_EQ(scalar(QStringLiteral("Select dblAmount From %1 Where lngBillId=%2").arg(lines).arg(id)).toDouble(),
                  kind.line.amount);
        EXPECT_EQ(stockRows(), stockBefore);
        EXPECT_EQ(ledgerRows(), ledgerBefore);
        // The program's own delete says so before any question.
        script.clear();
        stock::clsBillTran record;
        record.setBillType(kind.category);
        EXPECT_EQ(record.DelBill(id), -1);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("单据已审核不可删除。")});
    }
}

// A bill written audited at once, by another program, naming its depot,
// its supplier or other depot and its part by their IDs, takes their texts
// as it is written; after that its texts are history: none is typed over,
// and a depot renamed is not followed.
TEST_F(StockTest, ABillWrittenAuditedTakesTheTextsItsEntriesHold) {
    // The bill is written as audited alone: no audit marks, no postings.
    for (const char* rule : {"单据审核标记不符", "月度帐与已审核单据不符", "已审核单据无明细"})
        db->guard().NotAsked(QString::fromUtf8(rule));
    exec("Insert Into tb_dict_provide (ID, strCode, strProvide) Values (7, 'S7', '供应商甲')");
    struct Kind {
        const char* head;
        int tranType;
        int budd;
        const char* buddName;   // the text its lngBuddId names
    };
    const Kind kinds[] = {
        {"tb_Bill_In", 1, 7, "供应商甲"},
        {"tb_Bill_Out", 3, 0, nullptr},
        {"tb_Bill_Move", 6, 2, "二库"},
    };
    const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
    const auto refusal = [&](const QString& sql, const qdb::Params& params) {
        try {
            other->Execute(sql, params);
        } catch (const qdb::DbError& e) {
            return e.description();
        }
        return QString();
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.head);
        const QString head = QString::fromLatin1(kind.head), lines = head + QStringLiteral("List");
        EXPECT_EQ(refusal(QStringLiteral("Insert Into %1 (strSeqWater, intTranType, intState, lngDepotId, lngBuddId) "
                                         "Values ('X0009', ?, 2, 1, ?)").arg(head),
                          {qv::Variant(kind.tranType), qv::Variant(kind.budd)}),
                  QString());
        const int id = scalar(QStringLiteral("Select Max(ID) From %1").arg(head)).toLong();
        EXPECT_EQ(refusal(QStringLiteral("Insert Into %1 (lngBillId, lngPartId, dblAmount) Values (?, 101, 1)").arg(lines),
                          {qv::Variant(id)}),
                  QString());
        const QString depot = scalar(QStringLiteral("Select strDepot From tb_sys_Depot Where ID=1")).toTextOrEmpty();
        EXPECT_FALSE(depot.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("Select strSelfName From %1 Where ID=%2").arg(head).arg(id)).toTextOrEmpty(), depot);
        if (kind.buddName) {
            EXPECT_EQ(scalar(QStringLiteral("Select strBuddName From %1 Where ID=%2").arg(head).arg(id)).toTextOrEmpty(),
                      QString::fromUtf8(kind.buddName));
        }
        EXPECT_EQ(scalar(QStringLiteral("Select strPartCode From %1 Where lngBillId=%2").arg(lines).arg(id)).toTextOrEmpty(),
                  QStringLiteral("P-101"));
        // Typed over.
        for (const char* sql : {"Update %1 Set strSelfName='别的库' Where ID=?", "Update %2 Set strPartCode='P-X' Where lngBillId=?"})
            EXPECT_TRUE(refusal(QString::fromLatin1(sql).replace(QStringLiteral("%1"), head).replace(QStringLiteral("%2"), lines),
                                {qv::Variant(id)})
                            .contains(QStringLiteral("单据X0009已经审核")))
                << sql;
        exec(QStringLiteral("Update tb_sys_Depot Set strDepot='新名' Where ID=1"));
        EXPECT_EQ(scalar(QStringLiteral("Select strSelfName From %1 Where ID=%2").arg(head).arg(id)).toTextOrEmpty(), depot);
        exec(QStringLiteral("Update tb_sys_Depot Set strDepot=? Where ID=1"), {qv::Variant(depot)});
        // Written without its postings, the bill goes with its line.
        db->together([&] {
            db->exec(QStringLiteral("Delete From %1 Where lngBillId=%2").arg(lines).arg(id));
            db->exec(QStringLiteral("Delete From %1 Where ID=%2").arg(head).arg(id));
        });
    }
}

// A month-end may carry a depot's month to a later one, skipping months
// (which then have no rows): the month opens at the closing of the month
// last carried, in the monthly ledger report as in the ledger. 3 pieces
// worth 1.00 are carried; 25 worth 8.34 come in in the month carried to.
TEST_F(StockTest, AMonthOpensAtTheClosingOfTheMonthLastCarried) {
    struct Case {
        int year, month;
        const char* row;   // 期初数 期末数 入库金额 期初成本 期末成本
    };
    const Case cases[] = {
        {2004, 6, "3 28 8.34 1 9.34"},
        {2004, 8, "3 28 8.34 1 9.34"},
        {2005, 2, "3 28 8.34 1 9.34"},
    };
    const reports::ReportMember* report = reports::FindReportMember(QStringLiteral("frmRptIOS"));
    ASSERT_TRUE(report);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        clear({"tb_Part_StorStru", "tb_Part_IOS", "tb_Bill_InList", "tb_Bill_In"});
        exec("Update tb_sys_Depot Set intCurrYear=2004,intCurrMont=5 Where ID=1");
        AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 3, 0.3333, 1.00}}));
        ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, c.year, c.month));
        const QString date = QStringLiteral("%1-%2-10").arg(c.year).arg(c.month, 2, 10, QLatin1Char('0'));
        AuditYes(*this, 1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 25, 0.3336, 8.34}}, date));
        EXPECT_EQ(rows(report->fixedSql + QStringLiteral(" Where lngDepoId=1 And intCurrYear=%1 And intCurrMonth=%2")
                                              .arg(c.year)
                                              .arg(c.month),
                       [](qdb::Recordset& r) {
                           return QStringList{stocktest::Num(r.Value(5)), stocktest::Num(r.Value(6)),
                                              stocktest::Num(r.Value(9)), stocktest::Num(r.Value(11)),
                                              stocktest::Num(r.Value(13))}
                               .join(QLatin1Char(' '));
                       }),
                  QStringList{QString::fromLatin1(c.row)});
    }
}

INSTANTIATE_TEST_SUITE_P(Bills, AuditTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

} // namespace
