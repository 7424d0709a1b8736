#pragma once
// The benchmark database: ten years of one busy workshop, written into a
// new encrypted database the way the program itself would have left it
// (document numbers, statuses, stock rows and monthly ledger in agreement
// with the audited bills, each record naming its entries by ID beside
// their text), under the file's own rules. Scale 1 is the full size; one
// seed always gives the same rows.

#include "platform/security/PasswordHash.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qbenchdb {

struct GeneratorOptions {
    double scale = 1.0;
    std::uint64_t seed = 1;
    int partCount = 0;                                          // parts in the dictionary; 0: as the scale gives
    QString password;                                           // the first password of user admin
    int hashIterations = qsecurity::PasswordHash::DefaultIterations;
    std::function<void(const QString&)> progress;               // one line of progress, now and then
};

using RowCounts = std::vector<std::pair<QString, std::int64_t>>;

class BenchGenerator {
public:
    // Creates the database at path (never over an existing file) and fills
    // it. Throws std::runtime_error or qdb::DbError; a failed run leaves no file.
    // It is written under WorkingName(path) and renamed to path when whole.
    static void Generate(const QString& path, const GeneratorOptions& options);
    // A name beside path that no file has yet.
    static QString WorkingName(const QString& path);

    // The accounting month that is still open after generation, as year * 100 + month.
    static int OpenPeriod();
    // The days generated, and the date ("yyyy-MM-dd") of a day counted from
    // the first of them, as the rows write it: also a day past the last one
    // (a finish promised beyond it).
    static int GeneratedDays();
    static QString DayText(int day);
};

} // namespace qbenchdb
