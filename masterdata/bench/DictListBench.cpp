// Benchmark of the parts list, run by hand (not a test):
//   build/bin/dictlist_bench <benchmark database> [runs]
// on a database made by benchdb (scale 1: 20,000 parts; benchdb --parts
// 300000 for a supplier's whole catalogue). It times, in the same run:
// opening the parts list to a shown grid with its first screenful; the
// list read whole (the rest read as idle time would), beside CreaRS of the
// list's own SELECT, with the same number of rows; and a search that hits
// the last row. Goals: opening to the first screenful within 150 ms and
// within 3× of the raw read (the whole list read is printed beside it).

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
    int firstShown = 0;
    const qbenchdb::Timing first = qbenchdb::TimeRuns([&] {
        masterdata::frmListDict list;
        list.setDictEnum(4);
        list.show();
        QApplication::processEvents();
        firstShown = list.spread()->MaxRows();
    }, args.runs);
    const qbenchdb::Timing open = qbenchdb::TimeRuns([&] {
        masterdata::frmListDict list;
        list.setDictEnum(4);
        list.show();
        QApplication::processEvents();
        list.ReadAll();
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
    std::printf("parts listed: %d, %d in the first screenful\n", listed, firstShown);
    std::printf("opening the parts list to a shown grid; read whole, beside CreaRS of its SELECT\n");
    qbenchdb::PrintTiming("  frmListDict, first screenful", first);
    qbenchdb::PrintTiming("  frmListDict, read whole", open);
    qbenchdb::PrintTiming("  CreaRS", raw);
    bool met = qbenchdb::PrintResult(QStringLiteral("opening the parts list, first screenful"), first.medianMs, "ms", 150);
    met &= qbenchdb::PrintResult(QStringLiteral("opening the parts list, beside the raw read"), first.medianMs / raw.medianMs,
                                 "x", 3);
    std::printf("the parts list read whole: %.2f x the raw read\n", open.medianMs / raw.medianMs);

    masterdata::frmListDict list;
    list.setDictEnum(4);
    list.show();
    QApplication::processEvents();
    list.ReadAll();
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
