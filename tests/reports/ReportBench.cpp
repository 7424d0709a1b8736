// reports_bench <benchmark database> [runs]: run by hand on a database made by
// benchdb. Times 查询 of the report windows up to the filled grid (joined
// document cells and totals rows included) beside the engine stepping the
// same statement on its own, every value read as text. Goal: within 3x.

#include "reports/frmReport.h"
#include "reports/frmRptIOS.h"
#include "reports/frmRptStock.h"

#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/uLabelProxy.h"
#include "grid/clsSpread.h"
#include "platform/com/Registry.h"
#include "platform/db/AccessSql.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Case {
    const char* label;
    const char* member;
    QDate begin;
    QDate end;
};

int RawRows(qdb::Connection& db, const reports::ReportStatement& st) {
    qbenchdb::RawStatement raw(db, qdb::TranslateAccessSql(st.sql).toUtf8().constData());
    for (std::size_t i = 0; i < st.params.size(); ++i)
        raw.Bind(static_cast<int>(i) + 1, st.params[i].toTextOrEmpty().toUtf8());
    int rows = 0;
    const int cols = raw.Columns();
    while (raw.Step()) {
        for (int c = 0; c < cols; ++c) (void)raw.Text(c);
        ++rows;
    }
    return rows;
}

// Times 查询 of the window, read to its last row (a first screenful shows
// at once; window_bench times that), against the raw stepping; false when
// the grid and the statement disagree on the rows.
bool Measure(const QString& label, reports::frmReport& window, qdb::Connection& db, int runs, bool& met) {
    const reports::ReportStatement st = window.BuildStatement();
    int rows = 0;
    const auto ours = qbenchdb::TimeRuns([&] {
        window.cmdSearch_Click();
        window.ReadAll();
        rows = window.m_spdResult->MaxRows();
    }, runs);
    int rawRows = 0;
    const auto raw = qbenchdb::TimeRuns([&] { rawRows = RawRows(db, st); }, runs);
    // A totals row follows the rows of the members that add one.
    const bool totals = rows > 0 && window.m_spdResult->GetText(rows, 1) == QStringLiteral("总计：");
    std::printf("%s, %d rows\n", qPrintable(label), rows);
    qbenchdb::PrintComparison(qPrintable(label), ours, raw, 3, &met);
    if (rows - (totals ? 1 : 0) != rawRows) {
        std::fprintf(stderr, "the grid has %d rows, the statement %d\n", rows, rawRows);
        return false;
    }
    return true;
}

QDate RawDate(qdb::Connection& db, const char* sql) {
    qbenchdb::RawStatement raw(db, sql);
    return raw.Step() ? QDate::fromString(QString::fromUtf8(raw.Text(0)).left(10), Qt::ISODate) : QDate();
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const QString path = args.path;
    const int runs = args.runs;
    bool met = true;
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    const QString bin = QStringLiteral(QORVANE_BIN_DIR);
    qv::com::SetLibraryDirectory(bin);
    for (const char* library : {"vkStore", "vkNotice", "vkDate", "vkTypeList", "vkPickList", "vkEntry", "vkRadio", "vkPress", "vkCaption"}) {
        if (qv::Failed(qv::com::RegisterLibrary(QDir(bin).filePath(QLatin1String(library) + QStringLiteral(".so"))))) {
            std::fprintf(stderr, "cannot register %s\n", library);
            return 1;
        }
    }
    if (!qbenchdb::OpenProgramDatabase(path)) {
        std::fprintf(stderr, "cannot connect to %s\n", argv[1]);
        return 1;
    }
    gstrUserName = QStringLiteral("系统管理员");
    const auto db = qbenchdb::OpenBenchDatabase(path);

    // The database's ten years, its last whole year and its last whole month.
    const QDate first = RawDate(*db, "select min(dtmAccept) from tb_Work_Main");
    const QDate last = RawDate(*db, "select max(dtmAccept) from tb_Work_Main");
    const QDate lastYear(last.year() - 1, 1, 1);
    const QDate lastMonth = QDate(last.year(), last.month(), 1).addMonths(-1);
    const std::vector<Case> cases = {
        {"frmRptAccept, ten years", "frmRptAccept", QDate(first.year(), 1, 1), last},
        {"frmRptAccept, one month", "frmRptAccept", lastMonth, lastMonth.addMonths(1).addDays(-1)},
        {"frmRptPartIn, one year (joined cells)", "frmRptPartIn", lastYear, QDate(lastYear.year(), 12, 31)},
        {"frmRptWorkerTime, one year", "frmRptWorkerTime", lastYear, QDate(lastYear.year(), 12, 31)},
        {"frmRptCountOut, ten years", "frmRptCountOut", QDate(first.year(), 1, 1), last},
        {"frmRptCountIn, one year", "frmRptCountIn", lastYear, QDate(lastYear.year(), 12, 31)},
    };

    for (const Case& c : cases) {
        reports::frmReport window(*reports::FindReportMember(QLatin1String(c.member)));
        window.Form_Load();
        window.dtpBegin->setValue(c.begin);
        window.dtpEnd->setValue(c.end);
        const QString label = QStringLiteral("%1: %2 to %3")
                                  .arg(QString::fromUtf8(c.label), c.begin.toString(Qt::ISODate), c.end.toString(Qt::ISODate));
        if (!Measure(label, window, *db, runs, met)) return 1;
    }

    // The depot reports on the default depot: its whole stock, and the
    // last month of its ledger.
    reports::frmRptStock stock;
    stock.setDepotId(1);
    stock.Form_Load();
    if (!Measure(QStringLiteral("frmRptStock, whole depot"), stock, *db, runs, met)) return 1;

    reports::frmRptIOS ledger;
    ledger.setDepotId(1);
    ledger.Form_Load();
    qbenchdb::RawStatement month(*db, "select intCurrYear, intCurrMonth from tb_Part_IOS where lngDepoId = 1 "
                                      "order by intCurrYear desc, intCurrMonth desc limit 1");
    if (!month.Step()) return 1;
    ledger.lblYear->setCaption(QString::number(month.Int(0)));
    ledger.lblMonth->setCaption(QString::number(month.Int(1)));
    if (!Measure(QStringLiteral("frmRptIOS, one month: %1-%2").arg(month.Int(0)).arg(month.Int(1)), ledger, *db, runs, met))
        return 1;
    gobjDataAccess = nullptr;
    return met ? 0 : 1;
}
