#pragma once
// The rules a database file keeps whatever a clerk did with the program:
// the monthly ledger against the audited bills and the stock rows, a
// bill's lines and sums, a settlement's figures and receipts, the part
// numbers lines copy, records naming entries that are gone, money at its
// column's precision, the file's own rules (triggers) there and enabled,
// and the schema version. `benchdb --check` and the tests hold files to
// the same rules (the generator's own habits are BenchCheck's).

#include "tools/benchdb/RuleReport.h"

#include <QStringList>

#include <vector>

namespace qbenchdb {

class FileRules {
public:
    // Every rule the file breaks, with a few of its rows; empty when it
    // keeps them all. The rules-enabled rule is asked of this connection
    // (a write it must refuse, inside a savepoint rolled back): check on
    // the connection that wrote the file.
    static std::vector<BrokenRule> Check(qdb::Connection& connection);
    // The names of every rule, as BrokenRule::rule gives them.
    static QStringList Names();
};

} // namespace qbenchdb
