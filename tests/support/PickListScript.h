#pragma once
// Answering pick lists in tests without a window. While a PickListScript
// lives, every pick function of the program (frmQryAuto::GetAutoID,
// frmQryWorkMain::GetWorkMainID, ... and the depot chooser
// frmGetDepot::GetDepotID where it would show its window) records its
// call and returns the next queued answer at once. With no answer left it
// answers as the close button does: False, an empty text and id 0 (the
// depot chooser: -1).
//
//   qv::test::PickListScript picks;
//   picks.pick(QStringLiteral("京A12345"), 7);       // the next pick: that row
//   window.cmdAuto_Click();                           // calls frmQryAuto::GetAutoID
//   ASSERT_EQ(picks.calls().size(), 1u);
//   EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryAuto"));
//   EXPECT_EQ(picks.calls()[0].startKey, QString());
//
// A call records the window's name, the start key, GetWorkMainID's nState
// and nState1, GetWorkSettID's FiltPayed and whether GetModelID's caller
// passed nMakeId (masterdata/PickListHook.h). One script at a time; the
// destructor puts back what answered before. Header only: include it from
// tests that link the program (qorvane_app).

#include "masterdata/PickListHook.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

namespace qv::test {

class PickListScript {
public:
    using PickCall = masterdata::PickCall;
    using PickAnswer = masterdata::PickAnswer;

    PickListScript() {
        m_previous = masterdata::SetPickHook([this](const PickCall& call) -> std::optional<PickAnswer> {
            m_calls.push_back(call);
            if (m_answers.empty()) return PickAnswer{};
            PickAnswer next = m_answers.front();
            m_answers.pop_front();
            return next;
        });
    }
    ~PickListScript() { masterdata::SetPickHook(std::move(m_previous)); }
    PickListScript(const PickListScript&) = delete;
    PickListScript& operator=(const PickListScript&) = delete;

    // The user picks the row with that text and id: True for an id above 0,
    // as the window answers.
    PickListScript& pick(const QString& text, std::int32_t id) {
        return answer(PickAnswer{id > 0, text, id, {}, 0});
    }
    // GetModelID: the model and its make.
    PickListScript& pickModel(const QString& model, std::int32_t id, const QString& makeName, std::int32_t makeId) {
        return answer(PickAnswer{id > 0, model, id, makeName, makeId});
    }
    // The user closes the window without a pick.
    PickListScript& cancel() { return answer(PickAnswer{}); }
    // Any answer, as given.
    PickListScript& answer(const PickAnswer& next) {
        m_answers.push_back(next);
        return *this;
    }

    // Every pick call since the script began (or since clear()), in order.
    const std::vector<PickCall>& calls() const { return m_calls; }
    // Answers queued and not yet used.
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    // Forgets the calls and the queued answers.
    void clear() {
        m_calls.clear();
        m_answers.clear();
    }

private:
    std::vector<PickCall> m_calls;
    std::deque<PickAnswer> m_answers;
    masterdata::PickHook m_previous;
};

} // namespace qv::test
