/*
 * Answers the message box's calls for tests, either directly through MsgInfo or by name and
 * dispatch id through GetIDOfName and Invoke, which unpacks one to four arguments and passes them
 * on to MsgInfo. MsgInfo records each call in the shared ScriptState, noting whether the database
 * write lock was held. It then runs the state's hooks and answers with the front of the queue, or
 * with the close result of the style's button set when the queue is empty.
 */
#include "tests/support/scripted/QoraMsgBoxScript.h"

#include "components/msgbox/MsgLayout.h"
#include "platform/db/WriteHold.h"
#include "platform/value/ValueError.h"

namespace qv::test {

HRESULT QoraMsgBoxScript::MsgInfo(const QString& sMessage, std::int32_t nStyle, const QString& sTitle,
                                  const QString& sDetail, std::int32_t* result) {
    // Without somewhere to put the answer, nothing is recorded and no queued answer is used.
    if (!result) return E_POINTER;
    m_state.calls.push_back({sMessage, nStyle, sTitle, sDetail, qdb::WriteHeld()});
    if (m_state.calls.back().writeHeld && m_state.underWriteLock) m_state.underWriteLock(m_state.calls.back());
    if (m_state.whileShown) {
        // Once: what runs may itself show a box.
        const auto run = std::move(m_state.whileShown);
        m_state.whileShown = nullptr;
        run(m_state.calls.back());
    }
    if (m_state.answers.empty()) {
        *result = vkNotice::CloseResult(vkNotice::SplitStyle(nStyle).buttonSet);
    } else {
        *result = m_state.answers.front();
        m_state.answers.pop_front();
    }
    return S_OK;
}

HRESULT QoraMsgBoxScript::Invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo* error) {
    // Only MsgInfo is known, called as a method or a property get.
    if (id != vkNotice::DISPID_MsgInfo || !(kind & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;
    if (args.empty() || args.size() > 4) return DISP_E_BADPARAMCOUNT;
    try {
        std::int32_t answer = 0;
        // A missing style becomes 0 and a missing title or detail becomes empty.
        const HRESULT hr = MsgInfo(args[0].toText(), args.size() > 1 ? args[1].toLong() : 0,
                                   args.size() > 2 ? args[2].toText() : QString(),
                                   args.size() > 3 ? args[3].toText() : QString(), &answer);
        if (result) *result = Variant(answer);
        return hr;
    } catch (const ValueError& e) {
        if (error) *error = ExcepInfo{e.number(), QStringLiteral("vkNoticeScript"), e.description()};
        // An argument that cannot be converted becomes a type mismatch, with the conversion's
        // number and text in the exception info.
        return DISP_E_TYPEMISMATCH;
    }
}

DispId QoraMsgBoxScript::GetIDOfName(const QString& name) {
    return name.compare(QLatin1String("MsgInfo"), Qt::CaseInsensitive) == 0 ? vkNotice::DISPID_MsgInfo
                                                                              : DISPID_UNKNOWN;
}

void* QoraMsgBoxScript::queryInterface(const Guid& iid) {
    if (iid == vkNotice::IID__QoraMsgBox) return static_cast<vkNotice::_QoraMsgBox*>(this);
    if (iid == IID_IDispatch) return static_cast<IDispatch*>(this);
    return nullptr;
}

} // namespace qv::test
