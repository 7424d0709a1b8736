// The stock bill header record: its save and load, the audit's questions
// and refusals in order, the bill delete, the line totals.

#include "grid/cTran.h"
#include "stock/clsBillTran.h"

#include <algorithm>
#include "tests/stock/StockFixture.h"

namespace {

using stocktest::Line;
using stocktest::StockTest;

// Question texts, matched exactly against the boxes that the script records.
const QString Irreversible = QStringLiteral("单据审核不可恢复，您确实要审核本单据吗？");
const QString MonthDiffers = QStringLiteral("单据日期月份与单据库房当前会计月份不相符，您确实要审核本单据吗？");
const QString DeleteQuestion = QStringLiteral("单据删除不可恢复，您确实要删除本单据吗？");

// ---- audit preconditions ----

struct Question {
    const char* name;
    QString date;           // the bill's date (the depot is open in 2004-05)
    // Replies queued into the message box script, one per box in the order shown.
    std::vector<int> answers;
    // What Audit must return: 1 when the bill is audited, -1 when a question stops it, and 0 when
    // it fails on an error.
    int result;
    std::vector<std::pair<QString, int>> boxes;   // message and style, in order
};

// Lets the test runner print a case by its name.
void PrintTo(const Question& q, std::ostream* os) { *os << q.name; }

class AuditQuestions : public StockTest, public ::testing::WithParamInterface<Question> {};

TEST_P(AuditQuestions, InOrderOnlyNoRefuses) {
    const Question& q = GetParam();
    // Part 101 is stocked so the one-unit line can be posted if the audit goes through.
    stock(101, 1, 9, 4);
    const int id = bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 1, 5, 5}}, q.date, 5);
    for (int a : q.answers) script.answer(a);
    stock::clsBillTran record;
    record.setBillType(1);
    EXPECT_EQ(record.Audit(id), q.result);
    const auto calls = script.calls();
    // The whole sequence is compared, so an extra box or a change in the order of questions fails
    // the case.
    ASSERT_EQ(calls.size(), q.boxes.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].message, q.boxes[i].first);
        EXPECT_EQ(calls[i].style, q.boxes[i].second);
    }
    // Only a completed audit moves the header from state 1 to state 2 and writes one ledger row. A
    // stopped or failed audit leaves both unchanged.
    EXPECT_EQ(header(1, id).left(7), q.result == 1 ? QStringLiteral("state=2") : QStringLiteral("state=1"));
    EXPECT_EQ(ledgerRows().size(), q.result == 1 ? 1 : 0);
}

// Dates are judged by year and month against the open period 2004-05. Both the first and the last
// day of May ask only the irreversibility question. April, June and even May 2003 ask about the
// month first. A reply of 2 to the last question completes the audit as 6 does. A date that cannot
// be read asks nothing and ends with the error box and result 0.
const Question Questions[] = {
    {"SameMonthYes", QStringLiteral("2004-05-01"), {6}, 1, {{Irreversible, 292}}},
    {"SameMonthNo", QStringLiteral("2004-05-31"), {7}, -1, {{Irreversible, 292}}},
    {"SameMonthCancelCountsAsYes", QStringLiteral("2004-05-31"), {2}, 1, {{Irreversible, 292}}},
    {"OtherMonthAsksTheMonthFirst", QStringLiteral("2004-04-30"), {6, 6}, 1, {{MonthDiffers, 292}, {Irreversible, 292}}},
    {"OtherMonthNo", QStringLiteral("2004-06-01"), {7}, -1, {{MonthDiffers, 292}}},
    {"OtherYearThenNo", QStringLiteral("2003-05-18"), {6, 7}, -1, {{MonthDiffers, 292}, {Irreversible, 292}}},
    {"DateThatIsNoDate", QStringLiteral("x"), {}, 0,
     {{QStringLiteral("审核未成功：因为数据错误或系统异常的原因，请联系系统管理员！"), 16}}},
};

INSTANTIATE_TEST_SUITE_P(Bills, AuditQuestions, ::testing::ValuesIn(Questions),
                         [](const ::testing::TestParamInfo<Question>& info) { return std::string(info.param.name); });

// A bill with no lines is refused before its state is looked at. Even a header already marked
// audited gets only the no-lines notice, not the already-audited one.
TEST_F(StockTest, AuditOfABillWithoutLinesSaysOnlyThat) {
    const int id = bill(2, 2, 1, 9, QStringLiteral("客户甲"), {});
    // Not even tested for its state: marked audited with no lines and nothing posted.
    execBreaking({QStringLiteral("单据审核标记不符"), QStringLiteral("已审核单据无明细"), QStringLiteral("已审核销售单无销售结算")},
                 QStringLiteral("Update tb_Bill_Out Set intState=2"));
    stock::clsBillTran record;
    record.setBillType(2);
    EXPECT_EQ(record.Audit(id), -1);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("该配件单据未包含任何配件明细数据，不可审核。"));
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(script.calls()[0].title, QStringLiteral("提示"));
}

TEST_F(StockTest, AnAuditedBillIsNotAuditedAgain) {
    stockOnLedger(101, 1, 9, 4);
    // The line takes one unit of the 9 stocked, so the first audit leaves 8.
    const int id = bill(2, 2, 1, 9, QStringLiteral("客户甲"), {{101, 1, 5, 5, 4}}, QStringLiteral("2004-05-18"), 5);
    script.answer(6);
    stock::clsBillTran first;
    first.setBillType(2);
    ASSERT_EQ(first.Audit(id), 1);
    script.clear();
    stock::clsBillTran second;
    second.setBillType(2);
    // The second audit returns -1 and posts nothing more: the stock row still shows q=8 and only
    // the first audit's settlement exists.
    EXPECT_EQ(second.Audit(id), -1);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("本单据已经审核，您不能再次审核！"));
    EXPECT_EQ(stockRows(), QStringList{QStringLiteral("101@1 q=8 cost=4 in=4 out=0 sale=0 [A1]")});
    EXPECT_EQ(settlements().size(), 1);
}

// ---- delete ----

TEST_F(StockTest, DelBill) {
    // headersLeft and linesLeft are the row counts expected after the call.
    struct Row {
        const char* name;
        bool audited;
        bool gone;
        int answer;
        int result;
        QStringList boxes;
        int headersLeft, linesLeft;
    };
    // Each run starts from two bills, the first with two lines and the second with one. When
    // nothing is deleted, 2 headers and 3 lines remain. A completed delete leaves the second
    // bill's 1 header and 1 line.
    const Row rows[] = {
        {"audited", true, false, 6, -1, {QStringLiteral("单据已审核不可删除。")}, 2, 3},
        {"declined", false, false, 7, 0, {DeleteQuestion}, 2, 3},
        {"deleted", false, false, 6, 1, {DeleteQuestion}, 1, 1},
        {"gone", false, true, 6, 0, {DeleteQuestion}, 2, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clear({"tb_Bill_OutList", "tb_Bill_Out"});
        const int id = bill(2, 2, 1, 9, QStringLiteral("客户甲"), {{101, 1, 5, 5}, {102, 1, 90, 90}});
        bill(2, 2, 1, 9, QStringLiteral("客户乙"), {{101, 1, 5, 5}});
        // Marked audited, nothing posted: what is refused is the delete alone.
        if (r.audited)
            execBreaking({QStringLiteral("单据审核标记不符"), QStringLiteral("已审核销售单无销售结算"),
                          QStringLiteral("月度帐与已审核单据不符")},
                         QStringLiteral("Update tb_Bill_Out Set intState=2 Where ID=?"), {qv::Variant(id)});
        script.clear();
        script.answer(r.answer);
        stock::clsBillTran record;
        record.setBillType(2);
        // The gone case loads the second bill and then deletes an id that no bill has. The result
        // is 0 and both bills stay, so the delete goes by its argument and not by the loaded
        // record. The question is still asked for the absent id.
        if (r.gone) record.GetObjById(id + 1);   // an earlier load must not be what is deleted
        EXPECT_EQ(record.DelBill(r.gone ? id + 7 : id), r.result);
        QStringList shown = messages();
        // An audited bill gets its own notice and no question. In every other case the delete
        // question is the only box.
        EXPECT_EQ(shown, r.boxes);
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Out")).toLong(), r.headersLeft);
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_OutList")).toLong(), r.linesLeft);
    }
}

// A category 5 bill without lines is deleted outright once the question is answered, which leaves
// the move table empty.
TEST_F(StockTest, DelBillOfABillWithoutLines) {
    const int id = bill(6, 5, 1, 2, QStringLiteral("二库"), {});
    script.answer(6);
    stock::clsBillTran record;
    record.setBillType(5);
    EXPECT_EQ(record.DelBill(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_Move")).toLong(), 0);
}

// ---- save, load, totals ----

TEST_F(StockTest, SaveOfANewBillAndItsLoad) {
    // The record alone: a header whose sums stand for no lines.
    db->guard().NotAsked(QStringLiteral("单据金额合计与明细不符"));
    stock::clsBillTran record;
    record.setBillType(3);
    record.setTranType(3);
    record.setStrSeqWater(QStringLiteral("CK2004050001"));
    record.setStrType(QStringLiteral("维修领料"));
    record.setDtmBillDate(QStringLiteral("2004-05-18"));
    record.setDtmimpoDate(QStringLiteral("2004-05-18"));
    record.setIntState(1);
    record.setLngDepotId(1);
    record.setStrSelfName(QStringLiteral("主仓库"));
    record.setLngBuddId(50);
    record.setStrBuddName(QStringLiteral("O'Neil 的委托书"));
    record.setStrValue1(QStringLiteral("库管员"));
    // Save(1) adds the header, returns the new id and writes that id back into the record.
    const int id = record.Save(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(record.ID(), id);

    // Loading with category 2 still finds this category 3 bill, because both use the out-bill
    // header table, and the stored type comes back as 3.
    stock::clsBillTran loaded;
    loaded.setBillType(2);   // the out-bill tables
    loaded.GetObjById(id);
    ASSERT_EQ(loaded.RecordCount(), 1);
    EXPECT_EQ(loaded.BillType(), 3);
    // The partner name, apostrophe included, comes back unchanged.
    EXPECT_EQ(loaded.strBuddName(), QStringLiteral("O'Neil 的委托书"));
    // Fields that were never set load as empty text, zero or a zero currency.
    EXPECT_EQ(loaded.dtmChecDate(), QString());
    EXPECT_EQ(loaded.strChecker(), QString());
    EXPECT_EQ(loaded.strVoucher(), QString());
    EXPECT_EQ(loaded.intNowYear(), 0);
    EXPECT_EQ(loaded.lngInvoId(), 0);
    EXPECT_EQ(loaded.curPaySum(), qv::Currency());
    EXPECT_EQ(loaded.intState(), 1);
    EXPECT_EQ(header(3, id), QStringLiteral("state=1 - - 0-0"));

    // Save(2) updates the existing header and returns 1. The pay sum keeps all four decimals,
    // 12.3456.
    loaded.setCurPaySum(qv::Currency::fromText(u"12.3456").value());
    EXPECT_EQ(loaded.Save(2), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select curPaySum From tb_Bill_Out")).toDouble(), 12.3456);
}

// Category 9 has no table pair, so the add returns -1, keeps the ID already set and reports once,
// naming the add as the location.
TEST_F(StockTest, ABillTypeOutsideTheCategoriesHasNoTables) {
    stock::clsBillTran record;
    record.setBillType(9);
    record.setID(77);
    EXPECT_EQ(record.Save(1), -1);
    EXPECT_EQ(record.ID(), 77);   // a failed add leaves ID
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_TRUE(script.calls()[0].message.contains(QStringLiteral("位置: cBillTranSQL.Add")));
    EXPECT_EQ(script.calls()[0].style, 16);
}

// GetDetaInfoById hands back the line count and two currency sums through its reference arguments.
TEST_F(StockTest, LineTotals) {
    const int with = bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {{101, 3, 1.1, 3.3}, {102, 1, 0.2, 0.2}});
    const int without = bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {});
    // Each line's tax sum is set to twice its sum, and the header total is refreshed in the same
    // step, so header and lines still agree.
    execTogether({{QStringLiteral("Update tb_Bill_InList Set curTaxSum=curSum*2")},
                  {QStringLiteral("Update tb_Bill_In Set curTaxSum=coalesce((Select sum(curTaxSum) From tb_Bill_InList "
                                  "Where lngBillId=tb_Bill_In.ID),0)")}});
    stock::clsBillTran record;
    record.setBillType(4);
    std::int32_t count = -1;
    qv::Currency a = qv::Currency::fromInt(9), b = qv::Currency::fromInt(9);
    // With line sums 3.3 and 0.2 the first sum is 3.5. The doubled tax sums 6.6 and 0.4 give 7.
    record.GetDetaInfoById(with, count, a, b);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(a.toText(), QStringLiteral("3.5"));
    EXPECT_EQ(b.toText(), QStringLiteral("7"));
    // For a bill without lines the outputs are reset to 0, not left at the previous bill's values.
    record.GetDetaInfoById(without, count, a, b);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(a, qv::Currency());
    EXPECT_EQ(b, qv::Currency());
    // IsHaveDetaInfo is true for the bill with lines and false for the one without.
    EXPECT_TRUE(record.IsHaveDetaInfo(with));
    EXPECT_FALSE(record.IsHaveDetaInfo(without));
    EXPECT_TRUE(script.calls().empty());
}

// The shipped type rows select the table pair of their type: numbering and
// the month-end count name the header tables of types 1 to 7 directly.
TEST_F(StockTest, TypeRowsSelectTheTablesOfTheirType) {
    struct Row { int type; const char* head; std::vector<int> categories; };
    // Type 8 names no fixed header table and may have any category from 1 to 5. Each other type
    // lists the categories it may have.
    const Row rows[] = {{1, "tb_Bill_In", {1, 4}},  {2, "tb_Bill_Out", {2, 3}}, {3, "tb_Bill_Out", {3}},
                        {4, "tb_Bill_In", {1}},     {5, "tb_Bill_Out", {2}},    {6, "tb_Bill_Move", {5}},
                        {7, "tb_Bill_In", {1, 4}},  {8, nullptr, {1, 2, 3, 4, 5}}};
    for (const Row& r : rows) {
        grid::cTran tran;
        tran.GetTranById(r.type);
        ASSERT_EQ(tran.RecordCount(), 1) << r.type;
        const int category = tran.TheType();
        EXPECT_NE(std::find(r.categories.begin(), r.categories.end(), category), r.categories.end()) << r.type;
        stock::clsBillTran record;
        record.setBillType(category);
        // Whatever category a type row gives, clsBillTran picks the same header and line tables as
        // the row, compared without regard to case.
        EXPECT_EQ(record.HeadTable().compare(tran.strPrimTable(), Qt::CaseInsensitive), 0) << r.type;
        EXPECT_EQ(record.LineTable().compare(tran.strSubTable(), Qt::CaseInsensitive), 0) << r.type;
        if (r.head) {
            EXPECT_EQ(tran.strPrimTable().compare(QLatin1String(r.head), Qt::CaseInsensitive), 0) << r.type;
        }
        // Types 1, 4, 7 and 8 have direction 1 and all the others direction 2.
        EXPECT_EQ(tran.Direction(), r.type == 1 || r.type == 4 || r.type == 7 || r.type == 8 ? 1 : 2) << r.type;
    }
}

} // namespace
