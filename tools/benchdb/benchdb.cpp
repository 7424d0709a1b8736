// benchdb <file> [--scale S] [--seed N] [--parts N]: creates the benchmark
// database, a busy workshop's ten years, at <file> (never over an existing
// file); --parts sets the size of the parts catalogue apart from the scale
// (a supplier's whole catalogue); the first password of user admin comes
// from QORVANE_ADMIN_PASSWORD.
// benchdb --check <file>: checks the rules the generated data keeps and
// prints what breaks, and which later rule some of the file's rows predate
// (those rows are checked by the rule they were written under); the exit
// code is 1 when anything breaks. The file is only read: one of an earlier
// build is reported as older, with what the program's upgrade would change.
// The generator's own habits are asked only of a file benchdb made, and
// each line says whether it is a rule of every file or such a habit.

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/rules/FileRules.h"
#include "platform/value/ValueError.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/benchdb/BenchGenerator.h"
#include "tools/benchdb/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>
#include <cstdlib>
#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: benchdb <database file> [--scale S] [--seed N] [--parts N]\n"
                 "       benchdb --check <database file>" << std::endl;
    return 2;
}

void PrintCounts(const qbenchdb::RowCounts& counts)
{
    for (const auto& [table, rows] : counts)
        std::printf("  %-20s %12lld\n", table.toUtf8().constData(), static_cast<long long>(rows));
}

int Check(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    // Read only, nothing made beside the file: a file of an earlier build
    // is reported as older, with what its upgrade would change, and its
    // rows are asked as the upgrade would leave them, of a copy in memory.
    auto connection = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
    qbenchdb::CacheWholeFile(*connection, path);
    std::shared_ptr<qdb::Connection> upgraded;
    const std::vector<qdb::rules::BrokenRule> rules = qdb::rules::FileRules::Check(*connection, &upgraded);
    qdb::Connection& rows = upgraded ? *upgraded : *connection;
    const char* after = upgraded ? "升级后 " : "";
    // A later build's file, or none of the system's: its rows are not asked.
    const bool rowsAsked = upgraded || qdb::FileSchemaVersion(*connection) == qdb::SchemaVersion;
    if (rowsAsked)
        for (const QString& note : qbenchdb::BenchCheck::Notes(rows))
            std::printf("benchdb --check: %s%s\n", after, note.toUtf8().constData());
    int broken = 0;
    for (const qdb::rules::BrokenRule& rule : rules) {
        std::printf("rule of every file | %s\n", rule.text().toUtf8().constData());
        ++broken;
    }
    if (!rowsAsked) {
    } else if (qbenchdb::BenchCheck::IsGenerated(rows)) {
        if (qbenchdb::BenchCheck::WrittenElsewhere(rows)) {
            std::printf("benchdb --check: made by benchdb, then written by another program: only the rules of every file are "
                        "asked, not the generator's habits\n");
        } else {
            for (const QString& habit : qbenchdb::BenchCheck::Habits(rows)) {
                std::printf("generator's habit | %s%s\n", after, habit.toUtf8().constData());
                ++broken;
            }
        }
    } else {
        std::printf("benchdb --check: not made by benchdb: only the rules of every file are asked, not the generator's habits\n");
    }
    if (upgraded)
        std::printf("benchdb --check: a file of version %d, older than this build's %d: the lines marked 升级后 are what its "
                    "upgrade would leave broken (the file itself is unchanged)\n",
                    qdb::FileSchemaVersion(*connection), qdb::SchemaVersion);
    std::printf("benchdb --check: %s in %.1f s (%.1f s of processor time)\n", broken ? "rules broken" : "every rule holds",
                timer.elapsed() / 1000.0, static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
    return broken ? 1 : 0;
}

int Generate(const QString& path, double scale, std::uint64_t seed, int parts)
{
    const char* password = std::getenv("QORVANE_ADMIN_PASSWORD");
    if (!password || !*password) {
        std::cerr << "benchdb: set QORVANE_ADMIN_PASSWORD to the first password of user admin" << std::endl;
        return 2;
    }
    qbenchdb::GeneratorOptions options;
    options.scale = scale;
    options.seed = seed;
    options.partCount = parts;
    options.password = QString::fromLocal8Bit(password);
    options.progress = [](const QString& line) {
        std::fprintf(stderr, "\r%s   ", line.toUtf8().constData());
        std::fflush(stderr);
    };
    QElapsedTimer timer;
    timer.start();
    qbenchdb::BenchGenerator::Generate(path, options);
    std::fprintf(stderr, "\n");
    auto connection = qdb::Connection::Open(path, qdb::DatabaseKey());
    std::printf("benchdb: %s, scale %g, seed %llu, %.1f s, %.1f MB\n", path.toUtf8().constData(), scale,
                static_cast<unsigned long long>(seed), timer.elapsed() / 1000.0, QFileInfo(path).size() / 1048576.0);
    PrintCounts(qbenchdb::BenchCheck::CountRows(*connection));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The database key is a setting of the program; read it where the program does.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));

    QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (!args.isEmpty() && args.first() == QStringLiteral("--check"))
            return args.size() == 2 ? Check(args.at(1)) : Usage();
        if (args.isEmpty() || args.first().startsWith(QStringLiteral("--"))) return Usage();
        const QString path = args.takeFirst();
        double scale = 1.0;
        std::uint64_t seed = 1;
        int parts = 0;
        while (!args.isEmpty()) {
            const QString option = args.takeFirst();
            if (args.isEmpty()) return Usage();
            bool ok = false;
            if (option == QStringLiteral("--scale")) scale = args.takeFirst().toDouble(&ok);
            else if (option == QStringLiteral("--seed")) seed = args.takeFirst().toULongLong(&ok);
            else if (option == QStringLiteral("--parts")) {
                parts = args.takeFirst().toInt(&ok);
                ok = ok && parts > 0;
            }
            if (!ok) return Usage();
        }
        return Generate(path, scale, seed, parts);
    } catch (const qv::ValueError& e) {
        std::cerr << "\nbenchdb: " << e.description().toUtf8().constData() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "\nbenchdb: " << e.what() << std::endl;
    }
    return 1;
}
