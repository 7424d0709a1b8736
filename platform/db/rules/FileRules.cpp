#include "platform/db/rules/FileRules.h"

#include "platform/db/rules/RawStatement.h"

#include "platform/db/AccessFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/EntryTriggers.h"
#include "platform/db/EntryUses.h"
#include "platform/db/Schema.h"
#include "platform/value/OneLine.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include <sqlite3.h>

namespace qdb::rules {

namespace {

// The rules run on the connection's handle (see RuleReport).
using Statement = RawStatement;
using Report = RuleReport;

QString Text(const Statement& st, int column) { return QString::fromUtf8(st.Text(column)); }
void Exec(Connection& db, const char* sql) { RuleReport::Exec(db, sql); }
void Exec(Connection& db, const QString& sql) { RuleReport::Exec(db, sql.toUtf8().constData()); }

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

// Whether a table of the file has a column: a file of an earlier version,
// checked as it is, lacks the later ones.
bool HasColumn(Connection& db, const char* table, const char* column)
{
    // The names are the schema's own.
    const QByteArray sql = QByteArray("PRAGMA table_info(\"") + table + "\")";
    Statement st(db, sql.constData());
    while (st.Step())
        if (Text(st, 1).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An issue or transfer line's cost value, its columns named after `alias`
// ("l."): the value its posting kept where it kept one (the last pieces out
// of a depot), else its cost times its count to the cent.
QString LineCost(Connection& db, const char* table, const char* alias)
{
    const QString cents = QStringLiteral(QV_CENTS("%1curCostPric", "%1dblAmount")).arg(QLatin1String(alias));
    if (!HasColumn(db, table, "curCostSum")) return cents;
    return QStringLiteral("coalesce(%1curCostSum, %2)").arg(QLatin1String(alias), cents);
}

// What an audited line into a depot brought in: its amount to the cent, or
// the value a return kept on it.
QString InValue(Connection& db)
{
    const QString cents = QStringLiteral(QV_CENTS("l.curSum", "1"));
    if (!HasColumn(db, "tb_Bill_InList", "curCostSum")) return cents;
    return QStringLiteral("coalesce(l.curCostSum, %1)").arg(cents);
}

void CheckBills(Connection& db, Report& report)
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
    // stock-take's amount the sum of its lines each to the cent, as shown
    // and printed, or at four decimals as older files wrote it; a
    // stock-take of older files wrote no cost total; the tax total is that
    // of the types that bear tax).
    report.Rule(QStringLiteral("单据明细金额不等于数量乘单价"),
                "SELECT 'in', l.ID, l.lngBillId FROM tb_Bill_InList l LEFT JOIN tb_Bill_In h ON h.ID = l.lngBillId WHERE "
                "abs(l.curSum - " QV_LINE_AMOUNT("h.intTranType", "l.curPrice", "l.dblAmount") ") > 0.00005 "
                "UNION ALL SELECT 'out', l.ID, l.lngBillId FROM tb_Bill_OutList l LEFT JOIN tb_Bill_Out h ON h.ID = l.lngBillId WHERE "
                "abs(l.curSum - " QV_LINE_AMOUNT("h.intTranType", "l.curPrice", "l.dblAmount") ") > 0.00005 "
                "UNION ALL SELECT 'move', ID, lngBillId FROM tb_Bill_MoveList WHERE abs(curSum - " QV_CENTS("curPrice", "dblAmount") ") > 0.00005");
    report.Rule(QStringLiteral("单据金额合计与明细不符"),
                QStringLiteral("SELECT 'in', h.ID, h.strSeqWater FROM tb_Bill_In h WHERE abs(h.curPaySum - (SELECT coalesce(sum(curSum), 0) "
                "FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 "
                "AND NOT (h.intTranType = 4 AND abs(h.curPaySum - (SELECT coalesce(sum(" QV_CENTS("curSum", "1") "), 0) "
                "FROM tb_Bill_InList WHERE lngBillId = h.ID)) <= 0.00005) OR abs(h.curCostSum - (SELECT coalesce(sum("
                QV_CENTS("curCostPric", "dblAmount") "), 0) FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 "
                "AND NOT (h.intTranType = 4 AND h.curCostSum = 0) OR h.intTranType = 1 AND abs(h.curTaxSum - (SELECT "
                "coalesce(sum(curTaxSum), 0) FROM tb_Bill_InList WHERE lngBillId = h.ID)) > 0.00005 "
                "UNION ALL SELECT 'out', h.ID, h.strSeqWater FROM tb_Bill_Out h WHERE abs(h.curPaySum - (SELECT coalesce(sum(curSum), 0) "
                "FROM tb_Bill_OutList WHERE lngBillId = h.ID)) > 0.00005 "
                "AND NOT (h.intTranType = 5 AND abs(h.curPaySum - (SELECT coalesce(sum(" QV_CENTS("curSum", "1") "), 0) "
                "FROM tb_Bill_OutList WHERE lngBillId = h.ID)) <= 0.00005) OR abs(h.curCostSum - (SELECT coalesce(sum(")
                + LineCost(db, "tb_Bill_OutList", "l.") + "), 0) FROM tb_Bill_OutList l WHERE l.lngBillId = h.ID)) > 0.00005 "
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

void CheckLedger(Connection& db, Report& report)
{
    // Every audited line as the audit posted it, its value to the cent (a
    // stock-take line's four decimals too): into a depot (receipts,
    // returns, surplus, reversals) or out of one, in the period stamped on
    // the bill, which is that of the bill's depot. The receiving leg of a
    // transfer went into the receiving depot's own open month at the
    // audit, which the file does not keep: those legs are checked apart.
    // The working tables stay on the connection and are only emptied: the
    // program's own connection may hold a read open, which a table dropped
    // would have to wait for. Their columns are typed as the file's are, so
    // that their indexes serve the joins with the file's integers (an
    // untyped column compares as it was stored, and its index serves no
    // comparison with an integer of the file): every ledger row finds its
    // month's moves, its transfers and its working row by an index.
    Exec(db, "CREATE TEMP TABLE IF NOT EXISTS qv_rule_moves (part INTEGER, depot INTEGER, y INTEGER, m INTEGER, qin REAL, "
             "ain REAL, qout REAL, aout REAL, cout REAL, value REAL)");
    Exec(db, "CREATE INDEX IF NOT EXISTS temp.qv_rule_moves_key ON qv_rule_moves (depot, y, m, part)");
    Exec(db, "CREATE TEMP TABLE IF NOT EXISTS qv_rule_received (part INTEGER, depot INTEGER, q REAL, a REAL)");
    Exec(db, "CREATE INDEX IF NOT EXISTS temp.qv_rule_received_key ON qv_rule_received (depot, part)");
    Exec(db, "CREATE TEMP TABLE IF NOT EXISTS qv_rule_ledger (ID INTEGER PRIMARY KEY, part INTEGER, depot INTEGER, "
             "y INTEGER, m INTEGER, rq REAL, ra REAL, received INTEGER)");
    Exec(db, "CREATE INDEX IF NOT EXISTS temp.qv_rule_ledger_key ON qv_rule_ledger (depot, part)");
    Exec(db, "DELETE FROM temp.qv_rule_moves");
    Exec(db, "DELETE FROM temp.qv_rule_received");
    Exec(db, "DELETE FROM temp.qv_rule_ledger");
    Exec(db, QStringLiteral("INSERT INTO temp.qv_rule_moves SELECT part, depot, y, m, sum(qin) AS qin, sum(ain) AS ain, sum(qout) AS qout, "
             "sum(aout) AS aout, sum(cout) AS cout, sum(vin) - sum(cout) AS value FROM ("
             "SELECT l.lngPartId AS part, h.lngDepotId AS depot, h.intNowYear AS y, h.intNowMont AS m, l.dblAmount AS qin, ")
             + InValue(db) + " AS ain, " + InValue(db) + " AS vin, 0 AS qout, 0 AS aout, 0 AS cout FROM tb_Bill_In h "
             "JOIN tb_Bill_InList l ON l.lngBillId = h.ID WHERE h.intState = 2 "
             "UNION ALL SELECT l.lngPartId, h.lngDepotId, h.intNowYear, h.intNowMont, 0, 0, 0, l.dblAmount, l.curSum, "
             + LineCost(db, "tb_Bill_OutList", "l.") + " FROM tb_Bill_Out h JOIN tb_Bill_OutList l ON l.lngBillId = h.ID "
             "WHERE h.intState = 2 UNION ALL SELECT l.lngPartId, h.lngDepotId, h.intNowYear, h.intNowMont, 0, 0, 0, "
             "l.dblAmount, l.curSum, " + LineCost(db, "tb_Bill_MoveList", "l.") + " FROM tb_Bill_Move h "
             "JOIN tb_Bill_MoveList l ON l.lngBillId = h.ID WHERE h.intState = 2) GROUP BY part, depot, y, m");
    // A transfer's receiving leg takes in what its line took out where the
    // line kept it, else the line's amount.
    Exec(db, QStringLiteral("INSERT INTO temp.qv_rule_received SELECT l.lngPartId AS part, h.lngBuddId AS depot, "
                            "sum(l.dblAmount) AS q, sum(%1) AS a FROM tb_Bill_Move h JOIN tb_Bill_MoveList l "
                            "ON l.lngBillId = h.ID WHERE h.intState = 2 GROUP BY part, depot")
                 .arg(HasColumn(db, "tb_Bill_MoveList", "curCostSum") ? QStringLiteral("coalesce(l.curCostSum, l.curSum)")
                                                                      : QStringLiteral("l.curSum")));
    // What a ledger row received beyond the bills stamped with its month:
    // none but transfers into its depot, which together make up what all
    // the transfers into the depot brought of the part.
    // Kept for the rows of the parts transfers brought into their depot
    // alone, the only rows that may have received more than their month's
    // bills (one pass over the ledger, each row finding its transfers by
    // their index).
    Exec(db, "INSERT INTO temp.qv_rule_ledger SELECT i.ID, i.lngPartID AS part, i.lngDepoId AS depot, i.intCurrYear AS y, "
             "i.intCurrMonth AS m, i.dblQuanIn - coalesce(v.qin, 0) AS rq, i.curAmouIn - coalesce(v.ain, 0) AS ra, "
             "1 AS received FROM tb_Part_IOS i CROSS JOIN qv_rule_received r ON r.depot = i.lngDepoId AND r.part = i.lngPartID "
             "LEFT JOIN qv_rule_moves v ON v.depot = i.lngDepoId "
             "AND v.y = i.intCurrYear AND v.m = i.intCurrMonth AND v.part = i.lngPartID");
    // The stock value closes at the last month's closing value (none for a
    // row begun by posting) plus the month's receipts less its issues. What
    // a ledger row received beyond its month's bills, in pieces and value:
#define QV_RQ "(i.dblQuanIn - coalesce(v.qin, 0))"
#define QV_RA "(i.curAmouIn - coalesce(v.ain, 0))"
// The closing value of the month last carried into the row's (months a
// month-end skipped have no rows), read through the part's own rows.
#define QV_OPENING "coalesce((SELECT p.intAmouCostLeft FROM tb_Part_IOS p WHERE p.lngPartID = i.lngPartID " \
    "AND p.lngDepoId = i.lngDepoId AND p.intCurrYear <= i.intCurrYear " \
    "AND p.intCurrYear * 12 + p.intCurrMonth < i.intCurrYear * 12 + i.intCurrMonth " \
    "ORDER BY p.intCurrYear DESC, p.intCurrMonth DESC, p.ID LIMIT 1), 0)"
    report.Rule(QStringLiteral("月度帐与已审核单据不符"),
                "SELECT 'ledger', i.lngPartID, i.lngDepoId, i.intCurrYear, i.intCurrMonth, i.dblQuanIn, i.dblQuanOut "
                "FROM tb_Part_IOS i LEFT JOIN qv_rule_ledger e ON e.ID = i.ID LEFT JOIN qv_rule_moves v ON v.depot = i.lngDepoId "
                "AND v.y = i.intCurrYear AND v.m = i.intCurrMonth AND v.part = i.lngPartID "
                "WHERE e.ID IS NULL AND (abs(" QV_RQ ") > 0.000001 OR abs(" QV_RA ") > 0.00005) "
                "OR e.ID IS NOT NULL AND (" QV_RQ " < -0.000001 OR abs(" QV_RQ ") <= 0.000001 AND abs(" QV_RA ") > 0.00005) "
                "OR abs(i.dblQuanOut - coalesce(v.qout, 0)) > 0.000001 OR abs(i.curAmouOut - coalesce(v.aout, 0)) > 0.00005 "
                "OR abs(i.curAmouCostOut - coalesce(v.cout, 0)) > 0.00005 "
                "OR abs(i.intAmouCostLeft - " QV_OPENING " - coalesce(v.value, 0) - " QV_RA ") > 0.00005 "
                "UNION ALL SELECT 'bills', v.part, v.depot, v.y, v.m, v.qin, v.qout FROM qv_rule_moves v WHERE NOT EXISTS "
                "(SELECT 1 FROM tb_Part_IOS i WHERE i.lngDepoId = v.depot AND i.intCurrYear = v.y AND i.intCurrMonth = v.m "
                "AND i.lngPartID = v.part) "
                "UNION ALL SELECT 'transfers', r.part, r.depot, NULL, NULL, r.q, NULL FROM qv_rule_received r "
                "WHERE abs(r.q - (SELECT coalesce(sum(e.rq), 0) FROM qv_rule_ledger e WHERE e.depot = r.depot AND e.part = r.part)) "
                "> 0.000001 OR abs(r.a - (SELECT coalesce(sum(e.ra), 0) FROM qv_rule_ledger e WHERE e.depot = r.depot "
                "AND e.part = r.part)) > 0.00005");
#undef QV_OPENING
#undef QV_RA
#undef QV_RQ
    Exec(db, "DELETE FROM temp.qv_rule_ledger");
    Exec(db, "DELETE FROM temp.qv_rule_received");
    Exec(db, "DELETE FROM temp.qv_rule_moves");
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
    report.Rule(QStringLiteral("库存数量为负"), "SELECT ID, lngPartID, lngDepoID, dblQuanLeft FROM tb_Part_StorStru WHERE dblQuanLeft < 0");
    report.Rule(QStringLiteral("库存行重复"),
                "SELECT lngPartID, lngDepoID, count(*) FROM tb_Part_StorStru GROUP BY lngPartID, lngDepoID HAVING count(*) > 1");
    // Pieces are whole; value goes out with the last piece (none is left
    // at nothing on hand), and no cost or value is below nothing.
    report.Rule(QStringLiteral("库存数量不是整数"),
                "SELECT 'stock', ID, lngPartID, lngDepoID, printf('%!.17g', dblQuanLeft) FROM tb_Part_StorStru "
                "WHERE abs(dblQuanLeft - round(dblQuanLeft)) > 0.000001 "
                "UNION ALL SELECT 'ledger', ID, lngPartID, lngDepoId, printf('%!.17g', dblQuanLeft) FROM tb_Part_IOS "
                "WHERE abs(dblQuanLeft - round(dblQuanLeft)) > 0.000001");
    report.Rule(QStringLiteral("库存数量为零而金额不为零"),
                "SELECT ID, lngPartID, lngDepoId, intCurrYear, intCurrMonth, intAmouCostLeft FROM tb_Part_IOS "
                "WHERE abs(dblQuanLeft) <= 0.000001 AND abs(intAmouCostLeft) > 0.00005");
    report.Rule(QStringLiteral("成本或库存金额为负"),
                "SELECT 'stock', ID, lngPartID, lngDepoID, curPricCost FROM tb_Part_StorStru WHERE curPricCost < 0 "
                "UNION ALL SELECT 'ledger', ID, lngPartID, lngDepoId, intAmouCostLeft FROM tb_Part_IOS "
                "WHERE intAmouCostLeft < -0.00005");
}

void CheckSettlements(Report& report)
{
    report.Rule(QStringLiteral("已付金额不等于付款单合计"),
                "SELECT s.ID, s.strSettNumb, s.dblPayed FROM tb_Financy_Sett s WHERE abs(s.dblPayed - "
                "(SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay p WHERE p.lngSettID = s.ID)) > 0.00005");
    report.Rule(QStringLiteral("欠款为负"), "SELECT ID, strSettNumb, dblWillPay FROM tb_Financy_Sett WHERE dblWillPay < -0.00005");
    // The fee is the parts total rounded to two decimals.
    report.Rule(QStringLiteral("结算配件费不等于委托书配件合计"),
                "SELECT s.ID, s.strSettNumb, s.curPartFee FROM tb_Financy_Sett s WHERE s.strSettType <> '销售结算' AND "
                "abs(s.curPartFee - (SELECT coalesce(sum(curSum), 0) FROM tb_work_part WHERE lngWorkMainID = s.work_Main_ID)) "
                "> 0.0050001");
    report.Rule(QStringLiteral("销售结算单无已审核销售单"),
                "SELECT s.ID, s.strSettNumb FROM tb_Financy_Sett s WHERE s.strSettType = '销售结算' AND NOT EXISTS "
                "(SELECT 1 FROM tb_Bill_Out b WHERE b.ID = s.work_Main_ID AND b.intTranType = 2 AND b.intState = 2 "
                "AND abs(b.curPaySum - s.dblSettSum) <= 0.00005)");
    report.Rule(QStringLiteral("已审核销售单无销售结算"),
                "SELECT b.ID, b.strSeqWater FROM tb_Bill_Out b WHERE b.intTranType = 2 AND b.intState = 2 AND NOT EXISTS "
                "(SELECT 1 FROM tb_Financy_Sett s WHERE s.work_Main_ID = b.ID AND s.strSettType = '销售结算')");
}

// An order's state and its settlement go together: settling writes the
// settlement with the state, cancelling it takes both back.
void CheckOrderStates(Report& report)
{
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
    // What the file's own rule holds on every change of a settlement's
    // figures, and what a new settlement must keep as well.
    report.Rule(QStringLiteral("欠款多于结算金额减已收款"),
                "SELECT s.ID, s.strSettNumb, s.dblSettSum, s.dblWillPay FROM tb_Financy_Sett s WHERE s.dblWillPay - "
                "(s.dblSettSum - (SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay WHERE lngSettID = s.ID)) > 0.00005");
}

// ---- customers ----

// One customer on file twice: two whose names are one name typed with blanks
// around it, in the other width or another letter case (qv::NameKey).
// Reception gives a typed name's order to the first it finds, and the
// owner's orders and cars part between the two.
void CheckDuplicateCustomers(Connection& db, Report& report)
{
    QHash<QString, qsizetype> group;
    std::vector<QStringList> groups;
    Statement st(db, "SELECT ID, strCustom FROM tb_client_owner ORDER BY ID");
    while (st.Step()) {
        const QString name = Text(st, 1);
        const QString key = qv::NameKey(name);
        if (key.isEmpty()) continue;
        if (!group.contains(key)) {
            group.insert(key, static_cast<qsizetype>(groups.size()));
            groups.emplace_back();
        }
        groups[static_cast<std::size_t>(group.value(key))] << QStringLiteral("%1 「%2」").arg(Text(st, 0), name);
    }
    std::int64_t count = 0;
    QStringList examples;
    for (const QStringList& ids : groups) {
        if (ids.size() < 2) continue;
        if (++count <= 3) examples << ids.join(QStringLiteral(" = "));
    }
    if (count) report.Add(QStringLiteral("客户档案中有名称相同的客户"), count, examples);
}

// ---- part numbers copied on lines ----

// A line keeps the number of the part it names, spelt as the part spells
// it (byte for byte: a composed and a decomposed letter look alike), while
// its record is open: while the database's rules copy a renumbered part's
// number onto it, under their own test of openness (EntryTriggers.h).
// Once its order is settled (40) or handed over (60), or its bill audited,
// the line is history and keeps the number the part had then (a part may
// be renumbered since). An estimate's line names no part.
void CheckCopiedCodes(Report& report)
{
    for (const qdb::CodeCopy& c : qdb::PartCodeCopies) {
        if (!c.partColumn) continue;
        const char* open = qdb::RecordOpenCondition(c.table);
        if (!open) continue;   // history when written
        const QString table = QString::fromLatin1(c.table), code = QString::fromLatin1(c.column),
                      part = QString::fromLatin1(c.partColumn);
        // The test names the line's columns unqualified: it is put on the
        // line's table alone.
        report.Rule(QStringLiteral("明细的配件编号与其配件不符 %1.%2").arg(table, code),
                    QStringLiteral("SELECT x.ID, x.%3, x.%2, p.strCode FROM (SELECT * FROM %1 WHERE 1%4) x "
                                   "JOIN tb_dict_part p ON p.ID = x.%3 WHERE x.%2 COLLATE BINARY IS NOT p.strCode")
                        .arg(table, code, part, QString::fromLatin1(open)));
    }
}

// ---- records naming entries that are gone ----

// A column naming the ID of a row of another table (0 or nothing: none):
// a line its document, a row of the stock or the ledger its part and depot.
// The records naming a dictionary's or set-up list's entry by its ID are
// those the delete rule counts (qdb::EntryUses), added below.
struct Reference {
    const char* table;
    const char* column;
    const char* target;
    const char* only;   // the rows that name one, beside a nonzero value
};
const Reference References[] = {
    {"tb_Work_Item", "work_main_ID", "tb_Work_Main", "1"},
    {"tb_Work_OtheCost", "lngWorkMainID", "tb_Work_Main", "1"},
    {"tb_work_worker", "lngWorkMainId", "tb_Work_Main", "1"},
    {"tb_work_worker", "work_item_ID", "tb_Work_Item", "1"},
    {"tb_work_part", "lngWorkMainID", "tb_Work_Main", "1"},
    {"tb_Work_Abort", "work_main_ID", "tb_Work_Main", "1"},
    {"tb_value_item", "lngValuId", "tb_value_main", "1"},
    {"tb_value_part", "lngValuId", "tb_value_main", "1"},
    {"tb_value_OtheCost", "lngValuId", "tb_value_main", "1"},
    // A sale's settlement names its sale bill in the same column.
    {"tb_Financy_Sett", "work_Main_ID", "tb_Work_Main", "x.strSettType IS NOT '销售结算'"},
    {"tb_Financy_Sett", "work_Main_ID", "tb_Bill_Out", "x.strSettType = '销售结算'"},
    {"tb_financy_pay", "lngSettID", "tb_Financy_Sett", "1"},
    {"tb_Bill_InList", "lngBillId", "tb_Bill_In", "1"},
    {"tb_Bill_OutList", "lngBillId", "tb_Bill_Out", "1"},
    {"tb_Bill_MoveList", "lngBillId", "tb_Bill_Move", "1"},
    {"tb_Part_StorStru", "lngDepoID", "tb_sys_Depot", "1"},
    {"tb_Part_IOS", "lngPartID", "tb_dict_part", "1"},
    {"tb_Part_IOS", "lngDepoId", "tb_sys_Depot", "1"},
};

void CheckReference(Report& report, const QString& table, const QString& column, const QString& target,
                    const QString& only)
{
    report.Rule(QStringLiteral("记录所指的条目不存在 %1.%2 → %3").arg(table, column, target),
                QStringLiteral("SELECT x.ID, x.%2 FROM %1 x WHERE coalesce(x.%2, 0) <> 0 AND (%4) "
                               "AND NOT EXISTS (SELECT 1 FROM %3 t WHERE t.ID = x.%2)")
                    .arg(table, column, target, only));
}

// The references of one table each counted in one reading of it; a column
// with any that is gone then asked for its rows (CheckReference).
void AskReferences(Connection& db, Report& report, const std::vector<std::array<QString, 4>>& references)
{
    const auto gone = [](const std::array<QString, 4>& r) {
        return QStringLiteral("coalesce(x.%1, 0) <> 0 AND (%3) AND NOT EXISTS (SELECT 1 FROM %2 t WHERE t.ID = x.%1)")
            .arg(r[1], r[2], r[3]);
    };
    QStringList tables;
    for (const auto& r : references)
        if (!tables.contains(r[0])) tables << r[0];
    for (const QString& table : tables) {
        std::vector<const std::array<QString, 4>*> of;
        QStringList counts;
        for (const auto& r : references)
            if (r[0] == table) {
                of.push_back(&r);
                counts << QStringLiteral("coalesce(sum(%1), 0)").arg(gone(r));
            }
        Statement st(db, QStringLiteral("SELECT %1 FROM %2 x").arg(counts.join(QStringLiteral(", ")), table).toUtf8().constData());
        const bool read = st.Step();
        for (std::size_t i = 0; i < of.size(); ++i)
            if (!read || st.Int(static_cast<int>(i)) != 0) CheckReference(report, (*of[i])[0], (*of[i])[1], (*of[i])[2], (*of[i])[3]);
    }
}

void CheckReferences(Connection& db, Report& report)
{
    std::vector<std::array<QString, 4>> references;
    for (const Reference& r : References)
        references.push_back({QString::fromLatin1(r.table), QString::fromLatin1(r.column), QString::fromLatin1(r.target),
                              QString::fromUtf8(r.only)});
    // One rule for each column, over every kind of record it holds an ID
    // of that entry in (a supplier's receipts and red reversals).
    std::vector<std::pair<const qdb::EntryUse*, QStringList>> columns;
    for (const qdb::EntryUse& use : qdb::EntryUses) {
        if (!use.id) continue;
        const QString only = use.only ? QStringLiteral("(%1)").arg(QString::fromUtf8(use.only)) : QStringLiteral("1");
        auto same = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
            return qstrcmp(c.first->records, use.records) == 0 && qstrcmp(c.first->id, use.id) == 0
                && qstrcmp(c.first->entryTable, use.entryTable) == 0;
        });
        if (same == columns.end()) columns.emplace_back(&use, QStringList{only});
        else same->second << only;
    }
    for (const auto& [use, only] : columns)
        references.push_back({QString::fromLatin1(use->records), QString::fromLatin1(use->id), QString::fromLatin1(use->entryTable),
                              only.join(QStringLiteral(" OR "))});
    AskReferences(db, report, references);
}

// ---- a record's text is its entry's ----

// An open record (EntryTriggers.h) naming an entry by its ID keeps the
// entry's text as the entry spells it now: a correction reaches it, and a
// save carries the picked entry's text. History (a settled order, an audited bill, a settlement, a
// receipt) keeps the text it was made under.
void CheckEntryTexts(Report& report)
{
    const auto Latin = [](const char* text) { return QString::fromLatin1(text); };
    std::vector<std::tuple<const qdb::EntryUse*, QString, QString>> pairs;   // the use, the record's column, the entry's
    for (const qdb::EntryUse& use : qdb::EntryUses)
        if (use.id && use.copies && use.text && use.of) pairs.emplace_back(&use, Latin(use.text), Latin(use.of));
    QSet<QString> asked;
    for (const auto& [use, column, of] : pairs) {
        const char* open = qdb::RecordOpenCondition(use->records);
        if (!open) continue;
        const QString rule = QStringLiteral("未结记录的文字与其所指条目不符 %1.%2 → %3.%4")
                                 .arg(Latin(use->records), column, Latin(use->entryTable), of);
        if (asked.contains(rule)) continue;
        asked.insert(rule);
        QStringList kinds;
        for (const qdb::EntryUse& other : qdb::EntryUses)
            if (qstrcmp(other.records, use->records) == 0 && qstrcmp(other.id, use->id) == 0
                && qstrcmp(other.entryTable, use->entryTable) == 0)
                kinds << (other.only ? QStringLiteral("(%1)").arg(QString::fromUtf8(other.only)) : QStringLiteral("1"));
        // A sale's settlement type is its mark, no entry's.
        report.Rule(rule, QStringLiteral("SELECT x.ID, x.%3, e.%5 FROM (SELECT * FROM %1 WHERE 1%6) x JOIN %4 e ON e.ID = x.%2 "
                                         "WHERE (%7) AND e.%5 IS NOT NULL AND e.%5 IS NOT x.%3 COLLATE BINARY")
                              .arg(Latin(use->records), Latin(use->id), column, Latin(use->entryTable), of,
                                   QString::fromLatin1(open), kinds.join(QStringLiteral(" OR "))));
    }
}

// ---- money at its column's precision ----

// A settlement's amounts and its receipts are whole cents; every other
// money column keeps at most four decimals. A value is held to the one it
// stands for within a few units of the last place, so that an amount left
// over from arithmetic in binary fractions (a sum of receipts taken off
// again leaving -9.1e-15 for 0) is found.
bool InCents(const QString& table, const QString& column)
{
    static const QSet<QString> cents = {QStringLiteral("tb_Financy_Sett.dblSettSum"), QStringLiteral("tb_Financy_Sett.dblPayed"),
                                        QStringLiteral("tb_Financy_Sett.dblWillPay"), QStringLiteral("tb_financy_pay.curPaySum")};
    return cents.contains(table + QLatin1Char('.') + column);
}

void CheckMoneyPrecision(Connection& db, Report& report)
{
    std::vector<std::pair<QString, QString>> columns;
    QStringList tables;
    {
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
        while (st.Step()) tables << Text(st, 0);
    }
    for (const QString& table : tables) {
        // The name is the schema's own.
        const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
        Statement st(db, sql.constData());
        while (st.Step())
            if (Text(st, 2).compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0) columns.emplace_back(table, Text(st, 1));
    }
    // One reading of each table counts the values beyond their places in
    // every money column of it; a column that has any is then asked for
    // its rows.
    const auto beyond = [](const QString& column, int places) {
        return QStringLiteral("typeof(%1) IN ('real', 'integer') AND abs(%1 - round(%1, %2)) > abs(%1) * 1e-15").arg(column).arg(places);
    };
    for (std::size_t first = 0; first < columns.size();) {
        const QString& table = columns[first].first;
        std::size_t end = first;
        QStringList counts;
        for (; end < columns.size() && columns[end].first == table; ++end)
            counts << QStringLiteral("coalesce(sum(%1), 0)").arg(beyond(columns[end].second, InCents(table, columns[end].second) ? 2 : 4));
        Statement st(db, QStringLiteral("SELECT %1 FROM %2").arg(counts.join(QStringLiteral(", ")), table).toUtf8().constData());
        const bool read = st.Step();
        for (std::size_t i = first; i < end; ++i) {
            if (read && st.Int(static_cast<int>(i - first)) == 0) continue;
            const QString& column = columns[i].second;
            const int places = InCents(table, column) ? 2 : 4;
            report.Rule(QStringLiteral("金额超过%1位小数 %2.%3").arg(places == 2 ? QStringLiteral("两") : QStringLiteral("四"), table, column),
                        QStringLiteral("SELECT ID, printf('%!.17g', %2) FROM %1 WHERE %3").arg(table, column, beyond(column, places)));
        }
        first = end;
    }
}

// ---- the file's own rules and version ----

QStringList SchemaTriggers()
{
    static const QStringList names = [] {
        QStringList found;
        static const QRegularExpression trigger(QStringLiteral("CREATE\\s+TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QString& file : qdb::SchemaFiles()) {
            auto it = trigger.globalMatch(qdb::SchemaText(file));
            while (it.hasNext()) found << it.next().captured(1);
        }
        return found;
    }();
    return names;
}

// Runs one statement on the handle; its engine code.
int Try(sqlite3* handle, const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

// A write that proves one of the file's rules: the rows it stands on (which
// the rule lets through), then the write. A rule that refuses is proved by
// the refusal: an order settled (40) keeps its labour lines, dispatch,
// parts and other costs as they are; a settlement never owes more than its
// amount less its receipts. A rule that fills is proved by its effect: the
// write goes through and `effect` (a query) answers 1 with the rule, 0
// without it.
struct TriggerProof {
    QString trigger;
    QStringList rows;
    QString write;
    QString effect;
};

#define QV_FIXED_PROOFS(table, column)                                                                               \
    {"tr_" table "_fixed_insert", {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (1, 'RO', 40)"},    \
     "INSERT INTO tb_" table " (" column ") VALUES (1)"},                                                               \
    {"tr_" table "_fixed_update",                                                                                    \
     {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (1, 'RO', 20)",                                  \
      "INSERT INTO tb_" table " (ID, " column ") VALUES (1, 1)", "UPDATE tb_Work_Main SET intStatus = 40 WHERE ID = 1"}, \
     "UPDATE tb_" table " SET " column " = " column " WHERE ID = 1"},                                                   \
    {"tr_" table "_fixed_delete",                                                                                    \
     {"INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus) VALUES (1, 'RO', 20)",                                  \
      "INSERT INTO tb_" table " (ID, " column ") VALUES (1, 1)", "UPDATE tb_Work_Main SET intStatus = 60 WHERE ID = 1"}, \
     "DELETE FROM tb_" table " WHERE ID = 1"}

// An audited bill (header, lines) takes no change and no deletion.
#define QV_AUDITED_PROOFS(head, lines)                                                                                \
    {"tr_" head "_audited_update", {"INSERT INTO tb_" head " (ID, intState) VALUES (1, 2)"},                          \
     "UPDATE tb_" head " SET intState = 1 WHERE ID = 1"},                                                             \
    {"tr_" head "_audited_delete", {"INSERT INTO tb_" head " (ID, intState) VALUES (1, 2)"},                          \
     "DELETE FROM tb_" head " WHERE ID = 1"},                                                                         \
    {"tr_" lines "_audited_update",                                                                                  \
     {"INSERT INTO tb_" head " (ID, intState) VALUES (1, 1)", "INSERT INTO tb_" lines " (ID, lngBillId) VALUES (1, 1)", \
      "UPDATE tb_" head " SET intState = 2 WHERE ID = 1"},                                                            \
     "UPDATE tb_" lines " SET dblAmount = 2 WHERE ID = 1"},                                                           \
    {"tr_" lines "_audited_delete",                                                                                  \
     {"INSERT INTO tb_" head " (ID, intState) VALUES (1, 1)", "INSERT INTO tb_" lines " (ID, lngBillId) VALUES (1, 1)", \
      "UPDATE tb_" head " SET intState = 2 WHERE ID = 1"},                                                            \
     "DELETE FROM tb_" lines " WHERE ID = 1"}

struct RefusalProof {
    const char* trigger;
    std::vector<const char*> rows;
    const char* write;
};

const RefusalProof RefusalProofs[] = {
    QV_FIXED_PROOFS("Work_Item", "work_main_ID"),
    QV_FIXED_PROOFS("work_worker", "lngWorkMainId"),
    QV_FIXED_PROOFS("work_part", "lngWorkMainID"),
    QV_FIXED_PROOFS("Work_OtheCost", "lngWorkMainID"),
    {"tr_Financy_Sett_owed",
     {"INSERT INTO tb_Financy_Sett (ID, work_Main_ID, dblSettSum, dblPayed, dblWillPay) VALUES (1, 0, 10, 4, 6)",
      "INSERT INTO tb_financy_pay (lngSettID, curPaySum) VALUES (1, 4)"},
     "UPDATE tb_Financy_Sett SET dblWillPay = 6.01 WHERE ID = 1"},
    {"tr_Financy_Sett_owed_insert", {},
     "INSERT INTO tb_Financy_Sett (ID, work_Main_ID, dblSettSum, dblPayed, dblWillPay) VALUES (1, 0, 1, 0, 1.01)"},
    // A user's name is one user's; 销售结算 is no settlement type's.
    {"tr_sys_user_name_insert", {"INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (900001, 'qv1', 'qv江')"},
     "INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (900002, 'qv2', ' qv江')"},
    {"tr_sys_user_name_update",
     {"INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (900001, 'qv1', 'qv江')",
      "INSERT INTO tb_sys_user (ID, strCode, strName) VALUES (900002, 'qv2', 'qv河')"},
     "UPDATE tb_sys_user SET strName = 'qv江' WHERE ID = 900002"},
    {"tr_sys_settType_reserved_insert", {}, "INSERT INTO tb_sys_settType (ID, strSettName) VALUES (900001, '销售结算')"},
    {"tr_sys_settType_reserved_update", {"INSERT INTO tb_sys_settType (ID, strSettName) VALUES (900001, 'qv甲')"},
     "UPDATE tb_sys_settType SET strSettName = ' 销售结算' WHERE ID = 900001"},
    {"tr_financy_pay_beyond_insert",
     {"INSERT INTO tb_Financy_Sett (ID, work_Main_ID, dblSettSum, dblPayed, dblWillPay) VALUES (1, 0, 10, 0, 0)"},
     "INSERT INTO tb_financy_pay (lngSettID, curPaySum) VALUES (1, 10.01)"},
    {"tr_financy_pay_beyond_update",
     {"INSERT INTO tb_Financy_Sett (ID, work_Main_ID, dblSettSum, dblPayed, dblWillPay) VALUES (1, 0, 10, 0, 0)",
      "INSERT INTO tb_financy_pay (ID, lngSettID, curPaySum) VALUES (1, 1, 10)"},
     "UPDATE tb_financy_pay SET curPaySum = 10.01 WHERE ID = 1"},
    QV_AUDITED_PROOFS("Bill_In", "Bill_InList"),
    QV_AUDITED_PROOFS("Bill_Out", "Bill_OutList"),
    QV_AUDITED_PROOFS("Bill_Move", "Bill_MoveList"),
};
#undef QV_FIXED_PROOFS
#undef QV_AUDITED_PROOFS

// The IDs and texts the proofs of records naming entries write: no row of
// a new file holds them.
constexpr int ProofEntry = 900001;
constexpr int ProofRecord = 900002;

QString Latin(const char* text) { return QString::fromLatin1(text); }
// The trigger's name for a rule on a table: tb_X → tr_X_<what>.
QString TriggerOn(const char* table, const QString& what) { return QStringLiteral("tr_") + Latin(table).mid(3) + QLatin1Char('_') + what; }

// The proofs of the rules that keep records naming their entries, made from
// the table of those records (qdb::EntryUses) and of the lines copying a
// part's number (qdb::PartCodeCopies), so that a kind of record added there
// is proved without a proof written for it:
// - a record written with a text alone, or whose text is changed, is given
//   the ID of the entry holding the text;
// - a line written with a part's ID, or moved to another part, copies the
//   part's number;
// - a record written with its entry's ID, or moved to another entry by it,
//   copies the entry's text;
// - an entry's corrected name or code is copied onto the open records
//   naming it: onto the copy of each record matched by its text, and onto
//   the columns of the entry's own name that a record keeping copies has.
//
// A record of a use picked by a condition ("x.column = value") is written
// with that column's value, as "column, value"; null where the use picks
// none. A use picked otherwise has no proof made here.
struct Picked {
    bool provable = true;
    QString kept;
};
Picked PickedBy(const qdb::EntryUse& use)
{
    static const QRegularExpression picked(QStringLiteral("^x\\.(\\w+) = (\\d+)$"));
    if (!use.only) return {};
    const auto match = picked.match(Latin(use.only));
    if (!match.hasMatch()) return {false, {}};
    return {true, match.captured(1) + QStringLiteral(", ") + match.captured(2)};
}

// `hasColumn` says whether a table of the schema has a column.
std::vector<TriggerProof> EntryProofs(const std::function<bool(const QString&, const QString&)>& hasColumn)
{
    std::vector<std::pair<const qdb::EntryUse*, QString>> uses;
    for (const qdb::EntryUse& use : qdb::EntryUses) {
        const Picked picked = PickedBy(use);
        if (picked.provable) uses.emplace_back(&use, picked.kept);
    }
    std::vector<TriggerProof> proofs;
    // A retired entry (blnIsUse 0) is named by no new record, nor by one
    // moved to it from another entry: for each record naming an entry, of
    // the kind its condition picks.
    for (const auto& [entryUse, kept] : uses) {
        const qdb::EntryUse& use = *entryUse;
        const QString records = Latin(use.records), id = Latin(use.id), entryTable = Latin(use.entryTable);
        QString columns = QStringLiteral("ID, ") + id, values = QStringLiteral("%1, %2");
        if (!kept.isEmpty()) {
            columns += QStringLiteral(", ") + kept.section(QLatin1Char(','), 0, 0);
            values += QStringLiteral(", ") + kept.section(QLatin1Char(','), 1).trimmed();
        }
        const QString record = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(records, columns, values);
        const QString retired = QStringLiteral("INSERT INTO %1 (ID, blnIsUse) VALUES (%2, 0)").arg(entryTable).arg(ProofEntry);
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_retired_insert")),
                          {retired},
                          record.arg(ProofRecord).arg(ProofEntry),
                          {}});
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_retired_update")),
                          {retired, QStringLiteral("INSERT INTO %1 (ID, blnIsUse) VALUES (%2, 1)").arg(entryTable).arg(ProofEntry + 10),
                           record.arg(ProofRecord).arg(ProofEntry + 10)},
                          QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ID = %4").arg(records, id).arg(ProofEntry).arg(ProofRecord),
                          {}});
    }
    // A record naming an entry that does not exist is refused, new or moved to it.
    for (const auto& [entryUse, kept] : uses) {
        const qdb::EntryUse& use = *entryUse;
        const QString records = Latin(use.records), id = Latin(use.id), entryTable = Latin(use.entryTable);
        const QString columns = kept.isEmpty() ? QString() : QStringLiteral(", ") + kept.section(QLatin1Char(','), 0, 0);
        const QString values = kept.isEmpty() ? QString() : QStringLiteral(", ") + kept.section(QLatin1Char(','), 1).trimmed();
        const QString record = QStringLiteral("INSERT INTO %1 (ID, %2%3) VALUES (%4, %5%6)").arg(records, id, columns).arg(ProofRecord);
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_gone_insert")), {}, record.arg(ProofEntry).arg(values), {}});
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_gone_update")),
                          {QStringLiteral("INSERT INTO %1 (ID) VALUES (%2)").arg(entryTable).arg(ProofEntry + 10),
                           record.arg(ProofEntry + 10).arg(values)},
                          QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ID = %4").arg(records, id).arg(ProofEntry).arg(ProofRecord),
                          {}});
    }
    const QString entryRow = QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (%3, %4)");
    for (const auto& [entryUse, kept] : uses) {
        const qdb::EntryUse& use = *entryUse;
        if (!use.text || !use.of) continue;
        const QString records = Latin(use.records), id = Latin(use.id), text = Latin(use.text);
        const QString keptColumn = kept.isEmpty() ? QString() : QStringLiteral(", ") + kept.section(QLatin1Char(','), 0, 0);
        const QString keptValue = kept.isEmpty() ? QString() : QStringLiteral(", ") + kept.section(QLatin1Char(','), 1).trimmed();
        // The record: its ID, the entry it names and its text.
        const QString record = QStringLiteral("INSERT INTO %1 (ID, %2, %3%4) VALUES (%5, %6, '%7'%8)").arg(records, id, text, keptColumn);
        const QString entry = entryRow.arg(Latin(use.entryTable), Latin(use.of)).arg(ProofEntry).arg(QStringLiteral("'qv甲'"));
        const QString effect = QStringLiteral("SELECT %1 = %2 FROM %3 WHERE ID = %4").arg(id).arg(ProofEntry).arg(records).arg(ProofRecord);
        if (use.byText) {
            proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_insert")),
                              {entry},
                              record.arg(ProofRecord).arg(0).arg(QStringLiteral("qv甲"), keptValue),
                              effect});
            proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_update")),
                              {entry, record.arg(ProofRecord).arg(0).arg(QStringLiteral("qv乙"), keptValue)},
                              QStringLiteral("UPDATE %1 SET %2 = 'qv甲' WHERE ID = %3").arg(records, text).arg(ProofRecord),
                              effect});
        }
        // Written with the entry's ID and another text, or moved to the
        // entry with one: the record holds the entry's text.
        const QString copied = QStringLiteral("SELECT %1 = 'qv甲' FROM %2 WHERE ID = %3").arg(text, records).arg(ProofRecord);
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_copy_insert")),
                          {entry},
                          record.arg(ProofRecord).arg(ProofEntry).arg(QStringLiteral("qv乙"), keptValue),
                          copied});
        proofs.push_back({TriggerOn(use.records, id + QStringLiteral("_copy_update")),
                          {entry, entryRow.arg(Latin(use.entryTable), Latin(use.of)).arg(ProofEntry + 10).arg(QStringLiteral("'qv丙'")),
                           record.arg(ProofRecord).arg(ProofEntry + 10).arg(QStringLiteral("qv丙"), keptValue)},
                          QStringLiteral("UPDATE %1 SET %2 = %3, %4 = 'qv乙' WHERE ID = %5").arg(records, id).arg(ProofEntry).arg(text).arg(ProofRecord),
                          copied});
    }
    for (const qdb::CodeCopy& line : qdb::PartCodeCopies) {
        if (!line.partColumn) continue;
        const QString table = Latin(line.table), part = Latin(line.partColumn), column = Latin(line.column);
        const QString entry = entryRow.arg(QStringLiteral("tb_dict_part"), QStringLiteral("strCode")).arg(ProofEntry).arg(QStringLiteral("'qv甲'"));
        const QString effect = QStringLiteral("SELECT %1 = 'qv甲' FROM %2 WHERE ID = %3").arg(column, table).arg(ProofRecord);
        proofs.push_back({TriggerOn(line.table, part + QStringLiteral("_insert")),
                          {entry},
                          QStringLiteral("INSERT INTO %1 (ID, %2, %3) VALUES (%4, %5, 'qv乙')").arg(table, part, column).arg(ProofRecord).arg(ProofEntry),
                          effect});
        proofs.push_back({TriggerOn(line.table, part + QStringLiteral("_update")),
                          {entry, QStringLiteral("INSERT INTO %1 (ID, %2, %3) VALUES (%4, 0, 'qv乙')").arg(table, part, column).arg(ProofRecord)},
                          QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ID = %4").arg(table, part).arg(ProofEntry).arg(ProofRecord),
                          effect});
    }
    for (const qdb::EntryKind& kind : qdb::EntryKinds) {
        // The columns of the entry records copy: its own, and those
        // records are matched by.
        QStringList copied;
        if (kind.copied) copied = Latin(kind.copied).split(QLatin1Char('|'));
        for (const auto& [use, kept] : uses)
            if (qstrcmp(use->entryTable, kind.table) == 0 && use->of && !copied.contains(Latin(use->of))) copied << Latin(use->of);
        if (copied.isEmpty()) continue;
        const QString entryTable = Latin(kind.table);
        // The entry under its old name, each record naming it keeping that
        // name; the proof holds when one record of them follows.
        TriggerProof proof{TriggerOn(kind.table, QStringLiteral("copies")), {}, {}, {}};
        QStringList old, renamed, followed;
        for (const QString& column : copied) {
            old << QStringLiteral("'qv%1'").arg(column);
            renamed << QStringLiteral("%1 = 'qv%1新'").arg(column);
        }
        proof.rows << QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (%3, %4)").arg(entryTable, copied.join(QStringLiteral(", "))).arg(ProofEntry).arg(old.join(QStringLiteral(", ")));
        int record = ProofRecord;
        const auto names = [&](const QString& records, const QString& id, QStringList columns, const QStringList& of,
                               const QString& kept = QString()) {
            QStringList values;
            for (const QString& column : of) values << QStringLiteral("'qv%1'").arg(column);
            if (!kept.isEmpty()) {
                columns << kept.section(QLatin1Char(','), 0, 0).trimmed();
                values << kept.section(QLatin1Char(','), 1).trimmed();
            }
            proof.rows << QStringLiteral("INSERT INTO %1 (ID, %2, %3) VALUES (%4, %5, %6)")
                              .arg(records, id, columns.join(QStringLiteral(", ")))
                              .arg(record)
                              .arg(ProofEntry)
                              .arg(values.join(QStringLiteral(", ")));
            for (int i = 0; i < of.size(); ++i)
                followed << QStringLiteral("(SELECT %1 = 'qv%2新' FROM %3 WHERE ID = %4)").arg(columns[i], of[i], records).arg(record);
            ++record;
        };
        for (const auto& [entryUse, kept] : uses) {
            const qdb::EntryUse& use = *entryUse;
            if (qstrcmp(use.entryTable, kind.table) != 0 || !use.copies) continue;
            const QString records = Latin(use.records);
            if (use.text && use.of) {
                if (copied.contains(Latin(use.of))) names(records, Latin(use.id), {Latin(use.text)}, {Latin(use.of)}, kept);
                continue;
            }
            QStringList same;
            for (const QString& column : copied)
                if (hasColumn(records, column)) same << column;
            if (!same.isEmpty()) names(records, Latin(use.id), same, same, kept);
        }
        if (kind.table == QLatin1String("tb_dict_part"))
            for (const qdb::CodeCopy& line : qdb::PartCodeCopies)
                if (line.partColumn) names(Latin(line.table), Latin(line.partColumn), {Latin(line.column)}, {QStringLiteral("strCode")});
        if (followed.isEmpty()) continue;
        proof.write = QStringLiteral("UPDATE %1 SET %2 WHERE ID = %3").arg(entryTable, renamed.join(QStringLiteral(", "))).arg(ProofEntry);
        proof.effect = QStringLiteral("SELECT coalesce(%1, 0)").arg(followed.join(QStringLiteral(" OR ")));
        proofs.push_back(proof);
    }
    return proofs;
}

QString EngineMessage(sqlite3* handle) { return QString::fromUtf8(sqlite3_errmsg(handle)); }

// The file's schema (tables, indexes, views, and with its rules, the
// triggers of the schema as the file holds them), made again in a private
// database in memory with the program's functions: the file's rules are
// tried there, so the file itself is never written. Without its rules the
// copy keeps the text of each, to make one at a time.
class SchemaCopy {
public:
    SchemaCopy(Connection& db, bool withRules, QString& failure)
    {
        if (sqlite3_open(":memory:", &m_copy) != SQLITE_OK || !qdb::RegisterAccessFunctions(m_copy)) {
            failure = EngineMessage(m_copy);
            return;
        }
        // A trigger of the file that is none of the schema's (a tool's own)
        // is not one of its rules, and stays out of the trial.
        QSet<QString> rules;
        for (const QString& name : SchemaTriggers()) rules.insert(name.toLower());
        Statement st(db, "SELECT sql, type, name FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite!_%' "
                         "ESCAPE '!' ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid");
        while (st.Step()) {
            if (qstrcmp(st.Text(1), "trigger") == 0) {
                if (!rules.contains(Text(st, 2).toLower())) continue;
                if (!withRules) {
                    m_rules.insert(Text(st, 2).toLower(), Text(st, 0));
                    continue;
                }
            }
            if (Try(m_copy, st.Text(0)) != SQLITE_OK && failure.isEmpty()) failure = EngineMessage(m_copy);
        }
    }
    ~SchemaCopy() { sqlite3_close(m_copy); }
    SchemaCopy(const SchemaCopy&) = delete;
    SchemaCopy& operator=(const SchemaCopy&) = delete;
    sqlite3* handle() const { return m_copy; }
    // The text of a rule of a copy made without them.
    QString rule(const QString& name) const { return m_rules.value(name.toLower()); }

private:
    sqlite3* m_copy = nullptr;
    QHash<QString, QString> m_rules;
};

// Runs one statement of text on the handle; its engine code.
int Try(sqlite3* handle, const QString& sql) { return Try(handle, sql.toUtf8().constData()); }

// The first column of the first row a query answers, as a number; -1 when
// it fails or answers nothing.
qint64 Answer(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) != SQLITE_NULL)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}

// Whether the rule does what it is there for, and it alone: the rows it
// stands on go in, then the write, which the rule refuses or whose effect
// it makes, each time inside a savepoint rolled back: on the copy with
// every rule of the file; on the copy without them, the rule alone made
// there (and taken away after); and on that copy without any rule, where
// the same write goes through without that effect. Neither copy's schema
// is read again between proofs (a schema change rolled back would have it
// read whole). Empty when proved, else what happened.
QString Prove(const SchemaCopy& whole, const SchemaCopy& bare, const TriggerProof& proof)
{
    // The rows and the write; what went wrong, with whether it was refused.
    const auto run = [&](sqlite3* copy, bool& refused) -> QString {
        refused = false;
        for (const QString& sql : proof.rows)
            if (Try(copy, sql) != SQLITE_OK) return QStringLiteral("前提行被拒绝：") + EngineMessage(copy);
        refused = Try(copy, proof.write) != SQLITE_OK;
        return QString();
    };
    // The write as the rule must take it, with the rule in force.
    const auto withRule = [&](sqlite3* copy, const QString& said) -> QString {
        if (Try(copy, "SAVEPOINT qv_proof") != SQLITE_OK) return EngineMessage(copy);
        bool refused = false;
        QString failure = run(copy, refused);
        if (failure.isEmpty()) {
            if (proof.effect.isEmpty()) {
                if (!refused) failure = said + QStringLiteral("未拒绝");
            } else if (refused) {
                failure = said + QStringLiteral("写入被拒绝：") + EngineMessage(copy);
            } else if (Answer(copy, proof.effect) != 1) {
                failure = said + QStringLiteral("写入后未见其效果");
            }
        }
        Try(copy, "ROLLBACK TO qv_proof");
        Try(copy, "RELEASE qv_proof");
        return failure;
    };
    QString failure = withRule(whole.handle(), QString());
    if (!failure.isEmpty()) return failure;
    sqlite3* alone = bare.handle();
    const QString rule = bare.rule(proof.trigger);
    if (rule.isEmpty() || Try(alone, rule) != SQLITE_OK) return EngineMessage(alone);
    failure = withRule(alone, QStringLiteral("仅有本规则时"));
    if (Try(alone, QStringLiteral("DROP TRIGGER ") + proof.trigger) != SQLITE_OK && failure.isEmpty()) failure = EngineMessage(alone);
    if (!failure.isEmpty()) return failure;
    if (Try(alone, "SAVEPOINT qv_proof") != SQLITE_OK) return EngineMessage(alone);
    bool refused = false;
    failure = run(alone, refused);
    if (failure.isEmpty() && (refused || (!proof.effect.isEmpty() && Answer(alone, proof.effect) == 1)))
        failure = refused ? QStringLiteral("拒绝并非出自本规则：") + EngineMessage(alone) : QStringLiteral("效果并非出自本规则");
    Try(alone, "ROLLBACK TO qv_proof");
    Try(alone, "RELEASE qv_proof");
    return failure;
}

// Every proof, for the schema of the copy; one per rule (the first made).
std::vector<TriggerProof> Proofs(sqlite3* copy)
{
    std::vector<TriggerProof> proofs;
    for (const RefusalProof& refusal : RefusalProofs) {
        TriggerProof proof{Latin(refusal.trigger), {}, QString::fromUtf8(refusal.write), {}};
        for (const char* sql : refusal.rows) proof.rows << QString::fromUtf8(sql);
        proofs.push_back(proof);
    }
    // An order opened again takes its entries' texts of now: a colour
    // corrected while it was settled reaches it.
    proofs.push_back({QStringLiteral("tr_Work_Main_reopened"),
                      {QStringLiteral("INSERT INTO tb_sys_Color (ID, strColor) VALUES (%1, 'qv甲')").arg(ProofEntry),
                       QStringLiteral("INSERT INTO tb_Work_Main (ID, strWorkNumb, intStatus, lngColorID, strColor) VALUES (%1, 'RO', 40, %2, 'qv甲')")
                           .arg(ProofRecord)
                           .arg(ProofEntry),
                       QStringLiteral("UPDATE tb_sys_Color SET strColor = 'qv乙' WHERE ID = %1").arg(ProofEntry)},
                      QStringLiteral("UPDATE tb_Work_Main SET intStatus = 30 WHERE ID = %1").arg(ProofRecord),
                      QStringLiteral("SELECT strColor = 'qv乙' FROM tb_Work_Main WHERE ID = %1").arg(ProofRecord)});
    const auto hasColumn = [copy](const QString& table, const QString& column) {
        // The name is the schema's own.
        sqlite3_stmt* st = nullptr;
        bool has = false;
        if (sqlite3_prepare_v2(copy, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (!has && sqlite3_step(st) == SQLITE_ROW)
                has = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).compare(column, Qt::CaseInsensitive) == 0;
        sqlite3_finalize(st);
        return has;
    };
    QSet<QString> made;
    for (const TriggerProof& proof : proofs) made.insert(proof.trigger.toLower());
    for (TriggerProof& proof : EntryProofs(hasColumn))
        if (!made.contains(proof.trigger.toLower())) {
            made.insert(proof.trigger.toLower());
            proofs.push_back(std::move(proof));
        }
    return proofs;
}

// The rules of the file each proved on a copy of its schema, and those
// that are not, with why (a failure to copy the schema fails them all).
struct Proved {
    QStringList proved;
    QStringList unproved;
};

Proved ProveRules(Connection& db)
{
    QSet<QString> present;
    {
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        while (st.Step()) present.insert(Text(st, 0).toLower());
    }
    // The proofs stand on the schema alone: a schema proved once (every
    // test's file has the same) is not proved again.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        Statement st(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        while (st.Step())
            for (int column = 0; column < 3; ++column) {
                const char* text = st.Text(column);
                hash.addData(QByteArrayView(text ? text : "", text ? qstrlen(text) + 1 : 0));
            }
    }
    static std::mutex cacheLock;
    static QHash<QByteArray, Proved> cache;
    const QByteArray schema = hash.result();
    {
        const std::lock_guard<std::mutex> lock(cacheLock);
        const auto found = cache.constFind(schema);
        if (found != cache.constEnd()) return *found;
    }
    Proved result;
    QString failure;
    const SchemaCopy copy(db, true, failure);
    const SchemaCopy bare(db, false, failure);
    QSet<QString> proofless;
    for (const QString& name : SchemaTriggers()) proofless.insert(name.toLower());
    for (const TriggerProof& proof : Proofs(copy.handle())) {
        proofless.remove(proof.trigger.toLower());
        if (!present.contains(proof.trigger.toLower())) continue;
        const QString why = failure.isEmpty() ? Prove(copy, bare, proof) : failure;
        if (why.isEmpty()) result.proved << proof.trigger;
        else result.unproved << QStringLiteral("%1 %2").arg(proof.trigger, why);
    }
    // A rule of the schema that no proof is made for is not proved.
    for (const QString& name : SchemaTriggers())
        if (proofless.contains(name.toLower()) && present.contains(name.toLower()))
            result.unproved << QStringLiteral("%1 无证明").arg(name);
    if (failure.isEmpty()) {
        const std::lock_guard<std::mutex> lock(cacheLock);
        cache.insert(schema, result);
    }
    return result;
}

} // namespace

QStringList FileRules::TriggersProved(Connection& connection) { return ProveRules(connection).proved; }

namespace {

void CheckFileRules(Connection& db, Report& report)
{
    QSet<QString> present;
    {
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        while (st.Step()) present.insert(Text(st, 0).toLower());
    }
    QStringList missing;
    for (const QString& name : SchemaTriggers())
        if (!present.contains(name.toLower())) missing << name;
    if (!missing.isEmpty()) report.Add(QStringLiteral("数据库规则（触发器）缺失"), missing.size(), missing.mid(0, 3), true);
    // A trigger the schema does not make can undo what the rules keep (drop
    // every receipt, rewrite a text): it is named.
    QStringList foreign;
    {
        QSet<QString> schema;
        for (const QString& name : SchemaTriggers()) schema.insert(name.toLower());
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name");
        while (st.Step())
            if (!schema.contains(Text(st, 0).toLower())) foreign << Text(st, 0);
    }
    if (!foreign.isEmpty())
        report.Add(QString::fromUtf8(ForeignTriggersRule), foreign.size(), foreign.mid(0, 3), true);

    // In force on this connection (the engine lets a connection turn every
    // rule off), asked without a write.
    int enabled = 1;
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &enabled);
    if (!enabled) report.Add(QStringLiteral("数据库规则（触发器）未生效"), 1, {QStringLiteral("本连接关闭了触发器")}, true);

    // Each rule the file holds does what it must: a rule under its own
    // name whose body was changed is found.
    const QStringList unproved = ProveRules(db).unproved;
    if (!unproved.isEmpty())
        report.Add(QStringLiteral("数据库规则（触发器）未起应有的作用"), unproved.size(), unproved.mid(0, 3), true);
}

// The upgrade's changes, a kind of change of many objects (the file's
// rules or indexes made again) as their count and the first few; the new
// tables and columns each named.
QStringList Summarized(const QStringList& changes)
{
    constexpr int Named = 3;
    QStringList kinds;
    QHash<QString, QStringList> objects;
    for (const QString& change : changes) {
        const int blank = change.indexOf(QLatin1Char(' '));
        const QString kind = blank > 0 ? change.left(blank) : change;
        if (!objects.contains(kind)) kinds << kind;
        objects[kind] << (blank > 0 ? change.mid(blank + 1) : QString());
    }
    QStringList said;
    for (const QString& kind : kinds) {
        const QStringList& of = objects.value(kind);
        if (of.size() <= 2 * Named || kind == QStringLiteral("新表") || kind == QStringLiteral("新列")) {
            for (const QString& object : of) said << (object.isEmpty() ? kind : kind + QLatin1Char(' ') + object);
            continue;
        }
        said << QStringLiteral("%1 %2 个（%3 等）").arg(kind).arg(of.size()).arg(of.mid(0, Named).join(QStringLiteral("、")));
    }
    return said;
}

// A file of an earlier build is reported as older, with what opening it in
// the program would change and the notes its upgrade would give; its rows
// are then asked as the upgrade would leave them, of a copy of the file in
// memory brought up to date there (returned). A later build's file is
// reported as later, and a file of no version holding none of the system's
// tables as none of its files: their rows are not asked (nullopt). Neither
// file is changed.
std::optional<std::shared_ptr<Connection>> CheckVersion(Connection& db, Report& report)
{
    const int version = qdb::FileSchemaVersion(db);
    if (version == qdb::SchemaVersion) return nullptr;
    QStringList said;
    if (version == 0) {
        Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tb_sys_Main' COLLATE NOCASE");
        if (st.Step() && st.Int(0) == 0) {
            report.Add(QStringLiteral("数据库版本不是本程序的版本"), 1, {QStringLiteral("文件不是本系统的数据库（无版本，无本系统的表）")}, true);
            return std::nullopt;
        }
    }
    if (version > qdb::SchemaVersion) {
        said << QStringLiteral("文件版本 %1 晚于本程序的版本 %2，本程序不能打开它").arg(version).arg(qdb::SchemaVersion);
        report.Add(QStringLiteral("数据库版本不是本程序的版本"), 1, said, true);
        return std::nullopt;
    }
    said << QStringLiteral("文件版本 %1 早于本程序的版本 %2，程序打开时将升级：").arg(version).arg(qdb::SchemaVersion)
         << Summarized(qdb::SchemaUpgradeChanges(db));
    const std::shared_ptr<Connection> copy = Connection::CopyInMemory(db);
    const QStringList notes = qdb::UpgradeCopy(*copy);
    if (!notes.isEmpty()) said << QStringLiteral("升级时将提示：") << notes;
    report.Add(QStringLiteral("数据库版本不是本程序的版本"), 1, said, true);
    return copy;
}

#undef QV_LINE_AMOUNT
#undef QV_FOUR
#undef QV_FOUR_PRODUCT
#undef QV_CENTS

} // namespace

std::vector<BrokenRule> FileRules::Check(Connection& connection, std::shared_ptr<Connection>* upgraded)
{
    // The rules below are asked of the file, or of a file of an earlier
    // build as its upgrade would leave it (a copy in memory).
    Report version(connection);
    const std::optional<std::shared_ptr<Connection>> copy = CheckVersion(connection, version);
    if (upgraded) *upgraded = copy.value_or(nullptr);
    if (!copy) return version.broken();
    Connection& db = *copy ? **copy : connection;
    Report report(db);
    CheckFileRules(db, report);
    CheckOrderStates(report);
    CheckDuplicateCustomers(db, report);
    CheckSettlements(report);
    CheckBills(db, report);
    CheckLedger(db, report);
    CheckCopiedCodes(report);
    CheckReferences(db, report);
    CheckEntryTexts(report);
    CheckMoneyPrecision(db, report);
    std::vector<BrokenRule> broken = version.broken();
    for (BrokenRule rule : report.broken()) {
        rule.afterUpgrade = *copy != nullptr;
        broken.push_back(std::move(rule));
    }
    return broken;
}

} // namespace qdb::rules
