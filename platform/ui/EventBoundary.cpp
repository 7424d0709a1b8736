/*
 * Catches errors that escape event handlers and reports them, and keeps the test record of guarded
 * connections. notify wraps Qt's dispatch so that any exception goes to ReportEventError, which
 * runs the installed handler or else shows the program's message. Noted records connections only
 * while NoteGuardedConnections(true) is on, and GuardedConnectionsInto counts those still live.
 */
#include "platform/ui/EventBoundary.h"

#include "platform/ui/ProgramMessage.h"

#include <QApplication>
#include <vector>

namespace qv::ui {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

struct GuardedConnection {
    const QObject* receiver;
    QMetaObject::Connection connection;
};
struct Noting {
    bool on = false;
    std::vector<GuardedConnection> connections;
};
Noting& noting() {
    static Noting n;
    return n;
}
} // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEventError();
        // Returning true marks the event as handled, so the event loop goes on.
        return true;
    }
}

void boundary::Noted(const QObject* receiver, const QMetaObject::Connection& connection) {
    Noting& n = noting();
    // Nothing is recorded unless a test turned noting on, and an empty connection is never
    // recorded. Dead entries are pruned only when the size reaches 1024, 2048, 4096 and so on.
    if (!n.on || !connection) return;
    // A connection ends with its sender or receiver: those gone are dropped
    // as the list grows.
    if (n.connections.size() >= 1024 && (n.connections.size() & (n.connections.size() - 1)) == 0)
        std::erase_if(n.connections, [](const GuardedConnection& c) { return !c.connection; });
    n.connections.push_back({receiver, connection});
}

void NoteGuardedConnections(bool on) {
    noting().on = on;
    // Turning noting off empties the list, so the next count starts from zero.
    if (!on) noting().connections.clear();
}

int GuardedConnectionsInto(const QObject* receiver) {
    int count = 0;
    for (const GuardedConnection& c : noting().connections)
        if (c.receiver == receiver && c.connection) ++count;
    return count;
}

QString RunTimeErrorText() { return QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"); }

void SetEventErrorHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void ReportEventError() {
    // The report itself fails no further: a box that cannot be had leaves the bell.
    try {
        if (Handler()) Handler()();
        else ShowProgramMessage(RunTimeErrorText(), 16);
    } catch (...) {
        QApplication::beep();
    }
}

} // namespace qv::ui
