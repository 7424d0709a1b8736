#pragma once
// What callers of the message box component bind to: its identity and
// the dual interface _QoraMsgBox (early bound in slot order, or late bound
// through IDispatch with MsgInfo at DISPID &H60030000). Callers create it
// with qv::com::CreateInstance(ProgId_QoraMsgBox or CLSID_QoraMsgBox, ...).

#include "platform/com/Dispatch.h"

#include <QString>
#include <cstdint>

namespace vkNotice {

inline const qv::Guid CLSID_QoraMsgBox = qv::Guid::parse(u"{CA11E379-A3AA-40AF-A511-5C0B4436EC91}");
inline const qv::Guid IID__QoraMsgBox = qv::Guid::parse(u"{B0D68837-C83A-428D-B596-3846B2134E35}");
inline const QString ProgId_QoraMsgBox = QStringLiteral("vkNotice.QoraMsgBox");
inline constexpr qv::DispId DISPID_MsgInfo = 0x60030000;

class _QoraMsgBox : public qv::IDispatch {
public:
    // Shows the message modally; *result receives the button pressed
    // (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
    virtual qv::HRESULT MsgInfo(const QString& sMessage, std::int32_t nStyle, const QString& sTitle,
                                const QString& sDetail, std::int32_t* result) = 0;
};

} // namespace vkNotice
