#pragma once
// The rules a generated database keeps, checked against the file: those of
// any file (FileRules: the ledger, bills, settlements, money, the file's
// own rules), and beside them the generator's habits: document numbers and
// their monthly sequences, order times and dispatch, the parts of repair
// orders against the repair bills, the moving average cost and the cost
// of returns.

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
    // rows; empty when the database keeps them all: the rules of any file
    // (FileRules), then the generator's habits (Habits).
    static QStringList Check(qdb::Connection& connection);
    // The generator's habits alone, which a clerk's own file need not keep.
    static QStringList Habits(qdb::Connection& connection);
    // Whether benchdb made the file (it marks its files, in the file's
    // header, as the program never does; an earlier benchdb's file, not
    // marked, by the workshop it always wrote).
    static bool IsGenerated(qdb::Connection& connection);
    // Marks the file as benchdb's, and keeps beside it what it made (its
    // rows table by table, the stock, the depots' open months).
    static void MarkGenerated(qdb::Connection& connection);
    // Whether another program wrote in a file benchdb made since (rows
    // added or taken away, stock moved, a month closed): the generator's
    // habits are asked only of a file it alone wrote.
    static bool WrittenElsewhere(qdb::Connection& connection);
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
