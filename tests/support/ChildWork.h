#pragma once
// A child process's work bounded by the processor time it uses, never by
// the clock: on a busy machine a child waits for a core as long as it
// must, and only one that computes beyond its bound is stopped (SIGXCPU,
// then SIGKILL a second later). ctest's own time-out still ends a child
// that hangs without computing.
//
//   QProcess child;
//   qv::test::BoundChildCpu(child, 20, [] { /* other limits */ });
//   child.start(...);
//   const QString ended = qv::test::WaitForChild(child, 20);
//   EXPECT_TRUE(ended.isEmpty()) << ended.toStdString();

#include <QProcess>
#include <QString>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace qv::test {

// Sets the child's bound, in seconds of its processor time, with any other
// change the child makes before it starts (`also`, run in the child).
inline void BoundChildCpu(QProcess& child, rlim_t seconds, std::function<void()> also = {})
{
    child.setChildProcessModifier([seconds, also] {
        const rlimit cpu{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        if (also) also();
    });
}

// Waits for the child to end, however long it waits for a core; empty when
// it ended of itself, else how it did not.
inline QString WaitForChild(QProcess& child, rlim_t seconds)
{
    if (child.state() != QProcess::NotRunning) child.waitForFinished(-1);
    if (child.error() == QProcess::FailedToStart) return QStringLiteral("did not start: ") + child.errorString();
    if (child.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("ended by a signal (SIGXCPU beyond %1 s of its processor time, or a crash)").arg(seconds);
    return QString();
}

} // namespace qv::test
