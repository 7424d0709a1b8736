#pragma once
// Where an error that an event's handler did not trap ends. Qt carries no
// exception through its own code: its window libraries are built without
// unwinding, so what they hold on the way leaks and what they set stays set.
// The code that hands an event on to a window's handlers (a control's
// events, the grid's) catches what comes back and reports it here, inside
// its catch block, before it returns into Qt. The program installs its own
// ending (the open unit of work cancelled, its run-time message); without
// one the program's message box says that the program met an error.

#include <QString>
#include <functional>

namespace qv::ui {

// The program's message for an error no handler trapped.
QString RunTimeErrorText();

// Reports the error being handled: call only inside a catch block.
void ReportEventError();
// The program's own report, in place of the plain message.
void SetEventErrorHandler(std::function<void()> handler);

// Runs a handler; an error it lets out is reported and goes no further.
template <class Handler>
void GuardEvent(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ReportEventError();
    }
}

} // namespace qv::ui
