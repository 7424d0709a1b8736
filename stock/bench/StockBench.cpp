// Benchmark of the stock engine, run by hand (not a test):
//   build/bin/stock_bench <benchmark database> [runs]
// on a database made by benchdb at scale 1 (its main depot holds
// 20,000 stock rows with a ledger row each in the open month 2024-12;
// figures of the earlier runs on a scale-2.5 database of 50,000 are not
// comparable).
// The program works on a copy of it, which is changed: every run audits new bills into it.
//
// In one run: the audit of a 2,000-line receipt, the stock check and audit
// of a 2,000-line sales issue, the month-end carry-over of the depot's
// ledger rows and the stock-take list over the new month, each beside the
// same reads and writes done with raw engine statements in one
// transaction. Goals: audits within 3x of raw, carry-over and list within 1.5x.

#include "common/modMiniTools.h"
#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/value/Currency.h"
#include "records/modGlobals.h"
#include "stock/bench/RawCheckList.h"
#include "stock/bench/StockBenchStart.h"
#include "stock/clsBillTranSQL.h"
#include "stock/modCircSQL.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QDate>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every bill has this many lines, one per part, and main refuses a database that yields fewer
// parts; the issue's settlement sum is this count times 12, 24,000.
constexpr int Lines = 2000;
constexpr int Depot = 1;
// The raw audit stamps and posts into this year and month without using the period it reads, so
// they must match the depot's open month, which ResetCarryOver restores.
constexpr int Year = 2024;
constexpr int Month = 12;

using qbenchdb::RawStatement;

// Steps the statement until it yields no more rows, discarding any; it serves transaction control
// and writes whose result is not needed.
void Exec(qdb::Connection& db, const char* sql) {
    RawStatement st(db, sql);
    while (st.Step()) {
    }
}

// A new unaudited bill of the type with one line per part, written through
// the program's database object (so that its connection's page cache
// sees its own writes, as the raw side's does); its ID.
int NewBillOurs(bool receipt, const std::vector<int>& parts, int quantity) {
    // Receipts go to the in-bill tables and issues to the out-bill tables; the same 1 or 2 is
    // written as both transaction type and bill type.
    const QString head = QString::fromLatin1(receipt ? "tb_Bill_In" : "tb_Bill_Out");
    auto& da = *gobjDataAccess.get();
    da.StartTrans();
    // The pay sum is Lines times quantity times 12, e.g. 2,000 × 5 × 12 = 120,000 for a receipt of
    // 5 pieces a line.
    da.ExecCommand(QStringLiteral("INSERT INTO ") + head
                       + QStringLiteral(" (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,"
                                        "intState,lngDepotId,strSelfName,lngBuddId,strBuddName,curPaySum,curTaxSum) VALUES "
                                        "(?,?,'BENCH','2024-12-20','2024-12-20','','',1,?,'主仓库',1,'基准',?,0)"),
                   vkStore::WwCmdText,
                   {qv::Variant(receipt ? 1 : 2), qv::Variant(receipt ? 1 : 2), qv::Variant(Depot),
                    qv::Variant(double(Lines * quantity * 12))});
    // Read right after the header insert and before any line insert, so each line refers to the
    // header's ID.
    const int id = da.GetLastIdentity();
    int serial = 0;
    // Serials run from 1 up to the count of parts; each line's sum is 12.5 times the quantity,
    // 62.5 for 5 pieces.
    for (int part : parts)
        da.ExecCommand(QStringLiteral("INSERT INTO ") + head
                           + QStringLiteral("List (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strUnit,strShelf,"
                                            "dblAmount,curPrice,curSum,curCostPric,curTaxSum) VALUES "
                                            "(?,?,?,'CODE','配件','个','A-01-01',?,12.5,?,10,0)"),
                       vkStore::WwCmdText,
                       {qv::Variant(id), qv::Variant(part), qv::Variant(++serial), qv::Variant(double(quantity)),
                        qv::Variant(12.5 * quantity)});
    da.ExecuteTrans();
    return id;
}

// The same bill through the raw connection.
int NewBill(qdb::Connection& db, bool receipt, const std::vector<int>& parts, int quantity) {
    const char* head = receipt ? "tb_Bill_In" : "tb_Bill_Out";
    const std::string insertHead = std::string("INSERT INTO ") + head
        + " (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,intState,lngDepotId,"
          "strSelfName,lngBuddId,strBuddName,curPaySum,curTaxSum) VALUES (?,?,'BENCH','2024-12-20','2024-12-20','','',1,?,"
          "'主仓库',1,'基准',?,0)";
    // Binds the same header values as NewBillOurs, so both sides audit bills of the same shape.
    RawStatement h(db, insertHead.c_str());
    h.Bind(1, std::int64_t(receipt ? 1 : 2));
    h.Bind(2, std::int64_t(receipt ? 1 : 2));
    h.Bind(3, std::int64_t(Depot));
    h.Bind(4, double(Lines * quantity * 12));
    h.Step();
    // Taken before the line statement runs, since each line insert replaces the connection's last
    // inserted row ID.
    const int id = static_cast<int>(sqlite3_last_insert_rowid(db.handle()));
    const std::string insertLine = std::string("INSERT INTO ") + head
        + "List (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strUnit,strShelf,dblAmount,curPrice,curSum,"
          "curCostPric,curTaxSum) VALUES (?,?,?,'CODE','配件','个','A-01-01',?,12.5,?,10,0)";
    // Prepared once and reset before each line, so all 2,000 inserts reuse one statement.
    RawStatement l(db, insertLine.c_str());
    int serial = 0;
    for (int part : parts) {
        l.Reset();
        l.Bind(1, std::int64_t(id));
        l.Bind(2, std::int64_t(part));
        l.Bind(3, std::int64_t(++serial));
        l.Bind(4, double(quantity));
        l.Bind(5, 12.5 * quantity);
        l.Step();
    }
    return id;
}

std::int64_t Raw(double money) { return std::llround(money * 10000.0); }

// One bill line as RawAudit needs it; price, sum and cost are held in Raw's ten-thousandths.
struct RawLine {
    std::int64_t part;
    double amount;
    std::int64_t price, sum, cost;
    std::string shelf, unit;
};

// Fetches every column and picks fields by column name, so the table's column order does not
// matter; a null text column gives an empty string.
std::vector<RawLine> RawLines(qdb::Connection& db, const char* lineTable, int billId) {
    const std::string sql = std::string("SELECT * FROM ") + lineTable + " WHERE lngBillId=? ORDER BY ID";
    RawStatement st(db, sql.c_str());
    st.Bind(1, std::int64_t(billId));
    std::vector<RawLine> lines;
    while (st.Step()) {
        RawLine l;
        for (int c = 0; c < st.Columns(); ++c) {
            const std::string name = st.ColumnName(c);
            if (name == "lngPartId") l.part = st.Int(c);
            else if (name == "dblAmount") l.amount = st.Real(c);
            else if (name == "curPrice") l.price = Raw(st.Real(c));
            else if (name == "curSum") l.sum = Raw(st.Real(c));
            else if (name == "curCostPric") l.cost = Raw(st.Real(c));
            else if (name == "strShelf") l.shelf = st.Text(c) ? st.Text(c) : "";
            else if (name == "strUnit") l.unit = st.Text(c) ? st.Text(c) : "";
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

std::int64_t HalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// The audit driver's reads and writes, by hand: period and type, lines,
// posting period, stock rows (with the cost and price rules for a
// receipt), ledger rows, the sales settlement, the audited stamp.
void RawAudit(qdb::Connection& db, int billId, bool receipt) {
    const char* head = receipt ? "tb_Bill_In" : "tb_Bill_Out";
    const char* lineTable = receipt ? "tb_Bill_InList" : "tb_Bill_OutList";
    {
        // These reads run before the transaction and their results are not used; they match the
        // driver's reads of the posting period and the transaction type.
        RawStatement p(db, "SELECT intCurrYear,intCurrMont FROM tb_sys_depot WHERE ID=?");
        p.Bind(1, std::int64_t(Depot));
        p.Step();
        RawStatement t(db, "SELECT * FROM tb_sys_Tran WHERE ID=?");
        t.Bind(1, std::int64_t(receipt ? 1 : 2));
        t.Step();
    }
    const std::vector<RawLine> lines = RawLines(db, lineTable, billId);
    // Every write from here to COMMIT forms one transaction.
    Exec(db, "BEGIN");
    {
        const std::string sql = std::string("UPDATE ") + head + " SET intNowYear=?,intNowMont=? WHERE ID=?";
        RawStatement st(db, sql.c_str());
        st.Bind(1, std::int64_t(Year));
        st.Bind(2, std::int64_t(Month));
        st.Bind(3, std::int64_t(billId));
        st.Step();
    }
    // The statements are prepared once, before the line loops, and reset for each line.
    RawStatement ledgerIn(db, "SELECT dblQuanIn,curAmouIn FROM tb_Part_IOS WHERE lngPartID=? AND lngDepoId=? AND intCurrYear=? AND intCurrMonth=?");
    RawStatement rates(db, "SELECT dblRepaRate,dblSaleRate FROM tb_sys_depot WHERE ID=?");
    RawStatement stockRow(db, "SELECT ID,dblQuanLeft FROM tb_part_StorStru WHERE lngPartID=? AND lngDepoID=?");
    RawStatement main(db, "SELECT * FROM tb_sys_Main WHERE ID=1");
    RawStatement stockIn(db, "UPDATE tb_part_StorStru SET curPricCost=?,dblQuanLeft=?,curPricIn=?,strShelf=? WHERE ID=?");
    RawStatement stockOut(db, "UPDATE tb_part_StorStru SET dblQuanLeft=?,strShelf=? WHERE ID=?");
    // The depot's rates and the main settings row are read at most once, on the first receipt
    // line.
    bool ratesRead = false, mainRead = false;
    double repairRate = 0;
    for (const RawLine& l : lines) {
        // Quantities are rounded half-even before use, so 4.5 pieces count as 4.
        const std::int64_t q = HalfEven(l.amount);
        if (receipt) {
            ledgerIn.Reset();
            ledgerIn.Bind(1, l.part);
            ledgerIn.Bind(2, std::int64_t(Depot));
            ledgerIn.Bind(3, std::int64_t(Year));
            ledgerIn.Bind(4, std::int64_t(Month));
            // Moving average cost: line sum plus the ledger's inbound amount, divided by line
            // quantity plus inbound quantity. For 5 pieces at 625,000 onto 10 pieces worth
            // 1,000,000, 1,625,000 / 15 rounds to 108,333, which is written as 10.8333.
            std::int64_t sum = l.sum;
            double divisor = double(q);
            if (ledgerIn.Step()) {
                divisor += ledgerIn.Real(0);
                sum += Raw(ledgerIn.Real(1));
            }
            const std::int64_t cost = HalfEven(double(sum) / divisor);
            if (!ratesRead) {
                rates.Bind(1, std::int64_t(Depot));
                rates.Step();
                repairRate = rates.Real(0);
                ratesRead = true;
            }
            const std::int64_t out = HalfEven(double(cost) * (1 + repairRate));
            (void)out;
            stockRow.Reset();
            stockRow.Bind(1, l.part);
            stockRow.Bind(2, std::int64_t(Depot));
            // Takes the first stock row of the part in the depot; a receipt raises its left
            // quantity by the rounded line quantity.
            stockRow.Step();
            const std::int64_t rowId = stockRow.Int(0);
            const double left = stockRow.Real(1);
            if (!mainRead) {
                main.Step();
                mainRead = true;
            }
            stockIn.Reset();
            // Cost and price go back to the columns as decimals, with the ten-thousandths divided
            // out.
            stockIn.Bind(1, double(cost) / 10000.0);
            stockIn.Bind(2, left + double(q));
            stockIn.Bind(3, double(l.price) / 10000.0);
            stockIn.Bind(4, QByteArray::fromStdString(l.shelf));
            stockIn.Bind(5, rowId);
            stockIn.Step();
        } else {
            stockRow.Reset();
            stockRow.Bind(1, l.part);
            stockRow.Bind(2, std::int64_t(Depot));
            stockRow.Step();
            const std::int64_t rowId = stockRow.Int(0);
            const double left = stockRow.Real(1);
            stockOut.Reset();
            // An issue lowers the left quantity by the rounded line quantity; in main, RawCheck
            // has passed before RawAudit runs for an issue.
            stockOut.Bind(1, left - double(q));
            stockOut.Bind(2, QByteArray::fromStdString(l.shelf));
            stockOut.Bind(3, rowId);
            stockOut.Step();
        }
    }
    // The second pass updates each part's ledger row of the month or inserts one when there is
    // none; main picks parts that have one, so the update path is the one timed.
    RawStatement ledger(db, "SELECT ID,lngPartID,dblQuanLeft,dblQuanIn,curAmouIn,dblQuanOut,curAmouOut,curAmouCostOut,"
                            "intAmouCostLeft FROM tb_Part_IOS WHERE lngDepoId=? AND lngPartID=? AND intCurrYear=? AND intCurrMonth=?");
    RawStatement ledgerUpdate(db, "UPDATE tb_Part_IOS SET dblQuanLeft=?,dblQuanIn=?,curAmouIn=?,dblQuanOut=?,curAmouOut=?,"
                                  "curAmouCostOut=?,intAmouCostLeft=? WHERE ID=?");
    RawStatement ledgerInsert(db, "INSERT INTO tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanLeft,dblQuanIn,"
                                  "curAmouIn,dblQuanOut,curAmouOut,curAmouCostOut,intAmouCostLeft) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (const RawLine& l : lines) {
        const std::int64_t q = HalfEven(l.amount);
        ledger.Reset();
        ledger.Bind(1, std::int64_t(Depot));
        ledger.Bind(2, l.part);
        ledger.Bind(3, std::int64_t(Year));
        ledger.Bind(4, std::int64_t(Month));
        double left = 0, in = 0, out = 0;
        std::int64_t amouIn = 0, amouOut = 0, costOut = 0, value = 0, id = 0;
        const bool found = ledger.Step();
        if (found) {
            id = ledger.Int(0);
            left = ledger.Real(2);
            in = ledger.Real(3);
            amouIn = Raw(ledger.Real(4));
            out = ledger.Real(5);
            amouOut = Raw(ledger.Real(6));
            costOut = Raw(ledger.Real(7));
            value = Raw(ledger.Real(8));
        }
        // A receipt adds quantity to left and in, the line sum to the inbound amount, and price
        // times quantity to value, 125,000 × 5 = 625,000. An issue moves quantity and sum to the
        // out columns and takes cost times quantity from value.
        if (receipt) {
            left += q;
            in += q;
            amouIn += l.sum;
            value += l.price * q;
        } else {
            left -= q;
            out += q;
            amouOut += l.sum;
            costOut += l.cost * q;
            value -= l.cost * q;
        }
        // The insert binds the four key columns first, so the shared values start at index 5 there
        // and at 1 for the update, whose row ID goes last.
        RawStatement& w = found ? ledgerUpdate : ledgerInsert;
        w.Reset();
        int i = 1;
        if (!found) {
            w.Bind(i++, l.part);
            w.Bind(i++, std::int64_t(Depot));
            w.Bind(i++, std::int64_t(Year));
            w.Bind(i++, std::int64_t(Month));
        }
        w.Bind(i++, left);
        w.Bind(i++, in);
        w.Bind(i++, double(amouIn) / 10000.0);
        w.Bind(i++, out);
        w.Bind(i++, double(amouOut) / 10000.0);
        w.Bind(i++, double(costOut) / 10000.0);
        w.Bind(i++, double(value) / 10000.0);
        if (found) w.Bind(i++, id);
        w.Step();
    }
    // Only issues get a sales settlement. The bill and the month's highest settlement number are
    // read as the driver reads them, and the row is inserted with a fixed number and with the
    // bill's ID in work_Main_ID.
    if (!receipt) {
        RawStatement bill(db, "SELECT * FROM tb_Bill_Out WHERE ID=?");
        bill.Bind(1, std::int64_t(billId));
        bill.Step();
        RawStatement number(db, "SELECT Max(strSettNumb) FROM tb_financy_Sett WHERE strSettNumb LIKE 'JS202412%'");
        number.Step();
        RawStatement sett(db, "INSERT INTO tb_financy_Sett (curOtheFee,curPartDisc,curPartFee,curPartMana,curSuppFee,curTaxFee,"
                              "curTimeDisc,curTimeFee,curTimeMana,dblPayed,dblSettSum,dblTimePric,dblWillPay,dtmSettTime,strCustom,"
                              "strSettNumb,strSettType,strUser,work_Main_ID,intItemPayType) "
                              "VALUES (0,0,?,0,0,0,0,0,0,0,?,0,0,'2024-12-20','基准','JS2024129999','销售结算','基准',?,0)");
        sett.Bind(1, double(Lines * 12));
        sett.Bind(2, double(Lines * 12));
        sett.Bind(3, std::int64_t(billId));
        sett.Step();
    }
    {
        // Marks the bill audited, state 2, with its check date and checker, as the last write
        // before the commit.
        const std::string sql = std::string("UPDATE ") + head + " SET intState=2,dtmChecDate=?,strChecker=? WHERE ID=?";
        RawStatement st(db, sql.c_str());
        st.Bind(1, QByteArray("2024-12-20"));
        st.Bind(2, QByteArray("基准"));
        st.Bind(3, std::int64_t(billId));
        st.Step();
    }
    Exec(db, "COMMIT");
}

// The stock check's reads by hand: the lines, then each part's stock.
bool RawCheck(qdb::Connection& db, int billId) {
    const std::vector<RawLine> lines = RawLines(db, "tb_Bill_OutList", billId);
    RawStatement st(db, "SELECT dblQuanLeft FROM tb_part_StorStru WHERE lngPartID=? AND lngDepoID=?");
    for (const RawLine& l : lines) {
        st.Reset();
        st.Bind(1, l.part);
        st.Bind(2, std::int64_t(Depot));
        // Fails at the first part that has no stock row or whose rounded stock is below the
        // rounded line amount: stock of 0.4 rounds to 0 and fails a 1-piece line.
        if (!st.Step() || HalfEven(st.Real(0)) < HalfEven(l.amount)) return false;
    }
    return true;
}

// Drops the following month's ledger rows and puts the depot back in its open month through the
// program's connection, so each carry-over run of ours starts from the same state.
void ResetCarryOverOurs() {
    gobjDataAccess->ExecCommand(QStringLiteral("DELETE FROM tb_Part_IOS WHERE lngDepoId=1 AND intCurrYear=2025 AND intCurrMonth=1"));
    gobjDataAccess->ExecCommand(QStringLiteral("UPDATE tb_sys_Depot SET intCurrYear=2024,intCurrMont=12 WHERE ID=1"));
}

// The same reset through the raw connection. main also runs it once before anything else, so the
// copy starts in the open month whatever state it was copied in.
void ResetCarryOver(qdb::Connection& db) {
    Exec(db, "DELETE FROM tb_Part_IOS WHERE lngDepoId=1 AND intCurrYear=2025 AND intCurrMonth=1");
    Exec(db, "UPDATE tb_sys_Depot SET intCurrYear=2024,intCurrMont=12 WHERE ID=1");
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the application object, which picks its platform when it is made.
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    stockbench::StockBenchStart start;
    // On failure Open has already said why, and its exit code is 2 for a bad command line and 1
    // otherwise.
    if (!start.Open(argc, argv, "stock_bench")) return start.ExitCode();
    const int runs = start.Runs();
    qdb::Connection* const db = &start.Db();
    ResetCarryOver(*db);

    // 2,000 parts of the main depot that have a ledger row of the open month.
    std::vector<int> parts;
    {
        // Ordered by part ID and limited to Lines, so every bill lists the same parts, each with a
        // ledger row of the open month.
        RawStatement st(*db, "SELECT lngPartID FROM tb_Part_IOS WHERE lngDepoId=1 AND intCurrYear=2024 AND intCurrMonth=12 "
                             "ORDER BY lngPartID LIMIT 2000");
        while (st.Step()) parts.push_back(static_cast<int>(st.Int(0)));
        RawStatement a(*db, "SELECT Count(*) FROM tb_Part_StorStru WHERE lngDepoID=1");
        a.Step();
        RawStatement b(*db, "SELECT Count(*) FROM tb_Part_IOS WHERE lngDepoId=1 AND intCurrYear=2024 AND intCurrMonth=12");
        b.Step();
        std::printf("depot 1: %lld stock rows, %lld ledger rows of 2024-12; %d runs each\n",
                    static_cast<long long>(a.Int(0)), static_cast<long long>(b.Int(0)), runs);
    }
    if (parts.size() != Lines) {
        std::fprintf(stderr, "stock_bench: the database has fewer than 2,000 ledger rows of 2024-12 in depot 1 (a scale-1 database has 20,000)\n");
        return 1;
    }

    // met goes to each comparison along with its goal ratio, and it decides the exit code.
    bool met = true;
    int bill = 0;
    // Receipts take 5 pieces a line and issues 1, so the stock the receipts add covers the issues'
    // checks.
    const auto receiptOurs = qbenchdb::TimeRuns([&] {
        // Buddy 1 and transaction type 1 match the header that NewBillOurs writes.
        if (!stock::clsBillTranSQL().Audit(bill, 1, 1, Depot)) std::printf("  (receipt not audited!)\n");
    }, runs, [&] { bill = NewBillOurs(true, parts, 5); });
    // bill is shared: each side's setup stores the new bill's ID in it before that side's timed
    // audit reads it.
    const auto receiptRaw = qbenchdb::TimeRuns([&] { RawAudit(*db, bill, true); }, runs, [&] { bill = NewBill(*db, true, parts, 5); });
    qbenchdb::PrintComparison("audit of a 2,000-line receipt", receiptOurs, receiptRaw, 3, &met);

    const auto issueOurs = qbenchdb::TimeRuns([&] {
        stock::clsBillTranSQL sql;
        // AuditValid runs before Audit, as RawCheck runs before RawAudit on the raw side; a failed
        // check skips the audit on both sides.
        if (!sql.AuditValid(QStringLiteral("tb_Bill_OutList"), bill, Depot) || !sql.Audit(bill, 1, 2, Depot))
            std::printf("  (issue not audited!)\n");
    }, runs, [&] { bill = NewBillOurs(false, parts, 1); });
    const auto issueRaw = qbenchdb::TimeRuns([&] {
        if (RawCheck(*db, bill)) RawAudit(*db, bill, false);
    }, runs, [&] { bill = NewBill(*db, false, parts, 1); });
    qbenchdb::PrintComparison("stock check and audit of a 2,000-line sales issue", issueOurs, issueRaw, 3, &met);

    const auto carryOurs = qbenchdb::TimeRuns([&] {
        if (!modCircSQL::CirculateMonth(Depot, 2024, 12, 2025, 1)) std::printf("  (carry-over failed!)\n");
    }, runs, [&] { ResetCarryOverOurs(); });
    const auto carryRaw = qbenchdb::TimeRuns([&] {
        // Copies every open-month ledger row of the depot into the next month, with the left
        // quantity as the initial, left and counted quantity, then moves the depot's month. Both
        // steps form one transaction.
        Exec(*db, "BEGIN");
        RawStatement ins(*db, "INSERT INTO TB_PART_IOS (lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,dblQuanLeft,"
                              "dblQuanFact) SELECT ?,lngPartID,?,?,dblQuanLeft,dblQuanLeft,dblQuanLeft FROM TB_PART_IOS "
                              "WHERE lngDepoId=? AND intCurrYear=? AND intCurrMonth=?");
        ins.Bind(1, std::int64_t(Depot));
        ins.Bind(2, std::int64_t(2025));
        ins.Bind(3, std::int64_t(1));
        ins.Bind(4, std::int64_t(Depot));
        ins.Bind(5, std::int64_t(2024));
        ins.Bind(6, std::int64_t(12));
        ins.Step();
        Exec(*db, "UPDATE TB_SYS_DEPOT SET intCurrYear=2025,intCurrMont=1 WHERE ID=1");
        Exec(*db, "COMMIT");
    }, runs, [&] { ResetCarryOver(*db); });
    qbenchdb::PrintComparison("carry-over of the depot's ledger rows", carryOurs, carryRaw, 1.5, &met);

    int ourRows = 0, rawRows = 0;
    // There is no setup here: both lists read the new month as the last raw carry-over run left
    // it, so this must come after the carry-over timing.
    const auto listOurs = qbenchdb::TimeRuns([&] {
        auto rs = modCircSQL::GetCheckList(Depot, 2025, 1, 0, false);
        // -1 marks a null recordset and never equals the raw count.
        ourRows = rs ? rs->RecordCount() : -1;
    }, runs);
    const auto listRaw = qbenchdb::TimeRuns([&] {
        rawRows = stockbench::ReadCheckListRaw(*db, Depot, 2025, 1);
    }, runs);
    qbenchdb::PrintComparison("stock-take list of the new month", listOurs, listRaw, 1.5, &met);
    if (ourRows != rawRows) std::printf("  (rows differ: %d and %d)\n", ourRows, rawRows);

    std::printf("\n%d rows in the list\n", ourRows);
    // Releases the program's database object before the start object and the application are
    // destroyed on return.
    gobjDataAccess = nullptr;
    // Exits 0 only when every goal was met and both lists counted the same rows.
    return met && ourRows == rawRows ? 0 : 1;
}
