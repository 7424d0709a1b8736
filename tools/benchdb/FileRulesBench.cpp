// filerules_bench <benchmark database> [runs]: times what benchdb --check
// asks of the file (the rules of every file, and the generator's habits of
// a file benchdb made), read only, against its goal: a scale-1 file checked
// in under a minute. Beside it, in the same run and on the same connection,
// the engine's own quick_check of the file (every page and index read once):
// what a read of the whole file costs, with none of our rules. Prints the
// rules broken, if any, on stderr.

#include "platform/db/Connection.h"
#include "platform/db/rules/FileRules.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/benchdb/BenchSupport.h"

#include <QCoreApplication>

#include <algorithm>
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
        const bool generated = qbenchdb::BenchCheck::IsGenerated(*db);
        int broken = 0;
        // One check is minutes on a slow file: no warm-up run.
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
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
        }
        const qbenchdb::Timing t = qbenchdb::TimingOf(ms);
        const qbenchdb::Timing raw = qbenchdb::TimeRuns([&] {
            qbenchdb::RawStatement st(*db, "PRAGMA quick_check");
            while (st.Step()) {}
        }, runs);
        qbenchdb::PrintTiming(generated ? "benchdb --check (rules and habits)" : "benchdb --check (rules of every file)", t);
        qbenchdb::PrintTiming("raw sqlite3: PRAGMA quick_check", raw);
        if (raw.medianMs > 0) std::printf("%-36s %10.1fx\n", "check over quick_check", t.medianMs / raw.medianMs);
        qbenchdb::PrintFigure(QStringLiteral("rules broken"), broken, "");
        qbenchdb::PrintResult(QStringLiteral("benchdb --check of the whole file"), t.medianMs / 1000.0, "s", 60);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filerules_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
