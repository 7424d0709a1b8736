// Benchmark of the vehicle and customer pick lists, run by hand (not a test):
//   source /work/wt/env.sh   (in a worktree: its own registration store)
//   QT_QPA_PLATFORM=offscreen build/bin/pick_bench <benchmark database> [runs]
// on a database made by build/bin/benchdb (scale 1: 50,000 vehicles and
// 50,000 customers). For frmQryAuto and frmQryOwner it times, from query to
// filled grid: the list at load, each keystroke of typing a plate or a
// customer code (1 to 6 characters, "左右匹配" ticked and not), and the
// cleared box (every row with a plate or code). Beside each, raw sqlite3
// steps the same statement with the same bound pattern, reading every
// column, in the same run. Goals: a keystroke within 2× of raw and below
// 100 ms; a full fill within 3× of raw.

#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryOwner.h"

#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QTest>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

int g_runs = 5;
int g_failures = 0;

// Steps the list's statement as the engine gives it, every column read as text.
qbenchdb::Timing Raw(qdb::Connection& db, const QString& sql, const vkStore::Params& params, int* rows) {
    const QByteArray text = sql.toUtf8();
    return qbenchdb::TimeRuns(
        [&] {
            qbenchdb::RawStatement st(db, text.constData());
            for (std::size_t i = 0; i < params.size(); ++i)
                st.Bind(static_cast<int>(i + 1), params[i].toText().toUtf8());
            int n = 0;
            while (st.Step()) {
                for (int c = 0; c < st.Columns(); ++c) (void)st.Text(c);
                ++n;
            }
            *rows = n;
        },
        g_runs);
}

void Compare(const QString& label, frmQryBase& w, qdb::Connection& db, const std::function<void()>& ours,
             const QString& condition, const vkStore::Params& params, double goalRatio, bool keystroke) {
    const qbenchdb::Timing mine = qbenchdb::TimeRuns(ours, g_runs);
    int rawRows = 0;
    const qbenchdb::Timing raw = Raw(db, w.ListSql(condition), params, &rawRows);
    const double ratio = raw.medianMs > 0 ? mine.medianMs / raw.medianMs : 0;
    const bool met = ratio <= goalRatio && (!keystroke || mine.medianMs < 100);
    if (!met) ++g_failures;
    if (w.Spread().MaxRows() != rawRows) ++g_failures;
    std::printf("%-34s rows %6d | ours med %8.2f ms | raw med %8.2f ms | ratio %5.2f (goal <= %.0f%s) %s%s\n",
                label.toUtf8().constData(), w.Spread().MaxRows(), mine.medianMs, raw.medianMs, ratio, goalRatio,
                keystroke ? ", < 100 ms" : "", met ? "met" : "MISSED",
                w.Spread().MaxRows() != rawRows ? " (row counts differ)" : "");
}

// As the user ticks it: a click on the box.
void SetTicked(frmQryBase& w, bool ticked) {
    if (w.MatchTicked() != ticked) QTest::mouseClick(w.chkMatch(), Qt::LeftButton, {}, QPoint(8, 8));
}

void Bench(const char* name, frmQryBase& w, qdb::Connection& db, const QString& typed) {
    std::printf("\n%s\n", name);
    Compare(QStringLiteral("load (every row)"), w, db, [&] { w.LoadList(QString()); }, QString(), {}, 3, false);
    for (bool ticked : {false, true}) {
        SetTicked(w, ticked);
        for (int n = 1; n <= 6; ++n) {
            w.txtIndex()->setText(typed.left(n));
            vkStore::Params params;
            const QString condition = w.SearchCondition(params);
            Compare(QStringLiteral("type \"%1\"%2").arg(typed.left(n), ticked ? QStringLiteral(" ticked") : QString()),
                    w, db, [&] { w.txtIndex_Change(); }, condition, params, 2, true);
        }
    }
    SetTicked(w, false);
    w.txtIndex()->setText(QString());
    vkStore::Params params;
    const QString condition = w.SearchCondition(params);
    Compare(QStringLiteral("cleared box"), w, db, [&] { w.txtIndex_Change(); }, condition, params, 3, false);
}

QString Scalar(qdb::Connection& db, const char* sql) {
    qbenchdb::RawStatement st(db, sql);
    return st.Step() ? QString::fromUtf8(st.Text(0)) : QString();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: pick_bench <benchmark database> [runs]\n");
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (argc > 2) g_runs = std::max(1, std::atoi(argv[2]));

    if (!qbenchdb::OpenProgramDatabase(path)) {
        std::fprintf(stderr, "cannot open %s through the database object\n", argv[1]);
        return 1;
    }
    auto db = qbenchdb::OpenBenchDatabase(path);

    // A plate and a customer code from the middle of the tables.
    const QString plate = Scalar(*db, "Select strLisence From tb_client_auto Where ID=(Select Max(ID)/2 From tb_client_auto)");
    const QString code = Scalar(*db, "Select strCode From tb_client_owner Where ID=(Select Max(ID)/2 From tb_client_owner)");
    std::printf("%d runs each, medians; plate %s, customer code %s\n", g_runs, plate.toUtf8().constData(),
                code.toUtf8().constData());
    {
        frmQryAuto autos;
        Bench("frmQryAuto", autos, *db, plate);
    }
    {
        frmQryOwner owners;
        Bench("frmQryOwner", owners, *db, code);
    }
    gobjDataAccess = nullptr;
    std::printf("\n%s\n", g_failures ? "some goals missed" : "every goal met");
    return g_failures ? 1 : 0;
}
