// Benchmark of the stock-take sheet, run by hand (not a test):
//   build/bin/checkrpt_bench <benchmark database> [runs]
// on a database made by benchdb at scale 1 (its main depot holds
// 20,000 stock rows with a ledger row each in the open month 2024-12).
// The program works on a copy of it, which is changed: counts are stored and bills are made in it.
//
// In one run: the sheet refreshed up to its first screenful (goal: below
// 150 ms) and read whole, one changed count saved (保存草稿 of one row on the
// whole sheet; goal: below 1 s, beside the same update done raw), every
// row's changed count saved, and the export
// of every row as a difference (half surplus, half loss), each beside the
// same reads and writes done with raw engine statements in one
// transaction. Goal: within 3x of raw for each.

#include "common/modMiniTools.h"
#include "components/dataaccess/QoraDataAccessInterface.h"
#include "grid/clsSpread.h"
#include "records/modGlobals.h"
#include "stock/bench/RawCheckList.h"
#include "stock/bench/StockBenchStart.h"
#include "stock/frmCheckRpt.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Depot = 1;
using qbenchdb::RawStatement;
using stock::frmCheckRpt;

void Exec(qdb::Connection& db, const char* sql) {
    RawStatement st(db, sql);
    while (st.Step()) {
    }
}

void DropCheckBillsOurs() {
    for (const char* sql : {"DELETE FROM tb_Bill_InList WHERE lngBillId IN (SELECT ID FROM tb_Bill_In WHERE intTranType=4)",
                            "DELETE FROM tb_Bill_In WHERE intTranType=4",
                            "DELETE FROM tb_Bill_OutList WHERE lngBillId IN (SELECT ID FROM tb_Bill_Out WHERE intTranType=5)",
                            "DELETE FROM tb_Bill_Out WHERE intTranType=5"})
        gobjDataAccess->ExecCommand(QString::fromLatin1(sql));
}

struct SheetRow {
    std::int64_t ios, part;
    double book, fact;
};

// A new stock-take header through the raw connection; its ID.
std::int64_t RawHeader(qdb::Connection& db, bool surplus) {
    const char* head = surplus ? "tb_Bill_In" : "tb_Bill_Out";
    const std::string number = std::string("SELECT Max(strSeqWater) FROM ") + head + " WHERE strSeqWater LIKE 'PD202412%'";
    RawStatement n(db, number.c_str());
    n.Step();
    const std::string insert = std::string("INSERT INTO ") + head
        + " (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,intState,lngDepotId,"
          "strSelfName,lngBuddId,strBuddName,strRemark,strType,strValue1,strValue2,strValue3,strValue4,strValue5,curPaySum) "
          "VALUES (?,?,'PD2024120001','2024-12-20','2024-12-20','','',1,1,'主仓库',0,'主仓库','盘点','盘点','基准',' ',' ',' ',' ',0)";
    RawStatement h(db, insert.c_str());
    h.Bind(1, std::int64_t(surplus ? 4 : 5));
    h.Bind(2, std::int64_t(surplus ? 1 : 2));
    h.Step();
    return sqlite3_last_insert_rowid(db.handle());
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    stockbench::StockBenchStart start;
    if (!start.Open(argc, argv, "checkrpt_bench")) return start.ExitCode();
    const int runs = start.Runs();
    qdb::Connection* const db = &start.Db();
    Exec(*db, "UPDATE tb_sys_Depot SET intCurrYear=2024,intCurrMont=12 WHERE ID=1");

    // On screen, as the store keeper has it: a hidden sheet lays out and
    // paints nothing.
    frmCheckRpt sheet;
    sheet.resize(1200, 800);
    sheet.show();
    QApplication::processEvents();
    sheet.setDepotId(Depot);
    sheet.setDepotName(QStringLiteral("主仓库"));
    sheet.ReadAll();
    clsSpread& spd = sheet.Spread();
    const int rows = spd.MaxRows();
    std::printf("depot 1: %d rows on the sheet; %d runs each\n", rows, runs);

    // ---- refresh ----
    bool met = true;
    const auto firstScreen = qbenchdb::TimeRuns([&] { sheet.RefreshList(); }, runs);
    met &= qbenchdb::PrintResult(QStringLiteral("refresh of the sheet, first screenful"), firstScreen.medianMs, "ms", 150);
    const auto refreshOurs = qbenchdb::TimeRuns([&] {
        sheet.RefreshList();
        sheet.ReadAll();
    }, runs);
    int rawRows = 0;
    const auto refreshRaw = qbenchdb::TimeRuns([&] {
        rawRows = stockbench::ReadCheckListRaw(*db, Depot, 2024, 12);
    }, runs);
    qbenchdb::PrintComparison("refresh of the sheet, read whole", refreshOurs, refreshRaw, 3, &met);
    if (rawRows != rows) std::printf("  (rows differ: %d and %d)\n", rows, rawRows);

    // Every row counted one more or one less than the book (never below
    // zero, which the sheet refuses), marked changed.
    std::vector<SheetRow> sheetRows;
    for (int row = 1; row <= rows; ++row) {
        const double book = spd.GetDouble(row, frmCheckRpt::ColBook);
        sheetRows.push_back({static_cast<std::int64_t>(spd.GetDouble(row, frmCheckRpt::ColIdIOS)),
                             static_cast<std::int64_t>(spd.GetDouble(row, frmCheckRpt::ColIdPart)), book,
                             std::max(row % 2 ? book + 1 : book - 1, 0.0)});
    }
    int pass = 0;
    const auto markAll = [&] {
        ++pass;
        for (int row = 1; row <= rows; ++row) {
            const SheetRow& r = sheetRows[static_cast<std::size_t>(row - 1)];
            spd.SetText(row, frmCheckRpt::ColFact, QString::number(r.fact + pass % 2));
            spd.SetText(row, frmCheckRpt::ColChgFlag, QStringLiteral("1"));
        }
    };

    // ---- save of one changed count ----
    // The clerk opens the sheet, corrects one count on its first screenful
    // and presses 保存草稿: the time is the whole command (the rest of the
    // sheet read with it), beside the one update done raw.
    {
        const int middle = 10;
        const SheetRow& r = sheetRows[static_cast<std::size_t>(middle - 1)];
        int turn = 0;
        const auto [one, oneRaw] = qbenchdb::TimeRunsInTurn(
            [&] {
                if (sheet.SaveCounts() != frmCheckRpt::SaveDone) std::printf("  (count not saved!)\n");
            },
            [&] {
                ++turn;
                sheet.RefreshList();
                spd.SetText(middle, frmCheckRpt::ColFact, QString::number(r.fact + turn % 2));
                spd.SetText(middle, frmCheckRpt::ColChgFlag, QStringLiteral("1"));
            },
            [&] {
                Exec(*db, "BEGIN");
                RawStatement st(*db, "UPDATE tb_Part_IOS SET dblQuanFact=? WHERE Id=?");
                st.Bind(1, r.fact + turn % 2);
                st.Bind(2, r.ios);
                st.Step();
                Exec(*db, "COMMIT");
            },
            [] {}, runs);
        std::printf("save of one changed count, the sheet as opened\n");
        qbenchdb::PrintTiming("  ours", one);
        qbenchdb::PrintTiming("  raw sqlite3", oneRaw);
        met &= qbenchdb::PrintResult(QStringLiteral("save of one changed count"), one.medianMs, "ms", 1000);
    }

    // ---- save of the counts ----
    const auto saveOurs = qbenchdb::TimeRuns([&] {
        if (sheet.SaveCounts() != frmCheckRpt::SaveDone) std::printf("  (counts not saved!)\n");
    }, runs, markAll);
    const auto saveRaw = qbenchdb::TimeRuns([&] {
        Exec(*db, "BEGIN");
        RawStatement st(*db, "UPDATE tb_Part_IOS SET dblQuanFact=? WHERE Id=?");
        for (const SheetRow& r : sheetRows) {
            st.Reset();
            st.Bind(1, r.fact);
            st.Bind(2, r.ios);
            st.Step();
        }
        Exec(*db, "COMMIT");
    }, runs);
    qbenchdb::PrintComparison("save of every count", saveOurs, saveRaw, 3, &met);

    // ---- export ----
    const auto exportOurs = qbenchdb::TimeRuns([&] {
        if (!sheet.ExportBills()) std::printf("  (bills not made!)\n");
    }, runs, [&] { DropCheckBillsOurs(); });
    const auto exportRaw = qbenchdb::TimeRuns([&] {
        Exec(*db, "BEGIN");
        const std::int64_t ids[2] = {RawHeader(*db, true), RawHeader(*db, false)};
        RawStatement cost(*db, "SELECT curPricCost FROM TB_PART_STORSTRU WHERE lngDepoID=? AND lngPartID=?");
        RawStatement part(*db, "SELECT strCode,strName,strProducer,strUnit,strMake,strModel FROM tb_dict_part WHERE ID=?");
        RawStatement lineIn(*db, "INSERT INTO tb_bill_inlist (lngBillId,lngPartId,lngSerial,strPartName,strPartCode,"
                                 "strProdPlac,strMake,strModel,strUnit,dblAmount,curSum,curPrice,curCostPric) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        RawStatement lineOut(*db, "INSERT INTO tb_bill_outlist (lngBillId,lngPartId,lngSerial,strPartName,strPartCode,"
                                  "strProdPlac,strMake,strModel,strUnit,dblAmount,curSum,curPrice,curCostPric) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        std::int64_t totals[2] = {0, 0};
        std::int64_t serials[2] = {0, 0};
        for (const SheetRow& r : sheetRows) {
            const int k = r.fact > r.book ? 0 : 1;
            const double quantity = std::fabs(r.fact - r.book);
            cost.Reset();
            cost.Bind(1, std::int64_t(Depot));
            cost.Bind(2, r.part);
            cost.Step();
            const std::int64_t price = std::llround(cost.Real(0) * 10000.0);
            part.Reset();
            part.Bind(1, r.part);
            part.Step();
            const std::int64_t sum = std::llround(double(price) * quantity);
            RawStatement& line = k == 0 ? lineIn : lineOut;
            line.Reset();
            line.Bind(1, ids[k]);
            line.Bind(2, r.part);
            line.Bind(3, ++serials[k]);
            for (int c = 0; c < 6; ++c) line.Bind(4 + c, QByteArray(part.Text(c) ? part.Text(c) : ""));
            line.Bind(10, quantity);
            line.Bind(11, double(sum) / 10000.0);
            line.Bind(12, double(price) / 10000.0);
            line.Bind(13, double(price) / 10000.0);
            line.Step();
            totals[k] += sum;
        }
        for (int k = 0; k < 2; ++k) {
            RawStatement total(*db, k == 0 ? "UPDATE tb_Bill_In SET curPaySum=? WHERE ID=?"
                                           : "UPDATE tb_Bill_Out SET curPaySum=? WHERE ID=?");
            total.Bind(1, double(totals[k]) / 10000.0);
            total.Bind(2, ids[k]);
            total.Step();
        }
        Exec(*db, "COMMIT");
    }, runs, [&] {
        Exec(*db, "DELETE FROM tb_Bill_InList WHERE lngBillId IN (SELECT ID FROM tb_Bill_In WHERE intTranType=4)");
        Exec(*db, "DELETE FROM tb_Bill_In WHERE intTranType=4");
        Exec(*db, "DELETE FROM tb_Bill_OutList WHERE lngBillId IN (SELECT ID FROM tb_Bill_Out WHERE intTranType=5)");
        Exec(*db, "DELETE FROM tb_Bill_Out WHERE intTranType=5");
    });
    qbenchdb::PrintComparison("export of every row", exportOurs, exportRaw, 3, &met);

    std::printf("\n%d rows\n", rows);
    gobjDataAccess = nullptr;
    return met ? 0 : 1;
}
