#pragma once
// A failure of the data layer: an engine error (its number and message as
// the engine gives them) or a record-set operation that is not allowed
// (the run-time numbers of the record-set platform the program was written
// against, so that callers that test a number keep working).

#include "platform/value/ValueError.h"

namespace qdb {

class DbError : public qv::ValueError {
public:
    using qv::ValueError::ValueError;
};

// Record-set errors.
inline constexpr int ErrArgument = 3001;        // wrong argument or out of range
inline constexpr int ErrNoCurrentRow = 3021;    // BOF or EOF, or the row was deleted
inline constexpr int ErrNotSupported = 3251;    // the set cannot do that (read-only)
inline constexpr int ErrItemNotFound = 3265;    // no field of that name or index
inline constexpr int ErrClosed = 3704;          // the set is closed
inline constexpr int ErrNotOpen = 3709;         // the connection is not open
// Errors of the program's own checks (the numbers of the run-time library).
inline constexpr int ErrInvalidCall = 5;
inline constexpr int ErrSubscript = 9;

} // namespace qdb
