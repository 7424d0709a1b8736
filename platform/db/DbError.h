#pragma once
// A failure of the data layer: an engine error (its number as the engine
// gives it) or a record-set operation that is not allowed (the run-time
// numbers of the record-set platform the program was written against, so
// that callers that test a number keep working).

#include "platform/value/ValueError.h"

namespace qdb {

class DbError : public qv::ValueError {
public:
    using qv::ValueError::ValueError;

    // An engine error: the engine's number, described in the user's language
    // when it is one a user meets (locked, wrong key, damaged file, full
    // disk, ...); the engine's own text is kept beside it.
    static DbError FromEngine(int code, const QString& engineText);
    // The engine's own text; empty for the layer's own errors.
    const QString& engineText() const { return m_engineText; }

private:
    QString m_engineText;
};

// What a user is told for an engine result code (primary or extended); an
// empty text for codes that have no description of their own.
QString EngineErrorDescription(int code);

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
