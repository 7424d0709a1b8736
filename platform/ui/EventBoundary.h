#pragma once
// Where an error that an event's handler did not trap ends. Qt carries no
// exception through its own code: its window libraries are built without
// unwinding, so what they hold on the way leaks and what they set stays set.
// The code that hands an event on to a window's handlers (a control's
// events, the grid's, a signal connected through Connect below) catches
// what comes back and reports it here, inside its catch block, before it
// returns into Qt. The program installs its own
// ending (the open unit of work cancelled, its run-time message); without
// one the program's message box says that the program met an error.

#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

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

// The program's application object: an event whose handler lets an error
// out (a window's own key, close or paint handler) ends here, reported as
// above, and the event loop goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// The signals a window's handlers take: Qt calls a slot from its own code,
// which carries no error through (its documentation leaves that undefined),
// so each handler is wrapped where it is connected and its error ends in the
// handler's own frame. The forms of QObject::connect the windows use: a
// signal to a member of a receiver (which also bounds the connection's
// life), or to a function object run in the receiver's (or the sender's)
// context. The handler takes the first of the signal's arguments as it
// would connected directly.
namespace boundary {

template <class... Args>
struct ArgList {};

template <class T>
struct HandlerArgs;
template <class R, class... A>
struct HandlerArgs<R (*)(A...)> {
    using type = ArgList<A...>;
};
template <class R, class C, class... A>
struct HandlerArgs<R (C::*)(A...)> {
    using type = ArgList<A...>;
};
template <class R, class C, class... A>
struct HandlerArgs<R (C::*)(A...) const> {
    using type = ArgList<A...>;
};
template <class R, class C, class... A>
struct HandlerArgs<R (C::*)(A...) noexcept> {
    using type = ArgList<A...>;
};
template <class R, class C, class... A>
struct HandlerArgs<R (C::*)(A...) const noexcept> {
    using type = ArgList<A...>;
};
template <class F>
    requires requires { &F::operator(); }
struct HandlerArgs<F> : HandlerArgs<decltype(&F::operator())> {};

// A function object taking exactly the handler's arguments, running it guarded.
template <class Run, class... A>
auto Guarded(Run run, ArgList<A...>) {
    return [run = std::move(run)](A... args) { GuardEvent([&] { run(std::forward<A>(args)...); }); };
}

// Notes a guarded connection into receiver (while a test counts them).
void Noted(const QObject* receiver, const QMetaObject::Connection& connection);

} // namespace boundary

// The sender as QObject::connect takes it: a pointer, or a guarded one.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection Connect(const Sender& sender, Signal signal, Receiver* receiver, Handler handler) {
    QMetaObject::Connection connection;
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto run = [receiver, handler](auto&&... args) { (receiver->*handler)(std::forward<decltype(args)>(args)...); };
        connection = QObject::connect(sender, signal, receiver,
                                      boundary::Guarded(std::move(run), typename boundary::HandlerArgs<Handler>::type{}));
    } else {
        using Plain = std::decay_t<Handler>;
        connection = QObject::connect(sender, signal, receiver,
                                      boundary::Guarded(Plain(std::move(handler)), typename boundary::HandlerArgs<Plain>::type{}));
    }
    boundary::Noted(receiver, connection);
    return connection;
}

template <class Sender, class Signal, class Handler>
    requires(!std::is_member_function_pointer_v<Handler>)
QMetaObject::Connection Connect(Sender* sender, Signal signal, Handler handler) {
    return Connect(sender, signal, sender, std::move(handler));
}

// For the tests that prove every window's handlers guarded: while on, each
// guarded connection is noted, and GuardedConnectionsInto counts those still
// connected into receiver.
void NoteGuardedConnections(bool on);
int GuardedConnectionsInto(const QObject* receiver);

} // namespace qv::ui
