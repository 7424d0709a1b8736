// The stock rows' reads and price rules, the month-end carry-over, the
// stock-take's ledger operations and the bill form helpers.

#include "stock/clsBillTran.h"
#include "stock/clsBillTranSQL.h"
#include "stock/modCircJob.h"
#include "stock/modCircSQL.h"
#include "tests/stock/StockFixture.h"

#include "platform/value/ValueError.h"

#include <cmath>
#include <limits>

namespace {

using stocktest::StockTest;
using qv::Currency;

Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)).value(); }

TEST_F(StockTest, QuantityOnHandAsAWholeNumber) {
    struct Row { double onHand; int rows; int expected; };
    const Row rows[] = {{3.5, 1, 4}, {2.5, 1, 2}, {2.6, 1, 3}, {7, 0, -1}, {7, 2, -1}};
    // What an older file keeps: a fraction on hand, and two rows of one part.
    db->guard().NotAsked(QStringLiteral("库存数量不是整数"));
    db->guard().NotAsked(QStringLiteral("库存行重复"));
    for (const Row& r : rows) {
        exec("Delete From tb_Part_StorStru");
        for (int i = 0; i < r.rows; ++i) stock(101, 1, r.onHand, 4);
        EXPECT_EQ(modCircSQL::GetQuanLeft(101, 1), r.expected) << r.onHand << " x" << r.rows;
    }
}

TEST_F(StockTest, PartStockForABillLine) {
    bool usable = false;
    QString shelf = QStringLiteral("keep");
    double quan = -1, maxStor = -1, minStor = -1;
    Currency price, cost = Money("1");
    // Without a stock row: the dictionary price, usable, the rest untouched.
    EXPECT_FALSE(modCircSQL::GetPartStorForTran(1, 3, 101, usable, shelf, quan, price, cost, maxStor, minStor));
    EXPECT_TRUE(usable);
    EXPECT_EQ(price, Money("4.5"));
    EXPECT_EQ(shelf, QStringLiteral("keep"));
    EXPECT_EQ(quan, -1);
    EXPECT_EQ(cost, Money("1"));

    stock(101, 1, 6, 4, 4.8, 5.4, QStringLiteral(" B7 "));
    exec("Update tb_Part_StorStru Set lngMaxStor=20,lngMinStor=2,blnIsUse=0");
    EXPECT_TRUE(modCircSQL::GetPartStorForTran(1, 3, 101, usable, shelf, quan, price, cost, maxStor, minStor));
    EXPECT_FALSE(usable);
    EXPECT_EQ(shelf, QStringLiteral("B7"));
    EXPECT_EQ(quan, 6);
    EXPECT_EQ(price, Money("4.8"));   // type 3 takes the out price
    EXPECT_EQ(cost, Money("4"));
    EXPECT_EQ(maxStor, 20);
    EXPECT_EQ(minStor, 2);
    EXPECT_TRUE(modCircSQL::GetPartStorForTran(1, 2, 101, usable, shelf, quan, price, cost, maxStor, minStor));
    EXPECT_EQ(price, Money("5.4"));   // a sale the sale price

    Currency in, out, sale;
    EXPECT_TRUE(modCircSQL::GetPartStor(1, 101, quan, shelf, in, out, sale, cost));
    EXPECT_EQ(out, Money("4.8"));
    EXPECT_FALSE(modCircSQL::GetPartStor(2, 101, quan, shelf, in, out, sale, cost));
}

TEST_F(StockTest, PriceRules) {
    // 10 for 50.00 first, then 10 for 70.00 after the first reached the ledger.
    EXPECT_EQ(modCircSQL::CalcCostPrice(Money("50"), 10, 101, 2004, 5, 1), Money("5"));
    ledger(101, 1, 2004, 5, 10, 50, 10);
    EXPECT_EQ(modCircSQL::CalcCostPrice(Money("70"), 10, 101, 2004, 5, 1), Money("6"));
    // Four decimals, half to even.
    EXPECT_EQ(modCircSQL::CalcCostPrice(Money("0.0003"), 2, 102, 2004, 5, 1), Money("0.0002"));
    EXPECT_EQ(modCircSQL::CalcCostPrice(Money("0.0005"), 2, 102, 2004, 5, 1), Money("0.0002"));
    EXPECT_THROW(modCircSQL::CalcCostPrice(Money("5"), 0, 102, 2004, 5, 1), qv::DivisionByZero);

    Currency out = Money("9"), sale = Money("9");
    modCircSQL::CalcOutPrice(Money("6"), 1, out, sale);
    EXPECT_EQ(out, Money("7.2"));
    EXPECT_EQ(sale, Money("8.1"));
    // 0.00055 and 0.00065: half to even at four decimals.
    modCircSQL::CalcOutPrice(Money("0.0005"), 2, out, sale);
    EXPECT_EQ(out, Money("0.0006"));
    EXPECT_EQ(sale, Money("0.0006"));
    modCircSQL::CalcOutPrice(Money("6"), 9, out, sale);   // no depot row: unchanged
    EXPECT_EQ(out, Money("0.0006"));

    EXPECT_FALSE(modCircSQL::IsNewPrice());
    exec("Update tb_sys_Main Set blnNewPrice=1 Where ID=1");
    EXPECT_TRUE(modCircSQL::IsNewPrice());
}

TEST_F(StockTest, CostPriceOfAPartWithoutStockRow) {
    stock(101, 1, 6, 4.25);
    EXPECT_EQ(modCircSQL::GetCostPrice(1, 101), 4.25);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(modCircSQL::GetCostPrice(2, 101), 0);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("获取配件指定库房平均成本价格时出错，请联系软件开发商。"));
    EXPECT_EQ(script.calls()[0].style, 16);
}

TEST_F(StockTest, LookupsOfStockAndLedgerRows) {
    EXPECT_EQ(modCircSQL::IsHaveStruStore(101, 1), 0);
    stock(101, 1, 6, 4);
    EXPECT_GT(modCircSQL::IsHaveStruStore(101, 1), 0);
    EXPECT_EQ(modCircSQL::IsHaveIOS(1, 101, 2004, 5), 0);
    ledger(101, 1, 2004, 5, 1, 1, 1);
    EXPECT_EQ(modCircSQL::IsHaveIOS(1, 101, 2004, 5), 101);
    double quantity = -1;
    EXPECT_EQ(modCircSQL::IsHaveThisPart(101, 50, quantity), 0);
    EXPECT_EQ(quantity, -1);
    exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum) Values (50,101,2.5,12)");
    EXPECT_GT(modCircSQL::IsHaveThisPart(101, 50, quantity), 0);
    EXPECT_EQ(quantity, 2.5);
    // A failed query: the module's report naming the routine, then -1.
    db->guard().Unreadable(QStringLiteral("the ledger's table is taken away to make its lookups fail"));
    exec("Drop Table tb_Part_IOS");
    EXPECT_EQ(modCircSQL::IsHaveIOS(1, 101, 2004, 5), -1);
    const auto calls = script.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().message.contains(QStringLiteral("位置: mCircSql.IsHaveIOS\r\nSQL: Select lngPartID From tb_Part_IOS")));
    EXPECT_TRUE(calls.back().message.contains(QStringLiteral("Where lngDepoId=1 And lngPartID=101 And intCurrYear=2004")));
    EXPECT_EQ(calls.back().style, 16);
}

TEST_F(StockTest, CarryOverMakesTheNewMonthFromTheOld) {
    // Ledger rows of a part not in the file, carried into the new month.
    db->guard().NotAsked(QStringLiteral("记录所指的条目不存在 tb_Part_IOS.lngPartID → tb_dict_part"));
    // The other depot's row is of the month carried, which that depot has
    // not reached: only the depot tells it apart.
    db->guard().NotAsked(QStringLiteral("月度帐晚于仓库当前会计月"));
    ledger(101, 1, 2004, 5, 10, 50, 5);
    // Closed with value and no piece left, as an older file kept it: the
    // new month takes it on as it closed.
    db->guard().NotAsked(QStringLiteral("库存数量为零而金额不为零"));
    ledger(102, 1, 2004, 5, 3, 30, 0);
    ledger(103, 1, 2004, 5, 0, 0, -2);
    ledger(101, 2, 2004, 5, 4, 4, 9);   // another depot
    ledger(101, 1, 2004, 4, 4, 4, 8);   // another month
    EXPECT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    const QStringList all = ledgerRows();
    QStringList june;
    for (const QString& row : all)
        if (row.contains(QStringLiteral(" 2004-6 "))) june << row;
    // Quantity and stock value carried as they closed; no movement yet.
    EXPECT_EQ(june, (QStringList{"101@1 2004-6 init=5 in=0/0 out=0/0/0 left=5 value=50",
                                 "102@1 2004-6 init=0 in=0/0 out=0/0/0 left=0 value=30",
                                 "103@1 2004-6 init=-2 in=0/0 out=0/0/0 left=-2 value=0"}));
    EXPECT_EQ(scalar(QStringLiteral("Select Sum(dblQuanFact) From tb_Part_IOS Where intCurrMonth=6")).toDouble(), 3);
    EXPECT_EQ(scalar(QStringLiteral("Select intCurrYear*100+intCurrMont From tb_sys_Depot Where ID=1")).toLong(), 200406);

    // A month without rows still moves the depot.
    EXPECT_TRUE(modCircSQL::CirculateMonth(2, 2004, 4, 2004, 5));
    EXPECT_EQ(ledgerRows().size(), all.size());
    EXPECT_EQ(scalar(QStringLiteral("Select intCurrMont From tb_sys_Depot Where ID=2")).toLong(), 5);
}

// Three months of audited receipts and issues with a carry-over between
// them: every month, carried over or begun by posting, closes at its
// opening plus receipts less issues, in quantity and in stock value, in
// the stored rows and in the monthly ledger report's view.
TEST_F(StockTest, LedgerAddsUpMonthByMonthAcrossCarryOvers) {
    using stocktest::Line;
    const auto audit = [&](int tranType, int category, const std::vector<Line>& lines, const char* date) {
        const int id = bill(tranType, category, 1, tranType == 5 ? 1 : 7, QStringLiteral("供应商甲"), lines,
                            QString::fromLatin1(date));
        script.answer(6);
        stock::clsBillTran record;
        record.setBillType(category);
        ASSERT_EQ(record.Audit(id), 1) << messages().join(QStringLiteral(" | ")).toStdString();
    };
    // May: 10 in at 5, 3 lost at cost 5.
    audit(1, 1, {Line{101, 10, 5, 50}}, "2004-05-10");
    audit(5, 2, {Line{101, 3, 5, 15, 5}}, "2004-05-20");
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    // June: 20 in at 7, 4 lost at cost 7.
    audit(1, 1, {Line{101, 20, 7, 140}}, "2004-06-10");
    audit(5, 2, {Line{101, 4, 7, 28, 7}}, "2004-06-20");
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 6, 2004, 7));
    // July: 5 lost at cost 7; a first receipt of another part begins its row.
    audit(5, 2, {Line{101, 5, 7, 35, 7}}, "2004-07-20");
    audit(1, 1, {Line{102, 2, 10, 20}}, "2004-07-21");

    EXPECT_EQ(ledgerRows(), (QStringList{"101@1 2004-5 init=0 in=10/50 out=3/15/15 left=7 value=35",
                                         "101@1 2004-6 init=7 in=20/140 out=4/28/28 left=23 value=147",
                                         "101@1 2004-7 init=23 in=0/0 out=5/35/35 left=18 value=112",
                                         "102@1 2004-7 init=0 in=2/20 out=0/0/0 left=2 value=20"}));
    // The report's rows, each checked for both identities.
    const QStringList report = rows(
        QStringLiteral("Select * From View_PartIOS Where lngDepoId=1 Order By intCurrYear,intCurrMonth,strCode"),
        [](qdb::Recordset& r) {
            const auto n = [&](const char* field) { return r.Value(QLatin1String(field)).toDouble(); };
            const bool quantities = n("dblQuanInit") + n("dblQuanIn") - n("dblQuanOut") == n("dblQuanLeft");
            const bool cost = n("curAmouCostInit") + n("curAmouIn") - n("curAmouCostOut") == n("intAmouCostLeft");
            return QStringLiteral("%1 %2 %3+%4-%5=%6 %7")
                .arg(r.Value(QStringLiteral("intCurrMonth")).toLong())
                .arg(r.Value(QStringLiteral("strCode")).toTextOrEmpty(),
                     stocktest::Num(r.Value(QStringLiteral("curAmouCostInit"))),
                     stocktest::Num(r.Value(QStringLiteral("curAmouIn"))),
                     stocktest::Num(r.Value(QStringLiteral("curAmouCostOut"))),
                     stocktest::Num(r.Value(QStringLiteral("intAmouCostLeft"))),
                     QLatin1String(quantities && cost ? "adds up" : "does not add up"));
        });
    EXPECT_EQ(report, (QStringList{"5 P-101 0+50-15=35 adds up", "6 P-101 35+140-28=147 adds up",
                                   "7 P-101 147+0-35=112 adds up", "7 P-102 0+20-0=20 adds up"}));
}

// A part whose average cost has four decimals, counted one short in May
// and one over in June and in July: a piece goes out and comes in at the
// same value, so the stock value is what the postings moved, and each row
// of the monthly ledger report adds up as it prints it, to the cent.
TEST_F(StockTest, StockTakeTakesOutAndPutsBackAtOnePrecision) {
    using stocktest::Line;
    const auto audit = [&](int tranType, int category, const Line& line, const char* date) {
        const int id = bill(tranType, category, 1, tranType == 1 ? 7 : 1,
                            tranType == 1 ? QStringLiteral("供应商甲") : QStringLiteral("主仓库"), {line}, QString::fromLatin1(date));
        script.answer(6);
        stock::clsBillTran record;
        record.setBillType(category);
        ASSERT_EQ(record.Audit(id), 1) << messages().join(QStringLiteral(" | ")).toStdString();
    };
    const Line counted{102, 1, 123.4567, 123.4567, 123.4567};
    audit(1, 1, Line{102, 3, 123.4567, 370.37}, "2004-05-10");   // an average of 123.4567
    audit(5, 2, counted, "2004-05-20");
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    audit(4, 1, counted, "2004-06-20");
    ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 6, 2004, 7));
    audit(4, 1, counted, "2004-07-20");

    EXPECT_EQ(ledgerRows().join(QStringLiteral(" | ")).toStdString(),
              "102@1 2004-5 init=0 in=3/370.37 out=1/123.4567/123.46 left=2 value=246.91 | "
              "102@1 2004-6 init=2 in=1/123.46 out=0/0/0 left=3 value=370.37 | "
              "102@1 2004-7 init=3 in=1/123.46 out=0/0/0 left=4 value=493.83");
    // The report's cost columns as it prints them (two decimals).
    const QStringList report = rows(
        QStringLiteral("Select * From View_PartIOS Where lngDepoId=1 Order By intCurrYear,intCurrMonth"),
        [](qdb::Recordset& r) {
            const auto shown = [&](const char* field) {
                return Currency::fromText(QString::number(r.Value(QLatin1String(field)).toDouble(), 'f', 2)).value();
            };
            const bool adds = shown("curAmouCostInit") + shown("curAmouIn") - shown("curAmouCostOut") == shown("intAmouCostLeft");
            return QStringLiteral("%1+%2-%3=%4 %5")
                .arg(shown("curAmouCostInit").toText(), shown("curAmouIn").toText(), shown("curAmouCostOut").toText(),
                     shown("intAmouCostLeft").toText(), QLatin1String(adds ? "adds up" : "does not add up"));
        });
    EXPECT_EQ(report.join(QStringLiteral(" | ")).toStdString(),
              "0+370.37-123.46=246.91 adds up | 246.91+123.46-0=370.37 adds up | 370.37+123.46-0=493.83 adds up");
}

TEST_F(StockTest, FailedCarryOverInsertLeavesTheMonth) {
    ledger(101, 1, 2004, 5, 10, 50, 5);
    exec("CREATE TRIGGER fail_step BEFORE INSERT ON tb_Part_IOS BEGIN SELECT CDate('refused'); END");
    EXPECT_FALSE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
    EXPECT_EQ(ledgerRows().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select intCurrMont From tb_sys_Depot Where ID=1")).toLong(), 5);
}

TEST_F(StockTest, CheckList) {
    stock(101, 1, 5, 4, 0, 0, QStringLiteral("B2"));
    stock(102, 1, 0, 80, 0, 0, QStringLiteral("A9"));
    ledger(101, 1, 2004, 5, 5, 20, 5);
    ledger(102, 1, 2004, 5, 0, 0, 0);
    exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit) Values (103,'P-103','火花塞','个')");
    ledger(103, 1, 2004, 5, 0, 0, 3);   // no stock row: not listed
    exec("Update tb_Part_IOS Set dblQuanFact=4 Where lngPartID=101");
    struct Row { int order; bool onlyPositive; QList<int> parts; };
    const Row rows[] = {{0, false, {102, 101}}, {1, false, {101, 102}}, {2, false, {102, 101}}, {1, true, {101}}};
    for (const Row& r : rows) {
        auto rs = modCircSQL::GetCheckList(1, 2004, 5, static_cast<std::int16_t>(r.order), r.onlyPositive);
        ASSERT_TRUE(rs);
        QList<int> parts;
        for (; !rs->Eof(); rs->MoveNext()) parts << rs->Value(1).toLong();
        EXPECT_EQ(parts, r.parts) << r.order << r.onlyPositive;
    }
    auto rs = modCircSQL::GetCheckList(1, 2004, 5, 1, true);
    ASSERT_EQ(rs->FieldCount(), 12);
    QStringList cells;
    for (int i = 1; i < 12; ++i) cells << rs->Value(i).toTextOrEmpty();
    EXPECT_EQ(cells, (QStringList{"101", "B2", "P-101", "机油滤清器", "滤清器厂", "大众", "桑塔纳", "5", "4", "", "个"}));
    const int iosId = rs->Value(0).toLong();
    EXPECT_TRUE(modCircSQL::UpdateQuanFact(iosId, 6));
    EXPECT_EQ(scalar(QStringLiteral("Select dblQuanFact From tb_Part_IOS Where lngPartID=101")).toDouble(), 6);
    EXPECT_FALSE(modCircSQL::UpdateQuanFact(99999, 1));
    // What is no count is refused where the count is stored: nothing
    // written. A fraction of a piece is none: the bill it makes posts pieces.
    for (double bad : {-5.0, 1e30, 10000000.0, 12.345, 4.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(modCircSQL::UpdateQuanFact(iosId, bad)) << bad;
        EXPECT_EQ(scalar(QStringLiteral("Select dblQuanFact From tb_Part_IOS Where lngPartID=101")).toDouble(), 6);
    }
    EXPECT_TRUE(modCircSQL::UpdateQuanFact(iosId, modCircSQL::CountMax));

    // By shelf the rows stream from the depot's shelf index: the first ones
    // come without a sort of the whole list, and a part's dictionary row is
    // read only once its ledger row was found.
    const records::Statement st = modCircSQL::CheckListStatement(1, 2004, 5, 0, false);
    auto plan = gobjDataAccess->CreaRS(QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, vkStore::WwForwardReadOnly, st.params);
    QString details;
    for (; plan && !plan->Eof(); plan->MoveNext()) details += plan->Value(QStringLiteral("detail")).toTextOrEmpty() + u'\n';
    EXPECT_TRUE(details.contains(QStringLiteral("ix_Part_StorStru_depot_shelf"))) << details.toStdString();
    EXPECT_FALSE(details.contains(QStringLiteral("TEMP B-TREE"))) << details.toStdString();
    EXPECT_GT(details.indexOf(QStringLiteral("tb_Dict_Part")), details.indexOf(QStringLiteral("tb_Part_IOS")))
        << details.toStdString();
}

TEST_F(StockTest, StockTakeLine) {
    // The routine's lines go in bare, without their bill.
    for (const char* rule : {"单据明细金额不等于数量乘单价", "记录所指的条目不存在 tb_Bill_InList.lngBillId → tb_Bill_In",
                             "记录所指的条目不存在 tb_Bill_OutList.lngBillId → tb_Bill_Out"})
        db->guard().NotAsked(QString::fromUtf8(rule));
    EXPECT_TRUE(modCircSQL::AddBillDeta(1, 7, 101, 3, Money("12.3456"), Money("12.3456"), QStringLiteral("tb_bill_inlist")));
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select * From tb_Bill_InList"), vkStore::WwForwardReadOnly, {});
    ASSERT_TRUE(rs && !rs->Eof());
    // 3 × 12.3456 = 37.0368: the line's amount at four decimals, as the cost is.
    EXPECT_EQ(rs->Value(QStringLiteral("curSum")).toCurrency(), Money("37.0368"));
    EXPECT_EQ(rs->Value(QStringLiteral("curPrice")).toCurrency(), Money("12.3456"));
    EXPECT_EQ(rs->Value(QStringLiteral("curCostPric")).toCurrency(), Money("12.3456"));
    EXPECT_EQ(rs->Value(QStringLiteral("strPartName")).toText(), QStringLiteral("机油滤清器"));
    EXPECT_EQ(rs->Value(QStringLiteral("strProdPlac")).toText(), QStringLiteral("滤清器厂"));
    EXPECT_EQ(rs->Value(QStringLiteral("lngSerial")).toLong(), 1);
    // 0.5 × 0.0001 = 0.00005 rounds half to even: nothing.
    EXPECT_TRUE(modCircSQL::AddBillDeta(2, 7, 102, 0.5, Money("0.0001"), Money("0.0001"), QStringLiteral("tb_bill_outlist")));
    EXPECT_EQ(scalar(QStringLiteral("Select curSum From tb_Bill_OutList")).toDouble(), 0);
    // Only bill tables become part of a statement.
    EXPECT_THROW(modCircSQL::AddBillDeta(3, 7, 101, 1, Money("1"), Money("1"), QStringLiteral("tb_sys_user")),
                 qv::ValueError);
}

// A part whose number the dictionary or a bill line still keeps decomposed
// (E and an accent, as an earlier build stored it): the stock-take's line
// and the order's part an issue writes carry the number as the part spells
// it, byte for byte, as every line written with its part does.
TEST_F(StockTest, LinesCarryThePartNumberComposed) {
    const QString decomposed = QStringLiteral("CAFE\u0301-102");
    exec("Update tb_dict_part Set strCode=? Where ID=102", {qv::Variant(decomposed)});
    // A part of an earlier build, which the upgrade would have composed; the
    // lines go in bare, without their bill.
    for (const char* rule : {"明细的配件编号与其配件不符 tb_Bill_InList.strPartCode", "明细的配件编号与其配件不符 tb_work_part.strCode",
                             "记录所指的条目不存在 tb_Bill_InList.lngBillId → tb_Bill_In"})
        db->guard().NotAsked(QString::fromUtf8(rule));
    EXPECT_TRUE(modCircSQL::AddBillDeta(1, 7, 102, 1, Money("1"), Money("1"), QStringLiteral("tb_bill_inlist")));
    // Written with its part, a line copies the number as the part spells it.
    EXPECT_EQ(scalar(QStringLiteral("Select strPartCode From tb_Bill_InList")).toText(), decomposed);

    const int id = bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {{102, 1, 12, 12}});
    exec("Update tb_Bill_OutList Set strPartCode=?", {qv::Variant(decomposed)});
    auto lines = stock::clsBillTranSQL().Detail(QStringLiteral("tb_Bill_OutList"), id);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(modCircSQL::UpdateWorkPart(50, 2, lines.get()));
    EXPECT_EQ(scalar(QStringLiteral("Select strCode From tb_work_part Where lngWorkMainID=50")).toText(), decomposed);
}

TEST_F(StockTest, AFailureInsideTheOrdersPartsIsReported) {
    // An amount that no longer fits the order's row: reported, not passed over.
    exec("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,dblAmount,curSum,strUnit) "
         "Values (50,101,1,922337203685477,'个')");
    const int id = bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {{101, 1, 12, 12}});
    auto lines = stock::clsBillTranSQL().Detail(QStringLiteral("tb_Bill_OutList"), id);
    ASSERT_TRUE(lines);
    EXPECT_FALSE(modCircSQL::UpdateWorkPart(50, 2, lines.get()));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_TRUE(script.calls()[0].message.startsWith(QStringLiteral("错误号:6\r\n")));
    EXPECT_TRUE(script.calls()[0].message.contains(QStringLiteral("位置: mCircSql.UpdateWorkPart\r\nSQL: ")));
    EXPECT_EQ(script.calls()[0].style, 16);
    EXPECT_EQ(scalar(QStringLiteral("Select dblAmount From tb_work_part")).toDouble(), 1);
}

TEST(BillFormHelpers, CountPrintRows) {
    struct Row { int perPage, lines, rows, pages; };
    const Row rows[] = {{10, 10, 12, 1}, {10, 11, 16, 2}, {10, 20, 25, 2}, {10, 25, 32, 3},
                        {10, 0, 1, 0},   {10, 3, 5, 1},   {0, 25, 1, -7},  {10, 40000, 48001, 4000}};
    for (const Row& r : rows) {
        gintPrintRows = static_cast<std::int16_t>(r.perPage);
        std::int32_t pages = -7;
        EXPECT_EQ(modCircJob::CountPrintRows(r.lines, pages), r.rows) << r.perPage << "/" << r.lines;
        EXPECT_EQ(pages, r.pages) << r.perPage << "/" << r.lines;
    }
    gintPrintRows = 0;
}

TEST_F(StockTest, HasDepot) {
    EXPECT_TRUE(modCircJob::HasDepot());
    exec("Delete From tb_sys_Depot");
    EXPECT_FALSE(modCircJob::HasDepot());
}

} // namespace
