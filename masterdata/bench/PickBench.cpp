// Benchmark of the vehicle and customer pick lists, run by hand (not a test):
//   build/bin/pick_bench <benchmark database> [runs]
// on a database made by build/bin/benchdb (scale 1: 50,000 vehicles and
// 50,000 customers). For frmQryAuto and frmQryOwner it times, up to the
// grid's first screenful painted: the opening of the window, each
// keystroke of typing a plate ("浙AR104") or a customer code ("KH025000"),
// "左右匹配" ticked and not, and the cleared box. Goal: below 100 ms each.
// Beside each, for reference, raw sqlite3 stepping the whole statement
// with the same bound patterns; after each the rest of the list is read
// and its row count must equal the raw one.

#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryOwner.h"

#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchForm.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr double kGoalMs = 100;

int g_runs = 7;
bool g_allMet = true;

// Steps the list's statement as the engine gives it, every column read as text.
int RawRows(qdb::Connection& db, const QString& sql, const vkStore::Params& params, qbenchdb::Timing* timing) {
    const QByteArray text = sql.toUtf8();
    int rows = 0;
    *timing = qbenchdb::TimeRuns(
        [&] {
            qbenchdb::RawStatement st(db, text.constData());
            for (std::size_t i = 0; i < params.size(); ++i)
                st.Bind(static_cast<int>(i + 1), params[i].toText().toUtf8());
            int n = 0;
            while (st.Step()) {
                for (int c = 0; c < st.Columns(); ++c) (void)st.Text(c);
                ++n;
            }
            rows = n;
        },
        1);
    return rows;
}

// The first screenful as the user sees it: the grid painted.
void Paint(frmQryBase& w) { w.spdList()->viewport()->repaint(); }

// Times step up to the painted first screenful, then reads the rest and
// checks it against the raw statement.
void Measure(const QString& label, frmQryBase& w, qdb::Connection& db, const std::function<void()>& step,
             const QString& condition, const vkStore::Params& params) {
    const qbenchdb::Timing mine = qbenchdb::TimeRuns(
        [&] {
            step();
            Paint(w);
        },
        g_runs);
    const int first = w.Spread().MaxRows();
    w.LoadRest();
    qbenchdb::Timing raw;
    const int rawRows = RawRows(db, w.ListSql(condition), params, &raw);
    const int all = w.Spread().MaxRows();
    std::printf("%-28s first %4d of %6d rows (raw %6d, %8.2f ms) | min %7.2f ms, median %7.2f ms\n",
                label.toUtf8().constData(), first, all, rawRows, raw.medianMs, mine.minMs, mine.medianMs);
    if (all != rawRows) {
        std::printf("  the list holds %d rows, the statement %d\n", all, rawRows);
        g_allMet = false;
    }
    g_allMet &= qbenchdb::PrintResult(label, mine.medianMs, "ms", kGoalMs);
}

// As the user ticks it: a click on the box.
void SetTicked(frmQryBase& w, bool ticked) {
    if (w.MatchTicked() != ticked) QTest::mouseClick(w.chkMatch(), Qt::LeftButton, {}, QPoint(8, 8));
}

template <class Window>
void Bench(const char* name, qdb::Connection& db, const QString& typed) {
    std::printf("\n%s\n", name);
    std::unique_ptr<Window> w;
    // The previous run's window (and its grid) is torn down untimed.
    const qbenchdb::Timing open = qbenchdb::TimeRuns(
        [&] {
            w = std::make_unique<Window>();
            w->Form_Load();
            w->show();
            Paint(*w);
        },
        g_runs, [&] { w.reset(); });
    std::printf("%-28s min %7.2f ms, median %7.2f ms\n", "open", open.minMs, open.medianMs);
    g_allMet &= qbenchdb::PrintResult(QStringLiteral("%1 open").arg(QString::fromLatin1(name)), open.medianMs, "ms",
                                      kGoalMs);
    for (bool ticked : {false, true}) {
        SetTicked(*w, ticked);
        for (int n = 1; n <= typed.size(); ++n) {
            w->txtIndex()->setText(typed.left(n));
            vkStore::Params params;
            const QString condition = w->SearchCondition(params);
            Measure(QStringLiteral("%1 type \"%2\"%3")
                        .arg(QString::fromLatin1(name), typed.left(n), ticked ? QStringLiteral(" ticked") : QString()),
                    *w, db, [&] { w->txtIndex_Change(); }, condition, params);
        }
    }
    SetTicked(*w, false);
    w->txtIndex()->setText(QString());
    vkStore::Params params;
    const QString condition = w->SearchCondition(params);
    Measure(QStringLiteral("%1 cleared box").arg(QString::fromLatin1(name)), *w, db, [&] { w->txtIndex_Change(); },
            condition, params);
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    g_runs = args.runs;

    QTemporaryDir store;
    qbenchdb::RegisterProgramLibraries(store);
    if (!qbenchdb::OpenProgramDatabase(args.path)) {
        std::fprintf(stderr, "pick_bench: cannot open %s through the database object\n", argv[1]);
        return 1;
    }
    auto db = qbenchdb::OpenBenchDatabase(args.path);
    std::printf("%d runs each; time to the first screenful painted\n", g_runs);
    Bench<frmQryAuto>("frmQryAuto", *db, QStringLiteral("浙AR104"));
    Bench<frmQryOwner>("frmQryOwner", *db, QStringLiteral("KH025000"));
    gobjDataAccess = nullptr;
    return g_allMet ? 0 : 1;
}
