#pragma once
// A stand-in message box for tests, registered under the message box's own
// class and program id: it shows nothing, records each call and answers
// with the next queued answer, or with what closing the box without a
// button would answer when none is queued.

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/ComObject.h"
#include "tests/support/scripted/ScriptState.h"

namespace qv::test {

class QoraMsgBoxScript final : public ComObject<vkNotice::_QoraMsgBox> {
public:
    QoraMsgBoxScript(ModuleState& module, ScriptState& state) : ComObject(module), m_state(state) {}

    HRESULT MsgInfo(const QString& sMessage, std::int32_t nStyle, const QString& sTitle, const QString& sDetail,
                    std::int32_t* result) override;
    HRESULT Invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo* error) override;
    DispId GetIDOfName(const QString& name) override;

protected:
    void* queryInterface(const Guid& iid) override;

private:
    ScriptState& m_state;
};

} // namespace qv::test
