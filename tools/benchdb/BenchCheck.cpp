#include "tools/benchdb/BenchCheck.h"

#include "tools/benchdb/BenchSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/value/Currency.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace qbenchdb {

namespace {

using qv::Currency;


// The checks are written in the engine's own SQL (temporary tables,
// aggregates over joins) and run on the connection's handle; every text is
// fixed, nothing from the file becomes part of one.
using Statement = RawStatement;

Currency Money(const Statement& st, int column) { return Currency::fromDouble(st.Real(column)); }
QString Text(const Statement& st, int column) { return QString::fromUtf8(st.Text(column)); }

void Exec(qdb::Connection& db, const char* sql)
{
    Statement st(db, sql);
    while (st.Step()) {
    }
}

class Report {
public:
    explicit Report(qdb::Connection& db) : m_db(db) {}

    // A rule given as the query of the rows that break it.
    void Rule(const QString& rule, const char* offending)
    {
        Statement st(m_db, offending);
        std::int64_t count = 0;
        QStringList examples;
        while (st.Step()) {
            if (++count > 3) continue;
            QStringList values;
            for (int i = 0; i < st.Columns(); ++i) values << Text(st, i);
            examples << values.join(QLatin1Char(' '));
        }
        if (count) Add(rule, count, examples);
    }
    void Add(const QString& rule, std::int64_t count, const QStringList& examples)
    {
        m_problems << QStringLiteral("%1: %2 (%3)").arg(rule).arg(count).arg(examples.join(QStringLiteral("; ")));
    }
    QStringList problems() const { return m_problems; }

private:
    qdb::Connection& m_db;
    QStringList m_problems;
};

// ---- document numbers ----

struct NumberRule {
    const char* name;
    // id, number, date, transaction type; for stock bills also the posting
    // month of an audited bill and the depot's open month (yyyymm)
    const char* query;
    bool stockBill;
};

// A stock bill's number bears its depot's open month when it was made
// (the bill's date may be of another month); an audited bill was posted in
// its depot's open month at the audit, never an earlier one than its
// number's. Deleted unaudited bills leave gaps in a month's numbers.
#define QV_STOCK_NUMBERS(table)                                                                                      \
    "SELECT h.ID, h.strSeqWater, h.dtmBillDate, h.intTranType, CASE WHEN h.intState = 2 THEN h.intNowYear * 100 + "   \
    "h.intNowMont END, d.intCurrYear * 100 + d.intCurrMont FROM " table " h LEFT JOIN tb_sys_Depot d ON d.ID = "        \
    "h.lngDepotId ORDER BY h.ID"

const NumberRule NumberRules[] = {
    {"委托书号 strWorkNumb", "SELECT ID, strWorkNumb, dtmAccept, 0 FROM tb_Work_Main ORDER BY ID", false},
    {"估价单号 strValuNumb", "SELECT ID, strValuNumb, dtmValueDate, 0 FROM tb_value_main ORDER BY ID", false},
    {"结算单号 strSettNumb", "SELECT ID, strSettNumb, dtmSettTime, 0 FROM tb_Financy_Sett ORDER BY ID", false},
    {"付款单号 strPayNumb", "SELECT ID, strPayNumb, dtmPayTime, 0 FROM tb_financy_pay ORDER BY ID", false},
    {"单据号 tb_Bill_In", QV_STOCK_NUMBERS("tb_Bill_In"), true},
    {"单据号 tb_Bill_Out", QV_STOCK_NUMBERS("tb_Bill_Out"), true},
    {"单据号 tb_Bill_Move", QV_STOCK_NUMBERS("tb_Bill_Move"), true},
};
#undef QV_STOCK_NUMBERS

QString PrefixOf(int rule, int tranType)
{
    static const char* const fixed[] = {"RO", "GJ", "JS", "SK"};
    if (rule < 4) return QString::fromLatin1(fixed[rule]);
    switch (tranType) {
    case 1: case 7: return QStringLiteral("RK");
    case 2: case 3: return QStringLiteral("CK");
    case 4: case 5: return QStringLiteral("PD");
    case 6: return QStringLiteral("DB");
    default: return QString();   // a receipt reversal carries no number
    }
}

void CheckNumbers(qdb::Connection& db, Report& report)
{
    static const QRegularExpression form(QStringLiteral("^([A-Z]{2})(\\d{6})(\\d{4})$"));
    for (int r = 0; r < static_cast<int>(std::size(NumberRules)); ++r) {
        const NumberRule& rule = NumberRules[r];
        Statement st(db, rule.query);
        std::map<QString, int> last;
        std::int64_t bad = 0;
        QStringList examples;
        auto fail = [&](const QString& what) {
            if (++bad <= 3) examples << what;
        };
        while (st.Step()) {
            const QString id = Text(st, 0), number = Text(st, 1), date = Text(st, 2);
            const QString prefix = PrefixOf(r, static_cast<int>(st.Int(3)));
            if (prefix.isEmpty()) {
                if (!number.isEmpty()) fail(id + QLatin1Char(' ') + number);
                continue;
            }
            const auto m = form.match(number);
            bool inMonth = m.hasMatch() && m.captured(1) == prefix;
            if (inMonth && !rule.stockBill) inMonth = m.captured(2) == date.left(4) + date.mid(5, 2);
            if (inMonth && rule.stockBill) {
                const std::int64_t month = m.captured(2).toLongLong();
                const std::int64_t posted = st.IsNull(4) ? month : st.Int(4);
                inMonth = month % 100 >= 1 && month % 100 <= 12 && month <= posted && posted <= st.Int(5);
            }
            if (!inMonth) {
                fail(id + QLatin1Char(' ') + number + QLatin1Char(' ') + date);
                continue;
            }
            // Within a month the numbers rise in the order of entry: for the
            // documents of the workshop without a gap.
            int& previous = last[prefix + m.captured(2)];
            const int sequence = m.captured(3).toInt();
            if (rule.stockBill ? sequence <= previous : sequence != previous + 1)
                fail(id + QLatin1Char(' ') + number + QStringLiteral(" after %1").arg(previous));
            previous = sequence;
        }
        if (bad) report.Add(QString::fromUtf8(rule.name) + QStringLiteral(" 格式或顺序"), bad, examples);
    }
}

// ---- statuses and money ----

void CheckOrders(Report& report)
{
    report.Rule(QStringLiteral("委托书时间不完整"),
                "SELECT ID, strWorkNumb, dtmAccept, dtmFinish FROM tb_Work_Main WHERE "
                "dtmAccept NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' OR "
                "dtmFinish NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'");
    report.Rule(QStringLiteral("状态不合法的委托书"),
                "SELECT ID, strWorkNumb, intStatus FROM tb_Work_Main WHERE intStatus NOT IN (10, 20, 30, 40, 60)");
    report.Rule(QStringLiteral("已结算委托书无结算单"),
                "SELECT w.ID, w.strWorkNumb, w.intStatus FROM tb_Work_Main w WHERE w.intStatus IN (40, 60) AND NOT EXISTS "
                "(SELECT 1 FROM tb_Financy_Sett s WHERE s.work_Main_ID = w.ID AND s.strSettType <> '销售结算')");
    report.Rule(QStringLiteral("未结算委托书有结算单"),
                "SELECT w.ID, w.strWorkNumb, w.intStatus FROM tb_Work_Main w WHERE w.intStatus < 40 AND EXISTS "
                "(SELECT 1 FROM tb_Financy_Sett s WHERE s.work_Main_ID = w.ID AND s.strSettType <> '销售结算')");
    report.Rule(QStringLiteral("委托书有多张结算单"),
                "SELECT work_Main_ID, count(*) FROM tb_Financy_Sett WHERE strSettType <> '销售结算' "
                "GROUP BY work_Main_ID HAVING count(*) > 1");
    report.Rule(QStringLiteral("结算单无委托书"),
                "SELECT s.ID, s.strSettNumb FROM tb_Financy_Sett s WHERE s.strSettType <> '销售结算' AND NOT EXISTS "
                "(SELECT 1 FROM tb_Work_Main w WHERE w.ID = s.work_Main_ID)");
    report.Rule(QStringLiteral("已交车委托书无付款"),
                "SELECT w.ID, w.strWorkNumb FROM tb_Work_Main w JOIN tb_Financy_Sett s ON s.work_Main_ID = w.ID "
                "AND s.strSettType <> '销售结算' WHERE w.intStatus = 60 AND NOT EXISTS "
                "(SELECT 1 FROM tb_financy_pay p WHERE p.lngSettID = s.ID)");
    report.Rule(QStringLiteral("竣工委托书工时项目未完工"),
                "SELECT w.ID, w.strWorkNumb, i.ID FROM tb_Work_Main w JOIN tb_Work_Item i ON i.work_main_ID = w.ID "
                "WHERE w.intStatus >= 30 AND i.dtmFinsTime IS NULL");
    report.Rule(QStringLiteral("竣工委托书派工工时不足"),
                "SELECT w.ID, w.strWorkNumb FROM tb_Work_Main w WHERE w.intStatus >= 30 AND "
                "(SELECT coalesce(sum(dblAssiTime), 0) FROM tb_Work_Item WHERE work_main_ID = w.ID) - "
                "(SELECT coalesce(sum(dblGetTime), 0) FROM tb_work_worker WHERE lngWorkMainId = w.ID AND blnIsUse = 1) > 0.000001");
    report.Rule(QStringLiteral("派工超过项目派工工时"),
                "SELECT i.ID, i.dblAssiTime FROM tb_Work_Item i WHERE i.dblAssiTime + 0.000001 < "
                "(SELECT coalesce(sum(dblGetTime), 0) FROM tb_work_worker WHERE work_item_ID = i.ID AND blnIsUse = 1)");
    report.Rule(QStringLiteral("诊断中的委托书已派工"),
                "SELECT w.ID, w.strWorkNumb FROM tb_Work_Main w WHERE w.intStatus = 10 AND EXISTS "
                "(SELECT 1 FROM tb_work_worker k WHERE k.lngWorkMainId = w.ID)");
}

void CheckSettlements(Report& report)
{
    report.Rule(QStringLiteral("结算金额不等于已付加欠款"),
                "SELECT ID, strSettNumb, dblSettSum, dblPayed, dblWillPay FROM tb_Financy_Sett WHERE strSettType <> '销售结算' "
                "AND abs(dblSettSum - dblPayed - dblWillPay) > 0.00005");
    report.Rule(QStringLiteral("已付金额不等于付款单合计"),
                "SELECT s.ID, s.strSettNumb, s.dblPayed FROM tb_Financy_Sett s WHERE abs(s.dblPayed - "
                "(SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay p WHERE p.lngSettID = s.ID)) > 0.00005");
    report.Rule(QStringLiteral("付款金额不为正"), "SELECT ID, strPayNumb, curPaySum FROM tb_financy_pay WHERE NOT curPaySum > 0");
    report.Rule(QStringLiteral("欠款为负"), "SELECT ID, strSettNumb, dblWillPay FROM tb_Financy_Sett WHERE dblWillPay < -0.00005");
    // The fee is the parts total rounded to two decimals.
    report.Rule(QStringLiteral("结算配件费不等于委托书配件合计"),
                "SELECT s.ID, s.strSettNumb, s.curPartFee FROM tb_Financy_Sett s WHERE s.strSettType <> '销售结算' AND "
                "abs(s.curPartFee - (SELECT coalesce(sum(curSum), 0) FROM tb_work_part WHERE lngWorkMainID = s.work_Main_ID)) "
                "> 0.0050001");
    report.Rule(QStringLiteral("结算金额与各项费用不符"),
                "SELECT ID, strSettNumb, dblSettSum FROM tb_Financy_Sett WHERE strSettType <> '销售结算' AND curTaxFee = 0 AND "
                "abs(dblSettSum - (curTimeFee + curPartFee + curOtheFee + curTimeMana + curPartMana + curSuppFee - curTimeDisc - "
                "curPartDisc)) > 0.011");
    report.Rule(QStringLiteral("销售结算单无已审核销售单"),
                "SELECT s.ID, s.strSettNumb FROM tb_Financy_Sett s WHERE s.strSettType = '销售结算' AND NOT EXISTS "
                "(SELECT 1 FROM tb_Bill_Out b WHERE b.ID = s.work_Main_ID AND b.intTranType = 2 AND b.intState = 2 "
                "AND abs(b.curPaySum - s.dblSettSum) <= 0.00005)");
    report.Rule(QStringLiteral("已审核销售单无销售结算"),
                "SELECT b.ID, b.strSeqWater FROM tb_Bill_Out b WHERE b.intTranType = 2 AND b.intState = 2 AND NOT EXISTS "
                "(SELECT 1 FROM tb_Financy_Sett s WHERE s.work_Main_ID = b.ID AND s.strSettType = '销售结算')");
}

// Rows whose amount has more than four decimals.
const char* const MoneyQueries[] = {
#define QV_MONEY(table, column)                                                                                       \
    "SELECT '" table "', ID, " column " FROM " table " WHERE abs(" column " * 10000 - round(" column " * 10000)) > 0.001"
    QV_MONEY("tb_Work_Item", "curPrice"), QV_MONEY("tb_Work_OtheCost", "curSum"), QV_MONEY("tb_work_part", "curSum"),
    QV_MONEY("tb_Work_Main", "curValue"), QV_MONEY("tb_value_main", "curSumFee"), QV_MONEY("tb_value_part", "curSum"),
    QV_MONEY("tb_Financy_Sett", "dblSettSum"), QV_MONEY("tb_Financy_Sett", "dblPayed"), QV_MONEY("tb_Financy_Sett", "curPartFee"),
    QV_MONEY("tb_financy_pay", "curPaySum"), QV_MONEY("tb_Bill_InList", "curPrice"), QV_MONEY("tb_Bill_InList", "curSum"),
    QV_MONEY("tb_Bill_OutList", "curSum"), QV_MONEY("tb_Bill_OutList", "curCostPric"), QV_MONEY("tb_Bill_MoveList", "curSum"),
    QV_MONEY("tb_Bill_In", "curPaySum"), QV_MONEY("tb_Bill_Out", "curPaySum"), QV_MONEY("tb_Part_StorStru", "curPricCost"),
    QV_MONEY("tb_Part_StorStru", "curPricOut"), QV_MONEY("tb_Part_IOS", "curAmouIn"), QV_MONEY("tb_Part_IOS", "intAmouCostLeft"),
    QV_MONEY("tb_dict_part", "curPrice"),
#undef QV_MONEY
};

// ---- bills, stock and ledger ----

// quantity × price rounded once to the cent, half away from zero, as the
// bill window counts a line: on the whole ten-thousandths, so that no
// binary fraction decides a half.
#define QV_CENTS(price, quantity)                                                                                     \
    "(CASE WHEN round(" price " * 10000) * " quantity " >= 0 THEN CAST((round(" price " * 10000) * " quantity          \
    " + 50) / 100 AS INTEGER) ELSE -CAST((50 - round(" price " * 10000) * " quantity ") / 100 AS INTEGER) END / 100.0)"

// quantity × price at four decimals, half to even, as a stock-take line
// (priced at the average cost) keeps it: on the whole ten-thousandths.
#define QV_FOUR_PRODUCT(price, quantity) "(round(" price " * 10000) * " quantity ")"
#define QV_FOUR(price, quantity)                                                                                      \
    "((CASE WHEN abs(abs(" QV_FOUR_PRODUCT(price, quantity) " - CAST(" QV_FOUR_PRODUCT(price, quantity) " AS INTEGER)) "  \
    "- 0.5) < 0.000001 AND CAST(round(" QV_FOUR_PRODUCT(price, quantity) ") AS INTEGER) % 2 <> 0 THEN round("          \
    QV_FOUR_PRODUCT(price, quantity) ") - (CASE WHEN " QV_FOUR_PRODUCT(price, quantity) " < 0 THEN -1 ELSE 1 END) ELSE round("                       \
    QV_FOUR_PRODUCT(price, quantity) ") END) / 10000.0)"
// A line's amount by its bill's type: four decimals on a stock-take bill
// (surplus 4, loss 5), to the cent on every other.
#define QV_LINE_AMOUNT(type, price, quantity)                                                                         \
    "(CASE WHEN " type " IN (4, 5) THEN " QV_FOUR(price, quantity) " ELSE " QV_CENTS(price, quantity) " END)"

void CheckBills(Report& report)
{
    // Audited bills were posted in their depot's open month at the audit
    // (the clerk may audit a bill of another month's date into it): a month
    // not after the depot's open one. Unaudited bills may be of any month:
    // the month-end only warns about them.
#define QV_AUDIT_MARK(kind, table)                                                                                   \
    "SELECT '" kind "', h.ID, h.strSeqWater FROM " table " h LEFT JOIN tb_sys_Depot d ON d.ID = h.lngDepotId WHERE NOT " \
    "(h.intState = 2 AND h.strChecker <> '' AND h.dtmChecDate <> '' AND h.intNowMont BETWEEN 1 AND 12 AND h.intNowYear > 0 " \
    "AND h.intNowYear * 100 + h.intNowMont <= d.intCurrYear * 100 + d.intCurrMont OR h.intState = 1 AND h.intNowYear = 0)"
    report.Rule(QStringLiteral("单据审核标记不符"),
                QV_AUDIT_MARK("in", "tb_Bill_In") " UNION ALL " QV_AUDIT_MARK("out", "tb_Bill_Out") " UNION ALL "
                QV_AUDIT_MARK("move", "tb_Bill_Move"));
#undef QV_AUDIT_MARK
    // A line's amount is its quantity × price to the cent, at four decimals
    // on a stock-take bill; a bill's sums are the sums of its lines (a
    // stock-take of older files wrote no cost total; the tax total is that
    // of the types that bear tax).
    report.Rule(QStringLiteral("单据明细金额不等于数量乘单价"),
                "SELECT 'in', l.ID, l.lngBillId FROM tb_Bill_InList l LEFT JOIN tb_Bill_In h ON h.ID = l.lngBillId WHERE "
                "abs(l.curSum - " QV_LINE_AMOUNT("h.intTranType", "l.curPrice", "l.dblAmount") ") > 0.00005 "
                "UNION ALL SELECT 'out', l.ID, l.lngBillId FROM tb_Bill_OutList l LEFT JOIN tb_Bill_Out h ON h.ID = l.lngBillId WHERE "
                "abs(l.curSum - " QV_LINE_AMOUNT("h.intTranType", "l.curPrice", "l.dblAmount") ") > 0.00005 "
                "UNION ALL SELECT 'move', ID, lngBillId FROM tb_Bill_MoveList WHERE abs(curSum - " QV_CENTS("curPrice", "dblAmount") ") > 0.00005");
    report.Rule(QStringLiteral("单据金额合计与明细不符"),
                "SELECT 'in', h.ID, h.strSeqWater FROM tb_Bill_In h WHERE abs(h.curPaySum - (SELECT coalesce(sum(curSum), 0) "
                "FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 OR abs(h.curCostSum - (SELECT coalesce(sum("
                QV_CENTS("curCostPric", "dblAmount") "), 0) FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 "
                "AND NOT (h.intTranType = 4 AND h.curCostSum = 0) OR h.intTranType = 1 AND abs(h.curTaxSum - (SELECT "
                "coalesce(sum(curTaxSum), 0) FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 "
                "UNION ALL SELECT 'out', h.ID, h.strSeqWater FROM tb_Bill_Out h WHERE abs(h.curPaySum - (SELECT coalesce(sum(curSum), 0) "
                "FROM tb_Bill_OutList WHERE lngBillId = h.ID)) > 0.00005 OR abs(h.curCostSum - (SELECT coalesce(sum("
                QV_CENTS("curCostPric", "dblAmount") "), 0) FROM tb_Bill_OutList WHERE lngBillId = h.ID)) > 0.00005 "
                "AND NOT (h.intTranType = 5 AND h.curCostSum = 0) OR h.intTranType = 2 AND abs(h.curTaxSum - (SELECT "
                "coalesce(sum(curTaxSum), 0) FROM tb_Bill_OutList WHERE lngBillId = h.ID)) > 0.00005 "
                "UNION ALL SELECT 'move', h.ID, h.strSeqWater FROM tb_Bill_Move h WHERE abs(h.curPaySum - (SELECT coalesce(sum(curSum), 0) "
                "FROM tb_Bill_MoveList WHERE lngBillId = h.ID)) > 0.00005");
    // The audit refuses a bill without lines; an unaudited one may have
    // none (a stock-take without a loss makes an empty loss bill).
    report.Rule(QStringLiteral("已审核单据无明细"),
                "SELECT 'in', ID FROM tb_Bill_In h WHERE intState = 2 AND NOT EXISTS (SELECT 1 FROM tb_Bill_InList WHERE lngBillId = h.ID) "
                "UNION ALL SELECT 'out', ID FROM tb_Bill_Out h WHERE intState = 2 AND NOT EXISTS "
                "(SELECT 1 FROM tb_Bill_OutList WHERE lngBillId = h.ID) "
                "UNION ALL SELECT 'move', ID FROM tb_Bill_Move h WHERE intState = 2 AND NOT EXISTS "
                "(SELECT 1 FROM tb_Bill_MoveList WHERE lngBillId = h.ID)");
}

// Returns from repair orders come in at the cost they went out at, priced
// at that cost. Files written before that rule priced a return (l of bill
// h) at the price the order was issued the part at, its cost the stock's
// cost of the day, and counted it into the month's moving average like a
// receipt. Each return is checked by the rule it was written under: one
// priced at an issue price of the part to the order, above its cost (the
// repair mark-ups are above nothing), is of the older rule.
#define QV_RETURN_AT_ISSUE_COST                                                                                     \
    "NOT (abs(l.curPrice - l.curCostPric) > 0.00005 AND EXISTS (SELECT 1 FROM tb_Bill_Out ih JOIN tb_Bill_OutList il " \
    "ON il.lngBillId = ih.ID WHERE ih.intTranType = 3 AND ih.intState = 2 AND ih.lngBuddId = h.lngBuddId "          \
    "AND ih.lngDepotId = h.lngDepotId AND il.lngPartId = l.lngPartId AND abs(il.curPrice - l.curPrice) <= 0.00005))"

void CheckWorkParts(qdb::Connection& db, Report& report)
{
    // Issued to an order by audited repair-issue bills, less the audited
    // returns; a return takes off its share of what the order was charged,
    // to the cent, so the amount left is the issued amount's share of the
    // pieces left within half a cent a return. A return of the older rule
    // took off its own amount (ro such returns, ao their amounts).
    Exec(db, "CREATE TEMP TABLE bench_orderparts AS SELECT ord, part, sum(q) AS q, sum(qi) AS qi, sum(ai) AS ai, "
             "sum(r) AS r, sum(ro) AS ro, sum(ao) AS ao FROM ("
             "SELECT h.lngBuddId AS ord, l.lngPartId AS part, l.dblAmount AS q, l.dblAmount AS qi, l.curSum AS ai, 0 AS r, "
             "0 AS ro, 0 AS ao "
             "FROM tb_Bill_Out h JOIN tb_Bill_OutList l ON l.lngBillId = h.ID WHERE h.intTranType = 3 AND h.intState = 2 "
             "UNION ALL SELECT h.lngBuddId, l.lngPartId, -l.dblAmount, 0, 0, " QV_RETURN_AT_ISSUE_COST
             ", NOT " QV_RETURN_AT_ISSUE_COST ", CASE WHEN " QV_RETURN_AT_ISSUE_COST " THEN 0 ELSE l.curSum END FROM tb_Bill_In h "
             "JOIN tb_Bill_InList l ON l.lngBillId = h.ID WHERE h.intTranType = 7 AND h.intState = 2) GROUP BY ord, part");
    report.Rule(QStringLiteral("委托书配件与领料退库单不符"),
                "SELECT m.ord, m.part, m.q, w.dblAmount FROM bench_orderparts m LEFT JOIN tb_work_part w ON w.lngWorkMainID = m.ord "
                "AND w.dict_part_ID = m.part WHERE m.q <> 0 AND (w.ID IS NULL OR abs(w.dblAmount - m.q) > 0.000001 OR "
                "(m.ro = 0 AND abs(w.curSum - m.ai * m.q / m.qi) > 0.005 * m.r + 0.00005) OR "
                "(m.ro > 0 AND abs(w.curSum - (m.ai - m.ao)) > 0.00005)) "
                "UNION ALL SELECT w.lngWorkMainID, w.dict_part_ID, NULL, w.dblAmount FROM tb_work_part w LEFT JOIN bench_orderparts m "
                "ON m.ord = w.lngWorkMainID AND m.part = w.dict_part_ID WHERE m.ord IS NULL OR m.q = 0");
    Exec(db, "DROP TABLE bench_orderparts");
}

void CheckLedger(qdb::Connection& db, Report& report)
{
    // Every audited line as the audit posted it, its value to the cent (a
    // stock-take line's four decimals too): into a depot (receipts,
    // returns, surplus, reversals) or out of one, in the period stamped on
    // the bill, which is that of the bill's depot. The receiving leg of a
    // transfer went into the receiving depot's own open month at the
    // audit, which the file does not keep: those legs are checked apart.
    Exec(db, "CREATE TEMP TABLE bench_moves AS SELECT part, depot, y, m, sum(qin) AS qin, sum(ain) AS ain, sum(qout) AS qout, "
             "sum(aout) AS aout, sum(cout) AS cout, sum(vin) - sum(cout) AS value FROM ("
             "SELECT l.lngPartId AS part, h.lngDepotId AS depot, h.intNowYear AS y, h.intNowMont AS m, l.dblAmount AS qin, "
             QV_CENTS("l.curSum", "1") " AS ain, " QV_CENTS("l.curSum", "1") " AS vin, 0 AS qout, 0 AS aout, 0 AS cout FROM tb_Bill_In h "
             "JOIN tb_Bill_InList l ON l.lngBillId = h.ID WHERE h.intState = 2 "
             "UNION ALL SELECT l.lngPartId, h.lngDepotId, h.intNowYear, h.intNowMont, 0, 0, 0, l.dblAmount, l.curSum, "
             QV_CENTS("l.curCostPric", "l.dblAmount") " FROM tb_Bill_Out h JOIN tb_Bill_OutList l ON l.lngBillId = h.ID WHERE h.intState = 2 "
             "UNION ALL SELECT l.lngPartId, h.lngDepotId, h.intNowYear, h.intNowMont, 0, 0, 0, l.dblAmount, l.curSum, "
             QV_CENTS("l.curCostPric", "l.dblAmount") " FROM tb_Bill_Move h JOIN tb_Bill_MoveList l ON l.lngBillId = h.ID WHERE h.intState = 2"
             ") GROUP BY part, depot, y, m");
    Exec(db, "CREATE INDEX temp.bench_moves_key ON bench_moves (depot, y, m, part)");
    Exec(db, "CREATE TEMP TABLE bench_received AS SELECT l.lngPartId AS part, h.lngBuddId AS depot, sum(l.dblAmount) AS q, "
             "sum(l.curSum) AS a FROM tb_Bill_Move h JOIN tb_Bill_MoveList l ON l.lngBillId = h.ID WHERE h.intState = 2 "
             "GROUP BY part, depot");
    Exec(db, "CREATE INDEX temp.bench_received_key ON bench_received (depot, part)");
    // What a ledger row received beyond the bills stamped with its month:
    // none but transfers into its depot, which together make up what all
    // the transfers into the depot brought of the part.
    Exec(db, "CREATE TEMP TABLE bench_ledger AS SELECT i.ID, i.lngPartID AS part, i.lngDepoId AS depot, i.intCurrYear AS y, "
             "i.intCurrMonth AS m, i.dblQuanIn - coalesce(v.qin, 0) AS rq, i.curAmouIn - coalesce(v.ain, 0) AS ra, "
             "r.part IS NOT NULL AS received FROM tb_Part_IOS i LEFT JOIN bench_moves v ON v.depot = i.lngDepoId "
             "AND v.y = i.intCurrYear AND v.m = i.intCurrMonth AND v.part = i.lngPartID "
             "LEFT JOIN bench_received r ON r.depot = i.lngDepoId AND r.part = i.lngPartID");
    // The stock value closes at the last month's closing value (none for a
    // row begun by posting) plus the month's receipts less its issues.
    report.Rule(QStringLiteral("月度帐与已审核单据不符"),
                "SELECT 'ledger', i.lngPartID, i.lngDepoId, i.intCurrYear, i.intCurrMonth, i.dblQuanIn, i.dblQuanOut "
                "FROM tb_Part_IOS i JOIN bench_ledger e ON e.ID = i.ID LEFT JOIN bench_moves v ON v.depot = i.lngDepoId "
                "AND v.y = i.intCurrYear AND v.m = i.intCurrMonth AND v.part = i.lngPartID LEFT JOIN tb_Part_IOS p "
                "ON p.lngDepoId = i.lngDepoId AND p.intCurrYear = i.intCurrYear - (i.intCurrMonth = 1) "
                "AND p.intCurrMonth = (i.intCurrMonth + 10) % 12 + 1 AND p.lngPartID = i.lngPartID "
                "WHERE NOT e.received AND (abs(e.rq) > 0.000001 OR abs(e.ra) > 0.00005) "
                "OR e.received AND (e.rq < -0.000001 OR abs(e.rq) <= 0.000001 AND abs(e.ra) > 0.00005) "
                "OR abs(i.dblQuanOut - coalesce(v.qout, 0)) > 0.000001 OR abs(i.curAmouOut - coalesce(v.aout, 0)) > 0.00005 "
                "OR abs(i.curAmouCostOut - coalesce(v.cout, 0)) > 0.00005 "
                "OR abs(i.intAmouCostLeft - coalesce(p.intAmouCostLeft, 0) - coalesce(v.value, 0) - e.ra) > 0.00005 "
                "UNION ALL SELECT 'bills', v.part, v.depot, v.y, v.m, v.qin, v.qout FROM bench_moves v WHERE NOT EXISTS "
                "(SELECT 1 FROM tb_Part_IOS i WHERE i.lngDepoId = v.depot AND i.intCurrYear = v.y AND i.intCurrMonth = v.m "
                "AND i.lngPartID = v.part) "
                "UNION ALL SELECT 'transfers', r.part, r.depot, NULL, NULL, r.q, NULL FROM bench_received r "
                "WHERE abs(r.q - (SELECT coalesce(sum(e.rq), 0) FROM bench_ledger e WHERE e.depot = r.depot AND e.part = r.part)) "
                "> 0.000001 OR abs(r.a - (SELECT coalesce(sum(e.ra), 0) FROM bench_ledger e WHERE e.depot = r.depot "
                "AND e.part = r.part)) > 0.00005");
    Exec(db, "DROP TABLE bench_ledger");
    Exec(db, "DROP TABLE bench_received");
    Exec(db, "DROP TABLE bench_moves");
    report.Rule(QStringLiteral("月度帐期末数量不等于期初加入减出"),
                "SELECT ID, lngPartID, lngDepoId, intCurrYear, intCurrMonth FROM tb_Part_IOS "
                "WHERE abs(dblQuanLeft - (dblQuanInit + dblQuanIn - dblQuanOut)) > 0.000001");
    // The monthly ledger report, every month of every depot: opening plus
    // receipts less issues is the closing, in quantity and in cost.
    report.Rule(QStringLiteral("月度进销存报表期末不等于期初加入减出"),
                "SELECT strCode, lngDepoId, intCurrYear, intCurrMonth, curAmouCostInit, intAmouCostLeft FROM View_PartIOS "
                "WHERE abs(dblQuanLeft - (dblQuanInit + dblQuanIn - dblQuanOut)) > 0.000001 "
                "OR abs(intAmouCostLeft - (curAmouCostInit + curAmouIn - curAmouCostOut)) > 0.00005");
    report.Rule(QStringLiteral("月度帐重复"),
                "SELECT lngPartID, lngDepoId, intCurrYear, intCurrMonth, count(*) FROM tb_Part_IOS "
                "GROUP BY lngDepoId, intCurrYear, intCurrMonth, lngPartID HAVING count(*) > 1");
    // Every month before the open one was carried into the next.
    report.Rule(QStringLiteral("月末结转不连续"),
                "SELECT a.lngPartID, a.lngDepoId, a.intCurrYear, a.intCurrMonth, a.dblQuanLeft, b.dblQuanInit "
                "FROM tb_Part_IOS a JOIN tb_sys_Depot d ON d.ID = a.lngDepoId LEFT JOIN tb_Part_IOS b ON b.lngDepoId = a.lngDepoId "
                "AND b.intCurrYear = a.intCurrYear + (a.intCurrMonth = 12) AND b.intCurrMonth = a.intCurrMonth % 12 + 1 "
                "AND b.lngPartID = a.lngPartID WHERE a.intCurrYear * 12 + a.intCurrMonth < d.intCurrYear * 12 + d.intCurrMont "
                "AND (b.ID IS NULL OR abs(b.dblQuanInit - a.dblQuanLeft) > 0.000001)");
    report.Rule(QStringLiteral("月度帐首行期初不为零"),
                "SELECT a.lngPartID, a.lngDepoId, a.intCurrYear, a.intCurrMonth, a.dblQuanInit FROM tb_Part_IOS a "
                "WHERE a.dblQuanInit <> 0 AND NOT EXISTS (SELECT 1 FROM tb_Part_IOS b WHERE b.lngDepoId = a.lngDepoId "
                "AND b.intCurrYear = a.intCurrYear - (a.intCurrMonth = 1) AND b.intCurrMonth = (a.intCurrMonth + 10) % 12 + 1 "
                "AND b.lngPartID = a.lngPartID)");
    report.Rule(QStringLiteral("月度帐晚于仓库当前会计月"),
                "SELECT a.ID, a.lngDepoId, a.intCurrYear, a.intCurrMonth FROM tb_Part_IOS a JOIN tb_sys_Depot d ON d.ID = a.lngDepoId "
                "WHERE a.intCurrYear * 12 + a.intCurrMonth > d.intCurrYear * 12 + d.intCurrMont");
    // A depot is open in its first month from its first bill on: one
    // nothing was entered in yet may have no month.
    report.Rule(QStringLiteral("仓库无当前会计月"),
                "SELECT d.ID, d.strDepot FROM tb_sys_Depot d WHERE (NOT coalesce(d.intCurrYear, 0) > 0 "
                "OR coalesce(d.intCurrMont, 0) NOT BETWEEN 1 AND 12) AND (coalesce(d.intCurrYear, 0) <> 0 "
                "OR EXISTS (SELECT 1 FROM tb_Part_IOS WHERE lngDepoId = d.ID) "
                "OR EXISTS (SELECT 1 FROM tb_Bill_In WHERE lngDepotId = d.ID) "
                "OR EXISTS (SELECT 1 FROM tb_Bill_Out WHERE lngDepotId = d.ID) "
                "OR EXISTS (SELECT 1 FROM tb_Bill_Move WHERE lngDepotId = d.ID OR lngBuddId = d.ID AND intState = 2))");
    report.Rule(QStringLiteral("库存数量与当前月度帐不符"),
                "SELECT s.ID, s.lngPartID, s.lngDepoID, s.dblQuanLeft, i.dblQuanLeft FROM tb_Part_StorStru s "
                "JOIN tb_sys_Depot d ON d.ID = s.lngDepoID LEFT JOIN tb_Part_IOS i ON i.lngDepoId = s.lngDepoID "
                "AND i.intCurrYear = d.intCurrYear AND i.intCurrMonth = d.intCurrMont AND i.lngPartID = s.lngPartID "
                "WHERE abs(s.dblQuanLeft - coalesce(i.dblQuanLeft, 0)) > 0.000001");
    // Nothing refers to a part that is gone: the bill's save and audit
    // refuse a line whose part was deleted meanwhile.
#define QV_PART_GONE(kind, table, column)                                                                           \
    "SELECT '" kind "', x.ID, x." column " FROM " table " x WHERE NOT EXISTS (SELECT 1 FROM tb_dict_part p "           \
    "WHERE p.ID = x." column ")"
    report.Rule(QStringLiteral("库存、月度帐或单据明细的配件不存在"),
                QV_PART_GONE("stock", "tb_Part_StorStru", "lngPartID") " UNION ALL " QV_PART_GONE("ledger", "tb_Part_IOS", "lngPartID")
                " UNION ALL " QV_PART_GONE("in", "tb_Bill_InList", "lngPartId") " UNION ALL "
                QV_PART_GONE("out", "tb_Bill_OutList", "lngPartId") " UNION ALL " QV_PART_GONE("move", "tb_Bill_MoveList", "lngPartId"));
#undef QV_PART_GONE
    report.Rule(QStringLiteral("库存数量为负"), "SELECT ID, lngPartID, lngDepoID, dblQuanLeft FROM tb_Part_StorStru WHERE dblQuanLeft < 0");
    report.Rule(QStringLiteral("库存行重复"),
                "SELECT lngPartID, lngDepoID, count(*) FROM tb_Part_StorStru GROUP BY lngPartID, lngDepoID HAVING count(*) > 1");
}

// The moving average cost: the last month with receipts into a depot
// decides it, as the amount received over the quantity received that month
// (every receipt line averages with the month's earlier ones), and the out
// and sale prices follow from it by the depot's mark-ups.
void CheckCosts(qdb::Connection& db, Report& report)
{
    struct Last {
        int period = 0;
        Currency amount;
        std::int64_t quantity = 0;
    };
    QHash<std::int64_t, Last> last;
    {
        // Returns from repair orders are counted in but came back at the
        // cost they went out at: the average is of the receipts alone (a
        // return of the older rule averaged in like a receipt).
        Statement st(db, "SELECT i.lngPartID, i.lngDepoId, i.intCurrYear * 100 + i.intCurrMonth, "
                         "i.curAmouIn - coalesce(r.a, 0), i.dblQuanIn - coalesce(r.q, 0) FROM tb_Part_IOS i LEFT JOIN "
                         "(SELECT l.lngPartId AS part, h.lngDepotId AS depot, h.intNowYear AS y, h.intNowMont AS m, "
                         "sum(l.dblAmount) AS q, sum(l.curSum) AS a FROM tb_Bill_In h JOIN tb_Bill_InList l ON l.lngBillId = h.ID "
                         "WHERE h.intTranType = 7 AND h.intState = 2 AND " QV_RETURN_AT_ISSUE_COST " GROUP BY part, depot, y, m) r "
                         "ON r.part = i.lngPartID "
                         "AND r.depot = i.lngDepoId AND r.y = i.intCurrYear AND r.m = i.intCurrMonth "
                         "WHERE i.dblQuanIn - coalesce(r.q, 0) <> 0");
        while (st.Step()) {
            Last& l = last[st.Int(0) * 16 + st.Int(1)];
            const int period = static_cast<int>(st.Int(2));
            if (period > l.period) l = {period, Money(st, 3), static_cast<std::int64_t>(std::llround(st.Real(4)))};
        }
    }
    Statement st(db, "SELECT s.ID, s.lngPartID, s.lngDepoID, s.curPricCost, s.curPricOut, s.curPricSale, d.dblRepaRate, d.dblSaleRate "
                     "FROM tb_Part_StorStru s JOIN tb_sys_Depot d ON d.ID = s.lngDepoID ORDER BY s.ID");
    std::int64_t bad = 0;
    QStringList examples;
    while (st.Step()) {
        const auto it = last.constFind(st.Int(1) * 16 + st.Int(2));
        Currency cost, out, sale;
        if (it != last.cend()) {
            cost = it->amount / it->quantity;
            out = cost * (Currency::fromInt(1) + Currency::fromDouble(st.Real(6)));
            sale = cost * (Currency::fromInt(1) + Currency::fromDouble(st.Real(7)));
        } else {
            // Never received: the row keeps the prices it was set up with.
            continue;
        }
        if (Money(st, 3) != cost || Money(st, 4) != out || Money(st, 5) != sale) {
            if (++bad <= 3)
                examples << QStringLiteral("%1 cost %2 expected %3").arg(Text(st, 0), Money(st, 3).toText(), cost.toText());
        }
    }
    if (bad) report.Add(QStringLiteral("移动平均成本或出库价与月度帐不符"), bad, examples);
}

// A part back from a repair order comes in at the cost it went out at (the
// cost price of the order's last audited issue of it from that depot), so
// that an issue and its full return leave the cost and the stock value as
// they were. Returns of the older rule are not held to it.
void CheckReturns(Report& report)
{
    report.Rule(QStringLiteral("维修退库价不等于领料成本"),
                "SELECT h.strSeqWater, l.lngPartId, l.curPrice, l.curCostPric, o.curCostPric FROM tb_Bill_In h "
                "JOIN tb_Bill_InList l ON l.lngBillId = h.ID LEFT JOIN tb_Bill_OutList o ON o.ID = (SELECT max(ol.ID) "
                "FROM tb_Bill_Out oh JOIN tb_Bill_OutList ol ON ol.lngBillId = oh.ID WHERE oh.intTranType = 3 "
                "AND oh.intState = 2 AND oh.lngBuddId = h.lngBuddId AND oh.lngDepotId = h.lngDepotId "
                "AND ol.lngPartId = l.lngPartId AND oh.dtmChecDate <= h.dtmChecDate) WHERE h.intTranType = 7 AND h.intState = 2 "
                "AND " QV_RETURN_AT_ISSUE_COST " AND (o.ID IS NULL OR abs(l.curPrice - o.curCostPric) > 0.00005 OR abs(l.curCostPric - o.curCostPric) > 0.00005)");
    // A return of the older rule came in at the stock's cost of the day: the
    // average of what came into the depot in its posting month before it
    // (receipts and returns by bill order, transfers by date: one of the
    // same day may have come first), or with nothing yet that month, the
    // average the last month with receipts closed on. A part never received
    // keeps the cost it was set up with, which the file does not hold.
    report.Rule(QStringLiteral("维修退库成本不等于当日库存成本"),
                "WITH older AS (SELECT h.ID AS bill, h.strSeqWater AS number, l.lngPartId AS part, h.lngDepotId AS depot, "
                "h.intNowYear AS y, h.intNowMont AS m, h.dtmChecDate AS d, l.curCostPric AS cost FROM tb_Bill_In h "
                "JOIN tb_Bill_InList l ON l.lngBillId = h.ID WHERE h.intTranType = 7 AND h.intState = 2 AND NOT " QV_RETURN_AT_ISSUE_COST "), "
                "came AS (SELECT o.*, "
                "(SELECT coalesce(sum(li.dblAmount), 0) FROM tb_Bill_InList li JOIN tb_Bill_In hi ON hi.ID = li.lngBillId "
                "WHERE li.lngPartId = o.part AND hi.intState = 2 AND hi.lngDepotId = o.depot AND hi.intNowYear = o.y "
                "AND hi.intNowMont = o.m AND hi.ID < o.bill) AS qi, "
                "(SELECT coalesce(sum(li.curSum), 0) FROM tb_Bill_InList li JOIN tb_Bill_In hi ON hi.ID = li.lngBillId "
                "WHERE li.lngPartId = o.part AND hi.intState = 2 AND hi.lngDepotId = o.depot AND hi.intNowYear = o.y "
                "AND hi.intNowMont = o.m AND hi.ID < o.bill) AS ai, "
                "(SELECT coalesce(sum(ml.dblAmount), 0) FROM tb_Bill_MoveList ml JOIN tb_Bill_Move mh ON mh.ID = ml.lngBillId "
                "WHERE ml.lngPartId = o.part AND mh.intState = 2 AND mh.lngBuddId = o.depot AND mh.intNowYear = o.y "
                "AND mh.intNowMont = o.m AND mh.dtmChecDate < o.d) AS qm, "
                "(SELECT coalesce(sum(ml.curSum), 0) FROM tb_Bill_MoveList ml JOIN tb_Bill_Move mh ON mh.ID = ml.lngBillId "
                "WHERE ml.lngPartId = o.part AND mh.intState = 2 AND mh.lngBuddId = o.depot AND mh.intNowYear = o.y "
                "AND mh.intNowMont = o.m AND mh.dtmChecDate < o.d) AS am, "
                "(SELECT coalesce(sum(ml.dblAmount), 0) FROM tb_Bill_MoveList ml JOIN tb_Bill_Move mh ON mh.ID = ml.lngBillId "
                "WHERE ml.lngPartId = o.part AND mh.intState = 2 AND mh.lngBuddId = o.depot AND mh.intNowYear = o.y "
                "AND mh.intNowMont = o.m AND mh.dtmChecDate = o.d) AS qd, "
                "(SELECT coalesce(sum(ml.curSum), 0) FROM tb_Bill_MoveList ml JOIN tb_Bill_Move mh ON mh.ID = ml.lngBillId "
                "WHERE ml.lngPartId = o.part AND mh.intState = 2 AND mh.lngBuddId = o.depot AND mh.intNowYear = o.y "
                "AND mh.intNowMont = o.m AND mh.dtmChecDate = o.d) AS ad, "
                "(SELECT i.curAmouIn / i.dblQuanIn FROM tb_Part_IOS i WHERE i.lngPartID = o.part AND i.lngDepoId = o.depot "
                "AND i.intCurrYear * 100 + i.intCurrMonth < o.y * 100 + o.m AND i.dblQuanIn > 0 "
                "ORDER BY i.intCurrYear * 100 + i.intCurrMonth DESC LIMIT 1) AS carried FROM older o), "
                "day AS (SELECT number, part, cost, CASE WHEN qi + qm > 0 THEN (ai + am) / (qi + qm) ELSE carried END AS before, "
                "CASE WHEN qi + qm + qd > 0 THEN (ai + am + ad) / (qi + qm + qd) ELSE carried END AS sameDay FROM came) "
                "SELECT number, part, cost, before FROM day WHERE coalesce(before, sameDay) IS NOT NULL "
                "AND abs(cost - coalesce(before, 1e18)) > 0.0001 AND abs(cost - coalesce(sameDay, 1e18)) > 0.0001");
}

} // namespace

QStringList BenchCheck::Check(qdb::Connection& connection)
{
    qdb::Connection& db = connection;
    Report report(db);
    CheckNumbers(db, report);
    CheckOrders(report);
    CheckSettlements(report);
    for (const char* query : MoneyQueries) report.Rule(QStringLiteral("金额超过四位小数"), query);
    CheckBills(report);
    CheckWorkParts(db, report);
    CheckLedger(db, report);
    CheckCosts(db, report);
    CheckReturns(report);
    return report.problems();
}

QStringList BenchCheck::Notes(qdb::Connection& connection)
{
    Statement st(connection, "SELECT count(*) FROM tb_Bill_In h JOIN tb_Bill_InList l ON l.lngBillId = h.ID "
                             "WHERE h.intTranType = 7 AND h.intState = 2 AND NOT " QV_RETURN_AT_ISSUE_COST);
    const std::int64_t older = st.Step() ? st.Int(0) : 0;
    if (older == 0) return {};
    return {QStringLiteral("%1 returns from repair orders were written before returns came in at their issue cost "
                           "(priced at the order's price, averaged into the cost): checked by the rule they were written under")
                .arg(older)};
}

#undef QV_RETURN_AT_ISSUE_COST

const QStringList& BenchCheck::Tables()
{
    static const QStringList tables = {
        QStringLiteral("tb_sys_make"), QStringLiteral("tb_sys_model"), QStringLiteral("tb_dict_item"), QStringLiteral("tb_dict_worker"),
        QStringLiteral("tb_dict_provide"), QStringLiteral("tb_client_owner"), QStringLiteral("tb_client_auto"),
        QStringLiteral("tb_dict_part"), QStringLiteral("tb_Part_StorStru"), QStringLiteral("tb_Work_Main"),
        QStringLiteral("tb_Work_Abort"), QStringLiteral("tb_Work_Item"), QStringLiteral("tb_Work_OtheCost"),
        QStringLiteral("tb_work_worker"), QStringLiteral("tb_work_part"), QStringLiteral("tb_value_main"),
        QStringLiteral("tb_value_item"), QStringLiteral("tb_value_part"), QStringLiteral("tb_Financy_Sett"),
        QStringLiteral("tb_financy_pay"), QStringLiteral("tb_client_revisit"), QStringLiteral("tb_Work_Notice"),
        QStringLiteral("tb_Bill_In"), QStringLiteral("tb_Bill_InList"), QStringLiteral("tb_Bill_Out"),
        QStringLiteral("tb_Bill_OutList"), QStringLiteral("tb_Bill_Move"), QStringLiteral("tb_Bill_MoveList"),
        QStringLiteral("tb_Part_IOS")};
    return tables;
}

RowCounts BenchCheck::CountRows(qdb::Connection& connection)
{
    RowCounts counts;
    for (const QString& table : Tables()) {
        // The name is one of the fixed list above, never a text from outside.
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8();
        Statement st(connection, sql.constData());
        st.Step();
        counts.push_back({table, st.Int(0)});
    }
    return counts;
}

QString BenchCheck::TableChecksum(qdb::Connection& connection, const QString& table)
{
    if (!Tables().contains(table)) throw std::invalid_argument("not a table of the benchmark database");
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table).toUtf8();
    Statement st(connection, sql.constData());
    // FNV-1a over every value's text, with a separator per value.
    std::uint64_t hash = 1469598103934665603ULL;
    auto add = [&hash](const QByteArray& bytes) {
        for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        hash = (hash ^ 0x1F) * 1099511628211ULL;
    };
    while (st.Step())
        for (int i = 0; i < st.Columns(); ++i) add(QByteArray(st.Text(i)));
    return QString::number(hash, 16);
}

} // namespace qbenchdb
