#pragma once
// A failing disk on demand, for the tests of every write: the next write
// statement whose text holds a given piece, or the next commit, fails with
// the engine result code asked for (SQLITE_FULL, SQLITE_IOERR, ...), as the
// engine would answer on a full or failing disk. Nothing is armed unless a
// test arms it; each failure fires once.
//
// The engine's own answers are copied: SQLITE_FULL leaves the transaction
// open (its caller must roll it back), any other code has the engine roll
// the whole transaction back. A commit failure reaches a statement outside
// a transaction too: it runs, and its own commit fails.

#include <QString>

namespace qdb {

// The engine's codes for the failures a disk gives, for those who do not
// include the engine's header.
inline constexpr int FullDisk = 13;      // SQLITE_FULL
inline constexpr int DiskIoError = 10;   // SQLITE_IOERR
inline constexpr int ReadOnlyFile = 8;   // SQLITE_READONLY

// The next statement that writes (an insert, update, delete, a create) and
// whose text, as the program wrote it, holds piece (any letter case) fails
// with code before it runs.
void FailNextWrite(const QString& piece, int code);
// The next commit fails with code: a COMMIT, the release of a savepoint
// begun outside a transaction, or the end of a write run outside one.
void FailNextCommit(int code);
// Disarms both.
void ClearInjectedFailures();

// The connection's part: the code armed for this statement or commit (the
// failure is then spent), or 0.
int TakeInjectedWriteFailure(const QString& sql);
int TakeInjectedCommitFailure();
bool CommitFailureArmed();

} // namespace qdb
