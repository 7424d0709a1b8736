#pragma once
// What a benchmark of the program needs around the benchmark database:
//
//   auto db = qbenchdb::OpenBenchDatabase(path);          // made by benchdb
//   auto ours = qbenchdb::TimeRuns([&] { /* the program's way */ });
//   auto raw = qbenchdb::TimeRuns([&] {
//       qbenchdb::RawStatement st(*db, "SELECT ... WHERE ID = ?");
//       st.Bind(1, 42);
//       while (st.Step()) { ... st.Int(0) ... }
//   });
//   qbenchdb::PrintComparison("order list", ours, raw, 3);   // goal: within 3x
//
// The raw side uses the engine's C API on the same connection (same key,
// same cipher settings, same cache), so the ratio measures our layers only.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/rules/RawStatement.h"
#include "tools/benchdb/BenchForm.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace qbenchdb {

// Opens a database made by benchdb (the program's key); throws qdb::DbError
// when there is no such file. A file of an earlier build is brought up to
// date, as the program does, and that said on the terminal.
inline std::shared_ptr<qdb::Connection> OpenBenchDatabase(const QString& path)
{
    auto connection = qdb::Connection::Open(path, qdb::DatabaseKey());
    if (const auto upgrade = qdb::TakeSchemaUpgrade())
        std::fprintf(stderr, "%s\n", qdb::SchemaUpgradeText(*upgrade).toLocal8Bit().constData());
    return connection;
}

// A check reads the whole file several times over (a rule a scan): its
// connection keeps every page it decrypted, up to the file's size (at
// most 4 GB), so that each page is decrypted once.
inline void CacheWholeFile(qdb::Connection& connection, const QString& path)
{
    const qint64 kb = std::min<qint64>(QFileInfo(path).size() / 1024 + 1024, qint64(4) << 20);
    const QByteArray sql = "PRAGMA cache_size = -" + QByteArray::number(std::max<qint64>(kb, 65536));
    sqlite3_exec(connection.handle(), sql.constData(), nullptr, nullptr, nullptr);
}

struct Timing {
    double minMs = 0;
    double medianMs = 0;
    int runs = 0;
    // The median of the process's processor time over the runs, where
    // measured (-1 where not): on a busy machine it grows far less than
    // the time on the clock, and tells the two apart.
    double cpuMedianMs = -1;
};

// The least and the median of timed runs (in ms); the median of an even
// count is the mean of the two middle runs. At least one run.
inline Timing TimingOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {ms.front(), median, static_cast<int>(n)};
}

// Runs work once to warm the caches, then runs times more, timing each
// run. prepare, when given, runs untimed before each run (the warm-up's
// too): for work that changes what the next run would find, such as rows
// it writes.
template <class Work, class Prepare>
Timing TimeRuns(Work&& work, int runs, Prepare&& prepare)
{
    prepare();
    work();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return TimingOf(std::move(ms));
}

template <class Work>
Timing TimeRuns(Work&& work, int runs = 5)
{
    return TimeRuns(std::forward<Work>(work), runs, [] {});
}

// Two ways of the same work timed in turns, the program's way and then the
// raw way, each warmed once first: on a machine whose load comes and goes
// both meet the same moments of it, as timing all runs of one way before
// those of the other would not. prepareOurs and prepareRaw run untimed
// before each run of their way, as TimeRuns's prepare. Each timing also
// gives the median processor time of its runs.
template <class Ours, class PrepareOurs, class Raw, class PrepareRaw>
std::pair<Timing, Timing> TimeRunsInTurn(Ours&& ours, PrepareOurs&& prepareOurs, Raw&& raw, PrepareRaw&& prepareRaw,
                                         int runs)
{
    const auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    struct Runs {
        std::vector<double> ms, cpu;
        Timing timing() const
        {
            Timing t = TimingOf(ms);
            t.cpuMedianMs = TimingOf(cpu).medianMs;
            return t;
        }
    };
    const auto timed = [&](auto& work, Runs& into) {
        const double cpuBefore = cpuMs();
        QElapsedTimer timer;
        timer.start();
        work();
        into.ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        into.cpu.push_back(cpuMs() - cpuBefore);
    };
    prepareOurs();
    ours();
    prepareRaw();
    raw();
    Runs oursRuns, rawRuns;
    for (int i = 0; i < runs; ++i) {
        prepareOurs();
        timed(ours, oursRuns);
        prepareRaw();
        timed(raw, rawRuns);
    }
    return {oursRuns.timing(), rawRuns.timing()};
}

inline void PrintTiming(const char* label, const Timing& t)
{
    std::printf("%-36s min %10.2f ms   median %10.2f ms   (%d runs)\n", label, t.minMs, t.medianMs, t.runs);
    if (t.cpuMedianMs >= 0) std::printf("%-36s median %10.2f ms of processor time\n", "", t.cpuMedianMs);
}

// Both timings and the ratio of the medians (ours over raw) as a result
// line against its goal (BenchForm.h); returns the ratio. allMet, when
// given, is cleared when the goal is missed, by the same rule as the line's
// "met", so a caller never compares with the goal a second time.
inline double PrintComparison(const char* label, const Timing& ours, const Timing& raw, double goal,
                              bool* allMet = nullptr)
{
    const double ratio = raw.medianMs > 0 ? ours.medianMs / raw.medianMs : 0;
    std::printf("%s\n", label);
    PrintTiming("  ours", ours);
    PrintTiming("  raw sqlite3", raw);
    const bool met = PrintResult(QString::fromUtf8(label), ratio, "x", goal);
    if (allMet && !met) *allMet = false;
    return ratio;
}

// One engine statement on a connection's handle (platform/db/rules).
using RawStatement = qdb::RawStatement;

} // namespace qbenchdb
