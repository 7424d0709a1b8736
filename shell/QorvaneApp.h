#pragma once
// The program's application object and its event boundary: an error that
// no handler trapped (most windows of the shell trap none) stops here
// instead of ending the program. An open transaction is cancelled and the
// program's generic run-time message is shown; once the main window runs
// the program goes on, before that (during start-up and login) it ends.

#include "platform/ui/EventBoundary.h"

namespace shell {

class QorvaneApp : public qv::ui::GuardedApplication {
    Q_OBJECT
public:
    QorvaneApp(int& argc, char** argv);

    // What the boundary does with the error being handled.
    static void HandleUnhandledError();
    // True after an error before the main window ran: start-up must end.
    static bool StartupFailed();
};

} // namespace shell
