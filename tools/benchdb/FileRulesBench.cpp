// filerules_bench <benchmark database> [runs]: times what benchdb --check
// asks of the file (the rules of every file, and the generator's habits of
// a file benchdb made and no other program wrote since), read only, on the
// clock and in processor time, against its goals: a scale-1 file checked in
// under a minute on a quiet machine, and no more than 20 s of processor
// time at scale 0.3 (66 s at scale 1, the time growing with the rows).
// Beside it, in the same runs and on the same connection, the engine's own
// quick_check of the file (every page and index read once): what a read of
// the whole file costs, with none of our rules. Prints the rules broken,
// if any, on stderr.

#include "platform/db/Connection.h"
#include "platform/db/rules/FileRules.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/benchdb/BenchSupport.h"

#include <QCoreApplication>

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: filerules_bench <benchmark database> [runs]\n");
        return 2;
    }
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 1;
    try {
        auto db = qdb::Connection::Open(args.at(0), qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
        qbenchdb::CacheWholeFile(*db, args.at(0));
        const bool generated = qbenchdb::BenchCheck::IsGenerated(*db) && !qbenchdb::BenchCheck::WrittenElsewhere(*db);
        int broken = 0;
        const auto cpuMs = [] {
            timespec now{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
        };
        // One check is a minute on a slow file: no warm-up run; the check
        // and quick_check in turns, so both meet the same moments of a load.
        std::vector<double> ms, cpu, rawMs, rawCpu;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            double before = cpuMs();
            timer.start();
            broken = 0;
            for (const auto& rule : qdb::rules::FileRules::Check(*db)) {
                if (i == 0) std::fprintf(stderr, "%s\n", rule.text().toUtf8().constData());
                ++broken;
            }
            if (generated)
                for (const QString& habit : qbenchdb::BenchCheck::Habits(*db)) {
                    if (i == 0) std::fprintf(stderr, "%s\n", habit.toUtf8().constData());
                    ++broken;
                }
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuMs() - before);
            before = cpuMs();
            timer.restart();
            qbenchdb::RawStatement st(*db, "PRAGMA quick_check");
            while (st.Step()) {}
            rawMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            rawCpu.push_back(cpuMs() - before);
        }
        qbenchdb::Timing t = qbenchdb::TimingOf(ms), raw = qbenchdb::TimingOf(rawMs);
        t.cpuMedianMs = qbenchdb::TimingOf(cpu).medianMs;
        raw.cpuMedianMs = qbenchdb::TimingOf(rawCpu).medianMs;
        qbenchdb::PrintTiming(generated ? "benchdb --check (rules and habits)" : "benchdb --check (rules of every file)", t);
        qbenchdb::PrintTiming("raw sqlite3: PRAGMA quick_check", raw);
        if (raw.medianMs > 0) std::printf("%-36s %10.1fx\n", "check over quick_check", t.medianMs / raw.medianMs);
        qbenchdb::PrintFigure(QStringLiteral("rules broken"), broken, "");
        qbenchdb::PrintResult(QStringLiteral("benchdb --check of the whole file"), t.medianMs / 1000.0, "s", 60);
        qbenchdb::PrintFigure(QStringLiteral("benchdb --check, processor time"), t.cpuMedianMs / 1000.0, "s");
        qbenchdb::PrintFigure(QStringLiteral("PRAGMA quick_check"), raw.medianMs / 1000.0, "s");
        qbenchdb::PrintFigure(QStringLiteral("PRAGMA quick_check, processor time"), raw.cpuMedianMs / 1000.0, "s");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filerules_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
