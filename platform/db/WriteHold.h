#pragma once
// The program's hold on the database's write lock, and the messages asked
// for while it is held.
//
// While the program holds the write lock (a bracket, or a savepoint begun
// outside one, open on its own connection) every other program's save
// waits for it, and fails after its busy wait. Nothing that waits on the
// clerk may stand meanwhile: a message that only informs, asked for while
// the lock is held, is kept and shown once the outermost write has ended
// (rolled back or committed: the end comes first), in the order asked,
// before the action that met it goes back to the clerk. A question cannot
// wait for its answer: its caller asks it before the write begins.
//
// The data layer knows when a hold begins and ends; the message routines
// of the layers above keep their messages here.

#include <functional>

namespace qdb {

class Connection;

// Whether a connection of the program's own holds the write lock on this
// thread (Connection::KeepMessagesWhileWriting), outside TellDuringWatchedWrite.
bool WriteHeld();
// Keeps tell to run once the write held now has ended, after the messages
// kept before it, and answers true. When no write is held nothing is kept
// (what was kept is shown first) and the answer is false: the caller tells
// at once.
bool TellAfterWrite(std::function<void()> tell);

// A message the user's own action asks for during a write held on purpose
// while the user watches it (the parts import holds the lock for the whole
// of a run, said beforehand, its window live meanwhile: a refusal to close
// the window, the question whether to cancel the run): for the object's
// life messages are shown at once, as without a write.
class TellDuringWatchedWrite {
public:
    TellDuringWatchedWrite();
    ~TellDuringWatchedWrite();
    TellDuringWatchedWrite(const TellDuringWatchedWrite&) = delete;
    TellDuringWatchedWrite& operator=(const TellDuringWatchedWrite&) = delete;
};

// The connection's part: its hold begins, and ends (the messages kept are
// shown once no hold is left).
void WriteHoldBegins(const Connection& connection);
void WriteHoldEnds(const Connection& connection);

} // namespace qdb
