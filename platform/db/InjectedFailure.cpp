/*
 * Keeps one armed write failure (a piece of statement text and an engine code) and one armed
 * commit failure in a single process-wide record guarded by a mutex. Tests arm and clear them, and
 * the connection takes them through the Take functions; taking a code sets it back to 0, so each
 * fires once. An atomic flag mirrors whether either code is nonzero, so the per-statement checks
 * skip the lock whenever nothing is armed.
 */
#include "platform/db/InjectedFailure.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace qdb {

// The header spells these codes as plain numbers so its users need not include the engine; this
// keeps them equal to the engine's own codes.
static_assert(FullDisk == SQLITE_FULL && DiskIoError == SQLITE_IOERR && ReadOnlyFile == SQLITE_READONLY);

namespace {

struct Armed {
    std::mutex lock;
    QString piece;
    int writeCode = 0;
    int commitCode = 0;
};

Armed& armed() {
    static Armed a;
    return a;
}

// Read on every statement: a test that arms nothing costs one load.
std::atomic<bool> anyArmed{false};

// Must run under the lock after every change to either code, or the lock-free checks would miss an
// armed failure or keep locking for a spent one.
void noteArmed(Armed& a) { anyArmed = a.writeCode != 0 || a.commitCode != 0; }

} // namespace

void FailNextWrite(const QString& piece, int code) {
    auto& a = armed();
    std::lock_guard guard(a.lock);
    a.piece = piece;
    a.writeCode = code;
    noteArmed(a);
}

void FailNextCommit(int code) {
    auto& a = armed();
    std::lock_guard guard(a.lock);
    a.commitCode = code;
    noteArmed(a);
}

void ClearInjectedFailures() {
    auto& a = armed();
    std::lock_guard guard(a.lock);
    a.piece.clear();
    a.writeCode = 0;
    a.commitCode = 0;
    noteArmed(a);
}

int TakeInjectedWriteFailure(const QString& sql) {
    if (!anyArmed) return 0;
    auto& a = armed();
    std::lock_guard guard(a.lock);
    if (a.writeCode == 0 || !sql.contains(a.piece, Qt::CaseInsensitive)) return 0;
    const int code = a.writeCode;
    a.writeCode = 0;
    noteArmed(a);
    return code;
}

int TakeInjectedCommitFailure() {
    if (!anyArmed) return 0;
    auto& a = armed();
    std::lock_guard guard(a.lock);
    const int code = a.commitCode;
    a.commitCode = 0;
    noteArmed(a);
    return code;
}

bool CommitFailureArmed() {
    if (!anyArmed) return false;
    auto& a = armed();
    std::lock_guard guard(a.lock);
    return a.commitCode != 0;
}

} // namespace qdb
