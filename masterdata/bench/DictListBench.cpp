// Benchmark of the parts list, run by hand (not a test):
//   build/bin/dictlist_bench <benchmark database> [runs]
// on a database made by benchdb (scale 1: 20,000 parts; figures of the
// earlier runs on a 50,000-part database of its own are not comparable).
// It times, in the same run: opening the parts list to a shown grid,
// beside CreaRS of the list's own SELECT; and a search that hits the last
// row. Goal: opening within 3× of the raw read.

#include "masterdata/ListSortStrip.h"
#include "masterdata/frmListDict.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchForm.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmor"));
    QApplication::setApplicationName(QStringLiteral("Qorvane"));
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;

    QTemporaryDir work;
    qbenchdb::RegisterProgramLibraries(work);
    if (!qbenchdb::OpenProgramDatabase(args.path)) {
        std::fprintf(stderr, "dictlist_bench: the database cannot be opened\n");
        return 1;
    }
    glngUserId = 1;

    QString sql;
    int listed = 0;
    const qbenchdb::Timing open = qbenchdb::TimeRuns([&] {
        masterdata::frmListDict list;
        list.setDictEnum(4);
        list.show();
        QApplication::processEvents();
        listed = list.NextRow() - 1;
    }, args.runs);
    {
        const auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select strSQL From tb_sys_dict Where ID=4"),
                                               vkStore::WwForwardReadOnly, {});
        sql = rs->Value(0).toTextOrEmpty();
    }
    const qbenchdb::Timing raw = qbenchdb::TimeRuns([&] {
        const auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, {});
        if (!rs || rs->RecordCount() != listed) std::fprintf(stderr, "dictlist_bench: the raw read differs\n");
    }, args.runs);
    std::printf("parts listed: %d\n", listed);
    std::printf("opening the parts list to a shown grid, beside CreaRS of its SELECT\n");
    qbenchdb::PrintTiming("  frmListDict", open);
    qbenchdb::PrintTiming("  CreaRS", raw);
    const bool met = qbenchdb::PrintResult(QStringLiteral("opening the parts list"), open.medianMs / raw.medianMs, "x", 3);

    masterdata::frmListDict list;
    list.setDictEnum(4);
    list.show();
    QApplication::processEvents();
    clsSpread& spd = *list.spread();
    // Choosing the code column sorts by it (untimed); the largest code is
    // then the last row, and no other code starts with it.
    list.strip()->cboSort->setListIndex(0);
    list.strip()->chkMatch->setValue(1);
    list.strip()->txtContent->setText(spd.GetText(listed, 2));
    int found = 0;
    const qbenchdb::Timing search = qbenchdb::TimeRuns([&] {
        spd.GotoRow(1);
        list.strip()->cmdSearch_Click();
        found = spd.NowRow();
    }, args.runs);
    std::printf("search hitting row %d of %d\n", found, listed);
    qbenchdb::PrintTiming("  search", search);
    gobjDataAccess = nullptr;
    return met ? 0 : 1;
}
