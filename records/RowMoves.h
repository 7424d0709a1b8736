#pragma once
// How a record object moves over its copy of the rows: the moves stop on
// the first or last row instead of running off the ends, a find starts at
// the first row and stays there when nothing matches. Shared by the record
// classes and the dictionary gateway; the caller checks that it has rows.

#include "platform/db/Recordset.h"

#include <QString>

namespace records::RowMoves {

// Off either end: back onto the nearest row.
inline void StepOffEnds(qdb::Recordset& rs) {
    if (rs.BOF()) rs.MoveFirst();
    else if (rs.Eof()) rs.MoveLast();
}

// Each returns whether it moved (the caller then reads the row).
inline bool Next(qdb::Recordset& rs) {
    if (rs.Eof()) return false;
    rs.MoveNext();
    if (rs.Eof()) rs.MoveLast();
    return true;
}

inline bool Previous(qdb::Recordset& rs) {
    if (rs.BOF()) return false;
    rs.MovePrevious();
    if (rs.BOF()) rs.MoveFirst();
    return true;
}

// Row number counted from 1.
inline bool To(qdb::Recordset& rs, std::int32_t recNo) {
    if (recNo < 1 || recNo > rs.RecordCount()) return false;
    rs.MoveFirst();
    rs.Move(recNo - 1);
    return true;
}

// Whether a row matched; without a match the first row is current.
inline bool FindFirst(qdb::Recordset& rs, const QString& criteria) {
    rs.MoveFirst();
    rs.Find(criteria, 0, qdb::SearchDirection::Forward);
    if (!rs.Eof()) return true;
    rs.MoveFirst();
    return false;
}

// A filter is never set on an unfiltered set without rows.
inline bool FilterAllowed(qdb::Recordset& rs) {
    const qv::Variant current = rs.Filter();
    return !(current.isNumeric() && current.toDouble() == 0.0 && rs.RecordCount() == 0);
}

} // namespace records::RowMoves
