#pragma once
// The program's start-up: no window is the start object. Main refuses a
// second copy of the same installation, creates the one database object
// and opens the database, logs a user in, reads the part query mode and
// shows the main window; from then on the program lives in the main
// window's message loop.
//
// Dates: every date the program shows and reads goes through the value
// rules ("yyyy-MM-dd", platform/value/ValueRules.h); the machine's own
// locale settings are left alone.

#include <QString>
#include <cstdint>
#include <functional>

namespace modSubMain {

// The start-up routine; true when the main window is shown and the program
// goes on, false when it must end (its messages have been shown).
bool Main();

// The lock that marks a running copy of this installation: a file beside
// the database, in the program's data folder.
QString InstanceLockPath();
// Releases the lock of this copy (at exit, and for tests).
void ReleaseInstanceLock();

// The login start-up runs (frmLogin.CheckUserLogin unless replaced, e.g.
// by a test); an empty function puts the real one back.
void SetLogin(std::function<bool()> login);

// True once the main window has been shown: an error no handler traps
// ends the program before, and is only reported after.
bool Running();

} // namespace modSubMain
