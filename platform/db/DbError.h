#pragma once
// A failure of the data layer: an engine error (its number as the engine
// gives it) or a record-set operation that is not allowed (the run-time
// numbers of the record-set platform the program was written against, so
// that callers that test a number keep working).

#include "platform/value/ValueError.h"

#include <exception>
#include <functional>
#include <optional>

struct sqlite3;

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
    // The engine found the database locked by another program.
    bool isBusy() const;
    // A rule of the database refused the write: a trigger's
    // RAISE(ABORT, '...') or its call of Refuse('...'). Its words are the
    // description, said to the user as they stand.
    bool isRuleRefusal() const;

private:
    QString m_engineText;
};

// The engine's result code of a failed statement on db: rc, or the
// extended code of a rule refusal (the primary code alone does not tell it
// from another constraint).
int StatementFailure(sqlite3* db, int rc);

// What a user is told for an engine result code (primary or extended); an
// empty text for codes that have no description of their own.
QString EngineErrorDescription(int code);
// A result code of the file itself failing a write (a full disk, a failing
// disk, a damaged or read-only file, no memory): the unit of work it met
// cannot go on. Such a failure rolls the whole transaction back at once.
bool StorageFailure(int code);
bool StorageFailure(const std::exception_ptr& error);

// Another program holding the database's write lock (the parts import for
// the whole of its run) is told the user as one plain message, and so is a
// rule of the database refusing a write (a settled order's lines, say): its
// own words. The plain message when the exception is either, else nothing.
std::optional<QString> BusyMessage(const std::exception_ptr& error);
// The exception is a rule's refusal (DbError::isRuleRefusal).
bool IsRuleRefusal(const std::exception_ptr& error);
// The program's part while the engine waits for the lock: the hook runs as
// a wait begins (the program shows its busy cursor then).
void SetBusyWaitHook(std::function<void()> hook);
void BusyWaitBegins();
// The user has been told that the database is busy. Until the action that
// met it has ended (the event loop it started from turns again), the
// failure messages that follow from it are left out: BusyTold is true.
void NoteBusyTold();
// A save refused for a reason the user has just been told (the record moved
// on elsewhere since the window read it) ends its action the same way: the
// callers' own failure messages that follow are left out, and BusyTold is
// true until the action has ended.
void NoteRefusalTold();
// A write the file failed (StorageFailure) has been undone and its cause
// told: the action's own failure and success messages that follow are left
// out the same way.
void NoteFailureTold();
bool BusyTold();
// Told, and what was told may pass when the same save runs again: a busy
// database or a failed write (not a refusal of what was typed).
bool RetryTold();
// True when the error is a busy database or a rule's refusal; tells the
// user through tell unless an earlier failure of the same action already
// did, and notes it told.
bool TellBusyOnce(const std::exception_ptr& error, const std::function<void(const QString&)>& tell);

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
