#pragma once
// The message box class: holds nothing between calls; each MsgInfo shows
// one fresh message window modally and returns the button pressed.

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/ComObject.h"

namespace vkNotice {

class QoraMsgBox final : public qv::ComObject<_QoraMsgBox> {
public:
    explicit QoraMsgBox(qv::ModuleState& module) : ComObject(module) {}

    qv::HRESULT MsgInfo(const QString& sMessage, std::int32_t nStyle, const QString& sTitle, const QString& sDetail,
                        std::int32_t* result) override;

    // Late bound: MsgInfo at DISPID_MsgInfo; sMessage required, the
    // other three optional (an omitted or Empty argument takes its default).
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;

protected:
    void* queryInterface(const qv::Guid& iid) override;
};

} // namespace vkNotice
