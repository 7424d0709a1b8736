// stockload_write_bench <benchmark database> [runs]: run by hand. What the
// database's own rules (its triggers: IDs filled from texts, entries'
// texts copied, retired entries refused) cost the parts import's writing.
// A workbook of 20,000 part rows (QORVANE_BENCH_ROWS for another count) is
// imported through the import window's run into a copy of the database,
// with every trigger of the file as this build makes it; in the same run,
// taking turns, the same rows are read and written the raw way (prepared
// engine statements in one transaction) on a connection whose triggers are
// off, as if the file had none. Then the raw way alone, with the triggers
// and without, for the triggers' own share. Goal: the window's run within
// 2 x the raw way without triggers; the triggers' own share within 1.5 x.
//
// The copy is taken of the database named; the named file is never
// written. A database of scale 1 (benchdb --scale 1) is the one meant.

#include "tests/stockload/StockLoadBenchParts.h"

#include "platform/db/TriggersOff.h"

using namespace stockload::bench;

int main(int argc, char** argv)
{
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const QString source = args.path;
    bool rowsGiven = false;
    const int asked = qEnvironmentVariableIntValue("QORVANE_BENCH_ROWS", &rowsGiven);
    const int rowCount = rowsGiven && asked > 0 ? asked : 20000;

    QTemporaryDir scratch;
    const BenchFile file = PrepareBenchFile(scratch, source);
    if (!file.db) return 1;
    const auto& db = file.db;
    const std::int64_t makeId = file.makeId;
    const QString& makeName = file.makeName;
    std::int64_t triggers = 0;
    {
        qbenchdb::RawStatement count(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
        count.Step();
        triggers = count.Int(0);
    }
    const std::vector<BenchSheet> cells = MakeCells(*db, static_cast<int>(makeId), rowCount);
    const std::vector<QString> sheetNames = SheetNames(cells);
    const QString xlsx = WriteBenchBooks(scratch, makeName, cells);

    qv::test::MessageBoxScript script;
    const auto window = OpenImportWindow(QFileInfo(xlsx).path());
    if (!window) return 1;

    const Baseline base = TakeBaseline(*db);
    auto undo = [&] { DeleteAdded(*db, base); };
    const auto raw = [&](bool withTriggers, int& parts) {
        const auto sheets = RawReadXlsx(xlsx, 4);
        if (withTriggers) {
            parts = RawImport(*db, makeName, sheets, sheetNames);
        } else {
            const qdb::TriggersOff off(db->handle());
            parts = RawImport(*db, makeName, sheets, sheetNames);
        }
    };

    std::printf("stockload_write_bench: %d part rows in 4 sheets, make %s, database %s (%lld parts, %lld triggers)\n",
                rowCount, qPrintable(makeName), qPrintable(source), static_cast<long long>(base.part),
                static_cast<long long>(triggers));
    int failures = 0;
    int ours = 0, bare = 0, held = 0;
    std::int64_t oursAdded = 0;
    QByteArray oursParts;
    const auto [viaWindow, viaBare] = qbenchdb::TimeRunsInTurn(
        [&] { ours = WindowImport(*window, makeName); },
        [&] { undo(); },
        [&] { raw(false, bare); },
        [&] {
            oursAdded = Added(*db, base);
            oursParts = WrittenParts(*db, base);
            undo();
        },
        args.runs);
    const bool same = ours == bare && ours == oursAdded && Added(*db, base) == bare && ours > 0
                   && oursParts == WrittenParts(*db, base);
    bool met = true;
    qbenchdb::PrintComparison("the window's run with the triggers, beside raw writes without them", viaWindow, viaBare, 2, &met);
    std::printf("  parts written: window %d, raw %d\n", ours, bare);
    if (!same) {
        std::fprintf(stderr, "the two ways wrote different parts\n");
        ++failures;
    }
    if (!met) ++failures;

    const auto [withTriggers, withoutTriggers] = qbenchdb::TimeRunsInTurn(
        [&] { raw(true, held); }, [&] { undo(); }, [&] { raw(false, bare); }, [&] { undo(); }, args.runs);
    met = true;
    qbenchdb::PrintComparison("raw writes with the triggers, beside raw writes without them", withTriggers, withoutTriggers, 1.5,
                              &met);
    std::printf("  parts written: with %d, without %d\n", held, bare);
    undo();
    if (held != bare) ++failures;
    if (!met) ++failures;
    return failures == 0 ? 0 : 1;
}
