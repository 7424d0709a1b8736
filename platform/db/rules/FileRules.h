#pragma once
// The rules a database file keeps whatever a clerk did with the program:
// the monthly ledger against the audited bills and the stock rows, a
// bill's lines and sums, a settlement's figures and receipts, the part
// numbers lines copy, records naming entries that are gone, money at its
// column's precision, the file's own rules (triggers) there and enabled,
// and the schema version. `benchdb --check` and the tests hold files to
// the same rules (the generator's own habits are BenchCheck's).

#include "platform/db/rules/RuleReport.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace qdb::rules {

// The rule naming a trigger of the file that the schema does not make (one
// added by hand can drop every receipt, or rewrite a text the rules keep).
inline constexpr char ForeignTriggersRule[] = "数据库中有本程序不建立的规则（触发器）";

class FileRules {
public:
    // Every rule the file breaks, with a few of its rows; empty when it
    // keeps them all. Nothing of the file is written: the connection may
    // be read only (Connection::OpenMode::ReadOnly). A file of an earlier
    // build is reported as older, with what its upgrade would change, and
    // its rows are asked as the upgrade would leave them, of a copy of it
    // in memory brought up to date there (each such rule afterUpgrade; the
    // copy given in `upgraded`, null for a file of this build); a later
    // build's file is reported as later, its rows not asked. The file's
    // own rules are proved on a copy of its schema in memory, each by a
    // write it must refuse; whether they are in force is asked of this
    // connection: check on the connection that wrote the file.
    //
    // A rule is a name and the query of the rows that break it
    // (RuleReport::Rule), asked in one of the groups Check calls in turn;
    // a rule of the file itself is added with ofTheFile.
    static std::vector<BrokenRule> Check(Connection& connection, std::shared_ptr<Connection>* upgraded = nullptr);
    // The file's rules (triggers) each proved on a copy of its schema, by
    // a write it must refuse or whose effect it must make.
    static QStringList TriggersProved(Connection& connection);
};

} // namespace qdb::rules
