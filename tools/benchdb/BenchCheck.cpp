#include "tools/benchdb/BenchCheck.h"

#include "tools/benchdb/BenchSupport.h"
#include "platform/db/rules/FileRules.h"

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

// The checks run on the connection's handle (see RuleReport).
using Statement = RawStatement;
using qdb::rules::BrokenRule;
using qdb::rules::FileRules;
using qdb::rules::RuleReport;
using Report = RuleReport;

Currency Money(const Statement& st, int column) { return Currency::fromDouble(st.Real(column)); }
QString Text(const Statement& st, int column) { return QString::fromUtf8(st.Text(column)); }
void Exec(qdb::Connection& db, const char* sql) { RuleReport::Exec(db, sql); }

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

// ---- the generator's orders ----

void CheckOrders(Report& report)
{
    report.Rule(QStringLiteral("委托书时间不完整"),
                "SELECT ID, strWorkNumb, dtmAccept, dtmFinish FROM tb_Work_Main WHERE "
                "dtmAccept NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' OR "
                "dtmFinish NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'");
    // The generator writes nothing off and takes no money back.
    report.Rule(QStringLiteral("结算金额不等于已付加欠款"),
                "SELECT ID, strSettNumb, dblSettSum, dblPayed, dblWillPay FROM tb_Financy_Sett WHERE strSettType <> '销售结算' "
                "AND abs(dblSettSum - dblPayed - dblWillPay) > 0.00005");
    report.Rule(QStringLiteral("付款金额不为正"), "SELECT ID, strPayNumb, curPaySum FROM tb_financy_pay WHERE NOT curPaySum > 0");
    // 修改实收金额 sets the amount apart from the fees; the generator never does.
    report.Rule(QStringLiteral("结算金额与各项费用不符"),
                "SELECT ID, strSettNumb, dblSettSum FROM tb_Financy_Sett WHERE strSettType <> '销售结算' AND curTaxFee = 0 AND "
                "abs(dblSettSum - (curTimeFee + curPartFee + curOtheFee + curTimeMana + curPartMana + curSuppFee - curTimeDisc - "
                "curPartDisc)) > 0.011");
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

// The generator closes every month in turn; a clerk may skip months at a
// month-end, which then begin without the months between.
void CheckMonths(Report& report)
{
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
    // After any movement but a purchase the cost is the value on hand over
    // the pieces on hand: the open month's closing value over the row's
    // pieces, where the ledger holds those pieces.
    Statement st(db, "SELECT s.ID, s.lngPartID, s.lngDepoID, s.curPricCost, s.curPricOut, s.curPricSale, d.dblRepaRate, d.dblSaleRate, "
                     "i.intAmouCostLeft, s.dblQuanLeft FROM tb_Part_StorStru s JOIN tb_sys_Depot d ON d.ID = s.lngDepoID "
                     "LEFT JOIN tb_Part_IOS i ON i.lngPartID = s.lngPartID AND i.lngDepoId = s.lngDepoID "
                     "AND i.intCurrYear = d.intCurrYear AND i.intCurrMonth = d.intCurrMont "
                     "AND abs(i.dblQuanLeft - s.dblQuanLeft) < 0.00005 AND s.dblQuanLeft > 0 ORDER BY s.ID");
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
        const bool held = !st.IsNull(8) && Money(st, 3) == Money(st, 8) / Currency::fromDouble(st.Real(9));
        if ((Money(st, 3) != cost && !held) || Money(st, 4) != out || Money(st, 5) != sale) {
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
    QStringList problems;
    for (const BrokenRule& broken : FileRules::Check(connection)) problems << broken.text();
    return problems << Habits(connection);
}

QStringList BenchCheck::Habits(qdb::Connection& connection)
{
    qdb::Connection& db = connection;
    Report report(db);
    CheckNumbers(db, report);
    CheckOrders(report);
    CheckMonths(report);
    CheckWorkParts(db, report);
    CheckCosts(db, report);
    CheckReturns(report);
    QStringList problems;
    for (const BrokenRule& broken : report.broken()) problems << broken.text();
    return problems;
}

namespace {
// The generator's mark in the file's header ("QvBD").
constexpr std::int64_t GeneratedMark = 0x51764244;
} // namespace

bool BenchCheck::IsGenerated(qdb::Connection& connection)
{
    {
        Statement st(connection, "PRAGMA application_id");
        if (!st.Step()) return false;
        if (st.Int(0) == GeneratedMark) return true;
        if (st.Int(0) != 0) return false;
    }
    // Generators before the mark wrote the same workshop's details, which
    // no clerk's file holds.
    Statement main(connection, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tb_sys_Main' COLLATE NOCASE");
    if (!main.Step() || main.Int(0) == 0) return false;
    Statement st(connection, "SELECT count(*) FROM tb_sys_Main WHERE strClieName = '杭州顺安汽车维修服务有限公司' "
                             "AND strTaxNum = '913301067045123456'");
    return st.Step() && st.Int(0) > 0;
}

namespace {
// What the generator left, table by table: its rows (count and last ID), and
// the stock and the depots' open months beside, so that rows a program adds
// or takes away, stock it moves or a month it closes are seen as another's.
QStringList MadeNow(qdb::Connection& connection)
{
    QStringList made;
    for (const QString& table : BenchCheck::Tables()) {
        // The name is one of the fixed list, never a text from outside.
        const QByteArray sql = QStringLiteral("SELECT count(*) || ' ' || coalesce(max(ID), 0) FROM %1").arg(table).toUtf8();
        Statement st(connection, sql.constData());
        if (st.Step()) made << table + QLatin1Char(' ') + Text(st, 0);
    }
    for (const char* sql : {"SELECT printf('%.4f %.4f', total(dblQuanLeft), total(curPricCost)) FROM tb_Part_StorStru",
                            "SELECT coalesce(group_concat(ID || ':' || intCurrYear || ':' || intCurrMont, ' '), '') FROM "
                            "(SELECT ID, intCurrYear, intCurrMont FROM tb_sys_Depot ORDER BY ID)"}) {
        Statement st(connection, sql);
        if (st.Step()) made << Text(st, 0);
    }
    return made;
}

bool HasMadeTable(qdb::Connection& connection)
{
    Statement st(connection, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'bench_made'");
    return st.Step() && st.Int(0) > 0;
}
} // namespace

void BenchCheck::MarkGenerated(qdb::Connection& connection)
{
    Exec(connection, QStringLiteral("PRAGMA application_id = %1").arg(GeneratedMark).toUtf8().constData());
    Exec(connection, "CREATE TABLE IF NOT EXISTS bench_made (line INTEGER PRIMARY KEY, made TEXT)");
    Exec(connection, "DELETE FROM bench_made");
    const QStringList made = MadeNow(connection);
    Statement insert(connection, "INSERT INTO bench_made (line, made) VALUES (?, ?)");
    for (int i = 0; i < made.size(); ++i) {
        insert.Bind(1, static_cast<std::int64_t>(i));
        insert.Bind(2, made.at(i).toUtf8());
        insert.Step();
        insert.Reset();
    }
}

bool BenchCheck::WrittenElsewhere(qdb::Connection& connection)
{
    // A file of an earlier generator kept no record of what it made: taken
    // as the generator's alone.
    if (!HasMadeTable(connection)) return false;
    QStringList kept;
    Statement st(connection, "SELECT made FROM bench_made ORDER BY line");
    while (st.Step()) kept << Text(st, 0);
    return kept != MadeNow(connection);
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
