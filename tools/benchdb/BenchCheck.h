#pragma once
// The rules a generated database keeps, checked against the file: document
// numbers and their monthly sequences, order statuses against settlements
// and payments, settled amounts, the parts of repair orders against the
// repair bills, stock rows and the monthly ledger against the audited bills
// (quantities, amounts, moving average cost), the open period of each
// depot, and money with at most four decimals.

#include "tools/benchdb/BenchGenerator.h"

#include <QString>
#include <QStringList>

namespace qdb {
class Connection;
}

namespace qbenchdb {

class BenchCheck {
public:
    // Every rule that does not hold, one line each with a few offending
    // rows; empty when the database keeps them all.
    static QStringList Check(qdb::Connection& connection);
    // What Check says of the file beside the rules: the rules made later
    // than some of the file's rows, which those rows are not held to.
    static QStringList Notes(qdb::Connection& connection);

    // Rows of the tables the generator fills, in a fixed order.
    static RowCounts CountRows(qdb::Connection& connection);
    // A checksum of every value of a table in id order. table is one of Tables().
    static QString TableChecksum(qdb::Connection& connection, const QString& table);
    static const QStringList& Tables();
};

} // namespace qbenchdb
