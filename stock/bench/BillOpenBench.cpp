// Benchmark of opening a big stock bill, run by hand (not a test):
//   build/bin/billopen_bench <benchmark database> [runs]
// on a database made by benchdb. The program works on a copy of it, into
// which it writes one unaudited receipt of 40,000 lines (the size of a
// stock-take loss bill of a large depot).
//
// In one run: the bill detail window opens the bill (header, every line
// into the grid, the header's tax rate into every line, row amounts and
// totals), beside reading the same lines with a raw engine statement into
// memory. Goals: the window's open within 2 s, and within 60x of the raw
// read (the grid, its cells and their amounts against bare values).

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "components/dataaccess/QoraDataAccessInterface.h"
#include "grid/clsSpdFace.h"
#include "records/modGlobals.h"
#include "stock/frmBillDeta.h"
#include "stock/bench/StockBenchStart.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Lines = 40000;
using qbenchdb::RawStatement;

void Exec(qdb::Connection& db, const char* sql) {
    RawStatement st(db, sql);
    while (st.Step()) {
    }
}

// The bill through the raw connection; its ID.
std::int64_t NewBill(qdb::Connection& db) {
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO tb_Bill_In (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,"
             "intState,lngDepotId,strSelfName,lngBuddId,strBuddName,curPaySum,curTaxSum,dblTaxRate) VALUES "
             "(1,1,'RK2024129999','2024-12-20','2024-12-20','','',1,1,'主仓库',1,'基准',0,0,0.17)");
    const std::int64_t id = sqlite3_last_insert_rowid(db.handle());
    RawStatement line(db, "INSERT INTO tb_Bill_InList (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strProdPlac,"
                          "strMake,strModel,strUnit,strShelf,dblAmount,curPrice,curSum,curCostPric,curTaxRate,curTaxSum) "
                          "VALUES (?,?,?,'CODE','配件名称','产地','品牌','车型','个','A-01-01',?,?,?,10,0.17,0)");
    for (int i = 1; i <= Lines; ++i) {
        line.Reset();
        line.Bind(1, id);
        line.Bind(2, std::int64_t(i));
        line.Bind(3, std::int64_t(i));
        line.Bind(4, double(i % 7 + 1));
        line.Bind(5, 12.5 + i % 100);
        line.Bind(6, (12.5 + i % 100) * (i % 7 + 1));
        line.Step();
    }
    Exec(db, "COMMIT");
    return id;
}

struct RawLine {
    std::int64_t id, serial, part;
    std::string code, name, producer, make, model, unit, shelf;
    double amount, price, sum, cost, rate, tax;
};

std::string Text(const RawStatement& st, int column) {
    const char* text = st.Text(column);
    return text ? text : "";
}

// The lines as the bill's detail query selects them, into memory.
std::size_t RawRead(qdb::Connection& db, std::int64_t billId) {
    RawStatement st(db, "SELECT ID,lngSerial,lngPartId,strPartCode,strPartName,strProdPlac,strMake,strModel,curPrice,"
                        "curCostPric,dblAmount,strUnit,curSum,strShelf,curTaxRate,curTaxSum FROM tb_Bill_InList "
                        "WHERE lngBillId=? ORDER BY ID");
    st.Bind(1, billId);
    std::vector<RawLine> lines;
    while (st.Step())
        lines.push_back({st.Int(0), st.Int(1), st.Int(2), Text(st, 3), Text(st, 4), Text(st, 5), Text(st, 6),
                         Text(st, 7), Text(st, 11), Text(st, 13), st.Real(10), st.Real(8), st.Real(12), st.Real(9),
                         st.Real(14), st.Real(15)});
    return lines.size();
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    stockbench::StockBenchStart start;
    if (!start.Open(argc, argv, "billopen_bench")) return start.ExitCode();
    const int runs = start.Runs();
    qdb::Connection* const db = &start.Db();
    const std::int64_t bill = NewBill(*db);
    std::printf("one receipt of %d lines; %d runs each\n", Lines, runs);

    bool checked = true;
    const auto ours = qbenchdb::TimeRuns([&] {
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr));
        auto* w = static_cast<frmBillDeta*>(window.get());
        w->setProperty("BillStyle", 1);
        w->setProperty("IdBill", static_cast<qint32>(bill));
        if (!w->Loaded() || w->DetaFace().EditRows() != Lines + 1 || w->lblItemSum->text() != QString::number(Lines)) {
            std::printf("  (the bill did not open whole!)\n");
            checked = false;
        }
    }, runs);
    std::size_t rawLines = 0;
    const auto raw = qbenchdb::TimeRuns([&] { rawLines = RawRead(*db, bill); }, runs);
    if (rawLines != Lines) {
        std::printf("  (the raw read found %zu lines!)\n", rawLines);
        checked = false;
    }

    bool met = true;
    qbenchdb::PrintTiming("open of a 40,000-line bill", ours);
    met = qbenchdb::PrintResult(QStringLiteral("open of a 40,000-line bill"), ours.medianMs, "ms", 2000) && met;
    qbenchdb::PrintComparison("open of a 40,000-line bill beside reading its lines raw", ours, raw, 60, &met);
    return met && checked ? 0 : 1;
}
