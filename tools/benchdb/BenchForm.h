#pragma once
// The one form of every benchmark program (scripts/bench.sh runs them all):
//
//   <program> <benchmark database> [runs]
//
// The database is one made by build/bin/benchdb; runs (a whole number from
// 1) says how often each timed piece runs after a warm-up. A wrong call
// prints the usage and ends with 2. The programs draw offscreen unless a
// platform is given, and print each figure with a goal on one line:
//
//   result | <what> | <figure> <unit> | goal <= <goal> <unit> | met
//
// (MISSED in place of met), a figure without a goal with "-" as its goal.
// Units: "x" for a ratio to the raw way, "ms", or what the figure counts.
// The program ends with 1 when a goal was missed.
//
// Header only: the benchmarks that do not link the benchmark database
// library include it too.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

namespace qbenchdb {

struct BenchArgs {
    QString path;   // the benchmark database, absolute
    int runs = 7;
};

// Draws offscreen unless QT_QPA_PLATFORM names a platform; call it before
// the application object is made.
inline void UseOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Reads "<database> [runs]"; on any other call (no database, no such file,
// runs not a whole number from 1, more arguments) prints the usage and what
// was wrong and returns false.
inline bool ReadBenchArgs(int argc, char** argv, BenchArgs& args)
{
    const char* program = argc > 0 ? argv[0] : "bench";
    const char* name = std::strrchr(program, '/') ? std::strrchr(program, '/') + 1 : program;
    QString wrong;
    if (argc < 2 || argc > 3) {
        wrong = QStringLiteral("expected a database and at most a run count");
    } else if (!QFileInfo(QString::fromLocal8Bit(argv[1])).isFile()) {
        wrong = QStringLiteral("no database file ") + QString::fromLocal8Bit(argv[1]);
    } else if (argc == 3) {
        bool ok = false;
        const int runs = QByteArray(argv[2]).toInt(&ok);
        if (!ok || runs < 1) wrong = QStringLiteral("runs must be a whole number from 1, not ") + QString::fromLocal8Bit(argv[2]);
        else args.runs = runs;
    }
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "%s: %s\nusage: %s <benchmark database made by benchdb> [runs]\n", name,
                     wrong.toLocal8Bit().constData(), name);
        return false;
    }
    args.path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    return true;
}

// One figure against its goal (at most goal); true when met.
inline bool PrintResult(const QString& what, double figure, const char* unit, double goal)
{
    const bool met = figure <= goal;
    std::printf("result | %s | %.2f %s | goal <= %g %s | %s\n", what.toUtf8().constData(), figure, unit, goal, unit,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// A figure shown beside the others, without a goal.
inline void PrintFigure(const QString& what, double figure, const char* unit)
{
    std::printf("result | %s | %.2f %s | - | -\n", what.toUtf8().constData(), figure, unit);
    std::fflush(stdout);
}

} // namespace qbenchdb
