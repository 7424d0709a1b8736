#pragma once
// Answering message boxes in tests without a window. While a
// MessageBoxScript lives, the test's private store sends the message box's
// class and program id (vkNotice.QoraMsgBox) to the scripted library
// vkNoticeScript: every message the code under test shows is recorded and
// answered at once, with the answers queued by answer() in order, and
// when none is left with what closing the box without a button answers
// (2 Cancel where the box has Cancel, 7 No for Yes/No, 1 for OK alone).
//
//   qv::test::MessageBoxScript script;
//   script.answer(6);                      // the first question: Yes
//   window.deleteRow();
//   ASSERT_EQ(script.calls().size(), 1u);
//   EXPECT_EQ(script.calls()[0].style, 36);
//
// One script at a time. The destructor puts back whatever library had the
// class before (the real vkNotice when the test had registered it).

#include "tests/support/scripted/ScriptState.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace qv::test {

class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // Queues the answer for the next message box not yet answered.
    MessageBoxScript& answer(std::int32_t result);
    // Runs step once, while the next box is shown and before it is
    // answered (another program's write while the clerk reads a question).
    MessageBoxScript& whileShown(std::function<void(const MessageBoxCall&)> step);
    // Every message box shown since the script began (or since clear()), in order.
    std::vector<MessageBoxCall> calls() const;
    // Answers queued and not yet used.
    int pendingAnswers() const;
    // Forgets the calls and the queued answers.
    void clear();

private:
    QString m_path;
    QString m_previous;   // library that had the class before
    void* m_handle = nullptr;
    ScriptState* m_state = nullptr;
};

} // namespace qv::test
