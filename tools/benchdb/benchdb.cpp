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
    // Read only: an older file is reported as older (with what the upgrade
    // would change), never brought up to date; nothing of it is written.
    auto connection = qdb::Connection::Open(path, qdb::DatabaseKey(), qdb::Connection::OpenMode::ReadOnly);
    qbenchdb::CacheWholeFile(*connection, path);
    for (const QString& note : qbenchdb::BenchCheck::Notes(*connection))
        std::printf("benchdb --check: %s\n", note.toUtf8().constData());
    int broken = 0;
    for (const qdb::rules::BrokenRule& rule : qdb::rules::FileRules::Check(*connection)) {
        std::printf("rule of every file | %s\n", rule.text().toUtf8().constData());
        ++broken;
    }
    if (qbenchdb::BenchCheck::IsGenerated(*connection)) {
        for (const QString& habit : qbenchdb::BenchCheck::Habits(*connection)) {
            std::printf("generator's habit | %s\n", habit.toUtf8().constData());
            ++broken;
        }
    } else {
        std::printf("benchdb --check: not made by benchdb: only the rules of every file are asked, not the generator's habits\n");
    }
    std::printf("benchdb --check: %s in %.1f s\n", broken ? "rules broken" : "every rule holds", timer.elapsed() / 1000.0);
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
