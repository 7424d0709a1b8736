#pragma once
// A test that writes a settled or handed-over order's lines, workers,
// parts or other costs as history, at once: the database keeps such an
// order's figures still, so the order's state is moved off while the rows
// go in and put back after.

#include "platform/value/Variant.h"

#include <QString>

namespace qv::test {

template <class Db, class Write>
void WriteOrderHistory(Db& db, int order, Write&& write)
{
    db.exec(QStringLiteral("Update tb_Work_Main Set intStatus=-intStatus Where ID=? And intStatus In (40,60)"),
            {qv::Variant(order)});
    write();
    db.exec(QStringLiteral("Update tb_Work_Main Set intStatus=-intStatus Where ID=? And intStatus In (-40,-60)"),
            {qv::Variant(order)});
}

} // namespace qv::test
