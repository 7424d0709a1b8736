#pragma once
// What the scripted message box and the test share: the calls it has
// seen and the answers still queued. The scripted library owns the one
// instance; tests reach it through the library's export
// vkNoticeScriptState (MessageBoxScript does that).

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace qv::test {

struct MessageBoxCall {
    QString message;
    std::int32_t style = 0;
    QString title;
    QString detail;
    // The program held the database's write lock as the box was shown: a
    // question asked inside a write, or a message not kept for its end.
    bool writeHeld = false;
};

struct ScriptState {
    std::vector<MessageBoxCall> calls;
    std::deque<std::int32_t> answers;
    // Run while a box is up, before it is answered: what another program
    // does while the clerk reads the question.
    std::function<void(const MessageBoxCall&)> whileShown;
    // Run for every box shown while the program holds the write lock (the
    // test fails: every other program's save would wait on the clerk).
    std::function<void(const MessageBoxCall&)> underWriteLock;
};

} // namespace qv::test

extern "C" {
using VkNoticeScriptStateFn = qv::test::ScriptState* (*)();
}
